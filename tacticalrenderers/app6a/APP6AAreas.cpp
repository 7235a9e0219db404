// The APP-6A areas: the labelled areas (attack positions "ATK", general areas with "ENY" when hostile,
// assembly areas "AA", smoke under its header), the encirclement with its saw-toothed outline, and the groups
// and series of targets with the name in a gap of the last side. Code texts are s high, labels t high, stacked
// 1.1 t apart from the area's label point.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/app6a/APP6AParts.h"
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/EchelonMarker.h"

namespace app6aareas {

using app6a::Anticipated;

// True only when the status is exactly that one character. Null, empty and longer strings match no
// letter, so "A" matches L'A' but "AP" doesn't, and OutlineFill then falls back on the
// identifier's status.
bool Is(const wchar_t* status, wchar_t letter) { return status && status[0] == letter && status[1] == 0; }

// The outline's hollow fill: dashed for "A", solid for "P", otherwise by the identifier's status.
CComPtr<ISymbol> OutlineFill(BSTR symbolId, const CComBSTR& affiliation, const wchar_t* status) {
  // An explicit letter outranks the identifier: "P" keeps the outline solid even where Anticipated
  // is true, and "A" dashes it even where it is false.
  const bool dashed = Is(status, L'A') || (!Is(status, L'P') && Anticipated(symbolId));
  return dashed ? shapes::AsSymbol(SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation))
                : shapes::AsSymbol(SymbolHelper::MakeOutlinedFillSymbol(affiliation));
}

shapes::XY LabelPointOf(IGeometry* shape) {
  return shapes::CoordsOf(RendererHelper::ReturnPointForPolygon(IAreaPtr(Required(shape))));
}

}  // namespace app6aareas

using namespace app6aareas;
using app6a::Anticipated;

// Shared body of the labelled areas: outline first, then the optional code, then the stacked
// lines, then the hostile marking. The strings behind `lines` stay the caller's and must outlive
// the call. A null or empty code leaves out the header, and the lines then start at the label
// point itself.
void TacticalGraphicAPP6ARenderer::ConstructLabelledArea(const Construction& c, const CComBSTR& affiliation,
                                                         const wchar_t* code, const BSTR* lines, int count,
                                                         quolTextJustifyEnum align, const wchar_t* status,
                                                         bool hostileMarking) {
  c.Add(c.shape, OutlineFill(c.symbolId, affiliation, status));
  shapes::XY at = LabelPointOf(c.shape);
  const double s = m_dProjectedSize, t = m_dProjectedTextSize;
  if (code && *code) {
    const CComBSTR codeText(code);  // held while the array points at it
    const BSTR codeLine[] = {codeText};
    RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at), affiliation, c.parts, codeLine, 1,
                                         c.symbols, s, 0, 1, align, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
    // Steps down one label height so that the lines clear the code. With the label point at y =
    // 100 and t = 10, the code is placed at 100 and the lines start from 90.
    at.y -= t;
  }
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at), affiliation, c.parts, lines, count,
                                       c.symbols, t, 0, 1, align, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
  // "ENY" on the first (outer) ring.
  if (hostileMarking)
    RendererHelper::ConstructAreaENYIfNeeded(shapes::OuterRingOf(c.shape), c.parts, c.symbols, affiliation, s);
}

void TacticalGraphicAPP6ARenderer::ConstructAttackPos(const Construction& c) {
  const BSTR lines[] = {c.texts.name, c.texts.dtg, c.texts.location};
  ConstructLabelledArea(c, shapes::AffiliationOf(c.symbolId), L"ATK", lines, 3, quolTextJustifyCenter, nullptr,
                        false);
}

// Passes no code, so the name takes the header's place, and asks for the hostile marking, which
// the attack position and assembly area turn off.
void TacticalGraphicAPP6ARenderer::ConstructGeneralArea(const Construction& c) {
  const BSTR lines[] = {c.texts.name, c.texts.dtg, c.texts.location};
  ConstructLabelledArea(c, shapes::AffiliationOf(c.symbolId), nullptr, lines, 3, quolTextJustifyCenter, nullptr,
                        true);
}

void TacticalGraphicAPP6ARenderer::ConstructAA(const Construction& c, const wchar_t* status) {
  const BSTR lines[] = {c.texts.name, c.texts.dtg, c.texts.location};
  ConstructLabelledArea(c, shapes::AffiliationOf(c.symbolId), L"AA", lines, 3, quolTextJustifyCenter, status, false);
}

// For callers that already hold the affiliation as a letter. The hostile marking is off here, so
// even an L'H' gets no "ENY" from this path.
void TacticalGraphicAPP6ARenderer::ConstructArea(const Construction& c, const BSTR* lines, int count,
                                                 quolTextJustifyEnum align, wchar_t affiliation,
                                                 const wchar_t* header, const wchar_t* status) {
  // The closing zero makes the single letter a valid string for CComBSTR.
  const wchar_t letter[] = {affiliation, 0};
  ConstructLabelledArea(c, CComBSTR(letter), header, lines, count, align, status, false);
}

void TacticalGraphicAPP6ARenderer::ConstructSmoke(const Construction& c, const wchar_t* status) {
  // The date-time groups on one line: "DTG-DTG1", or the first alone.
  const CComBSTR dtgs = RendererHelper::DateTimeRange(c.texts.dtg, c.texts.dtg1);
  // The array only borrows the strings, so dtgs has to stay a named local until ConstructArea
  // returns.
  const BSTR lines[] = {c.texts.name, dtgs, c.texts.location};
  // The affiliation is the identifier's second character in upper case, so 'h' counts as 'H'.
  // SysStringLen gives 0 for a null string, so a null or one-character identifier yields a blank
  // instead of being indexed.
  const wchar_t affiliation = SysStringLen(c.texts.symbolId) > 1 ? static_cast<wchar_t>(std::towupper(c.texts.symbolId[1])) : L' ';
  ConstructArea(c, lines, 3, quolTextJustifyCenter, affiliation, L"SMOKE", status);
}

void TacticalGraphicAPP6ARenderer::ConstructEncirclement(const Construction& c) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const bool dashed = Anticipated(c.symbolId);
  CComPtr<ILineSymbol> line = app6a::LineOf(affiliation, dashed);
  CComPtr<ISimpleFillSymbol> teeth = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  // Hollow, so that the toothed polygon contributes only its outline and doesn't cover the area's
  // interior.
  teeth->put_Style(vexoSFSHollow);
  teeth->put_Outline(line);
  IPolygonPtr area(Required(c.shape));
  IPolygonPtr toothed = RendererHelper::ConstructJaggedPolygon(Required(area), 1, 0.75 * m_dProjectedSize, 2, false);
  c.Add(IGeometryPtr(Required(toothed)), teeth);
  // The plain outline is added as well as the toothed one. With a null status OutlineFill decides
  // by Anticipated, the same test as for the teeth, so both are dashed or both solid.
  c.Add(c.shape, OutlineFill(c.symbolId, affiliation, nullptr));
  // Both date-time groups get a line of their own here, unlike the smoke area, which joins them
  // into one.
  const BSTR lines[] = {c.texts.name, c.texts.dtg, c.texts.dtg1, c.texts.location};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(LabelPointOf(c.shape)), affiliation, c.parts,
                                       lines, 4, c.symbols, m_dProjectedTextSize, 0, 1, quolTextJustifyCenter, nullptr,
                                       VARIANT_FALSE, 0, 0, 0, 0);
}

void TacticalGraphicAPP6ARenderer::ConstructTargetGroup(const Construction& c) {
  using shapes::XY;
  // The name opens the closing side of the first (outer) ring; the other rings are drawn whole.
  const std::vector<XY> points = shapes::VerticesOf(shapes::OuterRingOf(c.shape));
  // A shape without a side draws nothing.
  if (points.size() < 2) return;
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const double s = m_dProjectedSize;
  // The last two vertices bound the side that carries the name. The first path below stops at
  // `from`, so this side is drawn only once, whole or in two pieces.
  const XY from = points[points.size() - 2], to = points.back();
  const double length = shapes::Norm(to - from);
  const double characters = static_cast<double>(c.texts.name.Length());
  // The side must be longer than s per character. An empty name passes on any side of non-zero
  // length: the gap is then zero wide, the two pieces meet in the middle, and the later test on
  // `characters` skips the text.
  const bool labelled = length > characters * s;
  std::vector<std::vector<XY>> paths{std::vector<XY>(points.begin(), points.end() - 1)};
  const XY u = shapes::Unit(to - from);
  if (labelled) {
    // The gap is 0.8 s per character, less than the length required above, so both pieces keep a
    // positive length. With 4 characters, s = 10 and a side of 100, the limit is 40, half is 16,
    // and the gap runs from 34 to 66.
    const double half = 0.4 * characters * s;
    paths.push_back({from, from + (length / 2 - half) * u});
    paths.push_back({from + (length / 2 + half) * u, to});
  } else {
    paths.push_back({from, to});
  }
  c.Add(shapes::PolylineOf(paths), shapes::AsSymbol(shapes::ArrowLine(c.symbolId)));
  shapes::AppendLaterRings(c.parts, c.symbols, c.shape, shapes::ArrowLine(c.symbolId));
  // Returns only after the line and the later rings are added, so a name that doesn't fit costs
  // the label and not the drawing.
  if (!labelled || characters == 0) return;
  const int incline = shapes::InclinationOf(from, to);
  // Unless the inclination is 1 the text is turned by half a turn, so that it doesn't follow the
  // side's direction upside down.
  const double angle = std::atan2(to.y - from.y, to.x - from.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  // Starts at the middle of the gap and shifts 0.4 s sideways. The factor `incline` flips the
  // shift along with the turned text, so the glyphs, s high, stay about the line instead of
  // standing on it.
  const XY anchor = 0.5 * (from + to) + incline * 0.4 * s * shapes::RightOf(u);
  CComPtr<IPoint> at = shapes::NewPoint(anchor);
  ISpatialReferencePtr reference;
  c.shape->get_SpatialReference(&reference);
  // Puts the anchor in the shape's own spatial reference before AddGlyphs places the name by it.
  IGeometryPtr(at.p)->putref_SpatialReference(reference);
  EchelonMarker::AddGlyphs(m_ipTextFactory, c, c.texts.name, at, s, angle,
                           IFillSymbolPtr(SymbolHelper::MakeSimpleFillSymbol(affiliation).p));
}
