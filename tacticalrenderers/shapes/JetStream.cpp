/*
 * Draws an arrow-like line by appending shapes and their symbols to two parallel collections, with
 * one pen chosen by the code. The line goes in first, then the arrowhead on its last segment, then
 * repeated arrowheads if a spacing is given, and finally the feathers for one code. Arrowhead and
 * feather sizes scale with dSize, in map units along the line.
 */
#include "tacticalrenderers/shapes/JetStream.h"

#include <cmath>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

struct JetPen {
  const wchar_t* code;
  LONG red, green, blue;
  double width;
};

constexpr JetPen kJetPens[] = {
    {L"WJ----", 255, 0, 0, 3},
    {L"TCCCFE", 128, 128, 128, 2},
    {L"TCCCFF", 128, 128, 128, 2},
};
constexpr JetPen kOtherJetPen = {L"", 0, 0, 0, 2};
constexpr wchar_t kFloodCode[] = L"TCCCFF";

// The query fills a point that must already exist, hence the new one. The extension decides what
// happens when the distance runs past the end of the curve.
CComPtr<IPoint> JetPointAlong(ICurve* curve, double distance, vexoSegmentExtension extension) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  curve->QueryPointAlong(extension, distance, VARIANT_FALSE, point);
  return point;
}

CComPtr<IPoint> JetNormalEnd(ICurve* curve, double distance, double length) {
  CComPtr<ILine> normal = NewObject<ILine>(CLSID_Line);
  curve->QueryNormal(vexoNoExtension, distance, VARIANT_FALSE, length, normal);
  CComPtr<IPoint> end = NewObject<IPoint>(CLSID_Point);
  normal->QueryToPoint(end);
  return end;
}

}  // namespace

void JetStream::ConstructJetStream(IGeometry* pShape, BSTR /*sSymbolID*/, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, BSTR /*sName*/, BSTR /*sDTG*/, BSTR sCode, double dArrowRepeat,
                                   double dSize) {
  // Starts with the fallback pen, so a code that matches no row is still drawn.
  const JetPen* pen = &kOtherJetPen;
  for (const JetPen& row : kJetPens)
    if (shapes::IsCode(sCode, row.code)) pen = &row;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(pen->red, pen->green, pen->blue, pen->width);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, line);

  ISegmentCollectionPtr segments(pShape);
  ICurvePtr curve(pShape);
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  Required(curve);
  ISegmentPtr last;
  // The end arrowhead takes its direction from the last segment alone, not from the line as a
  // whole.
  segments->get_Segment(count - 1, &last);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, RendererHelper::ConstructArrowHead3(Required(last), dSize),
                      line);
  if (dArrowRepeat > 0) {
    const double length = shapes::LengthOf(curve);
    // The arrowheads the view can show; one reaches about its size from its place on the line.
    shapes::VisitVisibleSteps(shapes::VisibleStretches(curve, 2 * dSize), dArrowRepeat, 1,
                              shapes::LastStep(length / dArrowRepeat), [&](long long k) {
      // Steps count from 1, so none stands on the start: a line of length 100 with a repeat of 30
      // gets arrowheads at 30, 60 and 90.
      shapes::AppendShape(pGeometryCollection, pSymbolSet,
                          RendererHelper::ConstructArrowHead4(curve, dSize, k * dArrowRepeat), line);
    });
  }
  if (shapes::IsCode(sCode, kFloodCode)) {
    CComPtr<IGeometryCollection> feathers = NewObject<IGeometryCollection>(CLSID_Polyline);
    // With dSize 10 on a straight line the feathers run from 20 along to 10 across at 10, and from
    // 10 along to 10 across at 0: two parallel strokes slanting back towards the start. Extending
    // the tangent past the end still yields a point when the line is shorter than 2 dSize. Both
    // are parts of one polyline, so they take a single symbol.
    shapes::AddPathOf(feathers, {JetPointAlong(curve, 2 * dSize, vexoExtendTangentAtTo),
                                 JetNormalEnd(curve, dSize, dSize)});
    shapes::AddPathOf(feathers, {JetPointAlong(curve, dSize, vexoExtendTangentAtTo), JetNormalEnd(curve, 0, dSize)});
    shapes::AppendShape(pGeometryCollection, pSymbolSet, feathers, line);
  }
}
