// The renderer and style collections of TacticalGraphicLayer: the renderers in asking order (the process-wide
// list filtered by the bound class, and whatever clients add), the styles with the current one, how a
// renderer that joins is configured, and the default identifier a new feature without one receives.
#include <string>

#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/services/ResourceString.h"
#include "core/style/HostObject.h"
#include "core/tacticallayer/LayerQueries.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

namespace {

constexpr const wchar_t* kTacticalLayerDefaultStyleName = L"Default Font Style";
// The three default identifiers below have exactly this length, so a feature that received one
// passes the check in CheckFeatureSymbolId and is not rewritten.
constexpr LONG kTacticalIdentifierLength = 15;

// The default branch also serves vexoGeometryNull, the type CheckFeatureSymbolId starts from when
// a feature has no shape.
const wchar_t* DefaultIdentifierFor(vexoGeometryType type) {
  switch (type) {
    case vexoGeometryPolyline:
      return L"GPGPGLP-------X";
    case vexoGeometryPolygon:
      return L"GPGPGAA-------X";
    default:
      return L"GPGPDPO-------X";
  }
}

}  // namespace

// Gives zero when there is no list, so loops over the renderers simply do not run.
LONG TacticalGraphicLayer::RendererCount() const {
  LONG count = 0;
  if (m_ipRenderers) m_ipRenderers->get_Count(&count);
  return count;
}

// An element that is absent or does not offer ICacheRenderer comes back as null, so callers have
// to test the result.
CComPtr<ICacheRenderer> TacticalGraphicLayer::RendererAt(LONG index) const {
  CComPtr<IUnknown> element;
  if (m_ipRenderers) m_ipRenderers->get_Element(index, &element);
  CComQIPtr<ICacheRenderer> renderer(element.p);
  return CComPtr<ICacheRenderer>(renderer.p);
}

// Copies the layer's present field names, text size, colour choice, style and size into the
// renderer. Nothing keeps the two in step afterwards, so a later change must be pushed again, as
// putref_FieldNameSet and put_Current do for their values.
HRESULT TacticalGraphicLayer::ConfigureRenderer(ICacheRenderer* renderer) {
  HRESULT hr = renderer->putref_FieldNameSet(m_ipFieldNameSet);
  ITacticalGraphicRendererPtr tactical(renderer);
  if (!tactical) return E_POINTER;
  tactical->put_TextSize(m_dTextSize);
  tactical->put_UsesAffiliationColor(m_bUseAffiliationColor);
  hr = tactical->putref_Style(m_ipGraphicStyle);
  ITacticalGraphicRenderer2Ptr sized(renderer);
  if (!sized) return E_POINTER;
  hr = sized->put_Size(m_dSize);
  return hr;
}

// Index -1 appends and any other value inserts at that position, which also sets the asking order.
// With tolerateInsertFailure a refused insertion returns S_OK, although the renderer is then
// neither in the list nor configured. Errors from the configuration are still reported.
HRESULT TacticalGraphicLayer::AddAndConfigure(ICacheRenderer* renderer, LONG index, bool tolerateInsertFailure) {
  if (!renderer) return E_POINTER;
  if (!m_ipRenderers) return E_POINTER;
  IUnknownPtr element(renderer);
  HRESULT hr = index == -1 ? m_ipRenderers->Add(element) : m_ipRenderers->Insert(index, element);
  if (FAILED(hr)) return tolerateInsertFailure ? S_OK : hr;
  return platform::ComInvoke([&] { return ConfigureRenderer(renderer); });
}

HRESULT TacticalGraphicLayer::InternalAddRenderer(ICacheRenderer* renderer, LONG index) {
  return AddAndConfigure(renderer, index, true);
}

// Rebuilds the list from the process-wide one. The old content goes first, including renderers
// added by clients, so with no feature class bound the result is E_POINTER and an empty list.
HRESULT TacticalGraphicLayer::LoadDefaultRenderers() {
  if (!m_ipRenderers) m_ipRenderers = NewHostObject<IArray>(CLSID_Array);
  m_ipRenderers->RemoveAll();
  CComPtr<IArray> list;
  InternalHelper::GetTacticalGraphicRenderers(&list);
  CComPtr<IFeatureClass> featureClass = BoundFeatureClass();
  if (!featureClass) return E_POINTER;
  LONG count = 0;
  if (list) list->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    list->get_Element(i, &element);
    CComQIPtr<ICacheRenderer> renderer(element.p);
    if (!renderer) continue;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    renderer->get_IsEnabled(&enabled);
    // Both flags start as false, so a renderer that gives no answer is left out.
    if (enabled != VARIANT_TRUE) continue;
    // The field names go in before CanRender, so the renderer judges the class with this layer's
    // mapping in place.
    renderer->putref_FieldNameSet(m_ipFieldNameSet);
    VARIANT_BOOL canRender = VARIANT_FALSE;
    renderer->CanRender(featureClass, &canRender);
    if (canRender == VARIANT_TRUE) InternalAddRenderer(renderer, -1);
  }
  return S_OK;
}

// ICacheRendererCollection.

STDMETHODIMP TacticalGraphicLayer::get_RendererCount(LONG* rendererCount) {
  if (!rendererCount) return E_POINTER;
  *rendererCount = RendererCount();
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_IsLocked(VARIANT_BOOL* isLocked) { return records::GetValue(m_bIsLocked, isLocked); }

STDMETHODIMP TacticalGraphicLayer::put_IsLocked(VARIANT_BOOL isLocked) {
  m_bIsLocked = isLocked;
  return S_OK;
}

// The double pointer is used as input only: it must point to an existing renderer, and the
// caller's reference is left as it is.
STDMETHODIMP TacticalGraphicLayer::AddRenderer(ICacheRenderer** renderer, LONG index) {
  if (!renderer || !*renderer) return E_POINTER;
  // DrawLayer resets this flag once it has rebuilt the display list.
  m_bFullRefreshRequired = true;
  return AddAndConfigure(*renderer, index, false);
}

// Only the renderers go. Graphics they have already produced stay in the display list.
STDMETHODIMP TacticalGraphicLayer::ClearRendererCollection() {
  m_bFullRefreshRequired = true;
  return m_ipRenderers ? m_ipRenderers->RemoveAll() : E_POINTER;
}

STDMETHODIMP TacticalGraphicLayer::RemoveRenderer(LONG index) {
  m_bFullRefreshRequired = true;
  return m_ipRenderers ? m_ipRenderers->Remove(index) : E_POINTER;
}

STDMETHODIMP TacticalGraphicLayer::Renderer(LONG index, ICacheRenderer** renderer) {
  // The caller receives the live renderer and may change it, so even this read marks the layer for
  // a refresh.
  m_bFullRefreshRequired = true;
  if (!renderer) return E_POINTER;
  if (!m_ipRenderers) return E_POINTER;
  CComPtr<IUnknown> element;
  HRESULT hr = m_ipRenderers->get_Element(index, &element);
  if (FAILED(hr)) return hr;
  // The argument works in both directions: a reference already in it is released before being
  // replaced. Callers must therefore pass a pointer that is null or valid, never an uninitialised
  // one.
  if (*renderer) {
    (*renderer)->Release();
    *renderer = nullptr;
  }
  return element ? element->QueryInterface(IID_ICacheRenderer, reinterpret_cast<void**>(renderer)) : S_OK;
}

STDMETHODIMP TacticalGraphicLayer::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  return platform::ComInvoke([&] {
    m_ipFieldNameSet = fieldNameSet;
    const LONG count = RendererCount();
    // Renderers take the new names before the graphics are dropped, so the rebuild that follows
    // already uses them.
    for (LONG i = 0; i < count; ++i)
      if (CComPtr<ICacheRenderer> renderer = RendererAt(i)) renderer->putref_FieldNameSet(fieldNameSet);
    // The graphics were made under the old mapping. An empty list is what DrawLayer takes as the
    // signal to build it again, and clearing the globe lets the new graphics be handed over there
    // too.
    if (m_ipDisplayList) m_ipDisplayList->RemoveAll();
    ClearLayerInGlobe();
    return S_OK;
  });
}

// ITacticalGraphicStyleCollection.

STDMETHODIMP TacticalGraphicLayer::get_TacticalGraphicStyleCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return m_ipGraphicStyles ? m_ipGraphicStyles->get_Count(count) : S_OK;
}

// Adding a style does not make it current; put_Current does that.
STDMETHODIMP TacticalGraphicLayer::AddTacticalGraphicStyle(ITacticalGraphicStyle* style, LONG index) {
  if (!m_ipGraphicStyles) return E_POINTER;
  IUnknownPtr element(style);
  return index == -1 ? m_ipGraphicStyles->Add(element) : m_ipGraphicStyles->Insert(index, element);
}

STDMETHODIMP TacticalGraphicLayer::ClearTacticalGraphicStyleCollection() {
  return m_ipGraphicStyles ? m_ipGraphicStyles->RemoveAll() : E_POINTER;
}

// The current style is held separately and survives its removal from the collection; get_Current
// then answers -1.
STDMETHODIMP TacticalGraphicLayer::RemoveTacticalGraphicStyle(LONG index) {
  return m_ipGraphicStyles ? m_ipGraphicStyles->Remove(index) : E_POINTER;
}

STDMETHODIMP TacticalGraphicLayer::TacticalGraphicStyle(LONG index, ITacticalGraphicStyle** style) {
  if (!style) return E_POINTER;
  // Index -1 stands for the current style, which need not be in the collection.
  if (index == -1) return records::GetInterface<ITacticalGraphicStyle>(m_ipGraphicStyle, style);
  if (!m_ipGraphicStyles) return E_POINTER;
  CComPtr<IUnknown> element;
  HRESULT hr = m_ipGraphicStyles->get_Element(index, &element);
  if (FAILED(hr)) return hr;
  if (*style) {
    (*style)->Release();
    *style = nullptr;
  }
  return element ? element->QueryInterface(IID_ITacticalGraphicStyle, reinterpret_cast<void**>(style)) : S_OK;
}

// Accepts -1 for a new default style, or an index into the collection. With two styles, -1, 0 and
// 1 are valid, while -2 and 2 give E_INVALIDARG. Without a collection the count is 0 and only -1
// passes, so get_Element below needs no null check.
STDMETHODIMP TacticalGraphicLayer::put_Current(LONG current) {
  LONG count = 0;
  if (m_ipGraphicStyles) m_ipGraphicStyles->get_Count(&count);
  if (current != -1 && (current < 0 || current >= count)) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    bool clearStyles = false;
    if (current == -1) {
      // The default style is not added to the collection, so get_Current goes on answering -1 for
      // it.
      SetDefaultStyle();
      clearStyles = true;
    } else {
      CComPtr<IUnknown> element;
      platform::ThrowIfFailed(m_ipGraphicStyles->get_Element(current, &element));
      CComQIPtr<ITacticalGraphicStyle> style(element.p);
      m_ipGraphicStyle = style;
    }
    AttachCurrentStyle(clearStyles);
    // AttachCurrentStyle reaches the graphics that exist already; the renderers need the style as
    // well for those they produce later.
    const LONG renderers = RendererCount();
    for (LONG i = 0; i < renderers; ++i) {
      ITacticalGraphicRendererPtr tactical(RendererAt(i).p);
      if (tactical) tactical->putref_Style(m_ipGraphicStyle);
    }
    return S_OK;
  });
}

// The index is searched for each time, not remembered, so it follows changes in the collection. If
// the current style is at index 1 and the one at 0 is removed, the answer becomes 0.
STDMETHODIMP TacticalGraphicLayer::get_Current(LONG* current) {
  if (!current) return E_POINTER;
  *current = -1;
  if (!m_ipGraphicStyle || !m_ipGraphicStyles) return S_OK;
  LONG count = 0;
  m_ipGraphicStyles->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_ipGraphicStyles->get_Element(i, &element);
    // COM identity is compared because two interface pointers to one object may differ in value.
    if (platform::IsSameObject(element, m_ipGraphicStyle)) {
      *current = i;
      break;
    }
  }
  return S_OK;
}

void TacticalGraphicLayer::SetDefaultStyle() {
  m_ipGraphicStyle.Release();
  CComPtr<ITacticalGraphicStyle> style = NewHostObject<ITacticalGraphicStyle>(CLSID_TacticalGraphicStyle);
  // The member and the local pointer refer to the same object, so the settings made below apply to
  // the current style.
  m_ipGraphicStyle = style;
  style->put_Name(CComBSTR(kTacticalLayerDefaultStyleName));
  style->put_UseFonts(VARIANT_TRUE);
  style->put_StyleOption(quolTGStyleText);
}

// With no current style the graphics keep what they have, unless clearStyles asks for the null to
// be pushed to them.
void TacticalGraphicLayer::AttachCurrentStyle(bool clearStyles) {
  if (!m_ipGraphicStyle && !clearStyles) return;
  tacticallayer::ForEachGraphic(m_ipDisplayList, [&](IUnknown* member) {
    if (ITacticalGraphicPtr graphic{member}) graphic->putref_Style(m_ipGraphicStyle);
  });
}

// Gives a feature a default identifier when its own is not text of the expected length. The check
// looks at length alone, so any 15 characters are kept. A polyline with an empty value has length
// 0 and receives GPGPGLP-------X.
void TacticalGraphicLayer::CheckFeatureSymbolId(IFeature* feature) {
  if (!feature) return;
  CComBSTR fieldName = LoadResourceString(quolcore2_strings::kSymbolIdFieldKey);
  // The resource string serves both as the key into the mapping and, when no mapping is found, as
  // the field name itself.
  if (m_ipFieldNameSet) {
    CComVariant mapped;
    if (SUCCEEDED(m_ipFieldNameSet->GetProperty(fieldName, &mapped)) && SUCCEEDED(mapped.ChangeType(VT_BSTR)))
      fieldName = mapped.bstrVal;
  }
  IFieldsPtr fields;
  feature->get_Fields(&fields);
  if (!fields) return;
  LONG index = -1;
  // The alias is tried first and the real field name only if that finds nothing. A feature with
  // neither is left alone.
  fields->FindFieldByAliasName(fieldName, &index);
  if (index < 0) fields->FindField(fieldName, &index);
  if (index < 0) return;
  CComVariant value;
  feature->get_Value(index, &value);
  // A database null cannot be converted to text, so it counts as a missing identifier and is
  // replaced.
  const bool isText = SUCCEEDED(value.ChangeType(VT_BSTR)) && value.bstrVal;
  if (isText && static_cast<LONG>(SysStringLen(value.bstrVal)) == kTacticalIdentifierLength) return;
  vexoGeometryType type = vexoGeometryNull;
  IGeometryPtr shape;
  feature->get_Shape(&shape);
  if (shape) shape->get_GeometryType(&type);
  feature->put_Value(index, CComVariant(DefaultIdentifierFor(type)));
}
