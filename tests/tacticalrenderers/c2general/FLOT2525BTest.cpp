// The forward line of own troops and the line of contact: half circles per segment on the left, "FLOT" and
// the texts at both ends turned upright, the line of contact's facing row in the hostile colour, dashes by
// status, curved segments, and the rows by pixels.
#include <cmath>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr COLORREF kFriendColour = RGB(128, 224, 255);
constexpr COLORREF kHostileColour = RGB(255, 128, 128);

class FLOT2525BTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    flot = Renderer(CLSID_FLOT2525B);
  }
  Built Flot(const std::wstring& id, IGeometry* shape, double size = 1, const Texts& texts = {}, bool labelled = true,
             bool colours = false) {
    return Build(flot, Element(id, shape, texts), size, 0.5, labelled, colours);
  }
  ICacheRendererPtr flot;
};

TEST_F(FLOT2525BTest, HalfCirclesOnTheLeftPerSegment) {
  const Built line = Flot(L"GFGPGLF-------X", IGeometryPtr(Polyline({{0, 0}, {10.5, 0}, {10.5, 3}})));
  ASSERT_EQ(S_OK, line.result);
  ASSERT_EQ(1, line.set.GeometryCount());
  const std::vector<ISegmentPtr> row = OnePathSegments(line.set.Geometry(0));
  // Ten half circles of diameter 1 bulging north, a straight half, then the second segment's three and
  // its straight rest of length 0.
  ASSERT_EQ(10u + 1 + 3 + 1, row.size());
  for (int k = 0; k < 10; ++k) {
    ASSERT_TRUE(ICircularArcPtr(row[k]));
    EXPECT_NEAR(k + 0.5, MiddleOf(row[k]).x, 1e-9);
    EXPECT_NEAR(0.5, MiddleOf(row[k]).y, 1e-9);
  }
  EXPECT_TRUE(ILinePtr(row[10]));
  EXPECT_NEAR(0.5, LengthOf(row[10]), 1e-9);
  // The northward segment bulges west, its own row from its own start.
  EXPECT_NEAR(10.0, MiddleOf(row[11]).x, 1e-9);
  EXPECT_NEAR(0.5, MiddleOf(row[11]).y, 1e-9);
  EXPECT_FALSE(Dashed(line.set, 0));
  EXPECT_TRUE(Dashed(Flot(L"GFGAGLF-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}}))).set, 0));
  // A segment shorter than the scallop still gets one.
  EXPECT_EQ(1u, OnePathSegments(Flot(L"GFGPGLF-------X", IGeometryPtr(Polyline({{0, 0}, {0.6, 0}}))).set.Geometry(0)).size() - 1);
}

TEST_F(FLOT2525BTest, FlotAndTextsAtBothEnds) {
  const Built bare = Flot(L"GFGPGLF-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})), 2);
  ASSERT_EQ(2u, bare.texts.size());
  for (const PlacedText& text : bare.texts) {
    EXPECT_EQ(L"FLOT", text.text);
    EXPECT_NEAR(2, text.height, 1e-9);
  }
  // Before the start right-justified, beyond the end left-justified, along the line.
  EXPECT_LT(bare.texts[0].x, 0);
  EXPECT_EQ(quolTextJustifyRight, bare.texts[0].justify);
  EXPECT_GT(bare.texts[1].x, 10);
  EXPECT_EQ(quolTextJustifyLeft, bare.texts[1].justify);
  const Built named =
      Flot(L"GFGPGLF-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})), 2, {L"ALPHA", L"", L"DTG1", L"LOC"});
  EXPECT_EQ(8u, named.texts.size());
  size_t alpha = 0;
  for (const PlacedText& text : named.texts)
    if (text.text == L"ALPHA") {
      ++alpha;
      EXPECT_NEAR(0.5, text.height, 1e-9);
    }
  EXPECT_EQ(2u, alpha);
  // A leftward first segment turns the start labels by pi and swaps their justification.
  const Built leftward = Flot(L"GFGPGLF-------X", IGeometryPtr(Polyline({{10, 0}, {0, 0}, {0, -10}})), 2);
  ASSERT_EQ(2u, leftward.texts.size());
  EXPECT_NEAR(1, std::cos(leftward.texts[0].angle), 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, leftward.texts[0].justify);
  EXPECT_GT(leftward.texts[0].x, 10);
}

TEST_F(FLOT2525BTest, LineOfContactFacesAHostileRow) {
  const Built contact = Flot(L"GFGPGLC-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})), 1, {}, true, true);
  ASSERT_EQ(2, contact.set.GeometryCount());
  EXPECT_TRUE(contact.texts.empty());  // no "FLOT", no texts
  const std::vector<ISegmentPtr> own = OnePathSegments(contact.set.Geometry(0)), facing = OnePathSegments(contact.set.Geometry(1));
  ASSERT_GE(facing.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    // The offset row runs along y = 1 and bulges south, towards the line's own row.
    ASSERT_TRUE(ICircularArcPtr(facing[k]));
    EXPECT_NEAR(k + 0.5, MiddleOf(facing[k]).x, 1e-9);
    EXPECT_NEAR(0.5, MiddleOf(facing[k]).y, 1e-9);
  }
  EXPECT_EQ(static_cast<COLORREF>(kFriendColour), ColourAt(contact.set, 0));
  EXPECT_EQ(static_cast<COLORREF>(kHostileColour), ColourAt(contact.set, 1));
  // Hostile: both rows hostile; affiliation "O": both black; planned: both dashed.
  const Built hostile = Flot(L"GHGPGLC-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})), 1, {}, true, true);
  EXPECT_EQ(static_cast<COLORREF>(kHostileColour), ColourAt(hostile.set, 0));
  EXPECT_EQ(static_cast<COLORREF>(kHostileColour), ColourAt(hostile.set, 1));
  const Built other = Flot(L"GOGPGLC-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})), 1, {}, true, true);
  EXPECT_EQ(tactest::kBlack, ColourAt(other.set, 0));
  EXPECT_EQ(tactest::kBlack, ColourAt(other.set, 1));
  const Built planned = Flot(L"GFGAGLC-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})));
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
  // Named: the texts at both ends, by the first row.
  EXPECT_EQ(2u, Flot(L"GFGPGLC-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})), 1, {L"ALPHA"}).texts.size());
}

TEST_F(FLOT2525BTest, CurvedSegments) {
  ICircularArcPtr arc = Create<ICircularArc>(CLSID_CircularArc).p;
  arc->PutCoords(Point(15, 0), Point(10, 0), Point(20, 0), VARIANT_FALSE);
  // A curve in the middle is scalloped; a curve at the end cannot carry the labels.
  ISegmentCollectionPtr middle = Create<ISegmentCollection>(CLSID_Polyline).p;
  middle->AddSegment(Segment(0, 0, 10, 0));
  middle->AddSegment(ISegmentPtr(arc));
  middle->AddSegment(Segment(20, 0, 30, 0));
  EXPECT_TRUE(Accepts(flot, Element(L"GFGPGLF-------X", IGeometryPtr(middle))));
  const Built drawn = Flot(L"GFGPGLF-------X", IGeometryPtr(middle));
  EXPECT_EQ(S_OK, drawn.result);
  EXPECT_TRUE(drawn.graphic);
  ISegmentCollectionPtr last = Create<ISegmentCollection>(CLSID_Polyline).p;
  last->AddSegment(Segment(0, 0, 10, 0));
  last->AddSegment(ISegmentPtr(arc));
  EXPECT_TRUE(Accepts(flot, Element(L"GFGPGLF-------X", IGeometryPtr(last))));
  const Built failed = Flot(L"GFGPGLF-------X", IGeometryPtr(last));
  EXPECT_EQ(E_POINTER, failed.result);
  EXPECT_FALSE(failed.graphic);
}

TEST_F(FLOT2525BTest, RowsByPixels) {
  const Built contact =
      Flot(L"GFGPGLC-------X", IGeometryPtr(Polyline({{0, 0}, {10, 0}})), 2, {}, false, true);
  Picture(contact, -1, -4, 11, 8, "c2general-line-of-contact");
  // Half circles of radius 1 about (1, 0) in the friendly colour and about (1, 2) in the hostile one: the
  // crowns meet at (1, 1).
  EXPECT_TRUE(Near(0.3, 0.714, kFriendColour, 60));
  EXPECT_TRUE(Near(0.3, 1.286, kHostileColour, 60));
  EXPECT_TRUE(Blank(1, -1));  // nothing right of the line
  EXPECT_TRUE(Blank(1, 3));   // nor left of the offset row
}

}  // namespace
}  // namespace c2generaltest
