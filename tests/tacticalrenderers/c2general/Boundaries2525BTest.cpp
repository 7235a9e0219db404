// The boundaries: chords cut for the echelon marker where a segment is long enough, the marker's place by
// echelon, the two names either side reading upright, "ENY" when hostile, names on the middle segment only
// for the custom boundary, dashes by status, arcs, and the figure by pixels.
#include <cmath>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kBoundaryS = 10;
constexpr double kBoundaryT = 2;
const Texts kUnits{L"NORTH", L"SOUTH"};

class Boundaries2525BTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    boundaries = Renderer(CLSID_Boundaries2525B);
  }
  Built Boundary(const std::wstring& id, IPolyline* line, bool labelled = true, const Texts& texts = kUnits) {
    return Build(boundaries, Element(id, IGeometryPtr(line), texts), kBoundaryS, kBoundaryT, labelled);
  }
  ICacheRendererPtr boundaries;
};

TEST_F(Boundaries2525BTest, DivisionBoundaryCutsLongSegmentsOnly) {
  // "XX": segments longer than 20 get a gap of 0.7 x 2 x 10 = 14 about their middle.
  const Built division = Boundary(L"GFGPGLB----I--X", Polyline({{0, 0}, {30, 0}, {30, -20}}));
  ASSERT_EQ(S_OK, division.result);
  ExpectParts({{{0, 0}, {8, 0}}, {{22, 0}, {30, 0}}, {{30, 0}, {30, -20}}}, division.set.Geometry(0));
  EXPECT_FALSE(Dashed(division.set, 0));
  // Names on the long segment only: the name above, the second name below, one text size further off.
  ASSERT_EQ(2u, division.texts.size());
  const PlacedText north = TextOf(division.texts, L"NORTH"), south = TextOf(division.texts, L"SOUTH");
  EXPECT_NEAR(15, north.x, 1e-6);
  EXPECT_NEAR(0.66667 * kBoundaryS, north.y, 1e-6);
  EXPECT_NEAR(15, south.x, 1e-6);
  EXPECT_NEAR(-0.66667 * kBoundaryS - kBoundaryT, south.y, 1e-6);
  EXPECT_NEAR(0, std::sin(north.angle), 1e-9);
  EXPECT_NEAR(1, std::cos(north.angle), 1e-9);
  EXPECT_EQ(quolTextJustifyCenter, north.justify);
  EXPECT_NEAR(kBoundaryT, north.height, 1e-9);
  // The marker: glyphs centred at the middle, 0.4 S to the right of the eastward segment (below it).
  const LONG glyphs = division.set.GeometryCount() - 1;
  ASSERT_GT(glyphs, 0);
  EXPECT_EQ(glyphs, GlyphCount(division.set, 1));
  ExpectBox(TextBox(L"XX", 15, -0.4 * kBoundaryS, kBoundaryS, 0), BoxOf(division.set, 1));
}

TEST_F(Boundaries2525BTest, NamesStayPutOnLeftwardLines) {
  const Built leftward = Boundary(L"GFGPGLB-------X", Polyline({{30, 0}, {0, 0}}));
  const PlacedText north = TextOf(leftward.texts, L"NORTH"), south = TextOf(leftward.texts, L"SOUTH");
  EXPECT_NEAR(0.66667 * kBoundaryS, north.y, 1e-6);
  EXPECT_NEAR(-0.66667 * kBoundaryS - kBoundaryT, south.y, 1e-6);
  // Turned by pi from the westward segment: upright.
  EXPECT_NEAR(1, std::cos(north.angle), 1e-9);
  // A vertical segment keeps the second name as its first (right of the upward direction).
  const Built upward = Boundary(L"GFGPGLB-------X", Polyline({{0, 0}, {0, 30}}));
  EXPECT_NEAR(0.66667 * kBoundaryS + kBoundaryT, TextOf(upward.texts, L"SOUTH").x, 1e-6);
  EXPECT_NEAR(-0.66667 * kBoundaryS, TextOf(upward.texts, L"NORTH").x, 1e-6);
}

TEST_F(Boundaries2525BTest, MarkerPlaceByEchelon) {
  struct MarkerCase {
    wchar_t echelon;
    const wchar_t* text;
    double anchor;  // along the 40-long eastward segment: one-letter markers past its middle
  };
  for (MarkerCase marker : {MarkerCase{L'H', L"X", 20 + 0.5 * kBoundaryS}, MarkerCase{L'E', L"I", 20 + 0.25 * kBoundaryS},
                            MarkerCase{L'A', L"o", 20 + 0.4 * kBoundaryS}, MarkerCase{L'J', L"XXX", 20}}) {
    SCOPED_TRACE(std::string(1, static_cast<char>(marker.echelon)));
    std::wstring id = L"GFGPGLB-------X";
    id[11] = marker.echelon;
    const Built built = Boundary(id, Polyline({{0, 0}, {40, 0}}));
    ExpectBox(TextBox(marker.text, marker.anchor, -0.4 * kBoundaryS, kBoundaryS, 0), BoxOf(built.set, 1));
  }
}

TEST_F(Boundaries2525BTest, HostilePlannedAndCustomBoundaries) {
  const Built hostile = Boundary(L"GHGAGLB-------X", Polyline({{0, 0}, {30, 0}, {30, 30}}));
  EXPECT_TRUE(Dashed(hostile.set, 0));
  size_t eny = 0;
  for (const PlacedText& text : hostile.texts)
    if (text.text == L"ENY") {
      ++eny;
      EXPECT_NEAR(0.5 * kBoundaryS, text.height, 1e-9);
    }
  EXPECT_EQ(4u, eny);  // two per segment
  // The custom boundary names its middle segment (index 2 of 4) only, but marks every segment.
  const Built custom =
      Boundary(L"GHGPGLB2------X", Polyline({{0, 0}, {30, 0}, {60, 0}, {90, 0}, {120, 0}}));
  size_t names = 0;
  eny = 0;
  for (const PlacedText& text : custom.texts) {
    if (text.text == L"NORTH") {
      ++names;
      EXPECT_NEAR(75, text.x, 1e-6);
    }
    eny += text.text == L"ENY";
  }
  EXPECT_EQ(1u, names);
  EXPECT_EQ(8u, eny);
  // When that segment is too short there are no names at all.
  const Built shortMiddle = Boundary(L"GFGPGLB2---I--X", Polyline({{0, 0}, {30, 0}, {60, 0}, {65, 0}, {95, 0}}));
  EXPECT_TRUE(shortMiddle.texts.empty());
}

TEST_F(Boundaries2525BTest, ArcsFirstAreRefusedLaterOnesDrawnAsChords) {
  IPointPtr centre = Point(10, 0);
  ICircularArcPtr arc = Create<ICircularArc>(CLSID_CircularArc).p;
  arc->PutCoords(centre, Point(0, 0), Point(20, 0), VARIANT_FALSE);
  ISegmentCollectionPtr arcFirst = Create<ISegmentCollection>(CLSID_Polyline).p;
  arcFirst->AddSegment(ISegmentPtr(arc));
  arcFirst->AddSegment(Segment(20, 0, 40, 0));
  quolRendererStatusEnum status = quolRendererStatusOK;
  EXPECT_FALSE(Accepts(boundaries, Element(L"GFGPGLB-------X", IGeometryPtr(arcFirst)), &status));
  EXPECT_EQ(quolRendererStatusArc, status);
  ISegmentCollectionPtr arcLater = Create<ISegmentCollection>(CLSID_Polyline).p;
  arcLater->AddSegment(Segment(-20, 0, 0, 0));
  arcLater->AddSegment(ISegmentPtr(arc));
  EXPECT_TRUE(Accepts(boundaries, Element(L"GFGPGLB-------X", IGeometryPtr(arcLater))));
  const Built drawn = Boundary(L"GFGPGLB-------X", IPolylinePtr(arcLater));
  ExpectParts({{{-20, 0}, {-10, 0}}, {{-10, 0}, {0, 0}}, {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}, drawn.set.Geometry(0));
}

TEST_F(Boundaries2525BTest, OnlyTheMarkersAndNamesOfSegmentsInViewAreBuilt) {
  ExpectSegmentMarksBuiltForTheView(boundaries, L"GHGPGLB----I--X");
}

TEST_F(Boundaries2525BTest, DrawnByPixels) {
  const Built division = Boundary(L"GFGPGLB----I--X", Polyline({{0, 0}, {60, 0}}), false);
  Picture(division, -5, -30, 65, 30, "c2general-boundary");
  EXPECT_TRUE(Near(10, 0, tactest::kBlack));
  EXPECT_TRUE(Near(50, 0, tactest::kBlack));
  // Names above and below the line, clear of the marker.
  EXPECT_TRUE(AnyNear({20, 0.66667 * kBoundaryS, 40, 0.66667 * kBoundaryS + kBoundaryT}, tactest::kBlack, 160));
  EXPECT_TRUE(AnyNear({20, -0.66667 * kBoundaryS - kBoundaryT, 40, -0.66667 * kBoundaryS}, tactest::kBlack, 160));
  EXPECT_FALSE(AnyNear({0, 15, 60, 25}, tactest::kBlack));
}

}  // namespace
}  // namespace c2generaltest
