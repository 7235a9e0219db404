/*
 * Names the XML type of an element and reads named parts of it, first finding the index of the
 * name and then fetching by that index.
 */
#include "host/carto/ElementXml.h"

#include "platform/atl/ComBSTR.h"

namespace hostcarto {

HRESULT NameElementXmlType(IXMLSerializeData* data, const wchar_t* typeName) {
  HRESULT hr = data->put_TypeName(CComBSTR(typeName));
  return FAILED(hr) ? hr : data->put_TypeNamespaceURI(CComBSTR(kXmlNsVexo));
}

HRESULT ReadXmlObject(IXMLSerializeData* data, const wchar_t* name, IUnknown** object) {
  *object = nullptr;
  LONG index = -1;
  if (data->Find(CComBSTR(name), &index) != S_OK) return S_OK;
  return data->GetObject(index, nullptr, nullptr, object);
}

HRESULT ReadXmlBoolean(IXMLSerializeData* data, const wchar_t* name, VARIANT_BOOL* value) {
  LONG index = -1;
  // A Find that fails is treated like an absent element, so the default stays.
  if (data->Find(CComBSTR(name), &index) != S_OK) return S_OK;
  VARIANT_BOOL read = VARIANT_FALSE;
  HRESULT hr = data->GetBoolean(index, &read);
  // Stored only after a successful read.
  if (SUCCEEDED(hr)) *value = read ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}

}  // namespace hostcarto
