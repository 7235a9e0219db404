// GeometryKey: a host geometry under a UID text. Everything geometric is passed to the inner geometry, so
// keys live in host geometry bags and move, copy, compare and persist with them. A copy (Clone, Assign)
// holds a copy of the inner geometry, so moving one key never moves another.
//
// Stream form after the 4-byte version 9300: the UID (counted string, count 0 for a null UID), the inner
// geometry's vexoGeometryType (4 bytes, 0 for none), then the inner geometry's own stream form. XML type
// "GeometryKey": "UID" when not empty, "GeometryType", then the inner geometry's own elements.
#pragma once

#include "host/data/XmlInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "symbols/module/ClassIdImpl.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

class GeometryKey : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<GeometryKey, &CLSID_GeometryKey>,
                    public IDispatchImpl<IGeometryKey>,
                    public ITransform2D,
                    public IGeometry,
                    public IClone,
                    public IClassIDImpl<&CLSID_GeometryKey>,
                    public IPersistStream,
                    public IXMLSerialize {
 public:
  DECLARE_REGISTRY_RESOURCEID(105)
  BEGIN_COM_MAP(GeometryKey)
    COM_INTERFACE_ENTRY(IGeometryKey)
    COM_INTERFACE_ENTRY2(IDispatch, IGeometryKey)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IGeometry)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
  END_COM_MAP()

  GeometryKey();

  // IGeometryKey: the geometry is kept by reference (the object given), the UID as a copy.
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(put_UID)(BSTR uid) override;
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(put_Geometry)(IGeometry* geometry) override;

  // ITransform2D: the inner geometry's, marking the key dirty; always S_OK.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IGeometry: the inner geometry's answers; without one, S_OK with the outputs untouched.
  STDMETHOD(get_GeometryType)(vexoGeometryType* type) override;
  STDMETHOD(get_Dimension)(vexoGeometryDimension* dimension) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL* isEmpty) override;
  STDMETHOD(SetEmpty)() override;
  STDMETHOD(QueryEnvelope)(IEnvelope* envelope) override;
  STDMETHOD(get_Envelope)(IEnvelope** envelope) override;
  STDMETHOD(Project)(ISpatialReference* target) override;
  STDMETHOD(SnapToSpatialReference)() override;
  STDMETHOD(GeoNormalize)() override;
  STDMETHOD(GeoNormalizeFromLongitude)(double longitude) override;

  // IClone
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return m_IsDirty ? S_OK : S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 private:
  // The inner geometry's type, 0 without one.
  vexoGeometryType GetGeometryType() const;
  // A new empty geometry of the type from the host's geometry factory (null for type 0).
  static IGeometryPtr CreateGeometryType(vexoGeometryType type);
  template <class Call>
  HRESULT TransformInner(Call call);

  CComBSTR m_UID;
  IGeometryPtr m_Geometry;
  bool m_IsDirty = false;
};
