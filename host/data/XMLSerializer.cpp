/*
 * Turns one COM object into a complete UTF-8 XML document and back. The public methods adapt
 * streams and strings, while the private Write and Read work on UTF-8 text. Write gives the object
 * a context over a new pugixml document, lets it fill in its type and children, then prints the
 * tree. Read parses the text and asks a context around the root for its object. The serializer
 * itself keeps no state between calls.
 */
#include "host/data/XMLSerializer.h"

#include <sstream>

#include <pugixml.hpp>

#include "host/data/XMLReader.h"
#include "host/data/XMLSerializeData.h"
#include "host/data/XmlNamespaces.h"
#include "host/data/XmlText.h"
#include "platform/Kernel.h"
#include "platform/StreamText.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace hostdata {

HRESULT XMLSerializer::Write(IUnknown* object, BSTR elementName, std::string* text) {
  CComQIPtr<IXMLSerialize> serialize(object);
  if (!serialize) return Error(L"The object cannot be written as XML (it has no IXMLSerialize).", IID_IXMLSerializer, E_INVALIDARG);
  if (SysStringLen(elementName) > 0 && !IsXmlName(elementName))
    return Error(L"The element name is not an XML name.", IID_IXMLSerializer, E_INVALIDARG);
  auto document = std::make_shared<pugi::xml_document>();
  pugi::xml_node declaration = document->append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = document->append_child("Object");
  // Declared on the root, both prefixes are in scope for every element below it.
  root.append_attribute("xmlns:xsi") = kXsiNamespace;
  root.append_attribute("xmlns:xs") = kXsNamespace;
  CComPtr<IXMLSerializeData> data;
  HRESULT hr = XMLSerializeData::Create(document, root.internal_object(), &data);
  if (SUCCEEDED(hr)) hr = serialize->Serialize(data);
  if (FAILED(hr)) return hr;
  CComBSTR type;
  data->get_TypeName(&type);
  if (type.Length() == 0) return Error(L"The object gave no XML type name.", IID_IXMLSerializer, E_FAIL);
  root.set_name(platform::NarrowUtf8(SysStringLen(elementName) > 0 ? elementName : type.m_str).c_str());
  std::ostringstream out;
  document->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  *text = out.str();
  return S_OK;
}

HRESULT XMLSerializer::Read(const std::string& text, IUnknown** object) {
  auto document = std::make_shared<pugi::xml_document>();
  std::wstring problem;
  if (!ParseDocument(*document, text, &problem)) return Error(problem.c_str(), IID_IXMLSerializer, E_FAIL);
  pugi::xml_node root = document->document_element();
  // GetObject is called below with an empty fallback type, so without a recorded type there would
  // be nothing to choose a class by.
  if (!AttributeInNamespace(root, kXsiNamespace, "type"))
    return Error(L"The root element records no XML type.", IID_IXMLSerializer, E_FAIL);
  // The root is read as the one element of a context around it, so that its recorded type decides its class.
  CComPtr<IXMLSerializeData> data;
  HRESULT hr = XMLSerializeData::Create(document, document->internal_object(), &data);
  if (FAILED(hr)) return hr;
  CComBSTR none;
  // Index 0 is the root: ParseDocument has already refused a document with a second top-level
  // element.
  hr = data->GetObject(0, none, none, object);
  if (FAILED(hr)) return hr;
  // A nil root gives S_OK and a null object, which must not reach the caller as a successful read.
  if (!*object) return Error(L"The root element holds no object.", IID_IXMLSerializer, E_FAIL);
  return S_OK;
}

STDMETHODIMP XMLSerializer::WriteObject(IStream* stream, IUnknown* object, BSTR elementName) {
  if (!stream) return E_POINTER;
  std::string text;
  // The whole document is built in memory first, so an object that fails to serialize causes no
  // write to the stream.
  HRESULT hr = Write(object, elementName, &text);
  if (FAILED(hr)) return hr;
  return platform::WriteExact(stream, text.data(), static_cast<ULONG>(text.size()));
}

STDMETHODIMP XMLSerializer::ReadObject(IStream* stream, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!stream) return E_POINTER;
  std::string text;
  HRESULT hr = ReadRemainingBytes(stream, &text);
  if (FAILED(hr)) return hr;
  return Read(text, object);
}

STDMETHODIMP XMLSerializer::SaveToString(IUnknown* object, BSTR elementName, BSTR* xml) {
  if (!xml) return E_POINTER;
  *xml = nullptr;
  std::string text;
  HRESULT hr = Write(object, elementName, &text);
  if (FAILED(hr)) return hr;
  std::wstring wide = platform::WidenUtf8(text);
  *xml = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *xml ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP XMLSerializer::LoadFromString(BSTR xml, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The explicit length keeps embedded null characters. A null BSTR becomes empty text, which
  // ParseDocument rejects for lack of a root.
  return Read(platform::NarrowUtf8(xml ? std::wstring(xml, SysStringLen(xml)) : std::wstring()), object);
}

}  // namespace hostdata
