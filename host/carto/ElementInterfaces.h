// Graphic elements of the host: objects with a geometry that draw themselves on a display, report their bounds
// and outline, and are hit-tested, selected and locked.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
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

struct ISpatialReference;

// An element placed in map coordinates: its spatial reference is that of its geometry.
QUOL_INTERFACE(IGraphicElement, "0C7A5C1E-7D4E-4C59-9E0A-2F6B8C3D1A47");
struct IGraphicElement : IUnknown {
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) PURE;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) PURE;
};
QUOL_SMARTPTR(IGraphicElement);

// Walks a list of elements, each handed out itself (not a copy). Next gives S_FALSE and null after the last.
QUOL_INTERFACE(IEnumElement, "6E2B1F58-3A0C-4B7E-8D91-55C4A9E03B12");
struct IEnumElement : IUnknown {
  STDMETHOD(Next)(IElement** element) PURE;
  STDMETHOD(Reset)() PURE;
};
QUOL_SMARTPTR(IEnumElement);

// The members of a group element. Members are held by reference, in the order they were added.
QUOL_INTERFACE(IGroupElement, "A3D6E0F1-5B27-4C8A-9F13-7E4D2C6B8A90");
struct IGroupElement : IUnknown {
  // A new enumeration over the members as they are now.
  STDMETHOD(get_Elements)(IEnumElement** elements) PURE;
  // Replaces the members with those of the enumeration (from its start); null empties the group.
  STDMETHOD(putref_Elements)(IEnumElement* elements) PURE;
  STDMETHOD(get_ElementCount)(LONG* count) PURE;
  // E_INVALIDARG for an index outside the list.
  STDMETHOD(get_Element)(LONG index, IElement** element) PURE;
  STDMETHOD(AddElement)(IElement* element) PURE;
  // Removes the member (by identity); S_FALSE when it is not one.
  STDMETHOD(DeleteElement)(IElement* element) PURE;
  STDMETHOD(ClearElements)() PURE;
};
QUOL_SMARTPTR(IGroupElement);

QUOL_INTERFACE(IGroupElement2, "4F8C2D71-0E96-4B3A-A5D8-93B1E7F2C604");
struct IGroupElement2 : IGroupElement {
  // Lets the group take its members' changed geometries into account (its extent is recomputed).
  STDMETHOD(Refresh)() PURE;
};
QUOL_SMARTPTR(IGroupElement2);

// An element that draws a marker symbol at its point.
QUOL_INTERFACE(IMarkerElement, "B1E94A3C-62F0-4D7B-8C25-0A9F3E6D1B78");
struct IMarkerElement : IUnknown {
  // The stored symbol itself.
  STDMETHOD(get_Symbol)(IMarkerSymbol** symbol) PURE;
  // Stores a copy of the symbol (the symbol already held is kept as it is); null is refused with E_POINTER.
  STDMETHOD(put_Symbol)(IMarkerSymbol* symbol) PURE;
};
QUOL_SMARTPTR(IMarkerElement);

// An ordered list of graphic elements held by reference; XML type "ArrayOfGraphicElement".
QUOL_INTERFACE(IGraphicElements, "D7A05B96-1C3E-4F28-B6E4-2A8D0C95F731");
struct IGraphicElements : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  // E_INVALIDARG for an index outside the list.
  STDMETHOD(get_Element)(LONG index, IGraphicElement** element) PURE;
  STDMETHOD(Add)(IGraphicElement* element) PURE;
  STDMETHOD(Remove)(LONG index) PURE;
  STDMETHOD(RemoveAll)() PURE;
};
QUOL_SMARTPTR(IGraphicElements);
