// AttributeText: one placed text of a drawn graphic: the text, its location in map units, height, angle,
// justification, the name and field code of the label it came from, and whether it is shown (a new text
// is shown). A plain property holder; the location point is shared, not copied.
#pragma once

#include "host/base/HostBase.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

class AttributeText : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<AttributeText, &CLSID_AttributeText>,
                      public ISupportErrorInfoImpl<&IID_IAttributeText>,
                      public IAttributeText,
                      public IAttributeText2,
                      public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(201)
  BEGIN_COM_MAP(AttributeText)
  COM_INTERFACE_ENTRY(IAttributeText)
  COM_INTERFACE_ENTRY(IAttributeText2)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  // A new text of this library, made without a class lookup (labelling makes one per placed label).
  static CComPtr<IAttributeText> Make();


  // IAttributeText and IAttributeText2 (the same members)
  STDMETHOD(get_Text)(BSTR* text) override;
  STDMETHOD(put_Text)(BSTR text) override;
  STDMETHOD(get_Height)(double* height) override;
  STDMETHOD(put_Height)(double height) override;
  STDMETHOD(get_Angle)(double* angle) override;
  STDMETHOD(put_Angle)(double angle) override;
  STDMETHOD(get_Justify)(quolTextJustifyEnum* justify) override;
  STDMETHOD(put_Justify)(quolTextJustifyEnum justify) override;
  STDMETHOD(get_Location)(IPoint** location) override;
  STDMETHOD(putref_Location)(IPoint* location) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) override;
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) override;
  STDMETHOD(get_FieldCode)(BSTR* fieldCode) override;
  STDMETHOD(put_FieldCode)(BSTR fieldCode) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  CComBSTR m_sText;
  CComBSTR m_sName;
  double m_dHeight = 0;
  double m_dAngle = 0;
  quolTextJustifyEnum m_eJustify = quolTextJustifyLeft;
  IPointPtr m_ipLocation;
  bool m_bLocationGiven = false;  // false: the location is a new empty point
  VARIANT_BOOL m_bIsVisible = VARIANT_TRUE;
  CComBSTR m_sFieldCode;
};
