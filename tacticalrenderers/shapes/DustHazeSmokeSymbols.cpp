/*
 * Draws obscuration symbols as polyline strokes about an anchor point taken from the incoming
 * shape. Every construct method first asks weather::Anchor::Of for the anchor and returns without
 * drawing when that fails, then adds its strokes with a line symbol and ends with the name label.
 * Stroke coordinates are fractions of Size measured from the anchor, so a figure scales as a whole
 * while its line width stays fixed. Where a function code is passed, it picks which strokes are
 * added; the results go into the caller's geometry collection and symbol array.
 */
#include "tacticalrenderers/shapes/DustHazeSmokeSymbols.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::IsCode;
using weather::Offset;

// Red, green and blue, in the order FetchColorLineSymbol takes them.
constexpr LONG kDustBrown[] = {173, 105, 74};
constexpr double kDustWidth = 2;
constexpr Offset kDustDustLabel{0.3, 0.4};
// The right loop of the haze figure reaches 0.5 + 0.4 = 0.9 sizes from the anchor, so its label
// starts further out than the others, at 1.0.
constexpr Offset kDustHazeLabel{1.0, 0.4};
constexpr Offset kDustSmokeLabel{0.55, 0.4};
constexpr Offset kDustSnowLabel{0.5, 0.4};
// Equal to the height of the bows' centres above and below the anchor, so the two bows meet
// exactly at the anchor and the S stands one size tall. Change the radius and the centres in
// ConstructDustOrSand together.
constexpr double kDustSRadius = 0.25;
constexpr double kDustRingRadius = 0.2;
constexpr double kDustLoopRadius = 0.4;

CComPtr<ISymbol> DustBrownLine() {
  return shapes::AsSymbol(
      RendererHelper::FetchColorLineSymbol(kDustBrown[0], kDustBrown[1], kDustBrown[2], kDustWidth));
}

}  // namespace

void DustHazeSmokeSymbols::ConstructDustOrSand(IGeometry* pShape, BSTR sFuncCode,
                                               IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                               double Size, double TextSize) {
  // Holds placeholder coordinates until Anchor::Of fills it in, so it must not be used before that
  // call succeeds.
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ISymbol> line = DustBrownLine();
  // The dust devil is the one code drawn without the S; an unknown code still gets it.
  if (!IsCode(sFuncCode, L"WSDD--")) {
    CComPtr<ISegmentCollection> s = NewObject<ISegmentCollection>(CLSID_Polyline);
    s->AddSegment(
        ISegmentPtr(RendererHelper::ConstructCCWRadialArc(kDustSRadius * Size, 45, 225, anchor.At(0, 0.25)).p));
    CComPtr<ICircularArc> lower =
        RendererHelper::ConstructCCWRadialArc(kDustSRadius * Size, 225, 225, anchor.At(0, -0.25));
    // The upper bow starts at 45 degrees and sweeps 225, ending at 270, its lowest point. The
    // lower bow runs from 225 to 450 degrees, which is its highest point, the same spot. Reversed,
    // it starts where the upper bow ends, so the two segments join into one continuous S.
    ICurvePtr(lower.p)->ReverseOrientation();
    s->AddSegment(ISegmentPtr(lower.p));
    weather::AddPiece(pGeometryCollection, pSymbolSet, s, line);
  }
  if (IsCode(sFuncCode, L"WSDSLM")) {
    // The tip is visited twice, so the shaft and both barbs form one unbroken stroke and need only
    // one piece.
    weather::AddPiece(pGeometryCollection, pSymbolSet,
                      weather::PolylineThrough(anchor, {{-0.5, 0}, {0.5, 0}, {0.3, 0.1}, {0.5, 0}, {0.3, -0.1}}), line);
  } else if (IsCode(sFuncCode, L"WSDSS-")) {
    // The shafts stop at x = 0.4 because the barb from (0.3, 0.1) to (0.5, 0) passes through (0.4,
    // 0.05) there; a longer shaft would poke through the arrowhead. The lower shaft mirrors this
    // at -0.05.
    weather::AddPiece(
        pGeometryCollection, pSymbolSet,
        weather::PolylineThrough(
            anchor, {{-0.5, 0.05}, {0.4, 0.05}, {0.3, 0.1}, {0.5, 0}, {0.3, -0.1}, {0.4, -0.05}, {-0.5, -0.05}}),
        line);
  } else if (IsCode(sFuncCode, L"WSDD--")) {
    // Each ring sweeps 270 degrees from 45 to 315, leaving a quarter open on the right. The
    // centres lie 0.25 apart and the radius is 0.2, so neighbouring rings overlap by 0.15 sizes.
    CComPtr<ISegmentCollection> rings = NewObject<ISegmentCollection>(CLSID_Polyline);
    for (double b : {0.25, 0.0, -0.25})
      rings->AddSegment(
          ISegmentPtr(RendererHelper::ConstructCCWRadialArc(kDustRingRadius * Size, 45, 270, anchor.At(0, b)).p));
    weather::AddPiece(pGeometryCollection, pSymbolSet, rings, line);
  } else if (IsCode(sFuncCode, L"WSDB--")) {
    // The upright arrow is 1.5 sizes long and stands out 0.25 above and below the S, which spans
    // -0.5 to 0.5.
    weather::AddPiece(pGeometryCollection, pSymbolSet,
                      weather::PolylineThrough(anchor, {{0, -0.75}, {0, 0.75}, {-0.1, 0.55}, {0, 0.75}, {0.1, 0.55}}),
                      line);
  }
  weather::AddNameLabel(anchor, kDustDustLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void DustHazeSmokeSymbols::ConstructHazePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                              IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ISymbol> line = DustBrownLine();
  // Filled by the arc helper with the loops' end points, so the connecting strokes start and end
  // exactly on the arcs instead of on separately computed coordinates.
  IPointPtr northEast, southEast, northWest, southWest;
  CComPtr<ICircularArc> left = RendererHelper::ConstructArcGrabEndPoints(anchor.At(-0.5, 0), kDustLoopRadius * Size,
                                                                         135, 405, &northEast, &southEast, false);
  CComPtr<ICircularArc> right = RendererHelper::ConstructArcGrabEndPoints(anchor.At(0.5, 0), kDustLoopRadius * Size,
                                                                          315, 585, &northWest, &southWest, true);
  // The order matters: left loop, stroke to the right loop, right loop, stroke back. Each stroke
  // goes from a lower end of one loop to an upper end of the other, so the two cross at the anchor
  // and the figure reads as an eight on its side.
  CComPtr<ISegmentCollection> figure = NewObject<ISegmentCollection>(CLSID_Polyline);
  figure->AddSegment(ISegmentPtr(left.p));
  figure->AddSegment(ISegmentPtr(shapes::NewLine(southEast, northWest).p));
  figure->AddSegment(ISegmentPtr(right.p));
  figure->AddSegment(ISegmentPtr(shapes::NewLine(southWest, northEast).p));
  weather::AddPiece(pGeometryCollection, pSymbolSet, figure, line);
  weather::AddNameLabel(anchor, kDustHazeLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void DustHazeSmokeSymbols::ConstructSmokePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                               IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  // The stroke climbs the left side, then zigzags between peaks at 0.5 and dips at 0.1. The outer
  // peaks are cut short at 0.45 to soften the corners, and the right side has no downward stroke.
  weather::AddPiece(
      pGeometryCollection, pSymbolSet,
      weather::PolylineThrough(
          anchor,
          {{-0.5, -0.5}, {-0.5, 0.45}, {-0.45, 0.5}, {-0.225, 0.1}, {0, 0.5}, {0.225, 0.1}, {0.45, 0.5}, {0.5, 0.45}}),
      DustBrownLine());
  weather::AddNameLabel(anchor, kDustSmokeLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void DustHazeSmokeSymbols::ConstructBlowingSnowPoint(IGeometry* pShape, BSTR sFuncCode,
                                                     IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                     BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ISymbol> line = shapes::AsSymbol(RendererHelper::FetchColorLineSymbol(0, 255, 0, kDustWidth));
  // From the tip the path runs back along the shaft to the anchor before turning down, so moving
  // from one arrow to the other only retraces a line already drawn.
  if (IsCode(sFuncCode, L"WSSBLM")) {
    weather::AddPiece(pGeometryCollection, pSymbolSet,
                      weather::PolylineThrough(anchor, {{-0.5, 0},
                                                        {0.5, 0},
                                                        {0.3, 0.1},
                                                        {0.5, 0},
                                                        {0.3, -0.1},
                                                        {0.5, 0},
                                                        {0, 0},
                                                        {0, -0.5},
                                                        {0, 0.5},
                                                        {-0.1, 0.3},
                                                        {0, 0.5},
                                                        {0.1, 0.3}}),
                      line);
  } else if (IsCode(sFuncCode, L"WSSBH-")) {
    // After the lower shaft ends at the tail, the path returns along it to x = 0 and joins the
    // upright arrow there, again without adding a visible connecting line.
    weather::AddPiece(pGeometryCollection, pSymbolSet,
                      weather::PolylineThrough(anchor, {{-0.5, 0.05},
                                                        {0.4, 0.05},
                                                        {0.3, 0.1},
                                                        {0.5, 0},
                                                        {0.3, -0.1},
                                                        {0.4, -0.05},
                                                        {-0.5, -0.05},
                                                        {0, -0.05},
                                                        {0, 0},
                                                        {0, -0.5},
                                                        {0, 0.5},
                                                        {-0.1, 0.3},
                                                        {0, 0.5},
                                                        {0.1, 0.3}}),
                      line);
  }
  weather::AddNameLabel(anchor, kDustSnowLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}
