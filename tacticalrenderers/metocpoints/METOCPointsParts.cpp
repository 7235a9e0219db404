/*
 * Turns positions given in multiples of a graphic's size into host geometry and symbols. AnchorOf
 * fixes the point and the scale; CircleAt, ArcThrough and StretchOf then produce single curves,
 * which the Add functions join into a path or ring and append to a polyline or polygon the caller
 * owns. Pens and fills are built separately and meet the geometry in the caller. No state is kept
 * between calls, but segments must be handed over in drawing order, each starting where the one
 * before it ends.
 */
#include "tacticalrenderers/metocpoints/METOCPointsParts.h"

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "platform/atl/ComError.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace metocpoints {

// The zero anchor is a placeholder that Anchor::Of overwrites; when it reports false the
// placeholder never reaches the caller, because the throw comes first.
Anchor AnchorOf(IGeometry* shape, double size) {
  Anchor anchor(0, 0, size);
  if (!Anchor::Of(shape, size, &anchor)) platform::ThrowComError(E_POINTER);
  return anchor;
}

CComPtr<ILineSymbol> Pen(LONG red, LONG green, LONG blue, double width) {
  return RendererHelper::FetchColorLineSymbol(red, green, blue, width);
}

CComPtr<IFillSymbol> ColourFill(LONG red, LONG green, LONG blue) {
  CComPtr<IRgbColor> color = NewObject<IRgbColor>(CLSID_RgbColor);
  color->put_Red(red);
  color->put_Green(green);
  color->put_Blue(blue);
  CComPtr<IFillSymbol> fill = NewObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(IColorPtr(color.p));
  return fill;
}

CComPtr<IFillSymbol> Fill(LONG red, LONG green, LONG blue, ILineSymbol* outline) {
  CComPtr<IFillSymbol> fill = ColourFill(red, green, blue);
  fill->put_Outline(outline);
  return fill;
}

// The hollow style is set through ISimpleFillSymbol, whereas the outline is set through
// IFillSymbol, hence the two pointers.
CComPtr<IFillSymbol> HollowFill(ILineSymbol* outline) {
  CComPtr<ISimpleFillSymbol> fill = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Style(vexoSFSHollow);
  CComPtr<IFillSymbol> asFill = shapes::AsFillSymbol(fill);
  asFill->put_Outline(outline);
  return asFill;
}

// The radius scales with the anchor: 0.5 on an anchor of size 20 gives a circle of radius 10.
CComPtr<ICircularArc> CircleAt(const Anchor& anchor, Offset centre, double radius) {
  CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  circle->ConstructCircle(anchor.At(centre), radius * anchor.Size(), VARIANT_FALSE);
  return Query<ICircularArc>(circle);
}

CComPtr<ISegment> ArcThrough(const Anchor& anchor, Offset from, Offset through, Offset to) {
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructThreePoints(anchor.At(from), anchor.At(through), anchor.At(to), VARIANT_TRUE);
  return Query<ISegment>(arc);
}

CComPtr<ISegment> ArcThrough(IPoint* from, IPoint* through, IPoint* to) {
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructThreePoints(Required(from), Required(through), Required(to), VARIANT_TRUE);
  return Query<ISegment>(arc);
}

CComPtr<ISegment> StretchOf(ICircularArc* circle, double from, double to, bool reversed) {
  ICurvePtr curve(Required(circle));
  CComPtr<ICurve> stretch;
  platform::ThrowIfFailed(Required(curve)->GetSubcurve(from, to, VARIANT_TRUE, &stretch));
  // The reversal is applied to the extracted stretch, not to the circle, since callers cut further
  // stretches from the same circle.
  if (reversed) Required(stretch)->ReverseOrientation();
  return Query<ISegment>(stretch);
}

CComPtr<IGeometryCollection> NewPolyline() { return NewObject<IGeometryCollection>(CLSID_Polyline); }
CComPtr<IGeometryCollection> NewPolygon() { return NewObject<IGeometryCollection>(CLSID_Polygon); }

namespace {

// The part is filled before it is attached, so a null segment throws while `shape` is still
// unchanged.
void MetocAddSegments(IGeometryCollection* shape, REFCLSID kind, std::initializer_list<ISegment*> segments) {
  CComPtr<ISegmentCollection> part = NewObject<ISegmentCollection>(kind);
  for (ISegment* segment : segments) part->AddSegment(Required(segment));
  Required(shape)->AddGeometry(IGeometryPtr(part.p));
}

}  // namespace

void AddSegmentPath(IGeometryCollection* shape, std::initializer_list<ISegment*> segments) {
  MetocAddSegments(shape, CLSID_Path, segments);
}

void AddSegmentRing(IGeometryCollection* shape, std::initializer_list<ISegment*> segments) {
  MetocAddSegments(shape, CLSID_Ring, segments);
}

void AddRingThrough(IGeometryCollection* polygon, const Anchor& anchor, std::initializer_list<Offset> vertices) {
  CComPtr<IPointCollection> ring = NewObject<IPointCollection>(CLSID_Ring);
  for (Offset vertex : vertices) ring->AddPoint(anchor.At(vertex));
  Required(polygon)->AddGeometry(IGeometryPtr(ring.p));
}

void AddCurledTail(IGeometryCollection* polygon, const Anchor& anchor, ICircularArc* circle, Offset centre,
                   double radius, double turn) {
  // Half the circle's length is half a turn, which matches the sign change `turn` makes in
  // `around`: with -1 the stretch is 0.75 to 0.95 and the tip lies at centre + (0.5, 2) r.
  const double shift = turn < 0 ? 0.5 : 0;
  CComPtr<ISegment> edge = StretchOf(circle, 0.25 + shift, 0.45 + shift, true);
  // The edge is reversed, so its start is B, at 0.45 of the length, and its end is A, at 0.25.
  // Swapping the two would make the arcs cross instead of closing the ring.
  CComPtr<IPoint> b, a;
  edge->get_FromPoint(&b);
  edge->get_ToPoint(&a);
  auto around = [&](double u, double v) {
    return anchor.At(centre.a + turn * u * radius, centre.b + turn * v * radius);
  };
  CComPtr<IPoint> tip = around(-0.5, -2);
  // The arcs are temporaries that live to the end of this statement, long enough for
  // AddSegmentRing to use their raw pointers.
  AddSegmentRing(polygon, {edge.p, ArcThrough(a, around(0.5, -1.5), tip).p, ArcThrough(tip, around(0.1, -1.5), b).p});
}

// An index past the last segment leaves the pointer null, and Required turns that into the
// exception.
CComPtr<ISegment> SegmentAt(IUnknown* shape, LONG index) {
  ISegmentCollectionPtr segments(Required(shape));
  CComPtr<ISegment> segment;
  Required(segments)->get_Segment(index, &segment);
  return Required(segment);
}

// Builds a separate line from the two end points, so the segment passed in keeps its direction.
CComPtr<ILine> Reversed(ISegment* segment) {
  CComPtr<IPoint> from, to;
  Required(segment)->get_FromPoint(&from);
  segment->get_ToPoint(&to);
  return shapes::NewLine(Required(to), Required(from));
}

}  // namespace metocpoints
