/*
 * Reduces host lines, polygons and ellipses to plain sequences of points with heights, and finds
 * or moves a geometry's centre. Lines and polygons first go through Proselytize, then are taken
 * part by part, sampled and appended to one sequence, so the result keeps no division into parts.
 * Heights of points sampled along a segment follow from the slope between its two ends. Failures
 * raised by the small helpers are caught in the functions that use them, logged, and answered with
 * null, the input itself or a default, so one bad part does not lose the others.
 */
#include "scene3d/geo/ExtrusionGeometry.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/SpatialReference.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/PungereHelfen.h"
#include "typelib/GroundPath.h"

namespace halvo::extrusion {
namespace {

constexpr wchar_t kExtrusionGeometrySource[] = L"./GeoExtrusion3D";
// Steps for a part that is a single curve; a curve among several segments gets this divided by
// kSegmentBudgetDivisor, 30 / 3 = 10.
constexpr double kPolylineMaxPoints = 30;
// The least budget of a polygon; one with more vertices gets its vertex count instead.
constexpr double kPolygonMaxPoints = 24;
constexpr double kSegmentBudgetDivisor = 3;
// Chord angles that differ by less than this count as one direction.
constexpr double kThreshold = 0.5;
constexpr double kEllipseSamples = 30;
constexpr double kMoveTolerance = 1e-9;

CComPtr<IPointCollection> NewSequence() {
  CComPtr<IPointCollection> sequence = CreateObject<IPointCollection>(CLSID_Polyline);
  if (!sequence) throw ComError{E_POINTER};
  return sequence;
}

CComPtr<IPoint> NewPoint() {
  CComPtr<IPoint> point = CreateObject<IPoint>(CLSID_Point);
  if (!point) throw ComError{E_POINTER};
  return point;
}

// Null points are accepted because the part routines answer null on failure; that part is then
// left out and the sequence stays usable.
void Append(IPointCollection* sequence, IPointCollection* points) {
  if (!points) return;
  LONG count = 0;
  points->get_PointCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IPoint> point;
    points->get_Point(i, &point);
    if (point) sequence->AddPoint(point);
  }
}

// With a smallest value of 24, a geometry of 10 vertices gets 24 and one of 100 gets 100. A null
// geometry, or one without a point collection, gets the smallest value.
double Budget(IGeometry* geometry, double smallest) {
  CComPtr<IPointCollection> points = Try<IPointCollection>(geometry);
  if (!points) return smallest;
  LONG count = 0;
  points->get_PointCount(&count);
  return count > smallest ? static_cast<double>(count) : smallest;
}

double ZOf(IPoint* point) {
  double z = 0;
  point->get_Z(&z);
  return z;
}

// Builds new points from x, y and z, so the copy takes no point object of the source. An empty or
// null source gives null without a log line; a point that cannot be read gives up the whole copy.
CComPtr<IPointCollection> CopyPointCollection(IPointCollection* source) {
  try {
    LONG count = 0;
    if (source) source->get_PointCount(&count);
    if (count <= 0) return nullptr;
    CComPtr<IPointCollection> copy = NewSequence();
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IPoint> point;
      Check(source->get_Point(i, &point));
      if (!point) throw ComError{E_POINTER};
      double x = 0, y = 0;
      point->QueryCoords(&x, &y);
      CComPtr<IPoint> made = NewPoint();
      made->PutCoords(x, y);
      made->put_Z(ZOf(point));
      copy->AddPoint(made);
    }
    return copy;
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return nullptr;
  }
}

// Samples at d = 0, step, ... while d stays within the bound (inclusive or not), heights zf + slope * d.
// Ends however the bound and the step round: at most `limit` samples.
template <class Point>
void Sample(double bound, bool inclusive, double step, double limit, Point pointAt) {
  double d = 0;
  for (double taken = 0; (inclusive ? d <= bound : d < bound) && taken <= limit; ++taken) {
    pointAt(d);
    const double next = d + step;
    // Stops when the step no longer moves d forward: a step of zero, a negative one, NaN, or one
    // too small to change d at its present size.
    if (!(next > d)) break;
    d = next;
  }
}

// Points along the curve up to the bound (inclusive), their heights rising from zFrom at the slope.
void SampleRising(ICurve* curve, IPointCollection* sequence, double bound, double step, double limit, double zFrom,
                  double slope) {
  Sample(bound, true, step, limit, [&](double d) {
    CComPtr<IPoint> point = NewPoint();
    curve->QueryPointAlong(vexoNoExtension, d, VARIANT_FALSE, point);
    point->put_Z(zFrom + slope * d);
    sequence->AddPoint(point);
  });
}

// As SampleRising, for a straight segment that runs straight on the ground near a pole (typelib/GroundPath.h): the
// points the same share along its great circle; false for any other.
bool SampleAlongTheGround(ISegment* segment, IPointCollection* sequence, double bound, double step, double limit,
                          double zFrom, double slope) {
  // Only true lines qualify. The caller samples anything refused here with SampleRising, so a
  // refusal must come before any point is added.
  if (!Try<ILine>(segment)) return false;
  CComPtr<IPoint> from, to;
  segment->get_FromPoint(&from);
  segment->get_ToPoint(&to);
  if (!from || !to) return false;
  double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
  from->QueryCoords(&lon1, &lat1);
  to->QueryCoords(&lon2, &lat2);
  if (!groundpath::StraightOnTheGround(lat1, lon1, lat2, lon2)) return false;
  // Starts at the first end's longitude and is then both input and output of each call, so every
  // sample is computed from the longitude of the one before.
  double lon = lon1;
  Sample(bound, true, step, limit, [&](double d) {
    double lat = 0;
    // The share of the way is d / bound; the caller has already skipped segments of length 0, so
    // the division holds.
    groundpath::AlongTheGround(lat1, lon1, lat2, lon2, std::min(1.0, d / bound), lon, &lat, &lon);
    CComPtr<IPoint> point = NewPoint();
    point->PutCoords(lon, lat);
    point->put_Z(zFrom + slope * d);
    sequence->AddPoint(point);
  });
  return true;
}

// A part with at most one segment is either resampled as a curve or copied vertex by vertex. With
// more segments each is judged on its own, so only the bent ones gain points. A part that is no
// curve gives an empty sequence, not null.
CComPtr<IPointCollection> ProcessIndividualPolylineGeometry(IGeometry* part, double localMaxPoints) {
  try {
    CComPtr<IPointCollection> sequence = NewSequence();
    CComPtr<ICurve> curve = Try<ICurve>(part);
    if (!curve) return sequence;
    CComPtr<ISegmentCollection> segments = Need<ISegmentCollection>(part);
    LONG count = 0;
    segments->get_SegmentCount(&count);
    if (count <= 1) {
      if (Try<IPath>(part) && CheckForRealCurvature(curve)) {
        Append(sequence, MakeCurve(curve, localMaxPoints));
      } else if (CComPtr<IPointCollection> points = Try<IPointCollection>(part)) {
        Append(sequence, CopyPointCollection(points));
      }
      return sequence;
    }
    // Each straight segment adds both of its ends, so neighbours repeat the vertex they share:
    // A-B-C gives A, B, B, C.
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ISegment> segment;
      segments->get_Segment(i, &segment);
      if (!segment) continue;
      if (!CheckForRealCurvature(segment)) {
        CComPtr<IPoint> from, to;
        segment->get_FromPoint(&from);
        segment->get_ToPoint(&to);
        if (from && to) {
          sequence->AddPoint(from);
          sequence->AddPoint(to);
        }
      } else {
        Append(sequence, MakeCurve(segment, localMaxPoints / kSegmentBudgetDivisor));
      }
    }
    return sequence;
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return nullptr;
  }
}

// Samples every segment, straight ones included, so that long edges gain points in between as
// well.
CComPtr<IPointCollection> ProcessIndividualPolygonGeometry(IGeometry* ring, double localMaxPoints) {
  try {
    CComPtr<IPointCollection> sequence = NewSequence();
    CComPtr<ISegmentCollection> segments = Try<ISegmentCollection>(ring);
    if (!segments) return sequence;
    LONG count = 0;
    segments->get_SegmentCount(&count);
    if (count <= 0) return sequence;
    // The budget is shared by number of segments, not by length: a square ring with a budget of 24
    // gets 24 / 4 = 6 steps an edge. As both ends are sampled, that is up to 7 points an edge, and
    // corners can occur twice.
    const double perSegment = localMaxPoints / count;
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ISegment> segment;
      segments->get_Segment(i, &segment);
      if (!segment) continue;
      double length = 0;
      segment->get_Length(&length);
      if (!std::isfinite(length)) length = 0;
      // A segment without length, or whose length is not finite, has no usable step and adds
      // nothing.
      if (length == 0) continue;
      const double step = length / perSegment;
      double zFrom = 0, zTo = 0;
      // Worked out before the route is chosen, so both ways of sampling give the same heights at
      // the same distance.
      const double slope = VerticalSlope(segment, &zFrom, &zTo);
      if (!SampleAlongTheGround(segment, sequence, length, step, perSegment + 1, zFrom, slope))
        SampleRising(segment, sequence, length, step, perSegment + 1, zFrom, slope);
    }
    return sequence;
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return nullptr;
  }
}

template <class BudgetOf, class Process>
CComPtr<IGeometry> ProcessParts(IGeometry* input, BudgetOf budgetOf, Process process) {
  try {
    CComPtr<IGeometry> geometry = PungereHelfen::Proselytize(input);
    // Taken from the whole geometry, not from the part: two rings of 50 vertices each are both
    // processed with a budget of 100. It is also called when the geometry is null, so the budget
    // function must accept that.
    const double budget = budgetOf(geometry);
    CComPtr<IPointCollection> sequence = NewSequence();
    if (CComPtr<IGeometryCollection> parts = Try<IGeometryCollection>(geometry)) {
      LONG count = 0;
      parts->get_GeometryCount(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IGeometry> part;
        parts->get_Geometry(i, &part);
        if (part) Append(sequence, process(part, budget));
      }
    } else if (geometry) {
      Append(sequence, process(geometry, budget));
    }
    return Need<IGeometry>(sequence);
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return nullptr;
  }
}

}  // namespace

// Measures bend instead of asking for the segment's type, so an arc that is nearly flat counts as
// straight. It compares the directions of three chords between points at 0, 1/4, 3/4 and the full
// length.
bool CheckForRealCurvature(ICurve* curve) {
  try {
    if (!curve) throw ComError{E_POINTER};
    double length = 0;
    curve->get_Length(&length);
    CComPtr<IPoint> p[4];
    const double at[4] = {0, 0.25 * length, 0.75 * length, length};
    for (int i = 0; i < 4; ++i) {
      p[i] = NewPoint();
      curve->QueryPointAlong(vexoNoExtension, at[i], VARIANT_FALSE, p[i]);
    }
    double a[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      CComPtr<ILine> chord = CreateObject<ILine>(CLSID_Line);
      if (!chord) throw ComError{E_POINTER};
      chord->PutCoords(p[i], p[i + 1]);
      chord->get_Angle(&a[i]);
    }
    // All three pairs are needed because a slow turn can pass between neighbours: angles of 0, 0.3
    // and 0.6 differ by 0.3 each, but the first and last differ by 0.6, so the curve is not
    // straight.
    const bool straight =
        std::fabs(a[1] - a[0]) < kThreshold && std::fabs(a[2] - a[1]) < kThreshold && std::fabs(a[2] - a[0]) < kThreshold;
    return !straight;
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    // When in doubt the curve counts as bent, and the callers then sample it instead of keeping
    // only its ends.
    return true;
  }
}

// Rise over the straight horizontal distance between the ends: from (0, 0, 10) to (3, 4, 20) the
// distance is 5 and the slope 10 / 5 = 2. Either out pointer may be null. On failure the slope is
// 0 and the outputs are left untouched, so callers set them to 0 first.
double VerticalSlope(ICurve* curve, double* zFrom, double* zTo) {
  double slope = 0;
  try {
    if (!curve) throw ComError{E_POINTER};
    CComPtr<IPoint> from, to;
    curve->get_FromPoint(&from);
    curve->get_ToPoint(&to);
    if (!from || !to) throw ComError{E_POINTER};
    double xf = 0, yf = 0, xt = 0, yt = 0;
    from->QueryCoords(&xf, &yf);
    to->QueryCoords(&xt, &yt);
    double zf = ZOf(from), zt = ZOf(to);
    // A missing height counts as 0; otherwise NaN would spread through the slope to every sampled
    // point.
    if (std::isnan(zf)) zf = 0;
    if (std::isnan(zt)) zt = 0;
    const double horizontal = std::sqrt((xt - xf) * (xt - xf) + (yt - yf) * (yt - yf));
    // Ends at one horizontal position have no finite slope: the heights do not run along the curve then.
    if (zt != zf && horizontal > 0) slope = (zt - zf) / horizontal;
    if (zFrom) *zFrom = zf;
    if (zTo) *zTo = zt;
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
  }
  return slope;
}

// A null curve gives null without a log line, and one without length an empty sequence. maxPoints
// must be above 0, as it divides the length.
CComPtr<IPointCollection> MakeCurve(ICurve* curve, double maxPoints) {
  if (!curve) return nullptr;
  try {
    CComPtr<IPointCollection> sequence = NewSequence();
    double length = 0;
    curve->get_Length(&length);
    if (!std::isfinite(length)) length = 0;
    if (length == 0) return sequence;
    const double step = length / maxPoints;
    double zFrom = 0, zTo = 0;
    const double slope = VerticalSlope(curve, &zFrom, &zTo);
    // The bound lies one step past the end, so rounding in the summed distance cannot lose the
    // sample at the end itself. A length of 30 with 10 points has a step of 3 and a bound of 33.
    SampleRising(curve, sequence, length + step, step, maxPoints + 2, zFrom, slope);
    return sequence;
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return nullptr;
  }
}

// Goes by type alone: any segment that is not a line counts as curved, however flat it is, unlike
// CheckForRealCurvature.
bool HasCurvedSegment(IGeometry* part) {
  CComPtr<ISegmentCollection> segments = Try<ISegmentCollection>(part);
  LONG count = 0;
  if (segments) segments->get_SegmentCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ISegment> segment;
    segments->get_Segment(i, &segment);
    if (segment && !Try<ILine>(segment)) return true;
  }
  return false;
}

// Replaces the curved segments of one path or ring by short straight steps and keeps lines as they
// are. The input itself comes back when there is nothing to replace, when longestStep is not above
// 0 (NaN included) and on failure, so the caller must not take the result for a separate copy.
CComPtr<IGeometry> CurvesInSteps(IGeometry* part, double longestStep, double fewestSteps, double mostSteps) {
  const bool ring = Try<IRing>(part) != nullptr;
  if ((!ring && !Try<IPath>(part)) || !HasCurvedSegment(part) || !(longestStep > 0)) return CComPtr<IGeometry>(part);
  try {
    CComPtr<ISegmentCollection> segments = Need<ISegmentCollection>(part);
    LONG count = 0;
    segments->get_SegmentCount(&count);
    CComPtr<IPointCollection> points = CreateObject<IPointCollection>(ring ? CLSID_Ring : CLSID_Path);
    if (!points) throw ComError{E_POINTER};
    CComPtr<ISpatialReference> reference;
    part->get_SpatialReference(&reference);
    Need<IGeometry>(points)->putref_SpatialReference(reference);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ISegment> segment;
      segments->get_Segment(i, &segment);
      if (!segment) continue;
      CComPtr<IPoint> from, to;
      segment->get_FromPoint(&from);
      segment->get_ToPoint(&to);
      if (!from || !to) continue;
      // Later segments add only their inner points and their end, since their start is the end of
      // the segment before.
      if (i == 0) points->AddPoint(from);
      if (!Try<ILine>(segment)) {
        double length = 0;
        segment->get_Length(&length);
        // A length of 95 with a longest step of 10 needs ceil(9.5) = 10 steps; a most of 8 cuts
        // that to 8, making the steps longer than asked. fewestSteps must not exceed mostSteps, or
        // std::clamp is undefined.
        const double steps = std::clamp(std::ceil(length / longestStep), fewestSteps, mostSteps);
        if (std::isfinite(length) && length > 0 && steps > 1) {
          double zFrom = 0, zTo = 0;
          const double slope = VerticalSlope(segment, &zFrom, &zTo);
          const double step = length / steps;
          // Inner points only: 4 steps give k = 1, 2, 3. The ends come from the segment itself, so
          // they stay exact and join their neighbours.
          for (double k = 1; k < steps; ++k) {
            CComPtr<IPoint> point = NewPoint();
            segment->QueryPointAlong(vexoNoExtension, k * step, VARIANT_FALSE, point);
            point->put_Z(zFrom + slope * k * step);
            points->AddPoint(point);
          }
        }
      }
      points->AddPoint(to);
    }
    return Need<IGeometry>(points);
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return CComPtr<IGeometry>(part);
  }
}

CComPtr<IGeometry> PolylineGeometry(IGeometry* geometry) {
  // The steps of a curve are its own, whatever the line's vertices: a budget of the line's vertex count gave each
  // of the thousands of arcs of a long front as many steps as the line had vertices.
  return ProcessParts(geometry, [](IGeometry*) { return kPolylineMaxPoints; }, ProcessIndividualPolylineGeometry);
}

CComPtr<IGeometry> PolygonGeometry(IGeometry* geometry) {
  return ProcessParts(geometry, [](IGeometry* projected) { return Budget(projected, kPolygonMaxPoints); },
                      ProcessIndividualPolygonGeometry);
}

// Samples the ellipse that fits the geometry's envelope; of the geometry's own shape only the
// range of its heights is used. An empty envelope gives an empty sequence, a null geometry is
// logged and gives null.
CComPtr<IGeometry> EllipseGeometry(IGeometry* geometry) {
  try {
    CComPtr<IPointCollection> result = NewSequence();
    CComPtr<IEnvelope> box = CreateObject<IEnvelope>(CLSID_Envelope);
    if (!box || !geometry) throw ComError{E_POINTER};
    geometry->QueryEnvelope(box);
    VARIANT_BOOL empty = VARIANT_TRUE;
    box->get_IsEmpty(&empty);
    if (empty) return Need<IGeometry>(result);
    CComPtr<IConstructEllipticArc> arc = CreateObject<IConstructEllipticArc>(CLSID_EllipticArc);
    if (!arc) throw ComError{E_POINTER};
    arc->ConstructEnvelope(box);
    // An envelope has no vertices: its ellipse lies at height 0.
    CComPtr<IPointCollection> vertices = Try<IPointCollection>(geometry);
    LONG count = 0;
    if (vertices) vertices->get_PointCount(&count);
    CComPtr<IPoint> scratch = NewPoint();
    // Without vertices the heights stay 0.
    double zMin = 0, zMax = 0;
    for (LONG i = 0; i < count; ++i) {
      vertices->QueryPoint(i, scratch);
      const double z = ZOf(scratch);
      if (i == 0) {
        zMin = zMax = z;
      } else {
        if (z < zMin) zMin = z;
        if (z > zMax) zMax = z;
      }
    }
    CComPtr<ISegment> segment = Try<ISegment>(arc);
    if (!segment) return Need<IGeometry>(result);
    double length = 0;
    segment->get_Length(&length);
    if (!std::isfinite(length)) length = 0;
    if (length <= 0) return Need<IGeometry>(result);
    const double step = length / kEllipseSamples;
    // The bound is left out because the point at full length would repeat the first one.
    Sample(length, false, step, kEllipseSamples + 1, [&](double d) {
      CComPtr<IPoint> point = NewPoint();
      segment->QueryPointAlong(vexoNoExtension, d, VARIANT_FALSE, point);
      const double r = d / length;
      // Heights climb over the first half and fall back over the second, so they meet where the
      // ellipse closes. With zMin 10 and zMax 20, r = 0.25 gives 15, 0.5 gives 20 and 0.75 gives
      // 15 again.
      const double z = r > 0.5 ? zMax - 2 * (r - 0.5) * (zMax - zMin) : zMin + 2 * r * (zMax - zMin);
      point->put_Z(z);
      result->AddPoint(point);
    });
    return Need<IGeometry>(result);
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return nullptr;
  }
}

// The middle of the envelope, not the centre of mass. A point gives a new point with its
// coordinates, so changing the result leaves the input alone. If reading the vertices fails, the
// point still comes back with x and y but with no height put on it.
CComPtr<IPoint> Centroid(IGeometry* geometry) {
  CComPtr<IPoint> result;
  try {
    if (!geometry) throw ComError{E_POINTER};
    if (CComPtr<IPoint> point = Try<IPoint>(geometry)) {
      result = NewPoint();
      double x = 0, y = 0;
      point->QueryCoords(&x, &y);
      result->PutCoords(x, y);
      result->put_Z(ZOf(point));
      return result;
    }
    CComPtr<IEnvelope> box;
    geometry->get_Envelope(&box);
    if (!box) return nullptr;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    box->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    result = NewPoint();
    result->PutCoords(xMin + (xMax - xMin) * 0.5, yMin + (yMax - yMin) * 0.5);
    double zMin = 0, zMax = 0;
    if (CComPtr<IPointCollection> vertices = Try<IPointCollection>(geometry)) {
      LONG count = 0;
      vertices->get_PointCount(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IPoint> vertex;
        vertices->get_Point(i, &vertex);
        if (!vertex) throw ComError{E_POINTER};
        double z = ZOf(vertex);
        if (std::isnan(z)) z = 0;
        if (i == 0) {
          zMin = zMax = z;
        } else {
          if (z < zMin) zMin = z;
          if (z > zMax) zMax = z;
        }
      }
    }
    // Midway between the lowest and highest vertex, not their average: heights 0, 0 and 30 give
    // 15, not 10.
    result->put_Z(zMin + (zMax - zMin) * 0.5);
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
  }
  return result;
}

// Moves the geometry in place and returns that same object, so other holders see the move too.
// Null means it cannot be transformed or a centre was missing.
CComPtr<IGeometry> CenterGeometry(IGeometry* geometry, IPoint* centroid) {
  CComPtr<ITransform2D> transform = Try<ITransform2D>(geometry);
  if (!transform) return nullptr;
  try {
    CComPtr<IPoint> current = Centroid(geometry);
    if (!current || !centroid) throw ComError{E_POINTER};
    double cx = 0, cy = 0, nx = 0, ny = 0;
    current->QueryCoords(&cx, &cy);
    centroid->QueryCoords(&nx, &ny);
    // An offset that is not a number (a centroid without a z, say) moves nothing in its axis.
    auto offset = [](double d) { return std::isnan(d) ? 0.0 : d; };
    const double dx = offset(nx - cx), dy = offset(ny - cy), dz = offset(ZOf(centroid) - ZOf(current));
    // Within the tolerance on all three axes the geometry is left untouched, which also spares
    // rewriting its vertices.
    if (std::fabs(dx) < kMoveTolerance && std::fabs(dy) < kMoveTolerance && std::fabs(dz) < kMoveTolerance)
      return geometry;
    transform->Move(dx, dy);
    // Move shifts x and y only, so the heights are raised vertex by vertex and written back by
    // index. A geometry without a point collection keeps its heights.
    if (CComPtr<IPointCollection> vertices = Try<IPointCollection>(geometry)) {
      LONG count = 0;
      vertices->get_PointCount(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IPoint> vertex;
        vertices->get_Point(i, &vertex);
        if (!vertex) continue;
        double z = ZOf(vertex);
        // A vertex without a height starts from 0, as in Centroid, and so ends up at dz.
        if (std::isnan(z)) z = 0;
        vertex->put_Z(z + dz);
        vertices->UpdatePoint(i, vertex);
      }
    }
    return geometry;
  } catch (...) {
    Fail(kExtrusionGeometrySource, __LINE__);
    return nullptr;
  }
}

}  // namespace halvo::extrusion
