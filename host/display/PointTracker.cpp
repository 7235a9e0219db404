/*
 * Draws and hit-tests the handle of a tracked point. Both paths first take the coordinates through
 * Location, so without a usable point Draw succeeds with nothing drawn and HitTest answers false.
 * The geometry is held by reference, not copied, so a later change to that object shows at the
 * next call.
 */
#include "host/display/PointTracker.h"

#include <cmath>

#include "host/display/SymbolInterfaces.h"
#include "platform/ComRuntime.h"

namespace hostdisplay {

STDMETHODIMP PointTracker::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  return m_geometry.CopyTo(geometry);
}

STDMETHODIMP PointTracker::put_Geometry(IGeometry* geometry) {
  m_geometry = geometry;
  return S_OK;
}

STDMETHODIMP PointTracker::get_Locked(VARIANT_BOOL* locked) {
  if (!locked) return E_POINTER;
  *locked = m_locked;
  return S_OK;
}

STDMETHODIMP PointTracker::put_Locked(VARIANT_BOOL locked) {
  // Any nonzero value is stored as VARIANT_TRUE (-1), so get_Locked returns one of the two
  // standard values.
  m_locked = locked ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

bool PointTracker::Location(double* x, double* y) const {
  CComQIPtr<IPoint> point(m_geometry.p);
  if (!point) return false;
  point->QueryCoords(x, y);
  return std::isfinite(*x) && std::isfinite(*y);
}

STDMETHODIMP PointTracker::Draw(IDisplay* display) {
  if (!display) return E_POINTER;
  double x = 0, y = 0;
  if (!Location(&x, &y)) return S_OK;
  CComPtr<ISimpleMarkerSymbol> handle;
  HRESULT hr = platform::CreateAndRun(CLSID_SimpleMarkerSymbol, IID_ISimpleMarkerSymbol, reinterpret_cast<void**>(&handle));
  CComPtr<IRgbColor> ink, none;
  if (SUCCEEDED(hr)) hr = platform::CreateAndRun(CLSID_RgbColor, IID_IRgbColor, reinterpret_cast<void**>(&ink));
  if (SUCCEEDED(hr)) hr = platform::CreateAndRun(CLSID_RgbColor, IID_IRgbColor, reinterpret_cast<void**>(&none));
  if (FAILED(hr)) return hr;
  ink->put_RGB(m_locked ? RGB(128, 128, 128) : RGB(0, 0, 0));
  // Transparency 0 leaves the fill unseen; only the outline shows.
  none->put_Transparency(0);
  handle->put_Style(vexoSMSSquare);
  handle->put_Size(kHandlePoints);
  handle->put_Color(none);
  handle->put_Outline(VARIANT_TRUE);
  handle->put_OutlineSize(1.0);
  handle->put_OutlineColor(ink);
  display->SetSymbol(CComQIPtr<ISymbol>(handle.p));
  return display->DrawPoint(m_geometry);
}

STDMETHODIMP PointTracker::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) {
  if (!hit) return E_POINTER;
  *hit = VARIANT_FALSE;
  double px = 0, py = 0;
  // The edge counts as a hit and the tolerance's sign is ignored: 3 across and 4 up is a distance
  // of 5, hit with a tolerance of 5 or -5.
  if (Location(&px, &py) && std::hypot(x - px, y - py) <= std::fabs(tolerance)) *hit = VARIANT_TRUE;
  return S_OK;
}

}  // namespace hostdisplay
