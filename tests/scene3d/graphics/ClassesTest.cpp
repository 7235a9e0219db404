// The library's classes as a client meets them once registered: each made by its class identifier, asked
// for its identity, and (for those that persist) the identity naming its own class; textures without GL.
#include "platform/ComRuntime.h"
#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

using ClassesTest = GraphicsTest;

TEST_F(ClassesTest, EveryBuiltClassIsMadeByItsIdentifier) {
  const CLSID* classes[] = {&CLSID_Billboard3D,        &CLSID_BillboardFont3D,    &CLSID_BillboardLabel3D,
                            &CLSID_Ellipsoid3D,        &CLSID_ExtrudedFont3D,     &CLSID_Font3D,
                            &CLSID_GeoExtrusion3D,     &CLSID_GradientMaterial3D, &CLSID_GroupGraphic3D,
                            &CLSID_LabeledBillboard3D, &CLSID_Orientation3D,      &CLSID_PartialEllipsoid3D,
                            &CLSID_SimpleMaterial3D,   &CLSID_TextPoint3D,        &CLSID_Texture3D,
                            &CLSID_Texture3DHelper,    &CLSID_TextureMaterial3D};
  for (const CLSID* clsid : classes) {
    wchar_t text[40];
    StringFromGUID2(*clsid, text, 40);
    SCOPED_TRACE(::testing::Message() << text);
    CComPtr<IUnknown> object = Make<IUnknown>(*clsid);
    ASSERT_TRUE(object);
    EXPECT_TRUE(As<IDispatch>(object.p));
    CComPtr<IPersistVariant> persist = As<IPersistVariant>(object.p);
    if (!persist) continue;
    CComPtr<IUID> id;
    ASSERT_EQ(S_OK, persist->get_ID(&id));
    CComVariant value;
    id->get_Value(&value);
    ASSERT_EQ(VT_BSTR, value.vt);
    EXPECT_EQ(std::wstring(text), std::wstring(value.bstrVal));
  }
}

// This program has no GL context: a texture then makes no GL call, neither when asked for its GL texture nor
// when released, and stays marked for the next request.
TEST_F(ClassesTest, TexturesMakeNoGlCallsWithoutAContext) {
  CComPtr<ITexture3D> texture = Make<ITexture3D>(CLSID_Texture3D);
  ASSERT_EQ(S_OK, texture->put_BitmapHandle(Painted(4, 4, [](int, int) { return RGB(1, 2, 3); })));
  OLE_HANDLE name = 7;
  EXPECT_EQ(S_OK, texture->get_TextureHandle(&name));
  EXPECT_EQ(0u, name);
  texture.Release();
}

}  // namespace
}  // namespace scene3dtest
