// What quolmap frames its views on and sizes its symbols by: the box of the features that the layers draw, those
// of their where clauses whose every vertex has a place in the map's coordinate system (a finite number within
// its bounds once carried into it). A feature with a vertex that is not a finite number, huge or beyond the
// system's bounds (latitude 95, longitude 1e6) is drawn by no layer and told by the census; it neither takes the
// view away from the others nor gives the symbols a size of its own.
#pragma once

#include <functional>
#include <vector>

#include "apps/quolmap/map/MapProjection.h"
#include "platform/atl/ComPtr.h"

struct IFeature;
struct ILayer;
struct ISpatialReference;

namespace quolmap {

// The bounds a coordinate of the system must keep: longitudes -180 to 180 and latitudes -90 to 90 in a
// geographic system, kLargestCoordinate from the origin in any other (or none).
inline constexpr double kLargestCoordinate = 1e10;
bool HasPlace(double x, double y, bool geographic);

// Calls visit(layer, feature, vertices) for each feature of the layers that has a place in `target`, with its
// vertices carried there.
using PlacedFeatureVisit = std::function<void(ILayer*, IFeature*, const std::vector<VertexZ>&)>;
void VisitPlacedFeatures(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* target,
                         const PlacedFeatureVisit& visit);

// The union of the boxes, in `target`, of the layers' features that have a place there; false when none has.
// With `shortWay` in a geographic system, features on both sides of the antimeridian are framed across it when
// that is the narrower way round (the box then reaches east beyond 180), as a line from 179.99 E to 179.99 W is
// drawn.
bool PlacedFeaturesBox(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* target, Box* box,
                       bool shortWay = false);

}  // namespace quolmap
