/*
 * Owns the globe's scene, its viewers and the draped surface, and draws frames for the viewers
 * while telling the connected event sinks. A viewer asks for a frame through DrawFrame, which
 * wraps DrawFrameOnce and turns memory exhaustion into an error. All viewers share one surface and
 * one drape. Sinks run in the middle of these operations and may call back in, so m_drawing blocks
 * nested frames and viewer removal, and lists are copied before they are walked.
 */
#include "host/globe/GlobeDisplay.h"

#include <GL/gl.h>

#include <chrono>
#include <new>

#include "host/carto/CartoClassIds.h"
#include "host/carto/MapInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/GlContext.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"

namespace hostglobe {

namespace {

constexpr LONG kWgs84 = 4326;

// The interface asked for follows from the type of the pointer passed in.
template <class I>
HRESULT MakeHostObject(REFCLSID clsid, I** object) {
  return platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(object));
}

}  // namespace

// The context comes first, since the display cannot draw without it. The scene is linked back
// last, when a viewer exists and get_ActiveViewer has something to return.
HRESULT GlobeDisplay::FinalConstruct() {
  std::wstring problem;
  if (FAILED(GlContext::MakeCurrent(&problem))) return Error(problem.c_str(), IID_IGlobeDisplay, E_FAIL);
  m_surface = std::make_unique<GlobeSurface>();
  HRESULT hr = MakeHostObject(CLSID_HostMap, &m_scene);
  if (FAILED(hr)) return Error(L"The globe's scene (a host map) cannot be made.", IID_IGlobeDisplay, hr);
  // The globe's layers are drawn in longitude and latitude.
  CComPtr<ISpatialReferenceFactory> references;
  // Failing to set the reference does not fail the construction; the map then keeps the one it
  // has.
  CComPtr<IGeographicCoordinateSystem> geographic;
  if (SUCCEEDED(MakeHostObject(CLSID_SpatialReferenceEnvironment, &references)) &&
      SUCCEEDED(references->CreateGeographicCoordinateSystem(kWgs84, &geographic)))
    if (CComQIPtr<IHostMap> map{m_scene}) map->putref_SpatialReference(CComQIPtr<ISpatialReference>(geographic));
  hr = MakeHostObject(CLSID_GlobeAdvancedOptions, &m_options);
  if (FAILED(hr)) return hr;
  CComPtr<ISceneViewer> first;
  hr = MakeViewer(first);
  if (FAILED(hr)) return hr;
  if (CComQIPtr<IGlobeScene> scene{m_scene}) scene->putref_GlobeDisplay(this);
  return S_OK;
}

void GlobeDisplay::FinalRelease() {
  // Others may still hold the scene, so its link to this display is cut before anything is torn
  // down.
  if (CComQIPtr<IGlobeScene> scene{m_scene}) scene->putref_GlobeDisplay(nullptr);
  // This fails once GlContext has been released. The objects are then dropped without any GL
  // calls.
  const bool current = SUCCEEDED(GlContext::MakeCurrent());
  for (const Viewer& viewer : m_viewers) DetachViewer(viewer, current);
  if (m_surface && current) m_surface->FreeGl();
  m_surface.reset();
  m_viewers.clear();
  m_scene.Release();
  m_options.Release();
}

STDMETHODIMP GlobeDisplay::get_Scene(IScene** scene) {
  if (!scene) return E_POINTER;
  return m_scene.CopyTo(scene);
}

// The new object starts without references and made takes the first. Each list entry pairs a
// counted interface with a plain pointer to the same object, which is valid as long as the entry's
// reference is held.
HRESULT GlobeDisplay::MakeViewer(CComPtr<ISceneViewer>& made) {
  CComObject<SceneViewer>* object = nullptr;
  HRESULT hr = CComObject<SceneViewer>::CreateInstance(&object);
  if (FAILED(hr)) return Error(L"A viewer of the globe cannot be made.", IID_IGlobeViewers, hr);
  made = object;
  object->Attach(this);
  m_viewers.push_back({made, object});
  return S_OK;
}

// Compares IUnknown pointers, the only ones COM guarantees to be the same for one object, because
// a caller may hold the viewer through another interface.
int GlobeDisplay::IndexOf(ISceneViewer* viewer) const {
  CComPtr<IUnknown> identity;
  if (!viewer || FAILED(viewer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) return -1;
  for (size_t i = 0; i < m_viewers.size(); ++i)
    if (CComPtr<IUnknown>(CComQIPtr<IUnknown>(m_viewers[i].viewer)) == identity) return static_cast<int>(i);
  return -1;
}

void GlobeDisplay::DetachViewer(const Viewer& viewer, bool contextCurrent) {
  if (contextCurrent) viewer.object->Detach();
  // Done with or without a context: a client may keep the viewer longer than the display, and it
  // must not call back into it.
  viewer.object->Attach(nullptr);
}

template <class Call>
void GlobeDisplay::Tell(Call call) {
  // Walks a snapshot, so a sink may disconnect from inside its handler. Each entry carries a
  // reference that is released here after the call.
  for (IUnknown* sink : GetConnectionPoint()->SnapshotSinks()) {
    call(static_cast<IGlobeDisplayEvents*>(sink));
    sink->Release();
  }
}

STDMETHODIMP GlobeDisplay::get_ActiveViewer(ISceneViewer** viewer) {
  if (!viewer) return E_POINTER;
  // The index is valid without a check: construction makes one viewer, and RemoveViewer refuses
  // the last one and adjusts m_active.
  return m_viewers[m_active].viewer.CopyTo(viewer);
}

STDMETHODIMP GlobeDisplay::get_ViewerCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_viewers.size());
  return S_OK;
}

STDMETHODIMP GlobeDisplay::get_Viewer(LONG index, ISceneViewer** viewer) {
  if (!viewer) return E_POINTER;
  *viewer = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_viewers.size()))
    return Error(L"The globe has no viewer with that index.", IID_IGlobeViewers, E_INVALIDARG);
  return m_viewers[index].viewer.CopyTo(viewer);
}

STDMETHODIMP GlobeDisplay::AddViewer(ISceneViewer** viewer) {
  if (!viewer) return E_POINTER;
  *viewer = nullptr;
  CComPtr<ISceneViewer> made;
  HRESULT hr = MakeViewer(made);
  if (FAILED(hr)) return hr;
  // The viewer is already in the list, so a sink can find it by index. The active viewer does not
  // change.
  Tell([&](IGlobeDisplayEvents* sink) { sink->ViewerAdded(made); });
  return made.CopyTo(viewer);
}

STDMETHODIMP GlobeDisplay::RemoveViewer(ISceneViewer* viewer) {
  if (!viewer) return E_POINTER;
  const int index = IndexOf(viewer);
  if (index < 0) return Error(L"The viewer is not one of this globe's.", IID_IGlobeViewers, E_INVALIDARG);
  if (m_viewers.size() == 1) return Error(L"A globe keeps at least one viewer.", IID_IGlobeViewers, E_INVALIDARG);
  // A frame in progress works through a plain pointer to its viewer, so none may leave the list
  // until it ends.
  if (m_drawing) return Error(L"A viewer cannot be removed while the globe draws.", IID_IGlobeViewers, E_FAIL);
  // A copy, whose reference keeps the viewer alive after the erase and while the sinks are told.
  const Viewer removed = m_viewers[index];
  const bool wasActive = static_cast<size_t>(index) == m_active;
  DetachViewer(removed, SUCCEEDED(GlContext::MakeCurrent()));
  m_viewers.erase(m_viewers.begin() + index);
  // Removing the active viewer makes the first one active. Removing an earlier one shifts the
  // index: with three viewers and index 2 active, removing index 0 leaves the same viewer active
  // at index 1.
  if (wasActive) m_active = 0;
  else if (static_cast<size_t>(index) < m_active) --m_active;
  Tell([&](IGlobeDisplayEvents* sink) { sink->ViewerRemoved(removed.viewer); });
  if (wasActive) {
    // Read after ViewerRemoved has been sent, since a sink may have changed the active viewer. The
    // local reference holds it through the calls.
    CComPtr<ISceneViewer> active = m_viewers[m_active].viewer;
    Tell([&](IGlobeDisplayEvents* sink) { sink->ActiveViewerChanged(active); });
  }
  return S_OK;
}

STDMETHODIMP GlobeDisplay::putref_ActiveViewer(ISceneViewer* viewer) {
  if (!viewer) return E_POINTER;
  const int index = IndexOf(viewer);
  if (index < 0) return Error(L"The viewer is not one of this globe's.", IID_IGlobeViewers, E_INVALIDARG);
  // Choosing the viewer that is already active raises no event.
  if (static_cast<size_t>(index) == m_active) return S_OK;
  m_active = static_cast<size_t>(index);
  CComPtr<ISceneViewer> active = m_viewers[m_active].viewer;
  Tell([&](IGlobeDisplayEvents* sink) { sink->ActiveViewerChanged(active); });
  return S_OK;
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

STDMETHODIMP GlobeDisplay::RefreshViewers() {
  // A copy: a sink may add or remove viewers while they draw.
  std::vector<CComPtr<ISceneViewer>> viewers;
  for (const Viewer& viewer : m_viewers) viewers.push_back(viewer.viewer);
  HRESULT result = S_OK;
  for (const CComPtr<ISceneViewer>& viewer : viewers) {
    const HRESULT hr = viewer->Redraw(VARIANT_TRUE);
    // Keeps the first failure but still redraws the remaining viewers. S_FALSE from a nested
    // redraw does not count as a failure.
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  return result;
}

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
  // The layers share one drape, so refreshing any of them discards the whole. Nothing is drawn
  // here; the next frame that is not a selection pass updates it.
  m_drape.Invalidate();
  return S_OK;
}

std::vector<CComPtr<ILayer>> GlobeDisplay::VisibleLayers() const {
  std::vector<CComPtr<ILayer>> layers;
  CComQIPtr<IBasicMap> map(m_scene);
  LONG count = 0;
  if (map) map->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILayer> layer;
    VARIANT_BOOL visible = VARIANT_FALSE;
    // A layer that cannot be fetched or does not tell its visibility is left out, without failing
    // the rest.
    if (SUCCEEDED(map->get_Layer(i, &layer)) && layer && SUCCEEDED(layer->get_Visible(&visible)) && visible)
      layers.push_back(layer);
  }
  return layers;
}

// The drape is coarser as a whole, so every visible layer is reported: feature layers as vector
// overflow, all others as tile overflow.
void GlobeDisplay::TellOverflows() {
  for (const CComPtr<ILayer>& layer : VisibleLayers()) {
    if (CComQIPtr<IFeatureLayer>(layer))
      Tell([&](IGlobeDisplayEvents* sink) { sink->VectorOverflow(layer); });
    else
      Tell([&](IGlobeDisplayEvents* sink) { sink->TileOverflow(layer); });
  }
}

HRESULT GlobeDisplay::DrawFrame(SceneViewer* viewer) {
  try {
    return DrawFrameOnce(viewer);
  } catch (const std::bad_alloc&) {
    // Without this reset each later frame would be taken for a nested one and answered with
    // S_FALSE.
    m_drawing = false;
    return Error(L"There is not enough memory to draw the globe's frame.", IID_ISceneViewer, E_OUTOFMEMORY);
  }
}

HRESULT GlobeDisplay::DrawFrameOnce(SceneViewer* viewer) {
  // A sink that redraws from inside a frame gets no second frame.
  if (m_drawing) return S_FALSE;
  std::wstring problem;
  if (FAILED(GlContext::MakeCurrent(&problem))) return Error(problem.c_str(), IID_ISceneViewer, E_FAIL);
  const auto start = std::chrono::steady_clock::now();
  m_drawing = true;
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  // In selection or feedback mode GL produces no pixels. The drape, the surface and the read-back
  // are then skipped, while the sinks are still called so that their drawing can be picked.
  const bool selecting = renderMode != GL_RENDER;
  HRESULT hr = S_OK;
  bool overflowed = false;
  if (!selecting) {
    DrapedMap::Budget budget;
    m_options->get_MaximumTextureSize(&budget.largestSide);
    m_options->get_TextureMemory(&budget.megabytes);
    bool started = false;
    DrapedMap::Outcome outcome;
    // The callback runs only if the update begins a new batch, and started records that, so the
    // stop event is sent exactly when a start was, even if the update then failed.
    hr = m_drape.Update(m_scene, viewer->View(), viewer->Width(), budget, *m_surface, [&] {
      started = true;
      // The batch is named after the layers it drapes.
      std::wstring names;
      for (const CComPtr<ILayer>& layer : VisibleLayers()) {
        CComBSTR name;
        layer->get_Name(&name);
        // Layers named Roads and Rivers give the batch name "Roads, Rivers".
        if (!names.empty()) names += L", ";
        if (name) names += static_cast<const wchar_t*>(name);
      }
      CComBSTR batch(names.c_str());
      Tell([&](IGlobeDisplayEvents* sink) { sink->BatchTileGenerationStarted(batch); });
    }, &outcome);
    if (started) Tell([](IGlobeDisplayEvents* sink) { sink->BatchTileGenerationStopped(); });
    if (outcome.drawn) ++m_drapeBuilds;
    overflowed = outcome.coarser;
  }
  if (SUCCEEDED(hr) && !viewer->BeginFrame()) hr = Error(L"The globe's frame cannot be made.", IID_ISceneViewer, E_FAIL);
  if (FAILED(hr)) {
    m_drawing = false;
    return hr;
  }
  if (overflowed) TellOverflows();
  // Holds the viewer for the rest of the frame, whatever the sinks release.
  CComPtr<ISceneViewer> asViewer(viewer);
  VARIANT_BOOL handled = VARIANT_FALSE;
  // All sinks share this one flag, so the last to write it decides. Only an exact VARIANT_TRUE
  // (-1) suppresses the surface; a plain 1 does not.
  Tell([&](IGlobeDisplayEvents* sink) { sink->BeforeDraw(asViewer, &handled); });
  if (handled != VARIANT_TRUE && !selecting) {
    // A sink may have left another matrix stack selected.
    glMatrixMode(GL_MODELVIEW);
    m_surface->Draw(viewer->View());
  }
  // A sink that ran out of memory drawing leaves the frame undrawn.
  bool outOfMemory = false;
  // The call stands left of the ||, so every sink is still called after one has reported
  // exhaustion.
  Tell([&](IGlobeDisplayEvents* sink) { outOfMemory = sink->AfterDraw(asViewer) == E_OUTOFMEMORY || outOfMemory; });
  // Thrown to reach the handler in DrawFrame, which clears m_drawing and reports the error. This
  // frame is neither read back nor counted.
  if (outOfMemory) throw std::bad_alloc();
  if (!selecting) {
    // Waits until GL has finished, so the time measured below includes the rendering itself.
    glFinish();
    viewer->ReadBack();
  }
  ++m_framesDrawn;
  m_frameMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Cleared before InteractionStopped is sent, so a sink may redraw from that event. A selection
  // pass leaves the camera move pending for the next real frame.
  m_drawing = false;
  // The frame for a camera that moved ends that move.
  if (!selecting && viewer->TakeCameraMove()) Tell([](IGlobeDisplayEvents* sink) { sink->InteractionStopped(); });
  return S_OK;
}

}  // namespace hostglobe
