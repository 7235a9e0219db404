/*
 * Stands in a force-element layer twice over, as a renderer that takes nothing and as a callback
 * that listens, and leaves what it learns in one shared ledger. CanRenderFeature enters a feature
 * under its object id and answers no; OnGraphicAdded, called once a graphic has been built, enters
 * the outcome of the build under the symbol identifier. The other renderer methods give fixed,
 * harmless answers, so the layer can treat the watch like its other renderers.
 */
#include "apps/quolmap/census/ForceElementLayerWatch.h"

#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/ServiceInterfaces.h"

namespace quolmap {

// Null comes back only when the object itself cannot be made. The engine status is optional:
// without it the watch still writes down features, but OnGraphicAdded notes no builds.
CComPtr<ForceElementLayerWatch> ForceElementLayerWatch::Make(const std::wstring& field,
                                                             std::shared_ptr<CensusLedger> ledger,
                                                             ICallBack* previous) {
  CComObject<ForceElementLayerWatch>* made = nullptr;
  if (FAILED(CComObject<ForceElementLayerWatch>::CreateInstance(&made))) return {};
  // A new CComObject starts with a reference count of zero, so it is held before anything else
  // touches it.
  CComPtr<ForceElementLayerWatch> held(made);
  made->m_identifiers = FieldTextReader(field);
  made->m_ledger = std::move(ledger);
  made->m_previous = previous;
  platform::CreateAndRun(CLSID_QuolCoreHelper, IID_IEngineStatus, reinterpret_cast<void**>(&made->m_status));
  return held;
}

STDMETHODIMP ForceElementLayerWatch::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  if (!feature) return S_OK;
  const bool hasShape = HasShape(feature);
  // Fail names no feature, so the Offer has to come first for the failure to fall on this one. A
  // feature without a shape is offered as such and gets no further reason here.
  m_ledger->Offer(ObjectIdOf(feature), m_identifiers.Read(feature), hasShape);
  // A symbol at a vertex that is no finite number stands nowhere, as a line through one draws nothing.
  if (const std::string problem = hasShape ? ShapeProblem(feature) : std::string(); !problem.empty())
    m_ledger->Fail("draws nothing: " + problem);
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::OnGraphicAdded(IDisplayList* displayList, ICachedGraphic* graphic) {
  // The graphic is added right after its build: the engine status is still the build's. Only an
  // identifier's first build is noted.
  CComQIPtr<IFEGraphic> built(graphic);
  CComBSTR identifier;
  LONG number = 0;
  // Graphics that are not force elements, and identifiers noted before, drop out before the status
  // is read. If ten units share one identifier, the first graphic settles the warning for all ten.
  if (built && m_status && SUCCEEDED(built->get_SymbolID(&identifier)) && !m_ledger->NotedBuild(identifier.View()) &&
      SUCCEEDED(m_status->get_Number(&number))) {
    std::string warning;
    // Number 0 means the build left no warning. The empty text is noted all the same, so that
    // NotedBuild answers yes next time and a later status is not laid to this identifier.
    if (number != 0) {
      CComBSTR message;
      m_status->get_Message(&message);
      warning = message.Length() > 0 ? platform::NarrowUtf8(std::wstring(message.View()))
                                     : "the engine substituted a default part";
    }
    m_ledger->NoteBuild(identifier.View(), warning);
  }
  // Called on in every case, noted or not, so that a callback the layer had before misses no
  // graphic.
  return CallBackChain::OnGraphicAdded(displayList, graphic);
}

// The rest of ICacheRenderer: a renderer that draws nothing.

STDMETHODIMP ForceElementLayerWatch::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(L"quolmap census");
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::get_Description(BSTR* description) {
  if (!description) return E_POINTER;
  *description = SysAllocString(L"Counts the features a layer draws; draws none itself.");
  return S_OK;
}

// The class as a whole is accepted; the refusal comes feature by feature in CanRenderFeature,
// where the counting is done.
STDMETHODIMP ForceElementLayerWatch::CanRender(IFeatureClass*, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::RenderFeature(IDisplay*, IFeature*, IDisplayList*) { return S_OK; }

STDMETHODIMP ForceElementLayerWatch::GraphicByFeature(IDisplay*, IFeature*, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::RenderCursor(IDisplay*, IFeatureCursor*, IDisplayList*) { return S_OK; }

STDMETHODIMP ForceElementLayerWatch::get_IsEnabled(VARIANT_BOOL* isEnabled) {
  if (!isEnabled) return E_POINTER;
  *isEnabled = VARIANT_TRUE;
  return S_OK;
}

// Switching the watch off has no effect: get_IsEnabled goes on answering true.
STDMETHODIMP ForceElementLayerWatch::put_IsEnabled(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP ForceElementLayerWatch::get_EXTCLSID(IUID** extensionClsid) {
  if (!extensionClsid) return E_POINTER;
  *extensionClsid = nullptr;
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::get_CLSID(IUID** clsid) {
  if (!clsid) return E_POINTER;
  *clsid = nullptr;
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::get_FieldNameSet(IPropertySet** fieldNameSet) {
  if (!fieldNameSet) return E_POINTER;
  *fieldNameSet = m_fieldNames;
  // The caller gets a reference of its own to release, as COM asks of a returned interface.
  if (*fieldNameSet) (*fieldNameSet)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  // Kept only to be handed back; the identifiers are read through m_identifiers, whatever is set
  // here.
  m_fieldNames = fieldNameSet;
  return S_OK;
}

STDMETHODIMP ForceElementLayerWatch::get_IsOK(VARIANT_BOOL* isOk) {
  if (!isOk) return E_POINTER;
  *isOk = VARIANT_TRUE;
  return S_OK;
}

}  // namespace quolmap
