// The task lines drawn from their first two to four vertices: follow and assume or support (an arrow with a
// box tail), the arc tasks isolate, occupy, retain and secure (a circle open over 22 degrees), and seize (a
// circle round the first point and an arrowed arc from it). The figures scale with their control points, the
// labels with the text size.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/StackedRows.h"
#include "tacticalrenderers/tasks/TaskLines2525B.h"

using shapes::RightOf;
using shapes::Turned;
using shapes::XY;

namespace {

constexpr double kArcGap = 0.3839724354387525;  // the open part of the arc tasks' circle, 22 degrees

}  // namespace

void TaskLines2525B::ConstructFollowAssume(const Construction& c) { ConstructFollow(c, false); }
void TaskLines2525B::ConstructFollowSupport(const Construction& c) { ConstructFollow(c, true); }

void TaskLines2525B::ConstructFollow(const Construction& c, bool support) const {
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  if (vertices.size() < 2) platform::ThrowIfFailed(E_POINTER);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const XY p1 = vertices[0], p2 = vertices[1];
  const double length = shapes::Norm(p2 - p1);
  const XY u = shapes::Unit(p2 - p1), side = RightOf(u);
  const auto at = [&](double share) { return p1 + share * length * u; };
  const XY a = at(0.05), b = at(0.65), tailStart = at(0.70), end = support ? at(0.95) : p2;
  // The shaft: dashed for follow and assume whatever the status, solid for follow and support.
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{a, b}}),
                      support ? shapes::SolidArrowLine(c.symbolId) : shapes::DashedArrowLine(c.symbolId));
  const CComPtr<ILineSymbol> outline = shapes::ArrowLine(c.symbolId);
  if (support) {
    shapes::AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead(shapes::NewLine(p1, b), 0.1 * length),
                        SymbolHelper::MakeSimpleFillSymbol(affiliation));
  } else {
    // A hollow head: two nested chevrons joined at their arm ends.
    const CComPtr<IGeometry> inner = RendererHelper::ConstructArrowHead2(shapes::NewLine(a, b), 0.1 * length);
    const CComPtr<IGeometry> outer = RendererHelper::ConstructArrowHead2(shapes::NewLine(p1, b), 0.15 * length);
    shapes::AppendShape(c.parts, c.symbols, inner, outline);
    shapes::AppendShape(c.parts, c.symbols, outer, outline);
    const std::vector<XY> in = shapes::VerticesOf(inner), out = shapes::VerticesOf(outer);
    if (in.size() == 3 && out.size() == 3)
      shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{in[0], out[0]}, {in[2], out[2]}}), outline);
  }
  // The tail: a box 0.1 of the length wide from 0.7 to the end, pointed back to the shaft's end.
  const double half = 0.05 * length;
  shapes::AppendShape(c.parts, c.symbols,
                      shapes::PolylineOf({{end, p2 + half * side, tailStart + half * side, b, tailStart - half * side,
                                           p2 - half * side, end}}),
                      outline);
  // The labels along the line from the second point back to the first, upright: the name in the tail, the
  // date-time group and location below the shaft's middle.
  CComPtr<ILine> guide = shapes::NewLine(p2, p1);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(guide.p));
  const double angle = std::atan2(p1.y - p2.y, p1.x - p2.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  const XY back = -1.0 * side;  // the right-hand side of the guide
  const double nameSize = std::min(m_dProjectedSize, 0.09 * length);
  const BSTR names[] = {c.texts.name};
  RendererHelper::ConstructStackedText2(m_ipTextFactory,
                                        shapes::NewPoint(p2 - 0.15 * length * u + incline * 0.5 * nameSize * back),
                                        affiliation, c.parts, names, 1, c.symbols, nameSize, angle, incline,
                                        quolTextJustifyCenter, guide, 0, 0.5, 0, 0, false, -1.0, false);
  StackAcross(c, guide, 0.5 * (p1 + p2), incline * back, 1.1 * m_dProjectedTextSize, 1.1 * m_dProjectedTextSize,
              {c.texts.dtg, m_sLocation}, angle, quolTextJustifyCenter);
}

void TaskLines2525B::StackAcross(const Construction& c, ILine* guide, XY foot, XY side, double first, double step,
                                 std::initializer_list<BSTR> texts, double angle,
                                 quolTextJustifyEnum justify) const {
  shapes::AddRowsAcross(m_ipTextFactory, c.parts, c.symbols, shapes::AffiliationOf(c.symbolId), guide, foot, side,
                        first, step, texts, m_dProjectedTextSize, angle, justify);
}

void TaskLines2525B::ConstructSecure(const Construction& c) { ConstructArc(c, L'S'); }
void TaskLines2525B::ConstructIsolate(const Construction& c) { ConstructArc(c, L'E'); }
void TaskLines2525B::ConstructRetain(const Construction& c) { ConstructArc(c, L'Q'); }
void TaskLines2525B::ConstructOccupy(const Construction& c) { ConstructArc(c, L'O'); }

void TaskLines2525B::ConstructArc(const Construction& c, wchar_t letter) const {
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  if (vertices.size() < 2) platform::ThrowIfFailed(E_POINTER);
  const XY centre = vertices[0], start = vertices[1];
  const double radius = shapes::Norm(start - centre);
  // A circle of no radius has no direction to open it or to point its arrow along: nothing is drawn.
  if (!(radius > 0)) return;
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  const XY u = shapes::Unit(start - centre);
  // Clockwise from the second point round to 22 degrees counter-clockwise of it.
  const XY finish = centre + radius * Turned(u, kArcGap);
  const XY through = centre + radius * Turned(u, -(RendererHelper::kPi - kArcGap / 2));
  const shapes::ThreePointArc arc(start, through, finish);
  CComPtr<IGeometry> circle = shapes::PolylineOf({});
  shapes::AddSegmentPathOf(IGeometryCollectionPtr(circle.p), arc.Segment());
  shapes::AppendShape(c.parts, c.symbols, circle, line);
  const XY travel = arc.Direction(1.0);
  const XY tangentEnd = finish + 0.1 * radius * travel;
  CComPtr<ILine> reference = shapes::NewLine(finish, finish - 0.01 * radius * travel);
  if (letter == L'O') {
    const auto stroke = [&](double angle) { return finish + 0.1 * radius * Turned(travel, angle); };
    const double quarter = RendererHelper::kPi / 4;
    shapes::AppendShape(c.parts, c.symbols,
                        shapes::PolylineOf({{stroke(quarter), stroke(5 * quarter)}, {stroke(-quarter), stroke(3 * quarter)}}),
                        line);
    reference = shapes::NewLine(tangentEnd, finish);
  } else {
    shapes::AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead2(reference, 0.2 * radius), line);
  }
  std::vector<std::vector<XY>> marks;
  if (letter == L'E') {
    // Nine spikes inside the arc (the right of its clockwise travel).
    for (int i = 1; i <= 9; ++i)
      marks.push_back({arc.At(0.1 * i - 0.025), arc.At(0.1 * i) + 0.33 * radius * RightOf(arc.Direction(0.1 * i)),
                       arc.At(0.1 * i + 0.025)});
  } else if (letter == L'Q') {
    // 38 ticks outside it.
    for (int i = 1; i <= 38; ++i)
      marks.push_back({arc.At(0.025 * i), arc.At(0.025 * i) - 0.2 * radius * RightOf(arc.Direction(0.025 * i))});
  }
  if (!marks.empty()) shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf(marks), line);
  const BSTR texts[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructPerpendicularText(m_ipTextFactory, ISegmentPtr(reference.p), c.parts, c.symbols, -1,
                                             m_dProjectedTextSize, 0.5, -1.0, texts, 3,
                                             shapes::AffiliationOf(c.symbolId));
}

void TaskLines2525B::ConstructSeize(const Construction& c) {
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  if (vertices.size() < 4) platform::ThrowIfFailed(E_POINTER);
  const XY p1 = vertices[0], p2 = vertices[1], p3 = vertices[2], p4 = vertices[3];
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  // The clockwise circle round the first point through the second.
  CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  platform::ThrowIfFailed(circle->ConstructCircle(shapes::NewPoint(p1), shapes::Norm(p2 - p1), VARIANT_FALSE));
  CComPtr<IGeometry> ring = shapes::PolylineOf({});
  shapes::AddSegmentPathOf(IGeometryCollectionPtr(ring.p), ISegmentPtr(circle.p));
  shapes::AppendShape(c.parts, c.symbols, ring, line);
  // The arc from the second point through the third to the fourth, its arrowhead at the fourth.
  const shapes::ThreePointArc arc(p2, p3, p4);
  CComPtr<IGeometry> path = shapes::PolylineOf({});
  shapes::AddSegmentPathOf(IGeometryCollectionPtr(path.p), arc.Segment());
  shapes::AppendShape(c.parts, c.symbols, path, line);
  const double length = arc.Length();
  const XY travel = arc.Direction(1.0);
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructArrowHead2(shapes::NewLine(p4, p4 - 0.01 * length * travel),
                                                          0.1 * length),
                      line);
  // Location, date-time group and name stacked upwards from half a text height above the arc's middle.
  const XY middle = arc.At(0.5), along = arc.Direction(0.5);
  CComPtr<ILine> tangent = shapes::NewLine(middle, middle + 0.1 * length * along);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(tangent.p));
  const double angle = std::atan2(along.y, along.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  StackAcross(c, tangent, middle + 0.05 * length * along, -incline * RightOf(along), 0.5 * m_dProjectedTextSize,
              m_dProjectedTextSize, {m_sLocation, c.texts.dtg, c.texts.name}, angle, quolTextJustifyCenter);
}
