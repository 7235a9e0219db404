/*
 * Tests a graphic style in memory: its initial state, its options and switches, and its symbol
 * properties. Setting an option changes more than the option itself: the frame option can change
 * the fill, the fill chooses a line colour and a fill style for the frames, and the line colour
 * recolours the symbols. The option tests therefore run calls in order on a new style and then
 * compare each affiliation's symbols with the table of colours. The symbol properties are driven
 * through tables of getter and setter pointers, so that one template checks them all.
 */
#include <filesystem>
#include <functional>

#include "host/base/HostBase.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ole/OleFont.h"
#include "tests/core/style/StyleTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace styletest {
namespace {

constexpr LONG kBlack = Rgb(0, 0, 0);
constexpr LONG kWhite = Rgb(255, 255, 255);
constexpr LONG kGray = Rgb(192, 192, 192);

// One row for each affiliation. The two colours have separate uses: for hostile, the frame fills
// stay at (255, 128, 128) under each option, while the lines turn (255, 0, 0) only under the
// affiliation option.
struct AffiliationColors {
  Affiliation affiliation;
  LONG fill;  // the frame fills
  LONG icon;  // the lines under the affiliation line-colour option
};
constexpr AffiliationColors kColors[] = {
    {Affiliation::Friendly, Rgb(128, 224, 255), Rgb(0, 255, 255)},
    {Affiliation::Hostile, Rgb(255, 128, 128), Rgb(255, 0, 0)},
    {Affiliation::Neutral, Rgb(170, 255, 170), Rgb(0, 255, 0)},
    {Affiliation::Unknown, Rgb(255, 255, 128), Rgb(255, 255, 0)},
};

using FEGraphicStyleTest = StyleTest;

// Each variable starts at a value other than the expected one, so a getter that returns S_OK
// without writing would be caught.
TEST_F(FEGraphicStyleTest, NewStyleHasItsOptionsSwitchesAndDatabaseName) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  ASSERT_TRUE(style);
  quolStyleLineColorEnum line = quolStyleLineColorWhite;
  quolStyleFillEnum fill = quolStyleFillTransparent;
  quolStyleFrameEnum frame = quolStyleFrameOff;
  ASSERT_EQ(S_OK, style->get_LineColorOption(&line));
  ASSERT_EQ(S_OK, style->get_FillOption(&fill));
  ASSERT_EQ(S_OK, style->get_FrameOption(&frame));
  EXPECT_EQ(quolStyleLineColorBlack, line);
  EXPECT_EQ(quolStyleFillSolid, fill);
  EXPECT_EQ(quolStyleFrameOn, frame);
  VARIANT_BOOL useFonts = VARIANT_FALSE;
  VARIANT_BOOL useGdi = VARIANT_FALSE;
  ASSERT_EQ(S_OK, style->get_UseFonts(&useFonts));
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicStyle>(style)->get_UseGDI(&useGdi));
  EXPECT_EQ(VARIANT_TRUE, useFonts);
  EXPECT_EQ(VARIANT_TRUE, useGdi);

  CComPtr<IQuolCoreHelper> helper = Create<IQuolCoreHelper>(CLSID_QuolCoreHelper);
  CComBSTR expected;
  ASSERT_EQ(S_OK, helper->LoadDBString(1183, &expected));
  CComBSTR name;
  ASSERT_EQ(S_OK, style->get_Name(&name));
  EXPECT_EQ(expected.View(), name.View());
  // The literal is checked as well, because a lookup that returned the same wrong text to the
  // helper and the style would pass the line above.
  EXPECT_EQ(L"Default Style", name.View());
}

// Present and future frames have the same fill colour and differ in the outline: no pattern for
// present, one pair of 4 and 4 for future.
TEST_F(FEGraphicStyleTest, NewStyleBuildsEachAffiliationsSymbols) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  using Pattern = std::vector<std::pair<double, double>>;
  for (const AffiliationColors& colors : kColors) {
    SCOPED_TRACE(static_cast<int>(colors.affiliation));
    AffiliationSymbols symbols = SymbolsOf(style, colors.affiliation);
    EXPECT_EQ(colors.fill, ColorOf(symbols.presentFrameFill));
    EXPECT_EQ(colors.fill, ColorOf(symbols.futureFrameFill));

    CComPtr<ILineSymbol> present;
    CComPtr<ILineSymbol> future;
    CComPtr<ILineSymbol> noFillOutline;
    CComPtr<ILineSymbol> fillOutline;
    symbols.presentFrameFill->get_Outline(&present);
    symbols.futureFrameFill->get_Outline(&future);
    symbols.noFill->get_Outline(&noFillOutline);
    symbols.fill->get_Outline(&fillOutline);
    ASSERT_TRUE(present && future && noFillOutline);
    // The plain fill is the one symbol here without an outline, which is why it is left out of the
    // check above and the loop below.
    EXPECT_FALSE(fillOutline);
    EXPECT_EQ(Pattern{}, PatternOf(present));
    EXPECT_EQ((Pattern{{4.0, 4.0}}), PatternOf(future));
    EXPECT_TRUE(CComQIPtr<ICartographicLineSymbol>(future));
    // The loop uses plain pointers; the CComPtr variables above keep the references for as long as
    // it runs.
    for (ILineSymbol* outline : {present.p, future.p, noFillOutline.p}) {
      EXPECT_EQ(kBlack, ColorOf(outline));
      EXPECT_DOUBLE_EQ(1.0, WidthOf(outline));
    }
    EXPECT_EQ(vexoSFSNull, FillStyleOf(symbols.noFill));
    EXPECT_EQ(kBlack, ColorOf(symbols.line));
    EXPECT_DOUBLE_EQ(1.0, WidthOf(symbols.line));
  }

  CComPtr<ILineSymbol> callout;
  CComPtr<ILineSymbol> direction;
  CComPtr<IFillSymbol> textFill;
  ASSERT_EQ(S_OK, style->get_CalloutLineSymbol(&callout));
  ASSERT_EQ(S_OK, style->get_DirectionLineSymbol(&direction));
  ASSERT_EQ(S_OK, style->get_TextFill(&textFill));
  EXPECT_EQ((Pattern{{2.0, 2.0}}), PatternOf(callout));
  EXPECT_EQ(kBlack, ColorOf(direction));
  EXPECT_DOUBLE_EQ(1.0, WidthOf(direction));
  EXPECT_EQ(kBlack, OutlineColorOf(textFill));

  CComPtr<ITextSymbol> text;
  ASSERT_EQ(S_OK, style->get_TextSymbol(&text));
  EXPECT_EQ(kBlack, ColorOf(text));
  CComPtr<IFontDisp> fontDisp;
  ASSERT_EQ(S_OK, text->get_Font(&fontDisp));
  // The symbol gives out its font as IFontDisp, and the typed getters used below are on IFont, so
  // the interface has to be changed first.
  CComQIPtr<IFont> font(fontDisp);
  ASSERT_TRUE(font);
  CComBSTR face;
  CY size{};
  BOOL bold = FALSE;
  font->get_Name(&face);
  font->get_Size(&size);
  font->get_Bold(&bold);
  EXPECT_EQ(L"Arial", face.View());
  // CY is a fixed-point number scaled by 10000, so 120000 is a size of 12.
  EXPECT_EQ(120000, size.int64);
  EXPECT_TRUE(bold);
}

// Options recolour the symbol objects in place, so a symbol shared by two styles would carry one
// style's change into the other.
TEST_F(FEGraphicStyleTest, TwoStylesHoldTheirOwnSymbols) {
  CComPtr<IFEGraphicStyle> first = NewStyle();
  CComPtr<IFEGraphicStyle> second = NewStyle();
  AffiliationSymbols a = SymbolsOf(first, Affiliation::Hostile);
  AffiliationSymbols b = SymbolsOf(second, Affiliation::Hostile);
  EXPECT_NE(a.fill.p, b.fill.p);
  EXPECT_NE(a.presentFrameFill.p, b.presentFrameFill.p);
  EXPECT_NE(a.line.p, b.line.p);
}

// Option calls in order, then what every affiliation's symbols show.
struct OptionCase {
  const char* name;
  // Run in this order on a new style, which has black lines, a solid fill and its frame on.
  std::vector<std::function<void(IFEGraphicStyle*)>> calls;
  quolStyleLineColorEnum lineOption;
  quolStyleFillEnum fillOption;
  bool affiliationLines;  // the lines take the icon colours; otherwise `lineColor`
  // Read only when affiliationLines is false; the rows that set it hold 0 here.
  LONG lineColor;
  vexoSimpleFillStyle frameStyle;
  // For the text fill, its outline and the text line. Text belongs to no affiliation, so it is
  // black in the rows where the lines take the affiliation colours.
  LONG textColor;
};

// Prints the case name in failure messages, since a vector of functions has no readable form.
void PrintTo(const OptionCase& option, std::ostream* out) { *out << option.name; }

auto FrameOff = [](IFEGraphicStyle* style) { EXPECT_EQ(S_OK, style->put_FrameOption(quolStyleFrameOff)); };
auto FrameOn = [](IFEGraphicStyle* style) { EXPECT_EQ(S_OK, style->put_FrameOption(quolStyleFrameOn)); };
// Returns the call instead of making it. The option is captured by value because the function runs
// later, when this parameter no longer exists.
auto Fill = [](quolStyleFillEnum option) {
  return [option](IFEGraphicStyle* style) { EXPECT_EQ(S_OK, style->put_FillOption(option)); };
};
auto LineColor = [](quolStyleLineColorEnum option) {
  return [option](IFEGraphicStyle* style) { EXPECT_EQ(S_OK, style->put_LineColorOption(option)); };
};

// The rows follow from a few rules. Turning the frame off makes the fill transparent, which gives
// hollow frames and affiliation lines, and turning it on again undoes none of this. A
// semi-transparent fill gives gray lines and a solid one black, both with solid frames. In the row
// that sets white between two frame-off calls, the second call leaves the white lines alone; had
// it applied the transparent fill again, the lines would be back in the affiliation colours.
// Setting a line colour never touches the fill.
const OptionCase kOptionCases[] = {
    {"FrameOffMakesFramesHollowInAffiliationColours",
     {FrameOff},
     quolStyleLineColorAffiliation,
     quolStyleFillTransparent,
     true,
     0,
     vexoSFSNull,
     kBlack},
    {"FrameOnAfterwardsRestoresNothing",
     {FrameOff, FrameOn},
     quolStyleLineColorAffiliation,
     quolStyleFillTransparent,
     true,
     0,
     vexoSFSNull,
     kBlack},
    {"SemiTransparentGivesGrayLinesOnSolidFrames",
     {Fill(quolStyleFillSemiTransparent)},
     quolStyleLineColorGray,
     quolStyleFillSemiTransparent,
     false,
     kGray,
     vexoSFSSolid,
     kGray},
    {"SolidAfterTransparentGivesBlackLinesOnSolidFrames",
     {Fill(quolStyleFillTransparent), Fill(quolStyleFillSolid)},
     quolStyleLineColorBlack,
     quolStyleFillSolid,
     false,
     kBlack,
     vexoSFSSolid,
     kBlack},
    {"SecondFrameOffKeepsALaterLineColour",
     {FrameOff, LineColor(quolStyleLineColorWhite), FrameOff},
     quolStyleLineColorWhite,
     quolStyleFillTransparent,
     false,
     kWhite,
     vexoSFSNull,
     kWhite},
    {"LineColourAloneKeepsTheFillOption",
     {LineColor(quolStyleLineColorGray)},
     quolStyleLineColorGray,
     quolStyleFillSolid,
     false,
     kGray,
     vexoSFSSolid,
     kGray},
};

class FEGraphicStyleOptionTest : public StyleTest, public ::testing::WithParamInterface<OptionCase> {};

// Checks the stored options and the symbols separately, since an option could be stored without
// reaching every symbol.
TEST_P(FEGraphicStyleOptionTest, RecoloursAndRestylesTheSymbols) {
  const OptionCase& option = GetParam();
  CComPtr<IFEGraphicStyle> style = NewStyle();
  for (const auto& call : option.calls) call(style);

  quolStyleLineColorEnum line = quolStyleLineColorBlack;
  quolStyleFillEnum fill = quolStyleFillSolid;
  style->get_LineColorOption(&line);
  style->get_FillOption(&fill);
  EXPECT_EQ(option.lineOption, line);
  EXPECT_EQ(option.fillOption, fill);
  for (const AffiliationColors& colors : kColors) {
    SCOPED_TRACE(static_cast<int>(colors.affiliation));
    AffiliationSymbols symbols = SymbolsOf(style, colors.affiliation);
    // After turning the frame off, for example, the hostile line must be (255, 0, 0) and the
    // friendly one (0, 255, 255). After a semi-transparent fill both must be (192, 192, 192).
    LONG expected = option.affiliationLines ? colors.icon : option.lineColor;
    EXPECT_EQ(expected, ColorOf(symbols.line));
    EXPECT_EQ(expected, ColorOf(symbols.fill));
    EXPECT_EQ(expected, ColorOf(symbols.noFill));
    EXPECT_EQ(expected, OutlineColorOf(symbols.noFill));
    EXPECT_EQ(expected, OutlineColorOf(symbols.futureFrameFill));
    EXPECT_EQ(expected, OutlineColorOf(symbols.presentFrameFill));
    // The line colour reaches only the outline of a frame fill. Its own colour stays the
    // affiliation's, even when the frame is hollow.
    EXPECT_EQ(colors.fill, ColorOf(symbols.futureFrameFill));
    EXPECT_EQ(colors.fill, ColorOf(symbols.presentFrameFill));
    EXPECT_EQ(option.frameStyle, FillStyleOf(symbols.futureFrameFill));
    EXPECT_EQ(option.frameStyle, FillStyleOf(symbols.presentFrameFill));
  }
  CComPtr<IFillSymbol> textFill;
  CComPtr<ILineSymbol> textLine;
  style->get_TextFill(&textFill);
  style->get_TextLine(&textLine);
  EXPECT_EQ(option.textColor, ColorOf(textFill));
  EXPECT_EQ(option.textColor, OutlineColorOf(textFill));
  EXPECT_EQ(option.textColor, ColorOf(textLine));
}

// The case names become test names, so they may hold only letters and digits and must be unique.
INSTANTIATE_TEST_SUITE_P(Options, FEGraphicStyleOptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The option is stored before the symbols are looked at, and the missing line is found before any
// symbol is recoloured. After the failure the getter reports gray while the symbols still have
// their former colours.
TEST_F(FEGraphicStyleTest, LineColourWithAMissingSymbolFailsBeforeRecolouringAnything) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  // Taken before the line is removed, so the checks at the end look at the same objects that the
  // failed call could have changed.
  AffiliationSymbols friendly = SymbolsOf(style, Affiliation::Friendly);
  AffiliationSymbols hostile = SymbolsOf(style, Affiliation::Hostile);
  LONG friendlyFillBefore = ColorOf(friendly.fill);
  ASSERT_EQ(S_OK, style->putref_FriendlyLine(nullptr));
  EXPECT_EQ(E_POINTER, style->put_LineColorOption(quolStyleLineColorGray));
  quolStyleLineColorEnum line = quolStyleLineColorBlack;
  style->get_LineColorOption(&line);
  EXPECT_EQ(quolStyleLineColorGray, line);
  // The friendly fill belongs to the affiliation with the missing line, so it would show a
  // recolouring that stopped halfway. The hostile line would show one that skipped the gap and
  // went on.
  EXPECT_EQ(friendlyFillBefore, ColorOf(friendly.fill));
  EXPECT_EQ(kBlack, ColorOf(hostile.line));
  EXPECT_EQ(kBlack, OutlineColorOf(friendly.presentFrameFill));
}

// Unlike the line colour with a missing line, the fill option treats a missing frame fill, or one
// that isn't a simple fill symbol, as nothing to do and returns S_OK.
TEST_F(FEGraphicStyleTest, FillOptionSkipsFrameFillsThatAreMissingOrNotSimple) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  CComPtr<IFillSymbol> layered = Create<IFillSymbol>(CLSID_MultiLayerFillSymbol);
  ASSERT_EQ(S_OK, style->putref_FriendlyFutureFrameFill(nullptr));
  ASSERT_EQ(S_OK, style->putref_HostilePresentFrameFill(layered));
  EXPECT_EQ(S_OK, style->put_FillOption(quolStyleFillTransparent));
  // The untouched partner of each replaced fill must still turn hollow, which shows that one
  // skipped symbol doesn't end the work for the rest.
  EXPECT_EQ(vexoSFSNull, FillStyleOf(SymbolsOf(style, Affiliation::Friendly).presentFrameFill));
  EXPECT_EQ(vexoSFSNull, FillStyleOf(SymbolsOf(style, Affiliation::Hostile).futureFrameFill));
}

struct SwitchCase {
  const char* name;
  std::vector<std::pair<bool, VARIANT_BOOL>> calls;  // (true: UseGDI, false: UseFonts, value)
  VARIANT_BOOL useFonts;
  VARIANT_BOOL useGdi;
};

// Fonts off forces GDI off, and GDI on forces fonts on; the two opposite changes leave the other
// switch alone. Only VARIANT_TRUE, which is -1, counts as on for GDI: a value of 1 is stored
// unchanged and fonts stay off.
TEST_F(FEGraphicStyleTest, SwitchesKeepFontsOnWhileGdiIsOn) {
  const SwitchCase cases[] = {
      {"fonts off turns gdi off", {{false, VARIANT_FALSE}}, VARIANT_FALSE, VARIANT_FALSE},
      {"gdi on turns fonts on", {{false, VARIANT_FALSE}, {true, VARIANT_TRUE}}, VARIANT_TRUE, VARIANT_TRUE},
      {"gdi 1 is stored as it is", {{false, VARIANT_FALSE}, {true, 1}}, VARIANT_FALSE, 1},
      {"gdi off keeps fonts", {{true, VARIANT_FALSE}}, VARIANT_TRUE, VARIANT_FALSE},
      {"fonts on keeps gdi", {{true, VARIANT_FALSE}, {false, VARIANT_TRUE}}, VARIANT_TRUE, VARIANT_FALSE},
  };
  for (const SwitchCase& sample : cases) {
    SCOPED_TRACE(sample.name);
    CComPtr<IFEGraphicStyle> style = NewStyle();
    // A second interface of the same object, so calls through either pointer act on one pair of
    // switches.
    CComQIPtr<ICachedGraphicStyle> gdi(style);
    for (const auto& [isGdi, value] : sample.calls)
      EXPECT_EQ(S_OK, isGdi ? gdi->put_UseGDI(value) : style->put_UseFonts(value));
    VARIANT_BOOL useFonts = 0;
    VARIANT_BOOL useGdi = 0;
    style->get_UseFonts(&useFonts);
    gdi->get_UseGDI(&useGdi);
    EXPECT_EQ(sample.useFonts, useFonts);
    EXPECT_EQ(sample.useGdi, useGdi);
  }
}

// Ties a property's name to its getter and setter. The member pointers go through the interface,
// so a call on a style reaches that object's own implementation.
template <class I>
struct SymbolProperty {
  const char* name;
  HRESULT (IFEGraphicStyle::*get)(I**);
  HRESULT (IFEGraphicStyle::*putref)(I*);
};

// Builds a row from one word, used as text for the trace and pasted into both method names, so a
// label can't drift from its methods.
#define STYLE_PROPERTY(Name) \
  { #Name, &IFEGraphicStyle::get_##Name, &IFEGraphicStyle::putref_##Name }

// Seventeen fills: four kinds for each of the four affiliations, and the text fill. A new fill
// property is tested only once it has a row here.
const SymbolProperty<IFillSymbol> kFillProperties[] = {
    STYLE_PROPERTY(FriendlyPresentFrameFill),
    STYLE_PROPERTY(HostilePresentFrameFill),
    STYLE_PROPERTY(NeutralPresentFrameFill),
    STYLE_PROPERTY(UnknownPresentFrameFill),
    STYLE_PROPERTY(FriendlyFutureFrameFill),
    STYLE_PROPERTY(HostileFutureFrameFill),
    STYLE_PROPERTY(NeutralFutureFrameFill),
    STYLE_PROPERTY(UnknownFutureFrameFill),
    STYLE_PROPERTY(FriendlyFill),
    STYLE_PROPERTY(HostileFill),
    STYLE_PROPERTY(NeutralFill),
    STYLE_PROPERTY(UnknownFill),
    STYLE_PROPERTY(FriendlyNoFill),
    STYLE_PROPERTY(HostileNoFill),
    STYLE_PROPERTY(NeutralNoFill),
    STYLE_PROPERTY(UnknownNoFill),
    STYLE_PROPERTY(TextFill),
};
const SymbolProperty<ILineSymbol> kLineProperties[] = {
    STYLE_PROPERTY(FriendlyLine),        STYLE_PROPERTY(HostileLine), STYLE_PROPERTY(NeutralLine),
    STYLE_PROPERTY(UnknownLine),         STYLE_PROPERTY(TextLine),    STYLE_PROPERTY(CalloutLineSymbol),
    STYLE_PROPERTY(DirectionLineSymbol),
};
// An array even for a single entry, because ExpectSharedSymbols takes an array and deduces its
// length.
const SymbolProperty<ITextSymbol> kTextProperties[] = {STYLE_PROPERTY(TextSymbol)};

#undef STYLE_PROPERTY

// For each property, sets a new object, expects the same pointer back, then sets null and expects
// null. The clsid must name a class that supports I. A failed ASSERT leaves only this function, so
// the caller goes on with the next table.
template <class I, size_t N>
void ExpectSharedSymbols(IFEGraphicStyle* style, const SymbolProperty<I> (&properties)[N], REFCLSID clsid) {
  for (const SymbolProperty<I>& property : properties) {
    SCOPED_TRACE(property.name);
    // The symbol getters accept a null result pointer and return S_OK, where the getters of names,
    // options and switches return E_POINTER.
    EXPECT_EQ(S_OK, (style->*property.get)(nullptr));
    CComPtr<I> symbol;
    // Calls the platform directly, because the fixture's Create is a protected member that this
    // free function can't use.
    ASSERT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&symbol)));
    ASSERT_EQ(S_OK, (style->*property.putref)(symbol));
    CComPtr<I> got;
    ASSERT_EQ(S_OK, (style->*property.get)(&got));
    // Equal pointers mean that the style keeps the caller's object, not a copy: a later change to
    // the symbol by either side is seen by both.
    EXPECT_EQ(symbol.p, got.p);
    ASSERT_EQ(S_OK, (style->*property.putref)(nullptr));
    // Gives up the reference first, since a COM getter writes over its result pointer without
    // releasing what was there.
    got = nullptr;
    ASSERT_EQ(S_OK, (style->*property.get)(&got));
    EXPECT_FALSE(got);
  }
}

TEST_F(FEGraphicStyleTest, SymbolPropertiesShareTheCallersObjects) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  ExpectSharedSymbols(style, kFillProperties, CLSID_SimpleFillSymbol);
  ExpectSharedSymbols(style, kLineProperties, CLSID_SimpleLineSymbol);
  ExpectSharedSymbols(style, kTextProperties, CLSID_TextSymbol);
}

TEST_F(FEGraphicStyleTest, NameAndValueGetters) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  ASSERT_EQ(S_OK, style->put_Name(CComBSTR(L"Night")));
  CComBSTR name;
  ASSERT_EQ(S_OK, style->get_Name(&name));
  EXPECT_EQ(L"Night", name.View());
  // A null name is accepted and reads back as an empty string that isn't a null BSTR, so callers
  // can use the result without a null check.
  ASSERT_EQ(S_OK, style->put_Name(nullptr));
  ASSERT_EQ(S_OK, style->get_Name(&name));
  ASSERT_TRUE(name.m_str);
  EXPECT_EQ(0u, name.Length());

  EXPECT_EQ(E_POINTER, style->get_Name(nullptr));
  EXPECT_EQ(E_POINTER, style->get_LineColorOption(nullptr));
  EXPECT_EQ(E_POINTER, style->get_FillOption(nullptr));
  EXPECT_EQ(E_POINTER, style->get_FrameOption(nullptr));
  EXPECT_EQ(E_POINTER, style->get_UseFonts(nullptr));
  EXPECT_EQ(E_POINTER, CComQIPtr<ICachedGraphicStyle>(style)->get_UseGDI(nullptr));
}

// Looks the ProgID up again through the registry, so the name given by the object and the
// registered name must lead to the same class.
TEST_F(FEGraphicStyleTest, NamesItsClassAndReportsErrorsForItsOwnInterface) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  CComQIPtr<IClassID> classId(style);
  ASSERT_TRUE(classId);
  CLSID clsid = CLSID_NULL;
  ASSERT_EQ(S_OK, classId->GetCLSID(&clsid));
  EXPECT_EQ(CLSID_FEGraphicStyle, clsid);
  CComBSTR progId;
  ASSERT_EQ(S_OK, classId->GetProgID(&progId));
  EXPECT_EQ(L"vexoMarvenn.FEGraphicStyle", progId.View());
  CLSID byProgId = CLSID_NULL;
  ASSERT_EQ(S_OK, CLSIDFromProgID(progId, &byProgId));
  EXPECT_EQ(CLSID_FEGraphicStyle, byProgId);
  EXPECT_EQ(E_POINTER, classId->GetCLSID(nullptr));
  EXPECT_EQ(E_POINTER, classId->GetProgID(nullptr));

  CComQIPtr<ISupportErrorInfo> errors(style);
  ASSERT_TRUE(errors);
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IFEGraphicStyle));
  // S_FALSE is a success code, so a SUCCEEDED test would take this for a yes. The exact value is
  // what separates the style's own interface from the others.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_IClone));
  EXPECT_TRUE(CComQIPtr<IPersistStream>(style));
  EXPECT_TRUE(CComQIPtr<IPersistVariant>(style));
}

}  // namespace
}  // namespace styletest
