// The command-and-control lines by what they build: the control lines' labels at both ends, the phase lines,
// the dummy line and the FEBA's marks, the limited access box on its leader, the infiltration lane's Bezier
// edges, the ambush's arc, arrow and ticks, the principal direction of fire, the corridors and routes, the
// search area's line form and the reverse direction; dashes by status; and the figures by pixels.
#include <cmath>

#include "tacticalrenderers/c2gm/C2GMLines2525B.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

// The symbol size is five times the text size, so an offset taken from the wrong one of the two
// lands on a visibly wrong coordinate.
constexpr double kLineS = 10;
constexpr double kLineT = 2;

class C2GMLinesTest : public C2GMTest {
 protected:
  // The code has to be six characters long: "GFG", the status letter, the code and "----X" then
  // make an identifier of 15 characters, such as GFGPOLF-------X. Because the element goes through
  // Drawn, each call also checks for S_OK, a graphic and equal numbers of geometries and symbols.
  Built Line(const std::wstring& code, IGeometryPtr shape, Attributes attributes = {}, wchar_t status = L'P',
             double size = kLineS, double textSize = kLineT) {
    return Drawn(lines, std::wstring(L"GFG") + status + code + L"----X", shape, attributes, size, textSize);
  }
  // A new line on each call, pointing along +x at angle zero, so that offsets along the line read
  // directly as x and offsets across it as y.
  IGeometryPtr East() { return IGeometryPtr(Polyline({{0, 0}, {100, 0}})); }
};

// One row for each kind of control line. The label becomes part of the test's name, so it may hold
// letters and digits but no spaces or slashes; "LD/LC" can therefore be a type text but not a
// label.
struct ControlCase {
  const char* label;
  const wchar_t* code;
  const wchar_t* type;
  // True where dashes are expected even with status P; the other rows are dashed under status A
  // and solid under P.
  bool alwaysPlanned;
};

const ControlCase kControls[] = {
    {"FinalCoordination", L"OLF---", L"FINAL CL", false}, {"Release", L"SLR---", L"RL", false},
    {"LimitOfAdvance", L"OLL---", L"LOA", false},         {"Departure", L"OLT---", L"LD", false},
    {"DepartureContact", L"OLC---", L"LD/LC", false},     {"ProbableDeployment", L"OLP---", L"PLD", true},
};

class C2GMControlLineTest : public C2GMLinesTest, public ::testing::WithParamInterface<ControlCase> {};

// Runs for each row of kControls. Texts are picked out by content and then addressed by index, 0
// for the start of the line and 1 for its end, so the test also fixes the order in which the two
// ends are labelled.
TEST_P(C2GMControlLineTest, LabelsStandOutsideBothEnds) {
  const ControlCase& control = GetParam();
  const Built line = Line(control.code, East(), {{L"Name", L"BLUE"}, {L"DTG", L"DTG"}, {L"Location", L"LOC"}});
  ASSERT_EQ(1, line.set.GeometryCount());
  // Line passes status P unless told otherwise, so this first check is the one that separates the
  // always dashed type from the rest.
  EXPECT_EQ(control.alwaysPlanned, Dashed(line.set, 0));
  EXPECT_TRUE(Dashed(Line(control.code, East(), {}, L'A').set, 0));
  ASSERT_EQ(2u, CountOf(line.texts, control.type));
  // The type label a quarter size before the start (right-justified) and beyond the end (left-justified);
  // the stack one text size below, from a quarter text size off the ends.
  std::vector<PlacedText> types, designations, dtgs;
  for (const PlacedText& text : line.texts) {
    if (text.text == control.type) types.push_back(text);
    if (text.text == L"(PL BLUE)") designations.push_back(text);
    if (text.text == L"DTG") dtgs.push_back(text);
  }
  // The counts are asserted, not just expected, because the code below indexes into these vectors.
  ASSERT_EQ(2u, designations.size());
  ASSERT_EQ(2u, dtgs.size());
  // With a symbol size of 10 the type labels stand at x = -2.5 and x = 102.5, on the line's own
  // height.
  ExpectAt(types[0], -0.25 * kLineS, 0);
  EXPECT_EQ(quolTextJustifyRight, types[0].justify);
  EXPECT_NEAR(kLineS, types[0].height, 1e-9);
  ExpectAt(types[1], 100 + 0.25 * kLineS, 0);
  EXPECT_EQ(quolTextJustifyLeft, types[1].justify);
  // With a text size of 2 the first line of the stack is at y = -2 and the second at -2 - 2.2 =
  // -4.2, which is a spacing of 1.1 text sizes. Both start 0.5 off the end of the line.
  ExpectAt(designations[0], -0.25 * kLineT, -kLineT);
  ExpectAt(dtgs[0], -0.25 * kLineT, -kLineT - 1.1 * kLineT);
  ExpectAt(designations[1], 100 + 0.25 * kLineT, -kLineT);
  EXPECT_NEAR(kLineT, designations[1].height, 1e-9);
  // No name: the stack begins with the date-time group.
  const Built unnamed = Line(control.code, East(), {{L"DTG", L"DTG"}});
  // A missing name must not leave empty parentheses behind. The date-time group moves up into the
  // first place, y = -2, where it stood at -4.2 below a name.
  EXPECT_EQ(0u, CountOf(unnamed.texts, L"(PL )"));
  for (const PlacedText& text : unnamed.texts) {
    if (text.text == L"DTG") {
      EXPECT_NEAR(-kLineT, text.y, 1e-9);
    }
  }
  // Drawn west: turned by a half turn, the start left-justified, the end right-justified.
  const Built west = Line(control.code, IGeometryPtr(Polyline({{100, 0}, {0, 0}})));
  std::vector<PlacedText> westTypes;
  for (const PlacedText& text : west.texts)
    if (text.text == control.type) {
      westTypes.push_back(text);
    }
  ASSERT_EQ(2u, westTypes.size());
  // The cosine is 1 for zero and for any full turn but -1 for a half turn, so the check rejects
  // upside-down text without fixing how the angle is expressed.
  EXPECT_NEAR(1, std::cos(westTypes[0].angle), 1e-9);  // upright
  EXPECT_EQ(quolTextJustifyLeft, westTypes[0].justify);
  // Justification follows the side of the map and not the order of the vertices: the start is now
  // the eastern end, so its label grows to the right from x = 102.5.
  ExpectAt(westTypes[0], 100 + 0.25 * kLineS, 0);
  EXPECT_EQ(quolTextJustifyRight, westTypes[1].justify);
}

INSTANTIATE_TEST_SUITE_P(Lines, C2GMControlLineTest, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.label); });

TEST_F(C2GMLinesTest, HoldingAndBridgeheadLinesArePhaseLines) {
  for (auto [code, suffix] : {std::pair{L"SLH---", L" (HOLDING LINE)"}, {L"SLB---", L" (BRIDGEHEAD LINE)"}}) {
    const Built named = Line(code, East(), {{L"Name", L"H1"}});
    EXPECT_EQ(2u, CountOf(named.texts, std::wstring(L"PL H1") + suffix));
    // Without a name the blank after "PL" and the blank before the parenthesis both stay, so the
    // expected text has two spaces in a row.
    EXPECT_EQ(2u, CountOf(Line(code, East()).texts, std::wstring(L"PL ") + suffix));
    ExpectParts({{{0, 0}, {100, 0}}}, named.set.Geometry(0));
  }
}

TEST_F(C2GMLinesTest, DummyLineIsDashedWhateverItsStatus) {
  // Status P is the telling case here, since status A brings dashes to the other lines as well.
  for (wchar_t status : {L'P', L'A'}) {
    const Built dummy = Line(L"PD----", IGeometryPtr(Polyline({{0, 0}, {5, 10}, {10, 0}})), {}, status);
    ASSERT_EQ(1, dummy.set.GeometryCount());
    EXPECT_TRUE(Dashed(dummy.set, 0));
  }
}

TEST_F(C2GMLinesTest, FebaMarksEveryVertexAndLabelsTheEndsOutside) {
  const Built feba = Line(L"DLF---", IGeometryPtr(Polyline({{0, 0}, {50, 10}, {100, 0}})), {{L"Name", L"N"}});
  // The vertex marks are the last geometry of the set, so they are reached from the end of the
  // set.
  const LONG last = feba.set.GeometryCount() - 1;
  const std::vector<shapestest::Part> marks = PartsOf(feba.set.Geometry(last));
  ASSERT_EQ(9u, marks.size());  // a circle and two strokes per vertex
  // The mark's radius is 5. Its strokes run at 45 degrees, which puts their ends d = 5 / 1.4142 =
  // 3.5355 away from the vertex in both x and y.
  const double r = 0.5 * kLineS, d = r / std::sqrt(2.0);
  // Marks come three to a vertex, so indices 3 to 5 belong to the middle vertex at (50, 10). The
  // second stroke is tested by the distance of its ends alone, which leaves its direction open.
  ExpectPart({{50 + d, 10 + d}, {50 - d, 10 - d}}, marks[4]);
  for (const shapestest::XY& end : marks[5]) EXPECT_NEAR(r, std::hypot(end.x - 50, end.y - 10), 1e-9);
  // The circles reach one radius beyond the outer vertices, giving a box from (-5, -5) to (105,
  // 15).
  ExpectBox({-r, -r, 100 + r, 10 + r}, EnvelopeOf(feba.set.Geometry(last)), 1e-6);
  EXPECT_FALSE(Dashed(feba.set, last));
  ASSERT_EQ(2u, feba.texts.size());  // "FEBA" twice, the name not drawn
  // The factors are written with four decimals, hence the wider tolerance of 1e-3. In map units
  // the labels stand at (-2.464, 2.464) and (108.536, 1.464).
  ExpectAt(feba.texts[0], -0.2464 * kLineS, 0.2464 * kLineS, 1e-3);
  EXPECT_EQ(quolTextJustifyRight, feba.texts[0].justify);
  ExpectAt(feba.texts[1], 100 + 0.8536 * kLineS, 0.1464 * kLineS, 1e-3);
  EXPECT_EQ(quolTextJustifyLeft, feba.texts[1].justify);
  // Digitised the other way: the labels stand in the same places on the map.
  const Built back = Line(L"DLF---", IGeometryPtr(Polyline({{100, 0}, {50, 10}, {0, 0}})));
  // The texts keep the order of the vertices, so index 0 is now the eastern label; the two
  // positions themselves have not moved.
  ExpectAt(back.texts[0], 100 + 0.8536 * kLineS, 0.1464 * kLineS, 1e-3);
  ExpectAt(back.texts[1], -0.2464 * kLineS, 0.2464 * kLineS, 1e-3);
  EXPECT_TRUE(Dashed(Line(L"DLF---", East(), {}, L'A').set, 0));
  // A feature keeps its lower-case status: solid.
  const Built lower = Build(lines, Feature(L"GFGaDLF-------X", East()), kLineS, kLineT, true);
  EXPECT_FALSE(Dashed(lower.set, lower.set.GeometryCount() - 1));
}

TEST_F(C2GMLinesTest, LimitedAccessAreaBoxStandsUprightOnItsLeader) {
  const Built limited = Line(L"GAY---", IGeometryPtr(Polyline({{-30, -20}, {0, 0}})),
                             {{L"Name", L"NAME"}, {L"DTG", L"DTG"}, {L"DTG1", L"DTG1"}, {L"Location", L"LOC"}});
  ASSERT_EQ(1, limited.set.GeometryCount());
  // The box's lower corner lies two symbol sizes from the tip at 130 degrees: 20 cos 130 = -12.856
  // and 20 sin 130 = 15.321. The factor kHalfTurn / 180 turns degrees into radians.
  const double bx = 2 * kLineS * std::cos(130 * kHalfTurn / 180), by = 2 * kLineS * std::sin(130 * kHalfTurn / 180);
  // The first part is the box with its point, closed by repeating the tip (0, 0); the second is
  // the leader from the tip to the first vertex drawn. The box stays upright and symmetric about x
  // = 0 although the leader slants.
  ExpectParts({{{0, 0}, {bx, by}, {bx, by + 3.5 * kLineS}, {-bx, by + 3.5 * kLineS}, {-bx, by}, {0, 0}}, {{0, 0}, {-30, -20}}},
              limited.set.Geometry(0), 1e-6);
  EXPECT_NEAR(2.5711 * kLineS, -2 * bx, 1e-3);
  const PlacedText name = TextOf(limited.texts, L"NAME"), location = TextOf(limited.texts, L"LOC"),
                   dtg = TextOf(limited.texts, L"DTG"), dtg1 = TextOf(limited.texts, L"DTG1");
  // Names stand on the right and times on the left, at x = 15 and x = -15. The upper row is at y =
  // 40 and the lower one at 40 - 2.2 = 37.8.
  ExpectAt(name, 1.5 * kLineS, 4 * kLineS);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
  ExpectAt(location, 1.5 * kLineS, 4 * kLineS - 1.1 * kLineT);
  ExpectAt(dtg, -1.5 * kLineS, 4 * kLineS);
  EXPECT_EQ(quolTextJustifyRight, dtg.justify);
  ExpectAt(dtg1, -1.5 * kLineS, 4 * kLineS - 1.1 * kLineT);
  EXPECT_TRUE(Dashed(Line(L"GAY---", IGeometryPtr(Polyline({{-30, -20}, {0, 0}})), {}, L'A').set, 0));
  // Drawn for the other symbology, the box is crossed.
  CComObject<C2GMLines2525B>* local = nullptr;
  // The renderer is made straight from the class linked into this test, so it reads the same
  // static switch that the test sets below. CreateInstance returns an object with a reference
  // count of zero; the smart pointer on the next line takes the first reference and later frees
  // the object.
  ASSERT_EQ(S_OK, CComObject<C2GMLines2525B>::CreateInstance(&local));
  const ICacheRendererPtr inProcess(static_cast<ICacheRenderer*>(local));
  RendererHelper::s_vbAllowAPP6ASupport = VARIANT_TRUE;
  const Built crossed = Drawn(inProcess, L"GFGPGAY-------X", IGeometryPtr(Polyline({{-30, -20}, {0, 0}})));
  // The switch is static and would carry over into other tests, so it is put back before the next
  // check.
  RendererHelper::s_vbAllowAPP6ASupport = VARIANT_FALSE;
  // The box and its leader make two parts, and the cross adds two more.
  EXPECT_EQ(4u, PartsOf(crossed.set.Geometry(0)).size());
}

TEST_F(C2GMLinesTest, LineToBezierIsSShaped) {
  ILinePtr seed = Create<ILine>(CLSID_Line).p;
  seed->PutCoords(Point(0, 0), Point(10, 0));
  // The conversion is called directly, without a renderer or a symbol size, so the control points
  // depend on the seed line alone.
  CComPtr<IGeometry> curve = C2GMLines2525B::ConvertLineToBezier(seed);
  ISegmentCollectionPtr segments(curve.p);
  ISegmentPtr segment;
  segments->get_Segment(0, &segment);
  // The conversion to IBezierCurvePtr queries the segment's interface and gives null for a
  // straight segment, which the assertion below catches.
  IBezierCurvePtr bezier(segment);
  ASSERT_TRUE(bezier);
  // For a line of length 10 the inner control points lie a quarter of the length to either side,
  // at 0.2 and 0.45 of the way along. Being on opposite sides, they give the curve its S.
  const shapestest::XY expected[] = {{0, 0}, {2, -2.5}, {4.5, 2.5}, {10, 0}};
  for (LONG i = 0; i < 4; ++i) {
    // QueryControlPoint fills a point that the caller supplies, so one is created first.
    IPointPtr point = Point(0, 0);
    bezier->QueryControlPoint(i, point);
    const shapestest::XY at = CoordsOf(point);
    EXPECT_NEAR(expected[i].x, at.x, 1e-9) << i;
    EXPECT_NEAR(expected[i].y, at.y, 1e-9) << i;
  }
}

TEST_F(C2GMLinesTest, InfiltrationLaneOfFourCurves) {
  // Axis (0, 0) to (30, 0), V2 at (15, -2): the lane 2 c wide with c = the text size.
  const Built lane = Line(L"OLI---", IGeometryPtr(Polyline({{0, 0}, {30, 0}, {15, -2}})),
                          {{L"Name", L"LANE"}, {L"DTG", L"D0"}, {L"DTG1", L"D1"}});
  // This checks the sum of shapes and placed texts: four edge curves, the name and the joined
  // times.
  ASSERT_EQ(4 + 2, lane.set.GeometryCount() + static_cast<LONG>(lane.texts.size()));
  // One edge runs along the axis at y = 0. The third vertex, 2 below it, sets the middle, so the
  // other edge is at y = -4. Each edge is two curves meeting at x = 15, drawn from the axis's end
  // back to its start, the far edge first.
  const shapestest::XY ends[4][2] = {{{30, -4}, {15, -4}}, {{15, -4}, {0, -4}}, {{30, 0}, {15, 0}}, {{15, 0}, {0, 0}}};
  for (LONG i = 0; i < 4; ++i) {
    const shapestest::Part curve = VerticesOf(lane.set.Geometry(i));
    EXPECT_NEAR(ends[i][0].x, curve.front().x, 1e-9) << i;
    EXPECT_NEAR(ends[i][0].y, curve.front().y, 1e-9) << i;
    EXPECT_NEAR(ends[i][1].x, curve.back().x, 1e-9) << i;
    EXPECT_NEAR(ends[i][1].y, curve.back().y, 1e-9) << i;
    EXPECT_NEAR(2.0, WidthOf(lane.set.Symbol(i)), 1e-9);
  }
  const PlacedText name = TextOf(lane.texts, L"LANE"), times = TextOf(lane.texts, L"D0 - D1");
  ExpectAt(name, 15, -2);
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  EXPECT_NEAR(kLineT, name.height, 1e-9);
  // A short axis narrows the lane and the text; planned: dotted and thin.
  const Built shortLane = Line(L"OLI---", IGeometryPtr(Polyline({{0, 0}, {3, 0}, {1.5, 0}})), {{L"DTG", L"D0"}}, L'A');
  // With no second time the text is the first one alone, without a dash, and its height is 1 in
  // place of the 2 asked for.
  EXPECT_NEAR(1.0, TextOf(shortLane.texts, L"D0").height, 1e-9);
  EXPECT_NEAR(0.75, WidthOf(shortLane.set.Symbol(0)), 1e-9);
  // Starting from solid means that a call which left the style unset could not pass for dots.
  vexoSimpleLineStyle style = vexoSLSSolid;
  ISimpleLineSymbolPtr(shortLane.set.Symbol(0))->get_Style(&style);
  EXPECT_EQ(vexoSLSDot, style);
  // Four vertices: accepted, nothing drawn.
  EXPECT_EQ(0, Line(L"OLI---", IGeometryPtr(Polyline({{0, 0}, {30, 0}, {15, -2}, {20, 5}}))).set.GeometryCount());
}

TEST_F(C2GMLinesTest, AmbushArcBulgesTowardsTheTip) {
  // V0 above the chord (0, 0) to (20, 0): the clockwise arc, bulging up.
  for (auto [shape, label] :
       {std::pair{IGeometryPtr(Polyline({{10, 30}, {0, 0}, {20, 0}})), "forward"},
        {IGeometryPtr(Polyline({{10, 30}, {20, 0}, {0, 0}})), "swapped"}}) {
    SCOPED_TRACE(label);
    const Built ambush = Line(L"SLA---", shape, {{L"Name", L"AMB"}});
    ASSERT_EQ(4, ambush.set.GeometryCount());
    const Box arc = EnvelopeOf(ambush.set.Geometry(0));
    EXPECT_NEAR(0, arc.yMin, 1e-6);
    // The centre lies 10 below the chord of 20 and the radius is 14.142, so the crown is 4.142
    // above the chord.
    EXPECT_NEAR(10 * (std::sqrt(2.0) - 1), arc.yMax, 1e-6);  // a quarter circle of radius 10 sqrt 2
    ExpectParts({{{10, arc.yMax}, {10, 30}}}, ambush.set.Geometry(1), 1e-6);
    const Box head = EnvelopeOf(ambush.set.Geometry(2));
    EXPECT_NEAR(30, head.yMax, 1e-6);
    // The shaft is 30 - 4.142 = 25.858 long. The arms are a tenth of that, 2.586, at 30 degrees to
    // the shaft, so the head is 2.586 cos 30 = 2.239 high.
    EXPECT_NEAR(0.1 * (30 - arc.yMax) * std::cos(kHalfTurn / 6), head.yMax - head.yMin, 1e-6);
    const std::vector<shapestest::Part> ticks = PartsOf(ambush.set.Geometry(3));
    ASSERT_EQ(9u, ticks.size());
    for (const shapestest::Part& tick : ticks) {
      EXPECT_NEAR(tick[0].x, tick[1].x, 1e-9);           // square to the chord
      // A fifth of the chord's length of 20 is 4, the same for each tick wherever it starts on the
      // arc.
      EXPECT_NEAR(tick[0].y - 4, tick[1].y, 1e-9);       // 0.2 c towards the chord
    }
    // The label from a quarter text size below the chord's middle, reading down the arc's axis.
    const PlacedText name = TextOf(ambush.texts, L"AMB");
    ExpectAt(name, 10, -0.25 * kLineT);
    EXPECT_NEAR(kHalfTurn / 2, name.angle, 1e-9);  // reading up the axis, ending at the anchor
  }
  // V0 on the chord's line: the clockwise arc from V1.
  const Built level = Line(L"SLA---", IGeometryPtr(Polyline({{40, 0}, {0, 0}, {20, 0}})));
  // An arc bulging the other way would have its highest points at the chord, y = 0, so a limit of
  // 1 is enough to tell the two apart.
  EXPECT_GT(EnvelopeOf(level.set.Geometry(0)).yMax, 1);
  EXPECT_TRUE(Dashed(Line(L"SLA---", IGeometryPtr(Polyline({{10, 30}, {0, 0}, {20, 0}})), {}, L'A').set, 3));
}

// Coincident points keep the parts and their symbols in step.
TEST_F(C2GMLinesTest, AmbushWithCoincidentPointsStaysInStep) {
  // In the first shape the tip falls on a chord end; in the second the chord has no length and so
  // no direction. Parts and symbols are paired by index, so a part left out without its symbol
  // would give the later parts the wrong symbols.
  for (auto shape : {IGeometryPtr(Polyline({{0, 0}, {0, 0}, {20, 0}})), IGeometryPtr(Polyline({{10, 30}, {0, 0}, {0, 0}}))}) {
    const Built ambush = Line(L"SLA---", shape, {{L"Name", L"AMB"}});
    EXPECT_EQ(S_OK, ambush.result);
    ASSERT_TRUE(ambush.graphic);
    EXPECT_GT(ambush.set.GeometryCount(), 0);
    EXPECT_EQ(ambush.set.GeometryCount(), ambush.set.SymbolCount());
  }
}

TEST_F(C2GMLinesTest, PrincipalDirectionOfFireDoublesItsFirstLeg) {
  const Built pdf = Line(L"DLP---", IGeometryPtr(Polyline({{0, 0}, {40, 0}, {40, 100}})),
                         {{L"Name", L"PDF1"}, {L"DTG", L"D0"}}, L'A');
  // In order: the whole line, the doubled stroke along the first leg, the head at the first vertex
  // and the head at the last one.
  ASSERT_EQ(4, pdf.set.GeometryCount());
  EXPECT_TRUE(Dashed(pdf.set, 0));
  // A tenth of the leg, 4 of 40, is cut off at both ends. The geometry itself stays on the axis,
  // because the sideways shift is a property of the symbol and is tested separately below.
  ExpectParts({{{4, 0}, {36, 0}}}, pdf.set.Geometry(1));
  EXPECT_FALSE(Dashed(pdf.set, 1));
  EXPECT_NEAR(2.0, WidthOf(pdf.set.Symbol(1)), 1e-9);
  double offset = 0;
  ILinePropertiesPtr(pdf.set.Symbol(1))->get_Offset(&offset);
  EXPECT_NEAR(2.0, offset, 1e-9);
  // Both heads have arms of 0.05 of the first leg.
  const double arm = 0.05 * 40;
  // The arms are 2 long at 30 degrees: the first head opens eastwards through (1.732, 1) and
  // (1.732, -1), the second opens downwards through (41, 98.268) and (39, 98.268).
  ExpectParts({{{arm * std::cos(kHalfTurn / 6), arm * std::sin(kHalfTurn / 6)}, {0, 0},
                {arm * std::cos(kHalfTurn / 6), -arm * std::sin(kHalfTurn / 6)}}},
              pdf.set.Geometry(2), 1e-9);
  ExpectParts({{{40 + arm * std::sin(kHalfTurn / 6), 100 - arm * std::cos(kHalfTurn / 6)}, {40, 100},
                {40 - arm * std::sin(kHalfTurn / 6), 100 - arm * std::cos(kHalfTurn / 6)}}},
              pdf.set.Geometry(3), 1e-9);
  const PlacedText label = TextOf(pdf.texts, L"(PDF)"), name = TextOf(pdf.texts, L"PDF1"), dtg = TextOf(pdf.texts, L"D0");
  ExpectAt(label, -kLineS, 0);
  EXPECT_NEAR(kLineS, label.height, 1e-9);
  // Name and time are centred on the middle of the first leg, x = 20, at y = -3.2 and y = -4.4.
  ExpectAt(name, 20, -1.1 * kLineT - 0.5 * kLineT);
  ExpectAt(dtg, 20, -2.2 * kLineT);
  EXPECT_EQ(quolTextJustifyCenter, name.justify);
  // A first leg pointing left: the offset changes sign and the text turns upright.
  const Built left = Line(L"DLP---", IGeometryPtr(Polyline({{40, 0}, {0, 0}, {0, 100}})), {{L"Name", L"PDF1"}});
  ILinePropertiesPtr(left.set.Symbol(1))->get_Offset(&offset);
  // An offset is measured relative to the line's direction, so a reversed leg needs the opposite
  // sign to keep the stroke on the same side of the map.
  EXPECT_NEAR(-2.0, offset, 1e-9);
  EXPECT_NEAR(1, std::cos(TextOf(left.texts, L"PDF1").angle), 1e-9);
}

TEST_F(C2GMLinesTest, CorridorsAndRoutesRunBetweenSideLines) {
  const Built corridor = Line(L"ALC---", East(), {{L"Name", L"C1"}, {L"Name1", L"C2"}, {L"Direction", L"north"}});
  ASSERT_EQ(2, corridor.set.GeometryCount());
  // The middle line stops 1.5 symbol sizes short of both ends, and the side lines run the full
  // length at the same distance, 15, above and below.
  ExpectParts({{{15, 0}, {85, 0}}}, corridor.set.Geometry(0));
  ExpectParts({{{0, -15}, {100, -15}}, {{0, 15}, {100, 15}}}, corridor.set.Geometry(1));
  ExpectAt(TextOf(corridor.texts, L"C1"), 50, 0.5 * kLineT);
  ExpectAt(TextOf(corridor.texts, L"C2"), 50, -1.25 * kLineT);
  for (auto [code, abbreviation] : {std::pair{L"ALM---", L"MRR"}, {L"ALU---", L"UAV"}, {L"ALL---", L"LLTR"}}) {
    const Built route = Line(code, East(), {{L"DTG", L"D0"}});
    ExpectAt(TextOf(route.texts, abbreviation), 50, 0.25 * kLineT);
    // A first time without a second keeps its hyphen, and with neither time the hyphen is drawn
    // alone.
    ExpectAt(TextOf(route.texts, L"D0-"), 50, -1.5 * kLineT);
    EXPECT_EQ(1u, CountOf(Line(code, East()).texts, L"-"));
  }
  const Built flight = Line(L"ALS---", East(), {{L"Name", L"SAAFR"}, {L"Info", L"100"}, {L"Info2", L"5KM"}}, L'A');
  ASSERT_EQ(1, flight.set.GeometryCount());  // the side lines alone
  EXPECT_TRUE(Dashed(flight.set, 0));
  ExpectAt(TextOf(flight.texts, L"SAAFR"), 50, -0.25 * kLineT);
  const double block = 1.3 * kLineS + 4 * kLineT;
  // The block starts at 13 + 8 = 21 and steps down by 2.2: 21, 18.8, 16.6 and 14.4. "Info"
  // supplies the minimum altitude and "Info2" the width; a value that was not given leaves its
  // caption standing, so the lines below keep their places.
  ExpectAt(TextOf(flight.texts, L"Name: SAAFR"), 50, block);
  ExpectAt(TextOf(flight.texts, L"Width: 5KM"), 50, block - 1.1 * kLineT);
  ExpectAt(TextOf(flight.texts, L"Min Alt: 100"), 50, block - 2.2 * kLineT);
  ExpectAt(TextOf(flight.texts, L"Max Alt: "), 50, block - 3.3 * kLineT);
  // Drawn west: labels upright, the block again above the line.
  const Built west = Line(L"ALS---", IGeometryPtr(Polyline({{100, 0}, {0, 0}})), {{L"Name", L"SAAFR"}});
  EXPECT_NEAR(1, std::cos(TextOf(west.texts, L"SAAFR").angle), 1e-9);
  EXPECT_NEAR(block, TextOf(west.texts, L"Name: SAAFR").y, 1e-9);
}

TEST_F(C2GMLinesTest, SearchAreaLineKeepsItsBlankSlots) {
  const Built search = Line(L"GAS---", IGeometryPtr(Polyline({{0, -10}, {0, 0}, {20, 0}, {20, -10}})),
                            {{L"Name", L"NAME"}, {L"DTG1", L"D1"}});
  ASSERT_EQ(3, search.set.GeometryCount());
  // The heads' sides follow the whole length (40): 0.05 of it.
  EXPECT_NEAR(2 * std::sin(kHalfTurn / 6) * 2, EnvelopeOf(search.set.Geometry(1)).xMax - EnvelopeOf(search.set.Geometry(1)).xMin,
              1e-9);
  const PlacedText dtg1 = TextOf(search.texts, L"D1"), name = TextOf(search.texts, L"NAME");
  ExpectAt(dtg1, 0, -2.2 * kLineT);  // slot 2: the empty date-time group keeps slot 1
  EXPECT_EQ(quolTextJustifyRight, dtg1.justify);
  ExpectAt(name, 20, -1.1 * kLineT);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
}

struct DirectionCase {
  const wchar_t* direction;
  const wchar_t* reverse;
};

// The function under test is static and needs no renderer, so this suite does without the renderer
// fixture.
class C2GMReverseDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(C2GMReverseDirectionTest, IsTheOppositeOrEmpty) {
  EXPECT_STREQ(GetParam().reverse, C2GMLines2525B::ReverseDirection(CComBSTR(GetParam().direction)));
}

// Half a turn is added and a full turn removed once the sum reaches 360: 180 gives 0 and not 360,
// and 350 + 180 = 530 gives 170. Blanks around the number are accepted; trailing letters,
// hexadecimal, commas and infinity are not.
INSTANTIATE_TEST_SUITE_P(Directions, C2GMReverseDirectionTest,
                         ::testing::Values(DirectionCase{L"90", L"270"}, DirectionCase{L"180", L"0"},
                                           DirectionCase{L"350", L"170"}, DirectionCase{L"179.5", L"359.5"},
                                           DirectionCase{L" 45 ", L"225"}, DirectionCase{L"", L""},
                                           DirectionCase{L"north", L""}, DirectionCase{L"12abc", L""},
                                           DirectionCase{L"inf", L""}, DirectionCase{L"0x5A", L""},
                                           DirectionCase{L"1,80", L""}));

TEST_F(C2GMLinesTest, LinesDrawInTheirColours) {
  const Built ambush =
      Build(lines, Element(L"GHGPSLA-------X", IGeometryPtr(Polyline({{0, 30}, {-20, 0}, {20, 0}}))), 4, 4, false, true);
  Picture(ambush, -40, -20, 40, 40, "c2gm-ambush");
  // The chord of 40 gives a radius of 28.284 and a crown at y = 8.284, inside the second box. The
  // first box begins above the crown and ends below the tip at 30, so only the shaft can colour
  // it. The last box lies clear of the figure and rules out a picture coloured all over.
  EXPECT_TRUE(AnyNear({-2, 10, 2, 28}, kHostileColour));  // the shaft
  EXPECT_TRUE(AnyNear({-2, 5, 2, 9}, kHostileColour));    // the arc's crown
  EXPECT_FALSE(AnyNear({-40, 32, -30, 40}, kHostileColour));
}

}  // namespace
}  // namespace c2gmtest
