// Vector text from a fixture glyph set whose extent is 10 by 10 (Href = Wref = 10): A and H are 8 wide, B 6
// and C 10, all 10 high; g is 5 by 10 with descender 0.2 and lower-case height 0.5. A label of height 10 at
// scale 1 gives glyphs 0.8 wide per unit and 10 high, a spacing of 1.5 and a space of 5.
#include <cmath>

#include "tests/core/assembly/AssemblyTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace assemblytest {
namespace {

using Box = std::array<double, 4>;
constexpr double kTolerance = 1e-9;

class TextGraphicFactoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sysdb::Database db = EmptyDatabase();
    auto glyph = [&](const char* code, double width, double descender, double lowerCase) {
      db.Append("Glyphs",
                {{"CharCode", code}, {"CharName", code}, {"Descender", descender}, {"LowerCaseHeight", lowerCase}});
      db.Append("GlyphAreas", {{"PrimID", code}}, Polygon(Rectangle(0, 0, width, 10)));
    };
    glyph("65", 8, 0, 1);
    glyph("66", 6, 0, 1);
    glyph("67", 10, 0, 1);
    glyph("103", 5, 0.2, 0.5);
    glyph("72", 8, 0, 1);
    s_home = new FixtureHome(&db);
  }
  static void TearDownTestSuite() {
    delete s_home;
    s_home = nullptr;
  }
  void SetUp() override {
    s_home->Activate();
    m_factory = IGraphicTextFactoryPtr(CLSID_TextGraphicFactory);
  }

  static IAttributeLabelPtr Label(double x, double y, double height, quolTextJustifyEnum justify) {
    IAttributeLabelPtr label(CLSID_AttributeLabel);
    label->putref_Location(MakePoint(x, y));
    label->put_Height(height);
    label->put_Justify(justify);
    return label;
  }
  // The bounds of every geometry of the bag, in bag order.
  static std::vector<Box> Boxes(IGeometryBag* bag) {
    std::vector<Box> boxes;
    IGeometryCollectionPtr parts(bag);
    LONG count = 0;
    parts->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      parts->get_Geometry(i, &part);
      boxes.push_back(Bounds(part));
    }
    return boxes;
  }
  std::vector<Box> Layout(const wchar_t* text, quolTextJustifyEnum justify, double scale = 1,
                          IAttributeLabelPtr label = nullptr) {
    if (!label) label = Label(0, 0, 10, justify);
    IGeometryBagPtr bag(CLSID_GeometryBag);
    IAttributeLabel* labelArgument = label;
    IGeometryBag* bagArgument = bag;
    EXPECT_EQ(S_OK,
              m_factory->MakeTransformed(CComBSTR(text), MakePoint(100, 50), scale, &labelArgument, &bagArgument));
    return Boxes(bag);
  }
  static void ExpectBox(const Box& actual, const Box& expected) {
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << "bound " << i;
  }

  IGraphicTextFactoryPtr m_factory;
  static FixtureHome* s_home;
};

FixtureHome* TextGraphicFactoryTest::s_home = nullptr;

TEST_F(TextGraphicFactoryTest, LeftJustifiedTextAdvancesByGlyphWidthAndSpacing) {
  std::vector<Box> boxes = Layout(L"AB", quolTextJustifyLeft);
  ASSERT_EQ(boxes.size(), 2u);
  ExpectBox(boxes[0], {100, 50, 106.4, 60});
  ExpectBox(boxes[1], {107.9, 50, 112.7, 60});
  // A letter without a glyph in the set or any installed font leaves no gap; a line feed is a space, not a
  // new line.
  std::vector<Box> skipped = Layout(L"A\u0378B", quolTextJustifyLeft);
  ASSERT_EQ(skipped.size(), 2u);
  ExpectBox(skipped[1], boxes[1]);
  std::vector<Box> spaced = Layout(L"A\nB", quolTextJustifyLeft);
  ASSERT_EQ(spaced.size(), 2u);
  ExpectBox(spaced[1], {112.9, 50, 117.7, 60});
  EXPECT_TRUE(Layout(L"   ", quolTextJustifyLeft).empty());
}

// A letter the set lacks is drawn from the installed font that has it, scaled as the set's H is from the
// default face's H: Hangul and Kana of about a capital's height on the baseline, the text going on after
// them; right-to-left letters in their reading order.
TEST_F(TextGraphicFactoryTest, ALetterTheSetLacksIsDrawnFromAnInstalledFont) {
  const std::vector<Box> ab = Layout(L"AB", quolTextJustifyLeft);
  ASSERT_EQ(ab.size(), 2u);
  for (const wchar_t* text : {L"A\uC11CB", L"A\u30ABB"}) {
    SCOPED_TRACE(text);
    const std::vector<Box> boxes = Layout(text, quolTextJustifyLeft);
    ASSERT_GE(boxes.size(), 3u);
    Box letter{1e300, 1e300, -1e300, -1e300};
    for (size_t i = 1; i + 1 < boxes.size(); ++i)
      letter = {std::min(letter[0], boxes[i][0]), std::min(letter[1], boxes[i][1]), std::max(letter[2], boxes[i][2]),
                std::max(letter[3], boxes[i][3])};
    EXPECT_NEAR(letter[0], ab[1][0], kTolerance);  // where B stood
    EXPECT_GT(letter[2] - letter[0], 6);
    EXPECT_GT(letter[3] - letter[1], 8);
    EXPECT_LT(letter[3] - letter[1], 14);
    EXPECT_GT(letter[1], 48);
    EXPECT_NEAR(boxes.back()[0], letter[2] + 1.5, kTolerance);  // B a spacing after it
  }
  // Hebrew stands in its reading order: alef bet as bet alef forced to run from the left.
  const std::vector<Box> hebrew = Layout(L"\u05D0\u05D1 1", quolTextJustifyLeft);
  const std::vector<Box> forced = Layout(L"\u202D1 \u05D1\u05D0\u202C", quolTextJustifyLeft);
  ASSERT_EQ(hebrew.size(), forced.size());
  for (size_t i = 0; i < hebrew.size(); ++i) ExpectBox(hebrew[i], forced[i]);
}

TEST_F(TextGraphicFactoryTest, CentreAndRightJustificationPlaceTheTextAboutAndLeftOfTheAnchor) {
  // One character, centred: wholly left of the pen, its right edge a spacing away.
  std::vector<Box> single = Layout(L"A", quolTextJustifyCenter);
  ASSERT_EQ(single.size(), 1u);
  ExpectBox(single[0], {92.1, 50, 98.5, 60});
  // Right: placed last to first, the last glyph ending a spacing plus 0.125 Wref dWidthRatio left of the pen.
  std::vector<Box> right = Layout(L"AB", quolTextJustifyRight);
  ASSERT_EQ(right.size(), 2u);
  ExpectBox(right[0], {92.7, 50, 97.5, 60});
  ExpectBox(right[1], {84.8, 50, 91.2, 60});
  // Centred even text: the halves meet with one spacing between characters n/2 and n/2 + 1.
  std::vector<Box> even = Layout(L"AB", quolTextJustifyCenter);
  ASSERT_EQ(even.size(), 2u);
  ExpectBox(even[0], {93.1, 50, 99.5, 60});
  ExpectBox(even[1], {101, 50, 105.8, 60});
  EXPECT_NEAR(even[1][0] - even[0][2], 1.5, kTolerance);
}

TEST_F(TextGraphicFactoryTest, LabelPlacementScaleAndDescender) {
  // The pen stands at offset + scale x location; glyphs are scale x H / Href high.
  std::vector<Box> scaled = Layout(L"C", quolTextJustifyLeft, 2, Label(1, 2, 5, quolTextJustifyLeft));
  ASSERT_EQ(scaled.size(), 1u);
  ExpectBox(scaled[0], {102, 54, 110, 64});
  // A glyph with a descender is lowered by its share of its height and shortened by its lower-case height.
  std::vector<Box> descending = Layout(L"g", quolTextJustifyLeft);
  ASSERT_EQ(descending.size(), 1u);
  ExpectBox(descending[0], {100, 49, 104, 54});
}

TEST_F(TextGraphicFactoryTest, RotatedTextTurnsAboutItsLocation) {
  IGeometryBagPtr bag(CLSID_GeometryBag);
  ASSERT_EQ(S_OK,
            m_factory->MakeTransformedRotated(CComBSTR(L"AB"), MakePoint(100, 50), 20, 0, quolTextJustifyLeft, bag));
  std::vector<Box> flat = Boxes(bag);
  ASSERT_EQ(flat.size(), 2u);
  // Angle 0 is MakeTransformed with scale height / Href and a label of height Href at the origin.
  ExpectBox(flat[0], {100, 50, 112.8, 70});
  ExpectBox(flat[1], {115.8, 50, 125.4, 70});

  const double quarter = std::acos(0.0);
  IGeometryBagPtr turned(CLSID_GeometryBag);
  ASSERT_EQ(S_OK, m_factory->MakeTransformedRotated(CComBSTR(L"A"), MakePoint(100, 50), 20, quarter,
                                                    quolTextJustifyLeft, turned));
  ExpectBox(Boxes(turned).at(0), {80, 50, 100, 62.8});
  // A second call appends its text and turns everything in the bag again.
  ASSERT_EQ(S_OK, m_factory->MakeTransformedRotated(CComBSTR(L"A"), MakePoint(100, 50), 20, quarter,
                                                    quolTextJustifyLeft, turned));
  std::vector<Box> twice = Boxes(turned);
  ASSERT_EQ(twice.size(), 2u);
  ExpectBox(twice[0], {87.2, 30, 100, 50});
  ExpectBox(twice[1], {80, 50, 100, 62.8});
}

TEST_F(TextGraphicFactoryTest, EmptyTextAndMissingArguments) {
  IGeometryBagPtr bag(CLSID_GeometryBag);
  IGeometryBag* bagArgument = bag;
  IAttributeLabel* noLabel = nullptr;
  EXPECT_EQ(S_OK, m_factory->MakeTransformed(CComBSTR(L""), MakePoint(0, 0), 1, &noLabel, &bagArgument));
  EXPECT_EQ(S_OK, m_factory->MakeTransformed(nullptr, nullptr, 1, nullptr, nullptr));
  EXPECT_TRUE(Boxes(bag).empty());
  EXPECT_EQ(E_POINTER, m_factory->MakeTransformed(CComBSTR(L"A"), MakePoint(0, 0), 1, &noLabel, &bagArgument));
  IAttributeLabelPtr label = Label(0, 0, 10, quolTextJustifyLeft);
  IAttributeLabel* labelArgument = label;
  IGeometryBag* noBag = nullptr;
  EXPECT_EQ(E_POINTER, m_factory->MakeTransformed(CComBSTR(L"A"), MakePoint(0, 0), 1, &labelArgument, &noBag));
  EXPECT_EQ(E_POINTER,
            m_factory->MakeTransformedRotated(CComBSTR(L"A"), MakePoint(0, 0), 1, 0, quolTextJustifyLeft, nullptr));
  CComBSTR progId;
  IClassIDPtr(m_factory)->GetProgID(&progId);
  EXPECT_EQ(Text(progId), L"vexoMarvenn.TextGraphicFactory");
  ComSmartPtr<ISupportErrorInfo> info(m_factory);
  EXPECT_EQ(S_OK, info->InterfaceSupportsErrorInfo(IID_IGraphicTextFactory));
  EXPECT_EQ(S_FALSE, info->InterfaceSupportsErrorInfo(IID_IClassID));
}

TEST(TextGraphicFactoryWithoutDatabaseTest, HasNoGlyphsAndDrawsNothing) {
  FixtureHome home(nullptr);
  home.Activate();
  IGraphicTextFactoryPtr factory(CLSID_TextGraphicFactory);
  IGeometryBagPtr bag(CLSID_GeometryBag);
  EXPECT_EQ(S_OK, factory->MakeTransformedRotated(CComBSTR(L"AB"), MakePoint(0, 0), 10, 0, quolTextJustifyLeft, bag));
  LONG count = -1;
  IGeometryCollectionPtr(bag)->get_GeometryCount(&count);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace assemblytest
