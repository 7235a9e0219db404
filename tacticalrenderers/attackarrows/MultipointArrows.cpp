/*
 * Draws attack arrows whose shaft may bend any number of times. The last vertex isn't part of the
 * shaft: ArrowOf splits it off and uses it to set the head's start and width on the final leg.
 * Builders take the resulting Arrow, form paths from its shaft and head or from AxisOutline, and
 * pass them to AppendWithLabels, which appends one polyline and the tail labels. Feints then add a
 * dashed chevron as a second shape.
 */
#include "tacticalrenderers/attackarrows/MultipointArrows.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/attackarrows/ArrowAcceptance.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ElbowedAxis.h"

extern const std::string_view kMultipointArrowsCatalogue;

using shapes::XY;

namespace {

const FamilySpec kMultipointArrowsSpec{&CLSID_MultipointArrows,
                                       L"Multipoint Arrows",
                                       L"Multipoint axis of advance and direction of attack arrows.",
                                       L"vexoMarvenn.MultipointArrows",
                                       "vexoMarvenn.TacticalLines",
                                       vexoGeometryPolyline,
                                       kMultipointArrowsCatalogue,
                                       true};

// A maximum of 0 lifts the upper limit; three points are a shaft of one segment plus the width
// point.
constexpr ArrowShapeRule kThreeOrMorePoints{3, 0, quolRendererStatusPoint3, 90};

constexpr double kShaftBowTieFrom = 0.45, kShaftBowTieTo = 0.55, kShaftBowTieHalf = 0.05;  // of each shaft segment

// The sample's points, in widths and heights of the reference bounds from the location.
struct FivePointSample {
  double x, y;
};
// The last entry is the width point, slightly back from the tip. In bounds of 100 by 100 it lies
// 3.5 left of the tip, about 2.5 off the sloping final leg.
constexpr FivePointSample kFivePointSample[] = {{-0.2, 0}, {-0.1, 0.1}, {0.1, -0.1}, {0.2, 0}, {0.165, 0}};

}  // namespace

MultipointArrows::MultipointArrows() : FamilyRenderer(kMultipointArrowsSpec) {}

void MultipointArrows::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<MultipointArrows> kDispatch[] = {
      {L"OLAGM-", &MultipointArrows::ConstructMainAxisAttackArrow},
      {L"OLAGS-", &MultipointArrows::ConstructSupportAxisAttackArrow},
      {L"OLKA--", &MultipointArrows::ConstructAviationArrow},
      {L"OLKGS-", &MultipointArrows::ConstructSupportAttackArrow},
      {L"OLKGM-", &MultipointArrows::ConstructMainAttackArrow},
      {L"PA----", &MultipointArrows::ConstructFeintAxis},
      {L"PF----", &MultipointArrows::ConstructFeintAttack},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool MultipointArrows::AcceptsShape(IGeometry* shape, bool, quolRendererStatusEnum* status) {
  return AcceptsArrowShape(shape, kThreeOrMorePoints, status);
}

// Width and height scale separately, so the sample stretches with the bounds: in 1000 by 500 the
// second point lies 100 left of the location and 50 above it.
CComPtr<IGeometry> MultipointArrows::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  double width = 0, height = 0;
  Required(referenceBounds)->get_Width(&width);
  referenceBounds->get_Height(&height);
  const XY at = shapes::CoordsOf(location);
  std::vector<XY> path;
  for (const FivePointSample& point : kFivePointSample) path.push_back({at.x + point.x * width, at.y + point.y * height});
  return shapes::PolylineOf({path});
}

MultipointArrows::Arrow MultipointArrows::ArrowOf(const Construction& c) const {
  Arrow arrow;
  arrow.shaft = shapes::VerticesOf(c.shape);
  // Checked before the pop below, so at least two shaft points remain and size() - 2 can't wrap
  // round.
  if (arrow.shaft.size() < 3) platform::ThrowIfFailed(E_POINTER);
  const XY width = arrow.shaft.back();
  arrow.shaft.pop_back();
  const XY tip = arrow.shaft.back(), before = arrow.shaft[arrow.shaft.size() - 2];
  arrow.u = shapes::Unit(tip - before);
  // Measured against the final leg alone; earlier bends have no effect on the head's size or
  // place.
  arrow.foot = shapes::FootOn(width, before, tip);
  arrow.head = shapes::HeadAt(arrow.foot.at, arrow.u, arrow.foot.distance, tip);
  return arrow;
}

void MultipointArrows::AppendWithLabels(const Construction& c, const std::vector<std::vector<XY>>& paths) const {
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf(paths), shapes::ArrowLine(c.symbolId));
  // Reads the original shape and not the builder's paths, so a shortened or split shaft doesn't
  // move the labels.
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  shapes::AddTailLabels(m_ipTextFactory, vertices[0], shapes::Unit(vertices[1] - vertices[0]),
                        shapes::Norm(vertices[1] - vertices[0]), c.symbolId, c.parts, c.symbols, c.texts.name,
                        c.texts.dtg, m_sLocation, m_dProjectedTextSize);
}

std::vector<XY> MultipointArrows::AxisOutline(const Arrow& arrow) const {
  const double h = arrow.foot.distance / 2;
  const XY leftS = shapes::LeftOf(arrow.u), f = arrow.foot.at;
  // The five head points go in the middle, with the neck points at half the barbs' distance from
  // the foot. The indexing in ConstructMainAxisAttackArrow depends on this order.
  return shapes::ElbowedAxisOutline(arrow.shaft, h,
                                    {f + h * leftS, arrow.head.barbL, arrow.head.tip, arrow.head.barbR, f - h * leftS});
}

void MultipointArrows::ConstructSupportAxisAttackArrow(const Construction& c) {
  AppendWithLabels(c, {AxisOutline(ArrowOf(c))});
}

void MultipointArrows::ConstructMainAxisAttackArrow(const Construction& c) {
  const Arrow arrow = ArrowOf(c);
  const std::vector<XY> outline = AxisOutline(arrow);
  // The tip is the middle point, as both sides of the body have equally many points. With a
  // two-point shaft the outline has seven, so the tip is 3 and the necks are 1 and 5.
  const size_t tip = outline.size() / 2;
  const double h = arrow.foot.distance / 2;
  // The inner chevron joins the two necks through an apex set back from the tip by half the width
  // point's distance.
  AppendWithLabels(c, {outline, {outline[tip - 2], arrow.head.tip - h * arrow.u, outline[tip + 2]}});
}

void MultipointArrows::ConstructFeintAxis(const Construction& c) {
  const Arrow arrow = ArrowOf(c);
  AppendWithLabels(c, {AxisOutline(arrow)});
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({shapes::FeintChevron(arrow.head)}),
                      shapes::DashedArrowLine(c.symbolId));
}

void MultipointArrows::ConstructSupportAttackArrow(const Construction& c) {
  const Arrow arrow = ArrowOf(c);
  // The shaft goes in whole, so its bends are kept and it runs up to the tip.
  AppendWithLabels(c, {arrow.shaft, {arrow.head.barbL, arrow.head.tip, arrow.head.barbR}});
}

void MultipointArrows::ConstructMainAttackArrow(const Construction& c) {
  // A modifiable copy, because the shaft's end is moved below; the outer head keeps the original
  // tip.
  Arrow arrow = ArrowOf(c);
  const std::vector<XY> inner = shapes::InnerHead(arrow.head, arrow.foot.at, arrow.u, arrow.foot.distance);
  // Only the last point changes, so the final leg ends at the inner head and the earlier legs stay
  // as drawn.
  arrow.shaft.back() = inner[2];
  AppendWithLabels(c, {arrow.shaft, {arrow.head.barbL, arrow.head.tip, arrow.head.barbR}, inner});
}

void MultipointArrows::ConstructAviationArrow(const Construction& c) {
  const Arrow arrow = ArrowOf(c);
  std::vector<std::vector<XY>> paths;
  // Every leg of the shaft gets its own bow-tie, sized by that leg's length, so long legs carry
  // larger ones.
  for (size_t k = 0; k + 1 < arrow.shaft.size(); ++k) {
    const XY p = arrow.shaft[k], q = arrow.shaft[k + 1];
    const XY g1 = p + kShaftBowTieFrom * (q - p), g2 = p + kShaftBowTieTo * (q - p);
    const XY side = kShaftBowTieHalf * shapes::Norm(q - p) * shapes::LeftOf(shapes::Unit(q - p));
    paths.push_back({p, g1});
    paths.push_back({g2, q});
    // Order matters: the sides swap between the ends, which crosses the long edges. A leg from (0,
    // 0) to (100, 0) gives (45, -5), (45, 5), (55, -5), (55, 5) and back to the start, filling the
    // gap left between g1 and g2.
    paths.push_back({g1 - side, g1 + side, g2 - side, g2 + side, g1 - side});
  }
  // Added once after the loop, since the head belongs to the final leg alone.
  paths.push_back({arrow.head.barbL, arrow.head.tip, arrow.head.barbR});
  AppendWithLabels(c, paths);
}

void MultipointArrows::ConstructFeintAttack(const Construction& c) {
  const Arrow arrow = ArrowOf(c);
  AppendWithLabels(c, {arrow.shaft, {arrow.head.barbL, arrow.head.tip, arrow.head.barbR}});
  // A second shape because its symbol is dashed; the solid shaft, head and labels are already in
  // place.
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({shapes::FeintChevron(arrow.head)}),
                      shapes::DashedArrowLine(c.symbolId));
}
