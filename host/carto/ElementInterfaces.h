// Graphic elements of the host: objects with a geometry that draw themselves on a display, report their bounds
// and outline, and are hit-tested, selected and locked.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "host/display/TrackerInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

QUOL_INTERFACE(IElement, "4D2D263C-4489-4ED0-A6FA-0C513F2B578A");
struct IElement : IUnknown {
  STDMETHOD(get_Geometry)(IGeometry** geometry) PURE;
  STDMETHOD(put_Geometry)(IGeometry* geometry) PURE;
  // Fills `bounds` with the extent the element covers when drawn on the display.
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope* bounds) PURE;
  // Fills `outline` with the element's outline on the display.
  STDMETHOD(QueryOutline)(IDisplay* display, IPolygon* outline) PURE;
  STDMETHOD(get_SelectionTracker)(ISelectionTracker** tracker) PURE;
  // Map coordinates and a tolerance in map units.
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) PURE;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) PURE;
  // Prepares the element to be drawn on the display.
  STDMETHOD(Activate)(IDisplay* display) PURE;
  STDMETHOD(Deactivate)() PURE;
  STDMETHOD(get_Locked)(VARIANT_BOOL* locked) PURE;
  STDMETHOD(put_Locked)(VARIANT_BOOL locked) PURE;
};
QUOL_SMARTPTR(IElement);
