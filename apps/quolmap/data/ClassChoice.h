// Which feature classes of a dataset quolmap draws: those the request names, the one a shapefile's path
// names, else every area, line and point class, the areas first.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/data/MapRequest.h"
#include "platform/WinTypes.h"

struct IFeatureWorkspace;

namespace quolmap {

// Whether a shape type is of points: a class of points may hold multipoints, and one of multipoints is drawn
// as one of points is.
bool OfPoints(LONG shapeType);

// The names of the dataset's area, line and point feature classes, in this order (the areas drawn first; a
// table of several kinds of shape is read as a class of each kind); the feature classes that cannot be drawn
// (a generic geometry column holding no shape, or none of a kind drawn) go to `refused`, each with the
// host's reason, and their names to `refusedNames`.
std::vector<std::string> MapClassNames(IFeatureWorkspace* workspace, std::vector<std::string>* refused,
                                       std::vector<std::string>* refusedNames = nullptr);

// The classes of a dataset to draw: those the request names (a table of several kinds of shape as its kinds'
// classes), the one a path of a shapefile names, else every area, line and point class (those that cannot be
// drawn told on standard error, passed over and named in `refused`).
std::vector<std::string> ClassesToDraw(const MapRequest& request, const std::string& path, IFeatureWorkspace* workspace,
                                       std::vector<std::string>* refused = nullptr);

}  // namespace quolmap
