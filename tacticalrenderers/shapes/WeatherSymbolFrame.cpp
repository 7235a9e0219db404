/*
 * Places weather symbols about a point and supplies the helpers that other weather code builds on.
 * A public point routine first asks Anchor::Of for the position and leaves at once when the shape
 * is no point, so nothing is appended in that case. It then makes its geometry from anchor
 * positions, passes each piece with its symbol to AddPiece, and finishes with AddNameLabel, which
 * puts the label last in drawing order. The anchor lives for one call and no state is shared
 * between calls.
 */
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kFrameCircleRadius = 0.5;
constexpr double kFrameCircleWidth = 2;
// The label clears the circle: at height 0.4 the circle of radius 0.5 reaches x = 0.3, which
// leaves a gap of 0.2 Size before the text starts.
constexpr weather::Offset kFrameCircleLabel{0.5, 0.4};
constexpr weather::Offset kFrameTextLabel{0.5, 0.25};
constexpr double kFrameGlyphHalfWidth = 0.25;  // of a character Size high
constexpr double kFrameTextDrop = 0.5;

}  // namespace

namespace weather {

// The interface query gives null both for a null shape and for one that is not a point. On false
// the caller's anchor is left as it was; on true it is replaced whole, size included.
bool Anchor::Of(IGeometry* shape, double size, Anchor* anchor) {
  IPointPtr point(shape);
  if (!point) return false;
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  *anchor = Anchor(x, y, size);
  return true;
}

// For a point at (100, 200) and size 10, the offset (0.5, 0.4) gives (105, 204).
CComPtr<IPoint> Anchor::At(double a, double b) const { return shapes::NewPoint(m_x + a * m_size, m_y + b * m_size); }

// The path is not closed; a caller that wants a closed outline must repeat the first vertex.
CComPtr<IPolyline> PolylineThrough(const Anchor& anchor, std::initializer_list<Offset> vertices) {
  CComPtr<IPointCollection> line = NewObject<IPointCollection>(CLSID_Polyline);
  for (Offset vertex : vertices) line->AddPoint(anchor.At(vertex));
  return CComQIPtr<IPolyline>(line.p);
}

void AddPathThrough(IGeometryCollection* polyline, const Anchor& anchor, std::initializer_list<Offset> vertices) {
  // A path, not a polyline, because the parts of a polyline are paths.
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  for (Offset vertex : vertices) path->AddPoint(anchor.At(vertex));
  Required(polyline)->AddGeometry(IGeometryPtr(path.p));
}

CComPtr<IPolygon> DiscAt(const Anchor& anchor, Offset centre, double radius) {
  // The radius is scaled here, so callers pass a fraction: 0.125 with size 8 gives a disc of
  // radius 1.
  return RendererHelper::ConstructWedge(anchor.At(centre), radius * anchor.Size(), 0, 360);
}

void AddPiece(IGeometryCollection* geometries, IArray* symbols, IUnknown* geometry, IUnknown* symbol) {
  shapes::AppendShape(geometries, symbols, geometry, symbol);
}

void AddNameLabel(const Anchor& anchor, Offset at, IGeometryCollection* geometries, IArray* symbols, BSTR name,
                  double textSize) {
  // SysStringLen is 0 for a null BSTR as well as for an empty one, so either leaves the
  // collections unchanged.
  if (SysStringLen(name) == 0) return;
  CComPtr<IGraphicTextFactory> factory = RendererHelper::TextFactory();
  RendererHelper::AddText(factory, geometries, symbols, CComBSTR(L"U"), CComBSTR(name), anchor.At(at), textSize, 0,
                          quolTextJustifyLeft);
}

}  // namespace weather

void WeatherSymbolFrame::ConstructNamedCirclePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                   IArray* pSymbolSet, BSTR Name, double Size, double TextSize,
                                                   ISymbol* ipSymbol) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<IUnknown> symbol(ipSymbol);
  if (!symbol) symbol = RendererHelper::FetchColorLineSymbol(0, 0, 0, kFrameCircleWidth);
  // The circle is a single closed arc in a polyline, not a polygon, so that a line symbol draws it
  // as a ring.
  CComPtr<ISegmentCollection> circle = NewObject<ISegmentCollection>(CLSID_Polyline);
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructCircle(anchor.At(0, 0), kFrameCircleRadius * Size, VARIANT_FALSE);
  circle->AddSegment(ISegmentPtr(arc.p));
  weather::AddPiece(pGeometryCollection, pSymbolSet, circle, symbol);
  weather::AddNameLabel(anchor, kFrameCircleLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void WeatherSymbolFrame::ConstructColoredMETOCTextPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                        IArray* pSymbolSet, BSTR Text, LONG R, LONG G, LONG B,
                                                        BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  const double characters = SysStringLen(Text);
  // Centring is estimated from the character count, taking each as half of Size wide, and not
  // measured: four characters at Size 10 start 10 to the left and 5 below the point. Text much
  // wider or narrower than that sits off centre.
  CComPtr<IPoint> origin = anchor.At(-kFrameGlyphHalfWidth * characters, -kFrameTextDrop);
  CComPtr<IGeometryCollection> glyphs = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  CComPtr<IGraphicTextFactory> factory = RendererHelper::TextFactory();
  Required(factory)->MakeTransformedRotated(Text, origin, Size, 0, quolTextJustifyLeft, IGeometryBagPtr(glyphs.p));
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(R, G, B, nullptr);
  LONG count = 0;
  glyphs->get_GeometryCount(&count);
  // Each glyph becomes a piece of its own, and all of them share the one fill object; text that
  // yields no glyphs adds nothing here, but the label still follows.
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr glyph;
    glyphs->get_Geometry(i, &glyph);
    weather::AddPiece(pGeometryCollection, pSymbolSet, glyph, fill);
  }
  weather::AddNameLabel(anchor, kFrameTextLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void WeatherSymbolFrame::ConstructMETOCTextPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                 IArray* pSymbolSet, BSTR Text, BSTR Name, double Size,
                                                 double TextSize) {
  ConstructColoredMETOCTextPoint(pShape, pGeometryCollection, pSymbolSet, Text, 0, 0, 0, Name, Size, TextSize);
}

// The path runs from ipFrom to ipTo and is built from copies, so moving either point later does
// not change it.
CComPtr<IPath> WeatherSymbolFrame::MakeSimplePath(IPoint* ipFrom, IPoint* ipTo) {
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  path->AddPoint(shapes::CopyXY(ipFrom));
  path->AddPoint(shapes::CopyXY(ipTo));
  return CComQIPtr<IPath>(path.p);
}
