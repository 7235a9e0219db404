// The general lines: phase and light line labels, the vertex rules of the crossing graphics, the gap figure
// and the lane by hand-computed vertices, their labels, green for the minefield gap only, the samples, and
// the figures by pixels.
#include <cmath>

#include "tacticalrenderers/c2general/Lines2525B.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kLineT = 2;
constexpr double kFlareX = 1.7320508075688772;  // 0.2 x 10 x cos 30 degrees
constexpr COLORREF kGreenForBlack = RGB(0, 255, 0);

class Lines2525BTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    lines = Renderer(CLSID_Lines2525B);
  }
  Built Draw(const std::wstring& id, IPolyline* line, const Texts& texts = {}, bool labelled = true) {
    return Build(lines, Element(id, IGeometryPtr(line), texts), 4, kLineT, labelled);
  }
  ICacheRendererPtr lines;
};

TEST_F(Lines2525BTest, VertexRulesOfTheCrossingGraphics) {
  struct RuleCase {
    const wchar_t* id;
    int vertices;
    quolRendererStatusEnum status;
  };
  const RuleCase cases[] = {
      {L"GFGPGLP-------X", 2, quolRendererStatusOK},        {L"GFGPGLL-------X", 200, quolRendererStatusOK},
      {L"GFMPBCL-------X", 2, quolRendererStatusOK},        {L"GFMPBCL-------X", 3, quolRendererStatusPoint2},
      {L"GFMPBCA-------X", 3, quolRendererStatusOK},        {L"GFMPBCA-------X", 2, quolRendererStatusPoint3},
      {L"GFMPBCA-------X", 4, quolRendererStatusPoint3},    {L"GFMPOFG-------X", 4, quolRendererStatusPoint3},
      {L"GFMPBCB-------X", 2, quolRendererStatusPoint3},    {L"GFMPOFA-------X", 3, quolRendererStatusSymbolID},
      {L"GFMPGLP-------X", 2, quolRendererStatusSymbolID},  {L"GFGPBCA-------X", 3, quolRendererStatusSymbolID},
  };
  for (const RuleCase& rule : cases) {
    SCOPED_TRACE(std::string(rule.id, rule.id + 15) + " " + std::to_string(rule.vertices));
    IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
    for (int i = 0; i < rule.vertices; ++i) line->AddPoint(Point(i, i % 2));
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    EXPECT_EQ(rule.status == quolRendererStatusOK, Accepts(lines, Element(rule.id, IGeometryPtr(line)), &status));
    EXPECT_EQ(rule.status, status);
  }
}

TEST_F(Lines2525BTest, PhaseAndLightLineLabels) {
  const Built phase = Draw(L"GFGPGLP-------X", Polyline({{0, 0}, {10, 0}}), {L"BLUE", L"", L"DTG1", L"LOC"});
  ASSERT_EQ(1, phase.set.GeometryCount());
  EXPECT_EQ(2u, CountOf(phase.texts, L"PL BLUE"));
  EXPECT_EQ(2u, CountOf(phase.texts, L"DTG1"));
  EXPECT_EQ(2u, CountOf(phase.texts, L"LOC"));
  for (const PlacedText& text : phase.texts) {
    if (text.text == L"PL BLUE") {
      EXPECT_NEAR(4, text.height, 1e-9);  // the size, not the text size
    }
  }
  const Built light = Draw(L"GFGPGLL-------X", Polyline({{0, 0}, {10, 0}}), {L"RED"});
  EXPECT_EQ(2u, CountOf(light.texts, L"LL"));
  EXPECT_EQ(2u, CountOf(light.texts, L"(PL RED)"));
  // Without a name.
  EXPECT_EQ(2u, CountOf(Draw(L"GFGPGLP-------X", Polyline({{0, 0}, {10, 0}})).texts, L"PL "));
  EXPECT_EQ(2u, CountOf(Draw(L"GFGPGLL-------X", Polyline({{0, 0}, {10, 0}})).texts, L"(PL )"));
  EXPECT_TRUE(Dashed(Draw(L"GFGAGLP-------X", Polyline({{0, 0}, {10, 0}})).set, 0));
  EXPECT_FALSE(Dashed(phase.set, 0));
}

TEST_F(Lines2525BTest, GapFigureIsTwoFlaredLinesAboutTheFirstLeg) {
  // The third point 3 off the first leg: side lines 3 either side, flares of 2 bent 30 degrees outward.
  const std::vector<Part> left = {{{-kFlareX, 4}, {0, 3}, {10, 3}, {10 + kFlareX, 4}}};
  const std::vector<Part> right = {{{-kFlareX, -4}, {0, -3}, {10, -3}, {10 + kFlareX, -4}}};
  for (const wchar_t* code : {L"BCA---", L"OFG---", L"BCB---"}) {
    for (double third : {3.0, -3.0}) {  // mirrored across the leg: the same figure
      SCOPED_TRACE(std::string(code, code + 6) + " " + std::to_string(third));
      const Built gap = Draw(std::wstring(L"GFMP") + code + L"----X", Polyline({{0, 0}, {10, 0}, {5, third}}),
                             {L"CROSS", L"", L"DTG1", L"LOC"});
      ASSERT_EQ(2, gap.set.GeometryCount());
      ExpectParts(left, gap.set.Geometry(0));
      ExpectParts(right, gap.set.Geometry(1));
      // The start stack before the start, right-justified; the name again beyond the end.
      ASSERT_EQ(4u, gap.texts.size());
      EXPECT_EQ(L"CROSS", gap.texts[0].text);
      EXPECT_NEAR(-0.75 * kLineT, gap.texts[0].x, 1e-9);
      EXPECT_EQ(quolTextJustifyRight, gap.texts[0].justify);
      EXPECT_EQ(L"CROSS", gap.texts[3].text);
      EXPECT_NEAR(10 + 0.75 * kLineT, gap.texts[3].x, 1e-9);
      EXPECT_EQ(quolTextJustifyLeft, gap.texts[3].justify);
    }
  }
  // Beyond the leg's end: the half-width is the distance to its end point.
  const Built beyond = Draw(L"GFMPBCB-------X", Polyline({{0, 0}, {10, 0}, {13, 4}}));
  EXPECT_NEAR(5, PartsOf(beyond.set.Geometry(0))[0][1].y, 1e-9);
  // On the leg: both side lines on it.
  const Built flat = Draw(L"GFMPBCB-------X", Polyline({{0, 0}, {10, 0}, {5, 0}}));
  EXPECT_NEAR(0, PartsOf(flat.set.Geometry(0))[0][1].y, 1e-9);
  EXPECT_NEAR(1, PartsOf(flat.set.Geometry(0))[0][0].y, 1e-9);
  EXPECT_NEAR(-1, PartsOf(flat.set.Geometry(1))[0][0].y, 1e-9);
  // Planned: both dashed.
  const Built planned = Draw(L"GFMABCA-------X", Polyline({{0, 0}, {10, 0}, {5, 3}}));
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
}

TEST_F(Lines2525BTest, LaneWithChevronsAtTheEndsOfItsFirstSegment) {
  const Built lane = Draw(L"GFMPBCL-------X", Polyline({{0, 0}, {10, 0}}), {L"LANE"});
  ASSERT_EQ(2, lane.set.GeometryCount());
  ExpectParts({{{0, 0}, {10, 0}}}, lane.set.Geometry(0));
  ExpectParts({{{-kFlareX, 1}, {0, 0}, {-kFlareX, -1}}, {{10 + kFlareX, -1}, {10, 0}, {10 + kFlareX, 1}}},
              lane.set.Geometry(1));
  EXPECT_TRUE(platform::IsSameObject(lane.set.Symbol(0), lane.set.Symbol(1)));
  EXPECT_EQ(2u, CountOf(lane.texts, L"LANE"));
  // Leftward: the texts turned upright, the justifications exchanged.
  const Built leftward = Draw(L"GFMPBCL-------X", Polyline({{10, 0}, {0, 0}}), {L"LANE"});
  ASSERT_EQ(2u, leftward.texts.size());
  EXPECT_NEAR(1, std::cos(leftward.texts[0].angle), 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, leftward.texts[0].justify);
  EXPECT_EQ(quolTextJustifyRight, leftward.texts[1].justify);
  // Drawn without the acceptance check, a lane of three points chevrons its first segment only.
  const Built longer = Draw(L"GFMPBCL-------X", Polyline({{0, 0}, {10, 0}, {10, 10}}));
  ExpectParts({{{-kFlareX, 1}, {0, 0}, {-kFlareX, -1}}, {{10 + kFlareX, -1}, {10, 0}, {10 + kFlareX, 1}}},
              longer.set.Geometry(1));
}

TEST_F(Lines2525BTest, MinefieldGapAloneTurnsBlackGreen) {
  EXPECT_EQ(kGreenForBlack, ColourAt(Draw(L"GFMPOFG-------X", Polyline({{0, 0}, {10, 0}, {5, 3}})).set, 0));
  EXPECT_EQ(tactest::kBlack, ColourAt(Draw(L"GFMPBCA-------X", Polyline({{0, 0}, {10, 0}, {5, 3}})).set, 0));
  EXPECT_EQ(tactest::kBlack, ColourAt(Draw(L"GFMPBCB-------X", Polyline({{0, 0}, {10, 0}, {5, 3}})).set, 0));
  EXPECT_EQ(tactest::kBlack, ColourAt(Draw(L"GFGPGLP-------X", Polyline({{0, 0}, {10, 0}})).set, 0));
  // A gap of one segment cannot be built: the drawing fails, and the next graphic is black again.
  const Built failed = Draw(L"GFMPOFG-------X", Polyline({{0, 0}, {10, 0}}));
  EXPECT_EQ(E_POINTER, failed.result);
  EXPECT_FALSE(failed.graphic);
  EXPECT_EQ(tactest::kBlack, ColourAt(Draw(L"GFMPBCB-------X", Polyline({{0, 0}, {10, 0}, {5, 3}})).set, 0));
}

// A minefield gap that fails once it has switched green for black on leaves the switch off.
TEST_F(Lines2525BTest, FailedMinefieldGapSwitchesGreenForBlackOff) {
  CComObject<Lines2525B>* local = nullptr;
  ASSERT_EQ(S_OK, CComObject<Lines2525B>::CreateInstance(&local));
  ITacticalGraphicRendererPtr inProcess(static_cast<ITacticalGraphicRenderer*>(local));
  ICachedGraphicPtr graphic;
  EXPECT_EQ(E_POINTER, inProcess->GraphicByTacticalElement(
                           screen->Display(), Element(L"GFMPOFG-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}}))),
                           &graphic));
  EXPECT_FALSE(graphic);
  EXPECT_EQ(VARIANT_FALSE, SymbolHelper::s_bUseGreenForBlack);
}

TEST_F(Lines2525BTest, SamplesByCode) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(0, 0, 100, 0);  // height 0
  struct SampleCase {
    const wchar_t* code;
    const wchar_t* id;
    size_t vertices;
  };
  for (SampleCase sample : {SampleCase{L"GLP---", L"GFGPGLP-------X", 4}, SampleCase{L"BCL---", L"GFMPBCL-------X", 2},
                            SampleCase{L"OFG---", L"GFMPOFG-------X", 3}}) {
    SCOPED_TRACE(std::string(sample.code, sample.code + 6));
    ITacticalElementPtr element;
    ASSERT_EQ(S_OK, IConstructTacticalElementPtr(lines)->ReturnSampleElement(
                        quolAffiliationFriend, quolEchelonNull, DefinitionOf(lines, sample.code), bounds, Point(0, 0),
                        VARIANT_FALSE, &element));
    CComBSTR id;
    element->get_MessageString(&id);
    EXPECT_STREQ(sample.id, id);
    IGeometryPtr shape;
    element->get_Shape(&shape);
    const std::vector<Part> parts = PartsOf(shape);
    ASSERT_EQ(1u, parts.size());
    EXPECT_EQ(sample.vertices, parts[0].size());
    EXPECT_TRUE(Accepts(lines, element));
  }
}

TEST_F(Lines2525BTest, FiguresByPixels) {
  const Built gap = Draw(L"GFMPBCB-------X", Polyline({{0, 0}, {10, 0}, {5, 3}}), {}, false);
  Picture(gap, -4, -8, 14, 8, "c2general-bridge-or-gap");
  EXPECT_TRUE(Near(5, 3, tactest::kBlack));
  EXPECT_TRUE(Near(5, -3, tactest::kBlack));
  EXPECT_TRUE(Blank(5, 0));  // the leg itself is not drawn
  EXPECT_TRUE(Near(-kFlareX / 2, 3.5, tactest::kBlack, 90));
  const Built lane = Draw(L"GFMPBCL-------X", Polyline({{0, 0}, {10, 0}}), {}, false);
  Picture(lane, -4, -8, 14, 8, "c2general-lane");
  EXPECT_TRUE(Near(5, 0, tactest::kBlack));
  EXPECT_TRUE(Near(10 + kFlareX / 2, 0.5, tactest::kBlack, 90));
  EXPECT_TRUE(Blank(5, 3));
}

}  // namespace
}  // namespace c2generaltest
