/*
 * Decides whether two display items belong together by the straight-line distance between their
 * locations. Both Evaluate overloads go through Near, which gets each location from LocationOf and
 * compares the distance with the one Make stored. get_Reach gives out that same distance, so a
 * change to the test in Near has to keep the two in agreement.
 */
#include "apps/quolmap/ProximityRule.h"

#include <cmath>

#include "host/geometry/HostGeometry.h"
#include "platform/Bstr.h"
#include "typelib/GraphicInterfaces.h"

namespace quolmap {
namespace proximityrule {

// The location of a graphic or stack (its point) or of a leader (the start of its line); false without one.
// Read in place where the graphic offers it, else from a copy of its geometry.
bool LocationOf(IUnknown* item, double* x, double* y) {
  // An item with this interface is judged by it alone: any result but S_OK, S_FALSE included,
  // means no location, and the geometry is not tried.
  if (CComQIPtr<IGroupLocation> location{item}) return location->QueryLocation(x, y) == S_OK;
  CComQIPtr<ICachedGraphic> graphic(item);
  CComPtr<IGeometry> geometry;
  if (!graphic || FAILED(graphic->get_Geometry(&geometry)) || !geometry) return false;
  CComPtr<IPoint> point;
  if (CComQIPtr<ICurve> curve{geometry}) {
    curve->get_FromPoint(&point);
  } else {
    // A geometry that is neither curve nor point leaves `point` null, and the function returns
    // false.
    point = CComQIPtr<IPoint>(geometry);
  }
  return point && SUCCEEDED(point->QueryCoords(x, y));
}

}  // namespace proximityrule

CComPtr<IUnknown> ProximityRule::Make(double distance) {
  CComObject<ProximityRule>* made = nullptr;
  if (FAILED(CComObject<ProximityRule>::CreateInstance(&made))) return {};
  made->m_distance = distance;
  // CreateInstance hands over an object with no references yet; the returned pointer takes the
  // first. The cast picks one of several IUnknown bases, which would otherwise be ambiguous.
  return CComPtr<IUnknown>(static_cast<IStackingRule*>(made));
}

VARIANT_BOOL ProximityRule::Near(IUnknown* candidate, IUnknown* other) const {
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (!proximityrule::LocationOf(candidate, &ax, &ay) || !proximityrule::LocationOf(other, &bx, &by))
    return VARIANT_FALSE;
  // The limit itself counts as near: offsets of 3 and 4 give 5, accepted at a distance of 5.
  return std::hypot(ax - bx, ay - by) <= m_distance ? VARIANT_TRUE : VARIANT_FALSE;
}

STDMETHODIMP ProximityRule::Evaluate(IDisplayList*, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) {
  if (!accept) return E_POINTER;
  *accept = Near(candidate, other);
  return S_OK;
}

STDMETHODIMP ProximityRule::Evaluate(IDisplayList*, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) {
  if (!accept) return E_POINTER;
  *accept = Near(candidate, other);
  return S_OK;
}

// By COM convention the caller owns the returned string and frees it.
STDMETHODIMP ProximityRule::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(L"Proximity");
  return S_OK;
}

STDMETHODIMP ProximityRule::get_Description(BSTR* description) {
  if (!description) return E_POINTER;
  *description = SysAllocString(L"Groups symbols whose locations lie close together.");
  return S_OK;
}

STDMETHODIMP ProximityRule::get_IsOn(VARIANT_BOOL* isOn) {
  if (!isOn) return E_POINTER;
  *isOn = m_isOn;
  return S_OK;
}

STDMETHODIMP ProximityRule::get_Reach(double* reach) {
  if (!reach) return E_POINTER;
  *reach = m_distance;
  return S_OK;
}

// The flag is only stored for get_IsOn; Evaluate answers the same either way.
STDMETHODIMP ProximityRule::put_IsOn(VARIANT_BOOL isOn) {
  m_isOn = isOn;
  return S_OK;
}

}  // namespace quolmap
