/*
 * Draws small test shapes by plugging into the FamilyRenderer frame: a constructor hands over a
 * constant FamilySpec, Construct adds pairs of geometry and symbol to the Construction it is
 * given, and SampleGeometry makes a shape from optional bounds and an optional location. Lines,
 * arrows and swoops share one line helper and one sample path; areas and obstacles share a sample
 * ring but use different symbols. A code that Construct does not know adds nothing and raises no
 * error. The obstacles briefly change a static colour flag of SymbolHelper and put it back, while
 * their green variant only states its own identity and leaves the drawing to its base class.
 */
#include "tests/tacticalrenderers/stubs/StubFamilies.h"

#include <new>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

// A const at namespace scope has internal linkage unless it is declared extern, so without these
// declarations the tables could not be defined in another translation unit.
extern const std::string_view kStubPointsCatalogue;
extern const std::string_view kStubLinesCatalogue;
extern const std::string_view kStubAreasCatalogue;
extern const std::string_view kStubArrowsCatalogue;
extern const std::string_view kStubObstaclesCatalogue;

namespace {

const FamilySpec kPointsSpec{&CLSID_Points2525B, L"Point Graphics (stub)", L"Stub points.", L"vexoMarvenn.Points2525B",
                             "vexoMarvenn.TacticalPoints", vexoGeometryPoint, kStubPointsCatalogue};
const FamilySpec kLinesSpec{&CLSID_Lines2525B, L"Linear Graphics (stub)", L"Stub lines.", L"vexoMarvenn.Lines2525B",
                            "vexoMarvenn.TacticalLines", vexoGeometryPolyline, kStubLinesCatalogue, true};
const FamilySpec kAreasSpec{&CLSID_Areas2525B, L"Areas (stub)", L"Stub areas.", L"vexoMarvenn.Areas2525B",
                            "vexoMarvenn.TacticalAreas", vexoGeometryPolygon, kStubAreasCatalogue};
const FamilySpec kArrowsSpec{&CLSID_MultipointArrows, L"Multipoint Arrows (stub)", L"Stub arrows.",
                             L"vexoMarvenn.MultipointArrows", "vexoMarvenn.TacticalLines", vexoGeometryPolyline,
                             kStubArrowsCatalogue, true};
// Uses the same catalogue as the arrows, so both families know the code OLAGM-; the class
// identifier and ProgID tell them apart, and StubSwoops::AcceptsFurther narrows the shapes.
const FamilySpec kSwoopsSpec{&CLSID_SwoopArrows, L"Swoop Arrows (stub)", L"Stub curved arrows.",
                             L"vexoMarvenn.SwoopArrows", "vexoMarvenn.TacticalLines", vexoGeometryPolyline,
                             kStubArrowsCatalogue, true};
const FamilySpec kObstaclesSpec{&CLSID_AreaObs2525B, L"Area Obstacles (stub)", L"Stub obstacles.",
                                L"vexoMarvenn.AreaObs2525B", "vexoMarvenn.TacticalAreas", vexoGeometryPolygon,
                                kStubObstaclesCatalogue, false, false, true};

constexpr double kSwoopWidth = 4;

// The line of the shape in the affiliation symbol, dashed for status "A".
void AddAffiliationLine(const Construction& c, double width = 0) {
  // The default width of 0 keeps whatever width the fetched symbol has; the swoops pass 4 and
  // replace it. The width is set before Add, so the symbol is complete when it is handed over.
  ILineSymbolPtr line;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
  if (width > 0) line->put_Width(width);
  c.Add(c.shape, line);
}

void AddAffiliationOutline(const Construction& c) {
  IFillSymbolPtr fill;
  RendererHelper::FetchFillSymbol(c.symbolId, &fill, nullptr);
  c.Add(c.shape, fill);
}

// A path of the points (x0, y0) + (dx, dy) × bounds' width and height, around the location.
CComPtr<IGeometry> Sample(REFCLSID kind, IEnvelope* bounds, IPoint* location,
                          std::initializer_list<std::pair<double, double>> offsets) {
  // These defaults stand in for null arguments: no bounds means unit scale, no location means the
  // origin. With bounds 100 by 50 at (3, 4), the offset (-0.4, 0) becomes (3 - 40, 4), that is
  // (-37, 4).
  double width = 1, height = 1, x = 0, y = 0;
  if (bounds) bounds->get_Width(&width), bounds->get_Height(&height);
  if (location) location->QueryCoords(&x, &y);
  IPointCollectionPtr points(NewObject<IPointCollection>(kind).p);
  for (auto [dx, dy] : offsets) {
    // A new point for every vertex keeps the vertices independent, whether the collection stores
    // the object or a copy.
    IPointPtr point(NewObject<IPoint>(CLSID_Point).p);
    point->PutCoords(x + dx * width, y + dy * height);
    points->AddPoint(point);
  }
  // The CComPtr takes its own reference before the temporary IGeometryPtr releases its one, so the
  // geometry outlives this function.
  return CComPtr<IGeometry>(IGeometryPtr(points).GetInterfacePtr());
}

CComPtr<IGeometry> SampleLine(IEnvelope* bounds, IPoint* location) {
  // Three vertices meet the minimum that StubSwoops::AcceptsFurther asks for; without the middle
  // one this sample would fail that check.
  return Sample(CLSID_Polyline, bounds, location, {{-0.4, 0}, {0, 0.1}, {0.4, 0}});
}

CComPtr<IGeometry> SampleArea(IEnvelope* bounds, IPoint* location) {
  // The first corner is repeated at the end to close the ring, which runs clockwise with y upwards
  // and covers 0.8 of the bounds in both directions.
  return Sample(CLSID_Polygon, bounds, location, {{-0.4, -0.4}, {-0.4, 0.4}, {0.4, 0.4}, {0.4, -0.4}, {-0.4, -0.4}});
}

}  // namespace

StubPoints::StubPoints() : FamilyRenderer(kPointsSpec) {}

void StubPoints::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<StubPoints> kDispatch[] = {{L"DPO---", &StubPoints::ConstructSquare},
                                                       {L"PTS---", &StubPoints::ConstructSquare}};
  // Both codes lead to the same member function, so two catalogue rows exercise the table lookup
  // with one drawing to check.
  DispatchByCode(*this, kDispatch, function, c);
}

void StubPoints::ConstructSquare(const Construction& c) {
  double x = 0, y = 0;
  IPointPtr(c.shape)->QueryCoords(&x, &y);
  // Half the projected size goes to either side, so a size of 10 around (20, 30) gives the
  // envelope from (15, 25) to (25, 35).
  const double half = m_dProjectedSize / 2;
  IEnvelopePtr square(NewObject<IEnvelope>(CLSID_Envelope).p);
  square->PutCoords(x - half, y - half, x + half, y + half);
  IFillSymbolPtr fill;
  RendererHelper::FetchFillSymbol(c.symbolId, &fill, nullptr);
  c.Add(IGeometryPtr(square), fill);
}

// The bounds are ignored because a point has no extent. A new point is returned, never the
// caller's own, and a null location gives the origin.
CComPtr<IGeometry> StubPoints::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  IPointPtr point(NewObject<IPoint>(CLSID_Point).p);
  double x = 0, y = 0;
  if (location) location->QueryCoords(&x, &y);
  point->PutCoords(x, y);
  return CComPtr<IGeometry>(IGeometryPtr(point).GetInterfacePtr());
}

StubLines::StubLines() : FamilyRenderer(kLinesSpec) {}
// A phase line named kNoMemoryName fails as an allocation fails, one named kRefusedName as a construction
// refuses a shape, for the frame's handling of them.
void StubLines::Construct(const std::wstring& function, const Construction& c) {
  // This test comes first, so the special names work on a phase line only. Both throws happen
  // before anything is added to the construction.
  if (function != L"GLP---") return;
  if (c.texts.name == CComBSTR(kNoMemoryName)) throw std::bad_alloc();
  if (c.texts.name == CComBSTR(kRefusedName)) platform::ThrowComError(E_POINTER);
  AddAffiliationLine(c);
}
CComPtr<IGeometry> StubLines::SampleGeometry(IGraphicDef*, IEnvelope* bounds, IPoint* location) {
  return SampleLine(bounds, location);
}

StubAreas::StubAreas() : FamilyRenderer(kAreasSpec) {}
void StubAreas::Construct(const std::wstring& function, const Construction& c) {
  if (function == L"GAA---") AddAffiliationOutline(c);
}
CComPtr<IGeometry> StubAreas::SampleGeometry(IGraphicDef*, IEnvelope* bounds, IPoint* location) {
  return SampleArea(bounds, location);
}

StubArrows::StubArrows() : FamilyRenderer(kArrowsSpec) {}
void StubArrows::Construct(const std::wstring& function, const Construction& c) {
  if (function == L"OLAGM-") AddAffiliationLine(c);
}
CComPtr<IGeometry> StubArrows::SampleGeometry(IGraphicDef*, IEnvelope* bounds, IPoint* location) {
  return SampleLine(bounds, location);
}

StubSwoops::StubSwoops() : FamilyRenderer(kSwoopsSpec) {}
void StubSwoops::Construct(const std::wstring& function, const Construction& c) {
  if (function == L"OLAGM-") AddAffiliationLine(c, kSwoopWidth);
}
CComPtr<IGeometry> StubSwoops::SampleGeometry(IGraphicDef*, IEnvelope* bounds, IPoint* location) {
  return SampleLine(bounds, location);
}
// Refuses a line of two vertices and accepts one of three. The status is written only on refusal,
// and the count starts at 0 so that a call that sets nothing ends in refusal.
bool StubSwoops::AcceptsFurther(const std::string&, IGeometry* shape, quolRendererStatusEnum* status) {
  LONG count = 0;
  IPointCollectionPtr(shape)->get_PointCount(&count);
  if (count >= 3) return true;
  *status = quolRendererStatusWrongNumberOfPoints;
  return false;
}

StubObstacles::StubObstacles() : FamilyRenderer(kObstaclesSpec) {}
void StubObstacles::Construct(const std::wstring& function, const Construction& c) {
  if (function != L"OGB---") return;
  CComPtr<ISimpleFillSymbol> outlined = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  outlined->put_Style(vexoSFSHollow);
  CComPtr<ILineSymbol> line = NewObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Width(2);
  // The flag is static and shared by users of SymbolHelper. The saved value is restored, not a
  // fixed VARIANT_TRUE, so a caller that had already cleared it finds it still cleared.
  const VARIANT_BOOL colours = SymbolHelper::s_bUseAffiliationColor;
  SymbolHelper::s_bUseAffiliationColor = VARIANT_FALSE;  // black, or green in the green variant
  line->put_Color(IColorPtr(SymbolHelper::MakeColor(CComBSTR(L"")).p));
  SymbolHelper::s_bUseAffiliationColor = colours;
  // The outline is attached after its width and colour are set, so the result is the same whether
  // the fill keeps the line itself or a copy.
  IFillSymbolPtr(outlined.p)->put_Outline(line);
  c.Add(c.shape, outlined);
}
CComPtr<IGeometry> StubObstacles::SampleGeometry(IGraphicDef*, IEnvelope* bounds, IPoint* location) {
  return SampleArea(bounds, location);
}

// The base receives this class's own identifier first and that of StubObstacles second. There is
// no FamilySpec here, so the identity fields are filled by hand and must agree with GetClassID and
// get_ID.
StubGreenObstacles::StubGreenObstacles() : TacticalGraphicRendererBG(CLSID_AreaObs2525BG, CLSID_AreaObs2525B) {
  m_bstrName = L"Area Obstacles (stub green)";
  m_bstrDescription = L"Stub obstacles, drawn in green.";
  m_bstrProgID = L"vexoMarvenn.AreaObs2525BG";
  m_pGUID = CLSID_AreaObs2525BG;
}

STDMETHODIMP StubGreenObstacles::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_AreaObs2525BG;
  return S_OK;
}

STDMETHODIMP StubGreenObstacles::get_ID(IUID** id) { return HandOutClassUid(CLSID_AreaObs2525BG, id); }
