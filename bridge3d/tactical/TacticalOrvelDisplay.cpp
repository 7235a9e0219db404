// TacticalOrvel as a host display: a layer's drawing pass opens a 3D group for the layer, every symbol and
// geometry is forwarded to the shared GL display, which makes 3D graphics of them in that group, and the
// finished group goes to the scene.
#include <cmath>
#include <string>

#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/helpers/PungereHelfen.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/Automation.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"
#include "typelib/HalvoClassIds.h"

namespace quolddd {

namespace {

// Keeps one drawing pass in m_CurrentLayerGroupGraphic: StartDrawing creates the group and makes
// it the GL display's target, shapes are forwarded while it is open, and FinishDrawing adds it to
// the scene and releases it. Points, lines, polygons and texts go through DrawForwarded;
// multipoints and rectangles are first turned into points or a polygon. Meanwhile NoteLeftOut
// gathers what the GL display reports as dropped, charging it to the graphic NewGraphic stored in
// m_Drawn. Scene rendering is off for the length of the pass, so a StartDrawing needs its
// FinishDrawing.
constexpr wchar_t kTacticalOrvelDisplaySource[] = L"./TacticalOrvelDisplay";
using Lock = CComCritSecLock<CComCriticalSection>;

// Out parameters stay as the caller left them, since the members that end here do nothing but log
// and answer E_NOTIMPL.
HRESULT NotImplemented(const wchar_t* line) {
  Logger::Warning(line);
  return E_NOTIMPL;
}

}  // namespace

// Success comes with a null transformation, so a caller must test the pointer as well as the
// result.
STDMETHODIMP TacticalOrvel::get_DisplayTransformation(IDisplayTransformation** DisplayTransformation) {
  if (!DisplayTransformation) return E_POINTER;
  *DisplayTransformation = nullptr;
  return S_OK;
}

// Accepted and dropped, so a host that sets a transformation before it draws meets no error.
STDMETHODIMP TacticalOrvel::put_DisplayTransformation(IDisplayTransformation*) { return S_OK; }

STDMETHODIMP TacticalOrvel::get_ClipEnvelope(IEnvelope**) { return NotImplemented(L"get_ClipEnvelope not implemented..."); }
STDMETHODIMP TacticalOrvel::get_ClipEnvelopes(ISet**) { return NotImplemented(L"get_ClipEnvelopes not implemented..."); }
STDMETHODIMP TacticalOrvel::get_ClipGeometry(IGeometry**) { return NotImplemented(L"get_ClipGeometry not implemented..."); }
STDMETHODIMP TacticalOrvel::put_ClipGeometry(IGeometry*) { return NotImplemented(L"put_ClipGeometry not implemented..."); }
STDMETHODIMP TacticalOrvel::get_SuppressEvents(VARIANT_BOOL*) {
  return NotImplemented(L"get_SuppressEvents not implemented...");
}
STDMETHODIMP TacticalOrvel::put_SuppressEvents(VARIANT_BOOL) {
  return NotImplemented(L"put_SuppressEvents not implemented...");
}
STDMETHODIMP TacticalOrvel::get_hPalette(OLE_HANDLE*) { return NotImplemented(L"get_hPalette not implemented..."); }
STDMETHODIMP TacticalOrvel::put_hPalette(OLE_HANDLE) { return NotImplemented(L"put_hPalette not implemented..."); }
STDMETHODIMP TacticalOrvel::get_hDC(OLE_HANDLE*) { return NotImplemented(L"get_hDC not yet implemented.."); }
STDMETHODIMP TacticalOrvel::Progress(LONG) { return NotImplemented(L"Progress not implemented..."); }

// The two illumination members log at trace level, where the members above warn.
STDMETHODIMP TacticalOrvel::get_IlluminationProps(IUnknown**) {
  Logger::Trace(L"get_IlluminationProps not implemented..");
  return E_NOTIMPL;
}

STDMETHODIMP TacticalOrvel::put_IlluminationProps(IUnknown*) {
  Logger::Trace(L"put_IlluminationProps not implemented..");
  return E_NOTIMPL;
}

STDMETHODIMP TacticalOrvel::get_Filter(IDisplayFilter** Filter) {
  Logger::Debug(L"Entering get_Filter...");
  if (!Filter) return E_POINTER;
  *Filter = m_DisplayFilter;
  // The caller gets a reference of its own to release; with no filter set it gets null and S_OK.
  if (*Filter) (*Filter)->AddRef();
  Logger::Debug(L"Exiting get_Filter...");
  return S_OK;
}

STDMETHODIMP TacticalOrvel::putref_Filter(IDisplayFilter* Filter) {
  Logger::Debug(L"Entering putref_Filter...");
  ORVEL_FRAME_BEGIN
  m_DisplayFilter = Filter;
  // The member is set first, so get_Filter can answer even when there is no GL display to pass the
  // filter on to.
  if (CComPtr<IGLDisplay3D> gl = HalvoManager::GetHalvoGLDisplay()) QueryOrRaise<IDisplay>(gl)->putref_Filter(Filter);
  Logger::Debug(L"Exiting putref_Filter...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelDisplaySource)
}

STDMETHODIMP TacticalOrvel::StartDrawing(OLE_HANDLE, SHORT) {
  m_AmDrawing = true;
  // A second StartDrawing while a group is open goes on in that group, and the tally of left-out
  // graphics below is kept rather than cleared.
  if (m_CurrentLayerGroupGraphic) return S_OK;
  m_LeftOut.Release();
  m_Drawn.Release();
  m_LastNamed.Release();
  m_LeftOutNames.clear();
  m_GraphicsLeftOut = 0;
  // A group, its UID or the GL display's target that cannot be set ends the pass before it starts: nothing is
  // kept half made, and E_FAIL tells the caller.
  try {
    CComPtr<IGroupGraphic3D> group(Create<IGroupGraphic3D>(CLSID_GroupGraphic3D));
    Check(group->put_ControlAsGroup(VARIANT_FALSE));
    CComPtr<IGraphic3D> graphic = QueryOrRaise<IGraphic3D>(group);
    // BeforeDraw finds the layer's group in the scene by this UID, the same string that keys the
    // layer's settings.
    Check(graphic->put_UID(CComBSTR(m_LayerIdString.c_str())));
    // Without settings the group keeps the threshold elevation it was created with.
    if (CComPtr<I3DSettings> settings = m_LayerSettings.LookupSettings(m_LayerIdString)) {
      double elevation = 0.0;
      settings->get_DefaultElevationMeters(&elevation);
      graphic->put_ThresholdElevation(elevation);
    }
    // What the GL display draws from here on lands in this group. The member is set afterwards, so
    // a refused target leaves no open group behind.
    if (CComPtr<IGLDisplay3D> gl = HalvoManager::GetHalvoGLDisplay()) Check(gl->putref_DisplayTargetGraphic(group));
    m_CurrentLayerGroupGraphic = group;
    AddLayerToList(m_LayerIdString);
    // Rendering goes off last, after the checked calls, so a pass that fails in one of them leaves
    // the scene rendering.
    if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) scene->ToggleRendering(VARIANT_FALSE);
    return S_OK;
  } catch (...) {
    m_AmDrawing = false;
    return LogException(kTacticalOrvelDisplaySource, __LINE__);
  }
}

STDMETHODIMP TacticalOrvel::FinishDrawing() {
  m_AmDrawing = false;
  // No group is open when StartDrawing failed or was not called, and then there is nothing to hand
  // over.
  if (!m_CurrentLayerGroupGraphic) return S_OK;
  try {
    CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager();
    if (!scene) return S_OK;
    // The group joins the scene and the scene is refreshed while rendering is still off; it comes
    // on again once the layer is complete.
    scene->AddGraphic(QueryOrRaise<IGraphic3D>(m_CurrentLayerGroupGraphic));
    scene->Refresh();
    scene->ToggleRendering(VARIANT_TRUE);
    // With the member empty, the next StartDrawing builds a new group instead of adding to this
    // one.
    m_CurrentLayerGroupGraphic.Release();
    // The pass succeeds; its caller learns from the thread's error information what the display left out, and of
    // which features.
    CComBSTR description;
    // With the description "Markers left out", the names "object id 7" and "object id 9" and a
    // count of 5, the text becomes "Markers left out: object id 7, object id 9, ...". The dots
    // appear when the count exceeds the names, because of the limit in NoteLeftOut or because a
    // graphic had nothing to be named by.
    if (m_LeftOut && !m_LeftOutNames.empty() && SUCCEEDED(m_LeftOut->GetDescription(&description))) {
      std::wstring text = std::wstring(description.View()) + L":";
      for (size_t i = 0; i < m_LeftOutNames.size(); ++i) text += (i ? L", " : L" ") + m_LeftOutNames[i];
      if (m_GraphicsLeftOut > m_LeftOutNames.size()) text += L", ...";
      // The code is S_OK because nothing failed; the source IID_IGLDisplay3D is the same mark by
      // which DrawForwarded knows the display's own reports.
      platform::ReportErrorText(L"GLDisplay3D", IID_IGLDisplay3D, S_OK, text.c_str());
    } else if (m_LeftOut) {
      // No graphic could be named, so the display's error object goes back to the thread as it
      // came; GetErrorInfo in DrawForwarded had taken it off.
      SetErrorInfo(0, m_LeftOut);
    }
    m_LeftOut.Release();
    m_Drawn.Release();
    m_LastNamed.Release();
    return S_OK;
  } catch (...) {
    return LogException(kTacticalOrvelDisplaySource, __LINE__);
  }
}

// Common path of DrawPoint, DrawPolyline, DrawPolygon and DrawText. The lock may already be held
// by this thread, as when DrawMultipoint calls DrawPoint; a Windows critical section lets its
// owner enter again.
HRESULT TacticalOrvel::DrawForwarded(Forward kind, IGeometry* geometry, BSTR text) {
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  CComPtr<IGLDisplay3D> gl = HalvoManager::GetHalvoGLDisplay();
  if (!gl) return S_OK;
  // Settings are read for every shape, so a changed elevation takes effect from the next shape on.
  CComPtr<I3DSettings> settings = m_LayerSettings.LookupSettings(m_LayerIdString);
  if (settings) {
    double elevation = 0.0;
    settings->get_DefaultElevationMeters(&elevation);
    gl->put_ThresholdElevation(elevation);
    // Needs the group that StartDrawing opened.
    QueryOrRaise<IGraphic3D>(m_CurrentLayerGroupGraphic)->put_ThresholdElevation(elevation);
  }
  // A layer whose labels are off hands its texts to no one.
  VARIANT_BOOL labels = VARIANT_TRUE;
  // Other kinds skip the question and are drawn whatever the label setting; a text in a layer
  // without settings is drawn too.
  if (kind == Forward::Text && settings) settings->get_EnableModifiers(&labels);
  if (labels == VARIANT_FALSE) return S_OK;
  CComPtr<IDisplay> display = QueryOrRaise<IDisplay>(gl);
  switch (kind) {
    case Forward::Point: display->DrawPoint(geometry); break;
    case Forward::Polyline:
    case Forward::Polygon: {
      // The display tells what it left out (markers beyond its limit) by error information of a call that
      // succeeds, each time with all the layer lost so far.
      SetErrorInfo(0, nullptr);
      const HRESULT hr = kind == Forward::Polyline ? display->DrawPolyline(geometry) : display->DrawPolygon(geometry);
      CComPtr<IErrorInfo> told;
      GUID source{};
      // GetErrorInfo answers S_FALSE when there is nothing, hence the test for S_OK. It also takes
      // the object off the thread, so the report is kept in m_LeftOut until FinishDrawing. Reports
      // from other sources are ignored.
      if (SUCCEEDED(hr) && GetErrorInfo(0, &told) == S_OK && told && SUCCEEDED(told->GetGUID(&source)) &&
          source == IID_IGLDisplay3D)
        NoteLeftOut(told);
      break;
    }
    case Forward::Text: {
      // The text is drawn with callouts off; the setting is read beforehand so that it can be put
      // back for later drawing.
      VARIANT_BOOL callouts = VARIANT_FALSE;
      gl->get_EnableCallouts(&callouts);
      gl->put_EnableCallouts(VARIANT_FALSE);
      display->DrawText(geometry, text);
      gl->put_EnableCallouts(callouts);
      break;
    }
  }
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelDisplaySource)
}

void TacticalOrvel::NoteLeftOut(IErrorInfo* told) {
  // The display tells all the layer lost so far: a new text is a new loss, of the graphic being drawn.
  CComBSTR now, before;
  told->GetDescription(&now);
  // Must be read before m_LeftOut is replaced. With no earlier report it stays empty, so the first
  // text with any content counts as a new loss.
  if (m_LeftOut) m_LeftOut->GetDescription(&before);
  m_LeftOut = told;
  // The newest report is kept in either case. Nothing is counted when the text is unchanged, when
  // no graphic is known, or when the graphic was the last one counted, so a graphic losing markers
  // in several shapes in a row counts once.
  if (std::wstring(now.View()) == std::wstring(before.View()) || !m_Drawn ||
      platform::IsSameObject(m_Drawn, m_LastNamed))
    return;
  m_LastNamed = m_Drawn;
  // Graphics past the limit are still counted but not named, which is how FinishDrawing knows to
  // add the dots.
  if (++m_GraphicsLeftOut > kNamedLeftOut) return;
  std::wstring name;
  if (CComPtr<IFeature> feature = LookupAddFeatureFromGraphic(m_Drawn)) {
    LONG oid = 0;
    feature->get_OID(&oid);
    name = L"object id " + std::to_wstring(oid);
  }
  CComBSTR symbol;
  m_Drawn->get_SymbolID(&symbol);
  // Object id 12 with symbol "ABC" gives: object id 12 ("ABC"). Without a feature the bracketed
  // symbol stands alone.
  if (symbol.Length() > 0) name += (name.empty() ? L"(\"" : L" (\"") + std::wstring(symbol.View()) + L"\")";
  if (!name.empty()) m_LeftOutNames.push_back(name);
}

STDMETHODIMP TacticalOrvel::DrawPoint(IGeometry* Point) {
  Logger::Debug(L"Entering DrawPoint...");
  const HRESULT hr = DrawForwarded(Forward::Point, Point, nullptr);
  Logger::Debug(L"Exiting DrawPoint...");
  return hr;
}

STDMETHODIMP TacticalOrvel::DrawPolyline(IGeometry* polyline) {
  Logger::Debug(L"Entering DrawPolyline...");
  const HRESULT hr = DrawForwarded(Forward::Polyline, polyline, nullptr);
  Logger::Debug(L"Exiting DrawPolyline...");
  return hr;
}

STDMETHODIMP TacticalOrvel::DrawPolygon(IGeometry* polygon) {
  Logger::Debug(L"Entering DrawPolygon...");
  const HRESULT hr = DrawForwarded(Forward::Polygon, polygon, nullptr);
  Logger::Debug(L"Exiting DrawPolygon...");
  return hr;
}

STDMETHODIMP TacticalOrvel::DrawText(IGeometry* shape, BSTR Text) {
  Logger::Debug(L"Entering DrawText...");
  const HRESULT hr = DrawForwarded(Forward::Text, shape, Text);
  Logger::Debug(L"Exiting DrawText...");
  return hr;
}

STDMETHODIMP TacticalOrvel::DrawMultipoint(IGeometry* multipoint) {
  Logger::Debug(L"Entering DrawMultipoint...");
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  CComPtr<IGeometry> geographic = PungereHelfen::Proselytize(multipoint);
  if (CComPtr<IPointCollection> points = QueryOrNull<IPointCollection>(geographic)) {
    LONG count = 0;
    points->get_PointCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IPoint> point;
      // A point that cannot be fetched is passed over and the rest are drawn.
      if (SUCCEEDED(points->get_Point(i, &point)) && point) DrawPoint(CComQIPtr<IGeometry>(point));
    }
  }
  Logger::Debug(L"Exiting DrawMultipoint...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelDisplaySource)
}

STDMETHODIMP TacticalOrvel::DrawRectangle(IEnvelope* rectangle) {
  Logger::Debug(L"Entering DrawRectangle...");
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  if (rectangle) {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0, zmax = 0;
    rectangle->QueryCoords(&xmin, &ymin, &xmax, &ymax);
    rectangle->get_ZMax(&zmax);
    // An envelope without a z value can give NaN here, which would otherwise go into all four
    // corners.
    if (std::isnan(zmax)) zmax = 0.0;
    CComPtr<IPointCollection> polygon(Create<IPointCollection>(CLSID_Polygon));
    // Top left, bottom left, bottom right, top right: x from 0 to 10 and y from 0 to 5 give (0,5),
    // (0,0), (10,0), (10,5). All lie at the envelope's highest z, so the polygon is flat.
    const double corners[4][2] = {{xmin, ymax}, {xmin, ymin}, {xmax, ymin}, {xmax, ymax}};
    for (const auto& corner : corners) {
      CComPtr<IPoint> point(Create<IPoint>(CLSID_Point));
      point->PutCoords(corner[0], corner[1]);
      point->put_Z(zmax);
      polygon->AddPoint(point);
    }
    CComPtr<IGeometry> geometry = PungereHelfen::Proselytize(QueryOrRaise<IGeometry>(polygon));
    // Going through DrawPolygon gives the rectangle the same elevation handling and left-out
    // reports as any polygon.
    DrawPolygon(geometry);
  }
  Logger::Debug(L"Exiting DrawRectangle...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelDisplaySource)
}

// The symbol is handed on and not kept here, so it has to be set before the shapes it is meant
// for; without a GL display it is dropped.
STDMETHODIMP TacticalOrvel::SetSymbol(ISymbol* sym) {
  Logger::Debug(L"Entering SetSymbol...");
  ORVEL_FRAME_BEGIN
  if (CComPtr<IGLDisplay3D> gl = HalvoManager::GetHalvoGLDisplay()) QueryOrRaise<IDisplay>(gl)->SetSymbol(sym);
  Logger::Debug(L"Exiting SetSymbol...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelDisplaySource)
}

}  // namespace quolddd
