#include "tacticalrenderers/shapes/TicsAndTeeth.h"

#include <algorithm>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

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
  const double step = length / density;
  for (double k = 1; k <= density; ++k) {
    CComPtr<ILine> tic = NewObject<ILine>(CLSID_Line);
    ipCurve->QueryNormal(vexoNoExtension, k * step, VARIANT_FALSE, iSide * dLength, tic);
    shapes::AddSegmentPath(tics, ISegmentPtr(tic.p));
  }
  return shapes::AsGeometry(tics);
}

CComPtr<IGeometry> TicsAndTeeth::ConstructToothedShape(ICurve* ipCurve, double dLength, int iSide, int iType) {
  if (!(dLength > 0)) platform::ThrowComError(E_INVALIDARG);
  CComPtr<IGeometryCollection> teeth = NewObject<IGeometryCollection>(CLSID_Polygon);
  CComPtr<IGeometryCollection> rest = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<IGeometryCollection> bag = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  shapes::WalkSegments(Required(ipCurve), [&](const shapes::SegmentWalk& segment, LONG) {
    const LONG count = std::max<LONG>(1, shapes::WholeCells(segment.Length(), dLength));
    CComPtr<IPoint> last;
    for (LONG k = 0; k < count; ++k) {
      CComPtr<IPoint> start = segment.Along(k * dLength);
      CComPtr<IPoint> tip = segment.Normal((k + 0.5) * dLength, iSide * kToothHeight * dLength);
      last = segment.Along((k + 1) * dLength);
      shapes::AddRingOf(teeth, {start, tip, last, start});
      if (iType == kTeethWithCircles) {
        CComPtr<IPoint> centre = segment.Perpendicular(last, iSide * kToothHeight / 2 * dLength);
        CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
        circle->ConstructCircle(centre, kCircleRadius * dLength, VARIANT_FALSE);
        shapes::AddSegmentRing(teeth, ISegmentPtr(circle.p));
      }
    }
    shapes::AddPathOf(rest, {last, segment.To()});
  });
  bag->AddGeometry(IGeometryPtr(teeth.p));
  bag->AddGeometry(IGeometryPtr(rest.p));
  return shapes::AsGeometry(bag);
}
