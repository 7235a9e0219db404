// XMLSerializeData: the serialization context of one object element of a parsed or growing XML document.
// Child elements are the context's elements; an object element records its type as xsi:type.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace hostdata {

class XMLSerializeData : public CComObjectRootEx<CComSingleThreadModel>,
                         public IXMLSerializeData,
                         public ISupportErrorInfoImpl<&IID_IXMLSerializeData> {
 public:
  BEGIN_COM_MAP(XMLSerializeData)
    COM_INTERFACE_ENTRY(IXMLSerializeData)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // A context for `element` of `document` (which the context keeps alive).
  static HRESULT Create(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* element,
                        IXMLSerializeData** data);

  STDMETHOD(get_TypeName)(BSTR* typeName) override;
  STDMETHOD(put_TypeName)(BSTR typeName) override;
  STDMETHOD(get_TypeNamespaceURI)(BSTR* namespaceURI) override;
  STDMETHOD(put_TypeNamespaceURI)(BSTR namespaceURI) override;
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_ElementName)(LONG index, BSTR* name) override;
  STDMETHOD(Find)(BSTR name, LONG* index) override;
  STDMETHOD(AddString)(BSTR name, BSTR value) override;
  STDMETHOD(AddInteger)(BSTR name, LONG value) override;
  STDMETHOD(AddDouble)(BSTR name, DOUBLE value) override;
  STDMETHOD(AddBoolean)(BSTR name, VARIANT_BOOL value) override;
  STDMETHOD(AddVariant)(BSTR name, VARIANT value) override;
  STDMETHOD(AddObject)(BSTR name, IUnknown* object) override;
  STDMETHOD(GetString)(LONG index, BSTR* value) override;
  STDMETHOD(GetInteger)(LONG index, LONG* value) override;
  STDMETHOD(GetDouble)(LONG index, DOUBLE* value) override;
  STDMETHOD(GetBoolean)(LONG index, VARIANT_BOOL* value) override;
  STDMETHOD(GetVariant)(LONG index, VARIANT* value) override;
  STDMETHOD(GetObject)(LONG index, BSTR namespaceURI, BSTR typeName, IUnknown** object) override;

 private:
  HRESULT Fail(HRESULT hr, const wchar_t* message);
  // A new child element of that name (E_INVALIDARG for a name that is not an XML name).
  HRESULT NewElement(BSTR name, pugi::xml_node_struct** element);
  // A new child element holding the text.
  HRESULT AddText(BSTR name, const std::string& text);
  HRESULT ElementAt(LONG index, pugi::xml_node_struct** element);
  // Records the type of an element as xsi:type.
  void WriteType(pugi::xml_node_struct* element, const std::wstring& namespaceURI, const std::wstring& typeName);
  // The type name or namespace given to the context, else the one its element records.
  HRESULT TypePart(const CComBSTR& given, bool namespacePart, BSTR* part);
  // The text of the element, failing with DISP_E_TYPEMISMATCH when it is nil.
  HRESULT TextAt(LONG index, std::string* text);

  std::shared_ptr<pugi::xml_document> m_document;
  pugi::xml_node_struct* m_element = nullptr;
  std::vector<pugi::xml_node_struct*> m_children;
  CComBSTR m_typeName;
  CComBSTR m_typeNamespace;
};

}  // namespace hostdata
