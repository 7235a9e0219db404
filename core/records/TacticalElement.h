// TacticalElement: the record of one tactical graphic not bound to a feature: symbol identifier (stored
// upper-case), shape (any geometry), named attribute values and a process-unique object number shared with
// force elements. Every identifier, attribute-set or shape assignment fires ITacticalElementEvents
// (dispatch identifier 1), also when the value does not change.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ConnectionPoint.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

class TacticalElement : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<TacticalElement, &CLSID_TacticalElement>,
                        public ITacticalElement,
                        public ISupportErrorInfoImpl<&IID_ITacticalElement>,
                        public IConnectionPointContainerImpl<TacticalElement>,
                        public IConnectionPointImpl<TacticalElement, &DIID_ITacticalElementEvents>,
                        public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(112)
  BEGIN_COM_MAP(TacticalElement)
    COM_INTERFACE_ENTRY(ITacticalElement)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(TacticalElement)
    CONNECTION_POINT_ENTRY(DIID_ITacticalElementEvents)
  END_CONNECTION_POINT_MAP()

  TacticalElement();
  ~TacticalElement();
  // Creates the attribute set with its one property (the name field, ""); E_POINTER when the host
  // property set cannot be made.
  HRESULT FinalConstruct();

  STDMETHOD(get_MessageString)(BSTR* messageString) override;
  STDMETHOD(put_MessageString)(BSTR messageString) override;
  STDMETHOD(get_PropertySet)(IPropertySet** propertySet) override;
  STDMETHOD(putref_PropertySet)(IPropertySet* propertySet) override;
  STDMETHOD(get_Shape)(IGeometry** shape) override;
  STDMETHOD(putref_Shape)(IGeometry* shape) override;
  STDMETHOD(get_OID)(LONG* oid) override;

  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  void FireChanged() const;

  CComBSTR m_sMessageString;
  IGeometry* m_ipShape = nullptr;
  IPropertySet* m_ipPropertySet = nullptr;
  LONG m_lOID;
};
