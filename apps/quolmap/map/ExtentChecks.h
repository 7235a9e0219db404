// What quolmap map warns of in the box it is asked to draw and in the layers' coordinate systems: a box that
// cannot be drawn, one far smaller than a pixel of the data, one holding no feature, and data placed nowhere.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/map/PlacedFeatures.h"
#include "platform/atl/ComPtr.h"

struct ILayer;
struct ISpatialReference;

namespace quolmap {

// Why the map box cannot be drawn in the coordinate system it is given in (`given`, see GivenReference, that of
// data of `severalSystems` or of one): "" when it can. A box must lie within longitudes -180 to 180 and
// latitudes -90 to 90 for a geographic system, and within kLargestCoordinate of the origin for any other.
std::string ExtentProblem(const std::vector<double>& extent, ISpatialReference* given, bool severalSystems);

// Whether there are layers and none of their data has a coordinate system that can be read.
bool NoLayerHasSystem(const std::vector<CComPtr<ILayer>>& layers);

// Tells on standard error, as a warning (an error with `strict`), each layer whose data has no coordinate system
// that can be read (none recorded, or one unknown): its features are drawn at their coordinates as they stand,
// placed nowhere on the earth. Of a loaded document saved in a system (`documentMap`): that its map is framed
// anew round them (`reframed`, when all the data lost it), or that they are not drawn where the document drew
// them. Whether any was told.
bool TellLayersWithoutSystem(const std::vector<CComPtr<ILayer>>& layers, bool strict = false,
                             ISpatialReference* documentMap = nullptr, bool reframed = false);

// What is wrong with numbers (x, y pairs: a box or a point) given in the projected system `given` that look
// like longitudes and latitudes, naming the system ("its numbers look like longitude and latitude, but the
// data's coordinates are those of ...; give the WHAT in them"); "" for any others.
std::string DegreesMixUp(const std::vector<double>& numbers, ISpatialReference* given, const std::string& what);

// A warning for a map box, given in `given`, far smaller than a pixel of the whole data drawn `width` pixels
// wide (under kMixUpShare of one), naming the likely mix-up (degrees given for data in a projected system); ""
// for a box of the data's own scale.
inline constexpr double kMixUpShare = 0.1;
std::string ExtentMixUp(const std::vector<double>& extent, ISpatialReference* given,
                        const std::vector<CComPtr<ILayer>>& layers, long width);

// "the data lies within X,Y,X,Y": the layers' box (see LayersExtent), every number as it reads back.
std::string DataLiesWithin(const std::vector<double>& box);

// A warning for a map box, given in `given`, in which no feature the layers draw (of their where clauses)
// lies, naming where the data lies; "" when one does, or when that cannot be told.
std::string ExtentWithoutFeatures(const std::vector<double>& extent, ISpatialReference* given,
                                  const std::vector<CComPtr<ILayer>>& layers);

}  // namespace quolmap
