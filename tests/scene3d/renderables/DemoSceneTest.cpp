// Every kind of renderable on the globe's image, as a user sees them: a textured billboard, a labelled
// billboard with readable labels, an ellipsoid, a partial ellipsoid, a wall along a line, an area with a hole,
// a group and the track rectangle; each shows where it stands, and the frustum keeps what is in view.
#include <GL/glu.h>

#include <random>

#include "platform/gdi/Gdi.h"
#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/OrthoRectangle.h"
#include "scene3d/renderables/RenderArea.h"
#include "scene3d/renderables/RenderGroup.h"
#include "scene3d/renderables/RenderLabeledBillboard.h"
#include "scene3d/renderables/RenderPartialEllipsoid.h"
#include "scene3d/view/Frustrum.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using namespace halvo;

// Both colours are set alike, so a check can expect one value whichever of them a pixel shows:
// 0.2, 0.6, 1 reads back as 51, 153, 255.
RenderMaterial Paint(float r, float g, float b) {
  RenderMaterial m;
  m.SetColor1RGB(r, g, b);
  m.SetColor2RGB(r, g, b);
  return m;
}

class DemoSceneTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The scenes are laid out around this centre, with latitudes 5.6 to 14.2 and longitudes 6 to
    // 14.
    LookDownAt(10, 10, 1.25);
    hFont = CreateFontW(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
    font.SetFont(hFont);
  }
  void TearDown() override {
    // Deleting texture name 0 does nothing in GL, so a test that never calls Diamond needs no
    // special case.
    glDeleteTextures(1, &texture);
    DeleteObject(hFont);
    RenderTest::TearDown();
  }
  // A symbol-like texture: a yellow diamond on a clear background.
  GLuint Diamond() {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The centre 7.5 lies between texels 7 and 8, which keeps the diamond symmetric. In column
        // 7, row 2 gives 0.5 + 5.5 = 6 and is inside, while row 1 gives exactly 7 and is clear.
        const bool inside = std::abs(x - 7.5) + std::abs(y - 7.5) < 7;
        // Clear texels keep the yellow and differ in alpha alone, so filtering across the edge
        // brings in no other colour.
        rgba.insert(rgba.end(), {255, 220, 0, static_cast<unsigned char>(inside ? 255 : 0)});
      }
    // The member remembers one name for TearDown, so call this at most once per test.
    return texture = MakeTexture(16, 16, rgba);
  }
  // Pass the altitude the shape is drawn at: away from the view centre, a raised point lands on
  // another pixel than the ground below it.
  Rgba At(float lat, float lon, float altitude = 0) const {
    const auto w = WindowOfGeo(lat, lon, altitude);
    return Pixel(static_cast<int>(w[0]), static_cast<int>(w[1]));
  }
  GLuint texture = 0;
  HFONT hFont = 0;
  BillboardFont font;
};

TEST_F(DemoSceneTest, EveryKindShowsWhereItStands) {
  RenderBillboard symbol(1);
  symbol.SetCentroidLocation(Geopunctus(12, 7, 20000), false);
  symbol.SetSize(0.02f, 0.02f);
  RenderMaterial textured;
  textured.SetTexture(Diamond());
  symbol.SetRenderMaterial(textured);

  RenderLabeledBillboard unit(2);
  unit.SetCentroidLocation(Geopunctus(12, 12, 20000), false);
  unit.SetSize(0.015f, 0.015f);
  unit.SetRenderMaterial(Paint(0.2f, 0.6f, 1));
  unit.SetFont(&font);
  unit.SetFontRGB(1, 1, 1);
  unit.AddLabel({L"A1", 0, RenderLabeledBillboard::LEFT, true, 0, false});
  unit.AddLabel({L"45", 180, RenderLabeledBillboard::RIGHT, true, 0, false});
  auto* sensor = new RenderEllipsoid(0);
  sensor->SetCentroidLocation(Geopunctus(12, 12, 0), false);
  sensor->SetSize(0.012f, 0.012f, 0.006f);
  sensor->SetOption(RenderEllipsoid::kFrameOnly);
  sensor->SetOutlineRGB(1, 1, 1);
  sensor->SetOutlineWidth(1);
  unit.SetSensorEllipsoid(sensor);

  RenderEllipsoid dome(3);
  dome.SetCentroidLocation(Geopunctus(8, 7.5f, 0), false);
  dome.SetSize(0.03f, 0.03f, 0.03f);
  dome.SetRenderMaterial(Paint(0.9f, 0.3f, 0.3f));
  dome.SetOption(RenderEllipsoid::kFillOnly);

  RenderPartialEllipsoid fan(4);
  fan.SetCentroidLocation(Geopunctus(8, 12.5f, 0), false);
  fan.SetSize(0.04f, 0.04f, 0.01f);
  // The quarter from 0 to 90 is sampled at 8.3, 12.8, which is 0.3 degrees north and 0.3 east of
  // the fan's centre.
  fan.SetStartAzimuth(0);
  fan.SetEndAzimuth(90);
  fan.SetStartInclination(0);
  fan.SetRenderMaterial(Paint(0.3f, 0.9f, 0.3f));
  fan.SetOption(RenderEllipsoid::kFillOnly);

  RenderLine wall(5);
  // Steps of 0.5 are exact in binary, so the loop reaches 14 itself and adds 17 points.
  for (float lon = 6; lon <= 14; lon += 0.5f) wall.AddGeographicLocation(14.2f, lon, 30000);
  // The line runs at 30000 and the check reads 15000, so it finds colour only if the wall reaches
  // down from the line.
  wall.SetEnableAutoExtrusionDepth(true);
  wall.SetExRenderMaterial(Paint(1, 0.5f, 0));
  wall.SetOutlineRGBA(1, 1, 1, 1);

  RenderArea area(6);
  for (auto [lat, lon] : {std::pair{5.6f, 8.6f}, {5.6f, 11.4f}, {7.0f, 11.4f}, {7.0f, 8.6f}}) area.AddGeographicLocation(lat, lon, 0);
  // Locations added from here on belong to the hole. Both contours run the same way round, so it
  // is this call and not the winding that marks the hole.
  area.StartInnerContour();
  for (auto [lat, lon] : {std::pair{6.0f, 9.4f}, {6.0f, 10.6f}, {6.6f, 10.6f}, {6.6f, 9.4f}}) area.AddGeographicLocation(lat, lon, 0);
  // The corners are given at altitude 0, but the checks look for the area at this elevation.
  area.SetThresholdElevation(2000);
  area.SetRenderMaterial(Paint(0.6f, 0.2f, 0.8f));
  area.SetEnableExtrusion(false);

  RenderGroup group(7);
  for (int i = 0; i < 3; ++i) {
    auto* member = new RenderBillboard(0);
    member->SetCentroidLocation(Geopunctus(10, 9 + i, 10000), false);
    member->SetSize(0.008f, 0.008f);
    group.AddGraphic(member);
  }
  // The members get no material of their own, so the cyan expected at the middle one, longitude
  // 10, has to come from the group.
  group.SetRenderMaterial(Paint(0, 1, 1));

  OrthoRectangle track;
  track.Start(180, 200);
  track.Update(240, 240);

  DrawGlobe();
  // The two billboards drawn directly share this pair of calls; the group is rendered after
  // PostRender although its members are billboards too.
  RenderBillboard::PreRender();
  symbol.Render(View());
  unit.Render(View());
  RenderBillboard::PostRender();
  for (IRender* r : std::initializer_list<IRender*>{&dome, &fan, &wall, &area, &group}) r->Render(View());
  track.Render();
  Dump("demo-scene");

  const Rgba globe = {46, 94, 150, 255};
  EXPECT_TRUE(Near({255, 220, 0, 255}, At(12, 7, 20000))) << Text(At(12, 7, 20000));
  EXPECT_TRUE(Near({51, 153, 255, 255}, At(12, 12, 20000))) << Text(At(12, 12, 20000));
  // Solid shapes need only differ from the globe's colour beyond the tolerance, so the check does
  // not depend on their exact shade.
  EXPECT_FALSE(Near(globe, At(8, 7.5f, 0), 20)) << Text(At(8, 7.5f));
  EXPECT_FALSE(Near(globe, At(8.3f, 12.8f, 0), 20)) << Text(At(8.3f, 12.8f));
  EXPECT_FALSE(Near(globe, At(14.2f, 10, 15000), 20)) << Text(At(14.2f, 10, 15000));
  // Longitude 9.0 lies between the outer edge at 8.6 and the hole's edge at 9.4; 10.0 below lies
  // within the hole, where the globe must show through.
  EXPECT_FALSE(Near(globe, At(6.3f, 9.0f, 2000), 20)) << Text(At(6.3f, 9.0f, 2000));
  EXPECT_TRUE(Near(globe, At(6.3f, 10.0f, 2000), 6)) << Text(At(6.3f, 10.0f, 2000));
  EXPECT_TRUE(Near({0, 255, 255, 255}, At(10, 10, 10000))) << Text(At(10, 10, 10000));
  // The middle of the track's edge at y 200: x is (180 + 240) / 2 = 210.
  EXPECT_TRUE(Near({0, 0, 0, 255}, Pixel(210, 200), 40)) << Text(Pixel(210, 200));
}

TEST_F(DemoSceneTest, TheFrustumKeepsTheBillboardsInView) {
  // The fixed seed repeats the same points on each run.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> lat(-80, 80), lon(-180, 180);
  halvo::Frustrum frustrum;
  frustrum.LoadFrustrum();
  int kept = 0, onFrame = 0;
  for (int i = 0; i < 500; ++i) {
    const Geopunctus p(lat(random), lon(random), 0);
    float x, y, z;
    p.ConvertToGLLocation(&x, &y, &z, 0, 1);
    kept += frustrum.PointInFrustrum(x, y, z);
    const auto w = WindowOf(x, y, z);
    // Only x and y count here, so a point on the far side of the globe is on the frame too if it
    // projects there.
    onFrame += w[0] >= 0 && w[0] <= kSize && w[1] >= 0 && w[1] <= kSize;
  }
  EXPECT_EQ(onFrame, kept);
  // These bounds keep the equality from holding trivially, with none or all of the 500 points
  // kept.
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 50);
}

}  // namespace
}  // namespace scene3dtest
