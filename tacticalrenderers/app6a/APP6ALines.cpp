// The APP-6A lines: the boundary (cut in the middle of every segment long enough for its echelon marker, the
// two units' names either side, "ENY" twice for a hostile one), the FEBA trace (a crossed circle at every
// vertex, "FEBA" beyond both ends) and the delay (a tail arc, a shaft with a gap for its letter, an open
// arrowhead at the fourth point and the labels on the other side of the shaft).
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/app6a/APP6AParts.h"
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/EchelonMarker.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace app6alines {

using shapes::XY;

constexpr double kBoundaryHalfGap = 0.35;   // of n s
constexpr double kNameOffset = 0.66667;     // of s
constexpr double kMarkerOffset = 0.4;       // of s

double AngleOf(XY from, XY to) { return std::atan2(to.y - from.y, to.x - from.x); }

}  // namespace app6alines

using namespace app6alines;
using app6a::Anticipated;
using app6a::LineOf;

void TacticalGraphicAPP6ARenderer::ConstructBoundary(const Construction& c) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const CComPtr<ILineSymbol> line = LineOf(affiliation, Anticipated(c.symbolId));
  const CComBSTR marker = EchelonMarker::TextOf(c.symbolId);
  const double n = static_cast<double>(marker.Length()), s = m_dProjectedSize, t = m_dProjectedTextSize;
  struct Side {
    XY from, to;
    bool longEnough;
    bool marksSeen = false;
  };
  std::vector<Side> sides;
  shapes::WalkSegments(Required(c.shape), [&](const shapes::SegmentWalk& segment, LONG) {
    const double length = segment.Length();
    sides.push_back({shapes::CoordsOf(segment.From()), shapes::CoordsOf(segment.To()), length > 0 && length > n * s});
  });
  // Markers and names lie within this of their segment: only those of segments the view can show are built,
  // counted before anything is, so that a line of more than the graphic's figures is refused unbuilt.
  const double reach = kNameOffset * s + t + s +
                       t * static_cast<double>(std::max({SysStringLen(c.texts.name), SysStringLen(c.texts.name1),
                                                         marker.Length()}));
  for (Side& side : sides) side.marksSeen = side.longEnough && shapes::SegmentMarksSeen(side.from, side.to, reach);
  // The line: each segment as its chord, cut about its middle where the marker fits.
  std::vector<std::vector<XY>> paths;
  for (const Side& side : sides) {
    const double chord = shapes::Norm(side.to - side.from);
    const XY u = shapes::Unit(side.to - side.from);
    if (side.longEnough) {
      paths.push_back({side.from, side.from + (chord / 2 - kBoundaryHalfGap * n * s) * u});
      paths.push_back({side.from + (chord / 2 + kBoundaryHalfGap * n * s) * u, side.to});
    } else {
      paths.push_back({side.from, side.to});
    }
  }
  c.Add(shapes::PolylineOf(paths), line);

  // The marker and names of every long enough segment; the names change sides when the line turns back west.
  const std::wstring text(marker.m_str ? marker.m_str : L"", marker.Length());
  const CComPtr<ISimpleFillSymbol> fill = SymbolHelper::MakeSimpleFillSymbol(affiliation);
  bool haveLast = false;
  XY last{};
  for (const Side& side : sides) {
    if (!side.longEnough) continue;
    if (!haveLast) last = side.from, haveLast = true;
    const bool flip = last.x > side.to.x;
    last = side.to;
    if (!side.marksSeen) continue;
    const int incline = shapes::InclinationOf(side.from, side.to);
    const double angle = AngleOf(side.from, side.to), chord = shapes::Norm(side.to - side.from);
    const XY u = shapes::Unit(side.to - side.from), right = shapes::RightOf(u);
    const double along = text == L"X" ? chord / 2 + 0.5 * s
                         : text == L"I" ? chord / 2 + 0.25 * s
                         : text.size() == 1 ? chord / 2 + 0.4 * s
                                            : chord / 2;
    if (!text.empty())
      EchelonMarker::AddGlyphs(m_ipTextFactory, c, marker,
                               shapes::NewPoint(side.from + along * u + kMarkerOffset * s * right), s, angle,
                               IFillSymbolPtr(fill.p));
    RendererHelper::ConstructBoundaryLineENYIfNeeded(ICurvePtr(shapes::NewLine(side.from, side.to).p), c.parts,
                                                     c.symbols, affiliation, 0.5 * s);
    const XY middle = 0.5 * (side.from + side.to);
    const double textAngle = incline == 1 ? angle : angle + RendererHelper::kPi;
    const double below = incline == 1 ? kNameOffset * s + t : kNameOffset * s;
    const double above = incline == 1 ? -kNameOffset * s : -(kNameOffset * s + t);
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, flip ? c.texts.name : c.texts.name1,
                            shapes::NewPoint(middle + below * right), t, textAngle, quolTextJustifyCenter);
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, flip ? c.texts.name1 : c.texts.name,
                            shapes::NewPoint(middle + above * right), t, textAngle, quolTextJustifyCenter);
  }
}

void TacticalGraphicAPP6ARenderer::ConstructFEBATrace(const Construction& c, const wchar_t* status) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const std::wstring letter(status ? status : L"");
  const bool dashed = letter == L"A" || (letter != L"P" && Anticipated(c.symbolId));
  const std::vector<XY> vertices = shapes::VerticesOf(Required(c.shape));
  const double s = m_dProjectedSize, t = m_dProjectedTextSize, d = 0.5 * s / std::sqrt(2.0);
  CComPtr<IGeometry> markers = shapes::PolylineOf({});
  IGeometryCollectionPtr markerParts(markers.p);
  // "FEBA" beyond each end, away from the line; a line of one vertex has no end to read it from.
  const CComBSTR feba(L"FEBA"), none(L"");
  auto placeFeba = [&](XY v, bool atStart) {
    const int incline = atStart ? shapes::InclinationOf(vertices[0], vertices[1])
                                : shapes::InclinationOf(vertices[vertices.size() - 2], vertices.back());
    CComPtr<IPoint> at = shapes::NewPoint(v);
    if ((incline == 1) != atStart)
      RendererHelper::ConstructClosePointText(m_ipTextFactory, IGeometryPtr(at.p), c.symbolId, c.parts, feba, none,
                                              c.symbols, t, 0.5 * s);
    else
      RendererHelper::ConstructClosePointText(m_ipTextFactory, IGeometryPtr(at.p), c.symbolId, c.parts, none, feba,
                                              c.symbols, t, 0.6 * s);
  };
  if (vertices.size() >= 2) {
    placeFeba(vertices.front(), true);
    placeFeba(vertices.back(), false);
  }
  for (const XY v : vertices) {
    if (s > 0) {
      CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
      circle->ConstructCircle(shapes::NewPoint(v), 0.5 * s, VARIANT_FALSE);
      shapes::AddSegmentPathOf(markerParts, ISegmentPtr(circle.p));
    }
    shapes::AddPath(markerParts, {{v.x + d, v.y + d}, {v.x - d, v.y - d}});
    shapes::AddPath(markerParts, {{v.x - d, v.y + d}, {v.x + d, v.y - d}});
  }
  c.Add(IGeometryPtr(markers.p), LineOf(affiliation, false));
  c.Add(shapes::PolylineOf({vertices}), LineOf(affiliation, dashed));
}

void TacticalGraphicAPP6ARenderer::ConstructDelay(const Construction& c, const wchar_t* letter) {
  const std::vector<XY> v = shapes::VerticesOf(Required(c.shape));
  if (v.size() < 4) platform::ThrowComError(E_POINTER);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const CComPtr<ILineSymbol> line = LineOf(affiliation, Anticipated(c.symbolId));
  const XY p1 = v[0], p2 = v[1], p3 = v[2], p4 = v[3];
  const double length = shapes::Norm(p3 - p4);
  const XY u = shapes::Unit(p3 - p4), right = shapes::RightOf(u);
  const std::wstring text(letter ? letter : L"");
  const bool single = text.size() == 1;
  auto at = [&](double fraction) { return p4 + fraction * length * u; };
  // The tail arc (a straight line when the first three points are in line) on to the gap, then the rest.
  CComPtr<IGeometry> outline = shapes::PolylineOf({});
  IGeometryCollectionPtr parts(outline.p);
  const shapes::ThreePointArc tail(p1, p2, p3);
  CComPtr<ISegmentCollection> first = NewObject<ISegmentCollection>(CLSID_Path);
  first->AddSegment(tail.Segment());
  first->AddSegment(ISegmentPtr(shapes::NewLine(p3, at(single ? 0.55 : 0.6)).p));
  parts->AddGeometry(IGeometryPtr(first.p));
  shapes::AddPath(parts, {at(single ? 0.45 : 0.4), p4});
  c.Add(outline, line);
  c.Add(RendererHelper::ConstructArrowHead2(shapes::NewLine(p4, p3), 0.1 * length), line);

  const int incline = shapes::InclinationOf(p4, p3);
  const double angle = AngleOf(p4, p3) + (incline == 1 ? 0 : RendererHelper::kPi);
  const double letterAt = single ? (incline == 1 ? 0.47 : 0.53) : 0.5;
  const CComBSTR letterText(text.c_str());  // held while the array points at it
  const BSTR letterLine[] = {letterText};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at(letterAt) + incline * 0.05 * length * right),
                                       affiliation, c.parts, letterLine, 1, c.symbols, 0.1 * length, angle, incline,
                                       single ? quolTextJustifyLeft : quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0,
                                       0, 0, 0);
  const BSTR labels[] = {c.texts.location, c.texts.dtg, c.texts.name};
  RendererHelper::ConstructStackedText2(m_ipTextFactory, shapes::NewPoint(at(0.5) - incline * 0.05 * length * right),
                                        affiliation, c.parts, labels, 3, c.symbols, m_dProjectedTextSize, angle,
                                        incline, quolTextJustifyCenter, shapes::NewLine(p4, p3), VARIANT_FALSE, 0.5, 0,
                                        0, false, -1.0, false);
}
