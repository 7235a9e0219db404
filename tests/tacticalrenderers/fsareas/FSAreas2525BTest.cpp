// The fire-support areas of the first set: the family checks, the labelled areas by their placed texts (one
// row per code), the no fire area's hatch, dashes by status, and the series or group of targets by its
// outline's paths, its opening and the name's glyphs.
#include <set>

#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"

namespace familychecks {
namespace {

const FamilyCase kFSAreas{"FSAreas",
                          &CLSID_FSAreas2525B,
                          &IID_IFSAreas2525B,
                          L"Fire Support Area Graphics (2525B)",
                          L"Fire support areas.  Compliant with 2525B.",
                          L"vexoMarvenn.FSAreas2525B",
                          vexoGeometryPolygon,
                          L'F',
                          {L"AA----", L"AC----", L"AT----", L"AK----", L"AS----", L"AB----", L"AF----", L"AN----",
                           L"AR----"},
                          {},
                          quolRendererStatusPoint2,
                          L"LF----",
                          nullptr};

INSTANTIATE_TEST_SUITE_P(Family, FamilyChecksTest, ::testing::Values(kFSAreas),
                         [](const auto& info) { return std::string(info.param.label); });

constexpr double kS = 4;
constexpr double kT = 1.5;

std::string CodeName(const wchar_t* code) {
  std::string name;
  for (const wchar_t* c = code; *c; ++c)
    if (*c != L'-') name.push_back(static_cast<char>(*c));
  return name;
}

class FSAreas2525BTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    areas = Renderer(CLSID_FSAreas2525B);
  }
  ITacticalElementPtr Area(const std::wstring& id, IGeometry* shape,
                           const TextPairs& texts) {
    return WithTexts(Element(id, shape), texts);
  }
  // A 40 by 20 rectangle about (5, 5), its label point.
  IGeometryPtr Rectangle() { return IGeometryPtr(Polygon({{-15, -5}, {-15, 15}, {25, 15}, {25, -5}})); }
  ICacheRendererPtr areas;
};

struct LabelCase {
  const wchar_t* code;
  std::wstring header;
  std::vector<std::wstring> lines;
  quolTextJustifyEnum justify;
};
void PrintTo(const LabelCase& c, std::ostream* out) { *out << CodeName(c.code); }

class FSAreaLabelTest : public FSAreas2525BTest, public ::testing::WithParamInterface<LabelCase> {};

// The header S high on the label point, the lines T high from T below it (from the label point without one),
// 1.1 T apart.
TEST_P(FSAreaLabelTest, HeaderOnTheLabelPointAndLinesBelow) {
  const LabelCase& sample = GetParam();
  const Built built = Build(areas,
                            Area(std::wstring(L"GFFP") + sample.code + L"----X", Rectangle(),
                                 {{L"Name", L"N1"}, {L"DTG", L"0800"}, {L"DTG1", L"1000"}, {L"Location", L"LOC"},
                                  {L"Info", L"I0"}, {L"Info1", L"I1"}, {L"Info2", L"I2"}}),
                            kS, kT, true);
  ASSERT_EQ(S_OK, built.result);
  ASSERT_EQ(1, built.set.GeometryCount());
  const bool headed = !sample.header.empty();
  ASSERT_EQ(sample.lines.size() + (headed ? 1 : 0), built.texts.size());
  size_t next = 0;
  if (headed) {
    EXPECT_EQ(sample.header, built.texts[0].text);
    EXPECT_NEAR(5, built.texts[0].x, 1e-9);
    EXPECT_NEAR(5, built.texts[0].y, 1e-9);
    EXPECT_EQ(kS, built.texts[0].height);
    EXPECT_EQ(sample.justify, built.texts[0].justify);
    next = 1;
  }
  for (size_t i = 0; i < sample.lines.size(); ++i) {
    const PlacedText& line = built.texts[next + i];
    EXPECT_EQ(sample.lines[i], line.text);
    EXPECT_NEAR(5, line.x, 1e-9);
    EXPECT_NEAR((headed ? 5 - kT : 5) - 1.1 * kT * static_cast<double>(i), line.y, 1e-9) << i;
    EXPECT_EQ(kT, line.height);
    EXPECT_EQ(sample.justify, line.justify);
  }
  // Only the no fire area is hatched; the rest are hollow.
  EXPECT_EQ(std::wstring(sample.code) == L"AN----" ? vexoSFSBackwardDiagonal : vexoSFSHollow,
            shapestest::ShapesTest::FillStyleOf(built.set.Symbol(0)));
}

const std::vector<std::wstring> kNamedLines{L"N1", L"0800-1000", L"LOC"};

INSTANTIATE_TEST_SUITE_P(
    Codes, FSAreaLabelTest,
    ::testing::Values(LabelCase{L"AA----", L"FSA N1", {L"0800-1000", L"LOC"}, quolTextJustifyCenter},
                      LabelCase{L"AC----",
                                L"ACA",
                                {L"N1", L"MIN ALT: I0", L"MAX ALT: I1", L"Grids: I2", L"EFF: 0800-", L"1000"},
                                quolTextJustifyLeft},
                      LabelCase{L"AT----", L"", kNamedLines, quolTextJustifyCenter},
                      LabelCase{L"AK----", L"SMOKE", kNamedLines, quolTextJustifyCenter},
                      LabelCase{L"AB----", L"BOMB", kNamedLines, quolTextJustifyCenter},
                      LabelCase{L"AF----", L"FFA", kNamedLines, quolTextJustifyCenter},
                      LabelCase{L"AN----", L"NFA", kNamedLines, quolTextJustifyCenter},
                      LabelCase{L"AR----", L"RFA", kNamedLines, quolTextJustifyCenter}),
    [](const auto& info) { return CodeName(info.param.code); });

TEST_F(FSAreas2525BTest, EmptyCoordinationAreaKeepsItsPrefixesAndLeavesNoGaps) {
  const Built built = Build(areas, Area(L"GFFPAC-----H--X", Rectangle(), {}), kS, kT, true);
  std::vector<std::wstring> texts;
  for (const PlacedText& text : built.texts) texts.push_back(text.text);
  EXPECT_EQ((std::vector<std::wstring>{L"ACA", L"MIN ALT: ", L"MAX ALT: ", L"Grids: ", L"EFF: -"}), texts);
  EXPECT_NEAR(5 - kT - 1.1 * kT * 3, built.texts.back().y, 1e-9);
}

TEST_F(FSAreas2525BTest, PlannedAreasAreDashedAndGroupsToo) {
  EXPECT_TRUE(Dashed(Build(areas, Area(L"GFFAAF-----H--X", Rectangle(), {}), kS, kT, true).set, 0));
  EXPECT_FALSE(Dashed(Build(areas, Area(L"GFFPAF-----H--X", Rectangle(), {}), kS, kT, true).set, 0));
  EXPECT_TRUE(Dashed(Build(areas, Area(L"GFFAAS-----H--X", Rectangle(), {}), kS, kT, true).set, 0));
}

struct GroupCase {
  const char* label;
  std::vector<XY> ring;
  const wchar_t* name;
  std::vector<Part> outline;
  bool named;
};
void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.label; }

class FSTargetGroupTest : public FSAreas2525BTest, public ::testing::WithParamInterface<GroupCase> {};

// The ring runs on to (60, 0); the closing segment from (60, 0) back to (0, 0) is opened 0.8 S a character
// about its middle when it is longer than S a character.
TEST_P(FSTargetGroupTest, ClosingSegmentOpenedForTheName) {
  const GroupCase& sample = GetParam();
  IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Polygon).p;
  for (const XY& vertex : sample.ring) ring->AddPoint(Point(vertex.x, vertex.y));
  ring->AddPoint(Point(sample.ring[0].x, sample.ring[0].y));
  ITacticalElementPtr group = Area(L"GFFPAS-----H--X", IGeometryPtr(ring), {{L"Name", sample.name}});
  const Built built = Build(areas, group, kS, kT, true);  // the name is glyphs even while labelling
  ASSERT_EQ(S_OK, built.result);
  ExpectParts(sample.outline, built.set.Geometry(0), 1e-9);
  EXPECT_TRUE(ISimpleLineSymbolPtr(built.set.Symbol(0)));
  EXPECT_TRUE(built.texts.empty());
  const LONG glyphs = built.set.GeometryCount() - 1;
  EXPECT_EQ(sample.named, glyphs > 0);
  EXPECT_EQ(glyphs, GlyphCount(built.set, 1));
  std::set<IUnknown*> distinct;
  for (LONG i = 1; i < built.set.SymbolCount(); ++i) distinct.insert(built.set.Symbol(i).GetInterfacePtr());
  EXPECT_EQ(static_cast<size_t>(glyphs), distinct.size());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, FSTargetGroupTest,
    ::testing::Values(
        GroupCase{"FiveLettersOpenEightSizes",
                  {{0, 0}, {0, 40}, {60, 40}, {60, 0}},
                  L"ABCDE",
                  {{{0, 0}, {0, 40}, {60, 40}, {60, 0}}, {{60, 0}, {38, 0}}, {{22, 0}, {0, 0}}},
                  true},
        GroupCase{"NoNameSplitsInTheMiddle",
                  {{0, 0}, {0, 40}, {60, 40}, {60, 0}},
                  L"",
                  {{{0, 0}, {0, 40}, {60, 40}, {60, 0}}, {{60, 0}, {30, 0}}, {{30, 0}, {0, 0}}},
                  false},
        GroupCase{"TooShortStaysClosed",
                  {{0, 0}, {0, 40}, {20, 40}, {20, 0}},
                  L"ABCDE",
                  {{{0, 0}, {0, 40}, {20, 40}, {20, 0}}, {{20, 0}, {0, 0}}},
                  false}),
    [](const auto& info) { return std::string(info.param.label); });

// The name stands centred on the opening, reading left to right on a closing segment that runs right to left,
// its anchor 0.4 S below the segment so that the glyphs straddle it.
TEST_F(FSAreas2525BTest, GroupNameStraddlesTheOpening) {
  const Built built = Build(areas,
                            Area(L"GHFPAS-----H--X", IGeometryPtr(Polygon({{0, 0}, {0, 40}, {60, 40}, {60, 0}})),
                                 {{L"Name", L"ABCDE"}}),
                            kS, kT);
  const Box name = BoxOf(built.set, 1);
  EXPECT_NEAR(30, (name.xMin + name.xMax) / 2, 0.5);
  ExpectBox(TextBox(L"ABCDE", 30, -0.4 * kS, kS, 0), name, 0.05);
  EXPECT_LT(name.yMin, 0);
  EXPECT_GT(name.yMax, 0);
  // The same group digitised from the other corner reads the same way along its top side.
  const Built top = Build(areas,
                          Area(L"GHFPAS-----H--X", IGeometryPtr(Polygon({{60, 40}, {60, 0}, {0, 0}, {0, 40}})),
                               {{L"Name", L"ABCDE"}}),
                          kS, kT);
  ExpectBox(TextBox(L"ABCDE", 30, 40 - 0.4 * kS, kS, 0), BoxOf(top.set, 1), 0.05);
}

TEST_F(FSAreas2525BTest, HatchAndOutlineDrawnInTheAffiliationColour) {
  const Built built = Build(areas, Area(L"GHFPAN-----H--X", Rectangle(), {}), kS, kT, false, true);
  Picture(built, -20, -10, 30, 40, "fs-nfa-hostile");
  EXPECT_TRUE(Near(-15, 12, RGB(255, 128, 128)));
  LONG hatched = 0;
  for (double x = -13; x < 23; x += 0.5)
    if (!Blank(x, 0)) ++hatched;
  EXPECT_GT(hatched, 4);  // the diagonals cross a row inside the area
}

}  // namespace
}  // namespace familychecks
