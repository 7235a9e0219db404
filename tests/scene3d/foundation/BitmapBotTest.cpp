// BitmapBot and ImageHelper's GDI side: sizes made acceptable to textures, enlarging around the picture,
// overlays with a transparent colour, pixels read as blue-green-red rows, and BMP files written and read.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Kernel.h"
#include "scene3d/imaging/BitmapBot.h"
#include "scene3d/imaging/ImageHelper.h"
#include "tests/support/TestEnvironment.h"

namespace halvo {
namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(200, 10, 20);
constexpr COLORREF kBlue = RGB(0, 0, 250);

BITMAP HeaderOf(HBITMAP bitmap) {
  BITMAP header = {};
  GetObjectW(bitmap, sizeof(header), &header);
  return header;
}

struct SizeCase {
  int width, height;
  int expectedWidth, expectedHeight;
  bool replaced;
};

class ValidateBitmapSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ValidateBitmapSizeTest, TheLargerSideBecomesAPowerOfTwo) {
  const SizeCase& c = GetParam();
  BitmapBot bot;
  ASSERT_TRUE(bot.CreateNewBitmap(c.width, c.height, kRed, false));
  HBITMAP handle = bot.GetHandle();
  ImageHelper::ValidateBitmapSize(handle);
  EXPECT_EQ(c.replaced, handle != bot.GetHandle());
  const BITMAP header = HeaderOf(handle);
  EXPECT_EQ(c.expectedWidth, header.bmWidth);
  EXPECT_EQ(c.expectedHeight, std::abs(header.bmHeight));
  if (!c.replaced) return;
  // The caller's bitmap is still there, and the new one holds the stretched picture.
  EXPECT_EQ(c.width, HeaderOf(bot.GetHandle()).bmWidth);
  BitmapBot resized;
  resized.SetByHandle(handle, 0, false);
  EXPECT_EQ(kRed, resized.GetPixelColor(c.expectedWidth - 1, c.expectedHeight - 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ValidateBitmapSizeTest, ::testing::Values(
    SizeCase{100, 50, 64, 64, true}, SizeCase{256, 100, 256, 100, false}, SizeCase{64, 64, 64, 64, false},
    SizeCase{3, 2, 2, 2, true}));

TEST(BitmapBotTest, ExpandNoStretchCentresThePictureAndNeverShrinks) {
  BitmapBot bot(L"", kKey, true);
  ASSERT_TRUE(bot.CreateNewBitmap(3, 3, kRed, true));
  bot.SetTransparencyColor(kKey);
  EXPECT_FALSE(bot.ExpandNoStretch(2, 6));
  EXPECT_FALSE(bot.ExpandNoStretch(6, 2));
  EXPECT_EQ(3, bot.GetWidth());
  ASSERT_TRUE(bot.ExpandNoStretch(6, 6));
  EXPECT_EQ(6, bot.GetWidth());
  EXPECT_EQ(6, bot.GetHeight());
  EXPECT_EQ(kKey, bot.GetPixelColor(0, 0));
  EXPECT_EQ(kRed, bot.GetPixelColor(1, 1));
  EXPECT_EQ(kRed, bot.GetPixelColor(3, 3));
  EXPECT_EQ(kKey, bot.GetPixelColor(4, 4));
}

TEST(BitmapBotTest, OverlayTallerThanThePictureEnlargesItFirst) {
  BitmapBot held;
  ASSERT_TRUE(held.CreateNewBitmap(20, 10, kRed, true));
  held.SetTransparencyColor(kKey);
  BitmapBot overlay;
  ASSERT_TRUE(overlay.CreateNewBitmap(10, 20, kKey, false));
  for (int y = 0; y < 20; ++y) overlay.SetPixelColor(2, y, kBlue);
  ASSERT_TRUE(held.OverlayBitmap(overlay.GetHandle(), kKey, true));
  EXPECT_EQ(20, held.GetWidth());
  EXPECT_EQ(20, held.GetHeight());
  // The old picture sits at (0, 5), the overlay's column at x 2 is over everything, its key colour lets the
  // picture through.
  EXPECT_EQ(kKey, held.GetPixelColor(10, 2));
  EXPECT_EQ(kRed, held.GetPixelColor(10, 7));
  EXPECT_EQ(kBlue, held.GetPixelColor(2, 1));
  EXPECT_EQ(kBlue, held.GetPixelColor(2, 7));
  EXPECT_EQ(kRed, held.GetPixelColor(5, 14));
}

TEST(BitmapBotTest, BgrBitsAreRowsFromTheTop) {
  BitmapBot bot;
  ASSERT_TRUE(bot.CreateNewBitmap(5, 3, kRed, false));  // 15 bytes a row: not a multiple of four
  bot.SetPixelColor(4, 0, kBlue);
  bool deallocate = false;
  int height = 0, width = 0;
  uint8_t* bits = ImageHelper::GetBitmapBGRBits(bot.GetHandle(), deallocate, height, width);
  ASSERT_TRUE(bits);
  EXPECT_EQ(5, width);
  EXPECT_EQ(3, height);
  EXPECT_EQ(250, bits[4 * 3]);      // blue of (4, 0)
  EXPECT_EQ(20, bits[5 * 3]);       // blue of (0, 1)
  EXPECT_EQ(200, bits[5 * 3 + 2]);  // red of (0, 1)
  if (deallocate) delete[] bits;
  EXPECT_EQ(nullptr, ImageHelper::GetBitmapBGRBits(0, deallocate, height, width));
}

TEST(BitmapBotTest, SavedBmpLoadsBackAndIsNotOverwrittenUnasked) {
  testsupport::TempDirectory temp;
  const std::wstring path = (temp.Path() / L"picture.bmp").wstring();
  BitmapBot bot;
  ASSERT_TRUE(bot.CreateNewBitmap(7, 4, kRed, false));
  bot.SetPixelColor(6, 3, kBlue);
  ASSERT_TRUE(bot.SaveToFile(path, false));
  const auto size = std::filesystem::file_size(temp.Path() / "picture.bmp");
  EXPECT_FALSE(bot.SaveToFile(path, false));
  EXPECT_EQ(size, std::filesystem::file_size(temp.Path() / "picture.bmp"));

  BitmapBot loaded(path);
  ASSERT_TRUE(loaded.IsLoaded());
  EXPECT_EQ(7, loaded.GetWidth());
  EXPECT_EQ(4, loaded.GetHeight());
  EXPECT_EQ(kRed, loaded.GetPixelColor(0, 0));
  EXPECT_EQ(kBlue, loaded.GetPixelColor(6, 3));
  // A missing file keeps what is held.
  EXPECT_TRUE(loaded.LoadBitmapW((temp.Path() / L"none.bmp").wstring(), 0, false));
  EXPECT_EQ(7, loaded.GetWidth());
  // A copy is a picture of its own.
  BitmapBot copy(loaded);
  copy.SetPixelColor(0, 0, kBlue);
  EXPECT_EQ(kRed, loaded.GetPixelColor(0, 0));
}

}  // namespace
}  // namespace halvo
