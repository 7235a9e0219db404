/*
 * Puts a globe, the registered libraries and an in-process bridge class in place for each test,
 * then offers helpers that carry data from CSV text to pixels. GdalClass turns the text into a
 * feature class, TacticalLayer wraps that in a layer, and DrawIn3D runs its 3D draw. The result
 * can be read back as scene graphics, through UidOf, InScene and Members, or as frame pixels,
 * through DrawnNear. The scene is shared by the whole process, so SetUp binds it to the current
 * globe and TearDown empties it before the next test.
 */
#include "tests/bridge3d/tactical/TacticalBridgeTestSupport.h"

#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComModule.h"
#include "tests/support/ClassRegistration.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UserData.h"
#include "typelib/CoreClassIds.h"

namespace tacticalbridgetest {

// The order matters: the libraries are registered before any of their classes is made, the linked
// bridge class is registered before the first layer is made, and the globe is bound before the
// camera is placed.
void TacticalBridgeTest::SetUp() {
  GlobeTest::SetUp();
  Register({"halvocore.so", "quolddd.so", "quolcore2.so", "quoltacticalrenderers2.so"});
  // The linked classes find their resources (the placeholder picture) in the shipped library.
  static HMODULE shipped = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("quolddd.so").string()).c_str());
  ASSERT_NE(nullptr, shipped);
  // The module handle is static and loaded once, but the resource instance is set for each test
  // because TearDown resets it to null.
  platform::ThisModule().SetResourceInstance(shipped);
  // The core library keeps the first bridge it makes for the process: the linked class, so that its scene is
  // the one these tests see.
  static testsupport::ClassRegistration bridge(CLSID_TacticalOrvel,
                                               testsupport::ClassRegistration::Of<quolddd::TacticalOrvel>());
  // The core library remembers the last globe a layer was given, and binds its bridge (with the shared scene)
  // to it whenever a layer is made: this test's globe from here on.
  CComPtr<ILayer> binder(Create<ILayer>(CLSID_TacticalGraphicLayer));
  // Setting the globe on this one layer is enough for the later ones; the layer itself is dropped
  // when SetUp returns.
  ASSERT_EQ(S_OK, CComQIPtr<I3DSettings>(binder)->putref_GlobeDisplay(display));
  LookDownAt(kDataLongitude, kDataLatitude, kCameraAltitude);
}

void TacticalBridgeTest::TearDown() {
  // The layers go while the scene manager still exists. The null check covers a test whose SetUp
  // stopped before there was a scene.
  if (scene) scene->ClearLayers();
  quolddd::HalvoManager::UnInitHalvo();
  platform::ThisModule().SetResourceInstance(nullptr);
  GlobeTest::TearDown();
}

// CreateInstance hands back an object with no reference counted yet, and the smart pointer takes
// the first one. The raw pointer given out through `object` adds none, so it lives only as long as
// the returned bridge or another reference does.
CComPtr<ITacticalOrvel> TacticalBridgeTest::NewBridge(quolddd::TacticalOrvel** object) {
  CComObject<quolddd::TacticalOrvel>* made = nullptr;
  EXPECT_EQ(S_OK, CComObject<quolddd::TacticalOrvel>::CreateInstance(&made));
  CComPtr<ITacticalOrvel> bridge(made);
  if (object) *object = made;
  return bridge;
}

// The name serves three times: for the CSV file, for the GeoPackage and for the class inside it.
// With "units", units.csv is converted to units.gpkg and the class "units" is opened from it. The
// coordinates in the CSV are read as longitude and latitude whatever `stored` says; `stored`
// decides just the system they are written in.
CComPtr<IFeatureClass> TacticalBridgeTest::GdalClass(const std::string& name, const std::string& csv,
                                                     const std::string& stored) {
  const std::string source = (TempDir() / (name + ".csv")).string();
  const std::string target = (TempDir() / (name + ".gpkg")).string();
  testsupport::WriteText(source, csv);
  EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", stored, "-nln", name}, target,
                                     source));
  return OpenGeoPackageClass(target, std::filesystem::path(name).wstring());
}

// The feature class does not go to the tactical layer directly: it is set on a host feature layer,
// which the tactical layer then receives as its source.
CComPtr<ILayer> TacticalBridgeTest::TacticalLayer(IFeatureClass* featureClass, const std::wstring& name) {
  CComPtr<IGeoFeatureLayer> host(Create<IGeoFeatureLayer>(CLSID_FeatureLayer));
  EXPECT_EQ(S_OK, host->putref_FeatureClass(featureClass));
  CComPtr<ILayer> layer(Create<ILayer>(CLSID_TacticalGraphicLayer));
  layer->put_Name(CComBSTR(name.c_str()));
  EXPECT_EQ(S_OK, CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FeatureLayer(host));
  return layer;
}

void TacticalBridgeTest::DrawIn3D(ILayer* layer) {
  CComPtr<IDisplay> pass(Create<IDisplay>(CLSID_SimpleDisplay));
  CComPtr<IDisplayTransformation> transformation;
  ASSERT_EQ(S_OK, pass->get_DisplayTransformation(&transformation));
  CComPtr<IEnvelope> area(Create<IEnvelope>(CLSID_Envelope));
  // The area reaches 0.1 degrees to each side of the data's centre: 9.95 to 10.15 in longitude and
  // 49.95 to 50.15 in latitude.
  area->PutCoords(kDataLongitude - 0.1, kDataLatitude - 0.1, kDataLongitude + 0.1, kDataLatitude + 0.1);
  tagRECT frame{0, 0, size, size};
  transformation->put_DeviceFrame(&frame);
  transformation->put_Bounds(area);
  transformation->put_VisibleBounds(area);
  ASSERT_EQ(S_OK, pass->StartDrawing(0, 0));
  // An EXPECT and not an ASSERT, so that a failed draw still reaches FinishDrawing and the started
  // pass is closed.
  EXPECT_EQ(S_OK, layer->Draw(vexoDPGeography, pass, nullptr));
  pass->FinishDrawing();
}

// Gives an empty string both for an object without 3D settings and for one whose UID is not set.
std::wstring TacticalBridgeTest::UidOf(IUnknown* layer) {
  CComBSTR uid;
  if (CComQIPtr<I3DSettings> settings{layer}) settings->get_UID(&uid);
  return uid ? std::wstring(uid) : std::wstring();
}

// The result is null when there is no scene manager, so a test should check it before use.
CComPtr<IGraphic3D> TacticalBridgeTest::InScene(const std::wstring& uid) {
  CComPtr<IGraphic3D> graphic;
  if (CComPtr<ISceneManager3D> manager = Scene()) manager->FindGraphic(CComBSTR(uid.c_str()), &graphic);
  return graphic;
}

// An object that is not a group gives an empty list, the same as a group without graphics.
std::vector<CComPtr<IGraphic3D>> TacticalBridgeTest::Members(IUnknown* group) {
  std::vector<CComPtr<IGraphic3D>> members;
  CComQIPtr<IGroupGraphic3D> asGroup(group);
  if (!asGroup) return members;
  CComPtr<IArray> graphics;
  asGroup->get_Graphics(&graphics);
  LONG count = 0;
  if (graphics) graphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    graphics->get_Element(i, &element);
    // A member that is not a 3D graphic is kept as a null entry, so positions and the total still
    // match the group's array; CountOf does not count such entries.
    members.emplace_back(CComQIPtr<IGraphic3D>(element).p);
  }
  return members;
}

CComPtr<ISymbol> TacticalBridgeTest::LineSymbol(COLORREF colour, double width) {
  CComPtr<ISimpleLineSymbol> symbol(Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol));
  symbol->put_Color(cartotest::MakeColour(colour));
  symbol->put_Width(width);
  return CComPtr<ISymbol>(CComQIPtr<ISymbol>(symbol).p);
}

// Each vertex gets height 0 explicitly, so that the line has defined Z values when it is used in
// 3D.
CComPtr<IGeometry> TacticalBridgeTest::Polyline(const std::vector<std::pair<double, double>>& points) {
  CComPtr<IPointCollection> line(Create<IPointCollection>(CLSID_Polyline));
  for (auto [x, y] : points) {
    CComPtr<IPoint> point(Create<IPoint>(CLSID_Point));
    point->PutCoords(x, y);
    point->put_Z(0);
    line->AddPoint(point);
  }
  return CComPtr<IGeometry>(CComQIPtr<IGeometry>(line).p);
}

// The window is a square, not a circle: radius 2 covers 5 x 5 = 25 pixels, which is also the
// highest possible result. A pixel counts when it is further than the tolerance of 20 from both
// the globe's colour and the graticule's.
int TacticalBridgeTest::DrawnNear(double longitude, double latitude, int radius) {
  auto [x, y] = WindowOf(longitude, latitude);
  int drawn = 0;
  for (LONG dy = -radius; dy <= radius; ++dy)
    for (LONG dx = -radius; dx <= radius; ++dx) {
      // Pixels outside the frame are skipped, so a position near the edge gives a lower maximum
      // and one far outside gives 0.
      if (x + dx < 0 || y + dy < 0 || x + dx >= size || y + dy >= size) continue;
      const COLORREF pixel = Pixel(x + dx, y + dy);
      if (!globetest::Near(globetest::kGlobeColour, pixel, 20) && !globetest::Near(globetest::kGraticuleColour, pixel, 20))
        ++drawn;
    }
  return drawn;
}

}  // namespace tacticalbridgetest
