// The obstacle effects and roadblocks of the line obstacles. A figure whose first segment has no length (the
// fix effect aside, whose parts then meet in its point) has no direction across it and draws nothing.
#include <cmath>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/lineobstacles/LineObs2525B.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"

using shapes::LeftOf;
using shapes::RightOf;
using shapes::Turned;
using shapes::XY;

namespace {

constexpr double kTurnHeadAt = 0.9, kHeadShare = 0.15;  // of the arc, of the figure's length
constexpr double kZigzagArm = 0.125;                    // of the fix effect's length
constexpr double kShortArrow = 0.7, kMiddleArrow = 0.85, kTickAt = 0.75, kTick = 0.25;  // of the second segment
constexpr double kStemShare = 2;                                                        // of the block effect's bar

// Throws E_POINTER when there are fewer than `least` vertices, so callers may index v[0] to
// v[least - 1] unchecked. Extra vertices are kept, not refused.
std::vector<XY> Vertices(IGeometry* shape, size_t least) {
  std::vector<XY> v = shapes::VerticesOf(shape);
  if (v.size() < least) platform::ThrowIfFailed(E_POINTER);
  return v;
}

}  // namespace

// Bends the line into an arc with its head on the end that was drawn first. Reversing the shape in
// place does this: v[0] becomes the last point drawn, where the texts go, and v.back() the first,
// the tip. The shape stays reversed for whatever reads it afterwards. Two vertices give a quarter
// circle and three an arc through the middle one; a single vertex draws nothing and four or more
// throw.
void LineObs2525B::ConstructTurnEffect(const Construction& c) {
  platform::ThrowIfFailed(ICurvePtr(Required(c.shape))->ReverseOrientation());
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  if (v.size() < 2) return;
  if (v.size() > 3) platform::ThrowIfFailed(E_POINTER);
  if (!(shapes::Norm(v[1] - v[0]) > 0)) return;
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  if (v.size() == 2)
    platform::ThrowIfFailed(arc->ConstructEndPointsAngle(shapes::NewPoint(v[0]), shapes::NewPoint(v[1]), VARIANT_TRUE,
                                                         RendererHelper::kPi / 2));
  else
    platform::ThrowIfFailed(arc->ConstructThreePoints(shapes::NewPoint(v[0]), shapes::NewPoint(v[1]),
                                                      shapes::NewPoint(v[2]), VARIANT_TRUE));
  const XY tip = v.back();
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOfSegments({ISegmentPtr(arc.p)}),
                      shapes::ArrowLine(c.symbolId));
  double length = 0;
  ICurvePtr(arc.p)->get_Length(&length);
  CComPtr<IPoint> back = NewObject<IPoint>(CLSID_Point);
  // The head follows the short chord from the 0.9 mark of the arc to the tip, so it points the way
  // the curve arrives there; the chord of the whole arc would turn it aside. An arc 100 long gets
  // a head of size 15.
  platform::ThrowIfFailed(
      IConstructPointPtr(back.p)->ConstructAlong(ICurvePtr(arc.p), vexoNoExtension, kTurnHeadAt, VARIANT_TRUE));
  shapes::AppendShape(
      c.parts, c.symbols,
      RendererHelper::ConstructArrowHead(shapes::NewLine(shapes::NewPoint(tip), back), kHeadShare * length),
      SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(c.symbolId)));
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(v[0]), shapes::NewLine(v[0], v[1]),
        quolTextJustifyRight, false);
}

// Draws a straight arrow whose middle half is a zigzag. After the reversal it runs from the last
// point drawn towards the one before it, and only these two vertices are used.
void LineObs2525B::ConstructFixEffect(const Construction& c) {
  platform::ThrowIfFailed(ICurvePtr(Required(c.shape))->ReverseOrientation());
  const std::vector<XY> v = Vertices(c.shape, 2);
  const XY s = v[0], e = v[1], u = shapes::Unit(e - s);
  const double length = shapes::Norm(e - s), arm = kZigzagArm * length, peak = RendererHelper::kPi / 3;
  const auto station = [&](double share) { return s + share * length * u; };
  // For a length of 100 the line leaves the axis at 25, peaks at 31.25, 43.75, 56.25 and 68.75 on
  // alternating sides, 10.8 off the axis, and is back on it at 75. Arms of 12.5 at 60 degrees from
  // stations 12.5 apart give each stroke of the zigzag the same slope.
  shapes::AppendShape(
      c.parts, c.symbols,
      shapes::PolylineOf(
          {{s, station(0.25), station(0.25) + arm * Turned(u, peak), station(0.375) + arm * Turned(u, -peak),
            station(0.5) + arm * Turned(u, peak), station(0.625) + arm * Turned(u, -peak), station(0.75), e}}),
      shapes::ArrowLine(c.symbolId));
  // Station 0.625 lies on the axis, unlike the peaks, so the head points straight along the arrow.
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructArrowHead(shapes::NewLine(e, station(0.625)), kHeadShare * length),
                      SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(c.symbolId)));
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(s), shapes::NewLine(s, e), quolTextJustifyRight,
        false);
}

void LineObs2525B::ConstructDisruptEffect(const Construction& c) {
  const std::vector<XY> v = Vertices(c.shape, 3);
  const XY v1 = v[0], v2 = v[1], v3 = v[2];
  if (!(shapes::Norm(v2 - v1) > 0)) return;
  const XY right = RightOf(shapes::Unit(v2 - v1));
  // The arrows' length comes from the whole distance between the second and third points, not from
  // the third point's distance to the base. A slanting third point therefore gives longer arrows,
  // still square to the base. One exactly on the base's line counts as lying to its left.
  const double l2 = shapes::Norm(v3 - v2);
  // The arrows on the third point's side; on the base's line, to its left.
  const double side = shapes::Norm(v2 - l2 * right - v3) > shapes::Norm(v2 + l2 * right - v3) ? 1 : -1;
  // With the base from (0,0) to (10,0) and the third point at (10,-8), l2 is 8 and side is 1: the
  // arrows end at (10,-8), (5,-6.8) and (0,-5.6), and the tick goes the other way, from (7.5,0) to
  // (7.5,2).
  const XY b1 = v2 + side * l2 * right, b0 = v1 + side * kShortArrow * l2 * right;
  const XY m = 0.5 * (v1 + v2), mTip = m + side * kMiddleArrow * l2 * right;
  const XY q = v1 + kTickAt * (v2 - v1), qEnd = q - side * kTick * l2 * right;
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{b1, v2, v1, b0}, {m, mTip}, {q, qEnd}}),
                      shapes::ArrowLine(c.symbolId));
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // Each pair names the tip first and the foot second, as the head's line runs back from the tip.
  // The tick has no pair and so gets no head.
  for (auto [tip, foot] : {std::pair{b1, v2}, {mTip, m}, {b0, v1}})
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHead(shapes::NewLine(tip, foot), kHeadShare * l2),
                        SymbolHelper::MakeSimpleFillSymbol(affiliation));
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(v1), shapes::NewLine(v1, v2), quolTextJustifyRight,
        false);
}

void LineObs2525B::ConstructBlockEffect(const Construction& c) {
  const std::vector<XY> v = Vertices(c.shape, 3);
  const XY p1 = v[0], p2 = v[1], p3 = v.back();
  const double length = shapes::Norm(p2 - p1);
  if (!(length > 0)) return;
  const XY m = 0.5 * (p1 + p2), right = RightOf(shapes::Unit(p2 - p1));
  // The third point only chooses the side; the stem is twice the bar's length however far away
  // that point is. A bar from (0,0) to (10,0) puts the stem's end at (5,-20) or (5,20), and a tie
  // goes to the left.
  const XY toRight = m + kStemShare * length * right, toLeft = m - kStemShare * length * right;
  const XY end = shapes::Norm(toLeft - p3) > shapes::Norm(toRight - p3) ? toRight : toLeft;
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{p1, p2}, {m, end}}), shapes::ArrowLine(c.symbolId));
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(p2), shapes::NewLine(v[1], v[2]),
        quolTextJustifyLeft, false);
}

void LineObs2525B::ConstructBlock(const Construction& c, const wchar_t* readiness) {
  const std::vector<XY> v = Vertices(c.shape, 3);
  const XY p1 = v[0], p2 = v[1];
  if (!(shapes::Norm(p2 - p1) > 0)) return;
  const std::wstring state(readiness);
  const double d = shapes::FootOn(v[2], p1, p2).distance;
  // `right` carries the distance d as its length, so adding or subtracting it shifts the whole
  // segment sideways. With d of 0 both lines fall on the segment itself.
  const XY right = d * RightOf(shapes::Unit(p2 - p1));
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{p1 - right, p2 - right}}),
                      state == L"ORP" ? shapes::DashedArrowLine(c.symbolId) : shapes::SolidArrowLine(c.symbolId));
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{p1 + right, p2 + right}}),
                      state == L"ORA" ? shapes::SolidArrowLine(c.symbolId) : shapes::DashedArrowLine(c.symbolId));
  const BSTR location = m_sLocation;
  const CComPtr<ILine> first = shapes::NewLine(p1, p2);
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(p1), first, quolTextJustifyRight, false);
  // The far end repeats the name alone; the date-time group and location stand only at the start.
  Stack(c, {c.texts.name}, shapes::NewPoint(p2), first, quolTextJustifyLeft, true);
}

// Draws the two solid lines and the texts through ConstructBlock, then adds the two cross strokes.
// Both methods leave on a first segment without length, so such a shape gets nothing at all.
void LineObs2525B::ConstructExecutedBlock(const Construction& c) {
  ConstructBlock(c, L"ORA");
  const std::vector<XY> v = Vertices(c.shape, 3);
  const XY p1 = v[0], p2 = v[1];
  const double length = shapes::Norm(p2 - p1);
  if (!(length > 0)) return;
  const double d = shapes::FootOn(v[2], p1, p2).distance;
  // For a segment from (0,0) to (10,0) with d of 3, the strokes stand at x = 2 and x = 8 and run
  // from y = 5 to y = -5, across the lines at y = 3 and y = -3.
  const XY u = shapes::Unit(p2 - p1), m = 0.5 * (p1 + p2), across = 0.5 * length * LeftOf(u);
  // Square to the first segment, d either side of its middle, half its length either side of it.
  for (const double shift : {-d, d})
    shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{m + across + shift * u, m - across + shift * u}}),
                        shapes::SolidArrowLine(c.symbolId));
}
