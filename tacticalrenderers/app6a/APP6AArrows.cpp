// The APP-6A arrows, whose last point sets the back of the head: the aviation attack (a wavy shaft of two
// one-sided curves about a solid bow tie, "ENY" tilted on a hostile one), the direction of attack and the axis
// of advance, each straight (along the vertices) or swooped (along the arc through the first three of four
// points, or for an axis the last four). A straight axis is a double-edged body 2 d1 wide with mitred elbows
// and a head 4 d1 wide; "ENY" marks the straight ones when hostile. Labels stand behind the tail. Points in line
// draw a swooped shaft straight; a line too short for the swooped form is drawn straight.
#include <cmath>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/AviationAttackArrow.h"
#include "tacticalrenderers/shapes/ElbowedAxis.h"
#include "tacticalrenderers/shapes/SwoopedArrowBodies.h"

namespace app6aarrows {

using shapes::XY;

double AngleOf(XY u) { return std::atan2(u.y, u.x); }

// The name, date-time group and location stacked behind the tail along a guide line.
void TailLabels(IGraphicTextFactory* factory, const Construction& c, XY start, XY end, double textSize) {
  shapes::AddTailLabels(factory, start, shapes::Unit(end - start), shapes::Norm(end - start), c.symbolId, c.parts,
                        c.symbols, c.texts.name, c.texts.dtg, c.texts.location, textSize);
}

}  // namespace app6aarrows

using namespace app6aarrows;

void TacticalGraphicAPP6ARenderer::ConstructAxis(const Construction& c) {
  if (m_bUseSwoopy != VARIANT_FALSE && shapes::VerticesOf(c.shape).size() >= 4)
    ConstructSwoopedSupportAxisAttackArrow(c, true);
  else
    ConstructSupportAxisAttackArrow(c, true);
}

void TacticalGraphicAPP6ARenderer::ConstructDirectionOfAttack(const Construction& c) {
  if (m_bUseSwoopy != VARIANT_FALSE && shapes::VerticesOf(c.shape).size() >= 4)
    ConstructSwoopedSupportAttackArrow(c);
  else
    ConstructSupportAttackArrow(c);
}

void TacticalGraphicAPP6ARenderer::ConstructAviation(const Construction& c) {
  if (m_bUseSwoopy == VARIANT_FALSE) ConstructAviationArrow(c);
}

void TacticalGraphicAPP6ARenderer::ConstructAviationArrow(const Construction& c) {
  const std::vector<XY> v = shapes::VerticesOf(Required(c.shape));
  if (v.size() < 3) return;
  shapes::AppendAviationAttackArrow(m_ipTextFactory, v[0], v[1], v[2], c.symbolId, shapes::ArrowLine(c.symbolId),
                                    shapes::SolidArrowLine(c.symbolId), c.parts, c.symbols, m_dProjectedTextSize);
  TailLabels(m_ipTextFactory, c, v[0], v[1], m_dProjectedTextSize);
}

void TacticalGraphicAPP6ARenderer::ConstructSupportAttackArrow(const Construction& c) {
  const std::vector<XY> v = shapes::VerticesOf(Required(c.shape));
  if (v.size() < 3) return;
  const size_t k = v.size();
  const XY base = v[k - 3], tip = v[k - 2], back = v[k - 1];
  const XY u = shapes::Unit(tip - base);
  const shapes::Foot foot = shapes::FootOn(back, base, tip);
  const shapes::ArrowHead head = shapes::HeadAt(foot.at, u, foot.distance, tip);
  c.Add(shapes::PolylineOf({std::vector<XY>(v.begin(), v.end() - 1), {head.barbL, head.tip, head.barbR}}),
        shapes::ArrowLine(c.symbolId));
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  RendererHelper::ConstructLineENYIfNeeded(ICurvePtr(shapes::NewLine(base, tip).p), c.parts, c.symbols, affiliation,
                                           0.5 * m_dProjectedSize, 0.5);
  TailLabels(m_ipTextFactory, c, v[0], v[1], m_dProjectedTextSize);
}

void TacticalGraphicAPP6ARenderer::ConstructSwoopedSupportAttackArrow(const Construction& c) {
  const std::vector<XY> v = shapes::VerticesOf(Required(c.shape));
  if (v.size() < 4) return ConstructSupportAttackArrow(c);
  const shapes::SwoopedAttack attack = shapes::SwoopedAttackOf(v[0], v[1], v[2], v[3]);
  c.Add(shapes::SwoopedAttackLine(attack), shapes::ArrowLine(c.symbolId));
  TailLabels(m_ipTextFactory, c, v[0], v[0] + attack.shaft.Length() * attack.shaft.Direction(0.0),
             m_dProjectedTextSize);
}

void TacticalGraphicAPP6ARenderer::ConstructSupportAxisAttackArrow(const Construction& c, bool buildText) {
  const std::vector<XY> v = shapes::VerticesOf(Required(c.shape));
  if (v.size() < 3) return;
  const size_t n = v.size();
  const XY base = v[n - 3], tip = v[n - 2], back = v[n - 1];
  const XY u = shapes::Unit(tip - base), left = shapes::LeftOf(u);
  const shapes::Foot foot = shapes::FootOn(back, base, tip);
  const double d1 = foot.distance;
  const std::vector<XY> outline =
      shapes::ElbowedAxisOutline(std::vector<XY>(v.begin(), v.end() - 1), d1,
                                 {foot.at + d1 * left, foot.at + 2 * d1 * left, tip, foot.at - 2 * d1 * left,
                                  foot.at - d1 * left});
  c.Add(shapes::PolylineOf({outline}), shapes::ArrowLine(c.symbolId));
  if (!buildText) return;

  // The label follows the axis's first segment, which must be straight.
  ISegmentPtr first;
  ISegmentCollectionPtr(c.shape)->get_Segment(0, &first);
  ILinePtr guide(first);
  if (!guide) platform::ThrowIfFailed(E_POINTER);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const int incline = RendererHelper::ReturnInclination(first);
  double angle = 0;
  guide->get_Angle(&angle);
  if (incline != 1) angle += RendererHelper::kPi;
  CComBSTR label(c.texts.name);
  label.Append(L" ");
  label.Append(c.texts.dtg);
  label.Append(L" ");
  label.Append(c.texts.location);
  const BSTR lines[] = {label};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(v[0]), affiliation, c.parts, lines, 1,
                                       c.symbols, m_dProjectedTextSize, angle, incline,
                                       incline == 1 ? quolTextJustifyLeft : quolTextJustifyRight,
                                       guide, VARIANT_FALSE, 0, 0, -0.25, 0);
  if (RendererHelper::IsHostile(affiliation)) {
    for (double side : {-1.0, 1.0}) {
      const XY shift = side * d1 * left;
      RendererHelper::ConstructLineENYIfNeeded(ICurvePtr(shapes::NewLine(base + shift, tip + shift).p), c.parts,
                                               c.symbols, affiliation, 0.8 * d1, 0.4);
    }
  }
}

void TacticalGraphicAPP6ARenderer::ConstructSwoopedSupportAxisAttackArrow(const Construction& c, bool buildText) {
  const std::vector<XY> v = shapes::VerticesOf(Required(c.shape));
  if (v.size() < 4) return ConstructSupportAxisAttackArrow(c, buildText);
  const size_t n = v.size();
  const XY tail = v[n - 4];
  const shapes::SwoopedAxis axis = shapes::SwoopedAxisOf(tail, v[n - 3], v[n - 2], v[n - 1], 1.0);
  c.Add(shapes::AsGeometry(axis.outline), shapes::ArrowLine(c.symbolId));
  if (buildText)
    TailLabels(m_ipTextFactory, c, tail, tail + axis.centre.Length() * axis.centre.Direction(0.0), m_dProjectedTextSize);
}
