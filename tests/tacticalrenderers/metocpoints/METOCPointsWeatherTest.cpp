// The storms, storm systems, precipitation, wind barb, flight rules and haze of the atmospheric point
// renderer by hand-computed values, and a picture of every glyph in its colour.
#include <cmath>

#include "tests/tacticalrenderers/metocpoints/METOCPointsTestSupport.h"

namespace metocpointstest {
namespace {

double MetocDistance(XY a, XY b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Geometric checks shared by the tests below. An ASSERT that fails inside one of these helpers
// leaves only the helper; the calling test goes on.
class METOCPointsWeatherTest : public MetocTest {
 protected:
  // An open arrowhead (barb end, tip, barb end) with the tip, barbs of the length toward `toward` at 30 degrees.
  static void ExpectOpenHead(const Part& head, XY tip, XY toward, double barb) {
    ASSERT_EQ(3u, head.size());
    EXPECT_NEAR(tip.x, head[1].x, 1e-9);
    EXPECT_NEAR(tip.y, head[1].y, 1e-9);
    const double axis = std::atan2(toward.y - tip.y, toward.x - tip.x);
    // The two barb ends may come in either order, because only the size of each one's angle to the
    // axis is compared.
    for (size_t end : {0u, 2u}) {
      EXPECT_NEAR(barb, MetocDistance(head[end], tip), 1e-9);
      double turn = std::atan2(head[end].y - tip.y, head[end].x - tip.x) - axis;
      // Differences of two atan2 results can lie a full turn off, so they are folded into -pi to
      // pi. With the tip at (1, 0) and the shaft toward (-1, 0) the axis is pi; a barb end at
      // -5pi/6 gives -11pi/6, which folds to pi/6.
      turn = std::remainder(turn, 2 * M_PI);
      EXPECT_NEAR(M_PI / 6, std::abs(turn), 1e-9);
    }
  }
  static void ExpectCircle(ISegment* segment, XY centre, double radius) {
    ASSERT_TRUE(IsArc(segment));
    const ArcFacts arc = ArcOf(segment);
    EXPECT_NEAR(centre.x, arc.centre.x, 1e-9);
    EXPECT_NEAR(centre.y, arc.centre.y, 1e-9);
    EXPECT_NEAR(radius, arc.radius, 1e-9);
    EXPECT_NEAR(centre.x, arc.from.x, 1e-9);
    // The circle has to start at its topmost point and run clockwise, so a change of start point
    // or direction fails here even if the shape looks the same.
    EXPECT_NEAR(centre.y + radius, arc.from.y, 1e-9);
    EXPECT_FALSE(arc.ccw);
  }
  static LONG PartCount(IUnknown* geometry) {
    LONG count = 0;
    IGeometryCollectionPtr(geometry)->get_GeometryCount(&count);
    return count;
  }
};

// The expected points are the insertion point plus fixed offsets times the size. The shaft comes
// first, its arrowhead second and any dot third, so the indexes below rest on that order.
TEST_F(METOCPointsWeatherTest, ThunderstormsBoltsAndFunnels) {
  const Built storm = Draw(L"ST----", 0, 0, 1);
  ASSERT_EQ(2, storm.set.GeometryCount());
  ExpectParts({{{-0.5, -1}, {-0.5, 1}, {0.75, 1}, {0, 0}, {0.75, -1}}}, storm.set.Geometry(0));
  ExpectOpenHead(PartsOf(storm.set.Geometry(1)).at(0), {0.75, -1}, {0, 0}, 0.2);
  EXPECT_EQ(kMetocRed, LineColour(storm.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(storm.set, 0));
  EXPECT_EQ(kMetocRed, LineColour(storm.set, 1));

  const Built rain = Draw(L"STR---", 10, 20, 2);
  ASSERT_EQ(3, rain.set.GeometryCount());
  // Size 2 at (10, 20) shows that offsets scale and move: the left edge is 10 - 0.3 * 2 = 9.4, the
  // bottom 20 - 0.8 * 2 = 18.4 and the right end 10 + 0.55 * 2 = 11.1.
  ExpectParts({{{9.4, 18.4}, {9.4, 21.6}, {11.1, 21.6}, {10, 20}, {11.1, 18.4}}}, rain.set.Geometry(0));
  ExpectOpenHead(PartsOf(rain.set.Geometry(1)).at(0), {11.1, 18.4}, {10, 20}, 0.4);
  ASSERT_TRUE(IsPolygon(rain.set.Geometry(2)));
  ExpectCircle(SegmentsOf(rain.set.Geometry(2), 0).at(0), {10.25, 22.2}, 0.4);
  EXPECT_EQ(kMetocRed, FillColour(rain.set, 2));
  EXPECT_EQ(kMetocRed, LineColour(rain.set, 2));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(rain.set, 2));

  const Built funnel = Draw(L"STF---", 0, 0, 1);
  ASSERT_EQ(1, funnel.set.GeometryCount());
  // The two sides are mirror images about the vertical axis and form two parts of a single
  // geometry, with no arrowhead.
  ExpectParts({{{-0.75, -1.1}, {-0.25, -0.7}, {-0.25, 0.7}, {-0.75, 1.1}},
               {{0.75, -1.1}, {0.25, -0.7}, {0.25, 0.7}, {0.75, 1.1}}},
              funnel.set.Geometry(0));

  const Built lightning = Draw(L"STL---", 0, 0, 1);
  ASSERT_EQ(2, lightning.set.GeometryCount());
  ExpectParts({{{0, -1}, {-0.8, 0.2}, {1.1, 1.3}}}, lightning.set.Geometry(0));
  ExpectOpenHead(PartsOf(lightning.set.Geometry(1)).at(0), {0, -1}, {-0.8, 0.2}, 0.4);
}

// Both codes share arms, colour and width. They differ in the centre, which is a polygon for SSH
// and a line for SST.
TEST_F(METOCPointsWeatherTest, StormSystemsHaveACentreAndTwoCurledArms) {
  for (bool hurricane : {true, false}) {
    SCOPED_TRACE(hurricane);
    const Built built = Draw(hurricane ? L"SSH---" : L"SST---", 0, 0, 1);
    ASSERT_EQ(2, built.set.GeometryCount());
    EXPECT_EQ(hurricane, IsPolygon(built.set.Geometry(0)));
    ExpectCircle(SegmentsOf(built.set.Geometry(0), 0).at(0), {0, 0}, 0.5);
    EXPECT_EQ(kMetocRed, LineColour(built.set, 0));
    EXPECT_DOUBLE_EQ(2.0, LineWidth(built.set, 0));
    IGeometryPtr arms = built.set.Geometry(1);
    ASSERT_TRUE(IsPolygon(arms));
    ASSERT_EQ(2, PartCount(arms));
    const std::vector<Part> rings = PartsOf(arms);
    // The first vertex lies on the centre circle at 72 degrees below the x axis: 0.5 * cos 72 =
    // 0.154508 and 0.5 * sin 72 = 0.475528. The tolerance is 1e-6 because the expected values are
    // rounded to six decimals. The second ring is the first turned by half a circle, so all its
    // signs are swapped.
    ExpectPart({{0.154508, -0.475528}, {0.5, 0}, {-0.25, -1}, {0.154508, -0.475528}}, rings[0], 1e-6);
    ExpectPart({{-0.154508, 0.475528}, {-0.5, 0}, {0.25, 1}, {-0.154508, 0.475528}}, rings[1], 1e-6);
    for (LONG ring : {0, 1}) {
      const std::vector<ISegmentPtr> segments = SegmentsOf(arms, ring);
      ASSERT_EQ(3u, segments.size());
      for (const ISegmentPtr& segment : segments) EXPECT_TRUE(IsArc(segment));
      // The first segment is the circle's own edge.
      EXPECT_NEAR(0.5, ArcOf(segments[0]).radius, 1e-9);
    }
    EXPECT_EQ(kMetocRed, FillColour(built.set, 1));
    EXPECT_DOUBLE_EQ(2.0, LineWidth(built.set, 1));
  }
}

// The circle is the common element here: alone for RR, with a tail for RRD, above a triangle for
// RRS, and in pairs for the two freezing forms.
TEST_F(METOCPointsWeatherTest, RainDrizzleAndTheirFreezingForms) {
  const Built rain = Draw(L"RR----", 0, 0, 1);
  ASSERT_EQ(1, rain.set.GeometryCount());
  ExpectCircle(SegmentsOf(rain.set.Geometry(0), 0).at(0), {0, 0}, 0.5);
  EXPECT_EQ(kMetocGreen, FillColour(rain.set, 0));
  EXPECT_EQ(kMetocGreen, LineColour(rain.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(rain.set, 0));

  const Built drizzle = Draw(L"RRD---", 0, 0, 1);
  ASSERT_EQ(1, drizzle.set.GeometryCount());
  ASSERT_EQ(2, PartCount(drizzle.set.Geometry(0)));
  const Part tail = PartsOf(drizzle.set.Geometry(0)).at(1);
  // The tail has the same vertices as the first arm of the storm systems; a change to that shape
  // shows up in both tests.
  ExpectPart({{0.154508, -0.475528}, {0.5, 0}, {-0.25, -1}, {0.154508, -0.475528}}, tail, 1e-6);

  const Built showers = Draw(L"RRS---", 0, 0, 1);
  ASSERT_EQ(2, showers.set.GeometryCount());
  ExpectCircle(SegmentsOf(showers.set.Geometry(0), 0).at(0), {0, 1.4}, 0.25);
  // The triangle stands on its point and its ring repeats the first vertex. Its top edge is at 1
  // and the circle's lowest point at 1.4 - 0.25 = 1.15, which leaves a gap of 0.15.
  ExpectParts({{{0, 0}, {-0.6, 1}, {0.6, 1}, {0, 0}}}, showers.set.Geometry(1));
  EXPECT_EQ(kMetocGreen, LineColour(showers.set, 1));

  const Built freezing = Draw(L"RRF---", 0, 0, 1);
  ASSERT_EQ(2, freezing.set.GeometryCount());
  ExpectParts({{{-1, 0}, {0, 0}, {1, 0}}}, freezing.set.Geometry(0));
  const std::vector<ISegmentPtr> curve = SegmentsOf(freezing.set.Geometry(0), 0);
  ASSERT_EQ(2u, curve.size());
  // All three vertices of the curve lie at y = 0, so they would look the same for a straight line.
  // Only the envelope shows that one half bulges up by 0.5 and the other down by 0.5.
  EXPECT_NEAR(0.5, EnvelopeOf(freezing.set.Geometry(0)).yMax, 1e-9);
  EXPECT_NEAR(-0.5, EnvelopeOf(freezing.set.Geometry(0)).yMin, 1e-9);
  ASSERT_EQ(2, PartCount(freezing.set.Geometry(1)));
  ExpectCircle(SegmentsOf(freezing.set.Geometry(1), 0).at(0), {-0.5, 0.1}, 0.25);
  ExpectCircle(SegmentsOf(freezing.set.Geometry(1), 1).at(0), {0.5, 0.1}, 0.25);
  EXPECT_EQ(kMetocRed, LineColour(freezing.set, 0));
  EXPECT_EQ(kMetocRed, FillColour(freezing.set, 1));

  const Built freezingDrizzle = Draw(L"RRDF--", 0, 0, 1);
  ASSERT_EQ(2, freezingDrizzle.set.GeometryCount());
  IGeometryPtr commas = freezingDrizzle.set.Geometry(1);
  // The parts alternate circle, tail, circle, tail, which is why the circles are read at 0 and 2
  // and the tails at 1 and 3.
  ASSERT_EQ(4, PartCount(commas));
  ExpectCircle(SegmentsOf(commas, 0).at(0), {-0.5, 0.1}, 0.25);
  ExpectCircle(SegmentsOf(commas, 2).at(0), {0.5, 0.1}, 0.25);
  const std::vector<Part> rings = PartsOf(commas);
  // This is the drizzle tail at half scale around (-0.5, 0.1). Its tip (-0.25, -1) becomes
  // (-0.125, -0.5) and lands at (-0.625, -0.4).
  ExpectPart({{-0.5 + 0.0772542, 0.1 - 0.2377641}, {-0.25, 0.1}, {-0.625, -0.4}, {-0.5 + 0.0772542, 0.1 - 0.2377641}},
             rings[1], 1e-6);
  // The right-hand tail is moved, not mirrored: its tip is at 0.5 - 0.125 = 0.375, again left of
  // its circle's centre.
  EXPECT_NEAR(0.375, rings[3][2].x, 1e-9);
  EXPECT_NEAR(-0.4, rings[3][2].y, 1e-9);
}

// Strokes and triangles of one glyph are parts of one geometry where they share a line symbol. The
// filled dot of RI and the arrowheads of RC are geometries of their own.
TEST_F(METOCPointsWeatherTest, SnowHailPelletsAndCrystals) {
  const Built snow = Draw(L"RS----", 0, 0, 1);
  ASSERT_EQ(1, snow.set.GeometryCount());
  ExpectParts({{{0, 1}, {0, -1}}, {{-1, 1}, {1, -1}}, {{-1, -1}, {1, 1}}}, snow.set.Geometry(0));
  EXPECT_EQ(kMetocGreen, LineColour(snow.set, 0));

  const Built showers = Draw(L"RSS---", 0, 0, 1);
  // The star of RS returns at half its size around (0, 1.5), so its strokes end at 1 and 2, just
  // clear of the triangle's top edge at 0.9.
  ExpectParts(
      {{{0, 2}, {0, 1}}, {{-0.5, 2}, {0.5, 1}}, {{-0.5, 1}, {0.5, 2}}, {{0, 0}, {-0.5, 0.9}, {0.5, 0.9}, {0, 0}}},
      showers.set.Geometry(0));

  const Built grains = Draw(L"RSG---", 0, 0, 1);
  ExpectParts({{{0, 1.2}, {1, -0.5}, {-1, -0.5}, {0, 1.2}}, {{-1, 0}, {1, 0}}}, grains.set.Geometry(0));

  const Built pellets = Draw(L"RI----", 0, 0, 1);
  ASSERT_EQ(2, pellets.set.GeometryCount());
  ExpectParts({{{0, 1.2}, {1, -0.6}, {-1, -0.6}, {0, 1.2}}}, pellets.set.Geometry(0));
  ExpectCircle(SegmentsOf(pellets.set.Geometry(1), 0).at(0), {0, 0}, 0.2);
  EXPECT_EQ(kMetocRed, LineColour(pellets.set, 0));
  EXPECT_EQ(kMetocRed, FillColour(pellets.set, 1));

  const Built hail = Draw(L"RH----", 0, 0, 1);
  ASSERT_EQ(1, hail.set.GeometryCount());
  // The two triangles have their flat edges facing each other, at y = 1 and y = 1.1.
  ExpectParts({{{0, 0}, {-0.6, 1}, {0.6, 1}, {0, 0}}, {{0, 1.75}, {-0.6, 1.1}, {0.6, 1.1}, {0, 1.75}}},
              hail.set.Geometry(0));
  EXPECT_EQ(kMetocRed, LineColour(hail.set, 0));

  const Built crystals = Draw(L"RC----", 0, 0, 1);
  ASSERT_EQ(3, crystals.set.GeometryCount());
  ExpectParts({{{-1, 0}, {1, 0}}}, crystals.set.Geometry(0));
  ExpectOpenHead(PartsOf(crystals.set.Geometry(1)).at(0), {-1, 0}, {1, 0}, 0.4);
  ExpectOpenHead(PartsOf(crystals.set.Geometry(2)).at(0), {1, 0}, {-1, 0}, 0.4);
  for (LONG i : {1, 2}) EXPECT_EQ(kMetocGreen, LineColour(crystals.set, i));
  // The shaft itself stays as it was drawn.
  ExpectParts({{{-1, 0}, {1, 0}}}, crystals.set.Geometry(0));
}

// Direction 0 puts the staff along +y and direction 90 along +x. The speed is split into 100 + 50
// + 10 + 5 = 165. Filled parts are polygons of their own and come before the line geometry, which
// holds the staff and its barbs.
TEST_F(METOCPointsWeatherTest, TheWindBarbCountsItsSpeed) {
  const double s = 2;
  // 165 from the north: a flag, a pennant, a barb and a half barb on the +x side of a staff along +y.
  const Built gale = Draw(L"W-----", 0, 0, s, 1, {{L"Speed", L"165"}, {L"Direction", L"0"}});
  ASSERT_EQ(3, gale.set.GeometryCount());
  ASSERT_EQ(3, gale.set.SymbolCount());
  EXPECT_TRUE(IsPolygon(gale.set.Geometry(0)));
  EXPECT_TRUE(IsPolygon(gale.set.Geometry(1)));
  const std::vector<Part> staff = PartsOf(gale.set.Geometry(2));
  ASSERT_EQ(3u, staff.size());
  ExpectPart({{0, 3.5 * s}, {0, 0}}, staff[0]);
  // The barb meets the staff at 1.32 with its free end beside 0.99; the half barb meets it at 1.65.
  ExpectPart({{0.5 * s, (3.5 - 0.99) * s}, {0, (3.5 - 1.32) * s}}, staff[1]);
  // The half barb has half the reach and half the slant of a full one: 0.25 instead of 0.5
  // sideways, and 1.65 - 0.165 = 1.485 along the staff.
  ExpectPart({{0, (3.5 - 1.65) * s}, {0.25 * s, (3.5 - 1.485) * s}}, staff[2]);
  EXPECT_EQ(kMetocBlack, LineColour(gale.set, 2));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(gale.set, 2));
  EXPECT_EQ(kMetocBlack, FillColour(gale.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(gale.set, 0));
  // The flag begins at the very end of the staff and is a square of 0.33 * 2 = 0.66, so it takes
  // up y = 7 down to 6.34.
  ExpectPart({{0, 3.5 * s}, {0.33 * s, 3.5 * s}, {0.33 * s, 3.17 * s}, {0, 3.17 * s}, {0, 3.5 * s}},
             PartsOf(gale.set.Geometry(0)).at(0));
  // Without a speed the staff alone along +y, told; a name draws no label. Without a direction nothing, with
  // the reason (both were read as "0").
  const Built calm = Draw(L"W-----", 5, 5, s, 1, {{L"Name", L"N1"}, {L"Direction", L"0"}});
  ASSERT_EQ(1, calm.set.GeometryCount());
  ExpectParts({{{5, 5 + 3.5 * s}, {5, 5}}}, calm.set.Geometry(0));
  // A missing speed is a partial result with a reason, while a missing direction fails the whole
  // drawing, since the staff could not be aimed.
  EXPECT_TRUE(calm.inPart);
  EXPECT_EQ(L"The wind speed (Speed) is empty; its barbs are left out.", calm.reason);
  const Built aimless = Draw(L"W-----", 5, 5, s, 1, {{L"Name", L"N1"}, {L"Speed", L"165"}});
  EXPECT_EQ(E_INVALIDARG, aimless.result);
  EXPECT_EQ(L"The direction of the wind (Direction) is empty.", aimless.reason);
  // South of the x axis the parts stand on the other side.
  const Built south = Draw(L"W-----", 0, -10, 1, 1, {{L"Speed", L"10"}, {L"Direction", L"90"}});
  const std::vector<Part> barb = PartsOf(south.set.Geometry(0));
  ASSERT_EQ(2u, barb.size());
  ExpectPart({{3.5, -10}, {0, -10}}, barb[0]);
  // A lone barb meets the staff at its end and leans 0.33 beyond it, to x = 3.83. Seen from the
  // point outward it stands on the left, whereas the parts of the gale stand on the right.
  ExpectPart({{3.83, -10 + 0.5}, {3.5, -10}}, barb[1]);
}

// The outline is a capsule that grows with the text size and the number of characters, not with
// the size of 3 passed to Build. One character gives a half width of 1 * t and three give 2 * t;
// the half height stays 0.75 * t.
TEST_F(METOCPointsWeatherTest, FlightRulesEncloseTheirText) {
  const double t = 1;
  // Labelled: the text becomes an attribute text and the outline is the only piece.
  const Built instrument = Build(metoc, At(L"FI----", 0, 0, {{L"Info", L"500"}}), 3, t, true);
  ASSERT_EQ(S_OK, instrument.result);
  ASSERT_EQ(1, instrument.set.GeometryCount());
  ASSERT_TRUE(IsPolygon(instrument.set.Geometry(0)));
  ExpectBox({-2 * t, -0.75 * t, 2 * t, 0.75 * t}, EnvelopeOf(instrument.set.Geometry(0)), 1e-3);
  EXPECT_EQ(kMetocRed, LineColour(instrument.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(instrument.set, 0));
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(instrument.set.Symbol(0)));
  const PlacedText text = TextOf(instrument.texts, L"500");
  EXPECT_NEAR(0, text.x, 1e-9);
  EXPECT_NEAR(-0.5 * t, text.y, 1e-9);
  EXPECT_NEAR(t, text.height, 1e-9);
  EXPECT_EQ(quolTextJustifyCenter, text.justify);

  const Built visual = Build(metoc, At(L"FV----", 10, 10, {{L"Info", L"5"}}), 3, 2 * t, true);
  ASSERT_EQ(1, visual.set.GeometryCount());
  IGeometryPtr scallops = visual.set.Geometry(0);
  ASSERT_TRUE(IsPolygon(scallops));
  ASSERT_EQ(1, PartCount(scallops));
  const std::vector<ISegmentPtr> arcs = SegmentsOf(scallops, 0);
  // The scallops close into a single ring made up of arcs only.
  ASSERT_EQ(14u, arcs.size());
  // The capsule behind the scallops has a straight piece of 0.5 to either side of the centre and a
  // radius of 1.5 at this text size of 2.
  const double half = 0.25 * 2 * t, reach = 0.75 * 2 * t;
  for (const ISegmentPtr& arc : arcs) {
    ASSERT_TRUE(IsArc(arc));
    IPointPtr middle = Create<IPoint>(CLSID_Point).p;
    // The third argument makes 0.5 a share of the arc's length, not a distance. The method fills a
    // point that the caller has created.
    ICurvePtr(arc)->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, middle);
    const XY m = CoordsOf(middle);
    // Distance is measured to the capsule's axis, not its centre. A middle at x = 10.2 gives dx =
    // 0, so only its height counts; one at x = 12 gives 2 - 0.5 = 1.5.
    const double dx = std::max(0.0, std::abs(m.x - 10) - half);
    // Bulging outward: the middle of every scallop lies outside the capsule.
    EXPECT_GT(std::hypot(dx, m.y - 10), reach + 1e-3);
  }
  ExpectBox(
      {10 - 2 * t, 10 - reach, 10 + 2 * t, 10 + reach},
      [&] {
        // The scallops reach past the capsule by an amount not fixed here. Clipping their envelope
        // to the capsule's box, 8 to 12 by 8.5 to 11.5, leaves a check that they reach at least
        // that far on all four sides.
        Box box = EnvelopeOf(scallops);
        return Box{std::max(box.xMin, 10 - 2 * t), std::max(box.yMin, 10 - reach), std::min(box.xMax, 10 + 2 * t),
                   std::min(box.yMax, 10 + reach)};
      }(),
      1e-3);
  EXPECT_EQ(kMetocBlue, LineColour(visual.set, 0));
  const PlacedText one = TextOf(visual.texts, L"5");
  // The anchor of a single character is shifted right by 0.33 of the text size, here 0.66, while
  // the three characters above sit at no offset.
  EXPECT_NEAR(10 + 0.33 * 2 * t, one.x, 1e-9);
  EXPECT_NEAR(10 - 0.5 * 2 * t, one.y, 1e-9);

  // Unlabelled, the text's glyphs follow the outline; an empty text is drawn as one character would be.
  const Built glyphs = Build(metoc, At(L"FI----", 0, 0, {{L"Info", L"500"}}), 3, t);
  // The number of glyph shapes is left open; what matters is that the outline stays at index 0,
  // where the colour is read.
  EXPECT_GT(glyphs.set.GeometryCount(), 1);
  EXPECT_TRUE(IsPolygon(glyphs.set.Geometry(0)));
  EXPECT_EQ(kMetocRed, LineColour(glyphs.set, 0));
  const Built empty = Build(metoc, At(L"FI----", 0, 0), 3, t);
  ASSERT_GE(empty.set.GeometryCount(), 1);
  ExpectBox({-t, -0.75 * t, t, 0.75 * t}, EnvelopeOf(empty.set.Geometry(0)), 1e-3);
}

TEST_F(METOCPointsWeatherTest, HazeIsTwoEllipsesTouchingAtThePoint) {
  const Built haze = Draw(L"OH----", 3, 4, 2);
  ASSERT_EQ(1, haze.set.GeometryCount());
  IGeometryPtr line = haze.set.Geometry(0);
  ASSERT_EQ(2, PartCount(line));
  for (LONG part : {0, 1}) {
    const std::vector<ISegmentPtr> segments = SegmentsOf(line, part);
    ASSERT_EQ(1u, segments.size());
    EXPECT_TRUE(IEllipticArcPtr(segments[0]));
    IGeometryPtr piece;
    IGeometryCollectionPtr(line)->get_Geometry(part, &piece);
    // Each ellipse is measured alone, because the envelope of the whole line would not show that
    // they meet at x = 3. Size 2 gives a width of 2 and a half height of 0.35 * 2 = 0.7 around y =
    // 4.
    ExpectBox(part == 0 ? Box{1, 3.3, 3, 4.7} : Box{3, 3.3, 5, 4.7}, EnvelopeOf(piece), 1e-9);
  }
  EXPECT_EQ(kMetocBrown, LineColour(haze.set, 0));
  EXPECT_DOUBLE_EQ(1.5, LineWidth(haze.set, 0));
}

// A code and the colour that has to be found in its picture.
struct PictureCase {
  const wchar_t* code;
  COLORREF colour;
};

// Rows follow the order of kMetocCodes. A new code needs a row here as well.
const PictureCase kPictures[] = {
    {L"PL----", kMetocRed},   {L"PH----", kMetocBlue},  {L"TL----", kMetocBlue},   {L"TM----", kMetocBlue},
    {L"TS----", kMetocBlue},  {L"TE----", kMetocBlue},  {L"ICL---", kMetocBrown},  {L"ICM---", kMetocBrown},
    {L"ICS---", kMetocBrown}, {L"IRL---", kMetocBrown}, {L"IRM---", kMetocBrown},  {L"IRS---", kMetocBrown},
    {L"IML---", kMetocBrown}, {L"IMM---", kMetocBrown}, {L"IMS---", kMetocBrown},  {L"W-----", kMetocBlack},
    {L"FI----", kMetocRed},   {L"FV----", kMetocBlue},  {L"CC----", kMetocBlack},  {L"CS----", kMetocBlack},
    {L"CB----", kMetocBlack}, {L"CW----", kMetocBlack}, {L"CO----", kMetocBlack},  {L"CP----", kMetocBlack},
    {L"RR----", kMetocGreen}, {L"RRS---", kMetocGreen}, {L"RRF---", kMetocRed},    {L"RRD---", kMetocGreen},
    {L"RRDF--", kMetocRed},   {L"RS----", kMetocGreen}, {L"RSS---", kMetocGreen},  {L"RSG---", kMetocGreen},
    {L"RH----", kMetocRed},   {L"RI----", kMetocRed},   {L"RC----", kMetocGreen},  {L"ST----", kMetocRed},
    {L"STR---", kMetocRed},   {L"STF---", kMetocRed},   {L"STL---", kMetocRed},    {L"SST---", kMetocRed},
    {L"SSH---", kMetocRed},   {L"OS----", kMetocGreen}, {L"OF----", kMetocYellow}, {L"OFF---", kMetocRed},
    {L"OT----", kMetocBrown}, {L"OD----", kMetocBrown}, {L"OK----", kMetocBrown},  {L"OH----", kMetocBrown},
    {L"OB----", kMetocBrown},
};

TEST_F(METOCPointsWeatherTest, EveryGlyphIsDrawnInItsColour) {
  // Only the lengths are compared, so a code listed twice in place of another would not be
  // noticed.
  ASSERT_EQ(kMetocCodes.size(), std::size(kPictures));
  for (const PictureCase& picture : kPictures) {
    const std::wstring code(picture.code);
    // Copying character by character narrows the code without loss, since the codes are plain
    // ASCII.
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // One set of texts serves all codes: the wind barb fails without a direction and the flight
    // rules enclose the Info text. At size 10 the staff is 35 long, so it fits the picture's 50 to
    // each side.
    const Built built = Draw(code, 0, 0, 10, 6, {{L"Speed", L"65"}, {L"Direction", L"315"}, {L"Info", L"IFR"}});
    ASSERT_EQ(S_OK, built.result);
    ASSERT_GT(built.set.GeometryCount(), 0);
    const std::string name = "metoc-point-" + std::string(code.begin(), code.end());
    Picture(built, -50, -50, 50, 50, name);
    // The colour is looked for with a tolerance of 40, not matched exactly.
    EXPECT_TRUE(AnyNear(BoxOf(built.set, 0, 1), picture.colour, 40));
  }
}

}  // namespace
}  // namespace metocpointstest
