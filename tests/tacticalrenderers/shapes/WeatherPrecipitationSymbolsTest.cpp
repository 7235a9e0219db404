// The precipitation weather symbols: the glyph positions of every intensity of rain, drizzle, snow and ice
// pellets, the showers, freezing and mixed forms, hail, snow grains, ice crystals and the unknown arch, with
// their colours, shared symbol objects and label points.
#include <functional>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// COM colours hold red in the lowest byte, as RGB builds them, so these compare directly with what
// ColorOf reads back from a symbol.
constexpr LONG kPrecipitationGreen = RGB(0, 255, 0), kPrecipitationRed = RGB(255, 0, 0);

using PrecipitationRoutine = void (*)(IGeometry*, BSTR, IGeometryCollection*, IArray*, BSTR, double, double);

// Glyph centres (in sizes) of one code of a routine drawing one piece per glyph of size `glyph`.
struct PatternCase {
  // Becomes the suffix of the generated test, so it has to be unique in the table and hold nothing
  // but letters, digits and underscores.
  const char* name;
  PrecipitationRoutine routine;
  const wchar_t* code;
  // Offsets from the symbol's point, in the order in which the routine appends its glyphs. An
  // empty list means that the code draws no glyph.
  std::vector<XY> centres;
  double glyph;         // the glyph's width, in sizes
  // The test measures the first piece of a glyph, so the disc or the open triangle has to come
  // before the tail or the dot.
  LONG piecesPerGlyph;  // a comma is a disc and a tail
  // Offset of the name label from the point, in sizes: at size 10, {0.5, 0.4} means (5, 4).
  XY label;
};

// GoogleTest finds this overload by argument lookup and prints the case's name on a failure, not
// the bytes of the struct.
void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }

// Two dots of this width at -1/3 and +1/3 reach inwards to -1/6 and +1/6, which leaves a gap of
// one dot between them.
const double kRainDot = 1.0 / 3;
// Positions grow with the size: at size 10 the three dots of RainMC stand at (-3.33, -1.33),
// (3.33, -1.33) and (0, 3.67). RainUnknownCode holds the rule that codes are matched with their
// case: the lower-case text draws no glyph, yet the label is still placed.
const PatternCase kPatternCases[] = {
    {"RainLI", &RendererHelper::ConstructLightIntermittentRain, L"WSR-LI", {{0, 0}}, kRainDot, 1, {0.5, 0.4}},
    {"RainLC",
     &RendererHelper::ConstructLightIntermittentRain,
     L"WSR-LC",
     {{-kRainDot, 0}, {kRainDot, 0}},
     kRainDot,
     1,
     {0.5, 0.4}},
    {"RainMI",
     &RendererHelper::ConstructLightIntermittentRain,
     L"WSR-MI",
     {{0, -kRainDot}, {0, kRainDot}},
     kRainDot,
     1,
     {0.5, 0.4}},
    {"RainMC",
     &RendererHelper::ConstructLightIntermittentRain,
     L"WSR-MC",
     {{-kRainDot, -2.0 / 15}, {kRainDot, -2.0 / 15}, {0, 11.0 / 30}},
     kRainDot,
     1,
     {0.5, 0.4}},
    {"RainHI",
     &RendererHelper::ConstructLightIntermittentRain,
     L"WSR-HI",
     {{0, -0.5}, {0, 0}, {0, 0.5}},
     kRainDot,
     1,
     {0.5, 0.4}},
    {"RainHC",
     &RendererHelper::ConstructLightIntermittentRain,
     L"WSR-HC",
     {{0, -kRainDot}, {0, kRainDot}, {-0.5, 0}, {0.5, 0}},
     kRainDot,
     1,
     {0.5, 0.4}},
    {"RainUnknownCode", &RendererHelper::ConstructLightIntermittentRain, L"wsr-li", {}, kRainDot, 1, {0.5, 0.4}},
    {"DrizzleLC",
     &RendererHelper::ConstructLightIntermittentDrizzle,
     L"WSD-LC",
     {{-0.3, 0}, {0.3, 0}},
     0.3,
     2,
     {0.5, 0.4}},
    {"DrizzleMC",
     &RendererHelper::ConstructLightIntermittentDrizzle,
     L"WSD-MC",
     {{-0.3, -0.12}, {0.3, -0.12}, {0, 0.33}},
     0.3,
     2,
     {0.5, 0.4}},
    {"DrizzleHC",
     &RendererHelper::ConstructLightIntermittentDrizzle,
     L"WSD-HC",
     {{0, -0.3}, {0, 0.3}, {-0.5, 0}, {0.5, 0}},
     0.3,
     2,
     {0.5, 0.4}},
    {"SnowLI", &RendererHelper::ConstructSnowPoint, L"WSS-LI", {{0, 0}}, 0.4, 1, {0.5, 0.4}},
    {"SnowMC",
     &RendererHelper::ConstructSnowPoint,
     L"WSS-MC",
     {{-0.4, -0.16}, {0.4, -0.16}, {0, 0.44}},
     0.4,
     1,
     {0.5, 0.4}},
    {"SnowHI", &RendererHelper::ConstructSnowPoint, L"WSS-HI", {{0, -0.5}, {0, 0}, {0, 0.5}}, 0.4, 1, {0.5, 0.4}},
    {"SnowHC",
     &RendererHelper::ConstructSnowPoint,
     L"WSS-HC",
     {{0, -0.4}, {0, 0.4}, {-0.5, 0}, {0.5, 0}},
     0.4,
     1,
     {0.5, 0.4}},
    {"PelletsL", &RendererHelper::ConstructIcePellets, L"WSPLL-", {{0, 0}}, 0.4, 2, {0.5, 0.4}},
    {"PelletsM",
     &RendererHelper::ConstructIcePellets,
     L"WSPLM-",
     {{-0.28, -0.08}, {0.28, -0.08}, {0, 0.44}},
     0.4,
     2,
     {0.5, 0.4}},
    {"PelletsH",
     &RendererHelper::ConstructIcePellets,
     L"WSPLH-",
     {{0, -0.52}, {0, 0.44}, {-0.26, -0.04}, {0.26, -0.04}},
     0.4,
     2,
     {0.5, 0.4}},
};

class WeatherPrecipitationTest : public ShapesTest {
 protected:
  // With the point at the origin, the expected offsets can be compared with map coordinates as
  // they stand.
  IGeometryPtr Origin() { return PointAt(0, 0); }
  // The tables give full widths, while HalfWidthOf measures half of one.
  static double WidthOfBox(IUnknown* geometry) { return 2 * HalfWidthOf(geometry); }
};

// The parameter interface is mixed in separately because the fixture already derives from
// ShapesTest.
class GlyphPatternTest : public WeatherPrecipitationTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(GlyphPatternTest, GlyphsStandAtTheirPositionsWithOneSymbolObject) {
  const PatternCase& sample = GetParam();
  const double size = 10;
  // Has to run before the routine draws: the name then becomes an attribute text. As glyph
  // polygons it would add to the geometries and upset the exact count below.
  LabelTexts();
  ShapeSet set = NewShapeSet();
  sample.routine(Origin(), CComBSTR(sample.code), set.geometries, set.symbols, CComBSTR(L"RAIN"), size, 2);
  // Stops the test on a mismatch, since the loop below indexes by these counts. PelletsH, for
  // example, has four centres of two pieces, so eight geometries.
  ASSERT_EQ(static_cast<LONG>(sample.centres.size()) * sample.piecesPerGlyph, set.GeometryCount());
  for (size_t i = 0; i < sample.centres.size(); ++i) {
    // Steps over the second pieces: with two pieces per glyph, glyph 2 starts at geometry 4.
    const LONG first = static_cast<LONG>(i) * sample.piecesPerGlyph;
    IGeometryPtr glyph = set.Geometry(first);
    const XY centre = CentreOf(glyph);
    // Stars are centred on their point; an open pellet triangle is too; the disc of a comma is its head.
    EXPECT_NEAR(sample.centres[i].x * size, centre.x, 1e-6) << "glyph " << i;
    EXPECT_NEAR(sample.centres[i].y * size, centre.y, 1e-6) << "glyph " << i;
    EXPECT_NEAR(sample.glyph * size, WidthOfBox(glyph), 1e-6) << "glyph " << i;
  }
  // One symbol object is shared by the whole pattern. Glyphs of two pieces are left out of this
  // check. With no symbol or a single one the loop has nothing to compare.
  if (sample.piecesPerGlyph == 1) {
    for (LONG i = 1; i < set.SymbolCount(); ++i) EXPECT_TRUE(SameObject(set.Symbol(0), set.Symbol(i)));
  }
  const PlacedText label = TextOf(PlacedTexts(), L"RAIN");
  EXPECT_NEAR(sample.label.x * size, label.x, 1e-9);
  EXPECT_NEAR(sample.label.y * size, label.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Codes, GlyphPatternTest, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeatherPrecipitationTest, RainShowersCarryTheirCrossbarAndDots) {
  struct Shower {
    const wchar_t* code;
    // Four vertices are the closed triangle alone; the crossbar adds its two ends and makes six.
    size_t daggerVertices;
    // Map units at size 2, not multiples of the size as in PatternCase.
    std::vector<XY> dots;
  };
  // WSRSMH adds the crossbar and WSRST- a second dot above the first. A code that the routine does
  // not know draws the same as WSRSL-.
  for (const Shower& shower : {Shower{L"WSRSL-", 4, {{0, 0.5}}}, Shower{L"WSRSMH", 6, {{0, 0.5}}},
                               Shower{L"WSRST-", 4, {{0, 0.5}, {0, 1.3}}}, Shower{L"other", 4, {{0, 0.5}}}}) {
    ShapeSet set = NewShapeSet();
    // The null name leaves out the label, so the count below covers just the dagger and its dots.
    RendererHelper::ConstructRainShower(Origin(), CComBSTR(shower.code), set.geometries, set.symbols, nullptr, 2, 1);
    ASSERT_EQ(1 + static_cast<LONG>(shower.dots.size()), set.GeometryCount());
    EXPECT_EQ(shower.daggerVertices, VerticesOf(set.Geometry(0)).size());
    EXPECT_NEAR(-1.2, EnvelopeOf(set.Geometry(0)).yMin, 1e-9);  // a dagger of size 1.2
    EXPECT_EQ(kPrecipitationGreen, ColorOf(set.Symbol(0)));
    EXPECT_EQ(2, WidthOf(set.Symbol(0)));
    for (size_t i = 0; i < shower.dots.size(); ++i) {
      ExpectPart({shower.dots[i]}, {CentreOf(set.Geometry(1 + i))});
      // At size 2 a dot is 0.6 wide, smaller than the 2/3 of the plain rain patterns.
      EXPECT_NEAR(0.6, WidthOfBox(set.Geometry(1 + i)), 1e-9);
      EXPECT_EQ(1, WidthOf(OutlineOf(set.Symbol(1 + i))));  // not the dagger's line
    }
  }
}

TEST_F(WeatherPrecipitationTest, FreezingFormsPutTheirGlyphsInTheLoops) {
  // The count picks the filled loops: 0 leaves both empty, 1 fills the left one, and 2 or more
  // fill both, so 5 draws the same as 2.
  for (int count : {0, 1, 2, 5}) {
    ShapeSet rain = NewShapeSet();
    RendererHelper::ConstructFreezingRainPoint(Origin(), rain.geometries, rain.symbols, count, nullptr, 4, 1);
    // The right dot comes first when there are two. At size 4 the loops are arcs of radius 2
    // centred at x = -2 and x = 2, and the dots stand on those centres.
    const std::vector<XY> dots = count >= 2   ? std::vector<XY>{{2, 0}, {-2, 0}}
                                 : count == 1 ? std::vector<XY>{{-2, 0}}
                                              : std::vector<XY>{};
    ASSERT_EQ(1 + static_cast<LONG>(dots.size()), rain.GeometryCount()) << count;
    EXPECT_EQ(kPrecipitationRed, ColorOf(rain.Symbol(0)));
    EXPECT_EQ(2u, OnePathSegments(rain.Geometry(0)).size());  // the sinuous line's two arcs
    for (size_t i = 0; i < dots.size(); ++i) {
      ExpectPart({dots[i]}, {CentreOf(rain.Geometry(1 + i))});
      EXPECT_NEAR(2, WidthOfBox(rain.Geometry(1 + i)), 1e-9);
    }
    ShapeSet drizzle = NewShapeSet();
    RendererHelper::ConstructFreezingDrizzlePoint(Origin(), drizzle.geometries, drizzle.symbols, count, nullptr, 4, 1);
    // A comma takes two geometries, so the counts 0, 1 and 2 give 1, 3 and 5 pieces.
    EXPECT_EQ(1 + 2 * static_cast<LONG>(dots.size()), drizzle.GeometryCount());
  }
}

TEST_F(WeatherPrecipitationTest, UnknownPrecipitationIsAnArchOpenAtTheBottom) {
  LabelTexts();
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructUnknownPrecipitation(Origin(), set.geometries, set.symbols, CComBSTR(L"UP"), 2, 1);
  ASSERT_EQ(1, set.GeometryCount());
  const std::vector<ISegmentPtr> arc = OnePathSegments(set.Geometry(0));
  ASSERT_EQ(1u, arc.size());
  IPointPtr from, to;
  arc[0]->get_FromPoint(&from);
  arc[0]->get_ToPoint(&to);
  // The arc runs from the right end to the left one, and the comparison depends on that direction.
  ExpectPart({{2, -1}, {-2, -1}}, {CoordsOf(from), CoordsOf(to)});
  // The ends alone would also fit an arc that sags below them; the top at 1 shows that it rises
  // over the point.
  EXPECT_NEAR(1, EnvelopeOf(set.Geometry(0)).yMax, 1e-6);
  EXPECT_EQ(4, WidthOf(set.Symbol(0)));
  EXPECT_EQ(kPrecipitationGreen, ColorOf(set.Symbol(0)));
  const PlacedText label = TextOf(PlacedTexts(), L"UP");
  // The label starts at one full size to the right, level with the arch's end, where the patterns
  // above use half a size.
  EXPECT_NEAR(2, label.x, 1e-9);
  EXPECT_NEAR(0.8, label.y, 1e-9);
}

TEST_F(WeatherPrecipitationTest, RainAndSnowMixesStackTheirGlyphs) {
  struct Mix {
    const wchar_t* code;
    LONG pieces;
    // May be shorter than `pieces`: the dagger of a shower is counted but its centre is not
    // compared.
    std::vector<XY> firstCentres;  // the centres of the leading pieces, in sizes of 2
  };
  // The codes cover a plain mix of two and of three glyphs, a mixed shower, a snow shower, and a
  // plain snow code, for which this routine draws nothing.
  for (const Mix& mix :
       {Mix{L"WSM-L-", 2, {{0, 0.35}, {0, -0.45}}}, Mix{L"WSM-MH", 3, {{0, 0.8}, {0, 0}, {0, -0.8}}},
        Mix{L"WSMSL-", 3, {{0, 1.3}, {0, 0.5}}}, Mix{L"WSSSMH", 2, {{0, 0.5}}}, Mix{L"WSS-LI", 0, {}}}) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructRainSnowMix(Origin(), CComBSTR(mix.code), set.geometries, set.symbols, nullptr, 2, 1);
    ASSERT_EQ(mix.pieces, set.GeometryCount());
    for (size_t i = 0; i < mix.firstCentres.size(); ++i) ExpectPart({mix.firstCentres[i]}, {CentreOf(set.Geometry(i))});
  }
  ShapeSet showers = NewShapeSet();
  RendererHelper::ConstructRainSnowMix(Origin(), CComBSTR(L"WSMSMH"), showers.geometries, showers.symbols, nullptr, 2,
                                       1);
  ASSERT_EQ(3, showers.GeometryCount());
  // The dagger is the last piece here, whereas ConstructRainShower appends it first.
  EXPECT_EQ(6u, VerticesOf(showers.Geometry(2)).size());  // the dagger's crossbar
}

TEST_F(WeatherPrecipitationTest, HailGrainsAndCrystals) {
  ShapeSet hail = NewShapeSet();
  RendererHelper::ConstructHail(Origin(), hail.geometries, hail.symbols, true, nullptr, 2, 1);
  ASSERT_EQ(2, hail.GeometryCount());
  ExpectParts({{{0, 1}, {-0.4, 0.2}, {0.4, 0.2}, {0, 1}}}, hail.Geometry(0));  // filled triangle of 0.8 at (0, 0.6)
  vexoGeometryType type = vexoGeometryNull;
  hail.Geometry(0)->get_GeometryType(&type);
  // A closed outline would have the same four vertices, so the type is what tells the filled
  // triangle from an open one.
  EXPECT_EQ(vexoGeometryPolygon, type);
  EXPECT_EQ(kPrecipitationRed, ColorOf(hail.Symbol(0)));
  EXPECT_EQ(6u, VerticesOf(hail.Geometry(1)).size());

  ShapeSet grains = NewShapeSet();
  RendererHelper::ConstructSnowGrains(Origin(), grains.geometries, grains.symbols, nullptr, 1, 1);
  ASSERT_EQ(2, grains.GeometryCount());
  // The bar below the star is one size long and runs through the point.
  ExpectParts({{{-0.5, 0}, {0.5, 0}}}, grains.Geometry(1));
  EXPECT_EQ(kPrecipitationGreen, ColorOf(grains.Symbol(0)));

  ShapeSet crystals = NewShapeSet();
  RendererHelper::ConstructIceCrystals(Origin(), crystals.geometries, crystals.symbols, nullptr, 10, 1);
  ASSERT_EQ(1, crystals.GeometryCount());
  // A single stroke draws the shaft and its four barbs by going back to the tip after a barb. At
  // size 10 the barbs reach 2 inwards and 1 to the side.
  ExpectParts({{{-5, 0}, {-3, 1}, {-5, 0}, {-3, -1}, {-5, 0}, {5, 0}, {3, 1}, {5, 0}, {3, -1}, {5, 0}}},
              crystals.Geometry(0));
  EXPECT_EQ(kPrecipitationRed, ColorOf(crystals.Symbol(0)));
}

}  // namespace
}  // namespace shapestest
