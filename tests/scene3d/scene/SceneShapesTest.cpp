// Billboards with their sensor ellipsoids and callouts, groups and extrusions through the scene: what they
// draw on the globe, and how the minor updates of each kind move, resize and hide them in place.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "scene3d/renderables/CalloutBase.h"
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderGroup.h"
#include "tests/scene3d/scene/SceneTestSupport.h"
#include "typelib/HalvoClassIds.h"

namespace scenetest {
namespace {

using globetest::Create;
using halvo::RenderBillboard;
using halvo::RenderEllipsoid;
using halvo::RenderGroup;

constexpr COLORREF kBlue = RGB(20, 20, 230);

// A blue billboard of the size (GL units) floating at the altitude (metres) above the position.
CComPtr<IGraphic3D> Billboard(double longitude, double latitude, double size = 0.08, double altitude = 50000) {
  CComPtr<IBillboard3D> billboard = Create<IBillboard3D>(CLSID_Billboard3D);
  billboard->PutSize(size, size);
  CComQIPtr<IGraphic3D> graphic(billboard);
  graphic->putref_Material(MaterialOf(kBlue));
  graphic->putref_Centroid(PointAt(longitude, latitude, altitude));
  return CComPtr<IGraphic3D>(graphic.p);
}

CComPtr<ISimpleLineSymbol> Line(COLORREF colour, double width, vexoSimpleLineStyle style = vexoSLSSolid) {
  CComPtr<ISimpleLineSymbol> line = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Color(CComQIPtr<IColor>(RgbOf(colour)));
  line->put_Width(width);
  line->put_Style(style);
  return line;
}

class SceneShapesTest : public SceneTest {
 protected:
  void Build(IGraphic3D* graphic) {
    ASSERT_EQ(S_OK, manager->AddGraphic(graphic));
    ASSERT_EQ(S_OK, manager->Refresh());
  }
  void Update(IGraphic3D* graphic, vexoGLUpdateLevel level) {
    ASSERT_EQ(level, LevelOf(graphic));
    ASSERT_EQ(S_OK, manager->UpdateGraphic(graphic));
  }
  // Pixels of clear blue (the globe is bluish too) or of another colour's hue.
  bool Seen(COLORREF colour, double longitude, double latitude, double altitude = 0) {
    auto [x, y] = WindowOf(longitude, latitude, altitude);
    const COLORREF seen = Pixel(x, y);
    if (colour == kBlue) return GetBValue(seen) > 180 && GetRValue(seen) < 90 && GetGValue(seen) < 90;
    return Shows(seen, colour);
  }
};

// A billboard high above a large sensor sphere on the ground below it.
constexpr double kHigh = 1000000;

TEST_F(SceneShapesTest, ABillboardShowsItsMaterialAndItsSensorEllipsoidBearsItsName) {
  CComPtr<IGraphic3D> billboard = Billboard(4, 4, 0.08, kHigh);
  CComPtr<IGraphic3D> sensor = Sphere(4, 4, kRed, 0.25);
  CComQIPtr<IBillboard3D>(billboard)->putref_SensorEllipsoid(CComQIPtr<IEllipsoid3D>(sensor));
  Build(billboard);
  EXPECT_EQ(1u, sceneObject->BillboardMap().size());
  EXPECT_TRUE(sceneObject->OtherMap().empty()) << "the sensor is held by the billboard";
  auto* built = dynamic_cast<RenderBillboard*>(RenderableOf(billboard));
  ASSERT_NE(nullptr, built);
  ASSERT_NE(nullptr, built->GetSensorEllipsoid());
  EXPECT_EQ(built->GetGLName(), built->GetSensorEllipsoid()->GetGLName());
  Redraw();
  Dump("billboard-sensor");
  EXPECT_TRUE(Seen(kBlue, 4, 4, kHigh)) << globetest::ColourText(PixelAt(4, 4));
  EXPECT_TRUE(Seen(kRed, 4, 0.5));
  EXPECT_FALSE(Seen(kRed, -6, -6));
  CComPtr<IGraphic3D> hit;
  auto [x, y] = WindowOf(4, 0.5);
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestPoint(x, y, &hit));
  EXPECT_EQ(billboard.p, hit.p) << "picking the sensor picks the billboard";
}

TEST_F(SceneShapesTest, ABillboardsMinorUpdatesMoveGrowAndHideItInPlace) {
  CComPtr<IGraphic3D> billboard = Billboard(4, 4);
  Build(billboard);
  halvo::GraphicBase* first = RenderableOf(billboard);
  ASSERT_NE(nullptr, first);
  billboard->putref_Centroid(PointAt(-6, -5, 50000));
  Update(billboard, vexoGLUpdateLocation);
  EXPECT_EQ(first, RenderableOf(billboard));
  Redraw();
  EXPECT_TRUE(Seen(kBlue, -6, -5, 50000));
  EXPECT_FALSE(Seen(kBlue, 4, 4, 50000));

  EXPECT_FALSE(Seen(kBlue, -6 + 4.5, -5, 50000));
  CComQIPtr<IBillboard3D>(billboard)->PutSize(0.2, 0.2);
  Update(billboard, vexoGLUpdateMinor);
  EXPECT_EQ(first, RenderableOf(billboard));
  Redraw();
  EXPECT_TRUE(Seen(kBlue, -6 + 4.5, -5, 50000)) << "grown";

  billboard->put_Visible(VARIANT_FALSE);
  Update(billboard, vexoGLUpdateMinor);
  Redraw();
  EXPECT_FALSE(Seen(kBlue, -6, -5, 50000));
}

TEST_F(SceneShapesTest, ABillboardsSensorTakesItsPlaceAndVisibilityInAMinorUpdate) {
  CComPtr<IGraphic3D> billboard = Billboard(4, 4, 0.08, kHigh);
  CComQIPtr<IBillboard3D>(billboard)->putref_SensorEllipsoid(CComQIPtr<IEllipsoid3D>(Sphere(4, 4, kRed, 0.25)));
  Build(billboard);
  billboard->putref_Centroid(PointAt(-6, -5, 0));
  Update(billboard, vexoGLUpdateLocation);
  Redraw();
  EXPECT_TRUE(Seen(kRed, -6, -10)) << "the sensor moved with it";
  EXPECT_FALSE(Seen(kRed, 4, 0.5));
  billboard->put_Visible(VARIANT_FALSE);
  Update(billboard, vexoGLUpdateMinor);
  Redraw();
  EXPECT_FALSE(Seen(kRed, -6, -10)) << "and hides with it";
}

TEST_F(SceneShapesTest, ACalloutRunsFromTheGraphicToItsAnchorAndFollowsTheAnchor) {
  CComPtr<IGraphic3D> sphere = Sphere(0, 6, kRed, 0.02, 200000);
  CComQIPtr<ICallout3D> callout(sphere);
  callout->put_EnableCallout(VARIANT_TRUE);
  callout->putref_CalloutLineSymbol(Line(kGreen, 3));
  callout->putref_CalloutAnchorLocation(PointAt(8, 6, 200000));
  Build(sphere);
  Redraw();
  Dump("callout");
  EXPECT_TRUE(Seen(kGreen, 4, 6, 200000)) << globetest::ColourText(PixelAt(4, 6));
  EXPECT_FALSE(Seen(kGreen, 0, 0, 200000));

  callout->putref_CalloutAnchorLocation(PointAt(0, -6, 200000));
  Update(sphere, vexoGLUpdateLocation);
  Redraw();
  EXPECT_TRUE(Seen(kGreen, 0, 0, 200000)) << "along the meridian now";
  EXPECT_FALSE(Seen(kGreen, 4, 6, 200000));
}

struct CalloutCase {
  VARIANT_BOOL enabled;
  vexoSimpleLineStyle style;
  GLushort pattern;
  bool on;
};

class SceneCalloutStyleTest : public SceneShapesTest, public ::testing::WithParamInterface<CalloutCase> {};

TEST_P(SceneCalloutStyleTest, TheCalloutTakesTheLinesPatternColourAndWidth) {
  CComPtr<IGraphic3D> sphere = Sphere(0, 6, kRed, 0.02);
  CComQIPtr<ICallout3D> callout(sphere);
  callout->put_EnableCallout(GetParam().enabled);
  callout->putref_CalloutLineSymbol(Line(RGB(0, 128, 255), 2.5, GetParam().style));
  callout->put_WindVaneSize(0.01);
  Build(sphere);
  auto* built = dynamic_cast<halvo::CalloutBase*>(RenderableOf(sphere));
  ASSERT_NE(nullptr, built);
  EXPECT_EQ(GetParam().on, built->GetEnableCallout());
  EXPECT_EQ(GetParam().pattern, built->GetCalloutStyle());
  EXPECT_FLOAT_EQ(2.5f, built->GetCalloutWidth());
  EXPECT_FLOAT_EQ(0.01f, built->GetWindVaneSize());
  float r = 0, g = 0, b = 0;
  built->GetCalloutRGB(&r, &g, &b);
  EXPECT_FLOAT_EQ(0.0f, r);
  EXPECT_FLOAT_EQ(128 / 255.0f, g);
  EXPECT_FLOAT_EQ(1.0f, b);
}

INSTANTIATE_TEST_SUITE_P(Styles, SceneCalloutStyleTest,
                         ::testing::Values(CalloutCase{VARIANT_TRUE, vexoSLSDash, 0x0FFF, true},
                                           CalloutCase{VARIANT_TRUE, vexoSLSDot, 0x0F0F, true},
                                           CalloutCase{VARIANT_TRUE, vexoSLSDashDot, 0x33FF, true},
                                           CalloutCase{VARIANT_TRUE, vexoSLSDashDotDot, 0x333F, true},
                                           CalloutCase{VARIANT_TRUE, vexoSLSNull, 0xFFFF, true},
                                           CalloutCase{1, vexoSLSSolid, 0xFFFF, false}));

// A group of a red and a green sphere and a blue billboard.
// A billboard and a sphere on the ground a tenth of the frame across, seen straight down from 100 m, 10 m and
// 1 m above a point south of them by a fifth of the frame: each is drawn centred on the pixel over its place.
// Their places were single-precision degrees and GL units from the globe's centre, which step by about half a
// metre, drawn under the frame's view of the centre, and the billboard culled by that view's planes: from 100 m
// both stood a pixel off, from 10 m 8 and 13 pixels, and from 1 m the planes culled the billboard (also once it
// was drawn relative to the eye) and the sphere stood 65 pixels off.
struct NearView {
  bool sphere;
  double altitude;  // metres
};
class SceneNearGraphicTest : public SceneShapesTest, public ::testing::WithParamInterface<NearView> {};

TEST_P(SceneNearGraphicTest, AGraphicSeenFromNearTheGroundStandsOverItsPlace) {
  constexpr double kRadius = 6367444.5, kDegree = 3.14159265358979323846 / 180;
  const double longitude = 10.0951234, latitude = 50.0653217, altitude = GetParam().altitude;
  const double span = 2 * altitude * std::tan(15 * kDegree);  // metres from the frame's top to its bottom
  LookDownAt(longitude, latitude - 0.2 * span / kRadius / kDegree, altitude);
  const double across = 0.1 * span / kRadius;
  Build(GetParam().sphere ? Sphere(longitude, latitude, kBlue, across) : Billboard(longitude, latitude, across, 0));
  Redraw();
  Dump(((GetParam().sphere ? "near-sphere-" : "near-billboard-") + std::to_string(static_cast<int>(altitude))).c_str());
  double sumX = 0, sumY = 0, count = 0;
  for (LONG y = 0; y < size; ++y)
    for (LONG x = 0; x < size; ++x) {
      const COLORREF seen = Pixel(x, y);
      if (GetBValue(seen) > 180 && GetRValue(seen) < 90 && GetGValue(seen) < 90) sumX += x, sumY += y, ++count;
    }
  ASSERT_GT(count, 100);
  auto [x, y] = WindowOf(longitude, latitude);
  EXPECT_NEAR(x + 0.5, sumX / count + 0.5, 0.75);
  EXPECT_NEAR(y + 0.5, sumY / count + 0.5, 0.75);
}

INSTANTIATE_TEST_SUITE_P(Heights, SceneNearGraphicTest,
                         ::testing::Values(NearView{false, 100}, NearView{false, 10}, NearView{false, 1},
                                           NearView{true, 100}, NearView{true, 10}, NearView{true, 1}),
                         [](const auto& info) {
                           return std::string(info.param.sphere ? "sphere" : "billboard") +
                                  std::to_string(static_cast<int>(info.param.altitude)) + "m";
                         });

class SceneGroupTest : public SceneShapesTest {
 protected:
  void SetUp() override {
    SceneShapesTest::SetUp();
    group = Create<IGroupGraphic3D>(CLSID_GroupGraphic3D);
    red = Sphere(-4, 0, kRed);
    green = Sphere(4, 0, kGreen);
    board = Billboard(0, 6);
    for (IGraphic3D* member : {red.p, green.p, board.p}) group->AddGraphic(member);
    asGraphic = group;
  }
  // Moves the group by the change of latitude: its members move with it.
  void MoveGroupNorth(double degrees) {
    CComPtr<IPoint> centre;
    asGraphic->get_Centroid(&centre);
    double x = 0, y = 0;
    centre->QueryCoords(&x, &y);
    asGraphic->putref_Centroid(PointAt(x, y + degrees, 0));
  }
  RenderGroup* Built() { return dynamic_cast<RenderGroup*>(RenderableOf(asGraphic)); }
  template <class T>
  T* Member(IGraphic3D* graphic) {
    CComBSTR uid;
    graphic->get_UID(&uid);
    return dynamic_cast<T*>(Built()->FindGraphic(uid));
  }

  CComPtr<IGroupGraphic3D> group;
  CComQIPtr<IGraphic3D> asGraphic;
  CComPtr<IGraphic3D> red, green, board;
};

TEST_F(SceneGroupTest, AGroupIsOneRenderableHoldingItsMembersAndDrawsThemAll) {
  Build(asGraphic);
  EXPECT_EQ(1u, sceneObject->OtherMap().size());
  EXPECT_TRUE(sceneObject->BillboardMap().empty());
  RenderGroup* built = Built();
  ASSERT_NE(nullptr, built);
  EXPECT_EQ(1u, built->GetBillboardGraphics().size());
  EXPECT_EQ(2u, built->GetOtherGraphics().size());
  EXPECT_TRUE(built->GetSelectAsGroup());
  Redraw();
  Dump("group");
  EXPECT_TRUE(Seen(kRed, -4, 0));
  EXPECT_TRUE(Seen(kGreen, 4, 0));
  EXPECT_TRUE(Seen(kBlue, 0, 6, 50000));
  // Picked as a group: a member's pixel gives the group.
  CComPtr<IGraphic3D> hit;
  auto [x, y] = WindowOf(4, 0);
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestPoint(x, y, &hit));
  EXPECT_EQ(asGraphic.p, hit.p);
}

TEST_F(SceneGroupTest, AControlledGroupMovesAndHidesAsAWhole) {
  Build(asGraphic);
  RenderGroup* built = Built();
  ASSERT_NE(nullptr, built);
  MoveGroupNorth(-5);
  Update(asGraphic, vexoGLUpdateLocation);
  EXPECT_EQ(built, Built());
  Redraw();
  EXPECT_TRUE(Seen(kRed, -4, -5));
  EXPECT_TRUE(Seen(kGreen, 4, -5));
  EXPECT_TRUE(Seen(kBlue, 0, 1, 50000));
  EXPECT_FALSE(Seen(kGreen, 4, 0));

  CComQIPtr<IBillboard3D>(board)->PutSize(0.2, 0.2);
  asGraphic->put_Visible(VARIANT_FALSE);
  Update(asGraphic, vexoGLUpdateMinor);
  float w = 0, h = 0;
  Member<RenderBillboard>(board)->GetSize(&w, &h);
  EXPECT_FLOAT_EQ(0.2f, w) << "a member's size is taken";
  Redraw();
  EXPECT_FALSE(Seen(kRed, -4, -5));
  EXPECT_FALSE(Seen(kGreen, 4, -5));
  EXPECT_TRUE(built->GetSelectAsGroup());
}

TEST_F(SceneGroupTest, AnUncontrolledGroupUpdatesEachMemberFromItsOwnGraphic) {
  Build(asGraphic);
  RenderGroup* built = Built();
  ASSERT_NE(nullptr, built);
  group->put_ControlAsGroup(VARIANT_FALSE);
  green->putref_Centroid(PointAt(6, -6, 0));
  red->put_Visible(VARIANT_FALSE);
  CComQIPtr<IBillboard3D>(board)->PutSize(0.2, 0.2);
  ASSERT_EQ(S_OK, manager->UpdateGraphic(asGraphic));
  EXPECT_EQ(built, Built());
  EXPECT_FALSE(built->GetSelectAsGroup());
  Redraw();
  Dump("group-uncontrolled");
  EXPECT_TRUE(Seen(kGreen, 6, -6)) << "moved alone";
  EXPECT_FALSE(Seen(kGreen, 4, 0));
  EXPECT_FALSE(Seen(kRed, -4, 0)) << "hidden alone";
  // The resized billboard shows its new size.
  EXPECT_TRUE(Seen(kBlue, 4.5, 6, 50000));
}

// Two billboards of one UID (a symbol's and one of its labels alone, as the bridges make them) are each sized
// and shown from their own graphic, by a controlled update and by an uncontrolled one: the first of the UID
// was updated from both in turn, the second never.
TEST_F(SceneGroupTest, MembersOfOneUIDAreEachUpdatedFromTheirOwnGraphic) {
  CComPtr<IGraphic3D> west = Billboard(-3, -6), east = Billboard(3, -6);
  for (IGraphic3D* twin : {west.p, east.p}) {
    twin->put_UID(CComBSTR(L"twin"));
    group->AddGraphic(twin);
  }
  Build(asGraphic);
  RenderGroup* built = Built();
  ASSERT_NE(nullptr, built);
  std::vector<RenderBillboard*> twins;
  for (halvo::GraphicBase* member : built->GetBillboardGraphics()) {
    const CComBSTR uid = member ? member->GetUID() : CComBSTR();
    if (uid.m_str && std::wstring(uid.m_str) == L"twin") twins.push_back(dynamic_cast<RenderBillboard*>(member));
  }
  ASSERT_EQ(2u, twins.size());
  CComQIPtr<IBillboard3D>(west)->PutSize(0.2, 0.2);
  CComQIPtr<IBillboard3D>(east)->PutSize(0.05, 0.05);
  Update(asGraphic, vexoGLUpdateMinor);
  ASSERT_EQ(built, Built());
  float w = 0, h = 0;
  twins[0]->GetSize(&w, &h);
  EXPECT_FLOAT_EQ(0.2f, w) << "the first from its own graphic";
  twins[1]->GetSize(&w, &h);
  EXPECT_FLOAT_EQ(0.05f, w) << "the second from its own graphic";
  group->put_ControlAsGroup(VARIANT_FALSE);
  east->put_Visible(VARIANT_FALSE);
  ASSERT_EQ(S_OK, manager->UpdateGraphic(asGraphic));
  ASSERT_EQ(built, Built());
  Redraw();
  Dump("group-twins");
  EXPECT_TRUE(Seen(kBlue, -3, -6, 50000)) << "the first shown";
  EXPECT_FALSE(Seen(kBlue, 3, -6, 50000)) << "the second hidden";
}

// Graphics are drawn in the order they were added, whatever their UIDs (GUIDs, made anew each run): two
// translucent spheres in one place blend alike whether their UIDs sort as they were added or the other way,
// and the first, placed again under its UID by a major update, keeps its place before the second.
TEST_F(SceneShapesTest, GraphicsAreDrawnInTheOrderTheyWereAdded) {
  COLORREF seen[2] = {};
  std::vector<CComPtr<IGraphic3D>> added;
  for (int reversed = 0; reversed < 2; ++reversed) {
    for (IGraphic3D* graphic : added) ASSERT_EQ(S_OK, manager->RemoveGraphic(graphic));
    added.clear();
    const wchar_t* const uids[2][2] = {{L"{A}", L"{B}"}, {L"{B}", L"{A}"}};
    const COLORREF colours[2] = {kRed, kGreen};
    for (int i = 0; i < 2; ++i) {
      CComPtr<IGraphic3D> sphere = Sphere(4, 4, colours[i], 0.25);
      ASSERT_EQ(S_OK, sphere->put_UID(CComBSTR(uids[reversed][i])));
      ASSERT_EQ(S_OK, sphere->put_Transparency(128));
      ASSERT_EQ(S_OK, manager->AddGraphic(sphere));
      added.push_back(sphere);
    }
    ASSERT_EQ(S_OK, manager->Refresh());
    Redraw();
    seen[reversed] = PixelAt(4, 4);
    ASSERT_EQ(S_OK, added[0]->put_Transparency(128));
    Update(added[0], vexoGLUpdateMajor);
    Redraw();
    EXPECT_EQ(globetest::ColourText(seen[reversed]), globetest::ColourText(PixelAt(4, 4))) << "placed again";
  }
  EXPECT_EQ(globetest::ColourText(seen[0]), globetest::ColourText(seen[1]));
}

TEST_F(SceneShapesTest, AnExtrusionsMinorUpdateMovesItWholeToItsNewCentroid) {
  CComPtr<IGeoExtrusion3D> extrusion = Create<IGeoExtrusion3D>(CLSID_GeoExtrusion3D);
  extrusion->put_Type(vexoGLExtrusionTypePolygon);
  CComPtr<IPointCollection> ring = Create<IPointCollection>(CLSID_Polygon);
  for (auto [x, y] : {std::pair{-2.0, -2.0}, {-2.0, 2.0}, {2.0, 2.0}, {2.0, -2.0}, {-2.0, -2.0}})
    ring->AddPoint(PointAt(x, y, 0));
  extrusion->putref_Geometry(CComQIPtr<IGeometry>(ring));
  CComQIPtr<IExtrusion3D>(extrusion)->put_EnableExtrusion(VARIANT_FALSE);
  CComQIPtr<IGraphic3D> graphic(extrusion);
  graphic->putref_Material(MaterialOf(kRed));
  Build(graphic);
  halvo::GraphicBase* first = RenderableOf(graphic);
  ASSERT_NE(nullptr, first);
  Redraw();
  EXPECT_TRUE(Seen(kRed, 1, 1));
  graphic->putref_Centroid(PointAt(6, -5, 0));
  ASSERT_EQ(S_OK, manager->UpdateGraphic(graphic));
  EXPECT_EQ(first, RenderableOf(graphic));
  Redraw();
  Dump("extrusion-moved");
  EXPECT_TRUE(Seen(kRed, 7, -4));
  EXPECT_TRUE(Seen(kRed, 5, -6));
  EXPECT_FALSE(Seen(kRed, 0, 0));
}

// A billboard stretching a texture of its own picture, as the bridges make a symbol's billboard; `given`, the
// picture handed to the texture.
CComPtr<IGraphic3D> PictureBillboard(double longitude, double latitude, COLORREF colour, int side,
                                     HBITMAP* given = nullptr) {
  CComPtr<IGraphic3D> billboard = Billboard(longitude, latitude, 0.025);
  billboard->putref_Material(PictureMaterialOf(colour, side, given));
  return billboard;
}

// Billboards of many pictures draw them from a few shared textures, each billboard its own picture whole,
// its edges too: memory goes with the pictures' texels, not with a texture per picture.
TEST_F(SceneShapesTest, BillboardsOfManyPicturesShareAFewTexturesAndEachShowsItsOwnPicture) {
  constexpr int kRows = 6, kColumns = 8;
  constexpr double kStep = 2.2;
  std::vector<CComPtr<IGraphic3D>> billboards;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const COLORREF colour = (row + column) % 2 ? kRed : kGreen;
      billboards.push_back(PictureBillboard((column - 3.5) * kStep, (row - 2.5) * kStep, colour, 32));
      ASSERT_EQ(S_OK, manager->AddGraphic(billboards.back()));
    }
  ASSERT_EQ(S_OK, manager->Refresh());
  Redraw();
  Dump("billboard-pictures");
  std::set<GLuint> textures;
  for (size_t i = 0; i < billboards.size(); ++i) {
    auto* built = dynamic_cast<RenderBillboard*>(RenderableOf(billboards[i]));
    ASSERT_NE(nullptr, built);
    textures.insert(built->GetRenderMaterial().GetTexture());
    const int row = static_cast<int>(i) / kColumns, column = static_cast<int>(i) % kColumns;
    const COLORREF colour = (row + column) % 2 ? kRed : kGreen;
    const double longitude = (column - 3.5) * kStep, latitude = (row - 2.5) * kStep;
    auto [x, y] = WindowOf(longitude, latitude, 50000);
    // Pixels of the billboard from its centre to near its sides: half its side, 0.0125 GL units, is about 0.7
    // degrees of the globe near the view's centre.
    const LONG east = WindowOf(longitude + 1, latitude, 50000).first;
    const double halfSide = 0.0125 * 57.2958 * std::abs(double(east - x));
    for (double share : {0.0, -0.7, 0.7})
      for (bool across : {true, false}) {
        const LONG px = x + LONG(across ? share * halfSide : 0), py = y + LONG(across ? 0 : share * halfSide);
        EXPECT_TRUE(Shows(Pixel(px, py), colour))
            << "billboard " << i << " at " << share << (across ? " across" : " up") << ": "
            << globetest::ColourText(Pixel(px, py));
      }
  }
  EXPECT_LE(textures.size(), 2u) << "pictures of one side share a page";
  EXPECT_EQ(0u, textures.count(0));
}

// A picture of the side given whose ink is a square in its upper right quarter.
HBITMAP CornerPicture(int side, COLORREF colour) { return Picture(side, colour, RECT{side / 2, 2, side - 2, side / 2}); }

// Pictures of sides a few pixels apart, odd and even, share a page, each cell keeping the texels its ink
// shows, and each billboard shows its own picture exactly: its ink where the picture has it, nothing of the
// pictures beside it in the page where its own is clear.
TEST_F(SceneShapesTest, PicturesOfSidesAFewPixelsApartShareAPageAndEachShowsItsOwnInk) {
  const int kSides[] = {23, 24, 25, 31, 57, 64, 71, 128};
  const COLORREF kColours[] = {kRed, kGreen};
  constexpr double kStep = 2.2;
  constexpr int kCount = static_cast<int>(std::size(kSides));
  std::vector<CComPtr<IGraphic3D>> billboards;
  for (int i = 0; i < kCount; ++i) {
    const COLORREF colour = kColours[i / 2 % 2];
    CComPtr<IGraphic3D> billboard = Billboard((i - 3.5) * kStep, 0, 0.025);
    billboard->putref_Material(MaterialOfPicture(i % 2 ? Picture(kSides[i], colour) : CornerPicture(kSides[i], colour)));
    ASSERT_EQ(S_OK, manager->AddGraphic(billboard));
    billboards.push_back(billboard);
  }
  ASSERT_EQ(S_OK, manager->Refresh());
  Redraw();
  Dump("billboard-sides");
  std::set<GLuint> pages;
  for (int i = 0; i < kCount; ++i) {
    auto* built = dynamic_cast<RenderBillboard*>(RenderableOf(billboards[i]));
    ASSERT_NE(nullptr, built);
    const halvo::RenderMaterial& drawn = built->GetRenderMaterial();
    ASSERT_TRUE(drawn.InCell()) << "side " << kSides[i];
    pages.insert(drawn.GetTexture());
    GLint pageWidth = 0;
    glBindTexture(GL_TEXTURE_2D, drawn.GetTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &pageWidth);
    EXPECT_NEAR(kSides[i], (drawn.GetTextureBox().s1 - drawn.GetTextureBox().s0) * pageWidth, 0.01)
        << "side " << kSides[i] << ": the texture coordinates address the picture exactly";

    const double longitude = (i - 3.5) * kStep;
    auto [x, y] = WindowOf(longitude, 0, 50000);
    const LONG east = WindowOf(longitude + 1, 0, 50000).first;
    const double half = 0.0125 * 57.2958 * std::abs(double(east - x));
    auto at = [&](double across, double up) { return Pixel(x + LONG(across * half), y - LONG(up * half)); };
    auto anyColour = [&](COLORREF seen) {
      return std::any_of(std::begin(kColours), std::end(kColours), [&](COLORREF c) { return Shows(seen, c); });
    };
    const COLORREF colour = kColours[i / 2 % 2];
    if (i % 2) {
      for (auto [across, up] : {std::pair{0.0, 0.0}, {-0.7, 0.0}, {0.7, 0.0}, {0.0, -0.7}, {0.0, 0.6}})
        EXPECT_TRUE(Shows(at(across, up), colour))
            << "side " << kSides[i] << " at " << across << ", " << up << ": " << globetest::ColourText(at(across, up));
      continue;
    }
    EXPECT_TRUE(Shows(at(0.45, 0.45), colour)) << "side " << kSides[i] << ": " << globetest::ColourText(at(0.45, 0.45));
    for (auto [across, up] : {std::pair{-0.45, -0.45}, {-0.15, 0.45}, {0.45, -0.2}, {-0.8, 0.8}, {0.8, -0.8}})
      EXPECT_FALSE(anyColour(at(across, up)))
          << "side " << kSides[i] << " clear at " << across << ", " << up << ": "
          << globetest::ColourText(at(across, up));
  }
  EXPECT_EQ(1u, pages.size()) << "pictures of sides a few pixels apart share a page";
}

// A picture stretched over a billboard is kept packed from then on, as the pictures of a whole layer's
// billboards are made before the scene is built: the bitmap handed over is gone at once, the billboard shows
// the picture from its cell, and a handle lent before stays the one lent.
TEST_F(SceneShapesTest, APictureStretchedOverABillboardIsKeptPackedUntilItsCellIsMade) {
  for (bool lent : {false, true}) {
    SCOPED_TRACE(lent ? "lent before" : "never lent");
    HBITMAP given = 0;
    CComPtr<IMaterial3D> material = PictureMaterialOf(kRed, 24, &given);
    CComPtr<ITexture3D> texture;
    CComQIPtr<ITextureMaterial3D>(material)->get_Texture(&texture);
    OLE_HANDLE before = 0;
    if (lent) texture->get_BitmapHandle(&before);
    EXPECT_NE(0u, GetObjectType(given)) << "a texture alone keeps the bitmap handed over";
    CComPtr<IGraphic3D> billboard = Billboard(lent ? 2.0 : -2.0, 0, 0.025);
    billboard->putref_Material(material);
    EXPECT_EQ(static_cast<DWORD>(lent ? OBJ_BITMAP : 0), GetObjectType(given)) << "the bitmap handed over";
    OLE_HANDLE held = 0;
    texture->get_BitmapHandle(&held);
    ASSERT_NE(0u, held);
    if (lent) {
      EXPECT_EQ(before, held);
    }
    BITMAP header{};
    ASSERT_TRUE(GetObjectW(static_cast<HBITMAP>(held), sizeof header, &header));
    EXPECT_EQ(24, header.bmWidth);
    ASSERT_EQ(S_OK, manager->AddGraphic(billboard));
  }
  ASSERT_EQ(S_OK, manager->Refresh());
  Redraw();
  for (double longitude : {-2.0, 2.0}) {
    auto [x, y] = WindowOf(longitude, 0, 50000);
    EXPECT_TRUE(Shows(Pixel(x, y), kRed)) << longitude << ": " << globetest::ColourText(Pixel(x, y));
  }
}

// A billboard's picture of any side lies in a cell of that side, and once it lies there its texture keeps the
// bitmap packed: the bitmap handed over is gone, and the one asked for later holds the same pixels.
TEST_F(SceneShapesTest, APictureInTheAtlasIsKeptPackedAndReadBackWhole) {
  constexpr int kSide = 24;
  HBITMAP given = 0;
  CComPtr<IGraphic3D> billboard = PictureBillboard(0, 0, kRed, kSide, &given);
  CComPtr<IMaterial3D> material;
  billboard->get_Material(&material);
  CComPtr<ITexture3D> texture;
  CComQIPtr<ITextureMaterial3D>(material)->get_Texture(&texture);
  ASSERT_TRUE(texture);
  ASSERT_EQ(S_OK, manager->AddGraphic(billboard));
  ASSERT_EQ(S_OK, manager->Refresh());
  Redraw();
  auto [x, y] = WindowOf(0, 0, 50000);
  EXPECT_TRUE(Shows(Pixel(x, y), kRed)) << globetest::ColourText(Pixel(x, y));
  auto* built = dynamic_cast<RenderBillboard*>(RenderableOf(billboard));
  ASSERT_NE(nullptr, built);
  const halvo::RenderMaterial& drawn = built->GetRenderMaterial();
  ASSERT_TRUE(drawn.InCell());
  GLint pageWidth = 0;
  glBindTexture(GL_TEXTURE_2D, drawn.GetTexture());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &pageWidth);
  EXPECT_NEAR(kSide, (drawn.GetTextureBox().s1 - drawn.GetTextureBox().s0) * pageWidth, 0.01) << "texels across";
  EXPECT_EQ(0u, GetObjectType(given)) << "the bitmap handed over is packed";

  OLE_HANDLE held = 0;
  texture->get_BitmapHandle(&held);
  ASSERT_NE(0u, held);
  BITMAP header{};
  ASSERT_TRUE(GetObjectW(static_cast<HBITMAP>(held), sizeof header, &header));
  EXPECT_EQ(kSide, header.bmWidth);
  EXPECT_EQ(kSide, std::abs(header.bmHeight));
  HDC screen = GetDC(0);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, static_cast<HBITMAP>(held));
  for (int row : {0, 1, kSide - 1})
    for (int column : {0, kSide / 2, kSide - 1})
      EXPECT_EQ(row == 0 ? RGB(254, 254, 254) : kRed, GetPixel(dc, column, row)) << column << ", " << row;
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  OLE_HANDLE again = 0;
  texture->get_BitmapHandle(&again);
  EXPECT_EQ(held, again) << "a handle lent is kept";
}

}  // namespace
}  // namespace scenetest
