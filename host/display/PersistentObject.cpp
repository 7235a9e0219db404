/*
 * Implements the type-independent half of PersistentObject: copying, comparing and measuring all
 * save an object into memory and work on the bytes. Assign loads those bytes into the target,
 * IsEqual compares two such buffers, and the size is the length of one.
 */
#include "host/display/PersistentObject.h"

#include "host/display/ByteStream.h"
#include "platform/atl/ComBSTR.h"

namespace hostdisplay {
namespace {

// Saves with clearDirty FALSE, so that comparing or copying an object does not make it look saved.
HRESULT StreamOf(IPersistStream* object, std::vector<uint8_t>* bytes) {
  ByteStream stream;
  HRESULT hr = object->Save(&stream, FALSE);
  if (SUCCEEDED(hr)) *bytes = stream.Bytes();
  return hr;
}

// Expects a non-null `other`; both callers test for that first. On success `persist` holds the
// interface they go on to save from.
HRESULT SameClass(IClone* other, REFCLSID clsid, CComPtr<IPersistStream>& persist) {
  if (FAILED(other->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist.p)))) return E_INVALIDARG;
  CLSID otherClass = GUID_NULL;
  if (FAILED(persist->GetClassID(&otherClass)) || otherClass != clsid) return E_INVALIDARG;
  return S_OK;
}

}  // namespace

// The source is saved completely before the target is touched, so a failing Save leaves the target
// unchanged.
HRESULT AssignByStream(IPersistStream* target, REFCLSID targetClass, IClone* source) {
  if (!source) return E_POINTER;
  CComPtr<IPersistStream> persist;
  HRESULT hr = SameClass(source, targetClass, persist);
  if (FAILED(hr)) return hr;
  std::vector<uint8_t> bytes;
  hr = StreamOf(persist, &bytes);
  if (FAILED(hr)) return hr;
  ByteStream stream(std::move(bytes));
  return target->Load(&stream);
}

HRESULT EqualByStream(IPersistStream* self, REFCLSID selfClass, IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  if (!other) return S_OK;
  CComPtr<IPersistStream> persist;
  // Another class is an answer here, not an error: unequal with S_OK, where Assign returns
  // E_INVALIDARG.
  if (FAILED(SameClass(other, selfClass, persist))) return S_OK;
  std::vector<uint8_t> mine, theirs;
  HRESULT hr = StreamOf(self, &mine);
  if (SUCCEEDED(hr)) hr = StreamOf(persist, &theirs);
  if (FAILED(hr)) return hr;
  *equal = mine == theirs ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT IdenticalObjects(IUnknown* self, IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = VARIANT_FALSE;
  if (!other) return S_OK;
  // Interface pointers to one object can differ, but COM promises the same pointer for each query
  // for IUnknown, so only these are compared.
  CComPtr<IUnknown> a, b;
  self->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
  other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
  *identical = a == b ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Costs a full save, and gives the exact length for the present state.
HRESULT StreamSizeOf(IPersistStream* self, ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  std::vector<uint8_t> bytes;
  HRESULT hr = StreamOf(self, &bytes);
  if (FAILED(hr)) return hr;
  size->QuadPart = bytes.size();
  return S_OK;
}

HRESULT NameXmlType(IXMLSerializeData* data, const wchar_t* typeName) {
  if (!data) return E_POINTER;
  HRESULT hr = data->put_TypeName(CComBSTR(typeName));
  return FAILED(hr) ? hr : data->put_TypeNamespaceURI(CComBSTR(kXmlNsVexo));
}

}  // namespace hostdisplay
