// Host symbols selected on the GL display: each kind taken apart into its current-symbol members, the
// others left as they were.
#include "host/display/DisplayClassIds.h"
#include "platform/ole/OleFont.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "tests/host/globe/GlobeTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;

// Each test builds a host symbol, passes it to the display through SetSymbol and reads the
// resulting members back from the concrete object. No drawing context is set up and nothing is
// drawn, so only the taking apart of symbols is tested. A test that selects twice does so on one
// display, so members the second symbol leaves alone still show the first one's values. The
// stipple tests reuse this fixture with a table of patterns.
class GLDisplaySymbolTest : public cartotest::CartoTest {
 protected:
  void SetUp() override {
    CartoTest::SetUp();
    Register({"halvocore.so"});
    ASSERT_EQ(S_OK, CComObject<halvo::GLDisplay3D>::CreateInstance(&displayObject));
    // A new CComObject starts with no references; this assignment takes the one that keeps it
    // alive.
    display = displayObject;
  }
  void TearDown() override {
    // Drops the owning reference before the base class tears down; displayObject is not reset and
    // must not be used after this.
    display.Release();
    CartoTest::TearDown();
  }
  // The alpha travels in the colour's transparency and is read back as the alpha of the display's
  // colours.
  static CComPtr<IRgbColor> Colour(LONG red, LONG green, LONG blue, BYTE alpha) {
    CComPtr<IRgbColor> colour = Create<IRgbColor>(CLSID_RgbColor);
    colour->put_Red(red);
    colour->put_Green(green);
    colour->put_Blue(blue);
    colour->put_Transparency(alpha);
    return colour;
  }
  // An object without ISymbol arrives at SetSymbol as null; the temporary holds its reference
  // until the call returns.
  HRESULT Select(IUnknown* symbol) { return display->SetSymbol(CComQIPtr<ISymbol>(symbol)); }

  // Not owning: valid only while display holds its reference. It gives access to the
  // current-symbol members.
  CComObject<halvo::GLDisplay3D>* displayObject = nullptr;
  CComPtr<IDisplay> display;
};

TEST_F(GLDisplaySymbolTest, AMarkerKeepsItsColourSizeAndAnAlphaOfAtMostThirty) {
  CComPtr<IMarkerSymbol> marker = Create<IMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Color(Colour(10, 20, 30, 255));
  marker->put_Size(17);
  ASSERT_EQ(S_OK, Select(marker));
  auto c = displayObject->MarkerColour();
  EXPECT_EQ(10, c.red);
  EXPECT_EQ(20, c.green);
  EXPECT_EQ(30, c.blue);
  // The alpha is the smaller of the symbol's and 30: 255 becomes 30, while 12 below stays 12.
  EXPECT_EQ(30, c.alpha);
  EXPECT_EQ(17, displayObject->MarkerPointSize());
  marker->put_Color(Colour(10, 20, 30, 12));
  Select(marker);
  EXPECT_EQ(12, displayObject->MarkerColour().alpha);
  EXPECT_EQ(255, displayObject->LineColour().red) << "the line members are untouched";
}

TEST_F(GLDisplaySymbolTest, NothingOrAnUnknownKindIsRefusedAndChangesNothing) {
  EXPECT_EQ(E_FAIL, display->SetSymbol(nullptr));
  CComPtr<IUnknown> other = Create<IUnknown>(CLSID_RgbColor);
  // Select would query for ISymbol and pass null, repeating the case above. The cast delivers a
  // non-null object of another kind, on which only IUnknown's methods may be called.
  EXPECT_EQ(E_FAIL, display->SetSymbol(reinterpret_cast<ISymbol*>(other.p)));
  // 24 is the marker size before any symbol is selected.
  EXPECT_EQ(24.0, displayObject->MarkerPointSize());
}

struct PatternCase {
  double mark, gap;
  unsigned short stipple;
};
class GLDisplayStippleTest : public GLDisplaySymbolTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(GLDisplayStippleTest, ACartographicLinesFirstPatternElementBecomesTheStipple) {
  CComPtr<ICartographicLineSymbol> line = Create<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  CComPtr<ITemplate> pattern = Create<ITemplate>(CLSID_Template);
  pattern->AddPatternElement(GetParam().mark, GetParam().gap);
  // On its own this element would give 0x00FF, which only the 1, 1 case expects.
  pattern->AddPatternElement(9, 9);  // later elements play no part
  CComQIPtr<ILineProperties>(line)->putref_Template(pattern);
  ASSERT_EQ(S_OK, Select(line));
  // Stippling is on for every pattern, even where the mask comes out solid or empty.
  EXPECT_TRUE(displayObject->UseStipple());
  EXPECT_EQ(GetParam().stipple, displayObject->LineStipple());
}

// The mark's share of 16 bits, rounded up, fills the mask from the low end: 3 to 1 gives 12 bits,
// 0x0FFF; 1 to 2 gives 5.33, so six bits, 0x003F. With both lengths zero there is no ratio and the
// line is solid.
INSTANTIATE_TEST_SUITE_P(Patterns, GLDisplayStippleTest,
                         ::testing::Values(PatternCase{1, 1, 0x00FF}, PatternCase{3, 1, 0x0FFF},
                                           PatternCase{1, 3, 0x000F}, PatternCase{2, 1, 0x07FF},
                                           PatternCase{1, 2, 0x003F}, PatternCase{5, 3, 0x03FF},
                                           PatternCase{15, 1, 0x7FFF}, PatternCase{4, 0, 0xFFFF},
                                           PatternCase{0, 4, 0x0000}, PatternCase{0, 0, 0xFFFF}));

TEST_F(GLDisplaySymbolTest, AMultiLayerLineDashesAsItsStrokeLayerDoes) {
  // As the gallery's decoy line: one dashed cartographic layer.
  auto dashedLayer = [] {
    CComPtr<ICartographicLineSymbol> line = Create<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
    CComPtr<ITemplate> pattern = Create<ITemplate>(CLSID_Template);
    pattern->AddPatternElement(3, 1);
    CComQIPtr<ILineProperties>(line)->putref_Template(pattern);
    return line;
  };
  CComPtr<IMultiLayerLineSymbol> decoy = Create<IMultiLayerLineSymbol>(CLSID_MultiLayerLineSymbol);
  decoy->AddLayer(CComQIPtr<ILineSymbol>(dashedLayer()));
  ASSERT_EQ(S_OK, Select(decoy));
  EXPECT_TRUE(displayObject->UseStipple());
  EXPECT_EQ(0x0FFF, displayObject->LineStipple());

  // A marker line's template spaces its markers: the stroke under them stays solid.
  CComPtr<IMarkerLineSymbol> markers = Create<IMarkerLineSymbol>(CLSID_MarkerLineSymbol);
  CComPtr<ITemplate> spacing = Create<ITemplate>(CLSID_Template);
  spacing->AddPatternElement(1, 3);
  CComQIPtr<ILineProperties>(markers)->putref_Template(spacing);
  CComPtr<ICartographicLineSymbol> solid = Create<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  CComPtr<IMultiLayerLineSymbol> fence = Create<IMultiLayerLineSymbol>(CLSID_MultiLayerLineSymbol);
  fence->AddLayer(CComQIPtr<ILineSymbol>(markers));
  fence->AddLayer(CComQIPtr<ILineSymbol>(solid));
  ASSERT_EQ(S_OK, Select(fence));
  // The marker line's 1 to 3 template would have given 0x000F. The decoy left stippling on, so
  // this selection must also turn it off.
  EXPECT_FALSE(displayObject->UseStipple());

  // A dashed simple layer gives its style.
  CComPtr<ISimpleLineSymbol> simple = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  simple->put_Style(vexoSLSDot);
  CComPtr<IMultiLayerLineSymbol> dotted = Create<IMultiLayerLineSymbol>(CLSID_MultiLayerLineSymbol);
  dotted->AddLayer(CComQIPtr<ILineSymbol>(simple));
  ASSERT_EQ(S_OK, Select(dotted));
  EXPECT_EQ(vexoSLSDot, displayObject->LineStyle());
}

TEST_F(GLDisplaySymbolTest, ASimpleLineAfterAStippledOneDrawsSolidAndKeepsItsStyle) {
  CComPtr<ISimpleLineSymbol> dashed = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  dashed->put_Style(vexoSLSDash);
  dashed->put_Width(3);
  Select(dashed);
  EXPECT_EQ(vexoSLSDash, displayObject->LineStyle());
  EXPECT_EQ(3, displayObject->LineWidth());
  CComPtr<ICartographicLineSymbol> plain = Create<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  // Without a template there is no pattern to turn into a stipple.
  CComQIPtr<ILineProperties>(plain)->putref_Template(nullptr);
  ASSERT_EQ(S_OK, Select(plain)) << "a missing template is logged, not refused";
  EXPECT_FALSE(displayObject->UseStipple());
  EXPECT_EQ(vexoSLSDash, displayObject->LineStyle()) << "only a simple line sets the style";
}

TEST_F(GLDisplaySymbolTest, AFillWithoutOutlineOutlinesInItsOwnColourAndAMultiLayerFillIsHollowBlack) {
  CComPtr<ISimpleFillSymbol> fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  CComQIPtr<IFillSymbol>(fill)->put_Color(Colour(200, 100, 50, 20));
  // With no outline to read, the line colour has to come from the fill, alpha included.
  CComQIPtr<IFillSymbol>(fill)->put_Outline(nullptr);
  fill->put_Style(vexoSFSCross);
  ASSERT_EQ(S_OK, Select(fill));
  auto f = displayObject->FillColour(), l = displayObject->LineColour();
  EXPECT_EQ(200, f.red);
  EXPECT_EQ(20, f.alpha);
  EXPECT_EQ(200, l.red);
  EXPECT_EQ(100, l.green);
  EXPECT_EQ(20, l.alpha);
  EXPECT_EQ(vexoSFSCross, displayObject->FillStyle());

  CComPtr<IFillSymbol> layers = Create<IFillSymbol>(CLSID_MultiLayerFillSymbol);
  ASSERT_EQ(S_OK, Select(layers));
  // f is a copy taken from the first fill, so it is read again.
  f = displayObject->FillColour();
  EXPECT_EQ(0, f.red);
  EXPECT_EQ(30, f.alpha);
  EXPECT_EQ(vexoSFSNull, displayObject->FillStyle());
  // Starts at a value other than the expected one, so a getter that writes nothing fails the test.
  vexoGLDisplayFillOption option = vexoGLDisplayFillGradientLighter;
  CComQIPtr<IGLDisplay3D>(display)->get_FillOption(&option);
  EXPECT_EQ(vexoGLDisplayFillSimple, option);
}

TEST_F(GLDisplaySymbolTest, ATextKeepsItsFullAlphaSizeAngleAndItsOwnFont) {
  CComPtr<ITextSymbol> text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Color(Colour(1, 2, 3, 255));
  text->put_Size(14);
  text->put_Angle(30);
  ASSERT_EQ(S_OK, Select(text));
  // Unlike a marker's, a text's alpha is not held to 30.
  EXPECT_EQ(255, displayObject->TextColour().alpha);
  EXPECT_EQ(14, displayObject->TextSize());
  EXPECT_EQ(30, displayObject->TextAngle());
  EXPECT_NE(nullptr, displayObject->TextFont());
  // The symbol's own font object is kept, not a copy: the next text symbol's font replaces it.
  CComPtr<ITextSymbol> next = Create<ITextSymbol>(CLSID_TextSymbol);
  CComPtr<IFontDisp> nextFont;
  next->get_Font(&nextFont);
  Select(next);
  // Compares addresses, so an equal copy of the font would fail.
  EXPECT_EQ(CComQIPtr<IFont>(nextFont).p, displayObject->TextFont());
}

}  // namespace
}  // namespace scenetest
