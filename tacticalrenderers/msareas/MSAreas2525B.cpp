/*
 * Turns a polygon and a symbol code into line, fill and text parts for a family of area symbols. A
 * shape has its point count checked against its code; Construct then picks one drawing method by
 * function code, and that method appends to c.parts and c.symbols. Gaps and text offsets here are
 * multiples of m_dProjectedSize or m_dProjectedTextSize, not shares of the polygon. The methods
 * that open an edge first test whether it is long enough, and the text placement has to agree with
 * that test. The vertex arithmetic counts on the last vertex repeating the first.
 */
#include "tacticalrenderers/msareas/MSAreas2525B.h"

#include <cmath>
#include <cwctype>
#include <string_view>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/CodeRules.h"
#include "tacticalrenderers/shapes/EchelonSideOutline.h"

// The spec below reads this view while static objects are being initialised, so its definition
// must be constant-initialised; otherwise the spec could copy it before it is set.
extern const std::string_view kMSAreas2525BCatalogue;

using shapes::RightOf;
using shapes::XY;

namespace {

// NR----, NB---- and NC---- have no row: their hatching does not depend on which vertex comes
// first.
const CodeRoles kMSAreaRoles[] = {
    {L"BDE---", VertexRoles::FirstSide},    // bypasses and fords: the base first
    {L"BDD---", VertexRoles::FirstSide},
    {L"BDI---", VertexRoles::FirstSide},
    {L"BCE---", VertexRoles::FirstSide},
    {L"BCD---", VertexRoles::FirstSide},
    {L"OFG---", VertexRoles::SecondSide},   // gaps and crossings: sides 0 and 2 flared, the labels beyond side 3
    {L"BCA---", VertexRoles::SecondSide},
    {L"BCB---", VertexRoles::SecondSide},
    {L"SP----", VertexRoles::EchelonSide},  // the echelon of a strong point, the name of a contour
    {L"NL----", VertexRoles::NameSide},
    {L"OU----", VertexRoles::Sequence},     // "UXO" on the middle and the last side
};

const FamilySpec kMSAreas2525BSpec{
    .clsid = &CLSID_MSAreas2525B,
    .name = L"Mobility-Survivability Area Graphics (2525B)",
    .description = L"Mobility/survivability areas.  Compliant with 2525B.",
    .progId = L"vexoMarvenn.MSAreas2525B",
    .extension = "vexoMarvenn.TacticalAreas",
    .geometryType = vexoGeometryPolygon,
    .catalogue = kMSAreas2525BCatalogue,
    .vertexRoles = kMSAreaRoles,
};

// The point counts of the codes that fix one, the closing point included.
constexpr std::string_view kTriangles = "BDE---BDI---BCE---BCD---BDD---";
// Each code is padded with dashes to six characters, the length that AcceptsFurther cuts from the
// symbol identifier.
constexpr std::string_view kFourSided = "OFG---BCA---BCB---";

constexpr double kSampleReach = 0.2;    // of the reference bounds, either side of the location
// The whole gap is twice this per letter: five letters at text size 10 open 2 * 0.4 * 5 * 10 = 40.
constexpr double kContourGap = 0.4;     // half the dose-rate contour's gap per letter, in text sizes
constexpr double kUxoMinimum = 3;       // the shortest edge that a "UXO" gap opens, in sizes
constexpr double kUxoHalfGap = 0.7;     // in sizes
// Three characters at size 10 open 2 * 0.35 * 3 * 10 = 21, while the side is tested against 30, a
// full size per character.
constexpr double kEchelonHalfGap = 0.35;  // per echelon character, in sizes
constexpr double kEchelonOffset = 0.4;  // the echelon marker beside the closing side, in sizes
constexpr double kTicDensity = 100, kTicLength = 0.5;

// A null string and an empty one count alike as no text.
bool NoText(BSTR text) { return !text || SysStringLen(text) == 0; }

// A gap of `gap` centred on the middle of the side from `a` to `b`: where it starts and where it ends.
struct SideGap {
  // Stays false in a default-made SideGap, which is how gapOf in ConstructUXO reports an edge too
  // short to open.
  bool split = false;
  XY gapStart, gapEnd;
};
// Does not compare the gap with the side, so the caller must do so first; a gap longer than the
// side would put both ends outside it. On a side of length 10 a gap of 4 starts at 5 - 2 = 3 and
// ends at 5 + 2 = 7.
SideGap CentredGap(XY a, XY b, double gap) {
  const double length = shapes::Norm(b - a);
  const XY u = shapes::Unit(b - a);
  return {true, a + (0.5 * length - 0.5 * gap) * u, a + (0.5 * length + 0.5 * gap) * u};
}

}  // namespace


MSAreas2525B::MSAreas2525B() : FamilyRenderer(kMSAreas2525BSpec) {}

void MSAreas2525B::Construct(const std::wstring& function, const Construction& c) {
  // BCA--- and BCB--- share ConstructGap, and OFG--- reaches it through ConstructMinefieldGap. A
  // new code needs a row here, and one in kTriangles or kFourSided if its point count is fixed.
  static const DispatchEntry<MSAreas2525B> kDispatch[] = {
      {L"BDE---", &MSAreas2525B::ConstructEasyBypass},
      {L"BDD---", &MSAreas2525B::ConstructDifficultBypass},
      {L"BDI---", &MSAreas2525B::ConstructImpossibleBypass},
      {L"SP----", &MSAreas2525B::ConstructStrongPoint},
      {L"NR----", &MSAreas2525B::ConstructNukeArea},
      {L"NB----", &MSAreas2525B::ConstructBioArea},
      {L"NC----", &MSAreas2525B::ConstructChemArea},
      {L"NL----", &MSAreas2525B::ConstructDoseRateContour},
      {L"OFG---", &MSAreas2525B::ConstructMinefieldGap},
      {L"BCA---", &MSAreas2525B::ConstructGap},
      {L"BCB---", &MSAreas2525B::ConstructGap},
      {L"OU----", &MSAreas2525B::ConstructUXO},
      {L"BCE---", &MSAreas2525B::ConstructEasyFordOnly},
      {L"BCD---", &MSAreas2525B::ConstructDifficultFord},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool MSAreas2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  // The function code is characters 4 to 9, counted from zero: "G*MPBDE---****X" gives "BDE---".
  // The identifier must have at least four characters, or substr throws.
  const std::string code = symbolId.substr(4, 6);
  LONG count = 0;
  // The count stays 0 for a null shape or one without a point collection, so a code with a fixed
  // count is then refused, while the other codes still pass.
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  // Four points are three corners and the repeated first one. The status is written only on
  // refusal; on success the caller's value is left as it was.
  if (shapes::InCodeGroup(kTriangles, code) && count != 4) {
    *status = quolRendererStatusPoint4;
    return false;
  }
  if (shapes::InCodeGroup(kFourSided, code) && count != 5) {
    *status = quolRendererStatusPoint5;
    return false;
  }
  return true;
}

CComBSTR MSAreas2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                        IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "MP");
}

CComPtr<IGeometry> MSAreas2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds,
                                                IPoint* location) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  double height = 0;
  Required(referenceBounds)->get_Height(&height);
  // A null code becomes an empty string, because std::wstring must not be built from a null
  // pointer.
  const std::wstring wanted(code.m_str ? code.m_str : L"", code.Length());
  // The characters are narrowed one by one, which keeps these codes intact because they are plain
  // ASCII.
  if (shapes::InCodeGroup(kTriangles, std::string(wanted.begin(), wanted.end())))
    return shapes::AsGeometry(RendererHelper::ConstructTriangleZ(Required(location), kSampleReach * height,
                                                                 VARIANT_FALSE));
  return shapes::SampleRectangle(referenceBounds, location);
}

// The hatched polygon is appended first, then the point symbol at the polygon's label point.
// Unlike the two methods below, this one passes the projected text size.
void MSAreas2525B::ConstructNukeArea(const Construction& c) {
  ConstructHatchedArea(c);
  RendererHelper::ConstructNukePoint(m_ipTextFactory, RendererHelper::ReturnPointForPolygon(IAreaPtr(c.shape)),
                                     m_dProjectedSize, c.symbolId, c.parts, c.texts.name, c.texts.dtg, c.texts.info,
                                     c.texts.info1, m_sLocation, c.texts.type, c.texts.quantity, CComBSTR(L"NZ"),
                                     c.symbols, m_dProjectedTextSize);
}

// The contaminated areas' labels take the symbol size (text size 0).
void MSAreas2525B::ConstructBioArea(const Construction& c) {
  ConstructHatchedArea(c);
  RendererHelper::ConstructBIOPoint(m_ipTextFactory, RendererHelper::ReturnPointForPolygon(IAreaPtr(c.shape)),
                                    m_dProjectedSize, c.symbolId, c.parts, c.texts.name, c.texts.dtg, c.texts.info,
                                    c.texts.info1, m_sLocation, c.symbols, 0);
}

void MSAreas2525B::ConstructChemArea(const Construction& c) {
  ConstructHatchedArea(c);
  RendererHelper::ConstructCHEMPoint(m_ipTextFactory, RendererHelper::ReturnPointForPolygon(IAreaPtr(c.shape)),
                                     m_dProjectedSize, c.symbolId, c.parts, c.texts.name, c.texts.dtg, c.texts.info,
                                     c.texts.info1, m_sLocation, c.symbols, 0);
}

void MSAreas2525B::ConstructHatchedArea(const Construction& c) {
  CComPtr<IFillSymbol> fill;
  RendererHelper::FetchFillSymbol(c.symbolId, &fill, nullptr);
  ISimpleFillSymbolPtr hatched(fill.p);
  // The style is set through a second interface of the same symbol object, so the `fill` appended
  // below carries the hatching.
  Required(hatched)->put_Style(vexoSFSBackwardDiagonal);
  shapes::AppendShape(c.parts, c.symbols, c.shape, fill);
}

void MSAreas2525B::ConstructDoseRateContour(const Construction& c) {
  // The name opens the closing side of the first (outer) ring; the other rings are drawn whole.
  const std::vector<XY> v = shapes::VerticesOf(shapes::OuterRingOf(c.shape));
  // The closing side is read from the last two vertices, so fewer than two would index outside the
  // vector.
  if (v.size() < 2) platform::ThrowIfFailed(E_POINTER);
  const double t = m_dProjectedTextSize, letters = double(c.texts.name.Length());
  // The outline without its closing side, then the closing side opened in its middle for the name.
  const XY a = v[v.size() - 2], b = v.back();
  const double side = shapes::Norm(b - a);
  std::vector<std::vector<XY>> paths{std::vector<XY>(v.begin(), v.end() - 1)};
  // The test uses a full text size per letter but the gap only 0.8 of one, so some line remains at
  // both ends. With four letters, text size 1 and a side of 10, the gap is 3.2 and runs from 3.4
  // to 6.6. An empty name gives a gap of 0, whose two halves meet in the middle and look unbroken.
  if (side > letters * t) {
    const SideGap gap = CentredGap(a, b, 2 * kContourGap * letters * t);
    paths.push_back({a, gap.gapStart});
    paths.push_back({gap.gapEnd, b});
  } else {
    paths.push_back({a, b});
  }
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf(paths), shapes::ArrowLine(c.symbolId));
  shapes::AppendLaterRings(c.parts, c.symbols, c.shape, shapes::ArrowLine(c.symbolId));
  // The return comes after the outline and the later rings are appended, so an unnamed contour is
  // still drawn in full.
  if (NoText(c.texts.name)) return;
  const int incline = shapes::InclinationOf(a, b);
  // A half turn is added where the side would otherwise make the name read upside down.
  const double angle = std::atan2(b.y - a.y, b.x - a.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  const XY middle = 0.5 * (a + b);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // Pairs with the length test above: here the side was drawn whole, so the name must stand clear
  // of the line instead of sitting in it.
  if (letters * t > side) {
    // Longer than the side: centred half a text height above it.
    const BSTR names[] = {c.texts.name};
    RendererHelper::ConstructStackedText2(m_ipTextFactory, shapes::NewPoint(middle), affiliation, c.parts, names, 1,
                                          c.symbols, t, angle, incline, quolTextJustifyCenter,
                                          shapes::NewLine(a, b), 0, 0, 0, 0.5, false, 0, false);
    return;
  }
  // The anchor moves 0.4 of a text size off the side so that the letters straddle the line.
  // Multiplying by incline reverses the shift when it is -1, matching the half turn in the angle,
  // so the shift is towards the foot of the letters in both cases.
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, c.texts.name,
                          shapes::NewPoint(middle + incline * kContourGap * t * RightOf(shapes::Unit(b - a))), t,
                          angle, quolTextJustifyCenter);
}

void MSAreas2525B::ConstructUXO(const Construction& c) {
  // A named local lives until the method returns and so covers every symbol made below; an unnamed
  // temporary would be gone before the first.
  const SymbolHelper::GreenForBlack green;
  // "UXO" opens sides of the first (outer) ring; the other rings are drawn whole.
  const std::vector<XY> v = shapes::VerticesOf(shapes::OuterRingOf(c.shape));
  if (v.size() < 3) platform::ThrowIfFailed(E_POINTER);
  // Edge i runs from v[i] to v[i + 1]. A closed quadrilateral has five vertices, so edges is 4,
  // middle 2 and last 3; a triangle gives 3, 1 and 2.
  const size_t edges = v.size() - 1, middle = edges / 2, last = edges - 1;
  const double size = m_dProjectedSize;
  const auto gapOf = [&](size_t edge) {
    const XY from = v[edge], to = v[edge + 1];
    return shapes::Norm(to - from) > kUxoMinimum * size ? CentredGap(from, to, 2 * kUxoHalfGap * size) : SideGap{};
  };
  // The outline from the first point, opened at the middle and at the last edge where they are long enough.
  std::vector<std::vector<XY>> paths{std::vector<XY>(v.begin(), v.begin() + middle + 1)};
  // When the middle edge opens, the current path ends at the gap and a new one starts behind it.
  // For the quadrilateral that leaves v0, v1, v2, gap start, and a second path from the gap end,
  // to which the loop adds v3.
  if (const SideGap gap = gapOf(middle); gap.split) {
    paths.back().push_back(gap.gapStart);
    paths.push_back({gap.gapEnd});
  }
  for (size_t i = middle + 1; i <= last; ++i) paths.back().push_back(v[i]);
  // If middle and last are the same edge, it must not be opened twice.
  if (const SideGap gap = gapOf(last); gap.split && middle != last) {
    paths.back().push_back(gap.gapStart);
    // The far half of the last edge ends at v[0], where the first path begins, so its gap end goes
    // to the front of that path. The corner at v[0] is then drawn as a continuous join, not as two
    // loose ends.
    paths.front().insert(paths.front().begin(), gap.gapEnd);
  } else {
    paths.back().push_back(v[edges]);
  }
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf(paths), shapes::ArrowLine(c.symbolId));
  shapes::AppendLaterRings(c.parts, c.symbols, c.shape, shapes::ArrowLine(c.symbolId));
  // "UXO" across the middle and the last edge, reading left to right.
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId), word(L"UXO");
  for (size_t edge : {middle, last}) {
    const XY from = v[edge], to = v[edge + 1];
    // The word stands at right angles to the edge and d picks the quarter turn. The anchor moves
    // half a size along the edge, against the way the tops of the letters point, so the letters
    // centre on the gap. Both uses of d must change together. For an edge from (0,0) to (10,0),
    // size 1 and d = 1, the anchor is (5.5,0) at 90 degrees.
    const double d =
        RendererHelper::Return180Inclination(ISegmentPtr(shapes::NewLine(from, to).p)) == 1 ? -1.0 : 1.0;
    const XY at = from + (0.5 * shapes::Norm(to - from) + d * 0.5 * size) * shapes::Unit(to - from);
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, word, shapes::NewPoint(at), size,
                            std::atan2(to.y - from.y, to.x - from.x) + d * RendererHelper::kPi / 2,
                            quolTextJustifyCenter);
  }
  CComBSTR times(c.texts.dtg);
  // The separator is added only with a second text: "10" and "12" give "10 - 12", while "10" alone
  // stays "10".
  if (!NoText(c.texts.dtg1)) {
    times.Append(L" - ");
    times.Append(c.texts.dtg1);
  }
  RendererHelper::ConstructAreaText(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.texts.name, times, c.symbols,
                                    CComBSTR(L""), m_dProjectedTextSize, VARIANT_FALSE);
}

void MSAreas2525B::ConstructStrongPoint(const Construction& c) {
  const double size = m_dProjectedSize;
  // The echelon is the twelfth character, upper-cased. A shorter or null identifier gives a space,
  // so the string is never read past its end.
  const CComBSTR echelon = RendererHelper::GetEchelonString(
      SysStringLen(c.symbolId) > 11 ? static_cast<char>(std::towupper(c.symbolId[11])) : ' ');
  const double characters = double(echelon.Length());
  // The outline, its closing side with a gap for the echelon.
  const shapes::EchelonSideOutline sides =
      shapes::OutlineWithEchelonGap(c.shape, 2 * kEchelonHalfGap * characters * size, characters * size);
  const XY a = sides.from, b = sides.to;
  const bool marked = sides.cut;
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  const CComPtr<IGeometry> outline = shapes::PolylineOf(sides.paths);
  // The tics are built from the opened outline and not from c.shape, so the echelon gap is no part
  // of the curve they follow.
  shapes::AppendShape(c.parts, c.symbols, outline, line);
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructTics(ICurvePtr(outline.p), kTicDensity, kTicLength * size, -1, 0),
                      line);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // Without a cut the side was drawn whole and the echelon would lie across it, so it is left out.
  // The angle is the side's own, with no half turn, so the right of the side is always the foot of
  // the text and the offset needs no sign.
  if (marked && characters > 0)
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, echelon,
                            shapes::NewPoint(0.5 * (a + b) + kEchelonOffset * size * RightOf(shapes::Unit(b - a))),
                            size, std::atan2(b.y - a.y, b.x - a.x), quolTextJustifyCenter);
  // The count 4 passed below must match this array.
  const BSTR texts[] = {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory,
                                       shapes::CopyXY(RendererHelper::ReturnPointForPolygon(IAreaPtr(c.shape))),
                                       affiliation, c.parts, texts, 4, c.symbols, m_dProjectedTextSize, 0, 1,
                                       quolTextJustifyCenter, nullptr, 0, 0, 0, 0, 0);
}
