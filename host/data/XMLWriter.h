// XMLWriter: writes XML text in UTF-8 straight into a byte stream, one call at a time. Elements in a
// namespace take it as their default namespace; attributes in a namespace get a prefix declared on their
// element unless one is already in scope.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

class XMLWriter : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<XMLWriter, &CLSID_XMLWriter>,
                  public IXMLWriter,
                  public ISupportErrorInfoImpl<&IID_IXMLWriter> {
 public:
  DECLARE_REGISTRY_RESOURCEID(109)
  BEGIN_COM_MAP(XMLWriter)
    COM_INTERFACE_ENTRY(IXMLWriter)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(WriteTo)(IStream* stream) override;
  STDMETHOD(WriteXMLDeclaration)() override;
  STDMETHOD(WriteStartTag)(BSTR localName, BSTR namespaceURI, IXMLAttributes* attributes, VARIANT_BOOL isEmpty) override;
  STDMETHOD(WriteEndTag)() override;
  STDMETHOD(WriteText)(BSTR text) override;
  STDMETHOD(WriteNewLine)() override;

 private:
  struct Scope {
    std::string name;
    std::wstring defaultNamespace;
    std::map<std::wstring, std::string> prefixes;  // namespace URI -> prefix declared on this element
  };

  HRESULT Emit(const std::string& text);
  // The prefix in scope for the URI, or empty.
  std::string PrefixInScope(const std::wstring& uri) const;
  std::wstring DefaultNamespace() const;

  CComPtr<IStream> m_stream;
  std::vector<Scope> m_open;
  bool m_started = false;
};

}  // namespace hostdata
