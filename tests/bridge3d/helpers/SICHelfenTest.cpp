// Image keys of force-element graphics made by the core's graphic factory, and of tactical graphics.
#include "bridge3d/helpers/SICHelfen.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "tests/bridge3d/Bridge3dTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace bridgetest {
namespace {

using quolddd::SICHelfen;

class SICHelfenTest : public CoreLayerTest {
 protected:
  void SetUp() override {
    CoreLayerTest::SetUp();
    factory = Make<IFEGraphicFactory>(CLSID_FEGraphicFactory);
  }
  CComPtr<IFEGraphic> Graphic(const wchar_t* symbolId) {
    CComPtr<IFEGraphic> graphic;
    EXPECT_EQ(S_OK, factory->Make(CComBSTR(symbolId), &graphic));
    return graphic;
  }
  // A style of its own for the graphic, with the friendly fill in the colour.
  static CComPtr<IFEGraphicStyle> OwnStyle(IFEGraphic* graphic, LONG friendlyFill) {
    // The fill is set again after its colour has changed, and the style after its fill, so the
    // outcome does not depend on whether a getter hands out the object itself or a copy.
    CComPtr<IFEGraphicStyle> style = Make<IFEGraphicStyle>(CLSID_FEGraphicStyle);
    CComPtr<IFillSymbol> fill;
    style->get_FriendlyFill(&fill);
    CComPtr<IColor> colour = Make<IColor>(CLSID_RgbColor);
    colour->put_RGB(friendlyFill);
    fill->put_Color(colour);
    style->putref_FriendlyFill(fill);
    graphic->putref_Style(style);
    return style;
  }
  CComPtr<IFEGraphicFactory> factory;
};

TEST_F(SICHelfenTest, GraphicsDrawnAlikeShareAKeyWhateverTheirCountryAndLetterCase) {
  // The two country letters are blanked in the key and the rest is put in capitals, so US and GB
  // both give SFGPUCI----D---. The second letter, F against H, changes how the symbol is drawn and
  // so stays in the key.
  const std::wstring key = SICHelfen::HashSIC(Graphic(L"SFGPUCI----DUS-"));
  EXPECT_EQ(key, SICHelfen::HashSIC(Graphic(L"SFGPUCI----DGB-")));
  EXPECT_EQ(key, SICHelfen::HashSIC(Graphic(L"sfgpuci----dus-")));
  EXPECT_NE(key, SICHelfen::HashSIC(Graphic(L"SHGPUCI----DUS-")));
  EXPECT_EQ(0u, key.find(L"SFGPUCI----D---_")) << std::string(key.begin(), key.end());
  // Identifier, three options and twenty colours.
  EXPECT_EQ(24, std::count(key.begin(), key.end(), L'_') + 1);
  // The way back keeps the 15 characters of the identifier, in capitals, and drops the rest. The
  // second input is one character short and gives an empty string.
  EXPECT_EQ(L"SFGPUCI---USD--", SICHelfen::DeHashSIC(L"sfgpuci---usd--_0_0_0"));
  EXPECT_EQ(L"", SICHelfen::DeHashSIC(L"SFGPUCI---USD-"));
}

TEST_F(SICHelfenTest, AStyleColourOrOptionChangesTheKeyALineWidthDoesNot) {
  CComPtr<IFEGraphic> graphic = Graphic(L"SFGPUCI----D---");
  CComPtr<IFEGraphicStyle> style = OwnStyle(graphic, RGB(1, 2, 3));
  const std::wstring key = SICHelfen::HashSIC(graphic);
  // RGB puts red in the lowest byte, so 1, 2, 3 becomes 0x030201, written without its leading
  // zero.
  EXPECT_NE(std::wstring::npos, key.find(L"_30201_")) << "the colour in the platform's layout, hexadecimal";
  CComPtr<ILineSymbol> line;
  style->get_FriendlyLine(&line);
  line->put_Width(7);
  style->putref_FriendlyLine(line);
  graphic->putref_Style(style);
  EXPECT_EQ(key, SICHelfen::HashSIC(graphic));
  style->put_FrameOption(quolStyleFrameOff);
  graphic->putref_Style(style);
  EXPECT_NE(key, SICHelfen::HashSIC(graphic));
  // The fresh style has its frame option back at the default, so against the first key only the
  // blue part differs, 4 in place of 3.
  OwnStyle(graphic, RGB(1, 2, 4));
  EXPECT_NE(key, SICHelfen::HashSIC(graphic));
  EXPECT_EQ(L"", SICHelfen::HashSIC(nullptr));
}

// Unlike the key of a force element, this one keeps the letter case it was given. The switch is
// written as the number of its VARIANT_BOOL, where true is -1, and with a null renderer the key
// ends there.
TEST_F(SICHelfenTest, ATacticalKeyNamesTheSwitchAndTheRenderer) {
  EXPECT_EQ(L"gfgpgpp-------x_0", SICHelfen::HashSIC(L"gfgpgpp-------x", VARIANT_FALSE, nullptr));
  EXPECT_EQ(L"GFGPGPP-------X_-1", SICHelfen::HashSIC(L"GFGPGPP-------X", VARIANT_TRUE, nullptr));
}

}  // namespace
}  // namespace bridgetest
