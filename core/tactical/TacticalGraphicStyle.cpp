/*
 * Gives a new style its default symbols, colours and switches, serves them through accessors
 * generated by macros, and copies or compares styles through IClone. FinalConstruct fills the
 * members first, and the accessors then share those objects with callers. Clone creates a fresh
 * style and has it Assign from this one. Assign and IsEqual read the other style through its
 * public interface, one group at a time, using a shared table of getter pointers. The order of
 * that table has to match the list of targets in Assign.
 */
#include "core/tactical/TacticalGraphicStyle.h"

#include "core/records/CloneHelpers.h"
#include "core/records/RecordAccessors.h"
#include "core/style/HostObject.h"
#include "core/style/StyleDefaults.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/ole/OleFont.h"

namespace {

using styledefaults::Rgb;
using styledefaults::kBlackRgb;
using styledefaults::kTextFontName;
using styledefaults::kTextFontSize;
using styledefaults::kTextFontWeight;
using styledefaults::kTextFontCharset;

// These defaults go into the groups' colour members only; FinalConstruct doesn't apply them to the
// fill, line or marker symbols.
constexpr LONG kFriendlyRgb = Rgb(0, 255, 255);
constexpr LONG kHostileRgb = Rgb(255, 0, 0);
constexpr LONG kNeutralRgb = Rgb(0, 255, 0);
constexpr LONG kUnknownRgb = Rgb(255, 255, 0);

constexpr wchar_t kDefaultName[] = L"Unnamed";
constexpr double kDefaultDirectionLineWidth = 1.0;

// Throws when the colour can't be set, so it has to run inside ComInvoke, as FinalConstruct does.
CComPtr<IColor> NewTacticalColor(LONG rgb) {
  CComPtr<IRgbColor> color = NewHostObject<IRgbColor>(CLSID_RgbColor);
  platform::ThrowIfFailed(color->put_RGB(rgb));
  return CComQIPtr<IColor>(color.p);
}

CComPtr<ITextSymbol> NewTextSymbol() {
  FONTDESC description{};
  // OleCreateFontIndirect expects the structure to state its own size.
  description.cbSizeofstruct = sizeof(FONTDESC);
  // The field is declared non-const, although the font is created from the name without writing to
  // it.
  description.lpstrName = const_cast<LPOLESTR>(kTextFontName);
  // A CY value counts in ten-thousandths, so the constant must already be scaled: a 10 point font
  // would be 100000.
  description.cySize.int64 = kTextFontSize;
  description.sWeight = kTextFontWeight;
  description.sCharset = kTextFontCharset;
  CComPtr<IFontDisp> font;
  HRESULT fontResult = OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font));
  CComPtr<ITextSymbol> text = NewHostObject<ITextSymbol>(CLSID_TextSymbol);
  // A font that can't be created isn't fatal; the symbol then keeps the font it was made with.
  if (SUCCEEDED(fontResult) && font) text->put_Font(font);
  text->put_Color(NewTacticalColor(kBlackRgb));
  return text;
}

}  // namespace

// Helpers report failure by throwing, and ComInvoke turns that into the returned HRESULT. A
// failure here makes creation of the COM object fail, so no half-filled style reaches a caller.
HRESULT TacticalGraphicStyle::FinalConstruct() {
  return platform::ComInvoke([&] {
    m_sName = kDefaultName;
    m_lStyle = quolTGStyleSymbols;
    // The fields are references to the members, so assigning through a group in the loop sets the
    // style itself.
    struct Group {
      CComPtr<IFillSymbol>& fill;
      CComPtr<ILineSymbol>& line;
      CComPtr<IMarkerSymbol>& marker;
      CComPtr<IColor>& color;
      LONG rgb;
    };
    Group groups[] = {
        {m_ipFriendlyFill, m_ipFriendlyLine, m_ipFriendlyMarker, m_ipFriendlyColor, kFriendlyRgb},
        {m_ipHostileFill, m_ipHostileLine, m_ipHostileMarker, m_ipHostileColor, kHostileRgb},
        {m_ipNeutralFill, m_ipNeutralLine, m_ipNeutralMarker, m_ipNeutralColor, kNeutralRgb},
        {m_ipUnknownFill, m_ipUnknownLine, m_ipUnknownMarker, m_ipUnknownColor, kUnknownRgb},
    };
    for (Group& group : groups) {
      group.fill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
      group.line = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
      group.marker = NewHostObject<IMarkerSymbol>(CLSID_SimpleMarkerSymbol);
      group.color = NewTacticalColor(group.rgb);
    }
    m_ipTextSymbol = NewTextSymbol();
    m_bUseFonts = VARIANT_TRUE;
    m_bUseGDI = VARIANT_TRUE;
    m_ipDirectionLine = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
    m_ipDirectionLine->put_Color(NewTacticalColor(kBlackRgb));
    m_ipDirectionLine->put_Width(kDefaultDirectionLineWidth);
    return S_OK;
  });
}

// Lets go of the held objects while the style is still whole, before its destructor runs.
void TacticalGraphicStyle::FinalRelease() {
  m_ipFriendlyFill = nullptr, m_ipFriendlyLine = nullptr, m_ipFriendlyMarker = nullptr, m_ipFriendlyColor = nullptr;
  m_ipHostileFill = nullptr, m_ipHostileLine = nullptr, m_ipHostileMarker = nullptr, m_ipHostileColor = nullptr;
  m_ipNeutralFill = nullptr, m_ipNeutralLine = nullptr, m_ipNeutralMarker = nullptr, m_ipNeutralColor = nullptr;
  m_ipUnknownFill = nullptr, m_ipUnknownLine = nullptr, m_ipUnknownMarker = nullptr, m_ipUnknownColor = nullptr;
  m_ipTextSymbol = nullptr;
  m_ipDirectionLine = nullptr;
  m_sName.Empty();
}

// Name, option and switches.

STDMETHODIMP TacticalGraphicStyle::get_Name(BSTR* name) { return records::GetString(m_sName, name); }

STDMETHODIMP TacticalGraphicStyle::put_Name(BSTR name) {
  // Emptying first means that a null name clears the old one instead of keeping it.
  m_sName.Empty();
  if (!name) return S_OK;
  m_sName = name;  // up to the first NUL
  return S_OK;
}

STDMETHODIMP TacticalGraphicStyle::get_StyleOption(quolTGStyleEnum* option) {
  return records::GetValue(m_lStyle, option);
}

STDMETHODIMP TacticalGraphicStyle::put_StyleOption(quolTGStyleEnum option) {
  m_lStyle = option;
  return S_OK;
}

STDMETHODIMP TacticalGraphicStyle::get_UseFonts(VARIANT_BOOL* useFonts) {
  return records::GetValue(m_bUseFonts, useFonts);
}

STDMETHODIMP TacticalGraphicStyle::put_UseFonts(VARIANT_BOOL useFonts) {
  m_bUseFonts = useFonts;
  // Keeps GDI from staying on without fonts. The link works one way: from both on, turning fonts
  // off clears both, and turning fonts on again leaves GDI off.
  if (useFonts == VARIANT_FALSE) m_bUseGDI = VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP TacticalGraphicStyle::get_UseGDI(VARIANT_BOOL* useGdi) { return records::GetValue(m_bUseGDI, useGdi); }

STDMETHODIMP TacticalGraphicStyle::put_UseGDI(VARIANT_BOOL useGdi) {
  m_bUseGDI = useGdi;
  // The counterpart of put_UseFonts: from both off, VARIANT_TRUE turns both on. Turning GDI off
  // leaves the fonts switch as it was.
  if (useGdi == VARIANT_TRUE) m_bUseFonts = VARIANT_TRUE;
  return S_OK;
}

// Symbols and numbers: the getters hand out the held object, the setters share the caller's.

#define TG_STYLE_OBJECT(Name, Interface, member)                                                                  \
  STDMETHODIMP TacticalGraphicStyle::get_##Name(Interface** out) { return records::GetInterface(member.p, out); } \
  STDMETHODIMP TacticalGraphicStyle::putref_##Name(Interface* value) {                                            \
    member = value;                                                                                               \
    return S_OK;                                                                                                  \
  }
// Numbers are stored as given, with no range check or rounding.
#define TG_STYLE_NUMBER(Name, member)                                                                           \
  STDMETHODIMP TacticalGraphicStyle::get_##Name(double* out) { return records::GetValue(member, out); }          \
  STDMETHODIMP TacticalGraphicStyle::put_##Name(double value) {                                                 \
    member = value;                                                                                             \
    return S_OK;                                                                                                \
  }
// Names are pasted together, so Friendly yields get_FriendlyFill over m_ipFriendlyFill. Members
// and interface methods have to follow this pattern exactly, or the expansion doesn't compile.
#define TG_STYLE_GROUP(Group)                                                \
  TG_STYLE_OBJECT(Group##Fill, IFillSymbol, m_ip##Group##Fill)               \
  TG_STYLE_OBJECT(Group##Line, ILineSymbol, m_ip##Group##Line)               \
  TG_STYLE_OBJECT(Group##Marker, IMarkerSymbol, m_ip##Group##Marker)         \
  TG_STYLE_OBJECT(Group##Color, IColor, m_ip##Group##Color)                  \
  TG_STYLE_NUMBER(Group##LineWidth, m_i##Group##LineWidth)                   \
  TG_STYLE_NUMBER(Group##MarkerSize, m_i##Group##MarkerSize)

// A further group would need more than a line here: declarations and members in the class,
// defaults in FinalConstruct, an entry in kGroupGetters and a target in Assign.
TG_STYLE_GROUP(Friendly)
TG_STYLE_GROUP(Hostile)
TG_STYLE_GROUP(Neutral)
TG_STYLE_GROUP(Unknown)
TG_STYLE_OBJECT(TextSymbol, ITextSymbol, m_ipTextSymbol)
TG_STYLE_OBJECT(DirectionLineSymbol, ILineSymbol, m_ipDirectionLine)

#undef TG_STYLE_GROUP
#undef TG_STYLE_NUMBER
#undef TG_STYLE_OBJECT

// Copy and comparisons.

STDMETHODIMP TacticalGraphicStyle::Clone(IClone** clone) {
  if (!clone) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<IClone> copy = NewHostObject<IClone>(CLSID_TacticalGraphicStyle);
    copy->Assign(static_cast<IClone*>(this));
    // A pointer already in *clone is released, so the caller must pass in either null or a
    // reference it owns. This happens only after the copy exists, so a failed creation leaves the
    // old pointer alone.
    if (*clone) (*clone)->Release();
    *clone = copy.Detach();
    return S_OK;
  });
}

namespace {

// The per-group getters of a style, in the order friendly, hostile, neutral, unknown.
struct GroupGetters {
  // Pointers to interface methods rather than to members let the same table read this style and
  // any other object that implements ITacticalGraphicStyle.
  HRESULT (ITacticalGraphicStyle::*fill)(IFillSymbol**);
  HRESULT (ITacticalGraphicStyle::*line)(ILineSymbol**);
  HRESULT (ITacticalGraphicStyle::*marker)(IMarkerSymbol**);
  HRESULT (ITacticalGraphicStyle::*lineWidth)(double*);
  HRESULT (ITacticalGraphicStyle::*markerSize)(double*);
};

#define TG_GROUP_GETTERS(Group)                                                                         \
  {                                                                                                     \
    &ITacticalGraphicStyle::get_##Group##Fill, &ITacticalGraphicStyle::get_##Group##Line,             \
        &ITacticalGraphicStyle::get_##Group##Marker, &ITacticalGraphicStyle::get_##Group##LineWidth,   \
        &ITacticalGraphicStyle::get_##Group##MarkerSize                                                 \
  }
// Assign pairs these entries with its targets by index, so reordering one list alone would copy
// one group's symbols into another.
constexpr GroupGetters kGroupGetters[] = {TG_GROUP_GETTERS(Friendly), TG_GROUP_GETTERS(Hostile),
                                          TG_GROUP_GETTERS(Neutral), TG_GROUP_GETTERS(Unknown)};
#undef TG_GROUP_GETTERS

// What Assign copies and IsEqual compares of one group.
struct GroupValues {
  CComPtr<IFillSymbol> fill;
  CComPtr<ILineSymbol> line;
  CComPtr<IMarkerSymbol> marker;
  double lineWidth = 0.0;
  double markerSize = 0.0;
};

// Getter results aren't checked here. A value that a getter doesn't write stays at its starting
// state, null for a symbol and 0.0 for a number.
GroupValues ReadGroup(ITacticalGraphicStyle* style, const GroupGetters& getters) {
  GroupValues values;
  (style->*getters.fill)(&values.fill);
  (style->*getters.line)(&values.line);
  (style->*getters.marker)(&values.marker);
  (style->*getters.lineWidth)(&values.lineWidth);
  (style->*getters.markerSize)(&values.markerSize);
  return values;
}

// Symbols are compared through IsCloneEqual, so separate objects can match. Widths and sizes must
// be exactly equal, with no tolerance: 2.0 and 2.0001 differ.
bool SameGroup(const GroupValues& a, const GroupValues& b) {
  return IsCloneEqual<IFillSymbol>(a.fill, b.fill) && IsCloneEqual<ILineSymbol>(a.line, b.line) &&
         IsCloneEqual<IMarkerSymbol>(a.marker, b.marker) && a.lineWidth == b.lineWidth &&
         a.markerSize == b.markerSize;
}

}  // namespace

STDMETHODIMP TacticalGraphicStyle::Assign(IClone* source) {
  return platform::ComInvoke([&] {
    if (!source) return E_INVALIDARG;
    CComPtr<ITacticalGraphicStyle> style;
    HRESULT hr = source->QueryInterface(IID_ITacticalGraphicStyle, reinterpret_cast<void**>(&style));
    // An object of another kind is treated as a bad argument, before anything in this style has
    // changed.
    if (hr == E_NOINTERFACE || !style) return E_INVALIDARG;
    if (FAILED(hr)) return hr;
    CComBSTR name;
    style->get_Name(&name);
    // The fetched string is handed over without a second copy, and the previous name is dropped.
    m_sName = std::move(name);
    style->get_StyleOption(&m_lStyle);
    struct Target {
      CComPtr<IFillSymbol>& fill;
      CComPtr<ILineSymbol>& line;
      CComPtr<IMarkerSymbol>& marker;
      double& lineWidth;
      double& markerSize;
    };
    Target targets[] = {
        {m_ipFriendlyFill, m_ipFriendlyLine, m_ipFriendlyMarker, m_iFriendlyLineWidth, m_iFriendlyMarkerSize},
        {m_ipHostileFill, m_ipHostileLine, m_ipHostileMarker, m_iHostileLineWidth, m_iHostileMarkerSize},
        {m_ipNeutralFill, m_ipNeutralLine, m_ipNeutralMarker, m_iNeutralLineWidth, m_iNeutralMarkerSize},
        {m_ipUnknownFill, m_ipUnknownLine, m_ipUnknownMarker, m_iUnknownLineWidth, m_iUnknownMarkerSize},
    };
    // The index ties the two lists together: i = 1 reads the hostile getters and writes the
    // m_ipHostile members. Both lists must therefore have the same length.
    for (size_t i = 0; i < std::size(targets); ++i) {
      GroupValues values = ReadGroup(style, kGroupGetters[i]);
      // Symbols pass through GetClonedPtr instead of being shared as the putref setters share
      // them.
      targets[i].fill = GetClonedPtr<IFillSymbol>(values.fill);
      targets[i].line = GetClonedPtr<ILineSymbol>(values.line);
      targets[i].marker = GetClonedPtr<IMarkerSymbol>(values.marker);
      targets[i].lineWidth = values.lineWidth;
      targets[i].markerSize = values.markerSize;
    }
    CComPtr<ITextSymbol> text;
    style->get_TextSymbol(&text);
    m_ipTextSymbol = GetClonedPtr<ITextSymbol>(text);
    // Writes the member directly, because put_UseFonts could also change the GDI switch. The
    // source's pair is taken over as it stands.
    style->get_UseFonts(&m_bUseFonts);
    CComPtr<ICachedGraphicStyle> cached;
    hr = style->QueryInterface(IID_ICachedGraphicStyle, reinterpret_cast<void**>(&cached));
    if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
    // The GDI switch is reachable only through this second interface. A source without it gives
    // E_POINTER, by which time the other values have been taken over.
    if (!cached) return E_POINTER;
    cached->get_UseGDI(&m_bUseGDI);
    return S_OK;
  });
}

// The name and the GDI switch aren't compared, so two styles that differ only in those count as
// equal.
STDMETHODIMP TacticalGraphicStyle::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    if (!other) return S_OK;
    CComPtr<ITacticalGraphicStyle> style;
    HRESULT hr = other->QueryInterface(IID_ITacticalGraphicStyle, reinterpret_cast<void**>(&style));
    if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
    // Null or an object of another kind is simply not equal: the result is S_OK with the flag
    // still false. Each mismatch below returns the same way, and only the end of the method sets
    // the flag to true.
    if (!style) return S_OK;
    quolTGStyleEnum option = quolTGStyleSymbols;
    style->get_StyleOption(&option);
    if (option != m_lStyle) return S_OK;
    // Seen through the interface, this style can be read by the same getters as the other one.
    ITacticalGraphicStyle* self = this;
    for (const GroupGetters& getters : kGroupGetters)
      if (!SameGroup(ReadGroup(self, getters), ReadGroup(style, getters))) return S_OK;
    CComPtr<ITextSymbol> text;
    style->get_TextSymbol(&text);
    if (!IsCloneEqual<ITextSymbol>(m_ipTextSymbol, text)) return S_OK;
    VARIANT_BOOL useFonts = VARIANT_FALSE;
    style->get_UseFonts(&useFonts);
    if (useFonts != m_bUseFonts) return S_OK;
    *equal = VARIANT_TRUE;
    return S_OK;
  });
}

// Tests COM identity rather than content: a fresh clone may be equal to its source but isn't
// identical to it. Null gives false.
STDMETHODIMP TacticalGraphicStyle::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = other && platform::IsSameObject(GetControllingUnknown(), other) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
