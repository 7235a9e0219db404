// Shared ground of the tactical bridge's tests: the host globe (off screen), the 3D scene library, the core
// library and the tactical renderers registered for the test program; the bridge's own classes linked in, and
// registered under the bridge's class identifier, so that the core library's layers draw into the same
// process-wide scene the tests look at; tactical-graphic layers over GeoPackages written by GDAL from CSV.
#pragma once

#include <string>
#include <vector>

#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "host/carto/LayerInterfaces.h"
#include "tests/host/globe/GlobeTestSupport.h"
#include "typelib/LayerInterfaces.h"

namespace tacticalbridgetest {

using globetest::Create;

// The camera looks down on the test data around 10.05 E, 50.05 N from this height (metres).
constexpr double kCameraAltitude = 60000;
constexpr double kDataLongitude = 10.05;
constexpr double kDataLatitude = 50.05;

class TacticalBridgeTest : public globetest::GlobeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A bridge of the test's own (not the core library's).
  CComPtr<ITacticalOrvel> NewBridge(quolddd::TacticalOrvel** object = nullptr);
  static CComPtr<ISceneManager3D> Scene() { return quolddd::HalvoManager::GetHalvoSceneManager(); }
  static CComPtr<IGLDisplay3D> GLDisplay() { return quolddd::HalvoManager::GetHalvoGLDisplay(); }

  // A GeoPackage "name.gpkg" in the scratch folder written by ogr2ogr from the CSV (WGS 84) as the class `name`,
  // stored in the system `stored` (ogr2ogr -t_srs); its feature class.
  CComPtr<IFeatureClass> GdalClass(const std::string& name, const std::string& csv,
                                   const std::string& stored = "EPSG:4326");
  // A core tactical-graphic layer over a host layer of the class.
  CComPtr<ILayer> TacticalLayer(IFeatureClass* featureClass, const std::wstring& name);

  // The 3D pass of the globe for a layer shown only in 3D: its draw on a display of the data's area whose
  // transformation has no spatial reference, whose coordinates are longitudes and latitudes (on the globe's
  // drape, a projected display, such a layer draws nothing).
  void DrawIn3D(ILayer* layer);
  // The layer's UID.
  static std::wstring UidOf(IUnknown* layer);
  // The scene graphic with the UID, and the members of a group.
  static CComPtr<IGraphic3D> InScene(const std::wstring& uid);
  static std::vector<CComPtr<IGraphic3D>> Members(IUnknown* group);
  template <class I>
  static int CountOf(const std::vector<CComPtr<IGraphic3D>>& members) {
    int count = 0;
    for (const auto& member : members) count += CComQIPtr<I>(member) ? 1 : 0;
    return count;
  }
  // A host line symbol of the colour and width; a host polyline through the geographic points.
  static CComPtr<ISymbol> LineSymbol(COLORREF colour, double width);
  static CComPtr<IGeometry> Polyline(const std::vector<std::pair<double, double>>& points);
  // How many frame pixels within the radius of a geographic position are not the globe's own colours.
  int DrawnNear(double longitude, double latitude, int radius = 2);
};

}  // namespace tacticalbridgetest
