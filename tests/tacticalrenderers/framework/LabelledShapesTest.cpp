// Labelled lines, outlined areas, area texts and APP-6A action-point labels: the parts they add, their symbols
// and where their texts stand.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace frameworktest {
namespace {

using ShapeLabel = PlacedText;

// The helpers under test append geometries to `parts` and matching symbols to `symbols`, while
// texts arrive on `graphic` through a static pointer in RendererHelper.
class LabelledShapesTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    parts = Create<IGeometryCollection>(CLSID_GeometryBag).p;
    symbols = Create<IArray>(CLSID_Array).p;
    factory = RendererHelper::TextFactory();
    graphic = Create<ITacticalGraphic>(CLSID_TacticalGraphic).p;
    // The static pointer must be set before a construction that places texts. The `graphic` member
    // keeps the object alive while the pointer refers to it.
    RendererHelper::s_pLabeledGraphic = ILabeledGraphicPtr(graphic).GetInterfacePtr();
  }
  void TearDown() override {
    // Cleared before the fixture goes away, so that no later test writes its texts to this test's
    // graphic.
    RendererHelper::s_pLabeledGraphic = nullptr;
    FrameworkTest::TearDown();
  }
  // Returns the texts gathered since SetUp, not just those of the last call, so counts and indexes
  // grow within a test.
  std::vector<ShapeLabel> Labels() {
    ISetPtr texts;
    ILabeledGraphicPtr(graphic)->get_AttributeText(&texts);
    return ReadPlacedTexts(texts);
  }
  // A fill is judged by its outline, a line by itself. Dashed means that a template is present; a
  // symbol without line properties counts as solid.
  static bool Dashed(IUnknown* symbol) {
    IFillSymbolPtr fill(symbol);
    ILineSymbolPtr line(symbol);
    if (fill) fill->get_Outline(&line);
    ILinePropertiesPtr properties(line);
    if (!properties) return false;
    ITemplatePtr pattern;
    properties->get_Template(&pattern);
    return static_cast<bool>(pattern);
  }
  IUnknownPtr Symbol(LONG index) {
    IUnknownPtr symbol;
    symbols->get_Element(index, &symbol);
    return symbol;
  }

  IGeometryCollectionPtr parts;
  IArrayPtr symbols;
  CComPtr<IGraphicTextFactory> factory;
  ITacticalGraphicPtr graphic;
};

TEST_F(LabelledShapesTest, AreasAreOutlinedSolidOrDashed) {
  // The fourth character decides the outline: P gives a solid one, and A in the second call a
  // dashed one.
  RendererHelper::ConstructArea(IGeometryPtr(Square(5, 5, 2)), CComBSTR(L"GFGPGAA-------X"), parts, symbols);
  RendererHelper::ConstructArea(IGeometryPtr(Square(5, 5, 2)), CComBSTR(L"GFGAGAA-------X"), parts, symbols);
  LONG count = 0;
  parts->get_GeometryCount(&count);
  EXPECT_EQ(2, count);
  EXPECT_FALSE(Dashed(Symbol(0)));
  EXPECT_TRUE(Dashed(Symbol(1)));
}

// A phase line drawn east to west: texts turned by pi, start labels left-justified, end labels right-justified.
TEST_F(LabelledShapesTest, PhaseLineLabelsReadUprightEitherWay) {
  // The line starts at x = 100 and ends at 0, so the start labels belong at the eastern end.
  RendererHelper::ConstructLine2(IGeometryPtr(Line(100, 0, 0, 0)), CComBSTR(L"GFGAGLP-------X"), parts, symbols,
                                 CComBSTR(L"BLUE"), CComBSTR(L"DTG"), CComBSTR(L"PL"), VARIANT_FALSE, nullptr, factory,
                                 10, 5, nullptr);
  LONG count = 0;
  parts->get_GeometryCount(&count);
  EXPECT_EQ(1, count);  // the line itself; the texts are attribute texts
  EXPECT_TRUE(Dashed(Symbol(0)));
  const std::vector<ShapeLabel> labels = Labels();
  ASSERT_EQ(4u, labels.size());
  EXPECT_EQ(L"PL BLUE", labels[0].text);
  // 100 + 0.25 × 10 = 102.5, and likewise -2.5 beyond the western end.
  EXPECT_NEAR(102.5, labels[0].x, 1e-9);  // a quarter size beyond the start, which is at the east
  EXPECT_EQ(quolTextJustifyLeft, labels[0].justify);
  EXPECT_EQ(10.0, labels[0].height);
  EXPECT_EQ(L"DTG", labels[1].text);
  EXPECT_EQ(5.0, labels[1].height);
  EXPECT_EQ(L"PL BLUE", labels[2].text);
  EXPECT_NEAR(-1.25 * 2, labels[2].x, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, labels[2].justify);
}

// The date-time range joins the two groups with "-", and a first group alone stands without it.
TEST_F(LabelledShapesTest, CoordinationLineLabels) {
  const struct {
    const wchar_t* dtg;
    const wchar_t* dtg1;
    const wchar_t* range;
  } cases[] = {{L"A", L"B", L"A-B"}, {L"181200Z", L"", L"181200Z"}, {L"181200Z", nullptr, L"181200Z"}, {L"", L"B", L"-B"}};
  // The cases also cover a null second group, which acts like an empty one, and an empty first
  // group, which keeps the dash.
  for (const auto& one : cases) {
    // Run again for each case to get a fresh graphic; otherwise the labels of earlier cases would
    // still be in the set. It also points the static pointer at the new graphic.
    SetUp();
    RendererHelper::ConstructLine3(IGeometryPtr(Line(0, 0, 100, 0)), CComBSTR(L"GFFPLCF-------X"), parts, symbols,
                                   CComBSTR(L"UNIT"), nullptr, CComBSTR(one.dtg), CComBSTR(one.dtg1), CComBSTR(L"FSCL"),
                                   true, 10);
    std::vector<std::wstring> texts;
    for (const ShapeLabel& label : Labels()) texts.push_back(label.text);
    // Three texts for one end are followed by the same three for the other. "PL " keeps its
    // trailing blank here because no name follows it.
    EXPECT_EQ((std::vector<std::wstring>{L"PL ", L"UNIT FSCL", one.range, L"PL ", L"UNIT FSCL", one.range}), texts)
        << one.range;
  }
}

TEST_F(LabelledShapesTest, AreaTextAndHostileBoundary) {
  RendererHelper::ConstructAreaText(factory, IGeometryPtr(Square(50, 50, 10)), CComBSTR(L"GHGPGAA-------X"), parts,
                                    CComBSTR(L"AB"), CComBSTR(L"DTG"), symbols, CComBSTR(L"AAA"), 10, VARIANT_FALSE);
  std::vector<ShapeLabel> labels = Labels();
  ASSERT_EQ(2u, labels.size());
  EXPECT_EQ(L"AAA AB", labels[0].text);
  EXPECT_NEAR(50, labels[0].x, 1e-6);
  EXPECT_NEAR(50, labels[0].y, 1e-6);
  // The second text stands 12 below the first, which is 2 below the square's lower edge at 40.
  EXPECT_NEAR(38, labels[1].y, 1e-6);
  // F adds nothing, while H below adds two ENY texts and S does so too, taking the total from 2 to
  // 4 and then 6.
  RendererHelper::ConstructAreaENYIfNeeded(IGeometryPtr(Square(50, 50, 10)), parts, symbols, CComBSTR(L"F"), 10);
  EXPECT_EQ(2u, Labels().size());
  RendererHelper::ConstructAreaENYIfNeeded(IGeometryPtr(Square(50, 50, 10)), parts, symbols, CComBSTR(L"H"), 10);
  labels = Labels();
  ASSERT_EQ(4u, labels.size());
  EXPECT_EQ(L"ENY", labels[3].text);
  IEnvelopePtr box = Create<IEnvelope>(CLSID_Envelope).p;
  // A box of 100 by 40 makes the positions easy to tell: the texts stand on the left and right
  // edges, the left one at half height, y = 20.
  box->PutCoords(0, 0, 100, 40);
  RendererHelper::ConstructAreaENYIfNeeded(IGeometryPtr(box), parts, symbols, CComBSTR(L"S"), 10);
  labels = Labels();
  ASSERT_EQ(6u, labels.size());
  EXPECT_DOUBLE_EQ(0, labels[4].x);
  EXPECT_DOUBLE_EQ(20, labels[4].y);
  EXPECT_DOUBLE_EQ(100, labels[5].x);
}

// One row of the table: the inputs of an action point and the texts it should produce, in order.
struct ActionPointCase {
  const wchar_t* symbolId;
  const wchar_t* name;
  const wchar_t* kind;
  std::vector<ShapeLabel> expected;  // offsets from the point and sizes in S = 1
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing case, instead
// of dumping the struct's bytes. Null strings are replaced by empty ones because a wstring cannot
// be built from null.
void PrintTo(const ActionPointCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(c.symbolId ? c.symbolId : L"")) << " "
       << testing::PrintToString(std::wstring(c.name ? c.name : L""));
}

// Adds the case parameter to the labelled-shape fixture, so each table row runs with its own
// graphic and collections.
class ActionPointTest : public LabelledShapesTest, public ::testing::WithParamInterface<ActionPointCase> {};

TEST_P(ActionPointTest, TextsInsideAndBeside) {
  const ActionPointCase& sample = GetParam();
  // With the point at the origin and a size of 1, label positions equal the offsets in the table;
  // at another size they would have to be scaled.
  RendererHelper::ConstructApp6ActionPointText(Point(0, 0), CComBSTR(sample.symbolId), parts, symbols, 1,
                                               CComBSTR(sample.name), CComBSTR(sample.kind), CComBSTR(L"INFO"), factory);
  const std::vector<ShapeLabel> labels = Labels();
  ASSERT_EQ(sample.expected.size(), labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(sample.expected[i].text, labels[i].text) << i;
    EXPECT_NEAR(sample.expected[i].x, labels[i].x, 1e-9) << labels[i].text;
    EXPECT_NEAR(sample.expected[i].y, labels[i].y, 1e-9) << labels[i].text;
    EXPECT_NEAR(sample.expected[i].height, labels[i].height, 1e-9) << labels[i].text;
  }
}

// A single text shrinks with its length: ABC gets 3.5 / 3 = 1.167 and RP 3.5 / 2 = 1.75. The name
// ABC replaces its kind CKP, whereas the twelve-letter name goes under its kind PP. Lines stand
// 1.1 text heights apart: 1.1 × 1.3125 = 1.444 for PP, and 1.1 × 1.25 = 1.375 for DCN above E/T,
// which stand left-justified beside the point.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionPointTest,
    ::testing::Values(
        ActionPointCase{L"GFGPPC--------X", L"ABC", L"CKP", {{L"ABC", 0, 3, 3.5 / 3, quolTextJustifyCenter}}},
        ActionPointCase{L"GFGPNDB-------X",
                        L"",
                        L"DCN",
                        {{L"DCN", 1.5, 4.2, 1.25, quolTextJustifyLeft}, {L"E/T", 1.5, 4.2 - 1.375, 1.25, quolTextJustifyLeft}}},
        ActionPointCase{L"GFGPPC--------X",
                        L"ABCDEFGHIJKL",
                        L"PP",
                        {{L"PP", 0, 3.8, 2.625 / 2, quolTextJustifyCenter},
                         {L"ABCDEFGHIJKL", 0, 3.8 - 1.1 * 2.625 / 2, 2.625 / 2, quolTextJustifyCenter}}},
        ActionPointCase{L"GFGPPC--------X", L"", L"RP", {{L"RP", 0, 3, 3.5 / 2, quolTextJustifyCenter}}}));

}  // namespace
}  // namespace frameworktest
