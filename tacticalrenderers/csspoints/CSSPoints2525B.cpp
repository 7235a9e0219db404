/*
 * Draws service support points: action point frames with texts, and supply points with a mark for
 * their class. Construct finds the method by function code, and the frames are made by
 * ConstructActionPoint2. ConstructSupply adds a bar to such a frame; the ConstructClass methods
 * shown here call it first and then append their own mark above the bar's level or across it. The
 * marks are laid out through SupplyMark in multiples of m_dProjectedSize about the point, so they
 * scale with the frame. Parts and their symbols go to c.parts and c.symbols in drawing order.
 */
#include "tacticalrenderers/csspoints/CSSPoints2525B.h"

#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kCSSPoints2525BCatalogue;

namespace {

const FamilySpec kCSSPoints2525BSpec{&CLSID_CSSPoints2525B,
                                     L"Combat Service Support Point Graphics (2525B)",
                                     L"Combat service support points.  Compliant with 2525B",
                                     L"vexoMarvenn.CSSPoints2525B",
                                     "vexoMarvenn.TacticalPoints",
                                     vexoGeometryPoint,
                                     kCSSPoints2525BCatalogue};

constexpr double kSupplyShoulderDistance = 2;  // the frame's shoulders from the point, in s
// The two angles mirror each other about 90 degrees, which keeps the bar level and centred on the
// point.
constexpr double kSupplyLeftShoulder = 130, kSupplyRightShoulder = 50;  // degrees
// The bar's height above the shoulders, in s.
constexpr double kSupplyBarRise = 0.5;

// Marks in sizes s about the anchor.
class SupplyMark {
 public:
  // Keeps the anchor's coordinates and not the point itself, so later changes to the point do not
  // move the mark.
  SupplyMark(IPoint* anchor, double size) : m_at(shapes::CoordsOf(anchor)), m_size(size) {}

  // Turns an offset in sizes into a point, with y upwards. With the anchor at (100, 200) and a
  // size of 10, {-0.5, 3.5} becomes (95, 235).
  CComPtr<IPoint> At(shapes::XY offset) const {
    return shapes::NewPoint(m_at.x + offset.x * m_size, m_at.y + offset.y * m_size);
  }
  CComPtr<ISegment> Straight(shapes::XY from, shapes::XY to) const {
    return CComPtr<ISegment>(ISegmentPtr(shapes::NewLine(At(from), At(to)).p).GetInterfacePtr());
  }
  // The middle point decides to which side the arc bulges and how far. The three points must not
  // lie on one straight line, as no circle passes through such points.
  CComPtr<ISegment> Arc(shapes::XY from, shapes::XY through, shapes::XY to) const {
    CComPtr<ICircularArc> arc = NewObject<ICircularArc>(CLSID_CircularArc);
    IConstructCircularArcPtr(arc.p)->ConstructThreePoints(At(from), At(through), At(to), VARIANT_TRUE);
    return CComPtr<ISegment>(ISegmentPtr(arc.p).GetInterfacePtr());
  }
  CComPtr<ISegment> Circle(shapes::XY centre, double radius, bool ccw) const {
    CComPtr<ICircularArc> circle = NewObject<ICircularArc>(CLSID_CircularArc);
    // The centre is scaled by At, but the radius is a bare length and has to be multiplied by the
    // size here.
    IConstructCircularArcPtr(circle.p)->ConstructCircle(At(centre), radius * m_size, ccw ? VARIANT_TRUE : VARIANT_FALSE);
    return CComPtr<ISegment>(ISegmentPtr(circle.p).GetInterfacePtr());
  }
  // A part of the given segments, in order, added to a polyline (or a ring to a polygon).
  static void AddPart(IGeometryCollection* geometry, REFCLSID partClass, std::initializer_list<ISegment*> segments) {
    CComPtr<ISegmentCollection> part = NewObject<ISegmentCollection>(partClass);
    // The list holds raw pointers. The CComPtr temporaries that callers pass live until the end of
    // the calling statement, which covers this loop.
    for (ISegment* segment : segments) platform::ThrowIfFailed(part->AddSegment(segment));
    platform::ThrowIfFailed(geometry->AddGeometry(IGeometryPtr(part.p)));
  }
  // Each call adds a separate path, so strokes that do not touch can share one polyline and one
  // symbol.
  void AddPath(IGeometryCollection* polyline, std::initializer_list<shapes::XY> vertices) const {
    CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
    for (const shapes::XY& vertex : vertices) path->AddPoint(At(vertex));
    platform::ThrowIfFailed(polyline->AddGeometry(IGeometryPtr(path.p)));
  }

 private:
  shapes::XY m_at;
  double m_size;
};

// The affiliation that comes with the line symbol is dropped; the text and filled marks get theirs
// from AffiliationOf.
CComPtr<ILineSymbol> SupplyLine(BSTR symbolId) {
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(symbolId, &line, &affiliation);
  return line;
}

CComPtr<IGeometryCollection> NewSupplyPolyline() { return NewObject<IGeometryCollection>(CLSID_Polyline); }

}  // namespace

CSSPoints2525B::CSSPoints2525B() : FamilyRenderer(kCSSPoints2525BSpec) {}

void CSSPoints2525B::Construct(const std::wstring& function, const Construction& c) {
  // Keys are six characters, padded with hyphens. "PSZ---" goes straight to ConstructSupply, the
  // base that the class methods build on.
  static const DispatchEntry<CSSPoints2525B> kDispatch[] = {
      {L"PX----", &CSSPoints2525B::ConstructAXP},     {L"PC----", &CSSPoints2525B::ConstructCAN},
      {L"PY----", &CSSPoints2525B::ConstructCCP},     {L"PT----", &CSSPoints2525B::ConstructCIV},
      {L"PD----", &CSSPoints2525B::ConstructDET},     {L"PE----", &CSSPoints2525B::ConstructEPW},
      {L"PL----", &CSSPoints2525B::ConstructLRP},     {L"PM----", &CSSPoints2525B::ConstructMCP},
      {L"PR----", &CSSPoints2525B::ConstructR3P},     {L"PU----", &CSSPoints2525B::ConstructROM},
      {L"PO----", &CSSPoints2525B::ConstructTCP},     {L"PI----", &CSSPoints2525B::ConstructTTP},
      {L"PN----", &CSSPoints2525B::ConstructUMCP},    {L"PAS---", &CSSPoints2525B::ConstructASP},
      {L"PAT---", &CSSPoints2525B::ConstructATP},     {L"PSC---", &CSSPoints2525B::ConstructClass3},
      {L"PSD---", &CSSPoints2525B::ConstructClass4},  {L"PSZ---", &CSSPoints2525B::ConstructSupply},
      {L"PSA---", &CSSPoints2525B::ConstructClass1},  {L"PSB---", &CSSPoints2525B::ConstructClass2},
      {L"PSE---", &CSSPoints2525B::ConstructClass5},  {L"PSF---", &CSSPoints2525B::ConstructClass6},
      {L"PSG---", &CSSPoints2525B::ConstructClass7},  {L"PSH---", &CSSPoints2525B::ConstructClass8},
      {L"PSI---", &CSSPoints2525B::ConstructClass9},  {L"PSJ---", &CSSPoints2525B::ConstructClass10},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> CSSPoints2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  // One point is enough for each of these codes, so the definition and the envelope are not used.
  return CComPtr<IGeometry>(RendererHelper::CopyOfPoint(location).GetInterfacePtr());
}

CComBSTR CSSPoints2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                          IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "SP");
}

// The label is passed twice, as an argument of its own and as the first of the two inner texts.
// inner borrows both strings, so they must stay valid until the call returns.
void CSSPoints2525B::ConstructActionPoint2(const Construction& c, BSTR label, BSTR second) {
  BSTR inner[] = {label, second};
  RendererHelper::ConstructActionPoint(c.shape, c.symbolId, c.parts, c.symbols, m_dProjectedSize, c.texts.name,
                                       m_sLocation, c.texts.dtg, c.texts.dtg1, label, c.texts.info, 1.0,
                                       m_ipTextFactory, inner, 2, m_dProjectedTextSize);
}

void CSSPoints2525B::ConstructLabelled(const Construction& c, const wchar_t* label) {
  // The temporary CComBSTR lives until the call has returned, which is as long as the borrowed
  // pointer is needed.
  ConstructActionPoint2(c, CComBSTR(label), c.texts.name1);
}

// Draws the frame and then a bar 0.5 s above its shoulders. The class methods rely on it to run
// first, so that their marks are appended after the frame and the anchor has already gone through
// Required.
void CSSPoints2525B::ConstructSupply(const Construction& c) {
  const CComBSTR empty(L"");
  ConstructActionPoint2(c, empty, empty);
  IPointPtr anchor(Required(c.shape));
  const double s = m_dProjectedSize;
  CComPtr<IGeometryCollection> bar = NewSupplyPolyline();
  std::vector<CComPtr<IPoint>> ends;
  // Left end first, then right. The shoulders lie 2 s from the point at 130 and 50 degrees, about
  // 1.29 s to each side and 1.53 s up, so the bar is at about 2.03 s.
  for (double degrees : {kSupplyLeftShoulder, kSupplyRightShoulder}) {
    const shapes::XY shoulder = shapes::CoordsOf(shapes::AngleDistance(Required(anchor), shapes::Radians(degrees), kSupplyShoulderDistance * s));
    ends.push_back(shapes::NewPoint(shoulder.x, shoulder.y + kSupplyBarRise * s));
  }
  shapes::AddPathOf(bar, {ends[0], ends[1]});
  shapes::AppendShape(c.parts, c.symbols, bar, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass1(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  CComPtr<IGeometryCollection> crescent = NewSupplyPolyline();
  // The crescent is two arcs with the same end points, both bulging to the left: the outer one
  // reaches x = -0.5 and the inner one x = 0, which leaves it 0.5 s thick at its middle. The end
  // points must stay equal in both calls or the tips come apart.
  SupplyMark::AddPart(crescent, CLSID_Path, {mark.Arc({0.25, 2.25}, {-0.5, 3.5}, {0.25, 4.75})});
  SupplyMark::AddPart(crescent, CLSID_Path, {mark.Arc({0.25, 2.25}, {0, 3.5}, {0.25, 4.75})});
  shapes::AppendShape(c.parts, c.symbols, crescent, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass2(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  // The text is 2.5 s high and its angle is fixed at 0, so it stays level.
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, shapes::AffiliationOf(c.symbolId), CComBSTR(L"II"),
                          mark.At({0, 2.5}), 2.5 * m_dProjectedSize, 0, quolTextJustifyCenter);
}

void CSSPoints2525B::ConstructClass3(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  CComPtr<IGeometryCollection> funnel = NewSupplyPolyline();
  // One stroke draws stem and triangle: up to {0, 3.25}, out to both upper corners and back to {0,
  // 3.25}, which closes the triangle on top of the stem.
  mark.AddPath(funnel, {{0, 2.5}, {0, 3.25}, {-0.75, 4.75}, {0.75, 4.75}, {0, 3.25}});
  shapes::AppendShape(c.parts, c.symbols, funnel, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass4(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  CComPtr<IGeometryCollection> bracket = NewSupplyPolyline();
  // The path goes down from {0, 4} to {0, 3.5} and back over the same line, so the middle prong
  // needs no path of its own.
  mark.AddPath(bracket, {{-1, 3}, {-1, 4}, {0, 4}, {0, 3.5}, {0, 4}, {1, 4}, {1, 3}});
  shapes::AppendShape(c.parts, c.symbols, bracket, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass5(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  CComPtr<IGeometryCollection> shell = NewSupplyPolyline();
  // The foot line is 1.5 s wide and stands out 0.1 s beyond each side of the body.
  mark.AddPath(shell, {{-0.75, 2.5}, {0.75, 2.5}});
  // The body is one path of three segments, so each must start where the one before it ends:
  // {-0.65, 4.25} and {0.65, 4.25} each appear twice and have to be changed together. The arc
  // rises 0.4 s above the sides.
  SupplyMark::AddPart(shell, CLSID_Path,
                {mark.Straight({-0.65, 2.5}, {-0.65, 4.25}), mark.Arc({-0.65, 4.25}, {0, 4.65}, {0.65, 4.25}),
                 mark.Straight({0.65, 4.25}, {0.65, 2.5})});
  shapes::AppendShape(c.parts, c.symbols, shell, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass6(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  CComPtr<IGeometryCollection> figure = NewSupplyPolyline();
  mark.AddPath(figure, {{-0.5, 2.25}, {0, 2.75}, {0.5, 2.25}});
  mark.AddPath(figure, {{0, 2.75}, {0, 4}});
  mark.AddPath(figure, {{-0.5, 3.75}, {0.5, 3.75}});
  // With its centre at 4.325 and a radius of 0.325 the circle's lowest point is at 4, where the
  // upright line ends. A new radius needs a new centre to keep them touching.
  SupplyMark::AddPart(figure, CLSID_Path, {mark.Circle({0, 4.325}, 0.325, false)});
  shapes::AppendShape(c.parts, c.symbols, figure, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass7(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  // The wheels are filled and the arc is a line, so they need two geometries, each with its own
  // symbol. The arc's ends are the wheels' centres at x = -0.8 and 0.8, and its top is 0.5 s above
  // them.
  CComPtr<IGeometryCollection> wheels = NewObject<IGeometryCollection>(CLSID_Polygon);
  for (double x : {-0.8, 0.8}) SupplyMark::AddPart(wheels, CLSID_Ring, {mark.Circle({x, 3.5}, 0.25, false)});
  shapes::AppendShape(c.parts, c.symbols, wheels, SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(c.symbolId)));
  CComPtr<IGeometryCollection> arc = NewSupplyPolyline();
  SupplyMark::AddPart(arc, CLSID_Path, {mark.Arc({-0.8, 3.5}, {0, 4}, {0.8, 3.5})});
  shapes::AppendShape(c.parts, c.symbols, arc, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass8(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  CComPtr<IGeometryCollection> cross = NewSupplyPolyline();
  // The upright runs from 2 to 5, so the crossbar at 3.5 meets it in the middle. Its lower end
  // reaches just below the bar that ConstructSupply draws.
  mark.AddPath(cross, {{0, 2}, {0, 5}});
  mark.AddPath(cross, {{-1.25, 3.5}, {1.25, 3.5}});
  shapes::AppendShape(c.parts, c.symbols, cross, SupplyLine(c.symbolId));
}

// A clockwise circle with eight teeth, each the normal of length -0.25 s at an eighth of the circle.
void CSSPoints2525B::ConstructClass9(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  CComPtr<IGeometryCollection> cog = NewSupplyPolyline();
  CComPtr<ISegment> wheel = mark.Circle({0, 3.5}, 0.75, false);
  SupplyMark::AddPart(cog, CLSID_Path, {wheel});
  for (int tooth = 0; tooth < 8; ++tooth) {
    // QueryNormal fills a line that must already exist, so one is created for each tooth.
    CComPtr<ILine> normal = NewObject<ILine>(CLSID_Line);
    // The position is a fraction of the circumference: 0, 0.125 and so on up to 0.875. A ninth
    // tooth at 1 would fall on the first. The negative length belongs with the clockwise circle;
    // changing either one alone would put the teeth on the other side of the rim.
    wheel->QueryNormal(vexoNoExtension, tooth * 0.125, VARIANT_TRUE, -0.25 * m_dProjectedSize, normal);
    IPointPtr from, to;
    normal->get_FromPoint(&from);
    normal->get_ToPoint(&to);
    // The end points are already in map coordinates, so they bypass SupplyMark's scaling. Each
    // tooth becomes a path of the polyline that also holds the wheel, and one symbol serves them
    // all.
    shapes::AddPathOf(cog, {from, to});
  }
  shapes::AppendShape(c.parts, c.symbols, cog, SupplyLine(c.symbolId));
}

void CSSPoints2525B::ConstructClass10(const Construction& c) {
  ConstructSupply(c);
  const SupplyMark mark(IPointPtr(c.shape), m_dProjectedSize);
  // The letters are 1.5 s high, smaller than the 2.5 s of ConstructClass2, and are placed 0.25 s
  // higher.
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, shapes::AffiliationOf(c.symbolId), CComBSTR(L"CA"),
                          mark.At({0, 2.75}), 1.5 * m_dProjectedSize, 0, quolTextJustifyCenter);
}
