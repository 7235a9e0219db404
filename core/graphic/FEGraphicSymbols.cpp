// The symbols of a FEGraphic taken from its style: text symbols and switches when the style is bound, and at
// every build the fill, no-fill, line and frame fill of the affiliation group of its frame, with the frame
// symbols derived from them.
#include <cwchar>
#include <map>
#include <utility>

#include "core/graphic/DerivedFrameSymbols.h"
#include "core/graphic/FEGraphic.h"
#include "core/graphic/FieldText.h"
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayClassIds.h"
#include "platform/atl/ComCall.h"

namespace {

enum class AffiliationGroup { kFriendly, kHostile, kNeutral, kUnknown };

AffiliationGroup GroupOf(quol2525BAffiliationsEnum affiliation) {
  switch (static_cast<LONG>(affiliation)) {
    case 'A':
    case 'D':
    case 'F':
    case 'M':
      return AffiliationGroup::kFriendly;
    case 'H':
    case 'J':
    case 'K':
    case 'S':
      return AffiliationGroup::kHostile;
    case 'L':
    case 'N':
      return AffiliationGroup::kNeutral;
    default:
      return AffiliationGroup::kUnknown;
  }
}

// The group's style symbols, by the getters of one group.
struct GroupSymbols {
  HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*fill)(IFillSymbol**);
  HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*noFill)(IFillSymbol**);
  HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*line)(ILineSymbol**);
  HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*presentFrameFill)(IFillSymbol**);
  HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*futureFrameFill)(IFillSymbol**);
};

const GroupSymbols& SymbolsOf(AffiliationGroup group) {
  static const GroupSymbols kGroups[] = {
      {&IFEGraphicStyle::get_FriendlyFill, &IFEGraphicStyle::get_FriendlyNoFill, &IFEGraphicStyle::get_FriendlyLine,
       &IFEGraphicStyle::get_FriendlyPresentFrameFill, &IFEGraphicStyle::get_FriendlyFutureFrameFill},
      {&IFEGraphicStyle::get_HostileFill, &IFEGraphicStyle::get_HostileNoFill, &IFEGraphicStyle::get_HostileLine,
       &IFEGraphicStyle::get_HostilePresentFrameFill, &IFEGraphicStyle::get_HostileFutureFrameFill},
      {&IFEGraphicStyle::get_NeutralFill, &IFEGraphicStyle::get_NeutralNoFill, &IFEGraphicStyle::get_NeutralLine,
       &IFEGraphicStyle::get_NeutralPresentFrameFill, &IFEGraphicStyle::get_NeutralFutureFrameFill},
      {&IFEGraphicStyle::get_UnknownFill, &IFEGraphicStyle::get_UnknownNoFill, &IFEGraphicStyle::get_UnknownLine,
       &IFEGraphicStyle::get_UnknownPresentFrameFill, &IFEGraphicStyle::get_UnknownFutureFrameFill},
  };
  return kGroups[static_cast<int>(group)];
}

// Identifiers drawn without a frame: a sea-surface own-ship and the sub-surface mines, decoys and divers.
// "WD----" (an underwater decoy) only under APP-6A; the copy of the style is made under both standards.
enum class Frameless { kNo, kAlways, kUnderAPP6A };

Frameless FramelessKind(BSTR dimension, BSTR function) {
  if (FieldIs(dimension, L"S")) return FieldIs(function, L"O-----") ? Frameless::kAlways : Frameless::kNo;
  if (!FieldIs(dimension, L"U")) return Frameless::kNo;
  static const wchar_t* const kSubsurface[] = {L"WM----", L"WMD---", L"WMG---", L"WMGD--", L"WMM---", L"WMMD--",
                                               L"WMF---", L"WMFD--", L"WMO---", L"WMOD--", L"WDM---", L"ND----"};
  for (const wchar_t* code : kSubsurface)
    if (FieldIs(function, code)) return Frameless::kAlways;
  return FieldIs(function, L"WD----") ? Frameless::kUnderAPP6A : Frameless::kNo;
}

// The copy of a style for a frameless identifier, the frame off or not.
CComPtr<IFEGraphicStyle> FramelessCopyOf(IFEGraphicStyle* style, bool frameOff) {
  IClonePtr original(style);
  IClonePtr copy;
  original->Clone(&copy);
  IFEGraphicStylePtr own(copy);
  if (frameOff) own->put_FrameOption(quolStyleFrameOff);
  return CComPtr<IFEGraphicStyle>(own.GetInterfacePtr());
}

// The frameless copies of the system's own styles, shared by the graphics bound to a style while it stays
// as it was when copied (its symbols, options, name and switches); a graphic that hands its style out makes
// the copy its own first. Styles are few; the cache starts afresh should a program make very many.
struct SharedFramelessCopy {
  CComPtr<IFEGraphicStyle> source;  // keeps the key's object alive
  CComPtr<IClone> snapshot;         // the source as it was copied
  CComBSTR name;
  VARIANT_BOOL useGdi = VARIANT_FALSE;
  CComPtr<IFEGraphicStyle> copy;
};
constexpr size_t kMostSharedCopies = 64;

CComBSTR NameOf(IFEGraphicStyle* style) {
  CComBSTR name;
  style->get_Name(&name);
  return name;
}

VARIANT_BOOL UseGdiOf(IFEGraphicStyle* style) {
  VARIANT_BOOL useGdi = VARIANT_FALSE;
  ICachedGraphicStylePtr(style)->get_UseGDI(&useGdi);
  return useGdi;
}

bool IsSystemStyle(IFEGraphicStyle* style) {
  CComQIPtr<IPersistStream> persist(style);
  CLSID clsid = GUID_NULL;
  return persist && SUCCEEDED(persist->GetClassID(&clsid)) && clsid == CLSID_FEGraphicStyle;
}

// The shared frameless copy of one of the system's styles; none for another implementation.
CComPtr<IFEGraphicStyle> SharedFramelessCopyOf(IFEGraphicStyle* style, bool frameOff) {
  if (!IsSystemStyle(style)) return {};
  static std::map<std::pair<IUnknown*, bool>, SharedFramelessCopy> copies;
  const auto key = std::make_pair(IUnknownPtr(style).GetInterfacePtr(), frameOff);
  auto found = copies.find(key);
  if (found != copies.end()) {
    const SharedFramelessCopy& known = found->second;
    VARIANT_BOOL same = VARIANT_FALSE;
    known.snapshot->IsEqual(CComQIPtr<IClone>(style), &same);
    if (same == VARIANT_TRUE && NameOf(style) == known.name && UseGdiOf(style) == known.useGdi) return known.copy;
  }
  if (copies.size() >= kMostSharedCopies) copies.clear();
  SharedFramelessCopy& made = copies[key];
  made.source = style;
  made.snapshot = CComQIPtr<IClone>(FramelessCopyOf(style, false).p);
  made.name = NameOf(style);
  made.useGdi = UseGdiOf(style);
  made.copy = FramelessCopyOf(style, frameOff);
  return made.copy;
}

}  // namespace

STDMETHODIMP FEGraphic::putref_Style(IFEGraphicStyle* style) {
  return platform::ComInvoke([&] {
    m_ipStyle = style;
    m_bStyleShared = false;
    if (!style) return S_OK;
    const Frameless frameless = FramelessKind(m_tMessageString.strDimension3, m_tMessageString.strFunction5);
    if (frameless != Frameless::kNo) {
      const bool frameOff = frameless == Frameless::kAlways || m_eStandard == quolSymbologyStandardAPP6A;
      CComPtr<IFEGraphicStyle> shared = SharedFramelessCopyOf(style, frameOff);
      m_bStyleShared = shared != nullptr;
      m_ipStyle = shared ? shared : FramelessCopyOf(style, frameOff);
    }
    TakeStyleSymbols();
    return S_OK;
  });
}

void FEGraphic::OwnStyle() {
  if (!m_bStyleShared) return;
  IClonePtr shared(m_ipStyle.p);
  IClonePtr copy;
  shared->Clone(&copy);
  IFEGraphicStylePtr own(copy);
  if (!own) platform::ThrowComError(E_POINTER);
  m_ipStyle = own.GetInterfacePtr();
  m_bStyleShared = false;
  TakeStyleSymbols();
}

void FEGraphic::TakeStyleSymbols() {
  IFEGraphicStylePtr current(m_ipStyle);
  m_ipTextFillSymbol = nullptr;
  m_ipTextLineSymbol = nullptr;
  m_ipTextSymbol = nullptr;
  current->get_TextFill(&m_ipTextFillSymbol);
  current->get_TextLine(&m_ipTextLineSymbol);
  current->get_TextSymbol(&m_ipTextSymbol);
  current->get_UseFonts(&m_bUseFonts);
  ICachedGraphicStylePtr cached(current);
  cached->get_UseGDI(&m_bUseGDI);
  RefreshSymbols();
}

void FEGraphic::RefreshSymbols() {
  IFEGraphicStylePtr style(m_ipStyle);
  if (!style) platform::ThrowComError(E_POINTER);
  const wchar_t status = m_tMessageString.strStatus4 ? m_tMessageString.strStatus4[0] : L'\0';
  const bool anticipated = status == L'A';

  AffiliationGroup group = AffiliationGroup::kUnknown;
  if (m_ipFrameGraphic) {
    IFrameGraphicComponentPtr frame(m_ipFrameGraphic);
    if (!frame) return;
    quol2525BAffiliationsEnum affiliation = quolAffiliationUnknown;
    frame->get_AffiliationCode(&affiliation);
    group = GroupOf(affiliation);
  }
  const GroupSymbols& getters = SymbolsOf(group);
  m_ipFillSymbol = nullptr;
  m_ipNoFillSymbol = nullptr;
  m_ipLineSymbol = nullptr;
  m_ipFrameFillSymbol = nullptr;
  (style.GetInterfacePtr()->*getters.fill)(&m_ipFillSymbol);
  (style.GetInterfacePtr()->*getters.noFill)(&m_ipNoFillSymbol);
  (style.GetInterfacePtr()->*getters.line)(&m_ipLineSymbol);
  (style.GetInterfacePtr()->*(anticipated ? getters.futureFrameFill : getters.presentFrameFill))(&m_ipFrameFillSymbol);
  if (!m_ipFrameGraphic) return;

  // Shared with every graphic whose style gives this very fill, as long as it stays unchanged.
  const DerivedFrameSymbols derived = DerivedFrameSymbols::Of(m_ipFrameFillSymbol, anticipated, m_ipBlackLine);
  m_ipAffilFillSymbol = derived.affiliationFill;
  m_ipFrameOLSymbol = derived.frameOutline;
  m_ipFrameFillNoOL = derived.frameFillWithoutOutline;
}
