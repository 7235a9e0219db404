/*
 * Builds the COM objects that the scene tests draw with (colours, materials, keyed bitmaps,
 * points, ellipsoids) and binds a scene manager to the fixture's display. A test makes graphics
 * here, hands them to the manager, then reads the result back as window pixels or as the
 * renderable kept in the scene's maps. SetUp must have bound the manager before a graphic is
 * added, and TearDown unbinds it while the display still exists. The raw scene pointer and the
 * smart pointer name one object, and the smart pointer alone holds a reference.
 */
#include "tests/scene3d/scene/SceneTestSupport.h"

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "scene3d/renderables/GraphicBase.h"
#include "typelib/HalvoClassIds.h"

namespace scenetest {

using globetest::Create;

CComPtr<IRgbColor> RgbOf(COLORREF colour) {
  CComPtr<IRgbColor> rgb = Create<IRgbColor>(CLSID_RgbColor);
  rgb->put_Red(GetRValue(colour));
  rgb->put_Green(GetGValue(colour));
  rgb->put_Blue(GetBValue(colour));
  return rgb;
}

CComPtr<IMaterial3D> MaterialOf(COLORREF colour) {
  CComPtr<ISimpleMaterial3D> material = Create<ISimpleMaterial3D>(CLSID_SimpleMaterial3D);
  material->putref_Color(RgbOf(colour));
  return CComPtr<IMaterial3D>(CComQIPtr<IMaterial3D>(material).p);
}

// The ink starts at row 1, so row 0 stays in the key colour: at side 16 that is 16 key pixels
// above 240 coloured ones.
HBITMAP Picture(int side, COLORREF colour) { return Picture(side, colour, RECT{0, 1, side, side}); }

HBITMAP Picture(int side, COLORREF colour, RECT ink) {
  HDC screen = GetDC(0);
  // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and a bitmap
  // compatible with it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH key = CreateSolidBrush(RGB(254, 254, 254)), fill = CreateSolidBrush(colour);
  RECT all{0, 0, side, side};
  FillRect(dc, &all, key);
  FillRect(dc, &ink, fill);
  DeleteObject(key);
  DeleteObject(fill);
  // The bitmap must be out of the DC before it is handed on; the caller then owns it.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  return bitmap;
}

CComPtr<IMaterial3D> PictureMaterialOf(COLORREF colour, int side, HBITMAP* given) {
  const HBITMAP picture = Picture(side, colour);
  if (given) *given = picture;
  return MaterialOfPicture(picture);
}

CComPtr<IMaterial3D> MaterialOfPicture(HBITMAP picture) {
  CComPtr<ITexture3D> texture = Create<ITexture3D>(CLSID_Texture3D);
  texture->put_BitmapHandle(picture);
  // Has to equal the background brush in Picture, or the key row would be drawn.
  texture->putref_TransparencyColor(RgbOf(RGB(254, 254, 254)));
  CComPtr<ITextureMaterial3D> material = Create<ITextureMaterial3D>(CLSID_TextureMaterial3D);
  material->putref_Texture(texture);
  material->put_TextureMode(vexoGLTextureStretch);
  return CComPtr<IMaterial3D>(CComQIPtr<IMaterial3D>(material).p);
}

CComPtr<IPoint> PointAt(double longitude, double latitude, double altitude) {
  CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
  point->PutCoords(longitude, latitude);
  point->put_Z(altitude);
  return point;
}

void SceneTest::SetUp() {
  GlobeTest::SetUp();
  Register({"halvocore.so"});
  ASSERT_EQ(S_OK, CComObject<halvo::SceneManager3D>::CreateInstance(&sceneObject));
  // CreateInstance returns the object with a count of zero; this assignment takes the first
  // reference and so keeps it alive.
  manager = sceneObject;
  ASSERT_EQ(S_OK, manager->InitializeContext(display));
  LookDownAt(0, 0, kCameraAltitude);
}

void SceneTest::TearDown() {
  // The test for null covers a SetUp that stopped before the manager was made.
  if (manager) manager->UninitializeContext();
  manager.Release();
  sceneObject = nullptr;
  GlobeTest::TearDown();
}

CComPtr<IGraphic3D> SceneTest::Sphere(double longitude, double latitude, COLORREF colour, double size,
                                      double altitude) {
  CComPtr<IEllipsoid3D> ellipsoid = Create<IEllipsoid3D>(CLSID_Ellipsoid3D);
  EXPECT_NE(nullptr, ellipsoid.p);
  // EXPECT records the failure but goes on, so the null has to be caught here before the calls
  // below.
  if (!ellipsoid) return nullptr;
  ellipsoid->put_EllipsoidOption(vexoGLEllipsoidFillOnly);
  ellipsoid->PutSize(size, size, size);
  CComQIPtr<IGraphic3D> graphic(ellipsoid);
  graphic->putref_Material(MaterialOf(colour));
  graphic->putref_Centroid(PointAt(longitude, latitude, altitude));
  return CComPtr<IGraphic3D>(graphic.p);
}

COLORREF SceneTest::PixelAt(double longitude, double latitude) {
  auto [x, y] = WindowOf(longitude, latitude);
  return Pixel(x, y);
}

// The strongest wanted channel must lead both others by at least 40. For kRed, (200, 100, 100)
// passes, as 140 is not above 200, while (130, 100, 100) fails. A colour with two equal strongest
// channels, such as yellow, fails even against itself.
bool SceneTest::Shows(COLORREF seen, COLORREF colour) {
  const int want[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  const int got[3] = {GetRValue(seen), GetGValue(seen), GetBValue(seen)};
  int strongest = 0;
  for (int i = 1; i < 3; ++i)
    if (want[i] > want[strongest]) strongest = i;
  for (int i = 0; i < 3; ++i)
    if (i != strongest && got[i] + 40 > got[strongest]) return false;
  return true;
}

vexoGLUpdateLevel SceneTest::LevelOf(IGraphic3D* graphic) {
  vexoGLUpdateLevel level = vexoGLUpdateNone;
  CComQIPtr<IUpdate3D>(graphic)->get_UpdateLevel(&level);
  return level;
}

// Searches both maps by the graphic's UID. Null comes back for an unknown UID, an empty entry, or
// an object that is no GraphicBase.
halvo::GraphicBase* SceneTest::RenderableOf(IGraphic3D* graphic) {
  CComBSTR uid;
  graphic->get_UID(&uid);
  for (const halvo::RenderMap* map : {&sceneObject->BillboardMap(), &sceneObject->OtherMap()}) {
    auto it = map->find(uid);
    if (it != map->end() && it->second) return dynamic_cast<halvo::GraphicBase*>(it->second);
  }
  return nullptr;
}

ULONG SceneTest::References(IUnknown* object) {
  object->AddRef();
  // Release returns the count after the extra reference is gone; taking off 1 leaves out the
  // caller's own.
  return object->Release() - 1;
}

}  // namespace scenetest
