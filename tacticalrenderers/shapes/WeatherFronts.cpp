#include "tacticalrenderers/shapes/WeatherFronts.h"

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kFrontSpacing = 3;
constexpr double kFrontLineWidth = 1.5;
constexpr double kWideTicks = 0.75;    // cold and warm fronts, of dSize
constexpr double kNarrowTicks = 0.5;   // occluded and stationary fronts

enum class FrontColour { Blue, Red, Purple };

// One row of the fronts: the chain's tick type and scale, the colour of its ticks and line, and whether the
// ticks are hollow; a stationary row draws a second chain of `secondType` in red on the other side.
struct FrontRow {
  const wchar_t* code;
  LONG type;
  double scale;
  FrontColour colour;
  bool hollow;
  LONG secondType = -1;
};

constexpr FrontRow kFrontRows[] = {
    {L"PFCU--", 0, kWideTicks, FrontColour::Blue, true},
    {L"PFC---", 0, kWideTicks, FrontColour::Blue, false},
    {L"PFW---", 1, kWideTicks, FrontColour::Red, false},
    {L"PFWU--", 1, kWideTicks, FrontColour::Red, true},
    {L"PFO---", 2, kNarrowTicks, FrontColour::Purple, false},
    {L"PFOU--", 2, kNarrowTicks, FrontColour::Purple, true},
    {L"PFO-FY", 13, kNarrowTicks, FrontColour::Purple, false},
    {L"PFS---", 3, kNarrowTicks, FrontColour::Blue, false, 4},
    {L"PFS-FG", 7, kNarrowTicks, FrontColour::Blue, false, 8},
    {L"PFS-FY", 11, kNarrowTicks, FrontColour::Blue, false, 12},
    {L"PFSU--", 3, kNarrowTicks, FrontColour::Blue, true, 4},
    {L"PFC-FG", 5, kWideTicks, FrontColour::Blue, false},
    {L"PFC-FY", 9, kWideTicks, FrontColour::Blue, false},
    {L"PFW-FG", 6, kWideTicks, FrontColour::Red, false},
    {L"PFW-FY", 10, kWideTicks, FrontColour::Red, false},
};

// The line, solid fill and hollow fill symbols of one colour; the fills are outlined by the line symbol itself.
struct FrontSymbols {
  CComPtr<ILineSymbol> line;
  CComPtr<IFillSymbol> fill;
  CComPtr<IFillSymbol> hollow;
};

FrontSymbols MakeFrontSymbols(LONG red, LONG green, LONG blue) {
  FrontSymbols symbols;
  symbols.line = RendererHelper::FetchColorLineSymbol(red, green, blue, kFrontLineWidth);
  symbols.fill = RendererHelper::FetchColorFillSymbol(red, green, blue, symbols.line);
  symbols.hollow = RendererHelper::FetchColorFillSymbol(red, green, blue, symbols.line);
  ISimpleFillSymbolPtr(symbols.hollow.p)->put_Style(vexoSFSHollow);
  return symbols;
}

const FrontRow* FindFrontRow(BSTR code) {
  for (const FrontRow& row : kFrontRows)
    if (shapes::IsCode(code, row.code)) return &row;
  return nullptr;
}

}  // namespace

namespace {

// The chain gives the pattern of a segment's last, partial cell a tick squeezed onto the segment's end, on a base
// shorter than a tick's (0.34 of the pattern; none when the cell ends before its tick): a triangle of no area
// whose outline draws a stray stroke across the line, or a half disc bulging into most of a disc. Only ticks on
// a whole base are drawn.
constexpr double kTickBase = 0.34;

}  // namespace

void WeatherFronts::ConstructFront(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                   BSTR /*sName*/, BSTR /*sDTG*/, BSTR sCode, double dSize) {
  const FrontSymbols blue = MakeFrontSymbols(0, 0, 255), red = MakeFrontSymbols(255, 0, 0),
                     purple = MakeFrontSymbols(255, 0, 255);
  CComPtr<IPolyline> line = NewObject<IPolyline>(CLSID_Polyline), line2 = NewObject<IPolyline>(CLSID_Polyline);
  const FrontRow* row = FindFrontRow(sCode);
  if (!row) {
    shapes::AppendShape(pGeometryCollection, pSymbolSet, line, blue.line);
    return;
  }
  IPolylinePtr input(pShape);
  Required(input);
  const FrontSymbols& first =
      row->colour == FrontColour::Blue ? blue : row->colour == FrontColour::Red ? red : purple;
  auto chain = [&](IPolyline* out, LONG side, LONG type, const FrontSymbols& symbols) {
    CComPtr<IPolygon> ticks = NewObject<IPolygon>(CLSID_Polygon);
    RendererHelper::ConstructPolygonChain(input, out, ticks, side, row->scale * dSize, kFrontSpacing, type,
                                          kTickBase * row->scale * dSize * kFrontSpacing);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, ticks, row->hollow ? symbols.hollow : symbols.fill);
  };
  chain(line, 1, row->type, first);
  if (row->secondType >= 0) chain(line2, -1, row->secondType, red);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, line, first.line);
  if (row->secondType >= 0) shapes::AppendShape(pGeometryCollection, pSymbolSet, line2, red.line);
}
