// XMLSerializer: one serializable object as a whole XML document, and back. The root element records the
// object's type as xsi:type; its class is found through the registered XML types (XmlTypeRegistry.h).
#pragma once

#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

class XMLSerializer : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<XMLSerializer, &CLSID_XMLSerializer>,
                      public IXMLSerializer,
                      public ISupportErrorInfoImpl<&IID_IXMLSerializer> {
 public:
  DECLARE_REGISTRY_RESOURCEID(112)
  BEGIN_COM_MAP(XMLSerializer)
    COM_INTERFACE_ENTRY(IXMLSerializer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(WriteObject)(IStream* stream, IUnknown* object, BSTR elementName) override;
  STDMETHOD(ReadObject)(IStream* stream, IUnknown** object) override;
  STDMETHOD(SaveToString)(IUnknown* object, BSTR elementName, BSTR* xml) override;
  STDMETHOD(LoadFromString)(BSTR xml, IUnknown** object) override;

 private:
  HRESULT Write(IUnknown* object, BSTR elementName, std::string* text);
  HRESULT Read(const std::string& text, IUnknown** object);
};

}  // namespace hostdata
