// The mobility areas drawn from their corners: the obstacle bypasses (a cross bar through the third corner
// joined to the base's ends, filled heads at the base, the difficulty on the bar) and the gap and crossing
// areas (two opposite sides with their ends flared outward) and the fords (the base and a parallel in heavy
// dashes, a solid zigzag across them for the difficult ford). Each draws nothing from fewer corners than it
// reads.
#include <cmath>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/msareas/MSAreas2525B.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/BypassDifficulty.h"
#include "tacticalrenderers/shapes/StackedRows.h"

using shapes::LeftOf;
using shapes::RightOf;
using shapes::XY;

namespace {

constexpr double kFlareShare = 0.2;  // of the first side
constexpr double kFordWidth = 4, kFordMark = 20, kFordGap = 6;

CComBSTR JoinedTimes(BSTR dtg, BSTR dtg1) {
  CComBSTR times(dtg ? dtg : L"");
  if (dtg1 && SysStringLen(dtg1) > 0) {
    times.Append(L" - ");
    times.Append(dtg1);
  }
  return times;
}

}  // namespace

void MSAreas2525B::ConstructEasyBypass(const Construction& c) {
  shapes::ConstructBypassDifficulty(c, m_ipTextFactory, 'E', m_sLocation, m_dProjectedTextSize);
}
void MSAreas2525B::ConstructDifficultBypass(const Construction& c) {
  shapes::ConstructBypassDifficulty(c, m_ipTextFactory, 'D', m_sLocation, m_dProjectedTextSize);
}
void MSAreas2525B::ConstructImpossibleBypass(const Construction& c) {
  shapes::ConstructBypassDifficulty(c, m_ipTextFactory, 'I', m_sLocation, m_dProjectedTextSize);
}

void MSAreas2525B::ConstructGap(const Construction& c) {
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  if (v.size() < 4) return;
  const double flare = kFlareShare * shapes::Norm(v[1] - v[0]);
  const double diagonal = flare / std::sqrt(2.0);
  // Each end of a side flared at 135 degrees to it, towards its left.
  const auto flared = [&](XY from, XY to) {
    const XY dir = shapes::Unit(to - from), left = LeftOf(dir);
    return std::vector<XY>{from + diagonal * (left - dir), from, to, to + diagonal * (left + dir)};
  };
  const std::vector<XY> first = flared(v[0], v[1]), second = flared(v[2], v[3]);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({first, second}), shapes::ArrowLine(c.symbolId));
  // The labels in rows outside the open end from the fourth corner to the first, one text height apart.
  const XY from = second.back(), to = first.front();
  const int incline = shapes::InclinationOf(from, to);
  const double t = m_dProjectedTextSize;
  const double angle = std::atan2(to.y - from.y, to.x - from.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  const CComBSTR times = JoinedTimes(c.texts.dtg, c.texts.dtg1);
  shapes::AddRowsAcross(m_ipTextFactory, c.parts, c.symbols, shapes::AffiliationOf(c.symbolId),
                        shapes::NewLine(from, to), 0.5 * (from + to), LeftOf(shapes::Unit(to - from)),
                        (incline == 1 ? 0.2 : 1.2) * t, t, {c.texts.name, times, m_sLocation}, t, angle,
                        quolTextJustifyCenter);
}

void MSAreas2525B::ConstructMinefieldGap(const Construction& c) {
  const SymbolHelper::GreenForBlack green;
  ConstructGap(c);
}

double MSAreas2525B::ConstructEasyFord(const Construction& c) {
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  if (v.size() < 3) return -1;
  const XY p0 = v[0], p1 = v[1];
  const XY right = RightOf(shapes::Unit(p1 - p0));
  const double height = shapes::FootOn(v[2], p0, p1).distance;
  // The base and its parallel on its right at the third corner's distance, heavy dashes whatever the status.
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  CComPtr<ICartographicLineSymbol> ford = SymbolHelper::MakeDashedLineSymbol(affiliation);
  ILineSymbolPtr(ford.p)->put_Width(kFordWidth);
  CComPtr<ITemplate> dashes = NewObject<ITemplate>(CLSID_Template);
  dashes->put_Interval(1);
  dashes->AddPatternElement(kFordMark, kFordGap);
  ILinePropertiesPtr properties(ford.p);
  Required(properties)->putref_Template(dashes);
  const XY q0 = p0 + height * right, q1 = p1 + height * right;
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{p0, p1}, {q0, q1}}), ford);
  // The labels in rows beyond the ford's end at the second corner, one text height apart.
  const int incline = shapes::InclinationOf(p1, q1);
  const double t = m_dProjectedTextSize;
  const double angle = std::atan2(q1.y - p1.y, q1.x - p1.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  const CComBSTR times = JoinedTimes(c.texts.dtg, c.texts.dtg1);
  shapes::AddRowsAcross(m_ipTextFactory, c.parts, c.symbols, affiliation, shapes::NewLine(p1, q1), 0.5 * (p1 + q1),
                        LeftOf(shapes::Unit(q1 - p1)), (incline == 1 ? 0.2 : 1.2) * t, t,
                        {c.texts.name, times, m_sLocation}, t, angle, quolTextJustifyCenter);
  return height;
}

void MSAreas2525B::ConstructEasyFordOnly(const Construction& c) { ConstructEasyFord(c); }

void MSAreas2525B::ConstructDifficultFord(const Construction& c) {
  const double height = ConstructEasyFord(c);
  if (height < 0) return;
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  const XY right = RightOf(shapes::Unit(v[1] - v[0]));
  // A solid zigzag across both lines along the axis from the base's middle, overshooting each by 1/13.
  const XY middle = 0.5 * (v[0] + v[1]);
  const XY across = RightOf(right);  // the right of the axis, which runs along `right`
  std::vector<XY> zigzag;
  for (int k = -1; k <= 14; ++k)
    zigzag.push_back(middle + (k / 13.0) * height * right + ((k + 1) % 2 == 0 ? 1.0 : -1.0) * 0.1 * height * across);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({zigzag}),
                      shapes::SolidArrowLine(c.symbolId));
}
