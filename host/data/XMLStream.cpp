/*
 * Converts between the UTF-8 bytes held by the memory stream and the UTF-16 strings of COM
 * callers; the XML is not parsed or checked on the way.
 */
#include "host/data/XMLStream.h"

#include "platform/Kernel.h"

namespace hostdata {

STDMETHODIMP XMLStream::LoadFromString(BSTR xml) {
  std::string text = platform::NarrowUtf8(xml ? std::wstring(xml, SysStringLen(xml)) : std::wstring());
  Replace(std::vector<uint8_t>(text.begin(), text.end()));
  return S_OK;
}

STDMETHODIMP XMLStream::SaveToString(BSTR* xml) {
  if (!xml) return E_POINTER;
  // A byte order mark is skipped so that it does not become the first character of the string.
  size_t start = 0;
  if (m_data.size() >= 3 && m_data[0] == 0xEF && m_data[1] == 0xBB && m_data[2] == 0xBF) start = 3;  // byte order mark
  std::wstring text = platform::WidenUtf8(std::string(m_data.begin() + static_cast<long>(start), m_data.end()));
  *xml = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *xml ? S_OK : E_OUTOFMEMORY;
}

// The one reference added belongs to the caller through stream; core points to the same object
// without owning it.
HRESULT XMLStream::CreateEmpty(IStream** stream, MemoryStreamCore** core) {
  CComObject<XMLStream>* created = nullptr;
  HRESULT hr = CComObject<XMLStream>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  *stream = static_cast<IStream*>(created);
  (*stream)->AddRef();
  *core = created;
  return S_OK;
}

}  // namespace hostdata
