// Polygons drawn on the GL display: one polygon extrusion per exterior ring, its holes as inner geometries.
#include <utility>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "tests/scene3d/gldisplay/GLDisplayTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;

CComPtr<IGeometry> Ring(double west, double south, double east, double north, bool clockwise) {
  CComPtr<IPointCollection> ring = Create<IPointCollection>(CLSID_Ring);
  auto add = [&](double x, double y) {
    CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    point->put_Z(0);
    ring->AddPoint(point);
  };
  if (clockwise) {
    add(west, south), add(west, north), add(east, north), add(east, south), add(west, south);
  } else {
    add(west, south), add(east, south), add(east, north), add(west, north), add(west, south);
  }
  return CComPtr<IGeometry>(CComQIPtr<IGeometry>(ring).p);
}

using GLDisplayPolygonTest = GLDisplayTest;

TEST_F(GLDisplayPolygonTest, APolygonWithAHoleIsOnePolygonExtrusionWithOneInnerRingOpenOntoTheGlobe) {
  CComPtr<IFillSymbol> fill = Create<IFillSymbol>(CLSID_SimpleFillSymbol);
  CComPtr<IRgbColor> red = Create<IRgbColor>(CLSID_RgbColor);
  red->put_Red(255);
  red->put_Green(0);
  red->put_Blue(0);
  fill->put_Color(red);
  ASSERT_EQ(S_OK, asDisplay->SetSymbol(CComQIPtr<ISymbol>(fill)));
  CComPtr<IGeometryCollection> polygon = Create<IGeometryCollection>(CLSID_Polygon);
  polygon->AddGeometry(Ring(-8, -8, 8, 8, true));
  polygon->AddGeometry(Ring(-3, -3, 3, 3, false));
  ASSERT_EQ(S_OK, asDisplay->DrawPolygon(CComQIPtr<IGeometry>(polygon)));
  glScene->Refresh();

  CComPtr<IArray> built;
  glScene->get_Graphics(&built);
  LONG count = 0;
  built->get_Count(&count);
  ASSERT_EQ(1, count);
  CComPtr<IUnknown> element;
  built->get_Element(0, &element);
  CComQIPtr<IGeoExtrusion3D> extrusion(element);
  ASSERT_NE(nullptr, extrusion.p);
  CComPtr<IArray> inner;
  extrusion->get_InnerGeometries(&inner);
  LONG holes = 0;
  inner->get_Count(&holes);
  EXPECT_EQ(1, holes);
  LONG transparency = 0;
  CComQIPtr<IGraphic3D>(extrusion)->get_Transparency(&transparency);
  EXPECT_EQ(30, transparency) << "the fill's alpha, at most 30";
  vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
  extrusion->get_Type(&type);
  EXPECT_EQ(vexoGLExtrusionTypePolygon, type);

  Dump("gldisplay-polygon-hole");
  // Outlined along the outer ring and the hole's ring; the hole open onto the globe.
  for (auto [longitude, latitude] : {std::pair{-8.0, 4.0}, std::pair{-3.0, 1.5}}) {
    auto [x, y] = WindowOf(longitude, latitude);
    bool outlined = false;
    for (LONG dx = -2; dx <= 2; ++dx) outlined |= !globetest::Near(globetest::kGlobeColour, Pixel(x + dx, y), 30);
    EXPECT_TRUE(outlined) << longitude << ", " << latitude;
  }
  const COLORREF hole = PixelAt(1.5, 1.5);
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, hole, 6)) << globetest::ColourText(hole);
}

TEST_F(GLDisplayPolygonTest, SomethingThatIsNoPolygonIsRefused) {
  EXPECT_EQ(E_FAIL, asDisplay->DrawPolygon(nullptr));
  EXPECT_EQ(E_FAIL, asDisplay->DrawPolygon(Ring(0, 0, 1, 1, true)));
}

}  // namespace
}  // namespace scenetest
