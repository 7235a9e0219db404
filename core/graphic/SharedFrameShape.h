// SharedFrameShape: the shape of a symbol's frame (its area and outline, none for a closed frame, with the
// symbol origin at (0, 0)), one for every frame of equal shape: frame components of different function
// codes draw the same frame, their pictures are keyed by its shape rather than by the component, and every
// symbol of the frame draws the shape's one copy, moved to its place.
// Process-wide; a shape lives while a symbol's parts hold it.
#pragma once

#include <memory>

#include "core/graphic/PlainExtent.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

class SharedFrameShape {
 public:
  // The shape of the area (whose extent is `extent`) and outline: one shared already, equal in value, or a
  // new one holding copies of them.
  static std::shared_ptr<SharedFrameShape> Of(IPolygon* area, const PlainExtent& extent, IPolyline* outline);

  // What stands for the shape in keys: the same object for every frame of this shape.
  IUnknown* Identity() const { return m_area; }
  bool HasOutline() const { return m_outline != nullptr; }
  // The area and outline with the symbol origin at (x, y), for drawing now: the same shapes for every symbol
  // of this frame, standing where the symbol drawn last asked for them.
  IPolygon* AreaAt(double x, double y);
  IPolyline* OutlineAt(double x, double y);

 private:
  bool Equals(IPolygon* area, IPolyline* outline) const;
  void MoveTo(double x, double y);

  CComPtr<IPolygon> m_area;  // at the origin, as given
  CComPtr<IPolyline> m_outline;
  CComPtr<IPolygon> m_placedArea;  // moved to the symbol drawn
  CComPtr<IPolyline> m_placedOutline;
  double m_x = 0, m_y = 0;  // where the placed shapes' symbol origin stands now
};
