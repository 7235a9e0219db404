// Partial ellipsoids: defaults, azimuths normalised into [0, 360] (ending for huge and infinite values),
// inclinations clamped, the caps flag, the extent from the X and Y sizes, and loading that keeps the stream's
// values as they are.
#include <cmath>
#include <limits>

#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

// One object is driven through three interfaces: sector for angles and caps, ellipsoid for sizes,
// option and grid, and graphic for centroid, extent and update level. The setters bring angles
// into range or refuse them, and the tests read the stored values back to see which happened.
// Loading takes another path and stores what the stream holds. Levels are cleared before a step
// whenever an earlier call could have raised them.
class PartialEllipsoidTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    sector = Make<IPartialEllipsoid3D>(CLSID_PartialEllipsoid3D);
    ellipsoid = As<IEllipsoid3D>(sector.p);
    graphic = As<IGraphic3D>(sector.p);
  }
  // The setter's result is not looked at, so for a refused value this returns the azimuth stored
  // before.
  double StartAzimuthAfter(double value) {
    sector->put_StartAzimuth(value);
    double stored = -1;
    sector->get_StartAzimuth(&stored);
    return stored;
  }
  // The order is start azimuth, end azimuth, start inclination, end inclination, which is also the
  // order of the first four items in the stream.
  std::vector<double> Angles(IPartialEllipsoid3D* of) {
    double a = 0, b = 0, c = 0, d = 0;
    of->get_StartAzimuth(&a);
    of->get_EndAzimuth(&b);
    of->get_StartInclination(&c);
    of->get_EndInclination(&d);
    return {a, b, c, d};
  }
  CComPtr<IPartialEllipsoid3D> sector;
  CComPtr<IEllipsoid3D> ellipsoid;
  CComPtr<IGraphic3D> graphic;
};

TEST_F(PartialEllipsoidTest, NewSectorIsTheWholeEllipsoid) {
  EXPECT_EQ((std::vector<double>{0, 360, -90, 90}), Angles(sector));
  VARIANT_BOOL caps = 0;
  sector->get_ShowCaps(&caps);
  EXPECT_EQ(VARIANT_TRUE, caps);
  vexoGLEllipsoidOption option = vexoGLEllipsoidFrameOnly;
  ellipsoid->get_EllipsoidOption(&option);
  EXPECT_EQ(vexoGLEllipsoidFrameAndFill, option);
  CComPtr<ISimpleLineSymbol> grid;
  ellipsoid->get_GridSymbol(&grid);
  EXPECT_TRUE(grid);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  EXPECT_TRUE(As<ICallout3D>(sector.p));
}

struct AzimuthCase {
  double given, stored;
};

class AzimuthTest : public PartialEllipsoidTest, public ::testing::WithParamInterface<AzimuthCase> {};

TEST_P(AzimuthTest, IsBroughtIntoTheCircle) {
  // Whole turns are taken off or added: 725 gives 5 and -30 gives 330. Positive whole turns end at
  // 360 and negative ones at 0. Doubles near 1e17 are 16 apart, so 1e17 + 8 is held as 1e17, which
  // leaves 280 after whole turns; its negative gives 360 - 280 = 80.
  EXPECT_EQ(GetParam().stored, StartAzimuthAfter(GetParam().given));
  // The level rises even when the value stays the same: -360 stores the 0 that a new sector
  // already has.
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
}

// 1e300 in double precision is a whole number of turns; the reduction of huge values is exact and immediate.
INSTANTIATE_TEST_SUITE_P(Azimuths, AzimuthTest,
                         ::testing::Values(AzimuthCase{360, 360}, AzimuthCase{725, 5}, AzimuthCase{720, 360},
                                           AzimuthCase{-30, 330}, AzimuthCase{-360, 0}, AzimuthCase{12.5, 12.5},
                                           AzimuthCase{1e300, 360}, AzimuthCase{1e17 + 8, 280},
                                           AzimuthCase{-1e17 - 8, 80}));

TEST_F(PartialEllipsoidTest, AzimuthsThatAreNoAngleAreRefused) {
  // A value other than the default, so that a refused call that reset the azimuth would be
  // noticed.
  sector->put_StartAzimuth(12.5);
  ResetLevel(graphic);
  EXPECT_EQ(E_FAIL, sector->put_StartAzimuth(std::nan("")));
  EXPECT_EQ(E_FAIL, sector->put_StartAzimuth(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(E_FAIL, sector->put_StartAzimuth(-std::numeric_limits<double>::infinity()));
  double stored = -1;
  sector->get_StartAzimuth(&stored);
  EXPECT_EQ(12.5, stored);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  EXPECT_EQ(S_OK, sector->put_EndAzimuth(10));
  EXPECT_EQ(S_OK, sector->put_StartAzimuth(200));
  EXPECT_EQ((std::vector<double>{200, 10, -90, 90}), Angles(sector)) << "no order between start and end";
}

TEST_F(PartialEllipsoidTest, InclinationsAreClampedAndCapsTakeOnlyTrue) {
  sector->put_EndInclination(120);
  sector->put_StartInclination(-100);
  // 120 was cut to 90 and -100 to -90, which are the defaults again.
  EXPECT_EQ((std::vector<double>{0, 360, -90, 90}), Angles(sector));
  sector->put_StartInclination(-10.25);
  EXPECT_EQ((std::vector<double>{0, 360, -10.25, 90}), Angles(sector));
  EXPECT_EQ(E_FAIL, sector->put_EndInclination(std::nan("")));
  ResetLevel(graphic);
  // VARIANT_TRUE is -1; any other value, such as this 1, is tested here as not true, and the caps
  // go off.
  sector->put_ShowCaps(1);
  VARIANT_BOOL caps = VARIANT_TRUE;
  sector->get_ShowCaps(&caps);
  EXPECT_EQ(VARIANT_FALSE, caps);
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  ResetLevel(graphic);
  ellipsoid->put_EllipsoidOption(static_cast<vexoGLEllipsoidOption>(7));
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  ResetLevel(graphic);
  ellipsoid->putref_GridSymbol(nullptr);
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
}

TEST_F(PartialEllipsoidTest, ExtentFollowsTheXAndYSizes) {
  graphic->putref_Centroid(PointAt(100, 50));
  ResetLevel(graphic);
  ellipsoid->put_XSize(10);
  // Half of the X size of 10 goes to either side of 100, and half of the default Y size of 1 to
  // either side of 50.
  EXPECT_EQ((std::vector<double>{95, 49.5, 105, 50.5}), ExtentOf(graphic));
  ellipsoid->put_ZSize(40);
  EXPECT_EQ((std::vector<double>{95, 49.5, 105, 50.5}), ExtentOf(graphic));
  // Sizes raise the minor level only, where angles, caps and grid raise the major one.
  EXPECT_EQ(vexoGLUpdateMinor, LevelOf(graphic));
  EXPECT_EQ(E_FAIL, ellipsoid->PutSize(1, 2, std::nan("")));
  double x = 0, y = 0, z = 0;
  ellipsoid->QuerySize(&x, &y, &z);
  // The NaN in Z refused the whole call, so X and Y keep 10 and 1 instead of taking 1 and 2.
  EXPECT_EQ((std::vector<double>{10, 1, 40}), (std::vector<double>{x, y, z}));
}

TEST_F(PartialEllipsoidTest, RoundTripKeepsTheStreamsAnglesAsTheyAre) {
  sector->put_StartAzimuth(30);
  sector->put_EndInclination(45);
  sector->put_ShowCaps(VARIANT_FALSE);
  ellipsoid->put_XSize(3);
  std::vector<VARTYPE> types = Items::SavedBy(sector).Types();
  // Further items may follow; only the first ten are compared.
  ASSERT_GE(types.size(), 10u);
  EXPECT_EQ((std::vector<VARTYPE>{VT_R8, VT_R8, VT_R8, VT_R8, VT_BOOL, VT_INT, VT_UNKNOWN, VT_R8, VT_R8, VT_R8}),
            std::vector<VARTYPE>(types.begin(), types.begin() + 10));
  CComPtr<IPartialEllipsoid3D> loaded = RoundTrip<IPartialEllipsoid3D>(sector, CLSID_PartialEllipsoid3D);
  EXPECT_EQ((std::vector<double>{30, 360, -90, 45}), Angles(loaded));
  VARIANT_BOOL caps = VARIANT_TRUE;
  loaded->get_ShowCaps(&caps);
  EXPECT_EQ(VARIANT_FALSE, caps);
  double size = 0;
  As<IEllipsoid3D>(loaded.p)->get_XSize(&size);
  EXPECT_EQ(3, size);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(loaded));

  Items items;
  items.Write(CComVariant(900.0));
  items.Write(CComVariant(L"not a number"));
  items.Write(CComVariant(-200.0));
  EXPECT_EQ(S_OK, items.LoadInto(loaded));
  // The setters would have made 180 of 900 and -90 of -200. The text item and the missing fourth
  // item both load as -1, and loading still reports S_OK.
  EXPECT_EQ((std::vector<double>{900, -1, -200, -1}), Angles(loaded));
}

}  // namespace
}  // namespace scene3dtest
