/*
 * Draws command-and-control lines by turning the caller's vertices and texts into lines, marks and
 * labels, which go into c.parts together with their symbols in c.symbols. AcceptsFurther checks
 * the vertex count a function code needs, and several builders then index vertices and segments
 * without checking again, so it has to pass before Construct runs. Construct picks the builder
 * from the six-character function code, and SampleGeometry picks an example line by the same
 * codes. The builders share the projected symbol size, the projected text size and the location
 * text, which must be set beforehand because they are only read here.
 */
#include "tacticalrenderers/c2gm/C2GMLines2525B.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryOperators.h"
#include "tacticalrenderers/c2gm/SearchArea.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kC2GMLines2525BCatalogue;

namespace c2gmlines {

const FamilySpec kC2GMLines2525BSpec{&CLSID_C2GMLines2525B,
                                     L"C2&GM Line Graphics (2525B)",
                                     L"Command and Control (C2) and General Maneuver lines.  Compliant with 2525B.",
                                     L"vexoMarvenn.C2GMLines2525B",
                                     "vexoMarvenn.TacticalLines",
                                     vexoGeometryPolyline,
                                     kC2GMLines2525BCatalogue,
                                     true};

constexpr double kTypeGap = 0.25;              // sizes before or beyond the line's end
constexpr double kFebaRadius = 0.5;            // of the size
constexpr double kFebaLeftSpacing = 0.6;       // of the size
constexpr double kFebaRightSpacing = 0.5;
constexpr double kBoxShoulder = 2;             // sizes from the apex
constexpr double kBoxSide = 3.5;               // sizes up from the shoulders
constexpr double kBoxTextX = 1.5;              // sizes either side of the apex
constexpr double kBoxTextY = 4;                // sizes above it
constexpr double kBezierNear = 0.2, kBezierFar = 0.45, kBezierBulge = 0.25;  // of the seed line's length
constexpr double kLaneDottedWidth = 0.75;
constexpr double kAmbushHead = 0.1;            // of the shaft
constexpr double kAmbushTick = 0.2;            // of the chord
constexpr int kAmbushTicks = 9;
constexpr double kAmbushLabelGap = 0.25;       // text sizes
constexpr double kPdfHead = 0.05;              // of the first segment
constexpr double kPdfDoubling = 0.1;           // of the first segment, left single at each end
constexpr double kPdfThickWidth = 2;           // points
constexpr double kPdfThickOffset = 2;          // points
constexpr double kPdfStackGap = 1.1;           // text sizes off the first segment
constexpr double kPdfStackDrop = -0.5;
constexpr double kCorridorHalfWidth = 1.5;     // sizes
constexpr double kCaptionRise = 1.3;           // sizes, plus four text sizes
constexpr int kCaptionLines = 4;

// A null value counts as empty, but prefix and suffix are still written, so a caption without its
// value comes out as the bare "Name: ". Callers that want no text at all for an empty field must
// test for it first.
CComBSTR Joined(const wchar_t* prefix, BSTR value, const wchar_t* suffix = L"") {
  CComBSTR joined(prefix);
  joined.Append(value ? value : L"");
  joined.Append(suffix);
  return joined;
}

// Queries the object for its geometry interface. The returned pointer takes its own reference, so
// the geometry outlives the local smart pointer.
CComPtr<IGeometry> AsGeometry(IUnknown* parts) {
  IGeometryPtr geometry(parts);
  return CComPtr<IGeometry>(Required(geometry).GetInterfacePtr());
}

CComPtr<IPoint> FromOf(ISegment* segment) {
  IPointPtr point;
  Required(segment)->get_FromPoint(&point);
  return shapes::CopyXY(point);
}

CComPtr<IPoint> ToOf(ISegment* segment) {
  IPointPtr point;
  Required(segment)->get_ToPoint(&point);
  return shapes::CopyXY(point);
}

// The ratio is a fraction of the curve's length, 0 at its start and 1 at its end. QueryPointAlong
// fills in a point that already exists, which is why one is created first.
CComPtr<IPoint> AlongRatio(ICurve* curve, double ratio) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  curve->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, point);
  return point;
}

// The point `distance` square to the segment from `at`: positive to the right of its direction.
CComPtr<IPoint> Square(ISegment* segment, IPoint* at, double distance,
                       vexoSegmentExtension extension = vexoNoExtension) {
  // ConstructPerpendicular writes into the point it is called on, so the temporary interface
  // pointer can go at once while `point` keeps the result.
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructPerpendicular(segment, extension, at, distance, VARIANT_TRUE);
  return point;
}

// Whether a segment reads forward, and its text angle (turned by pi when it does not).
struct Reading {
  int incline = 1;
  double angle = 0;
};

// Text along a line drawn backwards would stand on its head, so half a turn is added. A line
// running due west has the angle pi; if its inclination is not 1 the text gets 2 * pi, which is
// upright again.
Reading ReadingOf(ILine* line) {
  Reading reading;
  reading.incline = RendererHelper::ReturnInclination(ISegmentPtr(line));
  line->get_Angle(&reading.angle);
  if (reading.incline != 1) reading.angle += RendererHelper::kPi;
  return reading;
}

// A null shape, or one that is not a point collection, leaves the smart pointer empty and counts
// as 0 vertices, so callers can test the result without checking the shape first.
LONG VertexCount(IGeometry* shape) {
  LONG count = 0;
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  return count;
}

}  // namespace c2gmlines

C2GMLines2525B::C2GMLines2525B() : FamilyRenderer(c2gmlines::kC2GMLines2525BSpec) {}

// Turns a bearing in degrees round by half a circle: 90 gives 270, 180 gives 0 and 270 gives 90. A
// bearing from 0 up to but not including 360 stays in that range; others are shifted by 180
// without being normalised. Text that is not a number gives an empty string.
CComBSTR C2GMLines2525B::ReverseDirection(BSTR direction) {
  const FieldNumber read = FieldNumber::Of(direction);
  if (!read.IsNumber()) return CComBSTR(L"");
  const double degrees = read.value;
  const double reverse = degrees < 180 ? degrees + 180 : degrees - 180;
  wchar_t buffer[64] = {};
  // Fifteen significant digits without trailing zeros, so a whole bearing prints as "270" and not
  // "270.000000".
  std::swprintf(buffer, 64, L"%.15g", reverse);
  return CComBSTR(buffer);
}

// The first match returns. Codes that differ only in a label are looked up in small tables and
// share one builder, while those with a figure of their own go through the dispatch table at the
// end. A new code also needs a look at AcceptsFurther and SampleGeometry, which list codes
// separately.
void C2GMLines2525B::Construct(const std::wstring& function, const Construction& c) {
  static const struct {
    const wchar_t* code;
    const wchar_t* type;
  } kControlLines[] = {{L"OLF---", L"FINAL CL"}, {L"SLR---", L"RL"}, {L"OLL---", L"LOA"},
                       {L"OLT---", L"LD"},       {L"OLC---", L"LD/LC"}};
  for (const auto& line : kControlLines)
    if (function == line.code) return ConstructLine(c, c.symbolId, line.type);
  if (function == L"OLP---") {
    // The probable line of deployment is always drawn as planned.
    std::wstring planned(c.symbolId ? c.symbolId : L"", SysStringLen(c.symbolId));
    // The id is put in upper case and its fourth character, the status, becomes A, so "GFGPOLP---"
    // is drawn as "GFGAOLP---". An id of three characters or fewer has no status to replace and
    // passes through without it.
    for (wchar_t& letter : planned) letter = static_cast<wchar_t>(std::towupper(letter));
    if (planned.size() > 3) planned[3] = L'A';
    return ConstructLine(c, CComBSTR(planned.c_str()), L"PLD");
  }
  // These routes have the same geometry and differ only in the abbreviation on the first label
  // line.
  static const struct {
    const wchar_t* code;
    const wchar_t* abbreviation;
  } kRoutes[] = {{L"ALM---", L"MRR"}, {L"ALU---", L"UAV"}, {L"ALL---", L"LLTR"}};
  for (const auto& route : kRoutes)
    if (function == route.code) return ConstructRoute(c, route.abbreviation);
  if (function == L"SLH---") return ConstructPhaseLine(c, L" (HOLDING LINE)");
  if (function == L"SLB---") return ConstructPhaseLine(c, L" (BRIDGEHEAD LINE)");
  static const DispatchEntry<C2GMLines2525B> kDispatch[] = {
      {L"SLA---", &C2GMLines2525B::ConstructAmbush},       {L"DLF---", &C2GMLines2525B::ConstructFEBA},
      {L"DLP---", &C2GMLines2525B::ConstructPDF},          {L"ALC---", &C2GMLines2525B::ConstructAirCorridor},
      {L"ALS---", &C2GMLines2525B::ConstructSAAFR},        {L"OLI---", &C2GMLines2525B::ConstructInfiltration},
      {L"GAS---", &C2GMLines2525B::ConstructSearchArea},   {L"GAY---", &C2GMLines2525B::ConstructLimited},
      {L"PD----", &C2GMLines2525B::ConstructDummyLine},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

// Looks for the function code, characters 5 to 10 of the id, in the rules and applies the one that
// lists it. The id must have at least four characters, since substr throws when its start lies
// past the end. The status is written only on a refusal, and a code without a rule is accepted
// here whatever its count.
bool C2GMLines2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  const std::string code = symbolId.substr(4, 6);
  const LONG count = c2gmlines::VertexCount(shape);
  struct Rule {
    // Slots a rule does not fill are null, and the search skips them before comparing.
    const char* codes[6];
    bool (*accepts)(LONG count);
    quolRendererStatusEnum refusal;
  };
  // These counts are what the builders rely on when they index: the ambush and the direction of
  // fire read segment 1, and the corridors read only segment 0 and the two ends. Loosening a rule
  // means changing its builder as well.
  static const Rule kRules[] = {
      {{"OLI---"}, [](LONG n) { return n > 2; }, quolRendererStatusPoint3},
      {{"SLA---", "DLP---", "PD----"}, [](LONG n) { return n == 3; }, quolRendererStatusPoint3},
      {{"GAS---"}, [](LONG n) { return n == 4; }, quolRendererStatusPoint4},
      {{"ALC---", "ALM---", "ALL---", "GAY---", "ALS---", "ALU---"}, [](LONG n) { return n == 2; },
       quolRendererStatusPoint2},
  };
  for (const Rule& rule : kRules) {
    for (const char* ruled : rule.codes) {
      if (!ruled || code != ruled) continue;
      if (rule.accepts(count)) return true;
      *status = rule.refusal;
      return false;
    }
  }
  return true;
}

// The example must have a vertex count that AcceptsFurther lets through, so two-point codes get a
// two-point line and three-point codes a three-point one. Codes without a special form get the
// general four-point line.
CComPtr<IGeometry> C2GMLines2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds,
                                                  IPoint* location) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  // An empty BSTR may be a null pointer, so an empty literal takes its place before the wide
  // string is built.
  const std::wstring function(code.m_str ? code.m_str : L"", code.Length());
  IPolylinePtr line;
  if (function == L"SLA---")
    line = RendererHelper::ConstructT(referenceBounds, location, VARIANT_FALSE);
  else if (function == L"ALC---" || function == L"GAY---" || function == L"ALM---" || function == L"ALS---" ||
           function == L"ALU---" || function == L"ALL---")
    line = RendererHelper::Construct2PointPolyline(referenceBounds, location, VARIANT_FALSE);
  else if (function == L"PD----" || function == L"DLP---")
    line = RendererHelper::Construct3PointAnglePolyline(referenceBounds, location, VARIANT_FALSE);
  else if (function == L"OLI---")
    line = RendererHelper::Construct3PointPolyline(referenceBounds, location, VARIANT_FALSE);
  else if (function == L"GAS---")
    line = RendererHelper::Construct4PointScreenPolyline(referenceBounds, location, VARIANT_FALSE);
  else
    line = RendererHelper::Construct4PointPolyline(referenceBounds, location, VARIANT_FALSE);
  return c2gmlines::AsGeometry(line);
}

// Labelled control lines and phase lines.

void C2GMLines2525B::ConstructLine(const Construction& c, BSTR symbolId, const wchar_t* type) {
  // The id comes as a parameter, apart from c.symbolId, so that the probable line of deployment
  // can pass its changed status. StatusLine also fills in the affiliation, which the labels need,
  // so the line has to be appended before them.
  CComBSTR affiliation;
  shapes::AppendShape(c.parts, c.symbols, c.shape, c2gm::StatusLine(symbolId, &affiliation));
  const LONG segments = shapes::SegmentCountOf(c.shape);
  if (segments == 0) return;  // a single vertex: the line alone
  const CComBSTR typeText(type), designation = c2gmlines::Joined(L"(PL ", c.texts.name, L")");
  // Without a name the "(PL )" line would be an empty shell, so the stack then starts one entry
  // further on and holds two lines, the date-time group and the location, instead of three.
  const bool named = c.texts.name.Length() > 0;
  const BSTR full[] = {designation, c.texts.dtg, m_sLocation};
  const BSTR* stack = named ? full : full + 1;
  const int stackCount = named ? 3 : 2;
  // Each end takes its reading direction from its own segment, the first or the last, so on a bent
  // line the two labels may be turned differently.
  for (const bool atEnd : {false, true}) {
    CComPtr<ILine> segment = c2gm::SegmentLine(c.shape, atEnd ? segments - 1 : 0);
    const c2gmlines::Reading reading = c2gmlines::ReadingOf(segment);
    // Away from the line at both ends.
    const bool right = (reading.incline == 1) != atEnd;
    // On a line drawn left to right the start label is right-justified, so its text finishes at
    // the first vertex, and the end label is left-justified. Drawn right to left, the two swap.
    const quolTextJustifyEnum justify = right ? quolTextJustifyRight : quolTextJustifyLeft;
    CComPtr<IPoint> anchor = atEnd ? c2gmlines::ToOf(ISegmentPtr(segment.p)) : c2gmlines::FromOf(ISegmentPtr(segment.p));
    const VARIANT_BOOL end = atEnd ? VARIANT_TRUE : VARIANT_FALSE;
    const BSTR typeLines[] = {typeText};
    RendererHelper::ConstructStackedText(m_ipTextFactory, anchor, affiliation, c.parts, typeLines, 1, c.symbols,
                                         m_dProjectedSize, reading.angle, reading.incline, justify, segment, end,
                                         c2gmlines::kTypeGap, 0, 0, 0);
    // Same anchor, angle and gap as the type label, but at the text size, while the type is drawn
    // at the symbol size.
    RendererHelper::ConstructStackedText3(m_ipTextFactory, anchor, affiliation, c.parts, stack, stackCount, c.symbols,
                                          m_dProjectedTextSize, reading.angle, reading.incline, justify, segment, end,
                                          c2gmlines::kTypeGap, 0, 0);
  }
}

// The suffix is joined to the name and "PL" is passed separately, so the name BLUE becomes "BLUE
// (HOLDING LINE)". With no name the suffix still appears.
void C2GMLines2525B::ConstructPhaseLine(const Construction& c, const wchar_t* suffix) {
  RendererHelper::ConstructLine2(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, c2gmlines::Joined(L"", c.texts.name, suffix),
                                 c.texts.dtg, CComBSTR(L"PL"), VARIANT_FALSE, CComBSTR(L""), m_ipTextFactory,
                                 m_dProjectedSize, m_dProjectedTextSize, m_sLocation);
}

// Dummy line and FEBA.

void C2GMLines2525B::ConstructDummyLine(const Construction& c) {
  // The dashes come from the symbol built for the affiliation and not from StatusLine, which the
  // neighbouring builders use.
  shapes::AppendShape(c.parts, c.symbols, c.shape, SymbolHelper::MakeDashedLineSymbol(shapes::AffiliationOf(c.symbolId)));
}

// Puts a circle with a cross at every vertex and a label at the first and last; the line between
// the vertices is not drawn. All marks are collected in one polyline and appended once after the
// loop, so they share one symbol.
void C2GMLines2525B::ConstructFEBA(const Construction& c) {
  CComPtr<ILineSymbol> line = c2gm::StatusLine(c.symbolId, nullptr);
  IPointCollectionPtr vertices(Required(c.shape));
  LONG count = 0;
  Required(vertices)->get_PointCount(&count);
  // d is r divided by the square root of 2, which puts the ends of the cross exactly on the
  // circle. With a size of 10, r is 5 and d about 3.54.
  const double s = m_dProjectedSize, r = c2gmlines::kFebaRadius * s, d = std::sqrt(0.5 * r * r);
  const LONG segments = shapes::SegmentCountOf(c.shape);
  CComPtr<IGeometryCollection> marks = NewObject<IGeometryCollection>(CLSID_Polyline);
  for (LONG i = 0; i < count; ++i) {
    const shapes::XY at = shapes::CoordsOf(shapes::VertexOf(vertices, i));
    // A zero size leaves no circle to construct, and a failed construction would throw and lose
    // the whole symbol, so the circle is left out.
    if (r > 0) {
      CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
      platform::ThrowIfFailed(circle->ConstructCircle(shapes::NewPoint(at), r, VARIANT_FALSE));
      shapes::AddSegmentPath(marks, ISegmentPtr(circle.p));
    }
    shapes::AddPathOf(marks, {shapes::NewPoint(at.x + d, at.y + d), shapes::NewPoint(at.x - d, at.y - d)});
    // Kept in a variable because the lower right end of the cross is also the anchor of the label.
    CComPtr<IPoint> last = shapes::NewPoint(at.x + d, at.y - d);
    shapes::AddPathOf(marks, {shapes::NewPoint(at.x - d, at.y + d), last});
    // A single vertex has no side for its label.
    if ((i != 0 && i != count - 1) || segments == 0) continue;
    const int incline = RendererHelper::ReturnInclination(ISegmentPtr(c2gm::SegmentLine(c.shape, i == 0 ? 0 : segments - 1).p));
    // Each end is judged by its own segment, so both can be left ends, as on a line that sets out
    // to the right and comes back to the left. The flag selects which of the two text arguments
    // carries the label and which spacing applies: with a size of 10, 6 on the left and 5 on the
    // right.
    const bool leftEnd = (i == 0 && incline == 1) || (i == count - 1 && incline == -1);
    const CComBSTR feba(L"FEBA"), none(L"");
    RendererHelper::ConstructClosePointText(m_ipTextFactory, IGeometryPtr(last.p), c.symbolId, c.parts,
                                            leftEnd ? none : feba, leftEnd ? feba : none, c.symbols,
                                            m_dProjectedTextSize, (leftEnd ? c2gmlines::kFebaLeftSpacing : c2gmlines::kFebaRightSpacing) * s);
  }
  shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(marks), line);
}

// Limited access area from a line.

void C2GMLines2525B::ConstructLimited(const Construction& c) {
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = c2gm::StatusLine(c.symbolId, &affiliation);
  IPointCollectionPtr vertices(Required(c.shape));
  Required(vertices);
  // The second vertex is the apex the box stands on and the first is where the leader ends.
  // AcceptsFurther has made sure that there are exactly two.
  CComPtr<IPoint> apex = shapes::CopyXY(shapes::VertexOf(vertices, 1)), end = shapes::CopyXY(shapes::VertexOf(vertices, 0));
  const double s = m_dProjectedSize;
  // The box is always upright, whatever the direction of the drawn line. With a size of 10 the
  // shoulders lie about 12.9 to either side of the apex and 15.3 above it, and the sides rise
  // another 35 to about 50.3.
  CComPtr<IPoint> b = shapes::AngleDistance(apex, shapes::Radians(130), c2gmlines::kBoxShoulder * s);
  CComPtr<IPoint> cc = shapes::AngleDistance(apex, shapes::Radians(50), c2gmlines::kBoxShoulder * s);
  CComPtr<IPoint> d = shapes::AngleDistance(b, shapes::Radians(90), c2gmlines::kBoxSide * s);
  CComPtr<IPoint> e = shapes::AngleDistance(cc, shapes::Radians(90), c2gmlines::kBoxSide * s);
  CComPtr<IGeometryCollection> figure = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(figure, {apex, b, d, e, cc, apex});
  // With APP6A support on, both diagonals of the upper rectangle are drawn as well. The switch is
  // not a member of this object, so changing it affects symbols constructed afterwards.
  if (RendererHelper::s_vbAllowAPP6ASupport == VARIANT_TRUE) {
    shapes::AddPathOf(figure, {b, e});
    shapes::AddPathOf(figure, {cc, d});
  }
  shapes::AddPathOf(figure, {apex, end});
  shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(figure), line);
  // The labels start 1.5 sizes from the apex, just outside the shoulders at about 1.29 sizes. The
  // right stack is left-justified and the left one right-justified, so both grow away from the
  // box.
  const BSTR right[] = {c.texts.name, m_sLocation};
  const BSTR left[] = {c.texts.dtg, c.texts.dtg1};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::CopyXY(apex), affiliation, c.parts, right, 2, c.symbols,
                                       m_dProjectedTextSize, 0, 1, quolTextJustifyLeft, nullptr, VARIANT_FALSE, 0,
                                       c2gmlines::kBoxTextX, c2gmlines::kBoxTextY, s);
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::CopyXY(apex), affiliation, c.parts, left, 2, c.symbols,
                                       m_dProjectedTextSize, 0, 1, quolTextJustifyRight, nullptr, VARIANT_FALSE, 0,
                                       -c2gmlines::kBoxTextX, c2gmlines::kBoxTextY, s);
}

// Infiltration lane.

CComPtr<IGeometry> C2GMLines2525B::ConvertLineToBezier(ILine* ipSeedLine) {
  // Bends a straight line into a shallow S by pulling its two inner control points to opposite
  // sides. For a length of 100 they stand 20 along and 25 to the right, then 45 along and 25 to
  // the left. The curve still starts and ends exactly where the seed line does, so consecutive
  // curves join.
  const double length = shapes::LengthOf(ICurvePtr(Required(ipSeedLine)));
  ISegmentPtr seed(ipSeedLine);
  CComPtr<IPoint> near = NewObject<IPoint>(CLSID_Point), far = NewObject<IPoint>(CLSID_Point);
  ipSeedLine->QueryPointAlong(vexoNoExtension, c2gmlines::kBezierNear * length, VARIANT_FALSE, near);
  ipSeedLine->QueryPointAlong(vexoNoExtension, c2gmlines::kBezierFar * length, VARIANT_FALSE, far);
  CComPtr<IBezierCurve> curve = NewObject<IBezierCurve>(CLSID_BezierCurve);
  curve->PutControlPoints(c2gmlines::FromOf(seed), c2gmlines::Square(seed, near, c2gmlines::kBezierBulge * length),
                          c2gmlines::Square(seed, far, -c2gmlines::kBezierBulge * length), c2gmlines::ToOf(seed));
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddSegmentPath(polyline, ISegmentPtr(curve.p));
  return c2gmlines::AsGeometry(polyline);
}

// Draws the two edges of a lane that runs from V1 through V2 to V0. V0 and V1 lie on one edge and
// V2 in the middle of the lane, so the ends are moved by 2 * half for the other edge, but V2 by
// half to each side.
void C2GMLines2525B::ConstructInfiltration(const Construction& c) {
  CComBSTR affiliation;
  const CComBSTR id(c.symbolId);
  affiliation = shapes::AffiliationOf(id);
  CComPtr<ISimpleLineSymbol> line = SymbolHelper::MakeSimpleLineSymbol(affiliation);
  // The fourth character of the id is the status; A makes the lane dotted and thin. The length is
  // tested first so that a short id is not read past its end.
  if (line && SysStringLen(id) > 3 && id[3] == L'A') {
    line->put_Style(vexoSLSDot);
    line->put_Width(c2gmlines::kLaneDottedWidth);
  }
  if (c2gmlines::VertexCount(c.shape) != 3) return;
  IPointCollectionPtr vertices(c.shape);
  CComPtr<IPoint> v0 = shapes::CopyXY(shapes::VertexOf(vertices, 0)), v1 = shapes::CopyXY(shapes::VertexOf(vertices, 1)),
                  v2 = shapes::CopyXY(shapes::VertexOf(vertices, 2));
  CComPtr<ILine> axis = shapes::NewLine(v0, v1);
  // Half the lane's width is the text size, but at most a third of the distance from V0 to V1, so
  // the lane cannot swallow a short axis. With a text size of 12, an axis of 90 gives 12 and an
  // axis of 30 gives 10, a lane 20 wide.
  const double half = std::min(m_dProjectedTextSize, shapes::LengthOf(ICurvePtr(axis.p)) / 3);
  CComPtr<IPoint> top = c2gm::Moved(v2, axis, half), bottom = c2gm::Moved(v2, axis, -half);
  CComPtr<IPoint> start = c2gm::Moved(v0, axis, 2 * half), turn = c2gm::Moved(v1, axis, 2 * half);
  // Both edges are traced from the V1 end to the V0 end. Each curve then has a twin of the same
  // length and direction, and the bends match; reversing one pair would make its S differ from the
  // other edge. The pairs hold raw pointers, kept alive by the smart pointers above.
  for (auto [from, to] : {std::pair{turn.p, top.p}, {top.p, start.p}, {v1.p, bottom.p}, {bottom.p, v0.p}})
    shapes::AppendShape(c.parts, c.symbols, ConvertLineToBezier(shapes::NewLine(from, to)), line);
  const c2gmlines::Reading reading = c2gmlines::ReadingOf(axis);
  // One date-time group stands alone; the dash is added only when there is a second.
  CComBSTR times(c.texts.dtg);
  if (c.texts.dtg1.Length() > 0) times = c2gmlines::Joined(L"", c.texts.dtg, c2gmlines::Joined(L" - ", c.texts.dtg1));
  // The two lines are set at the size `half`, not at the text size, so the label shrinks together
  // with a narrowed lane.
  const BSTR lines[] = {c.texts.name, times};
  RendererHelper::ConstructStackedText(m_ipTextFactory, reading.incline == 1 ? v2 : bottom, affiliation, c.parts, lines,
                                       2, c.symbols, half, reading.angle, reading.incline,
                                       reading.incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft, nullptr,
                                       VARIANT_FALSE, 0, 0, 0, 0);
}

// Ambush.

void C2GMLines2525B::ConstructAmbush(const Construction& c) {
  // V0 is the arrow's tip, and V1 and V2 are the ends of the arc. The input segments are not drawn
  // themselves: the second serves as the chord that fixes the arc, the ticks and the label.
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = c2gm::StatusLine(c.symbolId, &affiliation);
  CComPtr<ILine> chord = c2gm::SegmentLine(c.shape, 1);
  CComPtr<IPoint> tip = c2gmlines::FromOf(ISegmentPtr(c2gm::SegmentLine(c.shape, 0).p));
  CComPtr<IPoint> v1 = c2gmlines::FromOf(ISegmentPtr(chord.p)), v2 = c2gmlines::ToOf(ISegmentPtr(chord.p));
  const double c0 = shapes::LengthOf(ICurvePtr(chord.p));
  // Written as a negation so that a length that is not a number also ends up here. This branch
  // returns without ticks or labels, since both are laid out from the chord.
  if (!(c0 > 0)) {
    // No arc between coincident ends: the arrow from them alone.
    CComPtr<ILine> shaft = shapes::NewLine(tip, v1);
    CComPtr<IGeometryCollection> path = NewObject<IGeometryCollection>(CLSID_Polyline);
    shapes::AddPathOf(path, {v1, tip});
    shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(path), line);
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHead2(shaft, c2gmlines::kAmbushHead * shapes::LengthOf(ICurvePtr(shaft.p))),
                        line);
    return;
  }
  // Of the two quarter arcs between V1 and V2, the one on V0's side (the clockwise one on a tie).
  CComPtr<ICircularArc> arcs[2];
  double distances[2] = {};
  for (int k = 0; k < 2; ++k) {
    // A quarter arc over a chord of 100 has a radius of about 70.7 and rises about 20.7 above it.
    // The distance from its midpoint to V0 tells which of the two bulges towards the tip.
    CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
    platform::ThrowIfFailed(
        arc->ConstructEndPointsAngle(v1, v2, k == 0 ? VARIANT_TRUE : VARIANT_FALSE, RendererHelper::kPi / 2));
    arcs[k] = ICircularArcPtr(arc.p).GetInterfacePtr();
    Required(arcs[k]);
    IProximityOperatorPtr(c2gmlines::AlongRatio(ICurvePtr(arcs[k].p), 0.5).p)->ReturnDistance(IGeometryPtr(tip.p), &distances[k]);
  }
  ICircularArc* arc = distances[1] > distances[0] ? arcs[0].p : arcs[1].p;
  // The turning direction is read back from the chosen arc because it decides the sign for the
  // ticks and for the label's guide below.
  VARIANT_BOOL ccw = VARIANT_FALSE;
  arc->get_IsCounterClockwise(&ccw);
  ICurvePtr arcCurve(arc);
  CComPtr<IGeometryCollection> arcLine = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddSegmentPath(arcLine, ISegmentPtr(arc));
  shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(arcLine), line);
  CComPtr<IPoint> middle = c2gmlines::AlongRatio(arcCurve, 0.5);
  CComPtr<IGeometryCollection> shaftLine = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(shaftLine, {middle, tip});
  shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(shaftLine), line);
  CComPtr<ILine> shaft = shapes::NewLine(tip, middle);
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructArrowHead2(shaft, c2gmlines::kAmbushHead * shapes::LengthOf(ICurvePtr(shaft.p))),
                      line);
  // A tick is a fifth of the chord long, 20 for a chord of 100. The sign follows the arc's
  // direction, so the ticks fall on the same side of the arc whichever of the two was chosen.
  const double tick = (ccw == VARIANT_TRUE ? 1 : -1) * c2gmlines::kAmbushTick * c0;
  CComPtr<IGeometryCollection> ticks = NewObject<IGeometryCollection>(CLSID_Polyline);
  for (int i = 1; i <= c2gmlines::kAmbushTicks; ++i) {
    // The ticks start at 0.1 to 0.9 of the arc's length, leaving its ends free. They are all moved
    // relative to the chord rather than the arc, so they are parallel and do not fan out.
    CComPtr<IPoint> from = c2gmlines::AlongRatio(arcCurve, i * 0.1);
    shapes::AddPathOf(ticks, {from, c2gm::Moved(from, chord, -tick)});
  }
  shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(ticks), line);
  CComPtr<IPoint> m = c2gmlines::AlongRatio(ICurvePtr(chord.p), 0.5);
  // A counterclockwise arc from V1 to V2 bulges to the right of the chord, so the guide runs from
  // the chord's middle towards the arc in both cases. The justification then makes the text grow
  // the other way, behind the chord.
  CComPtr<ILine> guide = shapes::NewLine(m, c2gmlines::Square(ISegmentPtr(chord.p), m, ccw == VARIANT_TRUE ? c0 : -c0));
  const c2gmlines::Reading reading = c2gmlines::ReadingOf(guide);
  const BSTR lines[] = {c.texts.name, c.texts.dtg, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory, m, affiliation, c.parts, lines, 3, c.symbols,
                                       m_dProjectedTextSize, reading.angle, reading.incline,
                                       reading.incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft, guide,
                                       VARIANT_FALSE, c2gmlines::kAmbushLabelGap, 0, 0, 0);
}

// Principal direction of fire.

void C2GMLines2525B::ConstructPDF(const Construction& c) {
  // Draws the whole angle thin, thickens the middle of the first segment and puts an arrowhead at
  // each outer vertex. Both heads are sized from the first segment, so they match even when the
  // second is much shorter or longer.
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = c2gm::StatusLine(c.symbolId, &affiliation);
  CComPtr<ICartographicLineSymbol> thick = NewObject<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  // A second interface on the same symbol object: colour and width set here, and the offset set
  // below, all apply to the symbol that is appended as `thick`.
  ILineSymbolPtr thickLine(thick.p);
  thickLine->put_Color(IColorPtr(SymbolHelper::MakeColor(affiliation).p));
  thickLine->put_Width(c2gmlines::kPdfThickWidth);
  shapes::AppendShape(c.parts, c.symbols, c.shape, line);
  CComPtr<ILine> first = c2gm::SegmentLine(c.shape, 0);
  const c2gmlines::Reading reading = c2gmlines::ReadingOf(first);
  ILinePropertiesPtr properties(thick.p);
  // The offset is measured relative to the direction of the line, so its sign follows the
  // inclination and the thickening stays on the same side on the page when the segment is drawn
  // the other way.
  Required(properties)->put_Offset(c2gmlines::kPdfThickOffset * reading.incline);
  ICurvePtr firstCurve(first.p);
  CComPtr<IGeometryCollection> doubling = NewObject<IGeometryCollection>(CLSID_Polyline);
  // On a first segment 200 long the thick part runs from 20 to 180, and each arrowhead is built
  // with a length of 10.
  shapes::AddPathOf(doubling, {c2gmlines::AlongRatio(firstCurve, c2gmlines::kPdfDoubling), c2gmlines::AlongRatio(firstCurve, 1 - c2gmlines::kPdfDoubling)});
  shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(doubling), thick);
  const double length = shapes::LengthOf(firstCurve);
  shapes::AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead2(first, c2gmlines::kPdfHead * length), line);
  CComPtr<ILine> second = c2gm::SegmentLine(c.shape, 1);
  // The second segment is turned round so that, like the first, the line given to the arrowhead
  // starts at the outer vertex.
  CComPtr<ILine> back = shapes::NewLine(c2gmlines::ToOf(ISegmentPtr(second.p)), c2gmlines::FromOf(ISegmentPtr(second.p)));
  shapes::AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead2(back, c2gmlines::kPdfHead * length), line);
  CComPtr<IPoint> label = NewObject<IPoint>(CLSID_Point);
  // The negative distance puts the label one symbol size before V0, off the segment, which needs
  // the extension flag.
  first->QueryPointAlong(vexoExtendEmbedded, -m_dProjectedSize, VARIANT_FALSE, label);
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, CComBSTR(L"(PDF)"), label, m_dProjectedSize,
                          0, quolTextJustifyCenter);
  // Multiplying by the inclination keeps the stack on one side of the page for either drawing
  // direction. With a text size of 10 it stands 11 from the segment.
  CComPtr<IPoint> anchor = c2gm::Moved(c2gmlines::AlongRatio(firstCurve, 0.5), first,
                                       reading.incline * c2gmlines::kPdfStackGap * m_dProjectedTextSize);
  const BSTR lines[] = {c.texts.name, c.texts.dtg, c.texts.dtg1};
  RendererHelper::ConstructStackedText2(m_ipTextFactory, anchor, affiliation, c.parts, lines, 3, c.symbols,
                                        m_dProjectedTextSize, reading.angle, reading.incline, quolTextJustifyCenter,
                                        first, VARIANT_FALSE, 0, 0, c2gmlines::kPdfStackDrop, false, 0, false);
}

// Air routes and corridors.

void C2GMLines2525B::AddCorridorLines(const Construction& c, ILineSymbol* line, bool centre) const {
  // Expects a two-vertex line: centre and sides are joined as straight paths between computed end
  // points, so bends in between would be lost. With a size of 10 the sides run 15 to either side,
  // a corridor 30 wide.
  ICurvePtr curve(Required(c.shape));
  Required(curve);
  const double half = c2gmlines::kCorridorHalfWidth * m_dProjectedSize;
  if (centre) {
    const double length = shapes::LengthOf(curve);
    CComPtr<IPoint> from = NewObject<IPoint>(CLSID_Point), to = NewObject<IPoint>(CLSID_Point);
    // The centre line stops half a corridor width short of each end: with a half width of 15 and a
    // length of 200 it runs from 15 to 185.
    IConstructPointPtr(from.p)->ConstructAlong(curve, vexoNoExtension, half, VARIANT_FALSE);
    IConstructPointPtr(to.p)->ConstructAlong(curve, vexoNoExtension, length - half, VARIANT_FALSE);
    CComPtr<IGeometryCollection> middle = NewObject<IGeometryCollection>(CLSID_Polyline);
    shapes::AddPathOf(middle, {from, to});
    shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(middle), line);
  }
  CComPtr<IGeometryCollection> sides = NewObject<IGeometryCollection>(CLSID_Polyline);
  for (const double offset : {half, -half}) {
    CComPtr<IPoint> from = NewObject<IPoint>(CLSID_Point), to = NewObject<IPoint>(CLSID_Point);
    // Ratio 0 and, below, ratio 1 are the very ends of the curve, so the sides have the full
    // length, unlike the centre line.
    IConstructPointPtr(from.p)->ConstructOffset(curve, vexoNoExtension, 0, VARIANT_TRUE, offset);
    IConstructPointPtr(to.p)->ConstructOffset(curve, vexoNoExtension, 1, VARIANT_TRUE, offset);
    shapes::AddPathOf(sides, {from, to});
  }
  shapes::AppendShape(c.parts, c.symbols, c2gmlines::AsGeometry(sides), line);
}

void C2GMLines2525B::AddMiddleLabels(const Construction& c, std::initializer_list<BSTR> lines, double yOffset,
                                     double spacing) const {
  CComPtr<ILine> first = c2gm::SegmentLine(c.shape, 0);
  const c2gmlines::Reading reading = c2gmlines::ReadingOf(first);
  // The list is passed on as a plain array with its size. It holds raw strings that it does not
  // own, so they must live until this call returns.
  RendererHelper::ConstructStackedText2(m_ipTextFactory, c2gmlines::AlongRatio(ICurvePtr(first.p), 0.5),
                                        shapes::AffiliationOf(c.symbolId), c.parts, lines.begin(),
                                        static_cast<int>(lines.size()), c.symbols, m_dProjectedTextSize, reading.angle,
                                        reading.incline, quolTextJustifyCenter, first, VARIANT_FALSE, 0, 0, yOffset,
                                        false, spacing, false);
}

void C2GMLines2525B::ConstructAirCorridor(const Construction& c) {
  AddCorridorLines(c, c2gm::StatusLine(c.symbolId, nullptr), true);
  AddMiddleLabels(c, {c.texts.name, c.texts.name1}, 0.5, 1.25);
}

void C2GMLines2525B::ConstructRoute(const Construction& c, const wchar_t* abbreviation) {
  AddCorridorLines(c, c2gm::StatusLine(c.symbolId, nullptr), true);
  // The strings are temporaries that last until the end of this statement, long enough for the
  // call but not for keeping the list. The hyphen between the date-time groups is written even
  // when one or both are empty.
  AddMiddleLabels(c, {CComBSTR(abbreviation), c2gmlines::Joined(L"", c.texts.dtg, c2gmlines::Joined(L"-", c.texts.dtg1))}, 0.25, 1.5);
}

void C2GMLines2525B::ConstructSAAFR(const Construction& c) {
  // No centre line here, since the name stands in the middle of the route; the remaining data goes
  // into a caption outside it.
  AddCorridorLines(c, c2gm::StatusLine(c.symbolId, nullptr), false);
  AddMiddleLabels(c, {c.texts.name}, -0.25, 1.5);
  CComPtr<ILine> first = c2gm::SegmentLine(c.shape, 0);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(first.p));
  // Positive distances lie to the right of the line, so the negated inclination puts the caption
  // on the upper side for either drawing direction. With a size of 10 and a text size of 5 it
  // stands 33 from the centre, beyond the corridor's edge at 15.
  const double distance = -incline * (c2gmlines::kCaptionRise * m_dProjectedSize + c2gmlines::kCaptionLines * m_dProjectedTextSize);
  CComPtr<IPoint> anchor = c2gmlines::Square(ISegmentPtr(first.p), c2gmlines::AlongRatio(ICurvePtr(first.p), 0.5), distance);
  const CComBSTR name = c2gmlines::Joined(L"Name: ", c.texts.name), width = c2gmlines::Joined(L"Width: ", c.texts.info2),
                 minimum = c2gmlines::Joined(L"Min Alt: ", c.texts.info), maximum = c2gmlines::Joined(L"Max Alt: ", c.texts.info1);
  const BSTR lines[] = {name, width, minimum, maximum};
  // Angle 0 and no guide line keep the caption level, while the name inside the route follows its
  // slope.
  RendererHelper::ConstructStackedText2(m_ipTextFactory, anchor, shapes::AffiliationOf(c.symbolId), c.parts, lines,
                                        c2gmlines::kCaptionLines, c.symbols, m_dProjectedTextSize, 0, incline,
                                        quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, false, 0, false);
}

void C2GMLines2525B::ConstructSearchArea(const Construction& c) {
  // The qualifier is needed: without it the name would find this member function instead of the
  // shared one. The four vertices it works on are ensured by AcceptsFurther.
  c2gm::ConstructSearchArea(m_ipTextFactory, c, c2gm::SearchAreaForm::Polyline, m_dProjectedTextSize, m_sLocation);
}
