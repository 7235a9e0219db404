// A group's billboards drawn in a frame are batched: the pixels match those of the same billboards drawn one
// by one (rectangles, turned ones, translucent ones, labels as pictures of their texts or in the font's
// glyphs, callouts, a sensor, and the ones a batch leaves to themselves: marked as selected, untextured;
// rectangles drawn only where their symbol's ink is; billboards across the frame's edges), in a later frame
// from another view, after a billboard changed or was labelled anew and after the billboards were replaced by
// others of the same picture, and the GL state is left as found.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "scene3d/imaging/TextureInk.h"
#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderGroup.h"
#include "scene3d/renderables/RenderLabeledBillboard.h"
#include "scene3d/textures/TextureAtlas.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::BillboardFont;
using halvo::Geopunctus;
using halvo::RenderBillboard;
using halvo::RenderEllipsoid;
using halvo::RenderGroup;
using halvo::RenderLabeledBillboard;
using halvo::RenderMaterial;
using Label = RenderLabeledBillboard::Label;

const Rgba kRed{230, 40, 40, 255}, kGreen{40, 200, 60, 255}, kMagenta{255, 0, 255, 255};

// A square texture of the colour with its corners clear, as a symbol's picture on its transparency colour.
std::vector<unsigned char> Picture(const Rgba& colour) {
  std::vector<unsigned char> rgba(16 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if ((x < 3 || x > 12) && (y < 3 || y > 12)) continue;
      unsigned char* p = &rgba[(static_cast<size_t>(y) * 16 + x) * 4];
      p[0] = static_cast<unsigned char>(colour[0]);
      p[1] = static_cast<unsigned char>(colour[1]);
      p[2] = static_cast<unsigned char>(colour[2]);
      p[3] = 255;
    }
  return rgba;
}

class BillboardBatchTest : public RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    LookDownAt(0, 0, 1.2);
    hFont = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
    font = std::make_unique<BillboardFont>();
    font->SetFont(hFont);
    red = MakeTexture(16, 16, Picture(kRed));
    green = MakeTexture(16, 16, Picture(kGreen));
    group = std::make_unique<RenderGroup>(7);
  }
  void TearDown() override {
    group.reset();
    font.reset();
    DeleteObject(hFont);
    // Their ink, when a test gave them some, is forgotten with them.
    DeleteKeyedTexture(red);
    DeleteKeyedTexture(green);
    RenderTest::TearDown();
  }
  RenderLabeledBillboard* Add(float lat, float lon, GLuint texture, std::vector<Label> labels = {}) {
    auto* billboard = new RenderLabeledBillboard(1);
    billboard->SetCentroidLocation(Geopunctus(lat, lon, 0), false);
    billboard->SetSize(0.03f, 0.03f);
    RenderMaterial material;
    material.SetColor1RGB(0.2f, 0.3f, 1);
    material.SetColor2RGB(0.2f, 0.3f, 1);
    if (texture) material.SetTexture(texture);
    billboard->SetRenderMaterial(material);
    billboard->SetFont(font.get());
    billboard->SetFontRGB(1, 1, 0);
    for (const Label& label : labels) billboard->AddLabel(label);
    group->AddGraphic(billboard);
    return billboard;
  }
  // Every kind of billboard the scene puts in a group.
  void AddEveryKind() {
    Add(1.6f, -1.7f, red, {Label{L"AB", 0, RenderLabeledBillboard::LEFT, true, 0, false},
                           Label{L"Q", 180, RenderLabeledBillboard::RIGHT, true, 0, false}});
    RenderLabeledBillboard* called =
        Add(1.6f, 1.7f, green, {Label{L"Mg", 270, RenderLabeledBillboard::CENTER, true, 0, false}});
    called->SetEnableCallout(true);
    called->SetCalloutRGB(1, 0, 1);
    called->SetCalloutWidth(3);
    called->SetCalloutLocation(Geopunctus(1.6f, 0.3f, 0));
    Add(0.0f, -1.7f, red, {Label{L"T", 90, RenderLabeledBillboard::CENTER, true, 0, false}})->SetHeading(30, false);
    Add(0.0f, 1.7f, green)->SetAlpha(0.5f);
    RenderLabeledBillboard* marked =
        Add(-1.7f, -1.7f, red, {Label{L"S", 0, RenderLabeledBillboard::LEFT, true, 0, false}});
    marked->SetSelected(true);
    marked->SetSelectOverlay();
    Add(-1.7f, 0.0f, 0, {Label{L"U", 0, RenderLabeledBillboard::LEFT, true, 0, false}});
    RenderLabeledBillboard* sensed = Add(-1.7f, 1.7f, green);
    auto* sensor = new RenderEllipsoid(1);
    sensor->SetOption(RenderEllipsoid::kFillOnly);
    sensor->SetCentroidLocation(Geopunctus(0.0f, 0.0f, 0), false);
    sensor->SetSize(0.006f, 0.006f, 0.006f);
    sensor->SetRenderMaterial([] {
      RenderMaterial white;
      white.SetColor1RGB(1, 1, 1);
      white.SetColor2RGB(1, 1, 1);
      return white;
    }());
    sensed->SetSensorEllipsoid(sensor);
  }
  std::vector<GLubyte> Frame() const {
    std::vector<GLubyte> pixels(kSize * kSize * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  // The frame of the group drawn as a scene draws it, and of its billboards drawn one by one.
  void DrawBothWays(std::vector<GLubyte>* batched, std::vector<GLubyte>* single) {
    ClearFrame();
    group->Render(View());
    Dump("batched-billboards");
    *batched = Frame();
    ClearFrame();
    RenderBillboard::PreRender();
    for (halvo::GraphicBase* child : group->GetBillboardGraphics()) child->Render(View());
    RenderBillboard::PostRender();
    Dump("single-billboards");
    *single = Frame();
  }
  void LookAgainAt(float lat, float lon, double distance) { LookDownAt(lat, lon, distance); }
  // The red texture drawn again under its name, from a picture of its colour inked where `inkFromTop` says
  // (x, y with rows from the top) and clear elsewhere, its ink recorded: as a symbol's texture made again is
  // given the name of the one it replaces by a driver that gives freed names again.
  void Reink(const std::function<bool(int, int)>& inkFromTop) {
    std::vector<unsigned char> rgba(16 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (inkFromTop(x, y))
          std::copy_n(std::array<unsigned char, 4>{230, 40, 40, 255}.data(), 4, &rgba[((15 - y) * 16 + x) * 4]);
    glBindTexture(GL_TEXTURE_2D, red);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    halvo::TextureInk::Record(red, halvo::TextureInk::Of(rgba.data(), 16, 16));
  }
  // The red texture inked in the middle (columns and rows from the top 5 to 10) and drawn, then inked from
  // column `left` to `right` and row `top` to `bottom`.
  void GrowInk(int left, int right, int top, int bottom) {
    Reink([](int x, int y) { return x >= 5 && x <= 10 && y >= 5 && y <= 10; });
    group->Render(View());
    Reink([=](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; });
  }

  HFONT hFont = 0;
  std::unique_ptr<BillboardFont> font;
  GLuint red = 0, green = 0;
  std::unique_ptr<RenderGroup> group;
};

int Count(const std::vector<GLubyte>& frame, const std::function<bool(const GLubyte*)>& test) {
  int count = 0;
  for (size_t i = 0; i < frame.size(); i += 4) count += test(&frame[i]) ? 1 : 0;
  return count;
}

using PixelTest = std::function<bool(const GLubyte*)>;

PixelTest NearColour(const Rgba& colour) {
  return [colour](const GLubyte* p) {
    return std::abs(p[0] - colour[0]) < 24 && std::abs(p[1] - colour[1]) < 24 && std::abs(p[2] - colour[2]) < 24;
  };
}

bool Yellow(const GLubyte* p) { return p[0] > 128 && p[1] > 128 && p[2] < 100; }

// Of each kind of pixel, about as many batched as one by one (within the share).
void ExpectAlike(const std::vector<GLubyte>& single, const std::vector<GLubyte>& batched,
                 const std::vector<std::tuple<const char*, PixelTest, double>>& kinds) {
  for (const auto& [name, test, share] : kinds) {
    const int expected = Count(single, test), found = Count(batched, test);
    EXPECT_GT(expected, 20) << name;
    EXPECT_NEAR(expected, found, expected * share + 4) << name;
  }
}

TEST_F(BillboardBatchTest, AGroupDrawsThePixelsOfItsBillboardsDrawnOneByOne) {
  AddEveryKind();
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  auto white = [](const GLubyte* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const int drawn = Count(single, [](const GLubyte* p) { return p[0] + p[1] + p[2] > 30; });
  ASSERT_GT(drawn, 3000);
  ExpectAlike(single, batched,
              {{"red rectangles", NearColour(kRed), 0.02}, {"green rectangles", NearColour(kGreen), 0.02},
               {"callout", NearColour(kMagenta), 0.1}, {"sensor", white, 0.05}, {"labels", Yellow, 0.35}});
  // Apart from the glyphs' edges, the same pixels.
  int differing = 0;
  for (size_t i = 0; i < single.size(); i += 4)
    if (std::abs(single[i] - batched[i]) > 64 || std::abs(single[i + 1] - batched[i + 1]) > 64 ||
        std::abs(single[i + 2] - batched[i + 2]) > 64)
      ++differing;
  EXPECT_LT(differing, drawn / 20);
}

// A billboard about square and facing the viewer is drawn as a point, which the renderer draws at most 255
// pixels large: one 400 pixels large, of a frame that shows part of a larger view, is drawn whole.
TEST_F(BillboardBatchTest, ABillboardLargerThanTheLargestPointIsDrawnWhole) {
  // The frame shows the middle of a view 1024 pixels square, in which the billboard stands 88 pixels left of
  // the middle (about 9,555 pixels to a GL unit at the ground, 0.2 below the eye).
  glViewport(-384, -384, 1024, 1024);
  Add(0, -0.53f, red)->SetSize(0.042f, 0.042f);
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  glViewport(0, 0, kSize, kSize);
  ASSERT_GT(Count(single, NearColour(kRed)), 40000);
  ExpectAlike(single, batched, {{"red rectangle", NearColour(kRed), 0.02}});
}

// A unit's labels stand on a billboard of their own at its picture's place, of a clear picture and with the
// same callout: the batch draws that callout once, and the callouts of other colours or places from the same
// place as they are.
TEST_F(BillboardBatchTest, CalloutsFromOnePlaceAreDrawnAsOneByOne) {
  auto callout = [](RenderLabeledBillboard* billboard, float r, float g, float b, float lat, float lon) {
    billboard->SetEnableCallout(true);
    billboard->SetCalloutRGB(r, g, b);
    billboard->SetCalloutWidth(3);
    billboard->SetCalloutLocation(Geopunctus(lat, lon, 0));
  };
  callout(Add(0.5f, 0, red), 1, 0, 1, 0, -1.6f);
  const GLuint clear = MakeTexture(16, 16, std::vector<unsigned char>(16 * 16 * 4, 0));
  RenderLabeledBillboard* labels = Add(0.5f, 0, clear);
  labels->SetSize(0.02f, 0.02f);
  callout(labels, 1, 0, 1, 0, -1.6f);
  callout(Add(0.5f, 0, red), 0.16f, 0.78f, 0.24f, -1.6f, 0);
  callout(Add(0.5f, 0, red), 1, 0, 1, 0, 1.6f);
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  ExpectAlike(single, batched,
              {{"magenta callouts", NearColour(kMagenta), 0.05}, {"green callout", NearColour(kGreen), 0.05}});
  // Both magenta callouts, to the left and to the right.
  auto magentaBeside = [&](const std::vector<GLubyte>& frame, bool left) {
    return Count(frame, [&](const GLubyte* p) {
      const size_t x = static_cast<size_t>(p - frame.data()) / 4 % kSize;
      return NearColour(kMagenta)(p) && (left ? x < kSize / 2 - 20 : x > kSize / 2 + 20);
    });
  };
  EXPECT_GT(magentaBeside(batched, true), 20);
  EXPECT_GT(magentaBeside(batched, false), 20);
  group.reset();
  glDeleteTextures(1, &clear);
}

TEST_F(BillboardBatchTest, TheLabelsOfABatchStandWhereTheirGlyphsWould) {
  Add(0, 0, red, {Label{L"W", 0, RenderLabeledBillboard::LEFT, true, 0, false},
                  Label{L"Ki", 270, RenderLabeledBillboard::CENTER, true, 0, false},
                  Label{L"j", 180, RenderLabeledBillboard::RIGHT, true, 0, false}});
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  // The box of the label pixels, left, right, top and bottom rows.
  auto box = [](const std::vector<GLubyte>& frame) {
    std::array<int, 4> b{kSize, -1, kSize, -1};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const GLubyte* p = &frame[(static_cast<size_t>(y) * kSize + x) * 4];
        if (p[0] <= 128 || p[1] <= 128 || p[2] >= 100) continue;
        b = {std::min(b[0], x), std::max(b[1], x), std::min(b[2], y), std::max(b[3], y)};
      }
    return b;
  };
  const auto expected = box(single), found = box(batched);
  ASSERT_GE(expected[1], 0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], found[i], 2) << i;
}

// Of the label pixels in the rows (from the bottom): their box (left, right, top and bottom), how many, and
// how much ink they show (yellow over blue).
struct LabelInk {
  std::array<int, 4> box{RenderTest::kSize, -1, RenderTest::kSize, -1};
  int count = 0;
  double ink = 0;
};

LabelInk LabelInkOf(const std::vector<GLubyte>& frame, int fromRow = 0, int toRow = RenderTest::kSize) {
  LabelInk ink;
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < RenderTest::kSize; ++x) {
      const GLubyte* p = &frame[(static_cast<size_t>(y) * RenderTest::kSize + x) * 4];
      if (p[2] < 100) ink.ink += std::max(0, std::min(p[0], p[1]) - p[2]);
      if (!Yellow(p)) continue;
      ink.box = {std::min(ink.box[0], x), std::max(ink.box[1], x), std::min(ink.box[2], y), std::max(ink.box[3], y)};
      ++ink.count;
    }
  return ink;
}

void ExpectInkAlike(const LabelInk& expected, const LabelInk& found, double share, const std::string& what) {
  ASSERT_GT(expected.count, 8) << what;
  EXPECT_NEAR(expected.ink, found.ink, expected.ink * share) << what;
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected.box[i], found.box[i], 2) << what << ", side " << i;
}

Label LeftLabel(const wchar_t* text) { return Label{text, 0, RenderLabeledBillboard::LEFT, true, 0, false}; }

// Takes every picture of the font's labels at every resolution, long texts and then short ones for the room
// the long ones leave, so that its labels are drawn in their glyphs.
std::vector<BillboardFont::LabelQuad> TakeEveryPicture(BillboardFont& font) {
  std::vector<BillboardFont::LabelQuad> held;
  BillboardFont::LabelQuad label;
  std::wstring text;
  int made = 0;
  for (int step = halvo::LabelAtlas::kSteps - 1; step >= 0; --step)
    for (const size_t length : {30, 1})
      while (made < 100000 && font.LayOutLabel((text = std::wstring(length, L'W') + std::to_wstring(made++)).c_str(),
                                               0, 0, BillboardFont::ALIGN_LEFT, false, step, &label))
        held.push_back(label);
  return held;
}

// How crisp a label is beside its glyphs drawn from their outlines (in the rows, from the bottom): of the
// outlines' pixels inside their strokes (the four beside each drawn too), the share the label inks nearly
// fully, and the pixels it inks in part for each pixel of the outlines' edges.
struct Crispness {
  int cores = 0;
  double fullAtCores = 0;
  double partialPerEdge = 0;
};

Crispness CrispnessOf(const std::vector<GLubyte>& outlines, const std::vector<GLubyte>& label, int fromRow,
                      int toRow) {
  auto at = [](const std::vector<GLubyte>& frame, int x, int y) {
    return &frame[(static_cast<size_t>(y) * RenderTest::kSize + x) * 4];
  };
  auto ink = [&](int x, int y) {
    const GLubyte* p = at(label, x, y);
    return std::max(0, std::min(p[0], p[1]) - p[2]) / 255.0;
  };
  Crispness crisp;
  int full = 0, edges = 0, partial = 0;
  for (int y = std::max(1, fromRow); y < std::min(toRow, RenderTest::kSize - 1); ++y)
    for (int x = 1; x < RenderTest::kSize - 1; ++x) {
      const double shown = ink(x, y);
      partial += shown > 0.15 && shown < 0.85;
      if (!Yellow(at(outlines, x, y))) continue;
      const bool core = Yellow(at(outlines, x - 1, y)) && Yellow(at(outlines, x + 1, y)) &&
                        Yellow(at(outlines, x, y - 1)) && Yellow(at(outlines, x, y + 1));
      edges += !core;
      crisp.cores += core;
      full += core && shown >= 0.85;
    }
  crisp.fullAtCores = crisp.cores ? static_cast<double>(full) / crisp.cores : 0;
  crisp.partialPerEdge = edges ? static_cast<double>(partial) / edges : 0;
  return crisp;
}

// A label is drawn as one quad of a picture of its text, which looks as its glyphs' quads did at every size
// the label is shown at: small, as a map's labels, and large, as a point graphic's text; stands where its
// glyphs drawn from their outlines stand and is as crisp as they are: inked fully inside its strokes, its edges
// a pixel wide.
struct LabelSize {
  float side;      // of the billboards
  float lat, lon;  // of the first billboard, its label right of it; the second's label left of it, mirrored
};

class BillboardLabelSizeTest : public BillboardBatchTest, public ::testing::WithParamInterface<LabelSize> {};

TEST_P(BillboardLabelSizeTest, ALabelsPictureLooksAsItsGlyphs) {
  const LabelSize size = GetParam();
  LookAgainAt(0, 0, 1.4);
  Add(size.lat, -size.lon, red, {LeftLabel(L"3-45 ARMD")});
  Add(-size.lat, size.lon, green, {Label{L"Bgq", 180, RenderLabeledBillboard::RIGHT, true, 0, false}});
  for (halvo::GraphicBase* child : group->GetBillboardGraphics())
    static_cast<RenderBillboard*>(child)->SetSize(size.side, size.side);
  std::vector<GLubyte> pictures, single;
  DrawBothWays(&pictures, &single);
  EXPECT_EQ(2u, font->Labels()->PictureCount());
  BillboardFont full;
  full.SetFont(hFont);
  const std::vector<BillboardFont::LabelQuad> held = TakeEveryPicture(full);
  for (halvo::GraphicBase* child : group->GetBillboardGraphics())
    static_cast<RenderLabeledBillboard*>(child)->SetFont(&full);
  ClearFrame();
  group->Render(View());
  const std::vector<GLubyte> glyphs = Frame();
  for (const auto& [from, to] : {std::pair{0, kSize / 2}, std::pair{kSize / 2, kSize}}) {
    ExpectInkAlike(LabelInkOf(glyphs, from, to), LabelInkOf(pictures, from, to), 0.1, "as the glyphs");
    const LabelInk outlines = LabelInkOf(single, from, to), found = LabelInkOf(pictures, from, to);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(outlines.box[i], found.box[i], 3) << "as the outlines, side " << i;
    // Strokes a few pixels wide have insides to ink fully.
    const Crispness crisp = CrispnessOf(single, pictures, from, to);
    if (size.side < 0.1f) continue;
    ASSERT_GT(crisp.cores, 100) << from;
    EXPECT_GT(crisp.fullAtCores, 0.9) << from;
    EXPECT_LT(crisp.partialPerEdge, 1.3) << from;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BillboardLabelSizeTest,
                         ::testing::Values(LabelSize{0.03f, 2.5f, 3.5f}, LabelSize{0.06f, 2.5f, 3.5f},
                                           LabelSize{0.09f, 2.5f, 3.5f}, LabelSize{0.2f, 2.0f, 10.9f}));

// A billboard made again with other labels (as the scene makes it when its labels change) shows its new text
// as a group drawn from the start with that text shows it; labels of one text share a picture, let go with
// the last of them, and a text that finds no room in the full pictures is drawn in its glyphs.
TEST_F(BillboardBatchTest, ABillboardLabelledAnewShowsItsNewText) {
  Add(1.0f, -1.4f, red, {LeftLabel(L"NE 12")});
  Add(-1.0f, -1.4f, green, {LeftLabel(L"NE 12")});
  ClearFrame();
  group->Render(View());
  const std::vector<GLubyte> before = Frame();
  EXPECT_EQ(1u, font->Labels()->PictureCount());
  group->ClearGraphics();
  EXPECT_EQ(0u, font->Labels()->PictureCount());
  Add(1.0f, -1.3f, red, {LeftLabel(L"SW 47")});
  Add(-1.0f, -1.3f, green, {LeftLabel(L"NE 12")});
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  EXPECT_EQ(2u, font->Labels()->PictureCount());
  // Rows from the bottom: the first billboard's label stands in the upper half.
  const LabelInk was = LabelInkOf(before, kSize / 2), is = LabelInkOf(batched, kSize / 2),
                 drawn = LabelInkOf(single, kSize / 2);
  ASSERT_GT(drawn.count, 20);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(drawn.box[i], is.box[i], 2) << i;
  // Each label shows its own text: its pixels are those of its glyphs drawn from their outlines, but for
  // their edges.
  for (const auto& [from, to] : {std::pair{0, kSize / 2}, std::pair{kSize / 2, kSize}}) {
    int misplaced = 0;
    for (size_t i = static_cast<size_t>(from) * kSize * 4; i < static_cast<size_t>(to) * kSize * 4; i += 4)
      misplaced += Yellow(&single[i]) != Yellow(&batched[i]);
    EXPECT_LT(misplaced, LabelInkOf(single, from, to).count / 2) << from;
  }
  int changed = 0;
  for (size_t i = before.size() / 2; i < before.size(); i += 4) changed += Yellow(&before[i]) != Yellow(&batched[i]);
  EXPECT_GT(changed, was.count / 3);
  // The same label pixels as a font that never showed the old text.
  BillboardFont fresh;
  fresh.SetFont(hFont);
  for (halvo::GraphicBase* child : group->GetBillboardGraphics())
    static_cast<RenderLabeledBillboard*>(child)->SetFont(&fresh);
  ClearFrame();
  group->Render(View());
  const std::vector<GLubyte> afresh = Frame();
  int differing = 0;
  for (size_t i = 0; i < afresh.size(); i += 4) differing += Yellow(&afresh[i]) != Yellow(&batched[i]);
  EXPECT_LE(differing, 2);
  group->ClearGraphics();

  // With every picture taken, a new text is drawn in its glyphs; let go, their room is taken again.
  std::vector<BillboardFont::LabelQuad> held = TakeEveryPicture(*font);
  EXPECT_EQ(static_cast<size_t>(halvo::LabelAtlas::kMostPages), font->Labels()->PageCount());
  Add(1.0f, -1.3f, red, {LeftLabel(L"SW 47")});
  DrawBothWays(&batched, &single);
  ExpectInkAlike(is, LabelInkOf(batched, kSize / 2), 0.1, "in its glyphs");
  held.clear();
  BillboardFont::LabelQuad label;
  EXPECT_TRUE(font->LayOutLabel(L"Q", 0, 0, BillboardFont::ALIGN_LEFT, false, halvo::LabelAtlas::kDefaultStep, &label));
  EXPECT_EQ(static_cast<size_t>(halvo::LabelAtlas::kMostPages), font->Labels()->PageCount());
}

// What stands across the frame's edges is drawn as the billboards drawn one by one draw it; what lies beyond
// them is left out, but for the label of a billboard beyond the edge that reaches into the frame.
TEST_F(BillboardBatchTest, WhatReachesIntoTheViewIsDrawnWhatLiesBeyondItIsLeftOut) {
  const Label longLabel{L"WWWWWWWW", 180, RenderLabeledBillboard::RIGHT, true, 0, false};
  const Label shortLabel{L"W", 0, RenderLabeledBillboard::LEFT, true, 0, false};
  Add(0, 3.6f, red, {shortLabel});   // across the right edge, its centre beyond
  Add(0, -3.1f, green, {shortLabel});  // across the left edge
  Add(3.6f, 0, red);                  // across the top edge, its centre beyond
  Add(-3.0f, 0.8f, green, {shortLabel});  // across the bottom edge
  Add(1.0f, 4.6f, green, {longLabel});  // beyond the right edge, its label reaching in
  Add(0, 8.0f, red, {shortLabel});    // well beyond
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  ExpectAlike(single, batched,
              {{"red rectangles", NearColour(kRed), 0.02}, {"green rectangles", NearColour(kGreen), 0.02},
               {"labels", Yellow, 0.35}});
  // The long label alone reaches into the upper right quarter (rows from the bottom).
  int labelAtTheRight = 0;
  for (int x = kSize * 3 / 4 - 20; x < kSize * 3 / 4; ++x)
    for (int y = kSize / 2; y < kSize; ++y) labelAtTheRight += Yellow(&batched[(static_cast<size_t>(y) * kSize + x) * 4]);
  EXPECT_GT(labelAtTheRight, 5);
}

// Of a texture made from a symbol's picture the batch draws only the part its ink can show (TextureInk):
// magnified five times, so that the filtered fringe of the ink spans pixels, turned, and inked across an edge
// that the texture repeats, the pixels of the rectangles drawn whole.
TEST_F(BillboardBatchTest, ARectangleDrawsOnlyItsInkWithThePixelsOfTheWhole) {
  auto block = [](int left, int right, int top, int bottom) {
    return [=](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  };
  const GLuint diamond = MakeKeyedTexture(16, [](int x, int y) { return std::abs(x - 8) + std::abs(y - 9) <= 4; }, kRed);
  const GLuint edge = MakeKeyedTexture(16, block(9, 15, 5, 10), kGreen);
  const GLuint thin = MakeKeyedTexture(16, block(7, 7, 3, 12), {40, 60, 230, 255});
  Add(1.2f, -1.2f, diamond);
  Add(1.2f, 1.2f, edge);
  Add(-1.2f, -1.2f, thin)->SetHeading(35, false);
  Add(-1.2f, 1.2f, diamond)->SetHeading(90, false);
  Add(0, 0, edge)->SetHeading(200, false);
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  int drawn = 0, differing = 0;
  for (size_t i = 0; i < single.size(); i += 4) {
    drawn += single[i] + single[i + 1] + single[i + 2] > 0;
    differing += std::abs(single[i] - batched[i]) > 2 || std::abs(single[i + 1] - batched[i + 1]) > 2 ||
                 std::abs(single[i + 2] - batched[i + 2]) > 2;
  }
  group.reset();
  for (GLuint texture : {diamond, edge, thin}) DeleteKeyedTexture(texture);
  EXPECT_GT(drawn, 1500);
  EXPECT_EQ(0, differing);
}

// A group builds its batch once and draws it in every view as its billboards drawn one by one; a billboard
// moved, resized, turned, hidden, made translucent, relabelled, recoloured, set to stand over the others, its
// callout moved, one added, all replaced, its labels shown larger or its texture's ink changed on any side
// builds it again at the next frame.
struct BatchChange {
  const char* name;
  std::function<void(BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard* called)> change;
  unsigned builds;  // of the batch after the change and the frames drawn since
};

class BillboardBatchChangeTest : public BillboardBatchTest, public ::testing::WithParamInterface<BatchChange> {};

TEST_P(BillboardBatchChangeTest, TheNextFrameDrawsWhatChangedAsTheBillboardsDrawnOneByOne) {
  RenderLabeledBillboard* first =
      Add(1.2f, -1.2f, red, {Label{L"AB", 0, RenderLabeledBillboard::LEFT, true, 0, false}});
  RenderLabeledBillboard* called =
      Add(-1.2f, 1.2f, green, {Label{L"Mg", 270, RenderLabeledBillboard::CENTER, true, 0, false}});
  called->SetEnableCallout(true);
  called->SetCalloutRGB(1, 0, 1);
  called->SetCalloutWidth(3);
  called->SetCalloutLocation(Geopunctus(-1.2f, 0.2f, 0));
  Add(-1.2f, -1.2f, red);
  ClearFrame();
  group->Render(View());
  group->Render(View());
  GetParam().change(*this, first, called);
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  ClearFrame();
  group->Render(View());
  EXPECT_EQ(GetParam().builds, group->GetBatchBuilds());
  int drawn = 0, differing = 0;
  for (size_t i = 0; i < single.size(); i += 4) {
    drawn += single[i] + single[i + 1] + single[i + 2] > 30;
    differing += std::abs(single[i] - batched[i]) > 64 || std::abs(single[i + 1] - batched[i + 1]) > 64 ||
                 std::abs(single[i + 2] - batched[i + 2]) > 64;
  }
  EXPECT_GT(drawn, 1000);
  EXPECT_LT(differing, drawn / 20);
  auto cyan = [](const GLubyte* p) { return p[0] < 100 && p[1] > 128 && p[2] > 128; };
  for (const auto& [name, test, share] : std::vector<std::tuple<const char*, PixelTest, double>>{
           {"red rectangles", NearColour(kRed), 0.02}, {"green rectangles", NearColour(kGreen), 0.02},
           {"callout", NearColour(kMagenta), 0.1}, {"labels", Yellow, 0.2}, {"recoloured labels", cyan, 0.2}}) {
    const int expected = Count(single, test);
    if (expected > 20) {
      EXPECT_NEAR(expected, Count(batched, test), expected * share + 4) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BillboardBatchChangeTest,
    ::testing::Values(
        BatchChange{"Nothing", [](BillboardBatchTest&, RenderLabeledBillboard*, RenderLabeledBillboard*) {}, 1},
        BatchChange{"View",
                    [](BillboardBatchTest& test, RenderLabeledBillboard*, RenderLabeledBillboard*) {
                      test.LookAgainAt(0.8f, 0.6f, 1.19);
                    },
                    1},
        // Labels shown larger get pictures drawn larger, and keep them while shown a little smaller again.
        BatchChange{"Closer",
                    [](BillboardBatchTest& test, RenderLabeledBillboard*, RenderLabeledBillboard*) {
                      test.LookAgainAt(0.3f, -0.2f, 1.1);
                    },
                    2},
        BatchChange{"CloserAndBackALittle",
                    [](BillboardBatchTest& test, RenderLabeledBillboard*, RenderLabeledBillboard*) {
                      test.LookAgainAt(0, 0, 1.17);
                      test.group->Render(test.View());
                      test.LookAgainAt(0, 0, 1.185);
                    },
                    2},
        BatchChange{"Moved",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard*) {
                      first->SetCentroidLocation(Geopunctus(1.2f, 0.6f, 0), false);
                    },
                    2},
        BatchChange{"Resized",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard*) {
                      first->SetSize(0.05f, 0.02f);
                    },
                    2},
        BatchChange{"Turned",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard*) {
                      first->SetHeading(40, false);
                    },
                    2},
        BatchChange{"Hidden",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard*) {
                      first->SetVisible(false);
                    },
                    2},
        BatchChange{"Relabelled",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard*) {
                      first->AddLabel(Label{L"WWW", 180, RenderLabeledBillboard::RIGHT, true, 0, false});
                    },
                    2},
        BatchChange{"LabelsRecoloured",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard*) {
                      first->SetFontRGB(0, 1, 1);
                    },
                    2},
        BatchChange{"MadeTranslucent",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard* called) {
                      first->SetAlpha(0.4f);
                      called->SetAlpha(0.4f);
                    },
                    2},
        // The unlabelled billboard made translucent, drawn, and made more so: its depth writing as it was.
        BatchChange{"MadeMoreTranslucent",
                    [](BillboardBatchTest& test, RenderLabeledBillboard*, RenderLabeledBillboard*) {
                      halvo::GraphicBase* plain = test.group->GetBillboardGraphics().back();
                      plain->SetAlpha(0.8f);
                      test.group->Render(test.View());
                      plain->SetAlpha(0.4f);
                    },
                    3},
        // The red pictures' texture drawn again under its name with a smaller ink, and then with its ink
        // grown on one side: its new ink drawn whole.
        BatchChange{"InkGrownLeft", [](BillboardBatchTest& test, RenderLabeledBillboard*,
                                       RenderLabeledBillboard*) { test.GrowInk(1, 10, 5, 10); }, 3},
        BatchChange{"InkGrownRight", [](BillboardBatchTest& test, RenderLabeledBillboard*,
                                        RenderLabeledBillboard*) { test.GrowInk(5, 14, 5, 10); }, 3},
        BatchChange{"InkGrownUp", [](BillboardBatchTest& test, RenderLabeledBillboard*,
                                     RenderLabeledBillboard*) { test.GrowInk(5, 10, 1, 10); }, 3},
        BatchChange{"InkGrownDown", [](BillboardBatchTest& test, RenderLabeledBillboard*,
                                       RenderLabeledBillboard*) { test.GrowInk(5, 10, 5, 14); }, 3},
        // Set to stand over the others after it was batched: the batch takes it as it stands now.
        BatchChange{"MadeToStandOver",
                    [](BillboardBatchTest&, RenderLabeledBillboard* first, RenderLabeledBillboard*) {
                      first->SetStandsOver(true);
                    },
                    2},
        BatchChange{"CalloutMoved",
                    [](BillboardBatchTest&, RenderLabeledBillboard*, RenderLabeledBillboard* called) {
                      called->SetCalloutLocation(Geopunctus(0.4f, 1.2f, 0));
                    },
                    2},
        BatchChange{"Added",
                    [](BillboardBatchTest& test, RenderLabeledBillboard*, RenderLabeledBillboard*) {
                      test.Add(1.2f, 1.2f, test.green, {Label{L"K", 0, RenderLabeledBillboard::LEFT, true, 0, false}});
                    },
                    2},
        BatchChange{"Replaced",
                    [](BillboardBatchTest& test, RenderLabeledBillboard*, RenderLabeledBillboard*) {
                      test.group->ClearGraphics();
                      test.Add(0, 0, test.green);
                    },
                    2}),
    [](const ::testing::TestParamInfo<BatchChange>& info) { return std::string(info.param.name); });

// Billboards that replace a group's batched ones with the same picture (ClearGraphics, then Add) are drawn
// at the next frame as the same billboards drawn one by one, labelled or not, one or several.
struct Replacement {
  const char* name;
  enum {
    kKept,       // the picture's keyed texture kept
    kMadeAgain,  // deleted and made again from the picture (its name given again)
    kCell,       // its atlas cell let go and placed again (the page made again)
    kPlain,      // a texture of the test's own, its ink unrecorded
  } picture;
  bool labelled;
  int count;
};

class BillboardBatchReplaceTest : public BillboardBatchTest, public ::testing::WithParamInterface<Replacement> {
 public:
  void TearDown() override {
    group.reset();
    if (keyed) DeleteKeyedTexture(keyed);
    halvo::TextureAtlas::Release(&cell);
    BillboardBatchTest::TearDown();
  }
  // The picture's clear corners as the scene's symbols have them, on the transparency colour.
  static bool CornersClear(int x, int y) { return !((x < 3 || x > 12) && (y < 3 || y > 12)); }
  void MakePicture() {
    if (GetParam().picture == Replacement::kPlain) {
      keyed = 0;
    } else if (GetParam().picture == Replacement::kCell) {
      const std::vector<unsigned char> bgra = Picture({kRed[2], kRed[1], kRed[0], 255});
      ASSERT_TRUE(halvo::TextureAtlas::Place(bgra.data(), 16, &cell));
    } else {
      keyed = MakeKeyedTexture(16, CornersClear, kRed);
    }
  }
  void AddBillboards() {
    const float places[3][2] = {{1.2f, -1.2f}, {-1.2f, 1.2f}, {0, 0}};
    for (int i = 0; i < GetParam().count; ++i) {
      std::vector<Label> labels;
      if (GetParam().labelled) labels.push_back(LeftLabel(L"AB"));
      RenderLabeledBillboard* billboard =
          Add(places[i][0], places[i][1], GetParam().picture == Replacement::kPlain ? red : keyed, labels);
      if (GetParam().picture != Replacement::kCell) continue;
      RenderMaterial material;
      material.SetTextureCell(cell);
      billboard->SetRenderMaterial(material);
    }
  }
  GLuint keyed = 0;
  halvo::TextureAtlas::Cell cell;
};

TEST_P(BillboardBatchReplaceTest, ReplacedBillboardsOfTheSamePictureAreDrawnAsOneByOne) {
  MakePicture();
  AddBillboards();
  ClearFrame();
  group->Render(View());
  group->Render(View());
  group->ClearGraphics();
  if (GetParam().picture == Replacement::kMadeAgain) {
    DeleteKeyedTexture(keyed);
    keyed = 0;
  } else if (GetParam().picture == Replacement::kCell) {
    halvo::TextureAtlas::Release(&cell);
  }
  if (GetParam().picture != Replacement::kKept) MakePicture();
  AddBillboards();
  std::vector<GLubyte> batched, single;
  DrawBothWays(&batched, &single);
  const int drawn = Count(single, NearColour(kRed));
  EXPECT_GT(drawn, 200 * GetParam().count);
  int differing = 0;
  for (size_t i = 0; i < single.size(); i += 4)
    differing += std::abs(single[i] - batched[i]) > 64 || std::abs(single[i + 1] - batched[i + 1]) > 64 ||
                 std::abs(single[i + 2] - batched[i + 2]) > 64;
  EXPECT_LT(differing, drawn / 20);
  EXPECT_NEAR(drawn, Count(batched, NearColour(kRed)), drawn * 0.02 + 4);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BillboardBatchReplaceTest,
    ::testing::Values(Replacement{"Kept", Replacement::kKept, false, 1},
                      Replacement{"KeptLabelled", Replacement::kKept, true, 3},
                      Replacement{"MadeAgain", Replacement::kMadeAgain, false, 1},
                      Replacement{"MadeAgainLabelled", Replacement::kMadeAgain, true, 3},
                      Replacement{"Cell", Replacement::kCell, false, 1},
                      Replacement{"CellLabelled", Replacement::kCell, true, 3},
                      Replacement{"Plain", Replacement::kPlain, false, 1},
                      Replacement{"PlainLabelled", Replacement::kPlain, true, 3}),
    [](const ::testing::TestParamInfo<Replacement>& info) { return std::string(info.param.name); });

// A billboard of the picture drawn from `cell`, or from the whole texture when the cell is empty.
RenderLabeledBillboard* PictureBillboard(BillboardBatchTest& test, float lat, float lon, float size,
                                         const halvo::TextureAtlas::Cell& cell, GLuint whole) {
  RenderLabeledBillboard* billboard = test.Add(lat, lon, 0);
  billboard->SetSize(size, size);
  RenderMaterial material;
  if (cell.page)
    material.SetTextureCell(cell);
  else
    material.SetTexture(whole);
  billboard->SetRenderMaterial(material);
  return billboard;
}

// The atlas lets a page go with its last cell and keeps the others: cells of the largest side until one lands
// on a second page, and two more there; releasing the second page's cells deletes its texture, and a billboard
// of the first page's still shows its picture.
TEST_F(BillboardBatchTest, AnAtlasPageGoesWithItsLastCell) {
  using halvo::TextureAtlas;
  constexpr int kSide = TextureAtlas::kLargestSide;
  // Red, as blue, green, red and alpha.
  std::vector<unsigned char> bgra(kSide * kSide * 4, 255);
  for (size_t i = 0; i < bgra.size(); i += 4) bgra[i] = bgra[i + 1] = 40, bgra[i + 2] = 230;
  std::vector<TextureAtlas::Cell> first, second;
  while (second.size() < 3) {
    TextureAtlas::Cell cell;
    ASSERT_TRUE(TextureAtlas::Place(bgra.data(), kSide, &cell));
    (first.empty() || cell.page == first.front().page ? first : second).push_back(cell);
    ASSERT_LT(first.size(), 200u) << "a page holds a few dozen cells of this side";
  }
  const GLuint secondPage = second.front().page;
  for (TextureAtlas::Cell& cell : second) {
    EXPECT_EQ(secondPage, cell.page);
    TextureAtlas::Release(&cell);
  }
  EXPECT_FALSE(glIsTexture(secondPage)) << "the second page, its cells all released";
  EXPECT_TRUE(glIsTexture(first.front().page)) << "the first page";
  EXPECT_TRUE(TextureAtlas::Holds(first.back()));
  PictureBillboard(*this, 0, 0, 0.03f, first.back(), 0);
  ClearFrame();
  group->Render(View());
  EXPECT_GT(CountPixels(kRed, 24), 3000) << "a billboard of the first page's";
  group.reset();
  const GLuint firstPage = first.front().page;
  for (TextureAtlas::Cell& cell : first) TextureAtlas::Release(&cell);
  EXPECT_FALSE(glIsTexture(firstPage)) << "the first page, its cells all released";
}

// A cell keeps the texels of its picture that linear filtering over the ink reads: a picture whose ink ends,
// right and up, at each eighth of a texel (the last texels of the ink that share), drawn at one texel a pixel
// and five pixels a texel at places an eighth of a pixel apart, draws from its cell the pixels of the picture's
// whole texture.
TEST_F(BillboardBatchTest, ACellDrawsThePixelsOfItsWholePictureWhereverItsInkEnds) {
  constexpr int kSide = 16;
  // Pixels a GL unit at the ground below the eye, a degree of longitude along the equator there.
  const double pixelsPerUnit =
      std::abs(WindowOfGeo(0, 1, 0)[0] - WindowOfGeo(0, 0, 0)[0]) / (3.14159265358979 / 180);
  for (int eighths = 0; eighths < 8; ++eighths)
    for (int scale : {1, 5}) {
      SCOPED_TRACE(std::to_string(eighths) + " eighths, " + std::to_string(scale) + " pixels a texel");
      // Red from texel 3 to 10 and an eighth share of texel 11, across and up; clear texels hold the
      // transparency colour.
      std::vector<unsigned char> bgra(kSide * kSide * 4);
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          unsigned char* p = &bgra[(static_cast<size_t>(y) * kSide + x) * 4];
          const bool inside = x >= 3 && x <= 11 && y >= 3 && y <= 11;
          const int share = (x == 11 ? eighths : 8) * (y == 11 ? eighths : 8);
          const bool ink = inside && share > 0;
          p[0] = ink ? 40 : 254;
          p[1] = ink ? 40 : 254;
          p[2] = ink ? 230 : 254;
          p[3] = static_cast<unsigned char>(inside ? share * 255 / 64 : 0);
        }
      halvo::TextureAtlas::Cell cell;
      ASSERT_TRUE(halvo::TextureAtlas::Place(bgra.data(), kSide, &cell));
      GLuint whole = 0;
      glGenTextures(1, &whole);
      glBindTexture(GL_TEXTURE_2D, whole);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
      glBindTexture(GL_TEXTURE_2D, 0);
      const float size = static_cast<float>(kSide * scale / pixelsPerUnit);
      const float lon = static_cast<float>(eighths / 8.0 / pixelsPerUnit * 180 / 3.14159265358979);
      std::vector<GLubyte> frames[2];
      for (int fromCell = 0; fromCell < 2; ++fromCell) {
        group->ClearGraphics();
        PictureBillboard(*this, lon * 0.5f, lon, size, fromCell ? cell : halvo::TextureAtlas::Cell{}, whole);
        ClearFrame();
        group->Render(View());
        frames[fromCell] = Frame();
      }
      group->ClearGraphics();
      halvo::TextureAtlas::Release(&cell);
      glDeleteTextures(1, &whole);
      int drawn = 0, differing = 0;
      for (size_t i = 0; i < frames[0].size(); i += 4) {
        drawn += frames[0][i] + frames[0][i + 1] + frames[0][i + 2] > 0;
        differing += std::abs(frames[0][i] - frames[1][i]) > 1 || std::abs(frames[0][i + 1] - frames[1][i + 1]) > 1 ||
                     std::abs(frames[0][i + 2] - frames[1][i + 2]) > 1;
      }
      EXPECT_GT(drawn, 40 * scale * scale);
      EXPECT_EQ(0, differing);
    }
}

TEST_F(BillboardBatchTest, TheBatchLeavesTheGLStateAsItFoundIt) {
  AddEveryKind();
  glLineWidth(1.5f);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  group->Render(View());
  for (GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
    EXPECT_FALSE(glIsEnabled(array)) << array;
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
  GLfloat width = 0, texture[16];
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(1.5f, width);
  GLboolean depthMask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_EQ(GL_TRUE, depthMask);
  glGetFloatv(GL_TEXTURE_MATRIX, texture);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, texture[i]) << i;
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(GL_MODELVIEW, mode);
  // What is drawn next from client memory and the fixed stages finds them as they were.
  GLint buffer = -1, program = -1;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(0, buffer);
  EXPECT_EQ(0, program);
}

}  // namespace
}  // namespace scene3dtest
