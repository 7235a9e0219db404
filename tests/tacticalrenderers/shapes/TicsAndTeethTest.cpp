// Tics and teeth against hand-computed points: tic count and spacing by density, on either side and on a
// closed outline; teeth per segment with their tips, circles and the remainder of each segment; bad input.
#include <cmath>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

struct TicCase {
  const char* name;
  double density;
  int side;
  std::vector<Part> expected;
};

void PrintTo(const TicCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// Along (0,0)-(10,0), tics 1 long: +1 is the right of the eastward line, below it.
const TicCase kTicCases[] = {
    {"WholeDensityEndsAtTheEnd", 5, 1, {{{2, 0}, {2, -1}}, {{4, 0}, {4, -1}}, {{6, 0}, {6, -1}}, {{8, 0}, {8, -1}},
                                        {{10, 0}, {10, -1}}}},
    {"LeftSide", 2, -1, {{{5, 0}, {5, 1}}, {{10, 0}, {10, 1}}}},
    {"FractionalDensityDropsTheRest", 2.5, 1, {{{4, 0}, {4, -1}}, {{8, 0}, {8, -1}}}},
    {"DensityBelowOneDrawsNone", 0.9, 1, {}},
    {"ZeroDensityDrawsNone", 0, 1, {}},
};

class TicsTest : public ShapesTest, public ::testing::WithParamInterface<TicCase> {};

TEST_P(TicsTest, SpreadsTheTicsAlongTheWholeCurve) {
  const TicCase& sample = GetParam();
  CComPtr<IGeometry> tics = RendererHelper::ConstructTics(ICurvePtr(Polyline({{0, 0}, {10, 0}})), sample.density, 1,
                                                          sample.side, 0);
  ExpectParts(sample.expected, tics);
}

INSTANTIATE_TEST_SUITE_P(Tics, TicsTest, ::testing::ValuesIn(kTicCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TeethTest : public ShapesTest {
 protected:
  // The teeth polygon's rings and the remainder polyline's paths.
  static std::pair<std::vector<Part>, std::vector<Part>> TeethAndRest(IGeometry* bag) {
    IGeometryCollectionPtr members(bag);
    LONG count = 0;
    members->get_GeometryCount(&count);
    EXPECT_EQ(2, count);
    IGeometryPtr teeth, rest;
    members->get_Geometry(0, &teeth);
    members->get_Geometry(1, &rest);
    vexoGeometryType type = vexoGeometryNull;
    teeth->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolygon, type);
    rest->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolyline, type);
    return {PartsOf(teeth), PartsOf(rest)};
  }
};

TEST_F(TicsTest, ClosedOutlinePutsTheLastTicOnTheStart) {
  CComPtr<IGeometry> tics =
      RendererHelper::ConstructTics(ICurvePtr(Polygon({{0, 0}, {0, 4}, {4, 4}, {4, 0}})), 8, 0.5, -1, 0);
  const std::vector<Part> parts = PartsOf(tics);
  ASSERT_EQ(8u, parts.size());
  ExpectPart({{0, 2}, {-0.5, 2}}, parts[0]);  // heading north, the left is west: outside the clockwise ring
  ExpectPart({{2, 4}}, {parts[2][0]});
  ExpectPart({{0, 0}}, {parts[7][0]});
  for (size_t k = 0; k < 7; ++k) EXPECT_GT(std::hypot(parts[k][0].x, parts[k][0].y), 1) << "tic " << k;
}

TEST_F(TeethTest, TeethStandSideBySideWithTheRestOfEachSegment) {
  // 3.5 widths: three teeth 1.125 high on the right (below the eastward line) and 0.5 left over.
  auto [teeth, rest] = TeethAndRest(RendererHelper::ConstructToothedShape(ICurvePtr(Polyline({{0, 0}, {3.5, 0}})),
                                                                          1, 1, 0));
  ASSERT_EQ(3u, teeth.size());
  for (int k = 0; k < 3; ++k) ExpectPart({{k + 0.0, 0}, {k + 0.5, -1.125}, {k + 1.0, 0}, {k + 0.0, 0}}, teeth[k]);
  ASSERT_EQ(1u, rest.size());
  ExpectPart({{3, 0}, {3.5, 0}}, rest[0]);
}

TEST_F(TeethTest, EverySegmentStartsItsOwnTeethOnTheChosenSide) {
  // Two segments north then east, teeth 2 wide on the left: west of the first, north of the second.
  auto [teeth, rest] = TeethAndRest(
      RendererHelper::ConstructToothedShape(ICurvePtr(Polyline({{0, 0}, {0, 4}, {5, 4}})), 2, -1, 0));
  ASSERT_EQ(4u, teeth.size());
  ExpectPart({{0, 0}, {-2.25, 1}, {0, 2}, {0, 0}}, teeth[0]);
  ExpectPart({{0, 2}, {-2.25, 3}, {0, 4}, {0, 2}}, teeth[1]);
  ExpectPart({{0, 4}, {1, 6.25}, {2, 4}, {0, 4}}, teeth[2]);
  ExpectPart({{2, 4}, {3, 6.25}, {4, 4}, {2, 4}}, teeth[3]);
  ASSERT_EQ(2u, rest.size());
  ExpectPart({{0, 4}, {0, 4}}, rest[0]);
  ExpectPart({{4, 4}, {5, 4}}, rest[1]);
}

TEST_F(TeethTest, ShortSegmentStillGetsOneToothEndingAtItsEnd) {
  auto [teeth, rest] =
      TeethAndRest(RendererHelper::ConstructToothedShape(ICurvePtr(Polyline({{0, 0}, {0.4, 0}})), 1, 1, 0));
  ASSERT_EQ(1u, teeth.size());
  ExpectPart({{0, 0}, {0.4, -1.125}, {0.4, 0}, {0, 0}}, teeth[0]);
  ExpectPart({{0.4, 0}, {0.4, 0}}, rest[0]);
}

TEST_F(TeethTest, CirclesFollowEveryToothInItsNotch) {
  CComPtr<IGeometry> bag = RendererHelper::ConstructToothedShape(ICurvePtr(Polyline({{0, 0}, {2.5, 0}})), 1, 1, 1);
  IGeometryCollectionPtr members(bag);
  IGeometryPtr teeth;
  members->get_Geometry(0, &teeth);
  IGeometryCollectionPtr rings(teeth);
  LONG count = 0;
  rings->get_GeometryCount(&count);
  ASSERT_EQ(4, count);  // tooth, circle, tooth, circle
  for (LONG i : {1, 3}) {
    IGeometryPtr circle;
    rings->get_Geometry(i, &circle);
    const Box box = EnvelopeOf(circle);
    const double centre = (i + 1) / 2.0;  // after the tooth ending at 1, then at 2
    EXPECT_NEAR(centre - 0.1, box.xMin, 1e-6);
    EXPECT_NEAR(centre + 0.1, box.xMax, 1e-6);
    EXPECT_NEAR(-0.5625 - 0.1, box.yMin, 1e-6);
    EXPECT_NEAR(-0.5625 + 0.1, box.yMax, 1e-6);
  }
}

TEST_F(TeethTest, WidthMustBePositiveAndTheCurveGiven) {
  ICurvePtr line(Polyline({{0, 0}, {3, 0}}));
  EXPECT_EQ(E_INVALIDARG, RaisedBy([&] { RendererHelper::ConstructToothedShape(line, 0, 1, 0); }));
  EXPECT_EQ(E_INVALIDARG, RaisedBy([&] { RendererHelper::ConstructToothedShape(line, -1, 1, 0); }));
  EXPECT_EQ(E_POINTER, RaisedBy([&] { RendererHelper::ConstructToothedShape(nullptr, 1, 1, 0); }));
  EXPECT_EQ(E_POINTER, RaisedBy([&] { RendererHelper::ConstructTics(nullptr, 2, 1, 1, 0); }));
}

}  // namespace
}  // namespace shapestest
