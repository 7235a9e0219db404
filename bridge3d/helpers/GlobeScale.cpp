/*
 * Asks the viewer's camera, through its globe view utility, how much of the globe is in view, and
 * turns the answer into one number. The two functions share no state and fetch the camera afresh
 * at each call.
 */
#include "bridge3d/helpers/GlobeScale.h"

#include <numbers>

#include "bridge3d/com/BridgeSupport.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "typelib/GlobeViewScale.h"

namespace quolddd {

namespace {

constexpr double kGlobeScaleFactor = 414053.088;
constexpr double kArcRadiansPerDegree = std::numbers::pi / 180.0;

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
  // A visible extent 2 degrees high gives 828106.176.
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
  const double radians = RadiansPerPixelAtMiddle(util, width, height);
  // At 0.001 radians a pixel this is about 17.45 pixels a degree; a value not above 0 is never
  // divided by.
  return radians > 0 ? kArcRadiansPerDegree / radians : 0;
}

}  // namespace quolddd
