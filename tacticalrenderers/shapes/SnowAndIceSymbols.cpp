/*
 * Draws frozen-precipitation symbols about a single point. Each public method first turns the
 * input geometry into an anchor and returns with both output collections untouched when that
 * fails. It then appends its marks at offsets measured in fractions of Size, so a symbol keeps its
 * proportions at whatever Size, and ends with the name label. Where a function code is taken, it
 * selects the pattern of marks; a code that matches nothing adds no marks but still reaches the
 * label call. The methods share constants and two pattern tables, and do not depend on being
 * called in an order.
 */
#include "tacticalrenderers/shapes/SnowAndIceSymbols.h"

#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::IsCode;
using weather::Offset;

// Mark sizes as fractions of Size. The star and pellet values also set the spacing in the pattern
// functions below, so changing one moves the marks apart as well as enlarging them.
constexpr double kSnowStar = 0.4;
constexpr double kSnowMixDot = 0.15;
constexpr double kSnowDagger = 0.6;
constexpr double kSnowPellet = 0.4;
// The narrow offset serves the mixes and hail, whose marks all stand on x = 0; the other symbols
// reach further sideways and use the wide one. With Size 10 the labels start from x 5 and x 3.
constexpr Offset kSnowLabel{0.5, 0.4};
constexpr Offset kSnowNarrowLabel{0.3, 0.4};

// Returns star centres, not shapes. The codes exclude one another, so the order of the tests does
// not matter, and an unknown code yields an empty list that the caller's loop skips.
std::vector<Offset> SnowSnowPattern(BSTR code) {
  const double u = kSnowStar;
  if (IsCode(code, L"WSS-LI")) return {{0, 0}};
  if (IsCode(code, L"WSS-LC")) return {{-u, 0}, {u, 0}};
  if (IsCode(code, L"WSS-MI")) return {{0, -u}, {0, u}};
  // With u = 0.4 the centres are (-0.4, -0.16), (0.4, -0.16) and (0, 0.44): a triangle with two
  // stars at the base.
  if (IsCode(code, L"WSS-MC")) return {{-u, -0.4 * u}, {u, -0.4 * u}, {0, 1.1 * u}};
  if (IsCode(code, L"WSS-HI")) return {{0, -0.5}, {0, 0}, {0, 0.5}};
  if (IsCode(code, L"WSS-HC")) return {{0, -u}, {0, u}, {-0.5, 0}, {0.5, 0}};
  return {};
}

// Works like the snow pattern but spaced by the pellet size. For "WSPLM-" t = 0.4 gives (-0.28,
// -0.08), (0.28, -0.08) and (0, 0.44).
std::vector<Offset> SnowPelletPattern(BSTR code) {
  const double t = kSnowPellet;
  if (IsCode(code, L"WSPLL-")) return {{0, 0}};
  if (IsCode(code, L"WSPLM-")) return {{-0.7 * t, -0.2 * t}, {0.7 * t, -0.2 * t}, {0, 1.1 * t}};
  if (IsCode(code, L"WSPLH-")) return {{0, -1.3 * t}, {0, 1.1 * t}, {-0.65 * t, -0.1 * t}, {0.65 * t, -0.1 * t}};
  return {};
}

}  // namespace

void SnowAndIceSymbols::ConstructSnowPoint(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                           IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  // The zero position is only a start value: Anchor::Of receives the address, and the anchor is
  // used only after it has returned true.
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  ISymbolPtr line(RendererHelper::FetchColorLineSymbol(0, 255, 0, 2).p);
  for (Offset at : SnowSnowPattern(sFuncCode))
    RendererHelper::ConstructHexStar(anchor.At(at), kSnowStar * Size, pGeometryCollection, pSymbolSet, line);
  weather::AddNameLabel(anchor, kSnowLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

// All marks stand in one column on x = 0, and the code decides which of dot, star and dagger
// appear and at what height. The lambdas bind the anchor, symbols and collections, so the branches
// list only positions.
void SnowAndIceSymbols::ConstructRainSnowMix(IGeometry* pShape, BSTR sFuncCode,
                                             IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                             double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  ISymbolPtr line(RendererHelper::FetchColorLineSymbol(0, 255, 0, 2).p);
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(0, 255, 0, nullptr);
  auto star = [&](Offset at) {
    RendererHelper::ConstructHexStar(anchor.At(at), kSnowStar * Size, pGeometryCollection, pSymbolSet, line);
  };
  auto dot = [&](Offset at) {
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, at, kSnowMixDot), fill);
  };
  auto dagger = [&](bool crossbar) {
    RendererHelper::ConstructDownDagger(anchor.At(0, 0), kSnowDagger * Size, crossbar, pGeometryCollection, pSymbolSet,
                                        line);
  };
  if (IsCode(sFuncCode, L"WSM-L-")) {
    dot({0, 0.175});
    star({0, -0.225});
  } else if (IsCode(sFuncCode, L"WSM-MH")) {
    star({0, 0.4});
    dot({0, 0});
    star({0, -0.4});
  } else if (IsCode(sFuncCode, L"WSMSL-") || IsCode(sFuncCode, L"WSMSMH")) {
    // The two codes of this branch share dot and star; the second comparison only decides the
    // crossbar, which "WSMSMH" has and "WSMSL-" lacks. The next branch does the same without the
    // dot.
    dot({0, 0.65});
    star({0, 0.25});
    dagger(IsCode(sFuncCode, L"WSMSMH"));
  } else if (IsCode(sFuncCode, L"WSSSL-") || IsCode(sFuncCode, L"WSSSMH")) {
    star({0, 0.25});
    dagger(IsCode(sFuncCode, L"WSSSMH"));
  }
  weather::AddNameLabel(anchor, kSnowNarrowLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void SnowAndIceSymbols::ConstructIcePellets(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  // The two flags choose the triangle style: false, true gives the open triangle with a dot, while
  // hail passes true, false for a filled one and snow grains false, false for a plain open one.
  for (Offset at : SnowPelletPattern(sFuncCode))
    RendererHelper::ConstructTrianglePoint(anchor.At(at), kSnowPellet * Size, false, true, pGeometryCollection,
                                           pSymbolSet, 255, 0, 0);
  weather::AddNameLabel(anchor, kSnowLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void SnowAndIceSymbols::ConstructHail(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                      bool Crossbar, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  ISymbolPtr line(RendererHelper::FetchColorLineSymbol(255, 0, 0, 2).p);
  // With Size 10 the triangle of size 4 is placed at y 3 and the dagger of size 6 at the centre,
  // with the caller deciding the crossbar.
  RendererHelper::ConstructTrianglePoint(anchor.At(0, 0.3), kSnowPellet * Size, true, false, pGeometryCollection,
                                         pSymbolSet, 255, 0, 0);
  RendererHelper::ConstructDownDagger(anchor.At(0, 0), kSnowDagger * Size, Crossbar, pGeometryCollection, pSymbolSet,
                                      line);
  weather::AddNameLabel(anchor, kSnowNarrowLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void SnowAndIceSymbols::ConstructSnowGrains(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(0, 255, 0, 2);
  RendererHelper::ConstructTrianglePoint(anchor.At(0, 0), kSnowPellet * Size, false, false, pGeometryCollection,
                                         pSymbolSet, 0, 255, 0);
  weather::AddPiece(pGeometryCollection, pSymbolSet,
                    RendererHelper::MakeSimpleLineSegment(anchor.At(-0.5, 0), anchor.At(0.5, 0)), line);
  weather::AddNameLabel(anchor, kSnowLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void SnowAndIceSymbols::ConstructIceCrystals(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                             IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(255, 0, 0, 2);
  // One polyline draws shaft and both heads by returning to the shaft end after each barb, so the
  // arrow needs just one geometry and one symbol. With Size 10 the left barbs run from (-5, 0) to
  // (-3, 1) and (-3, -1).
  weather::AddPiece(pGeometryCollection, pSymbolSet,
                    weather::PolylineThrough(anchor, {{-0.5, 0},
                                                      {-0.3, 0.1},
                                                      {-0.5, 0},
                                                      {-0.3, -0.1},
                                                      {-0.5, 0},
                                                      {0.5, 0},
                                                      {0.3, 0.1},
                                                      {0.5, 0},
                                                      {0.3, -0.1},
                                                      {0.5, 0}}),
                    line);
  weather::AddNameLabel(anchor, kSnowLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}
