// The tactical-graphic style: defaults, the coupled switches, shared symbols, copies and comparisons, and both
// persisted forms at the version gates of the layer stream. The persistence cases run the style compiled into
// this program, whose g_lVersionIn stands for the version of the layer stream loaded last.
#include <vector>

#include "core/services/CoreGlobals.h"
#include "core/tactical/TacticalGraphicStyle.h"
#include "host/data/DataInterfaces.h"
#include "platform/ole/OleFont.h"
#include "tests/core/tactical/TacticalTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"
#include "tests/host/data/DataTestSupport.h"

namespace tactest {
namespace {

class TacticalGraphicStyleTest : public TacticalTest {};

// A null colour gives -1, which differs from black at 0.
LONG RgbOf(IColor* color) {
  LONG rgb = -1;
  if (color) color->get_RGB(&rgb);
  return rgb;
}

// A missing line gives -1 instead of a crash, so it shows up as a failed comparison of widths.
double LineWidthOf(ILineSymbol* line) {
  double width = -1;
  if (line) line->get_Width(&width);
  return width;
}

TEST_F(TacticalGraphicStyleTest, NewStyleHoldsItsDefaults) {
  ITacticalGraphicStylePtr style = NewStyle();
  CComBSTR name;
  style->get_Name(&name);
  EXPECT_STREQ(L"Unnamed", name);
  // Seeded with a value other than the expected default, so a getter that writes nothing is
  // caught.
  quolTGStyleEnum option = quolTGStyleText;
  style->get_StyleOption(&option);
  EXPECT_EQ(quolTGStyleSymbols, option);
  IColorPtr friendly, hostile, neutral, unknown;
  style->get_FriendlyColor(&friendly);
  style->get_HostileColor(&hostile);
  style->get_NeutralColor(&neutral);
  style->get_UnknownColor(&unknown);
  // The red byte is the lowest. 16776960 is 0xFFFF00, with green and blue at 255, which is cyan;
  // 65535 is 0x00FFFF, red and green, which is yellow.
  EXPECT_EQ(16776960, RgbOf(friendly));
  EXPECT_EQ(255, RgbOf(hostile));
  EXPECT_EQ(65280, RgbOf(neutral));
  EXPECT_EQ(65535, RgbOf(unknown));
  // Runs the four width getters through member pointers, as they share one signature and one
  // default.
  for (auto getter : {&ITacticalGraphicStyle::get_FriendlyLineWidth, &ITacticalGraphicStyle::get_HostileLineWidth,
                      &ITacticalGraphicStyle::get_NeutralLineWidth, &ITacticalGraphicStyle::get_UnknownLineWidth}) {
    double width = 0;
    (style.GetInterfacePtr()->*getter)(&width);
    EXPECT_EQ(2.0, width);
  }
  double marker = 0;
  style->get_UnknownMarkerSize(&marker);
  EXPECT_EQ(8.0, marker);
  VARIANT_BOOL fonts = 0, gdi = 0;
  style->get_UseFonts(&fonts);
  ICachedGraphicStylePtr(style)->get_UseGDI(&gdi);
  EXPECT_EQ(VARIANT_TRUE, fonts);
  EXPECT_EQ(VARIANT_TRUE, gdi);

  ITextSymbolPtr text;
  style->get_TextSymbol(&text);
  ASSERT_TRUE(text);
  CComPtr<IFontDisp> fontDisp;
  text->get_Font(&fontDisp);
  CComQIPtr<IFont> font(fontDisp);
  ASSERT_TRUE(font);
  CComBSTR face;
  font->get_Name(&face);
  EXPECT_STREQ(L"Arial", face);
  SHORT weight = 0;
  font->get_Weight(&weight);
  // 700 is the bold weight of Windows fonts.
  EXPECT_EQ(700, weight);
  IColorPtr textColor;
  text->get_Color(&textColor);
  EXPECT_EQ(0, RgbOf(textColor));

  ILineSymbolPtr direction;
  // The direction line is reached through the second style interface, not the first.
  ITacticalGraphicStyle2Ptr(style)->get_DirectionLineSymbol(&direction);
  EXPECT_EQ(1.0, LineWidthOf(direction));
  EXPECT_EQ(0, ColorOf(direction));
}

// A starting state, one setter call and the state it should leave. The switches are compared as
// raw numbers, where -1 is VARIANT_TRUE and 1 is a different value.
struct SwitchCase {
  VARIANT_BOOL fontsBefore, gdiBefore;
  bool setFonts;  // else UseGDI is set
  VARIANT_BOOL value;
  VARIANT_BOOL fontsAfter, gdiAfter;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
  *out << (c.setFonts ? "UseFonts " : "UseGDI ") << c.value << " from fonts " << c.fontsBefore << " GDI "
       << c.gdiBefore;
}

class TacticalGraphicStyleSwitchTest : public TacticalTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TacticalGraphicStyleSwitchTest, FontsAndGdiAreCoupled) {
  const SwitchCase& sample = GetParam();
  ITacticalGraphicStylePtr style = NewStyle();
  ICachedGraphicStylePtr cached(style);
  // The start is made with the coupled setters themselves. Fonts off with GDI at -1 cannot be set
  // up this way, as put_UseGDI(-1) would turn the fonts on again; no case asks for it.
  style->put_UseFonts(sample.fontsBefore);
  cached->put_UseGDI(sample.gdiBefore);
  if (sample.setFonts)
    style->put_UseFonts(sample.value);
  else
    cached->put_UseGDI(sample.value);
  // 7 is none of the expected values, so an argument left unwritten fails the test.
  VARIANT_BOOL fonts = 7, gdi = 7;
  style->get_UseFonts(&fonts);
  cached->get_UseGDI(&gdi);
  EXPECT_EQ(sample.fontsAfter, fonts);
  EXPECT_EQ(sample.gdiAfter, gdi);
}

// In the last case GDI is given 1: the value is kept as 1, not turned into -1, and the fonts stay
// off.
INSTANTIATE_TEST_SUITE_P(Cases, TacticalGraphicStyleSwitchTest,
                         ::testing::Values(SwitchCase{-1, -1, false, 0, -1, 0},   // GDI off leaves fonts
                                           SwitchCase{-1, 0, true, -1, -1, 0},    // fonts on leaves GDI
                                           SwitchCase{-1, -1, true, 0, 0, 0},     // fonts off turns both off
                                           SwitchCase{0, 0, false, -1, -1, -1},   // GDI on turns both on
                                           SwitchCase{0, 0, false, 1, 0, 1}));    // only -1 couples

TEST_F(TacticalGraphicStyleTest, AccessorsShareObjectsAndCheckOutArguments) {
  ITacticalGraphicStylePtr style = NewStyle();
  IFillSymbolPtr fill = FillSymbol(RGB(1, 2, 3));
  style->putref_NeutralFill(fill);
  IFillSymbolPtr held;
  style->get_NeutralFill(&held);
  // The same pointer comes back, so the style keeps the caller's symbol and makes no copy.
  EXPECT_EQ(fill.GetInterfacePtr(), held.GetInterfacePtr());
  // Since the object is shared, a change made through the getter's result alters the style without
  // any setter call.
  held->put_Color(Color(RGB(9, 9, 9)));
  IFillSymbolPtr again;
  style->get_NeutralFill(&again);
  EXPECT_EQ(static_cast<LONG>(RGB(9, 9, 9)), ColorOf(again));

  // Null is accepted as a symbol and read back as null with S_OK.
  style->putref_HostileLine(nullptr);
  ILineSymbolPtr line = LineSymbol(0, 1);
  EXPECT_EQ(S_OK, style->get_HostileLine(&line));
  EXPECT_FALSE(line);
  // Null out-arguments are answered differently: the getter of an object returns S_OK, the getter
  // of a number E_POINTER.
  EXPECT_EQ(S_OK, style->get_HostileFill(nullptr));
  EXPECT_EQ(E_POINTER, style->get_HostileLineWidth(nullptr));
  style->put_Name(nullptr);
  CComBSTR name;
  EXPECT_EQ(S_OK, style->get_Name(&name));
  // A null name reads back as an allocated string of length 0, so callers receive a string and not
  // a null pointer.
  ASSERT_TRUE(name.m_str);
  EXPECT_EQ(0u, name.Length());
}

TEST_F(TacticalGraphicStyleTest, CloneCopiesSymbolsButNotColoursOrDirectionLine) {
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_Name(CComBSTR(L"Mine"));
  style->put_StyleOption(quolTGStyleAlternates);
  // Changed so that the clone can be told apart: a copied colour would read RGB(1, 1, 1), one left
  // alone the default.
  style->putref_FriendlyColor(Color(RGB(1, 1, 1)));
  ITacticalGraphicStyle2Ptr(style)->putref_DirectionLineSymbol(LineSymbol(RGB(5, 5, 5), 4));
  style->put_HostileMarkerSize(3.5);
  ICachedGraphicStylePtr(style)->put_UseGDI(VARIANT_FALSE);

  IClonePtr copy;
  ASSERT_EQ(S_OK, IClonePtr(style)->Clone(&copy));
  ITacticalGraphicStylePtr clone(copy);
  CComBSTR name;
  clone->get_Name(&name);
  EXPECT_STREQ(L"Mine", name);
  double size = 0;
  clone->get_HostileMarkerSize(&size);
  EXPECT_EQ(3.5, size);
  VARIANT_BOOL gdi = VARIANT_TRUE;
  ICachedGraphicStylePtr(clone)->get_UseGDI(&gdi);
  EXPECT_EQ(VARIANT_FALSE, gdi);
  IColorPtr friendly;
  clone->get_FriendlyColor(&friendly);
  EXPECT_EQ(16776960, RgbOf(friendly));  // the default cyan, not the source's colour
  ILineSymbolPtr direction;
  ITacticalGraphicStyle2Ptr(clone)->get_DirectionLineSymbol(&direction);
  // The source's line is 4 wide; the clone has the 1.0 of a new style.
  EXPECT_EQ(1.0, LineWidthOf(direction));
  IFillSymbolPtr ownFill, copiedFill;
  style->get_FriendlyFill(&ownFill);
  clone->get_FriendlyFill(&copiedFill);
  // The fill is a second object, so recolouring the clone's fill does not reach the source.
  EXPECT_NE(ownFill.GetInterfacePtr(), copiedFill.GetInterfacePtr());

  // Each flag starts at the opposite of the answer expected from the first calls.
  VARIANT_BOOL equal = VARIANT_FALSE, identical = VARIANT_TRUE;
  IClonePtr(style)->IsEqual(copy, &equal);
  IClonePtr(style)->IsIdentical(copy, &identical);
  // Equal although the friendly colour and the direction line differ: the comparison leaves out
  // the same values that the copy left out.
  EXPECT_EQ(VARIANT_TRUE, equal);
  EXPECT_EQ(VARIANT_FALSE, identical);
  // The same object seen through another interface still counts as identical.
  IClonePtr(style)->IsIdentical(IClonePtr(ITacticalGraphicStyle2Ptr(style)), &identical);
  EXPECT_EQ(VARIANT_TRUE, identical);
  IClonePtr(style)->IsIdentical(nullptr, &identical);
  EXPECT_EQ(VARIANT_FALSE, identical);

  // The source has 2.0. A difference of 0.0000001 is enough to make the styles unequal, so the
  // comparison allows no such tolerance. The variable copy refers to the same object as clone.
  clone->put_FriendlyLineWidth(2.0000001);
  IClonePtr(style)->IsEqual(copy, &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
}

TEST_F(TacticalGraphicStyleTest, AssignRefusesWhatIsNoStyle) {
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_Name(CComBSTR(L"Kept"));
  // A foreign object and null are refused with the same code, and the name set before has to
  // survive both calls.
  EXPECT_EQ(E_INVALIDARG, IClonePtr(style)->Assign(IClonePtr(FillSymbol(0))));
  EXPECT_EQ(E_INVALIDARG, IClonePtr(style)->Assign(nullptr));
  CComBSTR name;
  style->get_Name(&name);
  EXPECT_STREQ(L"Kept", name);
}

// Persistence, with the style compiled into this program.

struct VersionCase {
  LONG version;
  bool variantForm;
  // Opens at 9008, in both forms.
  bool readsDirectionLine;
  // Opens at 9200, in both forms.
  bool readsUseGdi;
};

void PrintTo(const VersionCase& sample, std::ostream* out) {
  *out << (sample.variantForm ? "variant " : "stream ") << sample.version;
}

class TacticalGraphicStylePersistenceTest : public TacticalTest, public ::testing::WithParamInterface<VersionCase> {
 protected:
  // The version is shared by the whole program; without the reset the next test would load at this
  // case's version.
  void TearDown() override {
    g_lVersionIn = 0;
    TacticalTest::TearDown();
  }
  // Made from the class linked into this program, because only that one reads the g_lVersionIn set
  // here.
  static ITacticalGraphicStylePtr LocalStyle() {
    CComPtr<ITacticalGraphicStyle> style;
    EXPECT_EQ(S_OK, platform::CreateComObject<TacticalGraphicStyle>(nullptr, IID_ITacticalGraphicStyle,
                                                                    reinterpret_cast<void**>(&style)));
    return ITacticalGraphicStylePtr(style.p);
  }
  // A style whose 30 values all differ from a new style's.
  ITacticalGraphicStylePtr Changed() {
    ITacticalGraphicStylePtr style = LocalStyle();
    style->put_Name(CComBSTR(L"AB"));
    style->put_StyleOption(quolTGStyleSizes);
    style->putref_HostileLine(LineSymbol(RGB(7, 7, 7), 6));
    style->putref_UnknownColor(Color(RGB(3, 4, 5)));
    style->put_NeutralMarkerSize(7.5);
    style->put_FriendlyLineWidth(4.25);
    style->put_UseFonts(VARIANT_FALSE);            // GDI off as well
    // Stored as 1, which differs both from the default of -1 and from the 0 left by the line
    // above. A loaded 1 therefore proves that the item was read.
    ICachedGraphicStylePtr(style)->put_UseGDI(1);  // fonts stay off: only -1 couples
    ITacticalGraphicStyle2Ptr(style)->putref_DirectionLineSymbol(LineSymbol(RGB(9, 9, 9), 9));
    return style;
  }
  // A failed assertion leaves only this function, not the test that called it.
  static void SaveTo(IStream* bytes, ITacticalGraphicStyle* style, bool variantForm) {
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(style)->Save(styletest::VariantStreamOver(bytes)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(style)->Save(bytes, TRUE));
    // Saving leaves the position behind the last byte, so a load without this step would start at
    // the end.
    datatest::Rewind(bytes);
  }
  // Hands the result back without judging it, since one test needs success and another needs
  // failure.
  static HRESULT LoadFrom(IStream* bytes, ITacticalGraphicStyle* style, bool variantForm) {
    if (variantForm) return IPersistVariantPtr(style)->Load(styletest::VariantStreamOver(bytes));
    return CComQIPtr<IPersistStream>(style)->Load(bytes);
  }
};

TEST_P(TacticalGraphicStylePersistenceTest, LoaderReadsTheItemsItsVersionOpens) {
  const VersionCase& sample = GetParam();
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  SaveTo(bytes, Changed(), sample.variantForm);
  // Changed only after the save: the bytes are written first, and the version then decides how
  // much of them is taken.
  g_lVersionIn = sample.version;
  ITacticalGraphicStylePtr loaded = LocalStyle();
  ASSERT_EQ(S_OK, LoadFrom(bytes, loaded, sample.variantForm));

  CComBSTR name;
  loaded->get_Name(&name);
  // The name and the values after it, down to the fonts switch, must arrive at any version tried,
  // even at 0.
  EXPECT_STREQ(L"AB", name);
  quolTGStyleEnum option = quolTGStyleSymbols;
  loaded->get_StyleOption(&option);
  EXPECT_EQ(quolTGStyleSizes, option);
  ILineSymbolPtr hostile;
  loaded->get_HostileLine(&hostile);
  EXPECT_EQ(6.0, LineWidthOf(hostile));
  IColorPtr unknown;
  loaded->get_UnknownColor(&unknown);
  EXPECT_EQ(static_cast<LONG>(RGB(3, 4, 5)), RgbOf(unknown));
  double size = 0, width = 0;
  loaded->get_NeutralMarkerSize(&size);
  loaded->get_FriendlyLineWidth(&width);
  EXPECT_EQ(7.5, size);
  EXPECT_EQ(4.25, width);
  VARIANT_BOOL fonts = 7, gdi = 7;
  loaded->get_UseFonts(&fonts);
  ICachedGraphicStylePtr(loaded)->get_UseGDI(&gdi);
  // At versions below 9200 this leaves fonts off with GDI at -1, a pair the setters do not
  // produce. Loading therefore restores the values without the coupling of put_UseFonts.
  EXPECT_EQ(VARIANT_FALSE, fonts);
  EXPECT_EQ(sample.readsUseGdi ? 1 : VARIANT_TRUE, gdi);
  ILineSymbolPtr direction;
  ITacticalGraphicStyle2Ptr(loaded)->get_DirectionLineSymbol(&direction);
  EXPECT_EQ(sample.readsDirectionLine ? 9.0 : 1.0, LineWidthOf(direction));
}

// The pairs 9007 and 9008, then 9199 and 9200, stand on the two sides of each gate. Both forms run
// through the same six versions.
INSTANTIATE_TEST_SUITE_P(Gates, TacticalGraphicStylePersistenceTest,
                         ::testing::Values(VersionCase{0, true, false, false}, VersionCase{9007, true, false, false},
                                           VersionCase{9008, true, true, false}, VersionCase{9199, true, true, false},
                                           VersionCase{9200, true, true, true}, VersionCase{9300, true, true, true},
                                           VersionCase{0, false, false, false}, VersionCase{9007, false, false, false},
                                           VersionCase{9008, false, true, false},
                                           VersionCase{9199, false, true, false},
                                           VersionCase{9200, false, true, true},
                                           VersionCase{9300, false, true, true}));

TEST_F(TacticalGraphicStylePersistenceTest, StreamFormWritesTheCountedName) {
  // The count is in bytes and includes the terminator: AB takes 3 characters of 2 bytes, so 6. The
  // empty name has a count of 2 and just a terminator, while a null name has a count of 0 and no
  // text, which keeps the two apart in the stream.
  for (auto [name, expected] : {std::pair<const wchar_t*, std::vector<uint8_t>>{L"AB", {6, 0, 0, 0, 0x41, 0, 0x42, 0, 0, 0}},
                                {L"", {2, 0, 0, 0, 0, 0}},
                                {nullptr, {0, 0, 0, 0}}}) {
    ITacticalGraphicStylePtr style = LocalStyle();
    // The temporary string lives until the call is over, so the raw pointer stays good for
    // put_Name.
    style->put_Name(name ? CComBSTR(name).m_str : nullptr);
    CComPtr<IStream> bytes = datatest::NewMemoryStream();
    ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(style.GetInterfacePtr())->Save(bytes, TRUE));
    std::vector<uint8_t> written = datatest::StreamBytes(bytes);
    // Has to come before the comparison, which would otherwise run past the end of a shorter
    // stream.
    ASSERT_GE(written.size(), expected.size());
    // Only the start is compared, as the other values of the style follow the name.
    EXPECT_EQ(expected, std::vector<uint8_t>(written.begin(), written.begin() + expected.size()));
  }
}

// A damaged stream: cut short anywhere after the name, the loader fails and the style keeps every value.
TEST_P(TacticalGraphicStylePersistenceTest, DamagedStreamFailsAndChangesNothing) {
  const VersionCase& sample = GetParam();
  CComPtr<IStream> whole = datatest::NewMemoryStream();
  SaveTo(whole, Changed(), sample.variantForm);
  std::vector<uint8_t> bytes = datatest::StreamBytes(whole);
  // Used instead of the case's version, from which only the form is taken here. With the gates
  // open the loader goes on to the last items, so that even one missing byte at the end matters;
  // at a lower version it could finish before the cut.
  g_lVersionIn = 9300;
  for (size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
    CComPtr<IStream> shortStream = datatest::NewMemoryStream();
    ULONG written = 0;
    shortStream->Write(bytes.data(), static_cast<ULONG>(cut), &written);
    datatest::Rewind(shortStream);
    // A new style for each cut, so that one failed load cannot influence the next.
    ITacticalGraphicStylePtr loaded = LocalStyle();
    EXPECT_TRUE(FAILED(LoadFrom(shortStream, loaded, sample.variantForm))) << "cut at " << cut;
    VARIANT_BOOL equal = VARIANT_FALSE;
    // The loader may not store values as it reads them: a failure near the end must leave the
    // style equal to a new one.
    IClonePtr(loaded)->IsEqual(IClonePtr(LocalStyle()), &equal);
    EXPECT_EQ(VARIANT_TRUE, equal) << "cut at " << cut;
    CComBSTR name;
    loaded->get_Name(&name);
    // The name comes first in the stream and is read intact before the cut, yet it must not reach
    // the style when a later item fails.
    EXPECT_STREQ(L"Unnamed", name);
  }
}

TEST_F(TacticalGraphicStylePersistenceTest, IdentityAnswers) {
  ITacticalGraphicStylePtr style = NewStyle();
  IUIDPtr id;
  ASSERT_EQ(S_OK, IPersistVariantPtr(style)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  // The identifier is given as text in braces, held in the variant as a string.
  EXPECT_STREQ(L"{FDEDCF1E-5B02-4317-BA0C-969B6F17B019}", value.bstrVal);
  // Neither the dirty state nor the maximum size is offered, so code that saves a style cannot use
  // them to decide whether to write or how much room to reserve.
  EXPECT_EQ(E_NOTIMPL, CComQIPtr<IPersistStream>(style.GetInterfacePtr())->IsDirty());
  ULARGE_INTEGER size{};
  EXPECT_EQ(E_NOTIMPL, CComQIPtr<IPersistStream>(style.GetInterfacePtr())->GetSizeMax(&size));
  CComBSTR progId;
  IClassIDPtr(style)->GetProgID(&progId);
  EXPECT_STREQ(L"vexoMarvenn.TacticalGraphicStyle", progId);
}

}  // namespace
}  // namespace tactest
