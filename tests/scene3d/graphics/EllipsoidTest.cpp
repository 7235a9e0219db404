// The graphic base and the callout base through the ellipsoid graphic: defaults, update levels that only
// rise, NaN and range refusals, the extent around the centroid, and the item sequence with its round trip.
#include <cmath>

#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

// Exercises what an ellipsoid graphic offers through three interfaces of one object: its sizes,
// the general graphic properties and the callout. SetUp makes a new ellipsoid for each test, so
// defaults can be read without earlier changes. Since an update level stays up once raised, tests
// reset it before checking a later step, and some getters raise it too, which makes the order of
// calls matter. The last test changes values through all three interfaces, compares the saved item
// types and loads them into a second ellipsoid.
class EllipsoidTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ellipsoid = Make<IEllipsoid3D>(CLSID_Ellipsoid3D);
    graphic = As<IGraphic3D>(ellipsoid.p);
    callout = As<ICallout3D>(ellipsoid.p);
  }
  CComPtr<IEllipsoid3D> ellipsoid;
  CComPtr<IGraphic3D> graphic;
  CComPtr<ICallout3D> callout;
};

TEST_F(EllipsoidTest, NewGraphicDefaults) {
  CComBSTR uid, other, name;
  graphic->get_UID(&uid);
  As<IGraphic3D>(Make<IEllipsoid3D>(CLSID_Ellipsoid3D).p)->get_UID(&other);
  // A GUID without braces: 32 hexadecimal digits and 4 hyphens make 36 characters, the first
  // hyphen after 8 digits at index 8.
  EXPECT_EQ(36u, uid.Length());
  EXPECT_EQ(L'-', uid.m_str[8]);
  EXPECT_NE(Text(uid), Text(other));
  graphic->get_Name(&name);
  EXPECT_EQ(L"UNITIALIZED", Text(name));
  LONG transparency = 0;
  VARIANT_BOOL visible = 0;
  graphic->get_Transparency(&transparency);
  graphic->get_Visible(&visible);
  EXPECT_EQ(255, transparency);
  EXPECT_EQ(VARIANT_TRUE, visible);
  // Read after the UID, name, transparency and visibility were fetched, so none of those getters
  // raises the level, unlike get_Centroid.
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  CComPtr<IMaterial3D> material;
  graphic->get_Material(&material);
  EXPECT_TRUE(As<ISimpleMaterial3D>(material.p));
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(S_OK, ellipsoid->QuerySize(&x, &y, &z));
  EXPECT_EQ(1, x * y * z);
  CComPtr<ISimpleLineSymbol> grid, line;
  ellipsoid->get_GridSymbol(&grid);
  callout->get_CalloutLineSymbol(&line);
  EXPECT_TRUE(grid && line);
}

TEST_F(EllipsoidTest, LevelsOnlyRise) {
  graphic->put_Visible(VARIANT_FALSE);
  graphic->put_ThresholdElevation(10);
  // Two setters of the same weight leave the level at minor; the name then lifts it to major.
  EXPECT_EQ(vexoGLUpdateMinor, LevelOf(graphic));
  graphic->put_Name(CComBSTR(L"n"));
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  // Without the reset the level would stay at major and hide the smaller rise checked next.
  ResetLevel(graphic);
  // Asking for the centroid raises the level even when the call fails on a null pointer; the
  // callout's anchor below behaves the same way.
  EXPECT_EQ(E_POINTER, graphic->get_Centroid(nullptr));
  EXPECT_EQ(vexoGLUpdateLocation, LevelOf(graphic));
  ResetLevel(graphic);
  EXPECT_EQ(E_POINTER, callout->get_CalloutAnchorLocation(nullptr));
  EXPECT_EQ(vexoGLUpdateLocation, LevelOf(graphic));
  callout->put_EnableCallout(1);
  callout->putref_CalloutAnchorLocation(PointAt(1, 2));
  // Setting the callout's properties lifts the level from location, where the failed getter left
  // it, to major.
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
}

TEST_F(EllipsoidTest, RefusedValuesChangeNothing) {
  EXPECT_EQ(E_FAIL, graphic->put_Transparency(256));
  EXPECT_EQ(E_FAIL, graphic->put_Transparency(-1));
  EXPECT_EQ(E_FAIL, graphic->put_ThresholdElevation(std::nan("")));
  EXPECT_EQ(E_FAIL, callout->put_WindVaneSize(std::nan("")));
  EXPECT_EQ(E_FAIL, ellipsoid->PutSize(1, 1, std::nan("")));
  // None of the five refused calls leaves a pending update.
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  EXPECT_EQ(S_OK, graphic->put_Transparency(0));
  // Only NaN is refused here: an infinite elevation is accepted, as is a negative wind vane size
  // below. Transparency takes both ends of its range, 0 to 255.
  EXPECT_EQ(S_OK, graphic->put_ThresholdElevation(INFINITY));
  EXPECT_EQ(S_OK, callout->put_WindVaneSize(-5));
  double x = 0, y = 0, z = 0;
  ellipsoid->QuerySize(&x, &y, &z);
  // The refused call passed 1 for x and y, which are the defaults anyway, so z is the size that
  // could show a change.
  EXPECT_EQ(1, z);
}

TEST_F(EllipsoidTest, ExtentSpansTheSizesAroundTheCentroid) {
  graphic->putref_Centroid(PointAt(10, 20));
  ResetLevel(graphic);
  ASSERT_EQ(S_OK, ellipsoid->PutSize(2, 6, 3));
  // 10 - 2/2 = 9, 20 - 6/2 = 17, 10 + 2/2 = 11 and 20 + 6/2 = 23; the z size of 3 has no part in
  // it.
  EXPECT_EQ((std::vector<double>{9, 17, 11, 23}), ExtentOf(graphic));
  EXPECT_EQ(vexoGLUpdateMinor, LevelOf(graphic));
  ellipsoid->put_ZSize(5);
  EXPECT_EQ((std::vector<double>{9, 17, 11, 23}), ExtentOf(graphic));
  // A centroid of none keeps the extent.
  EXPECT_EQ(S_OK, graphic->putref_Centroid(nullptr));
  EXPECT_EQ((std::vector<double>{9, 17, 11, 23}), ExtentOf(graphic));
}

TEST_F(EllipsoidTest, ItemSequenceAndRoundTrip) {
  graphic->putref_Centroid(PointAt(10, 20, 30));
  graphic->put_Name(CComBSTR(L"sensor"));
  graphic->put_Transparency(128);
  ellipsoid->put_EllipsoidOption(vexoGLEllipsoidFrameOnly);
  ellipsoid->PutSize(4, 5, 6);
  callout->put_EnableCallout(VARIANT_TRUE);
  callout->put_WindVaneAzimuth(45);
  // No symbol at all, to see that null survives: it still takes up its item in the callout's
  // group, and the loaded callout has no line.
  callout->putref_CalloutLineSymbol(nullptr);
  CComPtr<IOrientation3D> orientation;
  graphic->get_Orientation(&orientation);
  // The heading is set on the orientation the graphic handed out and never put back, yet it is
  // saved: the getter gives the graphic's own object, not a copy.
  orientation->put_Heading(90);

  // Items carry no names, so their order is the format. The graphic's items are followed by those
  // of its material and orientation, and the callout's come last; an item moved, added or dropped
  // shifts all that follow it.
  const std::vector<VARTYPE> expected = {
      VT_INT, VT_UNKNOWN, VT_R8, VT_R8, VT_R8,                                       // ellipsoid
      VT_BSTR, VT_UNKNOWN, VT_INT, VT_BSTR, VT_BOOL, VT_I4, VT_BOOL, VT_UNKNOWN, VT_R8,  // graphic
      VT_UNKNOWN, VT_INT, VT_INT, VT_INT,                                              // material
      VT_R8, VT_R8, VT_R8,                                                             // orientation
      VT_BOOL, VT_UNKNOWN, VT_UNKNOWN, VT_R8, VT_R8};                                  // callout
  EXPECT_EQ(expected, Items::SavedBy(ellipsoid).Types());

  CComPtr<IEllipsoid3D> loaded = RoundTrip<IEllipsoid3D>(ellipsoid, CLSID_Ellipsoid3D);
  CComPtr<IGraphic3D> loadedGraphic = As<IGraphic3D>(loaded.p);
  CComBSTR uid, loadedUid, name;
  graphic->get_UID(&uid);
  loadedGraphic->get_UID(&loadedUid);
  loadedGraphic->get_Name(&name);
  // A new ellipsoid gets a UID of its own, so equality here means that loading replaced it with
  // the saved one.
  EXPECT_EQ(Text(uid), Text(loadedUid));
  EXPECT_EQ(L"sensor", Text(name));
  double x = 0, y = 0, z = 0, azimuth = 0, heading = 0;
  loaded->QuerySize(&x, &y, &z);
  EXPECT_EQ(6, z);
  As<ICallout3D>(loaded.p)->get_WindVaneAzimuth(&azimuth);
  EXPECT_EQ(45, azimuth);
  CComPtr<ISimpleLineSymbol> line;
  As<ICallout3D>(loaded.p)->get_CalloutLineSymbol(&line);
  EXPECT_FALSE(line);
  CComPtr<IPoint> centroid;
  loadedGraphic->get_Centroid(&centroid);
  ASSERT_TRUE(centroid);
  centroid->get_Z(&z);
  // z held the size 6 until now, so 30 can only come from the point: the centroid keeps its height
  // through saving.
  EXPECT_EQ(30, z);
  CComPtr<IOrientation3D> loadedOrientation;
  loadedGraphic->get_Orientation(&loadedOrientation);
  loadedOrientation->get_Heading(&heading);
  EXPECT_EQ(90, heading);
  EXPECT_EQ(vexoGLUpdateLocation, LevelOf(loaded));  // raised only by the get_Centroid above
}

}  // namespace
}  // namespace scene3dtest
