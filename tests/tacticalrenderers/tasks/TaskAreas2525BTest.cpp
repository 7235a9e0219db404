// The task areas by hand-computed geometry from the triangle (0,0), (10,0), (5,8): bypass, clear and
// penetrate with their arrowheads and label lines, breach and canalize told apart by their slashes, contain
// with "ENY"; the labels, dashes, scaling with the triangle, the sample, and the figures by pixels. A breach
// from a GeoPackage written as a user writes it, its triangle counter-clockwise, opens on its first side.
#include <cmath>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "tests/support/UserData.h"
#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kSin30 = 0.5, kCos30 = 0.8660254037844386;

// The open head of arms `arm` with its tip at (x, y), its arms back up the y axis.
Part HeadUp(double x, double y, double arm) {
  return {{x - arm * kSin30, y + arm * kCos30}, {x, y}, {x + arm * kSin30, y + arm * kCos30}};
}

class TaskAreas2525BTest : public ArrowsTest {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    areas = Renderer(CLSID_TaskAreas2525B);
  }
  Built Draw(const std::wstring& code, double scale = 1, wchar_t status = L'P', bool labelled = true) {
    IGeometryPtr triangle(Polygon({{0, 0}, {10 * scale, 0}, {5 * scale, 8 * scale}}));
    return Build(areas, Element(std::wstring(L"GFT") + status + code + L"-----", triangle,
                                {L"NAME", L"", L"DTG", L"LOC"}),
                 1, 1, labelled);
  }
  ICacheRendererPtr areas;
};

TEST_F(TaskAreas2525BTest, BypassClearAndPenetrate) {
  const Built bypass = Draw(L"Y-----");
  ASSERT_EQ(3, bypass.set.GeometryCount());
  ExpectParts({{{10, 0}, {10, 8}, {0, 8}, {0, 0}}}, bypass.set.Geometry(0));
  ExpectParts({HeadUp(10, 0, 0.8)}, bypass.set.Geometry(1));
  ExpectParts({HeadUp(0, 0, 0.8)}, bypass.set.Geometry(2));
  for (LONG i = 1; i < 3; ++i) EXPECT_TRUE(platform::IsSameObject(bypass.set.Symbol(0), bypass.set.Symbol(i)));

  const Built clear = Draw(L"X-----");
  ASSERT_EQ(4, clear.set.GeometryCount());
  ExpectParts({{{0, 0}, {10, 0}}, {{5, 0}, {5, 8}}, {{8.5, 0}, {8.5, 8}}, {{1.5, 0}, {1.5, 8}}}, clear.set.Geometry(0));
  ExpectParts({HeadUp(5, 0, 1)}, clear.set.Geometry(1));
  ExpectParts({HeadUp(8.5, 0, 1)}, clear.set.Geometry(2));
  ExpectParts({HeadUp(1.5, 0, 1)}, clear.set.Geometry(3));

  const Built penetrate = Draw(L"P-----");
  ASSERT_EQ(2, penetrate.set.GeometryCount());
  ExpectParts({{{0, 0}, {10, 0}}, {{5, 0}, {5, 8}}}, penetrate.set.Geometry(0));
  ExpectParts({HeadUp(5, 0, 1)}, penetrate.set.Geometry(1));

  // Labels: the texts stand across the middle of the crossbar or of the line through the apex (0.7 L long for
  // clear), reading along the normal, from 0.05 of that line plus half a text size inside it, in rows beside
  // each other.
  for (const auto& [built, line] : {std::pair{&bypass, 10.0}, {&clear, 7.0}, {&penetrate, 10.0}}) {
    ASSERT_EQ(3u, built->texts.size());
    const PlacedText name = TextOf(built->texts, L"NAME"), dtg = TextOf(built->texts, L"DTG");
    EXPECT_NEAR(5, name.x, 1e-6);
    EXPECT_NEAR(8 - (0.05 * line + 0.5), name.y, 1e-6);
    EXPECT_NEAR(1, std::abs(std::sin(name.angle)), 1e-9);
    EXPECT_NEAR(name.y, dtg.y, 1e-6);
    EXPECT_NEAR(1.1, std::abs(dtg.x - name.x), 1e-6);
  }
  // Planned: every part dashed; a triangle twice as large, arrowheads twice as long.
  const Built planned = Draw(L"Y-----", 1, L'A');
  for (LONG i = 0; i < 3; ++i) EXPECT_TRUE(Dashed(planned.set, i));
  EXPECT_FALSE(Dashed(bypass.set, 0));
  ExpectParts({HeadUp(10, 0, 2)}, Draw(L"X-----", 2).set.Geometry(1));
}

TEST_F(TaskAreas2525BTest, BreachCanalizeAndContainAreTheSharedShapes) {
  const Built breach = Draw(L"H-----"), canalize = Draw(L"C-----");
  ASSERT_EQ(2, breach.set.GeometryCount());
  ASSERT_EQ(2, canalize.set.GeometryCount());
  ExpectParts(PartsOf(breach.set.Geometry(0)), canalize.set.Geometry(0));  // the same fork
  const std::vector<Part> slashes = PartsOf(breach.set.Geometry(1)), reversed = PartsOf(canalize.set.Geometry(1));
  ASSERT_EQ(2u, slashes.size());
  // The slashes through the corners lean the other way: mirrored across the base.
  EXPECT_NEAR(slashes[0][0].x, reversed[0][0].x, 1e-9);
  EXPECT_NEAR(slashes[0][0].y, -reversed[0][0].y, 1e-9);
  EXPECT_GT(std::abs(slashes[0][0].y), 0.5);
  EXPECT_EQ(3u, breach.texts.size());
  const Built contain = Draw(L"J-----");
  EXPECT_EQ(1u, CountOf(contain.texts, L"ENY"));
  EXPECT_EQ(1u, CountOf(contain.texts, L"NAME"));
}

TEST_F(TaskAreas2525BTest, SampleTriangle) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(areas)->ReturnSampleElement(
                      quolAffiliationHostile, quolEchelonBattalion, DefinitionOf(areas, L"J-----"), bounds,
                      Point(0, 0), VARIANT_FALSE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_STREQ(L"GHTPJ------F--X", id);
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  ExpectParts({{{10, 5}, {10, -5}, {-10, 0}, {10, 5}}}, shape);
  // A code outside the six: a graphic with nothing in it.
  const Built none = Build(areas, Element(L"GFTPB----------", IGeometryPtr(Polygon({{0, 0}, {10, 0}, {5, 8}}))), 1, 1);
  ASSERT_TRUE(none.graphic);
  EXPECT_EQ(0, none.set.GeometryCount());
}

TEST_F(TaskAreas2525BTest, ClearByPixels) {
  const COLORREF red = RGB(255, 128, 128);
  const Box beside = {-3, 8, -1, 24};  // left of the middle shaft, below the line through the apex
  for (const wchar_t* name : {L"", L"NAME"}) {
    const Built clear = Build(
        areas, Element(L"GHTPX----------", IGeometryPtr(Polygon({{-40, -30}, {40, -30}, {0, 30}})), {name}), 1, 4,
        false, true);
    Picture(clear, -50, -50, 50, 50, *name ? "task-area-clear" : "task-area-clear-unnamed");
    EXPECT_TRUE(Near(-20, -30, red));  // the base
    EXPECT_TRUE(Near(0, 0, red));      // the middle shaft
    EXPECT_TRUE(Near(28, 0, red));     // the shaft on the base's end side
    EXPECT_TRUE(Blank(14, 0));         // between the shafts
    EXPECT_EQ(*name != 0, AnyNear(beside, red));  // the name's glyphs
  }
}

TEST_F(TaskAreas2525BTest, ABreachDigitisedCounterClockwiseInAGeoPackageOpensOnItsFirstSide) {
  // The base from (0, 0.03) down to (0, 0), then the apex to the east: the mouth along x = 0.
  const std::string csv = (folder->Path() / "breach.csv").string(), data = (folder->Path() / "breach.gpkg").string();
  testsupport::WriteText(csv, "WKT,Symbol_ID\n\"POLYGON ((0 0.03,0 0,0.04 0.015,0 0.03))\",GFTPH---------X\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "tasks"}, data, csv));
  CComPtr<IWorkspace> workspace;
  ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory)
                      ->OpenFromFile(CComBSTR(std::wstring(data.begin(), data.end()).c_str()), 0, &workspace));
  CComPtr<IFeatureClass> tasks;
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(workspace)->OpenFeatureClass(CComBSTR(L"tasks"), &tasks));
  IFeaturePtr breach;
  ASSERT_EQ(S_OK, tasks->GetFeature(1, &breach));
  const Built built = Build(areas, breach, 0.001, 0.001);
  ASSERT_EQ(S_OK, built.result);
  ASSERT_GT(built.set.GeometryCount(), 0);
  // The fork: from the mouth's far corner out to the base through the apex, parallel to the mouth and as long,
  // and back to the mouth's near corner.
  ExpectParts({{{0, 0.03}, {0.04, 0.03}, {0.04, 0}, {0, 0}}}, built.set.Geometry(0), 1e-9);
}

}  // namespace
}  // namespace c2generaltest
