/*
 * Turns one feature into a graphic of one part, the feature's shape as ProcessObject leaves it,
 * and one ready-made symbol. FinalConstruct makes the three symbols once, and GraphicByFeature
 * picks among them by geometry type; RenderFeature and RenderCursor hand this object to shared
 * helpers that do the drawing. The two tests of a single feature or element look at the length of
 * the identifier, not at its content. The style is the one setting that is kept, and it goes to
 * ProcessObject with each graphic.
 */
#include "tacticalrenderers/framework/DefaultRenderer.h"

#include "host/display/DisplayClassIds.h"
#include "platform/atl/ComCall.h"
#include "quoltacticalrenderers2_strings.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererAnswers.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "typelib/CoreClassIds.h"

namespace {

constexpr wchar_t kName[] = L"Default Renderer";
constexpr wchar_t kDescription[] = L"Default renderer.  Used to render tactical graphic features when no other renderer will do.";
// Red sits in the low byte, green in the second and blue in the third: 255 + 0 + 16711680 =
// 16711935 (0xFF00FF). Another colour must keep this byte order.
constexpr LONG kMagenta = 255 | (0 << 8) | (255 << 16);
constexpr double kLineWidth = 2.0;
constexpr double kMarkerSize = 12.0;

}  // namespace

// ATL calls this while the object is being created, and a failure result makes the creation fail,
// so the other methods can count on the three symbols being there.
HRESULT DefaultRenderer::FinalConstruct() {
  return platform::ComInvoke([&] {
    CComPtr<IRgbColor> magenta = NewObject<IRgbColor>(CLSID_RgbColor);
    platform::ThrowIfFailed(magenta->put_RGB(kMagenta));
    IColorPtr colour(magenta.p);
    m_ipLSymbol = NewObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
    ILineSymbolPtr line(m_ipLSymbol.p);
    line->put_Width(kLineWidth);
    line->put_Color(colour);
    m_ipFSymbol = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    m_ipFSymbol->put_Style(vexoSFSHollow);
    // The hollow style leaves the outline as the visible part of the fill. The line has its width
    // and colour by now, so the outline is right whether the fill keeps this object or a copy of
    // it.
    IFillSymbolPtr(m_ipFSymbol.p)->put_Outline(line);
    m_ipMSymbol = NewObject<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
    m_ipMSymbol->put_Style(vexoSMSX);
    IMarkerSymbolPtr marker(m_ipMSymbol.p);
    marker->put_Color(colour);
    marker->put_Size(kMarkerSize);
    return S_OK;
  });
}

void DefaultRenderer::FinalRelease() {
  m_ipLSymbol = nullptr;
  m_ipFSymbol = nullptr;
  m_ipMSymbol = nullptr;
  m_ipStyle = nullptr;
}

STDMETHODIMP DefaultRenderer::get_Name(BSTR* name) { return rendereranswers::CopyString(kName, name); }
STDMETHODIMP DefaultRenderer::get_Description(BSTR* description) { return rendereranswers::CopyString(kDescription, description); }
STDMETHODIMP DefaultRenderer::CanRender(IFeatureClass*, VARIANT_BOOL* canRender) { return rendereranswers::CopyValue<VARIANT_BOOL>(VARIANT_TRUE, canRender); }

STDMETHODIMP DefaultRenderer::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  // The answer is set to false before anything can fail, so a null feature or an error further
  // down leaves a plain no.
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  if (!feature) return S_OK;
  return platform::ComInvoke([&] {
    // The attribute is found by a key that is itself read from the string resources, so changing
    // that resource changes which attribute is tested.
    CComBSTR key = RendererHelper::LoadResourceString(quoltacticalrenderers2_strings::kSymbolIdFieldKey);
    CComBSTR id = RendererHelper::ReturnAttributeValue(nullptr, feature, key);
    *canRender = id.Length() >= RendererHelper::kSymbolIdLength ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP DefaultRenderer::RenderFeature(IDisplay* display, IFeature* feature, IDisplayList* displayList) {
  return platform::ComInvoke([&] {
    return RendererHelper::InternalRenderFeature(this, display, feature, displayList);
  });
}

// The graphic is built in a local pointer and handed over by Detach as the last step. An exception
// on the way therefore releases it and leaves the caller's pointer null.
STDMETHODIMP DefaultRenderer::GraphicByFeature(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  return platform::ComInvoke([&] {
    GraphicTexts texts;
    CComPtr<ICachedGraphic> made = NewObject<ICachedGraphic>(CLSID_TacticalGraphic);
    // A failure here is reported as S_OK with a null graphic, so callers must test the pointer as
    // well as the result. The null argument stands where a renderer with a field map passes its
    // field set.
    if (FAILED(RendererHelper::ProcessObject(display, feature, nullptr, m_ipStyle,
                                             static_cast<ITacticalGraphicRenderer*>(this), made, texts)))
      return S_OK;  // not drawn
    auto [shape, parts, symbols] = RendererHelper::PartsOf(made);
    // Parts and symbols go by index: the shape becomes the first part, and the symbol chosen below
    // the first symbol.
    parts->AddGeometry(Required(shape));
    vexoGeometryType type = vexoGeometryNull;
    shape->get_GeometryType(&type);
    switch (type) {
      case vexoGeometryPoint:
      case vexoGeometryMultipoint:
        Required(symbols)->Add(m_ipMSymbol);
        break;
      case vexoGeometryPolyline:
      case vexoGeometryLine:
        Required(symbols)->Add(m_ipLSymbol);
        break;
      case vexoGeometryPolygon:
      case vexoGeometryEnvelope:
        Required(symbols)->Add(m_ipFSymbol);
        break;
      default:
        break;
    }
    // This works on the collection of parts, so it has to come after the shape was added.
    RendererHelper::SpatRefIt(parts, display);
    *graphic = made.Detach();
    return S_OK;
  });
}

STDMETHODIMP DefaultRenderer::RenderCursor(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) {
  return RenderEveryFeature(this, display, cursor, displayList);
}

STDMETHODIMP DefaultRenderer::get_IsEnabled(VARIANT_BOOL* isEnabled) { return rendereranswers::CopyValue<VARIANT_BOOL>(VARIANT_TRUE, isEnabled); }
STDMETHODIMP DefaultRenderer::put_IsEnabled(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP DefaultRenderer::get_EXTCLSID(IUID** extensionClsid) {
  // Whatever the caller's variable holds is released and cleared, so it must be null or a counted
  // reference on entry, never an uninitialised pointer. The null left behind means that there is
  // no extension.
  if (extensionClsid && *extensionClsid) {
    (*extensionClsid)->Release();
    *extensionClsid = nullptr;
  }
  return S_OK;
}

STDMETHODIMP DefaultRenderer::get_CLSID(IUID** clsid) { return HandOutClassUid(CLSID_DefaultRenderer, clsid); }

STDMETHODIMP DefaultRenderer::get_FieldNameSet(IPropertySet** fieldNameSet) {
  if (fieldNameSet && *fieldNameSet) {
    (*fieldNameSet)->Release();
    *fieldNameSet = nullptr;
  }
  return S_OK;
}

STDMETHODIMP DefaultRenderer::putref_FieldNameSet(IPropertySet*) { return S_OK; }
STDMETHODIMP DefaultRenderer::get_IsOK(VARIANT_BOOL* isOk) { return rendereranswers::CopyValue<VARIANT_BOOL>(VARIANT_TRUE, isOk); }

STDMETHODIMP DefaultRenderer::get_TextSize(double*) { return S_OK; }
STDMETHODIMP DefaultRenderer::put_TextSize(double) { return S_OK; }
STDMETHODIMP DefaultRenderer::get_UsesAffiliationColor(VARIANT_BOOL*) { return S_OK; }
STDMETHODIMP DefaultRenderer::put_UsesAffiliationColor(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP DefaultRenderer::get_Style(ITacticalGraphicStyle** style) {
  if (!style) return E_POINTER;
  // The old reference in the caller's variable is given up first. If it is the same style, the
  // member's own reference keeps the object alive until the AddRef below.
  if (*style) (*style)->Release();
  *style = m_ipStyle;
  if (*style) (*style)->AddRef();
  return S_OK;
}

STDMETHODIMP DefaultRenderer::putref_Style(ITacticalGraphicStyle* style) {
  // The smart pointer takes a reference to the new style and drops the old one; null clears it.
  // Graphics built from now on use the new style.
  m_ipStyle = style;
  return S_OK;
}

STDMETHODIMP DefaultRenderer::GraphicByTacticalElement(IDisplay*, ITacticalElement*, ICachedGraphic** graphic) {
  // A null graphic with S_OK is the same answer that GraphicByFeature gives for something not
  // drawn.
  if (graphic) *graphic = nullptr;
  return S_OK;
}

STDMETHODIMP DefaultRenderer::CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  if (!element) return S_OK;
  // An element without a message leaves this string null, its length counts as 0, and the answer
  // stays false.
  CComBSTR id;
  element->get_MessageString(&id);
  *canRender = id.Length() >= RendererHelper::kSymbolIdLength ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
