/*
 * Maps wide-string image keys to GDI bitmap handles, where a zero handle stands for no bitmap.
 * Storing, looking up and counting share one map, and each takes the critical section that the
 * constructor initialises and the destructor terminates.
 */
#include "bridge3d/feorvel/FEImageTable.h"

#include "platform/gdi/Gdi.h"

namespace quolddd {

namespace {

constexpr wchar_t kFEImageTableSource[] = L"./FEImageTable";
using Lock = CComCritSecLock<CComCriticalSection>;

}  // namespace

FEImageTable::FEImageTable() { m_Critical.Init(); }

FEImageTable::~FEImageTable() {
  try {
    Lock lock(m_Critical);
    for (auto& [key, bitmap] : m_Images)
      if (bitmap) DeleteObject(static_cast<HBITMAP>(bitmap));
    m_Images.clear();
  } catch (...) {
    LogException(kFEImageTableSource, __LINE__);
  }
  // The lock's scope ended with the try block, so the section is no longer held when it is
  // terminated.
  m_Critical.Term();
}

OLE_HANDLE FEImageTable::LookupImage(const std::wstring& key) {
  try {
    Lock lock(m_Critical);
    return m_Images[key];
  } catch (...) {
    LogException(kFEImageTableSource, __LINE__);
    return 0;
  }
}

void FEImageTable::AddImage(const std::wstring& key, OLE_HANDLE bitmap) {
  try {
    Lock lock(m_Critical);
    // A new key starts at 0, so nothing is deleted on its first store.
    OLE_HANDLE& entry = m_Images[key];
    // The table owns what it held: a replaced bitmap goes, unless it is the one given again.
    if (entry && entry != bitmap) DeleteObject(static_cast<HBITMAP>(entry));
    entry = bitmap;
  } catch (...) {
    LogException(kFEImageTableSource, __LINE__);
  }
}

size_t FEImageTable::Count() {
  Lock lock(m_Critical);
  size_t count = 0;
  // Keys entered by a failed lookup hold 0 and add nothing: handles 5, 0 and 9 count as 2.
  for (const auto& entry : m_Images) count += entry.second != 0;
  return count;
}

}  // namespace quolddd
