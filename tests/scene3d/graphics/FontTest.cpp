// The 3D font objects: their host font, their kinds, the extruded font's settings and stream, and the font
// object cache.
#include <cmath>

#include "platform/ole/OleFont.h"
#include "scene3d/fonts/ComFontHelper.h"
#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

// Adds nothing of its own; the base class registers the libraries before each test.
class FontTest : public GraphicsTest {};

// A CY counts ten-thousandths, so 10 points are stored as 100000.
CComPtr<IFont> HostFont(const wchar_t* face, LONGLONG points) {
  CComPtr<IFont> font = Make<IFont>(CLSID_StdFont);
  font->put_Name(CComBSTR(face));
  CY size;
  size.int64 = points * 10000;
  font->put_Size(size);
  return font;
}

TEST_F(FontTest, EveryKindHoldsArialOfTenPoints) {
  for (const CLSID* clsid : {&CLSID_Font3D, &CLSID_BillboardFont3D, &CLSID_ExtrudedFont3D}) {
    CComPtr<IFont3D> font = Make<IFont3D>(*clsid);
    CComPtr<IFont> host;
    ASSERT_EQ(S_OK, font->get_Font(&host));
    CComBSTR name;
    CY size{};
    host->get_Name(&name);
    host->get_Size(&size);
    EXPECT_EQ(L"Arial", Text(name));
    EXPECT_EQ(100000, size.int64);
  }
  CComPtr<IFont3D> flat = Make<IFont3D>(CLSID_Font3D);
  // As gives an empty pointer when an object refuses an interface, which is how the plain font is
  // told from the other two kinds.
  EXPECT_FALSE(As<IBillboardFont3D>(flat.p));
  EXPECT_FALSE(As<IExtrudedFont3D>(flat.p));
  EXPECT_EQ((std::vector<VARTYPE>{VT_UNKNOWN}), Items::SavedBy(Make<IFont3D>(CLSID_BillboardFont3D)).Types());
}

TEST_F(FontTest, HostFontComesBackWithItsFaceSizeAndStyle) {
  CComPtr<IFont3D> font = Make<IFont3D>(CLSID_BillboardFont3D);
  CComPtr<IFont> host = HostFont(L"Courier New", 14);
  // Weight and italic are set away from an ordinary font's values, so a stream that dropped the
  // style would show up in the comparison.
  host->put_Weight(700);
  host->put_Italic(TRUE);
  font->putref_Font(host);
  CComPtr<IFont3D> loaded = RoundTrip<IFont3D>(font, CLSID_BillboardFont3D);
  CComPtr<IFont> back;
  loaded->get_Font(&back);
  ASSERT_TRUE(back);
  EXPECT_NE(host.p, back.p);
  // IsEqual answers S_FALSE for different fonts, which is also a success code, so the result is
  // compared with S_OK itself.
  EXPECT_EQ(S_OK, back->IsEqual(host));
  // A font object without a host font saves and loads as one null item.
  font->putref_Font(nullptr);
  loaded = RoundTrip<IFont3D>(font, CLSID_BillboardFont3D);
  // Emptied before its address is passed again; otherwise the font from the first load would still
  // be in it and could be mistaken for the new answer.
  back.Release();
  loaded->get_Font(&back);
  EXPECT_FALSE(back);
}

TEST_F(FontTest, ExtrudedFontSettingsRoundTripButTheAutomaticDepth) {
  CComPtr<IExtrusion3D> font = Make<IExtrusion3D>(CLSID_ExtrudedFont3D);
  double depth = 0;
  font->get_ExtrusionDepth(&depth);
  EXPECT_EQ(0.25, depth);
  EXPECT_EQ(E_FAIL, font->put_ExtrusionTransparency(256));
  EXPECT_EQ(E_FAIL, font->put_ExtrusionTransparency(-1));
  EXPECT_EQ(E_FAIL, font->put_ExtrusionDepth(std::nan("")));
  font->put_ExtrusionDepth(2);
  font->put_ExtrusionTransparency(90);
  font->put_EnableAutoExtrusionDepth(VARIANT_FALSE);
  font->put_EnableOutlining(VARIANT_FALSE);
  EXPECT_EQ((std::vector<VARTYPE>{VT_UNKNOWN, VT_BOOL, VT_R8, VT_I4, VT_BOOL, VT_UNKNOWN, VT_UNKNOWN, VT_INT, VT_INT, VT_INT}),
            Items::SavedBy(font).Types());
  CComPtr<IExtrusion3D> loaded = RoundTrip<IExtrusion3D>(font, CLSID_ExtrudedFont3D);
  LONG transparency = 0;
  // Both flags start opposite to the expected values, so a getter that writes nothing fails.
  VARIANT_BOOL automatic = 0, outlining = -1;
  loaded->get_ExtrusionDepth(&depth);
  loaded->get_ExtrusionTransparency(&transparency);
  loaded->get_EnableAutoExtrusionDepth(&automatic);
  loaded->get_EnableOutlining(&outlining);
  EXPECT_EQ(2, depth);
  EXPECT_EQ(90, transparency);
  EXPECT_EQ(VARIANT_TRUE, automatic);
  EXPECT_EQ(VARIANT_FALSE, outlining);
}

TEST_F(FontTest, CacheSharesOneObjectPerFaceNameAndKind) {
  halvo::ComFontHelper cache;
  CComPtr<IFont> small = HostFont(L"Arial", 8), large = HostFont(L"Arial", 20), lower = HostFont(L"arial", 8);
  CComPtr<IFont3D> first = cache.LookupBillboardFont(small);
  CComPtr<IFont3D> second = cache.LookupBillboardFont(large);
  ASSERT_TRUE(first);
  // Size is not part of the key: the 20 point request gets the object made for 8 points, and its
  // host font stays the first one. Callers cannot read their own size from a shared object.
  EXPECT_EQ(first.p, second.p);
  CComPtr<IFont> kept;
  first->get_Font(&kept);
  EXPECT_EQ(small.p, kept.p);
  CComPtr<IFont3D> extruded = cache.LookupExtrudedFont(small);
  EXPECT_NE(first.p, extruded.p);
  EXPECT_TRUE(As<IExtrudedFont3D>(extruded.p));
  // Face names are compared with case, so "arial" gets an object of its own.
  EXPECT_NE(first.p, cache.LookupBillboardFont(lower).p);
  EXPECT_FALSE(cache.LookupBillboardFont(nullptr));

  CComPtr<IFont3D> defaultFont = halvo::ComFontHelper::GetDefaultBillboardFont();
  EXPECT_EQ(defaultFont.p, halvo::ComFontHelper::GetDefaultBillboardFont().p);
  halvo::ComFontHelper::ReleaseDefaultBillboardFont();
  // defaultFont still holds the old object, so its address cannot be used again and different
  // pointers really mean a new object.
  EXPECT_NE(defaultFont.p, halvo::ComFontHelper::GetDefaultBillboardFont().p);
  // The check above created another default font; it is released so that it does not outlive the
  // test.
  halvo::ComFontHelper::ReleaseDefaultBillboardFont();
}

}  // namespace
}  // namespace scene3dtest
