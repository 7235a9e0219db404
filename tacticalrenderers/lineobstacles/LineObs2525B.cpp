/*
 * Draws obstacles along a polyline: toothed ditches, jagged walls and belts, wire lines taken from
 * a symbol gallery, and the half circle of a mine cluster. Construct selects a method by function
 * code; many of the line shapes meet in ConstructObstacleLine, which chooses geometry and symbol
 * by name and then labels both ends. Labels pass through Stack, which keeps them readable whatever
 * way the line was drawn. Sides are relative to the drawing direction, so some methods reverse the
 * line before anything else, and that reversal also decides which end counts as the first.
 */
#include "tacticalrenderers/lineobstacles/LineObs2525B.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryEnums.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/CodeRules.h"
#include "tacticalrenderers/shapes/GalleryLines.h"

extern const std::string_view kLineObs2525BCatalogue;

using shapes::LeftOf;
using shapes::RightOf;
using shapes::XY;

namespace {

const FamilySpec kLineObs2525BSpec{&CLSID_LineObs2525B,
                                   L"Linear Obstacles (2525B)",
                                   L"Obstacles defined as polyline features, drawn in black.",
                                   L"vexoMarvenn.LineObs2525B",
                                   "vexoMarvenn.TacticalLines",
                                   vexoGeometryPolyline,
                                   kLineObs2525BCatalogue,
                                   true,
                                   false,
                                   true,
                                   true};

// Codes are run together in blocks of six characters, so the padding dashes matter. Equal lower
// and upper numbers demand an exact count: three vertices for the first group, two for the second,
// each with its own status for a shape that does not fit.
constexpr shapes::VertexRule kVertexRules[] = {
    {"ORP---ORS---ORA---ORC---OEB---OED---", 3, 3, quolRendererStatusPoint3},
    {"OEF---OMC---", 2, 2, quolRendererStatusPoint2},
};
// Keep in step with the vertex rules: a code limited to two or three vertices needs a sample that
// passes. Codes not listed here get the four-point polyline from SampleGeometry.
const shapes::SampleRule kSampleRules[] = {
    {L"ORC---ORP---ORS---ORA---", &RendererHelper::Construct3PointPolyline},
    {L"OEB---", &RendererHelper::ConstructT},
    {L"OED---", &RendererHelper::ConstructL},
    {L"OMC---OEF---OET---", &RendererHelper::Construct2PointPolyline},
};

constexpr double kLabelSpace = 0.25;                           // text sizes off the line's ends
constexpr double kBeltWidth = 1.5;                             // sizes
constexpr double kBeltNameOffset = 0.25, kBeltNameDrop = 1.0;  // text sizes

}  // namespace

LineObs2525B::LineObs2525B() : FamilyRenderer(kLineObs2525BSpec) {}

void LineObs2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<LineObs2525B> kDispatch[] = {
      {L"OADU--", &LineObs2525B::ConstructDitchUnderConstruction},
      {L"OADC--", &LineObs2525B::ConstructDitch},
      {L"OAR---", &LineObs2525B::ConstructMinedDitch},
      {L"OAW---", &LineObs2525B::ConstructWall},
      {L"OGB---", &LineObs2525B::ConstructObstacleBelt},
      {L"OGL---", &LineObs2525B::ConstructLine},
      {L"OWU---", &LineObs2525B::ConstructWire},
      {L"OWS---", &LineObs2525B::ConstructSingleFence},
      {L"OWD---", &LineObs2525B::ConstructDoubleFence},
      {L"OWA---", &LineObs2525B::ConstructApronFence},
      {L"OWL---", &LineObs2525B::ConstructLowWire},
      {L"OWH---", &LineObs2525B::ConstructHighWire},
      {L"OWCS--", &LineObs2525B::ConstructSingleConcertina},
      {L"OWCD--", &LineObs2525B::ConstructDoubleConcertina},
      {L"OWCT--", &LineObs2525B::ConstructTripleConcertina},
      {L"ORP---", &LineObs2525B::ConstructPlannedBlock},
      {L"ORS---", &LineObs2525B::ConstructSafeBlock},
      {L"ORA---", &LineObs2525B::ConstructArmedBlock},
      {L"ORC---", &LineObs2525B::ConstructExecutedBlock},
      {L"OEB---", &LineObs2525B::ConstructBlockEffect},
      {L"OEF---", &LineObs2525B::ConstructFixEffect},
      {L"OED---", &LineObs2525B::ConstructDisruptEffect},
      {L"OET---", &LineObs2525B::ConstructTurnEffect},
      {L"OS----", &LineObs2525B::ConstructAbatis},
      {L"OMC---", &LineObs2525B::ConstructMineCluster},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool LineObs2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  // The function code is the six characters from index 4: "G*MPOEB---" gives "OEB---". The id
  // needs at least four characters, since substr throws when its start lies beyond the end.
  return shapes::FitsVertexRules(kVertexRules, symbolId.substr(4, 6), shape, status);
}

CComBSTR LineObs2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                        IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "MP");
}

CComPtr<IGeometry> LineObs2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) {
  return shapes::SampleByRules(kSampleRules, definition, referenceBounds, location,
                               &RendererHelper::Construct4PointPolyline);
}

void LineObs2525B::Stack(const Construction& c, std::initializer_list<BSTR> texts, IPoint* at, ILine* guide,
                         quolTextJustifyEnum forward, bool end) const {
  // An inclination other than 1 means that text along the guide would stand on its head. The angle
  // is then turned by half a circle, for example from pi to 2 pi, and left and right justification
  // change places so that the text still extends to the same side of the line's end. Centred text
  // needs no swap.
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(guide));
  double angle = 0;
  Required(guide)->get_Angle(&angle);
  if (incline != 1) angle += RendererHelper::kPi;
  const quolTextJustifyEnum backward = forward == quolTextJustifyRight  ? quolTextJustifyLeft
                                       : forward == quolTextJustifyLeft ? quolTextJustifyRight
                                                                        : forward;
  // Copies only the string pointers; the strings stay with the caller and must live until the call
  // returns.
  const std::vector<BSTR> list(texts);
  RendererHelper::ConstructStackedText(m_ipTextFactory, at, shapes::AffiliationOf(c.symbolId), c.parts, list.data(),
                                       static_cast<int>(list.size()), c.symbols, m_dProjectedTextSize, angle, incline,
                                       incline == 1 ? forward : backward, guide, end ? VARIANT_TRUE : VARIANT_FALSE,
                                       kLabelSpace, 0, 0, 0);
}

void LineObs2525B::AddEndLabels(const Construction& c) const {
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  // Both tests are needed: the first and last segments are built from v[0], v[1] and the last two
  // vertices. With a single segment, both ends use the same pair.
  if (shapes::SegmentCountOf(c.shape) == 0 || v.size() < 2) return;
  // Unlike the name and date-time group, the location comes from the renderer's own member, so
  // that member must hold this graphic's value before any label is drawn.
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(v[0]), shapes::NewLine(v[0], v[1]),
        quolTextJustifyRight, false);
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(v.back()),
        shapes::NewLine(v[v.size() - 2], v.back()), quolTextJustifyLeft, true);
}

// A line without segments draws nothing.
void LineObs2525B::ConstructObstacleLine(const Construction& c, const wchar_t* symbol) {
  if (shapes::SegmentCountOf(c.shape) == 0) return;
  const std::wstring name(symbol);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const bool planned = SysStringLen(c.symbolId) > 3 && c.symbolId[3] == L'A';
  const double s = m_dProjectedSize;
  // The symbol argument is a key, not the graphic's full id. Three ditch keys give a toothed
  // shape, the wall key a jagged line, and any other key is looked up by that name in the gallery,
  // so a new key needs a gallery entry or a branch of its own.
  if (name == L"G*MPOADU" || name == L"G*MPOADC" || name == L"G*MPOAR") {
    CComPtr<IFillSymbol> fill;
    // Only this key is hollow, and only here does the planned status change the fill; the other
    // two ditches are filled solid.
    if (name == L"G*MPOADU")
      fill = planned ? shapes::AsFillSymbol(SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation))
                     : shapes::AsFillSymbol(SymbolHelper::MakeOutlinedFillSymbol(affiliation));
    else
      fill = shapes::AsFillSymbol(SymbolHelper::MakeSimpleFillSymbol(affiliation));
    IGeometryCollectionPtr teeth(
        RendererHelper::ConstructToothedShape(ICurvePtr(c.shape), s, -1, name == L"G*MPOAR" ? 1 : 0).p);
    // The helper returns two geometries in a fixed order: the polygon at index 0 takes the fill,
    // the remaining pieces at index 1 take the line symbol. Swapping them would pair a symbol with
    // the wrong kind of geometry.
    IGeometryPtr polygon, pieces;
    Required(teeth)->get_Geometry(0, &polygon);
    teeth->get_Geometry(1, &pieces);
    shapes::AppendShape(c.parts, c.symbols, polygon, fill);
    shapes::AppendShape(c.parts, c.symbols, pieces, shapes::ArrowLine(c.symbolId));
  } else if (name == L"G*MPOGL") {
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructJaggedPolyline(IPolylinePtr(c.shape), 1, s, 2.0, false),
                        shapes::ArrowLine(c.symbolId));
  } else {
    shapes::AppendShape(
        c.parts, c.symbols, c.shape,
        shapes::GalleryLine(L"General Obstacle", CComBSTR(symbol), IColorPtr(SymbolHelper::MakeColor(affiliation).p)));
  }
  // Labels read the shape again, so after a caller's reversal the "first" end is the one drawn
  // last.
  AddEndLabels(c);
}

void LineObs2525B::ConstructMinedDitch(const Construction& c) {
  // Reverses the shape in place, which moves the side-dependent teeth to the other side of the
  // drawn line. It has to precede the construction, and everything that reads c.shape afterwards
  // sees the reversed order.
  platform::ThrowIfFailed(ICurvePtr(Required(c.shape))->ReverseOrientation());
  ConstructObstacleLine(c, L"G*MPOAR");
}

void LineObs2525B::ConstructWall(const Construction& c) {
  // The jagged line is built on a fixed side of the direction of travel, so reversing first puts
  // the wall's teeth on the opposite side.
  platform::ThrowIfFailed(ICurvePtr(Required(c.shape))->ReverseOrientation());
  ConstructObstacleLine(c, L"G*MPOGL");
}

void LineObs2525B::ConstructObstacleBelt(const Construction& c) {
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  const LONG segments = shapes::SegmentCountOf(c.shape);
  if (segments == 0 || v.size() < 2) return;
  const double s = m_dProjectedSize, t = m_dProjectedTextSize;
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  // The belt is a band between the drawn line and a copy 1.5 sizes to its left. The two edges get
  // opposite side arguments, -1 here and 1 for the copy, so their teeth face opposite ways.
  CComPtr<IGeometry> edgeA =
      shapes::AsGeometry(RendererHelper::ConstructJaggedPolyline(IPolylinePtr(c.shape), -1, s, 2.0, false));
  CComPtr<IConstructCurve> offset = NewObject<IConstructCurve>(CLSID_Polyline);
  CComVariant bevelled(static_cast<LONG>(vexoConstructOffsetBevel));
  // A negative distance offsets to the left of the line's direction, the side on which the name is
  // placed below. With s = 20 the copy lies 30 away.
  platform::ThrowIfFailed(offset->ConstructOffset(IPolycurvePtr(c.shape), -kBeltWidth * s, &bevelled));
  shapes::AppendShape(c.parts, c.symbols, edgeA, line);
  // The offset may come out empty. The second edge and the end caps are then left out, while the
  // first edge, the end labels and the name are still drawn.
  if (shapes::SegmentCountOf(offset) > 0) {
    CComPtr<IGeometry> edgeB =
        shapes::AsGeometry(RendererHelper::ConstructJaggedPolyline(IPolylinePtr(offset.p), 1, s, 2.0, false));
    shapes::AppendShape(c.parts, c.symbols, edgeB, line);
    const std::vector<XY> a = shapes::VerticesOf(edgeA), b = shapes::VerticesOf(edgeB);
    // Caps join the ends of the finished jagged edges, not those of the plain lines, so that the
    // band closes without gaps.
    shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{a.front(), b.front()}, {a.back(), b.back()}}), line);
  }
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.dtg, location}, shapes::NewPoint(v[0]), shapes::NewLine(v[0], v[1]), quolTextJustifyRight, false);
  Stack(c, {c.texts.dtg, location}, shapes::NewPoint(v.back()), shapes::NewLine(v[v.size() - 2], v.back()),
        quolTextJustifyLeft, true);
  // The name inside the band at the middle segment, upright.
  const size_t middle = static_cast<size_t>(segments / 2);
  const XY from = v[middle], to = v[middle + 1];
  const int incline = shapes::InclinationOf(from, to);
  // Minus RightOf moves the name left, into the band. With t = 10 the anchor lies 2.5 from the
  // line for upright text. Text turned by half a circle grows back towards the line, so its anchor
  // moves one more text height, to 12.5.
  const XY at =
      0.5 * (from + to) - (kBeltNameOffset + (incline == 1 ? 0 : kBeltNameDrop)) * t * RightOf(shapes::Unit(to - from));
  const BSTR name[] = {c.texts.name};
  RendererHelper::ConstructStackedText(
      m_ipTextFactory, shapes::NewPoint(at), shapes::AffiliationOf(c.symbolId), c.parts, name, 1, c.symbols, t,
      std::atan2(to.y - from.y, to.x - from.x) + (incline == 1 ? 0 : RendererHelper::kPi), incline,
      quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
}

void LineObs2525B::ConstructAbatis(const Construction& c) {
  if (shapes::SegmentCountOf(c.shape) == 0) return;
  // Unlike the wall, the abatis keeps the drawn direction and sets the helper's last flag.
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructJaggedPolyline(IPolylinePtr(c.shape), 1, m_dProjectedSize, 2.0, true),
                      shapes::ArrowLine(c.symbolId));
  AddEndLabels(c);
}

// A cluster of two coincident points has no half circle.
void LineObs2525B::ConstructMineCluster(const Construction& c) {
  // Must come before the vertices are read: p is then the end drawn last, and both the bulge of
  // the arc and the place of the texts follow from that.
  platform::ThrowIfFailed(ICurvePtr(Required(c.shape))->ReverseOrientation());
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  if (v.size() < 2) platform::ThrowIfFailed(E_POINTER);
  const XY p = v[0], q = v[1];
  // Written as a negated comparison so that a distance that is not a number is turned away as well
  // as a zero one.
  if (!(shapes::Norm(q - p) > 0)) return;
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  platform::ThrowIfFailed(
      arc->ConstructEndPointsAngle(shapes::NewPoint(p), shapes::NewPoint(q), VARIANT_TRUE, RendererHelper::kPi));
  shapes::AppendShape(c.parts, c.symbols,
                      shapes::PolylineOfSegments({ISegmentPtr(arc.p), ISegmentPtr(shapes::NewLine(q, p).p)}),
                      shapes::DashedArrowLine(c.symbolId));
  const BSTR location = m_sLocation;
  // The cluster is labelled at one end only, with the guide running from p towards q.
  Stack(c, {c.texts.name, c.texts.dtg, location}, shapes::NewPoint(p), shapes::NewLine(p, q), quolTextJustifyRight,
        false);
}
