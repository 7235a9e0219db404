/*
 * Draws a family of line symbols from a handful of vertices. Construct picks a drawing method by
 * function code; that method reads the vertices, builds paths from unit vectors along and across
 * the line, and appends parts and symbols to the construction before or along with the labels.
 * Some proportions are shares of the line's length, others multiples of the projected symbol or
 * text size. The ferry and the raft site share AddEndLabels, where the direction of the guide line
 * decides at which end the labels stand. The vertex rules and the methods' own minimum counts have
 * to agree.
 */
#include "tacticalrenderers/mslines/MSLines2525B.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/BypassDifficulty.h"
#include "tacticalrenderers/shapes/CodeRules.h"

// Read while the spec below is being initialised, so the definition must be constant-initialised
// to be ready in time.
extern const std::string_view kMSLines2525BCatalogue;

using shapes::LeftOf;
using shapes::RightOf;
using shapes::XY;

namespace {

// The values are positional: their order must follow the fields of FamilySpec.
const FamilySpec kMSLines2525BSpec{&CLSID_MSLines2525B,
                                   L"Mobility-Survivability Linear Graphics (2525B)",
                                   L"Mobility/survivability lines.  Compliant with 2525B.",
                                   L"vexoMarvenn.MSLines2525B",
                                   "vexoMarvenn.TacticalLines",
                                   vexoGeometryPolyline,
                                   kMSLines2525BCatalogue,
                                   true};

// Keep these counts in step with the least counts the drawing methods pass to VerticesOrFail: 3
// for the trip wire, 2 for the ferry, the foxhole and the raft site.
constexpr shapes::VertexRule kMSLineVertexRules[] = {
    {"OT----BDE---BDD---BDI---", 3, 3, quolRendererStatusPoint3},
    {"BCF---SW----BCR---", 2, 2, quolRendererStatusPoint2},
};
// SL---- and NM---- have no row; SampleGeometry passes Construct4PointPolyline beside this table.
const shapes::SampleRule kMSLineSampleRules[] = {
    {L"OT----", &RendererHelper::Construct3PointPolyline},
    {L"BDE---BDD---BDI---", &RendererHelper::Construct3PointAnglePolyline},
    {L"BCF---SW----BCR---", &RendererHelper::Construct2PointPolyline},
};

constexpr double kTripWireTickAt = 0.3;         // of the trip wire's first segment
constexpr double kLegShare = 0.25;      // of the foxhole's line
constexpr double kFerryHead = 0.1;      // of the line
constexpr double kFerryHeadAngle = 15;  // degrees
constexpr double kChevronArm = 0.25;    // of the line
constexpr double kEndSpace = 0.75;      // text sizes
constexpr double kCrenel = 0.75;        // sizes
// A length along the circle, not an angle, so the gap is equally wide on every ring;
// ConstructSafeZones divides it by the radius where it needs radians.
constexpr double kZoneGap = 1.5;        // sizes, along the ring
constexpr double kNumberBack = 0.5, kNumberOut = 0.2;  // sizes

// Lets callers index the first `least` vertices without further checks; too few end the drawing
// with an exception carrying E_POINTER.
std::vector<XY> VerticesOrFail(IGeometry* shape, size_t least) {
  std::vector<XY> v = shapes::VerticesOf(shape);
  if (v.size() < least) platform::ThrowIfFailed(E_POINTER);
  return v;
}

// Wraps a path built from segments, which keeps true arcs that a list of vertices could not hold.
CComPtr<IGeometry> PolylineOfPath(ISegmentCollection* path) {
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  platform::ThrowIfFailed(polyline->AddGeometry(IGeometryPtr(path)));
  return shapes::AsGeometry(polyline);
}

}  // namespace

MSLines2525B::MSLines2525B() : FamilyRenderer(kMSLines2525BSpec) {}

void MSLines2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<MSLines2525B> kDispatch[] = {
      {L"OT----", &MSLines2525B::ConstructTripWire},      {L"BCF---", &MSLines2525B::ConstructFerry},
      {L"BCR---", &MSLines2525B::ConstructRaftSite},      {L"SL----", &MSLines2525B::ConstructFortifiedLine},
      {L"SW----", &MSLines2525B::ConstructFoxhole},       {L"NM----", &MSLines2525B::ConstructSafeZones},
      {L"BDE---", &MSLines2525B::ConstructEasyBypass},    {L"BDD---", &MSLines2525B::ConstructDifficultBypass},
      {L"BDI---", &MSLines2525B::ConstructImpossibleBypass},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool MSLines2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  return shapes::FitsVertexRules(kMSLineVertexRules, symbolId.substr(4, 6), shape, status);
}

CComBSTR MSLines2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                        IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "MP");
}

CComPtr<IGeometry> MSLines2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds,
                                                IPoint* location) {
  return shapes::SampleByRules(kMSLineSampleRules, definition, referenceBounds, location,
                               &RendererHelper::Construct4PointPolyline);
}

// With the first segment from (0,0) to (10,0) and the third point 4 away from it, the hook is a
// quarter circle from (10,0) to (14,4) about (10,4), and the tick runs from (3,-4) to (3,4).
void MSLines2525B::ConstructTripWire(const Construction& c) {
  const std::vector<XY> v = VerticesOrFail(c.shape, 3);
  const XY p1 = v[0], p2 = v[1];
  const double d = shapes::FootOn(v[2], p1, p2).distance;
  const XY u = shapes::Unit(p2 - p1), left = LeftOf(u);
  // The first segment, then the quarter circle of radius d turning left from its end.
  CComPtr<ISegmentCollection> hook = NewObject<ISegmentCollection>(CLSID_Path);
  platform::ThrowIfFailed(hook->AddSegment(ISegmentPtr(shapes::NewLine(p1, p2).p)));
  // With the third point on the line the arc's two ends would coincide, so it is left out and only
  // the straight segment remains.
  if (d > 0) {
    CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
    // Counter-clockwise through a quarter turn, ending one radius ahead and one to the left: this
    // makes the arc leave p2 in the direction of the first segment, without a kink.
    platform::ThrowIfFailed(arc->ConstructEndPointsAngle(shapes::NewPoint(p2), shapes::NewPoint(p2 + d * (u + left)),
                                                         VARIANT_TRUE, RendererHelper::kPi / 2));
    platform::ThrowIfFailed(hook->AddSegment(ISegmentPtr(arc.p)));
  }
  CComPtr<IGeometry> wire = PolylineOfPath(hook);
  const XY tick = p1 + kTripWireTickAt * shapes::Norm(p2 - p1) * u;
  // The tick joins the same polyline as a second path, so a single appended shape carries both. It
  // is as long on either side as the hook's radius.
  shapes::AddPath(IGeometryCollectionPtr(wire.p), {tick + d * RightOf(u), tick + d * left});
  shapes::AppendShape(c.parts, c.symbols, wire, shapes::ArrowLine(c.symbolId));
  const BSTR texts[] = {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation};
  RendererHelper::ConstructPerpendicularText(m_ipTextFactory, ISegmentPtr(shapes::NewLine(p1, p2).p), c.parts,
                                             c.symbols, -4, m_dProjectedTextSize, 0.5, -2.0, texts, 4,
                                             shapes::AffiliationOf(c.symbolId));
}

// One path of four points, its legs on the right of the line. From (0,0) to (8,0) the legs are 2
// long, giving (0,-2), (0,0), (8,0), (8,-2). Swapping the two vertices moves the legs to the other
// side.
void MSLines2525B::ConstructFoxhole(const Construction& c) {
  const std::vector<XY> v = VerticesOrFail(c.shape, 2);
  const XY p1 = v[0], p2 = v[1];
  const XY leg = kLegShare * shapes::Norm(p2 - p1) * RightOf(shapes::Unit(p2 - p1));
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{p1 + leg, p1, p2, p2 + leg}}),
                      shapes::ArrowLine(c.symbolId));
  const BSTR texts[] = {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation};
  RendererHelper::ConstructStackedLineText(m_ipTextFactory, shapes::AffiliationOf(c.symbolId), c.parts, texts, 4,
                                           c.symbols, m_dProjectedTextSize, quolTextJustifyCenter,
                                           shapes::NewLine(p1, p2), 0.5, 0.0, -1, true);
}

// Labels are anchored at the guide's start, so the caller chooses the end by the direction of the
// line it passes. The guide must not be null; it is only read here.
void MSLines2525B::AddEndLabels(const Construction& c, ILine* guide) const {
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(guide));
  double angle = 0;
  guide->get_Angle(&angle);
  // The half turn keeps the text from reading upside down on a guide that runs the other way.
  if (incline != 1) angle += RendererHelper::kPi;
  IPointPtr from;
  guide->get_FromPoint(&from);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // Justification switches together with the angle so that the text extends away from the line: a
  // guide running to the right starts at its left end, and its text must finish there, hence
  // right-justified.
  const quolTextJustifyEnum justify = incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft;
  const BSTR block[] = {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation};
  RendererHelper::ConstructStackedText(m_ipTextFactory, from, affiliation, c.parts, block, 4, c.symbols,
                                       m_dProjectedTextSize, angle, incline, justify, guide, VARIANT_FALSE, kEndSpace,
                                       0, 0, 0);
  const BSTR name[] = {c.texts.name};
  RendererHelper::ConstructStackedText(m_ipTextFactory, from, affiliation, c.parts, name, 1, c.symbols,
                                       m_dProjectedTextSize, angle, incline, justify, guide, VARIANT_TRUE, kEndSpace,
                                       0, 0, 0);
}

// The shape's own segment is left as drawn: the second head and the labels take a reversed copy of it.
void MSLines2525B::ConstructFerry(const Construction& c) {
  const std::vector<XY> v = VerticesOrFail(c.shape, 2);
  const XY p1 = v[0], p2 = v[1];
  // Both heads are sized from the full length: a line of 50 gets heads of 5. They also share one
  // fill symbol.
  const double length = shapes::Norm(p2 - p1);
  shapes::AppendShape(c.parts, c.symbols, c.shape, shapes::ArrowLine(c.symbolId));
  const CComPtr<ISimpleFillSymbol> fill = SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(c.symbolId));
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructArrowHeadAngle(shapes::NewLine(p1, p2), kFerryHead * length,
                                                              kFerryHeadAngle),
                      fill);
  const CComPtr<ILine> back = shapes::NewLine(p2, p1);
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructArrowHeadAngle(back, kFerryHead * length, kFerryHeadAngle), fill);
  // The reversed line starts at p2, so the ferry's labels are anchored at its second point,
  // whereas the raft site's are anchored at its first.
  AddEndLabels(c, back);
}

void MSLines2525B::ConstructRaftSite(const Construction& c) {
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  shapes::AppendShape(c.parts, c.symbols, c.shape, line);
  const std::vector<XY> v = VerticesOrFail(c.shape, 2);
  const XY p1 = v[0], p2 = v[1], u = shapes::Unit(p2 - p1);
  // The arms are turned 135 degrees either way from the direction into the line, so they point
  // back and outward.
  const double arm = kChevronArm * shapes::Norm(p2 - p1), open = 3 * RendererHelper::kPi / 4;
  const auto chevron = [&](XY tip, XY along) {
    return std::vector<XY>{tip + arm * shapes::Turned(along, open), tip, tip + arm * shapes::Turned(along, -open)};
  };
  // The second chevron gets the reversed direction, which makes both open away from the line. For
  // (0,0) to (8,0) the arm is 2 and the first chevron's ends lie at about (-1.41, 1.41) and
  // (-1.41, -1.41).
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({chevron(p1, u), chevron(p2, -1 * u)}), line);
  AddEndLabels(c, shapes::NewLine(p1, p2));
}

void MSLines2525B::ConstructFortifiedLine(const Construction& c) {
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructCrennelatedPolyline(IPolylinePtr(c.shape), -1,
                                                                   kCrenel * m_dProjectedSize, 2.0, false),
                      shapes::ArrowLine(c.symbolId));
  // The labels follow the shape as given, not the crenellated outline, so the battlements do not
  // disturb their placement.
  RendererHelper::ConstructLineText2(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.texts.name, c.texts.dtg,
                                     c.texts.dtg1, c.symbols, CComBSTR(L""), m_dProjectedTextSize, VARIANT_FALSE,
                                     CComBSTR(L""));
}

// Each ring is the circle about the first point through a further one, drawn counter-clockwise from the end of
// its gap to the start, so that the gap is centred on the point wherever the host's circle would start. A ring
// of no radius, or no longer than its gap, draws no line; one of no radius has no number either.
void MSLines2525B::ConstructSafeZones(const Construction& c) {
  const std::vector<XY> v = shapes::VerticesOf(c.shape);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const double size = m_dProjectedSize;
  CComPtr<IGeometryCollection> rings = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<ILine> lastTangent;
  // Vertex 0 is the common centre, so rings start at 1. With fewer than two vertices the loop does
  // not run and no label is placed.
  for (size_t i = 1; i < v.size(); ++i) {
    const XY centre = v[0], at = v[i];
    const double r = shapes::Norm(at - centre);
    // Cleared on each pass so that after the loop it belongs to the final vertex alone. If that
    // one has no radius, the closing texts are left out and not hung on an earlier ring.
    lastTangent = nullptr;
    // Written as a negation so that a radius that is not a number is skipped as well.
    if (!(r > 0)) continue;
    const XY out = shapes::Unit(at - centre), along = RightOf(out);  // the clockwise tangent
    // Arc length divided by radius gives the angle. At size 10 and radius 30 the gap is 15 long,
    // so half of it is 7.5 / 30 = 0.25 radians.
    const double half = 0.5 * kZoneGap * size / r;                      // half the gap, in radians
    // Otherwise the arc length asked for below would be zero or negative.
    if (2 * RendererHelper::kPi * r > kZoneGap * size) {
      CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
      // In the same example the arc starts 0.25 radians counter-clockwise of the point and is
      // 188.5 - 15 = 173.5 long, so it ends 0.25 radians short of the point on the other side.
      platform::ThrowIfFailed(arc->ConstructArcDistance(shapes::NewPoint(centre),
                                                        shapes::NewPoint(centre + r * shapes::Turned(out, half)),
                                                        VARIANT_TRUE, 2 * RendererHelper::kPi * r - kZoneGap * size));
      shapes::AddSegmentPathOf(rings, ISegmentPtr(arc.p));
    }
    lastTangent = shapes::NewLine(at, at + size * along);
    // k turns the number to read outward or inward, whichever keeps it upright.
    const int k = RendererHelper::Return180Inclination(ISegmentPtr(lastTangent.p)) == 1 ? -1 : 1;
    // Both shifts are fixed in the text's own frame, which is why both carry k: half a size
    // towards the foot of the letters, which centres them in the gap, and 0.2 of a size forward in
    // reading direction.
    const XY anchor = at + k * kNumberBack * size * along + k * kNumberOut * size * out;
    // The number is the vertex index, so a skipped vertex still uses up its number: if vertex 2
    // coincides with the centre, the rings drawn are numbered 1 and 3.
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, CComBSTR(std::to_wstring(i).c_str()),
                            shapes::NewPoint(anchor), size,
                            std::atan2(along.y, along.x) + k * RendererHelper::kPi / 2, quolTextJustifyCenter);
  }
  shapes::AppendShape(c.parts, c.symbols, shapes::AsGeometry(rings), shapes::ArrowLine(c.symbolId));
  // The texts need the tangent of the final ring for their place and direction.
  if (!lastTangent) return;
  const BSTR texts[] = {c.texts.name, c.texts.dtg, c.texts.dtg1, m_sLocation};
  RendererHelper::ConstructPerpendicularText(m_ipTextFactory, ISegmentPtr(lastTangent.p), c.parts, c.symbols, 1,
                                             m_dProjectedTextSize, 0.0, -1.0, texts, 4, affiliation);
}

// The three bypass methods differ only in the letter they pass, and the routine they call is the
// one the area family uses for its bypasses, so a change there alters both families.
void MSLines2525B::ConstructEasyBypass(const Construction& c) {
  shapes::ConstructBypassDifficulty(c, m_ipTextFactory, 'E', m_sLocation, m_dProjectedTextSize);
}
void MSLines2525B::ConstructDifficultBypass(const Construction& c) {
  shapes::ConstructBypassDifficulty(c, m_ipTextFactory, 'D', m_sLocation, m_dProjectedTextSize);
}
void MSLines2525B::ConstructImpossibleBypass(const Construction& c) {
  shapes::ConstructBypassDifficulty(c, m_ipTextFactory, 'I', m_sLocation, m_dProjectedTextSize);
}
