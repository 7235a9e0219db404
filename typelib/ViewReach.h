// What of the lines and areas of a globe view the 3D display builds: the ground the camera sees (longitudes and
// latitudes) grown by half its size each way, its reach, and the segments that reach it: those whose boxes meet
// it, a whole turn of longitude apart one place, a segment that runs straight on the ground near a pole
// (typelib/GroundPath.h) widened round the pole. The display builds of a long line only its runs of segments
// that reach the view, and counts their vertices, at most kMostVertices of a layer; quolmap's 3D pass refuses a
// feature whose shape alone brings more before it is built (VerticesInReach), and one whose graphic brings more
// parts or vertices before its 3D graphics are (InReach).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "GroundPath.h"

namespace viewreach {

inline constexpr size_t kMostVertices = 400000;
inline constexpr size_t kMostParts = 40000;
// A part of more vertices is cut to its runs that reach the view; one of fewer is built whole when it reaches it.
inline constexpr size_t kWholePartVertices = 256;

struct Box {
  bool bounded = false;  // an unbounded reach takes everything
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The reach of the view's box; unbounded for a box that is empty or not finite.
inline Box ReachOf(double xMin, double yMin, double xMax, double yMax) {
  if (!(xMin <= xMax && yMin <= yMax) || !std::isfinite(xMax - xMin) || !std::isfinite(yMax - yMin)) return {};
  const double growX = (xMax - xMin) / 2, growY = (yMax - yMin) / 2;
  return {true, xMin - growX, yMin - growY, xMax + growX, yMax + growY};
}

// The reach grown by the ground beyond the horizon over which the camera sees tops standing `height` metres
// high on a globe of `radius` metres: the angle from a top to where its line of sight grazes the ground, each
// way (round the globe near a pole). For a view that shows the horizon.
inline Box OverTheHorizon(const Box& reach, double height, double radius) {
  constexpr double kDegreesPerRadian = 57.29577951308232;
  if (!reach.bounded || !(height > 0) || !(radius > 0)) return reach;
  const double beyond = std::acos(radius / (radius + height)) * kDegreesPerRadian;
  const double latitude = std::max(std::abs(reach.yMin), std::abs(reach.yMax)) + beyond;
  Box grown = reach;
  grown.yMin -= beyond;
  grown.yMax += beyond;
  if (latitude >= 89) {
    grown.xMin = -180;
    grown.xMax = 180;
  } else {
    const double across = beyond / std::cos(latitude / kDegreesPerRadian);
    grown.xMin -= across;
    grown.xMax += across;
  }
  return grown;
}

// The whole turns of longitude (-360, 0 or 360) that bring the box onto the reach; false when none does.
inline bool TurnOnto(const Box& reach, double left, double bottom, double right, double top, double* turn) {
  *turn = 0;
  if (!reach.bounded) return true;
  for (double t : {0.0, -360.0, 360.0})
    if (left + t <= reach.xMax && right + t >= reach.xMin && bottom <= reach.yMax && top >= reach.yMin) {
      *turn = t;
      return true;
    }
  return false;
}

inline bool Meets(const Box& reach, double left, double bottom, double right, double top) {
  double turn = 0;
  return TurnOnto(reach, left, bottom, right, top, &turn);
}

// Whether the straight segment between the places reaches, its box `left`..`top` (its ends', or a curve's own).
inline bool SegmentReaches(const Box& reach, double lon1, double lat1, double lon2, double lat2, double left,
                           double bottom, double right, double top) {
  if (Meets(reach, left, bottom, right, top)) return true;
  if (!groundpath::StraightOnTheGround(lat1, lon1, lat2, lon2)) return false;
  const double farthest = groundpath::FarthestLatitude(lat1, lon1, lat2, lon2);
  if (lat1 + lat2 > 0)
    top = std::max(top, farthest);
  else
    bottom = std::min(bottom, -farthest);
  return Meets(reach, reach.xMin, bottom, reach.xMax, top);
}

inline bool SegmentReaches(const Box& reach, double lon1, double lat1, double lon2, double lat2) {
  return SegmentReaches(reach, lon1, lat1, lon2, lat2, std::min(lon1, lon2), std::min(lat1, lat2),
                        std::max(lon1, lon2), std::max(lat1, lat2));
}

// What of a path of `count` vertices, `vertex(i, &lon, &lat)` giving each, the display builds: its runs of
// segments reaching the view, each a part, and the vertices they hold (each run's segments and one vertex more);
// a path of no more than kWholePartVertices that reaches it, whole, as one part.
struct Reached {
  size_t vertices = 0, parts = 0;
};

template <class Vertex>
Reached InReach(const Box& reach, size_t count, Vertex vertex) {
  if (count == 0) return {};
  if (!reach.bounded) return {count, 1};
  double lon = 0, lat = 0, lastLon = 0, lastLat = 0;
  vertex(0, &lastLon, &lastLat);
  if (count == 1) return Meets(reach, lastLon, lastLat, lastLon, lastLat) ? Reached{1, 1} : Reached{};
  Reached reached;
  bool inRun = false;
  for (size_t i = 1; i < count; ++i, lastLon = lon, lastLat = lat) {
    vertex(i, &lon, &lat);
    const bool reaches = SegmentReaches(reach, lastLon, lastLat, lon, lat);
    reached.vertices += reaches ? (inRun ? 1 : 2) : 0;
    reached.parts += reaches && !inRun ? 1 : 0;
    inRun = reaches;
  }
  return count <= kWholePartVertices && reached.vertices > 0 ? Reached{count, 1} : reached;
}

template <class Vertex>
size_t VerticesInReach(const Box& reach, size_t count, Vertex vertex) {
  return InReach(reach, count, vertex).vertices;
}

}  // namespace viewreach
