// The combat-service-support points: the family checks; the fifteen labelled action points by their labels
// (one row per code); the supply frame's bar and every class mark by hand-computed vertices, part counts and
// symbols; dashes by status; colours drawn.
#include <cmath>

#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"

namespace familychecks {
namespace {

// The fields are positional, and the codes must stand in the catalogue's own order because
// IdentityAndCatalogue compares the two lists as they are. The empty braces after them are the
// fixed vertex counts: with none listed, the shared checks expect 0 for both point limits of every
// row. PTS--- is the foreign code, which the family has to refuse.
const FamilyCase kCSSPoints{"CSSPoints",
                            &CLSID_CSSPoints2525B,
                            &IID_ICSSPoints2525B,
                            L"Combat Service Support Point Graphics (2525B)",
                            L"Combat service support points.  Compliant with 2525B",
                            L"vexoMarvenn.CSSPoints2525B",
                            vexoGeometryPoint,
                            L'S',
                            {L"PX----", L"PC----", L"PY----", L"PT----", L"PD----", L"PE----", L"PL----",
                             L"PM----", L"PR----", L"PU----", L"PO----", L"PI----", L"PN----", L"PSZ---",
                             L"PSA---", L"PSB---", L"PSC---", L"PSD---", L"PSE---", L"PSF---", L"PSG---",
                             L"PSH---", L"PSI---", L"PSJ---", L"PAS---", L"PAT---"},
                            {},
                            quolRendererStatusPoint2,
                            L"PTS---",
                            &CLSID_TacticalGraphic2525BRenderer};

INSTANTIATE_TEST_SUITE_P(Family, FamilyChecksTest, ::testing::Values(kCSSPoints),
                         [](const auto& info) { return std::string(info.param.label); });

constexpr double kS = 2;
constexpr double kT = 1;
constexpr double kX = 10, kY = 20;  // the point

// Google Test allows only letters, digits and underscores in the name of a parameterised test, so
// the dashes are dropped: PSB--- gives PSB. Names must also be unique within a suite, so two codes
// that differ only in their dashes could not both be listed.
std::string CodeName(const wchar_t* code) {
  std::string name;
  for (const wchar_t* c = code; *c; ++c)
    if (*c != L'-') name.push_back(static_cast<char>(*c));
  return name;
}

class CSSPoints2525BTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    points = Renderer(CLSID_CSSPoints2525B);
  }
  // Sets all six attribute texts whatever the code, each with its own value, so a test can count
  // the texts that were drawn and also show that one was left out, as the supply test does with
  // SECOND.
  Built Draw(const std::wstring& id, bool labelled = true, bool colours = false) {
    ITacticalElementPtr element = Element(id, IGeometryPtr(Point(kX, kY)));
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    // The explicit std::pair in the first entry fixes the element type of the list; the bare
    // braces after it are converted to that type, so the first entry cannot lose its type name.
    for (auto [key, value] : {std::pair{L"Name", L"NAME"}, {L"Name1", L"SECOND"}, {L"DTG", L"D0"}, {L"DTG1", L"D1"},
                              {L"Location", L"LOC"}, {L"Info", L"INFO"}})
      properties->SetProperty(CComBSTR(key), CComVariant(value));
    return Build(points, element, kS, kT, labelled, colours);
  }
  // Turns an offset in symbol sizes from the point into map coordinates: At(-0.75, 4.75) is (10 -
  // 1.5, 20 + 9.5) = (8.5, 29.5). Expected values can therefore be written in sizes and stay right
  // if kS or the point changes.
  static XY At(double a, double b) { return {kX + a * kS, kY + b * kS}; }
  ICacheRendererPtr points;
};

class CSSActionPointTest : public CSSPoints2525BTest, public ::testing::WithParamInterface<std::pair<const wchar_t*, const wchar_t*>> {};

// The frame's two parts, the label and the second name inside at 0.83 S, the texts around it.
TEST_P(CSSActionPointTest, LabelOverTheSecondNameInsideTheFrame) {
  const auto [code, label] = GetParam();
  // Four leading letters, a six-letter code and five trailing ones make the 15 letters of an
  // identifier.
  const Built built = Draw(std::wstring(L"GFSP") + code + L"----X");
  ASSERT_EQ(S_OK, built.result);
  // Exactly two geometries, so an action point has neither the bar nor the class mark of a supply
  // point.
  EXPECT_EQ(2, built.set.GeometryCount());
  const PlacedText inner = TextOf(built.texts, label), second = TextOf(built.texts, L"SECOND");
  EXPECT_NEAR(kX, inner.x, 1e-9);
  EXPECT_NEAR(0.83 * kS, inner.height, 1e-9);
  EXPECT_NEAR(inner.height, second.height, 1e-9);
  // With a height of 0.83 * 2 = 1.66, the second name stands 1.826 map units below the label.
  EXPECT_NEAR(inner.y - 1.1 * inner.height, second.y, 1e-9);
  // The shoulders lie at 20 + 4 * sin 50° = about 23.06, and the label's y must be greater than
  // that.
  EXPECT_GT(inner.y, kY + 2 * kS * std::sin(50 * 3.141592653589793 / 180));  // above the shoulders
  for (const wchar_t* text : {L"NAME", L"D0", L"D1", L"LOC", L"INFO"}) EXPECT_EQ(1u, CountOf(built.texts, text)) << text;
  EXPECT_EQ(quolTextJustifyRight, TextOf(built.texts, L"D0").justify);
  EXPECT_EQ(quolTextJustifyLeft, TextOf(built.texts, L"NAME").justify);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CSSActionPointTest,
    ::testing::Values(std::pair{L"PX----", L"AXP"}, std::pair{L"PC----", L"CAN"}, std::pair{L"PY----", L"CCP"},
                      std::pair{L"PT----", L"CIV"}, std::pair{L"PD----", L"DET"}, std::pair{L"PE----", L"EPW"},
                      std::pair{L"PL----", L"LRP"}, std::pair{L"PM----", L"MCP"}, std::pair{L"PR----", L"R3P"},
                      std::pair{L"PU----", L"ROM"}, std::pair{L"PO----", L"TCP"}, std::pair{L"PI----", L"TTP"},
                      std::pair{L"PN----", L"UMCP"}, std::pair{L"PAS---", L"ASP"}, std::pair{L"PAT---", L"ATP"}),
    [](const auto& info) { return CodeName(info.param.first); });

// In sizes about the point, not map units: kShoulderX is about 1.286 and kBarY about 2.032. At
// size 2 the bar therefore runs from x = 7.43 to 12.57 at y = 24.06.
const double kShoulderX = 2 * std::cos(50 * 3.141592653589793 / 180), kBarY = 2 * std::sin(50 * 3.141592653589793 / 180) + 0.5;

// A case is checked in one of two ways. With a text set, mark and parts are not read; without one,
// parts is compared, and the vertices too unless mark is empty.
struct ClassCase {
  const wchar_t* code;
  std::vector<Part> mark;  // in sizes about the point; empty for a text mark or where only counts are checked
  LONG parts;              // of the last geometry
  const wchar_t* text;     // the text mark, if any
};
// Google Test finds this overload by argument-dependent lookup and prints the code in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* out) { *out << CodeName(c.code); }

class CSSSupplyClassTest : public CSSPoints2525BTest, public ::testing::WithParamInterface<ClassCase> {};

// The supply frame (two parts), the bar 0.5 S above the shoulders, then the class mark above the bar.
TEST_P(CSSSupplyClassTest, FrameBarAndMark) {
  const ClassCase& sample = GetParam();
  const Built built = Draw(std::wstring(L"GFSP") + sample.code + L"----X");
  ASSERT_EQ(S_OK, built.result);
  // Must be an ASSERT, since the next check reads geometry 2. Geometries 0 and 1 are the frame, 2
  // is the bar, and a drawn class mark follows from 3 on.
  ASSERT_GE(built.set.GeometryCount(), 3);
  ExpectParts({{At(-kShoulderX, kBarY), At(kShoulderX, kBarY)}}, built.set.Geometry(2), 1e-4);
  EXPECT_EQ(0u, CountOf(built.texts, L"SECOND"));  // supply points show no second name
  EXPECT_EQ(1u, CountOf(built.texts, L"NAME"));
  if (sample.text) {
    // A text mark adds no geometry, so the last one would be the bar; the return below keeps the
    // part checks from being applied to it.
    EXPECT_EQ(3, built.set.GeometryCount());
    const PlacedText mark = TextOf(built.texts, sample.text);
    EXPECT_NEAR(kX, mark.x, 1e-9);
    return;
  }
  // For PSZ---, the plain supply point, the expected mark is the bar itself, so the last geometry
  // must match the bar's two ends, here to the finer tolerance.
  const LONG last = built.set.GeometryCount() - 1;
  EXPECT_EQ(sample.parts, static_cast<LONG>(PartsOf(built.set.Geometry(last)).size()));
  if (!sample.mark.empty()) {
    std::vector<Part> expected;
    for (const Part& part : sample.mark) {
      Part scaled;
      for (const XY& vertex : part) scaled.push_back(At(vertex.x, vertex.y));
      expected.push_back(scaled);
    }
    ExpectParts(expected, built.set.Geometry(last), 1e-9);
  }
}

// Empty marks are those with curves or several geometries, of which only the part count of the
// last is compared here; the tests below look at some of them more closely. PSD--- is one path
// that goes down its middle stroke and back up, which is why (0, 4) appears twice and the mark
// still counts as one part.
INSTANTIATE_TEST_SUITE_P(
    Classes, CSSSupplyClassTest,
    ::testing::Values(ClassCase{L"PSZ---", {{{-kShoulderX, kBarY}, {kShoulderX, kBarY}}}, 1, nullptr},
                      ClassCase{L"PSA---", {}, 2, nullptr},
                      ClassCase{L"PSB---", {}, 0, L"II"},
                      ClassCase{L"PSC---", {{{0, 2.5}, {0, 3.25}, {-0.75, 4.75}, {0.75, 4.75}, {0, 3.25}}}, 1, nullptr},
                      ClassCase{L"PSD---", {{{-1, 3}, {-1, 4}, {0, 4}, {0, 3.5}, {0, 4}, {1, 4}, {1, 3}}}, 1, nullptr},
                      ClassCase{L"PSE---", {}, 2, nullptr}, ClassCase{L"PSF---", {}, 4, nullptr},
                      ClassCase{L"PSG---", {}, 1, nullptr},
                      ClassCase{L"PSH---", {{{0, 2}, {0, 5}}, {{-1.25, 3.5}, {1.25, 3.5}}}, 2, nullptr},
                      ClassCase{L"PSI---", {}, 9, nullptr}, ClassCase{L"PSJ---", {}, 0, L"CA"}),
    [](const auto& info) { return CodeName(info.param.code); });

TEST_F(CSSPoints2525BTest, TextMarksStandAboveTheBar) {
  const Built two = Draw(L"GFSPPSB----H--X"), ten = Draw(L"GFSPPSJ----H--X");
  EXPECT_NEAR(kY + 2.5 * kS, TextOf(two.texts, L"II").y, 1e-9);
  EXPECT_NEAR(2.5 * kS, TextOf(two.texts, L"II").height, 1e-9);
  EXPECT_NEAR(kY + 2.75 * kS, TextOf(ten.texts, L"CA").y, 1e-9);
  EXPECT_NEAR(1.5 * kS, TextOf(ten.texts, L"CA").height, 1e-9);
}

TEST_F(CSSPoints2525BTest, CurvedMarksByTheirBoxes) {
  const Built one = Draw(L"GFSPPSA----H--X");
  // In map units the box runs from (9, 24.5) to (10.5, 29.5). Geometry 3 is the first one after
  // the frame and the bar.
  ExpectBox({At(-0.5, 2.25).x - 1e-6, At(0, 2.25).y, At(0.25, 0).x, At(0, 4.75).y}, EnvelopeOf(one.set.Geometry(3)), 0.02);
  const Built six = Draw(L"GFSPPSF----H--X");
  const Box figure = EnvelopeOf(six.set.Geometry(3));
  EXPECT_NEAR(At(0, 4.65).y, figure.yMax, 1e-6);  // the head's top
  EXPECT_NEAR(At(0, 2.25).y, figure.yMin, 1e-6);
  const Built seven = Draw(L"GFSPPSG----H--X");
  // This mark takes two geometries, 3 and 4. The table above sees only the last, so the two filled
  // parts in geometry 3 are checked here.
  ASSERT_EQ(5, seven.set.GeometryCount());
  EXPECT_EQ(2u, PartsOf(seven.set.Geometry(3)).size());
  ExpectBox({At(-1.05, 0).x, At(0, 3.25).y, At(1.05, 0).x, At(0, 3.75).y}, EnvelopeOf(seven.set.Geometry(3)), 1e-6);
  EXPECT_EQ(vexoSFSSolid, shapestest::ShapesTest::FillStyleOf(seven.set.Symbol(3)));
  ExpectBox({At(-0.8, 0).x, At(0, 3.5).y, At(0.8, 0).x, At(0, 4).y}, EnvelopeOf(seven.set.Geometry(4)), 1e-6);
}

// Eight teeth a quarter size long, 45 degrees apart, standing out of the wheel of radius 0.75 about (0, 3.5).
TEST_F(CSSPoints2525BTest, CogWheelHasEightTeeth) {
  const Built nine = Draw(L"GFSPPSI----H--X");
  // Part 0 is the wheel and parts 1 to 8 are the teeth, each a line of two vertices whose first
  // lies on the wheel.
  const std::vector<Part> parts = PartsOf(nine.set.Geometry(3));
  ASSERT_EQ(9u, parts.size());
  const XY centre = At(0, 3.5);
  for (size_t i = 1; i < 9; ++i) {
    ASSERT_EQ(2u, parts[i].size());
    const double r0 = std::hypot(parts[i][0].x - centre.x, parts[i][0].y - centre.y);
    const double r1 = std::hypot(parts[i][1].x - centre.x, parts[i][1].y - centre.y);
    EXPECT_NEAR(0.75 * kS, r0, 1e-6) << i;
    EXPECT_NEAR(0.25 * kS, std::abs(r1 - r0), 1e-6) << i;
    // Passing x before y to atan2 gives a bearing clockwise from straight up, so the first tooth
    // points up and the third to the right.
    const double bearing = std::atan2(parts[i][0].x - centre.x, parts[i][0].y - centre.y) * 180 / 3.141592653589793;
    // atan2 answers within ±180 while the expected bearings run up to 315. For i = 6 it gives -135
    // against 225; the difference of -360 is folded to 0 by std::remainder.
    EXPECT_NEAR(0, std::remainder(bearing - 45.0 * static_cast<double>(i - 1), 360), 1e-6) << i;
  }
}

TEST_F(CSSPoints2525BTest, PlannedMarksAreDashedAndWheelsStaySolid) {
  // The fourth letter is the status: A here for planned, P in the second identifier. The wheels of
  // geometry 3 are a solid fill, so their fill style is checked instead of dashes.
  const Built seven = Draw(L"GFSAPSG----H--X");
  EXPECT_TRUE(Dashed(seven.set, 0));
  EXPECT_TRUE(Dashed(seven.set, 2));  // the bar
  EXPECT_EQ(vexoSFSSolid, shapestest::ShapesTest::FillStyleOf(seven.set.Symbol(3)));
  EXPECT_TRUE(Dashed(seven.set, 4));
  const Built eight = Draw(L"GFSPPSH----H--X");
  EXPECT_FALSE(Dashed(eight.set, 2));
  EXPECT_FALSE(Dashed(eight.set, 3));
}

TEST_F(CSSPoints2525BTest, MarkDrawnInTheAffiliationColour) {
  for (const bool colours : {true, false}) {
    // Labels are off so that no text can cover the sampled points. The second letter H makes the
    // point hostile, which must show only when colours are on.
    const Built built = Draw(L"GHSPPSH----H--X", false, colours);
    Picture(built, 0, 15, 20, 35, colours ? "css-class8-hostile" : "css-class8-black");
    const COLORREF colour = colours ? RGB(255, 128, 128) : tactest::kBlack;
    EXPECT_TRUE(Near(At(0, 4.5).x, At(0, 4.5).y, colour));   // the cross's stem
    EXPECT_TRUE(Near(At(1, 3.5).x, At(1, 3.5).y, colour));   // its arm
    // This is (11.2, 25.2), between the bar at y = 24.06 and the cross's arm at y = 27, and to the
    // right of the stem at x = 10.
    EXPECT_TRUE(Blank(At(0.6, 2.6).x, At(0.6, 2.6).y));      // inside the frame, beside the cross
  }
}

}  // namespace
}  // namespace familychecks
