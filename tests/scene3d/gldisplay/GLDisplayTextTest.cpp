// Text drawn on the GL display: one text point per call at the middle of the geometry's first segment, in the
// text symbol's colour, size and alignment, in the display's shared 3D font of the text option, flat text
// headed along the segment; drawn on the globe once the scene is refreshed.
#include <cmath>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/ole/OleFont.h"
#include "tests/scene3d/gldisplay/GLDisplayTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;

CComPtr<IPoint> Vertex(double x, double y, double z = 0) {
  CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  point->put_Z(z);
  return point;
}

CComPtr<IGeometry> Segments(std::initializer_list<std::pair<double, double>> vertices) {
  CComPtr<IPointCollection> path = Create<IPointCollection>(CLSID_Polyline);
  for (auto [x, y] : vertices) path->AddPoint(Vertex(x, y));
  return CComPtr<IGeometry>(CComQIPtr<IGeometry>(path).p);
}

class GLDisplayTextTest : public GLDisplayTest {
 protected:
  void SelectText(COLORREF colour, double size, double angle = 0,
                  vexoTextHorizontalAlignment horizontal = vexoTHACenter,
                  vexoTextVerticalAlignment vertical = vexoTVACenter, BYTE alpha = 255) {
    CComPtr<ITextSymbol> text = Create<ITextSymbol>(CLSID_TextSymbol);
    CComPtr<IRgbColor> rgb = Create<IRgbColor>(CLSID_RgbColor);
    rgb->put_Red(GetRValue(colour));
    rgb->put_Green(GetGValue(colour));
    rgb->put_Blue(GetBValue(colour));
    rgb->put_Transparency(alpha);
    text->put_Color(rgb);
    text->put_Size(size);
    text->put_Angle(angle);
    text->put_HorizontalAlignment(horizontal);
    text->put_VerticalAlignment(vertical);
    ASSERT_EQ(S_OK, asDisplay->SetSymbol(CComQIPtr<ISymbol>(text)));
  }
  // Draws the text and refreshes; the text point it made (null when none).
  CComPtr<ITextPoint3D> Draw(IGeometry* where, const wchar_t* text = L"ABC") {
    EXPECT_EQ(S_OK, asDisplay->DrawText(where, CComBSTR(text)));
    glScene->Refresh();
    auto built = BuiltAs<ITextPoint3D>();
    return built.empty() ? nullptr : built.back();
  }
  static double HeadingOf(ITextPoint3D* text) {
    CComPtr<IOrientation3D> orientation;
    CComQIPtr<IGraphic3D>(text)->get_Orientation(&orientation);
    if (!orientation) return 0;
    double heading = 0, pitch = 0, roll = 0;
    orientation->QueryOrientation(&heading, &pitch, &roll);
    return heading;
  }
  static std::tuple<double, double, double> CentreOf(ITextPoint3D* text) {
    CComPtr<IPoint> centre;
    CComQIPtr<IGraphic3D>(text)->get_Centroid(&centre);
    double x = 0, y = 0, z = 0;
    centre->QueryCoords(&x, &y);
    centre->get_Z(&z);
    return {x, y, z};
  }
  int CountOf(COLORREF colour) {
    int count = 0;
    for (LONG y = 0; y < size; ++y)
      for (LONG x = 0; x < size; ++x) count += Shows(Pixel(x, y), colour);
    return count;
  }
};

TEST_F(GLDisplayTextTest, ABillboardTextIsATextPointOfTheSymbolsColourSizeAndAlphaDrawnAtItsPoint) {
  glDisplay->put_TextOption(vexoGLDisplayTextBillboard);
  glDisplay->put_FillOption(vexoGLDisplayFillSimple);
  SelectText(kRed, 4, 40, vexoTHACenter, vexoTVACenter, 255);
  // Raised off the ground: facing a camera that looks down, the text lies almost flat and would sink into the globe.
  CComPtr<ITextPoint3D> text = Draw(CComQIPtr<IGeometry>(Vertex(4, 4, 50000)), L"KEW");
  ASSERT_NE(nullptr, text.p);
  CComBSTR drawn;
  text->get_Text(&drawn);
  EXPECT_EQ(std::wstring(L"KEW"), std::wstring(drawn.m_str));
  double scale = 0;
  text->get_TextScale(&scale);
  // Four degrees (the display draws in degrees) as GL units of the globe's radius, at most: raised towards the
  // camera, a text is made smaller by as much as it comes nearer.
  EXPECT_LE(scale, 4 * 3.14159265358979323846 / 180);
  EXPECT_GT(scale, 0.5 * 4 * 3.14159265358979323846 / 180);
  auto [x, y, z] = CentreOf(text);
  EXPECT_EQ(4, x);
  EXPECT_EQ(4, y);
  EXPECT_EQ(50000, z);
  EXPECT_EQ(0, HeadingOf(text)) << "billboard text has no heading, whatever the angle";
  CComPtr<IFont3D> font;
  text->get_Font(&font);
  EXPECT_TRUE(CComQIPtr<IBillboardFont3D>(font));
  LONG transparency = 0;
  CComQIPtr<IGraphic3D>(text)->get_Transparency(&transparency);
  EXPECT_EQ(255, transparency);
  Dump("gldisplay-text-billboard");
  // Centred on its point across, the point within its height, a line of text wider than high.
  auto [px, py] = WindowOf(4, 4, 50000);
  LONG left = size, right = -1, top = size, bottom = -1;
  for (LONG y = 0; y < size; ++y)
    for (LONG x = 0; x < size; ++x)
      if (Shows(Pixel(x, y), kRed)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GT(CountOf(kRed), 300);
  EXPECT_NEAR(px, (left + right) / 2.0, 6);
  EXPECT_LT(top, py);
  EXPECT_GT(bottom, py);
  EXPECT_GT(right - left, 2 * (bottom - top));
}

// A text shows as high as the map of the view draws it, on the ground and raised to the top of a wall nearer
// the camera: its capitals 0.72 of its size (degrees) on the ground under it, in pixels read back.
TEST_F(GLDisplayTextTest, ABillboardTextShowsAsLargeAsTheMapDrawsItAtEveryHeight) {
  constexpr double kLongitude = 10, kLatitude = 50, kTextSize = 0.01, kCapitals = 0.716;
  LookDownAt(kLongitude, kLatitude, 20000);
  glDisplay->put_TextOption(vexoGLDisplayTextBillboard);
  glDisplay->put_FillOption(vexoGLDisplayFillSimple);
  const double sizePixels = std::abs(static_cast<double>(WindowOf(kLongitude, kLatitude + kTextSize / 2).second -
                                                         WindowOf(kLongitude, kLatitude - kTextSize / 2).second));
  ASSERT_GT(sizePixels, 20.0);
  for (double height : {0.0, 5000.0}) {
    glScene->ClearAllGraphics();
    SelectText(kRed, kTextSize);
    ASSERT_NE(nullptr, Draw(CComQIPtr<IGeometry>(Vertex(kLongitude, kLatitude, height)), L"HEH").p);
    Redraw();
    LONG top = size, bottom = -1;
    for (LONG y = 0; y < size; ++y)
      for (LONG x = 0; x < size; ++x)
        if (Shows(Pixel(x, y), kRed)) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LE(top, bottom) << "the text at " << height << " m";
    const double capitals = static_cast<double>(bottom - top + 1);
    EXPECT_NEAR(kCapitals * sizePixels, capitals, 0.1 * kCapitals * sizePixels) << "the text at " << height << " m";
  }
}

TEST_F(GLDisplayTextTest, FlatTextLiesOnTheGlobeAlongItsLine) {
  glDisplay->put_FillOption(vexoGLDisplayFillSimple);
  SelectText(kGreen, 4);
  CComPtr<ITextPoint3D> text = Draw(Segments({{-6, 0}, {6, 0}, {6, 8}}), L"HHHH");
  ASSERT_NE(nullptr, text.p);
  CComPtr<IFont3D> font;
  text->get_Font(&font);
  EXPECT_TRUE(CComQIPtr<IExtrudedFont3D>(font));
  Redraw();
  Dump("gldisplay-text-flat");
  EXPECT_GT(CountOf(kGreen), 40);
  // Along the equator, centred on 0, 0: ink east and west of the centre, little north of 3 degrees.
  auto [cx, cy] = WindowOf(0, 0);
  auto [nx, ny] = WindowOf(0, 4);
  int west = 0, east = 0, north = 0;
  for (LONG y = 0; y < size; ++y)
    for (LONG x = 0; x < size; ++x) {
      if (!Shows(Pixel(x, y), kGreen)) continue;
      if (y <= ny) ++north;
      if (x < cx - 5) ++west;
      if (x > cx + 5) ++east;
    }
  EXPECT_GT(west, 10);
  EXPECT_GT(east, 10);
  EXPECT_EQ(0, north);
}

struct AnchorCase {
  const char* what;
  std::vector<std::pair<double, double>> vertices;  // one: a point
  double x, y, heading;
};

class GLDisplayTextAnchorTest : public GLDisplayTextTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(GLDisplayTextAnchorTest, FlatTextSitsOnTheFirstSegmentsMiddleAndIsHeadedAlongIt) {
  const AnchorCase& c = GetParam();
  SelectText(kRed, 10, 15);
  CComPtr<IGeometry> shape;
  if (c.vertices.size() == 1) {
    shape = CComQIPtr<IGeometry>(Vertex(c.vertices[0].first, c.vertices[0].second));
  } else {
    CComPtr<IPointCollection> path = Create<IPointCollection>(CLSID_Polyline);
    for (auto [x, y] : c.vertices) path->AddPoint(Vertex(x, y));
    shape = CComQIPtr<IGeometry>(path);
  }
  CComPtr<ITextPoint3D> text = Draw(shape);
  ASSERT_NE(nullptr, text.p) << c.what;
  auto [x, y, z] = CentreOf(text);
  EXPECT_NEAR(c.x, x, 1e-9) << c.what;
  EXPECT_NEAR(c.y, y, 1e-9) << c.what;
  // Bearings are measured along chords of the globe: within a degree.
  EXPECT_NEAR(c.heading - 15, HeadingOf(text), 0.7) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GLDisplayTextAnchorTest,
    ::testing::Values(AnchorCase{"a point: the equal-point bearing of 90", {{3, 2}}, 3, 2, 90},
                      AnchorCase{"east along the equator", {{0, 0}, {4, 0}, {4, 9}, {-3, -3}}, 2, 0, 90},
                      AnchorCase{"due north", {{2, 1}, {2, 5}}, 2, 3, 0},
                      // measured along chords: a short segment points true
                      AnchorCase{"due south", {{2, 3.1}, {2, 2.9}}, 2, 3, 180},
                      AnchorCase{"west along the equator", {{4, 0}, {0, 0}}, 2, 0, 270},
                      AnchorCase{"north-east at the equator", {{0, 0}, {1, 1}}, 0.5, 0.5, 45.0}));

// A flat text at a point, seen from above, runs along its angle as the map turns it and reads as the map
// draws it, its letters on the left of its run (above their baseline), not mirrored, at every angle.
class GLDisplayTextTurnTest : public GLDisplayTextTest, public ::testing::WithParamInterface<double> {};

TEST_P(GLDisplayTextTurnTest, FlatTextAtAPointRunsAlongItsAngleAndIsNotMirrored) {
  constexpr double kLongitude = 10, kLatitude = 50, kRadiansPerDegree = 3.14159265358979323846 / 180;
  const double angle = GetParam();
  LookDownAt(kLongitude, kLatitude, 20000);
  glDisplay->put_FillOption(vexoGLDisplayFillSimple);
  SelectText(kRed, 0.007, angle, vexoTHALeft, vexoTVABaseline);
  ASSERT_NE(nullptr, Draw(CComQIPtr<IGeometry>(Vertex(kLongitude, kLatitude)), L"HHHH").p);
  Redraw();
  // The ink's pixels east and north of the text's point.
  const auto [px, py] = WindowOf(kLongitude, kLatitude);
  double n = 0, se = 0, sn = 0, see = 0, snn = 0, sen = 0;
  for (LONG y = 0; y < size; ++y)
    for (LONG x = 0; x < size; ++x)
      if (Shows(Pixel(x, y), kRed)) {
        const double e = x - px, north = py - y;
        n += 1, se += e, sn += north, see += e * e, snn += north * north, sen += e * north;
      }
  ASSERT_GT(n, 100) << "at " << angle;
  const double ce = se / n, cn = sn / n;
  const double vee = see / n - ce * ce, vnn = snn / n - cn * cn, ven = sen / n - ce * cn;
  // The run: the ink's long axis, pointing from the point to the ink's middle.
  const double axis = 0.5 * std::atan2(2 * ven, vee - vnn);
  double re = std::cos(axis), rn = std::sin(axis);
  if (re * ce + rn * cn < 0) re = -re, rn = -rn;
  // The map's run: the angle among longitudes and latitudes, on the screen.
  const auto [qx, qy] = WindowOf(kLongitude + 0.04 * std::cos(angle * kRadiansPerDegree),
                                 kLatitude + 0.04 * std::sin(angle * kRadiansPerDegree));
  const double me = qx - px, mn = py - qy;
  const double off = std::atan2(re * mn - rn * me, re * me + rn * mn) / kRadiansPerDegree;
  EXPECT_NEAR(0, off, 3) << "the run at " << angle;
  // The letters stand on the left of the run, the ink's middle there (on its right, mirrored).
  const double left = -rn * ce + re * cn;
  EXPECT_GT(left, 2) << "the letters' side at " << angle;
}

INSTANTIATE_TEST_SUITE_P(Angles, GLDisplayTextTurnTest,
                         ::testing::Values(0.0, 30.0, 60.0, 90.0, 120.0, 150.0, 180.0, 210.0, 250.0, 270.0, 300.0,
                                           330.0, -120.0));

TEST_F(GLDisplayTextTest, AnEnvelopeIsLabelledAtTheMiddleOfItsTopEdgeAtItsHighestZ) {
  SelectText(kRed, 10);
  CComPtr<IEnvelope> envelope = Create<IEnvelope>(CLSID_Envelope);
  envelope->PutCoords(1, 2, 5, 6);
  envelope->put_ZMin(10);
  envelope->put_ZMax(300);
  CComPtr<ITextPoint3D> text = Draw(CComQIPtr<IGeometry>(envelope));
  ASSERT_NE(nullptr, text.p);
  auto [x, y, z] = CentreOf(text);
  EXPECT_EQ(3, x);
  EXPECT_EQ(6, y);
  EXPECT_EQ(300, z);
  EXPECT_NEAR(90, HeadingOf(text), 0.3);
}

struct AlignCase {
  LONG horizontal, vertical;
  vexoGLHAlignOption h;
  vexoGLVAlignOption v;
};

class GLDisplayTextAlignTest : public GLDisplayTextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(GLDisplayTextAlignTest, AlignmentsMapOntoTheTextPointsOptions) {
  SelectText(kRed, 10, 0, static_cast<vexoTextHorizontalAlignment>(GetParam().horizontal),
             static_cast<vexoTextVerticalAlignment>(GetParam().vertical));
  CComPtr<ITextPoint3D> text = Draw(CComQIPtr<IGeometry>(Vertex(0, 0)));
  ASSERT_NE(nullptr, text.p);
  vexoGLHAlignOption h = vexoGLHAlignLeft;
  vexoGLVAlignOption v = vexoGLVAlignNormal;
  text->get_HAOption(&h);
  text->get_VAOption(&v);
  EXPECT_EQ(GetParam().h, h);
  EXPECT_EQ(GetParam().v, v);
}

INSTANTIATE_TEST_SUITE_P(Alignments, GLDisplayTextAlignTest,
                         ::testing::Values(AlignCase{vexoTHALeft, vexoTVATop, vexoGLHAlignLeft, vexoGLVAlignAbove},
                                           AlignCase{vexoTHACenter, vexoTVACenter, vexoGLHAlignCenter, vexoGLVAlignCenter},
                                           AlignCase{vexoTHARight, vexoTVABaseline, vexoGLHAlignRight, vexoGLVAlignNormal},
                                           AlignCase{vexoTHAFull, vexoTVABottom, vexoGLHAlignLeft, vexoGLVAlignBelow}));

TEST_F(GLDisplayTextTest, NothingToAnchorOnDrawsNothingAndIsNoFailure) {
  SelectText(kRed, 10);
  EXPECT_EQ(S_OK, asDisplay->DrawText(nullptr, CComBSTR(L"A")));
  CComPtr<IPointCollection> empty = Create<IPointCollection>(CLSID_Polyline);
  EXPECT_EQ(S_OK, asDisplay->DrawText(CComQIPtr<IGeometry>(empty), CComBSTR(L"A")));
  glScene->Refresh();
  EXPECT_TRUE(BuiltAs<ITextPoint3D>().empty());
  // An empty string is a text like any other.
  CComPtr<ITextPoint3D> text = Draw(CComQIPtr<IGeometry>(Vertex(0, 0)), L"");
  EXPECT_NE(nullptr, text.p);
}

TEST_F(GLDisplayTextTest, ATargetGroupReceivesTheTextAndGivesItItsName) {
  CComPtr<IGroupGraphic3D> group = Create<IGroupGraphic3D>(CLSID_GroupGraphic3D);
  CComQIPtr<IGraphic3D>(group)->put_Name(CComBSTR(L"Labels"));
  glDisplay->putref_DisplayTargetGraphic(group);
  SelectText(kRed, 10);
  ASSERT_EQ(S_OK, asDisplay->DrawText(CComQIPtr<IGeometry>(Vertex(1, 1)), CComBSTR(L"A")));
  glScene->Refresh();
  EXPECT_TRUE(BuiltAs<IGraphic3D>().empty());
  CComPtr<IArray> members;
  group->get_Graphics(&members);
  LONG count = 0;
  members->get_Count(&count);
  ASSERT_EQ(1, count);
  CComPtr<IUnknown> member;
  members->get_Element(0, &member);
  CComBSTR name;
  CComQIPtr<IGraphic3D>(member)->get_Name(&name);
  EXPECT_EQ(std::wstring(L"Labels"), std::wstring(name.m_str));
}

TEST_F(GLDisplayTextTest, FlatAndExtrudedTextOfOneFontNameShareOneFontThatTheLatestCallSets) {
  SelectText(kRed, 10, 0, vexoTHACenter, vexoTVACenter, 200);
  glDisplay->put_EnableOutlining(VARIANT_FALSE);
  CComPtr<ITextPoint3D> flat = Draw(CComQIPtr<IGeometry>(Vertex(0, 0)));
  CComPtr<IFont3D> first;
  flat->get_Font(&first);
  CComQIPtr<IExtrusion3D> extrusion(first);
  ASSERT_NE(nullptr, extrusion.p);
  VARIANT_BOOL on = VARIANT_TRUE;
  extrusion->get_EnableExtrusion(&on);
  EXPECT_EQ(VARIANT_FALSE, on);
  VARIANT_BOOL outlined = VARIANT_TRUE;
  extrusion->get_EnableOutlining(&outlined);
  EXPECT_EQ(VARIANT_FALSE, outlined);
  LONG transparency = 0;
  extrusion->get_ExtrusionTransparency(&transparency);
  EXPECT_EQ(200, transparency);

  glDisplay->put_TextOption(vexoGLDisplayTextFlatExtruded);
  CComPtr<ITextPoint3D> raised = Draw(CComQIPtr<IGeometry>(Vertex(2, 0)));
  CComPtr<IFont3D> second;
  raised->get_Font(&second);
  EXPECT_EQ(first.p, second.p);
  extrusion->get_EnableExtrusion(&on);
  EXPECT_EQ(VARIANT_TRUE, on);
}

}  // namespace
}  // namespace scenetest
