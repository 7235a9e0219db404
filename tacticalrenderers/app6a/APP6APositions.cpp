// The APP-6A battle positions and strong points: the area's outline drawn as a line with a gap in the middle of
// its closing side for the echelon marker (0.8 n s wide for a battle position, 0.7 n s for a strong point),
// the marker 0.4 s right of that side, a strong point's 100 tics along the whole outline, and the labels
// stacked at the area's label point.
#include <cmath>
#include <vector>

#include "tacticalrenderers/app6a/APP6AParts.h"
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/EchelonMarker.h"

namespace app6apositions {

using shapes::XY;

constexpr double kPositionHalfGap = 0.4;     // of n s
constexpr double kStrongPointHalfGap = 0.35;
constexpr double kPositionMarkerOffset = 0.4;  // of s
constexpr double kTicDensity = 100;
constexpr double kTicLength = 0.5;           // of s

// The outline with its gap: appended with the line; returns it, and whether the marker fits.
struct PositionOutline {
  CComPtr<IGeometry> outline;
  bool fits = false;
  XY from, to;  // the closing side
};

PositionOutline AddPositionOutline(const Construction& c, ILineSymbol* line, double markerLength, double halfGap,
                                   double s) {
  PositionOutline made;
  const std::vector<XY> vertices = shapes::VerticesOf(Required(c.shape));
  double closingLength = 0;
  LONG segments = 0;
  shapes::WalkSegments(c.shape, [&](const shapes::SegmentWalk& segment, LONG) {
    made.from = shapes::CoordsOf(segment.From());
    made.to = shapes::CoordsOf(segment.To());
    closingLength = segment.Length();
    ++segments;
  });
  if (segments == 0 || vertices.size() < 2) platform::ThrowComError(E_POINTER);
  std::vector<std::vector<XY>> paths{std::vector<XY>(vertices.begin(), vertices.end() - 1)};
  made.fits = markerLength * s < closingLength;
  if (made.fits) {
    const double straight = shapes::Norm(made.to - made.from), h = halfGap * markerLength * s;
    const XY u = shapes::Unit(made.to - made.from);
    paths.push_back({made.from, made.from + (0.5 * straight - h) * u});
    paths.push_back({made.from + (0.5 * straight + h) * u, made.to});
  } else {
    paths.push_back({made.from, made.to});
  }
  made.outline = shapes::PolylineOf(paths);
  c.Add(made.outline, line);
  return made;
}

}  // namespace app6apositions

using namespace app6apositions;
using app6a::LineOf;

void TacticalGraphicAPP6ARenderer::ConstructBattlePositionHelper(const Construction& c, const wchar_t* status) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const CComPtr<ILineSymbol> line = LineOf(affiliation, status && std::wstring(status) == L"A");
  const CComBSTR marker = EchelonMarker::TextOf(c.symbolId);
  const double n = marker.Length(), s = m_dProjectedSize;
  const PositionOutline outline = AddPositionOutline(c, line, n, kPositionHalfGap, s);
  if (outline.fits && n > 0) {
    const XY u = shapes::Unit(outline.to - outline.from);
    const XY at = outline.from + (n < 2 ? 0.55 : 0.5) * shapes::Norm(outline.to - outline.from) * u +
                  kPositionMarkerOffset * s * shapes::RightOf(u);
    EchelonMarker::AddGlyphs(m_ipTextFactory, c, marker, shapes::NewPoint(at), s,
                             std::atan2(u.y, u.x), IFillSymbolPtr(SymbolHelper::MakeSimpleFillSymbol(affiliation).p));
  }
  const BSTR lines[] = {c.texts.name, c.texts.dtg, c.texts.location};
  RendererHelper::ConstructStackedText(m_ipTextFactory,
                                       shapes::CopyXY(RendererHelper::ReturnPointForPolygon(IAreaPtr(c.shape))),
                                       affiliation, c.parts, lines, 3, c.symbols, m_dProjectedTextSize, 0, 1,
                                       quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
}

void TacticalGraphicAPP6ARenderer::ConstructStrongPoint(const Construction& c, const wchar_t* affiliationLetter) {
  const CComBSTR affiliation(affiliationLetter);
  const bool dashed = SysStringLen(c.symbolId) > 3 && c.symbolId[3] == L'A';
  const CComPtr<ILineSymbol> line = LineOf(affiliation, dashed);
  const CComBSTR marker = EchelonMarker::TextOf(c.symbolId);
  const double n = marker.Length(), s = m_dProjectedSize;
  const PositionOutline outline = AddPositionOutline(c, line, n, kStrongPointHalfGap, s);
  if (s > 0)
    c.Add(RendererHelper::ConstructTics(ICurvePtr(outline.outline.p), kTicDensity, kTicLength * s, -1, 0), line);
  if (outline.fits && n > 0) {
    const XY u = shapes::Unit(outline.to - outline.from);
    const XY at = 0.5 * (outline.from + outline.to) + kPositionMarkerOffset * s * shapes::RightOf(u);
    EchelonMarker::AddGlyphs(m_ipTextFactory, c, marker, shapes::NewPoint(at), s, std::atan2(u.y, u.x),
                             IFillSymbolPtr(SymbolHelper::MakeSimpleFillSymbol(affiliation).p));
  }
  const BSTR lines[] = {c.texts.name, c.texts.dtg, c.texts.dtg1};
  RendererHelper::ConstructStackedText(m_ipTextFactory,
                                       shapes::CopyXY(RendererHelper::ReturnPointForPolygon(IAreaPtr(c.shape))),
                                       affiliation, c.parts, lines, 3, c.symbols, m_dProjectedTextSize, 0, 1,
                                       quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
}
