/*
 * Measures the box round the features that a set of layers draws, then widens it. Both entry
 * points share one helper and differ only in the target system and the degrees flag that it hands
 * on to PlacedFeaturesBox.
 */
#include "apps/quolmap/map/LayersExtent.h"

#include <algorithm>

#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "host/geometry/SpatialReference.h"

namespace quolmap {
namespace layersextent {

constexpr double kExtentMargin = 0.05;

bool ExtentOf(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* target, std::vector<double>* extent,
              bool inDegrees) {
  Box box{};
  if (!PlacedFeaturesBox(layers, target, &box, inDegrees)) return false;
  // The floor of 1e-6 keeps a lone point from giving a box of no width: it grows by 5e-8 a side,
  // while a box 10 wide grows by 0.5.
  const double marginX = std::max(box[2] - box[0], 1e-6) * kExtentMargin;
  const double marginY = std::max(box[3] - box[1], 1e-6) * kExtentMargin;
  *extent = {box[0] - marginX, box[1] - marginY, box[2] + marginX, box[3] + marginY};
  return true;
}

}  // namespace layersextent

bool LayersExtent(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* in, std::vector<double>* extent) {
  return layersextent::ExtentOf(layers, in, extent, false);
}

bool LayersExtentInDegrees(const std::vector<CComPtr<ILayer>>& layers, std::vector<double>* extent) {
  return layersextent::ExtentOf(layers, Wgs84(), extent, true);
}

}  // namespace quolmap
