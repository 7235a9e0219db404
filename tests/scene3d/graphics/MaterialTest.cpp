// Materials and the orientation: defaults, stored values and their item forms, also loaded from items of
// foreign types.
#include <cmath>

#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

// Values are set through COM interfaces, saved as items, loaded into a new object and read back
// there. A material answers both its own interface and the shared IMaterial3D one, so the tests
// set colours through the first and line, stipple and fill through the second. One test writes the
// items by hand instead of saving them, so that the loader meets types it does not expect.
class MaterialTest : public GraphicsTest {};

// The start value of -1 is no colour component, so a read that writes nothing shows up. The colour
// must not be null.
LONG Red(IRgbColor* colour) {
  LONG red = -1;
  colour->get_Red(&red);
  return red;
}

TEST_F(MaterialTest, SimpleMaterialStoresItsPatternsAndRoundTrips) {
  CComPtr<ISimpleMaterial3D> material = Make<ISimpleMaterial3D>(CLSID_SimpleMaterial3D);
  CComPtr<IMaterial3D> base = As<IMaterial3D>(material.p);
  // VARIANT_TRUE is -1, so the false expected below has to be written by the call.
  VARIANT_BOOL textured = -1;
  EXPECT_EQ(S_OK, base->get_Textured(&textured));
  EXPECT_EQ(VARIANT_FALSE, textured);
  CComPtr<IRgbColor> white;
  ASSERT_EQ(S_OK, material->get_Color(&white));
  EXPECT_EQ(255, Red(white));

  EXPECT_EQ(S_OK, base->put_CustomStipplePattern(0x12345));
  LONG pattern = 0;
  base->get_CustomStipplePattern(&pattern);
  // Only the low 16 bits are kept: 0x12345 becomes 0x2345, and -1 below, with all its bits set,
  // reads back as 65535.
  EXPECT_EQ(0x2345, pattern);
  base->put_CustomStipplePattern(-1);
  base->get_CustomStipplePattern(&pattern);
  EXPECT_EQ(65535, pattern);

  material->putref_Color(Colour(10, 20, 30));
  base->put_LineOption(vexoGLLineCustom);
  base->put_CustomStipplePattern(0xF0F0);
  base->put_FillOption(vexoGLFillCross);
  EXPECT_EQ((std::vector<VARTYPE>{VT_UNKNOWN, VT_INT, VT_INT, VT_INT}), Items::SavedBy(material).Types());
  CComPtr<ISimpleMaterial3D> loaded = RoundTrip<ISimpleMaterial3D>(material, CLSID_SimpleMaterial3D);
  CComPtr<IRgbColor> colour;
  loaded->get_Color(&colour);
  ASSERT_TRUE(colour);
  EXPECT_EQ(10, Red(colour));
  vexoGLLineOption line = vexoGLLineSolid;
  vexoGLFillOption fill = vexoGLFillSolid;
  As<IMaterial3D>(loaded.p)->get_LineOption(&line);
  As<IMaterial3D>(loaded.p)->get_CustomStipplePattern(&pattern);
  As<IMaterial3D>(loaded.p)->get_FillOption(&fill);
  EXPECT_EQ(vexoGLLineCustom, line);
  EXPECT_EQ(0xF0F0, pattern);
  EXPECT_EQ(vexoGLFillCross, fill);
}

TEST_F(MaterialTest, ForeignItemsFallBack) {
  Items items;
  items.Write(CComVariant(L"not a colour"));
  // Both types hold a 32-bit integer, but the reader goes by the type tag, so the 7 is not taken.
  for (int i = 0; i < 3; ++i) items.Write(CComVariant(LONG(7)));  // VT_I4, not VT_INT
  CComPtr<ISimpleMaterial3D> material = Make<ISimpleMaterial3D>(CLSID_SimpleMaterial3D);
  ASSERT_EQ(S_OK, items.LoadInto(material));
  CComPtr<IRgbColor> colour;
  material->get_Color(&colour);
  EXPECT_FALSE(colour);
  vexoGLLineOption line = vexoGLLineSolid;
  LONG pattern = 0;
  As<IMaterial3D>(material.p)->get_LineOption(&line);
  As<IMaterial3D>(material.p)->get_CustomStipplePattern(&pattern);
  // The reader's fallback of -1 arrives unchanged in the line option, while the pattern shows its
  // low 16 bits, 65535.
  EXPECT_EQ(-1, line);
  EXPECT_EQ(65535, pattern);
}

TEST_F(MaterialTest, GradientMaterialKeepsTwoColoursAndAnswersNoOtherMaterial) {
  CComPtr<IGradientMaterial3D> material = Make<IGradientMaterial3D>(CLSID_GradientMaterial3D);
  CComPtr<IRgbColor> start, end;
  material->get_StartColor(&start);
  material->get_EndColor(&end);
  EXPECT_EQ(255, Red(start));
  EXPECT_EQ(0, Red(end));
  EXPECT_FALSE(As<ISimpleMaterial3D>(material.p));
  material->putref_StartColor(Colour(200, 100, 50));
  material->putref_EndColor(nullptr);
  CComPtr<IGradientMaterial3D> loaded = RoundTrip<IGradientMaterial3D>(material, CLSID_GradientMaterial3D);
  // Both pointers are emptied before their address is passed again, or the references they hold
  // would be overwritten without a release.
  start.Release();
  end.Release();
  loaded->get_StartColor(&start);
  loaded->get_EndColor(&end);
  ASSERT_TRUE(start);
  EXPECT_EQ(200, Red(start));
  // A null colour is a value of its own: it is saved and loaded as null, not replaced by the
  // default.
  EXPECT_FALSE(end);
}

TEST_F(MaterialTest, OrientationRefusesNaNWholeAndRoundTrips) {
  CComPtr<IOrientation3D> orientation = Make<IOrientation3D>(CLSID_Orientation3D);
  EXPECT_EQ(S_OK, orientation->PutOrientation(30, -5, 2.5));
  // One NaN refuses all three angles: the valid 10 and 20 are not stored either, as the 30, -5 and
  // 2.5 loaded below show.
  EXPECT_EQ(E_FAIL, orientation->PutOrientation(10, std::nan(""), 20));
  EXPECT_EQ(E_FAIL, orientation->put_Roll(std::nan("")));
  double heading = 0, pitch = 0, roll = 0;
  EXPECT_EQ(E_POINTER, orientation->QueryOrientation(&heading, &pitch, nullptr));
  // With one output pointer null nothing is written, so heading keeps its 0 instead of the stored
  // 30.
  EXPECT_EQ(0, heading);
  CComPtr<IOrientation3D> loaded = RoundTrip<IOrientation3D>(orientation, CLSID_Orientation3D);
  ASSERT_EQ(S_OK, loaded->QueryOrientation(&heading, &pitch, &roll));
  EXPECT_EQ(30, heading);
  EXPECT_EQ(-5, pitch);
  EXPECT_EQ(2.5, roll);

  CComPtr<IUID> id;
  ASSERT_EQ(S_OK, As<IPersistVariant>(orientation.p)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  EXPECT_EQ(std::wstring(L"{BD91463F-BC9F-443D-814D-5DF96C374BDE}"), Text(value.bstrVal));
}

}  // namespace
}  // namespace scene3dtest
