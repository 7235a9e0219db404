/*
 * Draws the fire-support areas by mapping a function code to a method through the table in
 * Construct. The methods of the labelled areas assemble a header and text lines, which
 * ConstructFireSupportArea lays out from the area's label point; the target group instead rebuilds
 * its boundary as paths and writes the name along the closing side. Geometries go to c.parts and
 * their symbols to c.symbols, and the order of adding matters because the hatching of the no fire
 * area picks its symbol by position. Header and group name are sized by m_dProjectedSize, text
 * lines by m_dProjectedTextSize.
 */
#include "tacticalrenderers/fsareas/FSAreas2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kFSAreas2525BCatalogue;

namespace {

const CodeRoles kFSAreaRoles[] = {
    {L"AS----", VertexRoles::NameSide},  // the group of targets: its name in the closing side
};

// Designated initialisers have to follow the order in which FamilySpec declares its members. The
// extension and geometry type belong together: the catalogue also maps vexoMarvenn.TacticalAreas
// to polygon.
const FamilySpec kFSAreas2525BSpec{
    .clsid = &CLSID_FSAreas2525B,
    .name = L"Fire Support Area Graphics (2525B)",
    .description = L"Fire support areas.  Compliant with 2525B.",
    .progId = L"vexoMarvenn.FSAreas2525B",
    .extension = "vexoMarvenn.TacticalAreas",
    .geometryType = vexoGeometryPolygon,
    .catalogue = kFSAreas2525BCatalogue,
    .vertexRoles = kFSAreaRoles,
};

constexpr double kGroupOpeningPerCharacter = 0.4;  // half the opening of a target group, in S a character
constexpr double kGroupNameOffset = 0.4;           // the name's anchor off the closing segment, in S

// Null text leaves the prefix alone, so a label such as "MIN ALT: " is passed on even without a
// value.
CComBSTR FSJoined(const wchar_t* prefix, BSTR text) {
  CComBSTR joined(prefix);
  if (text) joined.Append(text);
  return joined;
}

}  // namespace

FSAreas2525B::FSAreas2525B() : FamilyRenderer(kFSAreas2525BSpec) {}

void FSAreas2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<FSAreas2525B> kDispatch[] = {
      {L"AA----", &FSAreas2525B::ConstructFSA},   {L"AC----", &FSAreas2525B::ConstructACA},
      {L"AT----", &FSAreas2525B::ConstructAreaTarget}, {L"AK----", &FSAreas2525B::ConstructSmoke},
      {L"AS----", &FSAreas2525B::ConstructGroup}, {L"AB----", &FSAreas2525B::ConstructBomb},
      {L"AF----", &FSAreas2525B::ConstructFFA},   {L"AN----", &FSAreas2525B::ConstructNFA},
      {L"AR----", &FSAreas2525B::ConstructRFA},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> FSAreas2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  return CComPtr<IGeometry>(IGeometryPtr(RendererHelper::ConstructSampleArea(referenceBounds, location)).GetInterfacePtr());
}

CComBSTR FSAreas2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                        IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "FP");
}

void FSAreas2525B::ConstructHeaded(const Construction& c, const wchar_t* header) {
  const CComBSTR range = RendererHelper::DateTimeRange(c.texts.dtg, c.texts.dtg1);
  // The array borrows the strings rather than copying them, so range has to stay a named local
  // until the call returns.
  BSTR lines[] = {c.texts.name, range, m_sLocation};
  ConstructFireSupportArea(c, lines, 3, quolTextJustifyCenter, CComBSTR(header));
}

void FSAreas2525B::ConstructFSA(const Construction& c) {
  const CComBSTR range = RendererHelper::DateTimeRange(c.texts.dtg, c.texts.dtg1);
  BSTR lines[] = {range, m_sLocation};
  ConstructFireSupportArea(c, lines, 2, quolTextJustifyCenter, FSJoined(L"FSA ", c.texts.name));
}

// The effective time always ends its line with "-"; the second date-time group takes the next line.
void FSAreas2525B::ConstructACA(const Construction& c) {
  CComBSTR effective = FSJoined(L"EFF: ", c.texts.dtg);
  effective.Append(L"-");
  const CComBSTR minimum = FSJoined(L"MIN ALT: ", c.texts.info), maximum = FSJoined(L"MAX ALT: ", c.texts.info1),
                 grids = FSJoined(L"Grids: ", c.texts.info2);
  BSTR lines[] = {c.texts.name, minimum, maximum, grids, effective, c.texts.dtg1};
  ConstructFireSupportArea(c, lines, 6, quolTextJustifyLeft, CComBSTR(L"ACA"));
}

void FSAreas2525B::ConstructNFA(const Construction& c) {
  ConstructHeaded(c, L"NFA");
  // ConstructFireSupportArea adds the area before its texts, so element 0 is the area's fill as
  // long as the set was empty on entry. Adding anything ahead of it would hatch the wrong symbol
  // or, if that is no simple fill, fail at Required.
  IUnknownPtr first;
  Required(c.symbols)->get_Element(0, &first);
  ISimpleFillSymbolPtr hatch(first);
  Required(hatch)->put_Style(vexoSFSBackwardDiagonal);
}

void FSAreas2525B::ConstructFireSupportArea(const Construction& c, const BSTR* lines, int count,
                                            quolTextJustifyEnum justify, const BSTR header) {
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  const shapes::XY at = shapes::CoordsOf(RendererHelper::ReturnPointForPolygon(IAreaPtr(Required(c.shape))));
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  double y = at.y;
  // A null or empty header, as for the area target, counts as none. With y at 100 and a text size
  // of 4, the lines start at 96 below a header and at 100 without one.
  if (SysStringLen(header) > 0) {
    BSTR headers[] = {header};
    RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at.x, y), affiliation, c.parts, headers, 1,
                                         c.symbols, m_dProjectedSize, 0, 1, justify, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
    y -= m_dProjectedTextSize;
  }
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at.x, y), affiliation, c.parts, lines, count,
                                       c.symbols, m_dProjectedTextSize, 0, 1, justify, nullptr, VARIANT_FALSE, 0, 0, 0,
                                       0);
}

void FSAreas2525B::ConstructTargetGroup(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                        IArray* pSymbolSet, BSTR sName) {
  const double S = m_dProjectedSize;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  const double n = SysStringLen(sName);
  CComPtr<ISimpleFillSymbol> glyphSymbol = SymbolHelper::MakeSimpleFillSymbol(affiliation);

  // The name opens the closing side of the first (outer) ring; the other rings are drawn whole.
  const IGeometryPtr outer = shapes::OuterRingOf(Required(pShape));
  IPointCollectionPtr vertices(outer);
  ISegmentCollectionPtr segments(outer);
  LONG pointCount = 0, segmentCount = 0;
  Required(vertices)->get_PointCount(&pointCount);
  Required(segments)->get_SegmentCount(&segmentCount);
  ISegmentPtr closing;
  segments->get_Segment(segmentCount - 1, &closing);
  Required(closing);

  CComPtr<IGeometryCollection> outline = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<IPointCollection> first = NewObject<IPointCollection>(CLSID_Path);
  // A ring repeats its first vertex at the end, so stopping one short leaves the closing side out:
  // four corners give five points, and the path takes 0 to 3.
  for (LONG i = 0; i + 1 < pointCount; ++i) first->AddPoint(shapes::CopyXY(shapes::VertexOf(vertices, i)));
  platform::ThrowIfFailed(outline->AddGeometry(IGeometryPtr(first.p)));

  IPointPtr from, to;
  closing->get_FromPoint(&from);
  closing->get_ToPoint(&to);
  // cut is a separate line because splitting shortens it, while closing is needed whole later for
  // the name.
  CComPtr<ILine> cut = shapes::NewLine(shapes::CopyXY(from), shapes::CopyXY(to));
  double straight = 0;
  cut->get_Length(&straight);
  if (straight > n * S) {
    // Each side of the middle gives up 0.4 S a character. With S 10 and a five-letter name, a side
    // of 60 is opened from 10 to 50; a side of 50 or less stays whole.
    const double half = straight / 2, gap = kGroupOpeningPerCharacter * S * n;
    CComPtr<IPointCollection> before = RendererHelper::SplitSegment(ISegmentPtr(cut.p), half - gap, half + gap);
    platform::ThrowIfFailed(outline->AddGeometry(IGeometryPtr(before.p)));
  }
  // After a split, cut holds the part behind the opening; without one it is still the whole side,
  // so the same path completes the outline in both cases.
  IPointPtr restFrom, restTo;
  cut->get_FromPoint(&restFrom);
  cut->get_ToPoint(&restTo);
  shapes::AddPathOf(outline, {restFrom, restTo});
  shapes::AppendShape(pGeometryCollection, pSymbolSet, outline, line);
  shapes::AppendLaterRings(pGeometryCollection, pSymbolSet, pShape, line);

  double closingLength = 0;
  closing->get_Length(&closingLength);
  // The outline is already added, so leaving here drops only the name. The negated comparison also
  // leaves on NaN.
  if (!(closingLength > n * S)) return;
  // The same k signs the offset from the side and selects the half turn, so the name's position
  // and its rotation must keep using one value.
  const int k = RendererHelper::ReturnInclination(closing);
  CComPtr<ILine> along = shapes::NewLine(from, to);
  double angle = 0;
  along->get_Angle(&angle);
  const shapes::SegmentWalk walk(ISegmentPtr(along.p));
  CComPtr<IPoint> anchor = walk.Perpendicular(walk.Along(walk.Length() / 2), k * kGroupNameOffset * S);
  ISpatialReferencePtr reference;
  pShape->get_SpatialReference(&reference);
  anchor->putref_SpatialReference(reference);
  CComPtr<IGeometryCollection> glyphs = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  Required(m_ipTextFactory)->MakeTransformedRotated(sName, anchor, S, k == 1 ? angle : angle + RendererHelper::kPi,
                                                    quolTextJustifyCenter, IGeometryBagPtr(glyphs.p));
  LONG glyphCount = 0;
  glyphs->get_GeometryCount(&glyphCount);
  for (LONG i = 0; i < glyphCount; ++i) {
    IGeometryPtr glyph;
    glyphs->get_Geometry(i, &glyph);
    // Each glyph gets its own clone, so a later change to one symbol in the set does not spread to
    // the other glyphs.
    IClonePtr copy;
    IClonePtr(glyphSymbol.p)->Clone(&copy);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, glyph, copy);
  }
}
