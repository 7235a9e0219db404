#include "apps/quolmap/map/FeaturePlaces.h"

#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/map/PlacedFeatures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/base/HostBase.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/VertexCollector.h"
#include "platform/atl/ComPtr.h"

namespace quolmap {

namespace {

constexpr char kNoPlace[] = "a vertex has no place in the map's coordinate system";

// Longitudes of data reach at most this far from 0: beyond, a map in degrees has no place for them, and a
// projection (the globe's drape and 3D pass among them) takes them for longitudes half a turn and more away,
// where the data do not put them.
constexpr double kFarthestLongitude = 180;

bool OffTheEarth(double longitude, double latitude) {
  return !(std::fabs(latitude) <= 90 && std::fabs(longitude) <= kFarthestLongitude);
}

// Whether a vertex of the shape, in longitude and latitude, lies beyond a pole or a longitude of no data:
// nowhere on earth, whatever system it is carried into (some project it all the same, and the globe's 3D pass
// draws in degrees as they stand).
bool OffTheEarth(IGeometry* shape) {
  CComPtr<ISpatialReference> own;
  if (FAILED(shape->get_SpatialReference(&own)) || !own || !IsGeographic(own)) return false;
  CComQIPtr<IGeometryVertices> vertices(shape);
  VertexCollector collected;
  if (!vertices || FAILED(vertices->QueryVertices(0, &collected))) return false;
  return std::any_of(collected.points.begin(), collected.points.end(),
                     [](const VertexZ& v) { return OffTheEarth(v.x, v.y); });
}

}  // namespace

std::string EarthProblem(IFeature* feature) {
  CComPtr<IGeometry> shape;
  if (!feature || FAILED(feature->get_Shape(&shape)) || !shape || !OffTheEarth(shape)) return std::string();
  return kNoPlace;
}

std::string PlaceProblem(IFeature* feature, IDisplay* display) {
  CComPtr<IGeometry> shape;
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<ISpatialReference> map;
  const std::string noPlace = kNoPlace;
  if (!feature || FAILED(feature->get_Shape(&shape)) || !shape) return std::string();
  if (OffTheEarth(shape)) return noPlace;
  if (!display || FAILED(display->get_DisplayTransformation(&transformation)) || !transformation ||
      FAILED(transformation->get_SpatialReference(&map)) || !map)
    return std::string();
  CComPtr<IClone> copy;
  if (FAILED(CComQIPtr<IClone>(shape)->Clone(&copy)) || !copy) return std::string();
  CComQIPtr<IGeometry> placed(copy);
  CComQIPtr<IGeometryVertices> vertices(copy);
  VertexCollector collected;
  VARIANT_BOOL empty = VARIANT_TRUE;
  double width = 0, height = 0;
  // In longitude and latitude a shape keeps to the system's bounds: one beyond them is drawn nowhere on earth.
  const bool geographic = IsGeographic(map);
  const bool hasPlace = placed && SUCCEEDED(placed->Project(map)) && SUCCEEDED(placed->get_IsEmpty(&empty)) &&
                        empty == VARIANT_FALSE && vertices && SUCCEEDED(vertices->QueryVertices(0, &collected)) &&
                        FiniteExtent(collected.points, &width, &height) &&
                        std::all_of(collected.points.begin(), collected.points.end(), [&](const VertexZ& v) {
                          return HasPlace(v.x, v.y, geographic);
                        });
  return hasPlace ? std::string() : noPlace;
}

bool ClassHasPlace(ILayer* layer, IDisplay* display) {
  Box own{}, carried{};
  if (!DataExtent(layer, &own)) return true;
  const CComPtr<ISpatialReference> data = DataReference(layer);
  if (data && IsGeographic(data) && (OffTheEarth(own[0], own[1]) || OffTheEarth(own[2], own[3]))) return false;
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<ISpatialReference> map;
  if (!display || FAILED(display->get_DisplayTransformation(&transformation)) || !transformation ||
      FAILED(transformation->get_SpatialReference(&map)) || !map)
    return true;
  const bool geographic = IsGeographic(map);
  return ProjectBox(own, data, map, &carried) && HasPlace(carried[0], carried[1], geographic) &&
         HasPlace(carried[2], carried[3], geographic);
}

}  // namespace quolmap
