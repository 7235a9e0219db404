// The object list that Array and Set keep, with its stream form (ObjectRecord.h: a count, then one object
// record per entry, null entries included).
#pragma once

#include <vector>

#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"

namespace hostdata {

class ObjectList : public IPersistStream {
 public:
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 protected:
  virtual const CLSID& ListClassId() const = 0;
  // Called after a successful Load replaced the entries.
  virtual void Loaded() {}
  void Changed() { m_dirty = true; }

  std::vector<CComPtr<IUnknown>> m_items;

 private:
  bool m_dirty = false;
};

}  // namespace hostdata
