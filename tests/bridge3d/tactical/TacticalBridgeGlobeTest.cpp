// The core library's tactical-graphic layers on the globe through the tactical bridge, with the real renderer
// library, over GeoPackages that GDAL wrote from CSV: one group per layer in the scene, lines and areas as
// extrusions, point graphics as labelled billboards of their pictures, and what the globe's frame shows.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "host/carto/SceneInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "tests/bridge3d/tactical/TacticalBridgeTestSupport.h"
#include "tests/support/GlFeedback.h"

namespace tacticalbridgetest {
namespace {

constexpr char kLinesCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"LINESTRING (9.98 50.08,10.12 50.08)\",GFGPGLB----H--X,1 BDE\n"
    "\"LINESTRING (10.02 50.00,10.02 50.10)\",GFGPGLP-------X,AMBER\n";
constexpr char kAreasCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POLYGON ((10.06 50.01,10.11 50.01,10.11 50.04,10.06 50.04,10.06 50.01))\",GFGPGAA----F--X,OAK\n";
// Far enough off the camera's axis that a wrong wall height moves its top by pixels.
constexpr char kPhaseLineCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"LINESTRING (9.96 49.97,9.96 50.13)\",GFGPGLP-------X,AMBER\n";
constexpr char kPointsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.09 50.07)\",GFGPGPPC------X,7\n";

class TacticalBridgeGlobeTest : public TacticalBridgeTest {
 protected:
  // The layer on the globe's scene in the 3D mode, handed the globe display as the host does; with the
  // elevation (metres) and symbol size given, or the layer's own.
  CComPtr<ILayer> OnGlobe(const std::string& name, const std::string& csv, quol3DDisplayEnum mode,
                          std::optional<double> elevation = {}, std::optional<double> symbolSize = {}) {
    CComPtr<ILayer> layer = TacticalLayer(GdalClass(name, csv), std::wstring(name.begin(), name.end()));
    CComQIPtr<I3DSettings> settings(layer);
    if (elevation) {
      EXPECT_EQ(S_OK, settings->put_DefaultElevationMeters(*elevation));
    }
    if (symbolSize) {
      EXPECT_EQ(S_OK, CComQIPtr<ICachedGraphicLayer2>(layer)->put_Size(*symbolSize));
    }
    EXPECT_EQ(S_OK, settings->put_DisplayOption(mode));
    EXPECT_EQ(S_OK, scene->AddLayer(layer));
    EXPECT_EQ(S_OK, settings->putref_GlobeDisplay(display));
    DrawIn3D(layer);
    return layer;
  }
  // Whether the frame's pixel shows something drawn over the globe and its graticule.
  bool Drawn(LONG x, LONG y) {
    if (x < 0 || y < 0 || x >= size || y >= size) return false;
    const COLORREF pixel = Pixel(x, y);
    return !globetest::Near(globetest::kGlobeColour, pixel, 20) && !globetest::Near(globetest::kGraticuleColour, pixel, 20);
  }
};

TEST_F(TacticalBridgeGlobeTest, EachLayerIsOneGroupOfExtrusionsAndBillboardsOnTheGlobe) {
  CComPtr<ILayer> lines = OnGlobe("lines", kLinesCsv, quol3DDisplayExtrude);
  CComPtr<ILayer> areas = OnGlobe("areas", kAreasCsv, quol3DDisplayExtrude);
  CComPtr<ILayer> points = OnGlobe("points", kPointsCsv, quol3DDisplayExtrude);
  Redraw();
  Redraw();
  Dump("tactical-layers");

  CComPtr<IGraphic3D> lineGroup = InScene(UidOf(lines));
  ASSERT_TRUE(CComQIPtr<IGroupGraphic3D>(lineGroup)) << "the line layer's group";
  const auto lineMembers = Members(lineGroup);
  EXPECT_GE(CountOf<IGeoExtrusion3D>(lineMembers), 2);
  EXPECT_EQ(0, CountOf<ILabeledBillboard3D>(lineMembers));
  for (const auto& member : lineMembers) {
    CComBSTR name;
    member->get_Name(&name);
    EXPECT_GT(name.Length(), 0u) << "every piece carries its graphic's UID";
  }

  EXPECT_GE(CountOf<ITextPoint3D>(lineMembers), 1) << "the lines' labels as text points";

  const auto areaMembers = Members(InScene(UidOf(areas)));
  ASSERT_GE(CountOf<IGeoExtrusion3D>(areaMembers), 1);
  bool polygon = false;
  for (const auto& member : areaMembers)
    if (CComQIPtr<IGeoExtrusion3D> extrusion{member}) {
      vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
      extrusion->get_Type(&type);
      polygon |= type == vexoGLExtrusionTypePolygon;
    }
  EXPECT_TRUE(polygon) << "the area as a polygon extrusion";

  const auto pointMembers = Members(InScene(UidOf(points)));
  ASSERT_EQ(1, CountOf<ILabeledBillboard3D>(pointMembers));
  CComQIPtr<ILabeledBillboard3D> billboard;
  for (const auto& member : pointMembers)
    if (!billboard) billboard = member;
  CComPtr<IPoint> centre;
  CComQIPtr<IGraphic3D>(billboard)->get_Centroid(&centre);
  double x = 0, y = 0;
  ASSERT_TRUE(centre);
  centre->QueryCoords(&x, &y);
  EXPECT_NEAR(10.09, x, 1e-9);
  EXPECT_NEAR(50.07, y, 1e-9);
  CComPtr<IMaterial3D> material;
  CComQIPtr<IGraphic3D>(billboard)->get_Material(&material);
  VARIANT_BOOL textured = VARIANT_FALSE;
  ASSERT_TRUE(material);
  material->get_Textured(&textured);
  EXPECT_EQ(VARIANT_TRUE, textured) << "the picture of the graphic";

  // On the frame: along the boundary, the phase line and the area's outline, the point's billboard; not
  // elsewhere.
  EXPECT_GT(DrawnNear(10.09, 50.07, 4), 0) << "the billboard";
  EXPECT_GT(DrawnNear(10.05, 50.08), 0);
  EXPECT_GT(DrawnNear(10.02, 50.03), 0);
  EXPECT_GT(DrawnNear(10.085, 50.01, 5), 0) << "the outline stands a little off the ground";
  EXPECT_EQ(0, DrawnNear(9.99, 50.02));
}

// Lines and areas stored in a projected system (ETRS89 / UTM zone 32N, as ogr2ogr -t_srs writes them) stand in
// 3D where their longitudes and latitudes are when the 3D pass draws them on a display without a system, whose
// coordinates are longitudes and latitudes, as quolmap globe does: the frame shows the same walls and tops as of
// the data stored in degrees, from straight above and at a slant from the south (on a display in longitudes and
// latitudes such a layer drew nothing, as on a map: 569 and 772 pixels apart; on one without a system its
// metres were taken as degrees, out of view).
TEST_F(TacticalBridgeGlobeTest, DataOfAProjectedSystemStandsWhereItsLongitudesAndLatitudesAre) {
  // The frame from above the data and from the south at a slant; [0] the ground alone.
  auto frameFrom = [&](int view, const std::string& name) {
    if (view == 0) {
      LookDownAt(kDataLongitude, kDataLatitude, kCameraAltitude);
    } else {
      EXPECT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(kDataLatitude, kDataLongitude, 0));
      EXPECT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(kDataLatitude - 0.25, kDataLongitude, 15000));
    }
    Redraw();
    Redraw();
    Dump((name + (view == 0 ? "-above" : "-slant")).c_str());
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < size; ++y)
      for (LONG x = 0; x < size; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  std::vector<COLORREF> frames[3][2];  // [the ground, the data stored in degrees, in metres][view]
  for (int view = 0; view < 2; ++view) frames[0][view] = frameFrom(view, "ground");
  for (int stored = 1; stored <= 2; ++stored) {
    const std::string name = stored == 1 ? "degrees" : "metres";
    for (int kind = 0; kind < 2; ++kind) {
      CComPtr<ILayer> layer =
          TacticalLayer(GdalClass(name + std::to_string(kind), kind == 0 ? kLinesCsv : kAreasCsv,
                                  stored == 1 ? "EPSG:4326" : "EPSG:25832"),
                        L"layer");
      CComQIPtr<I3DSettings> settings(layer);
      ASSERT_EQ(S_OK, settings->put_DefaultElevationMeters(2000));
      ASSERT_EQ(S_OK, settings->put_DisplayOption(quol3DDisplayExtrude));
      ASSERT_EQ(S_OK, scene->AddLayer(layer));
      ASSERT_EQ(S_OK, settings->putref_GlobeDisplay(display));
      DrawIn3D(layer);
    }
    for (int view = 0; view < 2; ++view) frames[stored][view] = frameFrom(view, name);
    scene->ClearLayers();
  }
  for (int view = 0; view < 2; ++view) {
    SCOPED_TRACE(view == 0 ? "from above" : "at a slant");
    int drawn = 0, apart = 0;
    for (size_t i = 0; i < frames[0][view].size(); ++i) {
      drawn += globetest::Near(frames[0][view][i], frames[1][view][i], 12) ? 0 : 1;
      apart += globetest::Near(frames[1][view][i], frames[2][view][i], 24) ? 0 : 1;
    }
    EXPECT_GT(drawn, 400) << "the walls and tops of the data in degrees";
    EXPECT_LT(apart, drawn / 50) << "those of the data in metres";
  }
}

// What the globe's frame is sent, by GL feedback (the globe leaves its own surface out of a frame drawn in a
// mode other than rendering): the phase line's wall from the ground to the layer's elevation, and the point
// graphic's picture at its elevation, facing the camera, about the middle of the contact point's drawing
// (1.25 sizes north of its place, the box above the foot of its stem), its ink's rectangle holding the drawing
// as large as the map draws it (2 sizes wide, 2.5 high). The blank picture of the billboard of its texts alone
// sends nothing.
TEST_F(TacticalBridgeGlobeTest, WallsAndBillboardsStandAtTheLayersElevationInTheLayersSize) {
  constexpr double kWallElevation = 20000, kBillboardElevation = 3000, kSymbolSize = 0.02;
  OnGlobe("phase", kPhaseLineCsv, quol3DDisplayExtrude, kWallElevation);
  OnGlobe("points", kPointsCsv, quol3DDisplayExtrude, kBillboardElevation, kSymbolSize);
  Redraw();  // the billboards' matrix is taken in a rendered frame
  const auto primitives = testsupport::GlFeedback([&] { Redraw(); }, size, true);
  const auto vertices = testsupport::AllVertices(primitives);
  ASSERT_FALSE(vertices.empty());

  // The window pixel's centre of a position (the host answers the pixel it falls in).
  auto windowOf = [&](double longitude, double latitude, double altitude) {
    auto [x, y] = WindowOf(longitude, latitude, altitude);
    return std::pair<double, double>{x + 0.5, y + 0.5};
  };
  auto nearest = [&](std::pair<double, double> at) {
    double best = std::numeric_limits<double>::max();
    for (const auto& v : vertices) best = std::min(best, std::hypot(v.x - at.first, v.y - at.second));
    return best;
  };
  for (double latitude : {49.97, 50.13}) {
    EXPECT_LT(nearest(windowOf(9.96, latitude, kWallElevation)), 1.0) << "the wall's top at " << latitude;
    EXPECT_LT(nearest(windowOf(9.96, latitude, 0)), 1.0) << "the wall's foot at " << latitude;
  }

  // The picture: the white, textured rectangle whose texture corners are its own corners (those of its ink in
  // the texture, or in the picture's cell of a shared one).
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const auto& primitive : primitives) {
    if (primitive.kind != GL_POLYGON_TOKEN || primitive.vertices.empty()) continue;
    bool picture = true;
    std::set<float> across, up;
    for (const auto& v : primitive.vertices) {
      picture &= v.colour[0] == 1.0f && v.colour[1] == 1.0f && v.colour[2] == 1.0f && v.texture[0] >= 0.0f &&
                 v.texture[0] <= 1.0f && v.texture[1] >= 0.0f && v.texture[1] <= 1.0f;
      across.insert(v.texture[0]);
      up.insert(v.texture[1]);
    }
    if (!picture || across.size() != 2 || up.size() != 2) continue;
    for (const auto& v : primitive.vertices) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
  }
  ASSERT_LT(left, right) << "the billboard's picture";
  // By hand: the square's side in GL units (globe radii), parallel to the window at the depth of its centre
  // below the camera, which looks straight down from 60 km with a 30 degree field.
  constexpr double kRadius = 6367444.5, kPi = 3.14159265358979323846;
  auto gl = [&](double longitude, double latitude, double altitude) {
    const double r = 1 + altitude / kRadius, lat = latitude * kPi / 180, lon = longitude * kPi / 180;
    return std::array<double, 3>{r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat)};
  };
  const auto camera = gl(kDataLongitude, kDataLatitude, kCameraAltitude);
  const auto centre = gl(10.09, 50.07, kBillboardElevation);
  const double length = std::hypot(camera[0], camera[1], camera[2]);
  double depth = 0;
  for (int i = 0; i < 3; ++i) depth -= (centre[i] - camera[i]) * camera[i] / length;
  const double pixelsPerGL = (size / 2.0) / (depth * std::tan(15 * kPi / 180));
  const double drawing = 2.5 * kSymbolSize * kPi / 180 * pixelsPerGL;
  const auto [x, y] = windowOf(10.09, 50.07 + 1.25 * kSymbolSize, kBillboardElevation);
  EXPECT_NEAR(x, 0.5 * (left + right), 1.0);
  EXPECT_NEAR(y, 0.5 * (top + bottom), 1.0);
  EXPECT_GE(bottom - top, drawing) << "the picture holds the drawing's height";
  EXPECT_GE(right - left, 0.8 * drawing) << "and its width";
  EXPECT_LE(bottom - top, 1.2 * drawing) << "and not much more";
  EXPECT_LE(right - left, 1.2 * 0.8 * drawing) << "and not much more";
}

// A point graphic's billboard shows its picture as large and where the map of the view draws the graphic: a
// contact point of the layer's size 2 sizes wide and 2.5 high, its box above the foot of its stem at its place,
// read back from the frame's pixels.
TEST_F(TacticalBridgeGlobeTest, APointGraphicsPictureShowsAsLargeAsTheMapDrawsIt) {
  constexpr double kSymbolSize = 0.02, kLongitude = 10.09, kLatitude = 50.07;
  OnGlobe("points", kPointsCsv, quol3DDisplayExtrude, 0.0, kSymbolSize);
  Redraw();
  Redraw();
  Dump("tactical-point-picture");
  auto drawn = [&](LONG x, LONG y) { return Drawn(x, y); };
  const auto [cx, cy] = WindowOf(kLongitude, kLatitude);
  // Pixels of the drawing's size (degrees of latitude along the meridian).
  const double across = std::abs(static_cast<double>(WindowOf(kLongitude, kLatitude + kSymbolSize).second - cy));
  ASSERT_GT(across, 10.0);
  // Through the box's middle, 1.5 sizes above the place, its sides 2 sizes apart; down the stem, the box's top
  // 2.5 sizes above the stem's foot, which stands on the place.
  const LONG reach = std::lround(1.5 * across), row = cy - std::lround(1.5 * across);
  LONG first = cx + reach, last = cx - reach, high = cy, low = cy - 3 * reach;
  for (LONG x = cx - reach; x <= cx + reach; ++x)
    if (drawn(x, row)) first = std::min(first, x), last = std::max(last, x);
  for (LONG y = cy - std::lround(2.8 * across); y <= cy + reach; ++y)
    if (drawn(cx, y)) high = std::min(high, y), low = std::max(low, y);
  EXPECT_NEAR(2.0 * across, static_cast<double>(last - first + 1), 0.1 * 2.0 * across) << "its width";
  EXPECT_NEAR(2.5 * across, static_cast<double>(low - high + 1), 0.1 * 2.5 * across) << "its height";
  EXPECT_NEAR(static_cast<double>(cy), static_cast<double>(low), 2.0) << "the stem's foot on its place";
}

// A circular fire-support area sized in metres, in a class of points on the ground, is as round on the globe as
// on the ground and as plain to see as the map draws it, seen from straight above and from the south at a
// slant: its ring of 2,500 m through the points 2,500 m north, south, east and west of its place (nothing at the
// 3,900 m north and south the ring reached before, 1/cos(50.05) times too far), in the friendly colour itself (a
// quarter darker before, as the outline of a wall); and a range fan's arrowhead filled in that colour (30 parts
// in 255 of it over the globe before), read back in its middle; stored in degrees or in the metres of a UTM zone
// alike (the zone's stood 1/cos(50.05) times too far north and south before, as drawn in degrees of longitude).
TEST_F(TacticalBridgeGlobeTest, AFireSupportAreaIsRoundOnTheGroundAndDrawnInItsColour) {
  constexpr double kMetres = 2500, kPerDegree = 111132.875, kPi = 3.14159265358979323846, kCloseAltitude = 3000;
  constexpr COLORREF kFriendly = RGB(128, 224, 255);
  constexpr char kFiresCsv[] =
      "WKT,Symbol_ID,Direction,Info\n"
      "\"POINT (10.05 50.05)\",GFFPACSC---F--X,2500,\n"
      "\"POINT (10.02 50.08)\",GFFPAXC----F--X,90,1500\n";
  const double north = kMetres / kPerDegree, east = north / std::cos(kDataLatitude * kPi / 180);
  // The fan's arrowhead, from 1.1 to 1.3 times its ring east of it: its middle.
  const double head = 1.2 * 1500 / kPerDegree / std::cos(50.08 * kPi / 180);
  // Stored in degrees and in the metres of a UTM zone, both drawn in the 3D pass on a display without a system.
  for (const char* stored : {"EPSG:4326", "EPSG:25832"}) {
    scene->ClearLayers();
    CComPtr<ILayer> layer = TacticalLayer(GdalClass(stored[5] == '4' ? "fires" : "fires-utm", kFiresCsv, stored),
                                          L"fires");
    ASSERT_EQ(S_OK, CComQIPtr<ITacticalGraphicLayer>(layer)->put_UseAffiliationColor(VARIANT_TRUE));
    CComQIPtr<I3DSettings> settings(layer);
    ASSERT_EQ(S_OK, settings->put_DefaultElevationMeters(0.0));
    ASSERT_EQ(S_OK, settings->put_DisplayOption(quol3DDisplayExtrude));
    ASSERT_EQ(S_OK, scene->AddLayer(layer));
    ASSERT_EQ(S_OK, settings->putref_GlobeDisplay(display));
    DrawIn3D(layer);
    // The ring true to its curve within a pixel, seen from close above its northern edge, where it spans three
    // frames across: its places a quarter of a degree apart 12 degrees either side of north (its 24 sides up to 3
    // pixels inside it before).
    {
      LookDownAt(kDataLongitude, kDataLatitude + north, kCloseAltitude);
      Redraw();
      Redraw();
      Dump("tactical-fire-support-area-close");
      const LONG edge = WindowOf(kDataLongitude, kDataLatitude + north).second,
                 inside = WindowOf(kDataLongitude, kDataLatitude + 0.8 * north).second;
      ASSERT_GT((inside - edge) / 0.2, 1.4 * size) << "the ring's radius in pixels";
      int off = 0;
      for (double degrees = 78; degrees <= 102; degrees += 0.25) {
        const double turn = degrees * kPi / 180;
        const auto [x, y] =
            WindowOf(kDataLongitude + east * std::cos(turn), kDataLatitude + north * std::sin(turn));
        bool ring = false;
        for (LONG dy = -1; dy <= 1; ++dy)
          for (LONG dx = -1; dx <= 1; ++dx) ring = ring || globetest::Near(kFriendly, Pixel(x + dx, y + dy), 12);
        off += ring ? 0 : 1;
      }
      EXPECT_EQ(0, off) << "places off the ring, of 97, in " << stored;
    }
    for (const bool slant : {false, true}) {
      SCOPED_TRACE(std::string(stored) + (slant ? ", from the south at a slant" : ", from straight above"));
      ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(kDataLatitude, kDataLongitude, 0));
      ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(slant ? kDataLatitude - 0.25 : kDataLatitude,
                                                        kDataLongitude, slant ? 25000 : kCameraAltitude));
      Redraw();
      Redraw();
      Dump(slant ? "tactical-fire-support-area-slant" : "tactical-fire-support-area");
      // The ring's colour within 2 pixels of a place.
      auto ringAt = [&](double longitude, double latitude) {
        const auto [x, y] = WindowOf(longitude, latitude);
        for (LONG dy = -2; dy <= 2; ++dy)
          for (LONG dx = -2; dx <= 2; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < size && y + dy < size &&
                globetest::Near(kFriendly, Pixel(x + dx, y + dy), 12))
              return true;
        return false;
      };
      for (const auto& [dx, dy] : {std::pair{0.0, north}, {0.0, -north}, {east, 0.0}, {-east, 0.0}})
        EXPECT_TRUE(ringAt(kDataLongitude + dx, kDataLatitude + dy)) << dx << ", " << dy;
      for (const double dy : {1.56 * north, -1.56 * north})
        EXPECT_FALSE(ringAt(kDataLongitude, kDataLatitude + dy)) << "none at " << dy;
      const auto [hx, hy] = WindowOf(10.02 + head, 50.08);
      EXPECT_TRUE(globetest::Near(kFriendly, Pixel(hx, hy), 12)) << globetest::ColourText(Pixel(hx, hy));
    }
  }
}

// A point graphic's callout, on a layer lifted 5 km, leads from its picture down to the ground at its place,
// seen from the east 15 km up: read back along the line from the middle of the contact point's drawing (a size
// and a quarter north of its place) to its place on the ground, and not down to the ground under that middle,
// where its callout dropped before. On a layer standing on the ground the picture shows the place itself and
// there is no callout: it was a line on the ground from the middle of the box to the foot of its stem, across
// the picture, which the map does not draw.
TEST_F(TacticalBridgeGlobeTest, APointGraphicsCalloutDropsToTheGroundAtItsPlace) {
  constexpr double kSymbolSize = 0.005, kLongitude = 10.09, kLatitude = 50.07;
  struct Row {
    double elevation;
    int toPlace;  // of the 6 points along the lower half of the line from the middle to the place
  };
  for (const Row& row : {Row{5000, 6}, Row{0, 0}}) {
    SCOPED_TRACE("a layer " + std::to_string(row.elevation) + " m up");
    CComPtr<ILayer> layer = TacticalLayer(GdalClass("points", kPointsCsv), L"points");
    CComQIPtr<I3DSettings> settings(layer);
    ASSERT_EQ(S_OK, settings->put_DefaultElevationMeters(row.elevation));
    ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicLayer2>(layer)->put_Size(kSymbolSize));
    ASSERT_EQ(S_OK, settings->put_EnableCallouts(VARIANT_TRUE));
    ASSERT_EQ(S_OK, settings->putref_CalloutLineSymbol(CComQIPtr<ISimpleLineSymbol>(LineSymbol(RGB(255, 0, 0), 3))));
    ASSERT_EQ(S_OK, settings->put_DisplayOption(quol3DDisplayExtrude));
    ASSERT_EQ(S_OK, scene->AddLayer(layer));
    ASSERT_EQ(S_OK, settings->putref_GlobeDisplay(display));
    DrawIn3D(layer);
    ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(kLatitude, kLongitude, 0));
    ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(kLatitude, kLongitude + 0.16, 15000));
    Redraw();
    Redraw();
    Dump(row.elevation > 0 ? "tactical-point-callout" : "tactical-point-callout-ground");
    // At how many of the points along the lower half of a line from the middle at the layer's elevation to the
    // ground at the latitude the frame shows the callout's red.
    const double middle = kLatitude + 1.25 * kSymbolSize;
    auto redAlong = [&](double latitude) {
      int red = 0;
      for (int i = 5; i <= 10; ++i) {
        const double t = i / 10.0;
        const auto [x, y] = WindowOf(kLongitude, middle + t * (latitude - middle), (1 - t) * row.elevation);
        bool found = false;
        for (LONG dy = -2; dy <= 2 && !found; ++dy)
          for (LONG dx = -2; dx <= 2 && !found; ++dx)
            found = x + dx >= 0 && y + dy >= 0 && x + dx < size && y + dy < size &&
                    globetest::Near(RGB(255, 0, 0), Pixel(x + dx, y + dy), 60);
        red += found ? 1 : 0;
      }
      return red;
    };
    const int toPlace = redAlong(kLatitude), underMiddle = redAlong(middle);
    EXPECT_EQ(row.toPlace, toPlace) << "the callout down to the ground at the place";
    EXPECT_EQ(0, underMiddle) << "none down under the middle of the drawing";
    scene->ClearLayers();
  }
}

// A point graphic's texts show as high as the map draws them, each at its own height: a decision point's name
// inside its star twice the symbol size, its date-time group at its upper left at the layer's text size (the
// picture, six sizes across, would have made every label a fifth of its side, 1.25 sizes). The date-time
// group's digits read back left of the star, 0.72 of the text size high.
TEST_F(TacticalBridgeGlobeTest, APointGraphicsTextsShowAsHighAsTheMapDrawsThem) {
  constexpr double kSymbolSize = 0.02, kTextSize = 0.01, kLongitude = 10.09, kLatitude = 50.07;
  constexpr char kDecisionPointCsv[] = "WKT,Symbol_ID,Name,DTG\n\"POINT (10.09 50.07)\",GFGPGPPD------X,1,081400Z\n";
  CComPtr<ILayer> layer =
      TacticalLayer(GdalClass("decision", kDecisionPointCsv), L"decision");
  ASSERT_EQ(S_OK, CComQIPtr<ITacticalGraphicLayer>(layer)->put_TextSize(kTextSize));
  CComQIPtr<I3DSettings> settings(layer);
  ASSERT_EQ(S_OK, settings->put_DefaultElevationMeters(0.0));
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicLayer2>(layer)->put_Size(kSymbolSize));
  ASSERT_EQ(S_OK, settings->put_DisplayOption(quol3DDisplayExtrude));
  ASSERT_EQ(S_OK, scene->AddLayer(layer));
  ASSERT_EQ(S_OK, settings->putref_GlobeDisplay(display));
  DrawIn3D(layer);
  Redraw();
  Redraw();
  Dump("tactical-point-texts");
  const auto [cx, cy] = WindowOf(kLongitude, kLatitude);
  const double perDegree = std::abs(static_cast<double>(WindowOf(kLongitude, kLatitude + 0.1).second - cy)) / 0.1;
  const double text = kTextSize * perDegree;
  ASSERT_GT(text, 4.0);
  // Left of the star (5.7 sizes across), in the rows of its upper half.
  const LONG starLeft = cx - std::lround(2.95 * kSymbolSize * perDegree);
  LONG top = size, bottom = -1;
  for (LONG y = cy - std::lround(3 * kSymbolSize * perDegree); y <= cy; ++y)
    for (LONG x = 0; x < starLeft; ++x)
      if (Drawn(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
  ASSERT_LE(top, bottom) << "the date-time group";
  const double digits = static_cast<double>(bottom - top + 1);
  EXPECT_NEAR(0.72 * text, digits, 0.15 * 0.72 * text + 1);
}

// A point graphic's large text is as crisp as its glyphs drawn at that size: a decision point's name, twice
// the symbol size inside its star, shows its strokes in the text's black (the cores of strokes some pixels
// wide), its edges a pixel wide; read back from the frame as its share of pixels nearly black among those it
// darkens.
TEST_F(TacticalBridgeGlobeTest, APointGraphicsLargeTextIsCrisp) {
  constexpr double kSymbolSize = 0.03, kLongitude = 10.09, kLatitude = 50.07;
  constexpr char kDecisionPointCsv[] = "WKT,Symbol_ID,Name\n\"POINT (10.09 50.07)\",GFGPGPPD------X,DP 3\n";
  OnGlobe("decision", kDecisionPointCsv, quol3DDisplayExtrude, 0.0, kSymbolSize);
  Redraw();
  Redraw();
  Dump("tactical-point-large-text");
  const auto [cx, cy] = WindowOf(kLongitude, kLatitude);
  const double perDegree = std::abs(static_cast<double>(WindowOf(kLongitude, kLatitude + 0.1).second - cy)) / 0.1;
  const double name = 2 * kSymbolSize * perDegree;
  ASSERT_GT(name, 20.0);
  // The darkening of each pixel of the name's box (its capitals' height below the middle of the star's
  // drawing, centred across it), from the globe's colour (0) to black (1).
  const double background = GetGValue(globetest::kGlobeColour);
  int dark = 0, black = 0;
  for (LONG y = cy - std::lround(0.25 * name); y <= cy + std::lround(0.6 * name); ++y)
    for (LONG x = cx - std::lround(1.2 * name); x <= cx + std::lround(1.2 * name); ++x) {
      if (x < 0 || y < 0 || x >= size || y >= size) continue;
      const double ink = (background - GetGValue(Pixel(x, y))) / background;
      dark += ink > 0.15;
      black += ink > 0.85;
    }
  ASSERT_GT(dark, 100) << "the name";
  EXPECT_GT(black, 0.5 * dark);
}

// The wire obstacles of the style file drawn as the 2D map draws them, their marks (X's, loops) along a thin
// line, and not as a solid line as wide as their marks, with the second line some run beside it. Each is a
// line 0.2 degrees long across the frame, 40 pixels from the next.
TEST_F(TacticalBridgeGlobeTest, WireObstaclesAreThinLinesWithTheirMarksAlongThem) {
  struct Case {
    const char* symbol;
    double widest;  // points: the widest layer of the gallery's symbol, its marks' size
    bool leftOnly;  // the marks stand on the line's left (north of a line drawn eastwards)
    double strand;  // points to the left of the line where a second line runs; 0 for none
  };
  const Case cases[] = {
      {"GFMPOWU-------X", 8, false, 0},   {"GFMPOWS-------X", 8, false, 0},   {"GFMPOWA-------X", 10, false, 0},
      {"GFMPOWD-------X", 8, false, 0},   {"GFMPOWL-------X", 5.5, true, 0},  {"GFMPOWH-------X", 10, true, 10},
      {"GFMPOWCS------X", 14, true, 0},   {"GFMPOWCD------X", 14, true, 4.5}, {"GFMPOWCT------X", 14, true, 9.5},
  };
  size = 512;
  ASSERT_EQ(S_OK, frame->SetFrameSize(size, size));
  auto latitudeOf = [](size_t i) { return 49.96 + 0.0225 * static_cast<double>(i); };
  std::string csv = "WKT,Symbol_ID\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string latitude = std::to_string(latitudeOf(i));
    csv += "\"LINESTRING (9.95 " + latitude + ",10.15 " + latitude + ")\"," + cases[i].symbol + "\n";
  }
  // On the ground, where the frame shows each line in the row of its latitude.
  OnGlobe("wire", csv, quol3DDisplayExtrude, 0.0);
  Redraw();
  Dump("tactical-wire-obstacles");

  auto drawn = [&](LONG x, LONG y) { return Drawn(x, y); };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const double latitude = latitudeOf(i);
    const LONG left = WindowOf(9.98, latitude).first, right = WindowOf(10.12, latitude).first;
    const LONG row = WindowOf(10.05, latitude).second;
    const LONG columns = right - left + 1;
    // The thin line: drawn in (nearly) every column within a pixel of its row.
    int line = 0;
    for (LONG x = left; x <= right; ++x) line += drawn(x, row - 1) || drawn(x, row) || drawn(x, row + 1) ? 1 : 0;
    EXPECT_GE(line, columns * 95 / 100) << c.symbol << ": the line";
    // The band a solid line as wide as the marks would fill (its width in pixels) is far from filled.
    const LONG width = std::lround(c.widest), top = row - width / 2;
    int band = 0;
    for (LONG y = top; y < top + width; ++y)
      for (LONG x = left; x <= right; ++x) band += drawn(x, y) ? 1 : 0;
    const double filled = static_cast<double>(band) / static_cast<double>(columns * width);
    EXPECT_LT(filled, 0.7) << c.symbol << ": the band around the line";
    // The marks off the line, on the side the gallery sets them.
    int above = 0, below = 0;
    for (LONG d = 3; d <= 18; ++d)
      for (LONG x = left; x <= right; ++x) {
        above += drawn(x, row - d) ? 1 : 0;
        below += drawn(x, row + d) ? 1 : 0;
      }
    EXPECT_GT(above, columns / 8) << c.symbol << ": marks to the line's left";
    if (c.leftOnly) {
      EXPECT_LT(below * 4, above) << c.symbol << ": nothing much to its right";
    } else {
      EXPECT_GT(below, columns / 8) << c.symbol << ": marks to the line's right";
    }
    // The second line: a row near its distance (96 pixels to the inch) drawn in (nearly) every column.
    int strand = 0;
    if (c.strand > 0) {
      const LONG at = row - std::lround(c.strand * 96 / 72);
      for (LONG y = at - 2; y <= at + 2; ++y) {
        int drawnInRow = 0;
        for (LONG x = left; x <= right; ++x) drawnInRow += drawn(x, y) ? 1 : 0;
        strand = std::max(strand, drawnInRow);
      }
      EXPECT_GE(strand, columns * 95 / 100) << c.symbol << ": the second line";
    }
  }
}

}  // namespace
}  // namespace tacticalbridgetest
