/*
 * Turns variants into bytes and back over a stream that callers may supply or replace; a write can
 * start a memory stream of its own, while a read needs a stream to be there.
 */
#include "host/data/VariantStream.h"

#include "host/data/MemoryStream.h"
#include "host/data/VariantCodec.h"
#include "platform/StreamText.h"

namespace hostdata {

HRESULT VariantStream::Create(IStream* stream, IVariantStream** created) {
  CComObject<VariantStream>* object = nullptr;
  HRESULT hr = CComObject<VariantStream>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->m_stream = stream;
  *created = static_cast<IVariantStream*>(object);
  (*created)->AddRef();
  return S_OK;
}

STDMETHODIMP VariantStream::Write(VARIANT value) {
  // Passing null to putref_Stream brings the object back to this state, so the next write starts a
  // new memory stream.
  if (!m_stream) {
    HRESULT hr = MemoryStream::Create(&m_stream);
    if (FAILED(hr)) return hr;
  }
  // The whole item is encoded first, so a value that cannot be encoded leaves the stream's content
  // untouched.
  std::vector<uint8_t> bytes;
  HRESULT hr = AppendVariant(bytes, value, ObjectPersistence::Variant);
  if (FAILED(hr)) return hr;
  return platform::WriteExact(m_stream, bytes.data(), static_cast<ULONG>(bytes.size()));
}

STDMETHODIMP VariantStream::Read(VARIANT* value) {
  if (!value) return E_POINTER;
  VariantClear(value);
  if (!m_stream) return Error(L"The variant stream has no byte stream to read from.", IID_IVariantStream, E_FAIL);
  return ReadVariant(m_stream, value);
}

STDMETHODIMP VariantStream::putref_Stream(IStream* stream) {
  m_stream = stream;
  return S_OK;
}

STDMETHODIMP VariantStream::get_Stream(IStream** stream) {
  if (!stream) return E_POINTER;
  return m_stream.CopyTo(stream);
}

}  // namespace hostdata
