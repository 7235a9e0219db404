// AttributeLabel: the definition of one text modifier slot of a force-element symbol: the attribute field
// that feeds it and its modifier code, its display name, its anchor in symbol units, justification, text
// height and visibility. Loaded from a row of the attribute-label table, whose shape is a line with the
// anchor at its lower end and the text height as its length. A clone shares the anchor point.
#pragma once

#include "host/base/HostBase.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class AttributeLabel : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<AttributeLabel, &CLSID_AttributeLabel>,
                       public ISupportErrorInfoImpl<&IID_IAttributeLabel>,
                       public IAttributeLabel,
                       public IAttributeLabel2,
                       public IPersistedObject,
                       public IClone,
                       public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(120)
  BEGIN_COM_MAP(AttributeLabel)
  COM_INTERFACE_ENTRY(IAttributeLabel)
  COM_INTERFACE_ENTRY(IAttributeLabel2)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IPersistedObject)
  COM_INTERFACE_ENTRY(IClone)
  COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  // Creates the empty anchor point.
  HRESULT FinalConstruct();

  // IAttributeLabel and IAttributeLabel2 (the same members)
  STDMETHOD(get_IsVisible)(VARIANT_BOOL* isVisible) override;
  STDMETHOD(put_IsVisible)(VARIANT_BOOL isVisible) override;
  STDMETHOD(get_Field)(BSTR* field) override;
  STDMETHOD(put_Field)(BSTR field) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_Location)(IPoint** location) override;
  STDMETHOD(putref_Location)(IPoint* location) override;
  STDMETHOD(get_Justify)(quolTextJustifyEnum* justify) override;
  STDMETHOD(put_Justify)(quolTextJustifyEnum justify) override;
  STDMETHOD(get_Height)(double* height) override;
  STDMETHOD(put_Height)(double height) override;
  STDMETHOD(get_FieldCode)(BSTR* fieldCode) override;
  STDMETHOD(put_FieldCode)(BSTR fieldCode) override;

  // IPersistedObject: name, field, field code, justification, visibility and, from a line shape, anchor
  // and height; the loaded flag becomes true.
  STDMETHOD(Load)(IRow* row, VARIANT_BOOL* loaded) override;

  // IClone. Equality compares name, height, visibility, justification, field and anchor (not the field
  // code); a name or field never set on this label equals nothing. Two labels without anchors are equal in
  // anchor, one without is not.
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  CComBSTR m_sField;
  double m_dHeight = 0;
  VARIANT_BOOL m_bIsVisible = VARIANT_FALSE;
  quolTextJustifyEnum m_eJustify = quolTextJustifyLeft;
  IPointPtr m_ipLocation;
  CComBSTR m_sName;
  CComBSTR m_sFieldCode;
};
