// The task lines: the vertex-count rules of the codes listed, the samples by code (those not listed yet too), screen, guard and cover by
// hand-computed geometry from (0,0), (10,0), (14,0), (24,0) with their letters and labels, and the
// three-point tasks drawn from a line as from a triangle.
#include <cmath>

#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace {

// The two sizes differ so that an expectation tells which one it follows: the letter is 1.5 * 2 =
// 3 high, while the label rows lie 1.1 * 1 apart.
constexpr double kSize = 2, kTextSize = 1;

// GoogleTest builds a fresh fixture for each test, so a renderer lives for one test, and the
// drawings within that test share it.
class TaskLines2525BTest : public ArrowsTest {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    lines = Renderer(CLSID_TaskLines2525B);
  }
  // DTG1 has no place in the text list, so it is written into the element's property set, and that
  // has to happen before Build draws the element. An empty `dtg1` leaves the property unset
  // instead of storing an empty string.
  Built Draw(const std::wstring& id, const std::vector<XY>& points,
             const Texts& texts = {L"NAME", L"", L"DTG", L"LOC"}, const wchar_t* dtg1 = L"DTG1") {
    ITacticalElementPtr element = Element(id, Line(points), texts);
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    if (*dtg1) properties->SetProperty(CComBSTR(L"DTG1"), CComVariant(dtg1));
    return Build(lines, element, kSize, kTextSize, true);
  }
  ICacheRendererPtr lines;
};

TEST_F(TaskLines2525BTest, VertexCountsOfEveryGroup) {
  // `status` names the vertex the group's rule is about, not the count found: five vertices for a
  // four-point code still give Point4, and four for a three-point code give Point3.
  struct CountCase {
    const wchar_t* code;
    int vertices;
    quolRendererStatusEnum status;
  };
  const CountCase cases[] = {
      {L"US----", 4, quolRendererStatusOK},     {L"US----", 3, quolRendererStatusPoint4},
      {L"US----", 5, quolRendererStatusPoint4}, {L"UC----", 2, quolRendererStatusPoint4},
      {L"H-----", 3, quolRendererStatusOK},     {L"H-----", 2, quolRendererStatusPoint3},
      {L"J-----", 4, quolRendererStatusPoint3}, {L"P-----", 3, quolRendererStatusOK},
  };
  for (const CountCase& row : cases) {
    SCOPED_TRACE(std::string(row.code, row.code + 6) + " " + std::to_string(row.vertices));
    std::vector<XY> points;
    // The points zigzag between y = 0 and y = 4, for example (0,0), (10,4), (20,0), so no two
    // coincide and no three in a row are collinear. That leaves the count as what varies between
    // rows with the same code.
    for (int i = 0; i < row.vertices; ++i) points.push_back({10.0 * i, i % 2 == 0 ? 0.0 : 4.0});
    // Starts from a value no row expects, so a call that leaves the status alone fails the
    // comparison, even in the OK rows.
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    EXPECT_EQ(row.status == quolRendererStatusOK,
              Accepts(lines, Element(std::wstring(L"GFTP") + row.code + L"-----", Line(points)), &status));
    EXPECT_EQ(row.status, status);
  }
  // Four vertices in two parts count as four.
  EXPECT_TRUE(Accepts(lines, Element(L"GFTPUS---------", IGeometryPtr(Polyline({{{0, 0}, {10, 0}}, {{14, 0}, {24, 0}}})))));
  // A polygon, whatever its points; a line starting with an arc.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  EXPECT_FALSE(Accepts(lines, Element(L"GFTPUS---------", IGeometryPtr(Polygon({{0, 0}, {10, 0}, {5, 5}}))), &status));
  EXPECT_EQ(quolRendererStatusWrongGeometry, status);
  // The arc runs from (0,0) over (1,1) to (2,0) and the straight segment goes on to (5,0). That
  // makes three vertices, the count this code accepts, so the refusal comes from the arc and not
  // from the count.
  ISegmentCollectionPtr arcFirst = Create<ISegmentCollection>(CLSID_Polyline).p;
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc).p;
  arc->ConstructThreePoints(Point(0, 0), Point(1, 1), Point(2, 0), VARIANT_FALSE);
  arcFirst->AddSegment(ISegmentPtr(arc));
  arcFirst->AddSegment(Segment(2, 0, 5, 0));
  EXPECT_FALSE(Accepts(lines, Element(L"GFTPH----------", IGeometryPtr(arcFirst)), &status));
  EXPECT_EQ(quolRendererStatusArc, status);
}

TEST_F(TaskLines2525BTest, SamplesByCode) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // A square extent of side 100 centred on the origin, so the expected vertices read as hundredths
  // of its side: x = 20 is a fifth of it.
  bounds->PutCoords(-50, -50, 50, 50);
  const struct {
    const wchar_t* code;
    Part vertices;
  } samples[] = {
      {L"US----", {{-20, -5}, {-5, 0}, {5, 0}, {20, -5}}},
      {L"K-----", {{-10, -10}, {10, 10}, {6.5, 10}}},
      {L"Y-----", {{20, 10}, {20, -10}, {-20, 0}}},
      {L"T-----", {{-20, 10}, {-20, -10}, {20, -10}}},
      {L"F-----", {{-10, -10}, {10, 10}}},
      {L"R-----", {{-10, -5}, {10, -5}, {12.5, 0}, {10, 5}, {-10, 5}}},
      {L"W-----", {{10, 5}, {12.5, 0}, {10, -5}, {-10, -5}}},
      {L"Z-----", {{0, 0}, {2.5, 0}, {15, -5}, {20, -10}}},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(std::string(sample.code, sample.code + 6));
    ITacticalElementPtr element;
    // The codes not listed yet by a definition of their own.
    IGraphicDefPtr definition = DefinitionOf(lines, sample.code);
    if (!definition) {
      // With nothing but the function code set, the sample has to be found from that code.
      definition = Create<IGraphicDef>(CLSID_GraphicDef).p;
      definition->put_FunctionCode(CComBSTR(sample.code));
    }
    ASSERT_EQ(S_OK, IConstructTacticalElementPtr(lines)->ReturnSampleElement(
                        quolAffiliationFriend, quolEchelonBattalion, definition, bounds, Point(0, 0), VARIANT_FALSE,
                        &element));
    IGeometryPtr shape;
    element->get_Shape(&shape);
    ExpectParts({sample.vertices}, shape);
  }
}

TEST_F(TaskLines2525BTest, ScreenGuardAndCover) {
  const std::vector<XY> points = {{0, 0}, {10, 0}, {14, 0}, {24, 0}};
  for (const auto& [code, letter] : {std::pair{L"US----", L"S"}, {L"UG----", L"G"}, {L"UC----", L"C"}}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built screen = Draw(std::wstring(L"GFTP") + code + L"-----", points, {L"NAME", L"", L"DTG", L"LOC"});
    ASSERT_EQ(S_OK, screen.result);
    ASSERT_EQ(3, screen.set.GeometryCount());
    // Each leg is 10 long and jogs at its middle. The second leg's jog is the first one's moved by
    // 14 and mirrored across the line: (5, -0.3) becomes (19, 0.3). Nothing is drawn between x =
    // 10 and x = 14.
    ExpectParts({{{0, 0}, {5, -0.3}, {3.9986, 0.3612}, {10, 0}}, {{14, 0}, {19, 0.3}, {17.9986, -0.3612}, {24, 0}}},
                screen.set.Geometry(0), 1e-4);
    // Arms of 1.2 at 30 degrees to the line: 1.2 * cos 30 = 1.0392 along it and 1.2 * sin 30 = 0.6
    // to the side.
    ExpectParts({{{1.0392, 0.6}, {0, 0}, {1.0392, -0.6}}}, screen.set.Geometry(1), 1e-4);
    ExpectParts({{{22.9608, -0.6}, {24, 0}, {22.9608, 0.6}}}, screen.set.Geometry(2), 1e-4);
    // The letter at both inner ends, 1.5 sizes high, running into the gap.
    ASSERT_EQ(2u, CountOf(screen.texts, letter));
    // The count above keeps this loop from passing without having met a letter.
    for (const PlacedText& text : screen.texts) {
      if (text.text != letter) continue;
      EXPECT_NEAR(1.5 * kSize, text.height, 1e-9);
      // Half the letter's height of 3 below the line.
      EXPECT_NEAR(-0.75 * kSize, text.y, 1e-9);
      EXPECT_EQ(text.x == 10 ? quolTextJustifyLeft : quolTextJustifyRight, text.justify);
    }
    // The labels stand in the second and third rows, 2.2 and 3.3 text sizes below the line, and
    // run away from the gap: DTG over DTG1 ends at x = 10, NAME over LOC begins at x = 14. DTG1
    // comes from Draw's default argument.
    const PlacedText dtg = TextOf(screen.texts, L"DTG"), name = TextOf(screen.texts, L"NAME");
    EXPECT_NEAR(10, dtg.x, 1e-9);
    EXPECT_NEAR(-2.2 * kTextSize, dtg.y, 1e-9);
    EXPECT_EQ(quolTextJustifyRight, dtg.justify);
    EXPECT_NEAR(14, name.x, 1e-9);
    EXPECT_NEAR(-2.2 * kTextSize, name.y, 1e-9);
    EXPECT_EQ(quolTextJustifyLeft, name.justify);
    EXPECT_NEAR(-3.3 * kTextSize, TextOf(screen.texts, L"LOC").y, 1e-9);
    EXPECT_NEAR(10, TextOf(screen.texts, L"DTG1").x, 1e-9);
    EXPECT_NEAR(-3.3 * kTextSize, TextOf(screen.texts, L"DTG1").y, 1e-9);
  }
  // Reversed: the texts turned upright, the justifications swapped, the letters still inside the gap.
  const Built reversed = Draw(L"GFTPUS---------", {{24, 0}, {14, 0}, {10, 0}, {0, 0}});
  for (const PlacedText& text : reversed.texts) {
    if (text.text != L"S") continue;
    EXPECT_EQ(text.x == 14 ? quolTextJustifyRight : quolTextJustifyLeft, text.justify);
    EXPECT_NEAR(1, std::cos(text.angle), 1e-9);
  }
  // Planned: dashed line work; twice the line, twice the jogs and heads.
  const Built planned = Draw(L"GFTAUS---------", points);
  for (LONG i = 0; i < 3; ++i) EXPECT_TRUE(Dashed(planned.set, i));
  // The symbol size stays at 2 while the line doubles, so a head arm of 2.4 instead of 1.2 shows
  // that heads follow the line and not the symbol size.
  const Built twice = Draw(L"GFTPUS---------", {{0, 0}, {20, 0}, {28, 0}, {48, 0}});
  ExpectParts({{{2.0784, 1.2}, {0, 0}, {2.0784, -1.2}}}, twice.set.Geometry(1), 1e-4);
  // Two parts of two vertices: no gap segment, so no figure.
  const Built parted = Build(lines, Element(L"GFTPUS---------",
                                            IGeometryPtr(Polyline({{{0, 0}, {10, 0}}, {{14, 0}, {24, 0}}}))),
                             1, 1);
  // The vertex-count rule accepts this shape, so drawing has to get through it without an error.
  EXPECT_EQ(S_OK, parted.result);
}

TEST_F(TaskLines2525BTest, ThreePointTasksAsFromATriangle) {
  const std::vector<XY> points = {{0, 0}, {10, 0}, {5, 8}};
  const Built clear = Draw(L"GFTPX----------", points);
  ASSERT_EQ(4, clear.set.GeometryCount());
  // The third vertex gives the depth, 8, and the outer shafts stand 3.5 either side of the base's
  // middle, at 8.5 and 1.5.
  ExpectParts({{{0, 0}, {10, 0}}, {{5, 0}, {5, 8}}, {{8.5, 0}, {8.5, 8}}, {{1.5, 0}, {1.5, 8}}}, clear.set.Geometry(0));
  const Built bypass = Draw(L"GFTPY----------", points);
  ExpectParts({{{10, 0}, {10, 8}, {0, 8}, {0, 0}}}, bypass.set.Geometry(0));
  const Built breach = Draw(L"GFTPH----------", points), canalize = Draw(L"GFTPC----------", points);
  ExpectParts(PartsOf(breach.set.Geometry(0)), canalize.set.Geometry(0));
  EXPECT_NEAR(PartsOf(breach.set.Geometry(1))[0][0].y, -PartsOf(canalize.set.Geometry(1))[0][0].y, 1e-9);
  // Without this bound, slashes lying on the base would pass the mirror check, since 0 equals -0.
  EXPECT_GT(std::abs(PartsOf(breach.set.Geometry(1))[0][0].y), 0.5);
  EXPECT_EQ(1u, CountOf(Draw(L"GFTPJ----------", points).texts, L"ENY"));
  // The labels of each drawing carry its own second date-time group and location.
  const Built first = Draw(L"GFTPP----------", points, {L"ONE", L"", L"D1", L"L1"}, L"SECOND");
  const Built second = Draw(L"GFTPP----------", points, {L"TWO", L"", L"", L""}, L"");
  EXPECT_EQ(1u, CountOf(first.texts, L"L1"));
  EXPECT_EQ(1u, CountOf(first.texts, L"SECOND"));
  EXPECT_EQ(0u, CountOf(second.texts, L"L1"));
  EXPECT_EQ(0u, CountOf(second.texts, L"SECOND"));
}

TEST_F(TaskLines2525BTest, ScreenByPixels) {
  const Built screen = Build(lines, Element(L"GHTPUS---------", Line({{-45, -10}, {-10, 10}, {10, 10}, {45, -10}}),
                                            {L"NAME"}),
                             4, 2, false, true);
  // The probes take no picture argument: they read what the latest Picture call painted, so each
  // group has to follow its own call.
  Picture(screen, -50, -50, 50, 50, "task-line-screen");
  const COLORREF red = RGB(255, 128, 128);
  EXPECT_TRUE(Blank(0, 10));                      // the gap
  // The name starts at the other inner end, (10, 10), and runs away from the gap, so it does not
  // reach this box.
  EXPECT_TRUE(AnyNear({-9, 0, -1, 9}, red));      // the letter under the first inner end
  // One unit in from the tip at (-45, -10): the leg climbs 20 over 35, so at x = -44 it is at
  // about y = -9.4.
  EXPECT_TRUE(Near(-44, -9.5, red));              // the first arrow's tip
  // Without the affiliation colours, black.
  const Built black = Build(lines, Element(L"GHTPUS---------", Line({{-45, -10}, {-10, 10}, {10, 10}, {45, -10}}),
                                           {L"NAME"}),
                            4, 2, false, false);
  Picture(black, -50, -50, 50, 50, "task-line-screen-black");
  EXPECT_TRUE(Near(-44, -9.5, RGB(0, 0, 0)));
  EXPECT_FALSE(Near(-44, -9.5, red));
  // The letter has to turn black along with the line work.
  EXPECT_TRUE(AnyNear({-9, 0, -1, 9}, RGB(0, 0, 0)));
}

}  // namespace
}  // namespace c2generaltest
