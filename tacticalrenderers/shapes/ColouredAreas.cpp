/*
 * Each constructor checks that the shape has an area, builds a symbol from the colour and appends
 * shape and symbol as a pair. The outlined and dotted forms then add their label through one
 * shared helper, after the figure. The dotted form does not append the area itself but walks its
 * boundary and appends one disc per step, all with the same fill symbol.
 */
#include "tacticalrenderers/shapes/ColouredAreas.h"

#include <algorithm>
#include <cmath>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/DistanceWalk.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

// Width, marks and gaps are handed to the symbol as they stand and do not scale with Size.
constexpr double kAreaOutlineWidth = 2;
constexpr double kDashMark = 4;
constexpr double kDashGap = 4;
constexpr double kLongMark = 12;
constexpr double kDiscStep = 1.5;  // of Size

// The label centred at the area's label point, unless it is empty or cannot be built (no point, or no text
// factory outside labelled-graphic mode).
void AddAreaLabel(IGeometry* shape, IGeometryCollection* geometries, IArray* symbols, BSTR label, double textSize) {
  // Tested first, so an area without a label costs no search for a label point and no text
  // factory.
  if (SysStringLen(label) == 0) return;
  IAreaPtr area(shape);
  if (!area) return;
  CComPtr<IPoint> point = RendererHelper::ReturnPointForPolygon(area);
  if (!point) return;
  CComPtr<IGraphicTextFactory> factory = RendererHelper::TextFactory();
  if (!factory && !RendererHelper::s_pLabeledGraphic) return;
  RendererHelper::AddText(factory, geometries, symbols, CComBSTR(L"U"), CComBSTR(label), point, textSize, 0,
                          quolTextJustifyCenter);
}

}  // namespace

void ColouredAreas::ConstructColorFilledArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                             IArray* pSymbolSet, LONG R, LONG G, LONG B) {
  if (!shapes::HasArea(pShape)) return;
  CComPtr<ISimpleFillSymbol> fill = RendererHelper::MakeFillSymbol(shapes::NewRgb(R, G, B));
  // Without a symbol the shape is not appended either, which keeps geometries and symbols in step.
  if (fill) shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, fill);
}

void ColouredAreas::ConstructColorOutlinedArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                               IArray* pSymbolSet, BSTR label, LONG R, LONG G, LONG B,
                                               double /*Size*/, double TextSize, bool isDashedNormalLine,
                                               bool isDashedLongShort) {
  if (!shapes::HasArea(pShape)) return;
  CComPtr<IRgbColor> colour = shapes::NewRgb(R, G, B);
  // The last two arguments are the second mark and gap, and zeros leave a single mark. The plain
  // dash repeats every 4 + 4 = 8, the long-short one every 4 + 4 + 12 + 4 = 24.
  CComPtr<ISimpleFillSymbol> outline =
      isDashedNormalLine  ? RendererHelper::MakeDashedOutlinedFillSymbol(colour, kAreaOutlineWidth, kDashMark,
                                                                         kDashGap, 0, 0)
      : isDashedLongShort ? RendererHelper::MakeDashedOutlinedFillSymbol(colour, kAreaOutlineWidth, kDashMark,
                                                                         kDashGap, kLongMark, kDashGap)
                          : RendererHelper::MakeOutlinedFillSymbol(colour, kAreaOutlineWidth);
  if (outline) shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, outline);
  // Independent of the symbol above: the label is still attempted when no outline could be made.
  AddAreaLabel(pShape, pGeometryCollection, pSymbolSet, label, TextSize);
}

void ColouredAreas::ConstructColorDottedArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                             IArray* pSymbolSet, BSTR Name, LONG R, LONG G, LONG B, double Size,
                                             double TextSize) {
  if (!shapes::HasArea(pShape)) return;
  CComPtr<IFillSymbol> disc = RendererHelper::FetchColorFillSymbol(R, G, B, nullptr);
  ICurvePtr boundary(pShape);
  // A Size of zero would make the step zero and the division below meaningless. Skipping only this
  // block still lets the label be drawn.
  if (boundary && Size > 0) {
    // Raising the length to at least Size keeps the step count from reaching zero on a tiny or
    // zero-length boundary: 10 / 15 rounds up to 1, so the last index is 0 and one disc remains.
    const double length = std::max(shapes::LengthOf(boundary), Size), step = kDiscStep * Size;
    // The discs the view can show.
    CComPtr<IPoint> centre = NewObject<IPoint>(CLSID_Point);
    shapes::DistanceWalk along(boundary);
    // The last index is the rounded-up count less one. For a length of 100 and a Size of 10 the
    // step is 15, 6.67 rounds up to 7, and the discs stand at 0 to 90. For a length of 90 they end
    // at 75, since one at 90 would fall on the first disc again where the boundary closes.
    shapes::VisitVisibleSteps(shapes::VisibleStretches(boundary, 0.5 * Size), step, 0,
                              shapes::LastStep(std::ceil(length / step) - 1), [&](long long k) {
      // The distance is computed from the index and not summed, so steps can be skipped and
      // rounding errors do not build up. The one centre object is overwritten on every step.
      along.PointAt(k * step, centre);
      shapes::AppendShape(pGeometryCollection, pSymbolSet, RendererHelper::ConstructWedge(centre, 0.5 * Size, 0, 360),
                          disc);
    });
  }
  AddAreaLabel(pShape, pGeometryCollection, pSymbolSet, Name, TextSize);
}
