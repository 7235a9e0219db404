/*
 * Wraps the making of one graphic in a change of the factory's symbology standard.
 */
#include "core/renderers/ForceElementAPP6ARenderer.h"

namespace {

const ForceElementRendererIdentity kAPP6ARendererIdentity = {
    &CLSID_ForceElementAPP6ARenderer, L"vexoMarvenn.ForceElementAPP6ARenderer", L"APP6A Force Elements",
    L"APP6A Force Element Renderer"};

}  // namespace

ForceElementAPP6ARenderer::ForceElementAPP6ARenderer() : ForceElementRenderer(kAPP6ARendererIdentity) {}

HRESULT ForceElementAPP6ARenderer::MakeGraphic(BSTR symbolId, IFEGraphic** graphic) {
  CComPtr<IFactoryTooling> tooling;
  HRESULT hr = m_ipFEGraphicFactory->QueryInterface(IID_IFactoryTooling, reinterpret_cast<void**>(&tooling));
  // A factory without the tooling interface is reported as E_POINTER, before anything was
  // switched.
  if (hr == E_NOINTERFACE || (SUCCEEDED(hr) && !tooling)) return E_POINTER;
  if (FAILED(hr)) return hr;
  quolSymbologyStandardEnum kept = quolSymbologyStandard2525B;
  hr = tooling->get_SymbologyStandard(&kept);
  // Without the current standard there would be nothing to set back, so the switch is not made.
  if (FAILED(hr)) return hr;
  tooling->put_SymbologyStandard(quolSymbologyStandardAPP6A);
  hr = MakeStyled(symbolId, graphic);
  // Runs after a failed MakeStyled too, and its own result does not replace `hr`.
  tooling->put_SymbologyStandard(kept);
  return hr;
}
