// The APP-6A renderer's own constructions, by hand-computed geometry: the target group's gap for its name, the
// boundary cut for its echelon marker with the names either side, the FEBA trace's markers at every vertex,
// the delay's gap for its letter, the claymore mine's direction, the strong point's tics, the straight axis of
// advance, a swooped arrow of points in line drawn straight; and what the dispatch decides: the letters a code
// writes into the identifier, green for the minefields only, dashes for status "A", and a picture.
#include <cmath>

#include "tests/tacticalrenderers/app6a/APP6ATestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kS = 10;
constexpr double kT = 2;
constexpr COLORREF kFriendColour = RGB(128, 224, 255);
constexpr COLORREF kHostileColour = RGB(255, 128, 128);
constexpr COLORREF kGreen = RGB(0, 255, 0);

class APP6AConstructionsTest : public APP6ATest {
 protected:
  Built Draw(const std::wstring& id, IGeometry* shape, const Texts& texts = {}, bool labelled = true,
             bool colours = false) {
    ITacticalElementPtr element = Element(id, shape, texts);
    EXPECT_TRUE(Accepts(renderer, element)) << std::string(id.begin(), id.end());
    return Build(renderer, element, kS, kT, labelled, colours);
  }
  void SetDirection(ITacticalElement* element, double degrees) {
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"Direction"), CComVariant(degrees));
  }
  void Swoopy(bool on) { all->put_UseSwoopyArrows(on ? VARIANT_TRUE : VARIANT_FALSE); }
};

TEST_F(APP6AConstructionsTest, TargetGroupCutsItsLastSideForTheName) {
  // The last side runs 100 west from (100, 0): "ALPHA" (5 characters) leaves a gap of 0.8 x 5 x 10 = 40 about
  // its middle.
  const Built group = Draw(IdFor(L"FARS--"), Polygon({{0, 0}, {0, 50}, {100, 50}, {100, 0}}), Texts(L"ALPHA"), false);
  ASSERT_EQ(S_OK, group.result);
  ExpectParts({{{0, 0}, {0, 50}, {100, 50}, {100, 0}}, {{100, 0}, {70, 0}}, {{30, 0}, {0, 0}}}, group.set.Geometry(0));
  EXPECT_GT(GlyphCount(group.set, 1), 0);
  // A side of 50 is no longer than the name's 5 sizes: whole, and no name.
  const Built short_ = Draw(IdFor(L"FARS--"), Polygon({{0, 0}, {0, 50}, {50, 50}, {50, 0}}), Texts(L"ALPHA"), false);
  ASSERT_EQ(S_OK, short_.result);
  ExpectParts({{{0, 0}, {0, 50}, {50, 50}, {50, 0}}, {{50, 0}, {0, 0}}}, short_.set.Geometry(0));
  EXPECT_EQ(1, short_.set.GeometryCount());
}

TEST_F(APP6AConstructionsTest, BoundaryCutsForItsMarkerWithTheNamesEitherSide) {
  // A division ("XX"): segments longer than 20 get a gap of 0.7 x 2 x 10 = 14 about their middle.
  const Built lateral = Draw(L"GFCPMGLBL--I--X", Polyline({{0, 0}, {30, 0}, {30, -20}}), Texts(L"NORTH", L"SOUTH"));
  ASSERT_EQ(S_OK, lateral.result);
  ExpectParts({{{0, 0}, {8, 0}}, {{22, 0}, {30, 0}}, {{30, 0}, {30, -20}}}, lateral.set.Geometry(0));
  EXPECT_FALSE(Dashed(lateral.set, 0));
  const PlacedText north = TextOf(lateral.texts, L"NORTH"), south = TextOf(lateral.texts, L"SOUTH");
  EXPECT_NEAR(15, north.x, 1e-6);
  EXPECT_NEAR(0.66667 * kS, north.y, 1e-6);
  EXPECT_NEAR(-0.66667 * kS - kT, south.y, 1e-6);
  // The marker's glyphs centred at the middle, 0.4 S below the eastward segment.
  ExpectBox(TextBox(L"XX", 15, -0.4 * kS, kS, 0), BoxOf(lateral.set, 1));
  // The enemy known boundary is hostile whatever the identifier says: "ENY" on its long segment.
  const Built enemy = Draw(L"GFCPMGLBGK-I--X", Polyline({{0, 0}, {30, 0}}), Texts(L"NORTH", L"SOUTH"));
  EXPECT_GE(CountOf(enemy.texts, L"ENY"), 1u);
  const Built friendly = Draw(L"GFCPMGLBGF-I--X", Polyline({{0, 0}, {30, 0}}), Texts(L"NORTH", L"SOUTH"));
  EXPECT_EQ(0u, CountOf(friendly.texts, L"ENY"));
  // The planned one is dashed by its code.
  EXPECT_TRUE(Dashed(Draw(L"GFCPMGLBGO-I--X", Polyline({{0, 0}, {30, 0}})).set, 0));
}

TEST_F(APP6AConstructionsTest, OnlyTheBoundaryMarkersAndNamesOfSegmentsInViewAreBuilt) {
  ExpectSegmentMarksBuiltForTheView(renderer, L"GFCPMGLBGK-I--X");
}

TEST_F(APP6AConstructionsTest, FebaTraceMarksEveryVertexAndNamesBothEnds) {
  const double d = 0.5 * kS / std::sqrt(2.0);
  const Built actual = Draw(IdFor(L"MMDFA-"), Polyline({{0, 0}, {40, 0}}));
  ASSERT_EQ(S_OK, actual.result);
  const std::vector<Part> markers = PartsOf(actual.set.Geometry(0));
  ASSERT_EQ(6u, markers.size());  // a circle and two crossing strokes at each vertex
  ExpectPart({{d, d}, {-d, -d}}, markers[1]);
  ExpectPart({{-d, d}, {d, -d}}, markers[2]);
  ExpectPart({{40 + d, d}, {40 - d, -d}}, markers[4]);
  ExpectParts({{{0, 0}, {40, 0}}}, actual.set.Geometry(1));
  EXPECT_FALSE(Dashed(actual.set, 1));
  EXPECT_EQ(2u, CountOf(actual.texts, L"FEBA"));
  // The proposed trace is dashed (the markers are not).
  const Built proposed = Draw(IdFor(L"MMDFP-"), Polyline({{0, 0}, {40, 0}}));
  EXPECT_FALSE(Dashed(proposed.set, 0));
  EXPECT_TRUE(Dashed(proposed.set, 1));
}

TEST_F(APP6AConstructionsTest, DelayLeavesAGapForItsLetter) {
  // The shaft from the third point (0, 0) to the fourth (50, 0): the gap from 0.45 to 0.55 of it, counted from
  // the arrowhead.
  const Built delay = Draw(IdFor(L"GLT---"), Polyline({{0, 20}, {-10, 10}, {0, 0}, {50, 0}}), Texts(L"D1"));
  ASSERT_EQ(S_OK, delay.result);
  const std::vector<Part> parts = PartsOf(delay.set.Geometry(0));
  ASSERT_EQ(2u, parts.size());
  ASSERT_FALSE(parts[0].empty());
  EXPECT_NEAR(0, parts[0].front().x, 1e-6);
  EXPECT_NEAR(20, parts[0].front().y, 1e-6);
  EXPECT_NEAR(22.5, parts[0].back().x, 1e-6);
  EXPECT_NEAR(0, parts[0].back().y, 1e-6);
  ExpectPart({{27.5, 0}, {50, 0}}, parts[1]);
  EXPECT_EQ(1u, CountOf(delay.texts, L"D"));
  EXPECT_EQ(1u, CountOf(delay.texts, L"D1"));
}

TEST_F(APP6AConstructionsTest, ClaymoreMinePointsItsDirection) {
  struct DirectionCase {
    double compass;
    double degrees;  // counter-clockwise from east, whole degrees
  };
  for (DirectionCase direction : {DirectionCase{0, 90}, {90, 0}, {45.5, 44}}) {
    SCOPED_TRACE(direction.compass);
    ITacticalElementPtr mine = Element(IdFor(L"BOAMC-"), IGeometryPtr(Point(0, 0)));
    SetDirection(mine, direction.compass);
    const Built built = Build(renderer, mine, kS, kT, true);
    ASSERT_EQ(S_OK, built.result);
    const double angle = direction.degrees * std::acos(-1.0) / 180;
    ExpectParts({{{0, 0}, {2 * kS * std::cos(angle), 2 * kS * std::sin(angle)}}}, built.set.Geometry(1));
    EXPECT_TRUE(Dashed(built.set, 1));
    EXPECT_FALSE(built.inPart);
  }
  // A direction that is no number as numbers are read leaves out the arrow, told (it pointed north).
  for (const wchar_t* text : {L"abc", L"45 deg", L"0x2D"}) {
    ITacticalElementPtr mine = Element(IdFor(L"BOAMC-"), IGeometryPtr(Point(0, 0)));
    IPropertySetPtr properties;
    mine->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"Direction"), CComVariant(text));
    const Built built = Build(renderer, mine, kS, kT, true);
    ASSERT_EQ(S_OK, built.result);
    EXPECT_EQ(1, built.set.GeometryCount());
    EXPECT_TRUE(built.inPart);
    EXPECT_EQ(L"The direction (Direction) is not a number; the mine's arrow is left out.", built.reason);
  }
}

// A nuclear event shows the direction of movement its fields give; one that is no number as numbers are read
// shows no arrow, told (it pointed north).
TEST_F(APP6AConstructionsTest, NuclearEventShowsItsDirectionOfMovement) {
  for (const CComVariant& direction : {CComVariant(45.0), CComVariant(L" 45 "), CComVariant(L"NE"), CComVariant(L"0x2D")}) {
    ITacticalElementPtr event = Element(IdFor(L"BWE---"), IGeometryPtr(Point(0, 0)));
    IPropertySetPtr properties;
    event->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"Direction"), direction);
    CComVariant shown;
    shown.vt = VT_I2;
    shown.iVal = 1;
    properties->SetProperty(CComBSTR(L"DirectVis"), shown);
    const Built built = Build(renderer, event, kS, kT, true);
    ASSERT_EQ(S_OK, built.result);
    const bool number = direction.vt == VT_R8 || std::wstring(direction.bstrVal) == L" 45 ";
    IDirectionAwarePtr aware(built.graphic);
    double degrees = -1;
    VARIANT_BOOL show = VARIANT_FALSE;
    aware->get_Direction(&degrees);
    aware->get_ShowDirection(&show);
    EXPECT_EQ(number ? VARIANT_TRUE : VARIANT_FALSE, show);
    EXPECT_EQ(number ? 45 : 0, degrees);
    EXPECT_EQ(!number, built.inPart);
  }
}

TEST_F(APP6AConstructionsTest, StrongPointHasAHundredTicsAndAGapForItsMarker) {
  // A company ("I") on a closing side of 40: a gap of 0.7 x 1 x 10 = 7 about its middle.
  const Built strong = Draw(L"GFCPMMPSF--E--X", Polygon({{0, 0}, {0, 40}, {40, 40}, {40, 0}}));
  ASSERT_EQ(S_OK, strong.result);
  ExpectParts({{{0, 0}, {0, 40}, {40, 40}, {40, 0}}, {{40, 0}, {23.5, 0}}, {{16.5, 0}, {0, 0}}},
              strong.set.Geometry(0));
  const std::vector<Part> tics = PartsOf(strong.set.Geometry(1));
  ASSERT_EQ(100u, tics.size());
  for (const Part& tic : tics) {
    ASSERT_EQ(2u, tic.size());
    EXPECT_NEAR(0.5 * kS, std::hypot(tic[1].x - tic[0].x, tic[1].y - tic[0].y), 1e-6);
  }
}

TEST_F(APP6AConstructionsTest, StraightAxisOfAdvanceOutline) {
  // Three points: the tail at (0, 0), the tip at (40, 0), the head's back 5 above the shaft at 30 (d1 = 5).
  const Built axis = Draw(IdFor(L"MOLAO-"), Polyline({{0, 0}, {40, 0}, {30, 5}}));
  ASSERT_EQ(S_OK, axis.result);
  ExpectParts({{{0, 5}, {30, 5}, {30, 10}, {40, 0}, {30, -10}, {30, -5}, {0, -5}}}, axis.set.Geometry(0));
  // Planned: dashed by its code.
  EXPECT_TRUE(Dashed(axis.set, 0));
}

TEST_F(APP6AConstructionsTest, StraightAxisOfAdvanceMitresItsBendsAndMarksAnEnemyOnBothEdges) {
  // Tail (0, 0), a bend at (10, 0), the tip at (10, 10); the back point 2 right of the last leg at 7 (d1 = 2).
  // The left edge runs 2 above the first leg and 2 left of the last, the right edge 2 below and 2 right.
  const IGeometryPtr bent(Polyline({{0, 0}, {10, 0}, {10, 10}, {12, 7}}));
  const Part outline = {{0, 2}, {8, 2}, {8, 7}, {6, 7}, {10, 10}, {14, 7}, {12, 7}, {12, -2}, {0, -2}};
  const Built planned = Draw(IdFor(L"MOLAO-"), bent, Texts(L"N"));
  ASSERT_EQ(S_OK, planned.result);
  ExpectParts({outline}, planned.set.Geometry(0));
  EXPECT_EQ(0u, CountOf(planned.texts, L"ENY"));
  // The known enemy: solid, "ENY" 0.8 d1 high at 0.4 of each edge beside the last leg, the right edge's first.
  const Built enemy = Draw(IdFor(L"MOLAE-"), bent, Texts(L"N"));
  ASSERT_EQ(S_OK, enemy.result);
  ExpectParts({outline}, enemy.set.Geometry(0));
  EXPECT_FALSE(Dashed(enemy.set, 0));
  std::vector<PlacedText> marks;
  for (const PlacedText& text : enemy.texts)
    if (text.text == L"ENY") marks.push_back(text);
  ASSERT_EQ(2u, marks.size());
  const double xs[] = {12, 8};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(xs[i], marks[i].x, 1e-9);
    EXPECT_NEAR(4 - 0.5 * 1.6, marks[i].y, 1e-9);
    EXPECT_NEAR(1.6, marks[i].height, 1e-9);
    EXPECT_NEAR(M_PI / 2, marks[i].angle, 1e-9);
  }
  // The templated enemy: dashed, marked all the same.
  const Built templated = Draw(IdFor(L"MOLAT-"), bent, Texts(L"N"));
  EXPECT_TRUE(Dashed(templated.set, 0));
  EXPECT_EQ(2u, CountOf(templated.texts, L"ENY"));
}

TEST_F(APP6AConstructionsTest, AStraightAxisWhoseFirstSegmentIsCurvedHasNoLabelGuideAndIsRefused) {
  // An arc from (0, 0) over (5, 5) to (10, 0), then to the tip (20, 0), the back point at (15, 2).
  ISegmentCollectionPtr line = Create<ISegmentCollection>(CLSID_Polyline).p;
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc).p;
  arc->ConstructThreePoints(Point(0, 0), Point(5, 5), Point(10, 0), VARIANT_FALSE);
  line->AddSegment(ISegmentPtr(arc));
  line->AddSegment(Segment(10, 0, 20, 0));
  line->AddSegment(Segment(20, 0, 15, 2));
  const Built refused = Build(renderer, Element(IdFor(L"MOLAO-"), IGeometryPtr(line), Texts(L"N")), kS, kT, true);
  EXPECT_EQ(E_POINTER, refused.result);
  EXPECT_FALSE(refused.graphic);
}

TEST_F(APP6AConstructionsTest, SwoopedAxisOfAdvanceFromTheLastFourPoints) {
  // The centre arc from (0, 0) through (5, 3) to the tip (10, 0) (centre (5, -8/3), radius 17/3); the back point
  // (8, 0.5) lies d1 = 1.3046 inside it. The sides stand d1 off the arc at the tail and 0.65 d1 at (5, 3); the
  // head on the end tangent (0.4706, -0.8824), its inner corners d1 and its barbs 2 d1 beside the back point's
  // foot. No "ENY" on a swooped axis. Drawn directly, a line of five points draws its last four.
  Swoopy(true);
  struct Case {
    const wchar_t* code;
    std::vector<XY> points;
  };
  for (const Case& c : {Case{L"MOLAO-", {{0, 0}, {5, 3}, {10, 0}, {8, 0.5}}},
                        Case{L"MOLAE-", {{0, 0}, {5, 3}, {10, 0}, {8, 0.5}}},
                        Case{L"MOLAO-", {{-20, -20}, {0, 0}, {5, 3}, {10, 0}, {8, 0.5}}}}) {
    SCOPED_TRACE(std::string(c.code, c.code + 6) + " of " + std::to_string(c.points.size()) + " points");
    IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
    for (const XY& at : c.points) line->AddPoint(Point(at.x, at.y));
    const ITacticalElementPtr element = Element(IdFor(c.code), IGeometryPtr(line), Texts(L"NAME", L"", L"DTG"));
    EXPECT_EQ(c.points.size() == 4, Accepts(renderer, element));
    const Built axis = Build(renderer, element, kS, kT, true);
    ASSERT_EQ(S_OK, axis.result);
    const std::vector<Part> parts = PartsOf(axis.set.Geometry(0));
    ASSERT_EQ(3u, parts.size());
    const auto expectArc = [&](LONG path, XY from, XY through, XY to) {
      IGeometryPtr part;
      IGeometryCollectionPtr(axis.set.Geometry(0))->get_Geometry(path, &part);
      ISegmentPtr segment;
      ISegmentCollectionPtr(part)->get_Segment(0, &segment);
      ICircularArcPtr circular(segment);
      ASSERT_TRUE(circular) << "side " << path << " is an arc";
      ExpectPart({from, to}, {parts[size_t(path)].front(), parts[size_t(path)].back()}, 1e-3);
      IPointPtr centre;
      circular->get_CenterPoint(&centre);
      double radius = 0;
      circular->get_Radius(&radius);
      const XY c = CoordsOf(centre);
      EXPECT_NEAR(radius, std::hypot(through.x - c.x, through.y - c.y), 1e-3) << "side " << path;
    };
    expectArc(0, {-1.151, 0.614}, {5, 3.848}, {10.501, 1.834});
    expectArc(1, {1.151, -0.614}, {5, 2.152}, {8.198, 0.606});
    ExpectPart({{10.501, 1.834}, {11.652, 2.448}, {10, 0}, {7.047, -0.008}, {8.198, 0.606}}, parts[2], 1e-3);
    EXPECT_EQ(0u, CountOf(axis.texts, L"ENY"));
    // The name and date-time group behind (0, 0) on the arc's start tangent, right-justified.
    ASSERT_EQ(2u, axis.texts.size());
    const PlacedText name = TextOf(axis.texts, L"NAME");
    EXPECT_EQ(quolTextJustifyRight, name.justify);
    EXPECT_NEAR(std::atan2(5.0, 8.0 / 3), name.angle, 1e-6);
  }
  Swoopy(false);
}

TEST_F(APP6AConstructionsTest, AviationAttackHasItsHeadBowTieAndCurvesDashedWhenPlannedButTheBowTieSolid) {
  // Tail (0, 0), tip (10, 0), the head's back 1 above the shaft at 8.
  for (const wchar_t* code : {L"MOLDY-", L"MOLDE-", L"MOLDT-"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built attack = Draw(IdFor(code), Polyline({{0, 0}, {10, 0}, {8, 1}}), Texts(L"N"));
    ASSERT_EQ(S_OK, attack.result);
    ExpectParts({{{8, 1}, {10, 0}, {8, -1}}}, attack.set.Geometry(0));
    ExpectParts({{{5, -0.5}, {5, 0.5}, {6, -0.5}, {6, 0.5}, {5, -0.5}}}, attack.set.Geometry(1));
    ExpectPart({{0, 0}, {5, 0}}, {VerticesOf(attack.set.Geometry(2)).front(), VerticesOf(attack.set.Geometry(2)).back()});
    ExpectPart({{6, 0}, {10, 0}}, {VerticesOf(attack.set.Geometry(3)).front(), VerticesOf(attack.set.Geometry(3)).back()});
    const bool planned = std::wstring(code) != L"MOLDE-";
    for (LONG i : {0, 2, 3}) EXPECT_EQ(planned, Dashed(attack.set, i)) << "part " << i;
    EXPECT_FALSE(Dashed(attack.set, 1));
    EXPECT_EQ(std::wstring(code) == L"MOLDY-" ? 0u : 1u, CountOf(attack.texts, L"ENY"));
  }
}

TEST_F(APP6AConstructionsTest, SwoopedArrowOfPointsInLineIsDrawnStraight) {
  Swoopy(true);
  const Built attack = Draw(IdFor(L"MOLDG-"), Polyline({{0, 0}, {20, 0}, {40, 0}, {30, 5}}));
  ASSERT_EQ(S_OK, attack.result);
  const std::vector<Part> parts = PartsOf(attack.set.Geometry(0));
  ASSERT_EQ(2u, parts.size());
  ExpectPart({{0, 0}, {40, 0}}, parts[0]);
  ASSERT_EQ(3u, parts[1].size());
  EXPECT_NEAR(40, parts[1][1].x, 1e-6);
  EXPECT_NEAR(0, parts[1][1].y, 1e-6);
  // The aviation attack has no swooped form: refused while the curved arrows are on.
  EXPECT_FALSE(Accepts(renderer, Element(IdFor(L"MOLDY-"), IGeometryPtr(Polyline({{0, 0}, {40, 0}, {30, 5}})))));
  Swoopy(false);
  EXPECT_TRUE(Accepts(renderer, Element(IdFor(L"MOLDY-"), IGeometryPtr(Polyline({{0, 0}, {40, 0}, {30, 5}})))));
  // The enemy known aviation attack carries "ENY" along its rear curve.
  EXPECT_EQ(1u, CountOf(Draw(IdFor(L"MOLDE-"), Polyline({{0, 0}, {40, 0}, {30, 5}})).texts, L"ENY"));
}

TEST_F(APP6AConstructionsTest, TheCodeDecidesTheAffiliationAndStatus) {
  // The attack position of a hostile identifier is drawn friendly and solid; the planned one dashed.
  const IGeometryPtr area(Polygon({{-20, 10}, {20, 10}, {20, -10}, {-20, -10}}));
  const Built attack = Draw(IdFor(L"MOOTC-", L'H'), area, {}, true, true);
  ASSERT_EQ(S_OK, attack.result);
  EXPECT_EQ(kFriendColour, ColourAt(attack.set, 0));
  EXPECT_FALSE(Dashed(attack.set, 0));
  EXPECT_EQ(1u, CountOf(attack.texts, L"ATK"));
  EXPECT_TRUE(Dashed(Draw(IdFor(L"MOOTP-"), area).set, 0));
  // The known enemy area is hostile whatever the identifier says: red, with "ENY".
  const Built enemy = Draw(IdFor(L"MGAUAE"), area, {}, true, true);
  EXPECT_EQ(kHostileColour, ColourAt(enemy.set, 0));
  EXPECT_GE(CountOf(enemy.texts, L"ENY"), 1u);
  EXPECT_EQ(0u, CountOf(Draw(IdFor(L"MGAUAF", L'H'), area).texts, L"ENY"));
  // Assembly areas: "AA", the proposed one dashed.
  EXPECT_EQ(1u, CountOf(Draw(IdFor(L"MGAUBO"), area).texts, L"AA"));
  EXPECT_TRUE(Dashed(Draw(IdFor(L"MGAUBR"), area).set, 0));
  EXPECT_FALSE(Dashed(Draw(IdFor(L"MGAUBM", L'F', L'A'), area).set, 0));
}

TEST_F(APP6AConstructionsTest, MinefieldsAloneDrawBlackAsGreen) {
  const IGeometryPtr area(Polygon({{-20, 10}, {20, 10}, {20, -10}, {-20, -10}}));
  const Built minefield = Draw(IdFor(L"BOAIL-"), area);
  ASSERT_EQ(S_OK, minefield.result);
  EXPECT_EQ(kGreen, ColourAt(minefield.set, 0));
  // The next graphic is black again.
  const Built general = Draw(IdFor(L"MGAUAF"), area);
  EXPECT_EQ(tactest::kBlack, ColourAt(general.set, 0));
}

TEST_F(APP6AConstructionsTest, EncirclementIsToothedAndDashedWhenAnticipated) {
  const IGeometryPtr area(Polygon({{-20, 10}, {20, 10}, {20, -10}, {-20, -10}}));
  const Built present = Draw(IdFor(L"MSGEF-"), area, Texts(L"RING"));
  ASSERT_EQ(S_OK, present.result);
  ASSERT_GE(present.set.GeometryCount(), 2);
  // The teeth: an outline of more vertices than the area's five.
  EXPECT_GT(VerticesOf(present.set.Geometry(0)).size(), 5u);
  EXPECT_FALSE(Dashed(present.set, 0));
  EXPECT_EQ(1u, CountOf(present.texts, L"RING"));
  EXPECT_TRUE(Dashed(Draw(IdFor(L"MSGEF-", L'F', L'A'), area).set, 0));
}

TEST_F(APP6AConstructionsTest, AMinePicture) {
  ITacticalElementPtr mine = Element(IdFor(L"BOAMC-"), IGeometryPtr(Point(0, 0)));
  SetDirection(mine, 90);
  const Built built = Build(renderer, mine, kS, kT, true);
  ASSERT_EQ(S_OK, built.result);
  Picture(built, -30, -30, 30, 30, "app6a-mine");
  // The disc at the point is filled; nothing is drawn far left of it.
  EXPECT_TRUE(AnyNear({-1, -1, 1, 1}, tactest::kBlack));
  EXPECT_FALSE(AnyNear({-28, -3, -20, 3}, tactest::kBlack));
}

}  // namespace
}  // namespace c2generaltest
