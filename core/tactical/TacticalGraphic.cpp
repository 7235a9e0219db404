// Construction, accessors, identifier, binding to a feature and the rebuild through the renderer.
#include "core/tactical/TacticalGraphic.h"

#include <cmath>
#include <cwchar>
#include <unordered_map>

#include "core/records/CloneHelpers.h"
#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "typelib/Logger.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"

namespace {

// Keeps one drawable graphic's parts, symbols, identifier and feature together and refills them on
// demand. FinalConstruct makes the containers that the other methods fill, and FinalRelease
// empties them. Binding a feature copies its shape as the anchor and marks the graphic dirty;
// Refresh then has RebuildFromRenderer clone a freshly rendered graphic's parts and symbols into
// the bag and array already held, and takes the turn, the bounds and the dirty flag from there.
// The identifier is nine separately owned strings, which the setter, the joiner, the code tests
// and the cleanup all reach by member.
constexpr const wchar_t* kTacticalGraphicProgId = L"vexoMarvenn.TacticalGraphic";
constexpr double kDirectionLineWidth = 1.0;

// The host object, or none when it cannot be made.
template <class I>
CComPtr<I> TryNewHostObject(REFCLSID clsid) {
  // The result code is dropped on purpose of the return type: a failed creation shows only as a
  // null pointer, so users of these members test them first.
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// A null string matches nothing, not even an empty expected text. The comparison is exact and
// case-sensitive, so "NR" does not match "NR----".
bool Equals(BSTR text, const wchar_t* expected) { return text && std::wcscmp(text, expected) == 0; }

// The nine strings in identifier order.
BSTR quolMessageStringType::*const kMessageParts[] = {
    &quolMessageStringType::strCodingScheme1, &quolMessageStringType::strAffiliation2,
    &quolMessageStringType::strDimension3,    &quolMessageStringType::strStatus4,
    &quolMessageStringType::strFunction5,     &quolMessageStringType::strModifierA11,
    &quolMessageStringType::strModifierB12,   &quolMessageStringType::strCountry13,
    &quolMessageStringType::strOOB15,
};

}  // namespace

// Only the defaults from the class apply here; the host objects wait for FinalConstruct, which can
// report a failure as an HRESULT.
TacticalGraphic::TacticalGraphic() = default;

HRESULT TacticalGraphic::FinalConstruct() {
  // The five containers are optional at this point: one that cannot be made stays null and
  // construction goes on. Refresh and RebuildFromRenderer answer E_POINTER when they need a
  // missing bag or symbol array, while missing text or saved-symbol containers are simply passed
  // over.
  m_ipGeometryBag = TryNewHostObject<IGeometryBag>(CLSID_GeometryBag);
  m_ipSymbols = TryNewHostObject<IArray>(CLSID_Array);
  m_ipAttributeLabels = TryNewHostObject<ISet>(CLSID_Set);
  m_ipAttributeText = TryNewHostObject<ISet>(CLSID_Set);
  m_ipSavedSymbols = TryNewHostObject<IArray>(CLSID_Array);
  return platform::ComInvoke([&] {
    // Unlike the containers, the colour and the line are required: NewHostObject raises their
    // creation failure, which ends the set-up before the UID is made.
    CComPtr<IRgbColor> black = NewHostObject<IRgbColor>(CLSID_RgbColor);
    platform::ThrowIfFailed(black->put_RGB(0));
    m_ipDirectionLine = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
    m_ipDirectionLine->put_Color(CComQIPtr<IColor>(black.p));
    m_ipDirectionLine->put_Width(kDirectionLineWidth);
    m_sUID = InternalHelper::MakeGUID();
    // Starts as an empty string rather than a null one, the same form put_Location gives to a null
    // argument.
    m_sLocation = L"";
    return S_OK;
  });
}

void TacticalGraphic::FinalRelease() {
  // An exception must not leave FinalRelease, since it runs while the object is being destroyed;
  // it is logged and the release of feature and anchor below still takes place.
  try {
    if (m_ipGeometryBag) {
      IGeometryCollectionPtr parts(m_ipGeometryBag.p);
      LONG count = 0;
      parts->get_GeometryCount(&count);
      // Each part is emptied before the bag drops it, because removal alone would only give up the
      // bag's reference and leave the coordinates with anyone else holding the part.
      for (LONG i = 0; i < count; ++i) {
        IGeometryPtr part;
        parts->get_Geometry(i, &part);
        if (part) part->SetEmpty();
      }
      parts->RemoveGeometries(0, count);
      m_ipGeometryBag->SetEmpty();
      m_ipGeometryBag = nullptr;
    }
    // CComPtr overloads the & operator to yield the address of the raw interface pointer, so
    // std::addressof is needed to get at the smart pointer itself.
    for (CComPtr<IArray>* array : {std::addressof(m_ipSymbols), std::addressof(m_ipSavedSymbols)}) {
      if (*array) (*array)->RemoveAll();
      *array = nullptr;
    }
    for (CComPtr<ISet>* set : {std::addressof(m_ipAttributeLabels), std::addressof(m_ipAttributeText)}) {
      if (*set) (*set)->RemoveAll();
      *set = nullptr;
    }
    m_ipFieldSet = nullptr;
    m_ipRenderer = nullptr;
    m_ipStyle = nullptr;
    m_ipFillSymbol = nullptr;
    m_ipLineSymbol = nullptr;
    m_ipMarkerSymbol = nullptr;
    m_ipTextSymbol = nullptr;
    m_ipDirectionLine = nullptr;
    m_ipCurrentBounds = nullptr;
    FreeMessageString();
  } catch (...) {
    Logger::Warning(L"Handled Exception in ~TacticalGraphic()");
  }
  m_ipFeature = nullptr;
  m_ipGeometry = nullptr;
}

// Nulling each member after freeing it makes a second call harmless, as SysFreeString accepts
// null.
void TacticalGraphic::FreeMessageString() {
  for (BSTR quolMessageStringType::*part : kMessageParts) {
    SysFreeString(m_tMessageString.*part);
    m_tMessageString.*part = nullptr;
  }
}

// Identifier.

STDMETHODIMP TacticalGraphic::get_MessageString(quolMessageStringType* messageString) {
  // The structure is copied with its nine pointers, not their texts. The strings still belong to
  // the graphic: the caller must not free them, and a later put_MessageString may.
  if (!messageString) return E_POINTER;
  *messageString = m_tMessageString;
  return S_OK;
}

STDMETHODIMP TacticalGraphic::put_MessageString(quolMessageStringType* messageString) {
  if (!messageString) return E_POINTER;
  // The strings are taken over; those held before are freed unless they come back (lent by the getter).
  for (BSTR quolMessageStringType::*part : kMessageParts) {
    // Each old string is compared by address with all nine incoming ones, not just its own slot,
    // so a string moved from one field to another also survives. Freeing it would leave the new
    // structure pointing at released memory. An equal text at another address is a different
    // string, and the old one is freed.
    BSTR old = m_tMessageString.*part;
    bool passedBack = false;
    for (BSTR quolMessageStringType::*other : kMessageParts) passedBack |= old && old == messageString->*other;
    if (!passedBack) SysFreeString(old);
  }
  // Ownership passes with this plain copy, so the caller must not free the strings afterwards.
  m_tMessageString = *messageString;
  m_bIsDirty = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP TacticalGraphic::get_SymbolID(BSTR* symbolId) {
  if (!symbolId) return E_POINTER;
  // Starting from an empty string makes an identifier without parts come back as "" instead of
  // null. Null parts are skipped without padding: "G", "F", "M", "P" and "NZ----" with the rest
  // null give "GFMPNZ----".
  CComBSTR id(L"");
  for (BSTR quolMessageStringType::*part : kMessageParts)
    if (m_tMessageString.*part) id.Append(m_tMessageString.*part);
  *symbolId = id.Detach();
  return S_OK;
}

// Function codes must match in full, trailing dashes included. The list contains the three codes
// of isDirectionEvent, so "NZ----" satisfies both tests while "NR----" satisfies only this one.
bool TacticalGraphic::isNuclearSIC() const {
  if (!Equals(m_tMessageString.strCodingScheme1, L"G") || !Equals(m_tMessageString.strDimension3, L"M")) return false;
  for (const wchar_t* code : {L"NR----", L"NB----", L"NC----", L"NZ----", L"NEB---", L"NEC---"})
    if (Equals(m_tMessageString.strFunction5, code)) return true;
  return false;
}

bool TacticalGraphic::isDirectionEvent() const {
  if (!Equals(m_tMessageString.strCodingScheme1, L"G") || !Equals(m_tMessageString.strDimension3, L"M")) return false;
  for (const wchar_t* code : {L"NZ----", L"NEB---", L"NEC---"})
    if (Equals(m_tMessageString.strFunction5, code)) return true;
  return false;
}

// Plain accessors.

STDMETHODIMP TacticalGraphic::get_UID(BSTR* uid) { return records::GetString(m_sUID, uid); }
// The name is the UID itself; no separate name is stored.
STDMETHODIMP TacticalGraphic::get_Name(BSTR* name) { return records::GetString(m_sUID, name); }

STDMETHODIMP TacticalGraphic::get_Geometries(IGeometryBag** geometries) {
  if (!geometries) return E_POINTER;
  return records::GetInterface(m_ipGeometryBag.p, geometries);
}

STDMETHODIMP TacticalGraphic::get_Symbols(IArray** symbols) {
  if (!symbols) return E_POINTER;
  return records::GetInterface(m_ipSymbols.p, symbols);
}

STDMETHODIMP TacticalGraphic::get_Renderer(ITacticalGraphicRenderer** renderer) {
  if (!renderer) return E_POINTER;
  CComPtr<ITacticalGraphicRenderer> answer;
  // The renderer is held as ICacheRenderer, so the asked-for interface has to be queried back. No
  // renderer, or one without that interface, yields a null answer; other query failures are
  // returned.
  if (m_ipRenderer) {
    HRESULT hr = m_ipRenderer->QueryInterface(IID_ITacticalGraphicRenderer, reinterpret_cast<void**>(&answer));
    if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
  }
  return records::GetInterface(answer.p, renderer);
}

STDMETHODIMP TacticalGraphic::putref_Renderer(ITacticalGraphicRenderer* renderer) {
  // A renderer that lacks ICacheRenderer is accepted with S_OK but leaves none stored, just as
  // null does. Any other query failure returns early and keeps the previous renderer. The dirty
  // flag is not touched.
  CComPtr<ICacheRenderer> cache;
  if (renderer) {
    HRESULT hr = renderer->QueryInterface(IID_ICacheRenderer, reinterpret_cast<void**>(&cache));
    if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
  }
  m_ipRenderer = cache;
  return S_OK;
}

STDMETHODIMP TacticalGraphic::get_Style(ITacticalGraphicStyle** style) { return records::GetInterface(m_ipStyle.p, style); }

STDMETHODIMP TacticalGraphic::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  return records::GetInterface(m_ipGeometry.p, geometry);
}

STDMETHODIMP TacticalGraphic::get_Size(double* size) { return records::GetValue(m_dSize, size); }
STDMETHODIMP TacticalGraphic::get_Angle(double* angle) { return records::GetValue(m_dAngle, angle); }
STDMETHODIMP TacticalGraphic::get_IsDirty(VARIANT_BOOL* isDirty) { return records::GetValue(m_bIsDirty, isDirty); }
STDMETHODIMP TacticalGraphic::put_IsDirty(VARIANT_BOOL isDirty) {
  m_bIsDirty = isDirty;
  return S_OK;
}
STDMETHODIMP TacticalGraphic::get_IsLocked(VARIANT_BOOL* isLocked) { return records::GetValue(m_bIsLocked, isLocked); }
STDMETHODIMP TacticalGraphic::put_IsLocked(VARIANT_BOOL isLocked) {
  m_bIsLocked = isLocked;
  return S_OK;
}
STDMETHODIMP TacticalGraphic::get_IsVisible(VARIANT_BOOL* isVisible) { return records::GetValue(m_IsVisible, isVisible); }
STDMETHODIMP TacticalGraphic::put_IsVisible(VARIANT_BOOL isVisible) {
  m_IsVisible = isVisible;
  return S_OK;
}
STDMETHODIMP TacticalGraphic::get_IsValid(VARIANT_BOOL*) { return E_NOTIMPL; }
STDMETHODIMP TacticalGraphic::get_AttributeLabels(ISet** attributeLabels) {
  return records::GetInterface(m_ipAttributeLabels.p, attributeLabels);
}

STDMETHODIMP TacticalGraphic::get_OID(LONG* oid) { return records::GetValue(m_lOID, oid); }
STDMETHODIMP TacticalGraphic::get_Feature(IFeature** feature) { return records::GetInterface(m_ipFeature.p, feature); }
STDMETHODIMP TacticalGraphic::get_FieldNameSet(IPropertySet** fieldNameSet) {
  if (!fieldNameSet) return E_POINTER;
  return records::GetInterface(m_ipFieldSet.p, fieldNameSet);
}
STDMETHODIMP TacticalGraphic::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  // The field names bear on what the renderer builds, so a new set marks the graphic dirty; even
  // passing the same set again does so.
  m_ipFieldSet = fieldNameSet;
  m_bIsDirty = VARIANT_TRUE;
  return S_OK;
}
STDMETHODIMP TacticalGraphic::get_FollowsFeature(VARIANT_BOOL* followsFeature) {
  return records::GetValue(m_bFollowsFeature, followsFeature);
}
STDMETHODIMP TacticalGraphic::put_FollowsFeature(VARIANT_BOOL followsFeature) {
  m_bFollowsFeature = followsFeature;
  return S_OK;
}

STDMETHODIMP TacticalGraphic::get_AttributeText(ISet** attributeText) {
  return records::GetInterface(m_ipAttributeText.p, attributeText);
}
STDMETHODIMP TacticalGraphic::get_UseFonts(VARIANT_BOOL* useFonts) { return records::GetValue(m_bUseFonts, useFonts); }
STDMETHODIMP TacticalGraphic::get_ShowText(VARIANT_BOOL* showText) { return records::GetValue(m_bShowText, showText); }
STDMETHODIMP TacticalGraphic::put_ShowText(VARIANT_BOOL showText) {
  m_bShowText = showText;
  return S_OK;
}

STDMETHODIMP TacticalGraphic::get_Direction(double* direction) { return records::GetValue(m_dDirection, direction); }
STDMETHODIMP TacticalGraphic::put_Direction(double direction) {
  m_dDirection = direction;
  return S_OK;
}
STDMETHODIMP TacticalGraphic::get_ShowDirection(VARIANT_BOOL* showDirection) {
  return records::GetValue(m_bDrawDirection, showDirection);
}
STDMETHODIMP TacticalGraphic::put_ShowDirection(VARIANT_BOOL showDirection) {
  m_bDrawDirection = showDirection;
  return S_OK;
}
STDMETHODIMP TacticalGraphic::get_Location(BSTR* location) { return records::GetString(m_sLocation, location); }
STDMETHODIMP TacticalGraphic::put_Location(BSTR location) {
  m_sLocation = location ? location : L"";
  return S_OK;
}
STDMETHODIMP TacticalGraphic::get_TextSize(double* textSize) { return records::GetValue(m_dTextSize, textSize); }
STDMETHODIMP TacticalGraphic::put_TextSize(double textSize) {
  m_dTextSize = textSize;
  return S_OK;
}

STDMETHODIMP TacticalGraphic::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_TacticalGraphic, clsid); }
STDMETHODIMP TacticalGraphic::GetProgID(BSTR* progId) { return records::GetProgId(kTacticalGraphicProgId, progId); }

// Binding and rebuild.

STDMETHODIMP TacticalGraphic::putref_Feature(IFeature* feature) {
  // Null only unbinds: the OID, the anchor and the dirty flag keep their values, and Refresh then
  // skips the renderer.
  m_ipFeature = feature;
  if (!feature) return S_OK;
  return platform::ComInvoke([&] {
    platform::ThrowIfFailed(feature->get_OID(&m_lOID));
    CComPtr<IGeometry> shape;
    // A copy of the shape is taken because the anchor is moved and scaled in place, which must not
    // alter the feature's own geometry.
    platform::ThrowIfFailed(feature->get_ShapeCopy(&shape));
    m_ipGeometry = shape;
    m_bIsDirty = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::Refresh(IDisplay* display) {
  return platform::ComInvoke([&] {
    // Without both a renderer and a feature the existing parts are kept, and only the steps after
    // this block run.
    if (m_ipRenderer && m_ipFeature) {
      // A failed rebuild is raised here, before the window is recorded and the dirty flag cleared,
      // so the graphic does not pass for up to date.
      platform::ThrowIfFailed(RebuildFromRenderer(display));
      m_builtWindow = ViewWindow::For(display);
      m_bBuiltWindowKnown = true;
    }
    // Queried after the rebuild, which may have replaced the anchor. The query gives null for a
    // shape that is not a point, so only point-anchored graphics are turned.
    IPointPtr anchor(m_ipGeometry.p);
    if (m_dAngle != 0.0 && anchor) {
      if (!m_ipGeometryBag) return E_POINTER;
      ITransform2DPtr(m_ipGeometryBag.p)->Rotate(anchor, m_dAngle);
    }
    // The cached bounds describe the parts before this refresh and have to be worked out again.
    m_ipCurrentBounds = nullptr;
    m_bIsDirty = VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT TacticalGraphic::RebuildFromRenderer(IDisplay* display) {
  // Starting from VARIANT_FALSE makes a failed call count as a refusal, since its result code is
  // not looked at. A refusal is no error: S_OK leaves the old parts and symbols in place, and
  // Refresh carries on.
  VARIANT_BOOL accepted = VARIANT_FALSE;
  m_ipRenderer->CanRenderFeature(m_ipFeature, &accepted);
  if (accepted != VARIANT_TRUE) {
    m_bIsValid = VARIANT_FALSE;
    return S_OK;
  }
  CComPtr<ICachedGraphic> built;
  m_ipRenderer->GraphicByFeature(display, m_ipFeature, &built);
  if (!built) {
    m_bIsValid = VARIANT_FALSE;
    return S_OK;
  }
  ITacticalGraphicPtr rebuilt(built.p);
  if (!rebuilt) return E_POINTER;
  IGeometryBagPtr newBag;
  rebuilt->get_Geometries(&newBag);
  IGeometryCollectionPtr newParts(newBag);
  IArrayPtr newSymbols;
  rebuilt->get_Symbols(&newSymbols);
  // Everything needed is checked before the old content is removed, so a failure up to here leaves
  // the current parts and symbols whole.
  if (!newParts || !newSymbols || !m_ipGeometryBag || !m_ipSymbols) return E_POINTER;

  // The bag and the array are emptied and refilled, not replaced, so holders of either see the new
  // content.
  IGeometryCollectionPtr parts(m_ipGeometryBag.p);
  LONG count = 0;
  parts->get_GeometryCount(&count);
  parts->RemoveGeometries(0, count);
  m_ipGeometryBag->SetEmpty();
  m_ipSymbols->RemoveAll();

  LONG newCount = 0, symbolCount = 0;
  newParts->get_GeometryCount(&newCount);
  newSymbols->get_Count(&symbolCount);
  // A symbol that draws several parts is copied once, and its copy draws them all.
  std::unordered_map<IUnknown*, CComPtr<IUnknown>> symbolCopies;
  for (LONG i = 0; i < newCount; ++i) {
    IGeometryPtr part;
    newParts->get_Geometry(i, &part);
    // Part i is paired with symbol i: too few symbols fail the rebuild, surplus ones are ignored.
    if (i >= symbolCount) return E_POINTER;
    CComPtr<IUnknown> symbol;
    newSymbols->get_Element(i, &symbol);
    CComPtr<IUnknown> partCopy = GetClonedPtrFnc(part);
    // The lookup inserts an empty entry the first time a symbol is seen, and the reference lets
    // the next line fill it in place. With symbols A, A, B for three parts, two clones are made
    // and the array receives A', A', B'.
    CComPtr<IUnknown>& symbolCopy = symbolCopies[symbol.p];
    if (!symbolCopy) symbolCopy = GetClonedPtrFnc(symbol);
    if (!partCopy || !symbolCopy) return E_POINTER;
    parts->AddGeometry(IGeometryPtr(partCopy.p));
    m_ipSymbols->Add(symbolCopy);
  }
  // The query gives null when the built graphic carries no labels interface, which the callee
  // accepts.
  PopulateAttributeTextSet(ILabeledGraphicPtr(built.p));

  // The rebuilt graphic's anchor is in the display's spatial reference; the feature's own shape may not be.
  CComPtr<IGeometry> anchor;
  built->get_Geometry(&anchor);
  if (anchor) m_ipGeometry = anchor;

  // The renderer's new symbols replace those saved for restyling; the style acts on them afresh.
  if (m_ipSavedSymbols) m_ipSavedSymbols->RemoveAll();
  // The style comes last because it works on the symbols just copied; its failure is raised before
  // the graphic is marked valid.
  if (m_ipStyle) platform::ThrowIfFailed(putref_Style(m_ipStyle));
  m_bIsValid = VARIANT_TRUE;
  return S_OK;
}

void TacticalGraphic::PopulateAttributeTextSet(ILabeledGraphic* ipLG) {
  // When any condition fails, the texts already held stay as they are.
  if (!m_ipFeature || m_bUseFonts != VARIANT_TRUE || !ipLG || !m_ipAttributeText) return;
  CComPtr<ISet> texts;
  ipLG->get_AttributeText(&texts);
  if (!texts) return;
  // Old texts are cleared only once the new set is in hand, so a graphic that supplies none does
  // not wipe them.
  m_ipAttributeText->RemoveAll();
  texts->Reset();
  CComPtr<IUnknown> item;
  while (texts->Next(&item) == S_OK) {
    m_ipAttributeText->Add(item);
    // Releases the item before its address is passed to Next again, which would otherwise
    // overwrite the pointer and leak a reference.
    item = nullptr;
  }
}

void TacticalGraphic::UnSpatRefHack(IGeometryBag* ipGeometryBag) {
  try {
    if (!ipGeometryBag) return;
    ISpatialReferencePtr reference;
    ipGeometryBag->get_SpatialReference(&reference);
    // The bag's own reference decides: when it has none, the parts are not looked at.
    if (!reference) return;
    IGeometryCollectionPtr parts(ipGeometryBag);
    if (!parts) return;
    ipGeometryBag->putref_SpatialReference(nullptr);
    LONG count = 0;
    parts->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      parts->get_Geometry(i, &part);
      if (part) part->putref_SpatialReference(nullptr);
    }
  } catch (...) {
    // leaves the references as far as they were removed
  }
}
