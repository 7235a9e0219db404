// Geometry with vertices far off the view, from where Cairo's antialiasing loses the slope of a long edge
// (some 200,000 pixels at 45°, 330,000 at 10°) to farther than the 8.4 million pixels that its fixed-point
// numbers hold among them, drawn on a 100 × 100 pixel display of the map box (0, 0)–(100, 100): one map unit
// a pixel, map y up. What is drawn of it is what a straight drawing would show in the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/host/display/DisplayTestSupport.h"
#include "tests/support/TestDisplay.h"

namespace displaytest {
namespace {

// Distances in pixels from the vertex in the view: where a slanted edge of Cairo's loses its slope, beyond
// Cairo's range from 9e6 on, and as far as a number goes.
constexpr double kDistances[] = {3e5, 4e5, 5e5, 1e6, 1.9e6, 2e6, 8e6, 9e6, 1e8, 1e15, 1e300};

struct Direction {
  const char* name;
  double x, y;  // a unit vector in map units
};
// Along the axes, and slanted with the far vertex above the view and below it.
constexpr Direction kDirections[] = {{"west", -1, 0},         {"east", 1, 0},
                                     {"north", 0, 1},         {"south", 0, -1},
                                     {"south-east", 0.6, -0.8}, {"north-east", 0.8, 0.6},
                                     {"north-west", -0.6, 0.8}, {"east rising 10°", 0.98481, 0.17365},
                                     {"east falling 10°", 0.98481, -0.17365}};

class FarVertexDrawingTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    display = std::make_unique<testsupport::TestDisplay>(100, 100, 0, 0, 100, 100);
  }
  void Draw(IUnknown* symbol, IGeometry* geometry) {
    display->Clear(kWhite);
    display->Start();
    display->Display()->SetSymbol(CComQIPtr<ISymbol>(symbol));
    vexoGeometryType type = vexoGeometryNull;
    geometry->get_GeometryType(&type);
    IDisplay* d = display->Display();
    if (type == vexoGeometryPoint) EXPECT_EQ(S_OK, d->DrawPoint(geometry));
    else if (type == vexoGeometryPolyline) EXPECT_EQ(S_OK, d->DrawPolyline(geometry));
    else EXPECT_EQ(S_OK, d->DrawPolygon(geometry));
    display->Finish();
  }
  // The painted pixels of the stretch from 5 to 40 pixels from the view's middle along (dx, dy).
  LONG PaintedAlong(double dx, double dy) const {
    LONG painted = 0;
    for (int t = 5; t <= 40; ++t) painted += display->PixelAtMap(50 + t * dx, 50 + t * dy) != kWhite;
    return painted;
  }
  std::unique_ptr<testsupport::TestDisplay> display;
};

CComPtr<IUnknown> Line(double points = 1.5, vexoSimpleLineStyle style = vexoSLSSolid) {
  auto line = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Color(Color(255, 0, 0));
  line->put_Width(points);  // 1.5: 2 pixels
  line->put_Style(style);
  return CComPtr<IUnknown>(line);
}

CComPtr<IUnknown> CartographicLine(double points = 3) {
  auto line = Create<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  line->put_Color(Color(255, 0, 0));
  line->put_Width(points);
  line->put_Join(vexoLJSMitre);
  return CComPtr<IUnknown>(line);
}

CComPtr<IUnknown> Fill(vexoSimpleFillStyle style) {
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(Color(0, 0, 255));
  fill->put_Style(style);
  fill->put_Outline(Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol));
  return CComPtr<IUnknown>(fill);
}

// A line from the far point to the view's middle, then off sideways: ink on the far point's side of the
// vertex and on the second segment, none on the other side (where a turned round segment would be).
TEST_F(FarVertexDrawingTest, LinesRunTowardsTheirFarVertices) {
  const struct {
    const char* name;
    CComPtr<IUnknown> symbol;
  } symbols[] = {{"simple", Line()}, {"cartographic", CartographicLine()}};
  for (const auto& s : symbols)
    for (double distance : kDistances)
      for (const Direction& d : kDirections) {
        SCOPED_TRACE(std::string(s.name) + " " + d.name + " " + std::to_string(distance));
        const double side[2] = {-d.y, d.x};
        Draw(s.symbol, Polyline({{50 + distance * d.x, 50 + distance * d.y}, {50, 50},
                                 {50 + 45 * side[0], 50 + 45 * side[1]}}));
        EXPECT_EQ(36, PaintedAlong(d.x, d.y)) << "towards the far vertex";
        EXPECT_EQ(36, PaintedAlong(side[0], side[1])) << "the second segment";
        EXPECT_EQ(0, PaintedAlong(-d.x, -d.y)) << "beyond the vertex";
      }
}

// A wide line that leaves the view across its right edge at 20° to it, on to a vertex beyond the cut, draws
// what it would with that vertex near enough not to be cut: its cut end stays out of the view, however wide
// the line, its cap or its mitre.
TEST_F(FarVertexDrawingTest, WideLinesLeaveTheViewWhole) {
  const struct {
    const char* name;
    CComPtr<IUnknown> symbol;
  } symbols[] = {{"mitred, 12 pixels", CartographicLine(9)}, {"simple, 12 pixels", Line(9)}};
  const double d[2] = {std::sin(20 * std::numbers::pi / 180), std::cos(20 * std::numbers::pi / 180)};
  auto row = [&](IUnknown* symbol, double distance) {
    Draw(symbol, Polyline({{60, 5}, {85, 10}, {85 + distance * d[0], 10 + distance * d[1]}}));
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < 100; ++y)
      for (LONG x = 0; x < 100; ++x) pixels.push_back(display->Pixel(x, y));
    return pixels;
  };
  for (const auto& s : symbols) {
    SCOPED_TRACE(s.name);
    const std::vector<COLORREF> near = row(s.symbol, 3000);
    EXPECT_GT(display->CountNot(kWhite), 600) << "drawn across the view";
    for (double distance : {1e5, 1e6, 1e9}) {
      SCOPED_TRACE(distance);
      const std::vector<COLORREF> far = row(s.symbol, distance);
      LONG differing = 0;
      for (size_t i = 0; i < far.size(); ++i) differing += !testsupport::NearColour(near[i], far[i]);
      EXPECT_EQ(0, differing);
    }
  }
}

// A band 20 pixels wide from a far edge to one across the view's middle, solid and hatched.
TEST_F(FarVertexDrawingTest, AreasFillTowardsTheirFarVertices) {
  for (vexoSimpleFillStyle style : {vexoSFSSolid, vexoSFSCross})
    for (double distance : kDistances)
      for (const Direction& d : kDirections) {
        SCOPED_TRACE(std::to_string(style) + " " + d.name + " " + std::to_string(distance));
        const double side[2] = {-d.y * 10, d.x * 10};
        const double far[2] = {50 + distance * d.x, 50 + distance * d.y};
        Draw(Fill(style), Polygon({{far[0] + side[0], far[1] + side[1]}, {50 + side[0], 50 + side[1]},
                                   {50 - side[0], 50 - side[1]}, {far[0] - side[0], far[1] - side[1]}}));
        if (style == vexoSFSSolid) EXPECT_EQ(36, PaintedAlong(d.x, d.y)) << "towards the far edge";
        else EXPECT_GT(display->CountNot(kWhite), 20 * 45 / 5) << "hatches towards the far edge";
        EXPECT_EQ(0, PaintedAlong(-d.x, -d.y)) << "beyond the near edge";
        LONG beyond = 0;
        for (int t = 4; t <= 40; ++t)
          for (int across = -15; across <= 15; ++across)
            beyond += display->PixelAtMap(50 - t * d.x + across * d.y, 50 - t * d.y - across * d.x) != kWhite;
        EXPECT_EQ(0, beyond) << "beyond the near edge";
      }
}

// Dashes keep their places along a line cut where it leaves the view: the same as those of a line that
// starts a whole number of periods nearer.
TEST_F(FarVertexDrawingTest, DashesOfACutLineStandWhereTheyWould) {
  constexpr double kPeriod = 32;  // dashes of 24 pixels and gaps of 8 at a width of 2 pixels
  auto row = [&](double start) {
    Draw(Line(1.5, vexoSLSDash), Polyline({{50 - start, 50}, {50, 50}, {50, 90}}));
    std::vector<COLORREF> pixels;
    for (LONG x = 0; x <= 50; ++x) pixels.push_back(display->Pixel(x, 50));
    return pixels;
  };
  const std::vector<COLORREF> near = row(2 * kPeriod + 10);
  EXPECT_GT(std::count(near.begin(), near.end(), RGB(255, 0, 0)), 30);
  for (double periods : {1e5, 3e5, 1e7}) {
    SCOPED_TRACE(periods);
    EXPECT_EQ(near, row(periods * kPeriod + 10));
  }
}

// A marker or text far off draws nothing in the view, even a whole turn of Cairo's numbers away (2^24
// pixels), where it would wrap round onto the vertex.
TEST_F(FarVertexDrawingTest, MarksFarOffStayOutOfTheView) {
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Color(Color(255, 0, 0));
  marker->put_Size(20);
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Text(CComBSTR(L"WWWW"));
  text->put_Size(20);
  const CComPtr<IUnknown> marks[] = {CComPtr<IUnknown>(marker), CComPtr<IUnknown>(text)};
  for (const CComPtr<IUnknown>& mark : marks)
    for (double distance : {16777216.0, 2 * 16777216.0, 1e8, 1e15, 1e300})
      for (const Direction& d : kDirections) {
        SCOPED_TRACE(std::string(d.name) + " " + std::to_string(distance));
        Draw(mark, Point(50 + distance * d.x, 50 + distance * d.y));
        EXPECT_EQ(0, display->CountNot(kWhite));
      }
  Draw(marker, Point(50, 50));
  EXPECT_GT(display->CountNot(kWhite), 200) << "drawn in the view";
}

}  // namespace
}  // namespace displaytest
