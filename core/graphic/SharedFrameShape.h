// SharedFrameShape: the shape of a symbol's frame (its area and outline, none for a closed frame, with the
// symbol origin at (0, 0)), one for every frame of equal shape: frame components of different function
// codes draw the same frame, and their pictures are keyed by its shape rather than by the component.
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

 private:
  bool Equals(IPolygon* area, IPolyline* outline) const;

  CComPtr<IPolygon> m_area;
  CComPtr<IPolyline> m_outline;
};
