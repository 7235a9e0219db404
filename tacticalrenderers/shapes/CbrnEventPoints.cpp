/*
 * Both public constructors forward to one builder and differ only in the kind they pass, so a
 * change to the builder reaches both symbols. The builder computes the four neck corners, closes
 * them into a ring with either an arc or a cone, wraps the ring in a polygon and appends it with
 * its fill. The labels follow, placed by the shared event-point helpers from one set of values. No
 * state is kept between calls.
 */
#include "tacticalrenderers/shapes/CbrnEventPoints.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/EventPointLabels.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

// The four factors are multiplied by s and added to the point. With s = 10 at (100, 200) the neck
// runs from x 95 to 105 and from y 220 to 240, and the cone's base from x 80 to 120.
constexpr double kNeckHalfWidth = 0.5;  // of s
constexpr double kNeckBottom = 2;
constexpr double kNeckTop = 4;
constexpr double kConeHalfBase = 2;

enum class CbrnKind { Chemical, Biological };

void ConstructFlaskPoint(CbrnKind kind, IGraphicTextFactory* factory, IPoint* point, double s, BSTR symbolId,
                         IGeometryCollection* geometries, BSTR name, BSTR dtg, BSTR info, BSTR info1, BSTR location,
                         IArray* symbols, double textSize) {
  CComPtr<IFillSymbol> fill = shapes::EventFill(RendererHelper::s_vbAllowAPP6ASupport == VARIANT_TRUE, false);
  const shapes::XY at = shapes::CoordsOf(point);
  const double x = at.x, y = at.y;
  CComPtr<IPoint> neckLeft = shapes::NewPoint(x - kNeckHalfWidth * s, y + kNeckBottom * s);
  CComPtr<IPoint> neckRight = shapes::NewPoint(x + kNeckHalfWidth * s, y + kNeckBottom * s);
  CComPtr<IPoint> topLeft = shapes::NewPoint(x - kNeckHalfWidth * s, y + kNeckTop * s);
  CComPtr<IPoint> topRight = shapes::NewPoint(x + kNeckHalfWidth * s, y + kNeckTop * s);
  CComPtr<IPointCollection> ring = NewObject<IPointCollection>(CLSID_Ring);
  // The neck is entered at its lower left and left at its lower right, so the ring is still open
  // at the bottom. The arc must be added last: it starts at the last vertex and ends at the first,
  // which closes the ring without repeating a point.
  if (kind == CbrnKind::Chemical) {
    for (IPoint* vertex : {neckLeft.p, topLeft.p, topRight.p, neckRight.p}) ring->AddPoint(vertex);
    CComPtr<IConstructCircularArc> bulb = NewObject<IConstructCircularArc>(CLSID_CircularArc);
    // Passing through the event point makes the arc take the long way round below the neck. With s
    // = 16 the neck corners lie 8 beside and 32 above the point, the centre 17 above it, and 8² +
    // 15² = 17² confirms the radius.
    bulb->ConstructThreePoints(neckRight, shapes::NewPoint(x, y), neckLeft, VARIANT_TRUE);
    ISegmentCollectionPtr(ring.p)->AddSegment(ISegmentPtr(bulb.p));
  } else {
    CComPtr<IPoint> foot = shapes::NewPoint(x, y);
    CComPtr<IPoint> baseLeft = shapes::NewPoint(x - kConeHalfBase * s, y);
    CComPtr<IPoint> baseRight = shapes::NewPoint(x + kConeHalfBase * s, y);
    // The cone starts and ends at the foot in the middle of its base, so this ring is closed by
    // its repeated vertex and needs no further segment.
    for (IPoint* vertex : {foot.p, baseLeft.p, neckLeft.p, topLeft.p, topRight.p, neckRight.p, baseRight.p, foot.p})
      ring->AddPoint(vertex);
  }
  CComPtr<IGeometryCollection> flask = NewObject<IGeometryCollection>(CLSID_Polygon);
  flask->AddGeometry(IGeometryPtr(ring.p));
  shapes::AppendShape(geometries, symbols, flask, fill);

  // The size s stays in the labels beside the text height, since positions follow the flask even
  // when the text has a height of its own.
  const shapes::EventLabels labels{factory, geometries, symbols, x, y, s, textSize != 0 ? textSize : s};
  shapes::PlaceEventLetter(labels, kind == CbrnKind::Chemical ? L"C" : L"B");
  CComBSTR kindLine(kind == CbrnKind::Chemical ? L"CML" : L"BIO");
  shapes::PlaceEventLeftStack(labels, dtg, kindLine, name);
  shapes::PlaceEventRightStack(labels, RendererHelper::IsHostile(shapes::AffiliationOf(symbolId)), info, info1);
  shapes::PlaceEventLocation(labels, location);
}

}  // namespace

void CbrnEventPoints::ConstructCHEMPoint(IGraphicTextFactory* pFactory, IPoint* pPoint, double dSize,
                                         BSTR sSymbolID, IGeometryCollection* pGeometryCollection, BSTR sName,
                                         BSTR sDTG, BSTR sInfo, BSTR sInfo1, BSTR sLocation, IArray* pSymbols,
                                         double dTextSize) {
  ConstructFlaskPoint(CbrnKind::Chemical, pFactory, pPoint, dSize, sSymbolID, pGeometryCollection, sName, sDTG, sInfo,
                      sInfo1, sLocation, pSymbols, dTextSize);
}

void CbrnEventPoints::ConstructBIOPoint(IGraphicTextFactory* pFactory, IPoint* pPoint, double dSize, BSTR sSymbolID,
                                        IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sInfo,
                                        BSTR sInfo1, BSTR sLocation, IArray* pSymbols, double dTextSize) {
  ConstructFlaskPoint(CbrnKind::Biological, pFactory, pPoint, dSize, sSymbolID, pGeometryCollection, sName, sDTG,
                      sInfo, sInfo1, sLocation, pSymbols, dTextSize);
}
