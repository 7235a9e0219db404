// The crenellated and jagged outlines against hand-computed vertices: crenels and teeth on either side,
// segments too short for a pattern, the reduction of the jagged width, the single pattern of JustOne, the
// teeth of fixed proportions on a square, several parts, degenerate inputs and the pattern side by pixels.
#include <cmath>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// Feeds plain coordinate lists through the RendererHelper pattern builders and compares the
// resulting parts with expected vertices. A table row travels through the fixture in three steps:
// InputOf builds the geometry, Run picks the builder from the row's op, and ExpectParts compares
// the outcome. Small generators spell out the repeated crenels and teeth, so a row lists starting
// positions instead of long vertex lists. A second fixture covers what the table cannot express:
// the point-set forms, failing input, and a drawn picture that ties the side argument to a screen
// direction.
constexpr double kSin60 = 0.8660254037844386;

// Selects the builder in Run; the two Area values also make InputOf build a polygon instead of a
// polyline.
enum class PatternOp { CrenellatedLine, CrenellatedArea, JaggedLine, JaggedArea, JaggedLine2 };

struct PatternCase {
  const char* name;
  PatternOp op;
  // For an area only the first part is read, and it must hold at least one vertex, because InputOf
  // takes front() without a check.
  std::vector<Part> input;  // parts of a polyline, or the ring of an area (closed by the fixture)
  // With +1, crenels and the first form of teeth stand left of the direction of travel, which is
  // outside a clockwise ring. The second form is mirrored: on an eastward line +1 puts its tips at
  // y = -0.6.
  LONG side;
  double scale;
  // Distance between pattern starts while the segment is long enough: a line of 10 with spacing 2
  // has starts at 0, 2, 4, 6 and 8. A line of 5 stops after the start at 2, since a further
  // spacing from 4 would run to 6.
  double spacing;
  // Keeps the first tooth and then the bare vertices. JaggedLine2 ignores it, as its builder has
  // no such argument.
  bool justOne;
  // For JaggedLine2 the outline comes first, followed by one two-point part per tooth that closes
  // its base.
  std::vector<Part> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure instead
// of its raw bytes.
void PrintTo(const PatternCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// Crenels of side `size` on a line along +x at height y, standing to `up` (+1 above, -1 below), with their
// bases starting at `starts`.
Part CrenelsAlongX(std::initializer_list<double> starts, double y, double size, int up) {
  Part points;
  for (double a : starts) {
    // Four points per crenel; the gap to the next one is the straight edge between neighbouring
    // groups. Starts 0 and 2 with size 1 give (0,0) (0,1) (1,1) (1,0) (2,0) (2,1) (3,1) (3,0). The
    // line's end point is left for the caller to add.
    points.push_back({a, y});
    points.push_back({a, y + up * size});
    points.push_back({a + size, y + up * size});
    points.push_back({a + size, y});
  }
  return points;
}

// 60-degree teeth of side `size` on a line along +x at height y.
Part TeethAlongX(std::initializer_list<double> starts, double y, double size, int up) {
  Part points;
  for (double a : starts) {
    points.push_back({a, y});
    // The tip lies half a side along and size * sin 60 away, which makes the tooth equilateral:
    // size 1 from 0 peaks at (0.5, 0.866). Teeth that touch, such as size 1.5 at 0 and 1.5, list
    // their shared foot twice.
    points.push_back({a + size / 2, y + up * size * kSin60});
    points.push_back({a + size, y});
  }
  return points;
}

// Concatenates into one part without removing repeated points, so duplicates at the seams are part
// of the expectation.
Part Joined(std::initializer_list<Part> pieces) {
  Part all;
  for (const Part& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// The fixed-proportion teeth (base 0.4 W, height 0.3 W) of ConstructJaggedPolygon on the clockwise square
// of side 10 from the origin, W = 2, outside.
Part SquareTeethOutside() {
  Part points{{0, 0}};
  // Distance of each tooth's first foot from the corner where its side begins: W / 2 = 1, then
  // steps of W. The last tooth covers 9 to 9.8 of the 10.
  const double bases[] = {1, 3, 5, 7, 9};
  for (double c : bases) points.insert(points.end(), {{0, c}, {-0.6, c + 0.4}, {0, c + 0.8}});
  points.push_back({0, 10});
  for (double c : bases) points.insert(points.end(), {{c, 10}, {c + 0.4, 10.6}, {c + 0.8, 10}});
  points.push_back({10, 10});
  // This side runs south, so distances count down from 10: c = 1 gives feet at y = 9 and 8.2 with
  // the tip at 8.6. The last side does the same westward in x.
  for (double c : bases) points.insert(points.end(), {{10, 10 - c}, {10.6, 9.6 - c}, {10, 9.2 - c}});
  points.push_back({10, 0});
  for (double c : bases) points.insert(points.end(), {{10 - c, 0}, {9.6 - c, -0.6}, {9.2 - c, 0}});
  points.push_back({0, 0});
  return points;
}

// Two rows show how a short segment changes the teeth. In ShortFirstSegmentShrinksEveryLaterTooth
// the first segment of 3 takes two touching teeth of side 1.5, and the next one keeps that width:
// six teeth from 3 to 12, since a seventh would end at 13.5, past 13. In SecondFormOnAShortSegment
// a length of 2 halves W to 1, so bases are 0.4 and tips 0.3 high, starting at 0.5 and 1.5. A
// zero-length segment leaves the width alone but still contributes its vertex.
const PatternCase kPatternCases[] = {
    {"CrenelsOnTheLeft", PatternOp::CrenellatedLine, {{{0, 0}, {10, 0}}}, 1, 1, 2, false,
     {Joined({CrenelsAlongX({0, 2, 4, 6, 8}, 0, 1, 1), {{10, 0}}})}},
    {"CrenelsOnTheRight", PatternOp::CrenellatedLine, {{{0, 0}, {10, 0}}}, -1, 1, 2, false,
     {Joined({CrenelsAlongX({0, 2, 4, 6, 8}, 0, 1, -1), {{10, 0}}})}},
    {"CrenelsEndAtTheEndPoint", PatternOp::CrenellatedLine, {{{0, 0}, {5, 0}}}, 1, 1, 2, false,
     {Joined({CrenelsAlongX({0, 2}, 0, 1, 1), {{5, 0}}})}},
    {"ShortSegmentGetsNoCrenelNorItsStart", PatternOp::CrenellatedLine, {{{0, 0}, {4, 0}, {5, 0}, {9, 0}}}, 1, 1, 2,
     false, {Joined({CrenelsAlongX({0, 2}, 0, 1, 1), CrenelsAlongX({5, 7}, 0, 1, 1), {{9, 0}}})}},
    {"SeveralPartsMakeOnePart", PatternOp::CrenellatedLine, {{{0, 0}, {4, 0}}, {{0, 5}, {4, 5}}}, 1, 1, 2, false,
     {Joined({CrenelsAlongX({0, 2}, 0, 1, 1), CrenelsAlongX({0, 2}, 5, 1, 1), {{4, 5}}})}},
    {"CrenelsOfAClockwiseAreaStandOutside", PatternOp::CrenellatedArea, {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}}, 1, 1, 4,
     false,
     {{{0, 0}, {-1, 0}, {-1, 1}, {0, 1}, {0, 4}, {0, 5}, {1, 5}, {1, 4}, {4, 4}, {5, 4}, {5, 3}, {4, 3}, {4, 0},
       {4, -1}, {3, -1}, {3, 0}, {0, 0}}}},
    {"ScaleZeroDrawsThePlainLine", PatternOp::CrenellatedLine, {{{0, 0}, {4, 0}, {4, 3}}}, 1, 0, 2, false,
     {{{0, 0}, {4, 0}, {4, 3}}}},
    {"TeethOnTheLeft", PatternOp::JaggedLine, {{{0, 0}, {10, 0}}}, 1, 1, 2, false,
     {Joined({TeethAlongX({0, 2, 4, 6, 8}, 0, 1, 1), {{10, 0}}})}},
    {"TeethOnTheRight", PatternOp::JaggedLine, {{{0, 0}, {10, 0}}}, -1, 1, 2, false,
     {Joined({TeethAlongX({0, 2, 4, 6, 8}, 0, 1, -1), {{10, 0}}})}},
    {"ShortFirstSegmentShrinksEveryLaterTooth", PatternOp::JaggedLine, {{{0, 0}, {3, 0}, {13, 0}}}, 1, 1, 2, false,
     {Joined({TeethAlongX({0, 1.5}, 0, 1.5, 1), TeethAlongX({3, 4.5, 6, 7.5, 9, 10.5}, 0, 1.5, 1), {{13, 0}}})}},
    {"ZeroLengthSegmentKeepsTheWidth", PatternOp::JaggedLine, {{{0, 0}, {4, 0}, {4, 0}, {8, 0}}}, 1, 1, 2, false,
     {Joined({TeethAlongX({0, 2}, 0, 1, 1), {{4, 0}}, TeethAlongX({4, 6}, 0, 1, 1), {{8, 0}}})}},
    {"AbatisHasOneToothThenTheVertices", PatternOp::JaggedLine, {{{0, 0}, {10, 0}, {10, 10}}}, 1, 1, 2, true,
     {Joined({TeethAlongX({0}, 0, 1, 1), {{10, 0}, {10, 10}}})}},
    {"AreaTeethOfFixedProportionsOutside", PatternOp::JaggedArea, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, 1, 1, 2,
     false, {SquareTeethOutside()}},
    {"AreaWithJustOneTooth", PatternOp::JaggedArea, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, 1, 1, 2, true,
     {{{0, 0}, {-kSin60, 0.5}, {0, 1}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}},
    {"SecondFormClosesEveryToothOverItsBase", PatternOp::JaggedLine2, {{{0, 0}, {4, 0}}}, 1, 1, 2, false,
     {{{0, 0}, {1, 0}, {1.4, -0.6}, {1.8, 0}, {3, 0}, {3.4, -0.6}, {3.8, 0}, {4, 0}}, {{1, 0}, {1.8, 0}},
      {{3, 0}, {3.8, 0}}}},
    {"SecondFormOnAShortSegment", PatternOp::JaggedLine2, {{{0, 0}, {2, 0}}}, -1, 1, 2, false,
     {{{0, 0}, {0.5, 0}, {0.7, 0.3}, {0.9, 0}, {1.5, 0}, {1.7, 0.3}, {1.9, 0}, {2, 0}}, {{0.5, 0}, {0.9, 0}},
      {{1.5, 0}, {1.9, 0}}}},
};

class JaggedAndCrenellatedLinesTest : public ShapesTest, public ::testing::WithParamInterface<PatternCase> {
 protected:
  IGeometryPtr InputOf(const PatternCase& sample) {
    const bool area = sample.op == PatternOp::CrenellatedArea || sample.op == PatternOp::JaggedArea;
    if (area) {
      IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Polygon).p;
      for (const XY& vertex : sample.input.front()) ring->AddPoint(Point(vertex.x, vertex.y));
      // Repeats the first vertex so the ring is closed; the rows leave it out.
      ring->AddPoint(Point(sample.input.front().front().x, sample.input.front().front().y));
      return IGeometryPtr(ring);
    }
    IGeometryCollectionPtr line = Create<IGeometryCollection>(CLSID_Polyline).p;
    for (const Part& part : sample.input) {
      // One path per part, so a row with two parts yields a polyline with two separate paths
      // rather than one connected line.
      IPointCollectionPtr path = Create<IPointCollection>(CLSID_Path).p;
      for (const XY& vertex : part) path->AddPoint(Point(vertex.x, vertex.y));
      line->AddGeometry(IGeometryPtr(path));
    }
    return IGeometryPtr(line);
  }
  static IGeometryPtr Run(const PatternCase& sample, IGeometry* input) {
    switch (sample.op) {
      case PatternOp::CrenellatedLine:
        return IGeometryPtr(RendererHelper::ConstructCrennelatedPolyline(IPolylinePtr(input), sample.side,
                                                                         sample.scale, sample.spacing, sample.justOne));
      case PatternOp::CrenellatedArea:
        return IGeometryPtr(RendererHelper::ConstructCrennelatedPolygon(IPolygonPtr(input), sample.side, sample.scale,
                                                                        sample.spacing, sample.justOne));
      case PatternOp::JaggedLine:
        return IGeometryPtr(RendererHelper::ConstructJaggedPolyline(IPolylinePtr(input), sample.side, sample.scale,
                                                                    sample.spacing, sample.justOne));
      case PatternOp::JaggedArea:
        return IGeometryPtr(RendererHelper::ConstructJaggedPolygon(IPolygonPtr(input), sample.side, sample.scale,
                                                                   sample.spacing, sample.justOne));
      case PatternOp::JaggedLine2:
        return IGeometryPtr(
            RendererHelper::ConstructJaggedPolyline2(IPolylinePtr(input), sample.side, sample.scale, sample.spacing));
    }
    // Reached only by a value outside the enumeration, as each enumerator returns from its case.
    return nullptr;
  }
};

TEST_P(JaggedAndCrenellatedLinesTest, BuildsTheOutline) {
  const PatternCase& sample = GetParam();
  // The temporary smart pointer from InputOf lives until the end of this statement, which keeps
  // the raw pointer valid throughout Run.
  IGeometryPtr result = Run(sample, InputOf(sample));
  ExpectParts(sample.expected, result);
}

// The name becomes part of the test's name, so it must be unique, made of letters, digits or
// underscores, and not null, although PrintTo tolerates null.
INSTANTIATE_TEST_SUITE_P(Patterns, JaggedAndCrenellatedLinesTest, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LinePatternInputTest : public ShapesTest {};

TEST_F(LinePatternInputTest, SecondCollectionReceivesTheBasePoints) {
  IPointCollectionPtr points = Create<IPointCollection>(CLSID_Path).p;
  IPointCollectionPtr bases = Create<IPointCollection>(CLSID_Multipoint).p;
  // W is 2, so the feet lie at 1 and 3, each with a base of 0.8 ending at 1.8 and 3.8.
  RendererHelper::ConstructJaggedPointSet2(IPolycurvePtr(Polyline({{0, 0}, {0, 4}})), 1, 1, 2, points, bases);
  ExpectPart({{0, 1}, {0, 1.8}, {0, 3}, {0, 3.8}}, VerticesOf(bases));
  // Heading north, +1 is the right: the tips lie east.
  ExpectPart({{0, 0}, {0, 1}, {0.6, 1.4}, {0, 1.8}, {0, 3}, {0.6, 3.4}, {0, 3.8}, {0, 4}}, VerticesOf(points));
  IPointCollectionPtr alone = Create<IPointCollection>(CLSID_Path).p;
  // The second collection is optional: passing null must leave the outline points unchanged.
  RendererHelper::ConstructJaggedPointSet2(IPolycurvePtr(Polyline({{0, 0}, {0, 4}})), 1, 1, 2, alone, nullptr);
  ExpectPart(VerticesOf(points), VerticesOf(alone));
}

TEST_F(LinePatternInputTest, MissingOrPointInputIsAnInvalidPointer) {
  IPolylinePtr none;
  EXPECT_EQ(E_POINTER, RaisedBy([&] { RendererHelper::ConstructJaggedPolyline(none, 1, 1, 2, false); }));
  EXPECT_EQ(E_POINTER, RaisedBy([&] { RendererHelper::ConstructCrennelatedPolyline(none, 1, 1, 2, false); }));
  EXPECT_EQ(E_POINTER, RaisedBy([&] { RendererHelper::ConstructJaggedPolygon(nullptr, 1, 1, 2, false); }));
  EXPECT_EQ(E_POINTER, RaisedBy([&] { RendererHelper::ConstructJaggedPolyline2(none, 1, 1, 2); }));
  IPointCollectionPtr points = Create<IPointCollection>(CLSID_Path).p;
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              // A point is not a polycurve, so the conversion yields a null pointer and the call
              // must fail just as it does for absent input.
              RendererHelper::ConstructJaggedPointSet(IPolycurvePtr(IGeometryPtr(Point(1, 1))), 1, 1, 2, false, points);
            }));
}

TEST_F(LinePatternInputTest, TeethOfAnEastwardLineStandAboveItForPlusOne) {
  ShapeSet set = NewShapeSet();
  IPolylinePtr jagged = RendererHelper::ConstructJaggedPolyline(Polyline({{1, 5}, {9, 5}}), 1, 1, 2, false);
  set.geometries->AddGeometry(IGeometryPtr(jagged));
  set.symbols->Add(IUnknownPtr(LineSymbol(tactest::kBlack, 1)));
  Draw(set, 0, 0, 10, 10, "shapes-jagged-left");
  // The line at y = 5 lies on device row 100, the tips 0.87 above it on row 83; nothing stands below it.
  RECT bounds{};
  EXPECT_GT(canvas->CountNot(tactest::kWhite, &bounds), 0);
  // The picture has 20 pixels per unit, so a tip 0.866 high rises about 17 rows from row 100. The
  // tolerance leaves room for the pen's width and rounding.
  EXPECT_NEAR(83, bounds.top, 2);
  // Teeth on the wrong side would reach down to about row 117.
  EXPECT_LE(bounds.bottom, 102);
}

}  // namespace
}  // namespace shapestest
