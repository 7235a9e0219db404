// The figures the leader styles build, by numbers (the leader's geometry bag, quadrant and its members'
// anchor points) and by pixels of leaders of force-element graphics drawn on the test display.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tests/core/decluttering/DeclutterTestSupport.h"

namespace decluttertest {
namespace {

// Checks the lines, anchor points and member order that the leader styles build, first as numbers
// and then as pixels of a drawn leader. A numeric test makes a leader with LeaderOf, runs its
// style through Construct and reads the outcome back from the leader and its members. Construct
// both sorts the members and places them, so an index into the leader refers to the sorted order.
// The dog-leg cases take the same path with Base and Flip set on the style or on the leader. The
// pixel tests go through Draw instead and sample colours at map points worked out from the same
// proportions.
class LeaderConstructionTest : public DeclutterTest {
 protected:
  // A leader of the style and size whose members stand at the start point, with its elbow put in place.
  IGraphicLeaderPtr LeaderOf(const CLSID& style, double size, Pt start, Pt elbow,
                             const std::vector<CComPtr<FakeMember>>& members) {
    // The members get their position before they are added, and they all share one point, so the
    // leader's start point is that point however many there are. With an empty list the start
    // argument has no effect.
    IGraphicLeaderPtr leader = NewLeader(size, style);
    for (const CComPtr<FakeMember>& member : members) {
      member->x = start.x;
      member->y = start.y;
      leader->Add(member.p);
    }
    // The elbow is the leader's own geometry. It is set after the members are in, and Construct
    // reads it from there.
    ICachedGraphicPtr(leader)->putref_Geometry(Point(elbow.x, elbow.y));
    return leader;
  }
  // Calls the style directly, without drawing. The display may stay null here because the fake
  // members bring their own sizes; the result lands in the leader, where FigureOf, QuadrantOf and
  // AnchorAt pick it up.
  static HRESULT Construct(IGraphicLeader* leader, IDisplay* display = nullptr) {
    IGraphicLeaderStylePtr style;
    leader->get_Style(&style);
    return style->Construct(display, leader);
  }
  static quolQuadrantEnum QuadrantOf(IGraphicLeader* leader) {
    quolQuadrantEnum quadrant = quolQuadrantLR;
    leader->get_Quadrant(&quadrant);
    return quadrant;
  }
  // The anchor of the member at a position of the leader.
  static Pt AnchorAt(IGraphicLeader* leader, LONG index) {
    ILeaderablePtr member;
    leader->Item(index, &member);
    IPointPtr anchor;
    IGraphicCalloutPtr(member)->get_AnchorPoint(&anchor);
    return PointOf(anchor);
  }
  // Makes one member for each distance, labelled A, B, C and so on, so that LabelsOf can show how
  // the order changed. None gets an identifier, so they rank equal.
  static std::vector<CComPtr<FakeMember>> Members(std::vector<double> sideToCenter) {
    std::vector<CComPtr<FakeMember>> members;
    for (size_t i = 0; i < sideToCenter.size(); ++i) {
      members.push_back(FakeMember::Make(std::string(1, char('A' + i)), 0, 0));
      members.back()->sideToCenter = sideToCenter[i];
    }
    return members;
  }
  static void ExpectPaths(const std::vector<Path>& expected, const std::vector<Path>& actual, const std::string& what) {
    // A failed ASSERT leaves this helper but not the calling test. It stops here so that the loops
    // below cannot index past the end of the shorter list.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(expected[i].size(), actual[i].size()) << what << " path " << i;
      for (size_t k = 0; k < expected[i].size(); ++k) {
        EXPECT_NEAR(expected[i][k].x, actual[i][k].x, 1e-9) << what << " path " << i << " point " << k;
        EXPECT_NEAR(expected[i][k].y, actual[i][k].y, 1e-9) << what << " path " << i << " point " << k;
      }
    }
  }
  static void ExpectAnchor(Pt expected, Pt actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
  }
};

TEST_F(LeaderConstructionTest, BracketStandsAtTheElbowWithTheMembersBesideIt) {
  std::vector<CComPtr<FakeMember>> members = Members({1, 2, 3});
  IGraphicLeaderPtr leader = LeaderOf(CLSID_BracketLeaderStyle, 10, {0, 0}, {100, 50}, members);
  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ(quolQuadrantUR, QuadrantOf(leader));
  std::vector<IGeometryPtr> figure = FigureOf(leader);
  ASSERT_EQ(2u, figure.size());
  ExpectPaths({{{0, 0}, {100, 50}, {100, 75}, {102, 75}}}, PathsOf(figure[0]), "upper arm");
  ExpectPaths({{{0, 0}, {100, 50}, {100, 25}, {102, 25}}}, PathsOf(figure[1]), "lower arm");
  // Members of equal rank end in the reverse of their order; each stands its own distance beyond the ticks.
  EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), LabelsOf(leader));
  // The x value is the elbow plus 0.4 sizes plus the member's own side-to-centre distance: 100 + 4
  // + 3 for C, 2 for B and 1 for A. The heights step down by two sizes, 70, 50, 30.
  ExpectAnchor({107, 70}, AnchorAt(leader, 0), "C");
  ExpectAnchor({106, 50}, AnchorAt(leader, 1), "B");
  ExpectAnchor({105, 30}, AnchorAt(leader, 2), "A");
}

// The quadrant decides the sign of the ticks and of the member offset. One member gives arms of
// half a size, so the spine runs from -45 to -55 around the elbow at -50.
TEST_F(LeaderConstructionTest, BracketTicksPointToTheSideOfTheMembers) {
  std::vector<CComPtr<FakeMember>> members = Members({2});
  IGraphicLeaderPtr leader = LeaderOf(CLSID_BracketLeaderStyle, 10, {0, 0}, {-100, -50}, members);
  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ(quolQuadrantLL, QuadrantOf(leader));
  std::vector<IGeometryPtr> figure = FigureOf(leader);
  ExpectPaths({{{0, 0}, {-100, -50}, {-100, -45}, {-102, -45}}}, PathsOf(figure[0]), "upper arm");
  ExpectPaths({{{0, 0}, {-100, -50}, {-100, -55}, {-102, -55}}}, PathsOf(figure[1]), "lower arm");
  ExpectAnchor({-100 - 4 - 2, -50}, AnchorAt(leader, 0), "the single member beside the elbow");

  // No members: the spine ends swap over the elbow and nobody is placed.
  IGraphicLeaderPtr empty = LeaderOf(CLSID_BracketLeaderStyle, 10, {0, 0}, {0, 0}, {});
  ASSERT_EQ(S_OK, Construct(empty));
  EXPECT_EQ(quolQuadrantUR, QuadrantOf(empty)) << "level points count as right and up";
  figure = FigureOf(empty);
  // Each arm lists start point, elbow, spine end and tick end, so point 2 is the spine end. For no
  // members the arm length is (0 - 0.5) * 10 = -5, which puts the first arm below the elbow.
  EXPECT_NEAR(-5, PathsOf(figure[0])[0][2].y, 1e-9);
  EXPECT_NEAR(5, PathsOf(figure[1])[0][2].y, 1e-9);

  IGraphicLeaderStylePtr style = NewStyle(CLSID_BracketLeaderStyle);
  EXPECT_EQ(E_POINTER, style->Construct(nullptr, nullptr));
}

// The headquarters is added second, so neither the order of adding nor its reverse would put it
// first. Index 0 is also the top place, 50 + 20 = 70.
TEST_F(LeaderConstructionTest, BracketPutsTheHeadquartersOnTop) {
  std::vector<CComPtr<FakeMember>> members = {FakeMember::Make("unit", 0, 0, L"SFGPUCI----E---"),
                                              FakeMember::Make("hq", 0, 0, L"SFGPUCI---A----"),
                                              FakeMember::Make("squad", 0, 0, L"SFGPUCI----B---")};
  IGraphicLeaderPtr leader = LeaderOf(CLSID_BracketLeaderStyle, 10, {0, 0}, {100, 50}, members);
  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ((std::vector<std::string>{"hq", "unit", "squad"}), LabelsOf(leader));
  EXPECT_NEAR(70, AnchorAt(leader, 0).y, 1e-9);
}

TEST_F(LeaderConstructionTest, ParentEchelonStylesFollowAHeadquartersWithItsUnits) {
  auto named = [&](const char* label, const wchar_t* identifier, const wchar_t* name, const wchar_t* parent) {
    CComPtr<FakeMember> member = FakeMember::Make(label, 0, 0, identifier);
    // The member needs an element with both values, since a unit belongs to the headquarters whose
    // Name equals the unit's Parent. The headquarters themselves carry an empty Parent.
    member->element = Element(identifier, 0, 0, {{L"Name", CComVariant(name)}, {L"Parent", CComVariant(parent)}});
    return member;
  };
  for (const CLSID* style : {&CLSID_BracketLeaderStylePE, &CLSID_DogLegLeaderStylePE, &CLSID_DogLegLeaderStyle2PE}) {
    // The units and headquarters are mixed on purpose: neither this order nor its reverse has both
    // units right behind their own headquarters.
    std::vector<CComPtr<FakeMember>> members = {
        named("unitOfY", L"SFGPUCI----E---", L"w", L"Y"), named("hqX", L"SFGPUCI---A----", L"X", L""),
        named("unitOfX", L"SFGPUCI----E---", L"u", L"X"), named("hqY", L"SFGPUCI---A----", L"Y", L"")};
    // The elbow below the start point: the column runs downward and the order is ascending.
    IGraphicLeaderPtr leader = LeaderOf(*style, 10, {0, 0}, {100, -50}, members);
    ASSERT_EQ(S_OK, Construct(leader));
    std::vector<std::string> order = LabelsOf(leader);
    ASSERT_EQ(4u, order.size());
    // The test looks for each headquarters and checks its neighbour, so it leaves open which of
    // the two groups comes first.
    const size_t x = std::find(order.begin(), order.end(), "hqX") - order.begin();
    const size_t y = std::find(order.begin(), order.end(), "hqY") - order.begin();
    // Guards the lookup of the next entry. It fails when the headquarters is last, and also when
    // it was not found at all, because the position is then the size of the list.
    ASSERT_LT(x + 1, order.size());
    ASSERT_LT(y + 1, order.size());
    EXPECT_EQ("unitOfX", order[x + 1]);
    EXPECT_EQ("unitOfY", order[y + 1]);
  }
}

// The dog-leg figure for S = (0, 0), E = (10, -10), size 2 and three members of side-to-centre distance 1.
struct DogLegCase {
  const char* name;
  // Base is counted in sizes and shortens the way to the first member, which otherwise hangs two
  // sizes from the elbow. With size 2, a base of 0.5 moves it from -10 - 4 = -14 to -10 - 3 = -13.
  // A zero here means the property is not set.
  double base;
  bool flip;
  bool onLeader;  // the values in the leader's own set rather than the style's
  double anchorY[3];
  // The column ends half a size beyond the last member, so -22 gives -23 here, and 2 gives 3 when
  // flipped.
  double columnEnd;
};

// GoogleTest finds this function by the argument's type, so it has to stay in the same namespace
// as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const DogLegCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// Adds the parameter to the shared fixture in a class of its own, because the plain TEST_F tests
// of the base run without one.
class DogLegConstructionTest : public LeaderConstructionTest, public ::testing::WithParamInterface<DogLegCase> {};

TEST_P(DogLegConstructionTest, HangsTheMembersAlongTheColumn) {
  const DogLegCase& sample = GetParam();
  std::vector<CComPtr<FakeMember>> members = Members({1, 1, 1});
  IGraphicLeaderPtr leader = LeaderOf(CLSID_DogLegLeaderStyle, 2, {0, 0}, {10, -10}, members);
  IPropertySetPtr properties;
  // Both branches end with a set that is still attached to its owner, so values written into it
  // count at the next Construct without being put back.
  if (sample.onLeader) {
    ICustomPropertiesPtr(leader)->get_CustomPropertySet(&properties);
  } else {
    IGraphicLeaderStylePtr style;
    leader->get_Style(&style);
    ICustomPropertiesPtr(style)->get_CustomPropertySet(&properties);
  }
  // Values are written only when a case asks for them, so the plain case also covers the defaults
  // of a missing Base and a missing Flip.
  if (sample.base != 0) properties->SetProperty(CComBSTR(L"Base"), CComVariant(sample.base));
  if (sample.flip) properties->SetProperty(CComBSTR(L"Flip"), CComVariant(true));

  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ(quolQuadrantLR, QuadrantOf(leader)) << "Flip keeps the quadrant";
  // The members hang with their side on the column: x is the elbow's 10 plus the side-to-centre
  // distance of 1, with no gap as the bracket has.
  for (LONG j = 0; j < 3; ++j) ExpectAnchor({11, sample.anchorY[j]}, AnchorAt(leader, j), "member " + std::to_string(j));
  std::vector<IGeometryPtr> figure = FigureOf(leader);
  ASSERT_EQ(1u, figure.size());
  ExpectPaths({{{0, 0}, {10, -10}, {10, sample.columnEnd}}}, PathsOf(figure[0]), sample.name);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DogLegConstructionTest,
    ::testing::Values(DogLegCase{"plain", 0, false, false, {-14, -18, -22}, -23},
                      DogLegCase{"base", 0.5, false, false, {-13, -17, -21}, -22},
                      DogLegCase{"flipped", 0, true, false, {-6, -2, 2}, 3},
                      DogLegCase{"leader's base", 0.5, false, true, {-13, -17, -21}, -22},
                      DogLegCase{"leader's flip", 0, true, true, {-6, -2, 2}, 3}),
    [](const ::testing::TestParamInfo<DogLegCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a test name, and the names must
      // differ within the suite. "leader's base" becomes "leader_s_base". The cast is needed
      // because isalnum is undefined for negative char values.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The members hang by echelon; Flip turns the column and reverses the order along it, so that the column read
// from top to bottom shows the same order.
TEST_F(LeaderConstructionTest, DogLegFlipReversesTheEchelonOrderOfTheMembers) {
  std::vector<CComPtr<FakeMember>> members = {FakeMember::Make("company", 0, 0, L"SFGPUCI----E---"),
                                              FakeMember::Make("platoon", 0, 0, L"SFGPUCI----D---"),
                                              FakeMember::Make("battalion", 0, 0, L"SFGPUCI----F---")};
  IGraphicLeaderPtr leader = LeaderOf(CLSID_DogLegLeaderStyle, 2, {0, 0}, {10, -10}, members);
  ASSERT_EQ(S_OK, Construct(leader));
  const std::vector<std::string> down = LabelsOf(leader);
  EXPECT_EQ((std::vector<std::string>{"battalion", "company", "platoon"}), down);
  std::vector<double> heights;
  for (LONG j = 0; j < 3; ++j) heights.push_back(AnchorAt(leader, j).y);
  EXPECT_TRUE(heights[0] > heights[1] && heights[1] > heights[2]) << "the column runs down";

  IGraphicLeaderStylePtr style;
  leader->get_Style(&style);
  IPropertySetPtr values;
  ICustomPropertiesPtr(style)->get_CustomPropertySet(&values);
  values->SetProperty(CComBSTR(L"Flip"), CComVariant(true));
  // The second Construct sorts the same leader again, starting from the order the first one left.
  // Index 0 stays the place nearest the elbow, so the platoon moves there and the battalion ends
  // at the top.
  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ((std::vector<std::string>{"platoon", "company", "battalion"}), LabelsOf(leader));
  for (LONG j = 0; j < 3; ++j) heights[j] = AnchorAt(leader, j).y;
  EXPECT_TRUE(heights[0] < heights[1] && heights[1] < heights[2]) << "the column runs up";
}

TEST_F(LeaderConstructionTest, DogLegTakesEachValueOfTheLeaderOnItsOwnAndConvertsIt) {
  std::vector<CComPtr<FakeMember>> members = Members({1});
  IGraphicLeaderPtr leader = LeaderOf(CLSID_DogLegLeaderStyle, 2, {0, 0}, {10, -10}, members);
  IGraphicLeaderStylePtr style;
  leader->get_Style(&style);
  IPropertySetPtr styleValues, leaderValues;
  ICustomPropertiesPtr(style)->get_CustomPropertySet(&styleValues);
  ICustomPropertiesPtr(leader)->get_CustomPropertySet(&leaderValues);
  // Flip is set on the style alone and Base on the leader alone. A leader that has one value of
  // its own must still get the other from the style, so the lookup goes value by value and not set
  // by set.
  styleValues->SetProperty(CComBSTR(L"Flip"), CComVariant(true));
  leaderValues->SetProperty(CComBSTR(L"Base"), CComVariant(L"0.5"));  // a text that is a number
  ASSERT_EQ(S_OK, Construct(leader));
  // The style's flip and the leader's base: the first member 1.5 sizes above the elbow.
  ExpectAnchor({11, -10 + 2 * 1.5}, AnchorAt(leader, 0), "flipped and shifted");

  // The style has no Base either, so the shift falls back to zero and the member returns to two
  // sizes from the elbow, -10 + 4 = -6. Flip still comes from the style.
  leaderValues->SetProperty(CComBSTR(L"Base"), CComVariant(L"half"));  // no number: the style's value holds
  ASSERT_EQ(S_OK, Construct(leader));
  ExpectAnchor({11, -10 + 2 * 2}, AnchorAt(leader, 0), "no shift");
}

TEST_F(LeaderConstructionTest, TheSecondDogLegPutsADiscOfATenthOfTheSizeOnTheStartPoint) {
  std::vector<CComPtr<FakeMember>> members = Members({1, 1});
  IGraphicLeaderPtr leader = LeaderOf(CLSID_DogLegLeaderStyle2, 2, {3, 4}, {13, 14}, members);
  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ(quolQuadrantUR, QuadrantOf(leader));
  std::vector<IGeometryPtr> figure = FigureOf(leader);
  ASSERT_EQ(2u, figure.size());
  // The column has the same length rule as the first dog-leg style: two members take 2 * 2 sizes
  // and half a size is added, so with size 2 it ends at 14 + 9 = 23.
  ExpectPaths({{{3, 4}, {13, 14}, {13, 14 + 2 * (2 * 2 + 0.5)}}}, PathsOf(figure[0]), "column upward");
  // The conversion asks the geometry for the polygon interface and leaves the pointer null when it
  // has none, hence the check before use.
  IPolygonPtr disc(figure[1]);
  ASSERT_TRUE(disc);
  LONG segments = 0;
  ISegmentCollectionPtr(disc)->get_SegmentCount(&segments);
  EXPECT_EQ(360, segments);
  // The radius is 0.1 * 2 = 0.2, so the box reaches 0.2 to each side of the start point (3, 4).
  graphictest::Box box = BoxOf(disc);
  EXPECT_NEAR(2.8, box[0], 1e-6);
  EXPECT_NEAR(3.8, box[1], 1e-6);
  EXPECT_NEAR(3.2, box[2], 1e-6);
  EXPECT_NEAR(4.2, box[3], 1e-6);

  // An empty leader still gets its disc and a column half a size long.
  IGraphicLeaderPtr empty = LeaderOf(CLSID_DogLegLeaderStyle2, 2, {0, 0}, {0, 0}, {});
  ASSERT_EQ(S_OK, Construct(empty));
  figure = FigureOf(empty);
  ASSERT_EQ(2u, figure.size());
  EXPECT_NEAR(1, PathsOf(figure[0])[0][2].y, 1e-9);
}

TEST_F(LeaderConstructionTest, HorizontalBarLaysTheRowBetweenTwoBarsAsLongAsTheRow) {
  std::vector<CComPtr<FakeMember>> members = {FakeMember::Make("wide", 0, 0, L"SFGPUCI---A----"),
                                              FakeMember::Make("narrow", 0, 0)};
  // The row is as long as its widths plus half a size between neighbours: 12 + 5 + 8 = 25, centred
  // on the elbow, so it runs from 87.5 to 112.5. The centres follow from the left end, 87.5 + 6 =
  // 93.5 and 87.5 + 12 + 5 + 4 = 108.5.
  members[0]->width = 12;
  members[1]->width = 8;
  IGraphicLeaderPtr leader = LeaderOf(CLSID_HBarLeaderStyle, 10, {0, 0}, {100, 50}, members);
  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ(quolQuadrantUR, QuadrantOf(leader));
  EXPECT_EQ((std::vector<std::string>{"wide", "narrow"}), LabelsOf(leader));
  ExpectAnchor({93.5, 60}, AnchorAt(leader, 0), "wide");
  ExpectAnchor({108.5, 60}, AnchorAt(leader, 1), "narrow");
  EXPECT_EQ(1, members[0]->refreshes) << "measured as drawn at its own location";
  std::vector<IGeometryPtr> figure = FigureOf(leader);
  ASSERT_EQ(1u, figure.size());
  // The near bar is split at the elbow: the first path carries the leader line on to the left end,
  // the second runs from the elbow to the right end. The far bar is a path of its own, two sizes
  // away, with the row midway at 60.
  ExpectPaths({{{0, 0}, {100, 50}, {87.5, 50}}, {{100, 50}, {112.5, 50}}, {{87.5, 70}, {112.5, 70}}},
              PathsOf(figure[0]), "bars");

  // Below the start point the row and the far bar lie below the elbow.
  ICachedGraphicPtr(leader)->putref_Geometry(Point(-100, -50));
  ASSERT_EQ(S_OK, Construct(leader));
  EXPECT_EQ(quolQuadrantLL, QuadrantOf(leader));
  ExpectAnchor({-106.5, -60}, AnchorAt(leader, 0), "wide, below");
  EXPECT_NEAR(-70, PathsOf(FigureOf(leader)[0])[2][0].y, 1e-9);
}

TEST_F(LeaderConstructionTest, HorizontalBarOrdersByParentUnlessTheLeaderSaysOtherwise) {
  auto named = [&](const char* label, const wchar_t* identifier, const wchar_t* name, const wchar_t* parent) {
    CComPtr<FakeMember> member = FakeMember::Make(label, 0, 0, identifier);
    member->element = Element(identifier, 0, 0, {{L"Name", CComVariant(name)}, {L"Parent", CComVariant(parent)}});
    return member;
  };
  // Each leader gets fresh members. The other headquarters stands between hqX and its unit, so the
  // pair comes together only by sorting.
  auto members = [&] {
    return std::vector<CComPtr<FakeMember>>{named("hqX", L"SFGPUCI---A----", L"X", L""),
                                            named("hqY", L"SFGPUCI---A----", L"Y", L""),
                                            named("unitOfX", L"SFGPUCI----E---", L"u", L"X")};
  };
  IGraphicLeaderPtr byParent = LeaderOf(CLSID_HBarLeaderStyle, 10, {0, 0}, {100, 50}, members());
  ASSERT_EQ(S_OK, Construct(byParent));
  std::vector<std::string> order = LabelsOf(byParent);
  const size_t x = std::find(order.begin(), order.end(), "hqX") - order.begin();
  ASSERT_LT(x + 1, order.size());
  EXPECT_EQ("unitOfX", order[x + 1]);

  IGraphicLeaderPtr byEchelon = LeaderOf(CLSID_HBarLeaderStyle, 10, {0, 0}, {100, 50}, members());
  IPropertySetPtr own;
  ICustomPropertiesPtr(byEchelon)->get_CustomPropertySet(&own);
  own->SetProperty(CComBSTR(L"Parent-Echelon Sort"), CComVariant(false));
  ASSERT_EQ(S_OK, Construct(byEchelon));
  EXPECT_EQ("unitOfX", LabelsOf(byEchelon).back()) << "headquarters first";
}

TEST_F(LeaderConstructionTest, AMemberWithoutAPointEndsTheRowButKeepsTheOldBars) {
  std::vector<CComPtr<FakeMember>> members = Members({1, 1});
  IGraphicLeaderPtr leader = LeaderOf(CLSID_HBarLeaderStyle, 10, {0, 0}, {100, 50}, members);
  ASSERT_EQ(S_OK, Construct(leader));
  // The first Construct has left a figure, so the failing second one shows that the old figure is
  // not cleared on the way to the error.
  members[1]->atPoint = false;
  EXPECT_EQ(E_POINTER, Construct(leader));
  EXPECT_EQ(1u, FigureOf(leader).size()) << "the earlier bars stay";
}

// Leaders of force-element graphics drawn with a red leader line.
class LeaderFigurePixelTest : public LeaderConstructionTest {
 protected:
  static constexpr COLORREF kRed = RGB(255, 0, 0);
  static constexpr COLORREF kGreen = RGB(0, 160, 0);

  // Draws without calling Construct first, so Draw itself has to bring the figure up to date. The
  // symbols are set on the leader's own style, before drawing.
  IGraphicLeaderPtr Drawn(const CLSID& style, testsupport::TestDisplay& display, const std::string& name) {
    IGraphicLeaderPtr leader = NewLeader(10, style);
    for (int i = 0; i < 2; ++i) leader->Add(ILeaderablePtr(Make(L"SFGPUCI--------", 0, 0, 10)));
    ICachedGraphicPtr(leader)->putref_Geometry(Point(40, 30));
    IGraphicLeaderStylePtr shape;
    leader->get_Style(&shape);
    shape->putref_LineSymbol(Line(kRed, 2));
    shape->putref_FillSymbol(SolidFill(kGreen));
    display.Start();
    // An ASSERT cannot be used here, because it needs a function that returns nothing; a failed
    // Draw is therefore reported and the pixel checks still run.
    EXPECT_EQ(S_OK, ICachedGraphicPtr(leader)->Draw(display.Display(), nullptr));
    display.Finish();
    display.Dump("leader-" + name);
    return leader;
  }
  static bool RedAt(testsupport::TestDisplay& display, double x, double y) {
    return testsupport::NearColour(kRed, display.PixelAtMap(x, y), 60);
  }
};

TEST_F(LeaderFigurePixelTest, BracketDrawsItsSpineAndTicksBesideTheSymbols) {
  testsupport::TestDisplay display(400, 300, -20, -10, 100, 80);
  IGraphicLeaderPtr leader = Drawn(CLSID_BracketLeaderStyle, display, "bracket");
  EXPECT_TRUE(RedAt(display, 20, 15)) << "the leader line";
  // Two members give arms of 1.5 sizes, so the spine spans 15 to 45. The samples at 14 lie just
  // inside it and the one at 17 lies just past the end.
  EXPECT_TRUE(RedAt(display, 40, 30 + 14)) << "the spine, 1.5 sizes up";
  EXPECT_TRUE(RedAt(display, 40, 30 - 14)) << "and down";
  EXPECT_TRUE(RedAt(display, 41, 30 + 15)) << "the upper tick";
  EXPECT_FALSE(RedAt(display, 40, 30 + 17)) << "nothing beyond the spine";
  // The symbols stand beside the bracket, one above the other around the elbow's height.
  for (LONG j = 0; j < 2; ++j) {
    ILeaderablePtr member;
    leader->Item(j, &member);
    graphictest::Box box = BoundsOn(member, display.Display());
    EXPECT_NEAR(40 + 4, box[0], 1e-6) << "0.4 sizes beyond the spine";
    // Two members stand one size above and below the elbow's height of 30, which gives 40 and 20
    // with the upper one first.
    EXPECT_NEAR(j == 0 ? 40 : 20, 0.5 * (box[1] + box[3]), 1e-6);
    EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill,
                                        display.PixelAtMap(0.5 * (box[0] + box[2]), box[1] + 1)));
  }
}

TEST_F(LeaderFigurePixelTest, DogLegDrawsItsColumnAndTheSecondStyleItsDisc) {
  testsupport::TestDisplay display(400, 300, -20, -10, 100, 80);
  Drawn(CLSID_DogLegLeaderStyle, display, "dogleg");
  EXPECT_TRUE(RedAt(display, 40, 30 + 30)) << "the column runs upward";
  // The green fill symbol is set for this style too, but its figure has no area to fill, so the
  // start point must not be green.
  EXPECT_FALSE(testsupport::NearColour(kGreen, display.PixelAtMap(0, 0), 60));

  // Wipes the first drawing, so that the checks below see the second leader alone.
  display.Clear(graphictest::kWhite);
  Drawn(CLSID_DogLegLeaderStyle2, display, "dogleg2");
  // The leader line starts at this very point, so green here means that the disc is drawn over it.
  // Its radius is 1, which leaves the point at distance 2 outside.
  EXPECT_TRUE(testsupport::NearColour(kGreen, display.PixelAtMap(0, 0), 60)) << "the disc on the start point";
  EXPECT_FALSE(testsupport::NearColour(kGreen, display.PixelAtMap(2, 0), 60)) << "a tenth of the size across";
}

TEST_F(LeaderFigurePixelTest, HorizontalBarDrawsTwoBarsAroundTheRow) {
  testsupport::TestDisplay display(400, 300, -20, -10, 100, 80);
  Drawn(CLSID_HBarLeaderStyle, display, "hbar");
  EXPECT_TRUE(RedAt(display, 40, 30)) << "the near bar through the elbow";
  EXPECT_TRUE(RedAt(display, 40, 50)) << "the far bar two sizes up";
  // Two equally wide symbols leave a gap of half a size around the elbow, from 37.5 to 42.5. The
  // sample at 35 therefore falls into the left symbol, and 40 is the height of the row.
  EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill, display.PixelAtMap(35, 40)))
      << "the row between them";
}

}  // namespace
}  // namespace decluttertest
