// The arrowheads of RendererHelper.
#include "host/geometry/GeometryClassIds.h"

#include <numbers>
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {

// Builds arrowheads as new three-point geometries, either closed polygons or open polylines. The
// public methods differ in where the base line comes from, in the half angle and in whether the
// head is closed. They all end in HeadOnLine, which takes the tip and the direction from the base
// line; the methods that take a curve, and arcs, go through BaseOnCurve first. No state is kept
// between calls.
constexpr double kHalfAngle = 0.5235987755982988;  // 30 degrees
constexpr double kDegreesToRadians = 2 * std::numbers::pi / 360;
constexpr double kTangentShare = 0.1;
constexpr double kTipRatio = 1.1;

// The head on a base line whose from point is the tip: arm end (+angle), tip, arm end (-angle).
CComPtr<IGeometry> HeadOnLine(ILine* base, double length, double angle, bool closed) {
  Required(base);
  CComPtr<IPointCollection> points = NewObject<IPointCollection>(closed ? CLSID_Ring : CLSID_Path);
  CComPtr<IPoint> first = NewObject<IPoint>(CLSID_Point);
  // Both arms start at the tip and have the full `length`; the angle is half the opening, in
  // radians. With the tip at (0,0), the base running to (-10,0), length 2 and 30 degrees, the arms
  // end at (-1.73, ±1).
  IConstructPointPtr(first.p)->ConstructDeflection(base, length, angle);
  points->AddPoint(first);
  IPointPtr tip;
  base->get_FromPoint(&tip);
  points->AddPoint(tip);
  CComPtr<IPoint> second = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(second.p)->ConstructDeflection(base, length, -angle);
  points->AddPoint(second);
  CComPtr<IGeometryCollection> head = NewObject<IGeometryCollection>(closed ? CLSID_Polygon : CLSID_Polyline);
  head->AddGeometry(IGeometryPtr(points.p));
  return CComQIPtr<IGeometry>(head.p);
}

// The base line 0.11 × length ahead of the curve point at `along` (a distance, or a ratio), pointing back.
CComPtr<ILine> BaseOnCurve(ICurve* curve, double length, double along, bool asRatio) {
  CComPtr<ILine> line = NewObject<ILine>(CLSID_Line);
  Required(curve)->QueryTangent(vexoExtendTangentAtTo, along, asRatio ? VARIANT_TRUE : VARIANT_FALSE,
                                kTangentShare * length, line);
  CComPtr<IPoint> p1 = NewObject<IPoint>(CLSID_Point), p2 = NewObject<IPoint>(CLSID_Point);
  ICurvePtr tangent(line.p);
  // Both points are read before PutCoords overwrites the line they come from. For length 10 the
  // tangent is 1 long, so p1 lies 1.0 and p2 1.1 ahead; after the reversal the line starts at p2,
  // which becomes the tip.
  tangent->QueryPointAlong(vexoExtendEmbedded, 1.0, VARIANT_TRUE, p1);
  tangent->QueryPointAlong(vexoExtendEmbedded, kTipRatio, VARIANT_TRUE, p2);
  line->PutCoords(p1, p2);
  tangent->ReverseOrientation();
  return line;
}

}  // namespace

CComPtr<IGeometry> RendererHelper::ConstructArrowHead(ILine* pLine, double dLength) {
  return HeadOnLine(pLine, dLength, kHalfAngle, true);
}

CComPtr<IGeometry> RendererHelper::ConstructArrowHeadAngle(ILine* pLine, double dLength, double dAngle) {
  return HeadOnLine(pLine, dLength, dAngle * kDegreesToRadians, true);
}

CComPtr<IGeometry> RendererHelper::ConstructArrowHead2(ILine* pLine, double dLength) {
  return HeadOnLine(pLine, dLength, kHalfAngle, false);
}

CComPtr<IGeometry> RendererHelper::ConstructArrowHeadAngle2(ILine* pLine, double dLength, double dAngle) {
  return HeadOnLine(pLine, dLength, dAngle * kDegreesToRadians, false);
}

CComPtr<IGeometry> RendererHelper::ConstructArrowHead3(ISegment* pSegment, double dLength) {
  Required(pSegment);
  // An arc takes the tangent at its end, so the tip lies 0.11 × dLength past the end point. Other
  // segments take the reversed chord, with the tip exactly on the end point.
  if (ICircularArcPtr{pSegment}) return HeadOnLine(BaseOnCurve(pSegment, dLength, 1.0, true), dLength, kHalfAngle, false);
  IPointPtr from, to;
  pSegment->get_FromPoint(&from);
  pSegment->get_ToPoint(&to);
  CComPtr<ILine> base = NewObject<ILine>(CLSID_Line);
  base->PutCoords(to, from);
  return HeadOnLine(base, dLength, kHalfAngle, false);
}

CComPtr<IGeometry> RendererHelper::ConstructArrowHead4(ICurve* pCurve, double dLength, double dAlong) {
  return HeadOnLine(BaseOnCurve(pCurve, dLength, dAlong, false), dLength, kHalfAngle, false);
}

// Unlike ConstructArrowHead4, this head is closed. dAngle is half the opening, in degrees.
CComPtr<IGeometry> RendererHelper::ConstructArrowHeadAngle4(ICurve* pCurve, double dLength, double dAlong, double dAngle) {
  return HeadOnLine(BaseOnCurve(pCurve, dLength, dAlong, false), dLength, dAngle * kDegreesToRadians, true);
}
