// The wind barb (staff direction, speed counts with flags, pennant and barbs at their positions on either
// side, the cap on absurd speeds, texts that are no numbers told or refused), the cloud cover marks, calm winds and the
// tropopause outlines with their texts; a wind barb and a broken sky by pixels.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "tacticalrenderers/framework/GraphicShortfall.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class WindBarbTest : public ShapesTest {
 protected:
  // The barb as a renderer's build makes it: what it leaves out told in `told`, a refusal's reason in
  // `refused`.
  ShapeSet Barb(double x, double y, const wchar_t* direction, const wchar_t* speed, double size = 2,
                std::wstring* told = nullptr, std::wstring* refused = nullptr) {
    ShapeSet set = NewShapeSet();
    // The texts stay the caller's; a missing one is a null text.
    CComBSTR directionText(direction), speedText(speed);
    // Collects what the drawing leaves out. It has to exist before the barb is built and to report
    // before the description is read.
    GraphicShortfall::Scope shortfall;
    // Clears the thread's error object, so that a message left by an earlier call cannot pass for
    // one of this barb.
    SetErrorInfo(0, nullptr);
    try {
      RendererHelper::ConstructWindBarb(PointAt(x, y), CComBSTR(L"WAS-WP----P----"), set.geometries, set.symbols,
                                        directionText, speedText, CComBSTR(L""), size, 1);
      shortfall.Report();
      if (told) *told = LeftDescription();
    } catch (const ComError& error) {
      // A caller that expects a refusal passes `refused`; for the others an error fails the test.
      // The set is returned either way, so the caller can check what was appended before the
      // error.
      if (refused) *refused = error.Description();
      else ADD_FAILURE() << "refused";
    }
    return set;
  }
  static std::wstring LeftDescription() {
    CComPtr<IErrorInfo> info;
    // GetErrorInfo takes the object off the thread, so a second read finds nothing. It returns
    // S_FALSE when there is none, and that counts as nothing told.
    if (GetErrorInfo(0, &info) != S_OK || !info) return std::wstring();
    GUID kind = GUID_NULL;
    info->GetGUID(&kind);
    CComBSTR description;
    info->GetDescription(&description);
    // Descriptions of another kind are ignored. The null check is needed because a wide string
    // must not be built from a null pointer.
    return kind == GUID_GraphicDrawnInPart ? std::wstring(description.m_str ? description.m_str : L"") : L"";
  }
};

struct SpeedCase {
  const wchar_t* speed;
  LONG flags, pennants;  // polygons before the staff
  // A half barb counts as a path too, so 45 gives the staff, four barbs and a half one: 6.
  size_t paths;          // the staff and its barbs
  const wchar_t* told = L"";  // what the build tells it left out
};

constexpr wchar_t kNoSpeed[] = L"The wind speed (Speed) is not a number; its barbs are left out.";

// A narrow stream cannot write wide text and would print a pointer, hence the detour through
// PrintToString.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << testing::PrintToString(std::wstring(c.speed)); }

// The speed is rounded to the nearest 5 and then split into flags of 100, a pennant of 50, barbs
// of 10 and a half barb of 5. So 47.5 becomes 50 and draws a lone pennant, and 165 gives a flag, a
// pennant, a barb and a half barb. A text that is no usable speed still draws the bare staff and
// tells why the barbs are missing.
const SpeedCase kSpeedCases[] = {
    {L"0", 0, 0, 1},
    {L"2.4", 0, 0, 1},
    {L"-7", 0, 0, 1, L"The wind speed (Speed) is below 0; its barbs are left out."},
    {L"calm", 0, 0, 1, kNoSpeed},
    {L"", 0, 0, 1, L"The wind speed (Speed) is empty; its barbs are left out."},
    {L"2.5", 0, 0, 2},
    {L"7.4", 0, 0, 2},
    {L"7.5", 0, 0, 2},
    {L"12.49", 0, 0, 2},
    {L"12.5", 0, 0, 3},
    {L"20", 0, 0, 3},
    {L"45", 0, 0, 6},
    {L"47.5", 0, 1, 1},
    {L"55", 0, 1, 2},
    {L"65", 0, 1, 3},
    {L"95", 0, 1, 6},
    {L"100", 1, 0, 1},
    {L"110", 1, 0, 2},
    {L"150", 1, 1, 1},
    {L"165", 1, 1, 3},
    {L"250", 2, 1, 1},
    {L" 20 ", 0, 0, 3},
    // Numbers are read the one way: a unit, a thousands separator or the hexadecimal form makes no number.
    {L" 20 knots", 0, 0, 1, kNoSpeed},
    {L"1,000", 0, 0, 1, kNoSpeed},
    {L"0x14", 0, 0, 1, kNoSpeed},
    // Speeds beyond the cap draw as the cap: five flags, which the staff holds.
    {L"500", 5, 0, 1},
    {L"1e12", 5, 0, 1},
    {L"inf", 0, 0, 1, kNoSpeed},
    {L"nan", 0, 0, 1, kNoSpeed},
};

class WindSpeedTest : public WindBarbTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WindSpeedTest, FlagsPennantsAndBarbsCountTheSpeed) {
  const SpeedCase& sample = GetParam();
  std::wstring told;
  ShapeSet set = Barb(0, 0, L"0", sample.speed, 2, &told);
  // For a readable speed the expected text is empty, so this also catches a message given without
  // cause.
  EXPECT_EQ(std::wstring(sample.told), told);
  ASSERT_EQ(sample.flags + sample.pennants + 1, set.GeometryCount());
  for (LONG i = 0; i < sample.flags + sample.pennants; ++i) {
    EXPECT_EQ(vexoGeometryPolygon, [&] {
      vexoGeometryType type = vexoGeometryNull;
      set.Geometry(i)->get_GeometryType(&type);
      return type;
    }());
    const size_t corners = PartsOf(set.Geometry(i))[0].size();
    // Flags come before pennants. Both outlines repeat their first corner at the end: a rectangle
    // has 5 vertices, a triangle 4.
    EXPECT_EQ(i < sample.flags ? 5u : 4u, corners);
    EXPECT_EQ(0, ColorOf(set.Symbol(i)));
  }
  const std::vector<Part> staff = PartsOf(set.Geometry(set.GeometryCount() - 1));
  ASSERT_EQ(sample.paths, staff.size());
  // The staff is 3.5 sizes long and is drawn from the tip to the point. It is the first path of
  // the last geometry, and the barbs follow it.
  ExpectPart({{0, 7}, {0, 0}}, staff[0]);
  EXPECT_EQ(1.5, WidthOf(set.Symbol(set.SymbolCount() - 1)));
}

// No name generator is given, so the cases are numbered; texts such as "2.4" or an empty one could
// not serve as test names.
INSTANTIATE_TEST_SUITE_P(Speeds, WindSpeedTest, ::testing::ValuesIn(kSpeedCases));

TEST_F(WindBarbTest, StaffPointsTowardTheDirection) {
  struct Direction {
    const wchar_t* text;
    XY tip;
  };
  // The text is a compass bearing, clockwise from north, rounded to whole degrees: 45.5 becomes
  // 46, which is 90 - 46 = 44 degrees from the +x axis.
  const double c44 = 3.5 * std::cos(44 * RendererHelper::kPi / 180),
               s44 = 3.5 * std::sin(44 * RendererHelper::kPi / 180);
  // Bearings beyond a full turn wrap: 500 - 360 = 140, and 90 - 140 = -50 degrees.
  const double c50 = 3.5 * std::cos(-50 * RendererHelper::kPi / 180),
               s50 = 3.5 * std::sin(-50 * RendererHelper::kPi / 180);
  for (const Direction& d : {Direction{L"0", {0, 3.5}}, Direction{L"90", {3.5, 0}}, Direction{L"180", {0, -3.5}},
                             Direction{L"270", {-3.5, 0}}, Direction{L"360", {0, 3.5}}, Direction{L"-90", {-3.5, 0}},
                             Direction{L"45.5", {c44, s44}}, Direction{L"500", {c50, s50}}}) {
    ShapeSet set = Barb(0, 0, d.text, L"0", 1);
    ExpectPart({d.tip, {0, 0}}, PartsOf(set.Geometry(0))[0], 1e-9);
  }
  // A direction that is empty or no number refuses the barb: it pointed north.
  for (const auto& [direction, why] :
       {std::pair{L"north", L"not a number"}, {L"inf", L"not a number"}, {L"0x2D", L"not a number"},
        {L"45 deg", L"not a number"}, {L"", L"empty"}, {nullptr, L"empty"}}) {
    std::wstring refused;
    // The speed is a good one, so the refusal can come from the direction alone. A null text is
    // treated as an empty one.
    ShapeSet set = Barb(0, 0, direction, L"20", 1, nullptr, &refused);
    // The refusal leaves the collections untouched, without even a staff.
    EXPECT_EQ(0, set.GeometryCount());
    EXPECT_EQ(std::wstring(L"The direction of the wind (Direction) is ") + why + L".", refused);
  }
}

TEST_F(WindBarbTest, PartsStandClockwiseAboveTheAxisAndCounterClockwiseBelow) {
  ShapeSet ten = Barb(0, 0, L"0", L"10");
  // At size 2 the barb joins the staff at its tip (0, 7). It reaches half a size out, 1, and 0.33
  // sizes further up, 0.66. It is drawn from its outer end inwards.
  ExpectParts({{{0, 7}, {0, 0}}, {{1, 7.66}, {0, 7}}}, ten.Geometry(0));
  ShapeSet fifty = Barb(0, 0, L"0", L"50");
  ExpectParts({{{0, 7}, {1, 7}, {0, 6.34}, {0, 7}}}, fifty.Geometry(0));
  // The sign of the point's y picks the side: at y = -1 the pennant lies left of the staff, at y =
  // 0 still right of it.
  ShapeSet fiftyBelow = Barb(0, -1, L"0", L"50");
  ExpectParts({{{0, 6}, {0, 5.34}, {-1, 6}, {0, 6}}}, fiftyBelow.Geometry(0));
  ShapeSet flag = Barb(0, 0, L"0", L"100");
  // The flag reaches just 0.33 sizes out from the staff, where the pennant reaches half a size.
  ExpectParts({{{0, 7}, {0.66, 7}, {0.66, 6.34}, {0, 6.34}, {0, 7}}}, flag.Geometry(0));
  // A half barb alone joins the staff 0.33 in from the tip, its end halfway out to the full barb's.
  ShapeSet five = Barb(0, 0, L"0", L"5");
  ExpectPart({{0, 6.34}, {0.5, 6.67}}, PartsOf(five.Geometry(0))[1]);
  // 165: flag 0-0.33, pennant 0.66-0.99, barb at 1.32, half barb at 1.65.
  ShapeSet mixed = Barb(0, 0, L"0", L"165");
  // Distances from the tip are in sizes: 0.66 x 2 = 1.32 below 7 is 5.68, and 0.99 x 2 gives 5.02.
  // One step of 0.33 stays free between the flag and the pennant.
  ExpectParts({{{0, 5.68}, {1, 5.68}, {0, 5.02}, {0, 5.68}}}, mixed.Geometry(1));
  const std::vector<Part> staff = PartsOf(mixed.Geometry(2));
  // Path 0 is the staff, so the barbs start at 1. The full barb runs inwards and the half barb
  // outwards, and the vertices are compared in that order.
  ExpectPart({{1, 5.02}, {0, 4.36}}, staff[1]);
  ExpectPart({{0, 3.7}, {0.5, 4.03}}, staff[2]);
}

TEST_F(WindBarbTest, SpeedCountRoundsHalvesUpWithinTheCap) {
  // 12.5 / 5 = 2.5 rounds up to 3 steps, hence 15, while 12.49 gives 2.498 and so 10.
  EXPECT_EQ(15, RendererHelper::WindBarbSpeedCount(12.5));
  EXPECT_EQ(10, RendererHelper::WindBarbSpeedCount(12.49));
  // -7 / 5 = -1.4 rounds to -1 step. The count keeps its sign here; it is the barb that draws
  // nothing for a speed below 0.
  EXPECT_EQ(-5, RendererHelper::WindBarbSpeedCount(-7));
  // So large a value fits no integer, so the cap has to apply before the conversion.
  EXPECT_EQ(RendererHelper::kMaxWindBarbSpeed, RendererHelper::WindBarbSpeedCount(1e300));
  EXPECT_EQ(RendererHelper::kMaxWindBarbSpeed,
            RendererHelper::WindBarbSpeedCount(std::numeric_limits<double>::infinity()));
  // A NaN fails ordinary comparisons and would slip past the cap, so it needs its own answer, 0.
  EXPECT_EQ(0, RendererHelper::WindBarbSpeedCount(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(WindBarbTest, WindBarbDrawsBlackAlongTheStaff) {
  // At size 1 and bearing 90 the staff ends at (3.5, 0). The pennant of 50 has its corners at
  // (3.5, 0), (3.5, -0.5) and (3.17, 0).
  ShapeSet set = Barb(0, 0, L"90", L"65", 1);
  Draw(set, -1, -2, 4, 3, "weather-wind-barb");
  EXPECT_TRUE(Near(1.5, 0, 0));     // the staff along +x
  EXPECT_TRUE(Near(3.4, -0.1, 0));  // inside the pennant, clockwise of the staff (below it)
  // The same place on the other side of the staff stays empty, which proves the side and not just
  // the presence of the pennant.
  EXPECT_TRUE(Blank(3.4, 0.2));
  EXPECT_TRUE(Blank(1, 1));
}

class CloudCoverTest : public WindBarbTest {
 protected:
  ShapeSet Cover(const wchar_t* code) {
    ShapeSet set = NewShapeSet();
    // Size 2 gives a sky circle of radius 1, and the null name keeps labels out of the counts.
    RendererHelper::ConstructCloudCoverage(PointAt(0, 0), CComBSTR(code), set.geometries, set.symbols, nullptr, 2, 1);
    return set;
  }
};

TEST_F(CloudCoverTest, MarksOfTheSkyCovered) {
  EXPECT_EQ(1, Cover(L"CCCSCS").GeometryCount());
  // Codes are matched with their case: the lower-case form gets the bare circle, without the
  // quarter that CCCSFC adds.
  EXPECT_EQ(1, Cover(L"cccsfc").GeometryCount());
  ShapeSet few = Cover(L"CCCSFC");
  ASSERT_EQ(2, few.GeometryCount());
  const Box quarter = EnvelopeOf(few.Geometry(1));
  // The filled quarter starts at the centre and reaches to x = 1 and upwards, so it is the upper
  // right one.
  EXPECT_NEAR(0, quarter.xMin, 1e-6);
  EXPECT_NEAR(0, quarter.yMin, 1e-6);
  EXPECT_NEAR(1, quarter.xMax, 1e-6);
  EXPECT_EQ(0, ColorOf(few.Symbol(1)));
  ShapeSet scattered = Cover(L"CCCSSC");
  ASSERT_EQ(3, scattered.GeometryCount());
  // The vertical line is the last piece, a full diameter from top to bottom, and it shares the
  // circle's symbol object.
  ExpectParts({{{0, 1}, {0, -1}}}, scattered.Geometry(2));
  EXPECT_TRUE(SameObject(scattered.Symbol(0), scattered.Symbol(2)));
  for (const wchar_t* code : {L"CCCSOB", L"WSTSD-"}) {
    ShapeSet crossed = Cover(code);
    ASSERT_EQ(3, crossed.GeometryCount());
    // The diagonals end on the circle, at cos 45 = 0.7071 of the radius of 1.
    ExpectParts({{{-0.7071, 0.7071}, {0.7071, -0.7071}}}, crossed.Geometry(1), 1e-4);
    ExpectParts({{{-0.7071, -0.7071}, {0.7071, 0.7071}}}, crossed.Geometry(2), 1e-4);
    // Both codes draw the same cross; the colour alone tells them apart, red for WSTSD- and black
    // for CCCSOB.
    EXPECT_EQ(std::wstring(code) == L"WSTSD-" ? RGB(255, 0, 0) : 0, ColorOf(crossed.Symbol(0)));
  }
}

TEST_F(CloudCoverTest, BrokenSkyLeavesTheUpperLeftQuarterOpen) {
  ShapeSet broken = Cover(L"CCCSBC");
  Draw(broken, -1.2, -1.2, 1.2, 1.2, "weather-broken-sky");
  // One sample lies in the middle of each quarter, away from the outline, so a filled area in the
  // wrong quarter shows at once. The last sample lies outside the circle.
  EXPECT_TRUE(Blank(-0.4, 0.4));
  EXPECT_TRUE(Near(0.4, 0.4, 0));
  EXPECT_TRUE(Near(-0.4, -0.4, 0));
  EXPECT_TRUE(Near(0.4, -0.4, 0));
  EXPECT_TRUE(Blank(1.1, 1.1));
}

TEST_F(CloudCoverTest, CalmWindsAreTwoBlackCirclesAroundTheLabel) {
  LabelTexts();
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructCalmWindsPoint(PointAt(0, 0), set.geometries, set.symbols, CComBSTR(L"CALM"), 3, 1);
  ASSERT_EQ(2, set.GeometryCount());
  EXPECT_NEAR(1.5, EnvelopeOf(set.Geometry(0)).xMax, 1e-6);
  // The inner circle has a third of the outer radius: 0.5 against 1.5 at size 3.
  EXPECT_NEAR(0.5, EnvelopeOf(set.Geometry(1)).xMax, 1e-6);
  const std::vector<PlacedText> labels = PlacedTexts();
  // Both circles belong to one symbol, so the name is placed once.
  ASSERT_EQ(1u, labels.size());
  EXPECT_NEAR(1.5, labels[0].x, 1e-9);
  EXPECT_NEAR(1.2, labels[0].y, 1e-9);
}

TEST_F(CloudCoverTest, TropopauseOutlinesFitTheirLevelText) {
  LabelTexts();
  ShapeSet low = NewShapeSet();
  RendererHelper::ConstructTropopausePoint(PointAt(0, 0), low.geometries, low.symbols, CComBSTR(L"L"), CComBSTR(L"TP"),
                                           CComBSTR(L"450"), 2, 1);
  // The letter and the level text are drawn as polygons even in label mode, and the outline comes
  // after them as the last geometry.
  ASSERT_GT(low.GeometryCount(), 2);
  ExpectParts({{{0, -1.2}, {-1.25, -0.6}, {-1.25, 1.2}, {1.25, 1.2}, {1.25, -0.6}, {0, -1.2}}},
              low.Geometry(low.GeometryCount() - 1));
  const PlacedText label = TextOf(PlacedTexts(), L"TP");
  // The label follows the outline and not the size alone: it starts just right of the edge at 1.25
  // and below the top at 1.2.
  EXPECT_NEAR(1.375, label.x, 1e-9);
  EXPECT_NEAR(0.96, label.y, 1e-9);
  // The letter's glyphs lie about (0, -0.3), under the level text's about (0, 0.7).
  const Box letter = EnvelopeOf(low.Geometry(0));
  EXPECT_LT(letter.yMax, 0.3);

  ShapeSet freezing = NewShapeSet();
  RendererHelper::ConstructTropopausePoint(PointAt(0, 0), freezing.geometries, freezing.symbols, CComBSTR(L"F"),
                                           nullptr, CComBSTR(L"120"), 2, 1);
  // The kind F gets a flat box, wider than the L outline (half width 2.25 against 1.25) though its
  // text has three digits as well.
  ExpectParts({{{2.25, 0.84}, {2.25, -0.84}, {-2.25, -0.84}, {-2.25, 0.84}, {2.25, 0.84}}},
              freezing.Geometry(freezing.GeometryCount() - 1));
  ShapeSet other = NewShapeSet();
  RendererHelper::ConstructTropopausePoint(PointAt(0, 0), other.geometries, other.symbols, CComBSTR(L"X"), nullptr,
                                           nullptr, 2, 1);
  ASSERT_EQ(1, other.GeometryCount());
  // An unknown kind still appends one outline, but without vertices. It may read back as no part
  // or as one empty part, so both are accepted.
  EXPECT_TRUE(PartsOf(other.Geometry(0)).empty() || PartsOf(other.Geometry(0))[0].empty());
  // The outline follows the label's colour; the texts stay black.
  SymbolHelper::s_bUseAffiliationColor = VARIANT_TRUE;
  ShapeSet coloured = NewShapeSet();
  RendererHelper::ConstructTropopausePoint(PointAt(0, 0), coloured.geometries, coloured.symbols, CComBSTR(L"T"),
                                           nullptr, CComBSTR(L"9"), 2, 1);
  EXPECT_EQ(RGB(255, 255, 128), ColorOf(coloured.Symbol(coloured.SymbolCount() - 1)));
  // The first symbol belongs to the texts and the last one to the outline, so this pair shows that
  // the flag reaches the outline alone.
  EXPECT_EQ(0, ColorOf(coloured.Symbol(0)));
}

}  // namespace
}  // namespace shapestest
