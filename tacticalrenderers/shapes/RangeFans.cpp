/*
 * Draws weapon range figures around one point: full circles, or a sector bounded by two limits,
 * each with an engagement arrow and texts. Field texts are first read as numbers and ranges
 * converted to map distances; a bad field is either noted, dropping what depends on it, or refuses
 * the whole graphic. Refusals come before the first shape is appended, so a refused graphic leaves
 * the collections as they were. Shapes are computed as if the ground were undistorted, then a
 * GroundFrame squeezes them onto the map, and texts are placed to match the squeezed result.
 */
#include "tacticalrenderers/shapes/RangeFans.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/FieldNumber.h"
#include "tacticalrenderers/framework/GraphicShortfall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/GroundFrame.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

// Shaft, tip and barb are multiples of the largest range. A barb of 0.2 from a tip at 1.3 reaches
// back to about 1.1, so the shaft's end at 1.2 lies within the head and no gap shows.
constexpr double kFanShaft = 1.2;  // of the reach
constexpr double kFanTip = 1.3;
constexpr double kFanBarb = 0.2;
constexpr double kFanBarbAngle = 15;  // degrees
constexpr double kFullTurnDegrees = 360;
// This table, the one below and the caller's pArray share one index, so their order must change
// together. A range keeps its own label when an earlier one is absent: with the first empty, the
// second still reads "MIN RG (1)".
const wchar_t* const kFanLabels[] = {L"MIN RG", L"MIN RG (1)", L"MIN RG (2)"};
// The numbers as the point renderer passes them, from their fields.
const wchar_t* const kFanRanges[] = {L"The first range in metres (Info)", L"The second range in metres (Info1)",
                                     L"The third range in metres (Info2)"};
// These phrases open the sentences of the notes, so they carry no final stop and must read on into
// words such as "is below 0."
constexpr wchar_t kSectorLeft[] = L"The left limit in degrees (Info)";
constexpr wchar_t kSectorRight[] = L"The right limit in degrees (Info1)";
constexpr wchar_t kSectorMinimum[] = L"The minimum range in metres (Info2)";
constexpr wchar_t kSectorMaximum[] = L"The maximum range in metres (Location)";
constexpr wchar_t kEngagement[] = L"The direction of engagement (Direction)";

// The map distance of a range of 0 metres or more; none for another, which is noted with what it leaves out
// (an empty one only when `emptyLeavesOut`: a circular fan is drawn with the rings it is given).
std::optional<double> FanRange(BSTR text, const wchar_t* what, const wchar_t* leftOut, IPoint* at,
                               IDisplayTransformation* dt, bool emptyLeavesOut = true) {
  // The outcome depends on the reading: zero is a valid range, an empty text is passed over
  // silently when the caller allows it, and the rest is noted.
  const FieldNumber metres = FieldNumber::Of(text);
  if (metres.IsNumber() && metres.value >= 0) return RendererHelper::ConvertMetersToMapDistance(metres.value, at, dt);
  if (!emptyLeavesOut && metres.reading == FieldNumber::Reading::kEmpty) return {};
  std::wstring fault = metres.IsNumber() ? std::wstring(what) + L" is below 0." : metres.Fault(what);
  // The fault ends in a full stop, which becomes a semicolon so that the consequence can follow in
  // one sentence: "The first range in metres (Info) is below 0; its circle is left out."
  fault.back() = L';';
  GraphicShortfall::Note(fault + L" " + leftOut + L" left out.");
  return {};
}

// An azimuth less its whole turns (exactly): one too large for its fraction (1e19) would lose the angle
// against 450 and leave the sector's arcs no width between its limits.
double Turned(double azimuth) { return std::fmod(azimuth, kFullTurnDegrees); }

void FanText(IGeometryCollection* parts, IArray* symbols, const CComBSTR& affiliation, const wchar_t* text,
             IPoint* at, double height, double angle, quolTextJustifyEnum justify) {
  RendererHelper::AddText(RendererHelper::TextFactory(), parts, symbols, affiliation, CComBSTR(text), at, height,
                          angle, justify);
}

// The figures are built in the ground frame and squeezed onto the map.
void AddFanPolyline(IGeometryCollection* parts, IArray* symbols, IUnknown* symbol, const GroundFrame& frame,
                    std::initializer_list<IPoint*> points) {
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(polyline, points);
  shapes::AppendShape(parts, symbols, frame.Squeeze(IGeometryPtr(polyline.p)), symbol);
}

void AddFanSegment(IGeometryCollection* parts, IArray* symbols, IUnknown* symbol, const GroundFrame& frame,
                   ISegment* segment) {
  // Circles and arcs are single segments, so each becomes a path of its own polyline before it can
  // be squeezed and drawn.
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddSegmentPath(polyline, segment);
  shapes::AppendShape(parts, symbols, frame.Squeeze(IGeometryPtr(polyline.p)), symbol);
}

// The shaft and the filled head along the direction of engagement.
void AddEngagementArrow(IGeometryCollection* parts, IArray* symbols, const GroundFrame& frame, IPoint* at,
                        double theta, double reach, ILineSymbol* line, const CComBSTR& affiliation) {
  AddFanPolyline(parts, symbols, line, frame, {at, shapes::AngleDistance(at, theta, kFanShaft * reach)});
  // The line runs from the tip back to the weapon's point; this order gives the head its tip at
  // 1.3 and its heading, and swapping the ends would turn it round at the weapon.
  CComPtr<ILine> back = shapes::NewLine(shapes::AngleDistance(at, theta, kFanTip * reach), shapes::CopyXY(at));
  CComPtr<IGeometry> head = RendererHelper::ConstructArrowHeadAngle(back, kFanBarb * reach, kFanBarbAngle);
  shapes::AppendShape(parts, symbols, frame.Squeeze(head), SymbolHelper::MakeSimpleFillSymbol(affiliation));
}

}  // namespace

// Compass azimuths run clockwise from north, while the result runs counter-clockwise from east,
// hence 450 minus the azimuth. For 30.5, a is 419.5, the whole part 419 reduces to 59 and the
// fraction makes it 59.5. For 500.25 the result is -50.25; negative results are normal here and
// suit the trigonometry that follows.
double RangeFans::EngagementDegrees(double Direction) {
  const double a = 450 - Direction;
  const double whole = std::trunc(a);
  return std::fmod(whole, kFullTurnDegrees) + (a - whole);
}

void RangeFans::ConstructRangeFans(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, IDisplayTransformation* ipDT, const BSTR* pArray,
                                   int StringCount, const FieldNumber& Direction, double TextSize) {
  if (StringCount < 3) return;
  IPointPtr point(Required(pShape));
  Required(point);
  std::optional<double> ranges[3];
  double reach = 0;
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    ranges[i] = FanRange(pArray[i], kFanRanges[i], L"its circle is", point, ipDT, false);
    // This reads `any` before the next line updates it, so the first valid range sets the reach
    // and later ones can only raise it. Ranges of 800, empty and 1500 metres give the reach of
    // 1500.
    if (ranges[i]) reach = any ? std::max(reach, *ranges[i]) : *ranges[i];
    any |= ranges[i].has_value();
  }
  if (!any) RefuseGraphic(E_INVALIDARG, L"The range fan has no range in metres of 0 or more (Info, Info1, Info2).");
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  const GroundFrame frame(point, ipDT);
  for (const std::optional<double>& range : ranges)
    if (range) AddFanSegment(pGeometryCollection, pSymbolSet, line, frame, shapes::NewCircle(point, *range));
  const shapes::XY at = shapes::CoordsOf(point);
  // The squeezed circle reaches only k times its range below the point, so the labels use that
  // share too. With a range of 100 map units, k = 0.8 and T = 5, the name goes 85 below the point
  // and "Ht" 90 below.
  const double T = TextSize, k = frame.NorthSouthShare();
  for (int i = 0; i < 3; ++i) {
    if (!ranges[i]) continue;
    FanText(pGeometryCollection, pSymbolSet, affiliation, kFanLabels[i],
            shapes::NewPoint(at.x, at.y - k * *ranges[i] - T), T, 0, quolTextJustifyCenter);
    FanText(pGeometryCollection, pSymbolSet, affiliation, L"Ht", shapes::NewPoint(at.x, at.y - k * *ranges[i] - 2 * T),
            T, 0, quolTextJustifyCenter);
  }
  if (!Direction.IsNumber()) {
    std::wstring fault = Direction.Fault(kEngagement);
    fault.back() = L';';
    GraphicShortfall::Note(fault + L" the arrow is left out.");
    return;
  }
  // The azimuth loses its whole turns before it is subtracted from 450, so a very large value
  // keeps its angle.
  AddEngagementArrow(pGeometryCollection, pSymbolSet, frame, point,
                     shapes::Radians(EngagementDegrees(Turned(Direction.value))), reach, line, affiliation);
}

void RangeFans::ConstructRangeSector(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                     IArray* pSymbolSet, IDisplayTransformation* ipDT, const BSTR* pArray,
                                     int StringCount, const FieldNumber& Engagement, double TextSize) {
  if (StringCount < 4) return;
  IPointPtr point(Required(pShape));
  Required(point);
  // Unlike the circular fan, the sector takes its arcs from the direction as well as its arrow, so
  // nothing could be drawn without it.
  if (!Engagement.IsNumber()) RefuseGraphic(E_INVALIDARG, Engagement.Fault(kEngagement));
  const double Direction = Turned(Engagement.value);
  const std::optional<double> minRange = FanRange(pArray[2], kSectorMinimum, L"its arc and the sector's sides are",
                                                  point, ipDT);
  const std::optional<double> maxRange = FanRange(pArray[3], kSectorMaximum, L"its arc and the sector's sides are",
                                                  point, ipDT);
  if (!minRange && !maxRange)
    RefuseGraphic(E_INVALIDARG, L"The range sector has no range in metres of 0 or more (Info2, Location).");
  const FieldNumber left = FieldNumber::Of(pArray[0]), right = FieldNumber::Of(pArray[1]);
  // One range is enough for the arrow, and the test above guarantees that at least one is present
  // when the other is dereferenced.
  const double reach = minRange && maxRange ? std::max(*minRange, *maxRange) : minRange ? *minRange : *maxRange;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  const double degrees = EngagementDegrees(Direction), theta = shapes::Radians(degrees);
  const GroundFrame frame(point, ipDT);
  // The arrow is added before the limits are checked, so a sector with an unusable limit still
  // shows it. The loop below stops at the first bad limit, so when both are bad only the left one
  // is noted.
  AddEngagementArrow(pGeometryCollection, pSymbolSet, frame, point, theta, reach, line, affiliation);
  for (const auto& [limit, what] : {std::pair{left, kSectorLeft}, std::pair{right, kSectorRight}}) {
    if (limit.IsNumber()) continue;
    std::wstring fault = limit.Fault(what);
    fault.back() = L';';
    GraphicShortfall::Note(fault + L" the sector's arcs and sides are left out.");
    return;
  }
  // Both ends are compass azimuths. Direction 90 with limits 30 and 45 starts at 60 and ends at
  // 135. Limits 200 and 200 sum to 400 and are held to 360; -50 and 20 sum to -30 and give a span
  // of 0.
  const double start = Direction - left.value;
  const double end = start + std::clamp(left.value + right.value, 0.0, kFullTurnDegrees);
  CComPtr<IPoint> innerLeft, innerRight, outerLeft, outerRight;
  auto arc = [&](double radius, IPoint** first, IPoint** last) {
    CComPtr<ICircularArc> made =
        RendererHelper::ConstructArcGrabEndPoints(point, radius, start, end, first, last, true);
    AddFanSegment(pGeometryCollection, pSymbolSet, line, frame, ISegmentPtr(made.p));
  };
  if (minRange) arc(*minRange, &innerLeft, &innerRight);
  if (maxRange) arc(*maxRange, &outerLeft, &outerRight);
  // A missing range leaves its two end points null, and without all four corners there are no
  // sides; the arrow and the one arc already added remain.
  if (!innerLeft || !innerRight || !outerLeft || !outerRight) return;
  AddFanPolyline(pGeometryCollection, pSymbolSet, line, frame, {innerLeft, outerLeft});
  AddFanPolyline(pGeometryCollection, pSymbolSet, line, frame, {innerRight, outerRight});
  CComPtr<ICartographicLineSymbol> dashed = SymbolHelper::MakeDashedLineSymbol(affiliation);
  AddFanPolyline(pGeometryCollection, pSymbolSet, dashed, frame, {innerLeft, point});
  AddFanPolyline(pGeometryCollection, pSymbolSet, dashed, frame, {innerRight, point});
  const shapes::XY at = shapes::CoordsOf(point), il = shapes::CoordsOf(innerLeft), ir = shapes::CoordsOf(innerRight);
  // Subtracting 90 lays the range texts square to the arrow: an azimuth of 0 is 90 degrees here
  // and gives level text.
  const double T = TextSize, across = shapes::Radians(degrees - 90);
  // Each text at its place of the frame, along the frame's east or across the direction there.
  auto text = [&](const wchar_t* what, shapes::XY place, double angle, quolTextJustifyEnum justify) {
    FanText(pGeometryCollection, pSymbolSet, affiliation, what, frame.Place(place), T, frame.Angle(angle, place),
            justify);
  };
  // The limit texts sit at the midpoints of the dashed connectors. The left one ends at its
  // midpoint and the right one starts there, so in a sector facing north they point away from each
  // other.
  text(L"LEFT LIMIT", {(il.x + at.x) / 2, (il.y + at.y) / 2}, 0, quolTextJustifyRight);
  text(L"RIGHT LIMIT", {(ir.x + at.x) / 2, (ir.y + at.y) / 2}, 0, quolTextJustifyLeft);
  // Both ranges can be dereferenced, because the end-point test above has already returned if
  // either was absent.
  text(L"MIN RG", shapes::CoordsOf(shapes::AngleDistance(point, theta, *minRange)), across, quolTextJustifyLeft);
  text(L"MAX RG & Ht", shapes::CoordsOf(shapes::AngleDistance(point, theta, *maxRange)), across, quolTextJustifyLeft);
}
