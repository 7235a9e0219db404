// The render pipeline and the process-wide references of RendererHelper.
#include "tacticalrenderers/framework/RendererHelper.h"

#include <cwctype>

#include "host/data/DataInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/Resources.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComVariant.h"
#include "quoltacticalrenderers2_strings.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"

namespace strings = quoltacticalrenderers2_strings;

// Filled by TextFactory on first use and kept until ShutDown.
CComPtr<IGraphicTextFactory> RendererHelper::s_pTextFactory;
CComPtr<ILabeledGraphic> RendererHelper::s_pLabeledGraphic;
VARIANT_BOOL RendererHelper::s_vbAllowAPP6ASupport = VARIANT_FALSE;
CComPtr<ISpatialReference> RendererHelper::s_pWGS84;

namespace {

// The EPSG code of geographic WGS 1984, in degrees of longitude and latitude.
constexpr LONG kWgs84Code = 4326;
// In characters, terminator included; LoadStringW cuts a longer text to fit.
constexpr int kResourceBuffer = 512;

// The attribute keys in reading order, with the text each fills.
struct KeyedText {
  UINT key;
  // A pointer to member, so that one constant table serves any GraphicTexts: `texts.*key.text` is
  // the field to fill.
  CComBSTR GraphicTexts::*text;
};
constexpr KeyedText kModifierKeys[] = {
    {strings::kPropertyName, &GraphicTexts::name},       {strings::kPropertyName1, &GraphicTexts::name1},
    {strings::kPropertyDTG, &GraphicTexts::dtg},         {strings::kPropertyLocation, &GraphicTexts::location},
    {strings::kPropertyDTG1, &GraphicTexts::dtg1},       {strings::kPropertyInfo, &GraphicTexts::info},
    {strings::kPropertyInfo1, &GraphicTexts::info1},     {strings::kPropertyInfo2, &GraphicTexts::info2},
    {strings::kPropertyType, &GraphicTexts::type},       {strings::kPropertyDirection, &GraphicTexts::direction},
    {strings::kPropertySpeed, &GraphicTexts::speed},     {strings::kPropertyQuantity, &GraphicTexts::quantity},
};

// Characters from..from+count-1 (0-based) of the text, fewer when it is shorter.
CComBSTR Cut(BSTR text, size_t from, size_t count) {
  const size_t length = SysStringLen(text);
  // This return also keeps `length - from` below from wrapping round, since both are unsigned.
  if (!text || from >= length) return CComBSTR(L"");
  // For 7 characters, from 4 and count 6 pass the end, so the count becomes 3.
  if (from + count > length) count = length - from;
  return CComBSTR(static_cast<int>(count), text + from);
}

}  // namespace

CComBSTR RendererHelper::LoadResourceString(UINT id) {
  // Zero-filled, so that a missing resource gives an empty string.
  wchar_t buffer[kResourceBuffer] = {};
  LoadStringW(platform::ThisModule().GetResourceInstance(), id, buffer, kResourceBuffer);
  return CComBSTR(buffer);
}

// The order of the steps matters. The shape is settled first, so that an empty projection returns
// before the texts or the graphic are touched; the texts come next, since the identifier among
// them is decoded into the graphic; the geometry and the clean mark come last.
HRESULT RendererHelper::ProcessObject(IDisplay* pDisplay, IUnknown* pUnk, IPropertySet* pFieldSet,
                                      ITacticalGraphicStyle* pStyle, ITacticalGraphicRenderer* pTGR,
                                      ICachedGraphic* pGraphic, GraphicTexts& texts) {
  // The labelled graphic is the one being filled, or none: never one left from an earlier graphic.
  s_pLabeledGraphic = nullptr;
  return platform::ComInvoke([&]() -> HRESULT {
    IFeaturePtr feature(pUnk);
    ITacticalElementPtr element(pUnk);
    if (!feature && !element) return E_FAIL;
    // A source offering both interfaces is taken as a feature, so its texts come from its fields
    // and not from element properties.
    if (feature) element = nullptr;

    IGeometryPtr shape;
    if (feature)
      platform::ThrowIfFailed(feature->get_Shape(&shape));
    else
      platform::ThrowIfFailed(element->get_Shape(&shape));
    IClonePtr copy;
    // Project and TakeTheShortWay change a geometry in place, so they work on a clone and the
    // source keeps its own shape.
    platform::ThrowIfFailed(IClonePtr(Required(shape))->Clone(&copy));
    IGeometryPtr projected(Required(copy));
    IDisplayTransformationPtr transformation;
    platform::ThrowIfFailed(Required(pDisplay)->get_DisplayTransformation(&transformation));
    ISpatialReferencePtr reference = ReferenceToDrawIn(projected, transformation);
    HRESULT projection = projected->Project(reference);
    if (FAILED(projection)) return projection;
    // Comes after the projection, because it compares the coordinates with the display's visible
    // bounds.
    TakeTheShortWay(projected, transformation);
    if (IsGeometryEmpty(projected)) return E_FAIL;

    if (feature) {
      texts.symbolId = ReturnAttributeValue(pFieldSet, feature, LoadResourceString(strings::kSymbolIdFieldKey));
      for (const KeyedText& key : kModifierKeys)
        texts.*key.text = ReturnAttributeValue(pFieldSet, feature, LoadResourceString(key.key));
    } else {
      IPropertySetPtr properties;
      element->get_PropertySet(&properties);
      CComBSTR id;
      element->get_MessageString(&id);
      // An element carries its identifier as its message string, not among the properties read
      // below.
      texts.symbolId = id.m_str ? id : CComBSTR(L"");
      for (const KeyedText& key : kModifierKeys) {
        CComVariant value;
        // A property that is missing or not a text leaves the modifier as the caller passed it in.
        if (Required(properties)->GetProperty(LoadResourceString(key.key), &value) == S_OK && value.vt == VT_BSTR)
          texts.*key.text = value.bstrVal;
      }
    }

    IFeatureGraphicPtr featureGraphic(Required(pGraphic));
    ITacticalGraphicPtr tactical(pGraphic);
    if (!tactical) return E_POINTER;
    // The feature interface is demanded just for a feature; an element can fill a graphic that
    // lacks it.
    if (feature) platform::ThrowIfFailed(Required(featureGraphic)->putref_Feature(feature));
    platform::ThrowIfFailed(tactical->putref_Renderer(pTGR));
    quolMessageStringType parts{};
    // The parts are decoded from the identifier in its own case; the upper case below serves the
    // function text alone.
    DecodeMessageString(texts.symbolId, &parts);
    platform::ThrowIfFailed(tactical->put_MessageString(&parts));
    if (pStyle) platform::ThrowIfFailed(tactical->putref_Style(pStyle));

    std::wstring upper(texts.symbolId.m_str ? texts.symbolId.m_str : L"", texts.symbolId.Length());
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    // Characters 5 to 10 of the identifier: "sfgpuci----k---" gives "UCI---". A shorter identifier
    // gives a shorter or empty text.
    texts.function = Cut(CComBSTR(upper.c_str()), 4, 6);

    VARIANT_BOOL useFonts = VARIANT_FALSE;
    if (pStyle) pStyle->get_UseFonts(&useFonts);
    // The temporary pointer lives until the end of the statement, by when the static one holds its
    // own reference.
    if (useFonts == VARIANT_TRUE) s_pLabeledGraphic = ILabeledGraphicPtr(pGraphic).GetInterfacePtr();

    platform::ThrowIfFailed(pGraphic->putref_Geometry(projected));
    // Marked clean only after every other step has succeeded; a filling that stops early never
    // gets here.
    platform::ThrowIfFailed(pGraphic->put_IsDirty(VARIANT_FALSE));
    return S_OK;
  });
}

HRESULT RendererHelper::InternalRenderFeature(ICacheRenderer* pCacheRenderer, IDisplay* pDisplay, IFeature* pFeature,
                                              IDisplayList* pDisplayList) {
  IFeatureGraphicSetPtr set(pDisplayList);
  if (!set) platform::ThrowComError(E_POINTER);
  IFeatureGraphicPtr found;
  set->Find(CComVariant(static_cast<IUnknown*>(pFeature)), &found);
  // A graphic the list already holds is bound to this feature object and neither rebuilt nor added
  // again.
  if (found) {
    found->putref_Feature(pFeature);
    return S_OK;
  }
  ICachedGraphicPtr graphic;
  Required(pCacheRenderer)->GraphicByFeature(pDisplay, pFeature, &graphic);
  // What the build left on the thread (why it refused, or what it left out) stands for the caller.
  CComPtr<IErrorInfo> built;
  GetErrorInfo(0, &built);
  // Without a graphic the list stays as it was and the call still returns S_OK; the error
  // information is what tells the caller why.
  if (graphic) pDisplayList->Add(graphic);
  // A null `built` clears the thread, so that nothing Add leaves there is taken for the build's
  // own reason.
  SetErrorInfo(0, built);
  return S_OK;
}

// Raises E_POINTER when the bag, its collection or the symbols are missing; the shape is handed on
// unchecked, so it may be null.
GraphicParts RendererHelper::PartsOf(ICachedGraphic* graphic) {
  GraphicParts parts;
  Required(graphic)->get_Geometry(&parts.shape);
  ITacticalGraphicPtr tactical(graphic);
  IGeometryBagPtr bag;
  Required(tactical)->get_Geometries(&bag);
  parts.parts = IGeometryCollectionPtr(Required(bag));
  tactical->get_Symbols(&parts.symbols);
  Required(parts.parts);
  Required(parts.symbols);
  return parts;
}

void RendererHelper::SpatRefIt(IGeometryCollection* pGeometryCollection, IDisplay* pDisplay) {
  if (!pGeometryCollection || !pDisplay) return;
  // Stamping is done as far as it goes: a failure raised inside ends it quietly and does not reach
  // the caller.
  try {
    IDisplayTransformationPtr transformation;
    pDisplay->get_DisplayTransformation(&transformation);
    ISpatialReferencePtr reference;
    Required(transformation)->get_SpatialReference(&reference);
    // The bag gets the reference as well as the parts in it. On a display without a reference,
    // null is stamped on both.
    if (IGeometryBagPtr bag{pGeometryCollection}) bag->putref_SpatialReference(reference);
    LONG count = 0;
    pGeometryCollection->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      pGeometryCollection->get_Geometry(i, &part);
      Required(part)->putref_SpatialReference(reference);
    }
  } catch (...) {
    // the parts stamped so far keep their reference
  }
}

CComPtr<IGraphicTextFactory> RendererHelper::TextFactory() {
  // A failed creation is not raised here, unlike in WGS84, so the caller has to allow for a null
  // factory.
  if (!s_pTextFactory)
    platform::CreateAndRun(CLSID_TextGraphicFactory, IID_IGraphicTextFactory, reinterpret_cast<void**>(&s_pTextFactory));
  return s_pTextFactory;
}

CComPtr<ISpatialReference> RendererHelper::WGS84() {
  if (!s_pWGS84) {
    ISpatialReferenceFactoryPtr factory(NewObject<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment).p);
    IGeographicCoordinateSystemPtr geographic;
    // A failure is raised before the static reference is set, so the next call tries again.
    platform::ThrowIfFailed(factory->CreateGeographicCoordinateSystem(kWgs84Code, &geographic));
    s_pWGS84 = ISpatialReferencePtr(geographic).GetInterfacePtr();
  }
  return s_pWGS84;
}

// Left to the destructors of the statics, these releases would come at unload, when the objects'
// own libraries may be gone. TextFactory and WGS84 create theirs anew if called afterwards, so
// this belongs after the last rendering.
void RendererHelper::ShutDown() {
  s_pWGS84 = nullptr;
  s_pTextFactory = nullptr;
  s_pLabeledGraphic = nullptr;
}
