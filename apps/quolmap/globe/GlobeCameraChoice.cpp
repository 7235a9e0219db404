#include "apps/quolmap/globe/GlobeCameraChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/PrintableText.h"
#include "apps/quolmap/globe/GlobeDemoScene.h"
#include "apps/quolmap/globe/GlobeLayers.h"
#include "apps/quolmap/map/ExtentChecks.h"
#include "apps/quolmap/map/LayersExtent.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/HostCarto.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/GlobeClassIds.h"
#include "host/globe/GlobeGeometry.h"
#include "platform/ComRuntime.h"
#include "typelib/GlobeViewScale.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace {

constexpr double kMetresPerDegree = hostglobe::kEarthRadiusMetres * std::numbers::pi / 180.0;
// Around data, a camera this many times the data's size away shows it whole with a margin.
constexpr double kDataDistanceFactor = 2.2;

// A camera above the middle of a box in degrees, at a distance of its size (at most `whole`).
GlobeCameraPlace CameraOverTheBox(const std::vector<double>& extent, double whole) {
  GlobeCameraPlace place{0, 0, whole};
  place.longitude = (extent[0] + extent[2]) / 2;
  place.latitude = std::clamp((extent[1] + extent[3]) / 2, -90.0, 90.0);
  const double across = std::max((extent[2] - extent[0]) * std::cos(place.latitude * std::numbers::pi / 180.0),
                                 extent[3] - extent[1]) * kMetresPerDegree;
  place.distance = std::clamp(across * kDataDistanceFactor, kNearestDistance, whole);
  return place;
}

// Whether the camera shows a vertex of the layers' features (at a point's height, or the top of a wall standing
// on one) on the frame or within `reach` pixels of it, on the side of the globe it sees.
bool ShowsAVertex(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* degrees, ICamera* camera, LONG width,
                  LONG height, double reach) {
  const double wall = WallHeight(layers);
  CComQIPtr<IGlobeViewUtil> util{camera};
  if (!util) return true;
  bool shown = false;
  VisitPlacedFeatures(layers, degrees, [&](ILayer*, IFeature*, const std::vector<VertexZ>& vertices) {
    // A point's billboard stands at its height.
    const auto standing = [&](const VertexZ& v) { return vertices.size() == 1 && std::isfinite(v.z) ? v.z : 0.0; };
    for (const VertexZ& vertex : vertices)
      for (const double altitude : {standing(vertex), vertices.size() > 1 ? wall : standing(vertex)}) {
        LONG x = 0, y = 0;
        VARIANT_BOOL visible = VARIANT_FALSE;
        if (shown || FAILED(util->GeographicToWindow(vertex.x, vertex.y, altitude, &x, &y, &visible))) continue;
        // Hidden by the globe or behind the camera, it is given no place (0, 0) and is not visible.
        const bool placed = visible == VARIANT_TRUE || x != 0 || y != 0;
        shown = placed && x >= -reach && y >= -reach && x <= width + reach && y <= height + reach;
      }
  });
  return shown;
}

// Whether two longitude-latitude boxes meet, their longitudes taken a whole turn either way.
bool BoxesMeet(const Box& a, const Box& b) {
  if (a[1] > b[3] || b[1] > a[3]) return false;
  if (a[2] - a[0] >= 360 || b[2] - b[0] >= 360) return true;
  for (const double turn : {-360.0, 0.0, 360.0})
    if (a[0] + turn <= b[2] && b[0] <= a[2] + turn) return true;
  return false;
}

}  // namespace

GlobeCameraPlace ChooseCamera(const GlobeRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                              size_t features, ICamera* camera, PhaseProgress* progress,
                              std::vector<std::string>* outOfView, Box* drawn) {
  double fieldAngle = 0;
  camera->get_ViewFieldAngle(&fieldAngle);
  const double whole = WholeGlobeDistance(fieldAngle, request.width, request.height);
  GlobeCameraPlace place{0, 0, whole};
  std::vector<double> extent;
  if (request.camera && !request.framed) {
    place = *request.camera;
    place.heading = std::remainder(place.heading, 360.0);
  } else if (layers.empty() && request.demoScene) {
    place = {GlobeDemoScene::kLongitude, GlobeDemoScene::kLatitude, GlobeDemoScene::kDistance};
  } else if (fieldAngle > 0 && FrameGlobe(request.map, request.width, request.height, fieldAngle, StandingHeight(layers),
                                          features, map, layers, &place, progress, drawn)) {
    if (place.distance >= whole) LookAtTheMostFeatures(request.map, layers, whole, &place, outOfView);
    place.distance = std::clamp(place.distance, kNearestDistance, whole);
  } else if (LayersExtentInDegrees(layers, &extent)) {
    if (drawn) *drawn = {extent[0], extent[1], extent[2], extent[3]};
    place = CameraOverTheBox(extent, whole);
  }
  return place;
}

bool TurnTheFramedView(const GlobeRequest& request, const std::string& asked, const std::vector<CComPtr<ILayer>>& layers,
                       ICamera* camera, GlobeCameraPlace* place, std::string* why) {
  if (!request.framed || request.camera->tilt == 0) return true;
  double fieldAngle = 0, largest = 0;
  camera->get_ViewFieldAngle(&fieldAngle);
  const double heading = std::remainder(request.camera->heading, 360.0);
  // Data that reach round the globe are seen from as far as shows it whole, those beyond its horizon told.
  const bool roundTheGlobe = place->distance >= WholeGlobeDistance(fieldAngle, request.width, request.height) * (1 - 1e-9);
  if (TiltedFraming(*place, StandingHeight(layers), request.width, request.height, fieldAngle, request.camera->tilt, heading,
                    roundTheGlobe, place, &largest))
    return true;
  char advice[160];
  if (largest > 0)
    std::snprintf(advice, sizeof advice, "the largest tilt that does is %.1f degrees (--camera auto,%.1f,%g)", largest,
                  largest, heading);
  else
    std::snprintf(advice, sizeof advice, "only the view straight down does (--camera auto)");
  char tilted[64];
  std::snprintf(tilted, sizeof tilted, "no camera tilted %g degrees", request.camera->tilt);
  *why = "--camera " + quolapp::Printable(asked) + " turns the default view too far: " + tilted +
         " shows what it frames whole" + (roundTheGlobe ? "; " : " in front of the horizon; ") + advice;
  return false;
}

void PlaceCamera(const GlobeCameraPlace& place, IGlobeCamera* camera) {
  camera->put_OrientationMode(vexoGlobeCameraOrientationLocal);
  const GlobeCameraTarget target = TargetOf(place);
  camera->SetTargetLatLonAlt(target.latitude, target.longitude, target.altitude);
  camera->SetObserverLatLonAlt(place.latitude, place.longitude, place.distance);
}

CComPtr<IEnvelope> SeenExtent(ICamera* camera) {
  CComPtr<IEnvelope> seen;
  VARIANT_BOOL empty = VARIANT_TRUE;
  CComQIPtr<IGlobeViewUtil> util{camera};
  if (!util || FAILED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&seen))) ||
      FAILED(util->QueryVisibleGeographicExtent(seen)) || FAILED(seen->get_IsEmpty(&empty)) || empty != VARIANT_FALSE)
    return nullptr;
  return seen;
}

std::string SkyOnly(const std::string& asked, const GlobeCameraPlace& place) {
  char horizon[160];
  std::snprintf(horizon, sizeof horizon, "from %.0f m up the horizon lies at a tilt of %.1f degrees", place.distance,
                HorizonTilt(place.distance));
  return "--camera " + quolapp::Printable(asked) + " looks above the horizon and shows only sky: " +
         horizon;
}

CameraMiss CameraWithoutFeatures(const GlobeRequest& request, const std::string& asked, IHostMap* map,
                                 const std::vector<CComPtr<ILayer>>& layers, size_t features, ICamera* camera,
                                 PhaseProgress* progress) {
  quolapp::ErrorReport report;
  const CComPtr<ISpatialReference> degrees = ChooseMapReference("EPSG:4326", nullptr, {}, &report);
  std::vector<double> data;
  if (!degrees || !LayersExtentInDegrees(layers, &data)) return {};
  if (ShowsAVertex(layers, degrees, camera, request.width, request.height, 0)) return {};
  const double reachPixels = ReachPixels(request.map.points);
  CameraMiss miss;
  // The ground seen, grown by what is drawn round a feature; none for a camera that sees only sky.
  std::optional<Box> around;
  if (CComPtr<IEnvelope> seen = SeenExtent(camera)) {
    Box box{};
    seen->QueryCoords(&box[0], &box[1], &box[2], &box[3]);
    const double reach = reachPixels *
                         RadiansPerPixelAtMiddle(CComQIPtr<IGlobeViewUtil>(camera), request.width, request.height) * 180 /
                         std::numbers::pi;
    around = Box{box[0] - reach, box[1] - reach, box[2] + reach, box[3] + reach};
  }
  // What the default view frames holds the data's box: for ground that meets that box the camera that shows
  // them is the one over that box, without the map of the default view drawn.
  GlobeCameraPlace shows;
  if (around && BoxesMeet(*around, {data[0], data[1], data[2], data[3]})) {
    double fieldAngle = 0;
    camera->get_ViewFieldAngle(&fieldAngle);
    shows = CameraOverTheBox(data, WholeGlobeDistance(fieldAngle, request.width, request.height));
  } else {
    GlobeRequest framed = request;
    framed.camera.reset();
    std::vector<std::string> unseen;
    Box drawn{-180, -90, 180, 90};
    shows = ChooseCamera(framed, map, layers, features, camera, progress, &unseen, &drawn);
  }
  char suggested[96];
  std::snprintf(suggested, sizeof suggested, "%.4f,%.4f,%.0f", shows.longitude, shows.latitude, shows.distance);
  miss.warning = "--camera " + quolapp::Printable(asked) + " shows none of the features, and the globe is bare of them: " +
                 DataLiesWithin(data) + " (longitudes and latitudes); --camera " + suggested + " shows them";
  return miss;
}

BareGlobe DrawBareGlobe(const GlobeCameraPlace& place, LONG width, LONG height) {
  BareGlobe bare;
  CComPtr<ISceneViewer> viewer;
  CComPtr<ICamera> camera;
  if (FAILED(platform::CreateAndRun(CLSID_GlobeDisplay, IID_IGlobeDisplay, reinterpret_cast<void**>(&bare.display))) ||
      FAILED(bare.display->get_ActiveViewer(&viewer)) || !viewer || FAILED(viewer->get_Camera(&camera)) || !camera)
    return {};
  CComQIPtr<IGlobeFrame> frame(viewer);
  CComQIPtr<IGlobeCamera> globeCamera(camera);
  if (!frame || !globeCamera) return {};
  PlaceCamera(place, globeCamera);
  if (FAILED(frame->SetFrameSize(width, height)) || FAILED(viewer->Redraw(VARIANT_TRUE))) return {};
  bare.frame = frame;
  return bare;
}

bool DiffersFromTheBareGlobe(IGlobeFrame* drawn, IGlobeFrame* bare, LONG x, LONG y) {
  // A channel may differ this much where the shading of the globe's facets does.
  constexpr int kShading = 6;
  LONG a = 0, b = 0;
  if (FAILED(drawn->GetPixel(x, y, &a)) || FAILED(bare->GetPixel(x, y, &b))) return true;
  for (int shift : {0, 8, 16})
    if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > kShading) return true;
  return false;
}

std::vector<BYTE> DifferencesFromTheBareGlobe(IGlobeFrame* drawn, IGlobeFrame* bare, LONG width, LONG height) {
  std::vector<BYTE> differ(static_cast<size_t>(std::max<LONG>(width, 0)) *
                           static_cast<size_t>(std::max<LONG>(height, 0)));
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x)
      differ[static_cast<size_t>(y) * width + x] = DiffersFromTheBareGlobe(drawn, bare, x, y) ? 1 : 0;
  return differ;
}

bool DrawsOverTheBareGlobe(IGlobeFrame* drawn, const GlobeCameraPlace& place, LONG width, LONG height) {
  // So many pixels may differ (stray ones of the lines' ends) before anything is taken as drawn.
  constexpr int kStrayPixels = 4;
  const BareGlobe bare = DrawBareGlobe(place, width, height);
  if (!bare.frame) return true;
  int differ = 0;
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x)
      if (DiffersFromTheBareGlobe(drawn, bare.frame, x, y) && ++differ > kStrayPixels) return true;
  return false;
}

}  // namespace quolmap
