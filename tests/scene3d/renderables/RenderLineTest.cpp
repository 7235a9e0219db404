// Lines: points put between points more than a degree apart (the short way round), the wall from each point's top down to its
// base, the outline along the tops, texture coordinates along the wall, moving and the subsurface flag.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "scene3d/renderables/RenderLine.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::Geopunctus;
using halvo::RenderLine;

std::vector<std::array<float, 3>> PointsOf(const RenderLine& line) {
  std::vector<std::array<float, 3>> points;
  for (const auto& p : line.GetPoints()) points.push_back({p->GetLat(), p->GetLon(), p->GetAltMeters()});
  return points;
}

struct DensifyCase {
  float lat, lon;                    // the second point; the first is (0, 0, 0)
  std::vector<float> longitudes;     // of every point of the list
  std::vector<float> latitudes;
};

class RenderLineDensifyTest : public RenderTest, public ::testing::WithParamInterface<DensifyCase> {};

TEST_P(RenderLineDensifyTest, SegmentsLongerThanADegreeAreCutIntoEqualPieces) {
  RenderLine line(1);
  line.AddGeographicLocation(0, 0, 0);
  line.AddGeographicLocation(GetParam().lat, GetParam().lon, 0);
  const auto points = PointsOf(line);
  ASSERT_EQ(GetParam().longitudes.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(GetParam().latitudes[i], points[i][0], 1e-4) << i;
    EXPECT_NEAR(GetParam().longitudes[i], points[i][1], 1e-4) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, RenderLineDensifyTest,
    ::testing::Values(DensifyCase{0, 2.5f, {0, 0.83333f, 1.66667f, 2.5f}, {0, 0, 0, 0}},
                      DensifyCase{0, 1.0f, {0, 1}, {0, 0}}, DensifyCase{0, 0.5f, {0, 0.5f}, {0, 0}},
                      DensifyCase{3, 4, {0, 0.8f, 1.6f, 2.4f, 3.2f, 4}, {0, 0.6f, 1.2f, 1.8f, 2.4f, 3}},
                      // The short way round, across the antimeridian (the long way cut 358.5 degrees in 359).
                      DensifyCase{0, 358.5f, {0, -0.75f, 358.5f}, {0, 0, 0}},
                      DensifyCase{0, -357, {0, 1, 2, -357}, {0, 0, 0, 0}}));

// Near a pole a segment runs straight on the ground, as the drape draws it there: its points lie on its great
// circle, at most a tenth of a degree apart, reaching 89.577 N from 89.5 N 30 W to 30 E (and through the pole
// across it). Cut straight in longitude and latitude it bent round the pole along the parallel.
struct PolarCase {
  float lat1, lon1, lat2, lon2;
  float farthestLatitude;  // that of its points reaches
};

class RenderLinePolarTest : public RenderTest, public ::testing::WithParamInterface<PolarCase> {};

TEST_P(RenderLinePolarTest, ASegmentNearAPoleRunsAlongItsGreatCircle) {
  const PolarCase& c = GetParam();
  RenderLine line(1);
  line.AddGeographicLocation(c.lat1, c.lon1, 0);
  line.AddGeographicLocation(c.lat2, c.lon2, 0);
  auto unit = [](double lat, double lon) {
    const double k = std::numbers::pi / 180;
    return std::array<double, 3>{std::cos(lat * k) * std::cos(lon * k), std::cos(lat * k) * std::sin(lon * k),
                                 std::sin(lat * k)};
  };
  const auto a = unit(c.lat1, c.lon1), b = unit(c.lat2, c.lon2);
  const std::array<double, 3> n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const auto& points = line.GetPoints();
  ASSERT_GT(points.size(), 3u);
  std::vector<std::array<double, 3>> units;
  for (const auto& p : points) {
    const auto u = unit(p->GetPreciseLat(), p->GetPreciseLon());
    EXPECT_NEAR(0, (u[0] * n[0] + u[1] * n[1] + u[2] * n[2]) / length, 1e-7);
    units.push_back(u);
  }
  for (size_t i = 1; i < units.size(); ++i) {
    const double dot = units[i][0] * units[i - 1][0] + units[i][1] * units[i - 1][1] + units[i][2] * units[i - 1][2];
    EXPECT_LE(std::acos(std::min(1.0, dot)) * 180 / std::numbers::pi, 0.1 + 1e-9) << i;
  }
  double farthest = 0;
  for (const auto& p : points)
    if (std::abs(p->GetPreciseLat()) > std::abs(farthest)) farthest = p->GetPreciseLat();
  EXPECT_NEAR(c.farthestLatitude, farthest, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Segments, RenderLinePolarTest,
                         ::testing::Values(PolarCase{89.5f, -30, 89.5f, 30, 89.577f},
                                           PolarCase{-89.5f, 150, -89.5f, -150, -89.577f},
                                           PolarCase{89.8f, 45, 89.8f, -135, 90}));

// A segment to a vertex of no place on the globe, millions of degrees or infinitely far, is joined as it stands:
// cut into pieces of a degree it took memory without bound.
TEST(RenderLineFarTest, ASegmentToAVertexOfNoPlaceIsNotFollowed) {
  for (float longitude : {1e7f, 1e30f, std::numeric_limits<float>::infinity()}) {
    RenderLine line(1);
    line.AddGeographicLocation(0, 0, 0);
    line.AddGeographicLocation(0, longitude, 0);
    EXPECT_EQ(2u, line.GetPoints().size()) << longitude;
  }
}

class RenderLineTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    LookDownAt(-2, 0, 1.5);  // from the south, so that walls show their height
    line = std::make_unique<RenderLine>(3);
    line->AddGeographicLocation(0, -0.5f, 1000);
    line->AddGeographicLocation(0, 0, 1000);
    line->AddGeographicLocation(0, 0.5f, 1000);
    line->SetEnableOutline(false);
  }
  std::unique_ptr<RenderLine> line;
};

TEST_F(RenderLineTest, TheWallHangsTheDepthBelowEachTop) {
  line->SetExDepth(0.0005f);  // 3183.72 m at the equator
  const auto vertices = AllVertices(Feedback([&] { line->Render(View()); }));
  ASSERT_EQ(12u, vertices.size());  // four triangles
  for (float lon : {-0.5f, 0.0f, 0.5f}) {
    for (float altitude : {1000.0f, 1000.0f - 3183.72f}) {
      const auto expected = WindowOfGeo(0, lon, altitude);
      bool found = false;
      for (const WindowVertex& v : vertices) found = found || (std::hypot(v.x - expected[0], v.y - expected[1]) < 0.05);
      EXPECT_TRUE(found) << lon << " " << altitude;
    }
  }
}

TEST_F(RenderLineTest, AnAutomaticDepthReachesTheSurface) {
  line->SetEnableAutoExtrusionDepth(true);
  line->SetExDepth(0.5f);
  const auto vertices = AllVertices(Feedback([&] { line->Render(View()); }));
  const auto base = WindowOfGeo(0, 0.5f, 0);
  bool found = false;
  for (const WindowVertex& v : vertices) found = found || (std::hypot(v.x - base[0], v.y - base[1]) < 0.05);
  EXPECT_TRUE(found);
}

TEST_F(RenderLineTest, TheOutlineRunsAlongTheTopsInItsColour) {
  line->SetEnableExtrusion(false);
  line->SetEnableOutline(true);
  line->SetOutlineRGBA(0, 1, 0, 1);
  const auto primitives = Feedback([&] { line->Render(View()); });
  ASSERT_EQ(2u, primitives.size());
  const auto start = WindowOfGeo(0, -0.5f, 1000), end = WindowOfGeo(0, 0.5f, 1000);
  EXPECT_NEAR(start[0], primitives[0].vertices[0].x, 0.05);
  EXPECT_NEAR(start[1], primitives[0].vertices[0].y, 0.05);
  EXPECT_NEAR(end[0], primitives[1].vertices[1].x, 0.05);
  EXPECT_FLOAT_EQ(1, primitives[1].vertices[1].colour[1]);
  EXPECT_FLOAT_EQ(0, primitives[1].vertices[1].colour[0]);
}

TEST_F(RenderLineTest, ListsAreRebuiltOnlyAfterAnInvalidation) {
  line->Render(View());
  halvo::RenderMaterial red;
  red.SetColor1RGB(1, 0, 0);
  red.SetColor2RGB(1, 0, 0);
  line->SetExRenderMaterial(red);
  EXPECT_FLOAT_EQ(1, AllVertices(Feedback([&] { line->Render(View()); }))[0].colour[1]);
  line->InvalidateLocation();
  EXPECT_FLOAT_EQ(0, AllVertices(Feedback([&] { line->Render(View()); }))[0].colour[1]);
}

TEST_F(RenderLineTest, ARepeatingWallTextureWalksUpAndDownInFifths) {
  RenderLine wall(4);
  for (int i = 0; i < 10; ++i) wall.AddGeographicLocation(0, -0.45f + 0.1f * i, 1000);
  wall.SetEnableOutline(false);
  const GLuint texture = MakeTexture(1, 1, {255, 255, 255, 255});
  halvo::RenderMaterial m;
  m.SetTexture(texture);
  m.SetTextureRepeat(true);
  wall.SetExRenderMaterial(m);
  const auto vertices = AllVertices(Feedback([&] { wall.Render(View()); }, true));
  // Each point's top: s at that point, t 1.
  std::vector<float> s;
  for (int i = 0; i < 10; ++i) {
    const auto top = WindowOfGeo(0, -0.45f + 0.1f * i, 1000);
    for (const WindowVertex& v : vertices)
      if (std::hypot(v.x - top[0], v.y - top[1]) < 0.05 && v.texture[1] == 1) {
        s.push_back(v.texture[0]);
        break;
      }
  }
  const std::vector<float> expected = {0, 0.2f, 0.4f, 0.6f, 0.8f, 0.6f, 0.4f, 0.2f, 0, 0.2f};
  ASSERT_EQ(expected.size(), s.size());
  for (size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(expected[i], s[i], 1e-5) << i;
  glDeleteTextures(1, &texture);
}

TEST_F(RenderLineTest, AStretchedWallTextureRunsFromZeroToOneByLength) {
  const GLuint texture = MakeTexture(1, 1, {255, 255, 255, 255});
  halvo::RenderMaterial m;
  m.SetTexture(texture);
  line->SetExRenderMaterial(m);
  const auto vertices = AllVertices(Feedback([&] { line->Render(View()); }, true));
  float lowest = 9, highest = -9;
  for (const WindowVertex& v : vertices) {
    lowest = std::min(lowest, v.texture[0]);
    highest = std::max(highest, v.texture[0]);
  }
  EXPECT_NEAR(0, lowest, 1e-6);
  EXPECT_NEAR(1, highest, 1e-5);
  glDeleteTextures(1, &texture);
}

TEST_F(RenderLineTest, MovingTheCentroidWithCenterMovesEveryPoint) {
  RenderLine moved(5);
  moved.AddGeographicLocation(9.7f, 19.7f, -5);
  moved.AddGeographicLocation(10.3f, 20.3f, 5);
  moved.SetCentroidLocation(Geopunctus(11, 22, 5), true);  // the box's centre is (10, 20, 0)
  const auto points = PointsOf(moved);
  ASSERT_EQ(2u, points.size());
  EXPECT_NEAR(10.7f, points[0][0], 1e-4);
  EXPECT_NEAR(21.7f, points[0][1], 1e-4);
  EXPECT_NEAR(0, points[0][2], 1e-4);
  EXPECT_NEAR(11.3f, points[1][0], 1e-4);
  EXPECT_NEAR(22.3f, points[1][1], 1e-4);
  EXPECT_NEAR(10, points[1][2], 1e-4);
}

TEST_F(RenderLineTest, APointBelowTheSurfaceMakesItSubsurfaceBeforeAndAfterItsFirstRender) {
  RenderLine deep(6);
  deep.AddGeographicLocation(0, 0, 100);
  deep.AddGeographicLocation(0, 0.5f, -100);
  EXPECT_TRUE(deep.IsSubsurface());
  deep.Render(View());
  EXPECT_TRUE(deep.IsSubsurface());
  EXPECT_FALSE(line->IsSubsurface());
}

// A line along the parallel from the point under the camera, seen straight down from 100 m, 10 m and 1 m:
// it starts at the frame's centre and runs right along its middle row, as a map of the view draws it. Its
// points and lists were single-precision GL units from the globe's centre, which step by about half a metre:
// from 100 m it ran a pixel off the middle row, from 10 m 9 pixels, from 1 m 64.
class RenderLineNearTest : public RenderTest, public ::testing::WithParamInterface<double> {};

TEST_P(RenderLineNearTest, ALineSeenFromNearTheGroundStartsUnderTheCamera) {
  const double lat = 50.0653217, lon = 10.0951234;
  LookDownAt(lat, lon, 1 + GetParam() / Geopunctus::GLOBE_RADIUS_METERS);
  RenderLine near(8);
  near.AddGeographicLocation(Geopunctus::Precise(lat, lon, 0));
  near.AddGeographicLocation(Geopunctus::Precise(lat, lon + 0.001, 0));
  near.SetEnableExtrusion(false);
  near.SetEnableOutline(true);
  const auto primitives = Feedback([&] { near.Render(View()); });
  ASSERT_EQ(1u, primitives.size());
  const WindowVertex& start = primitives[0].vertices[0];
  const WindowVertex& end = primitives[0].vertices[1];
  EXPECT_NEAR(kSize / 2.0, start.x, 0.5);
  EXPECT_NEAR(kSize / 2.0, start.y, 0.5);
  EXPECT_NEAR(kSize, end.x, 0.5);
  EXPECT_NEAR(kSize / 2.0, end.y, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Heights, RenderLineNearTest, ::testing::Values(100.0, 10.0, 1.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "m"; });

TEST_F(RenderLineTest, AnEmptyOrInvisibleLineDrawsNothing) {
  RenderLine empty(7);
  EXPECT_TRUE(Feedback([&] { empty.Render(View()); }).empty());
  line->SetVisible(false);
  EXPECT_TRUE(Feedback([&] { line->Render(View()); }).empty());
}

}  // namespace
}  // namespace scene3dtest
