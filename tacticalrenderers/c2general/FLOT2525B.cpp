/*
 * Draws a front line as a row of scallops with stacked texts at its two ends, and a contact line
 * as two such rows. Construct picks the method by function code, and both methods go through
 * ConstructFLOT, which appends the row and then the labels to the lists held by the Construction.
 * The contact line appends its second row after that, from an offset copy of the same shape.
 */
#include "tacticalrenderers/c2general/FLOT2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kFLOT2525BCatalogue;

namespace {

const FamilySpec kFLOT2525BSpec{&CLSID_FLOT2525B,
                                L"FLOT (2525B)",
                                L"Forward Lines of Own Troops & Lines of Contact.",
                                L"vexoMarvenn.FLOT2525B",
                                "vexoMarvenn.TacticalLines",
                                vexoGeometryPolyline,
                                kFLOT2525BCatalogue,
                                true,
                                true};

constexpr double kScallopDepth = 0.5;  // half circles
constexpr double kFlotLabelGap = 0.25;
constexpr LONG kContactOffsetKind = vexoConstructOffsetSimple;

// The first or last segment of the line, which must be straight to carry the labels.
ILinePtr FlotEndSegment(IGeometry* shape, bool last) {
  ISegmentCollectionPtr segments(Required(shape));
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  ISegmentPtr segment;
  // With a single segment both calls return that same segment, and its two ends carry the two
  // label blocks.
  segments->get_Segment(last ? count - 1 : 0, &segment);
  // The query for ILine gives null on a curved segment, and Required is there to catch that.
  ILinePtr line(segment);
  return Required(line);
}

}  // namespace

FLOT2525B::FLOT2525B() : FamilyRenderer(kFLOT2525BSpec) {}

void FLOT2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<FLOT2525B> kDispatch[] = {
      {L"GLF---", &FLOT2525B::ConstructForwardLine},
      {L"GLC---", &FLOT2525B::ConstructLC},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> FLOT2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  IPolylinePtr line = RendererHelper::Construct4PointPolyline(referenceBounds, location, VARIANT_FALSE);
  return CComPtr<IGeometry>(IGeometryPtr(line).GetInterfacePtr());
}

void FLOT2525B::ConstructForwardLine(const Construction& c) { ConstructFLOT(c, VARIANT_TRUE, m_dProjectedSize); }

void FLOT2525B::ConstructFLOT(const Construction& c, VARIANT_BOOL bWithFLOTText, double dLength) const {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // The -1 puts the bulges on the left of the line's direction; ConstructLC passes 1 for its
  // second row, so the two rows bulge towards one another.
  CComPtr<IGeometry> scallops =
      RendererHelper::ConstructScallopedLine(ICurvePtr(Required(c.shape)), dLength, -1, kScallopDepth);
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
  c.Add(scallops, line);

  const double S = m_dProjectedSize, T = m_dProjectedTextSize;
  for (bool atEnd : {false, true}) {
    ILinePtr segment = FlotEndSegment(c.shape, atEnd);
    IPointPtr anchor;
    if (atEnd)
      segment->get_ToPoint(&anchor);
    else
      segment->get_FromPoint(&anchor);
    const int incline = RendererHelper::ReturnInclination(ISegmentPtr(segment));
    double angle = 0;
    segment->get_Angle(&angle);
    // Half a turn keeps the text upright where the incline is not 1: a segment at angle pi then
    // gets 2 pi, which is level text.
    const double textAngle = incline == 1 ? angle : angle + RendererHelper::kPi;
    // The text has to run away from the line. With incline 1 it is right-justified at the start
    // and left-justified at the end; the half turn above swaps the two.
    const quolTextJustifyEnum justify = (incline == 1) == atEnd ? quolTextJustifyLeft : quolTextJustifyRight;
    const VARIANT_BOOL end = atEnd ? VARIANT_TRUE : VARIANT_FALSE;
    const BSTR texts[] = {c.texts.name, c.texts.dtg, m_sLocation};
    if (bWithFLOTText == VARIANT_TRUE) {
      // The label array borrows this string, so flot has to live until the call returns.
      const CComBSTR flot(L"FLOT");
      const BSTR label[] = {flot};
      RendererHelper::ConstructStackedText(m_ipTextFactory, anchor, affiliation, c.parts, label, 1, c.symbols, S,
                                           textAngle, incline, justify, segment, end, kFlotLabelGap, 0, 0, 0);
      RendererHelper::ConstructStackedText3(m_ipTextFactory, anchor, affiliation, c.parts, texts, 3, c.symbols, T,
                                            textAngle, incline, justify, segment, end, kFlotLabelGap, 0, 0);
    } else {
      RendererHelper::ConstructStackedText(m_ipTextFactory, anchor, affiliation, c.parts, texts, 3, c.symbols, T,
                                           textAngle, incline, justify, segment, end, kFlotLabelGap, 0, 0, 0);
    }
  }
}

void FLOT2525B::ConstructLC(const Construction& c) {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
  // The length test guards the read of the second character; an identifier shorter than two
  // characters gets the hostile colour.
  const bool other = SysStringLen(c.symbolId) > 1 && c.symbolId[1] == L'O';
  line->put_Color(IColorPtr(SymbolHelper::MakeColor(CComBSTR(other ? L"O" : L"H")).p));
  ConstructFLOT(c, VARIANT_FALSE, m_dProjectedSize);

  CComPtr<IConstructCurve> offset = NewObject<IConstructCurve>(CLSID_Polyline);
  CComVariant kind(kContactOffsetKind);
  // The negative distance is the left side. With S = 10 the copy lies 10 away and both rows are 5
  // deep, so bulges that stand opposite meet halfway.
  offset->ConstructOffset(IPolycurvePtr(Required(c.shape)), -m_dProjectedSize, &kind, nullptr);
  CComPtr<IGeometry> facing =
      RendererHelper::ConstructScallopedLine(ICurvePtr(offset.p), m_dProjectedSize, 1, kScallopDepth);
  c.Add(facing, line);
}
