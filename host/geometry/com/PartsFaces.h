// ICurve, IPointCollection, ISegmentCollection and IArea for the part-based classes (path, ring, polyline,
// polygon); the content is Derived::Content(), a PartsModel. Base is the class's own curve interface.
#pragma once

#include "host/geometry/com/CurveImpl.h"
#include "host/geometry/com/PartsServices.h"

namespace hostgeom {

template <class Derived, class Base>
class PartsCurveImpl : public CurveImpl<Derived, Base> {
 public:
  // The members CurveImpl asks for.
  CurveRef CurveView() { return CurveRef::Of(P().Span()); }
  HRESULT PutCurveEnd(bool to, IPoint* point) { return PartsServices::PutEnd(P(), to, point); }
  HRESULT CurveSubcurve(double from, double to, VARIANT_BOOL asRatio, ICurve** subcurve) {
    return PartsServices::GetSubcurve(P(), from, to, asRatio, subcurve);
  }
  HRESULT CurveReverse() { return PartsServices::Reverse(P()); }

 private:
  PartsModel& P() { return static_cast<Derived*>(this)->Content(); }
};

template <class Derived>
class PointCollectionImpl : public IPointCollection {
 public:
  STDMETHOD(get_PointCount)(LONG* count) override { return PartsServices::PointCount(P(), count); }
  STDMETHOD(get_Point)(LONG index, IPoint** point) override { return PartsServices::GetPoint(P(), index, point); }
  STDMETHOD(QueryPoint)(LONG index, IPoint* point) override { return PartsServices::QueryPoint(P(), index, point); }
  STDMETHOD(AddPoint)(IPoint* point, VARIANT* before, VARIANT* after) override {
    return PartsServices::AddPoint(P(), point, before, after);
  }
  STDMETHOD(AddPoints)(LONG count, IPoint** points) override { return PartsServices::AddPoints(P(), count, points); }
  STDMETHOD(InsertPoints)(LONG index, LONG count, IPoint** points) override {
    return PartsServices::InsertPoints(P(), index, count, points);
  }
  STDMETHOD(UpdatePoint)(LONG index, IPoint* point) override { return PartsServices::UpdatePoint(P(), index, point); }
  STDMETHOD(RemovePoints)(LONG index, LONG count) override { return PartsServices::RemovePoints(P(), index, count); }

 private:
  PartsModel& P() { return static_cast<Derived*>(this)->Content(); }
};

template <class Derived>
class SegmentCollectionImpl : public ISegmentCollection {
 public:
  STDMETHOD(get_SegmentCount)(LONG* count) override { return PartsServices::SegmentCount(P(), count); }
  STDMETHOD(get_Segment)(LONG index, ISegment** segment) override {
    return PartsServices::GetSegment(P(), index, segment);
  }
  STDMETHOD(AddSegment)(ISegment* segment, VARIANT* before, VARIANT* after) override {
    return PartsServices::AddSegment(P(), segment, before, after);
  }
  STDMETHOD(AddSegmentCollection)(ISegmentCollection* segments) override {
    return PartsServices::AddSegmentCollection(P(), segments);
  }
  STDMETHOD(RemoveSegments)(LONG index, LONG count, VARIANT_BOOL closeGap) override {
    return PartsServices::RemoveSegments(P(), index, count, closeGap);
  }

 private:
  PartsModel& P() { return static_cast<Derived*>(this)->Content(); }
};

template <class Derived>
class AreaImpl : public IArea {
 public:
  STDMETHOD(get_Area)(double* area) override { return PartsServices::Area(P(), area); }
  STDMETHOD(get_Centroid)(IPoint** centroid) override { return PartsServices::Centroid(P(), false, centroid); }
  STDMETHOD(QueryCentroid)(IPoint* centroid) override { return PartsServices::QueryCentroid(P(), false, centroid); }
  STDMETHOD(get_LabelPoint)(IPoint** point) override { return PartsServices::Centroid(P(), true, point); }
  STDMETHOD(QueryLabelPoint)(IPoint* point) override { return PartsServices::QueryCentroid(P(), true, point); }

 private:
  PartsModel& P() { return static_cast<Derived*>(this)->Content(); }
};

template <class Derived>
class PartCollectionImpl : public IGeometryCollection {
 public:
  STDMETHOD(get_GeometryCount)(LONG* count) override { return PartsServices::GeometryCount(P(), count); }
  STDMETHOD(get_Geometry)(LONG index, IGeometry** geometry) override {
    return PartsServices::GetGeometry(P(), index, geometry);
  }
  STDMETHOD(AddGeometry)(IGeometry* geometry, VARIANT* before, VARIANT* after) override {
    return PartsServices::AddGeometry(P(), geometry, before, after);
  }
  STDMETHOD(AddGeometryCollection)(IGeometryCollection* geometries) override {
    return PartsServices::AddGeometryCollection(P(), geometries);
  }
  STDMETHOD(RemoveGeometries)(LONG index, LONG count) override {
    return PartsServices::RemoveGeometries(P(), index, count);
  }
  STDMETHOD(GeometriesChanged)() override { return S_OK; }

 private:
  PartsModel& P() { return static_cast<Derived*>(this)->Content(); }
};

}  // namespace hostgeom
