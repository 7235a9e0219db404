// PrimitiveComponent: one named shape of a symbol component, read from the primitive table (identifier and
// name) and filled with geometry by GeoDatabaseFeatures: a geometry bag of points, lines and areas in
// symbol units, and optionally the frame area. Transforms apply to every geometry of the bag, never to the
// frame area; clones share the frame area and copy the bag.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class PrimitiveComponent : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<PrimitiveComponent, &CLSID_PrimitiveComponent>,
                           public ISupportErrorInfoImpl<&IID_IPrimitiveComponent>,
                           public IPersistedObject,
                           public IPrimitiveComponent,
                           public IClone,
                           public ITransform2D {
 public:
  DECLARE_REGISTRY_RESOURCEID(118)
  BEGIN_COM_MAP(PrimitiveComponent)
  COM_INTERFACE_ENTRY(IPrimitiveComponent)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IClone)
  COM_INTERFACE_ENTRY(ITransform2D)
  COM_INTERFACE_ENTRY(IPersistedObject)
  END_COM_MAP()

  // Reads the field names and creates the empty geometry bag; failures leave the members empty.
  HRESULT FinalConstruct();

  // IPersistedObject: identifier and name; the loaded flag becomes false.
  STDMETHOD(Load)(IRow* row, VARIANT_BOOL* loaded) override;

  // IPrimitiveComponent
  STDMETHOD(get_FrameArea)(IGeometry** frameArea) override;
  STDMETHOD(putref_FrameArea)(IGeometry* frameArea) override;
  STDMETHOD(get_GeometryBag)(IGeometryBag** geometryBag) override;
  STDMETHOD(get_ID)(BSTR* id) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(Verify)(VARIANT_BOOL complete) override;

  // IClone. Equality compares the bags, then the frame areas (two missing frame areas are equal).
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // ITransform2D: every geometry of the bag, through its own ITransform2D.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

 private:
  template <class Apply>
  HRESULT TransformEach(Apply apply);

  CComBSTR m_sNameField;
  CComBSTR m_sIDField;
  CComBSTR m_sID;
  CComBSTR m_sName;
  IGeometryPtr m_ipFrameArea;
  IGeometryBagPtr m_ipGeometryBag;
};
