// XmlPropertySet: an XML document (root "metadata") seen as a property set of element texts by path, with
// attributes set and read by element path: the form in which datasets keep their metadata.
#pragma once

#include <memory>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace pugi {
class xml_document;
}

namespace hostgeodatabase {

class XmlPropertySet : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<XmlPropertySet, &CLSID_XmlPropertySet>,
                       public IPropertySet,
                       public IXmlPropertySet2,
                       public ISupportErrorInfoImpl<&IID_IPropertySet, &IID_IXmlPropertySet2> {
 public:
  DECLARE_REGISTRY_RESOURCEID(209)
  BEGIN_COM_MAP(XmlPropertySet)
    COM_INTERFACE_ENTRY(IXmlPropertySet2)
    COM_INTERFACE_ENTRY(IPropertySet)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  XmlPropertySet();
  ~XmlPropertySet();

  // IPropertySet: names are element paths, values element texts.
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(GetProperty)(BSTR name, VARIANT* value) override;
  STDMETHOD(SetProperty)(BSTR name, VARIANT value) override;
  STDMETHOD(RemoveProperty)(BSTR name) override;
  STDMETHOD(GetAllProperties)(VARIANT* names, VARIANT* values) override;
  STDMETHOD(GetProperties)(VARIANT names, VARIANT* values) override;
  STDMETHOD(SetProperties)(VARIANT names, VARIANT values) override;
  STDMETHOD(RemoveAll)() override;

  STDMETHOD(SetAttribute)(BSTR elementPath, BSTR attributeName, VARIANT value, vexoXmlSetPropertyAction action) override;
  STDMETHOD(GetAttribute)(BSTR elementPath, BSTR attributeName, VARIANT* values) override;
  STDMETHOD(IsNew)(VARIANT_BOOL* isNew) override;
  STDMETHOD(GetXml)(BSTR* xml) override;
  STDMETHOD(SetXml)(BSTR xml) override;

 private:
  std::unique_ptr<pugi::xml_document> m_document;
};

}  // namespace hostgeodatabase
