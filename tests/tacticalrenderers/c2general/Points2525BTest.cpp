// The observation-post points: the triangle centred on the point, the recon line, the observer's dot and the
// combat outpost's ticks by hand-computed vertices, the texts at their anchors, dashes by status, and the
// figures by pixels.
#include <cmath>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kPostS = 10;
constexpr double kPostT = 2;
// The triangle of side 2 S = 20 about (0, 0): its base 5.7735 below the point, its apex 11.547 above.
constexpr double kBaseY = -5.773502691896258;
constexpr double kApexY = 11.547005383792516;
const Part kTriangle = {{-10, kBaseY}, {0, kApexY}, {10, kBaseY}, {-10, kBaseY}};

class Points2525BTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    points = Renderer(CLSID_Points2525B);
  }
  Built Outpost(const std::wstring& id, bool labelled = true, const Texts& texts = {L"OP 7", L"", L"051200Z", L"GRID"}) {
    return Build(points, Element(id, IGeometryPtr(Point(0, 0)), texts), kPostS, kPostT, labelled);
  }
  ICacheRendererPtr points;
};

TEST_F(Points2525BTest, ObservationPostTriangleAndTexts) {
  const Built post = Outpost(L"GFGPDPO----E--X");
  ASSERT_EQ(S_OK, post.result);
  ASSERT_EQ(1, post.set.GeometryCount());
  ExpectParts({kTriangle}, post.set.Geometry(0));
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(post.set.Symbol(0)));
  EXPECT_FALSE(Dashed(post.set, 0));
  // Name and location to the upper right, the location one line lower; the date-time group to the upper left.
  ASSERT_EQ(3u, post.texts.size());
  const PlacedText name = TextOf(post.texts, L"OP 7"), location = TextOf(post.texts, L"GRID"),
                   dtg = TextOf(post.texts, L"051200Z");
  EXPECT_NEAR(10, name.x, 1e-9);
  EXPECT_NEAR(10, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
  EXPECT_NEAR(kPostT, name.height, 1e-9);
  EXPECT_NEAR(10, location.x, 1e-9);
  EXPECT_NEAR(10 - 1.1 * kPostT, location.y, 1e-9);
  EXPECT_NEAR(-12, dtg.x, 1e-9);
  EXPECT_NEAR(10, dtg.y, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, dtg.justify);
  // Without a name the location takes the first line.
  const Built nameless = Outpost(L"GFGPDPO----E--X", true, {L"", L"", L"", L"GRID"});
  ASSERT_EQ(1u, nameless.texts.size());
  EXPECT_NEAR(10, nameless.texts[0].y, 1e-9);
}

TEST_F(Points2525BTest, AnticipatedOutlinesAreDashedExactlyForCapitalA) {
  EXPECT_TRUE(Dashed(Outpost(L"GFGADPO-------X").set, 0));
  EXPECT_FALSE(Dashed(Outpost(L"GFGPDPO-------X").set, 0));
  // A feature's stored lower-case "a" is not anticipated.
  EXPECT_FALSE(Dashed(Build(points, Feature(L"gfgadpo-------x", IGeometryPtr(Point(0, 0))), kPostS, kPostT).set, 0));
  const Built observer = Outpost(L"GFGADPOF------X");
  ASSERT_EQ(3, observer.set.GeometryCount());
  EXPECT_TRUE(Dashed(observer.set, 0));
  EXPECT_TRUE(Dashed(observer.set, 1));
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(observer.set.Symbol(2)));
}

TEST_F(Points2525BTest, ReconLineAndObserverDot) {
  const Built recon = Outpost(L"GFGPDPOR------X");
  ASSERT_EQ(2, recon.set.GeometryCount());
  // From the lower-left corner to the middle of the right-hand side.
  ExpectParts({{{-10, kBaseY}, {5, (kApexY + kBaseY) / 2}}}, recon.set.Geometry(1));
  const Built observer = Outpost(L"GFGPDPOF------X");
  ASSERT_EQ(3, observer.set.GeometryCount());
  ExpectParts(PartsOf(recon.set.Geometry(1)), observer.set.Geometry(1));
  const Box dot = EnvelopeOf(observer.set.Geometry(2));
  EXPECT_NEAR(-3, dot.xMin, 0.05);
  EXPECT_NEAR(3, dot.xMax, 0.05);
  EXPECT_NEAR(-3, dot.yMin, 0.05);
  EXPECT_NEAR(3, dot.yMax, 0.05);
  // Glyph texts follow the marks: triangle, texts, line, dot.
  const Built drawn = Outpost(L"GFGPDPOF------X", false);
  const LONG count = drawn.set.GeometryCount();
  ASSERT_GT(count, 3);
  ExpectParts({kTriangle}, drawn.set.Geometry(0));
  ExpectParts(PartsOf(recon.set.Geometry(1)), drawn.set.Geometry(count - 2));
  EXPECT_EQ(vexoGeometryPolygon, [&] {
    vexoGeometryType type = vexoGeometryNull;
    drawn.set.Geometry(count - 1)->get_GeometryType(&type);
    return type;
  }());
}

TEST_F(Points2525BTest, CombatOutpostTicksStandOutsideEachSide) {
  const Built combat = Outpost(L"GFGPDPOC------X");
  ASSERT_EQ(2, combat.set.GeometryCount());
  ExpectParts({kTriangle}, combat.set.Geometry(0));
  const std::vector<Part> ticks = PartsOf(combat.set.Geometry(1));
  ASSERT_EQ(18u, ticks.size());
  for (size_t side = 0; side < 3; ++side) {
    const XY from = kTriangle[side], to = kTriangle[side + 1];
    const double dx = (to.x - from.x) / 20, dy = (to.y - from.y) / 20;  // unit direction of the side
    for (size_t k = 1; k <= 6; ++k) {
      SCOPED_TRACE("side " + std::to_string(side) + " tick " + std::to_string(k));
      const Part& tick = ticks[side * 6 + k - 1];
      const double along = 20 * k * 0.142857;
      // Left of the side's direction (outside the clockwise ring), a third of S long.
      ExpectPart({{from.x + along * dx, from.y + along * dy},
                  {from.x + along * dx - kPostS / 3 * dy, from.y + along * dy + kPostS / 3 * dx}},
                 tick);
    }
  }
  EXPECT_FALSE(Dashed(combat.set, 1));
  EXPECT_TRUE(Dashed(Outpost(L"GFGADPOC------X").set, 1));
}

TEST_F(Points2525BTest, ZeroSizePlacesTextsInTextSizes) {
  const Built post = Build(points, Element(L"GFGPDPO-------X", IGeometryPtr(Point(0, 0)), {L"OP", L"", L"D", L""}), 0,
                           kPostT, true);
  EXPECT_NEAR(kPostT, TextOf(post.texts, L"OP").x, 1e-9);
  EXPECT_NEAR(kPostT, TextOf(post.texts, L"OP").y, 1e-9);
  EXPECT_NEAR(-1.2 * kPostT, TextOf(post.texts, L"D").x, 1e-9);
}

TEST_F(Points2525BTest, DrawnFiguresByPixels) {
  const Built post = Outpost(L"GFGPDPOF------X", false);
  Picture(post, -20, -20, 20, 20, "c2general-forward-observer");
  EXPECT_TRUE(Near(0, 0, tactest::kBlack));          // the dot
  EXPECT_TRUE(Near(-10, kBaseY, tactest::kBlack));   // a corner
  EXPECT_TRUE(Near(0, kBaseY, tactest::kBlack));     // the base
  EXPECT_TRUE(Blank(0, -8));                         // below the base
  EXPECT_TRUE(Blank(-3, 3));                         // inside, above the recon line
  EXPECT_TRUE(Near(-2.5, (kBaseY + (kApexY + kBaseY) / 2) / 2, tactest::kBlack, 90));  // on the recon line
  const Built combat = Outpost(L"GFGPDPOC------X", false);
  Picture(combat, -20, -20, 20, 20, "c2general-combat-outpost");
  EXPECT_TRUE(Near(10 - 3 * 2.857142, kBaseY - kPostS / 6, tactest::kBlack, 90));  // the base's third tick, below it
  EXPECT_TRUE(Blank(0, kBaseY - kPostS / 6));                                        // no tick at its middle
  EXPECT_TRUE(Blank(0, 0));
}

TEST_F(Points2525BTest, SampleIsThePointItself) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-500, -500, 500, 500);
  for (VARIANT_BOOL hasZ : {VARIANT_TRUE, static_cast<VARIANT_BOOL>(1)}) {
    ITacticalElementPtr sample;
    ASSERT_EQ(S_OK, IConstructTacticalElementPtr(points)->ReturnSampleElement(
                        quolAffiliationFriend, quolEchelonNull, DefinitionOf(points, L"DPOF--"), bounds, Point(3, 4),
                        hasZ, &sample));
    CComBSTR id;
    sample->get_MessageString(&id);
    EXPECT_STREQ(L"GFGPDPOF------X", id);
    IGeometryPtr shape;
    sample->get_Shape(&shape);
    EXPECT_NEAR(3, CoordsOf(IPointPtr(shape)).x, 1e-12);
    EXPECT_NEAR(4, CoordsOf(IPointPtr(shape)).y, 1e-12);
    VARIANT_BOOL aware = VARIANT_FALSE;
    IZAwarePtr(shape)->get_ZAware(&aware);
    EXPECT_EQ(hasZ == VARIANT_TRUE ? VARIANT_TRUE : VARIANT_FALSE, aware);
  }
  ITacticalElementPtr none;
  EXPECT_EQ(E_POINTER, IConstructTacticalElementPtr(points)->ReturnSampleElement(
                           quolAffiliationFriend, quolEchelonNull, DefinitionOf(points, L"DPO---"), bounds, nullptr,
                           VARIANT_FALSE, &none));
  EXPECT_FALSE(none);
}

TEST_F(Points2525BTest, EachDrawingShowsItsOwnLocation) {
  Outpost(L"GFGPDPO-------X", true, {L"", L"", L"", L"FIRST"});
  const Built second = Outpost(L"GFGPDPO-------X", true, {L"", L"", L"", L"SECOND"});
  ASSERT_EQ(1u, second.texts.size());
  EXPECT_EQ(L"SECOND", second.texts[0].text);
  // A code the family does not draw builds an empty graphic.
  const Built other = Build(points, Element(L"GFGPDPOS------X", IGeometryPtr(Point(0, 0))), kPostS, kPostT);
  EXPECT_EQ(S_OK, other.result);
  ASSERT_TRUE(other.graphic);
  EXPECT_EQ(0, other.set.GeometryCount());
}

}  // namespace
}  // namespace c2generaltest
