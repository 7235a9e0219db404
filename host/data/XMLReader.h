// XMLReader: parses a whole XML document from a byte stream and walks its elements with a cursor that
// starts at the root element.
#pragma once

#include <memory>

#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace hostdata {

class XMLReader : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<XMLReader, &CLSID_XMLReader>,
                  public IXMLReader,
                  public ISupportErrorInfoImpl<&IID_IXMLReader> {
 public:
  DECLARE_REGISTRY_RESOURCEID(110)
  BEGIN_COM_MAP(XMLReader)
    COM_INTERFACE_ENTRY(IXMLReader)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  XMLReader();
  ~XMLReader();

  STDMETHOD(ReadFrom)(IStream* stream) override;
  STDMETHOD(get_LocalName)(BSTR* localName) override;
  STDMETHOD(get_NamespaceURI)(BSTR* namespaceURI) override;
  STDMETHOD(get_Attributes)(IXMLAttributes** attributes) override;
  STDMETHOD(get_Text)(BSTR* text) override;
  STDMETHOD(OpenElement)() override;
  STDMETHOD(NextElement)() override;
  STDMETHOD(CloseElement)() override;

 private:
  HRESULT NoDocument();

  std::unique_ptr<pugi::xml_document> m_document;
  pugi::xml_node_struct* m_current = nullptr;
};

// Reads everything from the stream's position to its end.
HRESULT ReadRemainingBytes(IStream* stream, std::string* bytes);

}  // namespace hostdata
