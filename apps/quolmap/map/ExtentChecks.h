// What quolmap map warns of in the box it is asked to draw and in the layers' coordinate systems: a box that
// cannot be drawn, one far smaller than a pixel of the data, one holding no feature, and data placed nowhere.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/map/PlacedFeatures.h"
#include "platform/atl/ComPtr.h"

struct ILayer;

namespace quolmap {

// Why the map box cannot be drawn in the coordinate system of the layers' data: "" when it can. A box must
// lie within longitudes -180 to 180 and latitudes -90 to 90 for geographic data, and within kLargestCoordinate
// of the origin for any other.
std::string ExtentProblem(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers);

// Tells on standard error, as a warning, each layer whose data has no coordinate system that can be read (none
// recorded, or one unknown): its features are drawn at their coordinates as they stand, placed nowhere on the
// earth. Whether any was told.
bool TellLayersWithoutSystem(const std::vector<CComPtr<ILayer>>& layers);

// A warning for a map box far smaller than a pixel of the whole data drawn `width` pixels wide (under
// kMixUpShare of one), naming the likely mix-up (degrees given for data in a projected system); "" for a box
// of the data's own scale.
inline constexpr double kMixUpShare = 0.1;
std::string ExtentMixUp(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers, long width);

// A warning for a map box, given in the data's coordinates (those of the first layer with a system), in which
// no feature the layers draw (of their where clauses) lies, naming where the data lies; "" when one does, or
// when that cannot be told.
std::string ExtentWithoutFeatures(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers);

}  // namespace quolmap
