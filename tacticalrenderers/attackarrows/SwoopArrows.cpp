#include "tacticalrenderers/attackarrows/SwoopArrows.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/attackarrows/ArrowAcceptance.h"
#include "tacticalrenderers/framework/HostObjects.h"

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
constexpr double kWaist = 0.65;       // of the half-width at the second point
constexpr double kInnerApex = 0.66;   // of the half-width behind the tip
constexpr double kSampleBow = 0.05;   // of the reference width

// Four points of the shape, from its start or its end.
struct FourPoints {
  XY v0, v1, v2, v3;
};
FourPoints FourOf(IGeometry* shape, bool last) {
  const std::vector<XY> vertices = shapes::VerticesOf(shape);
  if (vertices.size() < 4) platform::ThrowIfFailed(E_POINTER);
  const size_t first = last ? vertices.size() - 4 : 0;
  return {vertices[first], vertices[first + 1], vertices[first + 2], vertices[first + 3]};
}

void AddArcPath(IGeometryCollection* polyline, const shapes::ThreePointArc& arc) {
  shapes::AddSegmentPathOf(polyline, arc.Segment());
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
  const XY through = 0.5 * (three[0] + three[1]) + kSampleBow * width * shapes::LeftOf(shapes::Unit(three[1] - three[0]));
  return shapes::PolylineOf({{three[0], through, three[1], three[2]}});
}

void SwoopArrows::AddLabels(const Construction& c, const shapes::ThreePointArc& arc, XY tail) const {
  shapes::AddTailLabels(m_ipTextFactory, tail, arc.Direction(0), arc.Length(), c.symbolId, c.parts, c.symbols,
                        c.texts.name, c.texts.dtg, m_sLocation, m_dProjectedTextSize);
}

SwoopArrows::Axis SwoopArrows::AxisOf(const Construction& c, bool withInnerHead) const {
  const FourPoints p = FourOf(c.shape, true);
  const shapes::ThreePointArc centre(p.v0, p.v1, p.v2);
  Axis axis;
  axis.h = centre.DistanceTo(p.v3) / 2;
  const double r1 = centre.FractionNearest(p.v1), length = centre.Length();
  const XY left0 = shapes::LeftOf(centre.Direction(0)), leftWaist = shapes::LeftOf(centre.Direction(r1));
  axis.t = centre.Direction(1);
  const XY foot = shapes::FootOn(p.v3, p.v2 - length * axis.t, p.v2).at, leftEnd = shapes::LeftOf(axis.t);
  axis.cornerL = foot + axis.h * leftEnd;
  axis.cornerR = foot - axis.h * leftEnd;
  axis.barbs = {foot + 2 * axis.h * leftEnd, p.v2, foot - 2 * axis.h * leftEnd};
  const XY waist = centre.At(r1);
  CComPtr<IGeometryCollection> outline = NewObject<IGeometryCollection>(CLSID_Polyline);
  AddArcPath(outline, shapes::ThreePointArc(p.v0 + axis.h * left0, waist + kWaist * axis.h * leftWaist, axis.cornerL));
  AddArcPath(outline, shapes::ThreePointArc(p.v0 - axis.h * left0, waist - kWaist * axis.h * leftWaist, axis.cornerR));
  shapes::AddPath(outline, {axis.cornerL, axis.barbs.barbL, p.v2, axis.barbs.barbR, axis.cornerR});
  if (withInnerHead) shapes::AddPath(outline, {axis.cornerL, p.v2 - kInnerApex * axis.h * axis.t, axis.cornerR});
  axis.outline = shapes::AsGeometry(outline);
  shapes::AppendShape(c.parts, c.symbols, axis.outline, shapes::ArrowLine(c.symbolId));
  AddLabels(c, centre, p.v0);
  return axis;
}

void SwoopArrows::ConstructSupportAxisAttackArrow(const Construction& c) { AxisOf(c, false); }

void SwoopArrows::ConstructMainAxisAttackArrow(const Construction& c) { AxisOf(c, true); }

void SwoopArrows::ConstructFeintAxis(const Construction& c) {
  const Axis axis = AxisOf(c, false);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({shapes::FeintChevron(axis.barbs)}),
                      shapes::DashedArrowLine(c.symbolId));
}

SwoopArrows::Attack SwoopArrows::AttackOf(const Construction& c) const {
  const FourPoints p = FourOf(c.shape, false);
  const shapes::ThreePointArc shaft(p.v0, p.v1, p.v2);
  Attack a{p.v0, p.v1, p.v2, shaft.Direction(1), {}, {}};
  a.foot = shapes::FootOn(p.v3, p.v2 - shaft.Length() * a.t, p.v2);
  a.head = shapes::HeadAt(a.foot.at, a.t, a.foot.distance, p.v2);
  return a;
}

void SwoopArrows::AppendAttack(const Construction& c, const Attack& a, bool main) const {
  const shapes::ThreePointArc shaft(a.from, a.through, a.tip);
  CComPtr<IGeometryCollection> arrow = NewObject<IGeometryCollection>(CLSID_Polyline);
  if (main) {
    // The shaft ends where the inner head meets it: the arc through the same first two points to there.
    const std::vector<XY> inner = shapes::InnerHead(a.head, a.foot.at, a.t, a.foot.distance);
    AddArcPath(arrow, shapes::ThreePointArc(a.from, a.through, inner[2]));
    shapes::AddPath(arrow, {a.head.barbL, a.head.tip, a.head.barbR});
    shapes::AddPath(arrow, inner);
  } else {
    AddArcPath(arrow, shaft);
    shapes::AddPath(arrow, {a.head.barbL, a.head.tip, a.head.barbR});
  }
  shapes::AppendShape(c.parts, c.symbols, shapes::AsGeometry(arrow), shapes::ArrowLine(c.symbolId));
  AddLabels(c, shaft, a.from);
}

void SwoopArrows::ConstructSupportAttackArrow(const Construction& c) { AppendAttack(c, AttackOf(c), false); }

void SwoopArrows::ConstructMainAttackArrow(const Construction& c) { AppendAttack(c, AttackOf(c), true); }

void SwoopArrows::ConstructFeintAttack(const Construction& c) {
  const Attack a = AttackOf(c);
  AppendAttack(c, a, false);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({shapes::FeintChevron(a.head)}),
                      shapes::DashedArrowLine(c.symbolId));
}
