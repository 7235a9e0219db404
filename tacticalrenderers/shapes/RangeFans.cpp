#include "tacticalrenderers/shapes/RangeFans.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kFanShaft = 1.2;  // of the reach
constexpr double kFanTip = 1.3;
constexpr double kFanBarb = 0.2;
constexpr double kFanBarbAngle = 15;  // degrees
constexpr double kFullTurnDegrees = 360;
const wchar_t* const kFanLabels[] = {L"MIN RG", L"MIN RG (1)", L"MIN RG (2)"};

std::optional<double> FanRange(BSTR text, IPoint* at, IDisplayTransformation* dt) {
  const std::optional<double> metres = shapes::NumberOf(text);
  if (!metres) return {};
  return RendererHelper::ConvertMetersToMapDistance(*metres, at, dt);
}

void FanText(IGeometryCollection* parts, IArray* symbols, const CComBSTR& affiliation, const wchar_t* text,
             IPoint* at, double height, double angle, quolTextJustifyEnum justify) {
  RendererHelper::AddText(RendererHelper::TextFactory(), parts, symbols, affiliation, CComBSTR(text), at, height,
                          angle, justify);
}

void AddFanPolyline(IGeometryCollection* parts, IArray* symbols, IUnknown* symbol,
                    std::initializer_list<IPoint*> points) {
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(polyline, points);
  shapes::AppendShape(parts, symbols, polyline, symbol);
}

void AddFanSegment(IGeometryCollection* parts, IArray* symbols, IUnknown* symbol, ISegment* segment) {
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddSegmentPath(polyline, segment);
  shapes::AppendShape(parts, symbols, polyline, symbol);
}

// The shaft and the filled head along the direction of engagement.
void AddEngagementArrow(IGeometryCollection* parts, IArray* symbols, IPoint* at, double theta, double reach,
                        ILineSymbol* line, const CComBSTR& affiliation) {
  AddFanPolyline(parts, symbols, line, {at, shapes::AngleDistance(at, theta, kFanShaft * reach)});
  CComPtr<ILine> back = shapes::NewLine(shapes::AngleDistance(at, theta, kFanTip * reach), shapes::CopyXY(at));
  CComPtr<IGeometry> head = RendererHelper::ConstructArrowHeadAngle(back, kFanBarb * reach, kFanBarbAngle);
  shapes::AppendShape(parts, symbols, head, SymbolHelper::MakeSimpleFillSymbol(affiliation));
}

}  // namespace

double RangeFans::EngagementDegrees(double Direction) {
  const double a = 450 - Direction;
  const double whole = std::trunc(a);
  return std::fmod(whole, kFullTurnDegrees) + (a - whole);
}

void RangeFans::ConstructRangeFans(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, IDisplayTransformation* ipDT, const BSTR* pArray,
                                   int StringCount, double Direction, double TextSize) {
  if (StringCount < 3) return;
  IPointPtr point(Required(pShape));
  Required(point);
  std::optional<double> ranges[3];
  double reach = 0;
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    ranges[i] = FanRange(pArray[i], point, ipDT);
    if (ranges[i]) reach = any ? std::max(reach, *ranges[i]) : *ranges[i];
    any |= ranges[i].has_value();
  }
  if (!any) return;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  for (const std::optional<double>& range : ranges)
    if (range) AddFanSegment(pGeometryCollection, pSymbolSet, line, shapes::NewCircle(point, *range));
  const shapes::XY at = shapes::CoordsOf(point);
  const double T = TextSize;
  for (int i = 0; i < 3; ++i) {
    if (!ranges[i]) continue;
    FanText(pGeometryCollection, pSymbolSet, affiliation, kFanLabels[i], shapes::NewPoint(at.x, at.y - *ranges[i] - T),
            T, 0, quolTextJustifyCenter);
    FanText(pGeometryCollection, pSymbolSet, affiliation, L"Ht", shapes::NewPoint(at.x, at.y - *ranges[i] - 2 * T), T,
            0, quolTextJustifyCenter);
  }
  AddEngagementArrow(pGeometryCollection, pSymbolSet, point, shapes::Radians(EngagementDegrees(Direction)), reach, line,
                     affiliation);
}

void RangeFans::ConstructRangeSector(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                     IArray* pSymbolSet, IDisplayTransformation* ipDT, const BSTR* pArray,
                                     int StringCount, double Direction, double TextSize) {
  if (StringCount < 4) return;
  IPointPtr point(Required(pShape));
  Required(point);
  const std::optional<double> left = shapes::NumberOf(pArray[0]), right = shapes::NumberOf(pArray[1]);
  const std::optional<double> minRange = FanRange(pArray[2], point, ipDT), maxRange = FanRange(pArray[3], point, ipDT);
  if (!minRange && !maxRange) return;
  const double reach = minRange && maxRange ? std::max(*minRange, *maxRange) : minRange ? *minRange : *maxRange;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  const double degrees = EngagementDegrees(Direction), theta = shapes::Radians(degrees);
  AddEngagementArrow(pGeometryCollection, pSymbolSet, point, theta, reach, line, affiliation);
  if (!left || !right) return;
  const double start = Direction - *left;
  const double end = start + std::clamp(*left + *right, 0.0, kFullTurnDegrees);
  CComPtr<IPoint> innerLeft, innerRight, outerLeft, outerRight;
  auto arc = [&](double radius, IPoint** first, IPoint** last) {
    CComPtr<ICircularArc> made =
        RendererHelper::ConstructArcGrabEndPoints(point, radius, start, end, first, last, true);
    AddFanSegment(pGeometryCollection, pSymbolSet, line, ISegmentPtr(made.p));
  };
  if (minRange) arc(*minRange, &innerLeft, &innerRight);
  if (maxRange) arc(*maxRange, &outerLeft, &outerRight);
  if (!innerLeft || !innerRight || !outerLeft || !outerRight) return;
  AddFanPolyline(pGeometryCollection, pSymbolSet, line, {innerLeft, outerLeft});
  AddFanPolyline(pGeometryCollection, pSymbolSet, line, {innerRight, outerRight});
  CComPtr<ICartographicLineSymbol> dashed = SymbolHelper::MakeDashedLineSymbol(affiliation);
  AddFanPolyline(pGeometryCollection, pSymbolSet, dashed, {innerLeft, point});
  AddFanPolyline(pGeometryCollection, pSymbolSet, dashed, {innerRight, point});
  const shapes::XY at = shapes::CoordsOf(point), il = shapes::CoordsOf(innerLeft), ir = shapes::CoordsOf(innerRight);
  const double T = TextSize, phi = shapes::Radians(degrees - 90);
  FanText(pGeometryCollection, pSymbolSet, affiliation, L"LEFT LIMIT",
          shapes::NewPoint((il.x + at.x) / 2, (il.y + at.y) / 2), T, 0, quolTextJustifyRight);
  FanText(pGeometryCollection, pSymbolSet, affiliation, L"RIGHT LIMIT",
          shapes::NewPoint((ir.x + at.x) / 2, (ir.y + at.y) / 2), T, 0, quolTextJustifyLeft);
  FanText(pGeometryCollection, pSymbolSet, affiliation, L"MIN RG", shapes::AngleDistance(point, theta, *minRange), T,
          phi, quolTextJustifyLeft);
  FanText(pGeometryCollection, pSymbolSet, affiliation, L"MAX RG & Ht", shapes::AngleDistance(point, theta, *maxRange),
          T, phi, quolTextJustifyLeft);
}
