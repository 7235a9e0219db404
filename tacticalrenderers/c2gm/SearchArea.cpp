/*
 * Turns the first four vertices of a shape into two zigzag arrows, their filled heads and two
 * stacks of text. ConstructSearchArea checks and measures first, then appends the shafts as one
 * part, the two heads, and the labels last. AddShaft works out each shaft from one side line and a
 * reference length that also scales the heads, so the arrows grow with the shape while the text
 * height comes from the caller. The functions outside the unnamed namespace fetch status symbols
 * and geometry and keep no state.
 */
#include "tacticalrenderers/c2gm/SearchArea.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace c2gm {
namespace {

// At a reference length of 1000 a shaft bends 12.5 off its side's midpoint, strokes back 50, and
// the head is built with a side of 50.
constexpr double kMidpointOffset = 0.0125;  // of the reference length
constexpr double kBackStroke = 0.05;
constexpr double kBackStrokeAngle = 30;     // degrees
constexpr double kHeadSide = 0.05;
constexpr double kFirstSlotDrop = -0.5;     // in text sizes

CComPtr<IPoint> Midpoint(ILine* line) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  line->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, point);
  return point;
}

CComPtr<IPoint> Perpendicular(ILine* line, IPoint* at, double distance) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructPerpendicular(ISegmentPtr(line), vexoNoExtension, at, distance, VARIANT_TRUE);
  return point;
}

// One shaft: tail, the offset midpoint of the side, the back-stroke's end, tip... in the order given.
void AddShaft(IGeometryCollection* polyline, IPoint* first, IPoint* last, ILine* side, double offset, double turn,
              double length) {
  CComPtr<IPoint> middle = Perpendicular(side, Midpoint(side), offset * length);
  // The deflection's base line starts at the bend and points back to the first vertex, so a turn
  // of 30 degrees sends the stroke backwards; the path then runs forward again to the last vertex,
  // which makes the zigzag.
  CComPtr<ILine> back = shapes::NewLine(shapes::CopyXY(middle), shapes::CopyXY(first));
  CComPtr<IPoint> stroke = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(stroke.p)->ConstructDeflection(back, kBackStroke * length, shapes::Radians(turn));
  shapes::AddPathOf(polyline, {first, middle, stroke, last});
}

}  // namespace

CComPtr<ILineSymbol> StatusLine(BSTR symbolId, BSTR* affiliation) {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(symbolId, &line, affiliation);
  return line;
}

CComPtr<IFillSymbol> StatusFill(BSTR symbolId) {
  CComPtr<IFillSymbol> fill;
  RendererHelper::FetchFillSymbol(symbolId, &fill, nullptr);
  return fill;
}

CComPtr<ILine> SegmentLine(IGeometry* shape, LONG index) {
  ISegmentCollectionPtr segments(Required(shape));
  ISegmentPtr segment;
  Required(segments)->get_Segment(index, &segment);
  // The cast yields null for a curved segment, which Required turns into an exception.
  ILinePtr line(segment);
  return CComPtr<ILine>(Required(line).GetInterfacePtr());
}

CComPtr<IPoint> Moved(IPoint* at, ILine* line, double distance) {
  double angle = 0;
  Required(line)->get_Angle(&angle);
  // A quarter turn clockwise gives the right-hand side: on a line pointing east, distance 10 lands
  // 10 to the south.
  return shapes::AngleDistance(at, angle - RendererHelper::kPi / 2, distance);
}

void ConstructSearchArea(IGraphicTextFactory* factory, const Construction& c, SearchAreaForm form, double textSize,
                         BSTR location) {
  IPointCollectionPtr vertices(Required(c.shape));
  LONG count = 0;
  Required(vertices)->get_PointCount(&count);
  if (count < 4) platform::ThrowComError(E_POINTER);
  CComPtr<ILine> side0 = SegmentLine(c.shape, 0), base = SegmentLine(c.shape, 1), side2 = SegmentLine(c.shape, 2);
  double length = 0;
  if (form == SearchAreaForm::Polyline) {
    ICurvePtr curve(c.shape);
    Required(curve)->get_Length(&length);
  } else {
    // Counts three sides only, so a polygon's closing edge does not enlarge the arrows: sides of
    // 300, 400 and 300 give 1000. The polyline form measures the whole curve, further vertices
    // included.
    for (ILine* side : {side0.p, base.p, side2.p}) length += shapes::LengthOf(ICurvePtr(side));
  }
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = StatusLine(c.symbolId, &affiliation);
  CComPtr<IPoint> v[4];
  for (LONG i = 0; i < 4; ++i) v[i] = shapes::CopyXY(shapes::VertexOf(vertices, i));

  CComPtr<IGeometryCollection> shafts = NewObject<IGeometryCollection>(CLSID_Polyline);
  AddShaft(shafts, v[0], v[1], side0, kMidpointOffset, -kBackStrokeAngle, length);
  // Side 0 runs tip to tail and side 2 tail to tip. Reversing both signs makes up for that, so on
  // parallel sides the two zigzags bend the same way.
  AddShaft(shafts, v[2], v[3], side2, -kMidpointOffset, kBackStrokeAngle, length);
  shapes::AppendShape(c.parts, c.symbols, IGeometryPtr(shafts.p), line);
  for (auto [tip, tail] : {std::pair{v[0].p, v[1].p}, std::pair{v[3].p, v[2].p}}) {
    // The head follows the straight side from tip to tail, not the slightly bent last piece of the
    // shaft.
    CComPtr<IGeometry> head = RendererHelper::ConstructArrowHead(shapes::NewLine(tip, tail), kHeadSide * length);
    shapes::AppendShape(c.parts, c.symbols, head, SymbolHelper::MakeSimpleFillSymbol(affiliation));
  }

  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(base.p));
  double angle = 0;
  base->get_Angle(&angle);
  // Turning the text by half a circle swaps its left and right, so the justifications below swap
  // as well and the labels still run to the same side of each tail.
  if (incline != 1) angle += RendererHelper::kPi;
  const bool polygon = form == SearchAreaForm::Polygon;
  // Polygon: inwards (left at the first tail while the base reads forward); polyline: outwards.
  const quolTextJustifyEnum forward = incline == 1 ? quolTextJustifyLeft : quolTextJustifyRight;
  const quolTextJustifyEnum backward = incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft;
  const CComBSTR blank(L"");
  const BSTR first[] = {blank, c.texts.dtg, c.texts.dtg1};
  const BSTR second[] = {blank, c.texts.name, location};
  const int skip = polygon ? 1 : 0;
  RendererHelper::ConstructStackedText2(factory, v[1], affiliation, c.parts, first + skip, 3 - skip, c.symbols,
                                        textSize, angle, incline, polygon ? forward : backward, base, VARIANT_FALSE, 0,
                                        0, kFirstSlotDrop, false, 0, !polygon);
  RendererHelper::ConstructStackedText2(factory, v[2], affiliation, c.parts, second + skip, 3 - skip, c.symbols,
                                        textSize, angle, incline, polygon ? backward : forward, base, VARIANT_FALSE, 0,
                                        0, kFirstSlotDrop, false, 0, !polygon);
}

}  // namespace c2gm
