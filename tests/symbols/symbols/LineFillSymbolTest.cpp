// The military line and fill symbols: defaults and setters, the graphics the stub renderers make for them, the
// magenta stand-in for identifiers no renderer accepts, custom colours, and the boundary.
#include <cmath>
#include <limits>

#include "symbols/symbols/LineFillBase.h"
#include "tests/symbols/symbols/SymbolsTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace symboltest {
namespace {

// Runs the line and the fill symbol through one set of parameterised tests for what they share,
// and then each through tests of its own graphics. The drawing tests set the symbol on a small
// off-screen display and judge the picture by counting pixels near a colour and by the rectangle
// these cover. Magenta is the sign that no renderer took the identifier, so its presence or
// absence tells which path the drawing went. Margins are loose, so that small differences in
// rasterising do not matter.
constexpr COLORREF kSweetMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// One parameter of the shared tests. The class identifier is held by pointer and must outlive the
// test run, as the global constants do.
struct LineFillKind {
  const char* name;
  const CLSID* clsid;
  const wchar_t* defaultId;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const LineFillKind& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

const LineFillKind kLineKind{"line", &CLSID_QuolLineSymbol, L"GUTPF---------X"};
const LineFillKind kFillKind{"fill", &CLSID_QuolFillSymbol, L"GUMPOGR-------X"};

class LineFillSymbolTest : public SymbolTest, public ::testing::WithParamInterface<LineFillKind> {
 protected:
  void SetUp() override {
    // The base fixture goes first: the symbol class can be created only once its set-up is done.
    SymbolTest::SetUp();
    symbol = Make<IQuolSymbol>(*GetParam().clsid);
  }
  // IsDirty answers S_OK for changed and S_FALSE for unchanged. Both are success codes, so
  // SUCCEEDED would not tell them apart.
  bool Dirty() const { return As<IPersistStream>(symbol.p)->IsDirty() == S_OK; }
  // Saves into a stream that is thrown away, just for the TRUE that clears the dirty flag.
  void Clean() { As<IPersistStream>(symbol.p)->Save(NewStream(), TRUE); }

  CComPtr<IQuolSymbol> symbol;
};

TEST_P(LineFillSymbolTest, NewSymbolHasItsDefaults) {
  CComBSTR id;
  symbol->get_SymbolID(&id);
  EXPECT_EQ(CComBSTR(GetParam().defaultId), id);
  // The variables start with values other than the defaults, so a getter that writes nothing is
  // caught.
  quolSymbologyStyleEnum style = quolSSAPP6A;
  symbol->get_Style(&style);
  EXPECT_EQ(quolSS2525B, style);
  double textSize = 0;
  symbol->get_TextSize(&textSize);
  EXPECT_EQ(0.005, textSize);
  CComPtr<IPropertySet> labels;
  symbol->get_TextLabels(&labels);
  ASSERT_TRUE(labels);
  LONG count = -1;
  labels->get_Count(&count);
  EXPECT_EQ(0, count);
  CComBSTR uid;
  symbol->get_UID(&uid);
  EXPECT_EQ(36u, uid.Length());
  EXPECT_FALSE(Dirty());
  LONG rop = 0;
  EXPECT_EQ(E_NOTIMPL, As<ISymbol>(symbol.p)->get_ROP2(&rop));
}

TEST_P(LineFillSymbolTest, SettersNormaliseRefuseAndIgnoreAsTheyShould) {
  // An identifier shorter or longer than fifteen characters is refused and the old one stays.
  EXPECT_EQ(E_FAIL, symbol->put_SymbolID(CComBSTR(L"GUTPF---------")));
  EXPECT_EQ(E_FAIL, symbol->put_SymbolID(CComBSTR(L"GUTPF----------XX")));
  EXPECT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(GetParam().defaultId)));
  // Setting the value already held is no change, and the two refused calls must not have left a
  // mark either.
  EXPECT_FALSE(Dirty());
  // Letters are made upper case and the star becomes a hyphen before the identifier is stored.
  EXPECT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(L"gutpf*--------x")));
  CComBSTR id;
  symbol->get_SymbolID(&id);
  EXPECT_EQ(CComBSTR(L"GUTPF---------X"), id);

  Clean();
  // A negative size is ignored without an error, NaN is an error, and 0 is taken. The dirty flag
  // is what shows that the first call did nothing.
  EXPECT_EQ(S_OK, symbol->put_TextSize(-1));
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(E_FAIL, symbol->put_TextSize(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(S_OK, symbol->put_TextSize(0));
  EXPECT_TRUE(Dirty());
  double textSize = 1;
  symbol->get_TextSize(&textSize);
  EXPECT_EQ(0.0, textSize);

  CComPtr<IDispatch> sized = As<IDispatch>(symbol.p);
  double graphicSize = 0;
  // The graphic size is set through the interface of each kind rather than the shared one, so the
  // test first asks which kind it has.
  if (CComPtr<IQuolLineSymbol> line = As<IQuolLineSymbol>(symbol.p)) {
    EXPECT_EQ(S_OK, line->put_GraphicSize(0));
    EXPECT_EQ(E_FAIL, line->put_GraphicSize(std::numeric_limits<double>::quiet_NaN()));
    line->get_GraphicSize(&graphicSize);
  } else {
    CComPtr<IQuolFillSymbol> fill = As<IQuolFillSymbol>(symbol.p);
    EXPECT_EQ(S_OK, fill->put_GraphicSize(0));
    EXPECT_EQ(E_FAIL, fill->put_GraphicSize(std::numeric_limits<double>::quiet_NaN()));
    fill->get_GraphicSize(&graphicSize);
  }
  // Unlike the text size, a graphic size of 0 is ignored although the call succeeds, so the
  // default remains.
  EXPECT_EQ(0.005, graphicSize);

  Clean();
  EXPECT_EQ(E_POINTER, symbol->put_TextLabels(nullptr));
  // Another object with equal content: the setter compares the labels themselves and not the
  // pointers.
  EXPECT_EQ(S_OK, symbol->put_TextLabels(NewLabels({})));
  EXPECT_FALSE(Dirty()) << "an equal set changes nothing";
  EXPECT_EQ(S_OK, symbol->put_UID(nullptr));
  EXPECT_TRUE(Dirty());
}

TEST_P(LineFillSymbolTest, IdentifierNoRendererAcceptsIsDrawnInMagenta) {
  // The setter checks only the form, so this identifier is stored; that no renderer knows it shows
  // only when drawing.
  ASSERT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(L"GFGPXYZ-------X")));
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  display.Start();
  display.Display()->SetSymbol(As<ISymbol>(symbol.p));
  CComPtr<IPolyline> line = NewPolyline({{20, 100}, {180, 100}});
  CComPtr<IPolygon> area = NewPolygon({{40, 40}, {40, 160}, {160, 160}, {160, 40}});
  const bool isLine = As<IQuolLineSymbol>(symbol.p) != nullptr;
  if (isLine) EXPECT_EQ(S_OK, display.Display()->DrawPolyline(line));
  else EXPECT_EQ(S_OK, display.Display()->DrawPolygon(area));
  display.Finish();
  RECT magenta{};
  EXPECT_GT(CountNear(display, kSweetMagenta, &magenta, 40), 100);
  if (isLine) {
    EXPECT_NEAR(magenta.left, 20, 2);
    EXPECT_NEAR(magenta.right, 180, 2);
    EXPECT_NEAR((magenta.top + magenta.bottom) / 2.0, 100, 2);
  } else {
    EXPECT_NEAR(magenta.left, 40, 2);
    EXPECT_NEAR(magenta.bottom, 160, 2);
    // The outline alone: the inside keeps the background.
    EXPECT_EQ(kWhite, display.PixelAtMap(100, 100));
  }
  CComPtr<IGeometry> last;
  symbol->get_LastGeometry(&last);
  EXPECT_TRUE(last);

  // After the first drawing the labels hold no identifier: they stay the set that was given.
  CComPtr<IPropertySet> labels;
  symbol->get_TextLabels(&labels);
  CComVariant id;
  EXPECT_TRUE(FAILED(labels->GetProperty(CComBSTR(L"Symbol_ID"), &id)));

  testsupport::TestDisplay points(50, 50, 0, 0, 50, 50);
  points.Start();
  points.Display()->SetSymbol(As<ISymbol>(symbol.p));
  EXPECT_EQ(S_OK, As<ISymbol>(symbol.p)->Draw(NewPoint(25, 25)));
  points.Finish();
  EXPECT_EQ(0, points.CountNot(kWhite));
}

TEST_P(LineFillSymbolTest, BoundaryIsTheRectangleDrawnAndRefusesMissingArguments) {
  ASSERT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(L"GFGPXYZ-------X")));
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  CComPtr<IGeometry> shape;
  if (As<IQuolLineSymbol>(symbol.p)) shape = As<IGeometry>(NewPolyline({{20, 50}, {180, 120}}).p);
  else shape = As<IGeometry>(NewPolygon({{20, 50}, {20, 120}, {180, 120}, {180, 50}}).p);
  CComPtr<IPolygon> boundary = Make<IPolygon>(CLSID_Polygon);
  CComPtr<ISymbol> drawing = As<ISymbol>(symbol.p);
  // The device context, the transformation and the boundary are each left out in turn, and the
  // boundary must still be empty after these refusals.
  EXPECT_EQ(E_INVALIDARG, drawing->QueryBoundary(0, display.Transformation(), shape, boundary));
  EXPECT_EQ(E_INVALIDARG, drawing->QueryBoundary(display.DC(), nullptr, shape, boundary));
  EXPECT_EQ(E_INVALIDARG, drawing->QueryBoundary(display.DC(), display.Transformation(), shape, nullptr));
  VARIANT_BOOL empty = VARIANT_FALSE;
  boundary->get_IsEmpty(&empty);
  EXPECT_EQ(VARIANT_TRUE, empty);
  ASSERT_EQ(S_OK, drawing->QueryBoundary(display.DC(), display.Transformation(), shape, boundary));
  CComPtr<IPointCollection> corners = As<IPointCollection>(boundary.p);
  LONG count = 0;
  corners->get_PointCount(&count);
  // At least four, because a closed ring may repeat its first corner at the end.
  ASSERT_GE(count, 4);
  // The corners run from the upper left down, to the right and up again. The slanting line from
  // (20, 50) to (180, 120) thus gives its whole enclosing rectangle and not a strip along the
  // line.
  const double expected[4][2] = {{20, 120}, {20, 50}, {180, 50}, {180, 120}};
  for (LONG i = 0; i < 4; ++i) {
    CComPtr<IPoint> corner;
    corners->get_Point(i, &corner);
    double x = 0, y = 0;
    corner->QueryCoords(&x, &y);
    EXPECT_EQ(expected[i][0], x) << i;
    EXPECT_EQ(expected[i][1], y) << i;
  }
}

// The second function puts the kind's name into the test name in place of an index. GoogleTest
// needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, LineFillSymbolTest, ::testing::Values(kLineKind, kFillKind),
                         [](const auto& info) { return std::string(info.param.name); });

class LineFillGraphicTest : public SymbolTest {};

TEST_F(LineFillGraphicTest, LineSymbolDrawsTheRenderersGraphicWithItsCustomColourAndWidth) {
  CComPtr<IQuolSymbol> symbol = Make<IQuolSymbol>(CLSID_QuolLineSymbol);
  ASSERT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(L"GFGPGLP-------X")));
  CComPtr<IPolyline> line = NewPolyline({{20, 100}, {180, 100}});
  auto draw = [&](testsupport::TestDisplay& display) {
    display.Start();
    display.Display()->SetSymbol(As<ISymbol>(symbol.p));
    EXPECT_EQ(S_OK, display.Display()->DrawPolyline(line));
    display.Finish();
  };
  testsupport::TestDisplay plain(200, 200, 0, 0, 200, 200);
  draw(plain);
  RECT drawn{};
  EXPECT_GT(plain.CountNot(kWhite, &drawn), 100);
  EXPECT_EQ(0, CountNear(plain, kSweetMagenta, nullptr, 40)) << "a renderer accepted the phase line";
  EXPECT_NEAR(drawn.left, 20, 3);
  EXPECT_NEAR(drawn.right, 180, 3);
  // The height with the renderer's own width, measured first as the yardstick for both drawings
  // below.
  const LONG plainHeight = drawn.bottom - drawn.top;

  ASSERT_EQ(S_OK, As<ILineSymbol>(symbol.p)->put_Color(NewColour(0, 0, 255)));
  ASSERT_EQ(S_OK, As<ILineSymbol>(symbol.p)->put_Width(8));
  testsupport::TestDisplay custom(200, 200, 0, 0, 200, 200);
  draw(custom);
  RECT blue{};
  // The line is 160 pixels long, so more than 600 blue pixels need a height of about four pixels;
  // recolouring a thin line would not be enough.
  EXPECT_GT(CountNear(custom, RGB(0, 0, 255), &blue, 40), 600);
  EXPECT_GT(blue.bottom - blue.top, plainHeight + 4);

  // A width within 1e-9 of 0 counts as none.
  ASSERT_EQ(S_OK, As<ILineSymbol>(symbol.p)->put_Width(0.5e-9));
  testsupport::TestDisplay narrow(200, 200, 0, 0, 200, 200);
  draw(narrow);
  RECT narrowBlue{};
  CountNear(narrow, RGB(0, 0, 255), &narrowBlue, 40);
  // The colour still applies, but the height falls back to that of the plain drawing, with one
  // pixel to spare.
  EXPECT_LE(narrowBlue.bottom - narrowBlue.top, plainHeight + 1);
  EXPECT_EQ(E_FAIL, As<ILineSymbol>(symbol.p)->put_Width(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(LineFillGraphicTest, FillSymbolGivesItsCustomOutlineToTheGraphicsFills) {
  CComPtr<IQuolSymbol> symbol = Make<IQuolSymbol>(CLSID_QuolFillSymbol);
  ASSERT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(L"GFGPGAA-------X")));
  CComPtr<ISimpleLineSymbol> outline = Make<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  outline->put_Color(NewColour(255, 0, 0));
  outline->put_Width(6);
  CComPtr<IFillSymbol> fill = As<IFillSymbol>(symbol.p);
  // Only simple line symbols are taken as outlines.
  EXPECT_EQ(S_OK, fill->put_Outline(As<ILineSymbol>(Make<ICartographicLineSymbol>(CLSID_CartographicLineSymbol).p)));
  CComPtr<ILineSymbol> none;
  fill->get_Outline(&none);
  EXPECT_FALSE(none);
  ASSERT_EQ(S_OK, fill->put_Outline(As<ILineSymbol>(outline.p)));

  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  display.Start();
  display.Display()->SetSymbol(As<ISymbol>(symbol.p));
  EXPECT_EQ(S_OK, display.Display()->DrawPolygon(NewPolygon({{40, 40}, {40, 160}, {160, 160}, {160, 40}})));
  display.Finish();
  RECT red{};
  // The square's outline is 4 * 120 = 480 pixels long. More than 800 red ones show that the custom
  // width is used as well as the colour.
  EXPECT_GT(CountNear(display, RGB(255, 0, 0), &red, 40), 800);
  EXPECT_NEAR(red.left, 40, 5);
  EXPECT_NEAR(red.right, 160, 5);
  EXPECT_EQ(0, CountNear(display, kSweetMagenta, nullptr, 40));
}

TEST_F(LineFillGraphicTest, AttributeTextsBecomeLabelsWithTypeAsEType) {
  CComPtr<ISet> texts = Make<ISet>(CLSID_Set);
  for (auto [name, words] : {std::pair{L"Name", L"A1"}, {L"Type", L"ARMOR"}}) {
    CComPtr<IAttributeText> text = Make<IAttributeText>(CLSID_AttributeText);
    ASSERT_TRUE(text);
    text->put_Name(CComBSTR(name));
    text->put_Text(CComBSTR(words));
    texts->Add(text);
  }
  // A member of the set that is no attribute text is passed over: the count below stays 2.
  texts->Add(NewPoint(0, 0));
  IPropertySetPtr labels = LineFillBase::ConvertAttributeLabelsToPropertySet(ISetPtr(texts.p));
  LONG count = 0;
  labels->get_Count(&count);
  EXPECT_EQ(2, count);
  CComVariant type;
  // The text named Type has to be looked up as EType, while the other name is kept as it is.
  EXPECT_EQ(S_OK, labels->GetProperty(CComBSTR(L"EType"), &type));
  EXPECT_EQ(CComBSTR(L"ARMOR"), CComBSTR(type.bstrVal));
  // A null set gives an empty property set and not a null pointer, so the result can be used
  // without a check.
  LineFillBase::ConvertAttributeLabelsToPropertySet(nullptr)->get_Count(&count);
  EXPECT_EQ(0, count);
}

}  // namespace
}  // namespace symboltest
