// Areas: rings cut from the point list at their recorded starts, a top tessellated with the odd rule (holes
// show what lies below, crossing contours keep their lobes), walls and outlines closed per ring, and the
// fill stipple patterns.
#include <cmath>
#include <filesystem>

#include "scene3d/helpers/FillStipples.h"
#include "scene3d/renderables/RenderArea.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"
#include "tests/support/ImageDumps.h"
#include "tests/support/TestEnvironment.h"

namespace scene3dtest {
namespace {

using halvo::FillStipples;
using halvo::Geopunctus;
using halvo::RenderArea;
using halvo::RenderMaterial;

// What an uncovered spot of the globe reads as in these views, compared with a tolerance of 3 per
// channel.
constexpr Rgba kGlobe = {46, 94, 150, 255};

// The two colours are set alike because a top's vertices alternate between them; only then does
// every pixel of the top have one predictable colour.
RenderMaterial Solid(float r, float g, float b) {
  RenderMaterial m;
  m.SetColor1RGB(r, g, b);
  m.SetColor2RGB(r, g, b);
  return m;
}

// Adds a square of 2 x half degrees a side, running south-west, south-east, north-east,
// north-west. The first corner is not repeated, so closing the ring is left to the area. Outer and
// inner rings run the same way round, so a hole made with this helper comes from the odd rule and
// not from opposite windings.
void AddRing(RenderArea& area, float lat, float lon, float half, float altitude = 0) {
  area.AddGeographicLocation(lat - half, lon - half, altitude);
  area.AddGeographicLocation(lat - half, lon + half, altitude);
  area.AddGeographicLocation(lat + half, lon + half, altitude);
  area.AddGeographicLocation(lat + half, lon - half, altitude);
}

// The window area of a triangle (the driver joins strips of one list by triangles without area).
double Area(const FeedbackPrimitive& p) {
  // Reads three vertices unchecked, so callers test for GL_POLYGON_TOKEN before they call it.
  const WindowVertex &a = p.vertices[0], &b = p.vertices[1], &c = p.vertices[2];
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// The tests share one area named 9, seen from straight above, with only its red top switched on; a
// test that needs walls or outlines switches them on itself. At and PixelAt project at 500 m to
// match the area's threshold elevation, so a test that changes the threshold has to project its
// points itself.
class RenderAreaTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    LookDownAt(10, 10, 1.1);  // away from the graticule
    area = std::make_unique<RenderArea>(9);
    area->SetEnableExtrusion(false);
    area->SetEnableOutline(false);
    area->SetRenderMaterial(Solid(1, 0, 0));
    area->SetThresholdElevation(500);  // above the globe's surface and graticule
  }
  std::array<int, 2> At(float lat, float lon) const {
    const auto w = WindowOfGeo(lat, lon, 500);
    return {static_cast<int>(w[0]), static_cast<int>(w[1])};
  }
  Rgba PixelAt(float lat, float lon) const {
    const auto w = At(lat, lon);
    return Pixel(w[0], w[1]);
  }
  std::unique_ptr<RenderArea> area;
};

// The outer ring reaches 0.45 degrees from (10, 10) and the inner 0.2. The point (10.05, 10.1)
// therefore lies in the hole, while (10.3, 10.1) and (9.9, 9.65) lie in the band between the
// rings, on two different sides. Picking has to agree with the pixels: name 9 on the band, no hit
// in the hole.
TEST_F(RenderAreaTest, AnInnerRingCutsAHoleThatShowsTheGlobe) {
  AddRing(*area, 10, 10, 0.45f);
  area->StartInnerContour();
  AddRing(*area, 10, 10, 0.2f);
  DrawGlobe();
  area->Render(View());
  Dump("area-with-hole");
  EXPECT_TRUE(Near(kGlobe, PixelAt(10.05f, 10.1f), 3)) << Text(PixelAt(10.05f, 10.1f));
  EXPECT_TRUE(Near({255, 0, 0, 255}, PixelAt(10.3f, 10.1f))) << Text(PixelAt(10.3f, 10.1f));
  EXPECT_TRUE(Near({255, 0, 0, 255}, PixelAt(9.9f, 9.65f))) << Text(PixelAt(9.9f, 9.65f));
  EXPECT_EQ(std::vector<GLuint>{9}, Pick([&] { area->Render(View()); }, At(10.3f, 10.1f)[0], At(10.3f, 10.1f)[1], 2));
  EXPECT_TRUE(Pick([&] { area->Render(View()); }, At(10.05f, 10.1f)[0], At(10.05f, 10.1f)[1], 2).empty());
}

TEST_F(RenderAreaTest, ALargeTopOnTheGroundFollowsTheGlobeAndShowsAllOver) {
  // Twenty degrees across at no height: flat triangles between its corners would pass far under the surface.
  area->SetThresholdElevation(0);
  // Covers latitudes and longitudes 0 to 20. The middle of a straight 20 degree side lies 1 - cos
  // 10° = 0.015 radii under the surface, close to 100 km, so an unsplit top would be hidden by the
  // globe.
  AddRing(*area, 10, 10, 10);
  LookDownAt(10, 10, 2.5);
  DrawGlobe();
  area->Render(View());
  Dump("area-large-top");
  int red = 0, seen = 0;
  // Samples 9 x 9 points two degrees apart, staying two degrees inside the edges. They are
  // projected at height 0, as the threshold is 0 here.
  for (float lat = 2; lat <= 18; lat += 2)
    for (float lon = 2; lon <= 18; lon += 2) {
      const auto w = WindowOfGeo(lat, lon, 0);
      ++seen;
      red += Near({255, 0, 0, 255}, Pixel(static_cast<int>(w[0]), static_cast<int>(w[1])), 20);
    }
  EXPECT_EQ(seen, red);
  // Split only where large: a small top keeps the tessellator's two triangles.
  RenderArea small(10);
  small.SetEnableExtrusion(false);
  small.SetEnableOutline(false);
  AddRing(small, 10, 10, 0.3f);
  EXPECT_EQ(2u, Feedback([&] { small.Render(View()); }).size());
  EXPECT_GT(Feedback([&] { area->Render(View()); }).size(), 200u);
}

TEST_F(RenderAreaTest, ItsPictureGoesUnderTheBuildTreeFromAnyWorkingDirectory) {
  AddRing(*area, 10, 10, 0.45f);
  DrawGlobe();
  area->Render(View());
  const testsupport::TempDirectory elsewhere;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.Path());
  // A picture left by an earlier run would satisfy the existence check at the end, so it is
  // removed first.
  std::filesystem::remove(testsupport::ImageDumpPath("scene3d-renderables/area-from-elsewhere.png"));
  Dump("area-from-elsewhere");
  // Looked up while the process is still in the temporary directory, but only checked once the
  // working directory is restored, so that later tests start from the usual place.
  const bool wroteHere = !std::filesystem::is_empty(elsewhere.Path());
  std::filesystem::current_path(before);
  EXPECT_FALSE(wroteHere);
  EXPECT_TRUE(std::filesystem::exists(testsupport::ImageDumpPath("scene3d-renderables/area-from-elsewhere.png")));
}

struct GroundCase {
  float lat, lon;
};

class RenderAreaGroundTest : public RenderTest, public ::testing::WithParamInterface<GroundCase> {};

// The rounding in question is about 1e-7 of the radius, under a metre, while 500 m is about 8e-5
// of it. A tolerance between the two tells the buried ring from the one on the ground.
TEST_P(RenderAreaGroundTest, AnAreaOnTheGroundIsAboveTheSurfaceAndOneBelowItIsNot) {
  // On the ground the single-precision points come out a hair inside the unit sphere at most places.
  RenderArea ground(11), buried(12);
  AddRing(ground, GetParam().lat, GetParam().lon, 1);
  AddRing(buried, GetParam().lat, GetParam().lon, 1, -500);
  EXPECT_FALSE(ground.IsSubsurface());
  EXPECT_TRUE(buried.IsSubsurface());
}

INSTANTIATE_TEST_SUITE_P(Places, RenderAreaGroundTest,
                         ::testing::Values(GroundCase{50, 10}, GroundCase{-33.9f, 151.2f}, GroundCase{64.1f, -21.9f},
                                           GroundCase{0.5f, 0.5f}, GroundCase{12.3f, 45.6f}));

TEST_F(RenderAreaTest, ACrossingContourKeepsBothLobes) {
  // A bow tie: the contour crosses itself at the centre, where the tessellator needs a new vertex.
  area->AddGeographicLocation(9.7f, 9.65f, 0);
  area->AddGeographicLocation(10.3f, 10.35f, 0);
  area->AddGeographicLocation(9.7f, 10.35f, 0);
  area->AddGeographicLocation(10.3f, 9.65f, 0);
  DrawGlobe();
  area->Render(View());
  // The lobes lie west and east of the crossing and wind in opposite directions; the odd rule
  // fills both. The last point, north of the crossing, is outside the contour and must show the
  // globe.
  EXPECT_TRUE(Near({255, 0, 0, 255}, PixelAt(10, 9.75f))) << Text(PixelAt(10, 9.75f));
  EXPECT_TRUE(Near({255, 0, 0, 255}, PixelAt(10, 10.25f))) << Text(PixelAt(10, 10.25f));
  EXPECT_TRUE(Near(kGlobe, PixelAt(10.25f, 10), 3)) << Text(PixelAt(10.25f, 10));
}

TEST_F(RenderAreaTest, RingsAreNotJoinedByPointsAcrossTheirStarts) {
  AddRing(*area, 10, 10, 0.45f);
  area->StartInnerContour();
  area->AddGeographicLocation(11.5f, 11.5f, 0);  // 2.2 degrees from the outer ring's last point
  area->AddGeographicLocation(11.5f, 11.7f, 0);
  area->AddGeographicLocation(11.7f, 11.6f, 0);
  // Four outer and three inner points, with none put in between the rings; the inner ring starts
  // at index 4.
  EXPECT_EQ(7u, area->GetPoints().size());
  EXPECT_EQ(std::vector<int>{4}, area->GetInnerContourIndices());
  // Within a ring long sides are still cut.
  area->AddGeographicLocation(11.7f, 14.6f, 0);
  // The new side spans 3 degrees of longitude and is cut in three: two points in between and the
  // end point make 7 + 3 = 10.
  EXPECT_EQ(10u, area->GetPoints().size());
}

// Top, outline and walls each get a primary colour of their own, so one colour channel is enough
// to tell which part a primitive belongs to.
TEST_F(RenderAreaTest, OutlinesAndWallsCloseEveryRing) {
  area->SetEnableOutline(true);
  area->SetOutlineRGBA(0, 1, 0, 1);
  area->SetEnableExtrusion(true);
  area->SetExRenderMaterial(Solid(0, 0, 1));
  area->SetExDepth(0.0001f);
  AddRing(*area, 10, 10, 0.45f);
  area->StartInnerContour();
  AddRing(*area, 10, 10, 0.2f);
  int outlineSegments = 0, wallTriangles = 0;
  for (const auto& p : Feedback([&] { area->Render(View()); })) {
    if (p.kind == GL_LINE_TOKEN && p.vertices[0].colour[1] == 1) ++outlineSegments;
    // The area limit drops the triangles without area that join strips, which would otherwise be
    // counted as walls.
    if (p.kind == GL_POLYGON_TOKEN && p.vertices[0].colour[2] == 1 && Area(p) > 1e-3) ++wallTriangles;
  }
  EXPECT_EQ(8, outlineSegments);  // four sides of each ring
  EXPECT_EQ(16, wallTriangles);   // two triangles under every side, seen from above as thin slivers
}

TEST_F(RenderAreaTest, TopVerticesAlternateBetweenTheTwoColoursOverAllRings) {
  RenderMaterial m;
  m.SetColor1RGB(1, 0, 0);
  m.SetColor2RGB(0, 0, 1);
  area->SetRenderMaterial(m);
  AddRing(*area, 10, 10, 0.45f);
  area->StartInnerContour();
  area->AddGeographicLocation(9.8f, 9.8f, 0);
  area->AddGeographicLocation(9.8f, 10.2f, 0);
  area->AddGeographicLocation(10.2f, 10, 0);
  // Listed in the order the points were added, because the index decides the expected colour: even
  // is red, odd is blue. Index 5, the inner ring's (9.8, 10.2), must be blue.
  const std::vector<std::array<float, 2>> points = {{9.55f, 9.55f}, {9.55f, 10.45f}, {10.45f, 10.45f}, {10.45f, 9.55f},
                                                    {9.8f, 9.8f},   {9.8f, 10.2f},   {10.2f, 10}};
  const auto vertices = AllVertices(Feedback([&] { area->Render(View()); }));
  for (size_t k = 0; k < points.size(); ++k) {
    const auto w = WindowOfGeo(points[k][0], points[k][1], 500);
    for (const WindowVertex& v : vertices) {
      // Only vertices that fall on the projected point are compared; the others belong to other
      // points.
      if (std::hypot(v.x - w[0], v.y - w[1]) > 0.05) continue;
      EXPECT_FLOAT_EQ(k % 2 == 0 ? 1 : 0, v.colour[0]) << k;
      EXPECT_FLOAT_EQ(k % 2 == 0 ? 0 : 1, v.colour[2]) << k;
    }
  }
}

TEST_F(RenderAreaTest, WithExtrusionOffOnlyTheTopIsDrawn) {
  AddRing(*area, 10, 10, 0.2f);
  for (const auto& p : Feedback([&] { area->Render(View()); }))
    for (const WindowVertex& v : p.vertices) EXPECT_FLOAT_EQ(1, v.colour[0]);
  EXPECT_FALSE(area->IsSubsurface());
}

// Only the texture coordinates matter here, so a single white texel is enough. Two repeats across
// the box make the highest coordinate 2.
TEST_F(RenderAreaTest, ARepeatingTopTextureSpansTheBoxTwice) {
  const GLuint texture = MakeTexture(1, 1, {255, 255, 255, 255});
  RenderMaterial m;
  m.SetTexture(texture);
  m.SetTextureRepeat(true);
  area->SetRenderMaterial(m);
  AddRing(*area, 10, 10, 0.4f);
  float highest = 0;
  for (const WindowVertex& v : AllVertices(Feedback([&] { area->Render(View()); }, true)))
    highest = std::max({highest, v.texture[0], v.texture[1]});
  EXPECT_NEAR(2, highest, 1e-5);
  glDeleteTextures(1, &texture);
}

struct StippleCase {
  int fillStyle;
  int filledRows;  // of 32 window rows in one column
};

class RenderAreaStippleTest : public RenderAreaTest, public ::testing::WithParamInterface<StippleCase> {};

TEST_P(RenderAreaStippleTest, TheTopIsFilledInTheStylesPattern) {
  RenderMaterial m = Solid(1, 1, 1);
  m.SetFillOption(FillStipples::ForFillStyle(GetParam().fillStyle));
  area->SetRenderMaterial(m);
  AddRing(*area, 10, 10, 0.45f);
  area->Render(View());
  int filled = 0;
  // Any 32 consecutive rows hold each row of the 32-row pattern once, so the count does not depend
  // on where the pattern starts. The area reaches about 37 pixels from the window's centre, which
  // keeps these rows inside it.
  for (int y = 100; y < 132; ++y) filled += Pixel(131, y)[0] > 128;
  EXPECT_EQ(GetParam().filledRows, filled);
}

// Column 131 is column 3 of the 32-pixel pattern: vertical lines every fourth column start at column 0.
INSTANTIATE_TEST_SUITE_P(Patterns, RenderAreaStippleTest,
                         ::testing::Values(StippleCase{0, 32}, StippleCase{1, 0}, StippleCase{2, 8},
                                           StippleCase{8, 32}, StippleCase{-1, 32}));

TEST(FillStipplesTest, RowsAreTheirHexadecimalMasks) {
  // Joins a row's four bytes with the first as the highest, so the leftmost pixel is the top bit.
  // The first byte is cast because shifting a value of 0x80 or more by 24 would not fit a signed
  // int.
  auto row = [](const GLubyte* p, int r) {
    return static_cast<unsigned>(p[r * 4]) << 24 | p[r * 4 + 1] << 16 | p[r * 4 + 2] << 8 | p[r * 4 + 3];
  };
  // The set bits move from columns 15 and 31 in row 0 to columns 0 and 16 in row 15, and row 16
  // starts the pattern again. BCK_DIAG runs the other way.
  EXPECT_EQ(0x00010001u, row(FillStipples::FWD_DIAG, 0));
  EXPECT_EQ(0x80008000u, row(FillStipples::FWD_DIAG, 15));
  EXPECT_EQ(0x00010001u, row(FillStipples::FWD_DIAG, 16));
  EXPECT_EQ(0x80008000u, row(FillStipples::BCK_DIAG, 0));
  EXPECT_EQ(0x00010001u, row(FillStipples::BCK_DIAG, 15));
  EXPECT_EQ(0x11111111u, row(FillStipples::CROSS, 1));
  EXPECT_EQ(0xFFFFFFFFu, row(FillStipples::CROSS, 28));
  EXPECT_EQ(0x18181818u, row(FillStipples::DIAG_CROSS, 11));
  EXPECT_EQ(0x88888888u, row(FillStipples::VERTICAL, 7));
  EXPECT_EQ(FillStipples::SOLID, FillStipples::ForFillStyle(8));
  EXPECT_EQ(FillStipples::DIAG_CROSS, FillStipples::ForFillStyle(7));
}

}  // namespace
}  // namespace scene3dtest
