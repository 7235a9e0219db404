#include "host/data/ObjectList.h"

#include "host/data/MemoryStream.h"
#include "host/data/ObjectRecord.h"
#include "platform/StreamText.h"

namespace hostdata {

STDMETHODIMP ObjectList::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ListClassId();
  return S_OK;
}

STDMETHODIMP ObjectList::IsDirty() { return m_dirty ? S_OK : S_FALSE; }

STDMETHODIMP ObjectList::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  std::vector<CComPtr<IUnknown>> loaded;
  HRESULT hr = ReadObjectList(stream, &loaded);
  if (FAILED(hr)) return hr;
  m_items = std::move(loaded);
  m_dirty = false;
  Loaded();
  return S_OK;
}

STDMETHODIMP ObjectList::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  std::vector<uint8_t> bytes;
  HRESULT hr = AppendObjectList(bytes, m_items);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, bytes.data(), static_cast<ULONG>(bytes.size()));
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP ObjectList::GetSizeMax(ULARGE_INTEGER* size) { return MeasureSave(this, size); }

}  // namespace hostdata
