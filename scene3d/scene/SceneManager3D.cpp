/*
 * Keeps the graphics of a globe scene and draws them from the globe display's events. An added
 * graphic waits in the pending array until a rebuild processes it; its renderable then lives in
 * one of two maps, which own it and are keyed by UID. Each frame is drawn in two halves:
 * BeforeDraw draws the graphics on the far side of the globe's surface from the observer,
 * AfterDraw those on the observer's side. Methods that change the maps switch m_RenderingOn off
 * meanwhile, and both draw events return at once while it is off. Removed graphics rest in m_Junk
 * until a later BeforeDraw.
 */
#include "scene3d/scene/SceneManager3D.h"
#include "scene3d/scene/SceneSupport.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <new>

#include "platform/ConnectionPoints.h"
#include "platform/atl/ComError.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/gdi/UserApi.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/Geopunctus.h"
#include "scene3d/geo/Vector.h"
#include "scene3d/helpers/Corvath.h"
#include "scene3d/helpers/FrameTimer.h"
#include "scene3d/renderables/GraphicBase.h"
#include "scene3d/renderables/LabelRoom.h"
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/view/Bulloriri.h"
#include "scene3d/view/ViewEye.h"
#include "typelib/Logger.h"

namespace halvo {

using scene::kSource;
using scene::UIDOf;

namespace {

// The observer of the viewer's camera, GL units; false without a camera.
bool CameraObserver(ISceneViewer* viewer, double xyz[3]) {
  ICameraPtr camera;
  if (viewer) viewer->get_Camera(&camera);
  if (!camera) return false;
  xyz[0] = xyz[1] = xyz[2] = 0;
  IPointPtr observer;
  camera->get_Observer(&observer);
  observer->QueryCoords(&xyz[0], &xyz[1]);
  observer->get_Z(&xyz[2]);
  return true;
}

}  // namespace

// A null UID sorts before every other, and two nulls count as equal, which keeps the strict
// ordering the maps depend on.
bool UIDLess::operator()(const CComBSTR& a, const CComBSTR& b) const {
  if (!b.m_str) return false;
  if (!a.m_str) return true;
  return std::wcscmp(a.m_str, b.m_str) < 0;
}

SceneManager3D::~SceneManager3D() {
  for (RenderMap* map : {&m_BillboardMap, &m_OtherMap})
    for (auto& entry : *map) delete entry.second;
}

HRESULT SceneManager3D::FinalConstruct() {
  // These arrays are used elsewhere mostly without a null check, so this has to run before any
  // other method.
  m_ProcessedGraphics = CreateObject<IArray>(CLSID_Array).p;
  m_PendingGraphics = CreateObject<IArray>(CLSID_Array).p;
  m_Junk = CreateObject<IArray>(CLSID_Array).p;
  m_SelectionColor = CreateObject<IRgbColor>(CLSID_RgbColor).p;
  m_Critical.Init();
  m_CriticalReady = true;
  // The switches are static, so they silence debug and trace output for every user of Logger.
  Logger::EnableDebug = false;
  Logger::EnableTrace = false;
  return S_OK;
}

// The order matters: drawing stops, then the events are disconnected, and only then are the
// renderables deleted, so no draw event can meet a half-cleared scene. The critical section goes
// last because ClearAllGraphics still locks it.
void SceneManager3D::FinalRelease() {
  try {
    Logger::Trace(L"Locking SceneManager3D::FinalRelease...");
    m_RenderingOn = false;
    Logger::Trace(L"Uninitializing context...");
    UninitializeContext();
    Logger::Trace(L"Clearing all graphics...");
    ClearAllGraphics();
    Logger::Trace(L"Uninitializing Bulloriri display list...");
    Bulloriri::UnInitialize();
    Logger::Trace(L"Unlocking SceneManager3D::FinalRelease...");
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  if (m_CriticalReady) m_Critical.Term();
  m_CriticalReady = false;
}

LONG SceneManager3D::JunkCount() const {
  LONG count = 0;
  if (m_Junk) m_Junk->get_Count(&count);
  return count;
}

// Binding

STDMETHODIMP SceneManager3D::InitializeContext(IUnknown* pGlobeDisplay) {
  Logger::Debug(L"Entering SinkGlobeEvents...");
  HRESULT hr = E_FAIL;
  try {
    // The old connection is dropped first, since AtlAdvise below overwrites the cookie needed to
    // end it. Given a null display, the method does no more than this and returns its result.
    hr = UninitializeContext();
    if (hr != S_OK) Logger::Warning(L"Globe event unsinking failed...");
    m_GlobeDisplay = nullptr;
    m_GlobeDisplay = pGlobeDisplay;
    m_GlobeStat = nullptr;
    m_GlobeStat = m_GlobeDisplay.GetInterfacePtr();
    if (m_GlobeDisplay) {
      IUnknownPtr self(static_cast<ISceneManager3D*>(this));
      hr = AtlAdvise(m_GlobeDisplay, self, IID_IGlobeDisplayEvents, &m_GlobeCookie);
      CComPtr<IGlobeAdvancedOptions> options;
      if (SUCCEEDED(m_GlobeDisplay->get_AdvancedOptions(&options)) && options)
        options->put_RasterizationRatio(3.0);
      // Set only once the connection stands, as UninitializeContext uses the cookie on the
      // strength of this flag.
      if (hr == S_OK) m_Sinking = true;
      m_Viewer = nullptr;
      m_GlobeDisplay->get_ActiveViewer(&m_Viewer);
      if (m_Viewer) {
        ICameraPtr camera;
        m_Viewer->get_Camera(&camera);
        IGlobeCameraPtr globeCamera(camera);
        // Both rectangles work with the camera of the viewer active at binding time.
        m_TrackRect.SetGlobeCamera(globeCamera);
        m_SizeRect.SetGlobeCamera(globeCamera);
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
    return hr;
  }
  if (hr != S_OK) Logger::Warning(L"Globe event sinking failed...");
  Logger::Debug(L"Exiting SinkGlobeEvents...");
  return hr;
}

STDMETHODIMP SceneManager3D::UninitializeContext() {
  Logger::Debug(L"Entering UninitializeContext...");
  if (!m_Sinking) {
    Logger::Debug(L"Not sinking; Exiting UninitializeContext...");
    return S_OK;
  }
  HRESULT hr = E_FAIL;
  try {
    if (m_GlobeDisplay) {
      IUnknownPtr display(m_GlobeDisplay.GetInterfacePtr());
      hr = AtlUnadvise(display, IID_IGlobeDisplayEvents, m_GlobeCookie);
      // After a failed disconnect the flag stays set, so a later call tries again with the same
      // cookie.
      if (hr == S_OK) m_Sinking = false;
    }
  } catch (...) {
    Fail(kSource, __LINE__);
    return hr;
  }
  Logger::Debug(L"Exiting UninitializeContext...");
  return hr;
}

// Switches

STDMETHODIMP SceneManager3D::get_BaseExaggeration(double* Exaggeration) {
  Logger::Debug(L"Entering get_BaseExaggeration...");
  if (!Exaggeration) return E_POINTER;
  *Exaggeration = m_BaseExaggeration;
  Logger::Debug(L"Exiting get_BaseExaggeration...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::put_BaseExaggeration(double Exaggeration) {
  Logger::Debug(L"Entering put_BaseExaggeration...");
  // NaN is refused and the former value stays; it would otherwise spread through every place
  // computed with it.
  const bool refused = std::isnan(Exaggeration);
  if (!refused) m_BaseExaggeration = Exaggeration;
  Logger::Debug(L"Exiting put_BaseExaggeration...");
  return refused ? E_FAIL : S_OK;
}

STDMETHODIMP SceneManager3D::get_AutoRefreshGlobe(VARIANT_BOOL* AutoRefreshGlobe) {
  Logger::Debug(L"Entering get_AutoRefreshGlobe...");
  if (!AutoRefreshGlobe) {
    Logger::Debug(L"AutoRefreshGlobe is NULL...");
    return E_POINTER;
  }
  *AutoRefreshGlobe = m_AutoRefreshGlobe ? VARIANT_TRUE : VARIANT_FALSE;
  Logger::Debug(L"Exiting get_AutoRefreshGlobe...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::put_AutoRefreshGlobe(VARIANT_BOOL AutoRefreshGlobe) {
  Logger::Debug(L"Entering put_AutoRefreshGlobe...");
  // Only VARIANT_TRUE, which is -1, switches this on; a caller passing 1 switches it off.
  // ToggleRendering reads its argument the same way.
  m_AutoRefreshGlobe = AutoRefreshGlobe == VARIANT_TRUE;
  Logger::Debug(L"Exiting put_AutoRefreshGlobe...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::ToggleRendering(VARIANT_BOOL OnOff) {
  Logger::Debug(L"Entering ToggleRendering...");
  m_RenderingOn = OnOff == VARIANT_TRUE;
  Logger::Debug(L"Exiting ToggleRendering...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::Refresh() {
  Logger::Debug(L"Entering Refresh...");
  try {
    // A draw event arriving during the rebuild finds rendering off and returns. Rendering is on
    // afterwards on every path, even if ToggleRendering had switched it off before.
    m_RenderingOn = false;
    RebuildAllRenderables();
    m_RenderingOn = true;
    if (m_AutoRefreshGlobe) Refresh3D();
  } catch (...) {
    m_RenderingOn = true;
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting Refresh...");
  return S_OK;
}

void SceneManager3D::Refresh3D() {
  if (m_Viewer) m_Viewer->Redraw(VARIANT_FALSE);
}

// The shared billboard list is made on the first frame of a bound scene, whether or not the globe has layers:
// without it the text of billboard fonts, which calls the list, would not face the viewer.
void SceneManager3D::InitBulloriri() {
  if (Bulloriri::Valid() || !m_GlobeDisplay) return;
  Bulloriri::Initialize();
}

// Draw events

STDMETHODIMP SceneManager3D::BeforeDraw(ISceneViewer* pViewer, VARIANT_BOOL*) {
  Logger::Debug(L"Entering BeforeDraw...");
  if (!m_RenderingOn) {
    Logger::Debug(L"Rendering off; exiting BeforeDraw...");
    return S_OK;
  }
  bool frontFaceKept = false, attributesPushed = false;
  GLint frontFace = GL_CCW;
  try {
    LONG junk = 0;
    m_Junk->get_Count(&junk);
    // Releases the graphics removed since the last drawn frame. RemoveGraphic and UpdateGraphic
    // park them here, so that their last reference need not go while those methods still work with
    // them.
    if (junk > 0) m_Junk->RemoveAll();
    // GL calls do nothing useful without a current context, so the frame is given up before any
    // state is changed.
    if (!wglGetCurrentContext()) {
      Logger::Warning(L"Invalid context - returning...");
      return E_FAIL;
    }
    m_SubsurfaceObserver = false;
    double observer[3] = {0, 0, 0};
    if (CameraObserver(pViewer, observer))
      m_SubsurfaceObserver = static_cast<float>(Vector(observer[0], observer[1], observer[2]).GetLength()) < 1.0f;
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // Selection draws skip all of this, which is why AfterDraw prepares the billboard list itself
    // when selecting.
    if (mode == GL_RENDER) {
      glMatrixMode(GL_MODELVIEW);
      GLint cull = 0;
      glGetIntegerv(GL_CULL_FACE_MODE, &cull);
      glGetIntegerv(GL_FRONT_FACE, &frontFace);
      frontFaceKept = true;
      // Whichever side the host culls, this makes clockwise faces the culled ones: culling front
      // faces with clockwise as front, or back faces with counterclockwise as front.
      if (cull == GL_FRONT) glFrontFace(GL_CW);
      else if (cull == GL_BACK) glFrontFace(GL_CCW);
      InitBulloriri();
      Bulloriri::LoadBillboardDisplayList();
      const ViewEye eye = PassEye(pViewer);
      // The planes of the view with the eye at the origin, for places relative to it.
      glPushMatrix();
      // RenderPass tests places relative to the eye against these planes, so both must share that
      // origin.
      eye.LoadViewAt(eye.Eye());
      m_Frustrum.LoadFrustrum();
      glPopMatrix();
      RenderBillboard::PreRender();
      attributesPushed = true;
      // What lies beyond the surface is drawn first, so the globe comes over it: seen from above
      // those are the subsurface graphics, seen from below the surface ones.
      if (!m_SubsurfaceObserver) RenderSubSurfaceBBs(eye);
      else RenderSurfaceBBs(eye);
      // Cleared before the call, so that an exception thrown by PostRender itself does not make
      // the handler run it a second time. AfterDraw treats its flags in the same way.
      attributesPushed = false;
      RenderBillboard::PostRender();
      if (!m_SubsurfaceObserver) RenderSubSurfaceOthers(eye);
      else RenderSurfaceOthers(eye);
      glFrontFace(frontFace);
    }
  } catch (...) {
    // Leave the GL state as it was found: an unbalanced attribute stack overflows after a few frames.
    if (attributesPushed) RenderBillboard::PostRender();
    if (frontFaceKept) glFrontFace(frontFace);
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting BeforeDraw...");
  return S_OK;
}

// Told as the thread's error information of the frame that succeeds, for the host to read.
void SceneManager3D::TellLabelsGivenWay(size_t count) {
  wchar_t text[160];
  // The longer wording and the 20 digits of the largest 64-bit count fit well within the buffer.
  std::swprintf(text, sizeof text / sizeof *text, L"%zu %ls", count,
                count == 1 ? L"label of a unit gave way to a label it would print over"
                           : L"labels of units gave way to labels they would print over");
  platform::ReportErrorText(L"SceneManager3D", IID_ISceneManager3D, S_OK, text);
}

void SceneManager3D::HoldTexts(const ViewEye& eye) {
  for (const RenderMap* map : {&m_BillboardMap, &m_OtherMap})
    for (IRender* renderable : DrawOrder(*map))
      if (renderable->IsSubsurface() == m_SubsurfaceObserver) renderable->HoldTexts(eye);
}

ViewEye SceneManager3D::PassEye(ISceneViewer* viewer) {
  // The eye found from the modelview matrix is only the fallback; the camera's observer, when
  // there is one, replaces it.
  ViewEye eye = ViewEye::FromModelview();
  if (double observer[3]; CameraObserver(viewer, observer)) eye.SetEye(observer[0], observer[1], observer[2]);
  return eye;
}

// Serves one request left in m_LocationHelpMode: 1 turns a window position into longitude,
// latitude and altitude, 2 goes the other way. The mode is cleared at the end, so a request is
// answered once, but one that throws stays and is tried again in the next frame. Mode 2 needs
// m_LocPoint to be set already.
void SceneManager3D::ConvertLocation() {
  if (m_LocationHelpMode == 1) {
    double x = 0, y = 0, z = 0;
    Corvath::WindowToObject(m_LocX, m_LocY, &x, &y, &z);
    const Geopunctus where = Geopunctus::ConvertFromGL(static_cast<float>(x), static_cast<float>(y),
                                                      static_cast<float>(z), static_cast<float>(m_BaseExaggeration));
    if (!m_LocPoint) platform::ThrowIfFailed(m_LocPoint.CreateInstance(CLSID_Point));
    m_LocPoint->PutCoords(where.GetLon(), where.GetLat());
    m_LocPoint->put_Z(where.GetAltMeters());
  } else if (m_LocationHelpMode == 2) {
    double x = 0, y = 0, z = 0;
    m_LocPoint->QueryCoords(&x, &y);
    m_LocPoint->get_Z(&z);
    if (std::isnan(z)) z = 0;
    // The point holds longitude in x and latitude in y, while Geopunctus takes latitude first.
    const Geopunctus where(static_cast<float>(y), static_cast<float>(x), static_cast<float>(z));
    float gx = 0, gy = 0, gz = 0;
    where.ConvertToGLLocation(&gx, &gy, &gz, 0.0f, static_cast<float>(m_BaseExaggeration));
    long wx = 0, wy = 0;
    Corvath::ObjectToWindow(gx, gy, gz, &wx, &wy);
    m_LocX = wx;
    m_LocY = wy;
  }
  m_LocationHelpMode = 0;
}

STDMETHODIMP SceneManager3D::AfterDraw(ISceneViewer* pViewer) {
  Logger::Debug(L"Entering AfterDraw...");
  if (!m_RenderingOn) {
    Logger::Debug(L"Rendering off; exiting AfterDraw...");
    return S_OK;
  }
  bool projectionPushed = false, frontFaceKept = false, attributesPushed = false;
  GLint frontFace = GL_CCW;
  try {
    if (!wglGetCurrentContext()) {
      Logger::Warning(L"Invalid context - returning...");
      return E_FAIL;
    }
    if (m_LocationHelpMode != 0) ConvertLocation();
    bool draw = true;
    if (m_Selecting) {
      GLint view[4];
      GLdouble project[16];
      glGetIntegerv(GL_VIEWPORT, view);
      // The projection is saved because the pick matrix has to stand in front of it: identity,
      // then pick, then the host's projection. That narrows the view to the box of m_Dx by m_Dy
      // around the cursor.
      glGetDoublev(GL_PROJECTION_MATRIX, project);
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      projectionPushed = true;
      glLoadIdentity();
      // Window y counts from the top and GL's from the bottom: in a viewport 600 high, y 100
      // becomes 500.
      gluPickMatrix(static_cast<GLdouble>(m_X), static_cast<GLdouble>(view[3] - m_Y), static_cast<GLdouble>(m_Dx),
                    static_cast<GLdouble>(m_Dy), view);
      glMultMatrixd(project);
      glInitNames();
      // glLoadName replaces the top of the name stack and is an error on an empty one, so one
      // entry is put there for the renderables to overwrite.
      glPushName(0);
      glMatrixMode(GL_MODELVIEW);
      InitBulloriri();
      Bulloriri::LoadBillboardDisplayList();
    } else {
      GLint mode = 0;
      glGetIntegerv(GL_RENDER_MODE, &mode);
      // A selection draw that was not started here is left alone, so these graphics add no hits to
      // it.
      draw = mode != GL_SELECT;
    }
    if (draw) {
      glMatrixMode(GL_MODELVIEW);
      ViewEye eye = PassEye(pViewer);
      // The units' labels of the frame take room in it, or give way.
      GLint viewport[4] = {0, 0, 0, 0};
      glGetIntegerv(GL_VIEWPORT, viewport);
      LabelRoom room(viewport[2], viewport[3]);
      // The texts claim their room before any renderable draws, so that a label finds it taken
      // whatever the draw order. A selection sets no room, so no label gives way in it.
      if (!m_Selecting) {
        eye.SetLabelRoom(&room);
        HoldTexts(eye);
      }
      GLint cull = 0;
      glGetIntegerv(GL_CULL_FACE_MODE, &cull);
      glGetIntegerv(GL_FRONT_FACE, &frontFace);
      frontFaceKept = true;
      if (cull == GL_FRONT) glFrontFace(GL_CW);
      else if (cull == GL_BACK) glFrontFace(GL_CCW);
      RenderBillboard::PreRender();
      attributesPushed = true;
      // BeforeDraw drew nothing for a selection, so both sides are drawn here; otherwise only the
      // observer's side is left to draw.
      if (m_Selecting) {
        RenderSubSurfaceBBs(eye);
        RenderSurfaceBBs(eye);
      } else if (!m_SubsurfaceObserver) {
        RenderSurfaceBBs(eye);
      } else {
        RenderSubSurfaceBBs(eye);
      }
      if (m_Tracking) m_TrackRect.Render();
      if (m_Sizing) m_SizeRect.Render();
      attributesPushed = false;
      RenderBillboard::PostRender();
      if (m_Selecting) {
        RenderSubSurfaceOthers(eye);
        RenderSurfaceOthers(eye);
      } else if (!m_SubsurfaceObserver) {
        RenderSurfaceOthers(eye);
      } else {
        RenderSubSurfaceOthers(eye);
      }
      frontFaceKept = false;
      glFrontFace(frontFace);
      if (m_Selecting) {
        // Leaving selection mode returns the number of hits, or a negative number when the
        // selection buffer was too small. It has to come after the last renderable.
        m_SelectHits = glRenderMode(GL_RENDER);
        glMatrixMode(GL_PROJECTION);
        projectionPushed = false;
        glPopMatrix();
        m_Selecting = false;
      }
      if (room.GivenWay() > 0) TellLabelsGivenWay(room.GivenWay());
    }
  } catch (...) {
    // Every path restores what it pushed and ends a selection draw it started.
    if (attributesPushed) RenderBillboard::PostRender();
    if (frontFaceKept) glFrontFace(frontFace);
    // The projection is pushed only when selecting, so this flag also tells that selection mode
    // must be ended.
    if (projectionPushed) {
      m_SelectHits = glRenderMode(GL_RENDER);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      m_Selecting = false;
    }
    if (TakeOutOfMemory()) return E_OUTOFMEMORY;
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting AfterDraw...");
  // A frame a drawing operation ran out of memory in is not drawn.
  return TakeOutOfMemory() ? E_OUTOFMEMORY : S_OK;
}

// Draws the renderables of one map that lie on the given side of the surface, in draw order.
// Exceptions end the pass but not the frame: AfterDraw goes on with its next pass, and a memory
// failure noted here reaches the host as its result.
HRESULT SceneManager3D::RenderPass(const ViewEye& eye, RenderMap& map, bool subsurface, bool cull,
                                   const wchar_t* name, const wchar_t* kind) {
  Logger::Debug(L"Entering %ls...", name);
  try {
    const double start = CTiming::GetTickCount();
    int rendered = 0;
    for (IRender* renderable : DrawOrder(map)) {
      if (renderable->IsSubsurface() != subsurface) continue;
      if (cull) {
        double place[3];
        float seen[3];
        renderable->GetGLPlace(place);
        // Taken relative to the eye before the float test, so a place near the viewer keeps its
        // precision.
        eye.Relative(place, seen);
        if (!m_Frustrum.PointInFrustrum(seen[0], seen[1], seen[2])) continue;
      }
      renderable->Render(eye);
      ++rendered;
    }
    if (rendered > 0)
      Logger::Trace(L"%d %ls graphic(s) rendered in %g ms.", rendered, kind,
                    (CTiming::GetTickCount() - start) * 1000.0);
  } catch (const std::bad_alloc&) {
    NoteOutOfMemory();
    return E_OUTOFMEMORY;
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting %ls...", name);
  return S_OK;
}

// Render maps

void SceneManager3D::PlaceInRenderMap(RenderMap& Map, const CComBSTR& UID, IRender* pRenderable) {
  Logger::Debug(L"Entering PlaceInRenderMap...");
  try {
    if (!pRenderable) {
      Logger::Debug(L"pRenderable is NULL...");
    } else {
      IRender*& slot = Map[UID];
      IRender* old = slot;
      slot = pRenderable;
      if (old != pRenderable) {
        // One placed again under its UID keeps the place in the draw order its UID had.
        const auto placed = old ? m_PlacedAt.find(old) : m_PlacedAt.end();
        const uint64_t place = placed != m_PlacedAt.end() ? placed->second : m_NextPlace++;
        // The old address has to leave m_PlacedAt before the delete, as a later renderable could
        // be allocated at the same address and would inherit a wrong place.
        Forget(old);
        m_PlacedAt[pRenderable] = place;
        delete old;
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting PlaceInRenderMap...");
}

// The maps are sorted by UID, but drawing follows the order of placing: if A was placed before B
// and A is then replaced, A still draws first. The sorted list is cached for each map and made
// again only after Forget marked it stale. The reference returned is to that cache, so the maps
// must not change while a caller loops over it.
const std::vector<IRender*>& SceneManager3D::DrawOrder(const RenderMap& map) {
  const int which = &map == &m_BillboardMap ? 0 : 1;
  std::vector<IRender*>& order = m_DrawOrder[which];
  if (!m_DrawOrderStale[which]) return order;
  order.clear();
  // UpdateGraphic can leave null entries in the maps, and these are skipped.
  for (const auto& entry : map)
    if (entry.second) order.push_back(entry.second);
  auto placed = [this](const IRender* renderable) {
    const auto found = m_PlacedAt.find(renderable);
    return found == m_PlacedAt.end() ? UINT64_MAX : found->second;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](const IRender* a, const IRender* b) { return placed(a) < placed(b); });
  m_DrawOrderStale[which] = false;
  return order;
}

// Must be called before a renderable is deleted, as the cached draw orders still point to it. With
// null it only marks the orders stale, which is what a newly placed renderable needs.
void SceneManager3D::Forget(IRender* renderable) {
  if (renderable) m_PlacedAt.erase(renderable);
  for (bool& stale : m_DrawOrderStale) stale = true;
}

void SceneManager3D::EraseRenderable(const CComBSTR& UID) {
  Logger::Debug(L"Entering EraseRenderable...");
  try {
    for (auto [map, found] : {std::pair{&m_BillboardMap, L"Found in m_BillboardMap! Exiting EraseRenderable..."},
                              std::pair{&m_OtherMap, L"Found in m_OtherMap! Exiting EraseRenderable..."}}) {
      for (auto it = map->begin(); it != map->end(); ++it) {
        // Compares the UID held by the renderable, not the map's key, which makes this a linear
        // search. Only a GraphicBase has such a UID; null entries and others are passed over.
        auto* renderable = dynamic_cast<GraphicBase*>(it->second);
        if (!renderable || !scene::SameUID(renderable->GetUID(), UID)) continue;
        Forget(it->second);
        delete it->second;
        map->erase(it);
        Logger::Debug(found);
        // The erase made the iterator invalid, so the loop must not go on.
        return;
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting EraseRenderable...");
}

void SceneManager3D::ClearRenderMaps() {
  Logger::Debug(L"Entering ClearRenderMaps...");
  try {
    for (RenderMap* map : {&m_BillboardMap, &m_OtherMap}) {
      // Each slot is nulled as its renderable is deleted, so an exception halfway leaves no
      // pointer to a deleted object in the map.
      for (auto& entry : *map) delete std::exchange(entry.second, nullptr);
      map->clear();
    }
    m_PlacedAt.clear();
    for (int i = 0; i < 2; ++i) {
      m_DrawOrder[i].clear();
      m_DrawOrderStale[i] = true;
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting ClearRenderMaps...");
}

// Turns the pending graphics into renderables. The pending array is emptied only after all of them
// went through, so after an exception the whole array stays for the next rebuild. The handler does
// not rethrow, so the flag and the lock are released on both paths.
void SceneManager3D::RebuildAllRenderables() {
  Logger::Debug(L"Entering RebuildAllRenderables...");
  m_Critical.Lock();
  m_AmRefreshing = true;
  try {
    LONG count = 0;
    m_PendingGraphics->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      m_PendingGraphics->get_Element(i, &element);
      IGraphic3DPtr graphic(element);
      if (graphic) ProcessGraphic(graphic, true);
    }
    m_PendingGraphics->RemoveAll();
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  m_AmRefreshing = false;
  m_Critical.Unlock();
  Logger::Debug(L"Exiting RebuildAllRenderables...");
}

// Adding, removing, clearing, updating

STDMETHODIMP SceneManager3D::AddGraphic(IGraphic3D* pGraphic) {
  Logger::Debug(L"Entering AddGraphic...");
  try {
    // Only queued: the graphic is not drawn until Refresh processes the pending array.
    m_PendingGraphics->Add(pGraphic);
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting AddGraphic...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::RemoveGraphic(IGraphic3D* pGraphic) {
  Logger::Debug(L"Entering RemoveGraphic...");
  if (!pGraphic) return E_POINTER;
  try {
    IGraphic3DPtr graphic(pGraphic);
    const CComBSTR uid = UIDOf(graphic);
    // The graphic is matched by UID, so another object with the same UID removes the stored one
    // too. It can be in either array, or only in the maps, and each is tried; finding it nowhere
    // still returns S_OK.
    LONG index = GetGraphicIndex(m_ProcessedGraphics, uid);
    if (index != -1) {
      Logger::Trace(L"Removing from processed graphics map...");
      m_Junk->Add(pGraphic);
      m_ProcessedGraphics->Remove(index);
    }
    index = GetGraphicIndex(m_PendingGraphics, uid);
    if (index != -1) {
      Logger::Trace(L"Removing from pending graphics map...");
      m_Junk->Add(pGraphic);
      m_PendingGraphics->Remove(index);
    }
    Logger::Debug(L"Erasing the renderable...");
    EraseRenderable(uid);
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting RemoveGraphic...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::ClearAllGraphics() {
  Logger::Debug(L"Entering ClearAllGraphics...");
  // Every way out below has to unlock by hand, including the exception handler.
  m_Critical.Lock();
  try {
    m_ProcessedGraphics->RemoveAll();
    m_PendingGraphics->RemoveAll();
    m_Junk->RemoveAll();
    ClearRenderMaps();
    if (m_AutoRefreshGlobe) Refresh3D();
  } catch (...) {
    m_Critical.Unlock();
    return Fail(kSource, __LINE__);
  }
  m_Critical.Unlock();
  Logger::Debug(L"Exiting ClearAllGraphics...");
  return S_OK;
}

// Applies the changes the graphic reports through its update level. Location and minor changes go
// to MinorUpdateGraphic, a major change processes the graphic afresh, and any other level leaves
// the renderable as it is. A graphic without a renderable, such as one still pending, gives
// E_FAIL.
STDMETHODIMP SceneManager3D::UpdateGraphic(IGraphic3D* pGraphic) {
  Logger::Debug(L"Entering UpdateGraphic...");
  if (!pGraphic) {
    Logger::Debug(L"pGraphic is NULL...");
    return E_POINTER;
  }
  try {
    IGraphic3DPtr graphic(pGraphic);
    const CComBSTR uid = UIDOf(graphic);
    // The lookup adds a null entry for a UID the map does not hold, so readers of the maps must
    // expect null.
    IRender* renderable = m_BillboardMap[uid];
    if (!renderable) renderable = m_OtherMap[uid];
    if (!renderable) {
      Logger::Debug(L"Exiting UpdateGraphic...");
      return E_FAIL;
    }
    IUpdate3DPtr update(graphic);
    if (update) {
      vexoGLUpdateLevel level = vexoGLUpdateNone;
      update->get_UpdateLevel(&level);
      try {
        if (level == vexoGLUpdateLocation || level == vexoGLUpdateMinor) {
          m_RenderingOn = false;
          MinorUpdateGraphic(graphic, level == vexoGLUpdateLocation);
        } else if (level == vexoGLUpdateMajor) {
          m_RenderingOn = false;
          Logger::Trace(L"Calling IArray::Remove in UpdateGraphic...");
          // Held here because removing the graphic from the processed array may drop a reference
          // before it is processed again.
          m_Junk->Add(pGraphic);
          const LONG index = GetGraphicIndex(m_ProcessedGraphics, uid);
          if (index != -1) m_ProcessedGraphics->Remove(index);
          ProcessGraphic(graphic, true);
        }
      } catch (...) {
        // Rendering comes back on before the outer handler reports the failure; otherwise one
        // failed update would stop all drawing.
        m_RenderingOn = true;
        throw;
      }
      m_RenderingOn = true;
    }
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting UpdateGraphic...");
  return S_OK;
}

// Graphics array and lookup

LONG SceneManager3D::GetGraphicIndex(IArray* pArray, const CComBSTR& UID) {
  Logger::Debug(L"Entering GetGraphicIndex (CComBSTR)...");
  IArrayPtr array(pArray);
  LONG count = 0;
  array->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    IUnknownPtr element;
    array->get_Element(i, &element);
    IGraphic3DPtr graphic(element);
    if (!graphic) continue;
    if (scene::SameUID(UIDOf(graphic), UID)) {
      Logger::Debug(L"Exiting GetGraphicIndex (CComBSTR)...");
      return i;
    }
  }
  Logger::Debug(L"Exiting GetGraphicIndex (CComBSTR)...");
  return -1;
}

LONG SceneManager3D::GetGraphicIndex(IArray* pArray, IGraphic3D* pGraphic) {
  Logger::Debug(L"Entering GetGraphicIndex (IGraphic3D)...");
  return GetGraphicIndex(pArray, UIDOf(IGraphic3DPtr(pGraphic)));
}

STDMETHODIMP SceneManager3D::get_Graphics(IArray** ppGraphics) {
  Logger::Debug(L"Entering get_Graphics...");
  try {
    // The caller gets a new array holding the same graphics, so adding to it or emptying it does
    // not change the scene. Pending graphics are not included.
    IArrayPtr copy;
    platform::ThrowIfFailed(copy.CreateInstance(CLSID_Array));
    LONG count = 0;
    m_ProcessedGraphics->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      m_ProcessedGraphics->get_Element(i, &element);
      copy->Add(element);
    }
    if (!ppGraphics) return E_POINTER;
    *ppGraphics = copy.Detach();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting get_Graphics...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::putref_Graphics(IArray* pGraphics) {
  Logger::Debug(L"Entering putref_Graphics...");
  // Without an array the scene would have no pending array left to add to: refused.
  if (!pGraphics) return E_POINTER;
  try {
    ClearAllGraphics();
    // The caller's array itself becomes the pending array, not a copy, and Refresh empties it once
    // its graphics are processed.
    m_PendingGraphics = pGraphics;
    Refresh();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting putref_Graphics...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::FindGraphic(BSTR GraphicUID, IGraphic3D** ppGraphic) {
  Logger::Debug(L"Entering FindGraphic...");
  try {
    const CComBSTR uid(GraphicUID);
    IGraphic3DPtr found;
    // Processed graphics come first, so they win if a UID is in both arrays. A UID found in
    // neither still returns S_OK with a null graphic, so callers must check the pointer.
    for (IArray* array : {m_ProcessedGraphics.GetInterfacePtr(), m_PendingGraphics.GetInterfacePtr()}) {
      const LONG index = GetGraphicIndex(array, uid);
      if (index == -1) continue;
      IUnknownPtr element;
      array->get_Element(index, &element);
      found = element;
      break;
    }
    if (ppGraphic) *ppGraphic = found.Detach();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting FindGraphic...");
  return S_OK;
}

}  // namespace halvo
