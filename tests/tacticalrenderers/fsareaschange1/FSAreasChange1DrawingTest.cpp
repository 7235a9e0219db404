// The second-set fire-support areas drawn: the outline as one outlined polygon or as boundary pieces with
// "ENY", the echelon marker and a target group's name in their gaps (hand-computed on a square of boundary
// length 400), the labels at the label point and the envelope's corner, the no-fire hatching, the airspace
// coordination column, dashes for status "A" and the affiliation colour in pictures.
#include <cmath>
#include <tuple>

#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

using c2generaltest::Part;
using c2generaltest::XY;

constexpr double kS = 10;
constexpr double kT = 2;
constexpr double kQuarterTurn = kHalfTurn / 2;

class FSAreasChange1DrawingTest : public C2GMTest {
 protected:
  void SetUp() override {
    C2GMTest::SetUp();
    renderer = Renderer(CLSID_FSAreasChange1);
  }
  // The square (0, 0) to (100, 100), its boundary running clockwise from the origin; label point (50, 50).
  IGeometryPtr Square() { return IGeometryPtr(Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}})); }
  Built Area(const std::wstring& code, Attributes attributes = {}, wchar_t affiliation = L'F', wchar_t echelon = L'-',
             wchar_t status = L'P') {
    std::wstring id = std::wstring(L"G") + affiliation + L"F" + status + code + L"-" + echelon + L"--X";
    return Drawn(renderer, id, Square(), attributes, kS, kT);
  }
  static vexoGeometryType TypeOf(IGeometry* geometry) {
    vexoGeometryType type = vexoGeometryNull;
    geometry->get_GeometryType(&type);
    return type;
  }
  ICacheRendererPtr renderer;
};

TEST_F(FSAreasChange1DrawingTest, AFriendlyAreaIsOneOutlinedPolygonWithItsDateTimesAtTheUpperLeft) {
  const Built built = Area(L"AT----", {{L"DTG", L"D1"}, {L"DTG1", L"D2"}, {L"Name", L"N1"}});
  ASSERT_EQ(1, built.set.GeometryCount());
  EXPECT_EQ(vexoGeometryPolygon, TypeOf(built.set.Geometry(0)));
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(built.set.Symbol(0)));
  EXPECT_FALSE(Dashed(built.set, 0));
  ASSERT_EQ(3u, built.texts.size());
  const PlacedText d1 = TextOf(built.texts, L"D1"), d2 = TextOf(built.texts, L"D2"), n1 = TextOf(built.texts, L"N1");
  ExpectAt(d1, 0, 100 - kT);
  ExpectAt(d2, 0, 100 - 2 * kT);
  EXPECT_EQ(quolTextJustifyRight, d1.justify);
  EXPECT_EQ(quolTextJustifyRight, d2.justify);
  // Without a zone label the name is centred on the label point, at the text size.
  ExpectAt(n1, 50, 50);
  EXPECT_EQ(quolTextJustifyCenter, n1.justify);
  EXPECT_NEAR(kT, n1.height, 1e-12);
  EXPECT_TRUE(Dashed(Area(L"AT----", {}, L'F', L'-', L'A').set, 0));
}

// Hostile areas and echelon markers break the boundary; the gaps are hand-computed for S = 10, L = 400.
struct GapCase {
  const char* label;
  wchar_t affiliation;
  wchar_t echelon;
  std::vector<Part> pieces;
  std::vector<std::pair<std::wstring, XY>> gapTexts;  // at their ideal points, height S
};

const GapCase kGapCases[] = {
    {"Hostile",
     L'H',
     L'-',
     {{{0, 0}, {0, 80}}, {{0, 100}, {100, 100}, {100, 20}}, {{100, 0}, {0, 0}}},
     {{L"ENY", {3, 90}}, {L"ENY", {97, 10}}}},
    {"HostileWithEchelon",
     L'H',
     L'E',
     {{{0, 0}, {0, 80}}, {{0, 100}, {90, 100}}, {{100, 100}, {100, 20}}, {{100, 0}, {0, 0}}},
     {{L"ENY", {3, 90}}, {L"ENY", {97, 10}}, {L"I", {95, 97}}}},
    {"FriendWithThreeDots", L'F', L'D', {{{0, 0}, {0, 100}, {70, 100}}, {{100, 100}, {100, 0}, {0, 0}}}, {}},
    {"FriendWithFourCellsAtMost", L'F', L'M', {{{0, 0}, {0, 100}, {60, 100}}, {{100, 100}, {100, 0}, {0, 0}}},
     {{L"XXXXXX", {80, 97}}}},
};

class FSAreasChange1GapTest : public FSAreasChange1DrawingTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(FSAreasChange1GapTest, PiecesAndGapTexts) {
  const GapCase& gap = GetParam();
  const Built built = Area(L"ACSI--", {}, gap.affiliation, gap.echelon);
  ASSERT_LE(static_cast<LONG>(gap.pieces.size()), built.set.GeometryCount());
  for (size_t i = 0; i < gap.pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vexoGeometryPolyline, TypeOf(built.set.Geometry(static_cast<LONG>(i))));
    ExpectParts({gap.pieces[i]}, built.set.Geometry(static_cast<LONG>(i)));
    EXPECT_TRUE(ILineSymbolPtr(built.set.Symbol(static_cast<LONG>(i))));
  }
  size_t found = 0;
  for (const auto& [text, at] : gap.gapTexts) {
    for (const PlacedText& placed : built.texts) {
      if (placed.text != text || std::abs(placed.x - at.x) > 1e-6 || std::abs(placed.y - at.y) > 1e-6) continue;
      EXPECT_NEAR(kS, placed.height, 1e-12);
      EXPECT_EQ(quolTextJustifyCenter, placed.justify);
      ++found;
    }
  }
  EXPECT_EQ(gap.gapTexts.size(), found);
}

INSTANTIATE_TEST_SUITE_P(Gaps, FSAreasChange1GapTest, ::testing::ValuesIn(kGapCases),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return std::string(info.param.label); });

TEST_F(FSAreasChange1DrawingTest, GapTextsTurnWithTheBoundary) {
  const Built built = Area(L"ACSI--", {}, L'H', L'E');
  std::vector<double> enyAngles;
  for (const PlacedText& placed : built.texts)
    if (placed.text == L"ENY") enyAngles.push_back(placed.angle);
  ASSERT_EQ(2u, enyAngles.size());
  EXPECT_NEAR(kQuarterTurn, enyAngles[0], 1e-9);
  EXPECT_NEAR(-kQuarterTurn, enyAngles[1], 1e-9);
  EXPECT_NEAR(0, TextOf(built.texts, L"I").angle, 1e-9);
}

TEST_F(FSAreasChange1DrawingTest, ATargetGroupWritesItsNameIntoTheOutline) {
  const Built built = Area(L"ATG---", {{L"Name", L"AB"}});
  // nameneed = 2 characters x T / L = 0.01: the first piece starts 4 along the boundary.
  ExpectParts({{{0, 4}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}}, built.set.Geometry(0));
  ASSERT_EQ(1u, built.texts.size());
  ExpectAt(built.texts[0], 3, 2);
  EXPECT_NEAR(kS, built.texts[0].height, 1e-12);
  EXPECT_NEAR(kQuarterTurn, built.texts[0].angle, 1e-9);
}

struct LabelCase {
  const char* code;
  std::vector<std::tuple<std::wstring, XY, double, quolTextJustifyEnum>> labels;
};

// The label point is (50, 50); S = 10, T = 2; names N1, date-times D1 and D2.
const LabelCase kLabelCases[] = {
    {"ATS---",
     {{L"SMOKE ", {50, 50}, kS, quolTextJustifyRight},
      {L"N1", {50, 50}, kT, quolTextJustifyLeft},
      {L"D1 - ", {50, 48}, kT, quolTextJustifyRight},
      {L"D2", {50, 48}, kT, quolTextJustifyLeft}}},
    {"ATB---",
     {{L"BOMB ", {50, 50}, kS, quolTextJustifyRight},
      {L"N1", {50, 50}, kT, quolTextJustifyLeft},
      {L"D1", {0, 98}, kT, quolTextJustifyRight},
      {L"D2", {0, 96}, kT, quolTextJustifyRight}}},
    {"ACFI--",
     {{L"FFA", {50, 60}, kS, quolTextJustifyCenter},
      {L"N1", {50, 50}, kT, quolTextJustifyCenter},
      {L"D1 - ", {50, 48}, kT, quolTextJustifyRight},
      {L"D2", {50, 48}, kT, quolTextJustifyLeft}}},
    {"AZSI--",
     {{L"SENSOR ZONE", {50, 60}, kS, quolTextJustifyCenter},
      {L"N1", {50, 50}, kT, quolTextJustifyCenter},
      {L"D1", {0, 98}, kT, quolTextJustifyRight},
      {L"D2", {0, 96}, kT, quolTextJustifyRight}}},
};

class FSAreasChange1LabelTest : public FSAreasChange1DrawingTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(FSAreasChange1LabelTest, LabelsAtThePointAndCorner) {
  const LabelCase& c = GetParam();
  const Built built = Area(std::wstring(c.code, c.code + 6), {{L"Name", L"N1"}, {L"DTG", L"D1"}, {L"DTG1", L"D2"}});
  ASSERT_EQ(c.labels.size(), built.texts.size());
  for (const auto& [text, at, height, justify] : c.labels) {
    const PlacedText placed = TextOf(built.texts, text);
    ExpectAt(placed, at.x, at.y);
    EXPECT_NEAR(height, placed.height, 1e-12);
    EXPECT_EQ(justify, placed.justify);
  }
}

INSTANTIATE_TEST_SUITE_P(Labels, FSAreasChange1LabelTest, ::testing::ValuesIn(kLabelCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                           std::string name(info.param.code);
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(FSAreasChange1DrawingTest, OnlyTheNoFireAreaIsHatched) {
  const Built nfa = Area(L"ACNI--");
  ASSERT_EQ(2, nfa.set.GeometryCount());
  EXPECT_EQ(vexoSFSBackwardDiagonal, FillStyleOf(nfa.set.Symbol(1)));
  ExpectParts(PartsOf(nfa.set.Geometry(0)), nfa.set.Geometry(1));
  EXPECT_EQ(1, Area(L"ACFI--").set.GeometryCount());
  // The second date-time group alone starts at the label point.
  const Built alone = Area(L"ACNI--", {{L"DTG1", L"D2"}});
  ASSERT_EQ(2u, alone.texts.size());
  ExpectAt(TextOf(alone.texts, L"D2"), 50, 48);
  EXPECT_EQ(quolTextJustifyLeft, TextOf(alone.texts, L"D2").justify);
}

TEST_F(FSAreasChange1DrawingTest, TheAirspaceCoordinationColumn) {
  const Built full = Area(L"ACAI--", {{L"Name", L"N1"},
                                      {L"Info", L"100"},
                                      {L"Info1", L"900"},
                                      {L"Info2", L"G1"},
                                      {L"DTG", L"D1"},
                                      {L"DTG1", L"D2"}});
  // The outline of the area, and the column from 0.4 of the width left of the label point.
  ASSERT_EQ(1, full.set.GeometryCount());
  struct Line {
    const wchar_t* text;
    double y, height;
  };
  for (const Line& line : {Line{L"ACA", 50 + 3 * kT, kS}, Line{L"N1", 50 + 2 * kT, kT},
                           Line{L"MIN ALT: 100", 50 + kT, kT}, Line{L"MAX ALT: 900", 50, kT},
                           Line{L"Grids: G1", 50 - kT, kT}, Line{L"EFF: D1 -", 50 - 2 * kT, kT},
                           Line{L"         D2", 50 - 3 * kT, kT}}) {
    const PlacedText placed = TextOf(full.texts, line.text);
    ExpectAt(placed, 10, line.y);
    EXPECT_NEAR(line.height, placed.height, 1e-12);
    EXPECT_EQ(quolTextJustifyLeft, placed.justify);
  }
  EXPECT_EQ(7u, full.texts.size());
  // Empty lines keep their places; one date-time group alone writes no effective time.
  const Built some = Area(L"ACAI--", {{L"Info", L"100"}, {L"DTG", L"D1"}});
  ASSERT_EQ(2u, some.texts.size());
  ExpectAt(TextOf(some.texts, L"ACA"), 10, 50 + 3 * kT);
  ExpectAt(TextOf(some.texts, L"MIN ALT: 100"), 10, 50 + kT);
  // A hostile area has "ENY" in its outline besides the column.
  EXPECT_EQ(2u, CountOf(Area(L"ACAI--", {}, L'H').texts, L"ENY"));
}

TEST_F(FSAreasChange1DrawingTest, PicturesInTheAffiliationColourAndDashed) {
  ITacticalElementPtr hostile = Element(L"GHFPACSI--E--X", Square(), {{L"Name", L"N1"}});
  hostile->put_MessageString(CComBSTR(L"GHFPACSI---E--X"));
  const Built coloured = Build(renderer, hostile, 6, 4, false, true);
  Picture(coloured, -10, -10, 110, 110, "fsareas2-hostile-fsa");
  EXPECT_TRUE(AnyNear({-1, 20, 1, 60}, kHostileColour));       // the left side below the "ENY" gap
  EXPECT_TRUE(AnyNear({40, 40, 60, 70}, kHostileColour));      // "FSA" and the name
  const Built black = Build(renderer, hostile, 6, 4, false, false);
  Picture(black, -10, -10, 110, 110, "fsareas2-hostile-fsa-black");
  EXPECT_TRUE(AnyNear({-1, 20, 1, 60}, RGB(0, 0, 0)));
  EXPECT_FALSE(AnyNear({-10, -10, 110, 110}, kHostileColour, 20));
  const Built planned = Build(renderer, Element(L"GFFAACNI--------", Square()), 6, 4, false, true);
  Picture(planned, -10, -10, 110, 110, "fsareas2-planned-nfa");
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(AnyNear({45, 45, 55, 55}, kFriendColour));  // the hatching inside
}

}  // namespace
}  // namespace c2gmtest
