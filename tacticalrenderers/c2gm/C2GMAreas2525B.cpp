/*
 * Draws area symbols from a closed polygon: an outline or fill, then texts stacked at a label
 * point, and for some codes extra figures such as arrows, a roof or a runway cross. Construct
 * first looks in a table of codes that differ only in their type label and then in the general
 * dispatch table. Most methods append the area first and write their texts through Stack. The fire
 * positions and the bridgehead instead read the order of the vertices, so for them it matters
 * where the ring begins.
 */
#include "tacticalrenderers/c2gm/C2GMAreas2525B.h"

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/c2gm/SearchArea.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kC2GMAreas2525BCatalogue;

namespace c2gmareas {

// These codes give a meaning to the place of a vertex in the ring. The methods below count on it:
// ConstructFirePosition takes segment 1 as the base, and ConstructBridgehead leaves out the last
// segment.
const CodeRoles kC2GMAreaRoles[] = {
    {L"OAF---", VertexRoles::SecondSide},   // attack by fire: the target, the base
    {L"OAS---", VertexRoles::SecondSide},   // support by fire: a target, the base, the other target
    {L"GAS---", VertexRoles::SecondSide},   // search area: a tip, the tails, the other tip
    {L"SLB---", VertexRoles::ClosingSide},  // bridgehead: the closing side left open
};

const FamilySpec kC2GMAreas2525BSpec{
    .clsid = &CLSID_C2GMAreas2525B,
    .name = L"C2&GM Area Graphics (2525B)",
    .description = L"Command and Control (C2) and General Maneuver areas.  Compliant with 2525B.",
    .progId = L"vexoMarvenn.C2GMAreas2525B",
    .extension = "vexoMarvenn.TacticalAreas",
    .geometryType = vexoGeometryPolygon,
    .catalogue = kC2GMAreas2525BCatalogue,
    .vertexRoles = kC2GMAreaRoles,
};

// Half the sample rectangle, so a reference 100 wide gives a sample 40 wide.
constexpr double kSampleHalf = 0.2;          // of the reference width and height
constexpr double kSampleTriangleSide = 0.2;  // of the reference height
constexpr double kTicScale = 0.75;           // of the size
constexpr double kTicSpacing = 2.0;
// Negative, so the text goes below its anchor.
constexpr double kAirheadDrop = -1.25;       // in text sizes
constexpr double kAirfieldArm = 0.25;        // of the envelope's width
constexpr double kAirfieldShortArm = 0.75;   // of the arm
constexpr double kAirfieldBlockDistance = 2; // text sizes from the label point, at -45 degrees
constexpr double kFlareShare = 0.2;          // of the base
// 135 degrees from the base's direction, so a flare points backwards and sideways by equal
// amounts.
constexpr double kFlareAngle = 3 * RendererHelper::kPi / 4;
constexpr double kFireHeadShare = 0.1;       // of the shaft
constexpr double kFireLabelGap = 0.25;       // text sizes behind the base
constexpr vexoSimpleFillStyle kWeaponsFreeHatch = vexoSFSBackwardDiagonal;
constexpr vexoSimpleFillStyle kMinefieldFallback = vexoSFSDiagonalCross;

// Puts a fixed prefix before a value. A null value leaves the prefix alone, so the line still
// appears in the label, as in "MIN ALT: ".
CComBSTR Joined(const wchar_t* prefix, BSTR value) {
  CComBSTR joined(prefix);
  joined.Append(value ? value : L"");
  return joined;
}

// Gives the anchor for the texts as a new point, so callers may move it without touching the
// shape. The shape must offer IArea, as a polygon does.
CComPtr<IPoint> LabelPointOf(IGeometry* shape) {
  CComPtr<IPoint> label = RendererHelper::ReturnPointForPolygon(IAreaPtr(Required(shape)));
  return shapes::CopyXY(Required(label));
}

struct EnvelopeBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The box is parallel to the axes, so for a turned or irregular area its corners and edges may lie
// away from the outline.
EnvelopeBox EnvelopeOf(IGeometry* shape) {
  IEnvelopePtr envelope;
  Required(shape)->get_Envelope(&envelope);
  EnvelopeBox box;
  Required(envelope)->QueryCoords(&box.xMin, &box.yMin, &box.xMax, &box.yMax);
  return box;
}

CComPtr<IGeometry> AsGeometry(IGeometryCollection* parts) {
  return CComPtr<IGeometry>(IGeometryPtr(parts).GetInterfacePtr());
}

// Positive angles turn counter-clockwise from the line's direction, and the distance is measured
// from the line's start.
CComPtr<IPoint> Deflection(ILine* line, double distance, double angle) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructDeflection(line, distance, angle);
  return point;
}

}  // namespace c2gmareas

C2GMAreas2525B::C2GMAreas2525B() : FamilyRenderer(c2gmareas::kC2GMAreas2525BSpec) {}

void C2GMAreas2525B::Construct(const std::wstring& function, const Construction& c) {
  // The aviation zones and areas of interest differ only in their type label.
  static const struct {
    const wchar_t* code;
    void (C2GMAreas2525B::*construct)(const Construction&, const wchar_t*);
    const wchar_t* text;
  } kLabelled[] = {
      {L"AAR---", &C2GMAreas2525B::ConstructAviationArea, L"ROZ"},
      {L"AAF---", &C2GMAreas2525B::ConstructAviationArea, L"FAADEZ"},
      {L"AAH---", &C2GMAreas2525B::ConstructAviationArea, L"HIDACZ"},
      {L"AAM---", &C2GMAreas2525B::ConstructAviationArea, L"MEZ"},
      {L"AAML--", &C2GMAreas2525B::ConstructAviationArea, L"LOMEZ"},
      {L"AAMH--", &C2GMAreas2525B::ConstructAviationArea, L"HIMEZ"},
      {L"SAN---", &C2GMAreas2525B::ConstructAreaofInterest, L"NAI"},
      {L"SAT---", &C2GMAreas2525B::ConstructAreaofInterest, L"TAI"},
  };
  for (const auto& entry : kLabelled) {
    // The whole code is compared, so "AAM---" does not catch "AAML--" or "AAMH--". A match ends
    // the method before the second table is tried.
    if (function == entry.code) return (this->*entry.construct)(c, entry.text);
  }
  static const DispatchEntry<C2GMAreas2525B> kDispatch[] = {
      {L"GAG---", &C2GMAreas2525B::ConstructGeneralArea},
      {L"OAP---", &C2GMAreas2525B::ConstructGeneralArea},
      {L"GAS---", &C2GMAreas2525B::ConstructSearchArea},
      {L"GAY---", &C2GMAreas2525B::ConstructLimitedAccessArea},
      {L"GAZ---", &C2GMAreas2525B::ConstructAirfieldZone},
      {L"GAF---", &C2GMAreas2525B::ConstructFortified},
      {L"OAA---", &C2GMAreas2525B::ConstructAssaultPos},
      {L"OAK---", &C2GMAreas2525B::ConstructAttackPos},
      {L"OAF---", &C2GMAreas2525B::ConstructABFP},
      {L"OAS---", &C2GMAreas2525B::ConstructSBFP},
      {L"AAW---", &C2GMAreas2525B::ConstructAviationAreaWFZ},
      {L"PC----", &C2GMAreas2525B::ConstructDummyDynamicMinefield},
      {L"SAA---", &C2GMAreas2525B::ConstructAirhead},
      {L"SAE---", &C2GMAreas2525B::ConstructEncirclement},
      {L"SLB---", &C2GMAreas2525B::ConstructBridgehead},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool C2GMAreas2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  // The function code sits at index 4 and is six characters long; an identifier shorter than four
  // characters makes substr throw.
  const std::string code = symbolId.substr(4, 6);
  LONG count = 0;
  // A shape without a point collection counts as zero points and is refused for the three codes
  // below.
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  // The ring repeats its first point at the end, so 4 points are the three corners of a triangle:
  // the target and the two ends of the base.
  if (code == "OAF---" && count != 4) {
    *status = quolRendererStatusPoint4;
    return false;
  }
  // Five points are four corners and the closing point. ConstructFirePosition reads vertices 0 and
  // 3 as its targets, which a ring with another count would not place correctly.
  if ((code == "OAS---" || code == "GAS---") && count != 5) {
    *status = quolRendererStatusPoint5;
    return false;
  }
  return true;
}

CComPtr<IGeometry> C2GMAreas2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds,
                                                  IPoint* location) {
  double width = 0, height = 0;
  Required(referenceBounds)->get_Width(&width);
  referenceBounds->get_Height(&height);
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  // This code needs a triangle, whose closed ring has the 4 points that AcceptsFurther asks for;
  // the rectangle below has 5.
  if (shapes::IsCode(code, L"OAF---")) {
    CComPtr<IPolygon> triangle =
        RendererHelper::ConstructTriangleZ(Required(location), c2gmareas::kSampleTriangleSide * height, VARIANT_FALSE);
    return CComPtr<IGeometry>(IGeometryPtr(triangle.p).GetInterfacePtr());
  }
  const shapes::XY at = shapes::CoordsOf(location);
  const double dx = c2gmareas::kSampleHalf * width, dy = c2gmareas::kSampleHalf * height;
  CComPtr<IGeometryCollection> polygon = NewObject<IGeometryCollection>(CLSID_Polygon);
  // The ring runs clockwise from the upper left corner and repeats that corner to close itself.
  // With a width of 100 and a height of 50 around (0,0) it spans -20 to 20 and -10 to 10.
  shapes::AddRingOf(polygon, {shapes::NewPoint(at.x - dx, at.y + dy), shapes::NewPoint(at.x + dx, at.y + dy),
                              shapes::NewPoint(at.x + dx, at.y - dy), shapes::NewPoint(at.x - dx, at.y - dy),
                              shapes::NewPoint(at.x - dx, at.y + dy)});
  return c2gmareas::AsGeometry(polygon);
}

// Writes level text lines around one point, in the order given. The list holds borrowed strings: a
// CComBSTR made inside the call's braces lives until the full expression ends, which is long
// enough, but a list kept for later use would dangle.
void C2GMAreas2525B::Stack(const Construction& c, IPoint* at, std::initializer_list<BSTR> lines, double size,
                           quolTextJustifyEnum justify, double yOffset) const {
  RendererHelper::ConstructStackedText(m_ipTextFactory, at, shapes::AffiliationOf(c.symbolId), c.parts, lines.begin(),
                                       static_cast<int>(lines.size()), c.symbols, size, 0, 1, justify, nullptr,
                                       VARIANT_FALSE, 0, 0, yOffset, 0);
}

// Labelled general areas.

void C2GMAreas2525B::ConstructGeneralArea(const Construction& c) {
  // The area goes in before its texts and the enemy marks after both; the marks follow the outer
  // ring only, so holes get none.
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  Stack(c, c2gmareas::LabelPointOf(c.shape), {c.texts.name, c.texts.dtg, m_sLocation}, m_dProjectedTextSize,
        quolTextJustifyCenter);
  RendererHelper::ConstructAreaENYIfNeeded(shapes::OuterRingOf(c.shape), c.parts, c.symbols,
                                           shapes::AffiliationOf(c.symbolId), m_dProjectedSize);
}

void C2GMAreas2525B::ConstructLimitedAccessArea(const Construction& c) {
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  // Unlike the general area, this one puts the info text above the name and adds no enemy marks.
  Stack(c, c2gmareas::LabelPointOf(c.shape), {c.texts.info, c.texts.name, c.texts.dtg, m_sLocation}, m_dProjectedTextSize,
        quolTextJustifyCenter);
}

void C2GMAreas2525B::ConstructAreaofInterest(const Construction& c, const wchar_t* text) {
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  const shapes::XY at = shapes::CoordsOf(c2gmareas::LabelPointOf(c.shape));
  const double t = m_dProjectedTextSize;
  Stack(c, shapes::NewPoint(at), {CComBSTR(text)}, m_dProjectedSize, quolTextJustifyCenter);
  // The type label takes the symbol size and the details the text size, so they are two stacks.
  // The second is anchored one text size lower to clear the first.
  Stack(c, shapes::NewPoint(at.x, at.y - t), {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation}, t,
        quolTextJustifyCenter);
}

void C2GMAreas2525B::ConstructAttackPos(const Construction& c) {
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  const shapes::XY at = shapes::CoordsOf(c2gmareas::LabelPointOf(c.shape));
  const double t = m_dProjectedTextSize;
  Stack(c, shapes::NewPoint(at), {CComBSTR(L"ATK")}, m_dProjectedSize, quolTextJustifyCenter);
  // The one-line label needs a drop of a single text size here, while ConstructAssaultPos has to
  // clear two lines.
  Stack(c, shapes::NewPoint(at.x, at.y - t), {c.texts.name, c.texts.dtg, m_sLocation}, t, quolTextJustifyCenter);
}

void C2GMAreas2525B::ConstructAssaultPos(const Construction& c) {
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  const shapes::XY at = shapes::CoordsOf(c2gmareas::LabelPointOf(c.shape));
  const double s = m_dProjectedSize, t = m_dProjectedTextSize;
  Stack(c, shapes::NewPoint(at), {CComBSTR(L"ASLT"), CComBSTR(L"PSN")}, s, quolTextJustifyCenter);
  // The label has two lines of size s, so the block drops by s more than in ConstructAttackPos:
  // with s = 10 and t = 6 it starts 16 below the label point instead of 6.
  Stack(c, shapes::NewPoint(at.x, at.y - s - t), {c.texts.name, c.texts.dtg, m_sLocation}, t, quolTextJustifyCenter);
}

// Aviation areas.

void C2GMAreas2525B::ConstructAviationArea(const Construction& c, const wchar_t* text) {
  c.Add(c.shape, c2gm::StatusFill(c.symbolId));
  const shapes::XY at = shapes::CoordsOf(c2gmareas::LabelPointOf(c.shape));
  Stack(c, shapes::NewPoint(at), {CComBSTR(text)}, m_dProjectedSize, quolTextJustifyLeft);
  // The prefixes are written even when their values are empty. The joined strings are locals
  // because Stack only borrows them.
  const CComBSTR minimum = c2gmareas::Joined(L"MIN ALT: ", c.texts.info), maximum = c2gmareas::Joined(L"MAX ALT: ", c.texts.info1),
                 from = c2gmareas::Joined(L"TIME FROM: ", c.texts.dtg), to = c2gmareas::Joined(L"TIME TO: ", c.texts.dtg1);
  // Left-justified at the same x as the type label, so the label and its details share a left
  // edge.
  Stack(c, shapes::NewPoint(at.x, at.y - m_dProjectedTextSize), {c.texts.name, minimum, maximum, from, to, m_sLocation},
        m_dProjectedTextSize, quolTextJustifyLeft);
}

void C2GMAreas2525B::ConstructAviationAreaWFZ(const Construction& c) {
  CComBSTR affiliation;
  // StatusLine also hands back the affiliation, which then chooses the hatch colour, so this call
  // has to come before the hatch is coloured.
  CComPtr<ILineSymbol> outline = c2gm::StatusLine(c.symbolId, &affiliation);
  CComPtr<ISimpleFillSymbol> hatch = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  hatch->put_Style(c2gmareas::kWeaponsFreeHatch);
  hatch->put_Color(IColorPtr(SymbolHelper::MakeColor(affiliation).p));
  hatch->put_Outline(outline);
  c.Add(c.shape, hatch);
  const CComBSTR from = c2gmareas::Joined(L"TIME FROM: ", c.texts.dtg), to = c2gmareas::Joined(L"TIME TO: ", c.texts.dtg1);
  // Here the type label and the details form one stack in the symbol size, so no second anchor is
  // needed.
  Stack(c, c2gmareas::LabelPointOf(c.shape), {CComBSTR(L"WFZ"), c.texts.name, from, to}, m_dProjectedSize, quolTextJustifyLeft);
}

// Encirclement and fortified area.

void C2GMAreas2525B::ConstructEncirclement(const Construction& c) {
  CComPtr<ILineSymbol> line = c2gm::StatusLine(c.symbolId, nullptr);
  // Without a line symbol nothing is appended at all, neither the area nor its texts.
  if (!line) return;
  CComPtr<IFillSymbol> area = c2gm::StatusFill(c.symbolId);
  CComPtr<ISimpleFillSymbol> noFill = SymbolHelper::MakeOutlinedFillSymbol(CComBSTR(L"O"));
  IPolygonPtr polygon(Required(c.shape));
  // The teeth are 0.75 of the symbol size, so S = 20 gives 15. ConstructFortified uses the same
  // scale and spacing but passes -1 where this call passes 1.
  IPolygonPtr jagged = RendererHelper::ConstructJaggedPolygon(Required(polygon), 1, c2gmareas::kTicScale * m_dProjectedSize,
                                                              c2gmareas::kTicSpacing, false);
  // The fill is made with an outline of its own, which the status line replaces here, before the
  // jagged polygon is appended.
  if (noFill) noFill->put_Outline(line);
  c.Add(IGeometryPtr(jagged), noFill);
  // The plain shape is a second part beside the jagged one, so the area is drawn along its true
  // boundary as well.
  c.Add(c.shape, area);
  Stack(c, c2gmareas::LabelPointOf(c.shape), {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation}, m_dProjectedTextSize,
        quolTextJustifyCenter);
}

void C2GMAreas2525B::ConstructFortified(const Construction& c) {
  IPolygonPtr polygon(Required(c.shape));
  IPolygonPtr crenellated = RendererHelper::ConstructCrennelatedPolygon(
      Required(polygon), -1, c2gmareas::kTicScale * m_dProjectedSize, c2gmareas::kTicSpacing, false);
  // Only the crenellated polygon is appended; the original shape still serves for the label point
  // and the enemy marks.
  c.Add(IGeometryPtr(crenellated), c2gm::StatusFill(c.symbolId));
  Stack(c, c2gmareas::LabelPointOf(c.shape), {c.texts.name, c.texts.dtg, m_sLocation}, m_dProjectedTextSize,
        quolTextJustifyCenter);
  // The last argument repeats the tooth size given to ConstructCrennelatedPolygon above. The two
  // must be changed together, or the marks would be placed for a band of another depth.
  RendererHelper::ConstructAreaENYInsideBand(shapes::OuterRingOf(c.shape), c.parts, c.symbols,
                                             shapes::AffiliationOf(c.symbolId), m_dProjectedSize,
                                             c2gmareas::kTicScale * m_dProjectedSize);
}

// Airhead and airfield zone.

void C2GMAreas2525B::ConstructAirhead(const Construction& c) {
  c.Add(c.shape, c2gm::StatusFill(c.symbolId));
  const c2gmareas::EnvelopeBox box = c2gmareas::EnvelopeOf(c.shape);
  // Built in two steps so that the bracket closes after the name: BLUE gives "(PL BLUE)", and a
  // null name gives "(PL )".
  CComBSTR designation = c2gmareas::Joined(L"(PL ", c.texts.name);
  designation.Append(L")");
  // Anchored at the middle of the envelope's lower edge and dropped by 1.25 text sizes: with a
  // text size of 8 the stack is set 10 below the lowest point of the area.
  Stack(c, shapes::NewPoint(box.xMin + 0.5 * (box.xMax - box.xMin), box.yMin), {CComBSTR(L"AIRHEAD LINE"), designation},
        m_dProjectedTextSize, quolTextJustifyCenter, c2gmareas::kAirheadDrop);
}

void C2GMAreas2525B::ConstructAirfieldZone(const Construction& c) {
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  CComPtr<ILineSymbol> line = c2gm::StatusLine(c.symbolId, nullptr);
  CComPtr<IPoint> q = c2gmareas::LabelPointOf(c.shape);
  const c2gmareas::EnvelopeBox box = c2gmareas::EnvelopeOf(c.shape);
  // The figure scales with the area's width and not with the symbol size: an envelope 400 wide
  // gives an arm of 100.
  const double arm = c2gmareas::kAirfieldArm * (box.xMax - box.xMin);
  CComPtr<IGeometryCollection> airfield = NewObject<IGeometryCollection>(CLSID_Polyline);
  // The first runway is level and runs one arm to either side of the label point, so with an arm
  // of 100 it is 200 long.
  shapes::AddPathOf(airfield, {shapes::AngleDistance(q, RendererHelper::kPi, arm), shapes::AngleDistance(q, 0, arm)});
  // 40 and 220 degrees are opposite directions, so this is one straight line through the label
  // point, with 75 on the upper right and 100 on the lower left for an arm of 100.
  shapes::AddPathOf(airfield, {shapes::AngleDistance(q, shapes::Radians(40), c2gmareas::kAirfieldShortArm * arm),
                               shapes::AngleDistance(q, shapes::Radians(220), arm)});
  shapes::AppendShape(c.parts, c.symbols, c2gmareas::AsGeometry(airfield), line);
  // The texts move down and to the right so that they do not sit on the crossing of the runways:
  // with a text size of 10 the anchor is 20 away, about 14 right and 14 down.
  Stack(c, shapes::AngleDistance(q, shapes::Radians(-45), c2gmareas::kAirfieldBlockDistance * m_dProjectedTextSize),
        {c.texts.name, c.texts.dtg, m_sLocation}, m_dProjectedTextSize, quolTextJustifyCenter);
  RendererHelper::ConstructAreaENYIfNeeded(shapes::OuterRingOf(c.shape), c.parts, c.symbols,
                                           shapes::AffiliationOf(c.symbolId), m_dProjectedSize);
}

// Attack-by-fire and support-by-fire positions.

void C2GMAreas2525B::ConstructABFP(const Construction& c) { ConstructFirePosition(c, false); }
void C2GMAreas2525B::ConstructSBFP(const Construction& c) { ConstructFirePosition(c, true); }

// Draws both fire positions: a flared base, one or two arrows, their heads and the label. In the
// closed ring the first vertex is a target and the next two are the ends of the base. With support
// set, the fourth vertex is the second target; otherwise it is the closing point and equals the
// first.
void C2GMAreas2525B::ConstructFirePosition(const Construction& c, bool support) {
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = c2gm::StatusLine(c.symbolId, &affiliation);
  CComPtr<ILine> base = c2gm::SegmentLine(c.shape, 1);
  IPointPtr b1, b2;
  base->get_FromPoint(&b1);
  base->get_ToPoint(&b2);
  const double length = shapes::LengthOf(ICurvePtr(base.p));
  // For a base from (0,0) to (100,0) this is about (-14.1, 14.1), to the left of the base. In a
  // clockwise ring the targets lie to the right, so the flares point away from them.
  CComPtr<IPoint> e1 = c2gmareas::Deflection(base, c2gmareas::kFlareShare * length, c2gmareas::kFlareAngle);
  // A separate reversed line, because the base's own direction is needed again for the
  // perpendicular of the label. The negative angle puts the second flare on the same side, near
  // (114.1, 14.1) in the example.
  CComPtr<ILine> back = shapes::NewLine(shapes::CopyXY(b2), shapes::CopyXY(b1));
  CComPtr<IPoint> e2 = c2gmareas::Deflection(back, c2gmareas::kFlareShare * length, -c2gmareas::kFlareAngle);
  CComPtr<IPoint> middle = NewObject<IPoint>(CLSID_Point);
  // A fraction of the base, not a length. The point is the tail of the single arrow and the anchor
  // of the label.
  base->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, middle);

  // The arrows as (tip, tail) pairs: the tip's shaft runs from the tail.
  std::vector<std::pair<CComPtr<IPoint>, CComPtr<IPoint>>> arrows;
  if (support) {
    IPointCollectionPtr vertices(c.shape);
    Required(vertices);
    // The pairs follow the ring: vertex 0 is next to b1 and vertex 3 next to b2, so the shafts run
    // along the sides of the polygon.
    arrows.emplace_back(shapes::CopyXY(shapes::VertexOf(vertices, 0)), shapes::CopyXY(b1));
    arrows.emplace_back(shapes::CopyXY(shapes::VertexOf(vertices, 3)), shapes::CopyXY(b2));
  } else {
    IPointPtr target;
    // Segment 2 leaves the second end of the base, so its end point is the target, which also
    // closes the ring.
    c2gm::SegmentLine(c.shape, 2)->get_ToPoint(&target);
    arrows.emplace_back(shapes::CopyXY(target), middle);
  }
  CComPtr<IGeometryCollection> figure = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(figure, {e1, b1, b2, e2});
  // The path runs from the tip for support and from the tail otherwise. It covers the same points
  // either way, and the heads below do not depend on it.
  for (const auto& [tip, tail] : arrows) {
    if (support)
      shapes::AddPathOf(figure, {tip, tail});
    else
      shapes::AddPathOf(figure, {tail, tip});
  }
  // The base and shafts form one polyline and one entry; the heads follow as entries of their own
  // with the same symbol.
  shapes::AppendShape(c.parts, c.symbols, c2gmareas::AsGeometry(figure), line);
  for (const auto& [tip, tail] : arrows) {
    // The line starts at the tip because the head is built at its start. A shaft of 200 gets a
    // head of size 20.
    CComPtr<ILine> shaft = shapes::NewLine(tip, tail);
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHead2(shaft, c2gmareas::kFireHeadShare * shapes::LengthOf(ICurvePtr(shaft.p))),
                        line);
  }

  // The label runs along the perpendicular to the base through its middle, towards the targets' side.
  CComPtr<IPoint> q = NewObject<IPoint>(CLSID_Point);
  // The positive distance lies to the right of the base, which is the targets' side in a clockwise
  // ring.
  IConstructPointPtr(q.p)->ConstructPerpendicular(ISegmentPtr(base.p), vexoNoExtension, middle, length, VARIANT_TRUE);
  // The guide gives the text its direction and is not appended, so it never shows.
  CComPtr<ILine> guide = shapes::NewLine(middle, q);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(guide.p));
  double angle = 0;
  guide->get_Angle(&angle);
  // Half a turn keeps the label upright when the guide runs the other way; the justification below
  // changes with it, so the text stays behind the base.
  if (incline != 1) angle += RendererHelper::kPi;
  const BSTR lines[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory, middle, affiliation, c.parts, lines, 3, c.symbols,
                                       m_dProjectedTextSize, angle, incline,
                                       incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft, guide, VARIANT_FALSE,
                                       c2gmareas::kFireLabelGap, 0, 0, 0);
}

// Search area and dummy dynamic minefield.

void C2GMAreas2525B::ConstructSearchArea(const Construction& c) {
  // The figure is built by a helper outside this class; the Polygon form tells it that the shape
  // is a closed ring, not an open line.
  c2gm::ConstructSearchArea(m_ipTextFactory, c, c2gm::SearchAreaForm::Polygon, m_dProjectedTextSize, m_sLocation);
}

void C2GMAreas2525B::ConstructDummyDynamicMinefield(const Construction& c) {
  CComBSTR affiliation;
  CComPtr<ILineSymbol> outline = c2gm::StatusLine(c.symbolId, &affiliation);
  // The mine fill is made and recoloured before the area is appended, so that a misbuilt style item leaves
  // the two lists in step.
  CComPtr<IFillSymbol> fill =
      RendererHelper::ReturnMineFill(c.texts.type, IColorPtr(SymbolHelper::MakeColor(affiliation).p));
  // When the style gives no mine fill, a crossed hatch takes its place, so the area is still
  // filled.
  if (!fill) {
    CComPtr<ISimpleFillSymbol> hatch = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    hatch->put_Style(c2gmareas::kMinefieldFallback);
    fill = shapes::AsFillSymbol(hatch);
  }
  // Set after the choice above, so the mine fill and the fallback both carry the status outline.
  fill->put_Outline(outline);
  c.Add(c.shape, fill);
  const c2gmareas::EnvelopeBox box = c2gmareas::EnvelopeOf(c.shape);
  const double height = box.yMax - box.yMin;
  CComPtr<IGeometryCollection> roof = NewObject<IGeometryCollection>(CLSID_Polyline);
  // The roof stands on the upper corners of the envelope and its peak rises by half the envelope's
  // height: a box from (0,0) to (100,60) gives (0,60), (50,90) and (100,60).
  shapes::AddPathOf(roof, {shapes::NewPoint(box.xMin, box.yMax),
                           shapes::NewPoint((box.xMin + box.xMax) * 0.5, box.yMax + height * 0.5),
                           shapes::NewPoint(box.xMax, box.yMax)});
  // The roof is dashed whatever the status, while the outline of the area follows the status.
  shapes::AppendShape(c.parts, c.symbols, c2gmareas::AsGeometry(roof), SymbolHelper::MakeDashedLineSymbol(affiliation));
  Stack(c, c2gmareas::LabelPointOf(c.shape), {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation}, m_dProjectedTextSize,
        quolTextJustifyCenter);
}

// Bridgehead: the outline but its last segment as a phase line.

void C2GMAreas2525B::ConstructBridgehead(const Construction& c) {
  // The suffix goes onto a copy of the name: BLUE becomes "BLUE (BRIDGEHEAD LINE)", and an empty
  // name leaves just the suffix.
  CComBSTR name(c.texts.name);
  name.Append(L" (BRIDGEHEAD LINE)");
  // The closing side of the first (outer) ring is left open and labelled; the other rings are drawn whole.
  ISegmentCollectionPtr segments(shapes::OuterRingOf(Required(c.shape)));
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  CComPtr<ISegmentCollection> line = NewObject<ISegmentCollection>(CLSID_Polyline);
  // Stops one short, so a ring of four segments gives a line of the first three. A ring of one
  // segment gives an empty line, and the form i + 1 < count also holds for a count of zero.
  for (LONG i = 0; i + 1 < count; ++i) {
    ISegmentPtr segment;
    segments->get_Segment(i, &segment);
    // The segments are cloned so that the new line and the caller's polygon do not share them; a
    // later change to one would otherwise reach the other.
    IClonePtr source(segment), copy;
    Required(source)->Clone(&copy);
    line->AddSegment(ISegmentPtr(copy));
  }
  // The open outline is drawn and labelled like a phase line, so the texts sit at the two ends of
  // the opening.
  RendererHelper::ConstructLine2(IGeometryPtr(line.p), CComBSTR(c.symbolId), c.parts, c.symbols, name, c.texts.dtg,
                                 CComBSTR(L"PL"), VARIANT_FALSE, CComBSTR(L""), m_ipTextFactory, m_dProjectedSize,
                                 m_dProjectedTextSize, m_sLocation);
  // The inner rings come last and take a plain line symbol with no texts.
  ILineSymbolPtr ringLine;
  RendererHelper::FetchLineSymbol(CComBSTR(c.symbolId), &ringLine, nullptr);
  shapes::AppendLaterRings(c.parts, c.symbols, c.shape, ringLine);
}
