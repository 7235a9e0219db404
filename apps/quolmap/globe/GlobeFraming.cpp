#include "apps/quolmap/globe/GlobeFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "apps/quolmap/globe/GlobeCameraChoice.h"
#include "apps/quolmap/globe/GlobeLayers.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/map/MapView.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/data/LayerCensus.h"
#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/map/LayersExtent.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/HostCarto.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/GlobeGeometry.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace globeframing {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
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
                hostglobe::kEarthRadiusMetres);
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
// own drawing): round the features' box stand what is drawn round a feature (ReachPixels).
constexpr size_t kMostFeaturesDrawnToFrame = 2000;

// The box of the features in the system with the reach of their symbols and labels round it, at the scale that
// fits it into the request's frame; false when the frame holds no more than that reach.
bool FramedWithoutDrawing(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers,
                          ISpatialReference* reference, Box* box) {
  Box features{};
  if (!PlacedFeaturesBox(layers, reference, &features)) return false;
  const double reach = ReachPixels(request.points);
  const double width = request.width - 2 * reach, height = request.height - 2 * reach;
  if (!(width > 0) || !(height > 0)) return false;
  const double unitsPerPixel = std::max({(features[2] - features[0]) / width, (features[3] - features[1]) / height,
                                         kLeastMetresPerPixel});
  const double grow = reach * unitsPerPixel;
  *box = {features[0] - grow, features[1] - grow, features[2] + grow, features[3] + grow};
  return true;
}

// A frame wider than high shows the whole globe from this many radii above it.
constexpr double kWholeGlobeRadii = 3.5;
// The places the camera may look down on to show the most of data reaching round the globe: the framed one and
// at most this many of the features'.
constexpr size_t kMostPlacesTried = 256;

struct Direction {
  double x, y, z;
};

Direction DirectionOf(double longitude, double latitude) {
  const double lon = longitude * kRadiansPerDegree, lat = latitude * kRadiansPerDegree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double Dot(const Direction& a, const Direction& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The way north and the way east along the surface at a place.
Direction NorthAt(double longitude, double latitude) {
  const double lon = longitude * kRadiansPerDegree, lat = latitude * kRadiansPerDegree;
  return {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
}
Direction EastAt(double longitude) {
  return {-std::sin(longitude * kRadiansPerDegree), std::cos(longitude * kRadiansPerDegree), 0};
}

// A feature as the framing sees it: its layer, object id, identifier, the directions of its vertices, and for a
// force element shown in 3D the metres above the surface its billboard stands at (its Z), for a line or area
// shown in 3D its wall's; for a billboard its Z lifts, its place (degrees).
struct PlacedFeature {
  size_t layer;
  LONG oid;
  std::wstring identifier;
  std::vector<Direction> vertices;
  double height = 0;
  std::optional<std::array<double, 2>> lifted;
};

Direction Cross(const Direction& a, const Direction& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// How near the great circle's arc from `a` to `b` comes to `below`: the largest cosine of the angle between them.
double NearestOnArc(const Direction& a, const Direction& b, const Direction& below) {
  const double ends = std::max(Dot(a, below), Dot(b, below));
  const Direction normal = Cross(a, b);
  const double length = std::sqrt(Dot(normal, normal));
  if (!(length > 0)) return ends;
  const Direction n{normal.x / length, normal.y / length, normal.z / length};
  // The point of the arc's circle nearest `below`, when it lies between the ends.
  const double off = Dot(below, n);
  const Direction nearest{below.x - off * n.x, below.y - off * n.y, below.z - off * n.z};
  if (Dot(Cross(a, nearest), n) < 0 || Dot(Cross(nearest, b), n) < 0) return ends;
  return std::max(ends, std::sqrt(std::max(0.0, 1 - off * off)));
}

// The cosine of the angle at the globe's centre out to the horizon of a camera the distance above the surface.
double HorizonFrom(double distance) {
  return hostglobe::kEarthRadiusMetres / (hostglobe::kEarthRadiusMetres + std::max(0.0, distance));
}

// Whether a vertex of the feature, or the ground between two of them, stands before the horizon of a camera
// above `below` that sees the surface up to the angle whose cosine is `ground`; a billboard or a wall's top above
// the surface as far beyond that as its own horizon reaches (the line of sight between them grazes the surface).
bool InView(const PlacedFeature& feature, const Direction& below, double ground) {
  const double horizon =
      feature.height > 0
          ? std::cos(std::min(std::numbers::pi, std::acos(ground) + std::acos(HorizonFrom(feature.height))))
          : ground;
  const std::vector<Direction>& v = feature.vertices;
  if (std::any_of(v.begin(), v.end(), [&](const Direction& at) { return Dot(at, below) > horizon; })) return true;
  for (size_t i = 1; i < v.size(); ++i)
    if (NearestOnArc(v[i - 1], v[i], below) > horizon) return true;
  return false;
}

// The layers' features that have a place in longitude and latitude, and the layers they are of.
std::vector<PlacedFeature> PlacedFeaturesOf(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers,
                                            std::vector<ILayer*>* layerOf) {
  std::vector<PlacedFeature> placed;
  quolapp::ErrorReport report;
  const CComPtr<ISpatialReference> degrees = ChooseMapReference("EPSG:4326", nullptr, {}, &report);
  if (!degrees) return placed;
  FieldTextReader identifiers(platform::WidenUtf8(IdentifierField(request)));
  // Shown in 3D, lines and areas stand as walls to the height of their layer's (none draws points).
  ILayer* walled = nullptr;
  double wallHeight = 0;
  VisitPlacedFeatures(layers, degrees, [&](ILayer* layer, IFeature* feature, const std::vector<VertexZ>& vertices) {
    if (layerOf->empty() || layerOf->back() != layer) layerOf->push_back(layer);
    if (layer != walled) walled = layer, wallHeight = WallHeight({CComPtr<ILayer>(layer)});
    PlacedFeature seen{layerOf->size() - 1, ObjectIdOf(feature), identifiers.Read(feature), {}, 0, {}};
    for (const VertexZ& v : vertices) seen.vertices.push_back(DirectionOf(v.x, v.y));
    // Shown in 3D, a force element or a point graphic stands as its billboard at its height; draped, on the ground.
    if (vertices.size() == 1 && std::isfinite(vertices.front().z) && LiftsItsBillboards(layer)) {
      seen.height = vertices.front().z;
      if (seen.height > 0) seen.lifted = std::array<double, 2>{vertices.front().x, vertices.front().y};
    } else
      seen.height = wallHeight;
    placed.push_back(std::move(seen));
  });
  return placed;
}

// Adds to `told`, for each layer, the census line of its features that `leftOut` says are, for the reason given.
template <class LeftOut>
void TellLeftOut(const std::vector<PlacedFeature>& placed, const std::vector<ILayer*>& layerOf, LeftOut leftOut,
                 const char* reason, std::vector<std::string>* told) {
  std::vector<LayerCensus> censuses(layerOf.size());
  for (size_t i = 0; i < layerOf.size(); ++i) {
    CComBSTR name;
    layerOf[i]->get_Name(&name);
    censuses[i].layer = platform::NarrowUtf8(std::wstring(name.View()));
  }
  for (const PlacedFeature& feature : placed) {
    LayerCensus& census = censuses[feature.layer];
    ++census.features;
    if (leftOut(feature))
      census.Note(reason, false,
                  FeatureExample(feature.oid, feature.identifier.empty() ? nullptr : &feature.identifier, ""));
  }
  for (const LayerCensus& census : censuses)
    for (const std::string& line : census.Lines()) told->push_back(line);
}

// Adds to `outOfView`, for each layer, the census line of its features out of view of a camera above `below`
// whose horizon is at the angle of cosine `horizon`, for the reason given.
void TellOutOfView(const std::vector<PlacedFeature>& placed, const std::vector<ILayer*>& layerOf,
                   const Direction& below, double horizon, const char* reason, std::vector<std::string>* outOfView) {
  TellLeftOut(
      placed, layerOf, [&](const PlacedFeature& feature) { return !InView(feature, below, horizon); }, reason,
      outOfView);
}

// a k + b m.
Direction Sum(const Direction& a, double k, const Direction& b, double m) {
  return {a.x * k + b.x * m, a.y * k + b.y * m, a.z * k + b.z * m};
}

// The longitude-latitude box of a box of the azimuthal projection: its edges' points carried to degrees, the
// longitudes unwrapped about `longitude`; every longitude, up to the pole, when a pole lies in it; the whole
// globe when an edge leaves the globe.
Box DegreesOf(const Box& box, ISpatialReference* azimuthal, ISpatialReference* degrees, double longitude) {
  constexpr int kSteps = 16;
  constexpr Box kWhole{-180, -90, 180, 90};
  Box out{1e300, 1e300, -1e300, -1e300};
  for (int i = 0; i <= kSteps; ++i)
    for (int edge = 0; edge < 4; ++edge) {
      const double t = static_cast<double>(i) / kSteps;
      double x = edge < 2 ? box[0] + t * (box[2] - box[0]) : box[edge == 2 ? 0 : 2];
      double y = edge < 2 ? box[edge == 0 ? 1 : 3] : box[1] + t * (box[3] - box[1]);
      if (!ProjectPoint(&x, &y, azimuthal, degrees) || !std::isfinite(x) || !std::isfinite(y)) return kWhole;
      x = longitude + std::remainder(x - longitude, 360.0);
      out = {std::min(out[0], x), std::min(out[1], y), std::max(out[2], x), std::max(out[3], y)};
    }
  for (const double pole : {90.0, -90.0}) {
    double x = 0, y = pole;
    if (ProjectPoint(&x, &y, degrees, azimuthal) && x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3])
      out = {longitude - 180, pole < 0 ? -90 : out[1], longitude + 180, pole > 0 ? 90 : out[3]};
  }
  return out;
}

// Whether the camera shows the point (metres from the globe's centre) on its frame, whose half field is `wide`
// across and `tall` high as tangents, in front of the globe's horizon unless `pastTheHorizon`: a point on the
// ground faces the camera, one above it is seen over the horizon as far as its own horizon reaches.
bool Shows(const GlobeCameraPlace& camera, const Direction& point, double wide, double tall, bool pastTheHorizon) {
  const double radius = hostglobe::kEarthRadiusMetres, t = camera.tilt * kRadiansPerDegree,
               h = camera.heading * kRadiansPerDegree;
  const Direction up = DirectionOf(camera.longitude, camera.latitude);
  const Direction ahead = Sum(NorthAt(camera.longitude, camera.latitude), std::cos(h), EastAt(camera.longitude), std::sin(h));
  const Direction sight = Sum(up, -std::cos(t), ahead, std::sin(t)), frameUp = Sum(up, std::sin(t), ahead, std::cos(t));
  const Direction right = Cross(sight, frameUp);
  const Direction eye = Sum(up, radius + camera.distance, up, 0);
  const Direction seen = Sum(point, 1, eye, -1);
  const double far = Dot(seen, sight), slack = 1 + 1e-9;
  if (!(far > 0) || std::abs(Dot(seen, right)) > wide * far * slack || std::abs(Dot(seen, frameUp)) > tall * far * slack)
    return false;
  if (pastTheHorizon) return true;
  const double height = std::sqrt(Dot(point, point));
  const double between = std::acos(std::clamp(Dot(point, up) / height, -1.0, 1.0));
  return between <= std::acos(HorizonFrom(camera.distance)) + std::acos(HorizonFrom(height - radius)) + 1e-12;
}

// The edges of the ground that the view straight down from `depth` metres above the point shows on the frame
// (north up), at the surface and `wallHeight` metres above it: points of the sphere as the azimuthal equidistant
// projection about the point puts them, in metres from the globe's centre, those beyond that view's horizon on
// it.
std::vector<Direction> FramedEdges(double longitude, double latitude, double depth, double wallHeight, double wide,
                                   double tall) {
  constexpr int kEdgeSteps = 8;
  const double radius = hostglobe::kEarthRadiusMetres;
  const Direction middle = DirectionOf(longitude, latitude), north = NorthAt(longitude, latitude), east = EastAt(longitude);
  std::vector<Direction> points;
  for (int edge = 0; edge < 4; ++edge)
    for (int i = 0; i < kEdgeSteps; ++i) {
      const double s = -1 + 2.0 * i / kEdgeSteps;
      const double x = depth * wide * (edge == 0 ? s : edge == 1 ? 1 : edge == 2 ? -s : -1);
      const double y = depth * tall * (edge == 0 ? -1 : edge == 1 ? s : edge == 2 ? 1 : -s);
      const double arc = std::min(std::hypot(x, y) / radius, std::acos(HorizonFrom(depth)));
      const Direction away = arc > 0 ? Sum(east, x / std::hypot(x, y), north, y / std::hypot(x, y)) : east;
      const Direction ground = Sum(middle, std::cos(arc), away, std::sin(arc));
      for (const double above : {0.0, wallHeight}) points.push_back(Sum(ground, radius + above, ground, 0));
    }
  return points;
}

// The camera nearest the point along its line of sight, tilted and facing `heading` there, that shows every
// point; false when none does before the tilt looks past the globe.
bool NearestShowing(double longitude, double latitude, double tilt, double heading, const std::vector<Direction>& points,
                    double wide, double tall, double from, bool pastTheHorizon, GlobeCameraPlace* camera) {
  const auto showsAll = [&](double slant, GlobeCameraPlace* placed) {
    return LookAt(longitude, latitude, slant, tilt, heading, placed) &&
           std::all_of(points.begin(), points.end(),
                       [&](const Direction& point) { return Shows(*placed, point, wide, tall, pastTheHorizon); });
  };
  // Stepped out from near the point to where the tilt looks past the globe, then narrowed to the nearest.
  constexpr double kStep = 1.05, kFarthest = 1e10;
  const double last = std::min(kFarthest, tilt > 0 ? hostglobe::kEarthRadiusMetres / std::tan(tilt * kRadiansPerDegree) : kFarthest);
  double near = std::max(1.0, from / 32), far = near;
  GlobeCameraPlace placed;
  while (!showsAll(far, &placed)) {
    if (far > last) return false;
    near = far;
    far *= kStep;
  }
  for (int i = 0; i < 40 && far - near > 1e-6 * far; ++i) {
    const double middle = (near + far) / 2;
    (showsAll(middle, &placed) ? far : near) = middle;
  }
  return showsAll(far, camera);
}

}  // namespace globeframing

using namespace globeframing;

double ReachPixels(double points) {
  // Two symbol sizes, a unit's frame and a short label, and a margin.
  constexpr double kReachSizes = 2, kMarginPixels = 12;
  return points / kPointsPerInch * kScreenDpi * kReachSizes + kMarginPixels;
}

GlobeCameraTarget TargetOf(const GlobeCameraPlace& camera) {
  if (camera.tilt == 0) return {camera.longitude, camera.latitude, 0};
  const double tilt = camera.tilt * kRadiansPerDegree, heading = camera.heading * kRadiansPerDegree;
  // The camera's own directions: up, north and east where it stands, and its line of sight.
  const Direction up = DirectionOf(camera.longitude, camera.latitude);
  const Direction north = NorthAt(camera.longitude, camera.latitude), east = EastAt(camera.longitude);
  const Direction sight = Sum(up, -std::cos(tilt), Sum(north, std::cos(heading), east, std::sin(heading)), std::sin(tilt));
  // In metres from the globe's centre: |o + t s| = R along the line of sight from the observer o, or where it
  // passes the horizon, as far off as the horizon lies.
  const double radius = hostglobe::kEarthRadiusMetres, height = radius + camera.distance;
  const double b = height * Dot(up, sight), c = height * height - radius * radius;
  const double discriminant = b * b - c;
  const double near = discriminant >= 0 ? -b - std::sqrt(discriminant) : -1;
  const Direction at = Sum(up, height, sight, near > 0 ? near : std::sqrt(c));
  const double length = std::sqrt(Dot(at, at));
  return {std::atan2(at.y, at.x) / kRadiansPerDegree, std::asin(std::clamp(at.z / length, -1.0, 1.0)) / kRadiansPerDegree,
          near > 0 ? 0 : length - radius};
}

double LargestTiltLookingAt(double slant) {
  return std::atan(hostglobe::kEarthRadiusMetres / slant) / kRadiansPerDegree;
}

bool TiltedFraming(const GlobeCameraPlace& framed, double standing, long width, long height, double fieldAngle,
                   double tilt, double heading, bool roundTheGlobe, GlobeCameraPlace* camera, double* largestTilt) {
  const double tall = std::tan(fieldAngle * kRadiansPerDegree / 2);
  const double wide = tall * static_cast<double>(width) / static_cast<double>(std::max(height, 1L));
  const double depth = std::max(0.0, framed.distance - standing);
  const std::vector<Direction> points = FramedEdges(framed.longitude, framed.latitude, depth, standing, wide, tall);
  const auto fits = [&](double at, GlobeCameraPlace* placed) {
    return NearestShowing(framed.longitude, framed.latitude, at, heading, points, wide, tall, framed.distance,
                          roundTheGlobe, placed);
  };
  if (fits(tilt, camera)) return true;
  // The largest tilt, to a tenth of a degree, that shows it: straight down always does.
  GlobeCameraPlace placed;
  double low = 0, high = tilt;
  for (int i = 0; i < 30; ++i) {
    const double middle = (low + high) / 2;
    (fits(middle, &placed) ? low : high) = middle;
  }
  double largest = std::floor(low * 10) / 10;
  while (largest > 0 && !fits(largest, &placed)) largest -= 0.1;
  *largestTilt = std::max(0.0, largest);
  return false;
}


bool LookAt(double longitude, double latitude, double slant, double tilt, double heading, GlobeCameraPlace* camera) {
  if (!(slant > 0) || !(tilt >= 0) || !(tilt < LargestTiltLookingAt(slant))) return false;
  const double radius = hostglobe::kEarthRadiusMetres, t = tilt * kRadiansPerDegree, h = heading * kRadiansPerDegree;
  // In the plane of the centre, the camera and the target: the camera `from` the centre, its line of sight
  // `tilt` off the way down, meets the sphere `slant` away at the angle `arc` round from below it.
  const double from = slant * std::cos(t) + std::sqrt(radius * radius - std::pow(slant * std::sin(t), 2));
  const double arc = std::atan2(slant * std::sin(t), from - slant * std::cos(t));
  const Direction target = DirectionOf(longitude, latitude);
  // The camera stands the other way from the target than it faces there.
  const Direction facing = Sum(NorthAt(longitude, latitude), std::cos(h), EastAt(longitude), std::sin(h));
  const Direction below = Sum(target, std::cos(arc), facing, -std::sin(arc));
  camera->longitude = std::atan2(below.y, below.x) / kRadiansPerDegree;
  camera->latitude = std::asin(std::clamp(below.z, -1.0, 1.0)) / kRadiansPerDegree;
  camera->distance = from - radius;
  camera->tilt = tilt;
  // Its heading: the way to the target where it stands (the way it faces there, straight down).
  const Direction toTarget = Sum(target, 1, below, -1);
  camera->heading = tilt == 0 ? 0
                              : std::atan2(Dot(toTarget, EastAt(camera->longitude)),
                                           Dot(toTarget, NorthAt(camera->longitude, camera->latitude))) /
                                    kRadiansPerDegree;
  return true;
}

double HorizonTilt(double distance) {
  return std::asin(hostglobe::kEarthRadiusMetres / (hostglobe::kEarthRadiusMetres + distance)) / kRadiansPerDegree;
}

double WholeGlobeDistance(double fieldAngle, long width, long height) {
  const double tall = std::tan(fieldAngle * kRadiansPerDegree / 2);
  const double wide = tall * static_cast<double>(width) / static_cast<double>(std::max(height, 1L));
  if (!(wide < tall)) return kWholeGlobeRadii * hostglobe::kEarthRadiusMetres;
  // The globe's half angle on the frame from that distance, in the same share of the narrower half field.
  const double half = std::asin(1 / (1 + kWholeGlobeRadii)) * std::atan(wide) / std::atan(tall);
  return hostglobe::kEarthRadiusMetres / std::sin(half) - hostglobe::kEarthRadiusMetres;
}

void LookAtTheMostFeatures(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers,
                           double wholeDistance, GlobeCameraPlace* camera, std::vector<std::string>* outOfView) {
  std::vector<ILayer*> layerOf;
  const std::vector<PlacedFeature> placed = PlacedFeaturesOf(request, layers, &layerOf);
  if (placed.empty()) return;
  // From that far, the surface up to the horizon is in view.
  const double horizon = HorizonFrom(wholeDistance);
  std::vector<std::pair<double, double>> places = {{camera->longitude, camera->latitude}};
  const size_t step = std::max<size_t>(1, placed.size() / kMostPlacesTried);
  for (size_t i = 0; i < placed.size(); i += step) {
    const Direction& v = placed[i].vertices.front();
    places.emplace_back(std::atan2(v.y, v.x) / kRadiansPerDegree,
                        std::asin(std::clamp(v.z, -1.0, 1.0)) / kRadiansPerDegree);
  }
  size_t most = 0;
  std::pair<double, double> best = places.front();
  for (const auto& [longitude, latitude] : places) {
    const Direction below = DirectionOf(longitude, latitude);
    const size_t seen = static_cast<size_t>(std::count_if(
        placed.begin(), placed.end(), [&](const PlacedFeature& feature) { return InView(feature, below, horizon); }));
    if (seen > most) most = seen, best = {longitude, latitude};
  }
  *camera = {best.first, best.second, wholeDistance};
  TellOutOfView(placed, layerOf, DirectionOf(best.first, best.second), horizon,
                "beyond the horizon of the default view, which cannot show data that reach further round the "
                "globe (give --camera LON,LAT,DISTANCE to look at them)",
                outOfView);
}

void TellWhatTheFrameShowsNoneOf(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers,
                                 const std::vector<LayerCensus>& counted, const GlobeCameraPlace& observer,
                                 bool farSide, IGlobeFrame* frame, IGlobeFrame* bare,
                                 std::vector<std::string>* told) {
  LONG width = 0, height = 0;
  if (!frame || !bare || FAILED(frame->get_FrameWidth(&width)) || FAILED(frame->get_FrameHeight(&height))) return;
  std::vector<ILayer*> layerOf;
  const std::vector<PlacedFeature> placed = PlacedFeaturesOf(request, layers, &layerOf);
  if (placed.empty()) return;
  // What the census left out of each layer is told already.
  std::vector<std::unordered_set<LONG>> leftOut(layerOf.size());
  for (size_t i = 0; i < layerOf.size(); ++i) {
    CComBSTR name;
    layerOf[i]->get_Name(&name);
    const std::string named = platform::NarrowUtf8(std::wstring(name.View()));
    for (const LayerCensus& census : counted)
      if (census.layer == named) leftOut[i].insert(census.leftOut.begin(), census.leftOut.end());
  }
  const auto censused = [&](const PlacedFeature& feature) { return leftOut[feature.layer].count(feature.oid) > 0; };
  const LONG symbol = std::max<LONG>(1, static_cast<LONG>(std::lround(request.points / kPointsPerInch * kScreenDpi)));
  const auto place = [](const Direction& at) {
    return std::array<double, 2>{std::atan2(at.y, at.x) / kRadiansPerDegree,
                                 std::asin(std::clamp(at.z, -1.0, 1.0)) / kRadiansPerDegree};
  };
  frame->ClearFeatureShapes();
  for (size_t i = 0; i < placed.size(); ++i) {
    const PlacedFeature& feature = placed[i];
    if (censused(feature)) continue;
    ILayer* layer = layerOf[feature.layer];
    const LONG number = static_cast<LONG>(i);
    const bool draped = DisplayOptionOf(layer) != quol3DDisplayExtrude;
    const std::vector<Direction>& v = feature.vertices;
    if (v.size() == 1) {
      const auto [longitude, latitude] = place(v.front());
      const bool billboard = LiftsItsBillboards(layer);
      frame->AddFeatureSquare(number, longitude, latitude, billboard ? std::max(feature.height, 0.0) : 0, symbol);
      continue;
    }
    // A line's or area's height is its wall's.
    const bool walled = feature.height > 0;
    for (size_t k = 1; k < v.size(); ++k) {
      const auto [longitude1, latitude1] = place(v[k - 1]);
      const auto [longitude2, latitude2] = place(v[k]);
      if (walled) frame->AddFeatureWall(number, longitude1, latitude1, longitude2, latitude2, feature.height, symbol);
      if (draped || !walled) frame->AddFeatureGroundLine(number, longitude1, latitude1, longitude2, latitude2, symbol);
    }
  }
  const std::vector<BYTE> marks = DifferencesFromTheBareGlobe(frame, bare, width, height);
  std::vector<LONG> inFront(placed.size()), marked(placed.size());
  const HRESULT pass = frame->CountFeaturePixels(marks.data(), static_cast<LONG>(marks.size()),
                                                 static_cast<LONG>(placed.size()), inFront.data(), marked.data());
  frame->ClearFeatureShapes();
  if (FAILED(pass)) return;
  const auto number = [&](const PlacedFeature& feature) { return static_cast<size_t>(&feature - placed.data()); };
  const Direction below = DirectionOf(observer.longitude, observer.latitude);
  const double horizon = HorizonFrom(observer.distance);
  if (farSide)
    TellLeftOut(
        placed, layerOf,
        [&](const PlacedFeature& feature) {
          return !censused(feature) && marked[number(feature)] == 0 && !InView(feature, below, horizon);
        },
        "beyond the camera's horizon, hidden by the earth (give --camera LON,LAT,DISTANCE above them to look at them)",
        told);
  TellLeftOut(
      placed, layerOf,
      [&](const PlacedFeature& feature) {
        const size_t n = number(feature);
        return !censused(feature) && marked[n] == 0 && inFront[n] > 0 && InView(feature, below, horizon);
      },
      "in view, but nothing of it is drawn in the frame (too small, too far or too near from this camera: give "
      "--camera nearer or farther)",
      told);
}

void StandLiftedBillboards(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers, IGlobeFrame* frame,
                           std::vector<std::string>* cutOff) {
  frame->ClearBillboards();
  // Only classes that keep a Z lift billboards: the others are not read again.
  const std::vector<CComPtr<ILayer>> lifting = LayersLiftingBillboards(layers);
  if (lifting.empty()) return;
  std::vector<ILayer*> layerOf;
  const std::vector<PlacedFeature> placed = PlacedFeaturesOf(request, lifting, &layerOf);
  for (const PlacedFeature& feature : placed)
    if (feature.lifted) frame->StandBillboard((*feature.lifted)[0], (*feature.lifted)[1], feature.height);
  TellLeftOut(
      placed, layerOf,
      [&](const PlacedFeature& feature) {
        VARIANT_BOOL cut = VARIANT_FALSE;
        return feature.lifted &&
               SUCCEEDED(frame->CutsOffBillboard((*feature.lifted)[0], (*feature.lifted)[1], feature.height, &cut)) &&
               cut == VARIANT_TRUE;
      },
      "lifted by its Z too near the camera for the view to draw its billboard (give --camera farther from it)",
      cutOff);
}

void StandWalls(const std::vector<CComPtr<ILayer>>& layers, IGlobeFrame* frame) {
  quolapp::ErrorReport report;
  const CComPtr<ISpatialReference> degrees = ChooseMapReference("EPSG:4326", nullptr, {}, &report);
  if (!degrees) return;
  for (const CComPtr<ILayer>& layer : layers) {
    const double height = WallHeight({layer});
    if (!(height > 0)) continue;
    VisitPlacedFeatures({layer}, degrees, [&](ILayer*, IFeature*, const std::vector<VertexZ>& vertices) {
      for (size_t i = 1; i < vertices.size(); ++i)
        frame->StandWall(vertices[i - 1].x, vertices[i - 1].y, vertices[i].x, vertices[i].y, height);
    });
  }
}

bool FrameGlobe(const MapRequest& request, long width, long height, double fieldAngle, double standing,
                size_t features, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, GlobeCameraPlace* camera,
                PhaseProgress* progress, Box* drawn) {
  std::vector<double> extent;
  if (std::none_of(layers.begin(), layers.end(), [](ILayer* layer) { return DataReference(layer) != nullptr; }) ||
      !LayersExtentInDegrees(layers, &extent))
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
  if (std::any_of(layers.begin(), layers.end(),
                  [](ILayer* layer) { return DisplayOptionOf(layer) != quol3DDisplayDrape; }))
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
  if (drawn) *drawn = DegreesOf(box, azimuthal, degrees, longitude);
  // Looking straight down, a pixel at the frame's centre spans the height seen at the surface's depth over the
  // frame's pixels: from this far the ground stands as on the map, and from as much farther the tops of walls
  // (with their texts, drawn as large as on the ground) and lifted billboards.
  const double depth = metresPerPixel * height / (2 * std::tan(fieldAngle * kRadiansPerDegree / 2));
  // The view's near plane stands half way to the ground, and a billboard stands out towards the eye by up to
  // 30% of its distance: what stands `standing` high is drawn from more than 3.5 times as high.
  constexpr double kAboveWhatStands = 4;
  camera->distance = std::max(depth + standing, kAboveWhatStands * standing);
  return true;
}

}  // namespace quolmap
