/*
 * Turns a weather point and its code into rain, drizzle, shower and freezing figures, appended
 * piece by piece to the caller's geometry collection and symbol array. Each constructor first
 * derives an anchor from the shape and returns with nothing appended when that fails; it then adds
 * the pieces and, last, the name label. Rain and drizzle take their glyph positions from one
 * shared pattern function, and the two freezing figures share one routine that draws the sinuous
 * line and calls back for each glyph. Positions are offsets from the anchor in shares of Size, so
 * a figure scales as a whole.
 */
#include "tacticalrenderers/shapes/RainAndDrizzleSymbols.h"

#include <functional>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::IsCode;
using weather::Offset;

// The dividend has to stay 1.0, since the integer division 1 / 3 gives 0 and would stack the dots
// on the anchor. The unit also sets the dot size, passed as half of it, so a change here moves and
// resizes the dots together.
constexpr double kRainRainUnit = 1.0 / 3;
constexpr double kRainDrizzleUnit = 0.3;
constexpr Offset kRainPatternLabel{0.5, 0.4};
constexpr Offset kRainShowerLabel{0.3, 0.4};
constexpr Offset kRainWideLabel{1, 0.4};
constexpr double kRainShowerDagger = 0.6;
constexpr double kRainShowerDot = 0.15;
constexpr double kRainFreezingDot = 0.25;
constexpr double kRainFreezingComma = 0.3;

// The glyph positions of the six intensities ending "-LI", "-LC", "-MI", "-MC", "-HI", "-HC" on unit u.
std::vector<Offset> RainPatternOf(BSTR code, const wchar_t* prefix, double u) {
  // The prefix brings its own dash: "WSR-" and "LC" make "WSR-LC". The joined string in each test
  // is a temporary that lives to the end of its condition, so the pointer from c_str() must not be
  // kept beyond the comparison.
  const std::wstring p(prefix);
  if (IsCode(code, (p + L"LI").c_str())) return {{0, 0}};
  if (IsCode(code, (p + L"LC").c_str())) return {{-u, 0}, {u, 0}};
  if (IsCode(code, (p + L"MI").c_str())) return {{0, -u}, {0, u}};
  // With u = 0.3 this places two glyphs at (-0.3, -0.12) and (0.3, -0.12) and the third at (0,
  // 0.33), a triangle with its apex on the positive y side.
  if (IsCode(code, (p + L"MC").c_str())) return {{-u, -0.4 * u}, {u, -0.4 * u}, {0, 1.1 * u}};
  // The outer two stand at a fixed 0.5, as does the horizontal pair of the next case, so these
  // positions do not follow a change of u.
  if (IsCode(code, (p + L"HI").c_str())) return {{0, -0.5}, {0, 0}, {0, 0.5}};
  if (IsCode(code, (p + L"HC").c_str())) return {{0, -u}, {0, u}, {-0.5, 0}, {0.5, 0}};
  // A code outside the six yields no positions: the caller's loop draws no glyph, but the name
  // label is still added.
  return {};
}

// The red sinuous line, then the right glyph (two or more) and the left glyph (one or more).
void RainAddFreezing(const weather::Anchor& anchor, IGeometryCollection* gc, IArray* symbols, int count,
                     const std::function<void(Offset)>& glyph) {
  // The line is added whatever the count is, so 0 or less leaves it bare, and 3 gives the same
  // figure as 2.
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(255, 0, 0, 2);
  weather::AddPiece(gc, symbols, RendererHelper::ConstructSinuousLine(anchor.At(0, 0), anchor.Size()), line);
  if (count > 1) glyph({0.5, 0});
  if (count >= 1) glyph({-0.5, 0});
}

}  // namespace

void RainAndDrizzleSymbols::ConstructLightIntermittentRain(IGeometry* pShape, BSTR sFuncCode,
                                                           IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                           BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(0, 255, 0, nullptr);
  // The one fill symbol is passed along with each dot, so a change made to it here would apply to
  // the whole pattern.
  for (Offset at : RainPatternOf(sFuncCode, L"WSR-", kRainRainUnit))
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, at, kRainRainUnit / 2), fill);
  weather::AddNameLabel(anchor, kRainPatternLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void RainAndDrizzleSymbols::ConstructLightIntermittentDrizzle(IGeometry* pShape, BSTR sFuncCode,
                                                              IGeometryCollection* pGeometryCollection,
                                                              IArray* pSymbolSet, BSTR Name, double Size,
                                                              double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  // The comma helper takes the symbol interface, so the fill is converted once, before the loop.
  // The temporary holder lets go of its reference at the end of this statement; the smart pointer
  // has its own by then.
  ISymbolPtr fill(RendererHelper::FetchColorFillSymbol(0, 255, 0, nullptr).p);
  // The helper receives both collections and appends the comma itself, so no AddPiece follows. Its
  // size is multiplied by Size here, whereas DiscAt is given a plain share.
  for (Offset at : RainPatternOf(sFuncCode, L"WSD-", kRainDrizzleUnit))
    RendererHelper::ConstructCommaPoint(anchor.At(at), kRainDrizzleUnit * Size, pGeometryCollection, pSymbolSet, fill);
  weather::AddNameLabel(anchor, kRainPatternLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void RainAndDrizzleSymbols::ConstructRainShower(IGeometry* pShape, BSTR sFuncCode,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                                double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(0, 255, 0, 2);
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(0, 255, 0, nullptr);
  RendererHelper::ConstructDownDagger(anchor.At(0, 0), kRainShowerDagger * Size, IsCode(sFuncCode, L"WSRSMH"),
                                      pGeometryCollection, pSymbolSet, ISymbolPtr(line.p));
  // This dot is drawn for whatever code arrives; "WSRST-" adds the one at 0.65, which puts the
  // pair 0.4 of Size apart. An unrecognised code therefore gives a dagger without crossbar and a
  // single dot.
  weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, {0, 0.25}, kRainShowerDot), fill);
  if (IsCode(sFuncCode, L"WSRST-"))
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, {0, 0.65}, kRainShowerDot), fill);
  weather::AddNameLabel(anchor, kRainShowerLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void RainAndDrizzleSymbols::ConstructFreezingRainPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                       IArray* pSymbolSet, int DotCount, BSTR Name, double Size,
                                                       double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(255, 0, 0, nullptr);
  // Capturing by reference holds because RainAddFreezing calls the function before it returns and
  // does not store it, so the anchor and fill outlive each call.
  RainAddFreezing(anchor, pGeometryCollection, pSymbolSet, DotCount, [&](Offset at) {
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, at, kRainFreezingDot), fill);
  });
  weather::AddNameLabel(anchor, kRainWideLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void RainAndDrizzleSymbols::ConstructFreezingDrizzlePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                          IArray* pSymbolSet, int DotCount, BSTR Name, double Size,
                                                          double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  ISymbolPtr fill(RendererHelper::FetchColorFillSymbol(255, 0, 0, nullptr).p);
  RainAddFreezing(anchor, pGeometryCollection, pSymbolSet, DotCount, [&](Offset at) {
    RendererHelper::ConstructCommaPoint(anchor.At(at), kRainFreezingComma * Size, pGeometryCollection, pSymbolSet,
                                        fill);
  });
  weather::AddNameLabel(anchor, kRainWideLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void RainAndDrizzleSymbols::ConstructUnknownPrecipitation(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                          IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(0, 255, 0, 4);
  CComPtr<ICircularArc> arch = RendererHelper::ConstructCCWRadialArc(Size, 90, 180, anchor.At(0, -0.5));
  // The arc is a segment, not a geometry that can be drawn by itself, so it is wrapped in a
  // polyline before it is added with the line symbol.
  CComPtr<ISegmentCollection> polyline = NewObject<ISegmentCollection>(CLSID_Polyline);
  polyline->AddSegment(ISegmentPtr(arch.p));
  weather::AddPiece(pGeometryCollection, pSymbolSet, polyline, line);
  weather::AddNameLabel(anchor, kRainWideLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}
