// FEImageTable: the symbol pictures of a bridge object by image key. The table owns every bitmap stored in
// it: a handle that a lookup returns is lent (valid while the table lives), a handle that AddImage replaces is
// deleted, and the destructor deletes the rest. A lookup of an absent key enters it with no bitmap. Guarded by
// a lock of its own.
#pragma once

#include <string>

#include "bridge3d/com/BridgeSupport.h"
#include "platform/atl/CriticalSection.h"

namespace quolddd {

class FEImageTable {
 public:
  FEImageTable();
  ~FEImageTable();
  FEImageTable(const FEImageTable&) = delete;
  FEImageTable& operator=(const FEImageTable&) = delete;

  // The bitmap under the key; 0 when there is none.
  OLE_HANDLE LookupImage(const std::wstring& key);
  // Stores the bitmap under the key, which the table then owns.
  void AddImage(const std::wstring& key, OLE_HANDLE bitmap);
  // How many keys hold a bitmap.
  size_t Count();

 private:
  UidMap<OLE_HANDLE> m_Images;
  CComCriticalSection m_Critical;
};

}  // namespace quolddd
