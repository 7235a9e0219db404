/*
 * Draws polygon areas with their labels, names and hostile marks, choosing the method by function
 * code. Most methods only pick a label, a name position and whether "ENY" applies, then leave the
 * work to ConstructLabelledArea. The two battle positions share ConstructBattlePositionHelper
 * instead, since their outline is an open line with a gap for the echelon. Both routes append the
 * outline first, then the text, and "ENY" last, and both hang their text from the same kind of
 * label point.
 */
#include "tacticalrenderers/c2general/Areas2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/EchelonMarker.h"
#include "tacticalrenderers/shapes/EchelonSideOutline.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kAreas2525BCatalogue;

namespace {

const CodeRoles kGeneralAreaRoles[] = {
    {L"DAB---", VertexRoles::EchelonSide},  // battle positions: the echelon on the closing side
    {L"DABP--", VertexRoles::EchelonSide},
};

// Designated initializers must follow the order in which the members are declared, and a member
// left out takes its default.
const FamilySpec kAreas2525BSpec{
    .clsid = &CLSID_Areas2525B,
    .name = L"Areas (2525B)",
    .description = L"Defense, special and general areas, including EA, AO, AA, DZ, LZ, etc.",
    .progId = L"vexoMarvenn.Areas2525B",
    .extension = "vexoMarvenn.TacticalAreas",
    .geometryType = vexoGeometryPolygon,
    .catalogue = kAreas2525BCatalogue,
    .vertexRoles = kGeneralAreaRoles,
};

constexpr double kAreaNameBeside = 1.0;         // sizes right of the label point
constexpr double kObjectiveNameBeside = 1.25;
// Two characters at size 10 give half a gap of 8, so 16 in all.
constexpr double kPositionGapShare = 0.4;       // half the echelon gap, in sizes per marker character
constexpr double kPositionMarkerOffset = 0.4;   // the marker right of the closing segment, in sizes
constexpr double kPositionShortMarkerAt = 0.55; // ratio along the segment of a marker of one character
constexpr double kPreparedNameOffset = 0.5;     // the name after "(P) ", in sizes
const wchar_t kPreparedPrefix[] = L"(P) ";

// One line of text, or a stack downward, at (x, y), angle 0, no guide line.
void AreaStack(IGraphicTextFactory* factory, const CComBSTR& affiliation, const Construction& c,
               std::initializer_list<BSTR> lines, double x, double y, double size, quolTextJustifyEnum justify) {
  // The strings are only borrowed. A caller's temporary CComBSTR lives until the end of the full
  // expression holding the call, so it outlasts this use, but a pointer kept from `lines` would
  // dangle.
  RendererHelper::ConstructStackedText(factory, shapes::NewPoint(x, y), affiliation, c.parts, lines.begin(),
                                       static_cast<int>(lines.size()), c.symbols, size, 0, 1, justify, nullptr,
                                       VARIANT_FALSE, 0, 0, 0, 0);
}

shapes::XY LabelPointOf(IGeometry* shape) {
  CComPtr<IPoint> label = RendererHelper::ReturnPointForPolygon(IAreaPtr(Required(shape)));
  return shapes::CoordsOf(label);
}

}  // namespace

Areas2525B::Areas2525B() : FamilyRenderer(kAreas2525BSpec) {}

void Areas2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<Areas2525B> kDispatch[] = {
      {L"SAO---", &Areas2525B::ConstructAO},
      {L"GAA---", &Areas2525B::ConstructAA},
      {L"DAE---", &Areas2525B::ConstructDAE},
      {L"GAE---", &Areas2525B::ConstructGAE},
      {L"DAB---", &Areas2525B::ConstructBattlePosition},
      {L"DABP--", &Areas2525B::ConstructPrepBattlePosition},
      {L"GAD---", &Areas2525B::ConstructDropZone},
      {L"GAP---", &Areas2525B::ConstructPickupZone},
      {L"GAL---", &Areas2525B::ConstructLandingZone},
      {L"GAX---", &Areas2525B::ConstructExtractionZone},
      {L"OAO---", &Areas2525B::ConstructObj},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> Areas2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  // GetInterfacePtr lends the raw pointer and the CComPtr takes a reference of its own, so the
  // temporary smart pointer can release its reference when the statement ends.
  return CComPtr<IGeometry>(IGeometryPtr(RendererHelper::ConstructSampleArea(referenceBounds, location)).GetInterfacePtr());
}

// With S = 20, T = 10 and the label point at (100, 100), "AO" is centred there, its name starts at
// (120, 100), and the date-time group and location stack down from (100, 90). "AA" has no offset,
// so its name heads the stack at (100, 90).
void Areas2525B::ConstructLabelledArea(const Construction& c, const AreaLayout& layout) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  const shapes::XY at = LabelPointOf(c.shape);
  const double S = m_dProjectedSize, T = m_dProjectedTextSize;
  AreaStack(m_ipTextFactory, affiliation, c, {CComBSTR(layout.label)}, at.x, at.y, S, quolTextJustifyCenter);
  // Zero is the signal for "below", so an offset has to be positive to put the name on the label's
  // line.
  if (layout.nameOffset > 0) {
    AreaStack(m_ipTextFactory, affiliation, c, {c.texts.name}, at.x + layout.nameOffset * S, at.y, T,
              quolTextJustifyLeft);
    // The name is already written beside the label, so the stack holds two lines here and three in
    // the other branch.
    AreaStack(m_ipTextFactory, affiliation, c, {c.texts.dtg, m_sLocation}, at.x, at.y - T, T, quolTextJustifyCenter);
  } else {
    AreaStack(m_ipTextFactory, affiliation, c, {c.texts.name, c.texts.dtg, m_sLocation}, at.x, at.y - T, T,
              quolTextJustifyCenter);
  }
  // "ENY" on the first (outer) ring.
  if (layout.hostileMarking)
    RendererHelper::ConstructAreaENYIfNeeded(shapes::OuterRingOf(c.shape), c.parts, c.symbols, affiliation, S);
}

// The last value is false here and for "OBJ", so these two get no "ENY" even when the identifier
// is hostile.
void Areas2525B::ConstructAO(const Construction& c) { ConstructLabelledArea(c, {L"AO", kAreaNameBeside, false}); }
void Areas2525B::ConstructAA(const Construction& c) { ConstructLabelledArea(c, {L"AA", 0, true}); }
void Areas2525B::ConstructGAE(const Construction& c) { ConstructLabelledArea(c, {L"EA", 0, true}); }
// Same label as GAE, but the name stands beside it instead of below.
void Areas2525B::ConstructDAE(const Construction& c) { ConstructLabelledArea(c, {L"EA", kAreaNameBeside, true}); }
void Areas2525B::ConstructObj(const Construction& c) { ConstructLabelledArea(c, {L"OBJ", kObjectiveNameBeside, false}); }
// One layout for all four zones, which differ only in their two letters; a change here moves the
// text of each of them.
void Areas2525B::ConstructZone(const Construction& c, const wchar_t* prefix) {
  ConstructLabelledArea(c, {prefix, 0, true});
}
void Areas2525B::ConstructDropZone(const Construction& c) { ConstructZone(c, L"DZ"); }
void Areas2525B::ConstructPickupZone(const Construction& c) { ConstructZone(c, L"PZ"); }
void Areas2525B::ConstructLandingZone(const Construction& c) { ConstructZone(c, L"LZ"); }
void Areas2525B::ConstructExtractionZone(const Construction& c) { ConstructZone(c, L"EZ"); }

void Areas2525B::ConstructBattlePosition(const Construction& c) { ConstructBattlePositionHelper(nullptr, c); }
void Areas2525B::ConstructPrepBattlePosition(const Construction& c) {
  ConstructBattlePositionHelper(kPreparedPrefix, c);
}

// The prefix does more than supply text: when it is not null, it also forces the dashed line and
// moves the name from the label point to the right of the prefix.
void Areas2525B::ConstructBattlePositionHelper(const wchar_t* prefix, const Construction& c) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // The length test guards the read of the fourth character. SysStringLen gives 0 for a null BSTR,
  // so a null identifier counts as not planned.
  const bool planned = SysStringLen(c.symbolId) > 3 && c.symbolId[3] == L'A';
  // Both branches are converted to ILineSymbolPtr so that the conditional has one type; the
  // converted pointer holds its own reference when the helper's temporary goes away.
  ILineSymbolPtr line(planned || prefix ? ILineSymbolPtr(SymbolHelper::MakeDashedLineSymbol(affiliation).p)
                                        : ILineSymbolPtr(SymbolHelper::MakeSimpleLineSymbol(affiliation).p));
  CComPtr<ISimpleFillSymbol> fill = SymbolHelper::MakeSimpleFillSymbol(affiliation);
  const CComBSTR echelon = EchelonMarker::TextOf(c.symbolId);
  const size_t echelonLength = echelon.Length();
  const double S = m_dProjectedSize, T = m_dProjectedTextSize;

  // Stays null when the outline is not cut, in which case "ENY" has no marker to keep clear of.
  CComPtr<IEnvelope> marker;
  // Three characters at S = 10 ask for a gap of 2 * 3 * 0.4 * 10 = 24 and pass 30 as the last
  // argument. The doubling is there because the share covers half the gap.
  const shapes::EchelonSideOutline outline = shapes::OutlineWithEchelonGap(
      c.shape, 2 * static_cast<double>(echelonLength) * kPositionGapShare * S, static_cast<double>(echelonLength) * S);
  // Added as a polyline, since a ring with a gap in it is no longer closed.
  c.Add(shapes::PolylineOf(outline.paths), line);
  if (outline.cut) {
    CComPtr<ILine> chord = shapes::NewLine(outline.from, outline.to);
    CComPtr<IPoint> along = NewObject<IPoint>(CLSID_Point);
    // VARIANT_TRUE makes the number a ratio: on a chord 200 long, one character is placed at 110
    // and a longer marker at 100.
    chord->QueryPointAlong(vexoNoExtension, echelonLength <= 1 ? kPositionShortMarkerAt : 0.5, VARIANT_TRUE, along);
    ISpatialReferencePtr reference;
    c.shape->get_SpatialReference(&reference);
    // The envelope returned is kept for the "ENY" step at the end, so the marker has to be added
    // before that call.
    marker = EchelonMarker::Add(m_ipTextFactory, c, echelon, chord, along, kPositionMarkerOffset * S, S,
                                IFillSymbolPtr(fill.p), reference);
  }

  // Taken from the whole polygon, not the cut outline, so the gap does not shift the text.
  const shapes::XY at = LabelPointOf(c.shape);
  if (!prefix) {
    // There is no label to make room for, so the stack starts on the label point itself and not
    // one T lower.
    AreaStack(m_ipTextFactory, affiliation, c, {c.texts.name, c.texts.dtg, m_sLocation}, at.x, at.y, T,
              quolTextJustifyCenter);
  } else {
    AreaStack(m_ipTextFactory, affiliation, c, {CComBSTR(prefix)}, at.x, at.y, S, quolTextJustifyCenter);
    // At S = 20 the name starts 10 units right of the point on which the prefix is centred.
    AreaStack(m_ipTextFactory, affiliation, c, {c.texts.name}, at.x + kPreparedNameOffset * S, at.y, T,
              quolTextJustifyLeft);
    AreaStack(m_ipTextFactory, affiliation, c, {c.texts.dtg, m_sLocation}, at.x, at.y - T, T, quolTextJustifyCenter);
  }
  // "ENY" on the first (outer) ring, where the echelon marker leaves room for it.
  RendererHelper::ConstructAreaENYClearOf(shapes::OuterRingOf(c.shape), c.parts, c.symbols, affiliation, S,
                                          echelonLength > 0 ? marker : nullptr);
}
