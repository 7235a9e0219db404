// The texts of every point graphic, code by code, at size 10 and text size 2: which modifiers each draws, where,
// how high and how justified (the labels and letters that scale with the symbol included); empty texts take
// no line; the per-drawing texts never leak from one drawing into the next.
#include <cmath>

#include "tests/tacticalrenderers/c2gmpoints/C2GMPointsTestSupport.h"

namespace c2gmpointstest {
namespace {

constexpr double kLine = 1.1 * kT;

struct Expected {
  const wchar_t* text;
  double x, y, height;
  quolTextJustifyEnum justify;
};

struct TextCase {
  const wchar_t* code;
  std::vector<Expected> texts;
};

constexpr quolTextJustifyEnum L = quolTextJustifyLeft, C = quolTextJustifyCenter, R = quolTextJustifyRight;

// Name and location from (x, y) to the right, the date-time group to (-x, y) on the left.
std::vector<Expected> Side(double x, double y, std::vector<Expected> more = {}) {
  std::vector<Expected> texts = {{L"NM", x, y, kT, L}, {L"LOC", x, y - kLine, kT, L}, {L"DTG", -x, y, kT, R}};
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

// The action-point frame's texts with its label.
std::vector<Expected> Action(std::vector<Expected> label) {
  std::vector<Expected> texts = {{L"DTG", -15, 40, kT, R}, {L"DT1", -15, 40 - kLine, kT, R}, {L"INF", 0, 52, kT, C},
                                 {L"NM", 15, 40, kT, L},   {L"LOC", 15, 40 - kLine, kT, L}};
  texts.insert(texts.end(), label.begin(), label.end());
  return texts;
}

const std::vector<Expected> kDefencePost = {{L"NM", 10, 10, kT, L},
                                            {L"LOC", 10, 10 - kLine, kT, L},
                                            {L"DTG", -12, 10, kT, R},
                                            {L"DT1", -12, 10 - kLine, kT, R}};

const TextCase kTexts[] = {
    {L"GPUUD-", Side(17, 10)},
    {L"GPUUB-", Side(21, 10, {{L"BC", 0, 30, 15, C}})},
    {L"GPUUL-", Side(21, 10, {{L"LC", 0, 30, 15, C}})},
    {L"GPUUS-", Side(21, 10)},
    {L"GPUY--", Side(21, 10)},
    {L"GPUYK-", Side(21, 10, {{L"K", -3.75, -6.5, 15, L}})},
    {L"GPUYP-", Side(21, 10, {{L"P", -3.75, -6.5, 15, L}})},
    {L"GPUS--", Side(25, 10)},
    {L"GPUSA-", Side(25, 10, {{L"S", -5, -6.5, 15, R}, {L"A", 9, -6.5, 15, L}})},
    {L"GPUSD-", Side(25, 10, {{L"D", -5, -6.5, 15, R}, {L"P", 9, -6.5, 15, L}})},
    {L"GPUSC-", Side(27.5, 10)},
    {L"GPRS--", Side(25, 10)},
    {L"GPRN--", Side(25, 10)},
    {L"GPRD--", Side(25, 10, {{L"D", -21.2132, -21.2132, 15, R}})},
    {L"GPRI--", {{L"NM", 2, 20, 10, C}, {L"LOC", 12.5, 10, kT, L}, {L"DTG", -12.5, 10, kT, R}}},
    {L"GPWA--", Side(27.5, 10)},
    {L"GPWD--", Side(25, 10)},
    {L"GPWE--", Side(25, 10)},
    {L"GPWG--", Side(20, 10)},
    {L"GPWM--", Side(22.5, 10)},
    {L"GPWI--", Side(25, 10)},
    {L"GPWP--", Side(25, 10)},
    {L"GPF---", Side(25, 10)},
    {L"GPH---", Side(27.5, 10, {{L"INF", 0.5, 0, 10, C}})},
    {L"GPHQ--", Side(27.5, 10, {{L"Q", 4, 0, 10, C}})},
    {L"GPHX--", Side(27.5, 10, {{L"X", 4, 0, 10, C}})},
    {L"GPO---", Side(24, 10)},
    {L"GPOZ--", Side(24, 10, {{L"R", 8, 30, 15, C}})},
    {L"GPOP--", Side(24, 10, {{L"M", 8, 30, 15, C}})},
    {L"GPOR--", Side(24, 10, {{L"P", 8, 30, 15, C}})},
    {L"GPAP--", Side(24, 10, {{L"C", -5, -7.5, 15, L}})},
    {L"GPAW--", Side(24, 10, {{L"W", -5, -7.5, 15, L}})},
    {L"GPAT--", Side(24, 10, {{L"T", -5, -25, 15, L}})},
    {L"GPAL--", Side(24, 10, {{L"P", -5, -25, 15, L}})},
    {L"GPAC--", Side(24, 10, {{L"C", -5, -25, 15, L}})},
    {L"GPP---", Action({{L"I1", 0, 41.5, 8.3, C}})},
    {L"GPPL--", Action({{L"LU", 0, 33.3333, 15, C}})},
    {L"GPPK--", Action({{L"CKP", 0, 33.2, 10.375, C}})},
    {L"GPPP--", Action({{L"PP", 0, 33.3333, 15, C}})},
    {L"GPPR--", Action({{L"RLY", 0, 34.5833, 9.96, C}})},
    {L"GPPE--", Action({{L"RP", 0, 33.3333, 15, C}})},
    {L"GPPS--", Action({{L"SP", 0, 33.3333, 15, C}})},
    {L"GPPA--", Action({{L"AMN", 0, 34.5833, 9.96, C}})},
    {L"OPP---", Action({{L"PD", 0, 33.3333, 15, C}})},
    {L"APD---", Action({})},
    {L"GPPD--", {{L"NM", 0.5, -10, 20, C}, {L"LOC", 30, 10, kT, L}, {L"DTG", -30, 10, kT, R}}},
    {L"GPPO--", {{L"NM", 15, 10, kT, L}, {L"LOC", 15, 10 - kLine, kT, L}, {L"DTG", -12.5, 10, kT, R},
                 {L"DT1", -12.5, 10 - kLine, kT, R}}},
    {L"GPPC--", {{L"NM", 0, 10, 10, C}, {L"LOC", 12.5, 10, kT, L}, {L"DTG", -12.5, 10, kT, R},
                 {L"DT1", -12.5, 10 - kLine, kT, R}}},
    {L"GPPW--", {{L"NM", 15, 0, kT, L}, {L"LOC", 15, -kLine, kT, L}, {L"DTG", -12.5, 0, kT, R},
                 {L"DT1", -12.5, -kLine, kT, R}}},
    {L"APP---", {{L"ACP", 0, 1.25, 10, C}, {L"NM", 0, 1.25 - 11, 10, C}}},
    {L"APC---", {{L"CCP", 0, 1.25, 10, C}, {L"NM", 0, 1.25 - 11, 10, C}}},
    {L"APU---", {{L"PUP", 30, -3.75, 10, C}, {L"NM", 30, -3.75 - 11, 10, C}}},
    {L"PN----", {{L"NM", 45, -30, kT, L}, {L"LOC", 45, -30 - kLine, kT, L}, {L"INF", 0, 22, kT, C},
                 {L"DTG", 0, -24, kT, C}}},
    {L"DPT---", {{L"NM", 2.5, 2.5, kT, L}, {L"LOC", 25, 10, kT, L}, {L"DTG", -25, 10, kT, R},
                 {L"DT1", -25, 10 - kLine, kT, R}}},
    {L"DPOS--", kDefencePost},
    {L"DPON--", kDefencePost},
};

// The placed texts that read something (a member that hands on an empty text places an empty one).
std::vector<PlacedText> Written(const std::vector<PlacedText>& texts) {
  std::vector<PlacedText> written;
  for (const PlacedText& text : texts)
    if (!text.text.empty()) written.push_back(text);
  return written;
}

void PrintTo(const TextCase& row, std::ostream* out) { *out << std::string(row.code, row.code + 6); }

const PointTexts kAll{L"NM", L"DTG", L"DT1", L"LOC", L"INF", L"I1", L""};

class C2GMPointsTextTest : public C2GMPointsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(C2GMPointsTextTest, TextsAtTheirPlaces) {
  const Built built = Draw(IdOf(GetParam().code), kAll, true, kS, kT);
  ASSERT_EQ(S_OK, built.result);
  ASSERT_EQ(GetParam().texts.size(), Written(built.texts).size());
  for (const Expected& expected : GetParam().texts) {
    SCOPED_TRACE(std::wstring(expected.text).size());
    ASSERT_EQ(1u, CountOf(built.texts, expected.text)) << std::string(expected.text, expected.text + wcslen(expected.text));
    const PlacedText placed = TextOf(built.texts, expected.text);
    EXPECT_NEAR(expected.x, placed.x, 1e-3);
    EXPECT_NEAR(expected.y, placed.y, 1e-3);
    EXPECT_NEAR(expected.height, placed.height, 1e-9);
    EXPECT_EQ(expected.justify, placed.justify);
    EXPECT_EQ(0, placed.angle);
  }
  // Drawn as glyphs, the figure's first part comes first and the texts add solid fills.
  const Built glyphs = Draw(IdOf(GetParam().code), kAll, false, kS, kT);
  const Built bare = Draw(IdOf(GetParam().code), {}, true, kS, kT);
  EXPECT_GT(glyphs.set.GeometryCount(), bare.set.GeometryCount());
  ExpectParts(PartsOf(bare.set.Geometry(0)), glyphs.set.Geometry(0));
  EXPECT_GT(GlyphCount(glyphs.set), GlyphCount(bare.set));
  EXPECT_EQ(glyphs.set.GeometryCount(), glyphs.set.SymbolCount());
}

INSTANTIATE_TEST_SUITE_P(Codes, C2GMPointsTextTest, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                           std::string name;
                           for (const wchar_t* c = info.param.code; *c; ++c)
                             name += *c == L'-' ? '_' : static_cast<char>(*c);
                           return name;
                         });

class C2GMPointsTextRulesTest : public C2GMPointsTest {};

TEST_F(C2GMPointsTextRulesTest, EmptyTextsTakeNoLine) {
  // Without a name the location takes the first line; without a date-time group the second one does.
  const Built waypoint = Draw(IdOf(L"GPPW--"), {L"", L"", L"DT1", L"LOC"});
  ASSERT_EQ(2u, waypoint.texts.size());
  EXPECT_NEAR(0, TextOf(waypoint.texts, L"LOC").y, 1e-9);
  EXPECT_NEAR(0, TextOf(waypoint.texts, L"DT1").y, 1e-9);
  const Built target = Draw(IdOf(L"DPT---"), {L"", L"", L"DT1", L""});
  ASSERT_EQ(1u, target.texts.size());
  EXPECT_NEAR(10, TextOf(target.texts, L"DT1").y, 1e-9);
  // Nothing but the figure without texts.
  EXPECT_TRUE(Draw(IdOf(L"GPRN--")).texts.empty());
  EXPECT_TRUE(Draw(IdOf(L"DPON--")).texts.empty());
}

TEST_F(C2GMPointsTextRulesTest, OneCharacterNamesMoveRight) {
  // Centred single characters: stacked ones move 0.45 of their height, the written ones by the member's rule.
  EXPECT_NEAR(4.5, TextOf(Draw(IdOf(L"GPPC--"), {L"N"}).texts, L"N").x, 1e-9);
  EXPECT_NEAR(4.5, TextOf(Draw(IdOf(L"APP---"), {L"N"}).texts, L"N").x, 1e-9);
  EXPECT_NEAR(6, TextOf(Draw(IdOf(L"GPPD--"), {L"N"}).texts, L"N").x, 1e-9);
  EXPECT_NEAR(6, TextOf(Draw(IdOf(L"GPRI--"), {L"N"}).texts, L"N").x, 1e-9);
  EXPECT_NEAR(4, TextOf(Draw(IdOf(L"GPH---"), {L"", L"", L"", L"", L"I"}).texts, L"I").x, 1e-9);
  // A one-character general action-point label: at 0.83 S, moved 0.45 of its height.
  const PlacedText label = TextOf(Draw(IdOf(L"GPP---"), {L"", L"", L"", L"", L"", L"7"}).texts, L"7");
  EXPECT_NEAR(0.45 * 8.3, label.x, 1e-9);
  EXPECT_NEAR(8.3, label.height, 1e-9);
}

TEST_F(C2GMPointsTextRulesTest, EachDrawingShowsItsOwnTexts) {
  Draw(IdOf(L"GPPO--"), {L"", L"", L"FIRST", L"FIRSTLOC", L"FIRSTINF"});
  const Built second = Draw(IdOf(L"GPPO--"), {L"", L"", L"", L"SECOND"});
  ASSERT_EQ(1u, second.texts.size());
  EXPECT_EQ(L"SECOND", second.texts[0].text);
  Draw(IdOf(L"GPH---"), {L"", L"", L"", L"", L"INF"});
  const Built harbour = Draw(IdOf(L"GPH---"));
  EXPECT_TRUE(Written(harbour.texts).empty());
  // The minefield draws no second date-time group; the type chooses the fill, a type without a pattern none.
  const Built field = Draw(IdOf(L"PN----"), {L"", L"", L"DT1", L"", L"", L"", L"NOSUCHMINE"});
  EXPECT_TRUE(Written(field.texts).empty());
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(field.set.Symbol(0)));
}

TEST_F(C2GMPointsTextRulesTest, TextsKeepTheirHeightWhenTheSymbolGrows) {
  const Built big = Draw(IdOf(L"GPRN--"), {L"NM", L"DTG", L"", L"LOC"}, true, 2 * kS, kT);
  EXPECT_NEAR(50, TextOf(big.texts, L"NM").x, 1e-9);
  EXPECT_NEAR(20, TextOf(big.texts, L"NM").y, 1e-9);
  EXPECT_NEAR(kT, TextOf(big.texts, L"NM").height, 1e-9);
  EXPECT_NEAR(20 - kLine, TextOf(big.texts, L"LOC").y, 1e-9);
  // Labels that scale with the symbol grow with it.
  const Built buoy = Draw(IdOf(L"GPUYK-"), {}, true, 2 * kS, kT);
  EXPECT_NEAR(30, TextOf(buoy.texts, L"K").height, 1e-9);
  EXPECT_NEAR(-7.5, TextOf(buoy.texts, L"K").x, 1e-9);
}

}  // namespace
}  // namespace c2gmpointstest
