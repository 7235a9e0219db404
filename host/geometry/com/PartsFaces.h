// ICurve, IPointCollection, ISegmentCollection and IArea for the part-based classes (path, ring, polyline,
// polygon); the content is Derived::Content(), a PartsModel. Base is the class's own curve interface.
#pragma once

#include "host/geometry/com/CurveServices.h"
#include "host/geometry/com/GeometryImpl.h"
#include "host/geometry/com/PartsServices.h"

namespace hostgeom {

template <class Derived, class Base>
class PartsCurveImpl : public GeometryImpl<Derived, Base> {
 public:
  STDMETHOD(get_Length)(double* length) override { return CurveServices::Length(Ref(), length); }
  STDMETHOD(get_FromPoint)(IPoint** point) override {
    return CurveServices::GetEnd(Ref(), false, P().spatialReference, point);
  }
  STDMETHOD(put_FromPoint)(IPoint* point) override { return PartsServices::PutEnd(P(), false, point); }
  STDMETHOD(QueryFromPoint)(IPoint* point) override { return CurveServices::QueryEnd(Ref(), false, point); }
  STDMETHOD(get_ToPoint)(IPoint** point) override { return CurveServices::GetEnd(Ref(), true, P().spatialReference, point); }
  STDMETHOD(put_ToPoint)(IPoint* point) override { return PartsServices::PutEnd(P(), true, point); }
  STDMETHOD(QueryToPoint)(IPoint* point) override { return CurveServices::QueryEnd(Ref(), true, point); }
  STDMETHOD(QueryPointAlong)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio,
                             IPoint* outPoint) override {
    return CurveServices::QueryPointAlong(Ref(), extension, distance, asRatio, outPoint);
  }
  STDMETHOD(QueryPointAndDistance)(vexoSegmentExtension extension, IPoint* point, VARIANT_BOOL asRatio, IPoint* outPoint,
                                   double* distanceAlong, double* distanceFrom, VARIANT_BOOL* rightSide) override {
    return CurveServices::QueryPointAndDistance(Ref(), extension, point, asRatio, outPoint, distanceAlong, distanceFrom,
                                                rightSide);
  }
  STDMETHOD(GetSubcurve)(double fromDistance, double toDistance, VARIANT_BOOL asRatio, ICurve** subcurve) override {
    return PartsServices::GetSubcurve(P(), fromDistance, toDistance, asRatio, subcurve);
  }
  STDMETHOD(ReverseOrientation)() override { return PartsServices::Reverse(P()); }
  STDMETHOD(QueryTangent)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                          ILine* tangent) override {
    return CurveServices::QueryLine(Ref(), false, extension, distance, asRatio, length, tangent);
  }
  STDMETHOD(QueryNormal)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                         ILine* normal) override {
    return CurveServices::QueryLine(Ref(), true, extension, distance, asRatio, length, normal);
  }
  STDMETHOD(get_IsClosed)(VARIANT_BOOL* isClosed) override { return CurveServices::IsClosed(Ref(), isClosed); }

 private:
  PartsModel& P() { return static_cast<Derived*>(this)->Content(); }
  CurveRef Ref() { return CurveRef::Of(P().Span()); }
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
