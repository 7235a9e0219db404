// The graphic factory's identifier operations, making and attaching graphics, the attribute labels and the
// small properties.
#include <algorithm>
#include <limits>

#include "core/assembly/DictionaryLookup.h"
#include "core/assembly/FEGraphicFactory.h"
#include "core/assembly/AttributeLabelSet.h"
#include "core/assembly/MessageStringCodec.h"
#include "core/records/RecordAccessors.h"
#include "core/services/CoreGlobals.h"
#include "platform/atl/ComCall.h"

namespace {

constexpr wchar_t kFactoryProgId[] = L"vexoMarvenn.FEGraphicFactory";
constexpr wchar_t kHeadquartersModifier = L'A';
constexpr size_t kModifierAIndex = 10;
constexpr wchar_t kSofDimension = L'F';
constexpr size_t kDimensionIndex = 2;
constexpr SHORT kStandardNot2525B = 2;
constexpr SHORT kStandardNotApp6a = 1;
constexpr size_t kMostVerified = 1 << 14;
// Identifiers whose attaching is remembered: a program that makes very many different ones starts afresh.
constexpr size_t kMostAttached = 1 << 15;
// No finding sets this engine status.
constexpr LONG kNoEngineStatus = std::numeric_limits<LONG>::min();
constexpr wchar_t kWrongLength[] = L"A symbol identifier has 15 characters.";
constexpr wchar_t kBadCharacter[] =
    L"The symbol identifier holds a character that no identifier can hold: a control character such as NUL, a "
    L"lone surrogate or a code beyond U+10FFFF.";

std::wstring_view View(BSTR text) { return std::wstring_view(text ? text : L"", SysStringLen(text)); }

bool IsEquipment(quol2525BTypeEnum type) { return type == quolTypeEquipment || type == quolTypeAuxiliaryEquipment; }

bool HiddenUnder(quolSymbologyStandardEnum standard, SHORT value) {
  return (standard == quolSymbologyStandard2525B && value == kStandardNot2525B) ||
         (standard == quolSymbologyStandardAPP6A && value == kStandardNotApp6a);
}

// Copies the identifier over the graphic's own record and hands the record back: in place where a field has
// its width, else in a new string (the graphic frees a string of its own that is not handed back).
void WriteMessageString(IFEGraphic* graphic, const std::wstring& identifier) {
  quolMessageStringType record{};
  platform::ThrowIfFailed(graphic->get_MessageString(&record));
  const symbolid::Fields fields = symbolid::Split(identifier);
  for (size_t i = 0; i < symbolid::kFieldCount; ++i) {
    BSTR& field = symbolid::FieldOf(record, i);
    if (field && SysStringLen(field) == fields[i].size())
      fields[i].copy(field, fields[i].size());
    else
      field = SysAllocStringLen(fields[i].data(), static_cast<UINT>(fields[i].size()));
  }
  platform::ThrowIfFailed(graphic->put_MessageString(&record));
}

}  // namespace

STDMETHODIMP FEGraphicFactory::DecodeMessageString(BSTR symbolId, quolMessageStringType* messageString) {
  if (!messageString) return E_POINTER;
  return symbolid::FillRecord(*messageString,
                              symbolid::Split(std::wstring_view(symbolId ? symbolId : L"", SysStringLen(symbolId))));
}

STDMETHODIMP FEGraphicFactory::EncodeMessageString(quolMessageStringType* messageString, BSTR* symbolId) {
  if (!messageString || !symbolId) return E_POINTER;
  // The fields one after another, written straight into the new string.
  UINT length = 0;
  for (size_t i = 0; i < symbolid::kFieldCount; ++i) length += SysStringLen(symbolid::FieldOf(*messageString, i));
  *symbolId = SysAllocStringLen(nullptr, length);
  if (!*symbolId) return E_OUTOFMEMORY;
  wchar_t* end = *symbolId;
  for (size_t i = 0; i < symbolid::kFieldCount; ++i) {
    const BSTR field = symbolid::FieldOf(*messageString, i);
    end = std::copy(field, field + SysStringLen(field), end);
  }
  return S_OK;
}

STDMETHODIMP FEGraphicFactory::Make(BSTR symbolId, IFEGraphic** graphic) {
  return MakeStyled(symbolId, m_ipDefaultFEStyle, graphic);
}

STDMETHODIMP FEGraphicFactory::MakeWithStyle(BSTR symbolId, IFEGraphicStyle* style, IFEGraphic** graphic) {
  if (!style) return E_POINTER;
  return MakeStyled(symbolId, style, graphic);
}

HRESULT FEGraphicFactory::MakeStyled(BSTR symbolId, IFEGraphicStyle* style, IFEGraphic** graphic) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!graphic) return E_POINTER;
    *graphic = nullptr;
    if (!symbolid::HoldsOnlyIdentifierCharacters(View(symbolId)))
      return Error(kBadCharacter, IID_IFEGraphicFactory, E_INVALIDARG);
    g_lEngineStatus = 0;
    CComBSTR identifier(symbolId ? symbolId : L"");
    if (identifier.Length() == 0) identifier = symbolid::kEmptyIdentifier;
    identifier.ToUpper();
    IFEGraphicPtr made;
    if (FAILED(made.CreateInstance(CLSID_FEGraphic)) || !made) platform::ThrowComError(E_POINTER);
    if (FAILED(AttachComponents(made, identifier))) SetErrorInfo(0, nullptr);  // the graphic is made all the same
    made->putref_FEGraphicFactory(this);
    made->put_SymbologyStandard(m_eStandard);
    made->putref_Style(style);
    return records::GetInterface(made.GetInterfacePtr(), graphic);
  });
}

STDMETHODIMP FEGraphicFactory::Attach(IFEGraphic** graphic, BSTR symbolId) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!graphic || !*graphic) return E_POINTER;
    if (!symbolid::HoldsOnlyIdentifierCharacters(View(symbolId)))
      return Error(kBadCharacter, IID_IFEGraphicFactory, E_INVALIDARG);
    return AttachComponents(*graphic, symbolId);
  });
}

HRESULT FEGraphicFactory::AttachComponents(IFEGraphic* graphic, BSTR symbolId) {
  IFEGraphicPtr target(graphic);
  std::wstring identifier(symbolId ? symbolId : L"", SysStringLen(symbolId));
  const bool fullLength = identifier.size() == symbolid::kIdentifierLength;
  if (fullLength) {
    auto known = m_attached.find(identifier);
    if (known != m_attached.end() && Stands(known->second)) {
      if (known->second.statusSet) g_lEngineStatus = known->second.status;
      GiveComponents(target, known->second);
      return S_OK;
    }
  }
  const std::wstring given = fullLength ? identifier : std::wstring();
  const symbolid::Parse& parse = ParsedOf(identifier);
  quol2525BTypeEnum type = parse.type;
  const quol2525BEchelonsEnum echelon = parse.echelon;
  const std::wstring function = parse.function;

  if (function == symbolid::kHeadquartersFunction) {
    if (!fullLength) return Error(kWrongLength, IID_IFEGraphicFactory, E_FAIL);
    identifier[kModifierAIndex] = kHeadquartersModifier;
    type = quolTypeHQ;
  }

  if (!fullLength) {
    CComBSTR working(identifier);
    IGraphicComponentPtr component;
    if (!IsEquipment(type) && echelon >= quolEchelonTeam && echelon <= quolEchelonRegion)
      component = GetGraphicComponent(working, quolEchelonComponent, m_ipEchelonGraphicComponents);
    target->putref_EchelonGraphicComponent(component);
    component = nullptr;
    if (IsEquipment(type)) component = GetGraphicComponent(working, quolMobilityComponent, m_ipMobilityGraphicComponents);
    target->putref_MobilityGraphicComponent(component);
    return Error(kWrongLength, IID_IFEGraphicFactory, E_FAIL);
  }

  // The engine status the finding sets, told apart from none by a value no finding sets.
  const LONG before = g_lEngineStatus;
  g_lEngineStatus = kNoEngineStatus;
  struct KeepStatus {
    LONG before;
    ~KeepStatus() {
      if (g_lEngineStatus == kNoEngineStatus) g_lEngineStatus = before;
    }
  } keep{before};
  m_missed = false;
  AttachedIdentifier attached = FindComponents(target, identifier, type, echelon, function);
  attached.statusSet = g_lEngineStatus != kNoEngineStatus;
  attached.status = attached.statusSet ? g_lEngineStatus : 0;
  attached.standard = m_eStandard;
  if (!m_missed && Stands(attached)) {
    if (m_attached.size() >= kMostAttached) m_attached.clear();
    m_attached[given] = std::move(attached);
  }
  return S_OK;
}

FEGraphicFactory::AttachedIdentifier FEGraphicFactory::FindComponents(IFEGraphic* graphic,
                                                                      const std::wstring& identifier,
                                                                      quol2525BTypeEnum type,
                                                                      quol2525BEchelonsEnum echelon,
                                                                      const std::wstring& function) {
  AttachedIdentifier attached;
  attached.written = identifier;
  CComBSTR working(identifier);
  if (!IsEquipment(type) && echelon >= quolEchelonTeam && echelon <= quolEchelonRegion)
    attached.echelon = GetGraphicComponent(working, quolEchelonComponent, m_ipEchelonGraphicComponents);
  graphic->putref_EchelonGraphicComponent(attached.echelon);
  if (IsEquipment(type))
    attached.mobility = GetGraphicComponent(working, quolMobilityComponent, m_ipMobilityGraphicComponents);
  graphic->putref_MobilityGraphicComponent(attached.mobility);

  IGraphicComponentPtr component;
  if (function != symbolid::kNoFunction || identifier[kDimensionIndex] == kSofDimension) {
    std::wstring iconMissed;
    component = GetGraphicComponent(working, quolIconComponent, m_ipIconGraphicComponents, &iconMissed);
    // An icon that verified once (its primitives whole) is not walked again for every graphic.
    if (!component || !m_verified.count(component.GetInterfacePtr())) {
      if (component->Verify(VARIANT_TRUE) == S_OK) {
        if (m_verified.size() >= kMostVerified) m_verified.clear();
        m_verified.emplace(component.GetInterfacePtr(), component);
      }
    }
    attached.foundIcon = component;
    attached.iconMissed = std::move(iconMissed);
    SHORT standard = 0;
    IIconGraphicComponent2Ptr(component)->get_Standard(&standard);
    if (HiddenUnder(m_eStandard, standard)) {
      component = assembly::DictionaryItem(m_ipIconGraphicComponents, CComBSTR(symbolid::kDefaultIconKey));
      g_lEngineStatus = symbolid::kStatusDefaultSubstituted;
    }
  }
  attached.icon = component;
  graphic->putref_IconGraphicComponent(attached.icon);

  component = GetGraphicComponent(working, quolFrameComponent, m_ipFrameGraphicComponents);
  IFrameGraphicComponent2Ptr frame(component);
  SHORT standard = 0;
  if (frame) frame->get_Standard(&standard);
  if (!frame || HiddenUnder(m_eStandard, standard)) {
    component = assembly::DictionaryItem(m_ipFrameGraphicComponents, CComBSTR(symbolid::kDefaultFrameKey));
    g_lEngineStatus = symbolid::kStatusDefaultSubstituted;
  }
  attached.frame = component;
  graphic->putref_FrameGraphicComponent(attached.frame);
  WriteMessageString(graphic, attached.written);
  return attached;
}

void FEGraphicFactory::GiveComponents(IFEGraphic* graphic, const AttachedIdentifier& attached) {
  graphic->putref_EchelonGraphicComponent(attached.echelon);
  graphic->putref_MobilityGraphicComponent(attached.mobility);
  graphic->putref_IconGraphicComponent(attached.icon);
  graphic->putref_FrameGraphicComponent(attached.frame);
  WriteMessageString(graphic, attached.written);
}


STDMETHODIMP FEGraphicFactory::get_IsValid(VARIANT_BOOL* isValid) { return records::GetValue(m_vbIsValid, isValid); }

STDMETHODIMP FEGraphicFactory::CalculateScale(double desiredHeight, double* scale) {
  if (!scale) return E_POINTER;
  *scale = m_dReferenceHeight > 0 ? desiredHeight / m_dReferenceHeight : desiredHeight;
  return S_OK;
}

STDMETHODIMP FEGraphicFactory::NextLabel(IAttributeLabel** label) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!label) return E_POINTER;
    IUnknownPtr member;
    HRESULT hr = ISetPtr(m_ipAttributeLabels)->Next(&member);
    IAttributeLabelPtr next(member);
    records::GetInterface(next.GetInterfacePtr(), label);
    return hr;
  });
}

STDMETHODIMP FEGraphicFactory::Reset() {
  return platform::ComInvoke([&] { return ISetPtr(m_ipAttributeLabels)->Reset(); });
}

STDMETHODIMP FEGraphicFactory::get_Count(LONG* count) {
  return platform::ComInvoke([&] { return ISetPtr(m_ipAttributeLabels)->get_Count(count); });
}

STDMETHODIMP FEGraphicFactory::FindLabel(BSTR name, IAttributeLabel** label) {
  return FindAttributeLabel(ISetPtr(m_ipAttributeLabels).GetInterfacePtr(), name, label);
}

STDMETHODIMP FEGraphicFactory::get_AttributeLabels(ISet** attributeLabels) {
  if (!attributeLabels) return E_POINTER;
  return records::GetInterface(m_ipAttributeLabels.GetInterfacePtr(), attributeLabels);
}

STDMETHODIMP FEGraphicFactory::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_FEGraphicFactory, clsid); }

STDMETHODIMP FEGraphicFactory::GetProgID(BSTR* progId) { return records::GetProgId(kFactoryProgId, progId); }

STDMETHODIMP FEGraphicFactory::put_SymbologyStandard(quolSymbologyStandardEnum symbologyStandard) {
  m_eStandard = symbologyStandard;
  return S_OK;
}

STDMETHODIMP FEGraphicFactory::get_SymbologyStandard(quolSymbologyStandardEnum* symbologyStandard) {
  return records::GetValue(m_eStandard, symbologyStandard);
}
