/*
 * Builds attack arrows from a tail, a tip and a third point. AcceptsShape admits three vertices,
 * Construct dispatches by function code, and the builder computes its paths and appends them to
 * c.parts and c.symbols. Axes start from AxisOutline and most directions of attack from AttackOf;
 * both drop the third point onto the shaft to find where the head begins and how wide it is. No
 * geometry is kept between calls, as the helpers read c.shape afresh. Builders address outline
 * points by index, so the order AxisOutline returns must hold.
 */
#include "tacticalrenderers/attackarrows/Arrows2525B.h"

#include <cmath>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/attackarrows/ArrowAcceptance.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/AviationAttackArrow.h"
#include "tacticalrenderers/shapes/ElbowedAxis.h"

extern const std::string_view kArrows2525BCatalogue;

using shapes::XY;

namespace {

const FamilySpec kArrows2525BSpec{&CLSID_Arrows2525B,
                                  L"Arrows (2525B)",
                                  L"Axis of advance and direction of attack arrows.",
                                  L"vexoMarvenn.Arrows2525B",
                                  "vexoMarvenn.TacticalLines",
                                  vexoGeometryPolyline,
                                  kArrows2525BCatalogue,
                                  true};

// Exactly three points. A last leg less than 90 degrees from the shaft puts the foot of the third
// point on the tail's side of the tip, which the head construction relies on.
constexpr ArrowShapeRule kThreePoints{3, 3, quolRendererStatusPoint3, 90};

// The two fractions lie evenly about 0.5, so the bars stand at equal distances either side of the
// diagonals' midpoint.
constexpr double kRotorBarFrom = 0.4, kRotorBarTo = 0.6;  // of the diagonals
constexpr double kRotorReach = 3;                         // bar lengths either side of the centre
constexpr double kRotorArm = 0.75;                        // of the rotor's half-length
// In radians, as std::cos and std::sin in Rotated expect.
constexpr double kRotorArmAngle = 35 * RendererHelper::kPi / 180;

// The last three points: tail, tip and the point that sets the head.
struct ThreePoints {
  XY tail, tip, third;
};
ThreePoints LastThree(IGeometry* shape) {
  const std::vector<XY> vertices = shapes::VerticesOf(shape);
  // Must come before the subtractions below: with fewer than three vertices n - 3 would wrap
  // round, as size_t is unsigned.
  if (vertices.size() < 3) platform::ThrowIfFailed(E_POINTER);
  const size_t n = vertices.size();
  return {vertices[n - 3], vertices[n - 2], vertices[n - 1]};
}

// Turns counter-clockwise for a positive angle with y upward and keeps the length: (1, 0) turned
// by a quarter circle becomes (0, 1).
XY Rotated(XY v, double angle) {
  return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)};
}

}  // namespace

Arrows2525B::Arrows2525B() : FamilyRenderer(kArrows2525BSpec) {}

void Arrows2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<Arrows2525B> kDispatch[] = {
      {L"OLAV--", &Arrows2525B::ConstructAviationAxisAttackArrow},
      {L"OLAA--", &Arrows2525B::ConstructAirborneAxisArrow},
      {L"OLAR--", &Arrows2525B::ConstructRotaryWingAxisAttackArrow},
      {L"OLAGM-", &Arrows2525B::ConstructMainAxisAttackArrow},
      {L"OLAGS-", &Arrows2525B::ConstructSupportAxisAttackArrow},
      {L"OLKA--", &Arrows2525B::ConstructAviationArrow},
      {L"OLKGS-", &Arrows2525B::ConstructSupportAttackArrow},
      {L"OLKGM-", &Arrows2525B::ConstructMainAttackArrow},
      {L"PA----", &Arrows2525B::ConstructFeintAxis},
      {L"PF----", &Arrows2525B::ConstructFeintAttack},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

// The feature flag is ignored. Builders that index vertices[0] and vertices[1] directly depend on
// this test having passed.
bool Arrows2525B::AcceptsShape(IGeometry* shape, bool, quolRendererStatusEnum* status) {
  return AcceptsArrowShape(shape, kThreePoints, status);
}

CComPtr<IGeometry> Arrows2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  return shapes::AsGeometry(RendererHelper::Construct3PointPolyline(referenceBounds, location, VARIANT_FALSE));
}

void Arrows2525B::AddLabels(const Construction& c) const {
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  // at() throws when a vertex is missing. The first segment gives the labels their position,
  // direction and available length.
  const XY first = vertices.at(0), second = vertices.at(1);
  shapes::AddTailLabels(m_ipTextFactory, first, shapes::Unit(second - first), shapes::Norm(second - first),
                        c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, m_sLocation,
                        m_dProjectedTextSize);
}

std::vector<XY> Arrows2525B::AxisOutline(const Construction& c) const {
  const ThreePoints p = LastThree(c.shape);
  const shapes::Foot foot = shapes::FootOn(p.third, p.tail, p.tip);
  // Half the third point's distance is the body's half-width; the head is twice as wide. With tail
  // (0, 0), tip (100, 0) and third point (80, 20), the foot is (80, 0) and d is 10, so the five
  // head points are (80, 10), (80, 20), (100, 0), (80, -20) and (80, -10).
  const double d = foot.distance / 2;
  const XY left = shapes::LeftOf(shapes::Unit(p.tip - p.tail)), f = foot.at;
  return shapes::ElbowedAxisOutline({p.tail, p.tip}, d, {f + d * left, f + 2 * d * left, p.tip, f - 2 * d * left, f - d * left});
}

void Arrows2525B::AppendWithLabels(const Construction& c, const std::vector<std::vector<XY>>& paths) const {
  // The paths become parts of one polyline under one symbol. A piece in another line style, such
  // as a dashed chevron, needs its own AppendShape call.
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf(paths), shapes::ArrowLine(c.symbolId));
  AddLabels(c);
}

void Arrows2525B::ConstructSupportAxisAttackArrow(const Construction& c) { AppendWithLabels(c, {AxisOutline(c)}); }

void Arrows2525B::ConstructMainAxisAttackArrow(const Construction& c) {
  const std::vector<XY> outline = AxisOutline(c);
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  const XY start = vertices[0], end = vertices[1];
  const double e = shapes::Norm(outline[2] - outline[1]);
  // The inner chevron's apex lies e short of the tip, and the clamp stops it from passing behind
  // the tail on a short shaft. For a shaft of 100 and e of 10 it lies 90 from the tail.
  const double along = std::max(0.0, shapes::Norm(end - start) - e);
  AppendWithLabels(c, {outline, {outline[1], start + along * shapes::Unit(end - start), outline[5]}});
}

void Arrows2525B::ConstructFeintAxis(const Construction& c) {
  const std::vector<XY> outline = AxisOutline(c);
  AppendWithLabels(c, {outline});
  // Points 2 to 4 are the left barb, the tip and the right barb. The chevron built from them is
  // appended separately because it is dashed.
  const std::vector<XY> chevron = shapes::FeintChevron({outline[2], outline[3], outline[4]});
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({chevron}), shapes::DashedArrowLine(c.symbolId));
}

std::vector<XY> Arrows2525B::CrossedOutline(const Construction& c) const {
  std::vector<XY> outline = AxisOutline(c);
  // Exchanging the two tail ends makes both long edges cross the shaft: the edge to the left neck
  // now starts on the right side of the tail, and the other the reverse.
  std::swap(outline.front(), outline.back());
  return outline;
}

void Arrows2525B::ConstructAviationAxisAttackArrow(const Construction& c) { AppendWithLabels(c, {CrossedOutline(c)}); }

// Draws the same as the aviation axis, so a change to CrossedOutline alters both of them and the
// rotary-wing arrow.
void Arrows2525B::ConstructAirborneAxisArrow(const Construction& c) { AppendWithLabels(c, {CrossedOutline(c)}); }

void Arrows2525B::ConstructRotaryWingAxisAttackArrow(const Construction& c) {
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(shapes::NewLine(vertices[0], vertices[1]).p));
  const std::vector<XY> outline = CrossedOutline(c);  // V6, V1 .. V5, V0
  // The crossed order makes points 0 to 1 one diagonal, running from the tail to the neck, and
  // points 5 to 6 the other, running from the neck to the tail.
  const XY d1From = outline[0], d1To = outline[1], d2From = outline[5], d2To = outline[6];
  const XY q1 = d1From + kRotorBarFrom * (d1To - d1From), q3 = d1From + kRotorBarTo * (d1To - d1From);
  // Measured from d2To, the tail end, because this diagonal runs the other way. That pairs q1 with
  // q2 and q3 with q4 at equal distances along the shaft.
  const XY q2 = d2To + kRotorBarFrom * (d2From - d2To), q4 = d2To + kRotorBarTo * (d2From - d2To);
  const XY centre = d2From + 0.5 * (d2To - d2From);
  // The incline chooses the bar's direction and so which end of the rotor, r1 or r2, gets the open
  // head and which the T-bar.
  const XY bar = incline == 1 ? q3 - q4 : q4 - q3;
  const double barLength = shapes::Norm(bar);
  const XY u = shapes::Unit(bar);
  // If the outline's body lies 10 either side of the shaft, the bar is 4 long, the rotor reaches
  // 12 each way from the centre and the head's arms are 9.
  const XY r1 = centre + kRotorReach * barLength * u, r2 = centre - kRotorReach * barLength * u;
  // The T-bar across the rotor's lower end, the open head on its upper end pointing away from the shaft.
  const XY across = shapes::LeftOf(shapes::Unit(r2 - centre));
  // Points from the head's tip back to the centre, so turning it by plus and minus 35 degrees
  // gives two arms that open towards the shaft.
  const XY back = shapes::Unit(centre - r1);
  const double arm = kRotorArm * shapes::Norm(centre - r1);
  AppendWithLabels(c, {outline,
                       {q1, q2},
                       {q3, q4},
                       {r1, centre, r2},
                       {r2 - barLength * across, r2 + barLength * across},
                       {r1 + arm * Rotated(back, kRotorArmAngle), r1, r1 + arm * Rotated(back, -kRotorArmAngle)}});
}

Arrows2525B::Attack Arrows2525B::AttackOf(const Construction& c) const {
  const ThreePoints p = LastThree(c.shape);
  const shapes::Foot foot = shapes::FootOn(p.third, p.tail, p.tip);
  const XY u = shapes::Unit(p.tip - p.tail);
  // The head takes the full distance of the third point, not the half that AxisOutline uses for a
  // body.
  return {p.tail, u, foot, shapes::HeadAt(foot.at, u, foot.distance, p.tip)};
}

void Arrows2525B::ConstructSupportAttackArrow(const Construction& c) {
  const Attack a = AttackOf(c);
  AppendWithLabels(c, {{a.tail, a.head.tip}, {a.head.barbL, a.head.tip, a.head.barbR}});
}

void Arrows2525B::ConstructMainAttackArrow(const Construction& c) {
  const Attack a = AttackOf(c);
  const std::vector<XY> inner = shapes::InnerHead(a.head, a.foot.at, a.u, a.foot.distance);
  // The shaft stops at the inner head's point instead of the tip, leaving the space between the
  // two heads empty.
  AppendWithLabels(c, {{a.tail, inner[2]}, {a.head.barbL, a.head.tip, a.head.barbR}, inner});
}

void Arrows2525B::ConstructFeintAttack(const Construction& c) {
  const Attack a = AttackOf(c);
  const shapes::ArrowHead& head = a.head;
  // Appended directly and not through AppendWithLabels, which would also put the full set of
  // labels behind the tail.
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{a.tail, head.tip}, {head.barbL, head.tip, head.barbR}}),
                      shapes::ArrowLine(c.symbolId));
  // The name alone, half a text size above the middle of the first segment, running towards the tail.
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  const XY first = vertices[0], second = vertices[1];
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(shapes::NewLine(first, second).p));
  const double angle = std::atan2(second.y - first.y, second.x - first.x);
  const BSTR texts[] = {c.texts.name};
  // When the incline isn't 1, the text is turned by half a circle and its justification swapped,
  // which keeps it readable while it extends the same way. A segment at angle pi then gets 2 pi,
  // which is level.
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(first + 0.5 * (second - first)),
                                       shapes::AffiliationOf(c.symbolId), c.parts, texts, 1, c.symbols,
                                       m_dProjectedTextSize, incline == 1 ? angle : angle + RendererHelper::kPi,
                                       incline, incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft, nullptr,
                                       VARIANT_FALSE, 0, 0, 0.5, 0);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({shapes::FeintChevron(head)}),
                      shapes::DashedArrowLine(c.symbolId));
}

void Arrows2525B::ConstructAviationArrow(const Construction& c) {
  const ThreePoints p = LastThree(c.shape);
  // One symbol is passed for both line arguments, so the arrow's pieces share the same line.
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  shapes::AppendAviationAttackArrow(m_ipTextFactory, p.tail, p.tip, p.third, c.symbolId, line, line, c.parts,
                                    c.symbols, m_dProjectedTextSize);
  // Called here because this arrow's paths are appended by the shared aviation function and bypass
  // AppendWithLabels.
  shapes::AddTailLabels(m_ipTextFactory, p.tail, shapes::Unit(p.tip - p.tail), shapes::Norm(p.tip - p.tail),
                        c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, m_sLocation,
                        m_dProjectedTextSize);
}
