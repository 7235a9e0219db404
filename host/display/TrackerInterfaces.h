// Selection trackers: what the host shows around a selected element (here the handle of a point element).
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"

QUOL_INTERFACE(ISelectionTracker, "7301041E-F6A5-4857-A7C8-5ED689E37245");
struct ISelectionTracker : IUnknown {
  // The tracked geometry, shared with the element (not copied).
  STDMETHOD(get_Geometry)(IGeometry** geometry) PURE;
  STDMETHOD(put_Geometry)(IGeometry* geometry) PURE;
  // A locked element is shown but cannot be moved.
  STDMETHOD(get_Locked)(VARIANT_BOOL* locked) PURE;
  STDMETHOD(put_Locked)(VARIANT_BOOL locked) PURE;
  // Draws the handle on the display, which must be drawing; nothing when there is no geometry.
  STDMETHOD(Draw)(IDisplay* display) PURE;
  // Whether (x, y) in map units lies on the handle, `tolerance` map units around it included.
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) PURE;
};
QUOL_SMARTPTR(ISelectionTracker);
