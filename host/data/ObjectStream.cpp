#include "host/data/ObjectStream.h"

#include "host/data/ObjectRecord.h"
#include "platform/StreamText.h"

namespace hostdata {

STDMETHODIMP ObjectStream::putref_Stream(IStream* stream) {
  m_stream = stream;
  return S_OK;
}

STDMETHODIMP ObjectStream::get_Stream(IStream** stream) {
  if (!stream) return E_POINTER;
  return m_stream.CopyTo(stream);
}

STDMETHODIMP ObjectStream::SaveObject(IUnknown* object) {
  if (!m_stream) return Error(L"The object stream is not bound to a byte stream.", IID_IObjectStream, E_FAIL);
  std::vector<uint8_t> bytes;
  HRESULT hr = AppendObjectRecord(bytes, object, ObjectPersistence::Stream);
  if (FAILED(hr)) return hr;
  return platform::WriteExact(m_stream, bytes.data(), static_cast<ULONG>(bytes.size()));
}

STDMETHODIMP ObjectStream::LoadObject(REFIID iid, IUnknown* outer, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!m_stream) return Error(L"The object stream is not bound to a byte stream.", IID_IObjectStream, E_FAIL);
  return ReadObjectRecord(m_stream, iid, outer, reinterpret_cast<void**>(object));
}

}  // namespace hostdata
