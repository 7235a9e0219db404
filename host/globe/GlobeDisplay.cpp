#include "host/globe/GlobeDisplay.h"

#include <GL/gl.h>

#include <chrono>

#include "host/carto/CartoClassIds.h"
#include "host/carto/MapInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/GlContext.h"
#include "platform/ComRuntime.h"

namespace hostglobe {

namespace {

constexpr LONG kWgs84 = 4326;

template <class I>
HRESULT MakeHostObject(REFCLSID clsid, I** object) {
  return platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(object));
}

}  // namespace

HRESULT GlobeDisplay::FinalConstruct() {
  std::wstring problem;
  if (FAILED(GlContext::MakeCurrent(&problem))) return Error(problem.c_str(), IID_IGlobeDisplay, E_FAIL);
  m_surface = std::make_unique<GlobeSurface>();
  HRESULT hr = MakeHostObject(CLSID_HostMap, &m_scene);
  if (FAILED(hr)) return Error(L"The globe's scene (a host map) cannot be made.", IID_IGlobeDisplay, hr);
  // The globe's layers are drawn in longitude and latitude.
  CComPtr<ISpatialReferenceFactory> references;
  CComPtr<IGeographicCoordinateSystem> geographic;
  if (SUCCEEDED(MakeHostObject(CLSID_SpatialReferenceEnvironment, &references)) &&
      SUCCEEDED(references->CreateGeographicCoordinateSystem(kWgs84, &geographic)))
    if (CComQIPtr<IHostMap> map{m_scene}) map->putref_SpatialReference(CComQIPtr<ISpatialReference>(geographic));
  hr = MakeHostObject(CLSID_GlobeAdvancedOptions, &m_options);
  if (FAILED(hr)) return hr;
  CComObject<SceneViewer>* viewer = nullptr;
  hr = CComObject<SceneViewer>::CreateInstance(&viewer);
  if (FAILED(hr)) return hr;
  m_viewer = viewer;
  m_viewerObject = viewer;
  m_viewerObject->Attach(this);
  if (CComQIPtr<IGlobeScene> scene{m_scene}) scene->putref_GlobeDisplay(this);
  return S_OK;
}

void GlobeDisplay::FinalRelease() {
  if (CComQIPtr<IGlobeScene> scene{m_scene}) scene->putref_GlobeDisplay(nullptr);
  const bool current = SUCCEEDED(GlContext::MakeCurrent());
  if (m_viewerObject) {
    if (current) m_viewerObject->Detach();
    m_viewerObject->Attach(nullptr);
  }
  if (m_surface && current) m_surface->FreeGl();
  m_surface.reset();
  m_viewer.Release();
  m_scene.Release();
  m_options.Release();
}

STDMETHODIMP GlobeDisplay::get_Scene(IScene** scene) {
  if (!scene) return E_POINTER;
  return m_scene.CopyTo(scene);
}

STDMETHODIMP GlobeDisplay::get_ActiveViewer(ISceneViewer** viewer) {
  if (!viewer) return E_POINTER;
  return m_viewer.CopyTo(viewer);
}

STDMETHODIMP GlobeDisplay::get_Globe(IGlobe** globe) {
  if (!globe) return E_POINTER;
  *globe = nullptr;
  return m_scene ? m_scene->QueryInterface(IID_IGlobe, reinterpret_cast<void**>(globe)) : S_OK;
}

STDMETHODIMP GlobeDisplay::get_AdvancedOptions(IGlobeAdvancedOptions** options) {
  if (!options) return E_POINTER;
  return m_options.CopyTo(options);
}

STDMETHODIMP GlobeDisplay::RefreshViewers() { return m_viewer ? m_viewer->Redraw(VARIANT_TRUE) : S_OK; }

STDMETHODIMP GlobeDisplay::GetStatistic(LONG statistic, double* value) {
  if (!value) return E_POINTER;
  switch (statistic) {
    case vexoGlobeStatFramesDrawn: *value = m_framesDrawn; return S_OK;
    case vexoGlobeStatFrameMilliseconds: *value = m_frameMilliseconds; return S_OK;
    case vexoGlobeStatTilesLeft: *value = 0.0; return S_OK;
    case vexoGlobeStatDrapeBuilds: *value = m_drapeBuilds; return S_OK;
    default: *value = 0.0; return Error(L"The globe keeps no statistic with that number.", IID_IGlobeStatInfo, E_INVALIDARG);
  }
}

STDMETHODIMP GlobeDisplay::RefreshLayer(ILayer* layer) {
  if (!layer) return E_POINTER;
  m_drape.Invalidate();
  return S_OK;
}

HRESULT GlobeDisplay::DrawFrame(SceneViewer* viewer) {
  // A sink that redraws from inside a frame gets no second frame.
  if (m_drawing) return S_FALSE;
  std::wstring problem;
  if (FAILED(GlContext::MakeCurrent(&problem))) return Error(problem.c_str(), IID_ISceneViewer, E_FAIL);
  const auto start = std::chrono::steady_clock::now();
  m_drawing = true;
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  const bool selecting = renderMode != GL_RENDER;
  HRESULT hr = S_OK;
  if (!selecting) {
    LONG largest = 2048;
    m_options->get_MaximumTextureSize(&largest);
    bool drawn = false;
    hr = m_drape.Update(m_scene, viewer->View(), viewer->Width(), largest, *m_surface, &drawn);
    if (drawn) ++m_drapeBuilds;
  }
  if (SUCCEEDED(hr) && !viewer->BeginFrame()) hr = Error(L"The globe's frame cannot be made.", IID_ISceneViewer, E_FAIL);
  if (FAILED(hr)) {
    m_drawing = false;
    return hr;
  }
  CComPtr<ISceneViewer> asViewer(viewer);
  VARIANT_BOOL handled = VARIANT_FALSE;
  for (IUnknown* sink : GetConnectionPoint()->SnapshotSinks()) {
    static_cast<IGlobeDisplayEvents*>(sink)->BeforeDraw(asViewer, &handled);
    sink->Release();
  }
  if (handled != VARIANT_TRUE && !selecting) {
    glMatrixMode(GL_MODELVIEW);
    m_surface->Draw();
  }
  for (IUnknown* sink : GetConnectionPoint()->SnapshotSinks()) {
    static_cast<IGlobeDisplayEvents*>(sink)->AfterDraw(asViewer);
    sink->Release();
  }
  if (!selecting) {
    glFinish();
    viewer->ReadBack();
  }
  ++m_framesDrawn;
  m_frameMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  m_drawing = false;
  return S_OK;
}

}  // namespace hostglobe
