// The force-element bridge as the host runs it: the registered libraries only, a real core force-element
// layer added to the real globe's scene, which finds the globe, hands itself over to the process's bridge and
// shows as billboards of its symbols in the globe's frames, as its echelon filter keeps them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <filesystem>
#include <functional>

#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/ExportInterfaces.h"
#include "host/globe/GlobeClassIds.h"
#include "tests/core/layers/LayerTestSupport.h"
#include "tests/support/ImageDumps.h"
#include "tests/support/UserData.h"
#include "typelib/BridgeInterfaces.h"

namespace feorvelglobetest {
namespace {

using layertest::Create;

constexpr double kLongitude = 10.0, kLatitude = 50.0;
constexpr LONG kFramePixels = 256;
// The frames' fills of the core's default style.
constexpr COLORREF kFriendFill = RGB(128, 224, 255);
constexpr COLORREF kHostileFill = RGB(255, 128, 128);

bool Near(COLORREF seen, COLORREF wanted, int tolerance = 24) {
  return std::abs(GetRValue(seen) - GetRValue(wanted)) <= tolerance &&
         std::abs(GetGValue(seen) - GetGValue(wanted)) <= tolerance &&
         std::abs(GetBValue(seen) - GetBValue(wanted)) <= tolerance;
}

class FEOrvelGlobeTest : public layertest::LayerTest {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }

  void SetUp() override {
    LayerTest::SetUp();
    Register({"hostglobe.so", "halvocore.so", "quolddd.so"});
    if (!s_display) {
      // One globe for the process (the core remembers the first globe it meets), made on the test thread.
      s_display = Create<IGlobeDisplay>(CLSID_GlobeDisplay).Detach();
      ASSERT_NE(nullptr, s_display);
    }
    ASSERT_EQ(S_OK, s_display->get_Scene(&scene));
    ASSERT_EQ(S_OK, s_display->get_ActiveViewer(&viewer));
    frame = CComQIPtr<IGlobeFrame>(viewer);
    ASSERT_EQ(S_OK, frame->SetFrameSize(kFramePixels, kFramePixels));
    CComPtr<ICamera> camera;
    ASSERT_EQ(S_OK, viewer->get_Camera(&camera));
    CComQIPtr<IGlobeCamera> placed(camera);
    viewUtil = CComQIPtr<IGlobeViewUtil>(camera);
    ASSERT_TRUE(placed && viewUtil);
    ASSERT_EQ(S_OK, placed->SetTargetLatLonAlt(kLatitude, kLongitude, 0));
    ASSERT_EQ(S_OK, placed->SetObserverLatLonAlt(kLatitude, kLongitude, 500000));
  }

  void TearDown() override {
    if (scene) scene->ClearLayers();
    if (bridge) bridge->ClearAllLayers();
    bridge.Release();
    viewUtil.Release();
    frame.Release();
    viewer.Release();
    scene.Release();
    LayerTest::TearDown();
  }

  // A core force-element layer over the units (a feature class of the name) on the globe's scene in the mode.
  // `ratio`, when above 0, sizes the layer's billboards as that share of the view's height, as quolmap globe
  // does, so that every frame that resizes them resizes its billboards.
  CComPtr<ILayer> OnTheGlobe(const std::vector<layertest::UnitSpec>& units, quol3DDisplayEnum mode,
                             const wchar_t* className = L"units", double ratio = 0) {
    return OnTheGlobe(MakeUnits(units, className), mode, ratio);
  }
  // `prepare`, when given, sets the layer's 3D settings before it goes on the globe.
  CComPtr<ILayer> OnTheGlobe(IFeatureClass* units, quol3DDisplayEnum mode, double ratio = 0,
                             const std::function<void(I3DSettings*)>& prepare = {}) {
    CComPtr<ILayer> layer = ForceLayer(CLSID_ForceElementLayer, HostLayer(units), 0.25);
    if (ratio > 0) {
      CComQIPtr<IForceElementLayer> force(layer);
      EXPECT_EQ(S_OK, force->put_SizeIsRatio(VARIANT_TRUE));
      EXPECT_EQ(S_OK, force->put_Size(ratio));
    }
    CComQIPtr<I3DSettings> settings(layer);
    if (prepare) prepare(settings);
    EXPECT_EQ(S_OK, settings->put_DisplayOption(mode));
    EXPECT_EQ(S_OK, scene->AddLayer(layer));
    // As the host does: the layer is told its globe, which binds the process's bridges to it.
    EXPECT_EQ(S_OK, settings->putref_GlobeDisplay(s_display));
    // The globe drapes with a display in geographic coordinates, which an extruded layer does not draw
    // into: it is drawn once into a display of its own, as the core does after a load.
    if (mode == quol3DDisplayExtrude) DrawApart(layer);
    CComPtr<IUnknown> sink;
    EXPECT_EQ(S_OK, settings->get_GlobeSink(&sink));
    bridge = CComQIPtr<IFEOrvel>(sink);
    EXPECT_NE(nullptr, bridge.p) << "the process's force-element bridge";
    return layer;
  }
  // The class `name` of a GeoPackage that GDAL's translator wrote from the CSV (WGS 84).
  CComPtr<IFeatureClass> GdalUnits(const std::string& name, const std::string& csv) {
    const std::string source = (TempDir() / (name + ".csv")).string();
    const std::string target = (TempDir() / (name + ".gpkg")).string();
    testsupport::WriteText(source, csv);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", name}, target, source));
    return OpenGeoPackageClass(target, std::filesystem::path(name).wstring());
  }
  static void DrawApart(ILayer* layer) {
    CComPtr<IDisplay> scratch = Create<IDisplay>(CLSID_SimpleDisplay);
    EXPECT_EQ(S_OK, layer->Draw(vexoDPGeography, scratch, nullptr));
  }
  VARIANT_BOOL Present(ILayer* layer) {
    CComBSTR uid;
    CComQIPtr<I3DSettings>(layer)->get_UID(&uid);
    VARIANT_BOOL present = VARIANT_FALSE;
    EXPECT_EQ(S_OK, bridge->GetLayerPresent(uid, &present));
    return present;
  }
  void Redraw() { ASSERT_EQ(S_OK, viewer->Redraw(VARIANT_TRUE)); }
  // Pixels around the place (a square of the side) that show the colour.
  int Showing(double longitude, double latitude, COLORREF colour, int half = 4) {
    LONG x = -1, y = -1;
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(S_OK, viewUtil->GeographicToWindow(longitude, latitude, 0, &x, &y, &visible));
    EXPECT_EQ(VARIANT_TRUE, visible);
    int count = 0;
    for (LONG dy = -half; dy <= half; ++dy)
      for (LONG dx = -half; dx <= half; ++dx) {
        LONG seen = 0;
        if (SUCCEEDED(frame->GetPixel(x + dx, y + dy, &seen)) && Near(static_cast<COLORREF>(seen), colour)) ++count;
      }
    return count;
  }
  // The pixels of a window round each place (2 * half + 1 wide, 2 * halfHeight + 1 high).
  std::vector<LONG> Windows(const std::vector<std::pair<double, double>>& places, LONG half, LONG halfHeight) {
    std::vector<LONG> pixels;
    for (const auto& [longitude, latitude] : places) {
      LONG x = -1, y = -1;
      VARIANT_BOOL visible = VARIANT_FALSE;
      EXPECT_EQ(S_OK, viewUtil->GeographicToWindow(longitude, latitude, 0, &x, &y, &visible));
      for (LONG py = y - halfHeight; py <= y + halfHeight; ++py)
        for (LONG px = x - half; px <= x + half; ++px) {
          LONG pixel = -1;
          frame->GetPixel(px, py, &pixel);
          pixels.push_back(pixel);
        }
    }
    return pixels;
  }
  // How many rows of each place's window (as Windows reads them) differ between two readings.
  static std::vector<LONG> RowsDiffering(const std::vector<LONG>& a, const std::vector<LONG>& b, size_t places,
                                         LONG half, LONG halfHeight) {
    const size_t width = 2 * half + 1, height = 2 * halfHeight + 1;
    std::vector<LONG> rows;
    for (size_t place = 0; place < places; ++place) {
      LONG top = static_cast<LONG>(height), bottom = -1;
      for (size_t i = 0; i < width * height; ++i) {
        const size_t at = place * width * height + i;
        if (at >= a.size() || at >= b.size() || Near(static_cast<COLORREF>(a[at]), static_cast<COLORREF>(b[at]), 40))
          continue;
        top = std::min<LONG>(top, static_cast<LONG>(i / width));
        bottom = std::max<LONG>(bottom, static_cast<LONG>(i / width));
      }
      rows.push_back(bottom >= top ? bottom - top + 1 : 0);
    }
    return rows;
  }
  // How high what the units' names add round their places shows, the units drawn in 3D without their names
  // and with them (each reading a class of its own, of the prefix).
  std::vector<LONG> NameHeights(const std::vector<layertest::UnitSpec>& named, const std::wstring& prefix, LONG half,
                                LONG halfHeight, double ratio = 0) {
    std::vector<layertest::UnitSpec> bare = named;
    std::vector<std::pair<double, double>> places;
    for (layertest::UnitSpec& unit : bare) {
      unit.name = L"";
      places.emplace_back(unit.x, unit.y);
    }
    std::vector<LONG> seen[2];
    for (int withNames = 0; withNames < 2; ++withNames) {
      if (scene) scene->ClearLayers();
      if (bridge) bridge->ClearAllLayers();
      OnTheGlobe(withNames ? named : bare, quol3DDisplayExtrude,
                 (prefix + (withNames ? L"named" : L"bare")).c_str(), ratio);
      // The bridge resizes billboards sized to the view every 11th frame.
      for (int frame = 0; frame < (ratio > 0 ? 12 : 2); ++frame) Redraw();
      seen[withNames] = Windows(places, half, halfHeight);
    }
    return RowsDiffering(seen[0], seen[1], places.size(), half, halfHeight);
  }
  void Dump(const char* name) {
    CComPtr<IExport> exporter = Create<IExport>(CLSID_ExportPNG);
    if (exporter) frame->ExportToFile(exporter, CComBSTR(testsupport::ImageDumpPath(name).wstring().c_str()));
  }

  static IGlobeDisplay* s_display;
  CComPtr<IScene> scene;
  CComPtr<ISceneViewer> viewer;
  CComPtr<IGlobeFrame> frame;
  CComPtr<IGlobeViewUtil> viewUtil;
  CComPtr<IFEOrvel> bridge;
};

IGlobeDisplay* FEOrvelGlobeTest::s_display = nullptr;

TEST_F(FEOrvelGlobeTest, AnExtrudedLayerShowsAFriendlyAndAHostileFrameWhereItsFeaturesProject) {
  const double friendX = kLongitude - 1, hostileX = kLongitude + 1;
  CComPtr<ILayer> layer =
      OnTheGlobe({{friendX, kLatitude, L"SFGPUCI----D---"}, {hostileX, kLatitude, L"SHGPUCI----D---"}},
                 quol3DDisplayExtrude);
  Redraw();
  ASSERT_EQ(VARIANT_TRUE, Present(layer)) << "the layer handed itself over while the globe drew it";
  Redraw();
  Dump("feorvel-extruded.png");
  EXPECT_GT(Showing(friendX, kLatitude, kFriendFill), 20);
  EXPECT_EQ(0, Showing(friendX, kLatitude, kHostileFill));
  EXPECT_GT(Showing(hostileX, kLatitude, kHostileFill), 20);
  EXPECT_EQ(0, Showing(hostileX, kLatitude, kFriendFill));
  // Between them the globe shows through.
  EXPECT_EQ(0, Showing(kLongitude, kLatitude, kFriendFill) + Showing(kLongitude, kLatitude, kHostileFill));
}

// Each frame shows as wide beside the others as the map draws it (the frames of a size: friendly 1.5 sizes
// wide, hostile 1.44, neutral 1.2, unknown 1.4), whatever share of its square picture it fills: its fill read
// along the row through its place.
TEST_F(FEOrvelGlobeTest, EveryAffiliationsFrameShowsAsWideAsTheMapDrawsIt) {
  struct Case {
    const wchar_t* symbolId;
    COLORREF fill;
    double width;  // sizes
  };
  const Case cases[] = {{L"SFGPUCI----D---", kFriendFill, 1.5},
                        {L"SHGPUCI----D---", kHostileFill, 1.44},
                        {L"SNGPUCI----D---", RGB(170, 255, 170), 1.2},
                        {L"SUGPUCI----D---", RGB(255, 255, 128), 1.4}};
  std::vector<layertest::UnitSpec> units;
  auto longitudeOf = [](size_t i) { return kLongitude - 1.5 + static_cast<double>(i); };
  for (size_t i = 0; i < std::size(cases); ++i) units.push_back({longitudeOf(i), kLatitude, cases[i].symbolId});
  OnTheGlobe(units, quol3DDisplayExtrude);
  Redraw();
  Redraw();
  Dump("feorvel-affiliations.png");
  std::vector<int> widths;
  for (size_t i = 0; i < std::size(cases); ++i) {
    LONG x = -1, y = -1;
    VARIANT_BOOL visible = VARIANT_FALSE;
    ASSERT_EQ(S_OK, viewUtil->GeographicToWindow(longitudeOf(i), kLatitude, 0, &x, &y, &visible));
    int width = 0;
    for (LONG dx = -30; dx <= 30; ++dx) {
      LONG seen = 0;
      if (SUCCEEDED(frame->GetPixel(x + dx, y, &seen)) && Near(static_cast<COLORREF>(seen), cases[i].fill, 12)) ++width;
    }
    widths.push_back(width);
  }
  ASSERT_GT(widths[0], 10);
  for (size_t i = 1; i < std::size(cases); ++i)
    EXPECT_NEAR(cases[i].width / cases[0].width, static_cast<double>(widths[i]) / widths[0], 0.1)
        << cases[i].symbolId << " beside the friendly frame";
}

// A headquarters stands on the foot of its staff as the map draws it: its frame a frame's height above its
// place and right of it, the whole staff down to the place; a unit without one keeps its frame about its place.
TEST_F(FEOrvelGlobeTest, AHeadquartersStandsOnTheFootOfItsStaff) {
  const double unitX = kLongitude - 1, headquartersX = kLongitude + 1;
  OnTheGlobe({{unitX, kLatitude, L"SFGPUCI----D---"}, {headquartersX, kLatitude, L"SFGPUCI---A----"}},
             quol3DDisplayExtrude);
  Redraw();
  Redraw();
  Dump("feorvel-headquarters.png");
  struct Seen {
    LONG x = -1, y = -1;                                 // the place
    LONG left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // the fill
  };
  auto look = [&](double longitude) {
    Seen seen;
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(S_OK, viewUtil->GeographicToWindow(longitude, kLatitude, 0, &seen.x, &seen.y, &visible));
    for (LONG py = seen.y - 80; py <= seen.y + 80; ++py)
      for (LONG px = seen.x - 80; px <= seen.x + 80; ++px) {
        LONG pixel = 0;
        if (FAILED(frame->GetPixel(px, py, &pixel)) || !Near(static_cast<COLORREF>(pixel), kFriendFill, 12)) continue;
        seen.left = std::min(seen.left, px);
        seen.right = std::max(seen.right, px);
        seen.top = std::min(seen.top, py);
        seen.bottom = std::max(seen.bottom, py);
      }
    return seen;
  };
  const Seen unit = look(unitX), headquarters = look(headquartersX);
  ASSERT_GT(unit.right - unit.left, 10);
  const double width = unit.right - unit.left + 1, height = unit.bottom - unit.top + 1;
  EXPECT_NEAR(unit.x, 0.5 * (unit.left + unit.right), 1.5) << "the unit's frame about its place";
  EXPECT_NEAR(unit.y, 0.5 * (unit.top + unit.bottom), 1.5) << "the unit's frame about its place";
  EXPECT_NEAR(width, headquarters.right - headquarters.left + 1, 2) << "the headquarters' frame as wide";
  EXPECT_NEAR(height, headquarters.bottom - headquarters.top + 1, 2) << "the headquarters' frame as high";
  EXPECT_NEAR(headquarters.x + 0.5 * width, 0.5 * (headquarters.left + headquarters.right), 2.5)
      << "the frame right of the staff";
  EXPECT_NEAR(headquarters.y - 1.5 * height, 0.5 * (headquarters.top + headquarters.bottom), 2.5)
      << "the frame a frame's height above the place";
  // The staff: darker than the fill and the ground about it, down to the place.
  for (const double up : {0.2, 0.5, 0.8}) {
    int dark = 0;
    const LONG y = headquarters.y - static_cast<LONG>(up * height);
    for (LONG x = headquarters.x - 3; x <= headquarters.x + 3; ++x) {
      LONG pixel = 0;
      if (SUCCEEDED(frame->GetPixel(x, y, &pixel)) && GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 240)
        ++dark;
    }
    EXPECT_GT(dark, 0) << "the staff " << up << " of a frame's height above the place";
  }
}

// A headquarters' billboard is larger than a plain unit's, but its labels read as high: what its name adds to
// the frame is as high as what a company's adds.
TEST_F(FEOrvelGlobeTest, AHeadquartersLabelsShowAsHighAsAUnits) {
  const double unitX = kLongitude - 1, headquartersX = kLongitude + 1;
  const std::vector<LONG> heights = NameHeights(
      {{unitX, kLatitude, L"SFGPUCI----D---", L"HQA"}, {headquartersX, kLatitude, L"SFGPUCI---A----", L"HQA"}},
      L"headquarters_", 60, 60);
  Dump("feorvel-headquarters-labels.png");
  const LONG unit = heights[0], headquarters = heights[1];
  ASSERT_GT(unit, 3);
  // Within a row: each name stands where the map places it, at another part of a pixel.
  EXPECT_NEAR(unit, headquarters, 1) << "the headquarters' name as high";
}

// A headquarters' name stands beside its frame, as the map draws it, not beside the foot of its staff a frame
// and a half below: what the name adds lies left of the frame, within the frame's rows, in a layer of a size
// and in one sized to the view.
TEST_F(FEOrvelGlobeTest, AHeadquartersNameStandsBesideItsFrame) {
  constexpr LONG kHalf = 70;
  for (const double ratio : {0.0, 0.12}) {
    SCOPED_TRACE(ratio > 0 ? "sized to the view" : "sized in globe units");
    std::vector<LONG> seen[2];
    for (int withName = 0; withName < 2; ++withName) {
      if (scene) scene->ClearLayers();
      if (bridge) bridge->ClearAllLayers();
      const std::wstring className = std::wstring(ratio > 0 ? L"ratio_" : L"absolute_") + (withName ? L"named" : L"bare");
      OnTheGlobe({{kLongitude, kLatitude, L"SFGPUCI---A----", withName ? L"HQA" : L""}}, quol3DDisplayExtrude,
                 (L"hq_" + className).c_str(), ratio);
      for (int frame = 0; frame < (ratio > 0 ? 12 : 2); ++frame) Redraw();
      seen[withName] = Windows({{kLongitude, kLatitude}}, kHalf, kHalf);
    }
    Dump(ratio > 0 ? "feorvel-headquarters-name-ratio.png" : "feorvel-headquarters-name.png");
    // Boxes in the window (the place at kHalf, kHalf): the frame's fill, and what the name adds.
    constexpr LONG kSide = 2 * kHalf + 1;
    LONG fill[4] = {kSide, kSide, -1, -1}, name[4] = {kSide, kSide, -1, -1};
    auto widen = [](LONG* box, LONG x, LONG y) {
      box[0] = std::min(box[0], x), box[1] = std::min(box[1], y), box[2] = std::max(box[2], x),
      box[3] = std::max(box[3], y);
    };
    for (LONG i = 0; i < kSide * kSide; ++i) {
      const auto bare = static_cast<COLORREF>(seen[0][i]), named = static_cast<COLORREF>(seen[1][i]);
      if (Near(bare, kFriendFill, 12)) widen(fill, i % kSide, i / kSide);
      if (!Near(bare, named, 40)) widen(name, i % kSide, i / kSide);
    }
    ASSERT_GT(fill[2] - fill[0], 10);
    ASSERT_GT(name[2] - name[0], 5) << "the name shows";
    EXPECT_LE(name[2], fill[0]) << "the name left of the frame";
    EXPECT_GE(name[2], fill[0] - 8) << "the name beside the frame";
    const double nameMiddle = 0.5 * (name[1] + name[3]);
    EXPECT_GT(nameMiddle, fill[1]) << "the name within the frame's rows";
    EXPECT_LT(nameMiddle, fill[3]) << "the name within the frame's rows";
  }
}

// Billboards of frames larger than a friendly's (a hostile diamond's 1.22 times its side, a neutral square's
// 1.1, an unknown quatrefoil's 1.22) show their units' names as high as a friendly unit's, in a layer of a size
// in globe units and in one sized to the view, whose billboards every frame resizes: the names of units
// labelled alike, what they add round each place.
TEST_F(FEOrvelGlobeTest, EveryAffiliationsLabelsShowAsHighAsAFriendlys) {
  const wchar_t* const symbolIds[] = {L"SFGPUCI----D---", L"SHGPUCI----D---", L"SNGPUCI----D---",
                                      L"SUGPUCI----D---"};
  std::vector<layertest::UnitSpec> units;
  for (size_t i = 0; i < std::size(symbolIds); ++i)
    units.push_back({kLongitude + (i % 2 ? 1.0 : -1.0), kLatitude + (i < 2 ? 0.5 : -0.5), symbolIds[i], L"Bravo 2"});
  for (const double ratio : {0.0, 0.12}) {
    SCOPED_TRACE(ratio > 0 ? "sized to the view" : "sized in globe units");
    const std::vector<LONG> heights = NameHeights(units, ratio > 0 ? L"ratio_" : L"absolute_", 60, 26, ratio);
    Dump(ratio > 0 ? "feorvel-affiliation-labels-ratio.png" : "feorvel-affiliation-labels.png");
    ASSERT_GT(heights[0], 3);
    for (size_t i = 0; i < std::size(symbolIds); ++i) {
      EXPECT_NEAR(heights[0], heights[i], 1) << symbolIds[i] << " beside the friendly unit";
    }
  }
}

// A unit's direction of movement stands beside its frame as the map draws it, facing the viewer and pointing
// the way its azimuth runs on the screen at the unit's place (from the place to a point 2 km along it on the
// ground), whether its callout is on or not, seen 15 km up from the south and from the east. What the vane's
// red reaches left, right and down of the frame's middle, in symbol sizes (the frame 1.5 wide), is what the
// map's figure reaches: the staff 1.5 down, from its foot the arrow 0.75 long, its barbs 0.25 back at 30
// degrees. The vane was a line on the ground hanging from under the billboard, drawn only with the callout.
TEST_F(FEOrvelGlobeTest, AUnitsDirectionPointsTheWayItRunsOnTheScreen) {
  struct Case {
    const char* label;
    double observerLongitude, observerLatitude, direction;
    bool callouts;
  };
  const Case cases[] = {
      {"east from the south", kLongitude, kLatitude - 0.1, 90, true},
      {"north from the south", kLongitude, kLatitude - 0.1, 0, false},
      {"north from the east", kLongitude + 0.16, kLatitude, 0, true},
      {"east from the east", kLongitude + 0.16, kLatitude, 90, false},
  };
  constexpr double kPi = 3.14159265358979323846;
  CComPtr<ICamera> camera;
  ASSERT_EQ(S_OK, viewer->get_Camera(&camera));
  CComQIPtr<IGlobeCamera> placed(camera);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    scene->ClearLayers();
    if (bridge) bridge->ClearAllLayers();
    char csv[160];
    std::snprintf(csv, sizeof csv, "WKT,Symbol_ID,Direction\n\"POINT (%.2f %.2f)\",SFGPUCI----D---,%.0f\n",
                  kLongitude, kLatitude, c.direction);
    OnTheGlobe(GdalUnits("heading" + std::to_string(&c - cases), csv), quol3DDisplayExtrude, 0.1,
               [&](I3DSettings* settings) {
                 CComPtr<ISimpleLineSymbol> red = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
                 red->put_Color(cartotest::MakeColour(RGB(255, 0, 0)));
                 EXPECT_EQ(S_OK, settings->putref_CalloutLineSymbol(red));
                 EXPECT_EQ(S_OK, settings->put_EnableCallouts(c.callouts ? VARIANT_TRUE : VARIANT_FALSE));
                 EXPECT_EQ(S_OK, settings->put_DefaultElevationMeters(0));
               });
    ASSERT_EQ(S_OK, placed->SetTargetLatLonAlt(kLatitude, kLongitude, 0));
    ASSERT_EQ(S_OK, placed->SetObserverLatLonAlt(c.observerLatitude, c.observerLongitude, 15000));
    // The bridge sizes the billboards to the view every 11th frame.
    for (int i = 0; i < 12; ++i) Redraw();
    Dump(("feorvel-direction-" + std::to_string(&c - cases) + ".png").c_str());
    // The azimuth on the screen (y down).
    const double a = c.direction * kPi / 180, metres = 2000;
    LONG px = 0, py = 0, qx = 0, qy = 0;
    VARIANT_BOOL visible = VARIANT_FALSE;
    ASSERT_EQ(S_OK, viewUtil->GeographicToWindow(kLongitude, kLatitude, 0, &px, &py, &visible));
    ASSERT_EQ(S_OK, viewUtil->GeographicToWindow(kLongitude + metres * std::sin(a) / (111320 * std::cos(kLatitude * kPi / 180)),
                                                 kLatitude + metres * std::cos(a) / 111320, 0, &qx, &qy, &visible));
    const double length = std::hypot(qx - px, qy - py), ux = (qx - px) / length, uy = (qy - py) / length;
    ASSERT_GT(length, 2.0);
    // The figure's reach, as the map draws it.
    double wantLeft = 0, wantRight = 0, wantDown = 1.5;
    const double tipX = 0.75 * ux, tipY = 1.5 + 0.75 * uy;
    for (double side : {-1.0, 1.0}) {
      const double t = side * kPi / 6, bx = -ux * std::cos(t) + uy * std::sin(t), by = -ux * std::sin(t) - uy * std::cos(t);
      for (auto [x, y] : {std::pair{tipX, tipY}, std::pair{tipX + 0.25 * bx, tipY + 0.25 * by}}) {
        wantLeft = std::max(wantLeft, -x);
        wantRight = std::max(wantRight, x);
        wantDown = std::max(wantDown, y);
      }
    }
    LONG left = kFramePixels, right = -1, top = kFramePixels, bottom = -1;
    LONG redLeft = kFramePixels, redRight = -1, redTop = kFramePixels, redBottom = -1;
    for (LONG y = 0; y < kFramePixels; ++y)
      for (LONG x = 0; x < kFramePixels; ++x) {
        LONG seen = 0;
        frame->GetPixel(x, y, &seen);
        if (Near(static_cast<COLORREF>(seen), kFriendFill, 8))
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        if (Near(static_cast<COLORREF>(seen), RGB(255, 0, 0), 60))
          redLeft = std::min(redLeft, x), redRight = std::max(redRight, x), redTop = std::min(redTop, y),
          redBottom = std::max(redBottom, y);
      }
    ASSERT_LT(left, right) << "the frame";
    ASSERT_LT(redLeft, redRight) << "the direction";
    const double size = (right - left + 1) / 1.5, x = 0.5 * (left + right), y = 0.5 * (top + bottom);
    // Within the line's width.
    const double width = 2.0 / size;
    EXPECT_NEAR(wantLeft, (x - redLeft) / size, width + 0.05);
    EXPECT_NEAR(wantRight, (redRight - x) / size, width + 0.05);
    EXPECT_NEAR(wantDown, (redBottom - y) / size, width + 0.05);
    EXPECT_GT(redTop, y - 2) << "nothing above the frame's middle";
  }
}

TEST_F(FEOrvelGlobeTest, AHiddenLayerLeavesTheFrameAndComesBackWhenShown) {
  CComPtr<ILayer> layer = OnTheGlobe({{kLongitude, kLatitude, L"SFGPUCI----D---"}}, quol3DDisplayExtrude);
  Redraw();
  Redraw();
  ASSERT_GT(Showing(kLongitude, kLatitude, kFriendFill), 20);
  ASSERT_EQ(S_OK, layer->put_Visible(VARIANT_FALSE));
  Redraw();
  EXPECT_EQ(0, Showing(kLongitude, kLatitude, kFriendFill));
  ASSERT_EQ(S_OK, layer->put_Visible(VARIANT_TRUE));
  Redraw();
  Redraw();
  EXPECT_GT(Showing(kLongitude, kLatitude, kFriendFill), 20);
}

// The bridge applies the layer's echelon filter every eighth frame: the frames then show the billboards it
// keeps, in the filter's size, and not the ones it filters out.
TEST_F(FEOrvelGlobeTest, TheEchelonFilterShowsInTheFrames) {
  const double friendX = kLongitude - 1, hostileX = kLongitude + 1;
  CComPtr<ILayer> layer =
      OnTheGlobe({{friendX, kLatitude, L"SFGPUCI----D---"}, {hostileX, kLatitude, L"SHGPUCI----E---"}},
                 quol3DDisplayExtrude);
  Redraw();
  Redraw();
  const int friendBefore = Showing(friendX, kLatitude, kFriendFill, 60);
  ASSERT_GT(friendBefore, 20);
  ASSERT_GT(Showing(hostileX, kLatitude, kHostileFill), 20);
  layertest::FilterEchelon(layer, L"D", 0.5);  // twice the layer's size
  for (int frame = 0; frame < 8; ++frame) Redraw();
  Dump("feorvel-echelon-filter.png");
  EXPECT_EQ(0, Showing(hostileX, kLatitude, kHostileFill)) << "the battalion (E) is filtered out";
  EXPECT_GT(Showing(friendX, kLatitude, kFriendFill, 60), 2 * friendBefore) << "the company (D) in the filter's size";
}

// A unit's labels go where it goes: hidden with it by the echelon filter, moved with it when its feature
// moves and gone with it when its feature is deleted. A hostile unit's labels stand on a billboard of their
// own beside its larger one: what the frames show round its places, against the globe without units.
TEST_F(FEOrvelGlobeTest, AUnitsLabelsAreHiddenMovedAndDeletedWithIt) {
  const double friendX = kLongitude - 1, hostileX = kLongitude + 1, movedX = kLongitude + 1.5;
  constexpr LONG kHalf = 60, kHalfHeight = 40;
  const std::vector<std::pair<double, double>> places = {
      {hostileX, kLatitude}, {movedX, kLatitude - 1}, {friendX, kLatitude - 1}};
  Redraw();
  const std::vector<LONG> empty = Windows(places, kHalf, kHalfHeight);
  auto shown = [&]() {
    const std::vector<LONG> seen = Windows(places, kHalf, kHalfHeight);
    return RowsDiffering(empty, seen, places.size(), kHalf, kHalfHeight);
  };
  const std::vector<layertest::UnitSpec> units = {{friendX, kLatitude, L"SFGPUCI----D---", L"Alpha"},
                                                 {hostileX, kLatitude, L"SHGPUCI----E---", L"Enemy Tank"}};
  {
    std::vector<layertest::UnitSpec> filtered = units;
    filtered.push_back({friendX, kLatitude - 1, L"SFGPUCI---AE---", L"HQ"});
    CComPtr<ILayer> layer = OnTheGlobe(filtered, quol3DDisplayExtrude, L"filtered");
    Redraw();
    Redraw();
    ASSERT_GT(shown()[0], 10) << "the hostile company and its name";
    ASSERT_GT(shown()[2], 10) << "the company headquarters and its name";
    layertest::FilterEchelon(layer, L"D", 0.5);
    for (int frame = 0; frame < 8; ++frame) Redraw();
    Dump("feorvel-labels-filtered.png");
    EXPECT_EQ(0, shown()[0]) << "the hostile company (E) filtered out, its name with it";
    EXPECT_EQ(0, shown()[2]) << "the headquarters (E) filtered out, its name with it";
  }
  scene->ClearLayers();
  bridge->ClearAllLayers();
  CComPtr<IFeatureClass> featureClass = MakePointClass(L"edited");
  AddUnit(featureClass, units[0]);
  const LONG hostile = AddUnit(featureClass, units[1]);
  CComPtr<ILayer> layer = OnTheGlobe(featureClass, quol3DDisplayExtrude);
  Redraw();
  Redraw();
  ASSERT_GT(shown()[0], 10);
  CComPtr<IFeature> feature;
  ASSERT_EQ(S_OK, featureClass->GetFeature(hostile, &feature));
  ASSERT_EQ(S_OK, feature->putref_Shape(gdbtest::MakeShape(CLSID_Point, {{{movedX, kLatitude - 1, 0}}})));
  ASSERT_EQ(S_OK, feature->Store());
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicLayer>(layer)->Refresh());
  DrawApart(layer);
  Redraw();
  Redraw();
  Dump("feorvel-labels-moved.png");
  std::vector<LONG> rows = shown();
  EXPECT_EQ(0, rows[0]) << "nothing left where the company stood";
  EXPECT_GT(rows[1], 10) << "the company and its name where it went";
  ASSERT_EQ(S_OK, feature->Delete());
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicLayer>(layer)->Refresh());
  DrawApart(layer);
  Redraw();
  Redraw();
  rows = shown();
  EXPECT_EQ(0, rows[0] + rows[1]) << "the company deleted, its name with it";
}

TEST_F(FEOrvelGlobeTest, ADrapedLayerIsNotHandedOver) {
  CComPtr<ILayer> layer = OnTheGlobe({{kLongitude, kLatitude, L"SFGPUCI----D---"}}, quol3DDisplayDrape);
  Redraw();
  EXPECT_EQ(VARIANT_FALSE, Present(layer));
}

}  // namespace
}  // namespace feorvelglobetest
