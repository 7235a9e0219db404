// Every point graphic's figure, code by code: how many parts it draws before its texts, their extent in sizes,
// which parts are dashed for status "A" (and which always), which are solid fills, and that the figure scales
// with the size and takes the affiliation's colour.
#include <set>

#include "tests/tacticalrenderers/c2gmpoints/C2GMPointsTestSupport.h"

namespace c2gmpointstest {
namespace {


// Drives every point graphic through one table: each row states what a code's figure must look
// like, and three parameterized tests draw that code and compare. The first test draws it under
// three statuses and checks part counts, extent, symbol kinds and dashing. The second redraws it
// at double size, away from the origin, and with and without affiliation colours. The third draws
// it at size 0. Part indices in a row are positions in the drawn set, so the row depends on the
// order in which the figure emits its parts.
struct FigureCase {
  const wchar_t* code;
  // Compared with the whole drawn set, so a stray extra graphic fails as surely as a missing one.
  LONG parts;                  // pairs of the figure alone (texts as attribute texts, none given)
  // Relative to the anchor and multiplied by the drawing size: 1.5 at size 10 means 15 map units.
  Box box;                     // in sizes
  // A part listed in none of the three sets must stay an undashed line under every status, as part
  // 1 of GPWM-- does.
  std::set<LONG> dashedForA;   // parts dashed exactly for status "A"
  std::set<LONG> alwaysDashed;
  std::set<LONG> solid;        // solid fills
};

// Strokes reach 3 sizes from the anchor at 45 degrees: 3 / sqrt(2) = 2.12132.
const Box kX{-2.12132, -2.12132, 2.12132, 2.12132};
// The circle of radius 1.5 gives three sides; the antenna's tip gives the top.
const Box kSonobuoy{-1.5, -1.5, 1.5, 4.59289};
// The anchor is the lower tip, hence yMin 0; the rectangle adds 3.5 above the triangle's 1.5321,
// giving 5.0321.
const Box kActionFrame{-1.2856, 0, 1.2856, 5.0321};
// Waves run at heights -1 and 1 and bulge by 0.4, so the extent must include the arcs' bulges and
// not just their end points.
const Box kRoute{-2, -1.4, 2, 1.4};
// The bars' ends lie 3 sizes from the anchor: sqrt(1.7207² + 2.4575²) = 3.
const Box kAirBars{-1.7207, -2.4575, 1.7207, 2.4575};
const Box kHarbor{-2.29813, -1.36056, 2.29813, 1.92836};
// The arrowhead, 1.59099 to each side, is wider than the bar on top at 1.5 and so sets the width.
const Box kContact{-1.59099, 0, 1.59099, 6};
const Box kPost{-1, -0.57735, 1, 1.154701};
const Box kCircle15{-1.5, -1.5, 1.5, 1.5};

// Codes must be unique, since each becomes a test name, and six characters long, since the printer
// below reads exactly six.
const FigureCase kFigures[] = {
    {L"GPUUD-", 4, kCircle15, {0, 2}, {}, {1, 3}},
    {L"GPUUB-", 2, kContact, {0}, {}, {1}},
    {L"GPUUL-", 2, kContact, {0}, {}, {1}},
    {L"GPUUS-", 2, {-1.59099, 0, 1.59099, 6.5625}, {0}, {}, {1}},
    {L"GPUY--", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYP-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYD-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYL-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYC-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYS-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYB-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYA-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYV-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYT-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYR-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUYK-", 1, kSonobuoy, {0}, {}, {}},
    {L"GPUS--", 3, kX, {0}, {}, {1, 2}},
    {L"GPUSA-", 3, kX, {0}, {}, {1, 2}},
    {L"GPUSD-", 3, kX, {0}, {}, {1, 2}},
    {L"GPUSC-", 4, {-2.462019, -2.462019, 2.462019, 2.462019}, {}, {}, {0, 1, 2, 3}},
    {L"GPRS--", 2, kX, {0}, {}, {1}},
    {L"GPRN--", 1, kX, {0}, {}, {}},
    {L"GPRD--", 2, kX, {0, 1}, {}, {}},
    {L"GPRI--", 2, {-1, 0, 1, 3.5}, {0}, {}, {1}},
    {L"GPWA--", 2, {-2, -2, 2, 2}, {0}, {}, {1}},
    {L"GPWD--", 1, {-2, -1, 2, 2}, {0}, {}, {}},
    {L"GPWE--", 1, {-2, 0, 2, 2}, {0}, {}, {}},
    {L"GPWG--", 3, {-1.70594, 0, 1.70594, 3.50807}, {}, {}, {0, 1, 2}},
    {L"GPWM--", 2, {-2.5, 0, 1.5, 4.5}, {}, {}, {0}},
    {L"GPWI--", 1, {-2, -2, 2, 2}, {}, {}, {0}},
    {L"GPWP--", 1, {-2, -2, 2, 2}, {}, {0}, {}},
    {L"GPF---", 1, {-2, -2, 2, 2}, {0}, {}, {}},
    {L"GPH---", 1, kHarbor, {0}, {}, {}},
    {L"GPHQ--", 1, kHarbor, {0}, {}, {}},
    {L"GPHA--", 1, kHarbor, {0}, {}, {}},
    {L"GPHY--", 1, kHarbor, {0}, {}, {}},
    {L"GPHX--", 1, kHarbor, {0}, {}, {}},
    {L"GPO---", 1, kRoute, {0}, {}, {}},
    {L"GPOZ--", 1, kRoute, {0}, {}, {}},
    {L"GPOD--", 1, kRoute, {0}, {}, {}},
    {L"GPOW--", 1, kRoute, {0}, {}, {}},
    {L"GPOP--", 1, kRoute, {0}, {}, {}},
    {L"GPOR--", 1, kRoute, {0}, {}, {}},
    {L"GPAP--", 1, kAirBars, {0}, {}, {}},
    {L"GPAW--", 1, kAirBars, {0}, {}, {}},
    {L"GPAT--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAK--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAA--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAH--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAO--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAR--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAL--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAM--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAS--", 2, kAirBars, {0}, {}, {1}},
    {L"GPAC--", 2, kAirBars, {0}, {}, {1}},
    {L"GPP---", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPD--", 1, {-2.8532, -2.4271, 2.8532, 3.0}, {0}, {}, {}},
    {L"GPPL--", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPK--", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPP--", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPR--", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPE--", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPS--", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPA--", 2, kActionFrame, {0, 1}, {}, {}},
    {L"DPT---", 1, {-2, -2, 2, 2}, {0}, {}, {}},
    {L"OPP---", 2, kActionFrame, {0, 1}, {}, {}},
    {L"GPPO--", 1, {-1, -1, 1, 1}, {0}, {}, {}},
    {L"GPPC--", 1, {-1, 0, 1, 2.5}, {0}, {}, {}},
    {L"GPPW--", 1, {-1.06066, -1.06066, 1.06066, 1.06066}, {0}, {}, {}},
    {L"APP---", 1, kCircle15, {0}, {}, {}},
    {L"APC---", 1, kCircle15, {0}, {}, {}},
    {L"APU---", 1, kCircle15, {0}, {}, {}},
    {L"APD---", 4, kActionFrame, {0, 1, 2}, {}, {3}},
    {L"PN----", 2, {-4, -2, 4, 5}, {0}, {1}, {}},
    {L"DPOS--", 2, kPost, {0, 1}, {}, {}},
    {L"DPON--", 6, kPost, {0, 1, 4, 5}, {}, {2, 3}},
};

// GoogleTest finds this by argument-dependent lookup and shows the code in failure messages
// instead of the struct's raw bytes.
void PrintTo(const FigureCase& figure, std::ostream* out) { *out << std::string(figure.code, figure.code + 6); }

// WithParamInterface adds only the parameter; the fixture base already brings in testing::Test,
// which must not be inherited twice.
class C2GMPointsFigureTest : public C2GMPointsTest, public ::testing::WithParamInterface<FigureCase> {
 protected:
  // The tolerance grows with the size, so the table's rounded constants are judged equally
  // strictly at each scale.
  void ExpectScaledBox(const Box& box, const Built& built, double size) {
    ExpectBox({box.xMin * size, box.yMin * size, box.xMax * size, box.yMax * size},
              BoxOf(built.set, 0, GetParam().parts), 1e-3 * size);
  }
};

TEST_P(C2GMPointsFigureTest, PartsExtentAndDashes) {
  const FigureCase& figure = GetParam();
  for (wchar_t status : {L'P', L'A', L'a'}) {
    SCOPED_TRACE(std::string(1, static_cast<char>(status)));
    // An element's identifier is upper-cased; a feature keeps a lower-case "a".
    const std::wstring id = IdOf(figure.code, L'F', status);
    const Built built = status == L'a' ? Build(points, Feature(id, IGeometryPtr(Point(0, 0))), kS, 2, true) : Draw(id);
    ASSERT_EQ(S_OK, built.result);
    // Asserted rather than expected, because the loop below indexes the set up to this count.
    ASSERT_EQ(figure.parts, built.set.GeometryCount());
    ASSERT_EQ(figure.parts, built.set.SymbolCount());
    ExpectScaledBox(figure.box, built, kS);
    for (LONG i = 0; i < figure.parts; ++i) {
      SCOPED_TRACE(i);
      vexoGeometryType type = vexoGeometryNull;
      built.set.Geometry(i)->get_GeometryType(&type);
      // A line symbol for a polyline, a fill symbol for a polygon.
      EXPECT_EQ(type == vexoGeometryPolygon, static_cast<bool>(IFillSymbolPtr(built.set.Symbol(i))));
      // The smart pointer queries the interface and stays null when the symbol lacks it, so each
      // comparison also rejects the wrong kind of symbol.
      EXPECT_EQ(type == vexoGeometryPolyline, static_cast<bool>(ILineSymbolPtr(built.set.Symbol(i))));
      EXPECT_EQ(figure.solid.count(i) == 1, Solid(built.set, i));
      // Solid fills skip the dash check, so a solid index listed in a dash set would have no
      // effect.
      if (Solid(built.set, i)) continue;
      // Only the upper-case status dashes: the feature with "a" must draw the same undashed lines
      // as "P".
      const bool dashed = figure.alwaysDashed.count(i) || (status == L'A' && figure.dashedForA.count(i));
      EXPECT_EQ(dashed, Dashed(built.set, i));
    }
  }
}

TEST_P(C2GMPointsFigureTest, ScalesWithTheSizeAndTakesTheAffiliationColour) {
  const FigureCase& figure = GetParam();
  const Built doubled = Draw(IdOf(figure.code), {}, true, 2 * kS);
  ASSERT_EQ(figure.parts, doubled.set.GeometryCount());
  ExpectScaledBox(figure.box, doubled, 2 * kS);
  // Away from the origin the figure moves with its point.
  const Built moved = Build(points, PointElement(IdOf(figure.code), {}, 30, -20), kS, 2, true);
  // One edge per axis is enough to show the shift: for the X, the left edge is 30 - 21.2132 =
  // 8.7868 and the top -20 + 21.2132 = 1.2132.
  const Box box = BoxOf(moved.set, 0, figure.parts);
  EXPECT_NEAR(30 + figure.box.xMin * kS, box.xMin, 1e-2);
  EXPECT_NEAR(-20 + figure.box.yMax * kS, box.yMax, 1e-2);
  // Colours: black without affiliation colours, the hostile red with them; the same geometry.
  const Built plain = Draw(IdOf(figure.code, L'H'), {}, true, kS, 2, false);
  const Built coloured = Draw(IdOf(figure.code, L'H'), {}, true, kS, 2, true);
  ASSERT_EQ(figure.parts, coloured.set.GeometryCount());
  for (LONG i = 0; i < figure.parts; ++i) {
    SCOPED_TRACE(i);
    ExpectParts(PartsOf(plain.set.Geometry(i)), coloured.set.Geometry(i));
    IUnknownPtr symbol = coloured.set.Symbol(i);
    if (Solid(coloured.set, i)) {
      EXPECT_EQ(RGB(255, 128, 128), static_cast<COLORREF>(ColorOf(symbol)));
      EXPECT_EQ(RGB(0, 0, 0), static_cast<COLORREF>(ColorOf(plain.set.Symbol(i))));
    } else if (!IFillSymbolPtr(symbol) || OutlineOf(symbol)) {
      // Reached by lines and by hollow fills that have an outline; a hollow fill without one has
      // no colour to compare.
      EXPECT_EQ(RGB(255, 128, 128), ColourAt(coloured.set, i));
      EXPECT_EQ(RGB(0, 0, 0), ColourAt(plain.set, i));
    }
  }
}

TEST_P(C2GMPointsFigureTest, SizeZeroCollapsesOnThePoint) {
  // No coordinate of a figure drawn at size 0 leaves the point (the posts' marks measured on a side of 0 too).
  const Built flat = Build(points, PointElement(IdOf(GetParam().code), {}, 3, 4), 0, 2, true);
  // Size 0 is valid input: it must succeed and still yield every part, merely collapsed.
  ASSERT_EQ(S_OK, flat.result);
  ASSERT_EQ(GetParam().parts, flat.set.GeometryCount());
  for (LONG i = 0; i < GetParam().parts; ++i)
    for (const Part& part : PartsOf(flat.set.Geometry(i)))
      for (const XY& vertex : part) {
        // The tolerance can be this tight because a factor of 0 cancels the rounding of the
        // figure's constants.
        EXPECT_NEAR(3, vertex.x, 1e-9);
        EXPECT_NEAR(4, vertex.y, 1e-9);
      }
}

INSTANTIATE_TEST_SUITE_P(Codes, C2GMPointsFigureTest, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                           std::string name;
                           // GoogleTest accepts only letters, digits and underscores in test
                           // names, so "GPRN--" runs as "GPRN__".
                           for (const wchar_t* c = info.param.code; *c; ++c)
                             name += *c == L'-' ? '_' : static_cast<char>(*c);
                           return name;
                         });

}  // namespace
}  // namespace c2gmpointstest
