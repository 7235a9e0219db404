// The box of the features a map's layers draw, which the map's warnings and the globe's camera go by.
#pragma once

#include <vector>

#include "platform/atl/ComPtr.h"

struct ILayer;
struct ISpatialReference;

namespace quolmap {

// The box of the features the layers draw (see PlacedFeaturesBox) in the system `in` (the data's coordinates
// as they stand without one), or in longitudes and latitudes (WGS 84; data without a coordinate system taken
// as such; across the antimeridian when that is the narrower way), widened by a twentieth all round; false
// when the layers have none. The globe centres its camera on it in degrees (a map is framed by what it draws
// instead).
bool LayersExtent(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* in, std::vector<double>* extent);
bool LayersExtentInDegrees(const std::vector<CComPtr<ILayer>>& layers, std::vector<double>* extent);

}  // namespace quolmap
