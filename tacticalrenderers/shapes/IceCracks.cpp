/*
 * Selects the ice-opening drawing by function code and appends each resulting geometry with its
 * own black line symbol. Ticks are counted afresh on each segment, while rungs are counted along
 * the whole first parallel. Both sit at multiples of the size from a fixed start, so trimming to
 * the visible range drops marks without moving the others.
 */
#include "tacticalrenderers/shapes/IceCracks.h"

#include <algorithm>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryOperators.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/DistanceWalk.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

constexpr double kCrackWidth = 1.5;
constexpr double kTickReach = 0.333;  // to either side, of Size
constexpr LONG kLeadOffsetKind = 8;

// Collects the ticks as separate paths of one polyline, so that a single symbol draws them. A
// segment 35 long with size 10 has 3 whole cells and gets ticks at 10 and 20.
CComPtr<IGeometry> CrackTicks(IGeometry* shape, double size) {
  CComPtr<IGeometryCollection> ticks = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::WalkSegments(shape, [&](const shapes::SegmentWalk& segment, LONG) {
    const LONG count = shapes::WholeCells(segment.Length(), size);
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, size, count, kTickReach * size);
    // Starting at 1 even when cell 0 is visible keeps a tick off the vertex.
    for (LONG k = std::max<LONG>(1, seen.first); k < seen.end; ++k)
      shapes::AddPathOf(ticks, {segment.Normal(k * size, kTickReach * size), segment.Normal(k * size, -kTickReach * size)});
  });
  return shapes::AsGeometry(ticks);
}

}  // namespace

void IceCracks::ConstructIceCracks(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                   BSTR /*sName*/, BSTR /*sDTG*/, BSTR sCode, double dSize) {
  auto append = [&](IUnknown* geometry) {
    shapes::AppendShape(pGeometryCollection, pSymbolSet, geometry,
                        RendererHelper::FetchColorLineSymbol(0, 0, 0, kCrackWidth));
  };
  const bool lead = shapes::IsCode(sCode, L"IOL---"), frozen = shapes::IsCode(sCode, L"IOLF--");
  if (shapes::IsCode(sCode, L"IOC---")) {
    append(pShape);
  } else if (shapes::IsCode(sCode, L"IOCS--")) {
    append(pShape);
    append(CrackTicks(pShape, dSize));
  } else if (lead || frozen) {
    IPolycurvePtr line(pShape);
    CComPtr<IGeometry> right = ConstructOffsetCurve(Required(line), dSize, kLeadOffsetKind);
    append(right);
    CComPtr<IGeometry> left = ConstructOffsetCurve(line, -dSize, kLeadOffsetKind);
    append(left);
    // The right parallel goes in first because the rungs are spaced along it and look for their
    // far ends on the left one.
    if (frozen) append(ConstructRungs(right, left, dSize));
  }
}

CComPtr<IGeometry> IceCracks::ConstructOffsetCurve(IPolycurve* pInCurve, double dDistance, LONG lHow) {
  CComPtr<IConstructCurve> offset = NewObject<IConstructCurve>(CLSID_Polyline);
  CComVariant kind(static_cast<LONG>(lHow));
  offset->ConstructOffset(pInCurve, dDistance, &kind, nullptr);
  return shapes::AsGeometry(offset);
}

CComPtr<IGeometry> IceCracks::ConstructRungs(IGeometry* first, IGeometry* second, double size) {
  CComPtr<IGeometryCollection> rungs = NewObject<IGeometryCollection>(CLSID_Polyline);
  ICurvePtr along(first);
  IProximityOperatorPtr other(second);
  const LONG count = shapes::WholeCells(shapes::LengthOf(Required(along)), size);
  Required(other);
  // A rung spans the two offsets, 2 size apart.
  shapes::DistanceWalk walk(along);
  // The visible stretches are widened by that span, so a rung that starts outside the view but
  // reaches into it is still built.
  shapes::VisitVisibleSteps(shapes::VisibleStretches(along, 2 * size), size, 1, count - 1, [&](long long k) {
    CComPtr<IPoint> from = NewObject<IPoint>(CLSID_Point), to = NewObject<IPoint>(CLSID_Point);
    walk.PointAt(k * size, from);
    // Without extension the nearest point stays on the second curve, so several rungs can share
    // one end at a bend.
    other->QueryNearestPoint(from, vexoNoExtension, to);
    shapes::AddPathOf(rungs, {from, to});
  });
  return shapes::AsGeometry(rungs);
}
