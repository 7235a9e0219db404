/*
 * Wraps another renderer and has it draw with green in place of black. Settings, acceptance tests,
 * catalogue and persistence are passed to the wrapped object, which holds that state; names and
 * class identity are answered here. The drawing calls hold a GreenForBlack object while the work
 * runs, and finished graphics are made to name this wrapper as their renderer. Calls to the
 * wrapped object go through Wrapped inside ComInvoke, so a wrapped renderer that could not be
 * created shows up as a failure of the single call, not of the construction.
 */
#include "tacticalrenderers/framework/TacticalGraphicRendererBG.h"

#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererAnswers.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

using rendereranswers::CopyString;

// The creation result is not checked here; a null m_ipActualRenderer is caught at each use by
// Required.
TacticalGraphicRendererBG::TacticalGraphicRendererBG(REFCLSID clsid, REFCLSID wrappedClsid) : m_clsid(clsid) {
  platform::CreateAndRun(wrappedClsid, IID_ICacheRenderer, reinterpret_cast<void**>(&m_ipActualRenderer));
}

TacticalGraphicRendererBG::~TacticalGraphicRendererBG() { m_ipActualRenderer = nullptr; }

// Asks the wrapped renderer for one of its interfaces and raises an error instead of returning
// null, so callers can use the result at once. Because it throws, it must be called inside
// ComInvoke.
template <class I>
CComPtr<I> TacticalGraphicRendererBG::Wrapped() {
  Required(m_ipActualRenderer);
  CComPtr<I> face;
  HRESULT hr = m_ipActualRenderer->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&face));
  // A failure other than E_NOINTERFACE is raised with its own code; a missing interface leaves
  // face null and is raised by Required below.
  if (FAILED(hr) && hr != E_NOINTERFACE) platform::ThrowComError(hr);
  return Required(face);
}

// The wrapped renderer builds the graphic, so without this step the graphic could lead back to
// that renderer and miss the green switch. A graphic that has no ITacticalGraphic face is left as
// it is.
void TacticalGraphicRendererBG::Restamp(ICachedGraphic* graphic) {
  if (ITacticalGraphicPtr tactical{graphic}) tactical->putref_Renderer(static_cast<ITacticalGraphicRenderer*>(this));
}

// Own answers.
STDMETHODIMP TacticalGraphicRendererBG::get_Name(BSTR* name) { return CopyString(m_bstrName, name); }
STDMETHODIMP TacticalGraphicRendererBG::get_Description(BSTR* description) { return CopyString(m_bstrDescription, description); }
STDMETHODIMP TacticalGraphicRendererBG::get_ProgID(BSTR* progId) { return CopyString(m_bstrProgID, progId); }
STDMETHODIMP TacticalGraphicRendererBG::GetProgID(BSTR* progId) { return CopyString(m_bstrProgID, progId); }
STDMETHODIMP TacticalGraphicRendererBG::get_CLSID(IUID** clsid) { return HandOutClassUid(m_clsid, clsid); }
// Answers m_pGUID, whereas get_CLSID answers the m_clsid given at construction; a derived class
// has to keep the two in agreement.
STDMETHODIMP TacticalGraphicRendererBG::GetCLSID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = m_pGUID;
  return S_OK;
}
STDMETHODIMP TacticalGraphicRendererBG::get_IsOK(VARIANT_BOOL* isOk) {
  if (!isOk) return E_POINTER;
  *isOk = VARIANT_TRUE;
  return S_OK;
}
STDMETHODIMP TacticalGraphicRendererBG::IsDirty() { return E_NOTIMPL; }
STDMETHODIMP TacticalGraphicRendererBG::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }
// Not forwarded, since the wrapped renderer's identifier would name the wrong class in a saved
// stream. The same holds for get_ID.
STDMETHODIMP TacticalGraphicRendererBG::GetClassID(CLSID*) { return E_NOTIMPL; }
STDMETHODIMP TacticalGraphicRendererBG::get_ID(IUID**) { return E_NOTIMPL; }

// Forwarded without the switch.
#define BG_FORWARD(Face, Signature, Call) \
  STDMETHODIMP TacticalGraphicRendererBG::Signature { return platform::ComInvoke([&] { return Wrapped<Face>()->Call; }); }

// The first macro argument must be the interface that declares the method, as it selects the face
// Wrapped asks for. The commas in the other two do not split them because they stand inside
// parentheses. Values such as text size or field names are not cached here, so a getter shows what
// the wrapped renderer holds now.
BG_FORWARD(ICacheRenderer, CanRender(IFeatureClass* featureClass, VARIANT_BOOL* canRender), CanRender(featureClass, canRender))
BG_FORWARD(ICacheRenderer, CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender), CanRenderFeature(feature, canRender))
BG_FORWARD(ICacheRenderer, get_IsEnabled(VARIANT_BOOL* isEnabled), get_IsEnabled(isEnabled))
BG_FORWARD(ICacheRenderer, put_IsEnabled(VARIANT_BOOL isEnabled), put_IsEnabled(isEnabled))
BG_FORWARD(ICacheRenderer, get_EXTCLSID(IUID** extensionClsid), get_EXTCLSID(extensionClsid))
BG_FORWARD(ICacheRenderer, get_FieldNameSet(IPropertySet** fieldNameSet), get_FieldNameSet(fieldNameSet))
BG_FORWARD(ICacheRenderer, putref_FieldNameSet(IPropertySet* fieldNameSet), putref_FieldNameSet(fieldNameSet))
BG_FORWARD(ITacticalGraphicRenderer, CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender),
           CanRenderTacticalElement(element, canRender))
BG_FORWARD(ITacticalGraphicRenderer, get_TextSize(double* textSize), get_TextSize(textSize))
BG_FORWARD(ITacticalGraphicRenderer, put_TextSize(double textSize), put_TextSize(textSize))
BG_FORWARD(ITacticalGraphicRenderer, get_UsesAffiliationColor(VARIANT_BOOL* usesAffiliationColor),
           get_UsesAffiliationColor(usesAffiliationColor))
BG_FORWARD(ITacticalGraphicRenderer, put_UsesAffiliationColor(VARIANT_BOOL usesAffiliationColor),
           put_UsesAffiliationColor(usesAffiliationColor))
BG_FORWARD(ITacticalGraphicRenderer, get_Style(ITacticalGraphicStyle** style), get_Style(style))
BG_FORWARD(ITacticalGraphicRenderer, putref_Style(ITacticalGraphicStyle* style), putref_Style(style))
BG_FORWARD(ITacticalGraphicRenderer2, get_Size(double* size), get_Size(size))
BG_FORWARD(ITacticalGraphicRenderer2, put_Size(double size), put_Size(size))
BG_FORWARD(IGraphicDefSet, get_GraphicDefSet(ISet** graphicDefSet), get_GraphicDefSet(graphicDefSet))
BG_FORWARD(IConstructTacticalElement,
           ReturnSampleElement(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                               IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location, VARIANT_BOOL hasZ,
                               ITacticalElement** element),
           ReturnSampleElement(affiliation, echelon, graphicDef, referenceBounds, location, hasZ, element))
BG_FORWARD(IRendererInfo, get_CanRenderStatus(quolRendererStatusEnum* status), get_CanRenderStatus(status))

#undef BG_FORWARD

// Persistence is the wrapped renderer's; its failures are not reported.
STDMETHODIMP TacticalGraphicRendererBG::Load(IStream* stream) {
  // Load and Save must keep forwarding to the same interface: this class writes nothing of its
  // own, so the stream holds just the wrapped renderer's data.
  platform::ComInvoke([&] { return Wrapped<IPersistStream>()->Load(stream); });
  return S_OK;
}
STDMETHODIMP TacticalGraphicRendererBG::Save(IStream* stream, BOOL clearDirty) {
  platform::ComInvoke([&] { return Wrapped<IPersistStream>()->Save(stream, clearDirty); });
  return S_OK;
}
STDMETHODIMP TacticalGraphicRendererBG::Load(IVariantStream* stream) {
  platform::ComInvoke([&] { return Wrapped<IPersistVariant>()->Load(stream); });
  return S_OK;
}
STDMETHODIMP TacticalGraphicRendererBG::Save(IVariantStream* stream) {
  platform::ComInvoke([&] { return Wrapped<IPersistVariant>()->Save(stream); });
  return S_OK;
}

// Drawing calls: green for black around the wrapped call; the graphics name this renderer. A feature goes
// through the pipeline with this renderer, so that a new graphic is built (and stamped) by GraphicByFeature.
STDMETHODIMP TacticalGraphicRendererBG::RenderFeature(IDisplay* display, IFeature* feature, IDisplayList* displayList) {
  // Declared outside the lambda so that it lasts until ComInvoke has returned, also when the
  // lambda is left by an exception.
  SymbolHelper::GreenForBlack green;
  return platform::ComInvoke([&] {
    // The pipeline is given this object and would not notice a missing wrapped renderer until a
    // graphic had to be built, so it is checked first.
    Required(m_ipActualRenderer);
    return RendererHelper::InternalRenderFeature(static_cast<ICacheRenderer*>(this), display, feature, displayList);
  });
}

STDMETHODIMP TacticalGraphicRendererBG::RenderCursor(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) {
  // One switch covers the whole cursor, not one for each feature.
  SymbolHelper::GreenForBlack green;
  return platform::ComInvoke([&] {
    Required(m_ipActualRenderer);
    return RenderEveryFeature(static_cast<ICacheRenderer*>(this), display, cursor, displayList);
  });
}

STDMETHODIMP TacticalGraphicRendererBG::GraphicByFeature(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) {
  // When the pipeline calls this from RenderFeature or RenderCursor, their switch is still held,
  // so two GreenForBlack objects are alive at once. The one here serves callers that ask for a
  // graphic directly.
  SymbolHelper::GreenForBlack green;
  return platform::ComInvoke([&] {
    HRESULT hr = Wrapped<ICacheRenderer>()->GraphicByFeature(display, feature, graphic);
    // A refusal can come back as success with a null graphic, so the pointer is tested and not hr.
    // The wrapped renderer's result is returned unchanged.
    if (graphic && *graphic) Restamp(*graphic);
    return hr;
  });
}

STDMETHODIMP TacticalGraphicRendererBG::GraphicByTacticalElement(IDisplay* display, ITacticalElement* element,
                                                                 ICachedGraphic** graphic) {
  SymbolHelper::GreenForBlack green;
  return platform::ComInvoke([&] {
    // Uses the wrapped object's ITacticalGraphicRenderer face; if it has none, Wrapped raises and
    // the call fails before anything is restamped.
    HRESULT hr = Wrapped<ITacticalGraphicRenderer>()->GraphicByTacticalElement(display, element, graphic);
    if (graphic && *graphic) Restamp(*graphic);
    return hr;
  });
}
