/*
 * Builds and holds the symbols of a force-element style and keeps them in step with its options.
 * Construction runs BuildDefaults once, which makes a set of fills and lines per affiliation out
 * of the colour constants below; after that callers may swap single symbols. Setting an option
 * stores its value and then rewrites the symbols held at that moment, and the options cascade:
 * turning the frame off selects the transparent fill, and a fill option in turn selects a line
 * colour. A symbol put in later therefore keeps its own look until an option is set again.
 */
#include "core/style/FEGraphicStyle.h"

#include "core/records/CloneHelpers.h"
#include "core/records/RecordAccessors.h"
#include "core/style/HostObject.h"
#include "core/style/StyleDefaults.h"
#include "core/style/ValueAccessors.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/ole/OleFont.h"
#include "typelib/ServiceInterfaces.h"

// Shared by every style in the process and empty until the first construction fills it.
CComBSTR FEGraphicStyle::s_DefaultStyleName;

namespace {

constexpr LONG kDefaultStyleNameString = 1183;

using styledefaults::Rgb;
using styledefaults::kBlackRgb;
using styledefaults::kTextFontName;
using styledefaults::kTextFontSize;
using styledefaults::kTextFontWeight;
using styledefaults::kTextFontCharset;

// The pale tints colour the frame fills and stay there whatever line colour is chosen.
constexpr LONG kFriendlyFillRgb = Rgb(128, 224, 255);
constexpr LONG kHostileFillRgb = Rgb(255, 128, 128);
constexpr LONG kNeutralFillRgb = Rgb(170, 255, 170);
constexpr LONG kUnknownFillRgb = Rgb(255, 255, 128);
// The saturated colours serve as line colours, used when the line-colour option follows the
// affiliation.
constexpr LONG kFriendlyIconRgb = Rgb(0, 255, 255);
constexpr LONG kHostileIconRgb = Rgb(255, 0, 0);
constexpr LONG kNeutralIconRgb = Rgb(0, 255, 0);
constexpr LONG kUnknownIconRgb = Rgb(255, 255, 0);
constexpr LONG kWhiteRgb = Rgb(255, 255, 255);
constexpr LONG kGrayRgb = Rgb(192, 192, 192);

constexpr double kFrameLineWidth = 1.0;
// With an interval of 1.0 a frame dash repeats every 4 + 4 = 8 units and a callout dash every 2 +
// 2 = 4, so callouts show the finer pattern.
constexpr double kFrameDashMark = 4.0;
constexpr double kFrameDashGap = 4.0;
constexpr double kCalloutDashMark = 2.0;
constexpr double kCalloutDashGap = 2.0;

// Throws instead of returning a failure, so it has to be called from within ComInvoke.
CComPtr<IRgbColor> NewColor(LONG rgb) {
  CComPtr<IRgbColor> color = NewHostObject<IRgbColor>(CLSID_RgbColor);
  platform::ThrowIfFailed(color->put_RGB(rgb));
  return color;
}

// A cartographic line with no offset dashed by one pattern element, at the host's default width and colour.
CComPtr<ILineSymbol> NewDashedLine(double mark, double gap) {
  CComPtr<ILineSymbol> line = NewHostObject<ILineSymbol>(CLSID_CartographicLineSymbol);
  // Offset and dash template belong to ILineProperties, another interface of the same line object,
  // so changes made through it show in the line that is returned.
  ILinePropertiesPtr properties(line.p);
  properties->put_Offset(0.0);
  CComPtr<ITemplate> pattern = NewHostObject<ITemplate>(CLSID_Template);
  pattern->put_Interval(1.0);
  pattern->AddPatternElement(mark, gap);
  properties->putref_Template(pattern);
  return line;
}

}  // namespace

HRESULT FEGraphicStyle::FinalConstruct() {
  // Exceptions from the helpers become the returned HRESULT here; with a failing FinalConstruct
  // ATL gives up the object, so no caller gets a half-built style.
  return platform::ComInvoke([&] { return BuildDefaults(); });
}

HRESULT FEGraphicStyle::BuildDefaults() {
  // A null string means not yet fetched. A lookup that yields nothing leaves it null, and the next
  // style constructed asks again.
  if (!s_DefaultStyleName.m_str) {
    CComPtr<IQuolCoreHelper> helper = NewHostObject<IQuolCoreHelper>(CLSID_QuolCoreHelper);
    helper->LoadDBString(kDefaultStyleNameString, &s_DefaultStyleName);
  }
  m_sName = s_DefaultStyleName;
  // The options are written straight to the members. Their setters would recolour symbols that do
  // not exist yet, and these three values already describe what is built below.
  m_lLineOption = quolStyleLineColorBlack;
  m_lFillOption = quolStyleFillSolid;
  m_lFrameOption = quolStyleFrameOn;

  // Black comes first because CopyOfBlack clones it from the first loop onwards.
  m_ipBlack = NewColor(kBlackRgb);
  // Binds one affiliation's members by reference, so the loops fill the members themselves. It
  // also lets fillColor be listed while it is still null: the colours are made further down and
  // read only by the loop after them.
  struct Group {
    CComPtr<IFillSymbol>& fill;
    CComPtr<IFillSymbol>& noFill;
    CComPtr<IFillSymbol>& futureFrameFill;
    CComPtr<ILineSymbol>& line;
    CComPtr<IFillSymbol>& presentFrameFill;
    CComPtr<IRgbColor>& fillColor;
  };
  Group groups[] = {
      {m_ipFriendlyFill, m_ipFriendlyNoFill, m_ipFriendlyFutureFrameFill, m_ipFriendlyLine,
       m_ipFriendlyPresentFrameFill, m_ipFriendlyFillColor},
      {m_ipHostileFill, m_ipHostileNoFill, m_ipHostileFutureFrameFill, m_ipHostileLine, m_ipHostilePresentFrameFill,
       m_ipHostileFillColor},
      {m_ipNeutralFill, m_ipNeutralNoFill, m_ipNeutralFutureFrameFill, m_ipNeutralLine, m_ipNeutralPresentFrameFill,
       m_ipNeutralFillColor},
      {m_ipUnknownFill, m_ipUnknownNoFill, m_ipUnknownFutureFrameFill, m_ipUnknownLine, m_ipUnknownPresentFrameFill,
       m_ipUnknownFillColor},
  };
  for (Group& group : groups) {
    group.fill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
    // The plain fill has no outline, and SetLineOption passes over the outline of such a fill.
    group.fill->put_Outline(nullptr);
    group.noFill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
    group.futureFrameFill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
    group.line = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
    group.line->put_Width(kFrameLineWidth);
    group.line->put_Color(CopyOfBlack());
    group.presentFrameFill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  }
  // The null style leaves the interior undrawn, so the outline given to the no-fill further down
  // is what shows of it.
  for (Group& group : groups) ISimpleFillSymbolPtr(group.noFill.p)->put_Style(vexoSFSNull);

  m_ipFriendlyFillColor = NewColor(kFriendlyFillRgb);
  m_ipHostileFillColor = NewColor(kHostileFillRgb);
  m_ipNeutralFillColor = NewColor(kNeutralFillRgb);
  m_ipUnknownFillColor = NewColor(kUnknownFillRgb);
  m_ipFriendlyIconColor = NewColor(kFriendlyIconRgb);
  m_ipHostileIconColor = NewColor(kHostileIconRgb);
  m_ipNeutralIconColor = NewColor(kNeutralIconRgb);
  m_ipUnknownIconColor = NewColor(kUnknownIconRgb);
  m_ipWhite = NewColor(kWhiteRgb);
  m_ipGray = NewColor(kGrayRgb);

  // Has to follow the creation of the fill colours, since the references in the groups would still
  // yield null before it.
  for (Group& group : groups) {
    group.futureFrameFill->put_Color(group.fillColor);
    group.presentFrameFill->put_Color(group.fillColor);
  }

  // Planned status is told from present status by the outline alone: both frame fills share the
  // tint, but this one is dashed and the next one solid.
  CComPtr<ILineSymbol> dashedFrameLine = NewDashedLine(kFrameDashMark, kFrameDashGap);
  dashedFrameLine->put_Width(kFrameLineWidth);
  dashedFrameLine->put_Color(CopyOfBlack());
  // Each fill is given its own clone, so recolouring one affiliation's outline cannot reach
  // another's through a shared line object.
  for (Group& group : groups) group.futureFrameFill->put_Outline(GetClonedPtr<ILineSymbol>(dashedFrameLine));

  CComPtr<ILineSymbol> solidFrameLine = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  solidFrameLine->put_Width(kFrameLineWidth);
  solidFrameLine->put_Color(CopyOfBlack());
  for (Group& group : groups) {
    group.presentFrameFill->put_Outline(GetClonedPtr<ILineSymbol>(solidFrameLine));
    group.noFill->put_Outline(GetClonedPtr<ILineSymbol>(solidFrameLine));
  }

  // The text fill needs an outline from the start, because put_LineColorOption reads it back and
  // recolours it together with the fill.
  m_ipTextFill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  CComPtr<ISimpleLineSymbol> textOutline = NewHostObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  textOutline->put_Color(CopyOfBlack());
  m_ipTextFill->put_Outline(textOutline);
  m_ipTextLine = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  // Callout and direction lines, like the text symbol, take no part in the line-colour option and
  // keep the look given here until a caller replaces them.
  m_ipCalloutLine = NewDashedLine(kCalloutDashMark, kCalloutDashGap);
  m_ipDirectionLine = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  m_ipDirectionLine->put_Color(CopyOfBlack());
  m_ipDirectionLine->put_Width(kFrameLineWidth);

  m_bUseFonts = VARIANT_TRUE;
  m_bUseGDI = VARIANT_TRUE;

  FONTDESC description{};
  description.cbSizeofstruct = sizeof(FONTDESC);
  description.lpstrName = const_cast<LPOLESTR>(kTextFontName);
  // cySize is a CY, a 64-bit integer scaled by 10000, and the constant goes in unscaled. It must
  // therefore be in ten-thousandths of a point: 10 points would be 100000.
  description.cySize.int64 = kTextFontSize;
  description.sWeight = kTextFontWeight;
  description.sCharset = kTextFontCharset;
  description.fItalic = FALSE;
  description.fUnderline = FALSE;
  description.fStrikethrough = FALSE;
  CComPtr<IFontDisp> font;
  HRESULT fontResult = OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font));
  m_ipTextSymbol = NewHostObject<ITextSymbol>(CLSID_TextSymbol);
  // A font that cannot be made does not fail the construction; the text symbol then keeps the font
  // the host gave it.
  if (SUCCEEDED(fontResult) && font) m_ipTextSymbol->put_Font(font);
  m_ipTextSymbol->put_Color(CopyOfBlack());
  return S_OK;
}

// ATL calls this once the last reference is gone and before the destructor runs, so the host
// objects are let go while the style is still whole. The name is left to its own destructor.
void FEGraphicStyle::FinalRelease() {
  m_ipFriendlyFill = nullptr;
  m_ipFriendlyNoFill = nullptr;
  m_ipFriendlyFutureFrameFill = nullptr;
  m_ipFriendlyLine = nullptr;
  m_ipFriendlyPresentFrameFill = nullptr;
  m_ipHostileFill = nullptr;
  m_ipHostileNoFill = nullptr;
  m_ipHostileFutureFrameFill = nullptr;
  m_ipHostileLine = nullptr;
  m_ipHostilePresentFrameFill = nullptr;
  m_ipNeutralFill = nullptr;
  m_ipNeutralNoFill = nullptr;
  m_ipNeutralFutureFrameFill = nullptr;
  m_ipNeutralLine = nullptr;
  m_ipNeutralPresentFrameFill = nullptr;
  m_ipUnknownFill = nullptr;
  m_ipUnknownNoFill = nullptr;
  m_ipUnknownFutureFrameFill = nullptr;
  m_ipUnknownLine = nullptr;
  m_ipUnknownPresentFrameFill = nullptr;
  m_ipFriendlyFillColor = nullptr;
  m_ipHostileFillColor = nullptr;
  m_ipNeutralFillColor = nullptr;
  m_ipUnknownFillColor = nullptr;
  m_ipFriendlyIconColor = nullptr;
  m_ipHostileIconColor = nullptr;
  m_ipNeutralIconColor = nullptr;
  m_ipUnknownIconColor = nullptr;
  m_ipBlack = nullptr;
  m_ipWhite = nullptr;
  m_ipGray = nullptr;
  m_ipTextFill = nullptr;
  m_ipTextLine = nullptr;
  m_ipCalloutLine = nullptr;
  m_ipDirectionLine = nullptr;
  m_ipTextSymbol = nullptr;
}

// Symbols built with black get a clone, which keeps m_ipBlack out of the hands of anyone who
// alters a symbol's colour later. LineOptionColor, in contrast, lends the stored object.
CComPtr<IColor> FEGraphicStyle::CopyOfBlack() const { return GetClonedPtr<IColor>(m_ipBlack.p); }

// Name and switches.

STDMETHODIMP FEGraphicStyle::get_Name(BSTR* name) { return records::GetString(m_sName, name); }

STDMETHODIMP FEGraphicStyle::put_Name(BSTR name) { return records::PutString(m_sName, name); }

STDMETHODIMP FEGraphicStyle::get_UseFonts(VARIANT_BOOL* useFonts) { return GetValue(m_bUseFonts, useFonts); }

// Together with put_UseGDI this keeps the rule that GDI drawing implies fonts. Switching fonts off
// takes GDI down with it, while switching them on leaves GDI as it was.
STDMETHODIMP FEGraphicStyle::put_UseFonts(VARIANT_BOOL useFonts) {
  m_bUseFonts = useFonts;
  if (useFonts == VARIANT_FALSE) m_bUseGDI = VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP FEGraphicStyle::get_UseGDI(VARIANT_BOOL* useGdi) { return GetValue(m_bUseGDI, useGdi); }

// The other half of the rule: GDI on brings fonts on, GDI off leaves them. From both off, setting
// GDI to true ends with both on. Load and Assign write the two members directly and do not pass
// through here.
STDMETHODIMP FEGraphicStyle::put_UseGDI(VARIANT_BOOL useGdi) {
  m_bUseGDI = useGdi;
  if (useGdi == VARIANT_TRUE) m_bUseFonts = VARIANT_TRUE;
  return S_OK;
}

// Symbols: the getters hand out the stored object, the setters store the caller's.

#define FE_STYLE_SYMBOL(Name, Interface, member)                                                                  \
  STDMETHODIMP FEGraphicStyle::get_##Name(Interface** symbol) { return records::GetInterface(member.p, symbol); } \
  STDMETHODIMP FEGraphicStyle::putref_##Name(Interface* symbol) {                                                 \
    member = symbol;                                                                                              \
    return S_OK;                                                                                                  \
  }

// The putref setter holds its own reference through the CComPtr and drops the one to the former
// symbol. It neither applies the current options to the new symbol nor refuses null, but a null
// affiliation symbol makes a later line-colour change report an error.
FE_STYLE_SYMBOL(FriendlyPresentFrameFill, IFillSymbol, m_ipFriendlyPresentFrameFill)
FE_STYLE_SYMBOL(HostilePresentFrameFill, IFillSymbol, m_ipHostilePresentFrameFill)
FE_STYLE_SYMBOL(NeutralPresentFrameFill, IFillSymbol, m_ipNeutralPresentFrameFill)
FE_STYLE_SYMBOL(UnknownPresentFrameFill, IFillSymbol, m_ipUnknownPresentFrameFill)
FE_STYLE_SYMBOL(FriendlyFutureFrameFill, IFillSymbol, m_ipFriendlyFutureFrameFill)
FE_STYLE_SYMBOL(HostileFutureFrameFill, IFillSymbol, m_ipHostileFutureFrameFill)
FE_STYLE_SYMBOL(NeutralFutureFrameFill, IFillSymbol, m_ipNeutralFutureFrameFill)
FE_STYLE_SYMBOL(UnknownFutureFrameFill, IFillSymbol, m_ipUnknownFutureFrameFill)
FE_STYLE_SYMBOL(FriendlyFill, IFillSymbol, m_ipFriendlyFill)
FE_STYLE_SYMBOL(HostileFill, IFillSymbol, m_ipHostileFill)
FE_STYLE_SYMBOL(NeutralFill, IFillSymbol, m_ipNeutralFill)
FE_STYLE_SYMBOL(UnknownFill, IFillSymbol, m_ipUnknownFill)
FE_STYLE_SYMBOL(FriendlyNoFill, IFillSymbol, m_ipFriendlyNoFill)
FE_STYLE_SYMBOL(HostileNoFill, IFillSymbol, m_ipHostileNoFill)
FE_STYLE_SYMBOL(NeutralNoFill, IFillSymbol, m_ipNeutralNoFill)
FE_STYLE_SYMBOL(UnknownNoFill, IFillSymbol, m_ipUnknownNoFill)
FE_STYLE_SYMBOL(FriendlyLine, ILineSymbol, m_ipFriendlyLine)
FE_STYLE_SYMBOL(HostileLine, ILineSymbol, m_ipHostileLine)
FE_STYLE_SYMBOL(NeutralLine, ILineSymbol, m_ipNeutralLine)
FE_STYLE_SYMBOL(UnknownLine, ILineSymbol, m_ipUnknownLine)
FE_STYLE_SYMBOL(TextFill, IFillSymbol, m_ipTextFill)
FE_STYLE_SYMBOL(TextLine, ILineSymbol, m_ipTextLine)
FE_STYLE_SYMBOL(CalloutLineSymbol, ILineSymbol, m_ipCalloutLine)
FE_STYLE_SYMBOL(DirectionLineSymbol, ILineSymbol, m_ipDirectionLine)
FE_STYLE_SYMBOL(TextSymbol, ITextSymbol, m_ipTextSymbol)

#undef FE_STYLE_SYMBOL

// Options.

STDMETHODIMP FEGraphicStyle::get_LineColorOption(quolStyleLineColorEnum* option) {
  return GetValue(m_lLineOption, option);
}

STDMETHODIMP FEGraphicStyle::get_FillOption(quolStyleFillEnum* option) { return GetValue(m_lFillOption, option); }

STDMETHODIMP FEGraphicStyle::get_FrameOption(quolStyleFrameEnum* option) { return GetValue(m_lFrameOption, option); }

// Returns a borrowed pointer with no added reference, good for as long as the style holds the
// colour. Null stands for an option outside the enumeration, which can occur because Load casts
// stored numbers without a range check.
IColor* FEGraphicStyle::LineOptionColor(IColor* iconColor) const {
  switch (m_lLineOption) {
    case quolStyleLineColorBlack:
      return m_ipBlack;
    case quolStyleLineColorGray:
      return m_ipGray;
    case quolStyleLineColorAffiliation:
      return iconColor;
    case quolStyleLineColorWhite:
      return m_ipWhite;
  }
  return nullptr;
}

void FEGraphicStyle::SetLineOption(IColor* iconColor, ILineSymbol* line, IFillSymbol* fill, IFillSymbol* noFill,
                                   IFillSymbol* futureFrameFill, IFillSymbol* presentFrameFill) {
  IColor* color = LineOptionColor(iconColor);
  if (!color) return;  // a value outside the enumeration leaves the affiliation's symbols as they are
  // The smart pointer wrappers are what raise the error for a missing symbol; a raw pointer would
  // be dereferenced as null. An error ends the pass at that symbol, with those before it already
  // recoloured.
  ILineSymbolPtr(line)->put_Color(color);
  IFillSymbolPtr(fill)->put_Color(color);
  IFillSymbolPtr(noFill)->put_Color(color);
  // Only the outlines of the two frame fills are touched here. Their interior keeps the
  // affiliation tint, so a hostile frame stays 255, 128, 128 under a gray line option.
  for (IFillSymbol* symbol : {fill, noFill, futureFrameFill, presentFrameFill}) {
    IFillSymbolPtr filled(symbol);
    CComPtr<ILineSymbol> outline;
    filled->get_Outline(&outline);
    if (!outline) continue;
    outline->put_Color(color);
    // Putting the outline back makes the colour stick whether get_Outline lent the fill's own line
    // or a copy of it.
    filled->put_Outline(outline);
  }
}

// The option is stored before any symbol is touched, so it holds the new value even when the
// recolouring fails.
STDMETHODIMP FEGraphicStyle::put_LineColorOption(quolStyleLineColorEnum option) {
  m_lLineOption = option;
  return platform::ComInvoke([&] {
    SetLineOption(m_ipFriendlyIconColor, m_ipFriendlyLine, m_ipFriendlyFill, m_ipFriendlyNoFill,
                  m_ipFriendlyFutureFrameFill, m_ipFriendlyPresentFrameFill);
    SetLineOption(m_ipHostileIconColor, m_ipHostileLine, m_ipHostileFill, m_ipHostileNoFill, m_ipHostileFutureFrameFill,
                  m_ipHostilePresentFrameFill);
    SetLineOption(m_ipNeutralIconColor, m_ipNeutralLine, m_ipNeutralFill, m_ipNeutralNoFill, m_ipNeutralFutureFrameFill,
                  m_ipNeutralPresentFrameFill);
    SetLineOption(m_ipUnknownIconColor, m_ipUnknownLine, m_ipUnknownFill, m_ipUnknownNoFill, m_ipUnknownFutureFrameFill,
                  m_ipUnknownPresentFrameFill);
    // Text belongs to no affiliation, so the affiliation option falls back to black here. So does
    // a value outside the enumeration, although the affiliation symbols are left alone in that
    // case.
    IColor* textColor = m_ipBlack;
    if (m_lLineOption == quolStyleLineColorGray) textColor = m_ipGray;
    if (m_lLineOption == quolStyleLineColorWhite) textColor = m_ipWhite;
    IFillSymbolPtr textFill(m_ipTextFill.p);
    CComPtr<ILineSymbol> outline;
    textFill->get_Outline(&outline);
    ILineSymbolPtr textOutline(outline.p);
    textFill->put_Color(textColor);
    ILineSymbolPtr(m_ipTextLine.p)->put_Color(textColor);
    textOutline->put_Color(textColor);
    textFill->put_Outline(textOutline);
    return S_OK;
  });
}

void FEGraphicStyle::SetFillOption(IFillSymbol* frameFill, vexoSimpleFillStyle style) {
  // The query gives null both for a null fill and for one that is not a simple fill, so one test
  // covers the two cases without raising an error.
  CComQIPtr<ISimpleFillSymbol> simple(frameFill);
  if (simple) simple->put_Style(style);
}

// A fill option carries a line colour with it and overwrites one chosen earlier, so a caller who
// wants another combination sets the fill option first and the line colour second. Solid and
// semi-transparent give the frames the same fill style and differ in the line colour, black or
// gray.
STDMETHODIMP FEGraphicStyle::put_FillOption(quolStyleFillEnum option) {
  m_lFillOption = option;
  vexoSimpleFillStyle frameStyle;
  switch (option) {
    case quolStyleFillSolid:
      put_LineColorOption(quolStyleLineColorBlack);
      frameStyle = vexoSFSSolid;
      break;
    case quolStyleFillSemiTransparent:
      put_LineColorOption(quolStyleLineColorGray);
      frameStyle = vexoSFSSolid;
      break;
    case quolStyleFillTransparent:
      // A hollow frame has no tint left to show its affiliation, so the lines take the icon colour
      // instead, 255, 0, 0 for hostile.
      put_LineColorOption(quolStyleLineColorAffiliation);
      frameStyle = vexoSFSNull;
      break;
    default:
      return S_OK;  // a value outside the enumeration is only stored
  }
  // Restyles the frame fills alone; the plain fills and no-fills keep their style. The raw
  // pointers give the list one element type without copying smart pointers.
  for (IFillSymbol* frameFill :
       {m_ipFriendlyFutureFrameFill.p, m_ipFriendlyPresentFrameFill.p, m_ipHostileFutureFrameFill.p,
        m_ipHostilePresentFrameFill.p, m_ipNeutralFutureFrameFill.p, m_ipNeutralPresentFrameFill.p,
        m_ipUnknownFutureFrameFill.p, m_ipUnknownPresentFrameFill.p})
    SetFillOption(frameFill, frameStyle);
  return S_OK;
}

STDMETHODIMP FEGraphicStyle::put_FrameOption(quolStyleFrameEnum option) {
  m_lFrameOption = option;
  // Skipping the call when the fill is already transparent preserves a line colour set after it.
  // Turning the frame on again does not bring the old fill back: solid, then off, then on ends
  // with a transparent fill and affiliation lines.
  if (option == quolStyleFrameOff && m_lFillOption != quolStyleFillTransparent)
    put_FillOption(quolStyleFillTransparent);
  return S_OK;
}
