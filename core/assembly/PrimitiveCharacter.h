// PrimitiveCharacter: one glyph of the vector font, read from the glyph table (character code as its
// identifier, name, descender and lower-case height). Its geometry lives in an inner PrimitiveComponent to
// which the geometry, comparison and transform operations are forwarded; identifier and name are its own.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class PrimitiveCharacter : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<PrimitiveCharacter, &CLSID_PrimitiveCharacter>,
                           public ISupportErrorInfoImpl<&IID_IPrimitiveCharacter>,
                           public IClone,
                           public IPersistedObject,
                           public IPrimitiveCharacter,
                           public IPrimitiveComponent,
                           public ITransform2D {
 public:
  DECLARE_REGISTRY_RESOURCEID(117)
  BEGIN_COM_MAP(PrimitiveCharacter)
  COM_INTERFACE_ENTRY(IPrimitiveCharacter)
  COM_INTERFACE_ENTRY(IPersistedObject)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IPrimitiveComponent)
  COM_INTERFACE_ENTRY(IClone)
  COM_INTERFACE_ENTRY(ITransform2D)
  END_COM_MAP()

  // Reads the field names and creates the inner component; failures leave the members empty.
  HRESULT FinalConstruct();

  // IPersistedObject: code, name, descender and lower-case height; the loaded flag becomes true. A metric
  // that the row lacks or that is no number keeps its value.
  STDMETHOD(Load)(IRow* row, VARIANT_BOOL* loaded) override;

  // IPrimitiveCharacter
  STDMETHOD(get_Descender)(double* descender) override;
  STDMETHOD(get_LowerCaseHeight)(double* lowerCaseHeight) override;

  // IPrimitiveComponent: geometry from the inner component; identifier and name are the character's.
  STDMETHOD(get_FrameArea)(IGeometry** frameArea) override;
  STDMETHOD(putref_FrameArea)(IGeometry* frameArea) override;
  STDMETHOD(get_GeometryBag)(IGeometryBag** geometryBag) override;
  STDMETHOD(get_ID)(BSTR* id) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(Verify)(VARIANT_BOOL complete) override;

  // IClone. A clone copies the metrics and clones the inner component; identifier and name stay empty.
  // Equality is the inner component's; identity is this object's own.
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // ITransform2D, forwarded to the inner component.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

 private:
  template <class Call>
  HRESULT Forward(Call call);

  double m_dDescender = 0;
  double m_dLowerCaseHeight = 1;
  CComBSTR m_sID;
  CComBSTR m_sName;
  CComBSTR m_sAsciiField;
  CComBSTR m_sNameField;
  CComBSTR m_sDescenderField;
  CComBSTR m_sLowerCaseField;
  IPrimitiveComponentPtr m_ipPrimitiveComponent;
};
