/*
 * Builds the observation post symbols by adding to one another: the triangle and its texts come
 * first, the recon form adds a line to them, and the forward observer form adds a dot to that. The
 * combat form starts from the same triangle but puts its ticks before the texts. The steps append
 * to the shared lists of the Construction, and the recon step reads the triangle back from them,
 * so the order of the calls matters.
 */
#include "tacticalrenderers/c2general/Points2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryOperators.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kPoints2525BCatalogue;

namespace {

const FamilySpec kPoints2525BSpec{&CLSID_Points2525B,
                                  L"Point Graphics (2525B)",
                                  L"General points - Observation points.",
                                  L"vexoMarvenn.Points2525B",
                                  "vexoMarvenn.TacticalPoints",
                                  vexoGeometryPoint,
                                  kPoints2525BCatalogue};

constexpr double kOutpostSide = 2.0;          // triangle side, in sizes
constexpr double kOutpostNameX = 1.0;         // name block anchor, in sizes right of the point
constexpr double kOutpostDtgX = -1.2;         // date-time group anchor, in sizes left of the point
constexpr double kOutpostTextY = 1.0;         // both, in sizes above the point
constexpr double kObserverDotRadius = 0.3;    // in sizes
constexpr int kCombatTicksPerSide = 6;
// One seventh of the side, so the six ticks stand at 1/7 to 6/7 and none falls on a corner.
constexpr double kCombatTickStep = 0.142857;  // of a side
// With side 2 S the perimeter is 6 S, so a tick is S / 3 long: for S = 12 the perimeter is 72 and
// the tick 4.
constexpr double kCombatTickShare = 18;       // the tick length is the perimeter over this

}  // namespace

Points2525B::Points2525B() : FamilyRenderer(kPoints2525BSpec) {}

void Points2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<Points2525B> kDispatch[] = {
      {L"DPO---", &Points2525B::ConstructObPoint},
      {L"DPOR--", &Points2525B::ConstructReconPoint},
      {L"DPOF--", &Points2525B::ConstructFOPoint},
      {L"DPOC--", &Points2525B::ConstructCombatPoint},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> Points2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  return CComPtr<IGeometry>(RendererHelper::CopyOfPoint(location).GetInterfacePtr());
}

// Appends the triangle to the lists. ConstructReconPoint expects it at index 0, so it has to be
// the first part of the symbol.
CComPtr<IPolygon> Points2525B::AddTriangle(const Construction& c) {
  CComPtr<IFillSymbol> fill;
  RendererHelper::FetchFillSymbol(c.symbolId, &fill, nullptr);
  CComPtr<IPolygon> triangle = RendererHelper::ConstructTriangle(IPointPtr(Required(c.shape)), kOutpostSide * m_dProjectedSize);
  c.Add(IGeometryPtr(triangle.p), fill);
  return triangle;
}

void Points2525B::AddPointTexts(const Construction& c) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const shapes::XY at = shapes::CoordsOf(IPointPtr(c.shape));
  const BSTR nameBlock[] = {c.texts.name, m_sLocation};
  // Angle 0, incline 1 and no segment keep the text level. The offsets are multiplied by the
  // symbol size passed last, not by the text size: with S = 10 the block starts 10 to the right
  // and 10 above the point.
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at), affiliation, c.parts, nameBlock, 2,
                                       c.symbols, m_dProjectedTextSize, 0, 1, quolTextJustifyLeft, nullptr,
                                       VARIANT_FALSE, 0, kOutpostNameX, kOutpostTextY, m_dProjectedSize);
  const BSTR dtgBlock[] = {c.texts.dtg};
  // Right-justified, so the text ends at its anchor and grows away from the triangle: with S = 10
  // it ends 12 to the left of the point.
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at), affiliation, c.parts, dtgBlock, 1,
                                       c.symbols, m_dProjectedTextSize, 0, 1, quolTextJustifyRight, nullptr,
                                       VARIANT_FALSE, 0, kOutpostDtgX, kOutpostTextY, m_dProjectedSize);
}

void Points2525B::ConstructObPoint(const Construction& c) {
  AddTriangle(c);
  AddPointTexts(c);
}

void Points2525B::ConstructReconPoint(const Construction& c) {
  ConstructObPoint(c);
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
  // From the triangle's first vertex (lower left) to the middle of its second side (the right-hand one).
  IGeometryPtr triangle;
  // Index 0 is the triangle only if the list was empty when the symbol was begun and AddTriangle
  // ran before anything else.
  c.parts->get_Geometry(0, &triangle);
  CComPtr<IPoint> corner = shapes::VertexOf(IPointCollectionPtr(Required(triangle)), 0);
  ISegmentCollectionPtr sides(triangle);
  ISegmentPtr side;
  // Sides count from zero, so 1 runs from the top to the lower right corner. With the lower left
  // corner at (0,0) and side 20 its middle is (15, 8.7).
  Required(sides)->get_Segment(1, &side);
  CComPtr<IPoint> middle = NewObject<IPoint>(CLSID_Point);
  // The flag makes 0.5 a fraction of the side instead of a length.
  Required(side)->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, middle);
  CComPtr<IGeometryCollection> recon = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(recon, {shapes::CopyXY(corner), middle});
  c.Add(IGeometryPtr(recon.p), line);
}

void Points2525B::ConstructFOPoint(const Construction& c) {
  ConstructReconPoint(c);
  CComPtr<ISimpleFillSymbol> solid = SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(c.symbolId));
  ITopologicalOperatorPtr point(c.shape);
  IGeometryPtr dot;
  // A failed buffer throws before the call to Add, so no empty dot reaches the lists.
  platform::ThrowIfFailed(Required(point)->Buffer(kObserverDotRadius * m_dProjectedSize, &dot));
  c.Add(Required(dot), solid);
}

void Points2525B::ConstructCombatPoint(const Construction& c) {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
  CComPtr<IPolygon> triangle = AddTriangle(c);
  // Taken from the finished triangle, so the ticks follow its size when kOutpostSide is changed.
  const double tick = shapes::LengthOf(ICurvePtr(triangle.p)) / kCombatTickShare;
  CComPtr<IGeometryCollection> ticks = NewObject<IGeometryCollection>(CLSID_Polyline);
  ISegmentCollectionPtr sides(triangle.p);
  for (LONG i = 0; i < 3; ++i) {
    ISegmentPtr side;
    Required(sides)->get_Segment(i, &side);
    for (int k = 1; k <= kCombatTicksPerSide; ++k) {
      // Left of the side's direction: outside the clockwise ring.
      CComPtr<ILine> normal = NewObject<ILine>(CLSID_Line);
      // The position is a fraction of the side, and the negative length is what turns the tick to
      // the left. QueryNormal fills the line it is given, so each tick has a line of its own.
      Required(side)->QueryNormal(vexoNoExtension, k * kCombatTickStep, VARIANT_TRUE, -tick, normal);
      shapes::AddSegmentPath(ticks, ISegmentPtr(normal.p));
    }
  }
  // All 18 ticks go in as paths of one polyline and take a single entry with one symbol.
  c.Add(IGeometryPtr(ticks.p), line);
  AddPointTexts(c);
}
