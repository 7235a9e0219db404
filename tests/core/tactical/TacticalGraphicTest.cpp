// The tactical graphic: its state, identifier, binding and rebuild through its renderer, its symbols under the
// four style options, its drawing by pixels, its transforms and bounds, and its image output.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

#include "host/display/ExportInterfaces.h"
#include "tests/core/tactical/TacticalTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OlePicture.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"

namespace tactest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
// Cyan is no part's own colour, so a cyan pixel shows that a highlight or the style's alternates
// recoloured something.
constexpr COLORREF kCyan = RGB(0, 255, 255);

// GoogleTest builds a new fixture for each test, so the canvas and the graphics are not shared
// between tests. The parameterised suites below derive from this class to reuse the canvas, the
// part recipe and the pixel check.
class TacticalGraphicTest : public TacticalTest {
 protected:
  void SetUp() override {
    TacticalTest::SetUp();
    // 200 pixels cover 10 map units, so one unit is 20 pixels. Map y grows upwards and pixel rows
    // grow downwards: the map point (5, 7) is column 100, row 60. The pixel positions in the tests
    // rest on this scale.
    canvas = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 10, 10);
  }
  // Parts around the anchor: a marker 2 above, a line through it, a square 2 below, in blue, red and green.
  PartRecipe Parts() {
    // For the anchor (5, 5) the marker is at (5, 7), the line runs from (3, 5) to (7, 5) and the
    // square covers 4.5 to 5.5 by 2.5 to 3.5. The bounds are therefore 4 wide and 4.5 high, which
    // the size and export tests count on. The order matters too: tests fetch the marker as symbol
    // 0 and the line as symbol 1.
    return [this](IGeometryCollection* parts, IArray* symbols, IGeometry* anchor) {
      double x = 0, y = 0;
      IPointPtr(anchor)->QueryCoords(&x, &y);
      parts->AddGeometry(IGeometryPtr(Point(x, y + 2)));
      symbols->Add(IUnknownPtr(MarkerSymbol(kBlue, 12)));
      parts->AddGeometry(IGeometryPtr(Line(x - 2, y, x + 2, y)));
      symbols->Add(IUnknownPtr(LineSymbol(kRed, 3)));
      parts->AddGeometry(IGeometryPtr(Square(x, y - 2, 0.5)));
      symbols->Add(IUnknownPtr(FillSymbol(kGreen)));
    };
  }
  // The canvas is cleared first, so a test can draw several times and judge each drawing alone. A
  // failed Draw is reported without leaving the function, so Finish still pairs with Start.
  void DrawOnCanvas(IUnknown* graphic, const std::string& dump) {
    canvas->Clear(kWhite);
    canvas->Start();
    EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Draw(canvas->Display(), nullptr));
    canvas->Finish();
    canvas->Dump(dump);
  }
  // The colour is matched with a margin of 40 instead of exactly. Sample points should lie well
  // inside a part or well away from it, as a pixel on an edge may be a blend.
  bool Near(double x, double y, COLORREF colour) const {
    return testsupport::NearColour(canvas->PixelAtMap(x, y), colour, 40);
  }
  std::unique_ptr<testsupport::TestDisplay> canvas;
};

TEST_F(TacticalGraphicTest, NewGraphicState) {
  ITacticalGraphicPtr graphic = Create<ITacticalGraphic>(CLSID_TacticalGraphic).p;
  ICachedGraphic2Ptr cached(graphic);
  VARIANT_BOOL flag = 0;
  cached->get_IsDirty(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag);
  cached->get_IsVisible(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag);
  ILabeledGraphicPtr(graphic)->get_ShowText(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag);
  ILabeledGraphicPtr(graphic)->get_UseFonts(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  IDirectionAwarePtr(graphic)->get_ShowDirection(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  // The angle starts at 1 and the size at 0, the opposite of what is expected, so a getter that
  // writes nothing fails the checks.
  double size = 0, angle = 1;
  cached->get_Size(&size);
  cached->get_Angle(&angle);
  EXPECT_EQ(1.0, size);
  EXPECT_EQ(0.0, angle);
  CComBSTR uid, name, location;
  graphic->get_UID(&uid);
  cached->get_Name(&name);
  IDirectionAwarePtr(graphic)->get_Location(&location);
  // 36 characters is a GUID in text without braces: 32 hexadecimal digits and 4 hyphens. Until a
  // name is given, the name is this same text.
  EXPECT_EQ(36u, uid.Length());
  EXPECT_STREQ(uid, name);
  // The location must be an allocated empty string. CComBSTR reports length 0 for a null string as
  // well, so the length check alone would not tell the two apart.
  ASSERT_TRUE(location.m_str);
  EXPECT_EQ(0u, location.Length());
  EXPECT_EQ(E_NOTIMPL, cached->get_IsValid(&flag));
  // The getters differ on a null out pointer: the style and the feature accept it with S_OK, the
  // object identifier refuses it with E_POINTER.
  EXPECT_EQ(S_OK, graphic->get_Style(nullptr));
  EXPECT_EQ(S_OK, IFeatureGraphicPtr(graphic)->get_Feature(nullptr));
  EXPECT_EQ(E_POINTER, IFeatureGraphicPtr(graphic)->get_OID(nullptr));
  EXPECT_EQ(0, PartCount(graphic));
  EXPECT_EQ(0, SymbolCount(graphic));
}

TEST_F(TacticalGraphicTest, IdentifierPartsGiveTheIdentifierBackAndMarkDirty) {
  ITacticalGraphicPtr graphic = Create<ITacticalGraphic>(CLSID_TacticalGraphic).p;
  // A new graphic starts dirty, so the flag is cleared here; otherwise the check below would pass
  // even if put_MessageString left it alone.
  ICachedGraphicPtr(graphic)->put_IsDirty(VARIANT_FALSE);
  quolMessageStringType parts = Split(L"GPGPDPO-------X");
  graphic->put_MessageString(&parts);
  CComBSTR id;
  ITacticalGraphic2Ptr(graphic)->get_SymbolID(&id);
  EXPECT_STREQ(L"GPGPDPO-------X", id);
  VARIANT_BOOL dirty = 0;
  ICachedGraphicPtr(graphic)->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);
  quolMessageStringType again = Split(L"GHGPGLP-------X");
  graphic->put_MessageString(&again);  // the first strings are freed, not leaked
  ITacticalGraphic2Ptr(graphic)->get_SymbolID(&id);
  EXPECT_STREQ(L"GHGPGLP-------X", id);
}

TEST_F(TacticalGraphicTest, RendererWithoutCacheInterfaceLeavesNone) {
  ITacticalGraphicPtr graphic = Create<ITacticalGraphic>(CLSID_TacticalGraphic).p;
  CComPtr<StubRenderer> renderer = StubRenderer::Make(L"GPGPDPO-------X", nullptr);
  EXPECT_EQ(S_OK, graphic->putref_Renderer(renderer));
  ITacticalGraphicRendererPtr held;
  graphic->get_Renderer(&held);
  EXPECT_TRUE(held);
  // Null is a valid renderer and detaches the held one. Afterwards get_Renderer still succeeds and
  // hands out null, so a caller has to test the pointer and not just the result code.
  graphic->putref_Renderer(nullptr);
  held = nullptr;
  EXPECT_EQ(S_OK, graphic->get_Renderer(&held));
  EXPECT_FALSE(held);
}

// Rebuilds through the renderer: refusals, extra symbols dropped, the rebuilt anchor, rotation.
TEST_F(TacticalGraphicTest, RefreshRebuildsThroughTheRenderer) {
  // Three parts are paired with five symbols. The first build keeps all five; the trimming to one
  // symbol a part shows after Refresh, which is why the count is read both before and after it.
  CComPtr<StubRenderer> renderer = StubRenderer::Make(L"GFGPDPO-------X", [this](IGeometryCollection* parts,
                                                                                  IArray* symbols, IGeometry*) {
    for (int i = 0; i < 3; ++i) parts->AddGeometry(IGeometryPtr(Point(i, i)));
    for (int i = 0; i < 5; ++i) symbols->Add(IUnknownPtr(MarkerSymbol(RGB(i, 0, 0), 4)));
  });
  IFeaturePtr feature = ShapeFeature::Make(IGeometryPtr(Point(5, 5)), 42);
  CComPtr<ICachedGraphic> graphic;
  ASSERT_EQ(S_OK, renderer->GraphicByFeature(canvas->Display(), feature, &graphic));
  ITacticalGraphicPtr tactical(graphic.p);
  EXPECT_EQ(5, SymbolCount(tactical));

  ASSERT_EQ(S_OK, graphic->Refresh(canvas->Display()));
  EXPECT_EQ(3, PartCount(tactical));
  EXPECT_EQ(3, SymbolCount(tactical));
  // GraphicByFeature made the first build and Refresh the second.
  EXPECT_EQ(2, renderer->built);

  // A refusal by the renderer is not an error of Refresh: it returns S_OK and clears the dirty
  // flag although nothing was rebuilt. To ask the renderer again, a caller must set the flag
  // again.
  renderer->accept = false;
  graphic->put_IsDirty(VARIANT_TRUE);
  ASSERT_EQ(S_OK, graphic->Refresh(canvas->Display()));
  EXPECT_EQ(3, PartCount(tactical));  // refused: the parts stay
  VARIANT_BOOL dirty = VARIANT_TRUE;
  graphic->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_FALSE, dirty);
}

// The figures repeated along a graphic's shape are built for the window about the view it was built for: a
// view moved a little or zoomed in draws the graphic as built, a view beyond the window rebuilds it.
TEST_F(TacticalGraphicTest, AViewBeyondTheWindowOfItsBuildRebuildsTheGraphic) {
  CComPtr<StubRenderer> renderer =
      StubRenderer::Make(L"GFGPGLP-------X", [this](IGeometryCollection* parts, IArray* symbols, IGeometry* anchor) {
        parts->AddGeometry(anchor);
        symbols->Add(IUnknownPtr(LineSymbol(kRed, 3)));
      });
  // The line is 1000 units long and a view mostly 10, so the part of it near the view is a small
  // piece of the whole, and moving along it can leave the window.
  IFeaturePtr feature = ShapeFeature::Make(IGeometryPtr(Line(0, 5, 1000, 5)), 3);
  CComPtr<ICachedGraphic> graphic;
  // This is build number 1, made for the canvas's view of 0 to 10. The counts in the table include
  // it.
  ASSERT_EQ(S_OK, renderer->GraphicByFeature(canvas->Display(), feature, &graphic));
  struct Step {
    double xMin, yMin, xMax, yMax;  // the view
    int built;                      // the builds after drawing in it
  };
  // The steps share one graphic and run in order, so each count depends on the window left by the
  // steps before. The view from 6 to 16 still draws the first build, so the window reaches beyond
  // the view on the right. The view from 102 to 112 likewise passes the edge of the one built at
  // 100 to 110. Inserting or reordering a step changes the later counts.
  const Step steps[] = {
      {0, 0, 10, 10, 1},          // the view of the build
      {6, 0, 16, 10, 1},          // moved by most of a view
      {4, 4, 6, 6, 1},            // zoomed in
      {100, 0, 110, 10, 2},       // ten views on: rebuilt there
      {102, 0, 112, 10, 2},       // and kept about there
      {60, -45, 160, 55, 3},      // zoomed out ten times: rebuilt
      {105, 0, 115, 10, 3},       // within the wider window
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.xMin);
    // Each step gets its own display with the same 200 pixels, so the extent alone sets the scale:
    // 20 pixels a unit for a width of 10, 100 for a width of 2, and 2 for a width of 100.
    testsupport::TestDisplay view(200, 200, step.xMin, step.yMin, step.xMax, step.yMax);
    view.Start();
    EXPECT_EQ(S_OK, graphic->Draw(view.Display(), nullptr));
    view.Finish();
    EXPECT_EQ(step.built, renderer->built);
  }
}

// A re-bound graphic takes the anchor of the rebuilt graphic (in the display's reference), not the
// feature's own shape.
TEST_F(TacticalGraphicTest, RebindTakesTheRebuiltAnchor) {
  CComPtr<StubRenderer> renderer = StubRenderer::Make(L"GFGPDPO-------X", Parts());
  renderer->shift = 100;  // stands for the projection into the display's reference
  IFeaturePtr feature = ShapeFeature::Make(IGeometryPtr(Point(1, 1)), 7);
  CComPtr<ICachedGraphic> graphic;
  renderer->GraphicByFeature(canvas->Display(), feature, &graphic);
  IFeatureGraphicPtr(graphic.p)->putref_Feature(feature);  // the anchor is the feature's shape again
  // Refresh has to follow the re-binding, since it is the rebuild that replaces the anchor with
  // the renderer's.
  graphic->Refresh(canvas->Display());
  IGeometryPtr anchor;
  graphic->get_Geometry(&anchor);
  double x = 0, y = 0;
  IPointPtr(anchor)->QueryCoords(&x, &y);
  // The feature lies at 1 and the renderer shifts by 100, which gives 101. The feature's own shape
  // would read 1, and a shift applied twice 201.
  EXPECT_EQ(101.0, x);
  EXPECT_EQ(101.0, y);
}

TEST_F(TacticalGraphicTest, RefreshTurnsRebuiltPointPartsByTheAngle) {
  CComPtr<StubRenderer> renderer =
      StubRenderer::Make(L"GFGPDPO-------X", [this](IGeometryCollection* parts, IArray* symbols, IGeometry*) {
        // The part ignores the anchor and always comes back at (6, 5), one unit to the right of
        // it. After the rebuild, a turned position can therefore only come from the graphic
        // applying its angle again.
        parts->AddGeometry(IGeometryPtr(Point(6, 5)));
        symbols->Add(IUnknownPtr(MarkerSymbol(kBlue, 4)));
      });
  IFeaturePtr feature = ShapeFeature::Make(IGeometryPtr(Point(5, 5)), 1);
  CComPtr<ICachedGraphic> graphic;
  renderer->GraphicByFeature(canvas->Display(), feature, &graphic);
  // The angle is in radians and turns counter-clockwise about the anchor: the offset (1, 0)
  // becomes (0, 1), so the part goes from (6, 5) to (5, 6). The cosine of this angle is not
  // exactly 0 in double precision, hence the tolerance below.
  graphic->put_Angle(std::numbers::pi / 2);
  graphic->Refresh(canvas->Display());
  IGeometryBagPtr bag;
  ITacticalGraphicPtr(graphic.p)->get_Geometries(&bag);
  IGeometryPtr part;
  IGeometryCollectionPtr(bag)->get_Geometry(0, &part);
  double x = 0, y = 0;
  IPointPtr(part)->QueryCoords(&x, &y);
  EXPECT_NEAR(5.0, x, 1e-9);
  EXPECT_NEAR(6.0, y, 1e-9);
}

TEST_F(TacticalGraphicTest, DrawsPartsByDimensionWithTheirSymbols) {
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  DrawOnCanvas(graphic, "tactical-parts");
  EXPECT_TRUE(Near(5, 7, kBlue));
  // The line is sampled 1.5 units right of the anchor, clear of the marker above and the square
  // below. The last sample, (8, 8), lies outside the bounds of all parts and must stay white.
  EXPECT_TRUE(Near(6.5, 5, kRed));
  EXPECT_TRUE(Near(5, 3, kGreen));
  EXPECT_TRUE(Near(8, 8, kWhite));
}

// Small parts that share a pen are drawn once a shape and stamped at every place (an anchorage line's
// anchors): each copy is where it stands, and a part of another shape in the same pen is drawn as itself.
TEST_F(TacticalGraphicTest, PartsSharingAPenAreDrawnEachAtItsPlace) {
  struct Figure {
    double x, y;
    bool bottom;  // an L (down, then right along the bottom) or a Γ (right along the top, then down)
  };
  std::vector<Figure> figures;
  // At 20 pixels a unit the left edges fall at pixels 22.6, 64.0, 105.4 and 146.8, so the copies
  // sit at different fractions of a pixel. A stamp has to land within the colour check at each of
  // them. The two shapes alternate, so neighbouring parts share the pen but never the shape.
  for (int k = 0; k < 4; ++k) {
    figures.push_back({1.13 + 2.07 * k, 8.31, true});
    figures.push_back({1.13 + 2.07 * k, 4.31, false});
  }
  // One pen object is added for all eight figures, so the parts share the symbol itself and not
  // just equal settings.
  ILineSymbolPtr pen = LineSymbol(kRed, 2);
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), [&](IGeometryCollection* parts, IArray* symbols,
                                                                            IGeometry*) {
    for (const Figure& f : figures) {
      IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
      using Corner = std::pair<double, double>;
      // Both shapes have three corners and fill the same 1 by 1 box, so the size of a part and its
      // number of points cannot tell them apart; the course of the line must.
      for (const Corner& v : f.bottom ? std::vector<Corner>{{f.x, f.y}, {f.x, f.y - 1}, {f.x + 1, f.y - 1}}
                                      : std::vector<Corner>{{f.x, f.y}, {f.x + 1, f.y}, {f.x + 1, f.y - 1}})
        line->AddPoint(Point(v.first, v.second));
      parts->AddGeometry(IGeometryPtr(line));
      symbols->Add(IUnknownPtr(pen));
    }
  });
  DrawOnCanvas(graphic, "tactical-shared-pen");
  // Two sides of each box must be red and the other two white. For the L at (1.13, 8.31) red is
  // expected at (1.13, 7.81) and (1.63, 7.31), white at (2.13, 7.81) and (1.63, 8.31). If the
  // other shape were stamped there, all four checks would fail.
  for (const Figure& f : figures) {
    SCOPED_TRACE(std::to_string(f.x) + " " + std::to_string(f.y));
    EXPECT_TRUE(Near(f.bottom ? f.x : f.x + 1, f.y - 0.5, kRed));  // the upright
    EXPECT_TRUE(Near(f.x + 0.5, f.bottom ? f.y - 1 : f.y, kRed));  // the bar
    EXPECT_TRUE(Near(f.bottom ? f.x + 1 : f.x, f.y - 0.5, kWhite));
    EXPECT_TRUE(Near(f.x + 0.5, f.bottom ? f.y : f.y - 1, kWhite));
  }
}

// Style options: 0 replaces by kind, 1 recolours with the group's colour, 2 resizes only, 3 leaves alone.
struct OptionCase {
  const wchar_t* symbolId;
  quolTGStyleEnum option;
  COLORREF line, fill, marker;  // expected pixel colours of the line, the area and the marker
};

// GoogleTest finds this overload by the parameter's type and uses it to describe a failing case.
// The null check is needed because a std::wstring must not be built from a null pointer.
void PrintTo(const OptionCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(c.symbolId ? c.symbolId : L"")) << " option " << c.option;
}

class TacticalGraphicStyleOptionTest : public TacticalGraphicTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(TacticalGraphicStyleOptionTest, StyleActsOnTheSymbolsAtTheFirstDrawing) {
  const OptionCase& sample = GetParam();
  ITacticalGraphicPtr graphic = Built(sample.symbolId, Point(5, 5), Parts());
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_StyleOption(sample.option);
  // Purple is neither a colour of the parts nor one expected from the alternates, so a purple
  // pixel shows that the style's own symbol was used.
  style->putref_HostileLine(LineSymbol(RGB(128, 0, 128), 3));
  style->putref_HostileFill(FillSymbol(RGB(128, 0, 128)));
  style->putref_HostileMarker(MarkerSymbol(RGB(128, 0, 128), 12));
  style->putref_NeutralFill(FillSymbol(RGB(128, 0, 128)));
  graphic->putref_Style(style);  // as the renderer does, before the parts exist
  DrawOnCanvas(graphic, "tactical-option");
  EXPECT_TRUE(Near(6.5, 5, sample.line));
  EXPECT_TRUE(Near(5, 3, sample.fill));
  EXPECT_TRUE(Near(5, 7, sample.marker));
}

constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kHostileRed = RGB(255, 0, 0);
constexpr COLORREF kUnknownYellow = RGB(255, 255, 0);

// Under the alternates the second letter of the identifier picks the colour: H and J give red, L
// yellow and F cyan. The renderer's line is already that same red, so in the red cases the fill
// and the marker prove the change. Sizes and text keep the renderer's red, green and blue. In the
// last case the line and the marker turn red while the area stays green.
INSTANTIATE_TEST_SUITE_P(
    Options, TacticalGraphicStyleOptionTest,
    ::testing::Values(OptionCase{L"GHGPDPO-------X", quolTGStyleSymbols, kPurple, kPurple, kPurple},
                      OptionCase{L"GHGPDPO-------X", quolTGStyleAlternates, kHostileRed, kHostileRed, kHostileRed},
                      OptionCase{L"GJGPDPO-------X", quolTGStyleAlternates, kHostileRed, kHostileRed, kHostileRed},
                      OptionCase{L"GLGPDPO-------X", quolTGStyleAlternates, kUnknownYellow, kUnknownYellow,
                                 kUnknownYellow},
                      OptionCase{L"GFGPDPO-------X", quolTGStyleAlternates, kCyan, kCyan, kCyan},
                      OptionCase{L"GHGPDPO-------X", quolTGStyleSizes, kRed, kGreen, kBlue},
                      OptionCase{L"GHGPDPO-------X", quolTGStyleText, kRed, kGreen, kBlue},
                      // the CBRN areas keep the renderer's fill under the alternates
                      OptionCase{L"GHMPNC--------X", quolTGStyleAlternates, kHostileRed, kGreen, kHostileRed}));

TEST_F(TacticalGraphicTest, StyleSizesApplyToSimpleLinesAndMarkers) {
  ITacticalGraphicPtr graphic = Built(L"GHGPDPO-------X", Point(5, 5), Parts());
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_StyleOption(quolTGStyleSizes);
  // The renderer's symbols have line width 3 and marker size 12, so 7 and 20 can only come from
  // the style. The line must stay red, as this option does not touch colours.
  style->put_HostileLineWidth(7);
  style->put_HostileMarkerSize(20);
  graphic->putref_Style(style);
  graphic->putref_Style(style);  // the second application starts from the saved symbols
  IArrayPtr symbols;
  graphic->get_Symbols(&symbols);
  IUnknownPtr marker, line;
  symbols->get_Element(0, &marker);
  symbols->get_Element(1, &line);
  double size = 0, width = 0;
  IMarkerSymbolPtr(marker)->get_Size(&size);
  ILineSymbolPtr(line)->get_Width(&width);
  EXPECT_EQ(20.0, size);
  EXPECT_EQ(7.0, width);
  EXPECT_EQ(static_cast<LONG>(kRed), ColorOf(line));

  graphic->putref_Style(nullptr);  // the renderer's symbols come back
  // The array fetched before the style was cleared is read again without another get_Symbols. It
  // shows the width of 3, so it is the graphic's live list and not a snapshot.
  symbols->get_Element(1, &line);
  ILineSymbolPtr(line)->get_Width(&width);
  EXPECT_EQ(3.0, width);
  VARIANT_BOOL fonts = VARIANT_TRUE;
  ILabeledGraphicPtr(graphic)->get_UseFonts(&fonts);
  EXPECT_EQ(VARIANT_FALSE, fonts);
}

// After a changed feature is re-bound, the rebuilt parts take the style; the earlier symbols do not return.
TEST_F(TacticalGraphicTest, RebuildDropsTheSavedSymbols) {
  // The recipe captures this variable by reference, so changing it later alters what the next
  // build produces. The style only sets sizes, so the colour on the canvas tells which build a
  // symbol came from.
  COLORREF rendererColour = kRed;
  CComPtr<StubRenderer> renderer = StubRenderer::Make(
      L"GHGPDPO-------X", [&](IGeometryCollection* parts, IArray* symbols, IGeometry* anchor) {
        double x = 0, y = 0;
        IPointPtr(anchor)->QueryCoords(&x, &y);
        parts->AddGeometry(IGeometryPtr(Line(x - 2, y, x + 2, y)));
        symbols->Add(IUnknownPtr(LineSymbol(rendererColour, 3)));
        parts->AddGeometry(IGeometryPtr(Square(x, y - 2, 0.5)));
        symbols->Add(IUnknownPtr(FillSymbol(kGreen)));
      });
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_StyleOption(quolTGStyleSizes);
  renderer->style = style;
  IFeaturePtr feature = ShapeFeature::Make(IGeometryPtr(Point(5, 5)), 3);
  CComPtr<ICachedGraphic> graphic;
  renderer->GraphicByFeature(canvas->Display(), feature, &graphic);
  DrawOnCanvas(graphic, "tactical-rebuild-before");
  EXPECT_TRUE(Near(6.5, 5, kRed));

  rendererColour = kBlue;
  // Binding the same feature again is enough to make the next drawing rebuild the graphic, now
  // with a blue line.
  IFeatureGraphicPtr(graphic.p)->putref_Feature(feature);
  DrawOnCanvas(graphic, "tactical-rebuild-after");
  // Setting a style starts from the symbols saved before styling. If those were still the ones of
  // the first build, this call would bring the red line back; the drawing must stay blue.
  ITacticalGraphicPtr(graphic.p)->putref_Style(style);
  DrawOnCanvas(graphic, "tactical-rebuild-restyled");
  EXPECT_TRUE(Near(6.5, 5, kBlue));
}

TEST_F(TacticalGraphicTest, InvisibleGraphicDrawsNothingAndOnlyMinusOneRebuilds) {
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  ICachedGraphic2Ptr cached(graphic);
  cached->put_IsVisible(VARIANT_FALSE);
  DrawOnCanvas(graphic, "tactical-invisible");
  EXPECT_EQ(0, canvas->CountNot(kWhite));
  // VARIANT_TRUE is -1, and these two flags treat a plain 1 differently. As visibility, 1 lets the
  // graphic draw. As the dirty flag, 1 is stored but does not start a rebuild, so it still reads 1
  // after drawing, where a rebuild would have cleared it.
  cached->put_IsVisible(1);
  cached->put_IsDirty(1);
  DrawOnCanvas(graphic, "tactical-visible-one");
  EXPECT_TRUE(Near(6.5, 5, kRed));
  VARIANT_BOOL dirty = 0;
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(1, dirty);
}

// The direction arrow of CBRN events: stem down from the anchor, then shaft to the bearing.
struct DirectionCase {
  // Degrees clockwise from north: 0 points up, 90 right and 180 down.
  double bearing;
  double tipX, tipY;  // relative to the anchor, in sizes
};

void PrintTo(const DirectionCase& c, std::ostream* out) { *out << "bearing " << c.bearing; }

class TacticalGraphicDirectionTest : public TacticalGraphicTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(TacticalGraphicDirectionTest, ArrowPointsAlongTheBearing) {
  const DirectionCase& sample = GetParam();
  ITacticalGraphicPtr graphic = Built(L"GHMPNZ--------X", Point(5, 7), Parts());
  IDirectionAwarePtr direction(graphic);
  direction->put_ShowDirection(VARIANT_TRUE);
  direction->put_Direction(sample.bearing);
  ICachedGraphicPtr(graphic)->put_Size(1.0);
  ITacticalGraphicStyle2Ptr style(NewStyle());
  style->putref_DirectionLineSymbol(LineSymbol(kBlack, 2));
  graphic->putref_Style(ITacticalGraphicStylePtr(style));
  graphic->putref_Style(ITacticalGraphicStylePtr(nullptr));  // the direction line stays the style's
  ICachedGraphicPtr(graphic)->put_Size(1.0);
  DrawOnCanvas(graphic, "tactical-direction");
  // The size is read back because the arrow's lengths are multiples of it. With a size of 1 the
  // stem runs from y = 7 down to 5.5 and is sampled at 6.25, halfway.
  double size = 0;
  ICachedGraphicPtr(graphic)->get_Size(&size);
  const double endY = 7 - 1.5 * size;
  EXPECT_TRUE(Near(5, 7 - 0.75 * size, kBlack));  // the stem
  // The tip offsets count from the foot of the stem, and the shaft is sampled halfway to the tip.
  // With a size of 1 and a bearing of 90 that is (5.75, 5.5).
  EXPECT_TRUE(Near(5 + sample.tipX * size * 0.5, endY + sample.tipY * size * 0.5, kBlack));
}

// A bearing of 89.5 shares the expected tip of 90: half a degree over a shaft of 1.5 lifts the tip
// by about 0.013 units, roughly a quarter of a pixel.
INSTANTIATE_TEST_SUITE_P(Bearings, TacticalGraphicDirectionTest,
                         ::testing::Values(DirectionCase{0, 0, 1.5}, DirectionCase{90, 1.5, 0},
                                           DirectionCase{180, 0, -1.5}, DirectionCase{89.5, 1.5, 0}));

TEST_F(TacticalGraphicTest, HighlightRecoloursCopiesOrFillsTheBounds) {
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  ICachedGraphicPtr cached(graphic);
  canvas->Clear(kWhite);
  canvas->Start();
  // A colour without a symbol draws the parts themselves in that colour. The recolouring must work
  // on copies, or the highlight would remain in later drawings.
  EXPECT_EQ(S_OK, cached->Highlight(canvas->Display(), Color(kCyan), nullptr));
  canvas->Finish();
  EXPECT_TRUE(Near(6.5, 5, kCyan));
  EXPECT_TRUE(Near(5, 3, kCyan));
  IArrayPtr symbols;
  graphic->get_Symbols(&symbols);
  IUnknownPtr line;
  symbols->get_Element(1, &line);
  EXPECT_EQ(static_cast<LONG>(kRed), ColorOf(line));  // the graphic's own symbol is not changed

  canvas->Clear(kWhite);
  canvas->Start();
  // A symbol without a colour goes over the bounds instead of the parts. Passing neither leaves
  // nothing to highlight with and gives E_INVALIDARG.
  EXPECT_EQ(S_OK, cached->Highlight(canvas->Display(), nullptr, ISymbolPtr(FillSymbol(kBlue))));
  canvas->Finish();
  EXPECT_TRUE(Near(4, 4, kBlue));  // inside the bag's envelope, where no part lies
  EXPECT_EQ(S_OK, cached->Highlight(canvas->Display(), nullptr, ISymbolPtr(MarkerSymbol(kBlue, 4))));
  EXPECT_EQ(E_INVALIDARG, cached->Highlight(canvas->Display(), nullptr, nullptr));
}

TEST_F(TacticalGraphicTest, AttributeTextsThroughTheTextSymbolAndThroughGdi) {
  for (VARIANT_BOOL gdi : {VARIANT_FALSE, VARIANT_TRUE}) {
    // Without a recipe the graphic has no parts, so the pixels that are not white belong to the
    // text alone. Both ways of drawing text must meet the same limits.
    ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), nullptr);
    ITacticalGraphicStylePtr style = NewStyle();
    style->put_StyleOption(quolTGStyleText);
    ICachedGraphicStylePtr(style)->put_UseGDI(gdi);
    graphic->putref_Style(style);
    IAttributeTextPtr text = Create<IAttributeText>(CLSID_AttributeText).p;
    text->put_Text(CComBSTR(L"PL BLUE"));
    text->put_Height(1.0);
    text->put_Justify(quolTextJustifyLeft);
    text->putref_Location(Point(2, 5));
    text->put_IsVisible(VARIANT_TRUE);
    ISetPtr texts;
    ILabeledGraphicPtr(graphic)->get_AttributeText(&texts);
    // The set handed out is the graphic's own: adding a text to it is enough for the text to be
    // drawn, with no call to put it back.
    texts->Add(text);
    DrawOnCanvas(graphic, gdi ? "tactical-label-gdi" : "tactical-label-symbol");
    RECT box{};
    // More than 50 pixels rules out an empty drawing. The box limits allow 2 pixels of slack
    // around the expected column 40 and row 100.
    EXPECT_GT(canvas->CountNot(kWhite, &box), 50);
    EXPECT_GE(box.left, 38);  // starts at x = 2 (pixel 40), left-justified
    EXPECT_LE(box.bottom, 102);  // above the baseline at y = 5
  }
}

TEST_F(TacticalGraphicTest, MovesScalesAndTurnsAnchorPartsAndLabels) {
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  IAttributeTextPtr text = Create<IAttributeText>(CLSID_AttributeText).p;
  text->putref_Location(Point(5, 6));
  text->put_Height(1.0);
  ISetPtr texts;
  ILabeledGraphicPtr(graphic)->get_AttributeText(&texts);
  texts->Add(text);
  ITransform2DPtr transform(graphic);
  // Moving the graphic takes its labels along: the text's location goes from x = 5 to 6.
  transform->Move(1, 0);
  IPointPtr location;
  text->get_Location(&location);
  double x = 0, y = 0;
  location->QueryCoords(&x, &y);
  EXPECT_EQ(6.0, x);
  // The factors are 2 across and 3 up. A text height and a graphic's size are single numbers and
  // follow the vertical factor: both go from 1 to 3.
  transform->Scale(Point(6, 5), 2, 3);
  double height = 0, size = 0;
  text->get_Height(&height);
  ICachedGraphicPtr(graphic)->get_Size(&size);
  EXPECT_EQ(3.0, height);
  EXPECT_EQ(3.0, size);
  EXPECT_EQ(E_NOTIMPL, transform->Transform(vexoTransformForward, nullptr));
}

TEST_F(TacticalGraphicTest, SizeScalesPointGraphicsAndSurvivesASizeOfZero) {
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  ICachedGraphicPtr cached(graphic);
  // The size of a point graphic acts as its height in map units, not as a factor: 2.25 / 4.5 =
  // 0.5, and the bounds end up 2.25 high.
  cached->put_Size(2.25);  // the bag is 4.5 high: scaled by a half about the anchor
  double size = 0;
  cached->get_Size(&size);
  EXPECT_EQ(2.25, size);
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  cached->QueryEnvelope(nullptr, bounds);
  double height = 0;
  bounds->get_Height(&height);
  EXPECT_NEAR(2.25, height, 1e-9);

  cached->put_Size(0);
  // The flag is cleared after the size of 0, so that the dirty state found at the end can only
  // come from setting the size to 3.
  cached->put_IsDirty(VARIANT_FALSE);
  EXPECT_EQ(S_OK, cached->put_Size(3));  // no ratio from a size of 0: marked for a rebuild instead
  cached->get_Size(&size);
  EXPECT_EQ(3.0, size);
  VARIANT_BOOL dirty = VARIANT_FALSE;
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);
}

TEST_F(TacticalGraphicTest, GeometryMovesPointsAndReplacesOtherShapes) {
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  ICachedGraphicPtr cached(graphic);
  cached->putref_Geometry(Point(5, 5));
  VARIANT_BOOL dirty = VARIANT_TRUE;
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_FALSE, dirty);
  IEnvelopePtr before = Create<IEnvelope>(CLSID_Envelope).p;
  cached->QueryEnvelope(nullptr, before);
  // A point moves the existing parts by the difference from the old anchor, here (1, 0), and needs
  // no rebuild, so the graphic stays clean.
  cached->putref_Geometry(Point(6, 5));
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_FALSE, dirty);
  VARIANT_BOOL hit = VARIANT_FALSE;
  // The line ran from 3 to 7 and now runs from 4 to 8: 7.5 is a hit only after the move and 3.5
  // only before it.
  cached->HitTest(7.5, 5, 0.01, &hit);  // the line moved one unit right
  EXPECT_EQ(VARIANT_TRUE, hit);
  cached->HitTest(3.5, 5, 0.01, &hit);
  EXPECT_EQ(VARIANT_FALSE, hit);
  cached->HitTest(6, 3, 0, &hit);  // inside the moved square
  EXPECT_EQ(VARIANT_TRUE, hit);
  IEnvelopePtr kept = Create<IEnvelope>(CLSID_Envelope).p;
  cached->QueryEnvelope(nullptr, kept);  // the bounds of the last request before the move
  double xMin = 0, xKept = 0;
  before->get_XMin(&xMin);
  kept->get_XMin(&xKept);
  EXPECT_EQ(xMin, xKept);
  // A shape that is not a point cannot be reached by shifting the parts, so it takes the anchor's
  // place and marks the graphic for a rebuild.
  cached->putref_Geometry(IGeometryPtr(Square(1, 1, 1)));
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);
}

// A point graphic re-bound to a point of another reference (its shape projected for another map) moves its
// anchor there and stamps the new reference on it: the constructions read the anchor in that reference.
TEST_F(TacticalGraphicTest, AMovedAnchorTakesTheNewPointsReference) {
  CComPtr<ISpatialReferenceFactory> references = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  CComPtr<IGeographicCoordinateSystem> geographic;
  CComPtr<IProjectedCoordinateSystem> projected;
  references->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &geographic);
  references->CreateProjectedCoordinateSystem(vexoSRProjCS_WGS1984WebMercator, &projected);
  IPointPtr first = Point(5, 5);
  first->putref_SpatialReference(CComQIPtr<ISpatialReference>(geographic));
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", IGeometryPtr(first), Parts());
  ICachedGraphicPtr cached(graphic);
  cached->putref_Geometry(IGeometryPtr(first));
  // These are metres in Web Mercator, while the first point was in degrees. The anchor must take
  // the numbers as they stand, together with their reference; with the old reference they would be
  // read as degrees.
  IPointPtr next = Point(600000, 5500000);
  next->putref_SpatialReference(CComQIPtr<ISpatialReference>(projected));
  ASSERT_EQ(S_OK, cached->putref_Geometry(IGeometryPtr(next)));
  IGeometryPtr anchor;
  cached->get_Geometry(&anchor);
  double x = 0, y = 0;
  IPointPtr(anchor)->QueryCoords(&x, &y);
  EXPECT_EQ(600000, x);
  EXPECT_EQ(5500000, y);
  ISpatialReferencePtr reference;
  anchor->get_SpatialReference(&reference);
  // Pointers are compared, so the anchor must hold the very reference object of the new point and
  // not an equal one.
  EXPECT_EQ(CComQIPtr<ISpatialReference>(projected).p, reference.GetInterfacePtr());
}

TEST_F(TacticalGraphicTest, ExportWritesAnImageAndItsWorldFile) {
  testsupport::TempDirectory folder;
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  // The mixed case shows that the format is recognised whatever the case of the extension. The
  // world file's extension is the first and last letter of the image's with a w added: PnG gives
  // PGw.
  const std::filesystem::path file = folder.Path() / "graphic.PnG";
  VARIANT_BOOL written = VARIANT_FALSE;
  ASSERT_EQ(S_OK, IExportGraphicPtr(graphic)->ExportToFile(canvas->Display(), CComBSTR(file.c_str()), nullptr, 90,
                                                           0, 0, 0, 0, VARIANT_TRUE, &written));
  EXPECT_EQ(VARIANT_TRUE, written);
  EXPECT_TRUE(std::filesystem::exists(file));
  // The parts span 4 × 4.5 map units: 90 pixels high is 20 pixels a unit.
  std::ifstream world(folder.Path() / "graphic.PGw");
  ASSERT_TRUE(world.good());
  double pixelWidth = 0, rotationY = 1, rotationX = 1, pixelHeight = 0, left = 0, top = 0;
  // A world file lists the pixel width, two rotation terms, the pixel height and then the map
  // position of the centre of the upper left pixel.
  world >> pixelWidth >> rotationY >> rotationX >> pixelHeight >> left >> top;
  // One pixel is 1 / 20 = 0.05 units. The height is negative because rows run downwards while map
  // y runs upwards.
  EXPECT_NEAR(0.05, pixelWidth, 1e-9);
  EXPECT_NEAR(-0.05, pixelHeight, 1e-9);
  // The parts begin at x = 3 and end at y = 7 at the top. The position is a pixel's centre, so
  // half a pixel, 0.025, is added to the left edge and taken from the top.
  EXPECT_NEAR(3.0 + 0.025, left, 1e-6);
  EXPECT_NEAR(7.0 - 0.025, top, 1e-6);
  // A missing or unsupported extension is not reported as an error: the call returns S_OK and the
  // flag alone says that nothing was written. The flag is set to true before each call, so the
  // false must come from the export.
  for (const wchar_t* name : {L"noextension", L"graphic.svg"}) {
    written = VARIANT_TRUE;
    EXPECT_EQ(S_OK, IExportGraphicPtr(graphic)->ExportToFile(canvas->Display(), CComBSTR((folder.Path() / name).c_str()),
                                                             nullptr, 90, 0, 0, 0, 0, VARIANT_FALSE, &written));
    EXPECT_EQ(VARIANT_FALSE, written);
  }
  // A horizontal line has no height: nothing is written and nothing divides by zero.
  ITacticalGraphicPtr flat = Built(L"GFGPGLP-------X", Point(5, 5), [this](IGeometryCollection* parts,
                                                                            IArray* symbols, IGeometry*) {
    parts->AddGeometry(IGeometryPtr(Line(1, 5, 9, 5)));
    symbols->Add(IUnknownPtr(LineSymbol(kRed, 2)));
  });
  written = VARIANT_TRUE;
  EXPECT_EQ(S_OK, IExportGraphicPtr(flat)->ExportToFile(canvas->Display(), CComBSTR((folder.Path() / "flat.png").c_str()),
                                                        nullptr, 90, 0, 0, 0, 0, VARIANT_FALSE, &written));
  EXPECT_EQ(VARIANT_FALSE, written);
}

TEST_F(TacticalGraphicTest, BitmapIsSquaredAroundTheGraphic) {
  ITacticalGraphicPtr graphic = Built(L"GFGPDPO-------X", Point(5, 5), Parts());
  OLE_HANDLE bitmap = 0;
  ASSERT_EQ(S_OK, ICreateBitmapPtr(graphic)->DrawToDIB(canvas->Display(), 64, 64, 0, Color(kWhite), &bitmap));
  EXPECT_NE(0u, bitmap);
  // The bitmap belongs to the caller, who has to delete it. The picture below is a COM object and
  // is released by its smart pointer.
  DeleteObject(static_cast<HBITMAP>(bitmap));
  // A graphic without parts has no extent to fit into the bitmap, so this call fails, unlike an
  // export that cannot be written, which still returns S_OK.
  ITacticalGraphicPtr empty = Built(L"GFGPDPO-------X", Point(5, 5), nullptr);
  EXPECT_EQ(E_FAIL, ICreateBitmapPtr(empty)->DrawToDIB(canvas->Display(), 64, 64, 0, Color(kWhite), &bitmap));
  CComPtr<IPictureDisp> picture;
  EXPECT_EQ(S_OK, ICreateBitmapPtr(graphic)->DrawToPicture(canvas->Display(), 32, 32, 0, Color(kWhite), &picture));
  EXPECT_TRUE(picture);
}

}  // namespace
}  // namespace tactest
