// ForceElement: the record of one force element: symbol identifier (stored upper-case), location, named
// attribute values and a process-unique object number shared with tactical elements. Every identifier,
// attribute-set or location assignment fires IForceElementEvents (dispatch identifier 1), also when the value
// does not change; loading from XML fires nothing. Its XML form is the type "ForceElement" of the host
// namespace with the elements "Message", "ObjectID", "PropertySet" and "PointGeometry".
#pragma once

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ConnectionPoint.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

class ForceElement : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<ForceElement, &CLSID_ForceElement>,
                     public IForceElement,
                     public ISupportErrorInfoImpl<&IID_IForceElement>,
                     public IConnectionPointContainerImpl<ForceElement>,
                     public IConnectionPointImpl<ForceElement, &DIID_IForceElementEvents>,
                     public IClassID,
                     public IXMLSerialize {
 public:
  DECLARE_REGISTRY_RESOURCEID(129)
  BEGIN_COM_MAP(ForceElement)
    COM_INTERFACE_ENTRY(IForceElement)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IXMLSerialize)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(ForceElement)
    CONNECTION_POINT_ENTRY(DIID_IForceElementEvents)
  END_CONNECTION_POINT_MAP()

  ForceElement();
  ~ForceElement();
  // Creates the attribute set with its seventeen properties; E_POINTER when the host property set cannot be
  // made.
  HRESULT FinalConstruct();

  STDMETHOD(get_MessageString)(BSTR* messageString) override;
  STDMETHOD(put_MessageString)(BSTR messageString) override;
  STDMETHOD(get_PropertySet)(IPropertySet** propertySet) override;
  STDMETHOD(putref_PropertySet)(IPropertySet* propertySet) override;
  STDMETHOD(get_Shape)(IPoint** shape) override;
  STDMETHOD(putref_Shape)(IPoint* shape) override;
  STDMETHOD(get_OID)(LONG* oid) override;

  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 private:
  void FireChanged() const;

  CComBSTR m_sMessageString;
  IPoint* m_ipLocation = nullptr;
  IPropertySet* m_ipPropertySet = nullptr;
  LONG m_lOID;
};
