// What a force-element graphic builds for a display: its frame area around the symbol origin at its size
// (headquarters shifted onto their staff, stacked graphics at their anchor), turned by its angle, the echelon
// stretched per frame shape, components re-attached from the bound element's identifier; and how the built
// graphic follows a new location, size and angle without a rebuild.
#include <cmath>
#include <numbers>

#include "platform/Kernel.h"

#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

constexpr double kTolerance = 1e-9;

class FEGraphicBuildTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    display = Create<IDisplay>(CLSID_SimpleDisplay).p;
  }
  Box FrameOf(IFEGraphic* graphic) {
    IPolygonPtr area;
    graphic->get_FrameArea(&area);
    EXPECT_TRUE(area);
    return area ? BoxOf(area) : Box{};
  }
  static void ExpectBox(const Box& expected, const Box& actual, double tolerance = kTolerance) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "coordinate " << i;
  }
  IDisplayPtr display;
};

TEST_F(FEGraphicBuildTest, FrameAreaStandsAroundTheSymbolOriginAtTheSize) {
  struct Case {
    const wchar_t* symbolId;
    double x, y, size;
    bool stacked;
    Box frame;
  };
  const Case cases[] = {
      {L"SFGPUCI--------", 10, 20, 2, false, {8.5, 19, 11.5, 21}},  // friend: 1.5 by 1 about the location
      {L"SHGPUCI--------", 0, 0, 1, false, {-0.72, -0.72, 0.72, 0.72}},
      {L"SNGPUCI--------", -3, 4, 0.5, false, {-3.3, 3.7, -2.7, 4.3}},
      // a headquarters' frame corner (-0.75, -1.5), its staff's foot, stands on the location
      {L"SFGPUCI---A----", 10, 20, 2, false, {10, 22, 13, 24}},
      // a stacked graphic is built at its anchor (1, 1), without the headquarters shift
      {L"SFGPUCI---A----", 10, 20, 2, true, {-0.5, 0, 2.5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << platform::NarrowUtf8(c.symbolId) << (c.stacked ? " stacked" : ""));
    IFEGraphicPtr graphic = Make(c.symbolId, c.x, c.y, c.size);
    if (c.stacked) {
      IStackablePtr(graphic)->put_IsStacked(VARIANT_TRUE);
      IGraphicCalloutPtr(graphic)->putref_AnchorPoint(Point(1, 1));
    }
    EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
    Refresh(graphic, display);
    EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
    ExpectBox(c.frame, FrameOf(graphic));
  }
}

// The build turns frame, parts and text by the angle: about the location for a headquarters, which is
// not the symbol origin, and about the anchor for a stacked graphic.
TEST_F(FEGraphicBuildTest, BuiltSymbolsTurnAboutTheirRotationPoint) {
  const double quarter = std::numbers::pi / 2;
  struct Case {
    const wchar_t* symbolId;
    bool stacked;
    Box frame;
  };
  const Case cases[] = {
      {L"SFGPUCI--------", false, {-0.5, -0.75, 0.5, 0.75}},
      // the frame (0, 1)-(1.5, 2) of a headquarters at the origin, turned a quarter about the origin
      {L"SFGPUCI---A----", false, {-2, 0, -1, 1.5}},
      // about the anchor (1, 1)
      {L"SFGPUCI---A----", true, {0.5, 0.25, 1.5, 1.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << platform::NarrowUtf8(c.symbolId) << (c.stacked ? " stacked" : ""));
    IFEGraphicPtr graphic = Make(c.symbolId, 0, 0);
    if (c.stacked) {
      IStackablePtr(graphic)->put_IsStacked(VARIANT_TRUE);
      IGraphicCalloutPtr(graphic)->putref_AnchorPoint(Point(1, 1));
    }
    ICachedGraphicPtr(graphic)->put_Angle(quarter);  // nothing built yet: only stored
    Refresh(graphic, display);
    ExpectBox(c.frame, FrameOf(graphic), 1e-6);
  }
}

// A turned graphic's parts (frame, icon, echelon) stand turned about its symbol origin, beside an unturned one
// of the same identifier whose parts stay as they were: the bounds of the turned one are the unturned bounds
// turned a quarter, (x, y) to (-y, x).
TEST_F(FEGraphicBuildTest, TurnedPartsStandTurnedBesideUnturnedOnes) {
  const double quarter = std::numbers::pi / 2;
  IFEGraphicPtr unturned = Make(L"SFGPUCI----E---", 0, 0);
  Refresh(unturned, display);
  const Box straight = BoundsOn(unturned, display);
  IFEGraphicPtr turned = Make(L"SFGPUCI----E---", 0, 0);
  ICachedGraphicPtr(turned)->put_Angle(quarter);
  Refresh(turned, display);
  ExpectBox({-straight[3], straight[0], -straight[1], straight[2]}, BoundsOn(turned, display), 1e-6);
  ExpectBox(straight, BoundsOn(unturned, display));
}

// The echelon stands on twice the symbol scale about a point half a size below the origin (y = -0.5), and
// over a frame of friendly shape (affiliations F, A, J, K) it is stretched upwards from there: by 1.25 over
// air and space frames, by 1.2 over sea surface, ground equipment and signals-intelligence ground frames.
// Its top is measured against the same echelon over the affiliation's ground unit, which is not stretched.
struct EchelonStretchCase {
  const char* label;
  const wchar_t* symbolId;
  const wchar_t* groundUnit;  // the same affiliation and echelon over a ground unit
  double stretch;
};

void PrintTo(const EchelonStretchCase& c, std::ostream* out) { *out << c.label; }

class EchelonStretchTest : public FEGraphicBuildTest, public ::testing::WithParamInterface<EchelonStretchCase> {};

TEST_P(EchelonStretchTest, EchelonTopFollowsTheFrameOfItsIdentifier) {
  const EchelonStretchCase& c = GetParam();
  constexpr double kBase = -0.5;
  IFEGraphicPtr ground = Make(c.groundUnit, 0, 0);
  Refresh(ground, display);
  const double groundTop = BoundsOn(ground, display)[3];
  IFEGraphicPtr graphic = Make(c.symbolId, 0, 0);
  Refresh(graphic, display);
  EXPECT_NEAR(kBase + c.stretch * (groundTop - kBase), BoundsOn(graphic, display)[3], 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBranch, EchelonStretchTest,
    ::testing::Values(
        EchelonStretchCase{"FriendAir", L"SFAPMF-----E---", L"SFGPUCI----E---", 1.25},
        EchelonStretchCase{"FriendSpace", L"SFPPS------E---", L"SFGPUCI----E---", 1.25},
        EchelonStretchCase{"FriendSeaSurface", L"SFSPC------E---", L"SFGPUCI----E---", 1.2},
        EchelonStretchCase{"FriendGroundEquipment", L"SFGPEWM----E---", L"SFGPUCI----E---", 1.2},
        EchelonStretchCase{"FriendSignalsIntelligenceGround", L"IFGPSCC----E---", L"SFGPUCI----E---", 1.2},
        EchelonStretchCase{"AssumedFriendAir", L"SAAPMF-----E---", L"SAGPUCI----E---", 1.25},
        EchelonStretchCase{"JokerSeaSurface", L"SJSPC------E---", L"SJGPUCI----E---", 1.2},
        EchelonStretchCase{"FakerSpace", L"SKPPS------E---", L"SKGPUCI----E---", 1.25},
        EchelonStretchCase{"FriendSubsurface", L"SFUPS------E---", L"SFGPUCI----E---", 1.0},
        EchelonStretchCase{"FriendSpecialOperations", L"SFFPA------E---", L"SFGPUCI----E---", 1.0},
        EchelonStretchCase{"FriendGroundEquipmentOfAnotherScheme", L"OFGPE------E---", L"SFGPUCI----E---", 1.0},
        EchelonStretchCase{"HostileAir", L"SHAPMF-----E---", L"SHGPUCI----E---", 1.0},
        EchelonStretchCase{"NeutralSeaSurface", L"SNSPC------E---", L"SNGPUCI----E---", 1.0},
        EchelonStretchCase{"UnknownSpace", L"SUPPS------E---", L"SUGPUCI----E---", 1.0},
        EchelonStretchCase{"HostileSignalsIntelligenceGround", L"IHGPSCC----E---", L"SHGPUCI----E---", 1.0}),
    [](const ::testing::TestParamInfo<EchelonStretchCase>& info) { return std::string(info.param.label); });

// The unstretched heights themselves: a company's bar, authored from 0.05 to 0.3 above a ground frame's top
// (friend 0.5, hostile 0.72), is stored for a friend from 0.525 to 0.65 so that -0.5 + 2 * 0.65 = 0.8.
TEST_F(FEGraphicBuildTest, EchelonOverAGroundUnitStandsAboveItsFrame) {
  for (auto [symbolId, top] : {std::pair{L"SFGPUCI----E---", 0.8}, {L"SHGPUCI----E---", 0.72 + 0.3}}) {
    SCOPED_TRACE(platform::NarrowUtf8(symbolId));
    IFEGraphicPtr graphic = Make(symbolId, 0, 0);
    Refresh(graphic, display);
    EXPECT_NEAR(top, BoundsOn(graphic, display)[3], 1e-6);
  }
}

// The components follow the bound element's identifier at every build.
TEST_F(FEGraphicBuildTest, ComponentsAreReattachedFromTheElementsIdentifier) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  IForceElementPtr element = Element(L"SHGPUCI--------", 5, 5);
  graphic->putref_ForceElement(element);
  Refresh(graphic, display);
  ExpectBox({4.28, 4.28, 5.72, 5.72}, FrameOf(graphic));  // the element's location and affiliation

  element->put_MessageString(CComBSTR(L"SNGPUCI--------"));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  Refresh(graphic, display);
  ExpectBox({4.4, 4.4, 5.6, 5.6}, FrameOf(graphic));
  CComBSTR symbolId;
  graphic->get_SymbolID(&symbolId);
  EXPECT_EQ(L"SNGPUCI--------", symbolId.View());

  element->put_MessageString(CComBSTR(L"SHGP"));  // too short: the components stay
  Refresh(graphic, display);
  ExpectBox({4.4, 4.4, 5.6, 5.6}, FrameOf(graphic));
}

// A feature gives the location and its object identifier; its graphic keeps the components it was made with.
TEST_F(FEGraphicBuildTest, FeatureGivesTheLocation) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  IFeatureGraphicPtr featureGraphic(graphic);
  ICachedGraphicPtr(graphic)->put_IsDirty(VARIANT_FALSE);
  EXPECT_EQ(S_OK, featureGraphic->putref_Feature(ShapedFeature::Make(Point(7, 8), 42, {})));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  LONG oid = 0;
  featureGraphic->get_OID(&oid);
  EXPECT_EQ(42, oid);
  Refresh(graphic, display);
  ExpectBox({6.25, 7.5, 7.75, 8.5}, FrameOf(graphic));
  EXPECT_EQ(S_OK, featureGraphic->putref_Feature(nullptr));
  featureGraphic->get_OID(&oid);
  EXPECT_EQ(42, oid);
}

TEST_F(FEGraphicBuildTest, RefreshNeedsLocationStyleFactoryAndDisplay) {
  IFEGraphicPtr unplaced = Make(L"SFGPUCI--------", 0, 0);
  ICachedGraphicPtr(unplaced)->putref_Geometry(nullptr);
  EXPECT_EQ(S_OK, ICachedGraphicPtr(unplaced)->Refresh(display));
  EXPECT_EQ(VARIANT_TRUE, Dirty(unplaced));

  IFEGraphicPtr unstyled(Create<IFEGraphic>(CLSID_FEGraphic));
  IFEGraphicFactoryPtr factory = NewFactory();
  unstyled->putref_FEGraphicFactory(factory);
  ICachedGraphicPtr(unstyled)->putref_Geometry(Point(0, 0));
  EXPECT_EQ(S_OK, ICachedGraphicPtr(unstyled)->Refresh(display));
  EXPECT_EQ(VARIANT_TRUE, Dirty(unstyled));
  EXPECT_EQ(E_POINTER, ICachedGraphicPtr(unstyled)->Draw(display, nullptr));  // no style to draw with

  IFEGraphicPtr orphan(Create<IFEGraphic>(CLSID_FEGraphic));
  ICachedGraphicPtr(orphan)->putref_Geometry(Point(0, 0));
  ICachedGraphicPtr(orphan)->put_IsDirty(VARIANT_FALSE);
  EXPECT_EQ(E_POINTER, ICachedGraphicPtr(orphan)->Refresh(display));  // no factory
  EXPECT_EQ(VARIANT_TRUE, Dirty(orphan));

  EXPECT_EQ(E_POINTER, ICachedGraphicPtr(Make(L"SFGPUCI--------", 0, 0))->Refresh(nullptr));
}

// A built graphic follows a new location, size and angle by transforming what it built.
TEST_F(FEGraphicBuildTest, BuiltGraphicsFollowLocationSizeAndAngle) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  ICachedGraphicPtr cached(graphic);
  Refresh(graphic, display);

  IPointPtr same = Point(0, 0);
  EXPECT_EQ(S_OK, cached->putref_Geometry(same));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
  EXPECT_EQ(S_OK, cached->putref_Geometry(Point(2, 1)));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
  ExpectBox({1.25, 0.5, 2.75, 1.5}, FrameOf(graphic));

  EXPECT_EQ(S_OK, cached->put_Size(2));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
  ExpectBox({0.5, 0, 3.5, 2}, FrameOf(graphic));
  double size = 0;
  cached->get_Size(&size);
  EXPECT_EQ(2.0, size);

  // 0.5 and then 0.2: the frame stands turned by 0.2 from its unturned shape, half sides 1.5 and 1.
  cached->put_Angle(0.5);
  cached->put_Angle(0.2);
  const double halfWidth = 1.5 * std::cos(0.2) + 1.0 * std::sin(0.2);
  const double halfHeight = 1.5 * std::sin(0.2) + 1.0 * std::cos(0.2);
  ExpectBox({2 - halfWidth, 1 - halfHeight, 2 + halfWidth, 1 + halfHeight}, FrameOf(graphic), 1e-9);
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));

  // A polygon is no location: the location goes, the built frame stays.
  EXPECT_EQ(S_OK, cached->putref_Geometry(IGeometryPtr(Create<IPolygon>(CLSID_Polygon))));
  IGeometryPtr location;
  cached->get_Geometry(&location);
  EXPECT_FALSE(location);

  IFEGraphicPtr unsized = Make(L"SFGPUCI--------", 0, 0, 0);
  cached = unsized;
  cached->put_IsDirty(VARIANT_FALSE);
  cached->put_Size(3);
  EXPECT_EQ(VARIANT_TRUE, Dirty(unsized));  // from size 0 there is nothing to scale
}

}  // namespace
}  // namespace graphictest
