#include "tacticalrenderers/shapes/GroundFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "typelib/LongitudeStep.h"

// File-local, named apart from the other shapes' (the library is built in unity batches).
namespace groundframe {

// The sphere the metres are measured on: 111132.875 m a degree of a great circle.
constexpr double kMetresPerDegree = 111132.875;
constexpr double kDegreesPerRadian = 180 / RendererHelper::kPi;
// The squeeze stands off the ground by the parallels' bend, some reach tan(latitude) / (2 radius) of a place's
// reach from the point: a figure that reaches so far that this share is larger is carried exactly.
constexpr double kStraightEnough = 5e-3;
// A figure carried exactly has its curves and sides in chords of at most this share of its larger side, and at
// most this many a segment.
constexpr double kChordsAcross = 128;
constexpr double kMostChords = 1024;
// Half the step along a direction whose ends, carried exactly, give its angle on the map (units of the frame: some
// millimetres on the ground).
constexpr double kAngleStep = 1e-6;

// The figure's box: xMin, yMin, xMax, yMax.
std::array<double, 4> BoxOf(IGeometry* figure) {
  IEnvelopePtr box;
  figure->get_Envelope(&box);
  std::array<double, 4> corners{0, 0, 0, 0};
  if (box) box->QueryCoords(&corners[0], &corners[1], &corners[2], &corners[3]);
  return corners;
}

}  // namespace groundframe

using namespace groundframe;

GroundFrame::GroundFrame(IPoint* about, IDisplayTransformation* pDT)
    : m_about(shapes::CoordsOf(Required(about))), m_share(RendererHelper::NorthSouthShare(about, pDT)) {
  ISpatialReferencePtr reference;
  Required(pDT)->get_SpatialReference(&reference);
  m_onGround = !reference && std::abs(m_about.y) <= 90;
  m_metresPerUnit = kMetresPerDegree * std::cos(shapes::Radians(m_about.y));
}

shapes::XY GroundFrame::OnGround(shapes::XY at, double near) const {
  const double east = (at.x - m_about.x) * m_metresPerUnit, north = (at.y - m_about.y) * m_metresPerUnit;
  const double arc = std::hypot(east, north) / (kMetresPerDegree * kDegreesPerRadian);
  const double bearing = std::atan2(east, north), from = shapes::Radians(m_about.y);
  const double latitude =
      std::asin(std::clamp(std::sin(from) * std::cos(arc) + std::cos(from) * std::sin(arc) * std::cos(bearing), -1.0, 1.0));
  const double turn = std::atan2(std::sin(bearing) * std::sin(arc) * std::cos(from),
                                 std::cos(arc) - std::sin(from) * std::sin(latitude));
  const double longitude = m_about.x + turn * kDegreesPerRadian;
  return {longitude + TurnsToward(longitude, near), latitude * kDegreesPerRadian};
}

bool GroundFrame::Bends(double reach) const {
  if (!m_onGround) return false;
  const double metres = reach * m_metresPerUnit;
  return std::abs(metres * std::tan(shapes::Radians(m_about.y))) / (2 * kMetresPerDegree * kDegreesPerRadian) >
         kStraightEnough;
}

CComPtr<IGeometry> GroundFrame::Squeeze(IGeometry* figure) const {
  if (!figure) return CComPtr<IGeometry>(figure);
  const std::array<double, 4> box = BoxOf(figure);
  double reach = 0;
  for (double x : {box[0], box[2]})
    for (double y : {box[1], box[3]}) reach = std::max(reach, std::hypot(x - m_about.x, y - m_about.y));
  vexoGeometryType type = vexoGeometryNull;
  figure->get_GeometryType(&type);
  // A line or area, or a single path or ring (an arrow's head), is carried exactly; anything else squeezed.
  const bool area = type == vexoGeometryPolygon || type == vexoGeometryRing;
  const bool single = type == vexoGeometryPath || type == vexoGeometryRing;
  if (!Bends(reach) || (!area && !single && type != vexoGeometryPolyline)) {
    ITransform2DPtr transform(figure);
    if (m_share != 1) platform::ThrowIfFailed(Required(transform)->Scale(shapes::NewPoint(m_about), 1, m_share));
    return CComPtr<IGeometry>(figure);
  }
  const double chord = std::max(box[2] - box[0], box[3] - box[1]) / kChordsAcross;
  IGeometryCollectionPtr parts(figure);
  const CLSID& kind = single ? (area ? CLSID_Ring : CLSID_Path) : area ? CLSID_Polygon : CLSID_Polyline;
  CComPtr<IGeometry> carried = NewObject<IGeometry>(kind);
  ISpatialReferencePtr reference;
  figure->get_SpatialReference(&reference);
  carried->putref_SpatialReference(reference);
  IPointCollectionPtr carriedPoints(carried.p);
  IGeometryCollectionPtr carriedParts(carried.p);
  CComPtr<IPoint> along = NewObject<IPoint>(CLSID_Point);
  double near = m_about.x;
  LONG partCount = 1;
  if (!single) Required(parts)->get_GeometryCount(&partCount);
  for (LONG p = 0; p < partCount; ++p) {
    IGeometryPtr part(figure);
    if (!single) parts->get_Geometry(p, &part);
    ISegmentCollectionPtr segments(part);
    if (!segments) continue;
    CComPtr<IPointCollection> points = single ? CComPtr<IPointCollection>(Required(carriedPoints).GetInterfacePtr())
                                              : NewObject<IPointCollection>(area ? CLSID_Ring : CLSID_Path);
    auto add = [&](IPoint* at) {
      double z = 0;
      at->get_Z(&z);
      const shapes::XY ground = OnGround(shapes::CoordsOf(at), near);
      near = ground.x;
      CComPtr<IPoint> made = shapes::NewPoint(ground);
      made->put_Z(z);
      points->AddPoint(made);
    };
    LONG count = 0;
    segments->get_SegmentCount(&count);
    for (LONG s = 0; s < count; ++s) {
      ISegmentPtr segment;
      segments->get_Segment(s, &segment);
      if (!segment) continue;
      double length = 0;
      segment->get_Length(&length);
      const double steps = chord > 0 && std::isfinite(length) ? std::clamp(std::ceil(length / chord), 1.0, kMostChords) : 1;
      for (double k = s == 0 ? 0 : 1; k <= steps; ++k) {
        platform::ThrowIfFailed(segment->QueryPointAlong(vexoNoExtension, length * k / steps, VARIANT_FALSE, along));
        add(along);
      }
    }
    if (!single) Required(carriedParts)->AddGeometry(IGeometryPtr(points.p));
  }
  return carried;
}

CComPtr<IPoint> GroundFrame::Place(shapes::XY at) const {
  if (Bends(std::hypot(at.x - m_about.x, at.y - m_about.y))) return shapes::NewPoint(OnGround(at, m_about.x));
  return shapes::NewPoint(at.x, m_about.y + (at.y - m_about.y) * m_share);
}

CComPtr<IPoint> GroundFrame::Place(IPoint* at) const { return Place(shapes::CoordsOf(at)); }

CComPtr<IPoint> GroundFrame::InFrame(IPoint* onMap) const {
  const shapes::XY at = shapes::CoordsOf(onMap);
  const CComPtr<IPoint> squeezed = shapes::NewPoint(at.x, m_about.y + (at.y - m_about.y) / m_share);
  const shapes::XY near = shapes::CoordsOf(squeezed);
  if (!Bends(std::hypot(near.x - m_about.x, near.y - m_about.y))) return squeezed;
  // The distance and direction from the point on the ground, in units of the frame.
  const double from = shapes::Radians(m_about.y), to = shapes::Radians(at.y), turn = shapes::Radians(at.x - m_about.x);
  const double arc = std::acos(std::clamp(std::sin(from) * std::sin(to) + std::cos(from) * std::cos(to) * std::cos(turn), -1.0, 1.0));
  const double bearing = std::atan2(std::sin(turn) * std::cos(to),
                                    std::cos(from) * std::sin(to) - std::sin(from) * std::cos(to) * std::cos(turn));
  const double units = arc * kDegreesPerRadian * kMetresPerDegree / m_metresPerUnit;
  return shapes::NewPoint(m_about.x + units * std::sin(bearing), m_about.y + units * std::cos(bearing));
}

double GroundFrame::Angle(double radians) const {
  if (m_share == 1) return radians;
  return std::atan2(m_share * std::sin(radians), std::cos(radians));
}

double GroundFrame::Angle(double radians, shapes::XY at) const {
  if (!Bends(std::hypot(at.x - m_about.x, at.y - m_about.y))) return Angle(radians);
  const double step = kAngleStep * std::cos(radians), rise = kAngleStep * std::sin(radians);
  const shapes::XY from = OnGround({at.x - step, at.y - rise}, m_about.x), to = OnGround({at.x + step, at.y + rise}, from.x);
  return std::atan2(to.y - from.y, to.x - from.x);
}

double GroundFrame::Angle(double radians, IPoint* at) const { return Angle(radians, shapes::CoordsOf(Required(at))); }
