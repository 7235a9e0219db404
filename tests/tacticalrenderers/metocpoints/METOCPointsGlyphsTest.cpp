// The glyphs without text of the atmospheric point renderer, by hand-computed values: pressure centres, fog,
// turbulence, smoke, dust devil, blowing snow, icing, cloud coverage and the sand and dust storms; their
// colours and widths, and a shape that is not a point.
#include <cmath>

#include "tests/tacticalrenderers/metocpoints/METOCPointsTestSupport.h"

namespace metocpointstest {
namespace {

// The helpers serve two kinds of check: ExpectArc pins down a curve that end points alone do not
// fix, and HasVertex looks for a corner without regard to where a ring starts or which way it
// runs.
class METOCPointsGlyphsTest : public MetocTest {
 protected:
  // Expects the arc facts (centre and radius within the tolerance).
  static void ExpectArc(ISegment* segment, XY from, XY to, XY centre, double radius, double tolerance = 1e-4) {
    // The assertion leaves just this helper, so the calling test goes on; it keeps ArcOf from
    // being called on a straight segment.
    ASSERT_TRUE(IsArc(segment));
    const ArcFacts arc = ArcOf(segment);
    EXPECT_NEAR(from.x, arc.from.x, tolerance);
    EXPECT_NEAR(from.y, arc.from.y, tolerance);
    EXPECT_NEAR(to.x, arc.to.x, tolerance);
    EXPECT_NEAR(to.y, arc.to.y, tolerance);
    EXPECT_NEAR(centre.x, arc.centre.x, tolerance);
    EXPECT_NEAR(centre.y, arc.centre.y, tolerance);
    EXPECT_NEAR(radius, arc.radius, tolerance);
  }
  // Whether the part holds a vertex near the point.
  static bool HasVertex(const Part& part, XY at, double tolerance = 1e-4) {
    // The distance is tested on each axis by itself and has to be below the tolerance, so a vertex
    // exactly that far away does not count.
    for (const XY& v : part)
      if (std::abs(v.x - at.x) < tolerance && std::abs(v.y - at.y) < tolerance) return true;
    return false;
  }
};

TEST_F(METOCPointsGlyphsTest, PressureCentresAreFilledLettersWithoutOutline) {
  const Built high = Draw(L"PH----", 10, 20, 1);
  ASSERT_EQ(1, high.set.GeometryCount());
  ASSERT_EQ(1, high.set.SymbolCount());
  // The H reaches 0.8 to either side and 1 up and down from the anchor at 10, 20, with stems and
  // crossbar 0.4 thick. The last vertex repeats the first because the ring is closed.
  ExpectParts({{{9.2, 21},
                {9.6, 21},
                {9.6, 20.2},
                {10.4, 20.2},
                {10.4, 21},
                {10.8, 21},
                {10.8, 19},
                {10.4, 19},
                {10.4, 19.8},
                {9.6, 19.8},
                {9.6, 19},
                {9.2, 19},
                {9.2, 21}}},
              high.set.Geometry(0));
  EXPECT_TRUE(IsPolygon(high.set.Geometry(0)));
  EXPECT_EQ(kMetocBlue, FillColour(high.set, 0));
  EXPECT_FALSE(OutlineOf(high.set.Symbol(0)));
  const Built low = Draw(L"PL----", 0, 0, 2);
  ASSERT_EQ(1, low.set.GeometryCount());
  // At size 1 the corners would be half of these. The L is not centred on its anchor: it reaches 1
  // up and 1.15 down, 0.8 left and 0.7 right, which size 2 doubles to 2, 2.3, 1.6 and 1.4.
  ExpectParts({{{-1.6, 2}, {-0.8, 2}, {-0.8, -1.6}, {1.4, -1.6}, {1.4, -2.3}, {-1.6, -2.3}, {-1.6, 2}}},
              low.set.Geometry(0));
  EXPECT_EQ(kMetocRed, FillColour(low.set, 0));
  EXPECT_FALSE(OutlineOf(low.set.Symbol(0)));
  // The affiliation-colour switch changes nothing.
  const Built coloured = Build(metoc, At(L"PL----", 0, 0), 2, 1, false, true);
  EXPECT_EQ(kMetocRed, FillColour(coloured.set, 0));
}

TEST_F(METOCPointsGlyphsTest, FogBarsAndTheFreezingFogTriangle) {
  const Built fog = Draw(L"OF----", 0, 0, 1);
  ASSERT_EQ(1, fog.set.GeometryCount());
  // The three bars are parts of one polyline, so one symbol draws them all; they lie a quarter of
  // the size apart.
  ExpectParts({{{-1, 0.25}, {1, 0.25}}, {{-1, 0}, {1, 0}}, {{-1, -0.25}, {1, -0.25}}}, fog.set.Geometry(0));
  EXPECT_EQ(kMetocYellow, LineColour(fog.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(fog.set, 0));
  const Built freezing = Draw(L"OFF---", 0, 0, 2);
  ASSERT_EQ(2, freezing.set.GeometryCount());
  ASSERT_EQ(2, freezing.set.SymbolCount());
  // The large triangle stands on its tip at the anchor, and the second bar crosses it at 0.6 of
  // the size, 1.2 here.
  ExpectParts({{{0, 0}, {-2, 3}, {2, 3}, {0, 0}}, {{-2, 0}, {2, 0}}, {{-2, 1.2}, {2, 1.2}}}, freezing.set.Geometry(0));
  EXPECT_TRUE(IsPolyline(freezing.set.Geometry(0)));
  // The filled triangle is the tip that the upper bar cuts off. The large one is 2 wide to each
  // side at height 3, so at height 1.2 it is 2 times 1.2 / 3, or 0.8.
  ExpectParts({{{0, 0}, {-0.8, 1.2}, {0.8, 1.2}, {0, 0}}}, freezing.set.Geometry(1));
  EXPECT_TRUE(IsPolygon(freezing.set.Geometry(1)));
  EXPECT_EQ(kMetocRed, LineColour(freezing.set, 0));
  EXPECT_EQ(kMetocRed, FillColour(freezing.set, 1));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(freezing.set, 1));
  // The fill's outline is the line symbol's colour and width.
  EXPECT_EQ(kMetocRed, LineColour(freezing.set, 1));
}

TEST_F(METOCPointsGlyphsTest, TurbulenceCaretsFeetAndRepeats) {
  const Built light = Draw(L"TL----", 0, 0, 1);
  ASSERT_EQ(1, light.set.GeometryCount());
  // The caret rises from half the size below the anchor to half above it. The moderate form adds a
  // foot 0.2 long at each end, and the severe and extreme forms keep the feet and add smaller
  // carets on top.
  ExpectParts({{{-1, -0.5}, {0, 0.5}, {1, -0.5}}}, light.set.Geometry(0));
  EXPECT_EQ(kMetocBlue, LineColour(light.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(light.set, 0));
  const Built moderate = Draw(L"TM----", 0, 0, 1);
  ExpectParts({{{-1.2, -0.5}, {-1, -0.5}, {0, 0.5}, {1, -0.5}, {1.2, -0.5}}}, moderate.set.Geometry(0));
  const Built severe = Draw(L"TS----", 0, 0, 1);
  ExpectParts({{{-1.2, -0.5}, {-1, -0.5}, {0, 0.5}, {1, -0.5}, {1.2, -0.5}}, {{-0.5, 0.15}, {0, 0.6}, {0.5, 0.15}}},
              severe.set.Geometry(0));
  const Built extreme = Draw(L"TE----", 10, 20, 2);
  ASSERT_EQ(1, extreme.set.GeometryCount());
  // The anchor 10, 20 and size 2 are applied together: a foot ends at 10 - 1.2 * 2 = 7.6, and the
  // peak is at 20 + 0.5 * 2 = 21. The second small caret lies 0.1 of the size above the first, so
  // its peak is at 21.4 instead of 21.2.
  ExpectParts({{{7.6, 19}, {8, 19}, {10, 21}, {12, 19}, {12.4, 19}},
               {{9, 20.3}, {10, 21.2}, {11, 20.3}},
               {{9, 20.5}, {10, 21.4}, {11, 20.5}}},
              extreme.set.Geometry(0));
}

TEST_F(METOCPointsGlyphsTest, SmokeIsAStaffAndAWaveOfArcs) {
  const Built smoke = Draw(L"OK----", 0, 0, 1);
  ASSERT_EQ(1, smoke.set.GeometryCount());
  // The vertex list alone would also fit straight lines, so the segments are looked at one by one
  // afterwards.
  ExpectParts({{{0, 0}, {0, 2}, {0.2, 1.9}, {0.4, 1.9}, {0.6, 1.9}, {0.8, 1.9}, {1, 1.9}}}, smoke.set.Geometry(0));
  const std::vector<ISegmentPtr> segments = SegmentsOf(smoke.set.Geometry(0), 0);
  ASSERT_EQ(6u, segments.size());
  EXPECT_FALSE(IsArc(segments[0]));
  // The centre and radius are written to four decimals, which is why the default tolerance of 1e-4
  // applies. The half circles that follow have exact centres and are held to 1e-9.
  ExpectArc(segments[1], {0, 2}, {0.2, 1.9}, {0.0439, 1.8379}, 0.1680);
  EXPECT_FALSE(ArcOf(segments[1]).ccw);  // turns the line clockwise
  const double centres[] = {0.3, 0.5, 0.7, 0.9};
  for (size_t i = 0; i < 4; ++i)
    ExpectArc(segments[i + 2], {0.2 + 0.2 * i, 1.9}, {0.4 + 0.2 * i, 1.9}, {centres[i], 1.9}, 0.1, 1e-9);
  // The glyph lies at and right of the foot, up to the staff's top and the crests.
  const Box box = EnvelopeOf(smoke.set.Geometry(0));
  EXPECT_NEAR(0, box.xMin, 1e-6);
  EXPECT_NEAR(1, box.xMax, 1e-6);
  EXPECT_NEAR(0, box.yMin, 1e-6);
  // The first arc runs clockwise over its highest point, so the top of the glyph is its centre
  // height plus its radius, about 2.006, slightly above the staff's end at 2.
  EXPECT_NEAR(1.8379 + 0.1680, box.yMax, 1e-3);  // the first arc's top
  EXPECT_EQ(kMetocBrown, LineColour(smoke.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(smoke.set, 0));
}

TEST_F(METOCPointsGlyphsTest, TheDustDevilCoilsLeftThroughElevenArcs) {
  const Built devil = Draw(L"OD----", 0, 0, 1);
  ASSERT_EQ(1, devil.set.GeometryCount());
  ExpectParts({{{0.4, 1.4},
                {-0.4, 1.4},
                {-0.4, 0.2},
                {0.4, 0.2},
                {0.4, 0.6},
                {-0.4, 0.6},
                {-0.4, -0.6},
                {0.4, -0.6},
                {0.4, -0.2},
                {-0.4, -0.2},
                {-0.4, -1.4},
                {0.4, -1.4}}},
              devil.set.Geometry(0));
  // Twelve vertices make eleven segments, and all of them have to be arcs.
  const std::vector<ISegmentPtr> arcs = SegmentsOf(devil.set.Geometry(0), 0);
  ASSERT_EQ(11u, arcs.size());
  // The coil repeats every four arcs, 0.8 lower each time: the centre 0, -0.175 comes back at 0,
  // -0.975 and again at 0, -1.775. Changing one turn means changing its repeats too.
  const XY centres[] = {{0, -0.175}, {-0.15, 0.8},       {0, 1.775},  {41.0 / 120, 0.4}, {0, -0.975}, {-0.15, 0},
                        {0, 0.975},  {41.0 / 120, -0.4}, {0, -1.775}, {-0.15, -0.8},     {0, 0.175}};
  const double radii[] = {1.625, 0.65, 1.625, 5.0 / 24, 1.625, 0.65, 1.625, 5.0 / 24, 1.625, 0.65, 1.625};
  for (size_t i = 0; i < arcs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(IsArc(arcs[i]));
    const ArcFacts arc = ArcOf(arcs[i]);
    EXPECT_NEAR(centres[i].x, arc.centre.x, 1e-9);
    EXPECT_NEAR(centres[i].y, arc.centre.y, 1e-9);
    EXPECT_NEAR(radii[i], arc.radius, 1e-9);
    // The arcs all turn the same way. With the centres alone the complementary arc of each circle
    // would also pass.
    EXPECT_TRUE(arc.ccw);
  }
  const Box box = EnvelopeOf(devil.set.Geometry(0));
  // The extremes come from the arcs and not from the vertices: on the left -0.15 - 0.65 = -0.8, on
  // the right 41/120 + 5/24 = 0.55, and at the top -0.175 + 1.625 = 1.45.
  EXPECT_NEAR(-0.8, box.xMin, 1e-6);
  EXPECT_NEAR(0.55, box.xMax, 1e-6);
  EXPECT_NEAR(-1.45, box.yMin, 1e-6);
  EXPECT_NEAR(1.45, box.yMax, 1e-6);
  EXPECT_EQ(kMetocBrown, LineColour(devil.set, 0));
}

TEST_F(METOCPointsGlyphsTest, BlowingSnowIsACrossWithTwoFilledArrowheads) {
  const Built snow = Draw(L"OS----", 0, 0, 1);
  ASSERT_EQ(3, snow.set.GeometryCount());
  ASSERT_EQ(3, snow.set.SymbolCount());
  ExpectParts({{{0, 1}, {0, -1}}, {{1, 0}, {-1, 0}}}, snow.set.Geometry(0));
  // The sides of an arrowhead are 0.2 long at 30 degrees to the shaft. Its back corners therefore
  // lie 0.2 * cos 30 = 0.1732 behind the tip, at 0.8268, and 0.2 * sin 30 = 0.1 to either side.
  const double back = 1 - 0.2 * std::cos(M_PI / 6);
  const Part up = PartsOf(snow.set.Geometry(1)).at(0);
  // The corners are searched for and not compared in order, so the check does not depend on where
  // the ring begins.
  EXPECT_TRUE(HasVertex(up, {0, 1}));
  EXPECT_TRUE(HasVertex(up, {-0.1, back}));
  EXPECT_TRUE(HasVertex(up, {0.1, back}));
  const Part right = PartsOf(snow.set.Geometry(2)).at(0);
  EXPECT_TRUE(HasVertex(right, {1, 0}));
  EXPECT_TRUE(HasVertex(right, {back, 0.1}));
  EXPECT_TRUE(HasVertex(right, {back, -0.1}));
  EXPECT_TRUE(IsPolygon(snow.set.Geometry(1)));
  EXPECT_TRUE(IsPolygon(snow.set.Geometry(2)));
  EXPECT_EQ(kMetocGreen, LineColour(snow.set, 0));
  EXPECT_EQ(kMetocGreen, FillColour(snow.set, 1));
  EXPECT_EQ(kMetocGreen, FillColour(snow.set, 2));
  EXPECT_EQ(kMetocGreen, LineColour(snow.set, 2));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(snow.set, 2));
}

TEST_F(METOCPointsGlyphsTest, IcingArchesBowlsAndStrokes) {
  const double x = 5, y = -3;
  const Built clear = Draw(L"ICL---", x, y, 1);
  ASSERT_EQ(1, clear.set.GeometryCount());
  // The anchor is away from the origin on both axes and has a negative y, so a lost offset or a
  // wrong sign shows. The curve comes first in the geometry and the stroke second.
  ExpectParts({{{x - 1, y - 0.4}, {x + 1, y - 0.4}}, {{x, y + 0.7}, {x, y - 0.7}}}, clear.set.Geometry(0));
  const std::vector<ISegmentPtr> arch = SegmentsOf(clear.set.Geometry(0), 0);
  ASSERT_EQ(1u, arch.size());
  // The circle passes through both ends, since the root of 1 + 0.1056 squared is 1.0056, and its
  // top is 1.0056 - 0.5056 = 0.5 above the anchor.
  ExpectArc(arch[0], {x - 1, y - 0.4}, {x + 1, y - 0.4}, {x, y - 0.5056}, 1.0056);
  const Built rime = Draw(L"IRL---", x, y, 1);
  ExpectParts({{{x - 1, y + 0.4}, {x + 1, y + 0.4}}, {{x, y - 0.7}, {x, y + 0.7}}}, rime.set.Geometry(0));
  // Rime mirrors the clear form about the anchor's height: the ends are at +0.4, the centre is at
  // +0.5056, and the stroke starts at the bottom.
  ExpectArc(SegmentsOf(rime.set.Geometry(0), 0)[0], {x - 1, y + 0.4}, {x + 1, y + 0.4}, {x, y + 0.5056}, 1.0056);
  const Built moderate = Draw(L"ICM---", x, y, 1);
  const std::vector<Part> strokes = PartsOf(moderate.set.Geometry(0));
  // Part 0 is the curve, so the strokes start at index 1. The moderate form has two strokes beside
  // the middle and none on it.
  ASSERT_EQ(3u, strokes.size());
  EXPECT_NEAR(x - 0.2, strokes[1][0].x, 1e-9);
  EXPECT_NEAR(x + 0.2, strokes[2][0].x, 1e-9);
  const Built severe = Draw(L"IRS---", x, y, 1);
  const std::vector<Part> three = PartsOf(severe.set.Geometry(0));
  ASSERT_EQ(4u, three.size());
  // The severe form draws the middle stroke first and then the left and right ones, 0.3 away; the
  // indexes depend on that order.
  EXPECT_NEAR(x, three[1][0].x, 1e-9);
  EXPECT_NEAR(x - 0.3, three[2][0].x, 1e-9);
  EXPECT_NEAR(x + 0.3, three[3][0].x, 1e-9);
  EXPECT_NEAR(y - 0.7, three[3][0].y, 1e-9);
  EXPECT_EQ(kMetocBrown, LineColour(severe.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(severe.set, 0));
}

TEST_F(METOCPointsGlyphsTest, MixedIcingIsAWaveWithStrokes) {
  const Built light = Draw(L"IML---", 0, 0, 2);
  ASSERT_EQ(1, light.set.GeometryCount());
  ExpectParts({{{-2, 0}, {0, 0}, {2, 0}}, {{0, 1.4}, {0, -1.4}}}, light.set.Geometry(0));
  const std::vector<ISegmentPtr> wave = SegmentsOf(light.set.Geometry(0), 0);
  ASSERT_EQ(2u, wave.size());
  // At size 2 each half of the wave is a half circle of radius 1, with its centre midway between
  // its ends.
  ExpectArc(wave[0], {-2, 0}, {0, 0}, {-1, 0}, 1, 1e-9);
  ExpectArc(wave[1], {0, 0}, {2, 0}, {1, 0}, 1, 1e-9);
  const Box box = EnvelopeOf(light.set.Geometry(0));
  // The stroke reaches 0.7 of the size, 1.4 here, and so stands above the wave, whose half circles
  // reach 1.
  EXPECT_NEAR(1.4, box.yMax, 1e-9);
  const Built moderate = Draw(L"IMM---", 0, 0, 1);
  const std::vector<Part> five = PartsOf(moderate.set.Geometry(0));
  ASSERT_EQ(5u, five.size());
  // The strokes stand in pairs 0.1 to each side of the half circles' centres at -0.5 and 0.5. The
  // outer one of each pair comes first, so the right pair is 0.6 and then 0.4.
  const double moderateAt[] = {-0.6, -0.4, 0.6, 0.4};
  for (size_t i = 0; i < 4; ++i) ExpectPart({{moderateAt[i], 0.7}, {moderateAt[i], -0.7}}, five[i + 1]);
  const Built severe = Draw(L"IMS---", 0, 0, 1);
  const std::vector<Part> seven = PartsOf(severe.set.Geometry(0));
  ASSERT_EQ(7u, seven.size());
  // The pairs widen to 0.2 on each side of the centres, and the strokes on the centres themselves
  // follow at the end.
  const double severeAt[] = {-0.7, -0.3, 0.7, 0.3, -0.5, 0.5};
  for (size_t i = 0; i < 6; ++i) ExpectPart({{severeAt[i], 0.7}, {severeAt[i], -0.7}}, seven[i + 1]);
}

TEST_F(METOCPointsGlyphsTest, CloudCoverageFillsItsShareOfTheCircle) {
  // For the radius 0.5, d is 0.5 * cos 45, the reach of the diagonal cross. chord and rise are 0.5
  // * cos 72 and 0.5 * sin 72, the ends of the straight edges in the CW---- glyph.
  const double r = 0.5, d = 0.3535534, chord = 0.1545085, rise = 0.4755283;
  const Built clear = Draw(L"CC----", 0, 0, 1);
  ASSERT_EQ(1, clear.set.GeometryCount());
  const std::vector<ISegmentPtr> circle = SegmentsOf(clear.set.Geometry(0), 0);
  ASSERT_EQ(1u, circle.size());
  // The circle is a single arc that starts and ends at its top. From and to being equal, the
  // centre, the radius and the direction describe it.
  ExpectArc(circle[0], {0, r}, {0, r}, {0, 0}, r, 1e-9);
  EXPECT_FALSE(ArcOf(circle[0]).ccw);
  EXPECT_EQ(kMetocBlack, LineColour(clear.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(clear.set, 0));

  const Built obscured = Draw(L"CP----", 0, 0, 1);
  ASSERT_EQ(2, obscured.set.GeometryCount());
  // The cross ends on the circle, because 0.3535534 on both axes is a distance of 0.5 from the
  // centre.
  ExpectParts({{{d, d}, {-d, -d}}, {{d, -d}, {-d, d}}}, obscured.set.Geometry(1), 1e-6);
  EXPECT_EQ(kMetocBlack, LineColour(obscured.set, 1));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(obscured.set, 1));

  const Built overcast = Draw(L"CO----", 0, 0, 1);
  ASSERT_EQ(2, overcast.set.GeometryCount());
  EXPECT_TRUE(IsPolygon(overcast.set.Geometry(1)));
  EXPECT_EQ(kMetocBlack, FillColour(overcast.set, 1));
  // A full disc has the area pi * 0.25 = 0.7854. No absolute value is taken, so the ring also has
  // to give a positive area.
  EXPECT_NEAR(
      M_PI * r * r,
      [&] {
        double area = 0;
        IAreaPtr(overcast.set.Geometry(1))->get_Area(&area);
        return area;
      }(),
      1e-9);

  const Built breaks = Draw(L"CW----", 0, 0, 1);
  ASSERT_EQ(3, breaks.set.GeometryCount());
  const std::vector<ISegmentPtr> right = SegmentsOf(breaks.set.Geometry(1), 0);
  ASSERT_EQ(2u, right.size());
  // Each filled piece is an arc and the straight edge that closes it. The right one runs from top
  // to bottom and the left one from bottom to top.
  ExpectArc(right[0], {chord, rise}, {chord, -rise}, {0, 0}, r, 1e-6);
  const std::vector<ISegmentPtr> left = SegmentsOf(breaks.set.Geometry(2), 0);
  ExpectArc(left[0], {-chord, -rise}, {-chord, rise}, {0, 0}, r, 1e-6);
  // These bounds show that the two pieces are the small outer ones: each stops at its straight
  // edge, which leaves an open strip 2 * 0.1545 = 0.309 wide between them.
  EXPECT_NEAR(chord, EnvelopeOf(breaks.set.Geometry(1)).xMin, 1e-6);
  EXPECT_NEAR(-chord, EnvelopeOf(breaks.set.Geometry(2)).xMax, 1e-6);

  const Built scattered = Draw(L"CS----", 0, 0, 1);
  ASSERT_EQ(2, scattered.set.GeometryCount());
  // The bounds place the filled quarter up and to the right of the centre, and the area of 0.196
  // below shows that it is a quarter disc and not the whole square.
  const Box quarter = EnvelopeOf(scattered.set.Geometry(1));
  EXPECT_NEAR(0, quarter.xMin, 1e-9);
  EXPECT_NEAR(0, quarter.yMin, 1e-9);
  EXPECT_NEAR(r, quarter.xMax, 1e-9);
  EXPECT_NEAR(r, quarter.yMax, 1e-9);
  double area = 0;
  IAreaPtr(scattered.set.Geometry(1))->get_Area(&area);
  // The sign of the area depends on the direction of the ring, which is not the point here, so the
  // magnitude is compared.
  EXPECT_NEAR(M_PI * r * r / 4, std::abs(area), 1e-9);
  const Built broken = Draw(L"CB----", 0, 0, 1);
  IAreaPtr(broken.set.Geometry(1))->get_Area(&area);
  EXPECT_NEAR(3 * M_PI * r * r / 4, std::abs(area), 1e-9);
  // The vertices would suit a quarter as well as three quarters; the area of 0.589 checked before
  // shows that the arc takes the long way from the top round to the left.
  ExpectPart({{0, r}, {-r, 0}, {0, 0}, {0, r}}, PartsOf(broken.set.Geometry(1)).at(0), 1e-9);
}

TEST_F(METOCPointsGlyphsTest, SandAndDustStormsCrossTheirCurveWithAnArrow) {
  // Both storms share the curve, and the branches below check the line and the arrowhead in which
  // they differ.
  for (bool blowing : {true, false}) {
    SCOPED_TRACE(blowing);
    const Built built = Draw(blowing ? L"OB----" : L"OT----", 0, 0, 1);
    ASSERT_EQ(2, built.set.GeometryCount());
    ASSERT_EQ(2, built.set.SymbolCount());
    const std::vector<Part> parts = PartsOf(built.set.Geometry(0));
    ASSERT_EQ(2u, parts.size());
    // The curve is an arc, a straight middle piece and another arc, with the straight piece
    // passing through the anchor.
    ExpectPart({{-0.3, -0.8}, {0.3, -0.4}, {-0.3, 0.4}, {0.3, 0.8}}, parts[0]);
    const std::vector<ISegmentPtr> curve = SegmentsOf(built.set.Geometry(0), 0);
    ASSERT_EQ(3u, curve.size());
    EXPECT_TRUE(IsArc(curve[0]));
    EXPECT_FALSE(IsArc(curve[1]));
    EXPECT_TRUE(IsArc(curve[2]));
    // Point-symmetric about the anchor.
    const ArcFacts lower = ArcOf(curve[0]), upper = ArcOf(curve[2]);
    // Turning the first arc by half a circle about the anchor gives the last, so the centres have
    // opposite signs and the radii are equal. The vertices show the same: -0.3, -0.8 answers 0.3,
    // 0.8.
    EXPECT_NEAR(-lower.centre.x, upper.centre.x, 1e-9);
    EXPECT_NEAR(-lower.centre.y, upper.centre.y, 1e-9);
    EXPECT_NEAR(lower.radius, upper.radius, 1e-9);
    const Part head = PartsOf(built.set.Geometry(1)).at(0);
    if (blowing) {
      // The line starts at the arrow's tip and is longer above the anchor than below it.
      ExpectPart({{0, 1.3}, {0, -1.2}}, parts[1]);
      EXPECT_TRUE(IsPolygon(built.set.Geometry(1)));
      EXPECT_TRUE(HasVertex(head, {0, 1.3}));
      EXPECT_TRUE(HasVertex(head, {-0.1, 1.1268}));
      // The back corners lie 0.2 * cos 30 = 0.1732 behind the tip: 1.3 - 0.1732 = 1.1268.
      EXPECT_TRUE(HasVertex(head, {0.1, 1.1268}));
      EXPECT_EQ(kMetocBrown, FillColour(built.set, 1));
      EXPECT_DOUBLE_EQ(1.5, LineWidth(built.set, 1));
    } else {
      ExpectPart({{0.5, 0}, {-0.5, 0}}, parts[1]);
      EXPECT_TRUE(IsPolyline(built.set.Geometry(1)));
      // Three vertices make an open head of two strokes, whereas a closed triangle would repeat
      // its first vertex. The tip is at 0.5, so the back ends lie at 0.5 - 0.1732 = 0.3268.
      ASSERT_EQ(3u, head.size());
      EXPECT_TRUE(HasVertex(head, {0.5, 0}));
      EXPECT_TRUE(HasVertex(head, {0.3268, 0.1}));
      EXPECT_TRUE(HasVertex(head, {0.3268, -0.1}));
      EXPECT_EQ(kMetocBrown, LineColour(built.set, 1));
      // The query for a fill symbol yields null here, so the open head is drawn by a line symbol.
      EXPECT_FALSE(IFillSymbolPtr(built.set.Symbol(1)));
    }
    EXPECT_EQ(kMetocBrown, LineColour(built.set, 0));
    EXPECT_DOUBLE_EQ(1.5, LineWidth(built.set, 0));
  }
}

TEST_F(METOCPointsGlyphsTest, AShapeThatIsNotAPointFailsTheDrawing) {
  // The drawing entries test nothing of the shape; the construction raises E_POINTER and no graphic is made.
  for (const wchar_t* code :
       {L"PH----", L"OF----", L"CW----", L"OT----", L"ST----", L"RR----", L"W-----", L"FI----", L"OH----", L"SSH---"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built built = Build(metoc, Element(IdOf(code), IGeometryPtr(Polyline({{0, 0}, {10, 0}}))), 1, 1);
    // The wind barb in the list has no speed or direction, which with a point shape gives
    // E_INVALIDARG. E_POINTER here shows that the shape fails first.
    EXPECT_EQ(E_POINTER, built.result);
    EXPECT_FALSE(built.graphic);
  }
}

}  // namespace
}  // namespace metocpointstest
