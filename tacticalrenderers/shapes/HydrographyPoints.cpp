/*
 * Draws a point symbol chosen by function code, mostly as single-path outlines sketched in
 * multiples of Size about the point. Some codes pass the output collections directly to
 * RendererHelper routines for text, triangles or cloud cover instead of going through the sketch.
 * ConstructHairpin builds a curled line from a table of curved pieces, and three of them side by
 * side form one of the symbols. The name is written after the figure, and a code that matches
 * nothing leaves before that.
 */
#include "tacticalrenderers/shapes/HydrographyPoints.h"

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/SymbolSketch.h"

namespace {

using shapes::SymbolSketch;
using shapes::XY;

constexpr double kHydrographyWidth = 2;

// One curved piece of the hairpin: its ends, as multiples of SizeX and SizeY from the centre, and
// the sense in which it bends between them.
struct HairpinStep {
  XY from, to;
  bool ccw;
};
// Each piece starts exactly where the one before it ends, which keeps the polyline unbroken; a
// moved joint has to be changed in both rows.
constexpr HairpinStep kHairpinSteps[] = {
    {{-0.5, -0.5}, {-0.2, 0}, true},   {{-0.2, 0}, {0.1, 0.5}, false}, {{0.1, 0.5}, {0.25, 0.3}, false},
    {{0.25, 0.3}, {0.1, 0.15}, false}, {{0.1, 0.15}, {0, 0}, true},    {{0, 0}, {0.5, -0.5}, true},
};

}  // namespace

// Gives null without a centre. Width and height scale separately: with SizeX 3 and SizeY 4 the
// curl begins 1.5 left of the centre and 2 below it, and ends as far to the right at the same
// height.
CComPtr<IPolyline> HydrographyPoints::ConstructHairpin(IPoint* ipCenter, double SizeX, double SizeY) {
  if (!ipCenter) return nullptr;
  const XY centre = shapes::CoordsOf(ipCenter);
  CComPtr<ISegmentCollection> curl = NewObject<ISegmentCollection>(CLSID_Polyline);
  for (const HairpinStep& step : kHairpinSteps) {
    curl->AddSegment(RendererHelper::ConstructTwoPointCurvedSegment(
        shapes::NewPoint(centre.x + step.from.x * SizeX, centre.y + step.from.y * SizeY),
        shapes::NewPoint(centre.x + step.to.x * SizeX, centre.y + step.to.y * SizeY), step.ccw));
  }
  return CComQIPtr<IPolyline>(curl.p);
}

void HydrographyPoints::ConstructMiscellaneousHydrography(IGeometry* pShape, BSTR sFuncCode,
                                                          IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                          BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComBSTR noName(L"");
  // The label's place for the branches that set none of their own; the wider or narrower symbols
  // replace it.
  XY label{0.5, 0.4};
  if (shapes::IsCode(sFuncCode, L"HHDE--") || shapes::IsCode(sFuncCode, L"TCCW--")) {
    CComPtr<ILineSymbol> grey = RendererHelper::FetchColorLineSymbol(192, 192, 192, kHydrographyWidth);
    // The spacing equals each hairpin's width of 0.75 Size, so neighbours meet end to end: the
    // first runs from -1.125 to -0.375, where the second begins. Changing one of the two figures
    // alone would open gaps or make them overlap.
    for (double offset : {-0.75, 0.0, 0.75})
      sketch.Add(ConstructHairpin(sketch.At({offset, 0}), 0.75 * Size, Size), grey);
    label = {1.05, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"TCCTD-")) {
    // A polyline does not close itself, so the diamond repeats its first point at the end, as does
    // the rectangle in the next branch.
    sketch.Add(sketch.Polyline({{0, 0.5}, {-0.4, 0}, {0, -0.5}, {0.4, 0}, {0, 0.5}}),
               RendererHelper::FetchColorLineSymbol(128, 128, 128, kHydrographyWidth));
    label = {0.4, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"TCCTG-")) {
    sketch.Add(sketch.Polyline({{-0.6, 0.5}, {-0.6, -0.5}, {0.6, -0.5}, {0.6, 0.5}, {-0.6, 0.5}}),
               RendererHelper::FetchColorLineSymbol(210, 176, 106, kHydrographyWidth));
    // The letters follow the rectangle into the same two collections, keeping frame and text in
    // step as geometry and symbol.
    RendererHelper::ConstructColoredMETOCTextPoint(sketch.At({-0.1, 0.05}), pGeometryCollection, pSymbolSet,
                                                   CComBSTR(L"SS"), 254, 0, 254, noName, 0.8 * Size, TextSize);
    label = {0.65, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"MF----")) {
    RendererHelper::ConstructTrianglePoint(sketch.At({0, -0.25}), 0.5 * Size, true, false, pGeometryCollection,
                                           pSymbolSet, 0, 0, 0);
    // Offset and size both change sign from the first triangle, so the pair lies symmetrically
    // about the point.
    RendererHelper::ConstructTrianglePoint(sketch.At({0, 0.25}), -0.5 * Size, true, false, pGeometryCollection,
                                           pSymbolSet, 0, 0, 0);
  } else if (shapes::IsCode(sFuncCode, L"ML----")) {
    // Left open on purpose of the shape: two strokes meeting at (0.5, 0), with no third side.
    sketch.Add(sketch.Polyline({{-0.5, 0.5}, {0.5, 0}, {-0.5, -0.5}}),
               RendererHelper::FetchColorLineSymbol(0, 0, 0, kHydrographyWidth));
  } else if (shapes::IsCode(sFuncCode, L"MOA---")) {
    // A tapered frame and its crossed braces in one path that ends where it began. The braces meet
    // the sides exactly: the left side, from (-0.4, -0.5) to (-0.2, 0.5), is at -0.32 when the
    // height is -0.1. The top edge is travelled twice to get from one brace to the other.
    sketch.Add(sketch.Polyline({{-0.4, -0.5},
                                {-0.2, 0.5},
                                {0.2, 0.5},
                                {0.4, -0.5},
                                {-0.32, -0.1},
                                {0.24, 0.3},
                                {0.2, 0.5},
                                {-0.2, 0.5},
                                {-0.24, 0.3},
                                {0.32, -0.1},
                                {-0.4, -0.5}}),
               RendererHelper::FetchColorLineSymbol(0, 0, 0, kHydrographyWidth));
  } else if (shapes::IsCode(sFuncCode, L"MPA---")) {
    // This helper is given the shape itself, not a point from the sketch, along with a fixed cloud
    // code in place of sFuncCode.
    RendererHelper::ConstructCloudCoverage(pShape, CComBSTR(L"CCCSOC"), pGeometryCollection, pSymbolSet, noName, Size,
                                           TextSize);
  } else {
    return;
  }
  sketch.Name(Name, label, TextSize);
}
