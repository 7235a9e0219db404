// The version gates of the style's loaders. The style class is compiled into this program with its own
// g_lVersionIn, which stands for the version of the layer stream loaded last.
#include "core/services/CoreGlobals.h"
#include "core/style/FEGraphicStyle.h"
#include "host/display/DisplayClassIds.h"
#include "tests/core/style/StyleTestSupport.h"

namespace styletest {
namespace {

// One load of a saved style and what it should yield. The gates open in the order 9000, 9002 and
// 9200, so a later flag is true only where the earlier ones are.
struct VersionCase {
  LONG version;
  bool variantForm;
  bool takesDirectionLine;  // item 28
  bool takesFontItems;      // items 29 and 30
  bool takesUseGdi;         // item 31
};

void PrintTo(const VersionCase& sample, std::ostream* out) {
  *out << (sample.variantForm ? "variant " : "stream ") << sample.version;
}

class FEGraphicStyleVersionTest : public StyleTest, public ::testing::WithParamInterface<VersionCase> {
 protected:
  // The version is global to the program, so a value left behind would steer the loads of later
  // tests.
  void TearDown() override {
    g_lVersionIn = 0;
    StyleTest::TearDown();
  }
  // Built straight from the class in this program, so that its Load reads the g_lVersionIn set by
  // the test.
  CComPtr<IFEGraphicStyle> LocalStyle() {
    CComPtr<IFEGraphicStyle> style;
    EXPECT_EQ(S_OK, platform::CreateComObject<FEGraphicStyle>(nullptr, IID_IFEGraphicStyle,
                                                              reinterpret_cast<void**>(&style)));
    return style;
  }
};

TEST_P(FEGraphicStyleVersionTest, LoaderReadsTheItemsItsVersionOpens) {
  const VersionCase& sample = GetParam();
  CComPtr<IFEGraphicStyle> saved = NewStyle();
  CComPtr<ILineSymbol> direction = Create<ILineSymbol>(CLSID_SimpleLineSymbol);
  // A new style's direction line is 1.0 wide, so 7.0 can only come from the stream.
  direction->put_Width(7.0);
  saved->putref_DirectionLineSymbol(direction);
  CComPtr<ITextSymbol> text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Size(30.0);
  saved->putref_TextSymbol(text);
  saved->put_UseFonts(VARIANT_FALSE);  // and GDI off

  CComPtr<IStream> bytes = NewMemoryStream();
  if (sample.variantForm) {
    ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(saved)->Save(VariantStreamOver(bytes)));
  } else {
    ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved)->Save(bytes, TRUE));
  }
  Rewind(bytes);
  // Set after the save, so the cases of one form differ only in what the loader takes.
  g_lVersionIn = sample.version;
  CComPtr<IFEGraphicStyle> loaded = LocalStyle();
  ASSERT_TRUE(loaded);
  if (sample.variantForm) {
    ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(loaded)->Load(VariantStreamOver(bytes)));
  } else {
    ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(bytes));
  }

  CComPtr<ILineSymbol> loadedDirection;
  loaded->get_DirectionLineSymbol(&loadedDirection);
  EXPECT_DOUBLE_EQ(sample.takesDirectionLine ? 7.0 : 1.0, WidthOf(loadedDirection));
  VARIANT_BOOL useFonts = 0;
  loaded->get_UseFonts(&useFonts);
  EXPECT_EQ(sample.takesFontItems ? VARIANT_FALSE : VARIANT_TRUE, useFonts);
  CComPtr<ITextSymbol> loadedText;
  loaded->get_TextSymbol(&loadedText);
  double size = 0.0;
  loadedText->get_Size(&size);
  // Compares two truths: 30.0 must appear when the font items are taken and must not appear
  // otherwise. The default size itself is left open.
  EXPECT_EQ(sample.takesFontItems, size == 30.0);
  VARIANT_BOOL useGdi = 0;
  CComQIPtr<ICachedGraphicStyle>(loaded)->get_UseGDI(&useGdi);
  // From 9002 to 9199 fonts load as off while GDI keeps its default of on, so loading the one does
  // not switch the other.
  EXPECT_EQ(sample.takesUseGdi ? VARIANT_FALSE : VARIANT_TRUE, useGdi);

  // Below 9200 at least one changed value stays at its default, so equality is asked for only when
  // the last gate is open.
  if (sample.takesUseGdi) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    ASSERT_EQ(S_OK, CComQIPtr<IClone>(loaded)->IsEqual(CComQIPtr<IClone>(saved), &equal));
    EXPECT_EQ(VARIANT_TRUE, equal);
    EXPECT_NE(direction.p, loadedDirection.p);
  }
}

// Each gate is tried on both sides, such as 8999 and 9000, and in both persisted forms.
const VersionCase kVersionCases[] = {
    {0, false, false, false, false},   {0, true, false, false, false},    {8999, false, false, false, false},
    {8999, true, false, false, false}, {9000, false, true, false, false}, {9000, true, true, false, false},
    {9001, false, true, false, false}, {9001, true, true, false, false},  {9002, false, true, true, false},
    {9002, true, true, true, false},   {9199, false, true, true, false},  {9199, true, true, true, false},
    {9200, false, true, true, true},   {9200, true, true, true, true},    {9300, false, true, true, true},
    {9300, true, true, true, true},
};

// The form and the number keep the test names unique, for example Variant9002.
INSTANTIATE_TEST_SUITE_P(Versions, FEGraphicStyleVersionTest, ::testing::ValuesIn(kVersionCases), [](const auto& info) {
  return std::string(info.param.variantForm ? "Variant" : "Stream") + std::to_string(info.param.version);
});

}  // namespace
}  // namespace styletest
