// The fork and the breach and canalize graphics against hand-computed points: the fork's path, the slashes
// in either digitising direction, the labels beside the base, and the degenerate and faulty inputs.
#include <cmath>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// sqrt(125) is the distance from the third point (5, 10) to either corner, (0, 0) or (10, 0). A
// tenth of it, 1.118, is the slash's reach to each side of its corner, and at 45 degrees that
// gives equal x and y parts of 0.79.
constexpr double kSlash = 0.7905694150420949;  // 0.1 sqrt(125) / sqrt(2)

// A row holds the three digitised points and the reverse flag, then what they must give: the
// fork's path, the two slashes with that of the first input point leading, and the side of the
// base on which the labels stand.
struct BreachCase {
  const char* name;
  Part input;
  VARIANT_BOOL reverse;
  Part fork;
  std::vector<Part> slashes;
  bool labelsAboveBase;
};

void PrintTo(const BreachCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// The fork runs from the second input point to the base and back to the first. The base is as long
// as the mouth and centred on the third point: a mouth of 10 and (5, 10) give (10, 10) to (0, 10).
// Swapping the first two points turns the path round and moves the labels to the other side of the
// base; the reverse flag only mirrors the slashes.
const BreachCase kBreachCases[] = {
    {"BreachCounterClockwise", {{0, 0}, {10, 0}, {5, 10}}, 0, {{10, 0}, {10, 10}, {0, 10}, {0, 0}},
     {{{kSlash, -kSlash}, {-kSlash, kSlash}}, {{10 + kSlash, kSlash}, {10 - kSlash, -kSlash}}}, false},
    {"CanalizeCounterClockwise", {{0, 0}, {10, 0}, {5, 10}}, VARIANT_TRUE, {{10, 0}, {10, 10}, {0, 10}, {0, 0}},
     {{{kSlash, kSlash}, {-kSlash, -kSlash}}, {{10 + kSlash, -kSlash}, {10 - kSlash, kSlash}}}, false},
    {"BreachClockwise", {{10, 0}, {0, 0}, {5, 10}}, 0, {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
     {{{10 - kSlash, -kSlash}, {10 + kSlash, kSlash}}, {{-kSlash, kSlash}, {kSlash, -kSlash}}}, true},
    {"CanalizeClockwise", {{10, 0}, {0, 0}, {5, 10}}, VARIANT_TRUE, {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
     {{{10 - kSlash, kSlash}, {10 + kSlash, -kSlash}}, {{-kSlash, -kSlash}, {kSlash, kSlash}}}, true},
};

// The TEST_F cases below use this fixture too, but they must not call GetParam, which is valid
// only inside a TEST_P.
class BreachTest : public ShapesTest, public ::testing::WithParamInterface<BreachCase> {
 protected:
  IGeometryPtr Input(const Part& vertices, bool closed) {
    IPointCollectionPtr shape = Create<IPointCollection>(closed ? CLSID_Polygon : CLSID_Polyline).p;
    for (const XY& vertex : vertices) shape->AddPoint(Point(vertex.x, vertex.y));
    // The first vertex is repeated to close the ring, so a closed triangle holds four points where
    // the line holds three.
    if (closed) shape->AddPoint(Point(vertices[0].x, vertices[0].y));
    return IGeometryPtr(shape);
  }
  ShapeSet Breach(IGeometry* shape, const wchar_t* symbolId, VARIANT_BOOL reverse) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructBreach(shape, CComBSTR(symbolId), set.geometries, set.symbols, CComBSTR(L"NAME"),
                                    CComBSTR(L"DTG"), CComBSTR(L""), reverse, CComBSTR(L"LOC"), 1);
    return set;
  }
};

TEST_P(BreachTest, ForkSlashesAndLabels) {
  const BreachCase& sample = GetParam();
  // A closed triangle and an open line through the same points must give the same graphic.
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed triangle" : "three-point line");
    LabelTexts();
    ShapeSet set = Breach(Input(sample.input, closed), L"GFTPH---------X", sample.reverse);
    // Both slashes are parts of one geometry, which makes two with the fork; in labelled mode the
    // texts add none.
    ASSERT_EQ(2, set.GeometryCount());
    ASSERT_EQ(2, set.SymbolCount());
    ExpectParts({sample.fork}, set.Geometry(0));
    ExpectParts(sample.slashes, set.Geometry(1), 1e-9);
    EXPECT_EQ(set.Symbol(0).GetInterfacePtr(), set.Symbol(1).GetInterfacePtr());
    const std::vector<PlacedText> placed = PlacedTexts();
    // NAME, DTG and LOC remain.
    ASSERT_EQ(3u, placed.size());  // the empty second date-time group takes no line
    for (const PlacedText& text : placed) {
      // The base lies at y = 10, so this comparison alone decides the side, while the x bounds
      // keep each label within the base's ends.
      EXPECT_EQ(sample.labelsAboveBase, text.y > 10) << std::string(text.text.begin(), text.text.end());
      EXPECT_GT(text.x, 0);
      EXPECT_LT(text.x, 10);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Breaches, BreachTest, ::testing::ValuesIn(kBreachCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreachTest, PlannedBreachIsDashedAndTwoPointsGiveTheForkAlone) {
  ShapeSet planned = Breach(Input({{0, 0}, {10, 0}, {5, 10}}, false), L"GFTAH---------X", 0);
  // Constructing the smart pointer queries for the interface and leaves it null when the symbol
  // lacks it, so the test tells a dashed cartographic line from a simple one.
  EXPECT_TRUE(ICartographicLineSymbolPtr(planned.Symbol(0)));
  ShapeSet present = Breach(Input({{0, 0}, {10, 0}, {5, 10}}, false), L"GFTPH---------X", 0);
  EXPECT_FALSE(ICartographicLineSymbolPtr(present.Symbol(0)));
  EXPECT_TRUE(ISimpleLineSymbolPtr(present.Symbol(0)));
  ShapeSet two = Breach(Input({{0, 0}, {10, 0}}, false), L"GFTPH---------X", 0);
  // Labelled mode is off, so labels would have come as extra glyph geometries. A count of 1
  // therefore shows that both slashes and labels are left out without a third point.
  EXPECT_EQ(1, two.GeometryCount());
  EXPECT_EQ(1, two.SymbolCount());
}

TEST_F(BreachTest, CollinearThirdPointBeyondTheMouthCountsAsClockwise) {
  ShapeSet set = Breach(Input({{0, 0}, {10, 0}, {20, 0}}, false), L"GFTPH---------X", 0);
  // d = 10: slashes 1 from each corner at +45 and -45 degrees, unchanged.
  const double r = std::sqrt(0.5);
  // A tenth of 10 is 1, and its parts at 45 degrees are sqrt(0.5). Taken as counter-clockwise, the
  // first slash would run from (r, -r) to (-r, r), as in BreachCounterClockwise.
  ExpectParts({{{r, r}, {-r, -r}}, {{10 + r, -r}, {10 - r, r}}}, set.Geometry(1), 1e-9);
}

TEST_F(BreachTest, SlantedForkKeepsItsBaseParallelAndCentred) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructFork(Input({{0, 0}, {4, 0}, {7, 5}}, false), CComBSTR(L""), set.geometries, set.symbols,
                                ISymbolPtr(LineSymbol(tactest::kBlack, 1)));
  // The mouth is 4 long, so the base reaches 2 to either side of (7, 5), from (9, 5) to (5, 5),
  // and the legs slant to meet it.
  ExpectParts({{{4, 0}, {9, 5}, {5, 5}, {0, 0}}}, set.Geometry(0));
  ShapeSet bare = NewShapeSet();
  RendererHelper::ConstructFork(Input({{0, 0}, {4, 0}, {7, 5}}, false), CComBSTR(L""), bare.geometries, bare.symbols,
                                nullptr);
  EXPECT_EQ(1, bare.GeometryCount());
  ASSERT_EQ(1, bare.SymbolCount());
  // A null symbol is still appended as an empty entry, which keeps the symbols in step with the
  // geometries.
  EXPECT_FALSE(bare.Symbol(0));
}

TEST_F(BreachTest, FirstSegmentMustBeAStraightLine) {
  ISegmentCollectionPtr curved = Create<ISegmentCollection>(CLSID_Polyline).p;
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc).p;
  // The arc has the same ends as the straight mouth used above, so only the kind of segment can
  // cause the failure.
  arc->ConstructThreePoints(Point(0, 0), Point(5, 2), Point(10, 0), VARIANT_FALSE);
  curved->AddSegment(ISegmentPtr(arc));
  ShapeSet set = NewShapeSet();
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructBreach(IGeometryPtr(curved), CComBSTR(L"GFTPH---------X"), set.geometries,
                                              set.symbols, nullptr, nullptr, nullptr, 0, nullptr, 1);
            }));
  // Nothing may be appended before the raise; the same set then serves the next call, where a
  // point, having no segments, must raise as well.
  EXPECT_EQ(0, set.GeometryCount());
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructFork(IGeometryPtr(Point(1, 1)), nullptr, set.geometries, set.symbols, nullptr);
            }));
}

}  // namespace
}  // namespace shapestest
