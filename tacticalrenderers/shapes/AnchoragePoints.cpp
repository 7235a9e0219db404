/*
 * Draws anchorage and port symbols at a point, and lines that carry an anchor on their segments.
 * The point methods set up a sketch that maps coordinates, in fractions of the size about the
 * centre, onto the map; they choose strokes by function code and finish with the name at an offset
 * suited to the figure. The line method shares the shank and flukes, making a fresh sketch at each
 * segment's middle.
 */
#include "tacticalrenderers/shapes/AnchoragePoints.h"

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/SymbolSketch.h"

namespace {

constexpr LONG kAnchorMagenta[] = {254, 0, 254};
constexpr double kRingWidth = 2;
constexpr double kAnchorWidth = 4;
// The anchor spans one unit of its sketch from top to bottom, so on a line of size 10 it stands 30
// high.
constexpr double kAnchorScale = 3;  // of the line's size
constexpr double kAnchorageDepth = 0.333;

// The anchor's shank and stock, the shank running on down to the flukes when `whole`, else ending above them.
CComPtr<IGeometry> Shank(const shapes::SymbolSketch& sketch, bool whole) {
  // One unbroken stroke that goes back over the stock to return to the centre before continuing
  // down. The short form stops at 0.15, the top of the ring that ConstructAnchorage may draw
  // there.
  return whole ? sketch.Polyline({{0, 0.5}, {0, 0.3}, {-0.3, 0.3}, {0.3, 0.3}, {0, 0.3}, {0, 0.15}, {0, -0.5}})
               : sketch.Polyline({{0, 0.5}, {0, 0.3}, {-0.3, 0.3}, {0.3, 0.3}, {0, 0.3}, {0, 0.15}});
}

CComPtr<IGeometry> Flukes(const shapes::SymbolSketch& sketch) {
  // The two arcs meet at (0, -0.5), the foot of the whole shank.
  return sketch.CurvedPolyline({{{-0.5, -0.2}, {0, -0.5}, true}, {{0, -0.5}, {0.5, -0.2}, true}});
}

}  // namespace

void AnchoragePoints::ConstructAnchorage(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                         IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  shapes::SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  // A sketch that tests false draws nothing, not even the name.
  if (!sketch) return;
  CComPtr<ILineSymbol> thin =
      RendererHelper::FetchColorLineSymbol(kAnchorMagenta[0], kAnchorMagenta[1], kAnchorMagenta[2], kRingWidth);
  CComPtr<ILineSymbol> thick =
      RendererHelper::FetchColorLineSymbol(kAnchorMagenta[0], kAnchorMagenta[1], kAnchorMagenta[2], kAnchorWidth);
  auto flukes = [&] { sketch.Add(Flukes(sketch), thick); };
  shapes::XY label{0.5, 0.4};
  // This figure is narrow: the diamond's side corners touch the circle at 0.2, so the label moves
  // in to 0.3.
  if (shapes::IsCode(sFuncCode, L"HPCP--")) {
    sketch.Add(sketch.Circle({0, 0}, 0.2), thin);
    sketch.Add(sketch.Polyline({{0, 0.5}, {-0.2, 0}, {0, -0.5}, {0.2, 0}, {0, 0.5}}), thin);
    label = {0.3, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"HPB-A-")) {
    sketch.Add(sketch.Circle({0, 0}, 0.15), thin);
    // Picks up below the ring, so the shank is interrupted between 0.15 and -0.15 and the ring
    // stays open.
    sketch.Add(sketch.Polyline({{0, -0.15}, {0, -0.5}}), thick);
    sketch.Add(Shank(sketch, false), thick);
    flukes();
  } else {
    // Codes not matched above still get an anchor; just HPBA-- has the shank run down to the
    // flukes.
    sketch.Add(Shank(sketch, shapes::IsCode(sFuncCode, L"HPBA--")), thick);
    flukes();
  }
  sketch.Name(Name, label, TextSize);
}

void AnchoragePoints::ConstructPortFacilities(IGeometry* pShape, BSTR sFuncCode,
                                              IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                              double Size, double TextSize) {
  shapes::SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  // Decided before the other codes because it also picks the pen: magenta for this one, black for
  // the rest.
  const bool landing = shapes::IsCode(sFuncCode, L"HPML--");
  CComPtr<ILineSymbol> line = landing ? RendererHelper::FetchColorLineSymbol(kAnchorMagenta[0], kAnchorMagenta[1],
                                                                             kAnchorMagenta[2], kRingWidth)
                                      : RendererHelper::FetchColorLineSymbol(0, 0, 0, kRingWidth);
  shapes::XY label{0.55, 0.4};
  if (landing) {
    sketch.Add(sketch.Circle({0, 0}, 0.5), line);
    sketch.Add(
        shapes::SketchPath(sketch)
            .Through(
                {{-0.4, -0.3}, {0.4, -0.3}, {0, -0.3}, {0, 0.4}, {0.4, -0.1}, {0, -0.2}, {0, -0.15}, {-0.4, -0.15}})
            .Quarter({-0.4, -0.15}, {0, 0.35}, false)
            .Geometry(),
        line);
  } else if (shapes::IsCode(sFuncCode, L"HPMO--")) {
    // The upper circle's bottom is at 0.2, resting on the frame's top bar. The frame starts and
    // ends at x = -0.1 and 0.1, the edges of the lower circle, and so does not cross it.
    sketch.Add(sketch.Circle({0, 0.35}, 0.15), line);
    sketch.Add(sketch.Circle({0, -0.4}, 0.1), line);
    sketch.Add(
        sketch.Polyline(
            {{-0.1, -0.4}, {-0.5, -0.4}, {-0.4, -0.4}, {-0.3, 0.2}, {0.3, 0.2}, {0.4, -0.4}, {0.5, -0.4}, {0.1, -0.4}}),
        line);
  } else if (shapes::IsCode(sFuncCode, L"HPM-R-") || shapes::IsCode(sFuncCode, L"HPD---")) {
    // The rectangle helper takes map units, so the factors are multiplied by Size here, unlike the
    // sketch's own shapes. Half of 1.2 is 0.6, which is why the label moves out to 0.65.
    sketch.Add(RendererHelper::ConstructRectangle(sketch.At({0, 0}), 1.2 * Size, Size),
               RendererHelper::FetchColorFillSymbol(148, 48, 0, line));
    label = {0.65, 0.4};
  } else {
    // An unmatched code leaves before the name is drawn, so no label stands without a figure.
    return;
  }
  sketch.Name(Name, label, TextSize);
}

void AnchoragePoints::ConstructAnchoredLine(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, double Size, LONG minPoints) {
  IPointCollectionPtr vertices(pShape);
  LONG count = 0;
  // A shape that offers no vertex collection keeps the count at 0 and is turned away below for any
  // positive minPoints.
  if (vertices) vertices->get_PointCount(&count);
  if (count < minPoints) return;
  shapes::AppendShape(pGeometryCollection, pSymbolSet,
                      RendererHelper::ConstructAnchorageLine(ICurvePtr(pShape), Size, 1, kAnchorageDepth),
                      RendererHelper::FetchColorLineSymbol(255, 0, 255, 2));
  // Every anchor's shank and flukes in one pen.
  CComPtr<ILineSymbol> pen =
      RendererHelper::FetchColorLineSymbol(kAnchorMagenta[0], kAnchorMagenta[1], kAnchorMagenta[2], kAnchorWidth);
  shapes::WalkSegments(pShape, [&](const shapes::SegmentWalk& segment, LONG) {
    // One anchor per segment, at half its length: a single path of four vertices gets three. The
    // sketch is given a point and no angle, so the anchors do not turn with the line.
    const shapes::SymbolSketch sketch(segment.Along(0.5 * segment.Length()), kAnchorScale * Size, pGeometryCollection,
                                      pSymbolSet);
    sketch.Add(Shank(sketch, true), pen);
    sketch.Add(Flukes(sketch), pen);
  });
}
