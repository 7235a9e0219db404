// The second-set fire-support points sized in metres on a WGS 1984 map about the equator, where 111132.875 m
// are one degree: the circular areas and zones (outline, hatching, labels), the circular airspace coordination
// area, the rectangular target (floor, attitude, name), the range fans and the range sector (rings, labels,
// arrow, limits), ranges and limits that are no numbers left out and told, sizes that are none refusing the
// graphic with the reason, and sizes true to the metres at two map scales.
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

using c2generaltest::Part;

constexpr double kMetresPerDegree = 111132.875;
constexpr double kZoneS = 2;
constexpr double kZoneT = 1;

std::wstring Metres(double degrees) { return std::to_wstring(degrees * kMetresPerDegree); }

class FSPointsChange1MetricTest : public C2GMTest {
 protected:
  void SetUp() override {
    C2GMTest::SetUp();
    renderer = Renderer(CLSID_FSPointsChange1);
    IDisplayTransformationPtr(screen->Transformation())->putref_SpatialReference(RendererHelper::WGS84());
  }
  static std::wstring Id(const wchar_t* code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"F" + status + code + L"----X";
  }
  IGeometryPtr Origin() {
    IPointPtr origin = Point(0, 0);
    origin->putref_SpatialReference(RendererHelper::WGS84());
    return IGeometryPtr(origin);
  }
  // The graphic at the origin, or at the place given.
  Built At(const wchar_t* code, Attributes attributes = {}, double direction = 0, wchar_t status = L'P',
           IGeometry* place = nullptr) {
    ITacticalElementPtr element = Element(Id(code, status), place ? IGeometryPtr(place) : Origin(), attributes);
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"Direction"), CComVariant(direction));
    Built built = Build(renderer, element, kZoneS, kZoneT, true);
    EXPECT_EQ(S_OK, built.result);
    return built;
  }
  // The graphic of texts as a user's fields hold them, the direction among them (a text or a number).
  Built Try(const wchar_t* code, const std::vector<std::pair<const wchar_t*, CComVariant>>& values) {
    ITacticalElementPtr element = Element(Id(code), Origin(), {});
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    for (const auto& [key, value] : values) properties->SetProperty(CComBSTR(key), value);
    return Build(renderer, element, kZoneS, kZoneT, true);
  }
  // The engagement arrow at geometries `shaft` and the one after it: the shaft to 1.2 times the reach along the
  // angle (degrees counter-clockwise from east), and the filled head tipped at 1.3 times the reach whose barbs
  // stand 0.2 times the reach back from the tip, 15 degrees to either side of the shaft.
  void ExpectEngagementArrow(const Built& built, int shaft, double degrees, double reach) {
    const double a = degrees * kHalfTurn / 180;
    ExpectParts({{{0, 0}, {1.2 * reach * std::cos(a), 1.2 * reach * std::sin(a)}}}, built.set.Geometry(shaft), 1e-9);
    const Part head = VerticesOf(built.set.Geometry(shaft + 1));
    ASSERT_LE(3u, head.size());
    const double tipX = 1.3 * reach * std::cos(a), tipY = 1.3 * reach * std::sin(a);
    EXPECT_NEAR(tipX, head[1].x, 1e-9);
    EXPECT_NEAR(tipY, head[1].y, 1e-9);
    for (auto [index, side] : {std::pair{0, 1.0}, {2, -1.0}}) {
      const double back = a + kHalfTurn + side * kHalfTurn / 12;
      EXPECT_NEAR(tipX + 0.2 * reach * std::cos(back), head[index].x, 1e-9) << "barb " << index;
      EXPECT_NEAR(tipY + 0.2 * reach * std::sin(back), head[index].y, 1e-9) << "barb " << index;
    }
    EXPECT_EQ(vexoSFSSolid, FillStyleOf(built.set.Symbol(shaft + 1)));
  }
  ICacheRendererPtr renderer;
};

struct CircleCase {
  const wchar_t* code;
  const wchar_t* text;
  const wchar_t* topText;
  bool dtgLeft;
  bool hatched;
};

const CircleCase kCircles[] = {
    {L"ATC---", L"", L"", true, false},           {L"ACSC--", L"FSA", L"", true, false},
    {L"ACFC--", L"FFA", L"", false, false},       {L"ACNC--", L"NFA", L"", false, true},
    {L"ACRC--", L"RFA", L"", false, false},       {L"AZIC--", L"ATI ZONE", L"", true, false},
    {L"AZXC--", L"CFF ZONE", L"", true, false},   {L"AZSC--", L"ZONE", L"SENSOR", true, false},
    {L"AZCC--", L"ZONE", L"CENSOR", true, false}, {L"AZDC--", L"DA", L"", true, false},
    {L"AZFC--", L"CF ZONE", L"", true, false},    {L"AZZC--", L"ZOR", L"", true, false},
    {L"AZBC--", L"TBA", L"", true, false},        {L"AZVC--", L"TVAR", L"", true, false},
};

class FSPointsChange1CircleTest : public FSPointsChange1MetricTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(FSPointsChange1CircleTest, ACircleOfItsRadiusWithItsLabels) {
  const CircleCase& circle = GetParam();
  const double R = 10;
  const Built built =
      At(circle.code, {{L"Name", L"N1"}, {L"DTG", L"D1"}, {L"DTG1", L"D2"}}, R * kMetresPerDegree);
  ASSERT_LE(1, built.set.GeometryCount());
  vexoGeometryType type = vexoGeometryNull;
  built.set.Geometry(0)->get_GeometryType(&type);
  EXPECT_EQ(vexoGeometryPolygon, type);
  ExpectBox({-R, -R, R, R}, EnvelopeOf(built.set.Geometry(0)), 1e-6);
  EXPECT_EQ(circle.hatched ? vexoSFSBackwardDiagonal : vexoSFSHollow, FillStyleOf(built.set.Symbol(0)));
  const bool labelled = *circle.text != 0;
  ExpectLabel(built.texts, L"N1", 0, labelled ? -kZoneT : -0.5 * kZoneT, kZoneT, quolTextJustifyCenter);
  if (circle.dtgLeft) {
    ExpectLabel(built.texts, L"D1", -R, 0.5 * kZoneT, kZoneT, quolTextJustifyRight);
    ExpectLabel(built.texts, L"D2", -R, -0.5 * kZoneT, kZoneT, quolTextJustifyRight);
  } else {
    ExpectLabel(built.texts, L"D1-", 0, -2 * kZoneT, kZoneT, quolTextJustifyRight);
    ExpectLabel(built.texts, L"D2", 0, -2 * kZoneT, kZoneT, quolTextJustifyLeft);
  }
  if (labelled) ExpectLabel(built.texts, circle.text, 0, 0.5 * kZoneS, kZoneS, quolTextJustifyCenter);
  if (*circle.topText) ExpectLabel(built.texts, circle.topText, 0, 1.5 * kZoneS, kZoneS, quolTextJustifyCenter);
  EXPECT_EQ(3u + (labelled ? 1 : 0) + (*circle.topText ? 1 : 0), built.texts.size());
  EXPECT_FALSE(Dashed(built.set, 0));
  EXPECT_TRUE(Dashed(At(circle.code, {}, R * kMetresPerDegree, L'A').set, 0));
}

INSTANTIATE_TEST_SUITE_P(Circles, FSPointsChange1CircleTest, ::testing::ValuesIn(kCircles),
                         [](const ::testing::TestParamInfo<CircleCase>& info) {
                           std::wstring code(info.param.code);
                           std::erase(code, L'-');
                           return std::string(code.begin(), code.end());
                         });

TEST_F(FSPointsChange1MetricTest, TheCircularAirspaceCoordinationArea) {
  const double R = 10;
  const Built built = At(L"ACAC--",
                         {{L"Name", L"N1"},
                          {L"Info", L"100"},
                          {L"Info1", L"900"},
                          {L"Info2", L"G1"},
                          {L"DTG", L"D1"},
                          {L"DTG1", L"D2"}},
                         R * kMetresPerDegree);
  ASSERT_EQ(1, built.set.GeometryCount());
  ExpectBox({-R, -R, R, R}, EnvelopeOf(built.set.Geometry(0)), 1e-6);
  EXPECT_TRUE(ILineSymbolPtr(built.set.Symbol(0)));
  const double x = R * std::cos(0.75 * kHalfTurn), c = R * std::sin(0.75 * kHalfTurn) - kZoneS;
  ExpectLabel(built.texts, L"ACA", x, c, kZoneS, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"N1", x, c - kZoneT, kZoneT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"MIN ALT: 100", x, c - 2 * kZoneT, kZoneT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"MAX ALT: 900", x, c - 3 * kZoneT, kZoneT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"Grids: G1", x, c - 4 * kZoneT, kZoneT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"EFF: ", x, c - 5 * kZoneT, kZoneT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"D1 -", x + 2.5 * kZoneT, c - 5 * kZoneT, kZoneT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"D2", x + 2.5 * kZoneT, c - 6 * kZoneT, kZoneT, quolTextJustifyLeft);
  EXPECT_EQ(8u, built.texts.size());
  // Without texts only "ACA"; one date-time group alone writes no effective time.
  EXPECT_EQ(1u, At(L"ACAC--", {}, R * kMetresPerDegree).texts.size());
  EXPECT_EQ(1u, At(L"ACAC--", {{L"DTG", L"D1"}}, R * kMetresPerDegree).texts.size());
}

struct RectangleCase {
  const char* label;
  const wchar_t* width;
  const wchar_t* height;
  double mils;
  double w, h;  // the sides in metres
  double turn;  // clockwise, radians
};

const RectangleCase kRectangles[] = {
    {"Level", L"400", L"300", 0, 400, 300, 0},
    {"WidthBelowTheFloor", L"50", L"300", 0, 200, 300, 0},
    {"EmptySidesStandForTheFloor", L"", L"", 0, 200, 200, 0},
    {"QuarterTurn", L"400", L"300", 500 * kHalfTurn, 400, 300, kHalfTurn / 2},
};

class FSPointsChange1RectangleTest : public FSPointsChange1MetricTest,
                                     public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(FSPointsChange1RectangleTest, TheOutlineAndTheNameTurnTogether) {
  const RectangleCase& r = GetParam();
  const Built built = At(L"ATR---", {{L"Name", L"N1"}, {L"Info", r.width}, {L"Info1", r.height}}, r.mils);
  ASSERT_EQ(1, built.set.GeometryCount());
  const double w = r.w / kMetresPerDegree, h = r.h / kMetresPerDegree;
  // Turned clockwise by the attitude: (x, y) goes to (x cos t + y sin t, -x sin t + y cos t).
  auto turn = [&](double x, double y) {
    return c2generaltest::XY{x * std::cos(r.turn) + y * std::sin(r.turn), -x * std::sin(r.turn) + y * std::cos(r.turn)};
  };
  ExpectParts({{turn(-w / 2, h / 2), turn(w / 2, h / 2), turn(w / 2, -h / 2), turn(-w / 2, -h / 2), turn(-w / 2, h / 2)}},
              built.set.Geometry(0), 1e-9);
  const c2generaltest::XY name = turn(0, -0.5 * kZoneT);
  ExpectLabel(built.texts, L"N1", name.x, name.y, kZoneT, quolTextJustifyCenter, -r.turn);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, FSPointsChange1RectangleTest, ::testing::ValuesIn(kRectangles),
                         [](const ::testing::TestParamInfo<RectangleCase>& info) {
                           return std::string(info.param.label);
                         });

// Sizes in metres on a display without a spatial reference, whose coordinates are taken as longitudes and
// latitudes on the ground (the globe's 3D pass), are as long every way on the ground: at 60 N a circle spans
// half as much latitude as longitude, and so do a rectangular target's sides, a range fan's rings and arrow and
// a range sector's arcs, their labels set off by as much. On a map in longitude and latitude (WGS 1984) they
// keep the parallel's scale both ways, as that map is drawn (and told). Before, the display without one drew
// them as that map does: a circle reaching twice as far north and south as on the ground.
TEST_F(FSPointsChange1MetricTest, SizesInMetresAreTrueOnTheGroundOfADisplayWithoutASpatialReference) {
  constexpr double kX = 10, kY = 60;
  // A length that spans 0.01 degrees of longitude at 60 N, and its share north-south.
  const double R = 0.01, metres = R * kMetresPerDegree * std::cos(kY * kHalfTurn / 180);
  const std::wstring length = std::to_wstring(metres);
  for (const bool geographic : {true, false}) {
    SCOPED_TRACE(geographic ? "a map in longitude and latitude" : "a display without a spatial reference");
    const double share = geographic ? 1 : std::cos(kY * kHalfTurn / 180);
    IDisplayTransformationPtr(screen->Transformation())
        ->putref_SpatialReference(geographic ? RendererHelper::WGS84() : nullptr);
    IPointPtr place = Point(kX, kY);
    if (geographic) place->putref_SpatialReference(RendererHelper::WGS84());
    auto build = [&](const wchar_t* code, Attributes attributes, double direction) {
      return At(code, attributes, direction, L'P', IGeometryPtr(place));
    };
    const Built circle = build(L"ACSC--", {}, metres);
    ASSERT_LE(1, circle.set.GeometryCount());
    ExpectBox({kX - R, kY - share * R, kX + R, kY + share * R}, EnvelopeOf(circle.set.Geometry(0)), 1e-9);
    const Built target = build(L"ATR---", {{L"Name", L"N1"}, {L"Info", L"400"}, {L"Info1", L"300"}}, 0);
    ASSERT_EQ(1, target.set.GeometryCount());
    const double w = 200 / metres * R, h = 150 / metres * R;
    ExpectBox({kX - w, kY - share * h, kX + w, kY + share * h}, EnvelopeOf(target.set.Geometry(0)), 1e-9);
    ExpectLabel(target.texts, L"N1", kX, kY - share * 0.5 * kZoneT, kZoneT, quolTextJustifyCenter);
    const Built fan = build(L"AXC---", {{L"Info", length.c_str()}}, 0);
    ASSERT_EQ(3, fan.set.GeometryCount());
    ExpectBox({kX - R, kY - share * R, kX + R, kY + share * R}, EnvelopeOf(fan.set.Geometry(0)), 1e-9);
    ExpectLabel(fan.texts, L"MIN RG", kX, kY - share * R - kZoneT, kZoneT, quolTextJustifyCenter);
    ExpectParts({{{kX, kY}, {kX, kY + share * 1.2 * R}}}, fan.set.Geometry(1), 1e-9);
    const Built sector = build(L"AXS---", {{L"Info", L"90"}, {L"Info1", L"90"}, {L"Info2", length.c_str()},
                                           {L"Location", std::to_wstring(2 * metres).c_str()}},
                               0);
    ASSERT_EQ(8, sector.set.GeometryCount());
    ExpectBox({kX - 2 * R, kY, kX + 2 * R, kY + share * 2 * R}, EnvelopeOf(sector.set.Geometry(3)), 1e-9);
  }
}

struct DirectionCase {
  const char* label;
  double direction;
  double degrees;  // counter-clockwise from east
};

const DirectionCase kDirections[] = {
    {"North", 0, 90}, {"East", 90, 0}, {"EastAgain", 450, 0}, {"West", -90, 180}, {"Azimuth140", 500, -50},
};

class FSPointsChange1FanTest : public FSPointsChange1MetricTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(FSPointsChange1FanTest, RingsInTheirOrderLabelsBelowAndTheArrowAlongTheDirection) {
  const DirectionCase& d = GetParam();
  const Built built = At(L"AXC---", {{L"Info", Metres(1).c_str()}, {L"Info1", Metres(3).c_str()},
                                     {L"Info2", Metres(2).c_str()}},
                         d.direction);
  ASSERT_EQ(5, built.set.GeometryCount());
  for (auto [index, radius] : {std::pair{0, 1.0}, {1, 3.0}, {2, 2.0}})
    ExpectBox({-radius, -radius, radius, radius}, EnvelopeOf(built.set.Geometry(index)), 1e-6);
  ExpectLabel(built.texts, L"MIN RG", 0, -1 - kZoneT, kZoneT, quolTextJustifyCenter);
  ExpectLabel(built.texts, L"MIN RG (1)", 0, -3 - kZoneT, kZoneT, quolTextJustifyCenter);
  ExpectLabel(built.texts, L"MIN RG (2)", 0, -2 - kZoneT, kZoneT, quolTextJustifyCenter);
  EXPECT_EQ(3u, CountOf(built.texts, L"Ht"));
  ExpectEngagementArrow(built, 3, d.degrees, 3);
}

INSTANTIATE_TEST_SUITE_P(Directions, FSPointsChange1FanTest, ::testing::ValuesIn(kDirections),
                         [](const ::testing::TestParamInfo<DirectionCase>& info) {
                           return std::string(info.param.label);
                         });

// A range that is no number as numbers are read (a unit or thousands separator with it, hexadecimal, NaN,
// infinite) or below 0 leaves out its circle and labels, and the build tells what it left out; so does a
// direction that is empty or no number, for the arrow. An empty range is a fan of fewer rings, drawn whole.
TEST_F(FSPointsChange1MetricTest, ARangeThatIsNoNumberIsLeftOutAndTold) {
  const std::wstring one = Metres(1), two = Metres(2);
  const std::wstring notANumber = L"The second range in metres (Info1) is not a number; its circle is left out.";
  const std::pair<const wchar_t*, std::wstring> ranges[] = {
      {L"far", notANumber},
      {L"22000m", notANumber},
      {L"22,000", notANumber},
      {L"0x55F0", notANumber},
      {L"NaN", notANumber},
      {L"inf", notANumber},
      {L"", L""},
      {L"-22000", L"The second range in metres (Info1) is below 0; its circle is left out."},
  };
  for (const auto& [range, told] : ranges) {
    SCOPED_TRACE(std::string(range, range + std::wcslen(range)));
    const Built built = Try(L"AXC---", {{L"Info", one.c_str()}, {L"Info1", range}, {L"Info2", two.c_str()},
                                        {L"Direction", CComVariant(90.0)}});
    EXPECT_EQ(S_OK, built.result);
    ASSERT_EQ(4, built.set.GeometryCount());
    EXPECT_EQ(0u, CountOf(built.texts, L"MIN RG (1)"));
    EXPECT_EQ(2u, CountOf(built.texts, L"Ht"));
    // The arrow follows the largest range given.
    ExpectParts({{{0, 0}, {2.4, 0}}}, built.set.Geometry(2), 1e-9);
    EXPECT_EQ(!told.empty(), built.inPart);
    EXPECT_EQ(told, built.reason);
  }
  // The circles without the arrow, whether the direction is no number, empty or missing.
  const std::pair<std::vector<std::pair<const wchar_t*, CComVariant>>, std::wstring> aimless[] = {
      {{{L"Direction", L"east"}}, L"The direction of engagement (Direction) is not a number; the arrow is left out."},
      {{{L"Direction", L""}}, L"The direction of engagement (Direction) is empty; the arrow is left out."},
      {{{L"Direction", CComVariant()}}, L"The direction of engagement (Direction) is empty; the arrow is left out."},
      {{}, L"The direction of engagement (Direction) is empty; the arrow is left out."},
  };
  for (const auto& [direction, told] : aimless) {
    std::vector<std::pair<const wchar_t*, CComVariant>> values = {
        {L"Info", one.c_str()}, {L"Info1", two.c_str()}, {L"Info2", two.c_str()}};
    values.insert(values.end(), direction.begin(), direction.end());
    const Built built = Try(L"AXC---", values);
    EXPECT_EQ(3, built.set.GeometryCount());
    EXPECT_TRUE(built.inPart);
    EXPECT_EQ(told, built.reason);
  }
  // One or two rings with the others empty are drawn whole, the arrow along the largest: nothing is told,
  // whatever a lookup of the empty ranges leaves on the thread.
  for (const auto& [first, second] : {std::pair{one, std::wstring()}, {std::wstring(), two}}) {
    const Built built = Try(L"AXC---", {{L"Info", first.c_str()}, {L"Info1", second.c_str()},
                                        {L"Direction", CComVariant(90.0)}});
    ASSERT_EQ(3, built.set.GeometryCount());
    EXPECT_EQ(1u, CountOf(built.texts, L"Ht"));
    ExpectEngagementArrow(built, 1, 0, first.empty() ? 2 : 1);
    EXPECT_FALSE(built.inPart) << std::string(built.reason.begin(), built.reason.end());
  }
}

// An azimuth of engagement too large for its fraction (1e19 degrees, 280 degrees past whole turns) still draws
// the fan along its direction: the sector's arcs span their limits about it, the arrow between them.
TEST_F(FSPointsChange1MetricTest, AHugeDirectionOfEngagementIsTakenLessItsWholeTurns) {
  const Built sector = At(L"AXS---", {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", Metres(1).c_str()},
                                      {L"Location", Metres(3).c_str()}},
                          1e19);
  ASSERT_EQ(8, sector.set.GeometryCount());
  ExpectEngagementArrow(sector, 0, 450 - 280, 3);
  EXPECT_NEAR(kHalfTurn / 3, LengthOf(sector.set.Geometry(2)), 1e-9);
  EXPECT_NEAR(kHalfTurn, LengthOf(sector.set.Geometry(3)), 1e-9);
  EXPECT_FALSE(sector.inPart);
  const Built fan = At(L"AXC---", {{L"Info", Metres(1).c_str()}, {L"Info1", Metres(2).c_str()}}, 1e19);
  ASSERT_EQ(4, fan.set.GeometryCount());
  ExpectEngagementArrow(fan, 2, 450 - 280, 2);
}

// A size that is empty, no number as numbers are read or not above 0, a length too long to measure, a fan
// without any range, a sector whose direction is no number and a rectangular target whose side or attitude is
// no number refuse the graphic with the reason: nothing is drawn, and the caller is told why.
TEST_F(FSPointsChange1MetricTest, SizesThatAreNoneRefuseTheGraphicWithTheReason) {
  const std::wstring one = Metres(1), two = Metres(2);
  const std::wstring noRadius = L"The radius in metres (Direction) is not a number.";
  struct Case {
    const wchar_t* code;
    std::vector<std::pair<const wchar_t*, CComVariant>> values;
    std::wstring told;
  };
  const Case cases[] = {
      {L"ATC---", {{L"Direction", L""}}, L"The radius in metres (Direction) is empty."},
      {L"ATC---", {}, L"The radius in metres (Direction) is empty."},
      {L"ACSC--", {{L"Direction", L"abc"}}, noRadius},
      {L"ACSC--", {{L"Direction", L"1500 m"}}, noRadius},
      {L"ACSC--", {{L"Direction", L"1,500"}}, noRadius},
      {L"ACSC--", {{L"Direction", L"0x5DC"}}, noRadius},
      {L"AZIC--", {{L"Direction", L"NaN"}}, noRadius},
      {L"AZIC--", {{L"Direction", CComVariant(std::numeric_limits<double>::infinity())}}, noRadius},
      {L"ACFC--", {{L"Direction", CComVariant(0.0)}}, L"The radius in metres (Direction) is not above 0."},
      {L"ACFC--", {{L"Direction", L"-1500"}}, L"The radius in metres (Direction) is not above 0."},
      {L"ACFC--", {{L"Direction", CComVariant(1e300)}},
       L"The length reaches more than half way round the earth."},
      {L"ACAC--", {{L"Direction", L""}}, L"The radius in metres (Direction) is empty."},
      {L"ACPC--", {{L"Direction", L"wide"}}, noRadius},
      {L"ATR---", {{L"Info", L"wide"}}, L"The width in metres (Info) is not a number."},
      {L"ATR---", {{L"Info1", L"300 m"}}, L"The height in metres (Info1) is not a number."},
      {L"ATR---", {{L"Direction", L"north"}}, L"The attitude in mils (Direction) is not a number."},
      {L"AXC---", {}, L"The range fan has no range in metres of 0 or more (Info, Info1, Info2)."},
      {L"AXC---", {{L"Info", L"-5"}, {L"Info1", L"x"}, {L"Info2", L""}},
       L"The range fan has no range in metres of 0 or more (Info, Info1, Info2)."},
      {L"AXS---", {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Direction", CComVariant(45.0)}},
       L"The range sector has no range in metres of 0 or more (Info2, Location)."},
      {L"AXS---",
       {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", one.c_str()}, {L"Location", two.c_str()},
        {L"Direction", L"NaN"}},
       L"The direction of engagement (Direction) is not a number."},
      {L"AXS---", {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", one.c_str()}, {L"Location", two.c_str()}},
       L"The direction of engagement (Direction) is empty."},
      {L"AXS---",
       {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", one.c_str()}, {L"Location", two.c_str()},
        {L"Direction", CComVariant()}},
       L"The direction of engagement (Direction) is empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.told.begin(), c.told.end()));
    const Built built = Try(c.code, c.values);
    EXPECT_EQ(E_INVALIDARG, built.result);
    EXPECT_FALSE(built.graphic);
    EXPECT_FALSE(built.inPart);
    EXPECT_EQ(c.told, built.reason);
  }
}

TEST_F(FSPointsChange1MetricTest, TheRangeSector) {
  const Built built = At(L"AXS---", {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", Metres(1).c_str()},
                                     {L"Location", Metres(3).c_str()}},
                         0);
  ASSERT_EQ(8, built.set.GeometryCount());
  const double s = 0.5, c = std::sqrt(3) / 2;
  // Shaft and head to the north, the arcs from azimuth 330 to 30.
  ExpectEngagementArrow(built, 0, 90, 3);
  const Part inner = VerticesOf(built.set.Geometry(2)), outer = VerticesOf(built.set.Geometry(3));
  EXPECT_NEAR(-s, inner.front().x, 1e-9);
  EXPECT_NEAR(c, inner.front().y, 1e-9);
  EXPECT_NEAR(s, inner.back().x, 1e-9);
  EXPECT_NEAR(3 * c, outer.back().y, 1e-9);
  ExpectParts({{{-s, c}, {-3 * s, 3 * c}}}, built.set.Geometry(4), 1e-9);
  ExpectParts({{{s, c}, {3 * s, 3 * c}}}, built.set.Geometry(5), 1e-9);
  ExpectParts({{{-s, c}, {0, 0}}}, built.set.Geometry(6), 1e-9);
  ExpectParts({{{s, c}, {0, 0}}}, built.set.Geometry(7), 1e-9);
  EXPECT_FALSE(Dashed(built.set, 5));
  EXPECT_TRUE(Dashed(built.set, 6));
  EXPECT_TRUE(Dashed(built.set, 7));
  ExpectLabel(built.texts, L"LEFT LIMIT", -s / 2, c / 2, kZoneT, quolTextJustifyRight);
  ExpectLabel(built.texts, L"RIGHT LIMIT", s / 2, c / 2, kZoneT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"MIN RG", 0, 1, kZoneT, quolTextJustifyLeft, 0);
  ExpectLabel(built.texts, L"MAX RG & Ht", 0, 3, kZoneT, quolTextJustifyLeft, 0);
  // Towards the east the range texts run south.
  const Built east = At(L"AXS---", {{L"Info", L"10"}, {L"Info1", L"50"}, {L"Info2", Metres(1).c_str()},
                                    {L"Location", Metres(3).c_str()}},
                        90);
  ExpectLabel(east.texts, L"MIN RG", 1, 0, kZoneT, quolTextJustifyLeft, -kHalfTurn / 2);
}

TEST_F(FSPointsChange1MetricTest, SectorLimitsOutsideAFullTurnAreBoundedAndTextsThatAreNoNumbersLeftOut) {
  auto innerLength = [&](const wchar_t* left, const wchar_t* right) {
    const Built built = At(L"AXS---", {{L"Info", left}, {L"Info1", right}, {L"Info2", Metres(1).c_str()},
                                       {L"Location", Metres(3).c_str()}},
                           0);
    EXPECT_EQ(8, built.set.GeometryCount());
    return built.set.GeometryCount() > 2 ? LengthOf(built.set.Geometry(2)) : -1.0;
  };
  EXPECT_NEAR(0, innerLength(L"-20", L"10"), 1e-9);
  EXPECT_NEAR(2 * kHalfTurn, innerLength(L"200", L"200"), 1e-9);
  EXPECT_NEAR(kHalfTurn / 3, innerLength(L"10", L"50"), 1e-9);
  // Without both limits only the arrow; without the minimum range no inner arc and no band: told.
  const Built limitless = At(L"AXS---", {{L"Info", L"left"}, {L"Info1", L"30"}, {L"Info2", Metres(1).c_str()},
                                         {L"Location", Metres(3).c_str()}});
  EXPECT_EQ(2, limitless.set.GeometryCount());
  EXPECT_TRUE(limitless.inPart);
  EXPECT_EQ(L"The left limit in degrees (Info) is not a number; the sector's arcs and sides are left out.",
            limitless.reason);
  const Built rightless = At(L"AXS---", {{L"Info", L"30"}, {L"Info2", Metres(1).c_str()},
                                         {L"Location", Metres(3).c_str()}});
  EXPECT_EQ(2, rightless.set.GeometryCount());
  EXPECT_EQ(L"The right limit in degrees (Info1) is empty; the sector's arcs and sides are left out.",
            rightless.reason);
  for (const wchar_t* minimum : {L"", L"-1", L"near"}) {
    const Built outer = At(L"AXS---", {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", minimum},
                                       {L"Location", Metres(3).c_str()}});
    EXPECT_EQ(3, outer.set.GeometryCount());
    EXPECT_TRUE(outer.inPart);
    EXPECT_EQ(0u, outer.reason.find(L"The minimum range in metres (Info2) is ")) << minimum;
    EXPECT_NE(std::wstring::npos, outer.reason.find(L"; its arc and the sector's sides are left out."));
  }
  const Built inner = At(L"AXS---", {{L"Info", L"30"}, {L"Info1", L"30"}, {L"Info2", Metres(1).c_str()}});
  EXPECT_EQ(3, inner.set.GeometryCount());
  EXPECT_EQ(L"The maximum range in metres (Location) is empty; its arc and the sector's sides are left out.",
            inner.reason);
}

TEST_F(FSPointsChange1MetricTest, ThePositionAreaForArtilleryCircle) {
  const Built built = At(L"ACPC--", {}, 10 * kMetresPerDegree);
  EXPECT_EQ(4, built.set.GeometryCount());
  // Broken at the four compass points, where "PAA" stands lowered by 0.4 S.
  ASSERT_EQ(4u, CountOf(built.texts, L"PAA"));
  const double lowered = 0.4 * kZoneS;
  for (auto [x, y] : {std::pair{-10.0, -lowered}, {0.0, 10 - lowered}, {10.0, -lowered}, {0.0, -10 - lowered}}) {
    bool found = false;
    for (const PlacedText& placed : built.texts)
      found |= std::abs(placed.x - x) < 1e-6 && std::abs(placed.y - y) < 1e-6 && placed.height == kZoneS;
    EXPECT_TRUE(found) << x << " " << y;
  }
}

TEST_F(FSPointsChange1MetricTest, CirclesKeepTheirGroundSizeAtEveryScale) {
  // The same zone on two maps, one showing four times the ground of the other: its outline covers a quarter
  // of the pixels across.
  ITacticalElementPtr zone = Element(Id(L"ACSC--"), Origin(), {});
  IPropertySetPtr properties;
  zone->get_PropertySet(&properties);
  properties->SetProperty(CComBSTR(L"Direction"), CComVariant(20 * kMetresPerDegree));
  const Built near = Build(renderer, zone, 2, 1, false, true);
  Picture(near, -25, -25, 25, 25, "fspoints2-fsa-near", 200);
  EXPECT_TRUE(AnyNear({19, -1, 21, 1}, kFriendColour));
  EXPECT_FALSE(AnyNear({22, -1, 25, 1}, kFriendColour, 20));
  const Built far = Build(renderer, zone, 2, 1, false, true);
  Picture(far, -100, -100, 100, 100, "fspoints2-fsa-far", 200);
  EXPECT_TRUE(AnyNear({18, -2, 22, 2}, kFriendColour));
  EXPECT_FALSE(AnyNear({30, -3, 60, 3}, kFriendColour, 20));
}

}  // namespace
}  // namespace c2gmtest
