// Labelled billboards: label anchors around the rectangle, labels compiled into a list of their own that the
// billboard calls, drawn in the font's glyphs, and rebuilt when the size leaves the initial one.
#include "platform/gdi/Gdi.h"
#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/RenderLabeledBillboard.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::BillboardFont;
using halvo::Geopunctus;
using halvo::RenderBillboard;
using Label = halvo::RenderLabeledBillboard::Label;
using halvo::RenderLabeledBillboard;

// Anchors are in fractions of the rectangle's sides, measured from its centre: 0.5 is the right or
// top edge, -0.5 the left or bottom one.
struct AnchorCase {
  float angle;
  float x, y;
};

class LabelAnchorTest : public RenderTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(LabelAnchorTest, AutomaticAnchorsLieOnTheBorderByQuadrant) {
  RenderLabeledBillboard billboard(1);
  // The 9s lie far outside the rectangle, so an output left unwritten fails.
  float x = 9, y = 9;
  billboard.CalculateAutoLabelPosition(45, GetParam().angle, &x, &y);
  EXPECT_NEAR(GetParam().x, x, 1e-4);
  EXPECT_NEAR(GetParam().y, y, 1e-4);
}

// Up to 45 degrees the anchor stays on the right edge at a height of 0.5 * sin(angle): 30 gives
// 0.25 and 45 gives 0.35355. At 60 it is on the top edge, at x = 0.5 * cos(60) = 0.25. The angle
// is not wrapped into 0 to 360 first: -90 is expected at a corner, not where 270 lies.
INSTANTIATE_TEST_SUITE_P(Angles, LabelAnchorTest,
                         ::testing::Values(AnchorCase{0, 0.5f, 0}, AnchorCase{30, 0.5f, 0.25f},
                                           AnchorCase{45, 0.5f, 0.35355f}, AnchorCase{60, 0.25f, 0.5f},
                                           AnchorCase{90, 0, 0.5f}, AnchorCase{135, -0.5f, 0.35355f},
                                           AnchorCase{180, -0.5f, 0}, AnchorCase{225, -0.5f, -0.35355f},
                                           AnchorCase{270, 0, -0.5f}, AnchorCase{315, 0.5f, -0.35355f},
                                           AnchorCase{-90, 0.5f, -0.5f}));

TEST_F(RenderTest, ManualAnchorsKeepTheirRadiusForTheInitialWidth) {
  RenderLabeledBillboard billboard(1);
  billboard.SetSize(2, 2);
  // The first size counts as the initial one, so the second only changes the current size. A
  // radius of 2 at angle 0 gives 2 / 2 = 1, where dividing by the current width of 4 would give
  // 0.5.
  billboard.SetSize(4, 2);
  float x = 0, y = 0;
  billboard.CalculateManualLabelPosition(0, 2, &x, &y);
  EXPECT_NEAR(1, x, 1e-5);
  EXPECT_NEAR(0, y, 1e-5);
  billboard.CalculateManualLabelPosition(30, 2, &x, &y);
  EXPECT_NEAR(0.866, x, 1e-3);
  EXPECT_NEAR(1.0, y, 1e-5);
}

class RenderLabeledBillboardTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    font = std::make_unique<BillboardFont>();
    // A negative height asks GDI for the height of the characters themselves, without the internal
    // leading of the cell.
    hFont = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
    font->SetFont(hFont);
    billboard = std::make_unique<RenderLabeledBillboard>(5);
    billboard->SetCentroidLocation(Geopunctus(0, 0, 0), false);
    billboard->SetSize(0.02f, 0.02f);
    halvo::RenderMaterial blue;
    blue.SetColor1RGB(0, 0, 1);
    blue.SetColor2RGB(0, 0, 1);
    // The blue rectangle and the yellow text share no colour channel, which is what lets LabelInk
    // count text pixels even where the two touch.
    billboard->SetRenderMaterial(blue);
    billboard->SetFont(font.get());
    billboard->SetFontRGB(1, 1, 0);
  }
  // Released in the reverse of the order they were made: the billboard refers to the font by plain
  // pointer, and the font was given the GDI handle. All three go before the base class tears down
  // its own set-up.
  void TearDown() override {
    billboard.reset();
    font.reset();
    DeleteObject(hFont);
    RenderTest::TearDown();
  }
  // No group is there to open the billboard pass, so the test brackets the call itself.
  void Draw() {
    RenderBillboard::PreRender();
    billboard->Render(View());
    RenderBillboard::PostRender();
  }
  // The yellow label pixels: how many, and their box.
  struct Ink {
    // With no ink the box stays inverted, left at kSize and right at -1, and most one-sided bounds
    // in the tests would hold. That is why they check the count as well.
    int count = 0, left = kSize, right = -1, top = kSize, bottom = -1;
  };
  Ink LabelInk() const {
    Ink ink;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Rgba p = Pixel(x, y);
        // Full yellow passes, blue fails for want of red and green, and white fails on its blue.
        // Smoothed edge pixels that are half background or more drop out, so the box may be
        // slightly tighter than the glyphs.
        if (p[0] > 128 && p[1] > 128 && p[2] < 100) {
          ++ink.count;
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
        }
      }
    return ink;
  }
  std::unique_ptr<BillboardFont> font;
  HFONT hFont = 0;
  std::unique_ptr<RenderLabeledBillboard> billboard;
};

TEST_F(RenderLabeledBillboardTest, LabelsShowTheirGlyphsBesideTheRectangle) {
  billboard->AddLabel(Label{L"T1", 0, RenderLabeledBillboard::LEFT, true, 0, false});
  Draw();
  Dump("labelled-billboard");
  const Ink ink = LabelInk();
  // The rectangle spans 104..152; the label starts at its right edge, about a fifth of it high.
  EXPECT_GT(ink.count, 20);
  EXPECT_GE(ink.left, 151);
  EXPECT_LE(ink.right, 172);
  // The anchor at angle 0 is at half height, row 128, and the text stands on it: about ten rows
  // upwards from there, with a little slack at either end.
  EXPECT_GE(ink.top, 117);
  EXPECT_LE(ink.bottom, 129);
}

TEST_F(RenderLabeledBillboardTest, ARightAlignedLabelEndsAtItsAnchor) {
  billboard->AddLabel(Label{L"Q", 180, RenderLabeledBillboard::RIGHT, true, 0, false});
  Draw();
  const Ink ink = LabelInk();
  EXPECT_GT(ink.count, 10);
  // The anchor at 180 degrees is on the left edge, column 104, so right-aligned text must end
  // there, give or take a pixel, and extend to the left.
  EXPECT_LE(ink.right, 105);
  EXPECT_GE(ink.left, 90);
}

TEST_F(RenderLabeledBillboardTest, ALabelBelowTheRectangleHangsBelowItsAnchor) {
  billboard->AddLabel(Label{L"H", 270, RenderLabeledBillboard::CENTER, true, 0, false});
  font->SetVerticalAlignment(halvo::FontBase::CENTER);
  Draw();
  const Ink ink = LabelInk();
  EXPECT_GT(ink.count, 10);
  EXPECT_GE(ink.top, 152);
  // The font belongs to the caller and may serve other billboards, so whatever alignment the
  // labels need while being drawn, the caller's own must be back afterwards.
  EXPECT_EQ(halvo::FontBase::CENTER, font->GetVerticalAlignment());
}

// The size given in the set-up is the initial one. Setting it again leaves the label list valid, a
// width of 0.03 drops it, and the next draw compiles it anew.
TEST_F(RenderLabeledBillboardTest, TheLabelListIsRebuiltWhenTheSizeLeavesTheInitialOne) {
  billboard->AddLabel(Label{L"A", 0, RenderLabeledBillboard::LEFT, true, 0, false});
  Draw();
  EXPECT_TRUE(billboard->HasValidLabelDisplayList());
  billboard->SetSize(0.02f, 0.02f);
  EXPECT_TRUE(billboard->HasValidLabelDisplayList());
  billboard->SetSize(0.03f, 0.02f);
  EXPECT_FALSE(billboard->HasValidLabelDisplayList());
  Draw();
  EXPECT_TRUE(billboard->HasValidLabelDisplayList());
}

TEST_F(RenderLabeledBillboardTest, DisabledLabelsOrNoFontDrawOnlyTheBillboard) {
  billboard->AddLabel(Label{L"T1", 0, RenderLabeledBillboard::LEFT, true, 0, false});
  billboard->SetEnableLabels(false);
  Draw();
  EXPECT_EQ(0, LabelInk().count);
  // Blue at the centre shows that the rectangle itself was still drawn, so the absence of ink is
  // due to the labels alone.
  EXPECT_TRUE(Near({0, 0, 255, 255}, Pixel(128, 128)));
  RenderLabeledBillboard bare(6);
  bare.SetCentroidLocation(Geopunctus(0, 0, 0), false);
  bare.SetSize(0.02f, 0.02f);
  bare.AddLabel(Label{L"T1", 0, RenderLabeledBillboard::LEFT, true, 0, false});
  // Without this the frame would still hold the first billboard's picture, and the count would not
  // speak for the second one.
  ClearFrame();
  RenderBillboard::PreRender();
  bare.Render(View());
  RenderBillboard::PostRender();
  EXPECT_EQ(0, LabelInk().count);
  // Without a font no label list is even created, so there is none to call or to free.
  EXPECT_FALSE(glIsList(bare.GetLabelDisplayList()));
}

// Both labels are added with the same flags and differ in text and angle; after drawing, the one
// in Hebrew letters is marked right-to-left and the Latin one is not.
TEST_F(RenderLabeledBillboardTest, RightToLeftLabelsAreFoundFromTheirScript) {
  billboard->AddLabel(Label{L"\x05D0\x05D1", 0, RenderLabeledBillboard::LEFT, true, 0, false});
  billboard->AddLabel(Label{L"AB", 90, RenderLabeledBillboard::LEFT, true, 0, false});
  Draw();
  EXPECT_TRUE(billboard->GetLabels()[0].RightToLeft);
  EXPECT_FALSE(billboard->GetLabels()[1].RightToLeft);
}

}  // namespace
}  // namespace scene3dtest
