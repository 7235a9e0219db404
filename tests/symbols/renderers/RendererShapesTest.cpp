// The military renderers over lines and areas: a line layer drawn through the tactical path (an identifier a
// tactical renderer accepts) and with the magenta stand-in (one none accepts), and one identifier on a point
// and an area, each drawn with the symbol of its own kind.
#include "tests/symbols/renderers/RendererTestSupport.h"

namespace renderertest {
namespace {

constexpr COLORREF kStandInMagenta = RGB(255, 0, 255);

class RendererShapesTest : public MilitaryRendererTest {
 protected:
  static LONG MagentaPixels(const testsupport::TestDisplay& display, RECT* bounds = nullptr) {
    return display.Count([](COLORREF p) { return testsupport::NearColour(p, kStandInMagenta, 40); }, bounds);
  }
};

TEST_F(RendererShapesTest, LineLayerDrawsThroughTheTacticalPathOrTheStandIn) {
  CComPtr<IFeatureRenderer> renderer = Create<IFeatureRenderer>(CLSID_SimpleQuolRenderer);
  CComPtr<IFeatureClass> lines = MakeClass(vexoGeometryPolyline);
  AddFeatures(lines, {{L"GFGPGLP-------X", {{20, 150, 0}, {180, 150, 0}}}});
  testsupport::TestDisplay tactical(200, 200, 0, 0, 200, 200);
  DrawAll(renderer, lines, tactical);
  tactical.Dump("renderer-line-tactical");
  RECT drawn{};
  EXPECT_GT(tactical.CountNot(RGB(255, 255, 255), &drawn), 50);
  EXPECT_EQ(0, MagentaPixels(tactical));
  EXPECT_LE(drawn.left, 25);
  EXPECT_GE(drawn.right, 175);

  CComPtr<IFeatureClass> unknown = MakeClass(vexoGeometryPolyline, {}, true, L"unknown");
  AddFeatures(unknown, {{L"GXXXXXXXXXXXXXX", {{20, 50, 0}, {180, 50, 0}}}});
  testsupport::TestDisplay standIn(200, 200, 0, 0, 200, 200);
  DrawAll(renderer, unknown, standIn);
  standIn.Dump("renderer-line-stand-in");
  RECT magenta{};
  EXPECT_GT(MagentaPixels(standIn, &magenta), 100);
  EXPECT_NEAR((magenta.top + magenta.bottom) / 2.0, 150, 3);

  auto features = FeaturesOf(lines);
  EXPECT_TRUE(CComQIPtr<IQuolLineSymbol>(SymbolOf(renderer, features[0])));
}

TEST_F(RendererShapesTest, OneIdentifierOnAPointAndAnAreaGetsASymbolOfEachKind) {
  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint, {}, true, L"points");
  CComPtr<IFeatureClass> areas = MakeClass(vexoGeometryPolygon, {}, true, L"areas");
  AddFeatures(points, {{L"SUGP-----------", {{50, 50, 0}}}});
  AddFeatures(areas, {{L"SUGP-----------", {{100, 100, 0}, {100, 180, 0}, {180, 180, 0}, {180, 100, 0}, {100, 100, 0}}}});
  for (REFCLSID rendererClass : {CLSID_SimpleQuolRenderer, CLSID_QuickQuolRenderer}) {
    CComPtr<IFeatureRenderer> renderer = Create<IFeatureRenderer>(rendererClass);
    testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
    DrawAll(renderer, points, display);
    DrawAll(renderer, areas, display);
    CComPtr<ISymbol> marker = SymbolOf(renderer, FeaturesOf(points)[0]);
    CComPtr<ISymbol> fill = SymbolOf(renderer, FeaturesOf(areas)[0]);
    EXPECT_TRUE(CComQIPtr<IQuolMarkerSymbol>(marker));
    EXPECT_TRUE(CComQIPtr<IQuolFillSymbol>(fill));
    // The area is drawn (the unit identifier on an area falls back to the stand-in outline), the point too.
    EXPECT_GT(display.CountNot(RGB(255, 255, 255)), 200);
    EXPECT_NE(RGB(255, 255, 255), display.PixelAtMap(50, 50));
  }
}

}  // namespace
}  // namespace renderertest
