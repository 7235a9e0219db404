// The line obstacles: the family (identity, catalogue, acceptance and refusal with their status, samples, the
// all-graphics renderer), the ditches, lines, belt, abatis and mine cluster, the wire obstacles' style-file
// symbols, the obstacle effects and roadblocks by hand-computed geometry and labels, and the degenerate figures
// that draw nothing.
#include <algorithm>
#include <cmath>

#include "host/display/SymbolInterfaces.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Draws military obstacle symbols along short polylines and compares the cached shapes, symbols
// and labels with values worked out by hand. IdFor builds the identifier, Draw wraps it with a
// polyline and fixed texts, and Build hands back a Built holding the result code, the shape set,
// the placed texts and the graphic. The tests then read shapes and symbols by index, so the order
// in which a renderer adds its parts is under test too. The baseline usually runs from (0,0) to
// (10,0), which puts its left side at positive y.
constexpr double kS = 1, kT = 1;
// Compared as a whole vector with the renderer's catalogue, so order and duplicates count as well
// as membership. A code has to be six characters wide, hyphens included, because IdFor pastes it
// in unpadded and the trace messages copy exactly six.
const std::vector<std::wstring> kCodes = {L"OADU--", L"OADC--", L"OAR---", L"OAW---", L"OGB---", L"OGL---", L"OWU---",
                                          L"OWS---", L"OWD---", L"OWA---", L"OWL---", L"OWH---", L"OWCS--", L"OWCD--",
                                          L"OWCT--", L"ORP---", L"ORS---", L"ORA---", L"ORC---", L"OEB---", L"OEF---",
                                          L"OET---", L"OED---", L"OS----", L"OMC---"};
const COLORREF kBlack = RGB(0, 0, 0), kGreen = RGB(0, 255, 0);

class LineObsTest : public C2GeneralTest {
 protected:
  // The shared registry is set up before the renderer is created, so a lookup made at creation or
  // later finds it.
  void SetUp() override {
    C2GeneralTest::SetUp();
    // The host's install directory, where the style files lie.
    testsupport::UseSharedRegistry({"hostcarto.so"});
    obstacles = Renderer(CLSID_LineObs2525B);
  }
  // Puts the affiliation at index 1, the status at index 3 and the code at indices 4 to 9, 15
  // characters in total: OWU--- with the defaults gives GFMPOWU--------.
  static std::wstring IdFor(const std::wstring& code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"M" + status + code + L"-----";
  }
  // Draws with labels on, using texts distinct enough for a test to find or count a label by its
  // content. The size is 1, so expected offsets such as 0.25 or 1.125 read directly as multiples
  // of it.
  Built Draw(const std::wstring& id, std::initializer_list<XY> vertices) {
    return Build(obstacles, Element(id, IGeometryPtr(Polyline(vertices)), {L"NAME", L"", L"DTG", L"LOC"}), kS, kT,
                 true);
  }
  ICacheRendererPtr obstacles;
};

TEST_F(LineObsTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(obstacles));
  ExpectIdentity(obstacles, L"Linear Obstacles (2525B)", L"Obstacles defined as polyline features, drawn in black.",
                 L"vexoMarvenn.LineObs2525B", CLSID_LineObs2525B, IID_ILineObs2525B);
  CComBSTR notes, hierarchy;
  DefinitionOf(obstacles, L"OMC---")->get_ConstructionNotes(&notes);
  DefinitionOf(obstacles, L"OMC---")->get_Hierarchy(&hierarchy);
  EXPECT_STREQ(L"Two point line.", notes);
  EXPECT_STREQ(L"Mobility-Survivability/Obstacles/Mines/Mine Cluster", hierarchy);
}

TEST_F(LineObsTest, AcceptsByCodeAndVertexCount) {
  struct Case {
    const wchar_t* code;
    // The list does not own its elements. Their arrays live as long as the table because the rows
    // are aggregate-initialised in place; giving Case a constructor that takes the list would
    // leave it dangling.
    std::initializer_list<XY> vertices;
    bool accepted;
    quolRendererStatusEnum status;
  };
  // The refused rows pin the limits from both sides: ORC--- has too few vertices with two, OED---
  // too many with four, and OMC--- too many with three. OET--- is accepted here with three and is
  // drawn with two in later tests.
  const Case cases[] = {
      {L"OWU---", {{0, 0}, {1, 0}}, true, quolRendererStatusOK},
      {L"OGB---", {{0, 0}, {1, 0}, {2, 1}, {3, 0}}, true, quolRendererStatusOK},
      {L"ORP---", {{0, 0}, {1, 0}, {1, 1}}, true, quolRendererStatusOK},
      {L"ORC---", {{0, 0}, {1, 0}}, false, quolRendererStatusPoint3},
      {L"OED---", {{0, 0}, {1, 0}, {1, 1}, {2, 2}}, false, quolRendererStatusPoint3},
      {L"OEF---", {{0, 0}, {1, 0}}, true, quolRendererStatusOK},
      {L"OMC---", {{0, 0}, {1, 0}, {1, 1}}, false, quolRendererStatusPoint2},
      {L"OET---", {{0, 0}, {1, 0}, {1, 1}}, true, quolRendererStatusOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code, c.code + 6));
    // Starts at a value no row expects, so a call that leaves the status unwritten fails even
    // where acceptance is right.
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    EXPECT_EQ(c.accepted, Accepts(obstacles, Element(IdFor(c.code), IGeometryPtr(Polyline(c.vertices))), &status));
    EXPECT_EQ(c.status, status);
  }
  // Shared by both calls in the loop. They expect different statuses in turn, so a value left over
  // from the previous call cannot pass.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_FALSE(Accepts(obstacles, Element(IdFor(code), IGeometryPtr(Point(1, 2))), &status));
    EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    std::wstring other = IdFor(code);
    // Index 2 holds the M that IdFor wrote; the code itself stays valid. For OMC--- the three
    // vertices are also one too many, yet the status expected is the identifier's, so that check
    // takes precedence over the vertex count.
    other[2] = L'G';
    EXPECT_FALSE(Accepts(obstacles, Element(other, IGeometryPtr(Polyline({{0, 0}, {1, 0}, {1, 1}}))), &status));
    EXPECT_EQ(quolRendererStatusSymbolID, status);
  }
  // An element without a shape is refused, not failed.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  // The flag goes in as true, so the refusal has to be written by the call, which itself still
  // returns S_OK.
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(obstacles)->CanRenderTacticalElement(Element(IdFor(L"OWU---"), nullptr),
                                                                                   &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongGeometry, Status(obstacles));
  ExpectIdentifierThatIsNoTextRefused(obstacles, IdFor(L"OWU---"), IGeometryPtr(Polyline({{0, 0}, {1, 0}})));
}

TEST_F(LineObsTest, SamplesDrawAndReachTheAllGraphicsRenderer) {
  ExpectSamplesDraw(obstacles, kCodes, {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral});
  const auto [id, shape] = SampleOf(obstacles, L"OWU---");
  EXPECT_EQ(L"GFMPOWU----D--X", id);
  ExpectParts({{{-20, 0}, {-10, 5}, {10, -5}, {20, 0}}}, shape);
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The trailing underscore is needed because union is a C++ keyword.
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // OMC--- refuses a third vertex, so it needs the short line; OEF--- is given its two-point
    // form as well.
    const bool two = code == L"OEF---" || code == L"OMC---";
    // The class expected behind the all-graphics renderer is the green variant, not the black one
    // the fixture holds.
    ExpectDrawnThrough(
        all,
        Element(IdFor(code), IGeometryPtr(two ? Polyline({{0, 0}, {10, 0}}) : Polyline({{0, 0}, {10, 0}, {10, 5}}))),
        CLSID_LineObs2525BG);
  }
}

TEST_F(LineObsTest, DitchesToothTheirSideAndLabelBothEnds) {
  struct Case {
    const wchar_t* code;
    wchar_t status;
    double yMin, yMax;
    vexoSimpleFillStyle fill;
    bool dashed;
  };
  // Teeth on the left; the mined ditch reverses the line, so they stand on its right.
  const Case cases[] = {
      {L"OADU--", L'P', 0, 1.125, vexoSFSHollow, false},
      {L"OADU--", L'A', 0, 1.125, vexoSFSHollow, true},
      {L"OADC--", L'P', 0, 1.125, vexoSFSSolid, false},
      {L"OAR---", L'P', -1.125, 0, vexoSFSSolid, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code, c.code + 6) + static_cast<char>(c.status));
    const Built ditch = Draw(IdFor(c.code, c.status), {{0, 0}, {10, 0}});
    ASSERT_EQ(S_OK, ditch.result);
    ASSERT_GE(ditch.set.GeometryCount(), 2);
    // Geometry 0 carries the teeth. One edge of its envelope lies on the drawn line at y = 0 and
    // the other 1.125 sizes away, so the sign of y tells the side.
    const Box teeth = EnvelopeOf(ditch.set.Geometry(0));
    EXPECT_NEAR(c.yMin, teeth.yMin, 1e-6);
    EXPECT_NEAR(c.yMax, teeth.yMax, 1e-6);
    EXPECT_EQ(c.fill, FillStyleOf(ditch.set.Symbol(0)));
    // The dashed column is read only for hollow fills, where the two OADU--- rows differ just by
    // status.
    if (c.fill == vexoSFSHollow) {
      EXPECT_EQ(c.dashed, !frameworktest::DashesOf(OutlineOf(ditch.set.Symbol(0))).empty());
    }
    // The name, date-time group and location before the start and beyond the end.
    EXPECT_EQ(2u, CountOf(ditch.texts, L"NAME"));
    EXPECT_EQ(2u, CountOf(ditch.texts, L"LOC"));
  }
  const Built line = Draw(IdFor(L"OGL---"), {{0, 0}, {10, 0}});
  // The extremes start far outside the drawing, so if no NAME was placed both comparisons below
  // fail.
  double startX = 1e9, endX = -1e9;
  for (const PlacedText& text : line.texts) {
    if (text.text != L"NAME") continue;
    startX = std::min(startX, text.x);
    endX = std::max(endX, text.x);
    // The middle of the line, x = 5, separates the two ends. Right-justified text at the start and
    // left-justified text at the end both grow away from the line, a quarter of the size clear of
    // it.
    EXPECT_EQ(text.x < 5 ? quolTextJustifyRight : quolTextJustifyLeft, text.justify);
  }
  EXPECT_NEAR(-0.25, startX, 1e-9);
  EXPECT_NEAR(10.25, endX, 1e-9);
}

TEST_F(LineObsTest, ObstacleLineAndWallToothOppositeSides) {
  // Naming std::pair in the first element fixes the list's element type; the second pair, in bare
  // braces, converts to it.
  for (auto [code, above] : {std::pair{L"OGL---", true}, {L"OAW---", false}}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Box teeth = EnvelopeOf(Draw(IdFor(code), {{0, 0}, {10, 0}}).set.Geometry(0));
    // The edge of the envelope that must touch y = 0 is the lower one for teeth above the line and
    // the upper one for teeth below.
    EXPECT_NEAR(0, above ? teeth.yMin : teeth.yMax, 1e-6);
    EXPECT_GT(above ? teeth.yMax : -teeth.yMin, 0.5);
  }
}

TEST_F(LineObsTest, WireObstaclesDrawTheStyleFilesPatternedLines) {
  for (const wchar_t* code :
       {L"OWU---", L"OWS---", L"OWD---", L"OWA---", L"OWL---", L"OWH---", L"OWCS--", L"OWCD--", L"OWCT--"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built wire = Draw(IdFor(code), {{0, 0}, {10, 0}});
    ASSERT_EQ(S_OK, wire.result);
    // The geometry stays the plain two-point line. The pattern comes from the symbol's layers, so
    // that is where the checks below look.
    ExpectParts({{{0, 0}, {10, 0}}}, wire.set.Geometry(0));
    IMultiLayerLineSymbolPtr layered(wire.set.Symbol(0));
    ASSERT_TRUE(layered != nullptr);
    LONG layers = 0;
    layered->get_LayerCount(&layers);
    EXPECT_GE(layers, 2);
    EXPECT_EQ(2u, CountOf(wire.texts, L"DTG"));
  }
  // The wire's ticks stand off the line.
  const Built wire =
      Build(obstacles, Element(L"GFMPOWU--------", IGeometryPtr(Polyline({{-40, 0}, {40, 0}}))), 12, 4, false);
  Picture(wire, -50, -50, 50, 50, "line-obstacle-wire");
  // Both boxes start two units off the axis, so colour on the axis itself does not count. Ticks on
  // either side satisfy the test.
  EXPECT_TRUE(AnyNear({-30, 2, 30, 8}, kBlack) || AnyNear({-30, -8, 30, -2}, kBlack));
  EXPECT_TRUE(Blank(0, 30));
}

TEST_F(LineObsTest, BeltIsABandOnTheLeftWithItsNameInside) {
  const Built belt = Draw(IdFor(L"OGB---"), {{0, 0}, {10, 0}});
  ASSERT_EQ(S_OK, belt.result);
  ASSERT_EQ(3, belt.set.GeometryCount());
  // Geometry 0 is the edge on the drawn line with its teeth pointing down, geometry 1 the edge 1.5
  // sizes to the left with its teeth pointing up, so the teeth face out of the band.
  const Box a = EnvelopeOf(belt.set.Geometry(0)), b = EnvelopeOf(belt.set.Geometry(1));
  EXPECT_NEAR(0, a.yMax, 1e-6);
  EXPECT_LT(a.yMin, -0.5);
  EXPECT_NEAR(1.5, b.yMin, 1e-6);
  EXPECT_GT(b.yMax, 2);
  // The closures join the edges' ends.
  const std::vector<Part> closures = PartsOf(belt.set.Geometry(2));
  ASSERT_EQ(2u, closures.size());
  EXPECT_NEAR(0, closures[0][0].y, 1e-6);
  EXPECT_NEAR(1.5, closures[0][1].y, 1e-6);
  const PlacedText name = TextOf(belt.texts, L"NAME");
  EXPECT_NEAR(5, name.x, 1e-9);
  EXPECT_NEAR(0.25, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyCenter, name.justify);
  EXPECT_EQ(2u, CountOf(belt.texts, L"DTG"));
  // Drawn from right to left, the band's left side is below the line, between y = -1.5 and 0. The
  // name keeps a quarter of the size above the lower edge either way: 0 + 0.25 before, -1.5 + 0.25
  // = -1.25 here.
  const PlacedText reversed = TextOf(Draw(IdFor(L"OGB---"), {{10, 0}, {0, 0}}).texts, L"NAME");
  EXPECT_NEAR(5, reversed.x, 1e-9);
  EXPECT_NEAR(-1.25, reversed.y, 1e-9);
}

TEST_F(LineObsTest, AbatisAndMineCluster) {
  // One tooth at the start, then the plain line. The tooth is an equilateral triangle of side 1,
  // whose height is the square root of 0.75, about 0.866.
  ExpectParts({{{0, 0}, {0.5, std::sqrt(0.75)}, {1, 0}, {10, 0}}},
              Draw(IdFor(L"OS----"), {{0, 0}, {10, 0}}).set.Geometry(0));
  for (wchar_t status : {L'P', L'A'}) {
    const Built cluster = Draw(IdFor(L"OMC---", status), {{0, 0}, {10, 0}});
    ASSERT_EQ(S_OK, cluster.result);
    ASSERT_EQ(1, cluster.set.GeometryCount());
    // The figure rises to half the length of the line, 5 for a length of 10, and is dashed for
    // both statuses.
    ExpectBox({0, 0, 10, 5}, EnvelopeOf(cluster.set.Geometry(0)), 1e-6);
    EXPECT_TRUE(Dashed(cluster.set, 0));
    // Labelled at the reversed line's start.
    const PlacedText name = TextOf(cluster.texts, L"NAME");
    EXPECT_GT(name.x, 10);
  }
}

TEST_F(LineObsTest, TurnAndFixEffects) {
  const Built turn = Draw(IdFor(L"OET---"), {{0, 0}, {10, 0}});
  ASSERT_EQ(S_OK, turn.result);
  ASSERT_EQ(2, turn.set.GeometryCount());
  // With two points the arc is a quarter circle over the chord: a chord of 10 gives a radius of 10
  // / (2 sin 45°) = 5√2, and the length is that radius times π/2, about 11.1.
  EXPECT_NEAR(5 * std::sqrt(2.0) * RendererHelper::kPi / 2, LengthOf(turn.set.Geometry(0)), 1e-6);
  ExpectBox({0, 0, 1.638, 1.571}, EnvelopeOf(turn.set.Geometry(1)), 1e-3);
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(turn.set.Symbol(1)));
  const Built threePoint = Draw(IdFor(L"OET---"), {{0, 0}, {5, 5}, {10, 0}});
  // With three points the arc passes through the middle one. Here the centre is (5,0) and the
  // radius 5, a half circle of length 5π.
  EXPECT_NEAR(5 * RendererHelper::kPi, LengthOf(threePoint.set.Geometry(0)), 1e-6);
  const Built fix = Draw(IdFor(L"OEF---"), {{0, 0}, {10, 0}});
  ASSERT_EQ(S_OK, fix.result);
  // The path runs back from the last vertex: straight from 10 to 7.5, a zigzag to 2.5, then
  // straight to 0. Its peaks lie 1.25 apart, and the strokes stand at 60 degrees, hence the height
  // 0.625 × √3 = 1.0825.
  ExpectParts(
      {{{10, 0}, {7.5, 0}, {6.875, -1.0825}, {5.625, 1.0825}, {4.375, -1.0825}, {3.125, 1.0825}, {2.5, 0}, {0, 0}}},
      fix.set.Geometry(0), 1e-4);
  // The box fits an equilateral triangle of side 1.5 standing at the first vertex: 1.5 × √0.75 =
  // 1.299 along the line and 0.75 to either side.
  ExpectBox({0, -0.75, 1.299, 0.75}, EnvelopeOf(fix.set.Geometry(1)), 1e-3);
  EXPECT_GT(TextOf(fix.texts, L"NAME").x, 10);
}

// The turn works from the last vertex placed: its arc bulges to the left of the way the user drew it, its head
// is on the first vertex, its labels stand beyond the last one reading away from the line, and the graphic
// keeps its vertices reversed. Planned, the arc is dashed and the head stays solid.
TEST_F(LineObsTest, TurnEffectLabelsItsLastVertexAndKeepsItsLineReversed) {
  struct Case {
    std::initializer_list<XY> drawn;
    Box arc, head;
    XY name;  // where the label block starts
    double angle;
    quolTextJustifyEnum justify;
  };
  // The label gap of a quarter size, split into x and y for the row whose labels run at 45
  // degrees.
  const double r = std::sqrt(0.5) * 0.25;
  // The arc height 2.071 is the radius 5√2 less 5, the distance from centre to chord. The second
  // row mirrors the first: it bulges below the line, and its head starts at 10 - 1.638 = 8.362. In
  // the third the text follows the last chord, from (5,5) to (10,0), hence -π/4.
  const Case cases[] = {
      {{{0, 0}, {10, 0}}, {0, 0, 10, 2.071}, {0, 0, 1.638, 1.571}, {10.25, 0}, 0, quolTextJustifyLeft},
      {{{10, 0}, {0, 0}}, {0, -2.071, 10, 0}, {8.362, -1.571, 10, 0}, {-0.25, 0}, 0, quolTextJustifyRight},
      {{{0, 0}, {5, 5}, {10, 0}}, {0, 0, 10, 5}, {-0.844, 0, 1.483, 2.200}, {10 + r, -r}, -RendererHelper::kPi / 4,
       quolTextJustifyLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.drawn.size()) + " vertices from x " +
                 ::testing::PrintToString(c.drawn.begin()->x));
    for (wchar_t status : {L'P', L'A'}) {
      const Built turn = Draw(IdFor(L"OET---", status), c.drawn);
      ASSERT_EQ(S_OK, turn.result);
      ASSERT_EQ(2, turn.set.GeometryCount());
      ExpectBox(c.arc, EnvelopeOf(turn.set.Geometry(0)), 1e-3);
      ExpectBox(c.head, EnvelopeOf(turn.set.Geometry(1)), 1e-3);
      EXPECT_EQ(status == L'A', Dashed(turn.set, 0));
      EXPECT_EQ(vexoSFSSolid, FillStyleOf(turn.set.Symbol(1)));
      const PlacedText name = TextOf(turn.texts, L"NAME"), dtg = TextOf(turn.texts, L"DTG"),
                       location = TextOf(turn.texts, L"LOC");
      EXPECT_NEAR(c.name.x, name.x, 1e-6);
      EXPECT_NEAR(c.name.y, name.y, 1e-6);
      // The remainder folds away full turns, so an angle reported as 7π/4 matches -π/4.
      EXPECT_NEAR(0, std::remainder(name.angle - c.angle, 2 * RendererHelper::kPi), 1e-9) << name.angle;
      EXPECT_EQ(c.justify, name.justify);
      // The date-time group and the location stacked below the name, across the reading direction.
      EXPECT_NEAR(1.1, std::hypot(dtg.x - name.x, dtg.y - name.y), 1e-6);
      EXPECT_NEAR(2.2, std::hypot(location.x - name.x, location.y - name.y), 1e-6);
      IGeometryPtr own;
      turn.graphic->get_Geometry(&own);
      Part reversed(c.drawn.begin(), c.drawn.end());
      std::reverse(reversed.begin(), reversed.end());
      ExpectParts({reversed}, own);
    }
  }
}

TEST_F(LineObsTest, DisruptAndBlockEffects) {
  const Built disrupt = Draw(IdFor(L"OED---"), {{0, 0}, {10, 0}, {10, 5}});
  ASSERT_EQ(S_OK, disrupt.result);
  ASSERT_EQ(4, disrupt.set.GeometryCount());
  // The third point gives the full arm of 5 at x = 10. The middle arm reaches 85 percent of it,
  // 4.25, and the one at the first vertex 70 percent, 3.5. The stem at three quarters of the
  // baseline runs a quarter of it, 1.25, to the other side.
  ExpectParts({{{10, 5}, {10, 0}, {0, 0}, {0, 3.5}}, {{5, 0}, {5, 4.25}}, {{7.5, 0}, {7.5, -1.25}}},
              disrupt.set.Geometry(0));
  // The arrows on the third point's side whichever it is.
  ExpectParts({{{10, -5}, {10, 0}, {0, 0}, {0, -3.5}}, {{5, 0}, {5, -4.25}}, {{7.5, 0}, {7.5, 1.25}}},
              Draw(IdFor(L"OED---"), {{0, 0}, {10, 0}, {10, -5}}).set.Geometry(0));
  const Built block = Draw(IdFor(L"OEB---"), {{0, 0}, {10, 0}, {5, 3}});
  ASSERT_EQ(S_OK, block.result);
  // The third point chooses the side but not the length: at a height of 3 it still yields a stem
  // of 20, twice the baseline, from its middle.
  ExpectParts({{{0, 0}, {10, 0}}, {{5, 0}, {5, 20}}}, block.set.Geometry(0));
  ExpectParts({{{0, 0}, {10, 0}}, {{5, 0}, {5, -20}}},
              Draw(IdFor(L"OEB---"), {{0, 0}, {10, 0}, {5, -3}}).set.Geometry(0));
}

TEST_F(LineObsTest, RoadblocksByReadiness) {
  struct Case {
    const wchar_t* code;
    bool leftDashed, rightDashed;
  };
  const Case cases[] = {
      {L"ORP---", true, true}, {L"ORS---", false, true}, {L"ORA---", false, false}, {L"ORC---", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code, c.code + 6));
    const Built block = Draw(IdFor(c.code), {{0, 0}, {10, 0}, {5, 2}});
    ASSERT_EQ(S_OK, block.result);
    // The third point lies 2 from the baseline, which places the two parallel lines at y = 2 and y
    // = -2. The baseline itself is not among the first two shapes.
    ExpectParts({{{0, 2}, {10, 2}}}, block.set.Geometry(0));
    ExpectParts({{{0, -2}, {10, -2}}}, block.set.Geometry(1));
    EXPECT_EQ(c.leftDashed, Dashed(block.set, 0));
    EXPECT_EQ(c.rightDashed, Dashed(block.set, 1));
    EXPECT_EQ(2u, CountOf(block.texts, L"NAME"));
    EXPECT_EQ(1u, CountOf(block.texts, L"DTG"));
  }
  const Built executed = Draw(IdFor(L"ORC---"), {{0, 0}, {10, 0}, {5, 2}});
  ASSERT_EQ(4, executed.set.GeometryCount());
  // The executed roadblock adds two strokes after the parallel lines. They cross the road 2 to
  // either side of its middle, at x = 3 and x = 7, and run past both lines.
  ExpectParts({{{3, 5}, {3, -5}}}, executed.set.Geometry(2));
  ExpectParts({{{7, 5}, {7, -5}}}, executed.set.Geometry(3));
}

TEST_F(LineObsTest, DegenerateFiguresDrawNothing) {
  // A first segment without length has no direction across it.
  for (const wchar_t* code : {L"OED---", L"OEB---", L"ORP---", L"ORC---", L"OET---", L"OMC---"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    // Compared as strings, since comparing the pointers would not compare the text. These two
    // codes get just the coincident pair; the others also need a third point, which is kept apart
    // so that only the first segment is degenerate.
    const bool two = std::wstring(code) == L"OET---" || std::wstring(code) == L"OMC---";
    const Built built = two ? Draw(IdFor(code), {{3, 3}, {3, 3}}) : Draw(IdFor(code), {{3, 3}, {3, 3}, {5, 5}});
    EXPECT_EQ(S_OK, built.result);
    EXPECT_EQ(0, built.set.GeometryCount());
  }
  // A line of one vertex has no segments: the obstacle lines draw nothing and do not fail.
  for (const wchar_t* code : {L"OWU---", L"OGL---", L"OADC--", L"OGB---", L"OS----"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built built = Draw(IdFor(code), {{3, 3}});
    EXPECT_EQ(S_OK, built.result);
    // The graphic itself is still created; it is the shape set that stays empty.
    EXPECT_TRUE(built.graphic);
    EXPECT_EQ(0, built.set.GeometryCount());
  }
  // A turn through more than three points fails.
  EXPECT_NE(S_OK, Draw(IdFor(L"OET---"), {{0, 0}, {1, 0}, {2, 1}, {3, 0}}).result);
}

TEST_F(LineObsTest, GreenVariantDrawsInGreen) {
  ICacheRendererPtr green = Renderer(CLSID_LineObs2525BG);
  ExpectIdentity(green, L"Linear Obstacles (2525B Green)", L"Obstacles defined as polyline features, drawn in green.",
                 L"vexoMarvenn.LineObs2525BG", CLSID_LineObs2525BG, IID_ILineObs2525BG);
  EXPECT_EQ(kCodes, CatalogueCodes(green));
  // Three vertices suit all the codes passed in below, from the plain lines to the roadblock that
  // needs a third point. Taking the renderer as an argument lets the same drawing go through
  // either variant.
  const auto draw = [&](IUnknown* renderer, const wchar_t* code) {
    return Build(renderer, Element(IdFor(code), IGeometryPtr(Polyline({{0, 0}, {10, 0}, {10, 5}}))), kS, kT);
  };
  for (const wchar_t* code : {L"OGL---", L"ORP---", L"OEB---", L"OWU---"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    EXPECT_EQ(kGreen, ColourAt(draw(green, code).set, 0));
    // The black renderer draws black after a green drawing.
    EXPECT_EQ(kBlack, ColourAt(draw(obstacles, code).set, 0));
  }
  // A drawing that fails through the green variant leaves the next black drawing black.
  EXPECT_NE(
      S_OK,
      Build(green, Element(IdFor(L"OET---"), IGeometryPtr(Polyline({{0, 0}, {1, 0}, {2, 1}, {3, 0}}))), kS, kT).result);
  EXPECT_EQ(kBlack, ColourAt(draw(obstacles, L"OGL---").set, 0));
  const Built wire = Build(green, Element(L"GFMPOWU--------", IGeometryPtr(Polyline({{-40, 0}, {40, 0}}))), 12, 4);
  Picture(wire, -50, -50, 50, 50, "line-obstacle-green-wire");
  EXPECT_TRUE(AnyNear({-30, -8, 30, 8}, kGreen));
  // The tolerance of 30 makes this stricter than an exact match: near-black pixels count as black
  // too.
  EXPECT_FALSE(AnyNear({-30, -8, 30, 8}, kBlack, 30));
}

}  // namespace
}  // namespace c2generaltest
