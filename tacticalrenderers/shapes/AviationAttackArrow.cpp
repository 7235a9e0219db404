/*
 * Builds the aviation attack arrow from three points and appends its parts in a fixed order. All
 * measures along the shaft are shares of the tail-to-tip length, while the third point sets just
 * the head's depth and width. The rear curve is kept after it is appended, because the hostile
 * label is placed by measuring along it.
 */
#include "tacticalrenderers/shapes/AviationAttackArrow.h"

#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace shapes {

namespace {

constexpr double kRearShaftEnd = 0.5, kFrontShaftStart = 0.6;  // of the shaft
constexpr double kBowTieHalf = 0.05;                           // of the shaft, each side
constexpr double kEnyAlong = 0.7;                              // of the rear curve
constexpr double kEnyTurn = 0.174532925;                       // 10 degrees clockwise
constexpr double kEnyDrop = -0.25;                             // text sizes

}  // namespace

void AppendAviationAttackArrow(IGraphicTextFactory* factory, XY tail, XY tip, XY back, BSTR symbolId,
                               ILineSymbol* line, ILineSymbol* bowTieLine, IGeometryCollection* parts,
                               IArray* symbols, double textSize) {
  const Foot foot = FootOn(back, tail, tip);
  const XY u = Unit(tip - tail), n = LeftOf(u);
  // The barbs are symmetric whichever side `back` is on. A `back` beyond the tip has its foot
  // clamped to the tip, so the barbs stand beside the tip.
  const ArrowHead head = HeadAt(foot.at, u, foot.distance, tip);
  AppendShape(parts, symbols, PolylineOf({{head.barbL, head.tip, head.barbR}}), line);
  const double length = Norm(tip - tail);
  const XY rearEnd = tail + kRearShaftEnd * length * u, frontStart = tail + kFrontShaftStart * length * u;
  const XY side = kBowTieHalf * length * n;
  // The first corner is repeated to close the figure. On a shaft from (0, 0) to (100, 0) the
  // corners are (50, -5), (50, 5), (60, -5), (60, 5), and the diagonals cross at (55, 0).
  AppendShape(parts, symbols,
              PolylineOf({{rearEnd - side, rearEnd + side, frontStart - side, frontStart + side, rearEnd - side}}),
              bowTieLine);
  const CComPtr<IGeometry> rear = CurveFromLine(tail, rearEnd, true);
  AppendShape(parts, symbols, rear, line);
  AppendShape(parts, symbols, CurveFromLine(frontStart, tip, false), line);
  const CComBSTR affiliation = AffiliationOf(symbolId);
  if (!RendererHelper::IsHostile(affiliation)) return;
  CComPtr<IPoint> anchor = NewObject<IPoint>(CLSID_Point);
  ICurvePtr(rear.p)->QueryPointAlong(vexoNoExtension, kEnyAlong, VARIANT_TRUE, anchor);
  const int incline = InclinationOf(tail, tip);
  // At this place the left-bowed rear curve is falling back to the shaft at about 10 degrees, so
  // the clockwise turn lays the text along it.
  const double angle = std::atan2(u.y, u.x) - kEnyTurn + (incline == 1 ? 0 : RendererHelper::kPi);
  const CComBSTR eny(L"ENY");
  const BSTR texts[] = {eny};
  RendererHelper::ConstructStackedText(factory, anchor, affiliation, parts, texts, 1, symbols, textSize, angle,
                                       incline, quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, kEnyDrop, 0);
}

}  // namespace shapes
