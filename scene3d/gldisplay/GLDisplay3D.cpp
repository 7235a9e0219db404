/*
 * Keeps the drawing settings of a 3D display and passes scene work on to a scene manager it
 * creates itself. InitializeContext ties the scene to a globe display and fetches the active
 * viewer. That viewer then supplies the visible extent, from which the scale ratio, the marker
 * scale and the chord length for curves are worked out. The property methods share a few templates
 * that do the logging and the null and range checks. The COM methods that call the scene or viewer
 * catch exceptions at their edge, while the internal helpers let them pass to their caller.
 */
#include "scene3d/gldisplay/GLDisplay3D.h"

#include <cmath>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/ExtrusionGeometry.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {

constexpr wchar_t kDisplaySource[] = L"./GLDisplay3D";

// For plain values only: it copies without taking a reference, so interface pointers have to go
// through GetObjectMember.
template <class T>
HRESULT GetMember(const wchar_t* name, const T& member, T* out) {
  Logger::Debug(L"Entering get_%ls...", name);
  if (!out) return E_POINTER;
  *out = member;
  Logger::Debug(L"Exiting get_%ls...", name);
  return S_OK;
}

// A refused value leaves the member as it was (E_FAIL); the entry and exit lines are written either way.
template <class T>
HRESULT PutMemberIf(const wchar_t* name, T& member, T value, bool acceptable) {
  Logger::Debug(L"Entering put_%ls...", name);
  if (acceptable) member = value;
  Logger::Debug(L"Exiting put_%ls...", name);
  return acceptable ? S_OK : E_FAIL;
}

// For properties where any value will do; one with a limited range calls PutMemberIf with its
// test.
template <class T>
HRESULT PutMember(const wchar_t* name, T& member, T value) {
  return PutMemberIf(name, member, value, true);
}

// The caller receives a reference of its own and must release it, hence the AddRef. An unset
// member comes back as null with S_OK.
template <class I>
HRESULT GetObjectMember(const wchar_t* name, const ComSmartPtr<I>& member, I** out) {
  Logger::Debug(L"Entering get_%ls...", name);
  if (!out) return E_POINTER;
  *out = member;
  if (*out) (*out)->AddRef();
  Logger::Debug(L"Exiting get_%ls...", name);
  return S_OK;
}

// Keeps the object itself, not a copy, so later changes the caller makes to it show here too. Null
// is accepted and clears the property.
template <class I>
HRESULT PutObjectMember(const wchar_t* name, ComSmartPtr<I>& member, I* value) {
  Logger::Debug(L"Entering putref_%ls...", name);
  member = value;
  Logger::Debug(L"Exiting putref_%ls...", name);
  return S_OK;
}

}  // namespace

// Runs once after construction and creates the scene that the context, exaggeration and clearing
// methods call, so they depend on it. The manual outline colour starts as black.
HRESULT GLDisplay3D::FinalConstruct() {
  m_Scene.CreateInstance(CLSID_SceneManager3D);
  m_ManualOutlineColor.CreateInstance(CLSID_RgbColor);
  if (m_ManualOutlineColor) {
    m_ManualOutlineColor->put_Red(0);
    m_ManualOutlineColor->put_Green(0);
    m_ManualOutlineColor->put_Blue(0);
  }
  m_CalloutLineSymbol.CreateInstance(CLSID_SimpleLineSymbol);
  return S_OK;
}

// The scene is gone after this, so no method that calls it may follow.
void GLDisplay3D::FinalRelease() {
  m_Scene = nullptr;
  m_ManualOutlineColor = nullptr;
  m_CalloutLineSymbol = nullptr;
  m_DisplayTargetGroup = nullptr;
}

// Does nothing until InitializeContext has found a viewer.
void GLDisplay3D::Refresh3D() {
  if (m_Viewer) m_Viewer->Redraw(VARIANT_FALSE);
}

STDMETHODIMP GLDisplay3D::InitializeContext(IUnknown* pGlobeDisplay) {
  Logger::Debug(L"Entering InitializeContext...");
  HRESULT hr = E_FAIL;
  try {
    // The old binding is undone before the new one is made. A failure here is only logged and does
    // not stop the new binding; with a null display, this result is the one returned.
    hr = UninitializeContext();
    if (hr != S_OK) Logger::Warning(L"Uninitialization failed...");
    m_GlobeDisplay = nullptr;
    m_GlobeDisplay = pGlobeDisplay;
    if (m_GlobeDisplay) {
      hr = m_Scene->InitializeContext(pGlobeDisplay);
      // Cleared first because the call below writes a new pointer straight into the member.
      m_Viewer = nullptr;
      m_GlobeDisplay->get_ActiveViewer(&m_Viewer);
    }
  } catch (...) {
    Fail(kDisplaySource, __LINE__);
    return hr;
  }
  Logger::Debug(L"Exiting InitializeContext...");
  return hr;
}

STDMETHODIMP GLDisplay3D::UninitializeContext() {
  Logger::Debug(L"Entering UninitializeContext...");
  HRESULT hr = E_FAIL;
  try {
    // Unbinds the scene only: the globe display and its viewer stay (binding to none lets go of the display).
    hr = m_Scene->UninitializeContext();
  } catch (...) {
    return Fail(kDisplaySource, __LINE__);
  }
  Logger::Debug(L"Exiting UninitializeContext...");
  return hr;
}

// The exaggeration lives in the scene, not in this object, so both accessors just forward and
// return the scene's result.
STDMETHODIMP GLDisplay3D::get_BaseExaggeration(double* Exaggeration) {
  Logger::Debug(L"Entering get_BaseExaggeration...");
  if (!Exaggeration) return E_POINTER;
  HRESULT hr = E_FAIL;
  try {
    hr = m_Scene->get_BaseExaggeration(Exaggeration);
  } catch (...) {
    return Fail(kDisplaySource, __LINE__);
  }
  Logger::Debug(L"Exiting get_BaseExaggeration...");
  return hr;
}

STDMETHODIMP GLDisplay3D::put_BaseExaggeration(double Exaggeration) {
  Logger::Debug(L"Entering put_BaseExaggeration...");
  HRESULT hr = E_FAIL;
  try {
    hr = m_Scene->put_BaseExaggeration(Exaggeration);
  } catch (...) {
    return Fail(kDisplaySource, __LINE__);
  }
  Logger::Debug(L"Exiting put_BaseExaggeration...");
  return hr;
}

STDMETHODIMP GLDisplay3D::ClearDisplayContents() {
  Logger::Debug(L"Entering ClearDisplayContents...");
  HRESULT hr = E_FAIL;
  try {
    // Restarted before the clearing, so this happens even when the scene then reports a failure.
    RestartBudgets();
    hr = m_Scene->ClearAllGraphics();
  } catch (...) {
    return Fail(kDisplaySource, __LINE__);
  }
  Logger::Debug(L"Exiting ClearDisplayContents...");
  return hr;
}

// The ratio grows in step with the visible height in degrees: 10 degrees give 4140530.88. Without
// a viewer or a globe camera it stays 0 and the call still returns S_OK, so 0 means unknown.
STDMETHODIMP GLDisplay3D::GetGlobeScaleRatio(double* ScaleRatio) {
  Logger::Debug(L"Entering GetGlobeScaleRatio...");
  if (!ScaleRatio) return E_POINTER;
  *ScaleRatio = 0.0;
  try {
    if (IEnvelopePtr extent = VisibleExtent(); extent) {
      double height = 0;
      extent->get_Height(&height);
      *ScaleRatio = 414053.088 * height;
    }
  } catch (...) {
    return Fail(kDisplaySource, __LINE__);
  }
  Logger::Debug(L"Exiting GetGlobeScaleRatio...");
  return S_OK;
}

// Returns a new envelope in geographic degrees, or null when there is no viewer or its camera
// offers no globe view. It throws if the envelope cannot be created, so a COM method has to call
// it inside a try block.
IEnvelopePtr GLDisplay3D::VisibleExtent() {
  if (!m_Viewer) return nullptr;
  ICameraPtr camera;
  m_Viewer->get_Camera(&camera);
  IGlobeViewUtilPtr util(camera);
  if (!util) return nullptr;
  IEnvelopePtr extent;
  platform::ThrowIfFailed(extent.CreateInstance(CLSID_Envelope));
  util->QueryVisibleGeographicExtent(extent);
  return extent;
}

// Works out how many degrees of latitude one typographic point covers on the screen. A visible
// height of 7.2 degrees over 960 pixels is 0.0075 a pixel, and 96/72 of that is 0.01 a point. Use
// the outputs only after true: the view may already be filled in when the answer is false.
bool GLDisplay3D::MarkerScale(double* degreesPerPoint, LineMarkers::Extent* view) {
  IEnvelopePtr extent = VisibleExtent();
  IGlobeFramePtr frame(m_Viewer);
  // Starts as true, and a failed query counts as empty too, so an unread extent is never measured.
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (!extent || !frame || FAILED(IGeometryPtr(extent)->get_IsEmpty(&empty)) || empty) return false;
  LONG pixels = 0;
  frame->get_FrameHeight(&pixels);
  extent->QueryCoords(&view->xMin, &view->yMin, &view->xMax, &view->yMax);
  const double height = view->yMax - view->yMin;
  // Written as a negation so that a NaN height is refused along with zero and negative ones.
  if (pixels < 1 || !(height > 0)) return false;
  // The screen's points: 96 pixels to the inch.
  *degreesPerPoint = height / pixels * 96.0 / 72.0;
  return true;
}

IGeometryPtr GLDisplay3D::CurvesInViewSteps(IGeometry* part) {
  // A curve's chords are this many pixels long on the screen, at least this many and at most this many a curve.
  constexpr double kChordPixels = 3, kFewestChords = 8, kMostChords = 360;
  double degreesPerPoint = 0;
  LineMarkers::Extent view{};
  // The curve test comes first, so a straight part comes back as it is without asking the camera.
  // A curved part also comes back unchanged when the view has no usable scale.
  if (!extrusion::HasCurvedSegment(part) || !MarkerScale(&degreesPerPoint, &view)) return part;
  // The factor 72/96 turns degrees per point back into degrees per pixel: 0.01 becomes 0.0075, and
  // three pixels make a longest chord of 0.0225 degrees. That length is in degrees, so the part
  // must be in geographic coordinates.
  return IGeometryPtr(
      extrusion::CurvesInSteps(part, kChordPixels * degreesPerPoint * 72.0 / 96.0, kFewestChords, kMostChords).p);
}

// The setters from here on only store the value; none of them redraws the globe.
STDMETHODIMP GLDisplay3D::get_EnableExtrusion(VARIANT_BOOL* value) { return GetMember(L"EnableExtrusion", m_EnableExtrusion, value); }
STDMETHODIMP GLDisplay3D::put_EnableExtrusion(VARIANT_BOOL value) { return PutMember(L"EnableExtrusion", m_EnableExtrusion, value); }
STDMETHODIMP GLDisplay3D::get_EnableOutlining(VARIANT_BOOL* value) { return GetMember(L"EnableOutlining", m_EnableOutlining, value); }
STDMETHODIMP GLDisplay3D::put_EnableOutlining(VARIANT_BOOL value) { return PutMember(L"EnableOutlining", m_EnableOutlining, value); }
STDMETHODIMP GLDisplay3D::get_OutlineColorOption(vexoGLDisplayOutlineColorOption* value) {
  return GetMember(L"OutlineColorOption", m_DisplayOutlineColorOption, value);
}
STDMETHODIMP GLDisplay3D::put_OutlineColorOption(vexoGLDisplayOutlineColorOption value) {
  return PutMember(L"OutlineColorOption", m_DisplayOutlineColorOption, value);
}
// Hands out the stored colour object itself, so changing its channels changes this display's
// outline colour without a put.
STDMETHODIMP GLDisplay3D::get_ManualOutlineColor(IRgbColor** value) {
  return GetObjectMember(L"ManualOutlineColor", m_ManualOutlineColor, value);
}
STDMETHODIMP GLDisplay3D::putref_ManualOutlineColor(IRgbColor* value) {
  return PutObjectMember(L"ManualOutlineColor", m_ManualOutlineColor, value);
}
STDMETHODIMP GLDisplay3D::get_PointOption(vexoGLDisplayPointOption* value) { return GetMember(L"PointOption", m_DisplayPointOption, value); }
STDMETHODIMP GLDisplay3D::put_PointOption(vexoGLDisplayPointOption value) { return PutMember(L"PointOption", m_DisplayPointOption, value); }
STDMETHODIMP GLDisplay3D::get_TextOption(vexoGLDisplayTextOption* value) { return GetMember(L"TextOption", m_DisplayTextOption, value); }
STDMETHODIMP GLDisplay3D::put_TextOption(vexoGLDisplayTextOption value) { return PutMember(L"TextOption", m_DisplayTextOption, value); }
STDMETHODIMP GLDisplay3D::get_EnableCallouts(VARIANT_BOOL* value) { return GetMember(L"EnableCallouts", m_EnableCallouts, value); }
STDMETHODIMP GLDisplay3D::put_EnableCallouts(VARIANT_BOOL value) { return PutMember(L"EnableCallouts", m_EnableCallouts, value); }
STDMETHODIMP GLDisplay3D::get_CalloutLineSymbol(ISimpleLineSymbol** value) {
  return GetObjectMember(L"CalloutLineSymbol", m_CalloutLineSymbol, value);
}
STDMETHODIMP GLDisplay3D::putref_CalloutLineSymbol(ISimpleLineSymbol* value) {
  return PutObjectMember(L"CalloutLineSymbol", m_CalloutLineSymbol, value);
}
STDMETHODIMP GLDisplay3D::get_Scene(ISceneManager3D** scene) { return GetObjectMember(L"Scene", m_Scene, scene); }
STDMETHODIMP GLDisplay3D::get_FillOption(vexoGLDisplayFillOption* value) { return GetMember(L"FillOption", m_DisplayFillOption, value); }
STDMETHODIMP GLDisplay3D::put_FillOption(vexoGLDisplayFillOption value) { return PutMember(L"FillOption", m_DisplayFillOption, value); }
STDMETHODIMP GLDisplay3D::get_OutlineTransparency(LONG* value) {
  return GetMember(L"OutlineTransparency", m_OutlineTransparency, value);
}
// Both ends are allowed. A value such as 256 is refused with E_FAIL and the previous one stays.
STDMETHODIMP GLDisplay3D::put_OutlineTransparency(LONG value) {
  return PutMemberIf(L"OutlineTransparency", m_OutlineTransparency, value, value >= 0 && value <= 255);
}
STDMETHODIMP GLDisplay3D::get_DisplayTargetGraphic(IGroupGraphic3D** value) {
  return GetObjectMember(L"DisplayTargetGraphic", m_DisplayTargetGroup, value);
}
STDMETHODIMP GLDisplay3D::putref_DisplayTargetGraphic(IGroupGraphic3D* value) {
  // Happens on every assignment, even when the same group or null is set.
  RestartBudgets();
  return PutObjectMember(L"DisplayTargetGraphic", m_DisplayTargetGroup, value);
}
STDMETHODIMP GLDisplay3D::get_ThresholdElevation(double* value) {
  return GetMember(L"ThresholdElevation", m_ThresholdElevation, value);
}
// NaN is refused because every ordered comparison with it is false, which would make a threshold
// test meaningless. Infinite values are accepted.
STDMETHODIMP GLDisplay3D::put_ThresholdElevation(double value) {
  return PutMemberIf(L"ThresholdElevation", m_ThresholdElevation, value, !std::isnan(value));
}

// This display has no transformation to offer: the caller gets null with S_OK and must test the
// pointer, not the result. A null argument is tolerated here, unlike in the other getters.
STDMETHODIMP GLDisplay3D::get_DisplayTransformation(IDisplayTransformation** transformation) {
  if (transformation) *transformation = nullptr;
  return S_OK;
}

STDMETHODIMP GLDisplay3D::get_Filter(IDisplayFilter** filter) {
  if (!filter) return E_POINTER;
  *filter = m_DisplayFilter;
  if (*filter) (*filter)->AddRef();
  return S_OK;
}

STDMETHODIMP GLDisplay3D::putref_Filter(IDisplayFilter* filter) {
  Logger::Debug(L"Entering putref_Filter...");
  try {
    m_DisplayFilter = filter;
    if (ITransparencyDisplayFilterPtr transparency = filter; transparency) {
      // Starts opaque, so a filter that fails to report a value gives a factor of 1.
      SHORT alpha = 255;
      transparency->get_Transparency(&alpha);
      // Scales 0 to 255 onto 0 to 1: 51 becomes 0.2.
      m_FilterAlphaFactor = alpha / 255.0;
    }
  } catch (...) {
    return Fail(kDisplaySource, __LINE__);
  }
  Logger::Debug(L"Exiting putref_Filter...");
  return S_OK;
}

STDMETHODIMP GLDisplay3D::FinishDrawing() {
  Logger::Debug(L"Entering FinishDrawing...");
  try {
    // Starts as false, so a scene that cannot answer causes no redraw. With automatic refresh off,
    // new graphics wait for a redraw from elsewhere.
    VARIANT_BOOL autoRefresh = VARIANT_FALSE;
    m_Scene->get_AutoRefreshGlobe(&autoRefresh);
    if (autoRefresh == VARIANT_TRUE) Refresh3D();
  } catch (...) {
    return Fail(kDisplaySource, __LINE__);
  }
  Logger::Debug(L"Exiting FinishDrawing...");
  return S_OK;
}

}  // namespace halvo
