// The part of a keyed texture that linear filtering can show: the box of its inked texels widened by the
// filter's reach, out to an edge where the texture repeats ink from the other side; kept by texture name from
// its making until it is forgotten. (BillboardBatchTest draws with it.)
#include <functional>

#include "scene3d/imaging/TextureInk.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::TextureInk;

constexpr int kSide = 16;

// RGBA texels of a square, inked (opaque) where `ink` says, clear elsewhere.
std::vector<uint8_t> Texels(const std::function<bool(int, int)>& ink) {
  std::vector<uint8_t> rgba(kSide * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (ink(x, y)) rgba[(static_cast<size_t>(y) * kSide + x) * 4 + 3] = 255;
  return rgba;
}

std::function<bool(int, int)> Block(int left, int right, int bottom, int top) {
  return [=](int x, int y) { return x >= left && x <= right && y >= bottom && y <= top; };
}

TEST(TextureInkTest, TheBoxHoldsWhatLinearFilteringCanShow) {
  const float side = kSide;
  struct Case {
    const char* name;
    std::function<bool(int, int)> ink;
    TextureInk::Box box;
  };
  for (const Case& c : std::vector<Case>{
           {"a block inside: a texel below, two above", Block(4, 9, 5, 11),
            {3 / side, 4 / side, 11 / side, 13 / side}},
           {"two blocks: the box of both", [](int x, int y) { return Block(2, 3, 6, 7)(x, y) || Block(12, 12, 2, 2)(x, y); },
            {1 / side, 1 / side, 14 / side, 9 / side}},
           {"ink in the last column reaches the first", Block(10, 15, 5, 8), {0, 4 / side, 1, 10 / side}},
           {"ink in the first row reaches the last", Block(5, 8, 0, 3), {4 / side, 0, 10 / side, 1}},
           {"near the edges, not on them", Block(1, 14, 1, 14), {0, 0, 1, 1}},
           {"no ink: nothing, an empty box", [](int, int) { return false; }, {0.5f, 0.5f, 0.5f, 0.5f}},
       }) {
    const std::vector<uint8_t> rgba = Texels(c.ink);
    const TextureInk::Box box = TextureInk::Of(rgba.data(), kSide, kSide);
    EXPECT_FLOAT_EQ(c.box.s0, box.s0) << c.name;
    EXPECT_FLOAT_EQ(c.box.t0, box.t0) << c.name;
    EXPECT_FLOAT_EQ(c.box.s1, box.s1) << c.name;
    EXPECT_FLOAT_EQ(c.box.t1, box.t1) << c.name;
  }
}

class TextureInkMadeTest : public RenderTest {};

TEST_F(TextureInkMadeTest, ATextureKnowsItsInkFromItsMakingUntilItIsForgotten) {
  // Rows from the top in the picture; the texture's rows run from the bottom.
  const GLuint texture = MakeKeyedTexture(kSide, Block(4, 9, 2, 6), {200, 30, 30, 255});
  const TextureInk::Box box = TextureInk::Find(texture);
  EXPECT_FLOAT_EQ(3.0f / kSide, box.s0);
  EXPECT_FLOAT_EQ(11.0f / kSide, box.s1);
  EXPECT_FLOAT_EQ(8.0f / kSide, box.t0);
  EXPECT_FLOAT_EQ(15.0f / kSide, box.t1);
  DeleteKeyedTexture(texture);
  const TextureInk::Box whole = TextureInk::Find(texture);
  EXPECT_EQ(0.0f, whole.s0);
  EXPECT_EQ(1.0f, whole.t1);
}

}  // namespace
}  // namespace scene3dtest
