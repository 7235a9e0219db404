/*
 * Builds fog symbols by collecting horizontal bars in one polyline and appending that polyline as
 * a single piece with one line symbol. Each entry point first places an Anchor on the shape and
 * returns with nothing appended if that fails. It then lets the function code choose short or full
 * bars row by row, from top to bottom, and adds the name after the drawing. FogBars holds the
 * polyline being filled, so all bars must be in place before it is handed over.
 */
#include "tacticalrenderers/shapes/FogSymbols.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::IsCode;
using weather::Offset;

constexpr double kFogBarWidth = 4;
constexpr Offset kFogFogLabel{0.5, 0.4};
constexpr Offset kFogFreezingLabel{0.55, 0.4};

// The bars of one symbol: short ones from `inner` to `outer` either side of the point, full ones across.
class FogBars {
 public:
  // The polyline is created here and filled by the calls that follow; inner and outer stay fixed,
  // so the rows of one symbol line up.
  FogBars(const weather::Anchor& anchor, double inner, double outer)
      : m_anchor(anchor), m_inner(inner), m_outer(outer), m_line(NewObject<IGeometryCollection>(CLSID_Polyline)) {}

  // With inner 0.15, outer 0.45 and Size 100 this gives bars from -45 to -15 and from 15 to 45,
  // leaving the middle 30 units open.
  void Short(double b) {
    Bar(-m_outer, -m_inner, b);
    Bar(m_inner, m_outer, b);
  }
  void Full(double b) { Bar(-m_outer, m_outer, b); }
  // The pointer is lent, not handed over: this object keeps its own reference, so use it while the
  // FogBars lives or take another.
  IGeometryCollection* Line() const { return m_line; }

 private:
  // Each bar becomes a path of its own; points added to one shared path would be joined across the
  // gaps and between the rows.
  void Bar(double from, double to, double b) {
    CComPtr<IPath> bar = WeatherSymbolFrame::MakeSimplePath(m_anchor.At(from, b), m_anchor.At(to, b));
    m_line->AddGeometry(IGeometryPtr(bar.p));
  }

  weather::Anchor m_anchor;
  double m_inner, m_outer;
  CComPtr<IGeometryCollection> m_line;
};

}  // namespace

void FogSymbols::ConstructFog(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                              IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(255, 255, 0, kFogBarWidth);
  FogBars bars(anchor, 0.15, 0.45);
  if (IsCode(sFuncCode, L"WSFGPS")) {
    bars.Short(0.5);
    bars.Short(0);
    bars.Short(-0.5);
  } else if (IsCode(sFuncCode, L"WSFGCS")) {
    bars.Short(0.5);
    bars.Short(0);
    bars.Full(-0.5);
  } else if (IsCode(sFuncCode, L"WSFGP-")) {
    bars.Short(0.5);
    bars.Full(0);
    bars.Short(-0.5);
  } else if (IsCode(sFuncCode, L"WSFGSV")) {
    bars.Short(0.5);
    bars.Full(0);
    bars.Full(-0.5);
  } else if (IsCode(sFuncCode, L"WSFGSO")) {
    bars.Full(0.5);
    bars.Full(0);
    bars.Full(-0.5);
  } else if (IsCode(sFuncCode, L"WSBR--")) {
    // Mist has two rows, set evenly about the point at a quarter of Size, where the fog codes use
    // three rows half a Size apart.
    bars.Full(0.25);
    bars.Full(-0.25);
  }
  weather::AddPiece(pGeometryCollection, pSymbolSet, bars.Line(), line);
  weather::AddNameLabel(anchor, kFogFogLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void FogSymbols::ConstructFreezingFog(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(255, 0, 0, kFogBarWidth);
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(255, 0, 0, nullptr);
  // The inner end 0.3 equals the half width of the V at its top, so short bars in the top row just
  // touch its arms.
  FogBars bars(anchor, 0.3, 0.5);
  if (IsCode(sFuncCode, L"WSFGFV"))
    bars.Short(0.5);
  else if (IsCode(sFuncCode, L"WSFGFO"))
    bars.Full(0.5);
  // The two lower rows do not depend on the code; the branches above choose the top row alone.
  bars.Full(0);
  bars.Full(-0.5);
  // The V joins the same polyline as the bars and so shares their symbol and their entry in the
  // output.
  weather::AddPathThrough(bars.Line(), anchor, {{-0.3, 0.5}, {0, -0.5}, {0.3, 0.5}});
  weather::AddPiece(pGeometryCollection, pSymbolSet, bars.Line(), line);
  CComPtr<IPointCollection> triangle = NewObject<IPointCollection>(CLSID_Polygon);
  // Halfway down, at height 0, the arms of the V are 0.3 / 2 = 0.15 from the middle, so these
  // corners lie on them and the triangle fills the lower half of the V. The first corner is
  // repeated to close the ring.
  for (Offset vertex : {Offset{-0.15, 0}, Offset{0, -0.5}, Offset{0.15, 0}, Offset{-0.15, 0}})
    triangle->AddPoint(anchor.At(vertex));
  weather::AddPiece(pGeometryCollection, pSymbolSet, triangle, fill);
  weather::AddNameLabel(anchor, kFogFreezingLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}
