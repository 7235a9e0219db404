// Text points: the text drawn at its point facing the viewer, standing upright or lying flat on the globe, in
// the font's glyphs, with the callout's wind vane at the point.
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/FlatGlobeFont.h"
#include "scene3d/renderables/RenderTextPoint.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::Geopunctus;
using halvo::RenderTextPoint;
using halvo::TextBase;

// A yellow text at latitude and longitude 0, under the default camera, on a frame cleared to
// black. The text is given pointers to the two font members, so it must not outlive them.
class RenderTextPointTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    hFont = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
    billboardFont.SetFont(hFont);
    flatFont.SetFont(hFont);
    text = std::make_unique<RenderTextPoint>(11);
    text->SetCentroidLocation(Geopunctus(0, 0, 0), false);
    halvo::RenderMaterial yellow;
    yellow.SetColor1RGB(1, 1, 0);
    text->SetRenderMaterial(yellow);
    text->SetBillboardFont(&billboardFont);
    text->SetFlatExtrusionFont(&flatFont);
    text->SetTextScale(0.02f);
  }
  // The text goes while the context is current and its fonts exist, and before the base class
  // looks for GL errors, so that one raised by its release is seen too.
  void TearDown() override {
    text.reset();
    DeleteObject(hFont);
    RenderTest::TearDown();
  }
  int Yellow() const {
    int count = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Rgba p = Pixel(x, y);
        // Blended edge pixels count once red and green pass half: (200, 200, 0) is counted, while
        // (100, 100, 0) and white are not.
        count += p[0] > 128 && p[1] > 128 && p[2] < 100;
      }
    return count;
  }
  HFONT hFont = 0;
  halvo::BillboardFont billboardFont;
  halvo::FlatGlobeFont flatFont{1.0f};
  std::unique_ptr<RenderTextPoint> text;
};

class RenderTextPointModeTest : public RenderTextPointTest, public ::testing::WithParamInterface<TextBase::FontMode> {};

TEST_P(RenderTextPointModeTest, TheTextIsDrawnInItsGlyphs) {
  text->SetMode(GetParam());
  text->SetText(CComBSTR(L"ALPHA"));
  // Standing letters seen from straight above would be on edge. Two degrees west at 1.3, the line
  // of sight meets the text's point about 9 degrees off the vertical. The move comes before View()
  // is read, so the text is rendered with the new eye.
  if (GetParam() == TextBase::UPRIGHT) LookDownAt(0, -2, 1.3);  // from the west: the baseline runs north
  text->Render(View());
  Dump("text-point-" + std::to_string(GetParam()));
  EXPECT_GT(Yellow(), 60);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderTextPointModeTest,
                         ::testing::Values(TextBase::BILLBOARD, TextBase::UPRIGHT, TextBase::FLAT));

TEST_F(RenderTextPointTest, ACentredBillboardTextIsCentredOnItsPoint) {
  text->SetMode(TextBase::BILLBOARD);
  text->SetText(CComBSTR(L"HHHH"));
  text->Render(View());
  int left = kSize, right = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (Pixel(x, y)[0] > 128) left = std::min(left, x), right = std::max(right, x);
  EXPECT_NEAR(128, (left + right) / 2.0, 2);
}

TEST_F(RenderTextPointTest, AnEmptyOrInvisibleTextDrawsNothing) {
  // The callout is on but no text has been set, so this also shows that a callout is not drawn by
  // itself.
  text->SetEnableCallout(true);
  EXPECT_TRUE(Feedback([&] { text->Render(View()); }).empty());
  text->SetText(CComBSTR(L"A"));
  text->SetVisible(false);
  EXPECT_TRUE(Feedback([&] { text->Render(View()); }).empty());
}

TEST_F(RenderTextPointTest, TheWindVaneStandsAtTheTextsPoint) {
  text->SetMode(TextBase::BILLBOARD);
  text->SetText(CComBSTR(L"A"));
  text->SetCentroidLocation(Geopunctus(0, 0, 20000), false);
  text->SetWindVaneSize(0.01f);
  text->SetWindVaneAzimuth(90);
  text->SetEnableCallout(true);
  // The same place as the text's, so the vane can be measured from one projected point.
  text->SetCalloutLocation(Geopunctus(0, 0, 20000));
  std::vector<WindowVertex> vane;
  for (const auto& p : Feedback([&] { text->Render(View()); }))
    if (p.kind == GL_LINE_TOKEN) vane.insert(vane.end(), p.vertices.begin(), p.vertices.end());
  ASSERT_FALSE(vane.empty());
  // Every vertex of the stem, shaft and barbs lies within the vane's length of the point.
  const auto centre = WindowOfGeo(0, 0, 20000);
  // The eye at 1.2 is 0.2 above the ground and 0.19686 above the point. Dividing by that and by
  // the tangent of 15 degrees, half the default field, gives the share of half the frame: 0.1896
  // of 128, about 24.3 pixels.
  const double length = 0.01 / (0.2 - 20000 / 6367444.5) / 0.2679491924 * 128;
  double farthest = 0;
  for (const WindowVertex& v : vane) farthest = std::max(farthest, std::hypot(v.x - centre[0], v.y - centre[1]));
  // Checks both ways: no vertex lies more than a pixel beyond the length, and at least one comes
  // within a pixel of it.
  EXPECT_NEAR(length, farthest, 1.0);
}

}  // namespace
}  // namespace scene3dtest
