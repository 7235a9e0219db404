#include "apps/quolmap/map/LayersExtent.h"

#include <algorithm>

#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"

namespace quolmap {
namespace layersextent {

constexpr double kExtentMargin = 0.05;
constexpr LONG kWgs84 = 4326;

}  // namespace layersextent

bool LayersExtent(const std::vector<CComPtr<ILayer>>& layers, std::vector<double>* extent, bool inDegrees) {
  CComPtr<ISpatialReference> target = DataReference(layers);
  if (inDegrees) {
    CComPtr<ISpatialReferenceFactory> factory;
    CComPtr<IGeographicCoordinateSystem> wgs84;
    if (SUCCEEDED(platform::CreateAndRun(CLSID_SpatialReferenceEnvironment, IID_ISpatialReferenceFactory,
                                         reinterpret_cast<void**>(&factory))))
      factory->CreateGeographicCoordinateSystem(layersextent::kWgs84, &wgs84);
    target = CComQIPtr<ISpatialReference>(wgs84);
  }
  Box box{};
  if (!PlacedFeaturesBox(layers, target, &box, inDegrees)) return false;
  const double marginX = std::max(box[2] - box[0], 1e-6) * layersextent::kExtentMargin;
  const double marginY = std::max(box[3] - box[1], 1e-6) * layersextent::kExtentMargin;
  *extent = {box[0] - marginX, box[1] - marginY, box[2] + marginX, box[3] + marginY};
  return true;
}

}  // namespace quolmap
