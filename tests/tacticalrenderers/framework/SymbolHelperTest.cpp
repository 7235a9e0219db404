// Affiliation colours and symbols, the symbols of a symbol identifier and of explicit colours, and the style
// directory read from the registry's host install directory.
#include "platform/Registry.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace frameworktest {
namespace {

// Turns affiliations, symbol identifiers and plain colour values into colours, line symbols and
// fill symbols, and reads their properties back. Colours are compared as one number with red in
// the lowest byte, so 1, 2, 3 becomes 1 + 512 + 196608 = 197121. Two static switches of
// SymbolHelper steer the colours and a static string caches the style directory, so tests that
// change them have to put them back.
constexpr LONG Rgb(LONG r, LONG g, LONG b) { return r | (g << 8) | (b << 16); }

class SymbolHelperTest : public FrameworkTest {
 protected:
  // The switches are static and would carry over into the next test. The values restored here,
  // affiliation colours on and green for black off, are the ones the symbol tests below rely on.
  void TearDown() override {
    SymbolHelper::s_bUseAffiliationColor = VARIANT_TRUE;
    SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE;
    FrameworkTest::TearDown();
  }
  static LONG RgbOf(IRgbColor* color) {
    // No packed colour equals -1, so a read that fails cannot match an expected value.
    LONG rgb = -1;
    color->get_RGB(&rgb);
    return rgb;
  }
  static std::vector<std::pair<double, double>> Dashes(IUnknown* line) { return DashesOf(line); }
};

struct ColourCase {
  const wchar_t* affiliation;
  // Both switches are VARIANT_BOOL, so on is written as -1 in the table and off as 0.
  VARIANT_BOOL affiliationColours, greenForBlack;
  LONG rgb;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing row; a null
// affiliation is printed as an empty string.
void PrintTo(const ColourCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(c.affiliation ? c.affiliation : L""))
       << (c.affiliationColours ? " affiliation colours" : "") << (c.greenForBlack ? " green for black" : "");
}

class SymbolHelperColourTest : public SymbolHelperTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SymbolHelperColourTest, MakeColorFollowsLetterAndSwitches) {
  const ColourCase& sample = GetParam();
  SymbolHelper::s_bUseAffiliationColor = sample.affiliationColours;
  SymbolHelper::s_bUseGreenForBlack = sample.greenForBlack;
  EXPECT_EQ(sample.rgb, RgbOf(SymbolHelper::MakeColor(CComBSTR(sample.affiliation))));
}

// The letter counts in either case, and an empty affiliation gives black. With affiliation colours
// off, F is black too. Green for black replaces only a black result, whether it came from the
// letter D or from the switched-off colours.
INSTANTIATE_TEST_SUITE_P(Letters, SymbolHelperColourTest,
                         ::testing::Values(ColourCase{L"F", -1, 0, Rgb(128, 224, 255)},
                                           ColourCase{L"a", -1, 0, Rgb(128, 224, 255)},
                                           ColourCase{L"h", -1, 0, Rgb(255, 128, 128)},
                                           ColourCase{L"S", -1, 0, Rgb(255, 128, 128)},
                                           ColourCase{L"N", -1, 0, Rgb(170, 255, 170)},
                                           ColourCase{L"U", -1, 0, Rgb(255, 255, 128)},
                                           ColourCase{L"W", -1, 0, Rgb(255, 255, 255)},
                                           ColourCase{L"D", -1, 0, Rgb(0, 0, 0)},
                                           ColourCase{L"D", -1, -1, Rgb(0, 255, 0)},
                                           ColourCase{L"", -1, 0, Rgb(0, 0, 0)},
                                           ColourCase{L"F", 0, 0, Rgb(0, 0, 0)},
                                           ColourCase{L"F", 0, -1, Rgb(0, 255, 0)}));

TEST_F(SymbolHelperTest, StatusADrawsDashed) {
  // The fourth character decides: capital A gives dashes, P and lower-case a do not. Affiliation,
  // width and colour must stay the same in all three cases.
  for (auto [id, dashed] : {std::pair{L"GFGAGLP-------X", true}, {L"GFGPGLP-------X", false}, {L"GFGaGLP-------X", false}}) {
    ILineSymbolPtr line;
    CComBSTR affiliation;
    ASSERT_EQ(S_OK, RendererHelper::FetchLineSymbol(CComBSTR(id), &line, &affiliation));
    EXPECT_STREQ(L"F", affiliation);
    double width = 0;
    line->get_Width(&width);
    EXPECT_EQ(2.0, width);
    IColorPtr colour;
    line->get_Color(&colour);
    LONG rgb = 0;
    colour->get_RGB(&rgb);
    EXPECT_EQ(Rgb(128, 224, 255), rgb);
    // The line's pattern is compared exactly, a mark of 4 and a gap of 4, whereas the fill's
    // outline further down only has to have some pattern or none.
    EXPECT_EQ(dashed, Dashes(line) == (std::vector<std::pair<double, double>>{{4, 4}})) << id;
    IFillSymbolPtr fill;
    // The affiliation output is optional, so a caller that needs only the fill passes null.
    RendererHelper::FetchFillSymbol(CComBSTR(id), &fill, nullptr);
    ILineSymbolPtr outline;
    fill->get_Outline(&outline);
    EXPECT_EQ(dashed, !Dashes(outline).empty()) << id;
  }
}

TEST_F(SymbolHelperTest, ColourSymbols) {
  IFillSymbolPtr fill = RendererHelper::FetchColorFillSymbol(10, 20, 30, nullptr).p;
  ILineSymbolPtr outline;
  fill->get_Outline(&outline);
  double width = 0;
  outline->get_Width(&width);
  EXPECT_EQ(1.0, width);
  IRgbColorPtr colour = Create<IRgbColor>(CLSID_RgbColor).p;
  colour->put_RGB(Rgb(1, 2, 3));
  // The second mark and gap are added when either is non-zero, so 0 and 2 still make two elements,
  // while 0 and 0 leave just the first pair.
  for (auto [mark2, gap2, elements] : {std::tuple{0.0, 0.0, 1u}, {0.0, 2.0, 2u}, {3.0, 0.0, 2u}}) {
    IFillSymbolPtr dashed(RendererHelper::MakeDashedOutlinedFillSymbol(colour, 2, 5, 1, mark2, gap2).p);
    ILineSymbolPtr line;
    dashed->get_Outline(&line);
    EXPECT_EQ(elements, Dashes(line).size());
  }
  // The last two arguments come back as the single pair of mark 6 and gap 2.
  EXPECT_EQ((std::vector<std::pair<double, double>>{{6, 2}}),
            Dashes(RendererHelper::FetchDashedLineSymbol(0, 0, 0, 1, 6, 2).p));
}

// The style directory is the host install directory's "Styles", read once.
TEST_F(SymbolHelperTest, StylesDirectoryFromTheInstallDirectory) {
  // An earlier call may already have filled the cached path; emptying it forces the next call to
  // read the registry.
  SymbolHelper::s_OrdavinStyleDir.Empty();
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vexo\\Palvestry", 0, nullptr, 0, KEY_WRITE,
                                           nullptr, &key, nullptr));
  const wchar_t first[] = L"/opt/host";
  // The size is in bytes and includes the terminating null, as a REG_SZ value needs; sizeof on the
  // array gives both.
  RegSetValueExW(key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(first), sizeof(first));
  EXPECT_STREQ(L"/opt/host/Styles/", SymbolHelper::GetStylesDir());
  const wchar_t second[] = L"/elsewhere";
  RegSetValueExW(key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(second), sizeof(second));
  RegCloseKey(key);
  // The registry now says /elsewhere, so getting the old path again shows that the cached string
  // was used.
  EXPECT_STREQ(L"/opt/host/Styles/", SymbolHelper::GetStylesDir());
  // The cache is static, so leaving it filled would give /opt/host/Styles/ to later tests as well.
  SymbolHelper::s_OrdavinStyleDir.Empty();
}

}  // namespace
}  // namespace frameworktest
