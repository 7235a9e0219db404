#include "apps/quolmap/GlobeFraming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "apps/quolmap/MapProjection.h"
#include "apps/quolmap/MapView.h"
#include "apps/quolmap/PlacedFeatures.h"
#include "host/carto/HostCarto.h"
#include "host/geometry/HostGeometry.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace globeframing {

// The radius of the globe's sphere: the projection the view is framed in measures its metres.
constexpr double kGlobeRadiusMetres = 6367444.5;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Billboards show their labels as high as a map's, in a font up to an eighth wider (a long name) and at fixed
// places round them: room for labels up to this much larger than a map's holds them.
constexpr double kLabelShareIn3D = 1.25;
constexpr double kPointsPerInch = 72, kScreenDpi = 96;
// A view of features at one place shows a ground of at least this many metres a pixel.
constexpr double kLeastMetresPerPixel = 1;

// The azimuthal equidistant projection about the point, on the globe's sphere: the view from above the point
// shows every direction from it as the projection does, and every distance from it no longer.
std::string AzimuthalAbout(double longitude, double latitude) {
  char definition[200];
  std::snprintf(definition, sizeof definition,
                "+proj=aeqd +lat_0=%.9f +lon_0=%.9f +R=%.1f +units=m +no_defs +type=crs", latitude, longitude,
                kGlobeRadiusMetres);
  return definition;
}

// Each layer drawn on the map for the framing, as a draped layer draws (a layer shown in 3D only draws nothing
// on a map), and given back its own display option when the framing ends.
class DrapedForFraming {
 public:
  explicit DrapedForFraming(const std::vector<CComPtr<ILayer>>& layers) {
    for (const CComPtr<ILayer>& layer : layers)
      if (CComQIPtr<I3DSettings> settings{layer}) {
        quol3DDisplayEnum option = quol3DDisplayDrape;
        if (FAILED(settings->get_DisplayOption(&option))) continue;
        m_own.emplace_back(settings, option);
        settings->put_DisplayOption(quol3DDisplayDrape);
      }
  }
  ~DrapedForFraming() {
    for (auto& [settings, option] : m_own) settings->put_DisplayOption(option);
  }
  DrapedForFraming(const DrapedForFraming&) = delete;
  DrapedForFraming& operator=(const DrapedForFraming&) = delete;

 private:
  std::vector<std::pair<CComPtr<I3DSettings>, quol3DDisplayEnum>> m_own;
};

// The map's default view of the layers in the request's system: its extent (centred in the image at the scale that
// fits it into both sides) and that system.
bool FramedMap(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
               PhaseProgress* progress, Box* box, CComPtr<ISpatialReference>& reference) {
  MapView view;
  quolapp::ErrorReport report;
  CComPtr<IEnvelope> shown;
  if (!FrameMap(request, map, layers, &view, &report, progress) || FAILED(map->get_Extent(&shown)) || !shown ||
      FAILED(shown->QueryCoords(&(*box)[0], &(*box)[1], &(*box)[2], &(*box)[3])))
    return false;
  reference = view.map;
  return true;
}

// Layers of more features than this frame the view without a map drawn for it (as long again as the globe's
// own drawing): round the features' box stand kUndrawnReachSizes symbol sizes, a unit's frame and a short
// label, and the margin.
constexpr size_t kMostFeaturesDrawnToFrame = 2000;
constexpr double kUndrawnReachSizes = 2;
constexpr double kMarginPixels = 12;

// The box of the features in the system with the reach of their symbols and labels round it, at the scale that
// fits it into the request's frame; false when the frame holds no more than that reach.
bool FramedWithoutDrawing(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers,
                          ISpatialReference* reference, Box* box) {
  Box features{};
  if (!PlacedFeaturesBox(layers, reference, &features)) return false;
  const double reach = request.points / kPointsPerInch * kScreenDpi * kUndrawnReachSizes + kMarginPixels;
  const double width = request.width - 2 * reach, height = request.height - 2 * reach;
  if (!(width > 0) || !(height > 0)) return false;
  const double unitsPerPixel = std::max({(features[2] - features[0]) / width, (features[3] - features[1]) / height,
                                         kLeastMetresPerPixel});
  const double grow = reach * unitsPerPixel;
  *box = {features[0] - grow, features[1] - grow, features[2] + grow, features[3] + grow};
  return true;
}

}  // namespace globeframing

using namespace globeframing;

bool FrameGlobe(const MapRequest& request, long width, long height, double fieldAngle, double wallHeight,
                size_t features, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, GlobeCameraPlace* camera,
                PhaseProgress* progress) {
  std::vector<double> extent;
  if (std::none_of(layers.begin(), layers.end(), [](ILayer* layer) { return DataReference(layer) != nullptr; }) ||
      !LayersExtent(layers, &extent, true))
    return false;
  const double longitude = (extent[0] + extent[2]) / 2, latitude = std::clamp((extent[1] + extent[3]) / 2, -90.0, 90.0);
  MapRequest framing = request;
  framing.srs = AzimuthalAbout(longitude, latitude);
  framing.extent.reset();
  framing.select.reset();
  framing.width = width;
  framing.height = height;
  // Layers shown in 3D draw their billboards' labels wider than the map's: the map that frames the view draws
  // every symbol and label that much larger.
  if (std::any_of(layers.begin(), layers.end(), [](ILayer* layer) {
        CComQIPtr<I3DSettings> settings{layer};
        quol3DDisplayEnum option = quol3DDisplayDrape;
        return settings && SUCCEEDED(settings->get_DisplayOption(&option)) && option != quol3DDisplayDrape;
      }))
    framing.points *= kLabelShareIn3D;
  CComPtr<ISpatialReference> own, azimuthal;
  map->get_SpatialReference(&own);
  Box box{};
  bool framed = false;
  if (features <= kMostFeaturesDrawnToFrame) {
    DrapedForFraming draped(layers);
    framed = FramedMap(framing, map, layers, progress, &box, azimuthal);
  } else {
    quolapp::ErrorReport refused;
    azimuthal = ChooseMapReference(framing.srs, nullptr, {}, &refused);
    framed = azimuthal && FramedWithoutDrawing(framing, layers, azimuthal, &box);
  }
  map->putref_SpatialReference(own);
  double x = (box[0] + box[2]) / 2, y = (box[1] + box[3]) / 2;
  quolapp::ErrorReport report;
  const CComPtr<ISpatialReference> degrees = ChooseMapReference("EPSG:4326", nullptr, {}, &report);
  const double metresPerPixel = std::max((box[2] - box[0]) / width, (box[3] - box[1]) / height);
  if (!framed || !(metresPerPixel > 0) || !std::isfinite(metresPerPixel) || !degrees ||
      !ProjectPoint(&x, &y, azimuthal, degrees) || !std::isfinite(x) || !std::isfinite(y))
    return false;
  camera->longitude = x;
  camera->latitude = std::clamp(y, -90.0, 90.0);
  // Looking straight down, a pixel at the frame's centre spans the height seen at the surface's depth over the
  // frame's pixels: from this far the ground stands as on the map, and from as much farther the tops of walls
  // (with their texts, drawn as large as on the ground).
  const double depth = metresPerPixel * height / (2 * std::tan(fieldAngle * kRadiansPerDegree / 2));
  camera->distance = depth + wallHeight;
  return true;
}

}  // namespace quolmap
