// Pictures of point graphics: drawn by the layer's renderer into a square bitmap of a power-of-two side,
// cached under the image key (one drawing per key), a placeholder where no renderer draws the graphic, and one
// owner for every bitmap: the picture cache for its pictures, each texture for a copy of its own.
#include <tuple>

#include "bridge3d/helpers/SICHelfen.h"
#include "platform/atl/ComBSTR.h"
#include "tests/bridge3d/tactical/TacticalBridgeTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/TacticalRendererClassIds.h"

namespace tacticalbridgetest {
namespace {

// The symbol code shared by these tests; it also forms the start of the image keys checked below.
constexpr wchar_t kCheckpoint[] = L"GFGPGPPC------X";

// A handle that GetObjectW cannot describe gives 0, so a deleted or null bitmap fails a size check
// instead of reading leftover memory. Just the width is read, as the pictures are square.
LONG SideOf(HBITMAP bitmap) {
  BITMAP info{};
  return GetObjectW(bitmap, sizeof(info), &info) ? info.bmWidth : 0;
}

// A deleted bitmap's handle keeps its value, so a null test alone would miss it; GetObjectW
// returning 0 is what shows that the bitmap is gone.
bool Alive(HBITMAP bitmap) {
  BITMAP info{};
  return bitmap && GetObjectW(bitmap, sizeof(info), &info) != 0;
}

class TacticalBridgePictureTest : public TacticalBridgeTest {
 protected:
  void SetUp() override {
    TacticalBridgeTest::SetUp();
    bridge = NewBridge(&object);
    renderer = Create<ITacticalGraphicRenderer>(CLSID_TacticalGraphic2525BRenderer);
    element = object->MakeTacticalElement(kCheckpoint);
    ASSERT_TRUE(renderer && element);
  }
  void TearDown() override {
    // The COM references go before the base TearDown, which shuts the scene down and takes the
    // resource module away.
    element.Release();
    renderer.Release();
    bridge.Release();
    TacticalBridgeTest::TearDown();
  }
  // The orientation of the key and the picture is left to the caller: the key is passed as given
  // and is not derived from the element, so a test can reuse or change it at will.
  HBITMAP Picture(const std::wstring& key, LONG imageSize, double textSize = 1.0) {
    return object->GetQUOLImage(element, VARIANT_TRUE, textSize, imageSize, key, renderer);
  }

  // Holds no reference: it is valid only as long as `bridge` keeps the object alive.
  quolddd::TacticalOrvel* object = nullptr;
  CComPtr<ITacticalOrvel> bridge;
  CComPtr<ITacticalGraphicRenderer> renderer;
  CComPtr<ITacticalElement> element;
};

class TacticalBridgePictureSizeTest : public TacticalBridgePictureTest,
                                      public ::testing::WithParamInterface<std::tuple<LONG, LONG>> {};

// Worked values from the table below: 200 goes down to 128 and 1000 to 512, 256 stays as it is,
// while 0 and 127 are raised to the minimum of 128.
TEST_P(TacticalBridgePictureSizeTest, APictureIsTheLargestPowerOfTwoNotAboveTheSizeAndAtLeast128) {
  const auto [asked, side] = GetParam();
  const HBITMAP picture = Picture(L"size", asked);
  ASSERT_TRUE(Alive(picture));
  EXPECT_EQ(side, SideOf(picture));
  // The symbol is drawn on the picture's background, which the texture leaves out.
  const COLORREF corner = cartotest::BitmapPixel(picture, 0, 0);
  EXPECT_EQ(RGB(254, 254, 254), corner);
  // Every second pixel in both directions is sampled, which for side 128 makes 64 x 64 = 4096
  // samples; more than 20 of them must differ from the background.
  int drawn = 0;
  for (LONG y = 0; y < side; y += 2)
    for (LONG x = 0; x < side; x += 2) drawn += cartotest::BitmapPixel(picture, x, y) != RGB(254, 254, 254);
  EXPECT_GT(drawn, 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TacticalBridgePictureSizeTest,
                         ::testing::Values(std::tuple<LONG, LONG>{0, 128}, std::tuple<LONG, LONG>{127, 128},
                                           std::tuple<LONG, LONG>{128, 128}, std::tuple<LONG, LONG>{200, 128},
                                           std::tuple<LONG, LONG>{256, 256}, std::tuple<LONG, LONG>{1000, 512}));

TEST_F(TacticalBridgePictureTest, APictureIsDrawnOncePerKey) {
  const std::wstring key = quolddd::SICHelfen::HashSIC(kCheckpoint, VARIANT_TRUE, renderer);
  // VARIANT_TRUE is -1, hence the "_-1_" between the symbol code and the renderer's ProgID.
  EXPECT_EQ(std::wstring(kCheckpoint) + L"_-1_vexoMarvenn.TacticalGraphic2525BRenderer", key);
  const HBITMAP first = Picture(key, 128);
  ASSERT_TRUE(Alive(first));
  // The second call asks for side 512 and text size 9.0 and still gets the first bitmap. A caller
  // that wants another size must therefore use another key, as the 256 request below does.
  EXPECT_EQ(first, Picture(key, 512, 9.0)) << "the key holds neither size";
  EXPECT_EQ(first, object->ImageTable().LookupImage(key));
  const HBITMAP other = Picture(key + L"x", 256);
  EXPECT_NE(first, other);
  EXPECT_EQ(256, SideOf(other));
}

TEST_F(TacticalBridgePictureTest, AGraphicNoRendererDrawsGetsThePlaceholderUnderItsShortKey) {
  // Without a renderer the key ends after the flag, VARIANT_FALSE giving "_0".
  const std::wstring key = quolddd::SICHelfen::HashSIC(kCheckpoint, VARIANT_FALSE, nullptr);
  EXPECT_EQ(std::wstring(kCheckpoint) + L"_0", key);
  const HBITMAP placeholder = object->GetQUOLImage(element, VARIANT_FALSE, 1.0, 128, key, nullptr);
  ASSERT_TRUE(Alive(placeholder));
  // The request was for 128, but the placeholder keeps its own side of 4: the minimum of 128 holds
  // for drawn pictures only.
  EXPECT_EQ(4, SideOf(placeholder));
  EXPECT_EQ(placeholder, object->ImageTable().LookupImage(key));
}

TEST_F(TacticalBridgePictureTest, EveryBitmapHasOneOwner) {
  const HBITMAP picture = Picture(L"owned", 128);
  ASSERT_TRUE(Alive(picture));
  // 254, 254, 254 is the background colour that the size test finds in a picture's corner.
  CComPtr<IMaterial3D> material = quolddd::HalvoManager::GetTextureMaterial(L"owned", picture, 254, 254, 254);
  ASSERT_TRUE(material);
  // No bitmap is passed this time, so the same material can come back only from the cache.
  EXPECT_EQ(material.p, quolddd::HalvoManager::GetTextureMaterial(L"owned", 0, 0, 0, 0).p) << "cached by key";
  CComPtr<ITexture3D> texture;
  CComQIPtr<ITextureMaterial3D>(material)->get_Texture(&texture);
  OLE_HANDLE textureBitmap = 0;
  texture->get_BitmapHandle(&textureBitmap);
  EXPECT_NE(picture, static_cast<HBITMAP>(textureBitmap)) << "the texture has a copy of its own";
  EXPECT_EQ(128, SideOf(static_cast<HBITMAP>(textureBitmap)));
  // These local references must go first, or they would keep the texture alive past UnInitHalvo
  // and the check after it would prove nothing.
  texture.Release();
  material.Release();
  quolddd::HalvoManager::UnInitHalvo();  // lets the texture and its copy go
  EXPECT_TRUE(Alive(picture)) << "the picture cache's bitmap outlives the texture";

  // Replacing a picture deletes the one replaced; the cache deletes the rest when it goes.
  const HBITMAP second = CreateCompatibleBitmap(0, 8, 8);
  // The table takes the new bitmap over, so the test never deletes `second` itself.
  object->ImageTable().AddImage(L"owned", second);
  EXPECT_FALSE(Alive(picture));
  // This drops the test's reference to the bridge, and the image table goes with it; `object` must
  // not be used from here on.
  bridge.Release();
  EXPECT_FALSE(Alive(second));
}

}  // namespace
}  // namespace tacticalbridgetest
