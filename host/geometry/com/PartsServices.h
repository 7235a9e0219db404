// The members of paths, rings, polylines and polygons over their PartsModel: the curve members that differ
// from segments, the point, segment and part collections, and the area measures.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "host/geometry/model/PartsModel.h"

namespace hostgeom {

class PartsServices {
 public:
  // ICurve
  static HRESULT PutEnd(PartsModel& m, bool to, IPoint* point);
  static HRESULT GetSubcurve(const PartsModel& m, double from, double to, VARIANT_BOOL asRatio, ICurve** subcurve);
  static HRESULT Reverse(PartsModel& m);
  // IPointCollection
  static HRESULT PointCount(const PartsModel& m, LONG* count);
  static HRESULT GetPoint(const PartsModel& m, LONG index, IPoint** point);
  static HRESULT QueryPoint(const PartsModel& m, LONG index, IPoint* point);
  static HRESULT AddPoint(PartsModel& m, IPoint* point, VARIANT* before, VARIANT* after);
  static HRESULT AddPoints(PartsModel& m, LONG count, IPoint** points);
  static HRESULT InsertPoints(PartsModel& m, LONG index, LONG count, IPoint** points);
  static HRESULT UpdatePoint(PartsModel& m, LONG index, IPoint* point);
  static HRESULT RemovePoints(PartsModel& m, LONG index, LONG count);
  // ISegmentCollection
  static HRESULT SegmentCount(const PartsModel& m, LONG* count);
  static HRESULT GetSegment(const PartsModel& m, LONG index, ISegment** segment);
  static HRESULT AddSegment(PartsModel& m, ISegment* segment, VARIANT* before, VARIANT* after);
  static HRESULT AddSegmentCollection(PartsModel& m, ISegmentCollection* segments);
  static HRESULT RemoveSegments(PartsModel& m, LONG index, LONG count, VARIANT_BOOL closeGap);
  // Appending a segment with the polyline and polygon rule (a new part unless it continues the last one).
  static void AppendSegment(PartsModel& m, const Segment& segment);
  // IGeometryCollection of polylines and polygons
  static HRESULT GeometryCount(const PartsModel& m, LONG* count);
  static HRESULT GetGeometry(const PartsModel& m, LONG index, IGeometry** geometry);
  static HRESULT AddGeometry(PartsModel& m, IGeometry* geometry, VARIANT* before, VARIANT* after);
  static HRESULT AddGeometryCollection(PartsModel& m, IGeometryCollection* geometries);
  static HRESULT RemoveGeometries(PartsModel& m, LONG index, LONG count);
  // IArea of rings and polygons
  static HRESULT Area(const PartsModel& m, double* area);
  static HRESULT Centroid(const PartsModel& m, bool label, IPoint** point);
  static HRESULT QueryCentroid(const PartsModel& m, bool label, IPoint* point);
};

}  // namespace hostgeom
