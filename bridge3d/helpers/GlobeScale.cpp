#include "bridge3d/helpers/GlobeScale.h"

#include <algorithm>
#include <cmath>

#include "bridge3d/com/BridgeSupport.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"

namespace quolddd {

namespace {

constexpr double kGlobeScaleFactor = 414053.088;
constexpr double kArcRadiansPerDegree = 3.14159265358979323846 / 180.0;
// The surface is read this share of the frame's height above and below its middle.
constexpr LONG kStepsPerHeight = 64;

}  // namespace

double GlobeScaleRatio(ISceneViewer* viewer) {
  if (!viewer) return 0;
  ICameraPtr camera;
  viewer->get_Camera(&camera);
  if (!camera) return 0;
  IGlobeViewUtilPtr util(camera.GetInterfacePtr());
  if (!util) return 0;
  IEnvelopePtr extent = Create<IEnvelope>(CLSID_Envelope);
  util->QueryVisibleGeographicExtent(extent);
  double height = 0;
  extent->get_Height(&height);
  return height * kGlobeScaleFactor;
}

double PixelsPerDegreeAtMiddle(ISceneViewer* viewer) {
  IGlobeFramePtr frame(viewer);
  if (!frame) return 0;
  LONG width = 0, height = 0;
  frame->get_FrameWidth(&width);
  frame->get_FrameHeight(&height);
  ICameraPtr camera;
  viewer->get_Camera(&camera);
  IGlobeViewUtilPtr util(camera.GetInterfacePtr());
  if (!util || width <= 0 || height <= 0) return 0;
  const LONG step = std::max<LONG>(1, height / kStepsPerHeight), x = width / 2, y = height / 2;
  double longitude[2] = {}, latitude[2] = {};
  for (int i = 0; i < 2; ++i) {
    VARIANT_BOOL onGlobe = VARIANT_FALSE;
    if (FAILED(util->WindowToGeographic(x, i == 0 ? y - step : y + step, &longitude[i], &latitude[i], &onGlobe)) ||
        onGlobe != VARIANT_TRUE)
      return 0;
  }
  // The great circle's angle between the two places (haversine).
  const double a = std::pow(std::sin((latitude[1] - latitude[0]) * kArcRadiansPerDegree / 2), 2) +
                   std::cos(latitude[0] * kArcRadiansPerDegree) * std::cos(latitude[1] * kArcRadiansPerDegree) *
                       std::pow(std::sin((longitude[1] - longitude[0]) * kArcRadiansPerDegree / 2), 2);
  const double degrees = 2 * std::asin(std::min(1.0, std::sqrt(a))) / kArcRadiansPerDegree;
  return degrees > 0 ? 2.0 * step / degrees : 0;
}

}  // namespace quolddd
