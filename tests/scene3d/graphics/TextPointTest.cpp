// Text points: defaults, the setters' levels, the fixed square extent, and the stream with the font's items
// inline (read back into the font the text point holds).
#include <cmath>

#include "platform/ole/OleFont.h"
#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

// A text point is set through its own interface, while its centroid, extent and update level go
// through graphic, a second interface of the same object. Its font is an object of its own that
// can be shared, exchanged or taken away. Saving and loading go through that font, so both depend
// on which font the text point holds at the time of the call.
class TextPointTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    text = Make<ITextPoint3D>(CLSID_TextPoint3D);
    graphic = As<IGraphic3D>(text.p);
  }
  CComPtr<ITextPoint3D> text;
  CComPtr<IGraphic3D> graphic;
};

TEST_F(TextPointTest, NewTextPointDefaults) {
  CComPtr<IFont3D> font;
  text->get_Font(&font);
  EXPECT_TRUE(font);
  // The default font is the plain kind; a billboard font has to be given explicitly, as the round
  // trip does.
  EXPECT_FALSE(As<IBillboardFont3D>(font.p));
  double scale = 0;
  text->get_TextScale(&scale);
  EXPECT_EQ(0.0005, scale);
  vexoGLHAlignOption h = vexoGLHAlignLeft;
  vexoGLVAlignOption v = vexoGLVAlignNormal;
  text->get_HAOption(&h);
  text->get_VAOption(&v);
  EXPECT_EQ(vexoGLHAlignCenter, h);
  EXPECT_EQ(vexoGLVAlignCenter, v);
  CComBSTR value;
  text->get_Text(&value);
  // The pointer is checked apart from the text, because a null BSTR also stands for an empty
  // string.
  ASSERT_TRUE(value.m_str);
  EXPECT_EQ(L"", Text(value));
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
}

TEST_F(TextPointTest, SettersRaiseTheMajorLevel) {
  EXPECT_EQ(E_FAIL, text->put_TextScale(std::nan("")));
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  // A negative scale is accepted; of the two values tried here only NaN is refused.
  EXPECT_EQ(S_OK, text->put_TextScale(-2));
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  // The alignments are stored unchecked: 7 and 99 come back as given.
  text->put_HAOption(static_cast<vexoGLHAlignOption>(7));
  text->put_VAOption(static_cast<vexoGLVAlignOption>(99));
  vexoGLHAlignOption h = vexoGLHAlignLeft;
  vexoGLVAlignOption v = vexoGLVAlignNormal;
  text->get_HAOption(&h);
  text->get_VAOption(&v);
  EXPECT_EQ(7, h);
  EXPECT_EQ(99, v);
  text->put_Text(nullptr);
  CComBSTR value;
  text->get_Text(&value);
  // Null text is kept as an empty string.
  EXPECT_EQ(L"", Text(value));
  CComPtr<IFont3D> font;
  text->get_Font(&font);
  ResetLevel(graphic);
  text->putref_Font(font);
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic)) << "also for the font already held";
  ResetLevel(graphic);
  // The font is changed behind the text point's back, and its level does not follow.
  font->putref_Font(nullptr);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
}

TEST_F(TextPointTest, ExtentIsASquareOfSideOneAroundTheCentroid) {
  text->put_Text(CComBSTR(L"a long text that takes no part"));
  text->put_TextScale(100);
  graphic->putref_Centroid(PointAt(10, 20));
  // Neither the long text nor the scale of 100 counts: the square reaches 0.5 to each side of (10,
  // 20).
  EXPECT_EQ((std::vector<double>{9.5, 19.5, 10.5, 20.5}), ExtentOf(graphic));
  ResetLevel(graphic);
  // A null centroid succeeds and keeps the old place, yet still raises the location level.
  EXPECT_EQ(S_OK, graphic->putref_Centroid(nullptr));
  EXPECT_EQ(vexoGLUpdateLocation, LevelOf(graphic));
  EXPECT_EQ((std::vector<double>{9.5, 19.5, 10.5, 20.5}), ExtentOf(graphic));
}

TEST_F(TextPointTest, RoundTripReadsIntoTheFontHeld) {
  text->put_Text(CComBSTR(L"Alpha"));
  text->put_TextScale(0.25);
  text->put_HAOption(vexoGLHAlignRight);
  text->put_VAOption(vexoGLVAlignBelow);
  CComPtr<ITextPoint3D> loaded = RoundTrip<ITextPoint3D>(text, CLSID_TextPoint3D);
  CComBSTR value;
  loaded->get_Text(&value);
  EXPECT_EQ(L"Alpha", Text(value));
  double scale = 0;
  loaded->get_TextScale(&scale);
  EXPECT_EQ(0.25, scale);
  vexoGLHAlignOption h = vexoGLHAlignLeft;
  vexoGLVAlignOption v = vexoGLVAlignNormal;
  loaded->get_HAOption(&h);
  loaded->get_VAOption(&v);
  EXPECT_EQ(vexoGLHAlignRight, h);
  EXPECT_EQ(vexoGLVAlignBelow, v);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(loaded));
  CComPtr<IFont3D> font, loadedFont;
  text->get_Font(&font);
  loaded->get_Font(&loadedFont);
  CComPtr<IFont> host, loadedHost;
  font->get_Font(&host);
  loadedFont->get_Font(&loadedHost);
  ASSERT_TRUE(host && loadedHost);
  // The two host fonts are separate objects, so they are compared by their properties and not by
  // pointer.
  EXPECT_EQ(S_OK, loadedHost->IsEqual(host));

  // A billboard font's items read back into a text point given a billboard font first.
  text->putref_Font(Make<IFont3D>(CLSID_BillboardFont3D));
  CComPtr<ITextPoint3D> billboard = Make<ITextPoint3D>(CLSID_TextPoint3D);
  // The text point's stream goes to the font it already holds, so the kinds must match before
  // loading.
  billboard->putref_Font(Make<IFont3D>(CLSID_BillboardFont3D));
  EXPECT_EQ(S_OK, Items::SavedBy(text).LoadInto(billboard));
  // The string is freed before its address is passed again, or the old text would be lost without
  // being released.
  value.Empty();
  billboard->get_Text(&value);
  EXPECT_EQ(L"Alpha", Text(value));
}

TEST_F(TextPointTest, WithoutAFontNothingIsSavedOrLoaded) {
  text->putref_Font(nullptr);
  Items items;
  EXPECT_EQ(E_FAIL, As<IPersistVariant>(text.p)->Save(items.Stream()));
  // The save fails before its first item, so no half-written text point stays on the stream.
  EXPECT_TRUE(items.Types().empty());
  // With an item to read, the failure below comes from the missing font and not from an empty
  // stream.
  items.Write(CComVariant(1.0));
  EXPECT_EQ(E_FAIL, items.LoadInto(text));
}

TEST_F(TextPointTest, WrongItemTypesLoadTheFallbacks) {
  Items items;
  items.Write(CComVariant());  // the default font's host font: none
  items.Write(CComVariant(2.0));
  // A text in place of the horizontal alignment loads as -1, and the number at the end, in place
  // of the text, as an empty string that is not null.
  items.Write(CComVariant(L"left"));
  items.Write(CComVariant(int{1}));
  items.Write(CComVariant(LONG{5}));
  EXPECT_EQ(S_OK, items.LoadInto(text));
  vexoGLHAlignOption h = vexoGLHAlignLeft;
  text->get_HAOption(&h);
  EXPECT_EQ(-1, h);
  CComBSTR value;
  text->get_Text(&value);
  ASSERT_TRUE(value.m_str);
  EXPECT_EQ(L"", Text(value));
}

}  // namespace
}  // namespace scene3dtest
