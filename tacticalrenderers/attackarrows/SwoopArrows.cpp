/*
 * Draws six curved arrows from four-point lines, choosing the method by function code. The axis
 * methods all go through AxisOf, which measures, appends and labels in one step and hands the axis
 * back, so that the feint can add its chevron. The attack methods split this: AttackOf only
 * measures, and AppendAttack draws and labels what it is given. The tail labels take their size
 * and location text from the renderer's members, while the geometry comes from the shape's
 * vertices alone.
 */
#include "tacticalrenderers/attackarrows/SwoopArrows.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/attackarrows/ArrowAcceptance.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/SwoopedArrowBodies.h"

extern const std::string_view kSwoopArrowsCatalogue;

using shapes::XY;

namespace {

const FamilySpec kSwoopArrowsSpec{&CLSID_SwoopArrows,
                                  L"Swoopy Arrows (based on 2525B)",
                                  L"Swoopy (curved) axis of advance and direction of attack arrows.",
                                  L"vexoMarvenn.SwoopArrows",
                                  "vexoMarvenn.TacticalLines",
                                  vexoGeometryPolyline,
                                  kSwoopArrowsCatalogue,
                                  true};

constexpr ArrowShapeRule kElementPoints{4, 4, quolRendererStatusPoint4, 45};
constexpr ArrowShapeRule kFeaturePoints{4, 4, quolRendererStatusPoint4, 90};
// With the fourth point 40 units off the arc, the half-width is 20.
constexpr double kHalfWidthShare = 0.5;  // of the fourth point's distance from the arc
// A half-width of 20 puts the apex 13.2 units back from the tip.
constexpr double kInnerApex = 0.66;      // of the half-width behind the tip
constexpr double kSampleBow = 0.05;   // of the reference width

// Four points of the shape, from its start or its end.
struct FourPoints {
  XY v0, v1, v2, v3;
};
// Takes v0 to v3 in drawing order. Of six vertices, `last` picks indices 2 to 5, otherwise 0 to 3.
// The size check must come first, because size() - 4 is unsigned and would wrap round for a
// shorter shape.
FourPoints FourOf(IGeometry* shape, bool last) {
  const std::vector<XY> vertices = shapes::VerticesOf(shape);
  if (vertices.size() < 4) platform::ThrowIfFailed(E_POINTER);
  const size_t first = last ? vertices.size() - 4 : 0;
  return {vertices[first], vertices[first + 1], vertices[first + 2], vertices[first + 3]};
}

}  // namespace

SwoopArrows::SwoopArrows() : FamilyRenderer(kSwoopArrowsSpec) {}

void SwoopArrows::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<SwoopArrows> kDispatch[] = {
      {L"OLAGM-", &SwoopArrows::ConstructMainAxisAttackArrow},
      {L"OLAGS-", &SwoopArrows::ConstructSupportAxisAttackArrow},
      {L"OLKGS-", &SwoopArrows::ConstructSupportAttackArrow},
      {L"OLKGM-", &SwoopArrows::ConstructMainAttackArrow},
      {L"PA----", &SwoopArrows::ConstructFeintAxis},
      {L"PF----", &SwoopArrows::ConstructFeintAttack},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool SwoopArrows::AcceptsShape(IGeometry* shape, bool feature, quolRendererStatusEnum* status) {
  return AcceptsArrowShape(shape, feature ? kFeaturePoints : kElementPoints, status);
}

CComPtr<IGeometry> SwoopArrows::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  const std::vector<XY> three =
      shapes::VerticesOf(RendererHelper::Construct3PointPolyline(referenceBounds, location, VARIANT_FALSE));
  // The second point off the middle of the first leg, to its left: through the middle itself the shaft would
  // be straight and the last leg would turn 45 degrees from it, which an element may not.
  double width = 0;
  Required(referenceBounds)->get_Width(&width);
  // For a first leg from (0, 0) to (100, 0) and a reference width of 100, this gives (50, 5).
  const XY through = 0.5 * (three[0] + three[1]) + kSampleBow * width * shapes::LeftOf(shapes::Unit(three[1] - three[0]));
  // The order matters: start, point on the arc, tip, then the width point, as FourOf reads them
  // back. The sample's third point thus becomes v3.
  return shapes::PolylineOf({{three[0], through, three[1], three[2]}});
}

void SwoopArrows::AddLabels(const Construction& c, const shapes::ThreePointArc& arc, XY tail) const {
  // Direction(0) is the tangent where the arc starts, so the text follows the shaft's first
  // direction and not the straight line to the tip.
  shapes::AddTailLabels(m_ipTextFactory, tail, arc.Direction(0), arc.Length(), c.symbolId, c.parts, c.symbols,
                        c.texts.name, c.texts.dtg, m_sLocation, m_dProjectedTextSize);
}

// Appends parts as well as returning the axis, so call it once per drawing; a second call would
// draw the outline and labels twice.
shapes::SwoopedAxis SwoopArrows::AxisOf(const Construction& c, bool withInnerHead) const {
  const FourPoints p = FourOf(c.shape, true);
  shapes::SwoopedAxis axis = shapes::SwoopedAxisOf(p.v0, p.v1, p.v2, p.v3, kHalfWidthShare);
  // The inner V runs from one head corner through the apex to the other. It joins the outline as a
  // further path, before the outline is appended, so both are one part in one symbol.
  if (withInnerHead)
    shapes::AddPath(axis.outline, {axis.cornerL, p.v2 - kInnerApex * axis.halfWidth * axis.t, axis.cornerR});
  shapes::AppendShape(c.parts, c.symbols, shapes::AsGeometry(axis.outline), shapes::ArrowLine(c.symbolId));
  AddLabels(c, axis.centre, p.v0);
  return axis;
}

void SwoopArrows::ConstructSupportAxisAttackArrow(const Construction& c) { AxisOf(c, false); }

void SwoopArrows::ConstructMainAxisAttackArrow(const Construction& c) { AxisOf(c, true); }

void SwoopArrows::ConstructFeintAxis(const Construction& c) {
  // The solid outline carries no inner head here. The chevron needs a part of its own because its
  // line symbol is dashed.
  const shapes::SwoopedAxis axis = AxisOf(c, false);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({shapes::FeintChevron(axis.barbs)}),
                      shapes::DashedArrowLine(c.symbolId));
}

// Draws nothing itself; the result has to go through AppendAttack to appear.
shapes::SwoopedAttack SwoopArrows::AttackOf(const Construction& c) const {
  const FourPoints p = FourOf(c.shape, false);
  return shapes::SwoopedAttackOf(p.v0, p.v1, p.v2, p.v3);
}

void SwoopArrows::AppendAttack(const Construction& c, const shapes::SwoopedAttack& a, bool main) const {
  // Indexed from the start to match the four points AttackOf read. AttackOf has already thrown for
  // fewer than four vertices, so v[0] and v[1] exist here.
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  if (main) {
    // The shaft ends where the inner head meets it: the arc through the same first two points to there.
    const std::vector<XY> inner = shapes::InnerHead(a.head, a.foot.at, a.t, a.foot.distance);
    CComPtr<IGeometryCollection> arrow = NewObject<IGeometryCollection>(CLSID_Polyline);
    // A new arc is built because the shaft must stop at inner[2], the inner head's middle point,
    // instead of running on to the tip.
    shapes::AddSegmentPathOf(arrow, shapes::ThreePointArc(v[0], v[1], inner[2]).Segment());
    shapes::AddPath(arrow, {a.head.barbL, a.head.tip, a.head.barbR});
    shapes::AddPath(arrow, inner);
    shapes::AppendShape(c.parts, c.symbols, shapes::AsGeometry(arrow), shapes::ArrowLine(c.symbolId));
  } else {
    shapes::AppendShape(c.parts, c.symbols, shapes::SwoopedAttackLine(a), shapes::ArrowLine(c.symbolId));
  }
  // Both kinds are labelled from the full arc, not the main attack's shortened one, so the text
  // sits the same way for either.
  AddLabels(c, a.shaft, v[0]);
}

void SwoopArrows::ConstructSupportAttackArrow(const Construction& c) { AppendAttack(c, AttackOf(c), false); }

void SwoopArrows::ConstructMainAttackArrow(const Construction& c) { AppendAttack(c, AttackOf(c), true); }

void SwoopArrows::ConstructFeintAttack(const Construction& c) {
  // Measured once and used twice, so the dashed chevron is built from the same head that was drawn
  // solid.
  const shapes::SwoopedAttack a = AttackOf(c);
  AppendAttack(c, a, false);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({shapes::FeintChevron(a.head)}),
                      shapes::DashedArrowLine(c.symbolId));
}
