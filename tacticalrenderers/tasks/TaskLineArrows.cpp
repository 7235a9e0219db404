// The task lines of arrows and bars: fix (a zigzag shaft), delay, retirement and withdraw (an arrow with a
// curled tail and the letter in a gap), disrupt (three graded arrows off a base line), block (a broken stem
// off a base line), relief in place (two legs joined by a turn) and counterattack (an axis outline, by fire
// with a bracket and a small head). Each refuses, before appending anything, a shape with fewer vertices than
// it reads.
#include <cmath>
#include <cwchar>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/ElbowedAxis.h"
#include "tacticalrenderers/tasks/TaskLines2525B.h"

using shapes::RightOf;
using shapes::Turned;
using shapes::XY;

namespace {

double TaskDirection(XY from, XY to) { return std::atan2(to.y - from.y, to.x - from.x); }
double TaskUpright(double angle, int incline) { return incline == 1 ? angle : angle + RendererHelper::kPi; }

std::vector<XY> TaskVertices(IGeometry* shape, size_t count) {
  std::vector<XY> vertices = shapes::VerticesOf(shape);
  if (vertices.size() < count) vertices.clear();
  return vertices;
}

ISegmentPtr TaskSegment(XY from, XY to) { return ISegmentPtr(shapes::NewLine(from, to).p); }

}  // namespace

void TaskLines2525B::ConstructFix(const Construction& c) {
  const std::vector<XY> vertices = TaskVertices(c.shape, 2);
  if (vertices.empty()) return;
  const XY a = vertices[0], b = vertices[1];
  const double length = shapes::Norm(b - a);
  const XY u = shapes::Unit(b - a);
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  const auto at = [&](double share) { return a + share * length * u; };
  const double turn = shapes::Radians(60), arm = 0.125 * length;
  // The zigzag over the middle half: four peaks, left, right, left, right.
  shapes::AppendShape(c.parts, c.symbols,
                      shapes::PolylineOf({{a, at(0.25), at(0.25) + arm * Turned(u, turn),
                                           at(0.375) + arm * Turned(u, -turn), at(0.5) + arm * Turned(u, turn),
                                           at(0.625) + arm * Turned(u, -turn), at(0.75), b}}),
                      line);
  shapes::AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead2(shapes::NewLine(a, b), 0.15 * length),
                      line);
  // The labels beyond the tail end, upright.
  const int incline = shapes::InclinationOf(a, b);
  const BSTR texts[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(a), shapes::AffiliationOf(c.symbolId),
                                       c.parts, texts, 3, c.symbols, m_dProjectedTextSize,
                                       TaskUpright(TaskDirection(a, b), incline), incline,
                                       incline == 1 ? quolTextJustifyLeft : quolTextJustifyRight,
                                       shapes::NewLine(b, a), 0, 0.25, 0, 0, 0);
}

void TaskLines2525B::ConstructDelay(const Construction& c) { ConstructDelayAction(c, L"D"); }
void TaskLines2525B::ConstructRetirement(const Construction& c) { ConstructDelayAction(c, L"R"); }
void TaskLines2525B::ConstructWithdraw(const Construction& c) { ConstructDelayAction(c, L"W"); }
void TaskLines2525B::ConstructWithdrawUnderPressure(const Construction& c) { ConstructDelayAction(c, L"WP"); }

void TaskLines2525B::ConstructDelayAction(const Construction& c, const wchar_t* letter) const {
  const std::vector<XY> vertices = TaskVertices(c.shape, 4);
  if (vertices.empty()) return;
  const XY p1 = vertices[0], p2 = vertices[1], p3 = vertices[2], p4 = vertices[3];
  const double length = shapes::Norm(p1 - p2), letters = double(std::wcslen(letter));
  const XY u = shapes::Unit(p1 - p2);
  const auto at = [&](double share) { return p2 + share * length * u; };
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  // The tail curled from the fourth point through the third to the second, the shaft on to the middle; the
  // gap of a tenth of the length per letter; the rest of the shaft to the head at the first point.
  CComPtr<IGeometry> arrow =
      shapes::PolylineOfSegments({shapes::ThreePointArc(p4, p3, p2).Segment(), TaskSegment(p2, at(0.5))});
  shapes::AddPath(IGeometryCollectionPtr(arrow.p), {at(0.5 + 0.1 * letters), p1});
  shapes::AppendShape(c.parts, c.symbols, arrow, line);
  shapes::AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead2(shapes::NewLine(p1, p2), 0.1 * length),
                      line);
  // The letter in the gap, a tenth of the length high; the labels stacked on the other side of the shaft.
  const int incline = shapes::InclinationOf(p2, p1);
  const double angle = TaskUpright(TaskDirection(p2, p1), incline);
  const XY middle = at(0.5 + 0.05 * letters), side = incline * RightOf(u);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId), text(letter);
  const BSTR letterRow[] = {text};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(middle + 0.05 * length * side), affiliation,
                                       c.parts, letterRow, 1, c.symbols, 0.1 * length, angle, incline,
                                       quolTextJustifyCenter, nullptr, 0, 0, 0, 0, 0);
  StackAcross(c, shapes::NewLine(p2, p1), middle, -1.0 * side, 0.05 * length, m_dProjectedTextSize,
              {m_sLocation, c.texts.dtg, c.texts.name}, angle, quolTextJustifyCenter);
}

void TaskLines2525B::ConstructDisrupt(const Construction& c) {
  const std::vector<XY> vertices = TaskVertices(c.shape, 3);
  if (vertices.empty()) return;
  const XY p1 = vertices[0], p2 = vertices[1], p3 = vertices[2];
  const XY n = RightOf(shapes::Unit(p2 - p1));
  const double reach = shapes::Norm(p3 - p2);
  // The arrows stand on the side of the third point; on the base line's own line, on the left.
  const double side =
      shapes::Norm(p2 - reach * n - p3) > shapes::Norm(p2 + reach * n - p3) ? 1.0 : -1.0;
  const XY a = p2 + side * reach * n, d = p1 + side * 0.7 * reach * n, m = 0.5 * (p1 + p2);
  const XY back = m - side * 0.1 * reach * n, e = m + side * 0.85 * reach * n;
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{a, p2, p1, d}, {back, e}}), line);
  for (const auto& [tip, toward] : {std::pair{a, p2}, std::pair{e, back}, std::pair{d, p1}})
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHead2(shapes::NewLine(tip, toward), 0.15 * reach), line);
  const int incline = shapes::InclinationOf(p1, p2);
  const BSTR texts[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(p1), shapes::AffiliationOf(c.symbolId),
                                       c.parts, texts, 3, c.symbols, m_dProjectedTextSize,
                                       TaskUpright(TaskDirection(p1, p2), incline), incline,
                                       incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft,
                                       shapes::NewLine(p1, p2), 0, 0.25, 0, 0, 0);
}

void TaskLines2525B::ConstructBlock(const Construction& c) {
  const std::vector<XY> vertices = TaskVertices(c.shape, 3);
  if (vertices.empty()) return;
  const XY p1 = vertices[0], p2 = vertices[1], p3 = vertices[2];
  const XY q = vertices.back(), beforeQ = vertices[vertices.size() - 2];
  const XY n = RightOf(shapes::Unit(p2 - p1)), m = 0.5 * (p1 + p2);
  const double reach = shapes::Norm(q - beforeQ);
  // The stem square to the base line from its middle, on the side of the last point (ties: the left).
  const XY end = shapes::Norm(m - reach * n - q) > shapes::Norm(m + reach * n - q) ? m + reach * n : m - reach * n;
  const XY us = shapes::Unit(end - m);
  const auto at = [&](double share) { return m + share * (end - m); };
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{p1, p2}, {m, at(0.45)}, {at(0.55), end}}),
                      shapes::ArrowLine(c.symbolId));
  const int incline = shapes::InclinationOf(m, end);
  const double angle = TaskDirection(m, end);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId), letter(L"B");
  const BSTR letterRow[] = {letter};
  RendererHelper::ConstructStackedText(
      m_ipTextFactory, shapes::NewPoint(at(incline == 1 ? 0.47 : 0.53) + incline * 0.05 * reach * RightOf(us)),
      affiliation, c.parts, letterRow, 1, c.symbols, 0.1 * reach, TaskUpright(angle, incline), incline,
      quolTextJustifyLeft, nullptr, 0, 0, 0, 0, 0);
  // The labels beyond the stem's end, turned by the second segment.
  const int endIncline = shapes::InclinationOf(p2, p3);
  const BSTR texts[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(end), affiliation, c.parts, texts, 3,
                                       c.symbols, m_dProjectedTextSize, TaskUpright(angle, endIncline), endIncline,
                                       endIncline == 1 ? quolTextJustifyLeft : quolTextJustifyRight,
                                       shapes::NewLine(end, m), 0, 0.25, 0, 0, 0);
}

void TaskLines2525B::ConstructRIP(const Construction& c) {
  std::vector<XY> given = TaskVertices(c.shape, 4);
  if (given.empty()) return;
  // Taken from the last point placed; the control shape itself stays as it is.
  const std::vector<XY> p(given.rbegin(), given.rend());
  XY p1 = p[0], p2 = p[1], p3 = p[2], p4 = p[3], p5 = p.size() > 4 ? p[4] : p[3];
  if (p.size() == 4) {
    // A semicircle on the chord from the second point to the third, bulging away from the first.
    const XY middle = 0.5 * (p2 + p3);
    const double half = 0.5 * shapes::Norm(p3 - p2);
    const XY n = RightOf(shapes::Unit(p3 - p2));
    const XY right = middle + half * n, left = middle - half * n;
    p5 = p4;
    p4 = p3;
    p3 = shapes::Norm(right - p1) > shapes::Norm(left - p1) ? right : left;
  }
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  shapes::AppendShape(c.parts, c.symbols,
                      shapes::PolylineOfSegments(
                          {TaskSegment(p1, p2), shapes::ThreePointArc(p2, p3, p4).Segment(), TaskSegment(p4, p5)}),
                      line);
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructArrowHead2(shapes::NewLine(p2, p1), 0.1 * shapes::Norm(p2 - p1)), line);
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructArrowHead2(shapes::NewLine(p5, p4), 0.1 * shapes::Norm(p5 - p4)), line);
  // "RIP" between the legs, 0.3 of the distance between their middles high.
  const XY firstMiddle = 0.5 * (p1 + p2), lastMiddle = 0.5 * (p4 + p5);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId), rip(L"RIP");
  const BSTR ripRow[] = {rip};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(0.5 * (firstMiddle + lastMiddle)),
                                       affiliation, c.parts, ripRow, 1, c.symbols,
                                       0.3 * shapes::Norm(lastMiddle - firstMiddle), 0, 1, quolTextJustifyCenter,
                                       nullptr, 0, 0, 0, -0.5, 0);
  // The labels outside along the leg that the turn's sense and the legs' directions choose.
  const bool counterClockwise = (p3.x - p2.x) * (p4.y - p3.y) - (p3.y - p2.y) * (p4.x - p3.x) > 0;
  const bool firstRightward = shapes::InclinationOf(p1, p2) == 1, lastRightward = shapes::InclinationOf(p4, p5) == 1;
  XY from = p4, to = p5;
  if (counterClockwise ? firstRightward : lastRightward) from = p1, to = p2;
  if (!counterClockwise) std::swap(from, to);
  const int incline = shapes::InclinationOf(from, to);
  StackAcross(c, shapes::NewLine(from, to), 0.5 * (from + to), incline * RightOf(shapes::Unit(to - from)),
              1.1 * m_dProjectedTextSize, 1.1 * m_dProjectedTextSize, {c.texts.name, c.texts.dtg, m_sLocation},
              TaskUpright(TaskDirection(from, to), incline), quolTextJustifyCenter);
}

void TaskLines2525B::ConstructCounterattack(const Construction& c) { ConstructCATK(c, false); }
void TaskLines2525B::ConstructCounterattackByFire(const Construction& c) { ConstructCATK(c, true); }

void TaskLines2525B::ConstructCATK(const Construction& c, bool byFire) const {
  const std::vector<XY> v = TaskVertices(c.shape, 3);
  if (v.empty()) return;
  const size_t count = v.size();
  const XY a = v[count - 3], b = v[count - 2];
  const double leg = shapes::Norm(b - a);
  const XY u = shapes::Unit(b - a), n = RightOf(u);
  // By fire the head and the width point move back by 0.15 of the last leg.
  const XY tip = byFire ? b - 0.15 * leg * u : b, width = byFire ? v[count - 1] - 0.15 * leg * u : v[count - 1];
  const double w = shapes::FootOn(width, a, b).distance;
  const XY q = shapes::FootOn(width, a, tip).at;
  const std::vector<XY> outline = shapes::ElbowedAxisOutline(
      std::vector<XY>(v.begin(), v.end() - 1), w, {q - w * n, q - 2 * w * n, tip, q + 2 * w * n, q + w * n});
  const CComPtr<ILineSymbol> dashed = shapes::DashedArrowLine(c.symbolId);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({outline}), dashed);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  if (byFire) {
    const auto at = [&](double share, double offset) { return a + share * leg * u + offset * n; };
    shapes::AppendShape(c.parts, c.symbols,
                        shapes::PolylineOf({{at(0.85, 1.5 * w), at(0.9, 1.125 * w), at(0.9, -1.125 * w),
                                             at(0.85, -1.5 * w)},
                                            {at(0.9, 0), b}}),
                        dashed);
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHead2(shapes::NewLine(b, at(0.9, 0)), 0.04 * leg),
                        shapes::SolidArrowLine(c.symbolId));
  }
  // "CATK" in the last leg, as high as the half-width; the labels behind the tail.
  const int incline = shapes::InclinationOf(a, b);
  CComPtr<ILine> guide = shapes::NewLine(a, tip);
  const CComBSTR catk(L"CATK");
  const BSTR catkRow[] = {catk};
  RendererHelper::ConstructStackedText2(m_ipTextFactory, shapes::NewPoint(0.5 * (a + tip) + 0.5 * w * incline * n),
                                        affiliation, c.parts, catkRow, 1, c.symbols, w,
                                        TaskUpright(TaskDirection(a, b), incline), incline, quolTextJustifyCenter, guide, 0, 0.5,
                                        0, 0, false, 0, false);
  const int tailIncline = shapes::InclinationOf(v[0], v[1]);
  const BSTR texts[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructStackedText2(m_ipTextFactory, shapes::NewPoint(v[0]), affiliation, c.parts, texts, 3,
                                        c.symbols, m_dProjectedTextSize, TaskUpright(TaskDirection(v[0], v[1]), tailIncline),
                                        tailIncline, tailIncline == 1 ? quolTextJustifyRight : quolTextJustifyLeft,
                                        shapes::NewLine(v[0], v[1]), 0, 0.25, 0, 0, false, 0, false);
}
