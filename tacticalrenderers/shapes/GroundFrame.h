// GroundFrame: a construction sized in metres, built about its point as on a map whose spans north-south and
// east-west are alike (a metre one map distance either way, as ConvertMetersToMapDistance gives it east-west),
// and carried onto the map it is drawn on. On a map in a spatial reference everything stays as built. On a
// display without one, whose coordinates are longitudes and latitudes on the ground (the globe's 3D pass), its
// figures are squeezed north-south about the point (RendererHelper::NorthSouthShare: a span of latitude is the
// cosine of the latitude of one of longitude there), its texts' anchors moved with them and their angles turned
// to the directions they follow on the map, the glyphs left upright as they are. A figure or place reaching so
// far from the point that the parallels bend away from the squeeze by more than half a percent of its reach (near
// a pole, or a figure very large) is carried exactly instead, as an azimuthal equidistant map of the ground about
// the point sees the frame: each of its places goes to the longitude and latitude as far from the point in the
// same direction on the ground, so that a circle is the circle it is on the ground, about a point near a pole
// too (where it holds the pole, its longitudes run on past 180 rather than jump back, a whole turn round it). A
// shape to build on (a zone's centre line) is brought into the frame first.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

class GroundFrame {
 public:
  // E_POINTER without a point or transformation.
  GroundFrame(IPoint* about, IDisplayTransformation* pDT);

  // The map's span north-south of a unit of the frame's at the point.
  double NorthSouthShare() const { return m_share; }
  // In units of the frame, a length that the map measures north-south, as it does a text's height.
  double FromNorthSouth(double length) const { return length / m_share; }
  // The figure carried onto the map: itself, squeezed in place where that is enough; else a new figure of its
  // kind whose curves and sides are chords of the ground's (a circle's some 400).
  CComPtr<IGeometry> Squeeze(IGeometry* figure) const;
  // A new point on the map for a place of the frame.
  CComPtr<IPoint> Place(shapes::XY at) const;
  CComPtr<IPoint> Place(IPoint* at) const;
  // The map's angle of a direction of the frame at a place of it (radians, counter-clockwise from east): at the
  // point squeezed as the figures are; where Place carries the place exactly, the direction as it carries a step
  // along it there (the parallels and meridians turn away from the point's near a pole).
  double Angle(double radians) const;
  double Angle(double radians, shapes::XY at) const;
  double Angle(double radians, IPoint* at) const;
  // A new point of the frame for a point of the map.
  CComPtr<IPoint> InFrame(IPoint* onMap) const;

 private:
  // Whether a place `reach` units of the frame from the point is carried exactly.
  bool Bends(double reach) const;
  // The longitude and latitude of a place of the frame, its longitude the nearest to `near` of its whole turns.
  shapes::XY OnGround(shapes::XY at, double near) const;

  shapes::XY m_about;    // the point the frame is built about
  double m_share = 1;    // NorthSouthShare
  // Whether the display takes coordinates as longitudes and latitudes on the ground.
  bool m_onGround = false;
  // Metres on the ground of a unit of the frame: a degree of longitude on the point's parallel.
  double m_metresPerUnit = 0;
};
