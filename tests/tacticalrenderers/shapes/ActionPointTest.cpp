// The action point: its marker, one line symbol for both parts, the label stacks, the inner text's size
// adjustment by text and function code, the APP-6A texts, and bad input.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// The triangle's two sides rise from the point at 50 degrees to the horizontal.
constexpr double kCos50 = 0.6427876096865394, kSin50 = 0.766044443118978;

// One row for the inner line: what is passed in, and the height and position expected from it. The
// last two fields are in symbol sizes, so the test multiplies them by its size of 2.
struct InnerCase {
  const char* name;
  const wchar_t* symbolId;
  const wchar_t* text;
  // Passed on as the inner text's size factor. It sets the height directly and the rise inversely:
  // the rise is 5 / dText, so 1.25 gives 4 and 1.5 gives 3.33.
  double dText;
  double height;  // in s
  double rise;    // the anchor's height above the point, in s
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const InnerCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// Shrinking multiplies both height and rise by 0.83. Three letters (CKP) shrink and two (LU) do
// not; a single letter shrinks only under the bare GPP code, and an empty text not even there. For
// CKP at size 2 the height is 1.25 x 0.83 x 2 = 2.075 and the anchor lies at 20 + 4 x 0.83 x 2 =
// 26.64.
const InnerCase kInnerCases[] = {
    {"LongTextShrinks", L"GFGPGPPC------X", L"CKP", 1.25, 1.25 * 0.83, 4.0 * 0.83},
    {"ShortTextKeepsItsHeight", L"GFGPGPPL------X", L"LU", 1.5, 1.5, 5.0 / 1.5},
    {"GeneralActionPointShrinksAnyText", L"GFGPGPP-------X", L"A", 1.0, 0.83, 5.0 * 0.83},
    {"OneLetterElsewhereKeepsItsHeight", L"GFGPGPPO------X", L"A", 1.0, 1.0, 5.0},
    {"EmptyTextIsNeverShrunk", L"GFGPGPP-------X", L"", 1.0, 1.0, 5.0},
};

class ActionPointTest : public ShapesTest {
 protected:
  // The action point at (10, 20) of size 2 with text size 0.5 and the inner lines.
  ShapeSet Action(const wchar_t* symbolId, const wchar_t* text, double dText, std::vector<CComBSTR> inner,
                  IGraphicTextFactory* factory = nullptr) {
    ShapeSet set = NewShapeSet();
    // Plain pointers into the strings of inner, which keeps ownership. The loop takes each string
    // by reference, because a copy would free its text at the end of its turn and leave a dangling
    // pointer here.
    std::vector<BSTR> lines;
    for (CComBSTR& line : inner) lines.push_back(line);
    RendererHelper::ConstructActionPoint(IGeometryPtr(Point(10, 20)), CComBSTR(symbolId), set.geometries, set.symbols,
                                         2, CComBSTR(L"NAME"), CComBSTR(L"LOC"), CComBSTR(L""), CComBSTR(L"DTG1"),
                                         CComBSTR(text), CComBSTR(L"INFO"), dText, factory, lines.data(),
                                         static_cast<int>(lines.size()), 0.5);
    return set;
  }
};

class ActionInnerTextTest : public ActionPointTest, public ::testing::WithParamInterface<InnerCase> {};

TEST_P(ActionInnerTextTest, InnerLineSizedByTheTextAndTheCode) {
  const InnerCase& sample = GetParam();
  // Comes before the drawing, as in each test here that reads PlacedTexts() afterwards.
  LabelTexts();
  Action(sample.symbolId, sample.text, sample.dText, {CComBSTR(L"INNER")});
  const PlacedText inner = TextOf(PlacedTexts(), L"INNER");
  EXPECT_NEAR(sample.height * 2, inner.height, 1e-9);
  EXPECT_NEAR(20 + sample.rise * 2, inner.y, 1e-9);
  EXPECT_NEAR(10, inner.x, 1e-9);
  EXPECT_EQ(quolTextJustifyCenter, inner.justify);
}

INSTANTIATE_TEST_SUITE_P(InnerTexts, ActionInnerTextTest, ::testing::ValuesIn(kInnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionPointTest, TriangleUnderAFlagInOneLineSymbol) {
  for (const wchar_t* id : {L"GFGPGPP-------X", L"GFGAGPP-------X"}) {
    ShapeSet set = Action(id, L"", 1, {});
    ASSERT_GE(set.GeometryCount(), 2);
    // Each side is 2 sizes long, so 4 units: a is (7.43, 23.06) and b is (12.57, 23.06). The flag
    // stands on these corners and rises another 7, which is 3.5 sizes.
    const XY a{10 - 2 * 2 * kCos50, 20 + 2 * 2 * kSin50}, b{10 + 2 * 2 * kCos50, 20 + 2 * 2 * kSin50};
    ExpectParts({{{10, 20}, a, b, {10, 20}}}, set.Geometry(0), 1e-9);
    ExpectParts({{a, {a.x, a.y + 7}, {b.x, b.y + 7}, b}}, set.Geometry(1), 1e-9);
    // Compares the pointers, not the looks: both parts must share one symbol object.
    EXPECT_EQ(set.Symbol(0).GetInterfacePtr(), set.Symbol(1).GetInterfacePtr());
    // Only the identifier with status A gets a cartographic line symbol; status P gets another
    // kind of line.
    EXPECT_EQ(id[3] == L'A', static_cast<bool>(ICartographicLineSymbolPtr(set.Symbol(0))));
  }
}

TEST_F(ActionPointTest, LabelsBesideAndAboveTheFlag) {
  LabelTexts();
  Action(L"GFGPGPP-------X", L"", 1, {});
  const std::vector<PlacedText> placed = PlacedTexts();
  ASSERT_EQ(4u, placed.size());  // no inner line; the empty first date-time group takes no line
  const PlacedText dtg1 = TextOf(placed, L"DTG1"), name = TextOf(placed, L"NAME"), location = TextOf(placed, L"LOC");
  // The side labels stand 3 units (1.5 sizes) left and right of the point and start 8 units (4
  // sizes) above it. With a text size of 0.5 the next row is 1.1 x 0.5 = 0.55 lower.
  EXPECT_NEAR(7, dtg1.x, 1e-9);
  EXPECT_NEAR(28, dtg1.y, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, dtg1.justify);
  EXPECT_NEAR(13, name.x, 1e-9);
  EXPECT_NEAR(28, name.y, 1e-9);
  EXPECT_NEAR(28 - 0.55, location.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, location.justify);
  const PlacedText info = TextOf(placed, L"INFO");
  EXPECT_NEAR(10, info.x, 1e-9);
  EXPECT_NEAR(30.4, info.y, 1e-9);
  EXPECT_NEAR(0.5, info.height, 1e-9);
}

TEST_F(ActionPointTest, OneCharacterLineMovesRightAndTwoLinesStack) {
  LabelTexts();
  Action(L"GFGPGPPO------X", L"X", 1, {CComBSTR(L"X"), CComBSTR(L"YZ")});
  const std::vector<PlacedText> placed = PlacedTexts();
  // A line of one character is moved right by 0.45 of a size, from 10 to 10.9.
  EXPECT_NEAR(10 + 0.45 * 2, TextOf(placed, L"X").x, 1e-9);
  // The first line's height is 20 + 5 x 2 = 30, and the second lies 1.1 text heights of 2 below
  // it.
  EXPECT_NEAR(30 - 2.2, TextOf(placed, L"YZ").y, 1e-9);
}

TEST_F(ActionPointTest, APP6ATextsReplaceNameLocationAndInnerLines) {
  // Static state read while the texts are built, so it has to be set before Action runs.
  RendererHelper::s_vbAllowAPP6ASupport = VARIANT_TRUE;
  LabelTexts();
  // The factor 0 is accepted here although an inner line is passed, because the inner lines are
  // replaced. Without the switch the same combination is refused, as the last test shows.
  Action(L"GFGPGPPC------X", L"CKP", 0, {CComBSTR(L"INNER")});
  std::vector<std::wstring> texts;
  for (const PlacedText& text : PlacedTexts()) texts.push_back(text.text);
  EXPECT_EQ((std::vector<std::wstring>{L"DTG1", L"INFO", L"NAME"}), texts);  // the checkpoint empties its code
}

TEST_F(ActionPointTest, NullFactoryTakesTheSharedOneAndBadInputIsRefused) {
  ShapeSet shared = Action(L"GFGPGPP-------X", L"", 1, {CComBSTR(L"IN")});
  ShapeSet given = Action(L"GFGPGPP-------X", L"", 1, {CComBSTR(L"IN")}, RendererHelper::TextFactory());
  EXPECT_EQ(shared.GeometryCount(), given.GeometryCount());
  // More than the triangle and the flag: with these factories the texts become geometries too, so
  // the loop below compares the lettering as well.
  EXPECT_GT(shared.GeometryCount(), 2);
  for (LONG i = 0; i < shared.GeometryCount(); ++i) {
    const Box a = EnvelopeOf(shared.Geometry(i)), b = EnvelopeOf(given.Geometry(i));
    EXPECT_NEAR(a.xMin, b.xMin, 1e-9);
    EXPECT_NEAR(a.yMax, b.yMax, 1e-9);
  }
  // Used by both refused calls, so the final count of 0 proves that neither added anything before
  // it raised.
  ShapeSet set = NewShapeSet();
  CComBSTR line(L"X");
  BSTR lines[] = {line};
  // An inner line with the factor 0 is an invalid argument: its rise of 5 / dText would have no
  // value.
  EXPECT_EQ(E_INVALIDARG, RaisedBy([&] {
              RendererHelper::ConstructActionPoint(IGeometryPtr(Point(0, 0)), CComBSTR(L"GFGPGPP-------X"),
                                                   set.geometries, set.symbols, 1, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, 0, nullptr, lines, 1, 1);
            }));
  // The factor is 1 and there are no inner lines, which leaves the shape, a line instead of a
  // point, as the only cause of the error.
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructActionPoint(IGeometryPtr(Line(0, 0, 1, 1)), CComBSTR(L"GFGPGPP-------X"),
                                                   set.geometries, set.symbols, 1, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, 1, nullptr, nullptr, 0, 1);
            }));
  EXPECT_EQ(0, set.GeometryCount());
}

}  // namespace
}  // namespace shapestest
