// Textures on the host globe's OpenGL context: the GL texture made at the first request after a change and
// kept until the next (which deletes it), transparency by key colour, the bitmap owned by the texture, the
// stream; the texture maker's marker and BMP textures; the texture material that loads into the texture it
// holds; and, on the same context, window pixels of GL points and the view helpers (frustum, flat and
// billboard matrices).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include <GL/gl.h>

#include "host/carto/GlobeInterfaces.h"
#include "host/globe/GlobeClassIds.h"
#include "platform/gdi/Gdi.h"
#include "scene3d/helpers/Corvath.h"
#include "scene3d/view/Bulloriri.h"
#include "scene3d/view/Frustrum.h"
#include "scene3d/view/Platysarch.h"
#include "scene3d/imaging/ImageHelper.h"
#include "tests/scene3d/graphics/GraphicsTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace scene3dtest {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
// The same red as the Colour(255, 0, 0) that the tests set as transparency colour; the two have to
// stay equal.
constexpr COLORREF kKey = RGB(255, 0, 0);

// Gives each test an unconfigured texture and, on request, a GL context. Tests that read a texture
// handle or call GL must call NeedGl first; the others do without the globe display.
class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Limits Mesa's software rasteriser to two threads. It reads the variable when it starts, so
    // this has to come before a context is made.
    setenv("LP_NUM_THREADS", "2", 1);
    // The registry has to be in place before the first Make, which finds classes through it.
    testsupport::UseSharedRegistry({"hostdata.so", "hostgeometry.so", "hostdisplay.so", "hostgeodatabase.so",
                                    "hostcarto.so", "hostglobe.so", "halvocore.so"});
    texture = Make<ITexture3D>(CLSID_Texture3D);
  }
  // The globe display makes the process's GL context current on this thread.
  void NeedGl() {
    // Made once and held by the fixture, so later calls in the same test change nothing.
    if (!globe) globe = Make<IUnknown>(CLSID_GlobeDisplay);
    ASSERT_TRUE(globe) << "the globe display with its GL context";
  }
  // A 4 by 4 bitmap, blue but for one key-coloured pixel in the third row.
  static HBITMAP Picture() {
    // Of the 16 pixels 15 are blue. None of the top row has the key colour, which matters when
    // transparent texels are counted.
    return Painted(4, 4, [](int x, int y) { return x == 1 && y == 2 ? kKey : kBlue; });
  }
  static std::vector<int> SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    // GetObjectW returns 0 for a handle that is no longer a bitmap. The tests rely on this: an
    // empty result means that the bitmap was deleted.
    if (!GetObjectW(bitmap, sizeof info, &info)) return {};
    return {info.bmWidth, info.bmHeight};
  }
  // Asking for the handle is what makes the GL texture if something changed, so calling this is a
  // step of the test and not a mere look. A result of 0 means that there is nothing to make.
  OLE_HANDLE Handle(ITexture3D* of) {
    OLE_HANDLE name = 0;
    EXPECT_EQ(S_OK, of->get_TextureHandle(&name));
    return name;
  }
  // Texels of the bound texture whose alpha is 0.
  static int TransparentTexels(GLuint name) {
    // The texture stays bound afterwards.
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // Four bytes per texel: a 4 by 4 texture fills 64 bytes, with the 16 alpha values at 3, 7, 11
    // and so on up to 63.
    std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    int count = 0;
    for (size_t i = 3; i < texels.size(); i += 4) count += texels[i] == 0;
    return count;
  }
  // Declared before the texture so that it is destroyed after it: the texture goes while the
  // display with the context is still held.
  CComPtr<IUnknown> globe;
  CComPtr<ITexture3D> texture;
};

TEST_F(TextureTest, NewTextureHasNothing) {
  NeedGl();
  EXPECT_EQ(0u, Handle(texture));
  EXPECT_EQ(0u, Handle(texture)) << "still marked, still nothing to make";
  CComBSTR uid;
  texture->get_UID(&uid);
  // An unset UID is an allocated empty string and not a null one.
  ASSERT_TRUE(uid.m_str);
  EXPECT_EQ(L"", Text(uid));
  CComPtr<IRgbColor> colour;
  texture->get_TransparencyColor(&colour);
  EXPECT_FALSE(colour);
  // Starts at 1 so that the 0 expected below must have been written by the call.
  OLE_HANDLE bitmap = 1;
  texture->get_BitmapHandle(&bitmap);
  EXPECT_EQ(0u, bitmap);
  EXPECT_EQ(E_POINTER, texture->put_BitmapHandle(0));
  EXPECT_EQ(E_POINTER, texture->get_TextureHandle(nullptr));
}

TEST_F(TextureTest, GlTextureIsMadeOnceAndRemadeAfterAChange) {
  NeedGl();
  HBITMAP bitmap = Picture();
  ASSERT_EQ(S_OK, texture->put_BitmapHandle(bitmap));
  const OLE_HANDLE first = Handle(texture);
  ASSERT_NE(0u, first);
  EXPECT_TRUE(glIsTexture(first));
  // The second request finds no change and returns the name already made.
  EXPECT_EQ(first, Handle(texture));
  EXPECT_EQ(0, TransparentTexels(first)) << "no colour: opaque";
  texture->put_UID(CComBSTR(L"kept"));
  EXPECT_EQ(first, Handle(texture)) << "a new UID does not remake the texture";
  EXPECT_EQ((std::vector<int>{4, 4}), SizeOf(bitmap)) << "making the texture leaves the bitmap";

  texture->putref_TransparencyColor(Colour(255, 0, 0));
  const OLE_HANDLE keyed = Handle(texture);
  ASSERT_NE(0u, keyed);
  // Four texels of the top row and the one key pixel in the third row. The top row turns
  // transparent although it is blue, as soon as a key colour is set.
  EXPECT_EQ(5, TransparentTexels(keyed)) << "the key pixel and the top row";
  // Taking the colour away counts as a change too: the texture is made again from the bitmap, with
  // all 16 texels opaque.
  texture->putref_TransparencyColor(nullptr);
  EXPECT_EQ(0, TransparentTexels(Handle(texture)));

  // Setting the handle already held must not delete it, or the texture would be left with a dead
  // bitmap.
  EXPECT_EQ(S_OK, texture->put_BitmapHandle(bitmap));
  EXPECT_EQ((std::vector<int>{4, 4}), SizeOf(bitmap)) << "the bitmap already held is kept";
  HBITMAP other = Picture();
  texture->put_BitmapHandle(other);
  // The texture owns what it is given, so a caller must not delete the bitmap or use it once
  // another has been set.
  EXPECT_TRUE(SizeOf(bitmap).empty()) << "the bitmap given before is deleted";
  texture.Release();
  EXPECT_TRUE(SizeOf(other).empty()) << "and the one held at release";
}

// Each change of the bitmap or the key colour remakes the GL texture in place of the one before: the name
// handed out before is no texture any more (unless GL gives it out again), and the textures alive on the
// context stay as many however often the texture changes.
TEST_F(TextureTest, ARemadeTextureDeletesTheOneHandedOutBefore) {
  NeedGl();
  ASSERT_EQ(S_OK, texture->put_BitmapHandle(Picture()));
  OLE_HANDLE before = Handle(texture);
  ASSERT_TRUE(glIsTexture(before));
  const GLuint names = before + 256;  // above every name the changes below may be given
  auto liveTextures = [&] {
    int live = 0;
    // glIsTexture is false for names not in use, so the loop counts the textures that exist among
    // the names below the limit.
    for (GLuint name = 1; name < names; ++name) live += glIsTexture(name) == GL_TRUE;
    return live;
  };
  // Taken while the first texture exists, so the count already includes one texture for this
  // object.
  const int live = liveTextures();
  // The order makes each step a real change: a new bitmap, then a colour set, then that colour
  // taken off again.
  const std::function<void()> changes[] = {
      [&] { texture->put_BitmapHandle(Picture()); },
      [&] { texture->putref_TransparencyColor(Colour(255, 0, 0)); },
      [&] { texture->putref_TransparencyColor(nullptr); },
  };
  for (int round = 0; round < 4; ++round)
    for (size_t change = 0; change < std::size(changes); ++change) {
      changes[change]();
      const OLE_HANDLE now = Handle(texture);
      ASSERT_NE(0u, now);
      EXPECT_TRUE(glIsTexture(now));
      // GL may give a freed name out again. Then the old name is the new texture, and asking
      // whether it is gone would fail wrongly.
      if (now != before) {
        EXPECT_FALSE(glIsTexture(before)) << "change " << change << " of round " << round;
      }
      before = now;
    }
  // After 4 rounds of 3 changes, 12 textures have been made; if one had been left behind, the
  // count would be higher.
  EXPECT_EQ(live, liveTextures());
}

TEST_F(TextureTest, StreamHoldsUidColourAndPixels) {
  Items empty = Items::SavedBy(texture);
  // The order in the stream is UID, colour, and two numbers for the size. The colour keeps its
  // place as a null object even when none is set.
  EXPECT_EQ((std::vector<VARTYPE>{VT_BSTR, VT_UNKNOWN, VT_INT, VT_INT}), empty.Types());
  CComPtr<ITexture3D> loaded = Make<ITexture3D>(CLSID_Texture3D);
  EXPECT_EQ(S_OK, empty.LoadInto(loaded));
  NeedGl();
  EXPECT_EQ(0u, Handle(loaded));

  texture->put_UID(CComBSTR(L"T-1"));
  texture->putref_TransparencyColor(Colour(1, 2, 3));
  texture->put_BitmapHandle(Picture());
  // Four leading items and then three per pixel: 4 + 4 * 4 * 3 = 52.
  EXPECT_EQ(4u + 4 * 4 * 3, Items::SavedBy(texture).Types().size());
  loaded = RoundTrip<ITexture3D>(texture, CLSID_Texture3D);
  CComBSTR uid;
  loaded->get_UID(&uid);
  EXPECT_EQ(L"T-1", Text(uid));
  CComPtr<IRgbColor> colour;
  loaded->get_TransparencyColor(&colour);
  ASSERT_TRUE(colour);
  LONG blue = 0;
  colour->get_Blue(&blue);
  EXPECT_EQ(3, blue);
  OLE_HANDLE bitmap = 0;
  loaded->get_BitmapHandle(&bitmap);
  // The loaded texture has a bitmap of its own, built from the pixel items.
  EXPECT_EQ((std::vector<int>{4, 4}), SizeOf(bitmap));
  EXPECT_NE(0u, Handle(loaded));

  Items noColour;
  noColour.Write(CComVariant(L"U"));
  // A number stands where the colour object is expected; loading accepts it and takes it as no
  // colour.
  noColour.Write(CComVariant(LONG{5}));
  noColour.Write(CComVariant(int{0}));
  noColour.Write(CComVariant(int{0}));
  // Loaded over a texture that has both a colour and a bitmap, to show that loading clears what
  // the stream does not hold.
  EXPECT_EQ(S_OK, noColour.LoadInto(loaded));
  // Empties the pointer so that the null found below comes from the call and no reference is lost.
  colour.Release();
  loaded->get_TransparencyColor(&colour);
  EXPECT_FALSE(colour);
  EXPECT_EQ(0u, Handle(loaded));

  CComPtr<IUID> first, second;
  As<IPersistVariant>(texture.p)->get_ID(&first);
  As<IPersistVariant>(texture.p)->get_ID(&second);
  // Each request returns a new ID object, so the pointers cannot serve to recognise a texture.
  EXPECT_NE(first.p, second.p);
}

class TextureMakerTest : public TextureTest {
 protected:
  void SetUp() override {
    // The base goes first because it sets up the registry that the Make calls here depend on.
    TextureTest::SetUp();
    maker = Make<ITexture3DHelper>(CLSID_Texture3DHelper);
    marker = Make<IMarkerSymbol>(CLSID_SimpleMarkerSymbol);
    // An arbitrary size that differs from the texture sides, so a symbol left scaled would be
    // noticed.
    marker->put_Size(7);
  }
  static std::vector<int> BitmapSizeOf(ITexture3D* made) {
    OLE_HANDLE bitmap = 0;
    made->get_BitmapHandle(&bitmap);
    return SizeOf(bitmap);
  }
  CComPtr<ITexture3DHelper> maker;
  CComPtr<IMarkerSymbol> marker;
};

TEST_F(TextureMakerTest, MarkerTexturesAreSquaresOfAPowerOfTwo) {
  CComPtr<IRgbColor> background = Colour(0, 255, 0);
  // The side is the largest power of two that does not exceed the resolution: 100 gives 64, and 64
  // and 128 stay as they are.
  for (auto [resolution, side] : {std::pair{64, 64}, {100, 64}, {128, 128}}) {
    CComPtr<ITexture3D> made;
    ASSERT_EQ(S_OK, maker->CreateMarkerTexture(CComBSTR(L"M"), marker, resolution, background, &made));
    ASSERT_TRUE(made);
    EXPECT_EQ((std::vector<int>{side, side}), BitmapSizeOf(made)) << resolution;
  }
  double size = 0;
  marker->get_Size(&size);
  EXPECT_EQ(7, size) << "the caller's symbol leaves as it came";

  CComPtr<ITexture3D> made;
  maker->CreateMarkerTexture(CComBSTR(L"M"), marker, 64, background, &made);
  OLE_HANDLE bitmap = 0;
  made->get_BitmapHandle(&bitmap);
  bool deallocate = false;
  int height = 0, width = 0;
  // The flag tells whether the returned array belongs to the caller, who must then free it with
  // delete[].
  uint8_t* bits = halvo::ImageHelper::GetBitmapBGRBits(bitmap, deallocate, height, width);
  ASSERT_TRUE(bits);
  // Takes a pixel index and looks at three bytes from 3 * i on, blue first. Pure green reads the
  // same in BGR and RGB order.
  auto green = [&](int i) { return bits[3 * i] == 0 && bits[3 * i + 1] == 255 && bits[3 * i + 2] == 0; };
  int others = 0;
  for (int i = 0; i < height * width; ++i) others += !green(i);
  // The symbol, a circle across 0.95 of the side, leaves the corners in the background colour.
  const bool corners = green(0) && green(width - 1) && green(width * (height - 1)) && green(width * height - 1);
  // The corners and the count are taken before this point, as the bits may be gone after it.
  if (deallocate) delete[] bits;
  // A circle of 0.95 of the side covers about 0.71 of the square: for a side of 64 some 2900 of
  // 4096 pixels, well above the 2048 required.
  EXPECT_GT(others, height * width / 2) << "the symbol was drawn";
  EXPECT_TRUE(corners);
  CComBSTR uid;
  made->get_UID(&uid);
  EXPECT_EQ(L"M", Text(uid));
}

TEST_F(TextureMakerTest, MarkerTextureRefusals) {
  CComPtr<ITexture3D> made;
  // No symbol is not an error: the call succeeds and leaves the result empty, so callers must test
  // the pointer and not just the HRESULT.
  EXPECT_EQ(S_OK, maker->CreateMarkerTexture(CComBSTR(L"M"), nullptr, 64, Colour(0, 0, 0), &made));
  EXPECT_FALSE(made);
  // A missing background, in contrast, fails the call.
  EXPECT_EQ(E_FAIL, maker->CreateMarkerTexture(CComBSTR(L"M"), marker, 64, nullptr, &made));
  EXPECT_FALSE(made);
  // Zero and negative resolutions are refused, since no power of two fits below them.
  EXPECT_EQ(E_INVALIDARG, maker->CreateMarkerTexture(CComBSTR(L"M"), marker, 0, Colour(0, 0, 0), &made));
  EXPECT_EQ(E_INVALIDARG, maker->CreateMarkerTexture(CComBSTR(L"M"), marker, -5, Colour(0, 0, 0), &made));
  EXPECT_FALSE(made);
  EXPECT_EQ(E_POINTER, maker->CreateMarkerTexture(CComBSTR(L"M"), marker, 64, Colour(0, 0, 0), nullptr));
}

TEST_F(TextureMakerTest, BmpTexturesKeepTheFilesSize) {
  // A 3 by 2 BMP of 24-bit rows, bottom-up, padded to 4 bytes.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "halvo-texture-3x2.bmp";
  {
    std::vector<unsigned char> file = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0,
                                       2,   0,   0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0};
    // The list gives 38 bytes; the rest of the 54-byte header is filled with zeros before the rows
    // are added.
    file.resize(54, 0);
    for (int row = 0; row < 2; ++row) {
      for (int x = 0; x < 3; ++x) file.insert(file.end(), {200, 100, 50});
      // Three pixels take 9 bytes, and 3 more bring the row to 12. Two rows make 24, so the file
      // has 54 + 24 = 78 bytes. The header states these sizes and must change with the rows.
      file.insert(file.end(), {0, 0, 0});
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  CComPtr<ITexture3D> made;
  ASSERT_EQ(S_OK, maker->CreateBMPTexture(CComBSTR(L"B"), CComBSTR(path.wstring().c_str()), nullptr, &made));
  ASSERT_TRUE(made);
  // Unlike marker textures, the sides are not brought to a power of two.
  EXPECT_EQ((std::vector<int>{3, 2}), BitmapSizeOf(made));
  NeedGl();
  EXPECT_NE(0u, Handle(made));
  // The bitmap and the GL texture exist by now, so the file is no longer needed.
  std::filesystem::remove(path);

  made.Release();
  // A file that cannot be found still yields S_OK and a texture, but one without a bitmap, whose
  // handle is 0.
  ASSERT_EQ(S_OK, maker->CreateBMPTexture(CComBSTR(L"B"), CComBSTR(L"/no/such/file.bmp"), Colour(1, 1, 1), &made));
  ASSERT_TRUE(made);
  EXPECT_TRUE(BitmapSizeOf(made).empty());
  EXPECT_EQ(0u, Handle(made));
}

class TextureMaterialTest : public TextureTest {
 protected:
  void SetUp() override {
    TextureTest::SetUp();
    material = Make<ITextureMaterial3D>(CLSID_TextureMaterial3D);
  }
  CComPtr<ITextureMaterial3D> material;
};

TEST_F(TextureMaterialTest, NewMaterialIsTexturedAndSavesWithoutATexture) {
  CComPtr<IMaterial3D> base = As<IMaterial3D>(material.p);
  VARIANT_BOOL textured = VARIANT_FALSE;
  base->get_Textured(&textured);
  EXPECT_EQ(VARIANT_TRUE, textured);
  CComPtr<ITexture3D> held;
  material->get_Texture(&held);
  EXPECT_FALSE(held);
  // Starts with the other mode so that the expected one must come from the material.
  vexoGLTextureOption mode = vexoGLTextureRepeat;
  material->get_TextureMode(&mode);
  EXPECT_EQ(vexoGLTextureStretch, mode);
  LONG stipple = 0;
  base->get_CustomStipplePattern(&stipple);
  EXPECT_EQ(65535, stipple);

  // Without a texture one null object item stands for the texture's items, and loads as no texture.
  Items items = Items::SavedBy(material);
  // The null object takes the place of all the texture's items, followed by the material's own
  // four numbers.
  EXPECT_EQ((std::vector<VARTYPE>{VT_UNKNOWN, VT_INT, VT_INT, VT_INT, VT_INT}), items.Types());
  CComPtr<ITextureMaterial3D> loaded = Make<ITextureMaterial3D>(CLSID_TextureMaterial3D);
  // The material holds a texture before loading, so the null found afterwards shows that loading
  // took it away.
  loaded->putref_Texture(texture);
  EXPECT_EQ(S_OK, items.LoadInto(loaded));
  held.Release();
  loaded->get_Texture(&held);
  EXPECT_FALSE(held);
}

TEST_F(TextureMaterialTest, RoundTripLoadsIntoTheTextureHeld) {
  texture->put_UID(CComBSTR(L"shared"));
  texture->put_BitmapHandle(Picture());
  material->putref_Texture(texture);
  // A value outside the enumeration is stored and saved as it is.
  material->put_TextureMode(static_cast<vexoGLTextureOption>(7));
  As<IMaterial3D>(material.p)->put_FillOption(vexoGLFillCross);
  std::vector<VARTYPE> types = Items::SavedBy(material).Types();
  // The texture writes 4 items and 48 for its pixels, and the material adds 4 of its own: 56 in
  // all.
  ASSERT_EQ(4u + 48 + 4, types.size());
  EXPECT_EQ(VT_BSTR, types[0]) << "the texture's items inline";

  CComPtr<ITextureMaterial3D> loaded = Make<ITextureMaterial3D>(CLSID_TextureMaterial3D);
  CComPtr<ITexture3D> fresh = Make<ITexture3D>(CLSID_Texture3D);
  // Held on both sides, so the test can see whether loading fills this very object or replaces it.
  loaded->putref_Texture(fresh);
  EXPECT_EQ(S_OK, Items::SavedBy(material).LoadInto(loaded));
  CComBSTR uid;
  fresh->get_UID(&uid);
  EXPECT_EQ(L"shared", Text(uid)) << "into the texture held";
  CComPtr<ITextureMaterial3D> bare = RoundTrip<ITextureMaterial3D>(material, CLSID_TextureMaterial3D);
  CComPtr<ITexture3D> made;
  bare->get_Texture(&made);
  ASSERT_TRUE(made) << "a material without a texture loads into a new one";
  // Frees the earlier string before its address is handed out again.
  uid.Empty();
  made->get_UID(&uid);
  EXPECT_EQ(L"shared", Text(uid));
  vexoGLTextureOption mode = vexoGLTextureStretch;
  loaded->get_TextureMode(&mode);
  EXPECT_EQ(7, mode);
  vexoGLFillOption fill = vexoGLFillSolid;
  As<IMaterial3D>(loaded.p)->get_FillOption(&fill);
  EXPECT_EQ(vexoGLFillCross, fill);

  // One texture in two materials: a new bitmap shows in both.
  loaded->putref_Texture(texture);
  HBITMAP other = Picture();
  texture->put_BitmapHandle(other);
  CComPtr<ITexture3D> a, b;
  material->get_Texture(&a);
  loaded->get_Texture(&b);
  OLE_HANDLE ha = 0, hb = 0;
  a->get_BitmapHandle(&ha);
  b->get_BitmapHandle(&hb);
  EXPECT_EQ(other, ha);
  EXPECT_EQ(other, hb);
}

// Window pixels of GL points through the current matrices (rows counted from the top).
using GlCoordinatesTest = TextureTest;

TEST_F(GlCoordinatesTest, IdentityMatricesOnAHundredPixels) {
  NeedGl();
  // The context is shared with the display, so the viewport and both matrices are saved here and
  // put back at the end.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, 100, 100);
  long x = -1, y = -1;
  halvo::Corvath::ObjectToWindow(0, 0, 0, &x, &y);
  // The middle of the range -1 to 1 falls on the middle of the viewport: (0 + 1) / 2 * 100 = 50.
  EXPECT_EQ(50, x);
  EXPECT_EQ(50, y);
  halvo::Corvath::ObjectToWindow(0.5, 0.5, 0, &x, &y);
  EXPECT_EQ(75, x);
  // GL puts y = 0.5 at 75 from the bottom; counted from the top that is 100 - 75 = 25.
  EXPECT_EQ(25, y);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // Modelview is still the current mode, so its matrix is popped first; the mode is switched for
  // the projection and then back to modelview.
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

// The view helpers on identity matrices: the frustum cube, the flat matrix at (0, 0), the billboard matrix.
class ViewHelpersTest : public TextureTest {
 protected:
  // Saves both matrices and replaces them with identities, leaving modelview as the current mode.
  // The pushes need a current context, hence NeedGl before them.
  void SetUp() override {
    TextureTest::SetUp();
    NeedGl();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
  }
  // Pops once on each stack for the pushes in SetUp, before the fixture's members are released.
  void TearDown() override {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    TextureTest::TearDown();
  }
};

TEST_F(ViewHelpersTest, IdentityFrustumIsTheCube) {
  halvo::Frustrum never;
  // A frustum that has not been loaded lets points through, however far off.
  EXPECT_TRUE(never.PointInFrustrum(1e9f, -1e9f, 3));
  halvo::Frustrum frustum;
  frustum.LoadFrustrum();
  EXPECT_TRUE(frustum.PointInFrustrum(0, 0, 0));
  EXPECT_TRUE(frustum.PointInFrustrum(1, 1, 1)) << "on the planes is inside";
  // With identity matrices the planes lie at -1 and 1 on each axis, so x = 2 and z = -1.5 are
  // outside.
  EXPECT_FALSE(frustum.PointInFrustrum(2, 0, 0));
  EXPECT_FALSE(frustum.PointInFrustrum(0, 0, -1.5f));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  // Loading reads both matrices' worth of state but must leave the matrix mode as the drawing code
  // expects it.
  EXPECT_EQ(GL_MODELVIEW, mode);
}

TEST_F(ViewHelpersTest, FlatMatrixAtTheOrigin) {
  halvo::Platysarch flat;
  flat.LoadUpMatrixForLatLon(0, 0);
  // Columns: where local X, Y and Z go.
  const GLfloat* m = flat.m_Flatmat;
  EXPECT_NEAR(0, m[0], 1e-6);
  EXPECT_NEAR(1, m[1], 1e-6);
  EXPECT_NEAR(0, m[2], 1e-6);
  EXPECT_NEAR(0, m[4], 1e-6);
  EXPECT_NEAR(0, m[5], 1e-6);
  EXPECT_NEAR(1, m[6], 1e-6);
  EXPECT_NEAR(1, m[8], 1e-6);
  EXPECT_NEAR(0, m[9], 1e-6);
  EXPECT_NEAR(0, m[10], 1e-6);
  GLfloat modelview[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  EXPECT_EQ(1, modelview[0]) << "the modelview matrix is left as it was";
}

TEST_F(ViewHelpersTest, BillboardMatrixOfTheIdentityIsTheIdentity) {
  halvo::Bulloriri::Initialize();
  const GLuint list = halvo::Bulloriri::s_BillboardDisplayList;
  // A second call must find the list already made; a new one would leave the first without an
  // owner.
  halvo::Bulloriri::Initialize();
  EXPECT_EQ(list, halvo::Bulloriri::s_BillboardDisplayList) << "one display list";
  halvo::Bulloriri::LoadBillboardMatrix();
  // The diagonal of a 4 by 4 matrix stored in a row lies at 0, 5, 10 and 15, the indices divisible
  // by 5.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, halvo::Bulloriri::s_Bbmat[i]) << i;
  // The list and matrix are static and outlast the fixture, so they are given up while the context
  // is still there.
  halvo::Bulloriri::UnInitialize();
}

}  // namespace
}  // namespace scene3dtest
