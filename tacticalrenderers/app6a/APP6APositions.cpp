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
#include "tacticalrenderers/shapes/EchelonSideOutline.h"

namespace app6apositions {

using shapes::XY;

constexpr double kPositionHalfGap = 0.4;     // of n s
constexpr double kStrongPointHalfGap = 0.35;
constexpr double kPositionMarkerOffset = 0.4;  // of s
constexpr double kTicDensity = 100;
constexpr double kTicLength = 0.5;           // of s

// The outline with its gap (`halfGap` n s either side of the closing side's middle) as `made`, appended with
// the line; returns the polyline drawn.
CComPtr<IGeometry> AddPositionOutline(const Construction& c, ILineSymbol* line, double markerLength, double halfGap,
                                      double s, shapes::EchelonSideOutline* made) {
  *made = shapes::OutlineWithEchelonGap(c.shape, 2 * halfGap * markerLength * s, markerLength * s);
  const CComPtr<IGeometry> outline = shapes::PolylineOf(made->paths);
  c.Add(outline, line);
  return outline;
}

}  // namespace app6apositions

using namespace app6apositions;
using app6a::LineOf;

void TacticalGraphicAPP6ARenderer::ConstructBattlePositionHelper(const Construction& c, const wchar_t* status) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const CComPtr<ILineSymbol> line = LineOf(affiliation, status && std::wstring(status) == L"A");
  const CComBSTR marker = EchelonMarker::TextOf(c.symbolId);
  const double n = marker.Length(), s = m_dProjectedSize;
  shapes::EchelonSideOutline outline;
  AddPositionOutline(c, line, n, kPositionHalfGap, s, &outline);
  if (outline.cut && n > 0) {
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
  shapes::EchelonSideOutline outline;
  const CComPtr<IGeometry> drawn = AddPositionOutline(c, line, n, kStrongPointHalfGap, s, &outline);
  if (s > 0) c.Add(RendererHelper::ConstructTics(ICurvePtr(drawn.p), kTicDensity, kTicLength * s, -1, 0), line);
  if (outline.cut && n > 0) {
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
