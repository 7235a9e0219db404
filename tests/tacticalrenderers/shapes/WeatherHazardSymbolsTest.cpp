// The storm, fog, obscuration, icing, turbulence and state-of-ground weather symbols: what each code
// appends (pieces, parts, vertices, colours) against hand-computed geometry, codes a routine does not know,
// and a thunderstorm and a freezing fog by pixels.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// Calls one RendererHelper routine per symbol and compares the pieces it appends with literal
// coordinates, vertex counts and colours. The routines append to the geometry and symbol arrays
// they are given, so a new ShapeSet is taken for each call and index 0 is that symbol's first
// piece. Most symbols stand at the origin with size 1, which makes the expected coordinates
// fractions of the size; sizes 2, 4 and 10 and the point (10, 20) show the scaling and shifting.
// The parameterised fog suite takes its bars from a table, the other tests loop over local ones,
// and the last test draws a symbol and samples pixels.
constexpr LONG kHazardRed = RGB(255, 0, 0), kHazardBrown = RGB(173, 105, 74), kHazardIcing = RGB(128, 96, 16),
               kHazardBlue = RGB(0, 0, 255), kHazardYellow = RGB(255, 255, 0);

class WeatherHazardTest : public ShapesTest {
 protected:
  // Gives a segment's first point as plain coordinates. The curve tests use it with EndOf to check
  // where arcs begin and join; it says nothing of how a segment bends between its ends, so those
  // tests need an envelope check for that.
  static XY StartOf(ISegment* segment) {
    IPointPtr point;
    segment->get_FromPoint(&point);
    return CoordsOf(point);
  }
  static XY EndOf(ISegment* segment) {
    IPointPtr point;
    segment->get_ToPoint(&point);
    return CoordsOf(point);
  }
};

// One fog code and the bars it should give, listed from the top row down and left before right
// within a row.
struct FogCase {
  const wchar_t* code;
  std::vector<Part> bars;
};

// GoogleTest finds this overload by the argument's type, so it must stay in the namespace of
// FogCase. A failing case is then shown by its code instead of by its raw contents.
void PrintTo(const FogCase& c, std::ostream* out) { *out << testing::PrintToString(std::wstring(c.code)); }

// Full bars run from -0.45 to 0.45. A broken row keeps the outer 0.3 at each end and leaves a gap
// from -0.15 to 0.15, so its two bars are separate parts.
const Part kFogTopLeft{{-0.45, 0.5}, {-0.15, 0.5}}, kFogTopRight{{0.15, 0.5}, {0.45, 0.5}},
    kFogTopFull{{-0.45, 0.5}, {0.45, 0.5}};
const Part kFogMidLeft{{-0.45, 0}, {-0.15, 0}}, kFogMidRight{{0.15, 0}, {0.45, 0}}, kFogMidFull{{-0.45, 0}, {0.45, 0}};
const Part kFogLowLeft{{-0.45, -0.5}, {-0.15, -0.5}}, kFogLowRight{{0.15, -0.5}, {0.45, -0.5}},
    kFogLowFull{{-0.45, -0.5}, {0.45, -0.5}};

// The rows close one after another: six half bars for WSFGPS, five parts once one row is full,
// four with two full rows and three with all full. WSBR-- has two rows at 0.25 above and below the
// point instead of three. The lower-case code matches nothing, so codes are case-sensitive here.
const FogCase kFogCases[] = {
    {L"WSFGPS", {kFogTopLeft, kFogTopRight, kFogMidLeft, kFogMidRight, kFogLowLeft, kFogLowRight}},
    {L"WSFGCS", {kFogTopLeft, kFogTopRight, kFogMidLeft, kFogMidRight, kFogLowFull}},
    {L"WSFGP-", {kFogTopLeft, kFogTopRight, kFogMidFull, kFogLowLeft, kFogLowRight}},
    {L"WSFGSV", {kFogTopLeft, kFogTopRight, kFogMidFull, kFogLowFull}},
    {L"WSFGSO", {kFogTopFull, kFogMidFull, kFogLowFull}},
    {L"WSBR--", {{{-0.45, 0.25}, {0.45, 0.25}}, {{-0.45, -0.25}, {0.45, -0.25}}}},
    {L"wsfgps", {}},
};

class FogBarsTest : public WeatherHazardTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogBarsTest, OneYellowPolylineOfTheCodesBars) {
  // The geometry count is 1 even for the unknown code: the routine still appends its yellow line,
  // with no parts in it. A caller can't take a count above zero as a sign that the code was known.
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructFog(PointAt(0, 0), CComBSTR(GetParam().code), set.geometries, set.symbols, nullptr, 1, 1);
  ASSERT_EQ(1, set.GeometryCount());
  ExpectParts(GetParam().bars, set.Geometry(0));
  EXPECT_EQ(kHazardYellow, ColorOf(set.Symbol(0)));
  EXPECT_EQ(4, WidthOf(set.Symbol(0)));
}

// With no name generator the cases are numbered from 0 in table order, so inserting a row in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Codes, FogBarsTest, ::testing::ValuesIn(kFogCases));

TEST_F(WeatherHazardTest, FreezingFogDiffersOnlyInItsTopRow) {
  // The V is 0.6 wide at the top and 0.3 wide at half height, which is where the small triangle of
  // the second piece gets its corners at -0.15 and 0.15: that piece is the lower half of the V.
  const Part v{{-0.3, 0.5}, {0, -0.5}, {0.3, 0.5}}, mid{{-0.5, 0}, {0.5, 0}}, low{{-0.5, -0.5}, {0.5, -0.5}};
  ShapeSet visible = NewShapeSet(), hidden = NewShapeSet(), other = NewShapeSet();
  RendererHelper::ConstructFreezingFog(PointAt(0, 0), CComBSTR(L"WSFGFV"), visible.geometries, visible.symbols, nullptr,
                                       1, 1);
  RendererHelper::ConstructFreezingFog(PointAt(0, 0), CComBSTR(L"WSFGFO"), hidden.geometries, hidden.symbols, nullptr,
                                       1, 1);
  RendererHelper::ConstructFreezingFog(PointAt(0, 0), CComBSTR(L"X"), other.geometries, other.symbols, nullptr, 1, 1);
  // For WSFGFV the top row is two stubs that stop at -0.3 and 0.3, where the arms of the V end, so
  // its mouth stays open. WSFGFO closes it with a full bar, and the unknown code loses the top row
  // but keeps the rest.
  ExpectParts({{{-0.5, 0.5}, {-0.3, 0.5}}, {{0.3, 0.5}, {0.5, 0.5}}, mid, low, v}, visible.Geometry(0));
  ExpectParts({{{-0.5, 0.5}, {0.5, 0.5}}, mid, low, v}, hidden.Geometry(0));
  ExpectParts({mid, low, v}, other.Geometry(0));
  // The list holds pointers because an initializer list would copy the sets themselves.
  for (const ShapeSet* set : {&visible, &hidden, &other}) {
    ASSERT_EQ(2, set->GeometryCount());
    EXPECT_EQ(kHazardRed, ColorOf(set->Symbol(0)));
    ExpectParts({{{-0.15, 0}, {0, -0.5}, {0.15, 0}, {-0.15, 0}}}, set->Geometry(1));
  }
}

// The heavy codes WSTHR- and WSTHH- share a base of 10 vertices, and the others have 9. Only the
// piece count tells the marks apart here, so a mark of the wrong form but the right count would
// pass.
TEST_F(WeatherHazardTest, ThunderstormsPickTheirBaseAndMarks) {
  struct Storm {
    const wchar_t* code;
    LONG pieces;
    size_t baseVertices;  // 10 for the left (heavy) base, 9 for the right one
  };
  for (const Storm& storm : {Storm{L"WST-NP", 3, 9}, Storm{L"WSTMR-", 4, 9}, Storm{L"WSTHR-", 4, 10},
                             Storm{L"WSTMH-", 2, 9}, Storm{L"WSTHH-", 2, 10}, Storm{L"wst-np", 0, 0}}) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructTStorm(PointAt(0, 0), CComBSTR(storm.code), set.geometries, set.symbols, nullptr, 1, 1);
    ASSERT_EQ(storm.pieces, set.GeometryCount());
    // An unknown storm code appends nothing, unlike an unknown fog code, so there is no piece 0 to
    // read below.
    if (storm.pieces == 0) continue;
    EXPECT_EQ(storm.baseVertices, VerticesOf(set.Geometry(0)).size());
    for (LONG i = 0; i < set.SymbolCount(); ++i) EXPECT_EQ(kHazardRed, ColorOf(set.Symbol(i)));
  }
}

TEST_F(WeatherHazardTest, OtherStormsAndVolcanoes) {
  ShapeSet lightning = NewShapeSet();
  RendererHelper::ConstructOtherStorm(PointAt(0, 0), CComBSTR(L"WST-LG"), lightning.geometries, lightning.symbols,
                                      nullptr, 1, 1);
  // The bolt ends at (0, -0.5) and the path goes back through that tip to draw both barbs in one
  // stroke. The barbs start from 3/10 up the last leg, at (-0.12, -0.35), and stand 0.1 to each
  // side of it: adding and subtracting (0.0781, 0.0625) gives the two ends. The looser tolerance
  // allows for the four decimals.
  ExpectParts({{{0.4, 0.4}, {-0.4, 0}, {0, -0.5}, {-0.0419, -0.2875}, {0, -0.5}, {-0.1981, -0.4125}}},
              lightning.Geometry(0), 1e-4);
  ShapeSet squall = NewShapeSet();
  RendererHelper::ConstructOtherStorm(PointAt(0, 0), CComBSTR(L"WST-SQ"), squall.geometries, squall.symbols, nullptr, 1,
                                      1);
  ExpectParts({{{0, 0.2}, {-0.4, 0.5}, {0, -0.5}, {0.4, 0.5}, {0, 0.2}}}, squall.Geometry(0));
  ShapeSet funnel = NewShapeSet();
  RendererHelper::ConstructOtherStorm(PointAt(0, 0), CComBSTR(L"WST-FC"), funnel.geometries, funnel.symbols, nullptr, 1,
                                      1);
  EXPECT_EQ(2, funnel.GeometryCount());

  ShapeSet eruption = NewShapeSet(), ash = NewShapeSet();
  RendererHelper::ConstructVolcanicEruption(PointAt(0, 0), CComBSTR(L"WSVE--"), eruption.geometries, eruption.symbols,
                                            nullptr, 1, 1);
  RendererHelper::ConstructVolcanicEruption(PointAt(0, 0), CComBSTR(L"WSVA--"), ash.geometries, ash.symbols, nullptr, 1,
                                            1);
  ASSERT_EQ(5, eruption.GeometryCount());
  EXPECT_EQ(0, ColorOf(eruption.Symbol(0)));
  // The fifth piece is looked up by position, so a change in the order of appending breaks this
  // check even if the drawing looks the same.
  ExpectParts({{{0.2, 0.2}, {0.4, 0.5}}}, eruption.Geometry(4));
  ASSERT_EQ(1, ash.GeometryCount());
  EXPECT_EQ(9u, VerticesOf(ash.Geometry(0)).size());
}

TEST_F(WeatherHazardTest, TropicalStormCentreOpenOrFilledBetweenFilledArms) {
  // The flag changes the type of the centre from polyline to polygon and leaves its radius at 2, a
  // fifth of the size. The arms reach 5, half the size, up and down.
  for (bool filled : {false, true}) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructTropicalStorm(PointAt(0, 0), set.geometries, set.symbols, filled, nullptr, 10, 1);
    ASSERT_EQ(3, set.GeometryCount());
    vexoGeometryType centre = vexoGeometryNull;
    set.Geometry(0)->get_GeometryType(&centre);
    EXPECT_EQ(filled ? vexoGeometryPolygon : vexoGeometryPolyline, centre);
    const Box ring = EnvelopeOf(set.Geometry(0));
    EXPECT_NEAR(-2, ring.xMin, 1e-6);
    EXPECT_NEAR(2, ring.yMax, 1e-6);
    const Box upper = EnvelopeOf(set.Geometry(1)), lower = EnvelopeOf(set.Geometry(2));
    EXPECT_NEAR(5, upper.yMax, 1e-6);
    EXPECT_NEAR(-5, lower.yMin, 1e-6);
    EXPECT_NEAR(-upper.xMin, lower.xMax, 1e-6);  // the lower arm is the upper turned half round
  }
}

// Size 4 is used for the dust loop so that its arcs get radius 1 and the expected points can be
// read off a unit circle.
TEST_F(WeatherHazardTest, DustSandHazeSmokeAndBlowingSnow) {
  struct Dust {
    const wchar_t* code;
    LONG pieces;
  };
  // The lower-case code still gives the S-shaped curve, without the second piece. Unknown codes
  // therefore fall back to the basic sand symbol here, while blowing snow below appends nothing
  // for them.
  for (const Dust& dust :
       {Dust{L"WSDSLM", 2}, Dust{L"WSDSS-", 2}, Dust{L"WSDB--", 2}, Dust{L"WSDD--", 1}, Dust{L"wsdsl-", 1}}) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructDustOrSand(PointAt(0, 0), CComBSTR(dust.code), set.geometries, set.symbols, nullptr, 4, 1);
    ASSERT_EQ(dust.pieces, set.GeometryCount());
    // The pieces share one symbol object, not two equal ones, so recolouring one would recolour
    // the other. With a single piece the check compares the symbol with itself.
    EXPECT_TRUE(SameObject(set.Symbol(0), set.Symbol(dust.pieces - 1)));
    EXPECT_EQ(kHazardBrown, ColorOf(set.Symbol(0)));
    std::vector<ISegmentPtr> segments;
    if (std::wstring(dust.code) == L"WSDD--") {
      // Three rings of radius 0.8 about (0, 1), (0, 0) and (0, -1), each open from south-east to north-east.
      const Box rings = EnvelopeOf(set.Geometry(0));
      EXPECT_NEAR(1.8, rings.yMax, 1e-6);
      EXPECT_NEAR(-1.8, rings.yMin, 1e-6);
      EXPECT_NEAR(-0.8, rings.xMin, 1e-6);
      continue;
    }
    // The rings above have several paths, which is why they leave the loop before this single-path
    // reading.
    segments = OnePathSegments(set.Geometry(0));
    ASSERT_EQ(2u, segments.size());
    // The S is two arcs of radius 1 about (0, 1) and (0, -1) that meet at the origin. It starts 45
    // degrees up on the upper circle, at (0.7071, 1 + 0.7071), and ends at the opposite point of
    // the lower one.
    ExpectPart({{0.7071, 1.7071}, {0, 0}, {-0.7071, -1.7071}},
               {StartOf(segments[0]), EndOf(segments[0]), EndOf(segments[1])}, 1e-4);
  }
  ShapeSet blowing = NewShapeSet();
  RendererHelper::ConstructDustOrSand(PointAt(0, 0), CComBSTR(L"WSDB--"), blowing.geometries, blowing.symbols, nullptr,
                                      1, 1);
  // One path draws the whole arrow: up the shaft, down the left barb, back to the tip and down the
  // right barb.
  ExpectParts({{{0, -0.75}, {0, 0.75}, {-0.1, 0.55}, {0, 0.75}, {0.1, 0.55}}}, blowing.Geometry(1));

  ShapeSet haze = NewShapeSet();
  RendererHelper::ConstructHazePoint(PointAt(0, 0), haze.geometries, haze.symbols, nullptr, 1, 1);
  ASSERT_EQ(1, haze.GeometryCount());
  const std::vector<ISegmentPtr> eight = OnePathSegments(haze.Geometry(0));
  ASSERT_EQ(4u, eight.size());
  // The figure eight is arc, crossing line, arc, crossing line. Its lobes have radius 0.4 about
  // (-0.5, 0) and (0.5, 0), and the lines meet them at 45 degrees: -0.5 + 0.2828 = -0.2172.
  ExpectPart({{-0.2172, 0.2828}, {-0.2172, -0.2828}, {0.2172, 0.2828}, {0.2172, -0.2828}, {-0.2172, 0.2828}},
             {StartOf(eight[0]), EndOf(eight[0]), EndOf(eight[1]), EndOf(eight[2]), EndOf(eight[3])}, 1e-4);
  // The end points alone would also fit arcs that take the short way round. Reaching 0.9 to each
  // side, 0.5 + 0.4, proves that they go round the outside.
  const Box box = EnvelopeOf(haze.Geometry(0));
  EXPECT_NEAR(-0.9, box.xMin, 1e-6);
  EXPECT_NEAR(0.9, box.xMax, 1e-6);
  EXPECT_NEAR(0.4, box.yMax, 1e-6);

  ShapeSet smoke = NewShapeSet();
  RendererHelper::ConstructSmokePoint(PointAt(0, 0), smoke.geometries, smoke.symbols, nullptr, 1, 1);
  EXPECT_EQ(8u, VerticesOf(smoke.Geometry(0)).size());

  // Both pairs must deduce to the same type for the braced list to compile, so the counts keep
  // their unsigned suffix. The heavy code has two more vertices in the same single piece.
  for (auto [code, vertices] : {std::pair{L"WSSBLM", 12u}, std::pair{L"WSSBH-", 14u}}) {
    ShapeSet snow = NewShapeSet();
    RendererHelper::ConstructBlowingSnowPoint(PointAt(0, 0), CComBSTR(code), snow.geometries, snow.symbols, nullptr, 1,
                                              1);
    ASSERT_EQ(1, snow.GeometryCount());
    EXPECT_EQ(vertices, VerticesOf(snow.Geometry(0)).size());
    EXPECT_EQ(RGB(0, 255, 0), ColorOf(snow.Symbol(0)));
  }
  ShapeSet none = NewShapeSet();
  RendererHelper::ConstructBlowingSnowPoint(PointAt(0, 0), CComBSTR(L"X"), none.geometries, none.symbols, nullptr, 1,
                                            1);
  EXPECT_EQ(0, none.GeometryCount());
}

TEST_F(WeatherHazardTest, IcingBowlsAndStaffs) {
  struct Staffs {
    int count;
    std::vector<double> at;
  };
  // Staffs are spaced 0.15 apart and centred on the point: two stand at -0.075 and 0.075, three at
  // -0.15, 0 and 0.15. A count of 7 gives three as well, so larger counts are capped rather than
  // refused.
  for (const Staffs& staffs : {Staffs{0, {}}, Staffs{1, {0}}, Staffs{2, {-0.075, 0.075}}, Staffs{3, {-0.15, 0, 0.15}},
                               Staffs{7, {-0.15, 0, 0.15}}}) {
    ShapeSet rime = NewShapeSet(), clear = NewShapeSet();
    RendererHelper::ConstructRimeIcingPoint(PointAt(0, 0), rime.geometries, rime.symbols, staffs.count, nullptr, 1, 1);
    RendererHelper::ConstructClearIcingPoint(PointAt(0, 0), clear.geometries, clear.symbols, staffs.count, nullptr, 1,
                                             1);
    ASSERT_EQ(1, rime.GeometryCount());
    ASSERT_EQ(1, clear.GeometryCount());
    const std::vector<Part> rimeParts = PartsOf(rime.Geometry(0)), clearParts = PartsOf(clear.Geometry(0));
    // Part 0 is the bowl, which is there even with no staffs, so staff i is part i + 1.
    ASSERT_EQ(1 + staffs.at.size(), rimeParts.size());
    ASSERT_EQ(1 + staffs.at.size(), clearParts.size());
    for (size_t i = 0; i < staffs.at.size(); ++i) {
      ExpectPart({{staffs.at[i], -0.5}, {staffs.at[i], 0.5}}, rimeParts[1 + i]);
      ExpectPart(rimeParts[1 + i], clearParts[1 + i]);
    }
    EXPECT_EQ(kHazardIcing, ColorOf(rime.Symbol(0)));
  }
  // The rime bowl hangs under its centre (0, 0.4); the clear bowl arches over its centre (0, -0.4).
  ShapeSet rime = NewShapeSet(), clear = NewShapeSet();
  RendererHelper::ConstructRimeIcingPoint(PointAt(0, 0), rime.geometries, rime.symbols, 0, nullptr, 1, 1);
  RendererHelper::ConstructClearIcingPoint(PointAt(0, 0), clear.geometries, clear.symbols, 0, nullptr, 1, 1);
  const Box bowl = EnvelopeOf(rime.Geometry(0)), arch = EnvelopeOf(clear.Geometry(0));
  EXPECT_NEAR(-0.4, bowl.yMin, 1e-6);
  EXPECT_NEAR(0.4, bowl.yMax, 1e-6);
  EXPECT_NEAR(-0.4, arch.yMin, 1e-6);
  EXPECT_NEAR(0.4, arch.yMax, 1e-6);
  // A bowl is a single half circle of radius 0.8, so it has just two vertices. Both are drawn
  // counter-clockwise, which is why the rime bowl starts at the left and the clear one at the
  // right; swapping the ends without the direction would flip the bowl.
  ExpectPart({{-0.8, 0.4}, {0.8, 0.4}}, VerticesOf(rime.Geometry(0)));
  ExpectPart({{0.8, -0.4}, {-0.8, -0.4}}, VerticesOf(clear.Geometry(0)));

  LabelTexts();
  ShapeSet mixed = NewShapeSet();
  RendererHelper::ConstructMixedIcingPoint(PointAt(0, 0), mixed.geometries, mixed.symbols, 3, CComBSTR(L"ICE"), 1, 1);
  // The two halves of the wave are pieces 0 and 1, and the staffs of both groups are the parts of
  // piece 2. The groups are centred on -0.4 and 0.4 with the same 0.15 spacing, and the staffs
  // have a symbol of their own.
  ASSERT_EQ(3, mixed.GeometryCount());
  // A wave through the point: down on the left, up on the right.
  EXPECT_NEAR(-0.4, EnvelopeOf(mixed.Geometry(0)).yMin, 1e-6);
  EXPECT_NEAR(0.4, EnvelopeOf(mixed.Geometry(1)).yMax, 1e-6);
  const std::vector<Part> staffs = PartsOf(mixed.Geometry(2));
  ASSERT_EQ(6u, staffs.size());
  const double xs[] = {-0.55, -0.4, -0.25, 0.25, 0.4, 0.55};
  for (size_t i = 0; i < 6; ++i) ExpectPart({{xs[i], -0.5}, {xs[i], 0.5}}, staffs[i]);
  EXPECT_FALSE(SameObject(mixed.Symbol(0), mixed.Symbol(2)));
  const std::vector<PlacedText> labels = PlacedTexts();
  ASSERT_EQ(1u, labels.size());
  // The label stands one full size to the right of the point.
  EXPECT_NEAR(1, labels[0].x, 1e-9);
}

TEST_F(WeatherHazardTest, TurbulenceCaretsAndMountainWaves) {
  struct Turbulence {
    bool feet, severe, extreme;
    std::vector<size_t> vertices;
  };
  // The three flags act independently. Feet turn the first caret from 3 vertices into 5, and
  // severe and extreme each add a caret of 3, so extreme without severe gives two carets and not
  // three.
  for (const Turbulence& t : {Turbulence{false, false, false, {3}}, Turbulence{true, false, false, {5}},
                              Turbulence{true, true, false, {5, 3}}, Turbulence{true, true, true, {5, 3, 3}},
                              Turbulence{false, false, true, {3, 3}}}) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructTurbulencePoint(PointAt(0, 0), set.geometries, set.symbols, nullptr, 1, 1, t.feet,
                                             t.severe, t.extreme);
    ASSERT_EQ(1, set.GeometryCount());
    const std::vector<Part> parts = PartsOf(set.Geometry(0));
    ASSERT_EQ(t.vertices.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(t.vertices[i], parts[i].size());
    // The extreme caret comes last and keeps its height whether or not the severe one is there.
    if (t.extreme) ExpectPart({{-0.5, 0.25}, {0, 0.75}, {0.5, 0.25}}, parts.back());
    EXPECT_EQ(kHazardBlue, ColorOf(set.Symbol(0)));
  }
  LabelTexts();
  ShapeSet waves = NewShapeSet();
  // The ellipse is one size to each side and half a size up and down: 10 - 2 = 8 and 20 - 1 = 19.
  // The label starts at its right end, 0.4 of the size above the centre, so 20 + 0.8.
  RendererHelper::ConstructMountainWavesPoint(PointAt(10, 20), waves.geometries, waves.symbols, CComBSTR(L"MW"), 2, 1);
  const Box ellipse = EnvelopeOf(waves.Geometry(0));
  EXPECT_NEAR(8, ellipse.xMin, 1e-6);
  EXPECT_NEAR(12, ellipse.xMax, 1e-6);
  EXPECT_NEAR(19, ellipse.yMin, 1e-6);
  EXPECT_NEAR(21, ellipse.yMax, 1e-6);
  const PlacedText label = TextOf(PlacedTexts(), L"MW");
  EXPECT_NEAR(12, label.x, 1e-9);
  EXPECT_NEAR(20.8, label.y, 1e-9);
}

TEST_F(WeatherHazardTest, StateOfGroundBoxesAndMarks) {
  ShapeSet wet = NewShapeSet();
  RendererHelper::ConstructDottedNoSnowNoIce(PointAt(0, 0), CComBSTR(L"GNW-SW"), wet.geometries, wet.symbols, nullptr,
                                             10, 1);
  ASSERT_EQ(3, wet.GeometryCount());
  // The box is a closed ring, so its first corner is repeated and it counts five vertices; the
  // open boxes below have three or four.
  ExpectParts({{{-5, 5}, {-5, -5}, {5, -5}, {5, 5}, {-5, 5}}}, wet.Geometry(0));
  EXPECT_EQ(4, WidthOf(wet.Symbol(0)));
  // The envelope's middle gives the height of a dot's centre, 0.15 of the size above the point,
  // and its width gives the diameter, a fifth of the size.
  EXPECT_NEAR(1.5, (EnvelopeOf(wet.Geometry(1)).yMin + EnvelopeOf(wet.Geometry(1)).yMax) / 2, 1e-9);
  EXPECT_NEAR(2, EnvelopeOf(wet.Geometry(2)).xMax - EnvelopeOf(wet.Geometry(2)).xMin, 1e-9);

  ShapeSet dry = NewShapeSet();
  RendererHelper::ConstructDottedNoSnowNoIce(PointAt(0, 0), CComBSTR(L"GND-NC"), dry.geometries, dry.symbols, nullptr,
                                             1, 1);
  EXPECT_EQ(1, dry.GeometryCount());

  ShapeSet ice = NewShapeSet();
  RendererHelper::ConstructLinedNoSnowNoIce(PointAt(0, 0), CComBSTR(L"GSI---"), ice.geometries, ice.symbols, nullptr, 1,
                                            1);
  ASSERT_EQ(3, ice.GeometryCount());
  EXPECT_TRUE(SameObject(ice.Symbol(0), ice.Symbol(2)));
  EXPECT_NEAR(0.25, EnvelopeOf(ice.Geometry(1)).yMax, 1e-6);  // 0.125 up and 0.125 more for the crest

  ShapeSet loose = NewShapeSet(), thick = NewShapeSet();
  RendererHelper::ConstructLetteredNoSnowNoIce(PointAt(0, 0), CComBSTR(L"GNLDN-"), loose.geometries, loose.symbols,
                                               nullptr, 1, 1);
  RendererHelper::ConstructLetteredNoSnowNoIce(PointAt(0, 0), CComBSTR(L"GNLDMC"), thick.geometries, thick.symbols,
                                               nullptr, 1, 1);
  EXPECT_EQ(4u, VerticesOf(loose.Geometry(0)).size());
  // The number of pieces in a letter depends on how it is drawn, so it isn't fixed here. There
  // must be more than the box, and the thick form must then have exactly one piece more than the
  // loose one.
  ASSERT_GT(loose.GeometryCount(), 1);
  EXPECT_EQ(loose.GeometryCount() + 1, thick.GeometryCount());  // the stroke over the letter
  ExpectParts({{{0, 0.5}, {0, -0.5}}}, thick.Geometry(thick.GeometryCount() - 1));

  struct Snow {
    const wchar_t* code;
    size_t boxVertices;
    LONG pieces;
  };
  // The codes with L in fourth place have two pieces more than their C counterparts: 4 against 2
  // for the LL and CL forms, 5 against 3 for the two ending in CU. An unknown code still gets the
  // closed box, with nothing in it.
  for (const Snow& snow : {Snow{L"GSSCL-", 3, 2}, Snow{L"GSSCH-", 4, 2}, Snow{L"GSSCCU", 5, 3}, Snow{L"GSSLL-", 3, 4},
                           Snow{L"GSSLCU", 5, 5}, Snow{L"GSSDC-", 5, 5}, Snow{L"other", 5, 1}}) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructStarredNoSnowNoIce(PointAt(0, 0), CComBSTR(snow.code), set.geometries, set.symbols,
                                                nullptr, 1, 1);
    // The code is added to the message because the loop has no trace of its own to say which row
    // failed.
    ASSERT_EQ(snow.pieces, set.GeometryCount()) << testing::PrintToString(std::wstring(snow.code));
    EXPECT_EQ(snow.boxVertices, VerticesOf(set.Geometry(0)).size());
    // The stroke is looked up as the fourth piece, so this depends on the order in which the marks
    // are appended.
    if (std::wstring(snow.code) == L"GSSLCU") ExpectParts({{{0.4, 0.25}, {0.4, -0.4}}}, set.Geometry(3));
  }
}

TEST_F(WeatherHazardTest, ThunderstormDrawsRedOverWhite) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructTStorm(PointAt(0, 0), CComBSTR(L"WSTMH-"), set.geometries, set.symbols, nullptr, 10, 1);
  // The window runs to 12 at the top and right so that the hail triangle, which rises past 8 at
  // this size, isn't cut off. The blank samples keep clear of the strokes: one inside the triangle
  // and two beside the symbol.
  Draw(set, -8, -8, 12, 12, "weather-thunderstorm-hail");
  EXPECT_TRUE(Near(-3, 0, kHazardRed));        // the stem
  EXPECT_TRUE(Near(0, 5, kHazardRed));         // the top bar
  EXPECT_TRUE(Near(-2, 5.75, kHazardRed));     // the base of the hail triangle above it
  EXPECT_TRUE(Near(-1.75, 8.25, kHazardRed));  // its left side
  EXPECT_TRUE(Blank(-0.5, 8));                 // the triangle is open
  EXPECT_TRUE(Blank(-6, -6));
  EXPECT_TRUE(Blank(4, 2));
}

}  // namespace
}  // namespace shapestest
