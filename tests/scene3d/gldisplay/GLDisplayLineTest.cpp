// Polylines and rectangles drawn on the GL display.
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "tests/scene3d/gldisplay/GLDisplayTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;

// Draws shapes through the display, refreshes the scene, then checks the extrusions built and, for
// polylines, the pixels on the globe. Path makes one path with every vertex at height 0, and a
// polyline collects several of them. The refresh has to come before Built and the pixel reads.
CComPtr<IGeometry> Path(std::initializer_list<std::pair<double, double>> vertices) {
  CComPtr<IPointCollection> path = Create<IPointCollection>(CLSID_Path);
  for (auto [x, y] : vertices) {
    CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    point->put_Z(0);
    path->AddPoint(point);
  }
  return CComPtr<IGeometry>(CComQIPtr<IGeometry>(path).p);
}

class GLDisplayLineTest : public GLDisplayTest {
 protected:
  std::vector<CComPtr<IGeoExtrusion3D>> Built() { return BuiltAs<IGeoExtrusion3D>(); }
};

TEST_F(GLDisplayLineTest, EachPathOfAPolylineIsAPolylineExtrusionDrawnAlongItsLine) {
  ASSERT_EQ(S_OK, glDisplay->put_ThresholdElevation(kWallElevation));
  CComPtr<IGeometryCollection> polyline = Create<IGeometryCollection>(CLSID_Polyline);
  polyline->AddGeometry(Path({{-8, 4}, {8, 4}}));
  polyline->AddGeometry(Path({{-8, -5}, {8, -5}}));
  ASSERT_EQ(S_OK, asDisplay->DrawPolyline(CComQIPtr<IGeometry>(polyline)));
  glScene->Refresh();
  auto built = Built();
  ASSERT_EQ(2u, built.size());
  for (auto& extrusion : built) {
    ASSERT_NE(nullptr, extrusion.p);
    // Starts at the other type, so a getter that writes nothing fails the check.
    vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolygon;
    extrusion->get_Type(&type);
    EXPECT_EQ(vexoGLExtrusionTypePolyline, type);
  }
  for (double latitude : {4.0, -5.0}) {
    auto [x, y] = WindowOf(5, latitude);
    bool drawn = false;
    // Looks two pixels up and down, since a thin line may land slightly off the computed row. One
    // pixel clearly unlike the globe is enough.
    for (LONG dy = -2; dy <= 2; ++dy) drawn |= !globetest::Near(globetest::kGlobeColour, Pixel(x, y + dy), 30);
    EXPECT_TRUE(drawn) << latitude;
  }
  // Bare globe between the two lines shows that the paths were neither joined nor filled.
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, PixelAt(5, -1), 6));
}

TEST_F(GLDisplayLineTest, ARectangleIsDrawnAsOnePolygonExtrusion) {
  CComPtr<IEnvelope> rectangle = Create<IEnvelope>(CLSID_Envelope);
  rectangle->PutCoords(-6, -4, 6, 5);
  ASSERT_EQ(S_OK, asDisplay->DrawRectangle(rectangle));
  // A null rectangle is accepted and adds nothing: the count below stays 1.
  EXPECT_EQ(S_OK, asDisplay->DrawRectangle(nullptr));
  glScene->Refresh();
  auto built = Built();
  ASSERT_EQ(1u, built.size());
  vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
  built[0]->get_Type(&type);
  EXPECT_EQ(vexoGLExtrusionTypePolygon, type);
}

}  // namespace
}  // namespace scenetest
