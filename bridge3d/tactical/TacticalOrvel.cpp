// TacticalOrvel: construction and release, the binding to a host globe display and the globe-display events
// the bridge does not handle.
#include "bridge3d/tactical/TacticalOrvel.h"

#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ConnectionPoints.h"

namespace quolddd {

namespace {
// Label passed with every exception logged here. The line number logged beside it is that of the
// catch or of the closing macro, not of the statement that threw.
constexpr wchar_t kTacticalOrvelSource[] = L"./TacticalOrvel";
}  // namespace

// An exception inside the frame is logged and answers E_FAIL, so creation of the object fails
// instead of handing out one that is half set up.
HRESULT TacticalOrvel::FinalConstruct() {
  Logger::Trace(L"TacticalOrvel being created...");
  m_Critical.Init();
  m_CurrentLayerGroupGraphic.Release();
  m_LayerUIDs.clear();
  ORVEL_FRAME_BEGIN
  m_Options.Release();
  m_Options = Create<IStatefulRenderOptions>(CLSID_StatefulRenderOptions);
  CopyOptions();
  // Emptied first because the creation call writes straight into the raw pointer; a reference
  // still held there would be lost without a release.
  m_Settings.Release();
  platform::CreateAndRun(CLSID_OrvelSettings, IID_IOrvelSettings, reinterpret_cast<void**>(&m_Settings));
  m_GlobeDisplay.Release();
  m_Viewer.Release();
  m_Scene.Release();
  m_GlobeCookie = 0;
  m_ActiveViewCookie = 0;
  m_Sinking = false;
  m_RenderableId = 0;
  m_RenderableIdString.clear();
  m_LayerId = 0;
  m_LayerIdString.clear();
  m_RenderDeltaSum = 0.0;
  m_GraphicCount = 0;
  m_TimingOn = false;
  m_FrameCount = 0;
  m_AmRendering = true;
  m_AmDrawing = false;
  // GetQUOLImage and MakeLabelBillboard dereference the table without a null check, so it has to
  // exist before the first point graphic is drawn.
  m_ImageTable = std::make_unique<FEImageTable>();
  m_DisplayFilter.Release();
  m_Tracking = false;
  m_DeletedLayerUID.clear();
  m_SimpleDisplay.Release();
  // The billboard code draws and measures graphics against this display (GetQUOLImage,
  // MiddleOfDrawing), not against the globe.
  platform::CreateAndRun(CLSID_SimpleDisplay, IID_IDisplay, reinterpret_cast<void**>(&m_SimpleDisplay));
  m_SinceLastEchelonScaleFrameCount = 7;
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelSource)
}

void TacticalOrvel::FinalRelease() {
  Logger::Trace(L"TacticalOrvel being destroyed...");
  // Comes first, while the globe display, the scene and both cookies are still held, since the
  // unsubscribing needs them.
  UnSinkGlobeEvents();
  m_Options.Release();
  m_Settings.Release();
  Logger::Trace(L"\tReleasing the ISimpleDisplay...");
  m_SimpleDisplay.Release();
  ClearAllLayers();
  m_ImageTable.reset();
  m_DisplayFilter.Release();
  m_LayerUIDs.clear();
  // The lock guards the layer groups, so it outlives the steps that clear them.
  m_Critical.Term();
}

// Replaces any earlier binding with one to the given display. A null display only unbinds: the
// result is then that of UnSinkGlobeEvents, S_OK when nothing was bound.
STDMETHODIMP TacticalOrvel::SinkGlobeEvents(IGlobeDisplay* pGlobeDisplay) {
  Logger::Debug(L"Entering SinkGlobeEvents...");
  HRESULT hr = E_FAIL;
  try {
    hr = UnSinkGlobeEvents();
    // A failed unbinding is only logged; the new display is still taken.
    if (hr != S_OK) Logger::Warning(L"Globe event unsinking failed...");
    m_GlobeDisplay = pGlobeDisplay;
    if (m_GlobeDisplay) {
      if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
        scene->put_AutoRefreshGlobe(VARIANT_FALSE);
        // Through the GL display, which binds its scene (this one) and keeps the globe's viewer: the scale
        // at which it sets the markers of the graphics' marker lines.
        if (CComPtr<IGLDisplay3D> gl = HalvoManager::GetHalvoGLDisplay()) gl->InitializeContext(m_GlobeDisplay);
        else scene->InitializeContext(m_GlobeDisplay);
      }
      // Several base interfaces each bring their own IUnknown, so the conversion has to name one
      // of them to be unambiguous.
      IUnknown* self = static_cast<ITacticalOrvel*>(this);
      AtlAdvise(m_GlobeDisplay, self, IID_IGlobeDisplayEvents, &m_GlobeCookie);
      m_Scene.Release();
      m_GlobeDisplay->get_Scene(&m_Scene);
      // From here the scene's subscription decides the result; a display without a scene answers
      // E_POINTER.
      hr = m_Scene ? AtlAdvise(m_Scene, self, IID_IActiveViewEvents, &m_ActiveViewCookie) : E_POINTER;
      if (hr == S_OK) m_Sinking = true;
      m_Viewer.Release();
      // GetQUOLImage takes its pixels per degree from this viewer when it chooses a picture's
      // side.
      m_GlobeDisplay->get_ActiveViewer(&m_Viewer);
    }
    if (hr != S_OK) Logger::Warning(L"Globe event sinking failed...");
  } catch (...) {
    hr = LogException(kTacticalOrvelSource, __LINE__);
  }
  Logger::Debug(L"Exiting SinkGlobeEvents...");
  return hr;
}

STDMETHODIMP TacticalOrvel::UnSinkGlobeEvents() {
  Logger::Debug(L"Entering UnsinkGlobeEvents...");
  // Makes repeated calls harmless, so SinkGlobeEvents and FinalRelease call this without asking
  // whether a globe is bound.
  if (!m_Sinking) return S_OK;
  HRESULT hr = E_FAIL;
  try {
    if (m_GlobeDisplay) {
      if (CComPtr<ISceneManager3D> scene = SceneIfMade()) {
        // Bound to no globe, the process's GL display lets go of this one (its viewer holds none).
        if (CComPtr<IGLDisplay3D> gl = HalvoManager::GetHalvoGLDisplay()) gl->InitializeContext(nullptr);
        else scene->UninitializeContext();
      }
      if (m_Scene) AtlUnadvise(m_Scene, IID_IActiveViewEvents, m_ActiveViewCookie);
      hr = AtlUnadvise(m_GlobeDisplay, IID_IGlobeDisplayEvents, m_GlobeCookie);
      // The flag falls only once the globe display has let go; after a failure it stays set, and a
      // later call tries again.
      if (hr == S_OK) m_Sinking = false;
    }
  } catch (...) {
    hr = LogException(kTacticalOrvelSource, __LINE__);
  }
  Logger::Debug(L"Exiting UnsinkGlobeEvents...");
  return hr;
}

// Leaves m_Viewer as it is.
STDMETHODIMP TacticalOrvel::ActiveViewerChanged(ISceneViewer*) {
  Logger::Warning(L"ActiveViewerChanged not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP TacticalOrvel::ViewerAdded(ISceneViewer*) {
  Logger::Warning(L"ViewerAdded not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP TacticalOrvel::ViewerRemoved(ISceneViewer*) {
  Logger::Warning(L"ViewerRemoved not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP TacticalOrvel::InteractionStopped() {
  Logger::Debug(L"InteractionStopped not implemented...");
  return E_NOTIMPL;
}

// The name belongs to the caller, as COM input strings do, so nothing is freed here.
STDMETHODIMP TacticalOrvel::BatchTileGenerationStarted(BSTR) {
  Logger::Debug(L"BatchTileGenerationStarted not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP TacticalOrvel::BatchTileGenerationStopped() {
  Logger::Debug(L"BatchTileGenerationStopped not implemented...");
  return E_NOTIMPL;
}

// The globe display's event, told apart by its single viewer parameter from the active view's
// AfterDraw, which the header answers inline.
STDMETHODIMP TacticalOrvel::AfterDraw(ISceneViewer*) {
  Logger::Debug(L"AfterDraw not implemented...");
  return E_NOTIMPL;
}

// The layer is ignored, so the log does not tell which one overflowed; the same holds for
// TileOverflow.
STDMETHODIMP TacticalOrvel::VectorOverflow(ILayer*) {
  Logger::Debug(L"VectorOverflow not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP TacticalOrvel::TileOverflow(ILayer*) {
  Logger::Debug(L"TileOverflow not implemented...");
  return E_NOTIMPL;
}

}  // namespace quolddd
