// GeometryBag: any geometry objects, kept by reference (other libraries' implementations of IGeometry too).
// Transforms and projection apply to every member through its own interfaces; the envelope is the union of
// the members' envelopes; the bag is empty when no member is non-empty. Relational tests answer true when
// any member does. The stream form stores each member with its class identifier.
#pragma once

#include <vector>

#include "host/data/XmlInterfaces.h"
#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/model/GeometryMath.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

class GeometryBag : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<GeometryBag, &CLSID_GeometryBag>,
                    public IGeometryBag,
                    public IGeometryCollection,
                    public IEnumGeometry,
                    public ITransform2D,
                    public IZAware,
                    public IClone,
                    public IPersistStream,
                    public IGeometryVertices,
                    public IGeometryInternal,
                    public ITopologicalOperator,
                    public IProximityOperator,
                    public IRelationalOperator,
                    public IXMLSerialize,
                    public ISupportErrorInfoImpl<&IID_IGeometryBag, &IID_IGeometryCollection, &IID_IPersistStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryGeometryBag)
  BEGIN_COM_MAP(GeometryBag)
    COM_INTERFACE_ENTRY(IGeometryBag)
    COM_INTERFACE_ENTRY2(IGeometry, IGeometryBag)
    COM_INTERFACE_ENTRY(IGeometryCollection)
    COM_INTERFACE_ENTRY(IEnumGeometry)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IZAware)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IGeometryVertices)
    COM_INTERFACE_ENTRY(IGeometryInternal)
    COM_INTERFACE_ENTRY(ITopologicalOperator)
    COM_INTERFACE_ENTRY(IProximityOperator)
    COM_INTERFACE_ENTRY(IRelationalOperator)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  hostgeom::GeometryModel* Model() override { return nullptr; }

  // IGeometry
  STDMETHOD(get_GeometryType)(vexoGeometryType* type) override;
  STDMETHOD(get_Dimension)(vexoGeometryDimension* dimension) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL* isEmpty) override;
  STDMETHOD(SetEmpty)() override;
  STDMETHOD(QueryEnvelope)(IEnvelope* envelope) override;
  STDMETHOD(get_Envelope)(IEnvelope** envelope) override;
  STDMETHOD(Project)(ISpatialReference* target) override;
  STDMETHOD(SnapToSpatialReference)() override { return S_OK; }
  STDMETHOD(GeoNormalize)() override { return S_OK; }
  STDMETHOD(GeoNormalizeFromLongitude)(double) override { return S_OK; }

  // IGeometryCollection
  STDMETHOD(get_GeometryCount)(LONG* count) override;
  STDMETHOD(get_Geometry)(LONG index, IGeometry** geometry) override;
  STDMETHOD(AddGeometry)(IGeometry* geometry, VARIANT* before, VARIANT* after) override;
  STDMETHOD(AddGeometryCollection)(IGeometryCollection* geometries) override;
  STDMETHOD(RemoveGeometries)(LONG index, LONG count) override;
  STDMETHOD(GeometriesChanged)() override { return S_OK; }

  // IEnumGeometry
  STDMETHOD(get_Count)(LONG* count) override { return get_GeometryCount(count); }
  STDMETHOD(Next)(IGeometry** geometry) override;
  STDMETHOD(Reset)() override;

  // ITransform2D
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IZAware
  STDMETHOD(get_ZAware)(VARIANT_BOOL* aware) override;
  STDMETHOD(put_ZAware)(VARIANT_BOOL aware) override;
  STDMETHOD(get_ZSimple)(VARIANT_BOOL* simple) override;
  STDMETHOD(DropZs)() override;

  // IClone: a clone holds clones of the members (members without IClone are shared).
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream: a member without IPersistStream cannot be saved (E_FAIL, nothing written).
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return S_OK; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IGeometryVertices: the parts of every member in order; SetVertices is E_NOTIMPL.
  STDMETHOD(QueryVertices)(double tolerance, IVertexSink* sink) override;
  STDMETHOD(SetVertices)(LONG partCount, const LONG* pointCounts, const VertexZ* points) override;

  // Operators over all members.
  STDMETHOD(Buffer)(double distance, IGeometry** result) override;
  STDMETHOD(ConvexHull)(IGeometry** result) override;
  STDMETHOD(get_Boundary)(IGeometry** boundary) override;
  STDMETHOD(get_IsSimple)(VARIANT_BOOL* isSimple) override;
  STDMETHOD(QueryNearestPoint)(IPoint* point, vexoSegmentExtension extension, IPoint* nearest) override;
  STDMETHOD(ReturnNearestPoint)(IPoint* point, vexoSegmentExtension extension, IPoint** nearest) override;
  STDMETHOD(ReturnDistance)(IGeometry* other, double* distance) override;
  STDMETHOD(Equals)(IGeometry* other, VARIANT_BOOL* result) override;
  STDMETHOD(Touches)(IGeometry* other, VARIANT_BOOL* result) override;
  STDMETHOD(Contains)(IGeometry* other, VARIANT_BOOL* result) override;
  STDMETHOD(Within)(IGeometry* other, VARIANT_BOOL* result) override;
  STDMETHOD(Disjoint)(IGeometry* other, VARIANT_BOOL* result) override;
  STDMETHOD(Crosses)(IGeometry* other, VARIANT_BOOL* result) override;
  STDMETHOD(Overlaps)(IGeometry* other, VARIANT_BOOL* result) override;
  STDMETHOD(Relate)(IGeometry* other, BSTR pattern, VARIANT_BOOL* result) override;

  // XML: one "Geometry" element per member; type "GeometryBag".
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 private:
  // Calls `test` on each member's relational operator; true when any answers true.
  template <class Test>
  HRESULT AnyMember(IGeometry* other, VARIANT_BOOL* result, Test test);
  Box MembersExtent() const;

  std::vector<IGeometryPtr> m_members;
  ISpatialReferencePtr m_spatialReference;
  bool m_zAware = false;
  size_t m_cursor = 0;
};

}  // namespace hostgeom
