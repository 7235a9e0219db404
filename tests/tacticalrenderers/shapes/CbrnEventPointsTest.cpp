// The chemical and biological event points: the flask's outline, its fill with and without the APP-6A
// switch, and the letter and label stacks about the point in both text modes.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

using EventOp = void (*)(IGraphicTextFactory*, IPoint*, double, BSTR, IGeometryCollection*, BSTR, BSTR, BSTR, BSTR,
                         BSTR, IArray*, double);

// Each row names one flask builder through a function pointer, which works because both builders
// share the EventOp signature. The TEST_P bodies below therefore run unchanged for either flask,
// and only letter and kind, the texts looked up among the placed labels, differ.
struct FlaskCase {
  const char* name;
  EventOp op;
  const wchar_t* letter;
  const wchar_t* kind;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages;
// without it the struct would be printed as raw bytes. A null name prints as nothing.
void PrintTo(const FlaskCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

const FlaskCase kFlaskCases[] = {
    {"Chemical", &RendererHelper::ConstructCHEMPoint, L"C", L"CML"},
    {"Biological", &RendererHelper::ConstructBIOPoint, L"B", L"BIO"},
};

class CbrnEventPointsTest : public ShapesTest, public ::testing::WithParamInterface<FlaskCase> {
 protected:
  // The event at (10, 20) of size 2.
  ShapeSet Event(const wchar_t* symbolId, const wchar_t* dtg, const wchar_t* info1, double textSize) {
    ShapeSet set = NewShapeSet();
    // The CComBSTR temporaries live until the end of this full expression, so every BSTR stays
    // valid throughout the call. The event size is fixed at 2 while textSize varies, which lets
    // the tests tell which of the two a measure follows.
    GetParam().op(RendererHelper::TextFactory(), Point(10, 20), 2, CComBSTR(symbolId), set.geometries,
                  CComBSTR(L"NAME"), CComBSTR(dtg), CComBSTR(L"INFO"), CComBSTR(info1), CComBSTR(L"LOC"),
                  set.symbols, textSize);
    return set;
  }
};

TEST_F(CbrnEventPointsTest, ChemicalFlaskHasARoundBulbThroughThePoint) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructCHEMPoint(RendererHelper::TextFactory(), Point(10, 20), 2, CComBSTR(L"GFMPNEC-------X"),
                                     set.geometries, nullptr, nullptr, nullptr, nullptr, nullptr, set.symbols, 0);
  ISegmentCollectionPtr ring(set.Geometry(0));
  LONG count = 0;
  ring->get_SegmentCount(&count);
  // Three straight sides of the neck and one arc that closes the ring from (11, 24) back to (9,
  // 24).
  ASSERT_EQ(4, count);
  const Part vertices = VerticesOf(set.Geometry(0));
  ASSERT_GE(vertices.size(), 4u);
  ExpectPart({{9, 24}, {9, 28}, {11, 28}, {11, 24}}, Part(vertices.begin(), vertices.begin() + 4));
  ISegmentPtr bulb;
  ring->get_Segment(3, &bulb);
  ICircularArcPtr arc(bulb);
  ASSERT_TRUE(arc);
  IPointPtr centre;
  arc->get_CenterPoint(&centre);
  double radius = 0;
  arc->get_Radius(&radius);
  EXPECT_NEAR(10, CoordsOf(centre).x, 1e-9);
  // The circle through (9, 24), (10, 20) and (11, 24) has its centre at (10, 20 + r) with 1 + (4 -
  // r)^2 = r^2, so 8r = 17 and r = 2.125.
  EXPECT_NEAR(22.125, CoordsOf(centre).y, 1e-9);
  EXPECT_NEAR(2.125, radius, 1e-9);
  const Box box = EnvelopeOf(set.Geometry(0));
  // The arc must run the long way round, beneath the neck. The short arc between the same ends
  // would be no wider than the neck, 9 to 11, and would not reach down to y = 20.
  EXPECT_NEAR(10 - 2.125, box.xMin, 1e-6);
  EXPECT_NEAR(10 + 2.125, box.xMax, 1e-6);
  EXPECT_NEAR(20, box.yMin, 1e-6);
}

TEST_F(CbrnEventPointsTest, BiologicalFlaskStandsOnAFlatBase) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructBIOPoint(RendererHelper::TextFactory(), Point(10, 20), 2, CComBSTR(L"GFMPNEB-------X"),
                                    set.geometries, nullptr, nullptr, nullptr, nullptr, nullptr, set.symbols, 0);
  // The path starts and closes at the event point, the middle of the base. With size 2 the base
  // reaches 4 to either side, and the neck has the same four corners as the chemical flask.
  ExpectParts({{{10, 20}, {6, 20}, {9, 24}, {9, 28}, {11, 28}, {11, 24}, {14, 20}, {10, 20}}}, set.Geometry(0));
}

TEST_P(CbrnEventPointsTest, FlaskIsYellowOutlinedInBlackAndHollowForAPP6A) {
  for (VARIANT_BOOL app6a : {VARIANT_FALSE, VARIANT_TRUE}) {
    // The switch is static state that decides the fill, so it has to be set before the event is
    // built.
    RendererHelper::s_vbAllowAPP6ASupport = app6a;
    ShapeSet set = Event(L"GHMANEC-------X", L"D", L"", 1);
    IUnknownPtr fill = set.Symbol(0);
    EXPECT_EQ(app6a ? vexoSFSHollow : vexoSFSSolid, FillStyleOf(fill));
    if (!app6a) {
      // A COLORREF keeps red in its lowest byte: 0xFFFF is red 255, green 255 and blue 0, which is
      // yellow. The hollow fill's colour is left unchecked.
      EXPECT_EQ(0xFFFF, ColorOf(fill));
    }
    ILineSymbolPtr outline = OutlineOf(fill);
    ASSERT_TRUE(outline);
    EXPECT_EQ(0, ColorOf(outline));
    EXPECT_EQ(2, WidthOf(outline));
    EXPECT_FALSE(ICartographicLineSymbolPtr(outline));  // planned status changes nothing
  }
}

TEST_P(CbrnEventPointsTest, LabelsStackAboutTheNeck) {
  // Labelled mode has to be on before the event is built, because PlacedTexts reads back labels
  // and not glyph outlines.
  LabelTexts();
  Event(L"GFMPNEC-------X", L"", L"FRIEND1", 1);
  std::vector<PlacedText> placed = PlacedTexts();
  const PlacedText letter = TextOf(placed, GetParam().letter);
  EXPECT_NEAR(10.1, letter.x, 1e-9);  // labelled mode: from x - 0.4 s, then the single letter's 0.45 s
  EXPECT_NEAR(21.1, letter.y, 1e-9);
  // The letter's height follows the event size 2, not the text size 1.
  EXPECT_NEAR(2, letter.height, 1e-9);
  const PlacedText kind = TextOf(placed, GetParam().kind), name = TextOf(placed, L"NAME");
  EXPECT_NEAR(8, kind.x, 1e-9);  // an empty first line keeps its place
  // At text size 1 the left stack starts at (8, 23) and each line lies 1.1 lower: the empty
  // date-time group holds line one, the kind stands at 21.9 and the name at 20.8.
  EXPECT_NEAR(23 - 1.1, kind.y, 1e-9);
  EXPECT_NEAR(23 - 2.2, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  const PlacedText info = TextOf(placed, L"INFO"), location = TextOf(placed, L"LOC");
  EXPECT_NEAR(12, info.x, 1e-9);
  EXPECT_NEAR(23, info.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, info.justify);
  EXPECT_NEAR(10, location.x, 1e-9);
  EXPECT_NEAR(18.75, location.y, 1e-9);
  // The five are the letter, the kind, NAME, INFO and LOC; the empty date-time group keeps its
  // line but places no text.
  EXPECT_EQ(5u, placed.size());  // a friendly event shows neither sInfo1 nor "ENY"

  LabelTexts();
  // A text size of 0 falls back to the event size 2, so lines are 2.2 apart and the third lies 4.4
  // below the first.
  Event(L"GHMPNEC-------X", L"D", L"", 0);
  placed = PlacedTexts();
  const PlacedText eny = TextOf(placed, L"ENY");
  EXPECT_NEAR(14, eny.x, 1e-9);  // t = s = 2: from (x + 4, y + 6), third line
  EXPECT_NEAR(26 - 4.4, eny.y, 1e-9);
  EXPECT_NEAR(2, eny.height, 1e-9);
}

TEST_P(CbrnEventPointsTest, GlyphsTakeTheUnknownAffiliationsColour) {
  ShapeSet set = Event(L"GFMPNEC-------X", L"", L"", 1);
  ASSERT_GT(set.GeometryCount(), 1);
  EXPECT_EQ(set.GeometryCount(), set.SymbolCount());
  // Index 0 is the flask with its own fill, so the glyphs start at 1.
  for (LONG i = 1; i < set.SymbolCount(); ++i) EXPECT_EQ(RGB(255, 255, 128), ColorOf(set.Symbol(i)));
  // The factory ends a lone centred letter at its anchor, 0.45 s right of the point: the letter stands over x.
  const Box box = EnvelopeOf(set.Geometry(1));
  EXPECT_NEAR(10, (box.xMin + box.xMax) / 2, 0.3);
  // These bounds keep the letter in the body of the flask, above its foot at 20 and below the neck
  // that begins at 24.
  EXPECT_GT(box.yMin, 20.5);
  EXPECT_LT(box.yMax, 24);
}

INSTANTIATE_TEST_SUITE_P(Flasks, CbrnEventPointsTest, ::testing::ValuesIn(kFlaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shapestest
