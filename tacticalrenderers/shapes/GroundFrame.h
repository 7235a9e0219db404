// GroundFrame: a construction sized in metres, built about its point as on a map whose spans north-south and
// east-west are alike (a metre one map distance either way, as ConvertMetersToMapDistance gives it east-west),
// and carried onto the map it is drawn on. Where a north-south span is shorter on the map
// (RendererHelper::NorthSouthShare: a display without a spatial reference, the globe's 3D pass), its figures
// are squeezed north-south about the point, its texts' anchors moved with them and their angles turned to the
// directions they follow on the map, the glyphs left upright as they are; elsewhere everything stays as built.
// A shape to build on (a zone's centre line) is brought into the frame first.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

class GroundFrame {
 public:
  // E_POINTER without a point or transformation.
  GroundFrame(IPoint* about, IDisplayTransformation* pDT);

  // The map's span north-south of a unit of the frame's.
  double NorthSouthShare() const { return m_share; }
  // The figure squeezed onto the map in place (a circle becomes an ellipse); returns it.
  IGeometry* Squeeze(IGeometry* figure) const;
  // A new point on the map for a place of the frame.
  CComPtr<IPoint> Place(shapes::XY at) const;
  CComPtr<IPoint> Place(IPoint* at) const;
  // The map's angle of a direction of the frame (radians, counter-clockwise from east).
  double Angle(double radians) const;
  // A new point of the frame for a point of the map.
  CComPtr<IPoint> InFrame(IPoint* onMap) const;

  shapes::XY m_about;
  double m_share = 1;
};
