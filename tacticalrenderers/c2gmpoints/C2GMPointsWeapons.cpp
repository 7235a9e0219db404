// The weapon points of C2GMPoints2525B: ground zero, missile detection, impact and predicted impact, and the
// aim point. Their figures are solid in every status but the aim point's rings.
#include <string_view>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/c2gmpoints/C2GMPoints2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/PointSketch.h"

void C2GMPoints2525B::ConstructZero(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<ISimpleFillSymbol> solid = SolidOf(c);
  CComPtr<IPoint> anchor = sketch.Anchor();
  CComPtr<IPoint> r = sketch.Polar(5, 1.5), l = sketch.Polar(175, 1.5), m = sketch.Polar(90, 0.4);
  CComPtr<IGeometryCollection> base = PointSketch::NewPolygon();
  PointSketch::AddSegments(base, {PointSketch::ArcThrough(r, anchor, l), PointSketch::ArcThrough(l, m, r)});
  c.Add(IGeometryPtr(base.p), solid);
  // The stem's tip at height 3 ends inside the cap, whose middle reaches from 2.5 (u) to 3.5 (t),
  // so no gap shows between them. Moving one of these heights means checking the other two. k1 is
  // repeated as the last point to close the ring.
  CComPtr<IGeometryCollection> stem = PointSketch::NewPolygon();
  CComPtr<IPoint> k1 = sketch.Polar(180, 0.3);
  PointSketch::AddRing(stem, {k1, sketch.Polar(90, 3), sketch.Polar(0, 0.3), k1});
  c.Add(IGeometryPtr(stem.p), solid);
  CComPtr<IPoint> a = sketch.Polar(65, 2), b = sketch.Polar(115, 2), u = sketch.Polar(90, 2.5), t = sketch.Polar(90, 3.5);
  CComPtr<IGeometryCollection> cap = PointSketch::NewPolygon();
  PointSketch::AddSegments(cap, {PointSketch::ArcThrough(a, u, b),
                                 PointSketch::Bezier(b, sketch.Polar(b, 165, 2), sketch.Polar(t, 173, 1), t),
                                 PointSketch::Bezier(t, sketch.Polar(t, 7, 1), sketch.Polar(a, 15, 2), a)});
  c.Add(IGeometryPtr(cap.p), solid);
  SideTexts(c, 2.0, 1.0);
}

// Draws an upward arrow as one closed ring, starting and ending at the shaft's lower-left corner.
// In sizes about the anchor the corners are (-0.5, 0), (-0.5, 3), (-1.5, 3), the tip (0, 4.5),
// then the mirrored right side.
void C2GMPoints2525B::ConstructMSL(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  CComPtr<IPoint> v1 = sketch.Polar(180, 0.5);
  CComPtr<IPoint> v2 = sketch.Polar(v1, 90, 3);
  CComPtr<IPoint> v3 = sketch.Polar(v2, 180, 1);
  CComPtr<IGeometryCollection> arrow = PointSketch::NewPolygon();
  PointSketch::AddRing(arrow, {v1, v2, v3, sketch.Polar(90, 4.5), sketch.Polar(v3, 0, 3), sketch.Polar(v2, 0, 1),
                               sketch.Polar(0, 0.5), sketch.Polar(180, 0.5)});
  c.Add(IGeometryPtr(arrow.p), SymbolHelper::MakeSimpleFillSymbol(affiliation));
  // The crossbar is centred on the shaft's upper-left corner.
  const shapes::XY corner = shapes::CoordsOf(v2);
  // The bar is built from plain coordinates instead of Polar, so its reach has to be multiplied by
  // the sketch size here. With the corner at -0.5 it runs from -2.5 to 1.5 sizes.
  const double reach = 2 * sketch.Size();
  CComPtr<IGeometryCollection> bar = PointSketch::NewPolyline();
  PointSketch::AddPath(bar, {shapes::NewPoint(corner.x - reach, corner.y), shapes::NewPoint(corner.x + reach, corner.y)});
  c.Add(IGeometryPtr(bar.p), SymbolHelper::MakeSimpleLineSymbol(affiliation));
  SideTexts(c, 2.25, 1.0);
}

void C2GMPoints2525B::ConstructImpact(const Construction& c, BSTR sID) {
  const PointSketch sketch = Sketch(c);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // SysStringLen gives 0 for a null BSTR, so a null sID compares as an empty view and takes the
  // dashed symbol, as does every other value but "I".
  const bool impact = std::wstring_view(sID ? sID : L"", SysStringLen(sID)) == L"I";
  // Both branches are cast to IUnknown* because the conditional operator needs one common type.
  // The CComPtr takes its own reference before the temporaries from SymbolHelper go away at the
  // end of the statement.
  CComPtr<IUnknown> symbol(impact ? static_cast<IUnknown*>(SymbolHelper::MakeSimpleFillSymbol(affiliation).p)
                                  : static_cast<IUnknown*>(SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation).p));
  CComPtr<IPointCollection> ring = NewObject<IPointCollection>(CLSID_Ring);
  // Nine points make a four-pointed star: even steps lie at radius 2 (180, 90, 0 and -90 degrees),
  // odd steps at 0.625 between them. Step 8 falls at -180 degrees, on top of step 0, and so closes
  // the ring.
  for (int i = 0; i <= 8; ++i) ring->AddPoint(sketch.Polar(180 - 45 * i, i % 2 == 0 ? 2 : 0.625));
  CComPtr<IGeometryCollection> star = PointSketch::NewPolygon();
  star->AddGeometry(IGeometryPtr(ring.p));
  c.Add(IGeometryPtr(star.p), symbol);
  SideTexts(c, 2.5, 1.0);
}

void C2GMPoints2525B::ConstructAim(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<ILineSymbol> line = LineOf(c);
  // The two rings are lines, so they go into a polyline with the line symbol. The dot has to be a
  // polygon of its own to take the fill symbol.
  CComPtr<IGeometryCollection> rings = PointSketch::NewPolyline();
  PointSketch::AddSegments(rings, {sketch.Circle(sketch.Anchor(), 2, true)});
  PointSketch::AddSegments(rings, {sketch.Circle(sketch.Anchor(), 1.5, true)});
  c.Add(IGeometryPtr(rings.p), line);
  CComPtr<IGeometryCollection> dot = PointSketch::NewPolygon();
  PointSketch::AddSegments(dot, {sketch.Circle(sketch.Anchor(), 0.35, false)});
  c.Add(IGeometryPtr(dot.p), SolidOf(c));
  SideTexts(c, 2.75, 1.0);
}
