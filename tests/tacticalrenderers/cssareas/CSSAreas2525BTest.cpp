// The combat-service-support areas: the family checks, and the one construction by its placed texts (label
// words and attribute lines for every code), the date-time range, dashes by status and the colours drawn.
#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"

namespace familychecks {
namespace {

const FamilyCase kCSSAreas{"CSSAreas",
                           &CLSID_CSSAreas2525B,
                           &IID_ICSSAreas2525B,
                           L"Combat Service Support Area Graphics (2525B)",
                           L"Combat service support areas.  Compliant with 2525B.",
                           L"vexoMarvenn.CSSAreas2525B",
                           vexoGeometryPolygon,
                           L'S',
                           {L"ASB---", L"ASD---", L"ASR---", L"AD----", L"AE----", L"AR----", L"AH----"},
                           {},
                           quolRendererStatusPoint2,
                           L"PX----",
                           &CLSID_TacticalGraphic2525BRenderer};

INSTANTIATE_TEST_SUITE_P(Family, FamilyChecksTest, ::testing::Values(kCSSAreas),
                         [](const auto& info) { return std::string(info.param.label); });

constexpr double kS = 4;
constexpr double kT = 1.5;

class CSSAreas2525BTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    areas = Renderer(CLSID_CSSAreas2525B);
  }
  // A 40 by 20 rectangle about (5, 5): its label point is its centre.
  ITacticalElementPtr Area(const std::wstring& id, const TextPairs& texts) {
    return WithTexts(Element(id, IGeometryPtr(Polygon({{-15, -5}, {-15, 15}, {25, 15}, {25, -5}}))), texts);
  }
  ICacheRendererPtr areas;
};

// A code as a test name: its letters without the dashes.
std::string CodeName(const wchar_t* code) {
  std::string name;
  for (const wchar_t* c = code; *c; ++c)
    if (*c != L'-') name.push_back(static_cast<char>(*c));
  return name;
}

struct WordsCase {
  const wchar_t* code;
  std::vector<std::wstring> words;
};
void PrintTo(const WordsCase& c, std::ostream* out) { *out << std::string(c.code, c.code + 6); }

class CSSAreaWordsTest : public CSSAreas2525BTest, public ::testing::WithParamInterface<WordsCase> {};

// The words stack down from the label point 1.1 S apart; the attributes start 0.2 S + T below the last word's
// line (counted in S) and stack 1.1 T apart.
TEST_P(CSSAreaWordsTest, WordsOnTheLabelPointAndAttributesBelow) {
  const WordsCase& sample = GetParam();
  const Built built = Build(areas,
                            Area(std::wstring(L"GFSP") + sample.code + L"----X",
                                 {{L"Name", L"N"}, {L"DTG", L"D0"}, {L"DTG1", L"D1"}, {L"Location", L"LOC"}}),
                            kS, kT, true);
  ASSERT_EQ(S_OK, built.result);
  ASSERT_EQ(1, built.set.GeometryCount());  // the area; the texts are attribute texts
  ASSERT_EQ(sample.words.size() + 3, built.texts.size());
  for (size_t i = 0; i < sample.words.size(); ++i) {
    EXPECT_EQ(sample.words[i], built.texts[i].text);
    EXPECT_NEAR(5, built.texts[i].x, 1e-9);
    EXPECT_NEAR(5 - 1.1 * kS * static_cast<double>(i), built.texts[i].y, 1e-9);
    EXPECT_EQ(kS, built.texts[i].height);
    EXPECT_EQ(quolTextJustifyCenter, built.texts[i].justify);
  }
  const double first = 5 - (static_cast<double>(sample.words.size()) - 1) * kS - 0.2 * kS - kT;
  const wchar_t* lines[] = {L"N", L"D0-D1", L"LOC"};
  for (size_t i = 0; i < 3; ++i) {
    const PlacedText& line = built.texts[sample.words.size() + i];
    EXPECT_EQ(lines[i], line.text);
    EXPECT_NEAR(5 + 0.45 * kT, line.x, 1e-9);  // a one-letter name moves the block right
    EXPECT_NEAR(first - 1.1 * kT * static_cast<double>(i), line.y, 1e-9);
    EXPECT_EQ(kT, line.height);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CSSAreaWordsTest,
    ::testing::Values(WordsCase{L"ASB---", {L"BSA"}}, WordsCase{L"ASD---", {L"DSA"}}, WordsCase{L"ASR---", {L"RSA"}},
                      WordsCase{L"AE----", {L"EPW", L"Holding", L"Area"}},
                      WordsCase{L"AD----", {L"Detainee", L"Holding", L"Area"}}, WordsCase{L"AR----", {L"FARP"}},
                      WordsCase{L"AH----", {L"Refugee", L"Holding", L"Area"}}),
    [](const auto& info) { return CodeName(info.param.code); });

struct RangeCase {
  const char* label;
  const wchar_t *dtg, *dtg1;
  std::vector<std::wstring> lines;  // below the word
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.label; }

class CSSAreaRangeTest : public CSSAreas2525BTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CSSAreaRangeTest, DateTimeLineJoinsBothGroupsAndEmptyLinesTakeNoPlace) {
  const RangeCase& sample = GetParam();
  std::vector<std::pair<const wchar_t*, const wchar_t*>> texts{{L"Location", L"LOC"}};
  if (*sample.dtg) texts.push_back({L"DTG", sample.dtg});
  if (*sample.dtg1) texts.push_back({L"DTG1", sample.dtg1});
  const Built built = Build(areas, Area(L"GFSPASB----H--X", texts), kS, kT, true);
  ASSERT_EQ(sample.lines.size() + 1, built.texts.size());
  for (size_t i = 0; i < sample.lines.size(); ++i) {
    EXPECT_EQ(sample.lines[i], built.texts[i + 1].text);
    EXPECT_NEAR(5 - 0.2 * kS - kT - 1.1 * kT * static_cast<double>(i), built.texts[i + 1].y, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CSSAreaRangeTest,
    ::testing::Values(RangeCase{"Both", L"010000Z", L"020000Z", {L"010000Z-020000Z", L"LOC"}},
                      RangeCase{"FirstOnly", L"010000Z", L"", {L"010000Z", L"LOC"}},
                      RangeCase{"SecondOnly", L"", L"020000Z", {L"-020000Z", L"LOC"}},
                      RangeCase{"Neither", L"", L"", {L"LOC"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CSSAreas2525BTest, PlannedAreasAreDashedWithTheSameTexts) {
  const Built present = Build(areas, Area(L"GFSPASB----H--X", {{L"Name", L"ALPHA"}}), kS, kT, true);
  const Built planned = Build(areas, Area(L"GFSAASB----H--X", {{L"Name", L"ALPHA"}}), kS, kT, true);
  EXPECT_FALSE(Dashed(present.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 0));
  ASSERT_EQ(present.texts.size(), planned.texts.size());
  for (size_t i = 0; i < present.texts.size(); ++i) {
    EXPECT_EQ(present.texts[i].text, planned.texts[i].text);
    EXPECT_EQ(present.texts[i].y, planned.texts[i].y);
  }
}

// Drawn: a hostile outline and its word glyphs in the hostile colour, or all black with the colours off.
TEST_F(CSSAreas2525BTest, OutlineAndWordsInTheAffiliationColour) {
  for (const bool colours : {true, false}) {
    const Built built = Build(areas, Area(L"GHSPAR-----H--X", {}), kS, kT, false, colours);
    ASSERT_EQ(S_OK, built.result);
    EXPECT_GT(GlyphCount(built.set, 1), 0);
    Picture(built, -20, -10, 30, 40, colours ? "css-farp-hostile" : "css-farp-black");
    const COLORREF colour = colours ? RGB(255, 128, 128) : tactest::kBlack;
    EXPECT_TRUE(Near(-15, 5, colour));               // the left side
    EXPECT_TRUE(AnyNear({-3, 5, 13, 9}, colour));    // "FARP" above the label point
    EXPECT_TRUE(Blank(5, -2));                       // inside, below the word
  }
}

}  // namespace
}  // namespace familychecks
