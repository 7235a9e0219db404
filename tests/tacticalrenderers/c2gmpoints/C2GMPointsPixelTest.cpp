// The point graphics by pixels on the host display: every code of the catalogue on one sheet in its
// affiliation colour, and single figures where their parts must and must not paint.
#include "tests/tacticalrenderers/c2gmpoints/C2GMPointsTestSupport.h"

namespace c2gmpointstest {
namespace {

constexpr COLORREF kHostile = RGB(255, 128, 128);
constexpr COLORREF kFriend = RGB(128, 224, 255);

class C2GMPointsPixelTest : public C2GMPointsTest {
 protected:
  // The graphic drawn as glyphs, black, on a picture of the box around the point (0, 0).
  void Picture(const std::wstring& id, double half, const std::string& name, const PointTexts& texts = {},
               bool colours = false) {
    built = Draw(id, texts, false, kS, kT, colours);
    C2GMPointsTest::Picture(built, -half, -half, half, half, name, 200);
  }
  Built built;
};

TEST_F(C2GMPointsPixelTest, EveryCodeOnOneSheet) {
  const std::vector<std::wstring> codes = c2generaltest::CatalogueCodes(points);
  ShapeSet sheet = NewShapeSet();
  std::vector<Built> graphics;  // each graphic owns the parts the sheet draws
  constexpr double kCell = 100;
  for (size_t i = 0; i < codes.size(); ++i) {
    const double x = (i % 10) * kCell + kCell / 2, y = -(static_cast<double>(i / 10) * kCell + kCell / 2);
    const Built& one = graphics.emplace_back(Build(points, PointElement(IdOf(codes[i], i % 2 ? L'H' : L'F'),
                                                 {L"NAME", L"DTG", L"DTG1", L"LOC", L"INFO", L"I1"}, x, y),
                            kS, kT, false, true));
    ASSERT_GT(one.set.GeometryCount(), 0);
    for (LONG k = 0; k < one.set.GeometryCount(); ++k) {
      sheet.geometries->AddGeometry(one.set.Geometry(k));
      sheet.symbols->Add(one.set.Symbol(k));
    }
  }
  ShapesTest::Draw(sheet, 0, -10 * kCell, 10 * kCell, 0, "c2gmpoints-sheet", 1000);
  // Every cell paints in its affiliation's colour near its point.
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(std::string(codes[i].begin(), codes[i].end()));
    const double x = (i % 10) * kCell + kCell / 2, y = -(static_cast<double>(i / 10) * kCell + kCell / 2);
    EXPECT_TRUE(AnyNear({x - 30, y - 30, x + 30, y + 30}, i % 2 ? kHostile : kFriend, 40));
  }
}

TEST_F(C2GMPointsPixelTest, NavigationalReferenceAndSpecialPoint) {
  Picture(IdOf(L"GPRN--"), 40, "c2gmpoints-nav-reference");
  EXPECT_TRUE(Near(15, 15, tactest::kBlack, 90));   // on a stroke
  EXPECT_TRUE(Near(-15, -15, tactest::kBlack, 90));
  EXPECT_TRUE(Blank(0, 15));                        // between the strokes
  EXPECT_TRUE(Blank(25, 25));                       // beyond their ends
  Picture(IdOf(L"GPRS--"), 40, "c2gmpoints-special-point");
  EXPECT_TRUE(Near(0, 4, tactest::kBlack, 90));     // the disc over the crossing
  EXPECT_TRUE(Blank(0, 9));
}

TEST_F(C2GMPointsPixelTest, DatumQuartersAndImpactStars) {
  Picture(IdOf(L"GPUUD-"), 20, "c2gmpoints-datum");
  EXPECT_TRUE(Near(7, 7, tactest::kBlack, 90));     // upper right solid
  EXPECT_TRUE(Near(-7, -7, tactest::kBlack, 90));   // lower left solid
  EXPECT_TRUE(Blank(-7, 7));                        // upper left outlined only
  EXPECT_TRUE(Blank(7, -7));
  Picture(IdOf(L"GPWI--"), 25, "c2gmpoints-impact");
  EXPECT_TRUE(Near(0, 12, tactest::kBlack, 90));    // inside the north tip
  Picture(IdOf(L"GPWP--"), 25, "c2gmpoints-predicted-impact");
  EXPECT_TRUE(Blank(0, 10));                        // hollow
}

TEST_F(C2GMPointsPixelTest, StatusADashesOutlinesAndLeavesFillsSolid) {
  // Along the frame's left side every pixel of a solid line paints; the dashed one leaves gaps.
  auto painted = [&](double x, double y0, double y1) {
    int count = 0, total = 0;
    for (double y = y0; y <= y1; y += 0.25, ++total)
      if (Near(x, y, tactest::kBlack, 90)) ++count;
    return static_cast<double>(count) / total;
  };
  Picture(IdOf(L"GPPL--"), 60, "c2gmpoints-link-up");
  EXPECT_GT(painted(-12.856, 20, 45), 0.95);
  Picture(IdOf(L"GPPL--", L'F', L'A'), 60, "c2gmpoints-link-up-anticipated");
  const double share = painted(-12.856, 20, 45);
  EXPECT_LT(share, 0.8);
  EXPECT_GT(share, 0.2);
  // The aim point's dot stays solid, its rings dash.
  Picture(IdOf(L"GPWA--", L'F', L'A'), 25, "c2gmpoints-aim-anticipated");
  EXPECT_TRUE(Near(0, 0, tactest::kBlack, 90));
}

TEST_F(C2GMPointsPixelTest, AffiliationColourOnAndOff) {
  Picture(IdOf(L"GPOZ--", L'H'), 40, "c2gmpoints-rendezvous-hostile", {L"NM"}, true);
  EXPECT_TRUE(AnyNear({-20, -1, 20, 1}, kHostile, 30));   // the base line
  EXPECT_FALSE(AnyNear({-20, -1, 20, 1}, tactest::kBlack, 30));
  Picture(IdOf(L"GPOZ--", L'H'), 40, "c2gmpoints-rendezvous-black", {L"NM"}, false);
  EXPECT_TRUE(AnyNear({-20, -1, 20, 1}, tactest::kBlack, 30));
  EXPECT_FALSE(AnyNear({-20, -1, 20, 1}, kHostile, 30));
  // The letter above and the name to the right paint too.
  EXPECT_TRUE(AnyNear({4, 24, 12, 36}, tactest::kBlack, 60));
  EXPECT_TRUE(AnyNear({24, 9, 34, 12}, tactest::kBlack, 60));
}

TEST_F(C2GMPointsPixelTest, MushroomAndMinefield) {
  Picture(IdOf(L"GPWG--"), 40, "c2gmpoints-ground-zero");
  EXPECT_TRUE(Near(0, 28, tactest::kBlack, 90));    // the cap
  EXPECT_TRUE(Near(0, 10, tactest::kBlack, 90));    // the stem
  EXPECT_TRUE(Near(10, 1, tactest::kBlack, 90));    // the base
  EXPECT_TRUE(Blank(12, 12));                       // beside the stem
  Picture(IdOf(L"PN----"), 60, "c2gmpoints-dummy-minefield", {L"NM", L"DTG", L"", L"", L"INFO"});
  EXPECT_TRUE(Near(-40, 0, tactest::kBlack, 90));   // the rectangle's side
  EXPECT_TRUE(AnyNear({-22, 32, -18, 38}, tactest::kBlack, 90));  // on the roof
  EXPECT_TRUE(Blank(0, 40));                        // under the apex, above the information
}

}  // namespace
}  // namespace c2gmpointstest
