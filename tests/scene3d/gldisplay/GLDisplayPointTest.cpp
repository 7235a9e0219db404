// Points drawn on the GL display: spheres or flat circles of the marker's colour and size, placed in the
// target group or the scene, and drawn on the globe once the scene is refreshed.
#include "host/display/DisplayClassIds.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "tests/scene3d/gldisplay/GLDisplayTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;

// Selects a marker, draws points and inspects the graphics that result, either in the scene or in
// a target group. The symbol, the point option and the target must be set before the draw call,
// which uses them to build each graphic. Points for the scene become visible at its Refresh, not
// at the globe's own redraw, so the tests refresh before they read pixels or use OnlyPending.
class GLDisplayPointTest : public GLDisplayTest {
 protected:
  void SelectMarker(COLORREF colour, double size) {
    CComPtr<IMarkerSymbol> marker = Create<IMarkerSymbol>(CLSID_SimpleMarkerSymbol);
    CComPtr<IRgbColor> rgb = Create<IRgbColor>(CLSID_RgbColor);
    rgb->put_Red(GetRValue(colour));
    rgb->put_Green(GetGValue(colour));
    rgb->put_Blue(GetBValue(colour));
    marker->put_Color(rgb);
    marker->put_Size(size);
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_EQ(S_OK, asDisplay->SetSymbol(CComQIPtr<ISymbol>(marker)));
  }
  static CComPtr<IGeometry> At(double longitude, double latitude) {
    CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
    point->PutCoords(longitude, latitude);
    point->put_Z(0);
    // The temporary releases its reference at the end of the statement, so the returned pointer
    // takes one of its own from .p.
    return CComPtr<IGeometry>(CComQIPtr<IGeometry>(point).p);
  }
  // Reports a count other than 1 without stopping the test and gives back the first graphic, or
  // null when there is none. Callers therefore check the pointer after querying it for the type
  // they expect.
  CComPtr<IGraphic3D> OnlyPending() {
    CComPtr<IArray> built;
    glScene->get_Graphics(&built);
    LONG count = 0;
    built->get_Count(&count);
    EXPECT_EQ(1, count);
    CComPtr<IUnknown> element;
    if (count > 0) built->get_Element(0, &element);
    return CComPtr<IGraphic3D>(CComQIPtr<IGraphic3D>(element).p);
  }
};

TEST_F(GLDisplayPointTest, APointInSphereModeIsASphereOfTheMarkersColourAndOfItsSize) {
  // The display's default fill is a gradient; the simple fill keeps the sphere in the marker's one
  // colour.
  glDisplay->put_FillOption(vexoGLDisplayFillSimple);
  SelectMarker(kRed, 2400);  // 0.12 GL units across
  ASSERT_EQ(S_OK, asDisplay->DrawPoint(At(4, 4)));
  Redraw();
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, PixelAt(4, 4), 6)) << "pending until the scene is refreshed";
  glScene->Refresh();
  // Drawn at the marker's alpha of 30: the globe shows through, reddened.
  const COLORREF seen = PixelAt(4, 4);
  // At 30 of 255 the sphere adds only about 12 percent of its colour, so the checks look for a
  // shift away from the globe's colour and not for the marker's red.
  EXPECT_GT(GetRValue(seen), GetRValue(globetest::kGlobeColour) + 20) << globetest::ColourText(seen);
  EXPECT_LT(GetBValue(seen), GetBValue(globetest::kGlobeColour) - 10) << globetest::ColourText(seen);
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, PixelAt(9, 4), 6)) << "outside the sphere";
  CComQIPtr<IEllipsoid3D> sphere(OnlyPending());
  ASSERT_NE(nullptr, sphere.p);
  double x = 0, y = 0, z = 0;
  sphere->QuerySize(&x, &y, &z);
  // The size 2400 becomes 0.12, a factor of 1/20000.
  EXPECT_DOUBLE_EQ(0.12, x);
  EXPECT_DOUBLE_EQ(0.12, z);
  // Starts at the other option, so that the getter has to write.
  vexoGLEllipsoidOption option = vexoGLEllipsoidFillOnly;
  sphere->get_EllipsoidOption(&option);
  EXPECT_EQ(vexoGLEllipsoidFrameAndFill, option);
  LONG transparency = 0;
  CComQIPtr<IGraphic3D>(sphere)->get_Transparency(&transparency);
  EXPECT_EQ(30, transparency) << "the marker's alpha, at most 30";
}

TEST_F(GLDisplayPointTest, APointInFlatCircleModeIsAnAutomaticEllipseExtrusion) {
  glDisplay->put_PointOption(vexoGLDisplayPointFlatCircle);
  SelectMarker(kGreen, 2400);
  ASSERT_EQ(S_OK, asDisplay->DrawPoint(At(4, 4)));
  glScene->Refresh();
  CComQIPtr<IGeoExtrusion3D> circle(OnlyPending());
  ASSERT_NE(nullptr, circle.p);
  vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
  circle->get_Type(&type);
  EXPECT_EQ(vexoGLExtrusionTypeAutoEllipse, type);
  // Its envelope is the size in degrees (0.12 across): seen from close by, it lies on the globe at the marker's
  // alpha, the globe showing through greened inside the circle only.
  LookDownAt(4, 4, 80000);
  Redraw();
  Dump("gldisplay-flat-circle");
  const COLORREF inside = PixelAt(4, 4);
  EXPECT_GT(GetGValue(inside), GetGValue(globetest::kGlobeColour) + 15) << globetest::ColourText(inside);
  EXPECT_LT(GetBValue(inside), GetBValue(globetest::kGlobeColour) - 5) << globetest::ColourText(inside);
  // The circle's radius is 0.06 degrees, and this pixel lies 0.1 degrees east of its centre.
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, PixelAt(4.1, 4.0), 6)) << "outside the circle";
}

TEST_F(GLDisplayPointTest, ATargetGroupReceivesThePointsAndGivesThemItsName) {
  CComPtr<IGroupGraphic3D> group = Create<IGroupGraphic3D>(CLSID_GroupGraphic3D);
  // Named before anything is drawn, since the points take the group's name.
  CComQIPtr<IGraphic3D>(group)->put_Name(CComBSTR(L"Layer 7"));
  glDisplay->putref_DisplayTargetGraphic(group);
  SelectMarker(kRed, 400);
  CComPtr<IPointCollection> points = Create<IPointCollection>(CLSID_Multipoint);
  for (double longitude : {1.0, 2.0, 3.0}) {
    CComQIPtr<IPoint> point(At(longitude, 1));
    points->AddPoint(point);
  }
  ASSERT_EQ(S_OK, asDisplay->DrawMultipoint(CComQIPtr<IGeometry>(points)));
  // The group is read without a refresh: its members are there as soon as the draw call returns.
  CComPtr<IArray> members;
  group->get_Graphics(&members);
  LONG count = 0;
  members->get_Count(&count);
  EXPECT_EQ(3, count);
  CComPtr<IUnknown> first;
  members->get_Element(0, &first);
  CComBSTR name;
  CComQIPtr<IGraphic3D>(first)->get_Name(&name);
  EXPECT_STREQ(L"Layer 7", name.m_str);
  CComPtr<IArray> inScene;
  // Refreshed first, so that points waiting in the scene would be counted too.
  glScene->Refresh();
  glScene->get_Graphics(&inScene);
  inScene->get_Count(&count);
  EXPECT_EQ(0, count) << "nothing went to the scene itself";
}

TEST_F(GLDisplayPointTest, OtherGeometriesAndUnknownPointOptionsDrawNothing) {
  // Null and a geometry that is no point are passed over with S_OK, not reported as errors.
  EXPECT_EQ(S_OK, asDisplay->DrawPoint(nullptr));
  CComPtr<IGeometry> envelope = Create<IGeometry>(CLSID_Envelope);
  EXPECT_EQ(S_OK, asDisplay->DrawPoint(envelope));
  // 7 is no value of the enumeration. Storing it is allowed, and drawing then builds nothing.
  glDisplay->put_PointOption(static_cast<vexoGLDisplayPointOption>(7));
  EXPECT_EQ(S_OK, asDisplay->DrawPoint(At(1, 1)));
  glScene->Refresh();
  CComPtr<IArray> built;
  glScene->get_Graphics(&built);
  LONG count = -1;
  built->get_Count(&count);
  EXPECT_EQ(0, count);
}

}  // namespace
}  // namespace scenetest
