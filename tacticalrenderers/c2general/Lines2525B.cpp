/*
 * Draws labelled lines and four crossing figures, chosen by function code. The phase and light
 * lines hand everything to one shared line helper and differ in the texts they pass. The crossing
 * figures are built here from the first leg of the shape: side lines or chevrons are appended
 * first, then the labels. The catalogue rows also steer the vertex count check and the identifier
 * of the sample, both of which look a row up by its code.
 */
#include "tacticalrenderers/c2general/Lines2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kLines2525BCatalogue;

namespace {

const FamilySpec kLines2525BSpec{
    &CLSID_Lines2525B,
    L"Linear Graphics (2525B)",
    L"General lines - phase lines, light lines, lines of departure, limits of advance, etc.",
    L"vexoMarvenn.Lines2525B",
    "vexoMarvenn.TacticalLines",
    vexoGeometryPolyline,
    kLines2525BCatalogue,
    true};

constexpr double kFlareShare = 0.2;                        // of the line's length
constexpr double kFlareAngle = 2.6179938779914944;         // 150 degrees
constexpr double kCrossingLabelGap = 0.75;                 // in text sizes

// Green for black while the minefield gap is built, back to black afterwards (also when it fails).
class GreenForBlackScope {
 public:
  // The flag is static, so it acts on all symbol making until the scope ends. The destructor
  // writes VARIANT_FALSE instead of the earlier value, so scopes must not be nested: the inner one
  // would switch the colour back too early.
  GreenForBlackScope() { SymbolHelper::s_bUseGreenForBlack = VARIANT_TRUE; }
  ~GreenForBlackScope() { SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE; }
  GreenForBlackScope(const GreenForBlackScope&) = delete;
  GreenForBlackScope& operator=(const GreenForBlackScope&) = delete;
};

ISegmentPtr CrossingSegment(IGeometry* shape, LONG index) {
  ISegmentCollectionPtr segments(Required(shape));
  ISegmentPtr segment;
  // The index counts from zero, and the shape must have that segment: the gap figure asks for 0
  // and 1, the lane and the labels for 0.
  Required(segments)->get_Segment(index, &segment);
  return Required(segment);
}

CComPtr<IPoint> FlarePoint(ILine* line, double distance, double angle) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  // The angle is measured from the line's direction at its start. For a line from (0,0) to
  // (100,0), distance 20 and 150 degrees give about (-17.3, 10): behind the start and to the left.
  IConstructPointPtr(point.p)->ConstructDeflection(line, distance, angle);
  return point;
}

CComPtr<IPoint> BesideSegment(ISegment* segment, IPoint* at, double distance) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  // A positive distance lies to the right of the segment's direction and a negative one to the
  // left; ConstructGap relies on this sign for its two sides.
  IConstructPointPtr(point.p)->ConstructPerpendicular(segment, vexoNoExtension, at, distance, VARIANT_TRUE);
  return point;
}

// A side line of the gap figure from `start` to `end`, with flares at both ends turned by `flare` (radians,
// counter-clockwise from the line at its start) and by -`flare` from the reversed line at its end.
CComPtr<IGeometry> FlaredLine(IPoint* start, IPoint* end, double flare) {
  CComPtr<ILine> line = shapes::NewLine(start, end);
  const double length = shapes::LengthOf(ICurvePtr(line.p));
  CComPtr<IPoint> startFlare = FlarePoint(line, kFlareShare * length, flare);
  // After the reversal the angle is measured at the far end, and the opposite sign keeps both
  // flares on the same side. From (0,0) to (100,0) with +150 degrees the flares end near (-17.3,
  // 10) and (117.3, 10). The points start and end keep their roles, so the path below still runs
  // forwards.
  line->ReverseOrientation();
  CComPtr<IPoint> endFlare = FlarePoint(line, kFlareShare * length, -flare);
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(polyline, {startFlare, start, end, endFlare});
  return CComPtr<IGeometry>(IGeometryPtr(polyline.p).GetInterfacePtr());
}

}  // namespace

Lines2525B::Lines2525B() : FamilyRenderer(kLines2525BSpec) {}

void Lines2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<Lines2525B> kDispatch[] = {
      {L"GLP---", &Lines2525B::ConstructPhaseLine},   {L"GLL---", &Lines2525B::ConstructLightLine},
      {L"BCB---", &Lines2525B::ConstructCrossingGap}, {L"BCA---", &Lines2525B::ConstructCrossingGap},
      {L"OFG---", &Lines2525B::ConstructMinefieldGap}, {L"BCL---", &Lines2525B::ConstructLane},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

// Finds a catalogue row by a linear search for the exact code. The result is null for an unknown
// code, and both callers test for that.
const CatalogueRow* Lines2525B::RowOf(const std::string& code) const {
  for (const CatalogueRow& row : Rows())
    if (row.code == code) return &row;
  return nullptr;
}

bool Lines2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  // The function code is the six characters from index 4 on, and substr throws if the identifier
  // is shorter than four characters.
  const CatalogueRow* row = RowOf(symbolId.substr(4, 6));
  // A minimum of zero means that the row sets no limit, so the maximum is not looked at either.
  if (!row || row->minPoints == 0) return true;
  LONG count = 0;
  // A shape that is null or has no point collection keeps the count at zero and is refused by any
  // row with a minimum.
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  if (count >= row->minPoints && count <= row->maxPoints) return true;
  *status = row->maxPoints == 2 ? quolRendererStatusPoint2 : quolRendererStatusPoint3;
  return false;
}

CComBSTR Lines2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                      IGraphicDef* definition) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  // The wide characters are narrowed one by one, which keeps the value only for plain ASCII codes.
  const CatalogueRow* row = RowOf(std::string(code.m_str, code.m_str + code.Length()));
  // The category comes from the catalogue, so a row of category "M" gives "MP"; a code without a
  // row falls back to "GP".
  const std::string letters = (row ? row->category : std::string("G")) + "P";
  return GetMessageString(affiliation, echelon, definition, letters.c_str());
}

CComPtr<IGeometry> Lines2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  IPolylinePtr line;
  // The sample needs as many vertices as its figure reads: ConstructGap uses two segments and so
  // three points, while the lane uses one segment and so two.
  if (shapes::IsCode(code, L"BCB---") || shapes::IsCode(code, L"BCA---") || shapes::IsCode(code, L"OFG---"))
    line = RendererHelper::Construct3PointPolyline(referenceBounds, location, VARIANT_FALSE);
  else if (shapes::IsCode(code, L"BCL---"))
    line = RendererHelper::Construct2PointPolyline(referenceBounds, location, VARIANT_FALSE);
  else
    line = RendererHelper::Construct4PointPolyline(referenceBounds, location, VARIANT_FALSE);
  return CComPtr<IGeometry>(IGeometryPtr(line).GetInterfacePtr());
}

void Lines2525B::ConstructPhaseLine(const Construction& c) {
  RendererHelper::ConstructLine2(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, c.texts.name, c.texts.dtg,
                                 CComBSTR(L"PL"), VARIANT_FALSE, CComBSTR(L""), m_ipTextFactory, m_dProjectedSize,
                                 m_dProjectedTextSize, m_sLocation);
}

void Lines2525B::ConstructLightLine(const Construction& c) {
  CComBSTR name(c.texts.name);
  // Closes the bracket that the "(PL" prefix opens: the name BLUE is passed as "BLUE)". The text
  // is changed in a copy, so the Construction keeps the plain name.
  name.Append(L")");
  RendererHelper::ConstructLine2(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, name, c.texts.dtg,
                                 CComBSTR(L"(PL"), VARIANT_TRUE, CComBSTR(L"LL"), m_ipTextFactory, m_dProjectedSize,
                                 m_dProjectedTextSize, m_sLocation);
}

void Lines2525B::ConstructCrossingGap(const Construction& c) { ConstructGap(c); }

void Lines2525B::ConstructMinefieldGap(const Construction& c) {
  // The scope has to be a named object that lives past the call, because ConstructGap fetches its
  // symbols while it runs; an unnamed temporary would be gone before that.
  const GreenForBlackScope green;
  ConstructGap(c);
}

void Lines2525B::ConstructLane(const Construction& c) { ConstructWaterLane(c); }

// The first two points give the centre line and the third only its half-width. The centre line
// itself is not drawn.
void Lines2525B::ConstructGap(const Construction& c) const {
  ISegmentPtr first = CrossingSegment(c.shape, 0), second = CrossingSegment(c.shape, 1);
  IPointPtr p1, p2, p3;
  first->get_FromPoint(&p1);
  first->get_ToPoint(&p2);
  second->get_ToPoint(&p3);
  // The half-width: the distance from the third point to the first leg as a bounded piece of line.
  double halfWidth = 0;
  // Without extension the nearest point stays on the leg. For a leg from (0,0) to (100,0), a third
  // point at (100,30) gives 30, but (130,40) gives 50, the distance to the leg's end, and not 40.
  first->QueryPointAndDistance(vexoNoExtension, p3, VARIANT_FALSE, nullptr, nullptr, &halfWidth, nullptr);
  for (double side : {-1.0, 1.0}) {
    CComPtr<ILineSymbol> line;
    RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
    CComPtr<IPoint> start = BesideSegment(first, p1, side * halfWidth);
    CComPtr<IPoint> end = BesideSegment(first, p2, side * halfWidth);
    // Left (-1) flares turn +150 degrees at the start, right ones -150: both away from the centre line.
    c.Add(FlaredLine(start, end, -side * kFlareAngle), line);
  }
  AddCrossingLabels(c);
}

void Lines2525B::ConstructWaterLane(const Construction& c) const {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
  c.Add(c.shape, line);
  ISegmentPtr first = CrossingSegment(c.shape, 0);
  IPointPtr p1, p2;
  first->get_FromPoint(&p1);
  first->get_ToPoint(&p2);
  // The chevrons are measured on a new line, since it is reversed below and the segment of the
  // shape must not turn with it.
  CComPtr<ILine> axis = shapes::NewLine(p1, p2);
  const double length = shapes::LengthOf(ICurvePtr(axis.p));
  CComPtr<IGeometryCollection> chevrons = NewObject<IGeometryCollection>(CLSID_Polyline);
  // The arms lean back from the lane: with a length of 100 from (0,0) to (100,0) they run from p1
  // to about (-17.3, 10) and (-17.3, -10), so the chevron's point touches the lane's end.
  shapes::AddPathOf(chevrons, {FlarePoint(axis, kFlareShare * length, kFlareAngle), p1,
                               FlarePoint(axis, kFlareShare * length, -kFlareAngle)});
  // Reversing moves the measuring point to p2, so the same two angles give the mirrored chevron
  // there. The first chevron has to be finished before this line.
  axis->ReverseOrientation();
  shapes::AddPathOf(chevrons, {FlarePoint(axis, kFlareShare * length, kFlareAngle), p2,
                               FlarePoint(axis, kFlareShare * length, -kFlareAngle)});
  // Both chevrons are paths of one polyline, so they take one entry in the lists and share the
  // lane's symbol.
  c.Add(IGeometryPtr(chevrons.p), line);
  AddCrossingLabels(c);
}

void Lines2525B::AddCrossingLabels(const Construction& c) const {
  // Only a straight first segment offers ILine; for a curve the pointer is null, which Required is
  // there to catch.
  ILinePtr first(CrossingSegment(c.shape, 0));
  Required(first);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(first));
  double angle = 0;
  first->get_Angle(&angle);
  // Half a turn is added where the incline is not 1, so the text does not stand on its head; the
  // justification passed below swaps along with it.
  const double textAngle = incline == 1 ? angle : angle + RendererHelper::kPi;
  IPointPtr start;
  first->get_FromPoint(&start);
  const BSTR startTexts[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory, start, affiliation, c.parts, startTexts, 3, c.symbols,
                                       m_dProjectedTextSize, textAngle, incline,
                                       incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft, first,
                                       VARIANT_FALSE, kCrossingLabelGap, 0, 0, 0);
  const BSTR endTexts[] = {c.texts.name};
  RendererHelper::ConstructStackedText(m_ipTextFactory, start, affiliation, c.parts, endTexts, 1, c.symbols,
                                       m_dProjectedTextSize, textAngle, incline,
                                       incline == 1 ? quolTextJustifyLeft : quolTextJustifyRight, first,
                                       VARIANT_TRUE, kCrossingLabelGap, 0, 0, 0);
}
