// The frame of the weather symbols and their glyphs: nothing for a shape that is not a point, the name label
// after the pieces (as attribute text or as glyph polygons in the unknown affiliation's colour), the named
// circle and text points, and each glyph primitive against hand-computed vertices.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class WeatherFrameTest : public ShapesTest {};

TEST_F(WeatherFrameTest, ShapesThatAreNotPointsAppendNothing) {
  IGeometryPtr line(Polyline({{0, 0}, {1, 1}}));
  // The cast gives both entries the same pointer type, which the braced list needs. `line` keeps
  // the polyline alive while the raw pointer is in use.
  for (IGeometry* shape : {static_cast<IGeometry*>(nullptr), line.GetInterfacePtr()}) {
    ShapeSet set = NewShapeSet();
    // A real name, so that a label drawn for a refused shape would show up in the counts too.
    CComBSTR name(L"NAME");
    RendererHelper::ConstructNamedCirclePoint(shape, set.geometries, set.symbols, name, 1, 1, nullptr);
    RendererHelper::ConstructMETOCTextPoint(shape, set.geometries, set.symbols, CComBSTR(L"L"), name, 1, 1);
    RendererHelper::ConstructSnowPoint(shape, CComBSTR(L"WSS-HC"), set.geometries, set.symbols, name, 1, 1);
    RendererHelper::ConstructFog(shape, CComBSTR(L"WSFGPS"), set.geometries, set.symbols, name, 1, 1);
    RendererHelper::ConstructTropopausePoint(shape, set.geometries, set.symbols, CComBSTR(L"L"), name, CComBSTR(L"1"),
                                             1, 1);
    RendererHelper::ConstructMixedIcingPoint(shape, set.geometries, set.symbols, 3, name, 1, 1);
    EXPECT_EQ(0, set.GeometryCount());
    EXPECT_EQ(0, set.SymbolCount());
  }
  // The wind barb alone refuses the shape.
  ShapeSet set = NewShapeSet();
  // The other routines return quietly, while this one raises E_POINTER for the polyline. The count
  // after it shows that nothing was appended before the error.
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructWindBarb(line, CComBSTR(L""), set.geometries, set.symbols, CComBSTR(L"0"),
                                                CComBSTR(L"10"), CComBSTR(L""), 1, 1);
            }));
  EXPECT_EQ(0, set.GeometryCount());
}

TEST_F(WeatherFrameTest, NamedCircleIsBlackByDefaultAndKeepsTheCallersSymbol) {
  LabelTexts();
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructNamedCirclePoint(PointAt(10, 20), set.geometries, set.symbols, CComBSTR(L"CALM"), 2, 0.7,
                                            nullptr);
  ASSERT_EQ(1, set.GeometryCount());
  EXPECT_EQ(0, ColorOf(set.Symbol(0)));
  EXPECT_EQ(2, WidthOf(set.Symbol(0)));
  ExpectPart(Part{{10, 20}}, {CentreOf(set.Geometry(0))});
  // The size is the circle's diameter, so 2 gives a radius of 1.
  EXPECT_NEAR(1, HalfWidthOf(set.Geometry(0)), 1e-9);
  const PlacedText label = TextOf(PlacedTexts(), L"CALM");
  // The label stands half a size right of the point and 0.4 sizes above it: 10 + 1 and 20 + 0.8.
  EXPECT_NEAR(11, label.x, 1e-9);
  EXPECT_NEAR(20.8, label.y, 1e-9);
  // The argument after the size is the height of the label's text, not a line width.
  EXPECT_EQ(0.7, label.height);
  EXPECT_EQ(quolTextJustifyLeft, label.justify);

  // The colour and width differ from the black default of width 2, and `own` holds its own
  // reference to the symbol for the calls that follow.
  ISymbolPtr own(RendererHelper::FetchColorLineSymbol(1, 2, 3, 5).p);
  RendererHelper::ConstructNamedCirclePoint(PointAt(0, 0), set.geometries, set.symbols, nullptr, 2, 1, own);
  ASSERT_EQ(2, set.GeometryCount());
  // The caller's symbol is appended itself, not a copy, so a later change to it shows in the
  // drawing. The set already held the first circle, hence index 1.
  EXPECT_TRUE(SameObject(IUnknownPtr(own), set.Symbol(1)));
}

TEST_F(WeatherFrameTest, TextPointCentresItsGlyphsAndKeepsThemGlyphsInLabelMode) {
  LabelTexts();  // the name becomes an attribute text, the text stays glyph polygons
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructColoredMETOCTextPoint(PointAt(0, 0), set.geometries, set.symbols, CComBSTR(L"L"), 255, 0, 0,
                                                 CComBSTR(L"LOW"), 4, 1);
  // How many polygons a letter takes depends on the font, so the test asks for at least one and
  // checks bounds instead of vertices.
  ASSERT_GT(set.GeometryCount(), 0);
  const Box glyph = EnvelopeOf(set.Geometry(0));
  EXPECT_GE(glyph.xMin, -1 - 1e-9);  // the origin (-1, -2): the letter lies right of and above it
  EXPECT_GE(glyph.yMin, -2 - 1e-9);
  EXPECT_LE(glyph.yMax, 2 + 1e-9);
  for (LONG i = 0; i < set.GeometryCount(); ++i) {
    // Holds for the whole set because the name was placed as a text and added no polygons of its
    // own.
    EXPECT_TRUE(SameObject(set.Symbol(0), set.Symbol(i)));
    EXPECT_EQ(RGB(255, 0, 0), ColorOf(set.Symbol(i)));
  }
  const PlacedText label = TextOf(PlacedTexts(), L"LOW");
  EXPECT_NEAR(2, label.x, 1e-9);
  // A quarter of the size above the point, lower than the usual 0.4, which would give 1.6 here.
  EXPECT_NEAR(1, label.y, 1e-9);
}

TEST_F(WeatherFrameTest, VectorLabelFollowsTheAffiliationColourOfUnknown) {
  for (VARIANT_BOOL colours : {VARIANT_TRUE, VARIANT_FALSE}) {
    // The flag is static and shared by the renderers, so it is set before the drawing in both
    // rounds.
    SymbolHelper::s_bUseAffiliationColor = colours;
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructSmokePoint(PointAt(0, 0), set.geometries, set.symbols, CComBSTR(L"A"), 1, 1);
    // Without label mode the name is drawn as polygons after the smoke glyph, so there must be at
    // least one piece of each.
    ASSERT_GT(set.GeometryCount(), 1);
    EXPECT_EQ(RGB(173, 105, 74), ColorOf(set.Symbol(0)));  // the glyph keeps its colour
    // The last symbol belongs to the label. It takes the unknown affiliation's colour while the
    // flag is on and falls back to black when it is off.
    EXPECT_EQ(colours ? RGB(255, 255, 128) : RGB(0, 0, 0), ColorOf(set.Symbol(set.SymbolCount() - 1)));
  }
}

TEST_F(WeatherFrameTest, StarsAlternateBetweenThePointAndTheArmEnds) {
  ShapeSet set = NewShapeSet();
  IPointPtr origin(PointAt(0, 0));
  RendererHelper::ConstructFiveStar(origin, 2, set.geometries, set.symbols, nullptr);
  RendererHelper::ConstructHexStar(origin, 2, set.geometries, set.symbols, nullptr);
  ASSERT_EQ(2, set.GeometryCount());
  // Size 2 means arms of length 1. The first arm lies at 18 degrees, (cos 18, sin 18) = (0.951,
  // 0.309), and the others follow in steps of 72 degrees. The return to the centre after an arm
  // keeps the star one unbroken path. The loose tolerance allows for the rounded figures.
  ExpectParts({{{0, 0},
                {0.951, 0.309},
                {0, 0},
                {0, 1},
                {0, 0},
                {-0.951, 0.309},
                {0, 0},
                {-0.5878, -0.809},
                {0, 0},
                {0.5878, -0.809},
                {0, 0}}},
              set.Geometry(0), 1e-3);
  // Six arms in steps of 60 degrees from the +x axis, so the second ends at (0.5, 0.866).
  ExpectParts({{{0, 0},
                {1, 0},
                {0, 0},
                {0.5, 0.866},
                {0, 0},
                {-0.5, 0.866},
                {0, 0},
                {-1, 0},
                {0, 0},
                {-0.5, -0.866},
                {0, 0},
                {0.5, -0.866},
                {0, 0}}},
              set.Geometry(1), 1e-3);
  // A null point is skipped without an error, and the count stays at the two stars above.
  RendererHelper::ConstructHexStar(nullptr, 2, set.geometries, set.symbols, nullptr);
  EXPECT_EQ(2, set.GeometryCount());
}

TEST_F(WeatherFrameTest, ThunderstormBasesEndInBarbedTips) {
  ShapeSet set = NewShapeSet();
  IPointPtr origin(PointAt(0, 0));
  RendererHelper::ConstructTStormbaseLeft(origin, 1, set.geometries, set.symbols, nullptr);
  RendererHelper::ConstructTStormbaseRight(origin, 1, set.geometries, set.symbols, nullptr);
  // The path overshoots the staff to x = -0.4 and comes back along the top bar. At the tip (0,
  // -0.5) it draws one barb, returns and draws the other. Both are about 0.162 long and lie some
  // 38 degrees to either side of the last stroke, which comes in at 45 degrees.
  ExpectParts({{{-0.3, -0.5},
                {-0.3, 0.5},
                {-0.4, 0.5},
                {0.3, 0.5},
                {0, 0.2},
                {0.3, -0.2},
                {0, -0.5},
                {0.0193, -0.3393},
                {0, -0.5},
                {0.1607, -0.4807}}},
              set.Geometry(0), 1e-4);
  // The right base goes through (0, 0) straight to its tip at (0.3, -0.5), without the left one's
  // extra corner. Its barbs are longer, about 0.201, and closer to the stroke, some 30 degrees to
  // either side.
  ExpectParts({{{-0.3, -0.5},
                {-0.3, 0.5},
                {-0.4, 0.5},
                {0.3, 0.5},
                {0, 0},
                {0.3, -0.5},
                {0.1243, -0.4014},
                {0.3, -0.5},
                {0.2957, -0.2986}}},
              set.Geometry(1), 1e-4);
}

TEST_F(WeatherFrameTest, DaggerCommaAndTriangle) {
  ShapeSet set = NewShapeSet();
  IPointPtr origin(PointAt(0, 0));
  ISymbolPtr fill(RendererHelper::FetchColorFillSymbol(0, 255, 0, nullptr).p);
  RendererHelper::ConstructDownDagger(origin, 3, false, set.geometries, set.symbols, nullptr);
  RendererHelper::ConstructDownDagger(origin, 3, true, set.geometries, set.symbols, nullptr);
  RendererHelper::ConstructCommaPoint(origin, 2, set.geometries, set.symbols, fill);
  RendererHelper::ConstructTrianglePoint(origin, 2, false, true, set.geometries, set.symbols, 255, 0, 0);
  // Geometries 0 and 1 are the daggers, 2 and 3 the comma, 4 and 5 the triangle and its dot. The
  // indices below rest on this order.
  ASSERT_EQ(6, set.GeometryCount());
  // The size is the dagger's depth: it hangs from the point down to -3 and is two thirds as wide.
  ExpectParts({{{-1, 0}, {0, -3}, {1, 0}, {-1, 0}}}, set.Geometry(0));
  // The crossbar lies a fifth of the way down, where the sides are at 1 - 0.2 = 0.8, so it just
  // touches both. The step from (-1, 0) to (-0.8, -0.6) retraces the left side and adds no new
  // line.
  ExpectParts({{{-1, 0}, {0, -3}, {1, 0}, {-1, 0}, {-0.8, -0.6}, {0.8, -0.6}}}, set.Geometry(1));
  // The comma: the disc, then the tail from below its centre, both with the caller's fill.
  ExpectPart(Part{{0, 0}}, {CentreOf(set.Geometry(2))});
  EXPECT_NEAR(1, HalfWidthOf(set.Geometry(2)), 1e-9);
  EXPECT_TRUE(SameObject(IUnknownPtr(fill), set.Symbol(2)));
  EXPECT_TRUE(SameObject(IUnknownPtr(fill), set.Symbol(3)));
  const Part tail = VerticesOf(set.Geometry(3));
  // Guards the three vertices read on the next line.
  ASSERT_GE(tail.size(), 3u);
  ExpectPart({{0, -1}, {0.2, 1}, {-0.2, -2}}, {tail[0], tail[1], tail[2]});
  EXPECT_GT(EnvelopeOf(set.Geometry(3)).xMax, 0.9);  // the tail swings round the right of the head
  // The open triangle (width 2) and its dot of radius Size/8, Size/8 below the point.
  ExpectParts({{{0, 1}, {-1, -1}, {1, -1}, {0, 1}}}, set.Geometry(4));
  EXPECT_EQ(2, WidthOf(set.Symbol(4)));
  EXPECT_EQ(RGB(255, 0, 0), ColorOf(set.Symbol(4)));
  ExpectPart(Part{{0, -0.25}}, {CentreOf(set.Geometry(5))});
  EXPECT_NEAR(0.25, HalfWidthOf(set.Geometry(5)), 1e-9);
  EXPECT_EQ(RGB(255, 0, 0), ColorOf(set.Symbol(5)));
}

TEST_F(WeatherFrameTest, SinuousAndWavyLines) {
  IPolylinePtr sinuous(RendererHelper::ConstructSinuousLine(IPointPtr(PointAt(0, 0)), 2).p);
  const std::vector<ISegmentPtr> arcs = OnePathSegments(sinuous);
  ASSERT_EQ(2u, arcs.size());
  IPointPtr from, to;
  arcs[0]->get_FromPoint(&from);
  arcs[0]->get_ToPoint(&to);
  // At size 2 the left loop is an arc of radius 1 around (-1, 0). It starts at 225 degrees,
  // (-1.7071, -0.7071), and runs over the top to the point itself, where the right loop takes
  // over.
  ExpectPart({{-1.7071, -0.7071}, {0, 0}}, {CoordsOf(from), CoordsOf(to)}, 1e-4);
  arcs[1]->get_ToPoint(&to);
  ExpectPart({{1.7071, 0.7071}}, {CoordsOf(to)}, 1e-4);
  const Box box = EnvelopeOf(sinuous);
  // End points do not show to which side an arc bulges; the box does. The crest at 1 and the
  // trough at -1 prove that the loops lie on opposite sides.
  EXPECT_NEAR(1, box.yMax, 1e-6);  // the crest of the left loop
  EXPECT_NEAR(-1, box.yMin, 1e-6);
  // A null point gives a null line, so a caller has to test the result before using it.
  EXPECT_FALSE(RendererHelper::ConstructSinuousLine(nullptr, 1));

  IPolylinePtr wavy(RendererHelper::ConstructFlatWavyLine(0, 6, 0, 2).p);
  const std::vector<ISegmentPtr> quarters = OnePathSegments(wavy);
  ASSERT_EQ(6u, quarters.size());
  // Six quarter arcs of one unit make one and a half waves between x = 0 and x = 6, rising first.
  // The height of 2 is measured from trough to crest.
  const XY ends[] = {{1, 1}, {2, 0}, {3, -1}, {4, 0}, {5, 1}, {6, 0}};
  for (size_t i = 0; i < 6; ++i) {
    IPointPtr end;
    quarters[i]->get_ToPoint(&end);
    ExpectPart({ends[i]}, {CoordsOf(end)}, 1e-9);
  }
  const Box waves = EnvelopeOf(wavy);
  // The arc ends already touch 1 and -1, so this checks that no arc swings past them in between.
  EXPECT_NEAR(1, waves.yMax, 1e-6);
  EXPECT_NEAR(-1, waves.yMin, 1e-6);
}

}  // namespace
}  // namespace shapestest
