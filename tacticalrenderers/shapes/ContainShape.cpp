/*
 * Builds the whole figure from one directed line, the shaft from the middle of the first segment
 * to the end of the second. The shaft's first part gives d1, which sizes the arrowhead, the "ENY"
 * text and the tangent that carries the labels. The half circle comes from the first two vertices
 * and in turn supplies the rim points of the spikes and that tangent. Inputs are checked while the
 * shaft is derived, before the first append.
 */
#include "tacticalrenderers/shapes/ContainShape.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

// Ratios along the shaft count from the arrowhead end at 0 to the tail at 1.
constexpr double kShaftBreakStart = 0.4;
constexpr double kShaftBreakEnd = 0.6;
constexpr double kBarbShare = 0.2;   // of d1
constexpr double kEnyShare = 0.2;    // text height, of d1
constexpr double kEnyOffset = 0.1;   // beside the shaft, of d1
// Eleven spikes at steps of 0.1 cover the arc from 0 to 1 with both ends included, so the count
// and the step have to change together.
constexpr int kSpikeCount = 11;
constexpr double kSpikeStep = 0.1;

// The ratio is a share of the curve's length, not a distance. Each call makes a new point, so
// results can be kept side by side.
CComPtr<IPoint> ContainPointAt(ICurve* curve, double ratio) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  curve->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, point);
  return point;
}

}  // namespace

void ContainShape::ConstructContain(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                                    double dProjectedTextSize) {
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  ISegmentCollectionPtr segments(pShape);
  ISegmentPtr first, second;
  Required(segments)->get_Segment(0, &first);
  segments->get_Segment(1, &second);
  CComPtr<IPoint> middle = ContainPointAt(Required(first), 0.5);
  IPointPtr tail;
  // This check must stay ahead of the first append, or a shape with a single segment would leave a
  // partly drawn symbol behind.
  Required(second)->get_ToPoint(&tail);
  // With P0 (0, 0), P1 (10, 0) and a third point (5, -20), the shaft runs from (5, 0) down for 20.
  // The gap lies between (5, -8) and (5, -12), d1 is 8, and the barbs and "ENY" measure 1.6.
  CComPtr<ILine> shaft = shapes::NewLine(middle, tail);
  // Used three times below: for the side "ENY" stands on, for turning its text and for the
  // direction of stacking. These have to agree.
  const int incline = RendererHelper::ReturnInclination(shaft);

  CComPtr<IPoint> breakStart = ContainPointAt(shaft, kShaftBreakStart);
  CComPtr<IGeometryCollection> shaftLine = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(shaftLine, {middle, breakStart});
  shapes::AddPathOf(shaftLine, {ContainPointAt(shaft, kShaftBreakEnd), tail});
  shapes::AppendShape(pGeometryCollection, pSymbolSet, shaftLine, line);

  CComPtr<ILine> head = shapes::NewLine(middle, breakStart);
  const double d1 = shapes::LengthOf(head);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, RendererHelper::ConstructArrowHead2(head, kBarbShare * d1),
                      line);

  IPointCollectionPtr vertices(pShape);
  CComPtr<IPoint> p0 = shapes::CopyXY(shapes::VertexOf(vertices, 0));
  CComPtr<IPoint> p1 = shapes::CopyXY(shapes::VertexOf(vertices, 1));
  const bool clockwise = RendererHelper::IsRotationClockwise(vertices);
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  // The arc is always built in the same sense of rotation, so the order of its ends decides the
  // side it bulges to. In the example the vertices turn clockwise, P0 comes first and the arc
  // passes through (5, 5), away from the third point.
  arc->ConstructEndPointsAngle(clockwise ? p0 : p1, clockwise ? p1 : p0, VARIANT_FALSE, RendererHelper::kPi);
  ICurvePtr halfCircle(arc.p);
  CComPtr<IGeometryCollection> halfCircleLine = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddSegmentPath(halfCircleLine, ISegmentPtr(arc.p));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, halfCircleLine, line);

  CComPtr<IGeometryCollection> spikes = NewObject<IGeometryCollection>(CLSID_Polyline);
  for (int i = 0; i < kSpikeCount; ++i) {
    CComPtr<IPoint> rim = ContainPointAt(halfCircle, i * kSpikeStep);
    // The middle of the first segment is also the circle's centre, so the line from the rim is a
    // radius and its midpoint ends the spike. The first and last spikes lie on the first segment
    // itself.
    shapes::AddPathOf(spikes, {rim, ContainPointAt(shapes::NewLine(rim, middle), 0.5)});
  }
  shapes::AppendShape(pGeometryCollection, pSymbolSet, spikes, line);

  double angle = 0;
  shaft->get_Angle(&angle);
  CComPtr<IPoint> gap = ContainPointAt(shaft, 0.5);
  CComPtr<IPoint> anchor = NewObject<IPoint>(CLSID_Point);
  // Starts from the middle of the gap and steps sideways by 0.1 of d1, 0.8 in the example. The
  // sign of incline picks the side of the shaft.
  IConstructPointPtr(anchor.p)->ConstructPerpendicular(ISegmentPtr(shaft.p), vexoNoExtension, gap,
                                                       incline * kEnyOffset * d1, VARIANT_TRUE);
  CComBSTR eny(L"ENY");
  const BSTR enyLines[] = {eny};
  // For any incline other than 1 the text is turned by half a turn, so that it does not stand
  // upside down.
  RendererHelper::ConstructStackedText(RendererHelper::TextFactory(), anchor, affiliation, pGeometryCollection,
                                       enyLines, 1, pSymbolSet, kEnyShare * d1,
                                       incline == 1 ? angle : angle + RendererHelper::kPi, incline,
                                       quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, 0);

  CComPtr<ILine> top = NewObject<ILine>(CLSID_Line);
  // Touches the arc at its halfway point and is d1 long. It runs the way the arc does, so swapping
  // the arc's ends would also reverse the line the labels are built on.
  halfCircle->QueryTangent(vexoNoExtension, 0.5, VARIANT_TRUE, d1, top);
  RendererHelper::ConstructForkText(ISegmentPtr(top.p), pGeometryCollection, pSymbolSet, sName, sDTG, sDTG1,
                                    affiliation, sLocation, dProjectedTextSize);
}
