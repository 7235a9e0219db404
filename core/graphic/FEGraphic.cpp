/*
 * Holds the state of a force-element graphic and serves it through the many COM interfaces the
 * graphic offers. Construct sets the starting values, and the accessors then read and write
 * members, making some objects only when they are first asked for. Changes such as a new message
 * string or OnUpdate just raise the dirty flag, and Activate calls Refresh when it finds the flag
 * set. The black, white and yellow symbols are shared by all graphics and made by the first one.
 * FinalRelease gives everything held by the single graphic back.
 */
#include "core/graphic/FEGraphic.h"

#include <cwchar>

#include "core/records/CloneHelpers.h"
#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/services/ResourceString.h"
#include "core/style/HostObject.h"
#include "core/style/ValueAccessors.h"
#include "host/data/DataInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "quolcore2_strings.h"

// Released in the reverse order of their definitions when the library is unloaded.
CComPtr<IFillSymbol> FEGraphic::m_ipWhiteFillSymbol;
CComPtr<IFillSymbol> FEGraphic::m_ipYellowFillSymbol;
CComPtr<IFillSymbol> FEGraphic::m_ipBlackFill;
CComPtr<ILineSymbol> FEGraphic::m_ipBlackLine;

namespace {

// The affiliation fill of a graphic until its build derives one from its style's frame fill (and for good
// without a frame component): black, outlined by the black line. Graphics only draw with it.
CComPtr<IFillSymbol> g_noFrameAffiliationFill;

// Red sits in the lowest byte and blue in the third, which is why the yellow below starts with 80.
constexpr LONG kBlackRgb = 0x000000;
constexpr LONG kWhiteRgb = 0xFFFFFF;
constexpr LONG kYellowRgb = 0x80FFFF;  // red 255, green 255, blue 128

// The fields of a new graphic's identifier: fifteen asterisks.
constexpr const wchar_t* kUnsetFields[] = {L"*", L"*", L"*", L"*", L"******", L"*", L"*", L"**", L"*"};

// Treats the record as an array of strings that begins at its first field. The assertion below
// stops the build if the record's size no longer matches the nine entries of kUnsetFields.
BSTR* Fields(quolMessageStringType& record) { return &record.strCodingScheme1; }
constexpr size_t kFieldCount = std::size(kUnsetFields);
static_assert(sizeof(quolMessageStringType) == kFieldCount * sizeof(BSTR));

// Interface getters of the graphic: nothing for a null out-argument; what it held before is not read.
template <class I>
HRESULT GetMember(const CComPtr<I>& member, I** out) {
  if (!out) return S_OK;
  *out = member.p;
  // The caller gets a reference of its own to release. A member that is not set is handed out as
  // null, still with S_OK.
  if (*out) (*out)->AddRef();
  return S_OK;
}

CComPtr<IFillSymbol> NewSimpleFill(LONG rgb, ILineSymbol* outline) {
  CComPtr<IRgbColor> color = NewHostObject<IRgbColor>(CLSID_RgbColor);
  platform::ThrowIfFailed(color->put_RGB(rgb));
  CComPtr<IFillSymbol> fill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(color);
  fill->put_Outline(outline);
  return fill;
}

// The reference height: string resource 48 as a decimal number, 0 when it is absent; read again only when
// the library takes its strings from other resources.
double ReferenceHeight() {
  static HINSTANCE readFrom = nullptr;
  static double height = 0.0;
  const HINSTANCE resources = platform::ThisModule().GetResourceInstance();
  // A null readFrom means that nothing has been read yet. After that the height, even one of 0, is
  // reused for as long as the resource instance stays the same.
  if (readFrom && resources == readFrom) return height;
  CComBSTR text = LoadResourceString(quolcore2_strings::kReferenceHeight);
  // wcstod reads the leading number, so "12.5" gives 12.5 and a text that does not start with a
  // number gives 0. It needs a real string, hence the null test.
  height = text.m_str ? std::wcstod(text.m_str, nullptr) : 0.0;
  readFrom = resources;
  return height;
}

}  // namespace

FEGraphic::FEGraphic() = default;

FEGraphic::~FEGraphic() = default;

HRESULT FEGraphic::FinalConstruct() {
  // Construct can raise failures through MakeSharedSymbols, and a C++ exception must not leave a
  // COM object's creation, so it runs inside ComInvoke.
  return platform::ComInvoke([&] { return Construct(); });
}

HRESULT FEGraphic::Construct() {
  // The bags of parts and of vector text, the set of attribute labels and the UID are made when first needed.
  platform::CreateAndRun(CLSID_Set, IID_ISet, reinterpret_cast<void**>(&m_ipAttributeText));

  m_dHeight = ReferenceHeight();

  m_bDrawDirection = VARIANT_FALSE;
  m_dAngle = 0.0;
  m_dDirection = 0.0;
  m_dTextSize = 0.0;
  m_sLocation.Empty();  // handed out as an empty text

  // A new graphic may be stacked and leadered but is neither yet; it is visible and shows its
  // text.
  m_bIsStackable = VARIANT_TRUE;
  m_bIsLeaderable = VARIANT_TRUE;
  m_bIsStacked = VARIANT_FALSE;
  m_IsVisible = VARIANT_TRUE;
  m_bUseGDI = VARIANT_FALSE;
  m_bIsLeadered = VARIANT_FALSE;
  m_bUseFonts = VARIANT_FALSE;
  m_bShowText = VARIANT_TRUE;

  // The black line stands for the whole group of shared symbols, so it must not be set without the
  // others.
  if (!m_ipBlackLine) MakeSharedSymbols();

  // Shared with other graphics, so it must not be changed through this member; another look needs
  // another symbol object.
  m_ipAffilFillSymbol = g_noFrameAffiliationFill;
  m_ipFrameOutline = nullptr;
  m_ipFrameFillNoOL = nullptr;

  BSTR* fields = Fields(m_tMessageString);
  for (size_t i = 0; i < kFieldCount; ++i) {
    // Each field needs a string of its own from the BSTR allocator, because FreeMessageString and
    // put_MessageString later release it with SysFreeString.
    fields[i] = SysAllocString(kUnsetFields[i]);
    if (!fields[i]) return E_OUTOFMEMORY;
  }
  return S_OK;
}

// Everything is built in local variables and stored only at the end. If a step raises, the black
// line is still null, and the next graphic constructed tries again from the start.
void FEGraphic::MakeSharedSymbols() {
  CComPtr<IRgbColor> black = NewHostObject<IRgbColor>(CLSID_RgbColor);
  platform::ThrowIfFailed(black->put_RGB(kBlackRgb));
  CComPtr<ILineSymbol> blackLine = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  blackLine->put_Color(black);
  CComPtr<IFillSymbol> blackFill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  blackFill->put_Color(black);
  blackFill->put_Outline(blackLine);
  CComPtr<IFillSymbol> whiteFill = NewSimpleFill(kWhiteRgb, blackLine);
  CComPtr<IFillSymbol> yellowFill = NewSimpleFill(kYellowRgb, blackLine);
  CComPtr<IFillSymbol> affiliationFill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  affiliationFill->put_Outline(blackLine);
  g_noFrameAffiliationFill = affiliationFill;
  m_ipBlackLine = blackLine;
  m_ipBlackFill = blackFill;
  m_ipWhiteFillSymbol = whiteFill;
  m_ipYellowFillSymbol = yellowFill;
}

// Lets go of whatever the graphic holds. Null checks guard the objects that are made only on
// demand, and the symbols shared by all graphics stay, since other graphics may be using them.
void FEGraphic::FinalRelease() {
  m_ipEchelonGraphic = nullptr;
  m_ipFrameGraphic = nullptr;
  m_ipIconGraphic = nullptr;
  m_ipMobilityGraphic = nullptr;
  m_ipDrawAtPoint = nullptr;
  m_ipGeometry = nullptr;
  m_ipStyle = nullptr;
  m_bStyleShared = false;
  m_ipFactory = nullptr;
  m_ipFillSymbol = nullptr;
  m_ipNoFillSymbol = nullptr;
  m_ipLineSymbol = nullptr;
  m_ipFrameFillSymbol = nullptr;
  m_ipTextSymbol = nullptr;
  m_ipFrameFillNoOL = nullptr;
  m_ipFrameOLSymbol = nullptr;
  m_ipAffilFillSymbol = nullptr;

  // The bag is emptied before the reference is dropped, because dropping it alone would leave the
  // parts intact for anyone else who holds the bag.
  if (m_ipGeometryBag) EmptyMyBag(m_ipGeometryBag);
  m_ipGeometryBag = nullptr;
  m_sharedParts.reset();

  m_ipFrameArea = nullptr;
  m_ipFrameOutline = nullptr;
  if (m_ipGraphicTextGeometry) m_ipGraphicTextGeometry->SetEmpty();
  m_ipGraphicTextGeometry = nullptr;

  // Runs while m_ipForceElement is still set; the reference is dropped only afterwards.
  DisconnectForceElement();

  m_ipForceElement = nullptr;
  m_ipFeature = nullptr;
  m_ipCalloutSymbol = nullptr;
  m_ipFieldSet = nullptr;
  if (m_ipAttributeLabels) m_ipAttributeLabels->RemoveAll();
  m_ipAttributeLabels = nullptr;
  if (m_ipAttributeText) m_ipAttributeText->RemoveAll();
  m_ipAttributeText = nullptr;
  m_ipDisplay = nullptr;

  FreeMessageString();
  m_ipTextFillSymbol = nullptr;
  m_ipTextLineSymbol = nullptr;
  m_ipFrameOutlineSymbol = nullptr;
  m_currentBounds.reset();
}

void FEGraphic::FreeMessageString() {
  BSTR* fields = Fields(m_tMessageString);
  for (size_t i = 0; i < kFieldCount; ++i) {
    SysFreeString(fields[i]);
    // Cleared so that a second call frees nothing twice; SysFreeString accepts null.
    fields[i] = nullptr;
  }
}

// Empties the parts themselves and not only the list of them, so anyone else who holds one of
// these geometries finds it empty as well. It must not be used on a bag whose parts are still
// needed elsewhere.
void FEGraphic::EmptyMyBag(IGeometryBag* bag) {
  if (!bag) return;
  CComQIPtr<IGeometryCollection> collection(bag);
  if (collection) {
    LONG count = 0;
    collection->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      // Declared inside the loop so that each round begins with a null pointer and releases its
      // part at the end.
      CComPtr<IGeometry> geometry;
      collection->get_Geometry(i, &geometry);
      if (geometry) geometry->SetEmpty();
    }
    // Removed in one call after the loop, since taking parts out during it would shift the indexes
    // still to be visited.
    if (count > 0) collection->RemoveGeometries(0, count);
  }
  bag->SetEmpty();
}

// Only marks the graphic; no geometry is built here, so several updates in a row cost one rebuild
// at the next Activate.
void FEGraphic::OnUpdate() { m_bIsDirty = VARIANT_TRUE; }

// IFEGraphic

STDMETHODIMP FEGraphic::get_ForceElement(IForceElement** forceElement) {
  return GetMember(m_ipForceElement, forceElement);
}

STDMETHODIMP FEGraphic::get_FEGraphicFactory(IFEGraphicFactory** factory) { return GetMember(m_ipFactory, factory); }

STDMETHODIMP FEGraphic::get_Style(IFEGraphicStyle** style) {
  // Answered before OwnStyle, so a call with nowhere to put the style does no work.
  if (!style) return S_OK;
  return platform::ComInvoke([&] {
    OwnStyle();
    return GetMember(m_ipStyle, style);
  });
}

STDMETHODIMP FEGraphic::get_MessageString(quolMessageStringType* messageString) {
  return GetValue(m_tMessageString, messageString);
}

// Takes ownership of the nine strings: after S_OK the caller must not free them. The caller's
// record is only read, so its fields go on pointing at strings that now belong to the graphic.
STDMETHODIMP FEGraphic::put_MessageString(quolMessageStringType* messageString) {
  if (!messageString) return E_POINTER;
  // The record's strings become the graphic's. Strings held before are freed unless they are handed back,
  // as the factory does after rewriting the characters of the record it read.
  BSTR* fields = Fields(m_tMessageString);
  BSTR* given = Fields(*messageString);
  for (size_t i = 0; i < kFieldCount; ++i) {
    bool handedBack = false;
    // Each old string is compared with all nine new ones, not just the one in the same place, so a
    // string that has moved to another field is kept as well. If only the fifth field holds a new
    // string, only the fifth old string is freed.
    for (size_t j = 0; j < kFieldCount; ++j) handedBack = handedBack || fields[i] == given[j];
    if (!handedBack) SysFreeString(fields[i]);
  }
  m_tMessageString = *messageString;
  // The identifier decides what is drawn, so the graphic has to be built again.
  m_bIsDirty = VARIANT_TRUE;
  return S_OK;
}

// The identifier is made on first request and then kept, so get_UID and get_Name give the same
// text whichever is called first. Graphics that nobody asks never pay for one.
const CComBSTR& FEGraphic::Uid() {
  if (!m_sUID.m_str) m_sUID = InternalHelper::MakeGUID();
  return m_sUID;
}

STDMETHODIMP FEGraphic::get_UID(BSTR* uid) {
  if (!uid) return E_POINTER;
  return platform::ComInvoke([&] { return records::GetString(Uid(), uid); });
}

STDMETHODIMP FEGraphic::get_SymbolID(BSTR* symbolId) {
  // E_POINTER also answers for a graphic that has no factory yet, as only the factory can encode
  // the record.
  if (!symbolId || !m_ipFactory) return E_POINTER;
  *symbolId = nullptr;
  // The text was set to null before, so a caller who gets S_OK should still check for null in case
  // the factory wrote nothing.
  m_ipFactory->EncodeMessageString(&m_tMessageString, symbolId);
  return S_OK;
}

STDMETHODIMP FEGraphic::get_FrameArea(IPolygon** frameArea) {
  // A frame area of the graphic's own is handed out as it is, so a caller who changes it changes
  // the graphic. On this path a null out-argument gives S_OK, on the shared one E_POINTER.
  if (!FrameIsShared()) return GetMember(m_ipFrameArea, frameArea);
  // The shared area moves to whichever graphic draws: callers get a copy at this graphic's place.
  if (!frameArea) return E_POINTER;
  return platform::ComInvoke([&] {
    // FrameArea is asked instead of the member because the shared area has to be at this graphic's
    // place before it is copied. The clone is detached, which leaves its only reference with the
    // caller.
    IPolygon* area = FrameArea();
    *frameArea = area ? GetClonedPtr<IPolygon>(area).Detach() : nullptr;
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::put_SymbologyStandard(quolSymbologyStandardEnum standard) {
  // Only stores the value; unlike put_MessageString, it does not raise the dirty flag.
  return SetValue(m_eStandard, standard);
}

STDMETHODIMP FEGraphic::get_SymbologyStandard(quolSymbologyStandardEnum* standard) {
  return GetValue(m_eStandard, standard);
}

// ICachedGraphic, ICachedGraphic2

STDMETHODIMP FEGraphic::get_Size(double* size) { return GetValue(m_dHeight, size); }

STDMETHODIMP FEGraphic::get_Angle(double* angle) { return GetValue(m_dAngle, angle); }

STDMETHODIMP FEGraphic::get_IsDirty(VARIANT_BOOL* isDirty) { return GetValue(m_bIsDirty, isDirty); }

STDMETHODIMP FEGraphic::put_IsDirty(VARIANT_BOOL isDirty) { return SetValue(m_bIsDirty, isDirty); }

// The out-argument is not written, so a caller has to go by the result code.
STDMETHODIMP FEGraphic::get_IsValid(VARIANT_BOOL*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  return platform::ComInvoke([&] { return records::GetString(Uid(), name); });
}

STDMETHODIMP FEGraphic::get_AttributeLabels(ISet** attributeLabels) {
  if (!attributeLabels) return S_OK;
  // Made on the first request. The out-argument is cleared first, so a caller sees null when the
  // set cannot be created.
  if (!m_ipAttributeLabels) {
    *attributeLabels = nullptr;
    HRESULT hr = platform::CreateAndRun(CLSID_Set, IID_ISet, reinterpret_cast<void**>(&m_ipAttributeLabels));
    if (FAILED(hr)) return hr;
  }
  // This is the graphic's own set, not a copy: labels the caller adds stay with the graphic until
  // FinalRelease removes them.
  return GetMember(m_ipAttributeLabels, attributeLabels);
}

STDMETHODIMP FEGraphic::get_IsLocked(VARIANT_BOOL* isLocked) { return GetValue(m_bIsLocked, isLocked); }

STDMETHODIMP FEGraphic::put_IsLocked(VARIANT_BOOL isLocked) { return SetValue(m_bIsLocked, isLocked); }

STDMETHODIMP FEGraphic::put_IsVisible(VARIANT_BOOL isVisible) { return SetValue(m_IsVisible, isVisible); }

STDMETHODIMP FEGraphic::get_IsVisible(VARIANT_BOOL* isVisible) { return GetValue(m_IsVisible, isVisible); }

// IFeatureGraphic

STDMETHODIMP FEGraphic::get_OID(LONG* oid) { return GetValue(m_lOID, oid); }

STDMETHODIMP FEGraphic::get_Feature(IFeature** feature) { return GetMember(m_ipFeature, feature); }

STDMETHODIMP FEGraphic::get_FieldNameSet(IPropertySet** fieldNameSet) { return GetMember(m_ipFieldSet, fieldNameSet); }

STDMETHODIMP FEGraphic::get_FollowsFeature(VARIANT_BOOL* followsFeature) {
  return GetValue(m_bFollowsFeature, followsFeature);
}

STDMETHODIMP FEGraphic::put_FollowsFeature(VARIANT_BOOL followsFeature) {
  return SetValue(m_bFollowsFeature, followsFeature);
}

// IGraphicCallout

STDMETHODIMP FEGraphic::get_AnchorPoint(IPoint** anchorPoint) { return GetMember(m_ipDrawAtPoint, anchorPoint); }

STDMETHODIMP FEGraphic::get_ShouldDrawLine(VARIANT_BOOL* shouldDrawLine) {
  return GetValue(m_bShouldDrawLine, shouldDrawLine);
}

STDMETHODIMP FEGraphic::put_ShouldDrawLine(VARIANT_BOOL shouldDrawLine) {
  return SetValue(m_bShouldDrawLine, shouldDrawLine);
}

// ILeaderable

STDMETHODIMP FEGraphic::get_IsLeaderable(VARIANT_BOOL* isLeaderable) { return GetValue(m_bIsLeaderable, isLeaderable); }

STDMETHODIMP FEGraphic::put_IsLeaderable(VARIANT_BOOL isLeaderable) { return SetValue(m_bIsLeaderable, isLeaderable); }

STDMETHODIMP FEGraphic::get_IsLeadered(VARIANT_BOOL* isLeadered) { return GetValue(m_bIsLeadered, isLeadered); }

STDMETHODIMP FEGraphic::put_IsLeadered(VARIANT_BOOL isLeadered) { return SetValue(m_bIsLeadered, isLeadered); }

STDMETHODIMP FEGraphic::Draw(IDisplay* display, ITrackCancel* trackCancel, quolQuadrantEnum) {
  // The display is kept after the call returns, until another grouped draw replaces it or the
  // graphic is released.
  m_ipDisplay = display;
  // The flag is up only while the ordinary Draw runs and tells it that the graphic is drawn as
  // part of a group. It is lowered whatever result code comes back, so a later single draw is not
  // taken for a grouped one. The quadrant has no influence.
  m_bIsGroupDrawing = VARIANT_TRUE;
  HRESULT hr = Draw(display, trackCancel);
  m_bIsGroupDrawing = VARIANT_FALSE;
  return hr;
}

// IStackable

STDMETHODIMP FEGraphic::get_IsStackable(VARIANT_BOOL* isStackable) { return GetValue(m_bIsStackable, isStackable); }

STDMETHODIMP FEGraphic::put_IsStackable(VARIANT_BOOL isStackable) { return SetValue(m_bIsStackable, isStackable); }

STDMETHODIMP FEGraphic::get_IsStacked(VARIANT_BOOL* isStacked) { return GetValue(m_bIsStacked, isStacked); }

STDMETHODIMP FEGraphic::put_IsStacked(VARIANT_BOOL isStacked) { return SetValue(m_bIsStacked, isStacked); }

// ILabeledGraphic

STDMETHODIMP FEGraphic::get_AttributeText(ISet** attributeText) { return GetMember(m_ipAttributeText, attributeText); }

STDMETHODIMP FEGraphic::get_UseFonts(VARIANT_BOOL* useFonts) { return GetValue(m_bUseFonts, useFonts); }

STDMETHODIMP FEGraphic::put_ShowText(VARIANT_BOOL showText) { return SetValue(m_bShowText, showText); }

STDMETHODIMP FEGraphic::get_ShowText(VARIANT_BOOL* showText) { return GetValue(m_bShowText, showText); }

// IDirectionAware

STDMETHODIMP FEGraphic::put_Direction(double direction) { return SetValue(m_dDirection, direction); }

STDMETHODIMP FEGraphic::get_Direction(double* direction) { return GetValue(m_dDirection, direction); }

STDMETHODIMP FEGraphic::put_ShowDirection(VARIANT_BOOL showDirection) {
  return SetValue(m_bDrawDirection, showDirection);
}

STDMETHODIMP FEGraphic::get_ShowDirection(VARIANT_BOOL* showDirection) {
  return GetValue(m_bDrawDirection, showDirection);
}

STDMETHODIMP FEGraphic::get_Location(BSTR* location) { return records::GetString(m_sLocation, location); }

STDMETHODIMP FEGraphic::put_Location(BSTR location) {
  HRESULT hr = records::PutString(m_sLocation, location);
  // A text stored as null is replaced by an empty one, which keeps the promise made in Construct
  // that the location is handed out as a text and not as null.
  if (SUCCEEDED(hr) && !m_sLocation.m_str) m_sLocation = L"";
  return hr;
}

STDMETHODIMP FEGraphic::get_TextSize(double* textSize) { return GetValue(m_dTextSize, textSize); }

STDMETHODIMP FEGraphic::put_TextSize(double textSize) { return SetValue(m_dTextSize, textSize); }

// IClassID

STDMETHODIMP FEGraphic::GetCLSID(CLSID* clsid) { return GetValue(CLSID_FEGraphic, clsid); }

// The caller receives a new string and has to free it. For a literal, SysAllocString returns null
// only when memory runs out.
STDMETHODIMP FEGraphic::GetProgID(BSTR* progId) {
  if (!progId) return E_POINTER;
  *progId = SysAllocString(L"vexoMarvenn.FEGraphic");
  return *progId ? S_OK : E_OUTOFMEMORY;
}

// ITransform2D

STDMETHODIMP FEGraphic::Transform(vexoTransformDirection, ITransformation*) { return E_NOTIMPL; }

// IElement

STDMETHODIMP FEGraphic::Activate(IDisplay* display) {
  // Any value other than 0 counts as dirty, not just VARIANT_TRUE. A graphic that is up to date is
  // left alone, and the display is then not used.
  if (m_bIsDirty) return Refresh(display);
  return S_OK;
}

STDMETHODIMP FEGraphic::Deactivate() { return S_OK; }

// IElement's lock and the cached graphic's lock are one flag, so setting either is seen through
// both interfaces.
STDMETHODIMP FEGraphic::get_Locked(VARIANT_BOOL* locked) { return get_IsLocked(locked); }

STDMETHODIMP FEGraphic::put_Locked(VARIANT_BOOL locked) { return put_IsLocked(locked); }
