/*
 * Spaces tics by distance along the whole curve, but starts the teeth afresh on each segment. Both
 * first ask which of the marks can be seen and build only those, without changing the numbering,
 * so a mark keeps its place when the view moves.
 */
#include "tacticalrenderers/shapes/TicsAndTeeth.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/DistanceWalk.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

constexpr double kToothHeight = 1.125;      // in tooth widths
constexpr double kCircleRadius = 0.1;       // in tooth widths
constexpr int kTeethWithCircles = 1;

}  // namespace

CComPtr<IGeometry> TicsAndTeeth::ConstructTics(ICurve* ipCurve, double density, double dLength, int iSide,
                                               int /*iType*/) {
  CComPtr<IGeometryCollection> tics = NewObject<IGeometryCollection>(CLSID_Polyline);
  double length = 0;
  Required(ipCurve)->get_Length(&length);
  // Written as a negation so that a NaN density also ends here, before it is used as a divisor.
  if (!(density >= 1)) return shapes::AsGeometry(tics);
  const double step = length / density;
  shapes::DistanceWalk along(ipCurve);
  // The tic's length is the reach, because a tic that starts outside the view can still extend
  // into it. For length 100 and density 4.5 the step is about 22.2 and tics 1 to 4 stand at about
  // 22.2, 44.4, 66.7 and 88.9.
  shapes::VisitVisibleSteps(shapes::VisibleStretches(ipCurve, std::fabs(dLength)), step, 1,
                            shapes::LastStep(density), [&](long long k) {
    CComPtr<ILine> tic = NewObject<ILine>(CLSID_Line);
    along.NormalAt(k * step, iSide * dLength, tic);
    shapes::AddSegmentPath(tics, ISegmentPtr(tic.p));
  });
  return shapes::AsGeometry(tics);
}

CComPtr<IGeometry> TicsAndTeeth::ConstructToothedShape(ICurve* ipCurve, double dLength, int iSide, int iType) {
  if (!(dLength > 0)) platform::ThrowComError(E_INVALIDARG);
  CComPtr<IGeometryCollection> teeth = NewObject<IGeometryCollection>(CLSID_Polygon);
  CComPtr<IGeometryCollection> rest = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<IGeometryCollection> bag = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  shapes::WalkSegments(Required(ipCurve), [&](const shapes::SegmentWalk& segment, LONG) {
    // A segment of 35 with teeth of 10 gets three, leaving 30 to 35 for the plain line; a segment
    // shorter than one tooth still gets one.
    const LONG count = std::max<LONG>(1, shapes::WholeCells(segment.Length(), dLength));
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, dLength, count, kToothHeight * dLength);
    for (LONG k = seen.first; k < seen.end; ++k) {
      CComPtr<IPoint> start = segment.Along(k * dLength);
      // The tip stands over the middle of the tooth's base: tooth 2 of width 10 runs from 20 to 30
      // with its tip square to 25, 11.25 out.
      CComPtr<IPoint> tip = segment.Normal((k + 0.5) * dLength, iSide * kToothHeight * dLength);
      CComPtr<IPoint> end = segment.Along((k + 1) * dLength);
      shapes::AddRingOf(teeth, {start, tip, end, start});
      if (iType == kTeethWithCircles) {
        // For a width of 10 the centre is 5.625 out from the tooth's end and the radius is 1. The
        // circle is a ring of the teeth polygon, so it takes the same symbol.
        CComPtr<IPoint> centre = segment.Perpendicular(end, iSide * kToothHeight / 2 * dLength);
        CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
        circle->ConstructCircle(centre, kCircleRadius * dLength, VARIANT_FALSE);
        shapes::AddSegmentRing(teeth, ISegmentPtr(circle.p));
      }
    }
    // This starts after the full count, not after the last visible tooth, so teeth left out of
    // view are not replaced by a plain line.
    shapes::AddPathOf(rest, {segment.Along(count * dLength), segment.To()});
  });
  // Teeth go in before the remainder, so a reader of the bag finds them at index 0 and the line at
  // 1.
  bag->AddGeometry(IGeometryPtr(teeth.p));
  bag->AddGeometry(IGeometryPtr(rest.p));
  return shapes::AsGeometry(bag);
}
