/*
 * Holds the observer and target of a globe view and answers questions about what that view shows.
 * Every change of either point goes through Place, which validates it and counts real moves in
 * m_moves. The view questions build a GlobeView from the present fields, so they need no refresh
 * after a change. Only the visible extent is cached, keyed by the move count and the frame size.
 */
#include "host/globe/GlobeCamera.h"

#include <cmath>

#include "host/geometry/HostGeometry.h"
#include "host/globe/GlobeClassIds.h"
#include "platform/atl/ComError.h"
#include "platform/ComRuntime.h"

namespace hostglobe {

namespace {

HRESULT CameraError(const wchar_t* text) { return platform::ReportError(CLSID_GlobeDisplay, IID_ICamera, E_INVALIDARG, text); }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The caller's pointer stays null unless the point was made and all three coordinates were set.
// Detach then hands the only reference over to the caller.
HRESULT GlobeCamera::PointOf(Vec3 coordinates, IPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  CComPtr<IPoint> made;
  HRESULT hr = platform::CreateAndRun(CLSID_Point, IID_IPoint, reinterpret_cast<void**>(&made));
  if (SUCCEEDED(hr)) hr = made->PutCoords(coordinates.x, coordinates.y);
  if (SUCCEEDED(hr)) hr = made->put_Z(coordinates.z);
  if (SUCCEEDED(hr)) *point = made.Detach();
  return hr;
}

// Moves one end of the line of sight, with the opposite end passed as other. A refused position
// leaves the camera as it was, and setting the same position again succeeds without counting as a
// move.
HRESULT GlobeCamera::Place(Vec3* placed, Vec3 at, Vec3 other) {
  if (!Finite(at)) return CameraError(L"A camera position is a finite point.");
  // Coinciding ends would leave the line of sight without a direction, which put_ViewingDistance
  // has to normalise.
  if (Length(at - other) < 1e-12) return CameraError(L"The observer and the target of a camera must differ.");
  if (placed->x != at.x || placed->y != at.y || placed->z != at.z) ++m_moves;
  *placed = at;
  return S_OK;
}

STDMETHODIMP GlobeCamera::get_Observer(IPoint** observer) { return PointOf(m_observer, observer); }
STDMETHODIMP GlobeCamera::get_Target(IPoint** target) { return PointOf(m_target, target); }

STDMETHODIMP GlobeCamera::put_Observer(IPoint* observer) {
  if (!observer) return E_POINTER;
  Vec3 at;
  observer->QueryCoords(&at.x, &at.y);
  observer->get_Z(&at.z);
  return Place(&m_observer, at, m_target);
}

STDMETHODIMP GlobeCamera::put_Target(IPoint* target) {
  if (!target) return E_POINTER;
  Vec3 at;
  target->QueryCoords(&at.x, &at.y);
  target->get_Z(&at.z);
  return Place(&m_target, at, m_observer);
}

STDMETHODIMP GlobeCamera::get_ViewFieldAngle(double* degrees) {
  if (!degrees) return E_POINTER;
  *degrees = m_fieldAngle;
  return S_OK;
}

STDMETHODIMP GlobeCamera::put_ViewFieldAngle(double degrees) {
  // Written as a negated range so that NaN is refused too; both bounds are excluded.
  if (!(degrees > 0 && degrees < 180)) return CameraError(L"A view field angle lies between 0 and 180 degrees.");
  if (m_fieldAngle != degrees) ++m_moves;
  m_fieldAngle = degrees;
  return S_OK;
}

// With the observer at (4.5, 0, 0) and the target at (1, 0, 0), global mode answers 4.5, measured
// from the globe's centre, and local mode 3.5, measured from the target.
STDMETHODIMP GlobeCamera::get_ViewingDistance(double* distance) {
  if (!distance) return E_POINTER;
  *distance = m_mode == vexoGlobeCameraOrientationGlobal ? Length(m_observer) : Length(m_observer - m_target);
  return S_OK;
}

// Slides the observer along the present line of sight. The target and the viewing direction stay,
// and Place counts the move.
STDMETHODIMP GlobeCamera::put_ViewingDistance(double distance) {
  if (!(distance > 0) || !std::isfinite(distance)) return CameraError(L"A viewing distance is a positive number.");
  const Vec3 back = Normalized(m_observer - m_target);
  if (m_mode == vexoGlobeCameraOrientationLocal) return Place(&m_observer, m_target + back * distance, m_target);
  // From the centre: the point of the line of sight at that distance from the centre, behind the target.
  const double b = Dot(m_target, back), c = Dot(m_target, m_target) - distance * distance;
  // The larger root of t² + 2bt + c = 0, where |target + back·t| equals the distance. For the
  // target (1, 0, 0), back (1, 0, 0) and distance 3: b = 1, c = -8, the discriminant is 9 and t =
  // 2, which puts the observer at (3, 0, 0).
  const double discriminant = b * b - c;
  if (discriminant < 0) return CameraError(L"The line of sight comes no closer to the centre than that.");
  const double t = -b + std::sqrt(discriminant);
  // For the target (3, 0, 0), the same direction and distance 2, t is -1: the observer would pass
  // through the target and look the other way.
  if (!(t > 0)) return CameraError(L"That distance would put the observer at the target or past it.");
  return Place(&m_observer, m_target + back * t, m_target);
}

STDMETHODIMP GlobeCamera::get_OrientationMode(vexoGlobeCameraOrientationMode* mode) {
  if (!mode) return E_POINTER;
  *mode = m_mode;
  return S_OK;
}

STDMETHODIMP GlobeCamera::put_OrientationMode(vexoGlobeCameraOrientationMode mode) {
  if (mode != vexoGlobeCameraOrientationGlobal && mode != vexoGlobeCameraOrientationLocal)
    return CameraError(L"An orientation mode is global (0) or local (1).");
  // Changes only how the viewing distance is measured. The view stays the same, so no move is
  // counted and the cached extent remains valid.
  m_mode = mode;
  return S_OK;
}

STDMETHODIMP GlobeCamera::SetObserverLatLonAlt(double latitude, double longitude, double altitude) {
  // The negated test refuses NaN as well. Longitude has no range check here.
  if (!(std::abs(latitude) <= 90)) return CameraError(L"A latitude lies between -90 and 90 degrees.");
  // ToGl takes longitude first, the reverse of this method's parameters.
  return Place(&m_observer, ToGl({longitude, latitude, altitude}), m_target);
}

STDMETHODIMP GlobeCamera::SetTargetLatLonAlt(double latitude, double longitude, double altitude) {
  if (!(std::abs(latitude) <= 90)) return CameraError(L"A latitude lies between -90 and 90 degrees.");
  return Place(&m_target, ToGl({longitude, latitude, altitude}), m_observer);
}

STDMETHODIMP GlobeCamera::GetObserverLatLonAlt(double* latitude, double* longitude, double* altitude) {
  if (!latitude || !longitude || !altitude) return E_POINTER;
  Geographic position = ToGeographic(m_observer);
  *latitude = position.latitude;
  *longitude = position.longitude;
  *altitude = position.altitude;
  return S_OK;
}

STDMETHODIMP GlobeCamera::GetTargetLatLonAlt(double* latitude, double* longitude, double* altitude) {
  if (!latitude || !longitude || !altitude) return E_POINTER;
  Geographic position = ToGeographic(m_target);
  *latitude = position.latitude;
  *longitude = position.longitude;
  *altitude = position.altitude;
  return S_OK;
}

STDMETHODIMP GlobeCamera::QueryVisibleGeographicExtent(IEnvelope* extent) {
  if (!extent) return E_POINTER;
  // Judged again only when the camera has moved or the frame has another size. Any new field that
  // affects the view must either raise m_moves or join this key.
  if (!m_judgedExtent || m_judgedExtent->moves != m_moves || m_judgedExtent->width != m_width ||
      m_judgedExtent->height != m_height)
    m_judgedExtent = JudgedExtent{m_moves, m_width, m_height, View().VisibleExtent()};
  const auto [xMin, yMin, xMax, yMax] = m_judgedExtent->extent;
  // A maximum below the minimum marks an extent with nothing in it, which is passed on as an empty
  // envelope.
  if (xMax < xMin) return extent->SetEmpty();
  return extent->PutCoords(xMin, yMin, xMax, yMax);
}

STDMETHODIMP GlobeCamera::GeographicToWindow(double longitude, double latitude, double altitude, LONG* x, LONG* y,
                                             VARIANT_BOOL* visible) {
  if (!x || !y || !visible) return E_POINTER;
  *x = *y = 0;
  *visible = VARIANT_FALSE;
  const GlobeView view = View();
  auto window = view.ToWindow(ToGl({longitude, latitude, altitude}));
  // A point without a window position is no error: the call succeeds with 0, 0 and not visible. A
  // point off the frame still gets its coordinates. They are floored, so -0.5 becomes pixel -1
  // rather than falling into pixel 0.
  if (!window) return S_OK;
  *x = static_cast<LONG>(std::floor((*window)[0]));
  *y = static_cast<LONG>(std::floor((*window)[1]));
  *visible = view.OnFrame((*window)[0], (*window)[1]) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP GlobeCamera::WindowToGeographic(LONG x, LONG y, double* longitude, double* latitude, VARIANT_BOOL* onGlobe) {
  if (!longitude || !latitude || !onGlobe) return E_POINTER;
  *longitude = *latitude = 0;
  *onGlobe = VARIANT_FALSE;
  const GlobeView view = View();
  // The ray goes through the middle of the pixel: pixel 10 covers 10 to 11 and is sampled at 10.5,
  // which GeographicToWindow floors back to 10.
  auto hit = view.SurfaceHit(view.RayThrough(x + 0.5, y + 0.5));
  if (!hit) return S_OK;
  Geographic position = ToGeographic(*hit);
  *longitude = position.longitude;
  *latitude = position.latitude;
  *onGlobe = VARIANT_TRUE;
  return S_OK;
}

}  // namespace hostglobe
