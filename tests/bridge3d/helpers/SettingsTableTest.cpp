// The per-layer settings table over real core force-element layers: transparency polling with its 3-point
// threshold and the zero that never replaces a value, scale sizes from a globe camera, parent visibility and
// the references the table holds.
#include <cmath>

#include "bridge3d/helpers/SettingsTable.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/LayerInterfaces.h"
#include "platform/atl/ComObject.h"
#include "tests/bridge3d/Bridge3dTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/LayerInterfaces.h"

namespace bridgetest {
namespace {

using quolddd::SettingsTable;

// A camera with a field angle, a viewing distance and an orientation mode.
class StandInCamera : public CComObjectRootEx<CComSingleThreadModel>, public ICamera, public IGlobeCamera {
 public:
  // Both interfaces are on one object, so code that is given the IGlobeCamera can query it for the
  // ICamera that carries the angle and distance.
  BEGIN_COM_MAP(StandInCamera)
    COM_INTERFACE_ENTRY(ICamera)
    COM_INTERFACE_ENTRY(IGlobeCamera)
  END_COM_MAP()
  STDMETHOD(get_Observer)(IPoint**) override { return E_NOTIMPL; }
  STDMETHOD(put_Observer)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(get_Target)(IPoint**) override { return E_NOTIMPL; }
  STDMETHOD(put_Target)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(get_ViewFieldAngle)(double* degrees) override { *degrees = angle; return S_OK; }
  STDMETHOD(put_ViewFieldAngle)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_ViewingDistance)(double* value) override { *value = distance; return S_OK; }
  STDMETHOD(put_ViewingDistance)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_OrientationMode)(vexoGlobeCameraOrientationMode* value) override { *value = mode; return S_OK; }
  STDMETHOD(put_OrientationMode)(vexoGlobeCameraOrientationMode) override { return E_NOTIMPL; }
  STDMETHOD(SetObserverLatLonAlt)(double, double, double) override { return E_NOTIMPL; }
  STDMETHOD(GetObserverLatLonAlt)(double*, double*, double*) override { return E_NOTIMPL; }
  STDMETHOD(SetTargetLatLonAlt)(double, double, double) override { return E_NOTIMPL; }
  STDMETHOD(GetTargetLatLonAlt)(double*, double*, double*) override { return E_NOTIMPL; }

  // With these values the view is 2 * 3 * tan(30 degrees) = 3.4641 wide, the figure behind the
  // expected scale sizes below.
  double angle = 60;
  double distance = 3.0;
  vexoGlobeCameraOrientationMode mode = vexoGlobeCameraOrientationLocal;
};

class SettingsTableTest : public CoreLayerTest {
 protected:
  // A core force-element layer whose opacity makes the transparency percentage.
  CComPtr<I3DSettings> Layer(SHORT transparency = 0) {
    CComPtr<I3DSettings> layer = Make<I3DSettings>(CLSID_ForceElementLayer);
    // Make can come back with null, and setting the transparency would then call through a null
    // pointer.
    if (layer) SetTransparency(layer, transparency);
    return layer;
  }
  static void SetTransparency(I3DSettings* layer, SHORT percent) {
    EXPECT_EQ(S_OK, CComQIPtr<ILayerEffects>(layer)->put_Transparency(percent));
  }
  // Release returns the count that remains, and the 1 taken off stands for the caller's own
  // pointer, so an object held once reads 0. The tests compare these numbers with one another and
  // do not rely on their absolute value.
  static ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release() - 1;
  }
  SettingsTable table;
};

TEST_F(SettingsTableTest, ATransparencyIsFlaggedOnlyAfterItMovesMoreThanThreePointsAndAZeroNeverReplacesOne) {
  CComPtr<I3DSettings> layer = Layer();
  table.AddSettings(L"L", layer);
  table.AddTranspercent(L"L", 0);
  table.AddTranspercent(L"L", 40);
  EXPECT_EQ(40, table.LookupTranspercent(L"L"));
  table.AddTranspercent(L"L", 0);
  EXPECT_EQ(40, table.LookupTranspercent(L"L")) << "a zero does not replace a recorded percentage";

  // Each step sets the layer's percentage, polls, and checks the recorded value and the flag. From
  // 40, 43 is 3 points away and is recorded without a flag; 44 is 4 away and raises it. The 0 is
  // passed over, so 44 and the flag stay. 47 is only 3 from the new reference of 44, but the flag
  // is still up because nothing has cleared it.
  struct Step {
    SHORT layer;
    double current;
    bool flagged;
  };
  // The reference is 40, the first value recorded.
  for (const Step& step : {Step{43, 43, false}, Step{44, 44, true}, Step{0, 44, true}, Step{47, 47, true}}) {
    SetTransparency(layer, step.layer);
    table.UpdateTranspercentages();
    EXPECT_EQ(step.current, table.LookupTranspercent(L"L")) << "layer at " << step.layer;
    EXPECT_EQ(step.flagged, table.TranspercentageChanged(L"L")) << "layer at " << step.layer;
  }
  // The reference moved to 44 with the flag: small steps count once their sum passes 3 points.
  table.ClearTranspercentageChange(L"L");
  // Clearing the flag leaves the reference at 44. 46 is 2 points away and passes quietly; 48 is
  // only 2 from the last value but 4 from the reference, so it is flagged.
  SetTransparency(layer, 46);
  table.UpdateTranspercentages();
  EXPECT_FALSE(table.TranspercentageChanged(L"L"));
  SetTransparency(layer, 48);
  table.UpdateTranspercentages();
  EXPECT_EQ(48, table.LookupTranspercent(L"L"));
  EXPECT_TRUE(table.TranspercentageChanged(L"L"));
}

TEST_F(SettingsTableTest, UnknownLayersReadAsEmptyVisibleAndOpaque) {
  // This lookup has to come before the polling below, because it leaves an entry with a null layer
  // that the polling must cope with.
  EXPECT_EQ(nullptr, table.LookupSettings(L"none").p);
  EXPECT_EQ(0, table.LookupTranspercent(L"none"));
  EXPECT_FALSE(table.TranspercentageChanged(L"none"));
  EXPECT_EQ(0, table.LookupFEScaleSize(L"none"));
  EXPECT_TRUE(table.LookupParentVisibility(L"none"));
  table.UpdateTranspercentages();  // the null entry the lookup made is skipped
  // A percentage that is not a number must not be stored: the layer goes on reading as 0, like one
  // never recorded.
  table.AddTranspercent(L"nan", std::nan(""));
  EXPECT_EQ(0, table.LookupTranspercent(L"nan"));
  table.AddParentVisibility(L"P", false);
  EXPECT_FALSE(table.LookupParentVisibility(L"P"));
  table.AddParentVisibility(L"P", true);
  EXPECT_TRUE(table.LookupParentVisibility(L"P"));
}

struct ScaleCase {
  vexoGlobeCameraOrientationMode mode;
  VARIANT_BOOL ratio;
  double expected;
};

class SettingsTableScaleTest : public SettingsTableTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SettingsTableScaleTest, ARatioSizedLayerGetsItsShareOfTheViewWidth) {
  CComPtr<I3DSettings> layer = Layer();
  CComQIPtr<IForceElementLayer> force(layer);
  // When SizeIsRatio is true, 0.05 is a share of the view's width; when it is false, the table
  // reports 0 for the layer.
  force->put_Size(0.05);
  force->put_SizeIsRatio(GetParam().ratio);
  table.AddSettings(L"L", layer);
  CComObject<StandInCamera>* camera = nullptr;
  ASSERT_EQ(S_OK, CComObject<StandInCamera>::CreateInstance(&camera));
  // Takes the first reference to an object made with a count of zero, so the camera outlives the
  // update below.
  CComPtr<IGlobeCamera> held(camera);
  // The mode must be set before the update, because the sizes are worked out there; the lookup
  // takes no camera and reads back what was stored.
  camera->mode = GetParam().mode;
  table.UpdateFEScaleSizes(held);
  EXPECT_NEAR(GetParam().expected, table.LookupFEScaleSize(L"L"), 1e-6);
}

// A share of 0.05 of the 3.4641 wide view is 0.173205. The local mode expects 1.8 times that,
// 0.311769, and the global mode 1.2 times, 0.207846.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsTableScaleTest,
                         ::testing::Values(ScaleCase{vexoGlobeCameraOrientationLocal, VARIANT_TRUE, 0.311769},
                                           ScaleCase{vexoGlobeCameraOrientationGlobal, VARIANT_TRUE, 0.207846},
                                           ScaleCase{vexoGlobeCameraOrientationLocal, VARIANT_FALSE, 0.0}));

TEST_F(SettingsTableTest, HoldsOneReferencePerStoredLayerAndLetsGoOnClear) {
  CComPtr<I3DSettings> first = Layer(), second = Layer();
  // Read while the test's pointer is the only holder known here. The second layer is made in the
  // same way, so this number serves as its baseline too.
  const ULONG before = References(first);
  table.AddSettings(L"L", first);
  EXPECT_EQ(before + 1, References(first));
  table.AddSettings(L"L", second);
  EXPECT_EQ(before, References(first)) << "a replaced layer is let go";
  // The lookup returns a smart pointer that dies with the statement, so it does not disturb the
  // count checked after Clear.
  EXPECT_EQ(second.p, table.LookupSettings(L"L").p);
  table.Clear();
  EXPECT_EQ(before, References(second));
  EXPECT_EQ(nullptr, table.LookupSettings(L"L").p);
}

}  // namespace
}  // namespace bridgetest
