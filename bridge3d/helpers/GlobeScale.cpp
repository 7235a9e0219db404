#include "bridge3d/helpers/GlobeScale.h"

#include "bridge3d/com/BridgeSupport.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"

namespace quolddd {

namespace {

constexpr double kGlobeScaleFactor = 414053.088;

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

}  // namespace quolddd
