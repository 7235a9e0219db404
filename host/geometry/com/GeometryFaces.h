// The interfaces that every geometry class answers alike, as thin shims over GeometryServices and
// OperatorServices: ITransform2D, IZAware, IClone, IPersistStream, IGeometryVertices, IGeometryInternal and
// the three operators, and IXMLSerialize. Derived supplies Content() (its GeometryModel), GetObjectCLSID() and
// kXmlTypeName.
#pragma once

#include "host/data/XmlInterfaces.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/com/GeometryServices.h"
#include "host/geometry/com/GeometryXml.h"
#include "host/geometry/com/OperatorServices.h"

namespace hostgeom {

// Gives a COM geometry class ten interfaces at once by forwarding their calls to static services,
// with the object's own GeometryModel as first argument. The class passes itself as Derived, so
// M() can reach its Content() without a virtual call. Argument checks and results belong to the
// services; little is decided here beyond class identity, the dirty state and which relation is
// asked for. The class must also list GEOMETRY_FACES_ENTRIES in its interface map, or
// QueryInterface won't find these interfaces.
template <class Derived>
class GeometryFaces : public ITransform2D,
                      public IZAware,
                      public IClone,
                      public IPersistStream,
                      public IGeometryVertices,
                      public IGeometryInternal,
                      public ITopologicalOperator,
                      public IProximityOperator,
                      public IRelationalOperator,
                      public IXMLSerialize {
 public:
  // Hands out the address of the object's own content without passing ownership. Assign, IsEqual
  // and the operators use it to read another geometry directly, so it must not be kept beyond a
  // reference to the object.
  GeometryModel* Model() override { return &M(); }

  STDMETHOD(Move)(double dx, double dy) override { return GeometryServices::Move(M(), dx, dy); }
  STDMETHOD(MoveVector)(ILine* vector) override { return GeometryServices::MoveVector(M(), vector); }
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override { return GeometryServices::Scale(M(), origin, sx, sy); }
  STDMETHOD(Rotate)(IPoint* origin, double angle) override { return GeometryServices::Rotate(M(), origin, angle); }
  // `direction` chooses the forward or the inverse use of the transformation and is passed on
  // unchanged.
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override {
    return GeometryServices::Transform(M(), direction, transformation);
  }

  STDMETHOD(get_ZAware)(VARIANT_BOOL* aware) override { return GeometryServices::GetZAware(M(), aware); }
  STDMETHOD(put_ZAware)(VARIANT_BOOL aware) override { return GeometryServices::PutZAware(M(), aware); }
  STDMETHOD(get_ZSimple)(VARIANT_BOOL* simple) override { return GeometryServices::GetZSimple(M(), simple); }
  STDMETHOD(DropZs)() override { return GeometryServices::DropZs(M()); }

  STDMETHOD(Clone)(IClone** clone) override { return GeometryServices::Clone(M(), clone); }
  STDMETHOD(Assign)(IClone* source) override { return GeometryServices::Assign(M(), source); }
  // Compares content: two separate objects with the same type and coordinates are equal.
  // IsIdentical below asks instead whether both pointers lead to one object.
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override { return GeometryServices::IsEqual(M(), other, equal); }
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override {
    // The cast picks one base: each of the interfaces brings its own IUnknown, so converting
    // `this` straight to IUnknown* would be ambiguous.
    return GeometryServices::IsIdentical(static_cast<IClone*>(this), other, identical);
  }

  // The identifier is supplied here because Save does not write it. By the IPersistStream
  // convention the caller stores it ahead of the data and uses it to create the object before
  // Load.
  STDMETHOD(GetClassID)(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    *clsid = Derived::GetObjectCLSID();
    return S_OK;
  }
  // For IPersistStream S_OK means changed since the last save, and S_FALSE means unchanged. No
  // change tracking exists, so the object reports itself as changed and a container that asks will
  // save it.
  STDMETHOD(IsDirty)() override { return S_OK; }
  STDMETHOD(Load)(IStream* stream) override { return GeometryServices::Load(M(), stream); }
  // The unnamed flag asks for the dirty state to be cleared after saving; with no such state it
  // has no effect.
  STDMETHOD(Save)(IStream* stream, BOOL) override { return GeometryServices::Save(M(), stream); }
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override { return GeometryServices::GetSizeMax(M(), size); }

  STDMETHOD(QueryVertices)(double tolerance, IVertexSink* sink) override {
    return GeometryServices::QueryVertices(M(), tolerance, sink);
  }
  // `pointCounts` holds one count per part, and `points` the vertices of the parts.
  STDMETHOD(SetVertices)(LONG partCount, const LONG* pointCounts, const VertexZ* points) override {
    return GeometryServices::SetVertices(M(), partCount, pointCounts, points);
  }

  STDMETHOD(Buffer)(double distance, IGeometry** result) override { return OperatorServices::Buffer(M(), distance, result); }
  STDMETHOD(ConvexHull)(IGeometry** result) override { return OperatorServices::ConvexHull(M(), result); }
  STDMETHOD(get_Boundary)(IGeometry** boundary) override { return OperatorServices::Boundary(M(), boundary); }
  STDMETHOD(get_IsSimple)(VARIANT_BOOL* isSimple) override { return OperatorServices::IsSimple(M(), isSimple); }

  STDMETHOD(QueryNearestPoint)(IPoint* point, vexoSegmentExtension extension, IPoint* nearest) override {
    return OperatorServices::QueryNearestPoint(M(), point, extension, nearest);
  }
  // Creates the result point, whereas QueryNearestPoint fills one that the caller already has.
  STDMETHOD(ReturnNearestPoint)(IPoint* point, vexoSegmentExtension extension, IPoint** nearest) override {
    return OperatorServices::ReturnNearestPoint(M(), point, extension, nearest);
  }
  STDMETHOD(ReturnDistance)(IGeometry* other, double* distance) override {
    return OperatorServices::ReturnDistance(M(), other, distance);
  }

  // This and the six predicates after it differ only in the Relation value they pass; the work and
  // the failure codes are shared in OperatorServices::Relation.
  STDMETHOD(Equals)(IGeometry* other, VARIANT_BOOL* result) override {
    return OperatorServices::Relation(M(), other, Relation::Equals, result);
  }
  STDMETHOD(Touches)(IGeometry* other, VARIANT_BOOL* result) override {
    return OperatorServices::Relation(M(), other, Relation::Touches, result);
  }
  STDMETHOD(Contains)(IGeometry* other, VARIANT_BOOL* result) override {
    return OperatorServices::Relation(M(), other, Relation::Contains, result);
  }
  STDMETHOD(Within)(IGeometry* other, VARIANT_BOOL* result) override {
    return OperatorServices::Relation(M(), other, Relation::Within, result);
  }
  STDMETHOD(Disjoint)(IGeometry* other, VARIANT_BOOL* result) override {
    return OperatorServices::Relation(M(), other, Relation::Disjoint, result);
  }
  STDMETHOD(Crosses)(IGeometry* other, VARIANT_BOOL* result) override {
    return OperatorServices::Relation(M(), other, Relation::Crosses, result);
  }
  STDMETHOD(Overlaps)(IGeometry* other, VARIANT_BOOL* result) override {
    return OperatorServices::Relation(M(), other, Relation::Overlaps, result);
  }
  // Takes a free intersection pattern for relations that the named predicates don't cover.
  STDMETHOD(Relate)(IGeometry* other, BSTR pattern, VARIANT_BOOL* result) override {
    return OperatorServices::Relate(M(), other, pattern, result);
  }

  STDMETHOD(Serialize)(IXMLSerializeData* data) override {
    // kXmlTypeName is only a proposal: a type name already set in the context stays.
    return GeometryXml::Serialize(M(), Derived::kXmlTypeName, data);
  }
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override { return GeometryXml::Deserialize(M(), data); }

 private:
  // The static_cast is valid only when Derived really inherits from GeometryFaces<Derived>.
  // Content() must return a reference to the object's lasting model, since Model() passes its
  // address on and the setters change it in place.
  GeometryModel& M() { return static_cast<Derived*>(this)->Content(); }
};

// The interface-map entries of GeometryFaces.
#define GEOMETRY_FACES_ENTRIES()                 \
  COM_INTERFACE_ENTRY(ITransform2D)              \
  COM_INTERFACE_ENTRY(IZAware)                   \
  COM_INTERFACE_ENTRY(IClone)                    \
  COM_INTERFACE_ENTRY(IPersistStream)            \
  COM_INTERFACE_ENTRY2(IPersist, IPersistStream) \
  COM_INTERFACE_ENTRY(IGeometryVertices)         \
  COM_INTERFACE_ENTRY(IGeometryInternal)         \
  COM_INTERFACE_ENTRY(ITopologicalOperator)      \
  COM_INTERFACE_ENTRY(IProximityOperator)        \
  COM_INTERFACE_ENTRY(IRelationalOperator)        \
  COM_INTERFACE_ENTRY(IXMLSerialize)

}  // namespace hostgeom
