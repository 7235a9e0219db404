/*
 * Supplies the creator that RendererClass registers: each request makes a FakeRenderer, applies
 * the options, counts it and hands out the interface asked for.
 */
#include "tests/core/services/RendererFakes.h"

namespace coretest {

HRESULT FakeRenderer::QueryForceElementRenderer(REFIID, void** object) {
  if (!m_answersForceElementRenderer) return E_NOINTERFACE;
  *object = static_cast<IForceElementRenderer*>(this);
  AddRef();
  return S_OK;
}

namespace {

ClassRegistration::Creator RendererCreator(std::shared_ptr<int> created, RendererOptions options) {
  return [created, options](REFIID iid, void** object) {
    CComObject<FakeRenderer>* renderer = nullptr;
    HRESULT hr = CComObject<FakeRenderer>::CreateInstance(&renderer);
    if (FAILED(hr)) return hr;
    // A new CComObject starts with a count of zero, so this reference keeps it alive during the
    // set-up.
    renderer->AddRef();
    renderer->m_answersForceElementRenderer = options.answersForceElementRenderer;
    platform::CreateComObject<FakeGraphicFactory>(nullptr, IID_IFEGraphicFactory,
                                                  reinterpret_cast<void**>(&renderer->m_factory));
    if (options.onConstruct) {
      // The pointer must be empty before its address is passed on, or the first factory would
      // leak.
      renderer->m_factory.Release();
      options.onConstruct(&renderer->m_factory);
    }
    ++*created;
    hr = renderer->QueryInterface(iid, object);
    // If the query failed, this was the last reference and the renderer is destroyed.
    renderer->Release();
    return hr;
  };
}

}  // namespace

RendererClass::RendererClass(REFCLSID clsid, RendererOptions options)
    : m_created(std::make_shared<int>(0)), m_registration(clsid, RendererCreator(m_created, std::move(options))) {}

}  // namespace coretest
