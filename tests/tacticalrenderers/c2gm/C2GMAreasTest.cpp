// The command-and-control areas by what they build: label stacks at the label point, the aviation blocks and
// the hatched weapons free zone, the jagged and crenellated outlines, airhead and airfield zone, the fire
// positions' flared bases and arrows, the search area's zigzag arrows, the dummy minefield's fill and roof, the
// bridgehead's phase line; dashes by status, "ENY" where hostile; and the figures by pixels.
#include <cmath>

#include "tacticalrenderers/c2gm/C2GMAreas2525B.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

// The graphic and text sizes are far apart on purpose of the checks: an offset of 1.1 sizes is 55
// in the graphic size but 11 in the text size, so a wrong size shows in both position and height.
constexpr double kS = 50;  // the graphic size
constexpr double kT = 10;  // the text size

class C2GMAreasTest : public C2GMTest {
 protected:
  // A clockwise square of side 200 about (0, 0): its label point is the origin.
  IGeometryPtr Square() { return IGeometryPtr(Polygon({{-100, -100}, {-100, 100}, {100, 100}, {100, -100}})); }
  // Null for shape stands for the square. Since size and textSize come after shape, a test that
  // changes them has to pass a shape as well, even if it is Square() again.
  Built Area(const std::wstring& code, Attributes attributes = {}, wchar_t affiliation = L'F', wchar_t status = L'P',
             IGeometryPtr shape = nullptr, double size = kS, double textSize = kT) {
    // The code must be six characters long, which makes the identifier 15: GAG--- with F and P
    // gives GFGPGAG-------X. The leading L"G" is wrapped in a wstring because adding a wchar_t to
    // a bare literal would move a pointer instead of joining text.
    const std::wstring id = std::wstring(L"G") + affiliation + L"G" + status + code + L"----X";
    return Drawn(areas, id, shape ? shape : Square(), attributes, size, textSize);
  }
};

// The labelled areas: each line of the stacks at (0, y) with its height.
struct StackCase {
  // Becomes the suffix of the test's name, so it has to be unique within the table and made of
  // letters, digits or underscores.
  const char* label;
  const wchar_t* code;
  std::vector<std::pair<std::wstring, std::pair<double, double>>> texts;  // text, (y, height)
  // Tells whether affiliation H adds the two "ENY" texts; when false, the hostile drawing must
  // have none.
  bool hostileMarking;
};

// Where a stack opens with an abbreviation of height kS, the first small line stands one text size
// below that line's y, and later ones follow at 1.1 text sizes. The assault position works out as
// ASLT at 0, PSN at -55, NAME at -60 and DTG at -71.
const StackCase kStacks[] = {
    {"GeneralArea", L"GAG---", {{L"NAME", {0, kT}}, {L"DTG", {-1.1 * kT, kT}}, {L"LOC", {-2.2 * kT, kT}}}, true},
    {"PenetrationBox", L"OAP---", {{L"NAME", {0, kT}}, {L"DTG", {-1.1 * kT, kT}}, {L"LOC", {-2.2 * kT, kT}}}, true},
    {"LimitedAccess", L"GAY---", {{L"INFO", {0, kT}}, {L"NAME", {-1.1 * kT, kT}}, {L"DTG", {-2.2 * kT, kT}}}, false},
    {"NamedInterest",
     L"SAN---",
     {{L"NAI", {0, kS}}, {L"NAME", {-kT, kT}}, {L"DTG", {-2.1 * kT, kT}}, {L"DTG1", {-3.2 * kT, kT}}},
     false},
    {"TargetedInterest", L"SAT---", {{L"TAI", {0, kS}}, {L"NAME", {-kT, kT}}}, false},
    {"AttackPosition", L"OAK---", {{L"ATK", {0, kS}}, {L"NAME", {-kT, kT}}, {L"DTG", {-2.1 * kT, kT}}}, false},
    {"AssaultPosition",
     L"OAA---",
     {{L"ASLT", {0, kS}}, {L"PSN", {-1.1 * kS, kS}}, {L"NAME", {-kS - kT, kT}}, {L"DTG", {-kS - 2.1 * kT, kT}}},
     false},
};

class C2GMAreaStackTest : public C2GMAreasTest, public ::testing::WithParamInterface<StackCase> {};

// Runs once for each row and draws the area three times: friendly and present with texts, hostile
// without attributes, and friendly with status A. The last two drawings isolate the effect of one
// identifier letter.
TEST_P(C2GMAreaStackTest, LinesStandAtTheLabelPoint) {
  const StackCase& stack = GetParam();
  // The same full set of attributes goes to all rows, so a row's list decides which of them are
  // looked up. The values differ from one another, so a text found under the wrong attribute
  // cannot pass for another.
  const Built area = Area(stack.code, {{L"Name", L"NAME"}, {L"DTG", L"DTG"}, {L"DTG1", L"DTG1"}, {L"Info", L"INFO"},
                                       {L"Location", L"LOC"}});
  // An assertion rather than an expectation, since the lines below read symbol 0.
  ASSERT_EQ(1, area.set.GeometryCount());  // the outline; the texts are attribute texts
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(area.set.Symbol(0)));
  EXPECT_FALSE(Dashed(area.set, 0));
  for (const auto& [text, place] : stack.texts) {
    const PlacedText placed = TextOf(area.texts, text);
    ExpectAt(placed, 0, place.first);
    EXPECT_NEAR(place.second, placed.height, 1e-9);
    EXPECT_EQ(quolTextJustifyCenter, placed.justify);
    EXPECT_EQ(0, placed.angle);
  }
  EXPECT_EQ(0u, CountOf(area.texts, L"ENY"));
  // The hostile drawing has no attributes, so the marking must not depend on a name or date being
  // filled in.
  EXPECT_EQ(stack.hostileMarking ? 2u : 0u, CountOf(Area(stack.code, {}, L'H').texts, L"ENY"));
  EXPECT_TRUE(Dashed(Area(stack.code, {}, L'F', L'A').set, 0));
}

// The label replaces the row index in the test name, giving
// Areas/C2GMAreaStackTest.LinesStandAtTheLabelPoint/GeneralArea for the first row.
INSTANTIATE_TEST_SUITE_P(Areas, C2GMAreaStackTest, ::testing::ValuesIn(kStacks),
                         [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.label); });

TEST_F(C2GMAreasTest, EmptyTextsLeaveTheOutlineAloneAndTheAbbreviationsStay) {
  // The general area has no fixed abbreviation, so without attributes its text list is empty
  // instead of holding blank entries.
  EXPECT_TRUE(Area(L"GAG---").texts.empty());
  const Built hostile = Area(L"GAG---", {}, L'H');
  EXPECT_EQ(2u, hostile.texts.size());
  const Built attack = Area(L"OAK---");
  // Must stop the test on a wrong count, because the next line indexes the first text.
  ASSERT_EQ(1u, attack.texts.size());
  EXPECT_EQ(L"ATK", attack.texts[0].text);
}

struct AviationCase {
  const char* label;
  const wchar_t* code;
  const wchar_t* type;
};

const AviationCase kAviation[] = {{"ROZ", L"AAR---", L"ROZ"},    {"FAADEZ", L"AAF---", L"FAADEZ"},
                                  {"HIDACZ", L"AAH---", L"HIDACZ"}, {"MEZ", L"AAM---", L"MEZ"},
                                  {"LOMEZ", L"AAML--", L"LOMEZ"}, {"HIMEZ", L"AAMH--", L"HIMEZ"}};

class C2GMAviationTest : public C2GMAreasTest, public ::testing::WithParamInterface<AviationCase> {};

// The type stands at the label point in the graphic size, and the block below it in the text size.
// The second drawing checks the dashes, the third how the block closes up when the attributes are
// missing.
TEST_P(C2GMAviationTest, TypeLabelThenTheCaptionedBlock) {
  const Built zone = Area(GetParam().code, {{L"Name", L"ALPHA"}, {L"DTG", L"151200Z"}, {L"DTG1", L"151800Z"},
                                           {L"Info", L"500"}, {L"Info1", L"3000"}});
  const PlacedText type = TextOf(zone.texts, GetParam().type);
  ExpectAt(type, 0, 0);
  EXPECT_NEAR(kS, type.height, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, type.justify);
  // The order here is the expected order from top to bottom, because the loop index sets the
  // height. The name comes first and is the one line without a caption.
  const wchar_t* block[] = {L"ALPHA", L"MIN ALT: 500", L"MAX ALT: 3000", L"TIME FROM: 151200Z", L"TIME TO: 151800Z"};
  for (int i = 0; i < 5; ++i) {
    const PlacedText line = TextOf(zone.texts, block[i]);
    // The first line is a whole text size down and the rest step by 1.1: -10, -21, -32, -43 and
    // -54.
    ExpectAt(line, 0, -kT - 1.1 * kT * i);
    EXPECT_NEAR(kT, line.height, 1e-9);
    EXPECT_EQ(quolTextJustifyLeft, line.justify);
  }
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(zone.set.Symbol(0)));
  EXPECT_TRUE(Dashed(Area(GetParam().code, {}, L'F', L'A').set, 0));
  // Without texts the captions stay, bare; the block begins one text size below the label point.
  const Built bare = Area(GetParam().code);
  // With no name its line is dropped, not left blank: MIN ALT moves up from -21 to -10, and TIME
  // TO, now the fourth line, stands at -43 instead of -54.
  ExpectAt(TextOf(bare.texts, L"MIN ALT: "), 0, -kT);
  ExpectAt(TextOf(bare.texts, L"TIME TO: "), 0, -kT - 3.3 * kT);
  // The type label and four captions; an empty entry for the missing name would make six.
  EXPECT_EQ(5u, bare.texts.size());
}

INSTANTIATE_TEST_SUITE_P(Zones, C2GMAviationTest, ::testing::ValuesIn(kAviation),
                         [](const ::testing::TestParamInfo<AviationCase>& info) { return std::string(info.param.label); });

TEST_F(C2GMAreasTest, WeaponsFreeZoneIsHatchedWithItsBlockAtTheGraphicSize) {
  const Built zone = Area(L"AAW---", {{L"DTG", L"151200Z"}});
  EXPECT_EQ(vexoSFSBackwardDiagonal, FillStyleOf(zone.set.Symbol(0)));
  EXPECT_FALSE(Dashed(zone.set, 0));
  ExpectAt(TextOf(zone.texts, L"WFZ"), 0, 0);
  // No name: the times follow the abbreviation directly, at the graphic size.
  const PlacedText from = TextOf(zone.texts, L"TIME FROM: 151200Z");
  // The step is 1.1 graphic sizes here, so the two times stand at -55 and -110, unlike the small
  // blocks of the other aviation zones.
  ExpectAt(from, 0, -1.1 * kS);
  EXPECT_NEAR(kS, from.height, 1e-9);
  ExpectAt(TextOf(zone.texts, L"TIME TO: "), 0, -2.2 * kS);
  EXPECT_TRUE(Dashed(Area(L"AAW---", {}, L'F', L'A').set, 0));
  // The hatching takes the affiliation's colour.
  const Built coloured = Build(areas, Element(L"GHGPAAW-------X", Square()), kS, kT, true, true);
  IColorPtr colour;
  ISimpleFillSymbolPtr(coloured.set.Symbol(0))->get_Color(&colour);
  LONG rgb = 0;
  colour->get_RGB(&rgb);
  // Compares the fill's colour with the one reported for the same symbol of the drawing.
  EXPECT_EQ(static_cast<LONG>(ColourAt(coloured.set, 0)), rgb);
  // Without this check the comparison above would also pass if both colours had stayed black.
  EXPECT_NE(static_cast<LONG>(tactest::kBlack), rgb);
}

TEST_F(C2GMAreasTest, EncirclementIsJaggedOutsideAClockwiseBoundary) {
  // The size is 10 instead of 50, which puts the teeth 4.5 outside the square. The affiliation is
  // H so that the missing "ENY" below means something.
  const Built circle = Area(L"SAE---", {{L"Name", L"RING"}, {L"DTG1", L"D1"}}, L'H', L'P', Square(), 10);
  ASSERT_EQ(2, circle.set.GeometryCount());
  // The teeth stand 0.45 s out of the square; the square itself follows with the area symbol.
  ExpectBox({-104.5, -104.5, 104.5, 104.5}, EnvelopeOf(circle.set.Geometry(0)), 1e-6);
  ExpectBox({-100, -100, 100, 100}, EnvelopeOf(circle.set.Geometry(1)));
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(circle.set.Symbol(0)));
  EXPECT_FALSE(Dashed(circle.set, 0));
  // A hostile encirclement carries no "ENY", unlike the general and fortified areas.
  EXPECT_EQ(0u, CountOf(circle.texts, L"ENY"));
  ExpectAt(TextOf(circle.texts, L"RING"), 0, 0);
  ExpectAt(TextOf(circle.texts, L"D1"), 0, -1.1 * kT);
  const Built planned = Area(L"SAE---", {}, L'F', L'A');
  // Status A has to dash both the jagged outline and the plain boundary, as they are separate
  // geometries with their own symbols.
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
}

// A zero pattern width (a repeated vertex, or size 0) must not stall the jagged outline.
TEST_F(C2GMAreasTest, EncirclementEndsOnAZeroPatternWidth) {
  // The vertex (-100, 100) appears twice in a row, which gives the ring a side of length zero.
  const IGeometryPtr repeated(Polygon({{-100, -100}, {-100, 100}, {-100, 100}, {100, 100}, {100, -100}}));
  // The first entry names std::pair so that the list's element type can be deduced from it; the
  // second, a bare brace list, is then converted to that type.
  for (auto [shape, size] : {std::pair{repeated, 10.0}, {Square(), 0.0}}) {
    const Built circle = Area(L"SAE---", {{L"Name", L"RING"}}, L'F', L'P', shape, size);
    ASSERT_EQ(S_OK, circle.result);
    EXPECT_EQ(2, circle.set.GeometryCount());
    // A repeated vertex must not cost the other sides their teeth, so the box stays at 104.5. At
    // size 0 the teeth have no height and the outline falls back to the square's own box.
    ExpectBox(size > 0 ? Box{-104.5, -104.5, 104.5, 104.5} : Box{-100, -100, 100, 100},
              EnvelopeOf(circle.set.Geometry(0)));
  }
}

TEST_F(C2GMAreasTest, FortifiedAreaCrenelsTheBoundaryOnItsRightHandSide) {
  // Clockwise: crenels inwards, so the outline keeps the square's envelope; counter-clockwise: outwards.
  const Built inside = Area(L"GAF---", {{L"Name", L"FORT"}}, L'H', L'P', Square(), 10);
  ASSERT_EQ(1, inside.set.GeometryCount());
  ExpectBox({-100, -100, 100, 100}, EnvelopeOf(inside.set.Geometry(0)));
  // The same square with its vertices in the opposite order, so that the ring's direction is what
  // turns the crenels outwards.
  const Built outside = Area(L"GAF---", {}, L'F', L'P',
                             IGeometryPtr(Polygon({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}})), 10);
  // At size 10 the crenels stand 7.5 out of the boundary, 0.75 of the size, on all four sides.
  ExpectBox({-107.5, -107.5, 107.5, 107.5}, EnvelopeOf(outside.set.Geometry(0)));
  // 200 / 15 = 13 crenels of four corners on each of the four sides.
  EXPECT_EQ(4u * 13 * 4 + 1, VerticesOf(inside.set.Geometry(0)).size());
  ExpectAt(TextOf(inside.texts, L"FORT"), 0, 0);
  EXPECT_EQ(2u, CountOf(inside.texts, L"ENY"));
  EXPECT_EQ(0u, CountOf(outside.texts, L"ENY"));
  EXPECT_TRUE(Dashed(Area(L"GAF---", {}, L'F', L'A').set, 0));
}

TEST_F(C2GMAreasTest, AirheadHangsItsLinesUnderTheEnvelope) {
  // A lopsided ring, so that envelope and boundary can be told apart: at x = 100 the lower edge
  // runs at y = 10, while the envelope's bottom is at 0. The texts are measured from the latter.
  const IGeometryPtr shape(Polygon({{0, 0}, {40, 100}, {200, 100}, {200, 20}}));
  const Built named = Area(L"SAA---", {{L"Name", L"BLUE"}, {L"DTG", L"DTG"}}, L'H', L'P', shape);
  ASSERT_EQ(1, named.set.GeometryCount());
  const PlacedText line = TextOf(named.texts, L"AIRHEAD LINE"), designation = TextOf(named.texts, L"(PL BLUE)");
  // The x is the middle of the envelope, from 0 to 200. The two lines stand at -12.5 and -23.5,
  // which is again a step of 1.1 text sizes.
  ExpectAt(line, 100, -1.25 * kT);
  ExpectAt(designation, 100, -2.35 * kT);
  EXPECT_EQ(quolTextJustifyCenter, designation.justify);
  EXPECT_EQ(2u, named.texts.size());  // no date-time group, no "ENY"
  // A missing name leaves the brackets and the "PL " in place.
  EXPECT_EQ(1u, CountOf(Area(L"SAA---", {}, L'F', L'P', shape).texts, L"(PL )"));
}

TEST_F(C2GMAreasTest, AirfieldZoneCrossesTwoStrokesAtTheLabelPoint) {
  const Built zone = Area(L"GAZ---", {{L"Name", L"AF"}}, L'H');
  ASSERT_EQ(2, zone.set.GeometryCount());
  // A quarter of the square's side, 50.
  const double arm = 0.25 * 200;
  // The second stroke is straight through the label point, as 40 and 220 degrees are opposite
  // directions. It is shorter on the upper right, 37.5 against 50, and runs from about (28.7,
  // 24.1) to (-38.3, -32.1).
  ExpectParts({{{-arm, 0}, {arm, 0}},
               {{0.75 * arm * std::cos(40 * kHalfTurn / 180), 0.75 * arm * std::sin(40 * kHalfTurn / 180)},
                {arm * std::cos(220 * kHalfTurn / 180), arm * std::sin(220 * kHalfTurn / 180)}}},
              zone.set.Geometry(1));
  // Two text sizes from the label point at 45 degrees below the x axis, about (14.1, -14.1), which
  // is clear of both strokes.
  ExpectAt(TextOf(zone.texts, L"AF"), 2 * kT * std::cos(-kHalfTurn / 4), 2 * kT * std::sin(-kHalfTurn / 4));
  EXPECT_EQ(2u, CountOf(zone.texts, L"ENY"));
  EXPECT_TRUE(Dashed(Area(L"GAZ---", {}, L'F', L'A').set, 1));
  EXPECT_FALSE(Dashed(zone.set, 1));
}

// The first vertex is the arrow's tip and the other two are the ends of the base. The shaft is not
// part of the input: it starts at the base's middle, here (5, 0).
TEST_F(C2GMAreasTest, AttackByFirePositionOfTheWorkedExample) {
  const Built position =
      Area(L"OAF---", {{L"Name", L"ABF"}, {L"DTG", L"DTG"}}, L'F', L'P', IGeometryPtr(Polygon({{5, -8}, {0, 0}, {10, 0}})));
  ASSERT_EQ(2, position.set.GeometryCount());
  // The x and y extent of a flare 2 long at 45 degrees. The flares lean away from the tip, so they
  // have positive y here.
  const double r = std::sqrt(2.0);
  ExpectParts({{{-r, r}, {0, 0}, {10, 0}, {10 + r, r}}, {{5, 0}, {5, -8}}}, position.set.Geometry(0), 1e-5);
  // The barbs are 0.8 long, a tenth of the shaft's 8, at 30 degrees to it: 0.4 sideways and
  // 0.69282 back from the tip.
  ExpectParts({{{4.6, -7.30718}, {5, -8}, {5.4, -7.30718}}}, position.set.Geometry(1), 1e-5);
  // The label line points straight down from the base's middle: the texts end 0.25 text sizes above it.
  const PlacedText name = TextOf(position.texts, L"ABF"), dtg = TextOf(position.texts, L"DTG");
  ExpectAt(name, 5, 0.25 * kT);
  EXPECT_NEAR(-kHalfTurn / 2, name.angle, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  // The text is turned by -90 degrees, so the next line lies towards negative x instead of
  // negative y: 5 - 11 = -6 at the same height.
  ExpectAt(dtg, 5 - 1.1 * kT, 0.25 * kT);
  EXPECT_FALSE(Dashed(position.set, 0));
  const Built planned = Area(L"OAF---", {}, L'F', L'A', IGeometryPtr(Polygon({{5, -8}, {0, 0}, {10, 0}})));
  EXPECT_TRUE(Dashed(planned.set, 0));
  // The open arrowhead is dashed along with the base, unlike the filled heads of the search area.
  EXPECT_TRUE(Dashed(planned.set, 1));
}

// The first and last vertices are the two tips and the middle ones the base. The base and both
// shafts share geometry 0, while each head is a geometry of its own.
TEST_F(C2GMAreasTest, SupportByFirePositionOfTheWorkedExample) {
  const Built position = Area(L"OAS---", {}, L'F', L'P', IGeometryPtr(Polygon({{0, -8}, {0, 0}, {10, 0}, {10, -8}})));
  ASSERT_EQ(3, position.set.GeometryCount());
  const double r = std::sqrt(2.0);
  ExpectParts({{{-r, r}, {0, 0}, {10, 0}, {10 + r, r}}, {{0, -8}, {0, 0}}, {{10, -8}, {10, 0}}},
              position.set.Geometry(0), 1e-5);
  ExpectParts({{{-0.4, -7.30718}, {0, -8}, {0.4, -7.30718}}}, position.set.Geometry(1), 1e-5);
  ExpectParts({{{9.6, -7.30718}, {10, -8}, {10.4, -7.30718}}}, position.set.Geometry(2), 1e-5);
  // Shafts of different lengths: heads of different sizes.
  const Built uneven = Area(L"OAS---", {}, L'F', L'P', IGeometryPtr(Polygon({{0, -8}, {0, 0}, {10, 0}, {10, -20}})));
  // Each head is as wide as a tenth of its own shaft: 0.8 for the shaft of 8 and 2.0 for the one
  // of 20.
  EXPECT_NEAR(0.8, EnvelopeOf(uneven.set.Geometry(1)).xMax - EnvelopeOf(uneven.set.Geometry(1)).xMin, 1e-6);
  EXPECT_NEAR(2.0, EnvelopeOf(uneven.set.Geometry(2)).xMax - EnvelopeOf(uneven.set.Geometry(2)).xMin, 1e-6);
}

TEST_F(C2GMAreasTest, SearchAreaPolygonArrowsAndInwardLabels) {
  const IGeometryPtr shape(Polygon({{0, -10}, {0, 0}, {20, 0}, {20, -10}}));
  const Built search =
      Area(L"GAS---", {{L"Name", L"NAME"}, {L"DTG1", L"D1"}, {L"Location", L"LOC"}}, L'F', L'A', shape);
  ASSERT_EQ(3, search.set.GeometryCount());
  // Adds up 10 + 20 + 10 without the closing side. The zigzag is scaled by this sum: 0.0125 of it
  // is a sideways shift of 0.5, and 0.05 a back-stroke of 2.
  const double length = 40;  // the three sides
  const std::vector<shapestest::Part> shafts = PartsOf(search.set.Geometry(0));
  ASSERT_EQ(2u, shafts.size());
  // The first stroke ends halfway down the shaft, at (0.5, -5), and not on the line between the
  // two vertices.
  ExpectPart({{0, -10}, {0.0125 * length, -5}}, {shafts[0][0], shafts[0][1]});
  EXPECT_NEAR(0.05 * length, std::hypot(shafts[0][2].x - shafts[0][1].x, shafts[0][2].y - shafts[0][1].y), 1e-9);
  EXPECT_LT(shafts[0][2].x, 0);  // the back-stroke crosses to the shaft's left
  // This shaft is listed from the inner vertex 2 towards its tip, whereas the first one starts at
  // the tip, vertex 0. The expected points depend on that order.
  ExpectPart({{20, 0}, {20 + 0.0125 * length, -5}}, {shafts[1][0], shafts[1][1]});
  EXPECT_TRUE(Dashed(search.set, 0));
  // Filled heads, solid whatever the status, pointing at vertices 0 and 3.
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(search.set.Symbol(1)));
  const Box head = EnvelopeOf(search.set.Geometry(1));
  EXPECT_NEAR(-10, head.yMin, 1e-9);
  // The height of an equilateral triangle of side 2, about 1.732.
  EXPECT_NEAR(2 * std::cos(kHalfTurn / 6), head.yMax - head.yMin, 1e-9);
  EXPECT_NEAR(-10, EnvelopeOf(search.set.Geometry(2)).yMin, 1e-9);
  // No date-time group: the second one takes the first slot at vertex 1; both stacks run inwards.
  const PlacedText dtg1 = TextOf(search.texts, L"D1"), name = TextOf(search.texts, L"NAME"),
                   location = TextOf(search.texts, L"LOC");
  ExpectAt(dtg1, 0, -0.5 * kT);
  EXPECT_EQ(quolTextJustifyLeft, dtg1.justify);
  // The name belongs to vertex 2, at (20, 0), and is justified right so that it extends back over
  // the area.
  ExpectAt(name, 20, -0.5 * kT);
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  ExpectAt(location, 20, -1.1 * kT);
}

TEST_F(C2GMAreasTest, DummyMinefieldTakesTheMineFillAndARoof) {
  const IGeometryPtr shape(Polygon({{0, 0}, {0, 10}, {20, 10}, {20, 0}}));
  // The fill comes from the shipped style file, read by a renderer of this process.
  SymbolHelper::s_OrdavinStyleDir = (std::wstring(QUOL_BINARY_DIR_W) + L"/Styles/").c_str();
  CComObject<C2GMAreas2525B>* local = nullptr;
  // CreateInstance hands back an object with a reference count of zero. The smart pointer below
  // takes the first reference and so owns the object; nothing else may release it.
  ASSERT_EQ(S_OK, CComObject<C2GMAreas2525B>::CreateInstance(&local));
  const ICacheRendererPtr inProcess(static_cast<ICacheRenderer*>(local));
  const Built field = Drawn(inProcess, L"GFGPPC-------X", shape, {}, kS, kT);
  ASSERT_EQ(2, field.set.GeometryCount());
  // The shipped style file's pattern, recoloured, outlined solid.
  IMultiLayerFillSymbolPtr pattern(field.set.Symbol(0));
  // The pointer is null if the symbol is not a multi-layer fill, which is how a drawing that fell
  // back to the plain hatch would show here.
  ASSERT_TRUE(pattern);
  EXPECT_FALSE(Dashed(field.set, 0));
  // The roof spans the top edge and peaks 5 above its middle.
  ExpectParts({{{0, 10}, {10, 15}, {20, 10}}}, field.set.Geometry(1));
  // The roof is dashed even at status P, while the outline is solid; status A dashes the outline
  // too.
  EXPECT_TRUE(Dashed(field.set, 1));
  ExpectAt(TextOf(Area(L"PC----", {{L"Name", L"DUMMY"}}, L'F', L'P', shape).texts, L"DUMMY"), 10, 5);
  const Built planned = Drawn(inProcess, L"GFGAPC-------X", shape, {}, kS, kT);
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_EQ(2, planned.set.GeometryCount());
  // Without the style file: the diagonal cross-hatch.
  SymbolHelper::s_OrdavinStyleDir = L"/nonexistent/";
  // The same renderer has already drawn with the style file, so this also shows that a changed
  // directory takes effect on a later drawing.
  const Built fallback = Drawn(inProcess, L"GFGPPC-------X", shape, {{L"EType", L"AT"}}, kS, kT);
  EXPECT_EQ(vexoSFSDiagonalCross, FillStyleOf(fallback.set.Symbol(0)));
  EXPECT_EQ(2, fallback.set.GeometryCount());
  // The directory is a static member that outlives this test, so it is cleared for those that run
  // afterwards.
  SymbolHelper::s_OrdavinStyleDir.Empty();
}

TEST_F(C2GMAreasTest, BridgeheadIsAPhaseLineAlongAllButTheClosingSide) {
  const IGeometryPtr shape(Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}}));
  const Built bridgehead = Area(L"SLB---", {{L"Name", L"B1"}}, L'F', L'P', shape, 10, 2);
  ASSERT_GT(bridgehead.set.GeometryCount(), 0);
  // Four points and no return to (0, 0): the side from the last vertex to the first is left open.
  ExpectParts({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}, bridgehead.set.Geometry(0));
  EXPECT_EQ(2u, CountOf(bridgehead.texts, L"PL B1 (BRIDGEHEAD LINE)"));
  // The name sits between two fixed pieces that bring their own spaces, so an empty one leaves two
  // spaces in a row.
  EXPECT_EQ(2u, CountOf(Area(L"SLB---", {}, L'F', L'P', shape, 10, 2).texts, L"PL  (BRIDGEHEAD LINE)"));
}

TEST_F(C2GMAreasTest, AreasDrawInTheirColoursWithTheirLabels) {
  const Built area = Build(areas, Element(L"GHGPGAG-------X", Square(), {{L"Name", L"HILL"}}), 10, 20, false, true);
  Picture(area, -150, -150, 150, 150, "c2gm-general-area");
  // This strip holds the left side of the square, at x = -100, and none of the name's glyphs.
  EXPECT_TRUE(AnyNear({-110, -110, -90, 110}, kHostileColour));
  EXPECT_TRUE(AnyNear({-40, -15, 40, 15}, kHostileColour));  // the name's glyphs at the label point
  const Built friendly = Build(areas, Element(L"GFGPGAG-------X", Square()), 10, 20, false, false);
  Picture(friendly, -150, -150, 150, 150, "c2gm-general-area-black");
  EXPECT_TRUE(AnyNear({-110, -110, -90, 110}, tactest::kBlack));
  // Covers the whole picture, so nothing of the hostile drawing may remain from the first half of
  // the test.
  EXPECT_FALSE(AnyNear({-150, -150, 150, 150}, kHostileColour));
}

}  // namespace
}  // namespace c2gmtest
