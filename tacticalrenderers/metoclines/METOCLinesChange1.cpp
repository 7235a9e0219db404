/*
 * Turns a function code into drawn parts in two stages. Construct first looks for the code in a
 * table of plain pens, where the input line itself is the whole drawing, and otherwise dispatches
 * to a handler. The handlers pass the shape, the output collections and m_dProjectedSize to shared
 * constructions, except the convergence zone, which is assembled here from two offset curves and
 * their cross lines. The 22 plain codes and 43 dispatched ones do not overlap, and a new code
 * belongs in just one of the two tables.
 */
#include "tacticalrenderers/metoclines/METOCLinesChange1.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/metoclines/MetocLineDrawing.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kMETOCLinesChange1Catalogue;

namespace {

const FamilySpec kMETOCLinesChange1Spec{
    &CLSID_METOCLinesChange1,
    L"METOC Line Graphics 2",
    L"Additional Line graphics from the METOC category. Compliant with the latest version of 2525B.",
    L"vexoMarvenn.METOCLinesChange1",
    "vexoMarvenn.TacticalLines",
    vexoGeometryPolyline,
    kMETOCLinesChange1Catalogue,
    /*testsArc=*/false,
    /*anyCategory=*/true};

// The lines drawn as themselves in one pen (a dash of mark and gap, or solid when the mark is 0).
struct PlainLine {
  // Six characters, padded with hyphens. It is compared exactly and with case, so a shorter or
  // lower-case spelling finds no row.
  const wchar_t* code;
  LONG r, g, b;
  // The gap counts only when the mark is above 0; a solid row carries 0 for both.
  double width, mark, gap;
};

// Rows are colour, width, mark, gap. HPMRA- and HPMRB- share a black pen 2 wide and differ only in
// the last two numbers: 0, 0 gives a solid line and 8, 3 a dash of 8 with a gap of 3.
constexpr PlainLine kPlainLines[] = {
    {L"IPIB--", 0, 0, 0, 2, 0, 0},         {L"IPCO--", 0, 0, 0, 2, 0, 0},       {L"IPFF--", 0, 0, 0, 2, 0, 0},
    {L"IPIS--", 255, 0, 0, 2, 8, 3},       {L"IPTH--", 255, 0, 0, 2, 8, 3},     {L"IPIT--", 255, 0, 255, 2, 8, 3},
    {L"IPID--", 0, 255, 0, 2, 0, 0},       {L"HDDL--", 128, 128, 128, 2, 0, 0}, {L"HDDC--", 128, 128, 128, 2, 0, 0},
    {L"HCC---", 128, 128, 128, 2, 0, 0},   {L"HPBP--", 128, 128, 128, 2, 0, 0}, {L"HCF---", 154, 205, 50, 2, 0, 0},
    {L"HPMO--", 128, 128, 128, 4, 0, 0},   {L"HPMRA-", 0, 0, 0, 2, 0, 0},       {L"HPMRB-", 0, 0, 0, 2, 8, 3},
    {L"HPSPA-", 128, 128, 128, 2, 0, 0},   {L"HPSPB-", 128, 128, 128, 2, 8, 3}, {L"HPSPS-", 128, 128, 128, 1.5, 0, 0},
    {L"HHDB--", 128, 128, 128, 1.5, 8, 3}, {L"L-ML--", 255, 0, 255, 1.5, 6, 3}, {L"MCA---", 255, 0, 255, 3, 0, 0},
    {L"MCD---", 0, 0, 0, 3, 0, 0},
};

// Both offsets of the convergence zone take this same value, so that its two sides are built
// alike.
constexpr LONG kZoneOffsetKind = 2;

// The mark alone picks the kind of pen. IPIS-- (mark 8, gap 3) fetches a red dashed line, while
// IPIB-- (mark 0) fetches a black solid one and its gap is never read.
CComPtr<ILineSymbol> Pen(const PlainLine& line) {
  return line.mark > 0 ? RendererHelper::FetchDashedLineSymbol(line.r, line.g, line.b, line.width, line.mark, line.gap)
                       : RendererHelper::FetchColorLineSymbol(line.r, line.g, line.b, line.width);
}

}  // namespace

METOCLinesChange1::METOCLinesChange1() : FamilyRenderer(kMETOCLinesChange1Spec) {}

void METOCLinesChange1::Construct(const std::wstring& function, const Construction& c) {
  // This scan runs before the dispatch and returns on the first match, so a code put in both
  // tables would be drawn plain and its handler never called. The codes are unique within the
  // table, so the order of rows does not matter.
  for (const PlainLine& line : kPlainLines) {
    if (function == line.code) {
      // The incoming shape is added as it is, with no offset or copy made here, and
      // m_dProjectedSize plays no part.
      c.Add(c.shape, Pen(line));
      return;
    }
  }
  // Built once, on the first code that is not a plain line, and shared by later calls. It holds
  // member pointers and no instance, which is why the dispatch is also given *this.
  static const DispatchEntry<METOCLinesChange1> kDispatch[] = {
      {L"PFC---", &METOCLinesChange1::ConstructFront},
      {L"PFCU--", &METOCLinesChange1::ConstructFront},
      {L"PFW---", &METOCLinesChange1::ConstructFront},
      {L"PFWU--", &METOCLinesChange1::ConstructFront},
      {L"PFO---", &METOCLinesChange1::ConstructFront},
      {L"PFS---", &METOCLinesChange1::ConstructFront},
      {L"PFC-FG", &METOCLinesChange1::ConstructFront},
      {L"PFW-FG", &METOCLinesChange1::ConstructFront},
      {L"PFOU--", &METOCLinesChange1::ConstructFront},
      {L"PFSU--", &METOCLinesChange1::ConstructFront},
      {L"PFS-FG", &METOCLinesChange1::ConstructFront},
      {L"PFC-FY", &METOCLinesChange1::ConstructFront},
      {L"PFW-FY", &METOCLinesChange1::ConstructFront},
      {L"PFS-FY", &METOCLinesChange1::ConstructFront},
      {L"PFO-FY", &METOCLinesChange1::ConstructFront},
      {L"PXT---", &METOCLinesChange1::ConstructPressureLine},
      {L"PXR---", &METOCLinesChange1::ConstructPressureLine},
      {L"PXSQ--", &METOCLinesChange1::ConstructPressureLine},
      {L"PXIL--", &METOCLinesChange1::ConstructPressureLine},
      {L"PXSH--", &METOCLinesChange1::ConstructPressureLine},
      {L"PXCV--", &METOCLinesChange1::ConstructPressureLine},
      {L"PXITD-", &METOCLinesChange1::ConstructPressureLine},
      {L"PXITCZ", &METOCLinesChange1::ConstructConvergenceZone},
      {L"WJ----", &METOCLinesChange1::ConstructJetStream},
      {L"WS----", &METOCLinesChange1::ConstructJetStream},
      {L"IDID--", &METOCLinesChange1::ConstructIceSystemLine},
      {L"ILOV--", &METOCLinesChange1::ConstructIceSystemLine},
      {L"ILUC--", &METOCLinesChange1::ConstructIceSystemLine},
      {L"ILOR--", &METOCLinesChange1::ConstructIceSystemLine},
      {L"ILIEO-", &METOCLinesChange1::ConstructIceSystemLine},
      {L"ILIEE-", &METOCLinesChange1::ConstructIceSystemLine},
      {L"ILIER-", &METOCLinesChange1::ConstructIceSystemLine},
      {L"IOC---", &METOCLinesChange1::ConstructIceCracks},
      {L"IOCS--", &METOCLinesChange1::ConstructIceCracks},
      {L"IOL---", &METOCLinesChange1::ConstructIceCracks},
      {L"IOLF--", &METOCLinesChange1::ConstructIceCracks},
      {L"HPBA--", &METOCLinesChange1::ConstructAnchorageLine},
      {L"HALLA-", &METOCLinesChange1::ConstructLeadingLine},
      {L"HHDR--", &METOCLinesChange1::ConstructReef},
      {L"TCCCFE", &METOCLinesChange1::ConstructCurrentFlow},
      {L"TCCCFF", &METOCLinesChange1::ConstructCurrentFlow},
      {L"L-RA--", &METOCLinesChange1::ConstructRestrictedArea},
      {L"MPA---", &METOCLinesChange1::ConstructPipeline},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComBSTR METOCLinesChange1::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum,
                                             IGraphicDef* definition) {
  return GetMETOCMessageString(affiliation, definition);
}

CComPtr<IGeometry> METOCLinesChange1::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  // The definition is ignored, so each code gets the same sample zig-zag, including those drawn
  // with a plain pen.
  return metoclines::SampleLine(referenceBounds, location);
}

void METOCLinesChange1::ConstructFront(const Construction& c) { metoclines::DrawFront(c, m_dProjectedSize); }

void METOCLinesChange1::ConstructPressureLine(const Construction& c) {
  metoclines::DrawPressureLine(c, m_dProjectedSize);
}

void METOCLinesChange1::ConstructJetStream(const Construction& c) {
  // The first argument is the spacing and the second the size. Passing the same value for both
  // ties them together: at a size of 10 the arrowheads stand 10 apart, and doubling the size also
  // halves how many fit.
  metoclines::DrawJetStream(c, m_dProjectedSize, m_dProjectedSize);
}

void METOCLinesChange1::ConstructCurrentFlow(const Construction& c) {
  // Uses the same construction as the jet stream, but a spacing of 0 leaves only the arrowhead at
  // the end.
  metoclines::DrawJetStream(c, 0.0, m_dProjectedSize);
}

void METOCLinesChange1::ConstructIceSystemLine(const Construction& c) {
  // The helper receives the output collections themselves, so nothing is returned to pass to
  // c.Add. The function text goes along because seven codes share this handler.
  RendererHelper::ConstructIceSystemLine(c.shape, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.function,
                                         m_dProjectedSize);
}

void METOCLinesChange1::ConstructIceCracks(const Construction& c) {
  RendererHelper::ConstructIceCracks(c.shape, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.function,
                                     m_dProjectedSize);
}

void METOCLinesChange1::ConstructLeadingLine(const Construction& c) {
  // Unlike its neighbours this call passes no size, so m_dProjectedSize has no influence on the
  // leading line.
  RendererHelper::ConstructLeadingLine(c.shape, c.parts, c.symbols);
}

void METOCLinesChange1::ConstructReef(const Construction& c) {
  RendererHelper::ConstructReef(c.shape, c.parts, c.symbols, m_dProjectedSize);
}

void METOCLinesChange1::ConstructRestrictedArea(const Construction& c) {
  RendererHelper::ConstructRestrictedArea(c.shape, c.parts, c.symbols, m_dProjectedSize);
}

void METOCLinesChange1::ConstructPipeline(const Construction& c) {
  RendererHelper::ConstructPipeline(c.shape, c.parts, c.symbols, m_dProjectedSize);
}

void METOCLinesChange1::ConstructConvergenceZone(const Construction& c) {
  // Fetches a pen on each call, so the three parts do not share one symbol object through this
  // method.
  auto orange = [] { return RendererHelper::FetchColorLineSymbol(255, 165, 0, 4); };
  IPolycurvePtr line(c.shape);
  // A positive distance gives one side of the zone. Required stops the drawing if the shape does
  // not offer the polycurve interface, which is why the later use of the same pointer is not
  // tested again.
  CComPtr<IGeometry> first = RendererHelper::ConstructOffsetCurve(Required(line), m_dProjectedSize, kZoneOffsetKind);
  c.Add(first, orange());
  // The negated distance gives the opposite side, so the zone is two sizes wide: a size of 12 puts
  // the sides 24 apart with the input line midway. The input line itself is not drawn.
  CComPtr<IGeometry> second = RendererHelper::ConstructOffsetCurve(line, -m_dProjectedSize, kZoneOffsetKind);
  c.Add(second, orange());
  // Needs both sides, so it comes last. The order of the two curves matters, because the cross
  // lines are stepped along the first.
  c.Add(RendererHelper::ConstructRungs(first, second, m_dProjectedSize), orange());
}

void METOCLinesChange1::ConstructAnchorageLine(const Construction& c) {
  // The line and its anchors both come from the helper; nothing is added through c.Add here.
  RendererHelper::ConstructAnchoredLine(c.shape, c.parts, c.symbols, m_dProjectedSize, 2);
}
