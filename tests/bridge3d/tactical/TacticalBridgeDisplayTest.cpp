// The tactical bridge as a host display: a layer's drawing pass becomes one group in the scene, the drawing
// is forwarded to the GL display with the layer's elevation, the render options reach the GL display, and the
// drawing state outside a pass.
#include <cmath>
#include <tuple>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "tests/bridge3d/tactical/TacticalBridgeTestSupport.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/CoreClassIds.h"

namespace tacticalbridgetest {
namespace {

// Plays the part of a host that draws a layer through the bridge, then inspects the scene, the GL
// display and the rendered pixels. A pass runs from NewLayer through StartDrawing and the draw
// calls to FinishDrawing, and leaves a group in the scene that is found by the layer's identifier.
// UpdateLayerSettings hands over the layer's elevation and label switch, so it comes after they
// are changed and before the drawing. Render options are put on the bridge before the pass they
// should affect. The fixtures build on each other: basic passes, then option mapping, then wall
// pixels compared with an earlier frame.
constexpr COLORREF kRed = RGB(230, 20, 20);

class TacticalBridgeDisplayTest : public TacticalBridgeTest {
 protected:
  void SetUp() override {
    TacticalBridgeTest::SetUp();
    // First the layer: a new one binds the core library's bridge (and with it the shared scene) to the globe
    // the core library remembers, which may be an earlier test's.
    layer = Create<ILayer>(CLSID_TacticalGraphicLayer);
    uid = UidOf(layer);
    // This gives the same bridge twice: a counted interface pointer, and a plain object pointer
    // for state that the interface does not show.
    bridge = NewBridge(&object);
    asDisplay = CComQIPtr<IDisplay>(bridge);
    // Ties the bridge to the globe's display before any pass. TearDown undoes this while the
    // bridge is still held.
    ASSERT_EQ(S_OK, CComQIPtr<IGlobeSink>(bridge)->SinkGlobeEvents(display));
  }
  void TearDown() override {
    // The check covers a SetUp that stopped before the bridge was made, since TearDown still runs
    // then.
    if (bridge) CComQIPtr<IGlobeSink>(bridge)->UnSinkGlobeEvents();
    // The pointers are released by hand because the fixture's members would otherwise live until
    // after the base TearDown has run.
    asDisplay.Release();
    bridge.Release();
    layer.Release();
    TacticalBridgeTest::TearDown();
  }
  // One pass of the layer: a red line across the data, as a layer's display list draws it.
  void DrawPass(IGeometry* line) {
    // A failed ASSERT in this helper ends the helper but not the calling test, which goes on to
    // its own checks.
    ASSERT_EQ(S_OK, bridge->NewLayer(layer));
    ASSERT_EQ(S_OK, bridge->UpdateLayerSettings(layer));
    ASSERT_EQ(S_OK, asDisplay->StartDrawing(0, 0));
    ASSERT_EQ(S_OK, asDisplay->SetSymbol(LineSymbol(kRed, 3)));
    ASSERT_EQ(S_OK, asDisplay->DrawPolyline(line));
    ASSERT_EQ(S_OK, asDisplay->FinishDrawing());
  }
  // Points are given as longitude, then latitude: a west-to-east line along latitude 50.05 from
  // 9.95 to 10.15. The pixel checks rely on these numbers.
  CComPtr<IGeometry> Across() { return Polyline({{9.95, 50.05}, {10.15, 50.05}}); }

  // Not counted: it is valid as long as the bridge pointer below holds the object.
  quolddd::TacticalOrvel* object = nullptr;
  CComPtr<ITacticalOrvel> bridge;
  CComPtr<IDisplay> asDisplay;
  CComPtr<ILayer> layer;
  std::wstring uid;
};

TEST_F(TacticalBridgeDisplayTest, ALayersPassIsOneGroupNamedByTheLayerThatTheGlobeShows) {
  // Set before the pass so that UpdateLayerSettings inside DrawPass picks it up; it comes back
  // below as the threshold elevation of the drawn line.
  CComQIPtr<I3DSettings>(layer)->put_DefaultElevationMeters(120);
  DrawPass(Across());
  EXPECT_FALSE(object->AmDrawing());
  // Once the pass is finished the bridge has no open group; the finished one is reached through
  // the scene by the layer's identifier.
  EXPECT_EQ(nullptr, object->CurrentLayerGroup());
  CComPtr<IGraphic3D> group = InScene(uid);
  ASSERT_TRUE(CComQIPtr<IGroupGraphic3D>(group));
  const auto members = Members(group);
  ASSERT_EQ(1u, members.size());
  ASSERT_TRUE(CComQIPtr<IGeoExtrusion3D>(members[0]));
  double threshold = 0;
  members[0]->get_ThresholdElevation(&threshold);
  EXPECT_EQ(120, threshold) << "the layer's default elevation";
  VARIANT_BOOL present = VARIANT_FALSE;
  ASSERT_EQ(S_OK, bridge->GetLayerPresent(CComBSTR(uid.c_str()), &present));
  EXPECT_EQ(VARIANT_TRUE, present);
  EXPECT_EQ(1u, object->LayerUIDs().count(uid));

  Redraw();
  Dump("tactical-line");
  // Two places on the line must show it, while the last check lies 0.07 degrees north of it and
  // must stay empty.
  EXPECT_GT(DrawnNear(10.05, 50.05), 0);
  EXPECT_GT(DrawnNear(9.98, 50.05), 0);
  EXPECT_EQ(0, DrawnNear(10.05, 50.12));
}

TEST_F(TacticalBridgeDisplayTest, TurningRenderingOffSuspendsTheScenesDrawing) {
  DrawPass(Across());
  // The group stays in the scene while rendering is off: turning it on again below shows the line
  // without a new pass.
  ASSERT_EQ(S_OK, bridge->ToggleRendering(VARIANT_FALSE));
  EXPECT_FALSE(object->AmRendering());
  Redraw();
  EXPECT_EQ(0, DrawnNear(10.05, 50.05));
  ASSERT_EQ(S_OK, bridge->ToggleRendering(1));  // only -1 is true
  EXPECT_FALSE(object->AmRendering());
  ASSERT_EQ(S_OK, bridge->ToggleRendering(VARIANT_TRUE));
  Redraw();
  EXPECT_GT(DrawnNear(10.05, 50.05), 0);
}

TEST_F(TacticalBridgeDisplayTest, ASecondStartKeepsTheOpenGroupAndAFinishWithoutAPassChangesNothing) {
  ASSERT_EQ(S_OK, bridge->NewLayer(layer));
  // No pass is open here. The call still succeeds, and the start that follows opens a group as
  // usual.
  ASSERT_EQ(S_OK, asDisplay->FinishDrawing());
  ASSERT_EQ(S_OK, asDisplay->StartDrawing(0, 0));
  IGroupGraphic3D* open = object->CurrentLayerGroup();
  ASSERT_NE(nullptr, open);
  ASSERT_EQ(S_OK, asDisplay->StartDrawing(0, 0));
  EXPECT_EQ(open, object->CurrentLayerGroup());
  ASSERT_EQ(S_OK, asDisplay->FinishDrawing());
  // Nothing was drawn in this pass, yet its group is in the scene after the finish.
  EXPECT_TRUE(InScene(uid));
}

TEST_F(TacticalBridgeDisplayTest, DrawingOutsideAPassOfALayerWithSettingsIsRefusedAndDrawsNothing) {
  DrawPass(Across());
  const size_t before = Members(InScene(uid)).size();
  // The pass has ended, so the call fails, and the member count taken before it must not grow.
  EXPECT_EQ(E_FAIL, asDisplay->DrawPolyline(Across()));
  EXPECT_EQ(before, Members(InScene(uid)).size());
}

TEST_F(TacticalBridgeDisplayTest, ARectangleIsDrawnAsAPolygonOfItsFourCornersAtItsHighestZ) {
  CComPtr<IEnvelope> box(Create<IEnvelope>(CLSID_Envelope));
  box->PutCoords(10.0, 50.0, 10.1, 50.1);
  ASSERT_EQ(S_OK, bridge->NewLayer(layer));
  ASSERT_EQ(S_OK, asDisplay->StartDrawing(0, 0));
  ASSERT_EQ(S_OK, asDisplay->DrawRectangle(box));
  // A null rectangle succeeds but adds nothing, which is why one member is expected below.
  EXPECT_EQ(S_OK, asDisplay->DrawRectangle(nullptr));
  ASSERT_EQ(S_OK, asDisplay->FinishDrawing());
  const auto members = Members(InScene(uid));
  ASSERT_EQ(1u, members.size());
  CComQIPtr<IGeoExtrusion3D> extrusion(members[0]);
  ASSERT_TRUE(extrusion);
  // Starts as the wrong type so that the polygon must come from the getter.
  vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
  extrusion->get_Type(&type);
  EXPECT_EQ(vexoGLExtrusionTypePolygon, type);
  CComPtr<IGeometry> shape;
  extrusion->get_Geometry(&shape);
  // The GL display may add points along the edges; the outline is the rectangle's, at its Z.
  ASSERT_TRUE(shape);
  CComPtr<IEnvelope> outline;
  shape->get_Envelope(&outline);
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  outline->QueryCoords(&xmin, &ymin, &xmax, &ymax);
  EXPECT_NEAR(10.0, xmin, 1e-9);
  EXPECT_NEAR(50.0, ymin, 1e-9);
  EXPECT_NEAR(10.1, xmax, 1e-9);
  EXPECT_NEAR(50.1, ymax, 1e-9);
  CComQIPtr<IPointCollection> corners(shape);
  ASSERT_TRUE(corners);
  LONG count = 0;
  corners->get_PointCount(&count);
  // At least four and not exactly four, because added edge points raise the count.
  ASSERT_GE(count, 4);
  CComPtr<IPoint> first;
  corners->get_Point(0, &first);
  // z starts at 1 so that the 0 expected below must have been written by get_Z. The envelope was
  // given no Z of its own.
  double x = 0, y = 0, z = 1;
  first->QueryCoords(&x, &y);
  first->get_Z(&z);
  EXPECT_NEAR(10.0, x, 1e-9) << "the upper left corner first";
  EXPECT_NEAR(50.1, y, 1e-9);
  EXPECT_EQ(0, z);
}

TEST_F(TacticalBridgeDisplayTest, TextIsDrawnWithoutCalloutsAndLeavesTheGLDisplaysCalloutsAsTheyWere) {
  // Turned on first, so that a display left with its callouts off after the text would be noticed
  // at the end.
  ASSERT_EQ(S_OK, GLDisplay()->put_EnableCallouts(VARIANT_TRUE));
  ASSERT_EQ(S_OK, bridge->NewLayer(layer));
  ASSERT_EQ(S_OK, asDisplay->StartDrawing(0, 0));
  CComPtr<IPoint> at(Create<IPoint>(CLSID_Point));
  at->PutCoords(10.05, 50.05);
  EXPECT_EQ(S_OK, asDisplay->DrawText(CComQIPtr<IGeometry>(at), CComBSTR(L"AMBER")));
  ASSERT_EQ(S_OK, asDisplay->FinishDrawing());
  // Starts false, so the true expected below has to come from the display.
  VARIANT_BOOL callouts = VARIANT_FALSE;
  GLDisplay()->get_EnableCallouts(&callouts);
  EXPECT_EQ(VARIANT_TRUE, callouts);
}

// A layer whose labels are off hands its lines to the scene and not its texts (its draped copy carries them).
TEST_F(TacticalBridgeDisplayTest, TheTextsOfALayerWhoseLabelsAreOffStayOutOfTheScene) {
  // With labels on, the group holds the line and the text, two members; with labels off, just the
  // line. The line is drawn first, so it is member 0 in both rounds.
  for (const VARIANT_BOOL labels : {VARIANT_TRUE, VARIANT_FALSE}) {
    ASSERT_EQ(S_OK, CComQIPtr<I3DSettings>(layer)->put_EnableModifiers(labels));
    ASSERT_EQ(S_OK, bridge->NewLayer(layer));
    ASSERT_EQ(S_OK, bridge->UpdateLayerSettings(layer));
    ASSERT_EQ(S_OK, asDisplay->StartDrawing(0, 0));
    ASSERT_EQ(S_OK, asDisplay->SetSymbol(LineSymbol(kRed, 3)));
    ASSERT_EQ(S_OK, asDisplay->DrawPolyline(Across()));
    CComPtr<IPoint> at(Create<IPoint>(CLSID_Point));
    at->PutCoords(10.05, 50.05);
    EXPECT_EQ(S_OK, asDisplay->DrawText(CComQIPtr<IGeometry>(at), CComBSTR(L"AMBER")));
    ASSERT_EQ(S_OK, asDisplay->FinishDrawing());
    const auto members = Members(InScene(uid));
    EXPECT_EQ(labels == VARIANT_TRUE ? 2u : 1u, members.size()) << "labels " << (labels == VARIANT_TRUE);
    ASSERT_FALSE(members.empty());
    EXPECT_TRUE(CComQIPtr<IGeoExtrusion3D>(members[0]));
    // Empties the layer so that the second round counts its own members and not those of the
    // first.
    ASSERT_EQ(S_OK, bridge->ClearLayer(CComBSTR(uid.c_str())));
  }
}

TEST_F(TacticalBridgeDisplayTest, TheFilterIsKeptAndTheStubsAreNotImplemented) {
  CComPtr<IDisplayFilter> filter;
  ASSERT_EQ(S_OK, asDisplay->get_Filter(&filter));
  EXPECT_EQ(nullptr, filter.p);
  CComPtr<IDisplayTransformation> transformation;
  EXPECT_EQ(S_OK, asDisplay->get_DisplayTransformation(&transformation));
  // Asking for the transformation succeeds and still gives null, so a caller cannot rely on the
  // result code alone.
  EXPECT_EQ(nullptr, transformation.p);
  EXPECT_EQ(E_POINTER, asDisplay->get_Filter(nullptr));
  OLE_HANDLE handle = 0;
  EXPECT_EQ(E_NOTIMPL, asDisplay->get_hDC(&handle));
  EXPECT_EQ(E_NOTIMPL, asDisplay->Progress(3));
  CComPtr<IEnvelope> clip;
  EXPECT_EQ(E_NOTIMPL, asDisplay->get_ClipEnvelope(&clip));
}

// Render options: graphic extrusion, flat text and its extrusion, point mode, parametric outline colour; and
// the GL display options they give.
using OptionRow = std::tuple<VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, LONG, VARIANT_BOOL, vexoGLDisplayTextOption,
                             vexoGLDisplayPointOption, vexoGLDisplayOutlineColorOption>;

class TacticalBridgeOptionsTest : public TacticalBridgeDisplayTest, public ::testing::WithParamInterface<OptionRow> {};

TEST_P(TacticalBridgeOptionsTest, TheRenderOptionsReachTheGLDisplay) {
  // The first five names are the options put on the bridge, the last three what the GL display
  // must report. The order must match OptionRow.
  const auto [extrude, flat, flatExtruded, pointMode, parametric, text, point, outline] = GetParam();
  CComPtr<IStatefulRenderOptions> options(Create<IStatefulRenderOptions>(CLSID_StatefulRenderOptions));
  options->put_EnableGraphicExtrusion(extrude);
  options->put_EnableFlatText(flat);
  options->put_EnableFlatTextExtrusion(flatExtruded);
  options->put_PointMode(pointMode);
  options->put_EnableParametricOutlineColor(parametric);
  ASSERT_EQ(S_OK, bridge->put_StatefulRenderOptions(options));
  CComPtr<IGLDisplay3D> gl = GLDisplay();
  VARIANT_BOOL extrusion = VARIANT_FALSE;
  gl->get_EnableExtrusion(&extrusion);
  EXPECT_EQ(extrude, extrusion);
  vexoGLDisplayTextOption textOption{};
  gl->get_TextOption(&textOption);
  EXPECT_EQ(text, textOption);
  vexoGLDisplayPointOption pointOption{};
  gl->get_PointOption(&pointOption);
  EXPECT_EQ(point, pointOption);
  vexoGLDisplayOutlineColorOption outlineOption{};
  gl->get_OutlineColorOption(&outlineOption);
  EXPECT_EQ(outline, outlineOption);
  // Point modes 0 and 1 give the same GL point option, so the mode is also read from the bridge,
  // where they differ.
  EXPECT_EQ(pointMode, object->PointMode());

  // The display's option must also reach the geometry: the line drawn after the change carries the
  // same extrusion switch.
  DrawPass(Across());
  const auto members = Members(InScene(uid));
  ASSERT_EQ(1u, members.size());
  VARIANT_BOOL drawnExtruded = VARIANT_FALSE;
  CComQIPtr<IExtrusion3D>(members[0])->get_EnableExtrusion(&drawnExtruded);
  EXPECT_EQ(extrude, drawnExtruded);
}

// Flat text alone gives Flat and with its extrusion FlatExtruded; with flat text off the extrusion
// switch has no effect and the result is Billboard. Point modes 0 and 1 give the flat circle and 2
// the sphere. Parametric outline on gives Auto, off gives Manual.
INSTANTIATE_TEST_SUITE_P(
    Rows, TacticalBridgeOptionsTest,
    ::testing::Values(
        OptionRow{VARIANT_TRUE, VARIANT_TRUE, VARIANT_FALSE, 1, VARIANT_TRUE, vexoGLDisplayTextFlat,
                  vexoGLDisplayPointFlatCircle, vexoGLDisplayOutlineColorAuto},
        OptionRow{VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE, 0, VARIANT_FALSE, vexoGLDisplayTextFlatExtruded,
                  vexoGLDisplayPointFlatCircle, vexoGLDisplayOutlineColorManual},
        OptionRow{VARIANT_FALSE, VARIANT_FALSE, VARIANT_TRUE, 2, VARIANT_TRUE, vexoGLDisplayTextBillboard,
                  vexoGLDisplayPointSphere, vexoGLDisplayOutlineColorAuto}));

// The extrusion option on the globe's frame: a line at the layer's elevation seen from the south at a slant,
// so that a wall between it and the ground shows below it; without extrusion the line alone.
class TacticalBridgeExtrusionTest : public TacticalBridgeDisplayTest, public ::testing::WithParamInterface<VARIANT_BOOL> {
 protected:
  // Pixels within the radius of the position that differ from the frame before the pass.
  int ChangedNear(const std::vector<COLORREF>& before, double longitude, double latitude, double altitude,
                  int radius = 2) {
    // Projects the position to a window pixel. The default radius of 2 then covers a square of 5
    // by 5, at most 25 pixels.
    auto [x, y] = WindowOf(longitude, latitude, altitude);
    int changed = 0;
    for (LONG dy = -radius; dy <= radius; ++dy)
      for (LONG dx = -radius; dx <= radius; ++dx) {
        const LONG px = x + dx, py = y + dy;
        // Pixels outside the window are skipped, so a position that is out of view counts as 0
        // changes.
        if (px < 0 || py < 0 || px >= size || py >= size) continue;
        // The earlier frame is indexed row by row, as Frame fills it, and compared with what the
        // window shows now. The tolerance of 20 ignores small colour differences.
        if (!globetest::Near(before[py * size + px], Pixel(px, py), 20)) ++changed;
      }
    return changed;
  }
  std::vector<COLORREF> Frame() {
    std::vector<COLORREF> pixels(static_cast<size_t>(size * size));
    for (LONG y = 0; y < size; ++y)
      for (LONG x = 0; x < size; ++x) pixels[y * size + x] = Pixel(x, y);
    return pixels;
  }
};

TEST_P(TacticalBridgeExtrusionTest, TheWallUnderALineShowsOnlyWithExtrusion) {
  constexpr double kElevation = 1500;
  const VARIANT_BOOL extrude = GetParam();
  ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(kDataLatitude, kDataLongitude, 0));
  // The observer stands 0.07 degrees south of the target and above it, so points at different
  // heights over the same place land on different pixels. From straight above, a wall would be
  // hidden behind its own line.
  ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(kDataLatitude - 0.07, kDataLongitude, 6000));
  Redraw();
  // Taken before anything is drawn and with the camera already in place; moving the camera later
  // would change pixels all over the frame.
  const std::vector<COLORREF> ground = Frame();

  CComPtr<IStatefulRenderOptions> options(Create<IStatefulRenderOptions>(CLSID_StatefulRenderOptions));
  options->put_EnableGraphicExtrusion(extrude);
  ASSERT_EQ(S_OK, bridge->put_StatefulRenderOptions(options));
  CComQIPtr<I3DSettings>(layer)->put_DefaultElevationMeters(kElevation);
  DrawPass(Across());
  Redraw();
  Dump(extrude == VARIANT_TRUE ? "tactical-wall" : "tactical-no-wall");

  EXPECT_GT(ChangedNear(ground, 10.05, 50.05, kElevation), 0) << "the line on top";
  // Heights of 375, 750 and 1125 m lie between the ground and the line at 1500 m, so a change
  // there comes from a wall and not from the line itself.
  for (double altitude : {0.25 * kElevation, 0.5 * kElevation, 0.75 * kElevation}) {
    if (extrude == VARIANT_TRUE)
      EXPECT_GT(ChangedNear(ground, 10.05, 50.05, altitude), 0) << "the wall at " << altitude << " m";
    else
      EXPECT_EQ(0, ChangedNear(ground, 10.05, 50.05, altitude)) << "no wall at " << altitude << " m";
  }
}

// The last argument names the cases, so they appear as Extruded and Flat instead of as index
// numbers.
INSTANTIATE_TEST_SUITE_P(OnAndOff, TacticalBridgeExtrusionTest, ::testing::Values(VARIANT_TRUE, VARIANT_FALSE),
                         [](const auto& row) { return row.param == VARIANT_TRUE ? "Extruded" : "Flat"; });

}  // namespace
}  // namespace tacticalbridgetest
