// FEOrvel: binding to a host globe display (its drawing events and its scene's contents events, the shared
// scene manager bound to the same display) and the globe events the bridge does not use.
#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "platform/ConnectionPoints.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

// Binds the bridge to one globe display at a time and unbinds it. SinkGlobeEvents drops the old
// binding, points the shared scene manager at the new display and subscribes to the display's and
// its scene's events; UnSinkGlobeEvents undoes this with the stored cookies. m_Sinking tells
// whether there is a binding to undo. The remaining handlers answer events that need no work here.
constexpr wchar_t kFEOrvelGlobeSource[] = L"./FEOrvelGlobe";

HRESULT Connect(IUnknown* source, IUnknown* sink, REFIID iid, DWORD* cookie) {
  return AtlAdvise(source, sink, iid, cookie);
}

}  // namespace

STDMETHODIMP FEOrvel::SinkGlobeEvents(IGlobeDisplay* pGlobeDisplay) {
  HRESULT hr = E_FAIL;
  try {
    Logger::Debug(L"Entering SinkGlobeEvents...");
    // Must come before the members are replaced: AtlUnadvise needs the same display and scene the
    // cookies were issued by. A failure is only logged, and the new binding goes ahead.
    hr = UnSinkGlobeEvents();
    if (hr != S_OK) Logger::Warning(L"Globe event unsinking failed...");
    m_GlobeDisplay = pGlobeDisplay;
    m_GlobeStat = pGlobeDisplay;
    // A null display makes this a plain unbinding, and the result of UnSinkGlobeEvents is what the
    // caller gets.
    if (m_GlobeDisplay) {
      if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
        scene->put_AutoRefreshGlobe(VARIANT_FALSE);
        scene->InitializeContext(m_GlobeDisplay);
      }
      IUnknown* sink = GetUnknown();
      hr = Connect(m_GlobeDisplay, sink, uuidof<IGlobeDisplayEvents>(), &m_GlobeCookie);
      IScenePtr scene;
      m_GlobeDisplay->get_Scene(&scene);
      m_Scene = scene;
      // A display without a scene gives no contents events: the binding fails.
      hr = m_Scene ? Connect(m_Scene, sink, uuidof<IActiveViewEvents>(), &m_ActiveViewCookie) : E_FAIL;
      if (hr == S_OK) m_Sinking = true;
      // ShownBillboardPixels reads the frame height from this viewer. Without one it gives 0, and
      // symbol pictures are then drawn at their full side.
      ISceneViewerPtr viewer;
      m_GlobeDisplay->get_ActiveViewer(&viewer);
      m_Viewer = viewer;
    }
    if (hr != S_OK) Logger::Warning(L"Globe event sinking failed...");
    Logger::Debug(L"Exiting SinkGlobeEvents...");
  } catch (...) {
    LogException(kFEOrvelGlobeSource, __LINE__);
  }
  return hr;
}

STDMETHODIMP FEOrvel::UnSinkGlobeEvents() {
  HRESULT hr = E_FAIL;
  try {
    Logger::Debug(L"Entering UnsinkGlobeEvents...");
    // Having nothing to undo is a success, so the first SinkGlobeEvents logs no warning.
    if (!m_Sinking) return S_OK;
    if (!m_GlobeDisplay) {
      Logger::Debug(L"Exiting UnsinkGlobeEvents...");
      return E_FAIL;
    }
    // Asked first so that unbinding does not load the 3D library merely to release its context.
    if (HalvoManager::IsInitialized())
      if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) scene->UninitializeContext();
    hr = m_Scene ? AtlUnadvise(m_Scene, uuidof<IActiveViewEvents>(), m_ActiveViewCookie) : E_FAIL;
    hr = AtlUnadvise(m_GlobeDisplay, uuidof<IGlobeDisplayEvents>(), m_GlobeCookie);
    // After a failed unsubscription the flag stays set, so a later call tries again instead of
    // returning S_OK at once.
    if (hr == S_OK) m_Sinking = false;
    Logger::Debug(L"Exiting UnsinkGlobeEvents...");
  } catch (...) {
    LogException(kFEOrvelGlobeSource, __LINE__);
  }
  return hr;
}

// This and the handlers below exist because a COM event interface needs all its methods; they log
// the call and return E_NOTIMPL.
STDMETHODIMP FEOrvel::ActiveViewerChanged(ISceneViewer*) {
  Logger::Debug(L"ActiveViewerChanged not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP FEOrvel::ViewerAdded(ISceneViewer*) {
  Logger::Debug(L"ViewerAdded not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP FEOrvel::ViewerRemoved(ISceneViewer*) {
  Logger::Debug(L"ViewerRemoved not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP FEOrvel::InteractionStopped() {
  Logger::Debug(L"InteractionStopped not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP FEOrvel::BatchTileGenerationStarted(BSTR) {
  Logger::Debug(L"BatchTileGenerationStarted not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP FEOrvel::BatchTileGenerationStopped() {
  Logger::Debug(L"BatchTileGenerationStopped not implemented...");
  return E_NOTIMPL;
}

// The per-frame work is done in BeforeDraw, so that the frame about to be drawn already shows it;
// nothing is left to do afterwards.
STDMETHODIMP FEOrvel::AfterDraw(ISceneViewer*) {
  Logger::Debug(L"AfterDraw not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP FEOrvel::VectorOverflow(ILayer*) {
  Logger::Debug(L"VectorOverflow not implemented...");
  return E_NOTIMPL;
}

STDMETHODIMP FEOrvel::TileOverflow(ILayer*) {
  Logger::Debug(L"TileOverflow not implemented...");
  return E_NOTIMPL;
}

}  // namespace quolddd
