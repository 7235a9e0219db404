// Directions on a projected map: a force element's direction of movement, a range fan's direction of
// engagement, a rectangular target's attitude and a wind plot's direction are drawn clockwise from the map's
// up, its grid north, which stands away from true north where the map's meridians lean (far from the middle
// of a conic or azimuthal system, EPSG:3035 at 21 E by 9 degrees).
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"

struct ILayer;
struct ISpatialReference;

namespace quolmap {

// The least lean told, in degrees: a 15 km fan's edge a quarter of a kilometre off.
inline constexpr double kGridNorthTold = 1.0;

// How far true north stands from the map's up at the point of the data, in degrees clockwise; false where the
// point has no place in either system.
bool GridNorthLean(double x, double y, ISpatialReference* data, ISpatialReference* map, double* degrees);

// A note per layer whose features take a direction (a number in the field its layer reads the direction from,
// or of the graphics that take one, a range fan, rectangular target or wind plot) on a projected map whose
// north stands kGridNorthTold or more from true north at them: how far, the first of them, and the system
// that draws every feature of every layer with a direction within kGridNorthTold of true (the UTM zone of
// their centre, else a transverse Mercator on their middle meridian), or that none does; none where the map
// is in longitude and latitude.
std::vector<std::string> GridNorthNotes(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* map);

}  // namespace quolmap
