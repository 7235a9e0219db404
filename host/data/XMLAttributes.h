// XMLAttributes: an ordered list of attributes for the XML writer and from the XML reader.
#pragma once

#include <vector>

#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

// CComSingleThreadModel counts references with plain arithmetic, so the object must not be shared
// between threads without outside locking.
class XMLAttributes : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<XMLAttributes, &CLSID_XMLAttributes>,
                      public IXMLAttributes,
                      public ISupportErrorInfoImpl<&IID_IXMLAttributes> {
 public:
  DECLARE_REGISTRY_RESOURCEID(111)
  BEGIN_COM_MAP(XMLAttributes)
    COM_INTERFACE_ENTRY(IXMLAttributes)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(AddAttribute)(BSTR localName, BSTR namespaceURI, BSTR value) override;
  STDMETHOD(get_LocalName)(LONG index, BSTR* localName) override;
  STDMETHOD(get_NamespaceURI)(LONG index, BSTR* namespaceURI) override;
  STDMETHOD(get_Value)(LONG index, BSTR* value) override;
  STDMETHOD(FindAttribute)(BSTR localName, BSTR namespaceURI, LONG* index) override;
  STDMETHOD(DeleteAttribute)(LONG index) override;
  STDMETHOD(DeleteAll)() override;

 private:
  // One attribute as local name, namespace and value. There is no field for a prefix, so the one
  // it had in a document is not kept.
  struct Attribute {
    CComBSTR localName;
    CComBSTR namespaceURI;
    CComBSTR value;
  };
  // S_OK when the index lies from 0 to the size minus 1, else E_INVALIDARG with error text set;
  // call it before indexing m_attributes.
  HRESULT Check(LONG index);

  // In order of adding; the position here is the index that callers use.
  std::vector<Attribute> m_attributes;
};

}  // namespace hostdata
