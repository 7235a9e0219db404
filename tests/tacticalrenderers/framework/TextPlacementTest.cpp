// Texts of graphics: glyph outlines with affiliation fills, or attribute texts of the labelled graphic; and the
// labels around points with their anchors and justifications.
#include <cmath>
#include <numbers>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace frameworktest {
namespace {

using TextXY = std::pair<double, double>;

using Placed = PlacedText;

// Gives each test an empty bag of parts, an empty array of symbols and a text factory, the targets
// of the RendererHelper text functions. Where a text ends up depends on the static
// s_pLabeledGraphic: while it is null, glyph outlines go into parts with their fills in symbols;
// once Label has set it, attribute texts go into that graphic's set. Most placement tests use the
// second way, since a text's anchor, height and justification can then be read back exactly.
class TextPlacementTest : public FrameworkTest {
 protected:
  ILinePtr LineOf(double x0, double y0, double x1, double y1) {
    // A single segment object, for functions that take an ILine or, as ConstructForkText does, an
    // ISegment.
    ILinePtr line = Create<ILine>(CLSID_Line).p;
    line->PutCoords(Point(x0, y0), Point(x1, y1));
    return line;
  }
  void SetUp() override {
    FrameworkTest::SetUp();
    parts = Create<IGeometryCollection>(CLSID_GeometryBag).p;
    symbols = Create<IArray>(CLSID_Array).p;
    factory = RendererHelper::TextFactory();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // factory without checking it.
    ASSERT_TRUE(factory);
  }
  void TearDown() override {
    // The static would otherwise go on pointing at this test's graphic and put the next test into
    // labelled mode.
    RendererHelper::s_pLabeledGraphic = nullptr;
    FrameworkTest::TearDown();
  }
  // Labelled mode: texts become attribute texts of this graphic.
  ISetPtr Label() {
    // Each call makes a new graphic and directs later texts to it, so one test can check several
    // constructions without earlier texts getting in. The member keeps the graphic alive while the
    // static refers to it, and the returned set shows texts that are added after this call.
    graphic = Create<ITacticalGraphic>(CLSID_TacticalGraphic).p;
    RendererHelper::s_pLabeledGraphic = ILabeledGraphicPtr(graphic).GetInterfacePtr();
    ISetPtr texts;
    ILabeledGraphicPtr(graphic)->get_AttributeText(&texts);
    return texts;
  }
  static std::vector<Placed> PlacedTexts(ISet* texts) { return ReadPlacedTexts(texts); }
  LONG Count(IGeometryCollection* collection) {
    LONG count = 0;
    collection->get_GeometryCount(&count);
    return count;
  }
  LONG Count(IArray* array) {
    LONG count = 0;
    array->get_Count(&count);
    return count;
  }

  // Kept in step with symbols: the geometry at an index is drawn with the symbol at the same
  // index.
  IGeometryCollectionPtr parts;
  IArrayPtr symbols;
  CComPtr<IGraphicTextFactory> factory;
  ITacticalGraphicPtr graphic;
};

TEST_F(TextPlacementTest, OutlineModeAppendsGlyphsWithAffiliationFills) {
  RendererHelper::AddText(factory, parts, symbols, CComBSTR(L"H"), CComBSTR(L"ENY"), Point(0, 0), 2, 0,
                          quolTextJustifyCenter);
  const LONG glyphs = Count(parts);
  // Three letters give at least three outlines; the exact number is left open because it depends
  // on how the glyphs are split into parts.
  EXPECT_GE(glyphs, 3);
  EXPECT_EQ(glyphs, Count(symbols));
  IUnknownPtr first;
  symbols->get_Element(0, &first);
  // The fill is the hostile colour that the affiliation H selects.
  EXPECT_EQ(static_cast<LONG>(RGB(255, 128, 128)), ColorOf(first));
  // An empty text must add neither a part nor a symbol, so the count taken before still holds.
  RendererHelper::AddText(factory, parts, symbols, CComBSTR(L"H"), CComBSTR(L""), Point(0, 0), 2, 0,
                          quolTextJustifyCenter);
  EXPECT_EQ(glyphs, Count(parts));
}

TEST_F(TextPlacementTest, LabelledModeAddsAttributeTextsOnly) {
  ISetPtr texts = Label();
  IPointPtr anchor = Point(3, 4);
  RendererHelper::AddText(factory, parts, symbols, CComBSTR(L"F"), CComBSTR(L"PL"), anchor, 2.5, 0.5,
                          quolTextJustifyRight);
  anchor->PutCoords(9, 9);  // the attribute text holds a copy
  EXPECT_EQ(0, Count(parts));
  EXPECT_EQ(0, Count(symbols));
  std::vector<Placed> placed = PlacedTexts(texts);
  ASSERT_EQ(1u, placed.size());
  EXPECT_EQ(L"PL", placed[0].text);
  EXPECT_EQ(3.0, placed[0].x);
  EXPECT_EQ(2.5, placed[0].height);
  EXPECT_EQ(quolTextJustifyRight, placed[0].justify);
  IUnknownPtr member;
  // The set is enumerated with a cursor, and reading the texts has moved it; without the Reset,
  // Next would not start at the first member.
  texts->Reset();
  texts->Next(&member);
  CComBSTR name;
  double angle = 0;
  IAttributeTextPtr(member)->get_Name(&name);
  IAttributeTextPtr(member)->get_Angle(&angle);
  // The name of an attribute text is the text itself, and the angle is passed through unchanged.
  EXPECT_STREQ(L"PL", name);
  EXPECT_EQ(0.5, angle);
}

TEST_F(TextPlacementTest, PointLabelsStandAroundThePoint) {
  ISetPtr texts = Label();
  // With size 10 and factor 1.5 the labels stand 15 to either side, at x 85 and 115. The upper
  // ones lie one size above the point, at 210, and the lower ones 0.2 of the size below it, at
  // 198. The final 0 leaves the height at the size.
  RendererHelper::ConstructPointText3(factory, IGeometryPtr(Point(100, 200)), CComBSTR(L"GFGPDPO-------X"), parts,
                                      CComBSTR(L"NAME"), CComBSTR(L"DTG"), CComBSTR(L"DTG1"), CComBSTR(L"LOC"),
                                      symbols, 10, 1.5, 0);
  std::vector<Placed> placed = PlacedTexts(texts);
  ASSERT_EQ(4u, placed.size());
  // The texts are expected in the order they are added, left side first, which differs from the
  // order of the arguments. Texts on the left are justified right and those on the right justified
  // left, so both grow away from the point.
  const Placed expected[] = {{L"DTG", 85, 210, 10, quolTextJustifyRight},
                             {L"DTG1", 85, 198, 10, quolTextJustifyRight},
                             {L"NAME", 115, 210, 10, quolTextJustifyLeft},
                             {L"LOC", 115, 198, 10, quolTextJustifyLeft}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(expected[i].text, placed[i].text);
    EXPECT_DOUBLE_EQ(expected[i].x, placed[i].x) << placed[i].text;
    EXPECT_DOUBLE_EQ(expected[i].y, placed[i].y) << placed[i].text;
    EXPECT_EQ(expected[i].justify, placed[i].justify) << placed[i].text;
  }

  ISetPtr close = Label();
  // Here the last argument is a distance and not a factor of the size: 4 puts the texts at x -4
  // and 4, where a factor would give 40.
  RendererHelper::ConstructClosePointText(factory, IGeometryPtr(Point(0, 0)), CComBSTR(L"GFGPDPO-------X"), parts,
                                          CComBSTR(L"N"), CComBSTR(L"D"), symbols, 10, 4);
  placed = PlacedTexts(close);
  ASSERT_EQ(2u, placed.size());
  EXPECT_EQ(-4.0, placed[0].x);
  EXPECT_EQ(4.0, placed[0].y);
  EXPECT_EQ(10.0, placed[0].height);
  EXPECT_EQ(4.0, placed[1].x);

  // Three texts at (x ∓ k, y + S) and the location below the name, at (x + k, y − 0.2 S).
  ISetPtr three = Label();
  RendererHelper::ConstructPointText2(factory, IGeometryPtr(Point(100, 200)), CComBSTR(L"GFGPDPO-------X"), parts,
                                      CComBSTR(L"NAME"), CComBSTR(L"DTG"), CComBSTR(L"LOC"), symbols, 10, 1.5, 0);
  placed = PlacedTexts(three);
  ASSERT_EQ(3u, placed.size());
  const Placed expectedThree[] = {{L"DTG", 85, 210, 10, quolTextJustifyRight},
                                  {L"NAME", 115, 210, 10, quolTextJustifyLeft},
                                  {L"LOC", 115, 198, 10, quolTextJustifyLeft}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(expectedThree[i].text, placed[i].text);
    EXPECT_DOUBLE_EQ(expectedThree[i].x, placed[i].x) << placed[i].text;
    EXPECT_DOUBLE_EQ(expectedThree[i].y, placed[i].y) << placed[i].text;
    EXPECT_DOUBLE_EQ(expectedThree[i].height, placed[i].height) << placed[i].text;
    EXPECT_EQ(expectedThree[i].justify, placed[i].justify) << placed[i].text;
  }

  ISetPtr sized = Label();
  // A non-zero last argument replaces the text height, so the text is 3 high although the size is
  // 10.
  RendererHelper::ConstructPointText2(factory, IGeometryPtr(Point(0, 0)), CComBSTR(L"GFGPDPO-------X"), parts,
                                      CComBSTR(L"N"), CComBSTR(L""), nullptr, symbols, 10, 1, 3);
  placed = PlacedTexts(sized);
  ASSERT_EQ(1u, placed.size());  // empty and missing texts are skipped
  EXPECT_EQ(3.0, placed[0].height);
}

// Stacked lines: a blank line adds nothing; along a line the next anchor counts every line, blank ones too.
TEST_F(TextPlacementTest, StackedTextsCountEveryLine) {
  ISetPtr texts = Label();
  const CComBSTR one(L"ONE"), three(L"THREE");
  // The array borrows the strings of the CComBSTR objects, so those have to live as long as it is
  // used. The null stands for a blank line.
  const BSTR lines[] = {one, nullptr, three};
  RendererHelper::ConstructStackedText(factory, Point(0, 0), CComBSTR(L"F"), parts, lines, 3, symbols, 10, 0, 1,
                                       quolTextJustifyLeft, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
  std::vector<Placed> placed = PlacedTexts(texts);
  ASSERT_EQ(2u, placed.size());
  EXPECT_DOUBLE_EQ(0, placed[0].y);
  // The step is 1.1 times the size, 11 here. The blank middle line takes no step in a free block,
  // so THREE follows directly at -11 and not at -22.
  EXPECT_DOUBLE_EQ(-11, placed[1].y);  // a free block steps down per written line

  ISetPtr letters = Label();
  const CComBSTR a(L"A"), b(L"B");
  const BSTR single[] = {a, b};
  RendererHelper::ConstructStackedText(factory, Point(0, 0), CComBSTR(L"F"), parts, single, 2, symbols, 10, 0, 1,
                                       quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
  placed = PlacedTexts(letters);
  ASSERT_EQ(2u, placed.size());
  // Each single letter moves the anchor right by 0.45 of the size, and the shift is kept for the
  // next one: 4.5, then 9.
  EXPECT_DOUBLE_EQ(4.5, placed[0].x);
  EXPECT_DOUBLE_EQ(9, placed[1].x);  // the one-letter shift accumulates
  EXPECT_DOUBLE_EQ(-11, placed[1].y);

  ISetPtr offset = Label();
  // The last argument is the unit for the two offsets before it, independent of the text size of
  // 12.5: 1.5 times 40 gives x 60, and 4.2 times 40 gives y 168. Only the first line is read, as
  // the count is 1.
  RendererHelper::ConstructStackedText(factory, Point(0, 0), CComBSTR(L"F"), parts, lines, 1, symbols, 12.5, 0, 1,
                                       quolTextJustifyLeft, nullptr, VARIANT_FALSE, 0, 1.5, 4.2, 40);
  placed = PlacedTexts(offset);
  ASSERT_EQ(1u, placed.size());
  EXPECT_DOUBLE_EQ(60, placed[0].x);
  EXPECT_DOUBLE_EQ(168, placed[0].y);

  // Along a rightward line, before its start: 0.25 S before the start; after a blank first line the second
  // written line lies 2.2 S from the base (the count includes the blank line).
  ISetPtr along = Label();
  ILinePtr line = Create<ILine>(CLSID_Line).p;
  line->PutCoords(Point(0, 0), Point(100, 0));
  const BSTR blankFirst[] = {nullptr, one, three};
  // No anchor point is passed; the line alone fixes where the block starts and which way it steps.
  RendererHelper::ConstructStackedText(factory, nullptr, CComBSTR(L"F"), parts, blankFirst, 3, symbols, 10, 0, 1,
                                       quolTextJustifyRight, line, VARIANT_FALSE, 0, 0, 0, 0);
  placed = PlacedTexts(along);
  ASSERT_EQ(2u, placed.size());
  EXPECT_NEAR(-2.5, placed[0].x, 1e-9);
  EXPECT_NEAR(0, placed[0].y, 1e-9);
  EXPECT_NEAR(-2.5, placed[1].x, 1e-9);
  EXPECT_NEAR(-22, placed[1].y, 1e-9);  // below: the right of a rightward line

  // Set one size off the line first, the stack keeps its spacing from that base, not from the line.
  ISetPtr offLine = Label();
  // The base lies 10 off the line and THREE a further 11 down, at -21. The blank line takes no
  // step here; counting it would give -32.
  RendererHelper::ConstructStackedText3(factory, nullptr, CComBSTR(L"F"), parts, lines, 3, symbols, 10, 0, 1,
                                        quolTextJustifyRight, line, VARIANT_FALSE, 0, 0, 0);
  placed = PlacedTexts(offLine);
  ASSERT_EQ(2u, placed.size());
  EXPECT_NEAR(-2.5, placed[0].x, 1e-9);
  EXPECT_NEAR(-10, placed[0].y, 1e-9);
  EXPECT_NEAR(-2.5, placed[1].x, 1e-9);
  EXPECT_NEAR(-21, placed[1].y, 1e-9);  // 1.1 S below the first line, which stands S off the line

  ISetPtr spaced = Label();
  // The final true makes blank lines count: THREE is the third line, two steps of 11 down.
  RendererHelper::ConstructStackedText2(factory, Point(0, 0), CComBSTR(L"F"), parts, lines, 3, symbols, 10, 0, 1,
                                        quolTextJustifyLeft, nullptr, VARIANT_FALSE, 0, 0, 0, false, 0, true);
  placed = PlacedTexts(spaced);
  ASSERT_EQ(2u, placed.size());
  EXPECT_DOUBLE_EQ(-22, placed[1].y);  // the blank line keeps its place
  ILinePtr nothing = Create<ILine>(CLSID_Line).p;
  // A line of no length has no direction to set text along. The block then adds nothing at all,
  // even though an anchor point is passed as well.
  nothing->PutCoords(Point(1, 1), Point(1, 1));
  ISetPtr none = Label();
  RendererHelper::ConstructStackedText2(factory, Point(0, 0), CComBSTR(L"F"), parts, lines, 3, symbols, 10, 0, 1,
                                        quolTextJustifyLeft, nothing, VARIANT_TRUE, 0, 0, 0, true, 0, true);
  EXPECT_TRUE(PlacedTexts(none).empty());
}

TEST_F(TextPlacementTest, ParallelLinesStayUprightOnEitherSide) {
  const CComBSTR first(L"FIRST"), second(L"SECOND");
  const BSTR lines[] = {first, second};
  ILinePtr leftward = Create<ILine>(CLSID_Line).p;
  leftward->PutCoords(Point(100, 0), Point(0, 0));
  ISetPtr texts = Label();
  // The line runs right to left, so text following it would be upside down. The block is turned,
  // and the lines are placed in reverse order so that FIRST still reads above SECOND. The lower
  // one stands 0.2 of the size off the line, at 2, and the next 1.2 sizes further, at 14.
  RendererHelper::ConstructStackedLineText(factory, CComBSTR(L"F"), parts, lines, 2, symbols, 10, quolTextJustifyCenter,
                                           leftward, 50, 0, 1, false);
  std::vector<Placed> placed = PlacedTexts(texts);
  ASSERT_EQ(2u, placed.size());
  EXPECT_EQ(L"SECOND", placed[0].text);  // inverted: last line first, nearest the line
  EXPECT_NEAR(50, placed[0].x, 1e-9);
  EXPECT_NEAR(2, placed[0].y, 1e-9);  // the right of a leftward line is above it
  EXPECT_NEAR(14, placed[1].y, 1e-9);
  texts->Reset();
  IUnknownPtr member;
  texts->Next(&member);
  double angle = 0;
  IAttributeTextPtr(member)->get_Angle(&angle);
  // An upright text may be stored as 0 or as a full turn; the remainder brings both to 0.
  EXPECT_NEAR(0, std::remainder(angle, 2 * std::numbers::pi), 1e-9);  // turned by pi: upright
}

struct LineTextCase {
  TextXY from, to;
  std::vector<Placed> expected;  // label, DTG, DTG1 at the start, then at the end
  // Compared as stored, without reducing full turns, so a line drawn leftward expects 2 pi and not
  // 0.
  double angle;
};

void PrintTo(const LineTextCase& c, std::ostream* out) { *out << "angle " << c.angle; }

class LineTextTest : public TextPlacementTest, public ::testing::WithParamInterface<LineTextCase> {};

// Labels beyond both ends stay upright: a line drawn east to west is turned by pi, its justifications mirrored.
TEST_P(LineTextTest, EndLabelsReadUpright) {
  const LineTextCase& sample = GetParam();
  ISetPtr texts = Label();
  // The last text, PL, is joined in front of the name with a space, which is why the expected
  // label reads PL NAME. The two other texts follow below it at each end.
  RendererHelper::ConstructLineText2(factory, IGeometryPtr(Line(sample.from.first, sample.from.second, sample.to.first,
                                                                sample.to.second)),
                                     CComBSTR(L"GFGPGLP-------X"), parts, CComBSTR(L"NAME"), CComBSTR(L"D"),
                                     CComBSTR(L"D1"), symbols, CComBSTR(L"PL"), 10, VARIANT_FALSE, nullptr);
  std::vector<Placed> placed = PlacedTexts(texts);
  // A wrong count has to stop the test here, because the loop indexes the expected list by the
  // number of texts placed.
  ASSERT_EQ(sample.expected.size(), placed.size());
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(sample.expected[i].text, placed[i].text) << i;
    EXPECT_NEAR(sample.expected[i].x, placed[i].x, 1e-9) << i;
    EXPECT_NEAR(sample.expected[i].y, placed[i].y, 1e-9) << i;
    EXPECT_EQ(sample.expected[i].justify, placed[i].justify) << i;
  }
  texts->Reset();
  IUnknownPtr member;
  texts->Next(&member);
  double angle = 0;
  IAttributeTextPtr(member)->get_Angle(&angle);
  EXPECT_NEAR(sample.angle, angle, 1e-9);
}

// Short names that keep each row of the table below on a readable width.
constexpr auto kLeft = quolTextJustifyLeft;
constexpr auto kRight = quolTextJustifyRight;

INSTANTIATE_TEST_SUITE_P(
    Directions, LineTextTest,
    ::testing::Values(
        LineTextCase{{0, 0}, {100, 0},
                     {{L"PL NAME", -10, 0, 10, kRight}, {L"D", -10, -12, 10, kRight}, {L"D1", -10, -22, 10, kRight},
                      {L"PL NAME", 110, 0, 10, kLeft}, {L"D", 110, -12, 10, kLeft}, {L"D1", 110, -22, 10, kLeft}},
                     0},
        LineTextCase{{100, 0}, {0, 0},
                     {{L"PL NAME", 110, 0, 10, kLeft}, {L"D", 110, -12, 10, kLeft}, {L"D1", 110, -22, 10, kLeft},
                      {L"PL NAME", -10, 0, 10, kRight}, {L"D", -10, -12, 10, kRight}, {L"D1", -10, -22, 10, kRight}},
                     2 * std::numbers::pi}));

TEST_F(TextPlacementTest, SegmentGapsIdealPointsAndHostileLabels) {
  ILinePtr segment = Create<ILine>(CLSID_Line).p;
  segment->PutCoords(Point(0, 0), Point(100, 0));
  // The segment is cut into two pieces with a gap for a text: the returned path ends at 40, and
  // the rest begins at 60.
  IPointCollectionPtr before(RendererHelper::SplitSegment(ISegmentPtr(segment), 40, 60).p);
  IPointPtr end;
  before->get_Point(1, &end);
  double x = 0, y = 0;
  end->QueryCoords(&x, &y);
  EXPECT_DOUBLE_EQ(40, x);
  IPointPtr start;
  segment->get_FromPoint(&start);
  start->QueryCoords(&x, &y);
  EXPECT_DOUBLE_EQ(60, x);  // the segment is shortened in place
  // The ideal point is the middle of the two points, moved down by 0.3 of the size: 5, -3 for size
  // 10.
  RendererHelper::FetchIdealTextPoint(Point(0, 0), Point(10, 0), 10)->QueryCoords(&x, &y);
  EXPECT_NEAR(5, x, 1e-9);
  EXPECT_NEAR(-3, y, 1e-9);

  ISetPtr texts = Label();
  ICurvePtr line(Line(0, 0, 100, 0));
  // Two labels are placed on a line of length 100, one in each half, both below it.
  RendererHelper::ConstructENY(line, factory, parts, symbols, CComBSTR(L"H"), 10);
  std::vector<Placed> placed = PlacedTexts(texts);
  ASSERT_EQ(2u, placed.size());
  EXPECT_NEAR(35, placed[0].x, 1e-9);
  EXPECT_NEAR(-4, placed[0].y, 1e-9);
  EXPECT_NEAR(85, placed[1].x, 1e-9);
  EXPECT_NEAR(-5, placed[1].y, 1e-9);

  ISetPtr friendly = Label();
  // The two functions with IfNeeded in their names test the affiliation first: F adds nothing,
  // while H and J get their labels. They take no factory argument.
  RendererHelper::ConstructBoundaryLineENYIfNeeded(line, parts, symbols, CComBSTR(L"F"), 10);
  EXPECT_TRUE(PlacedTexts(friendly).empty());
  ISetPtr hostile = Label();
  RendererHelper::ConstructBoundaryLineENYIfNeeded(line, parts, symbols, CComBSTR(L"H"), 10);
  EXPECT_EQ(2u, PlacedTexts(hostile).size());
  ISetPtr one = Label();
  // A single label at the given fraction of the line: 0.5 of 100 puts it at x 50, half a size
  // below.
  RendererHelper::ConstructLineENYIfNeeded(line, parts, symbols, CComBSTR(L"J"), 10, 0.5);
  placed = PlacedTexts(one);
  ASSERT_EQ(1u, placed.size());
  EXPECT_NEAR(50, placed[0].x, 1e-9);
  EXPECT_NEAR(-5, placed[0].y, 1e-9);

  ISetPtr fork = Label();
  // The null texts are skipped and only N is placed, over the middle of the segment and one size
  // above it.
  RendererHelper::ConstructForkText(ISegmentPtr(LineOf(0, 0, 100, 0)), parts,
                                    symbols, CComBSTR(L"N"), nullptr, nullptr, CComBSTR(L"F"), nullptr, 10);
  placed = PlacedTexts(fork);
  ASSERT_EQ(1u, placed.size());
  EXPECT_NEAR(50, placed[0].x, 1e-9);
  EXPECT_NEAR(10, placed[0].y, 1e-9);
}

}  // namespace
}  // namespace frameworktest
