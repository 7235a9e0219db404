// Billboards: sizes and footprint, the sensor ellipsoid that follows the billboard (its transparency share
// taken when attached), saving with and without a sensor, and the labelled billboard's labels and font.
#include <cmath>

#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

// Drives a billboard through COM interfaces and reads the results back through getters, extents,
// update levels and saved item types. SetUp makes a new billboard for each test and holds it
// through two interfaces, so a call on one shows in the other. Sensor tests attach an ellipsoid,
// change the billboard and read the ellipsoid. Update levels are reset before a step whose own
// effect on them is checked. Saving is checked both as a sequence of item types and by loading the
// items into a second object.
class BillboardTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    billboard = Make<IBillboard3D>(CLSID_Billboard3D);
    graphic = As<IGraphic3D>(billboard.p);
  }
  // The level is reset last, because setting the transparency may raise it and the sensor should
  // start with none pending.
  CComPtr<IEllipsoid3D> Sensor(LONG transparency) {
    CComPtr<IEllipsoid3D> sensor = Make<IEllipsoid3D>(CLSID_Ellipsoid3D);
    As<IGraphic3D>(sensor.p)->put_Transparency(transparency);
    ResetLevel(sensor);
    return sensor;
  }
  static LONG TransparencyOf(IUnknown* graphic) {
    // Starts at -1, which no graphic accepts as a transparency, so a getter that writes nothing
    // can't pass for a real value.
    LONG value = -1;
    As<IGraphic3D>(graphic)->get_Transparency(&value);
    return value;
  }
  CComPtr<IBillboard3D> billboard;
  CComPtr<IGraphic3D> graphic;
};

TEST_F(BillboardTest, SizesSetTheFootprintAroundTheCentroid) {
  graphic->putref_Centroid(PointAt(10, 20));
  // Setting the centroid may raise the level; from here on it shows only what the size calls do.
  ResetLevel(graphic);
  // One NaN refuses the whole call: the valid 3 isn't kept either, and the level stays at none.
  EXPECT_EQ(E_FAIL, billboard->PutSize(3, std::nan("")));
  double x = 0;
  EXPECT_EQ(E_POINTER, billboard->QuerySize(&x, nullptr));
  EXPECT_EQ(0, x);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  ASSERT_EQ(S_OK, billboard->PutSize(4, 2));
  // The extent is xMin, yMin, xMax, yMax, half a size each way from the centroid: 10 - 4/2 = 8, 20
  // - 2/2 = 19, 10 + 4/2 = 12, 20 + 2/2 = 21.
  EXPECT_EQ((std::vector<double>{8, 19, 12, 21}), ExtentOf(graphic));
  EXPECT_EQ(vexoGLUpdateMinor, LevelOf(graphic));
}

TEST_F(BillboardTest, SensorFollowsTheBillboard) {
  CComPtr<IEllipsoid3D> sensor = Sensor(128);
  ASSERT_EQ(S_OK, billboard->putref_SensorEllipsoid(sensor));
  // Attaching a sensor alone doesn't raise the billboard's level.
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  ASSERT_EQ(S_OK, graphic->put_Transparency(200));
  EXPECT_EQ(100, TransparencyOf(sensor));  // 200 x 128 / 255, truncated
  // A refused transparency must not reach the sensor, which keeps its 100.
  EXPECT_EQ(E_FAIL, graphic->put_Transparency(256));
  EXPECT_EQ(100, TransparencyOf(sensor));

  CComPtr<IPoint> point = PointAt(5, 6);
  graphic->putref_Centroid(point);
  CComPtr<IPoint> sensorCentroid;
  As<IGraphic3D>(sensor.p)->get_Centroid(&sensorCentroid);
  // Pointers are compared: billboard and sensor share one point object, not two equal points.
  EXPECT_EQ(point.p, sensorCentroid.p);

  CComPtr<ISimpleLineSymbol> symbol = Make<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  // One symbol set on the billboard's callout lands in two places on the sensor, its grid and its
  // own callout line.
  As<ICallout3D>(billboard.p)->putref_CalloutLineSymbol(symbol);
  CComPtr<ISimpleLineSymbol> grid, line;
  sensor->get_GridSymbol(&grid);
  As<ICallout3D>(sensor.p)->get_CalloutLineSymbol(&line);
  EXPECT_EQ(symbol.p, grid.p);
  EXPECT_EQ(symbol.p, line.p);
  graphic->put_Visible(VARIANT_FALSE);
  VARIANT_BOOL visible = VARIANT_TRUE;
  As<IGraphic3D>(sensor.p)->get_Visible(&visible);
  EXPECT_EQ(VARIANT_FALSE, visible);

  // A sensor attached when opaque follows exactly; one attached when invisible stays so.
  billboard->putref_SensorEllipsoid(Sensor(0));
  // The sensor came with 0, so its share is 0 / 255 and even a fully opaque billboard gives it 255
  // x 0 = 0.
  graphic->put_Transparency(255);
  CComPtr<IEllipsoid3D> held;
  billboard->get_SensorEllipsoid(&held);
  EXPECT_EQ(0, TransparencyOf(held));
}

TEST_F(BillboardTest, SavesWithAndWithoutASensor) {
  billboard->PutSize(7, 8);
  // Without a sensor one null object item stands for the sensor's items.
  std::vector<VARTYPE> types = Items::SavedBy(billboard).Types();
  ASSERT_GE(types.size(), 4u);
  // The two sizes come first, then the sensor's place, then another double. Loading reads by
  // position, so the null item has to be there to keep what follows in its place.
  EXPECT_EQ((std::vector<VARTYPE>{VT_R8, VT_R8, VT_UNKNOWN, VT_R8}), std::vector<VARTYPE>(types.begin(), types.begin() + 4));
  CComPtr<IBillboard3D> loaded = RoundTrip<IBillboard3D>(billboard, CLSID_Billboard3D);
  double x = 0, y = 0;
  loaded->QuerySize(&x, &y);
  EXPECT_EQ(8, y);
  CComPtr<IEllipsoid3D> sensor;
  loaded->get_SensorEllipsoid(&sensor);
  EXPECT_FALSE(sensor);

  // 51 of 255 is a share of 0.2, which the last check of this test relies on.
  CComPtr<IEllipsoid3D> attached = Sensor(51);
  attached->PutSize(3, 4, 5);
  billboard->putref_SensorEllipsoid(attached);
  // The sensor's own items stand inline: its option first.
  EXPECT_EQ(VT_INT, Items::SavedBy(billboard).Types()[2]);
  loaded = RoundTrip<IBillboard3D>(billboard, CLSID_Billboard3D);
  // Taking the address of a CComPtr that still holds an object would overwrite the pointer without
  // releasing it, so it is emptied before it is used again.
  sensor.Release();
  loaded->get_SensorEllipsoid(&sensor);
  ASSERT_TRUE(sensor);
  double z = 0;
  sensor->QuerySize(&x, &y, &z);
  EXPECT_EQ(5, z);
  EXPECT_EQ(51, TransparencyOf(sensor));
  // The ratio came back: 255 x 0.2.
  As<IGraphic3D>(loaded.p)->put_Transparency(255);
  // A share that fell back to 1 on loading would make this 255.
  EXPECT_EQ(51, TransparencyOf(sensor));
}

TEST_F(BillboardTest, LabelledBillboardLabelsAndFont) {
  CComPtr<ILabeledBillboard3D> labelled = Make<ILabeledBillboard3D>(CLSID_LabeledBillboard3D);
  CComPtr<ILabeledBillboard3D> other = Make<ILabeledBillboard3D>(CLSID_LabeledBillboard3D);
  CComPtr<IFont3D> font, otherFont;
  labelled->get_Font(&font);
  other->get_Font(&otherFont);
  ASSERT_TRUE(font);
  EXPECT_EQ(font.p, otherFont.p);  // the default billboard font
  EXPECT_TRUE(As<IBillboardFont3D>(font.p));

  CComPtr<IBillboardLabel3D> label = Make<IBillboardLabel3D>(CLSID_BillboardLabel3D);
  label->put_Text(CComBSTR(L"HQ"));
  // More than a full turn, to show that the angle is kept as given and not reduced to 0; it is
  // still 720 after the round trip.
  label->put_Angle(720);
  labelled->AddLabel(label);
  labelled->AddLabel(label);
  EXPECT_EQ(S_OK, labelled->AddLabel(nullptr));
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(labelled));
  CComPtr<IArray> labels;
  labelled->get_Labels(&labels);
  LONG count = 0;
  labels->get_Count(&count);
  // Three calls leave two labels: the same label added twice counts twice, while null is accepted
  // with S_OK and adds nothing.
  EXPECT_EQ(2, count);

  CComPtr<ILabeledBillboard3D> loaded = RoundTrip<ILabeledBillboard3D>(labelled, CLSID_LabeledBillboard3D);
  CComPtr<IArray> loadedLabels;
  loaded->get_Labels(&loadedLabels);
  loadedLabels->get_Count(&count);
  EXPECT_EQ(2, count);
  CComPtr<IUnknown> first;
  loadedLabels->get_Element(0, &first);
  CComBSTR text;
  double angle = 0;
  As<IBillboardLabel3D>(first.p)->get_Text(&text);
  As<IBillboardLabel3D>(first.p)->get_Angle(&angle);
  EXPECT_EQ(L"HQ", Text(text));
  EXPECT_EQ(720, angle);
  // Loading gave the loaded billboard a font of its own; the shared default font is untouched.
  CComPtr<IFont3D> loadedFont;
  loaded->get_Font(&loadedFont);
  ASSERT_TRUE(loadedFont);
  EXPECT_NE(font.p, loadedFont.p);
}

TEST_F(BillboardTest, LabelDefaultsAndForeignItems) {
  CComPtr<IBillboardLabel3D> label = Make<IBillboardLabel3D>(CLSID_BillboardLabel3D);
  CComBSTR text;
  label->get_Text(&text);
  // The text of a new label is an allocated empty string, not a null BSTR, so both the pointer and
  // the length are checked.
  ASSERT_TRUE(text.m_str);
  EXPECT_EQ(0u, text.Length());
  EXPECT_EQ(E_FAIL, label->put_ManualRadius(std::nan("")));
  label->put_HAOption(static_cast<vexoGLHAlignOption>(7));
  Items items;
  items.Write(CComVariant(L"N"));
  items.Write(CComVariant(12.5));
  items.Write(CComVariant(LONG(2)));  // VT_I4 where VT_INT stands
  CComVariant flag;
  // Type and value are set by hand so that the item is surely a VT_BOOL; a plain 0 would make a
  // VT_I4.
  flag.vt = VT_BOOL;
  flag.boolVal = 0;
  items.Write(flag);
  items.Write(CComVariant(3.0));
  ASSERT_EQ(S_OK, items.LoadInto(label));
  vexoGLHAlignOption option = vexoGLHAlignLeft;
  VARIANT_BOOL arrange = -1;
  double radius = 0;
  label->get_HAOption(&option);
  label->get_AutoArrange(&arrange);
  label->get_ManualRadius(&radius);
  // The mistyped item gives neither its own 2 nor leaves the 7 set before: the option becomes -1.
  // Loading still succeeds, and the item is used up, since the flag and the radius after it arrive
  // as 0 and 3.
  EXPECT_EQ(-1, option);
  EXPECT_EQ(0, arrange);
  EXPECT_EQ(3, radius);
}

}  // namespace
}  // namespace scene3dtest
