/*
 * Appends each antitank obstacle to the caller's geometry collection and symbol array: the outline
 * first, the labels last. The two closed forms share one helper and differ in a flag that picks
 * the fill. The open form builds its own two-sided path, because it takes a line symbol and has no
 * base. All three finish in the same label helper, so the texts sit alike around each.
 */
#include "tacticalrenderers/shapes/AntitankObstaclePoints.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kObstacleSide = 3;       // in sizes
// Also in sizes, but handed on unscaled with the size beside it. The base reaches 1.5 sizes either
// side of the point, which leaves a quarter size between its corners and the labels.
constexpr double kObstacleTextOffset = 1.75;

CComPtr<ISymbol> ObstacleFill(BSTR symbolId, bool solid) {
  const CComBSTR affiliation = shapes::AffiliationOf(symbolId);
  return solid ? shapes::AsSymbol(SymbolHelper::MakeSimpleFillSymbol(affiliation))
               : shapes::AsSymbol(SymbolHelper::MakeOutlinedFillSymbol(affiliation));
}

void AddObstacleLabels(IGeometry* shape, BSTR symbolId, IGeometryCollection* geometries, IArray* symbols,
                       BSTR name, BSTR dtg, BSTR location, double size, double textSize,
                       IGraphicTextFactory* factory) {
  RendererHelper::ConstructPointText2(factory, shape, symbolId, geometries, name, dtg, location, symbols, size,
                                      kObstacleTextOffset, textSize);
}

// The closed triangle with its fill, then the labels.
void ConstructObstacleTriangle(IGeometry* shape, BSTR symbolId, IGeometryCollection* geometries, IArray* symbols,
                               BSTR name, BSTR dtg, BSTR location, double size, double textSize,
                               IGraphicTextFactory* factory, bool solid) {
  // Anything but a point gives null here, and Required then ends the call before the collections
  // are touched.
  IPointPtr point(shape);
  CComPtr<IPolygon> triangle = RendererHelper::ConstructTriangle2(Required(point), kObstacleSide * size);
  shapes::AppendShape(geometries, symbols, triangle, ObstacleFill(symbolId, solid));
  AddObstacleLabels(shape, symbolId, geometries, symbols, name, dtg, location, size, textSize, factory);
}

}  // namespace

void AntitankObstaclePoints::ConstructFixed(IGeometry* pShape, BSTR sSymbolID,
                                            IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                            BSTR sName, BSTR sDTG, BSTR sLocation, double dProjectedSize,
                                            double dProjectedTextSize, IGraphicTextFactory* ipTextFactory) {
  ConstructObstacleTriangle(pShape, sSymbolID, pGeometryCollection, pSymbolSet, sName, sDTG, sLocation,
                            dProjectedSize, dProjectedTextSize, ipTextFactory, true);
}

void AntitankObstaclePoints::ConstructPrefab(IGeometry* pShape, BSTR sSymbolID,
                                             IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                             BSTR sName, BSTR sDTG, BSTR sLocation, double dProjectedSize,
                                             double dProjectedTextSize, IGraphicTextFactory* ipTextFactory) {
  ConstructObstacleTriangle(pShape, sSymbolID, pGeometryCollection, pSymbolSet, sName, sDTG, sLocation,
                            dProjectedSize, dProjectedTextSize, ipTextFactory, false);
}

void AntitankObstaclePoints::ConstructMoveable(IGeometry* pShape, BSTR sSymbolID,
                                               IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                               BSTR sName, BSTR sDTG, BSTR sLocation, double dProjectedSize,
                                               double dProjectedTextSize, IGraphicTextFactory* ipTextFactory) {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, nullptr);
  IPointPtr point(pShape);
  const shapes::XY at = shapes::CoordsOf(Required(point));
  // Half a side goes each way, so the point is the middle of the base: with size 10 at (100, 50)
  // the ends are (85, 50) and (115, 50).
  const double half = kObstacleSide / 2 * dProjectedSize;
  CComPtr<IPoint> left = shapes::NewPoint(at.x - half, at.y), right = shapes::NewPoint(at.x + half, at.y);
  CComPtr<IPoint> apex = NewObject<IPoint>(CLSID_Point);
  // The apex lies one full side from the left end, 60 degrees counter-clockwise from the base:
  // (100, 75.98) in the same example. The base must run left to right; reversed, the apex would
  // fall below it.
  IConstructPointPtr(apex.p)->ConstructDeflection(shapes::NewLine(left, right), kObstacleSide * dProjectedSize,
                                                  RendererHelper::kPi / 3);
  CComPtr<IGeometryCollection> sides = NewObject<IGeometryCollection>(CLSID_Polyline);
  // The path ends at the right corner and does not return to the left one, which leaves the base
  // open.
  shapes::AddPathOf(sides, {left, apex, right});
  shapes::AppendShape(pGeometryCollection, pSymbolSet, sides, line);
  AddObstacleLabels(pShape, sSymbolID, pGeometryCollection, pSymbolSet, sName, sDTG, sLocation, dProjectedSize,
                    dProjectedTextSize, ipTextFactory);
}
