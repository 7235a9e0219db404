// The front tick chain against hand-computed points: the shapes of the first pattern of each kind, the
// count of line pieces and ticks by tick type, the restart at every vertex, the side, and a pattern width
// of zero.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

enum class Tick { Triangle, HalfDisc, Dot, Empty };

struct ChainCase {
  const char* name;
  LONG type;
  size_t pieces;             // paths of the line, the final piece included
  std::vector<Tick> rings;   // in order; dots first
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// The eleven patterns of a segment (0,0)-(10,0) with W = 1.
std::vector<Tick> Repeated(std::initializer_list<Tick> cycle, size_t count) {
  std::vector<Tick> ticks;
  while (ticks.size() < count)
    for (Tick tick : cycle)
      if (ticks.size() < count) ticks.push_back(tick);
  return ticks;
}

std::vector<Tick> Joined(std::vector<Tick> first, const std::vector<Tick>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const ChainCase kChainCases[] = {
    {"Cold", 0, 12, Repeated({Tick::Triangle}, 11)},
    {"Warm", 1, 12, Repeated({Tick::HalfDisc}, 11)},
    {"Occluded", 2, 12, Repeated({Tick::HalfDisc, Tick::Triangle}, 11)},
    {"StationaryFirstSide", 3, 7, Repeated({Tick::Empty, Tick::Triangle}, 11)},
    {"StationarySecondSide", 4, 6, Repeated({Tick::HalfDisc, Tick::Empty}, 11)},
    {"ColdFrontogenesis", 5, 23, Joined(Repeated({Tick::Dot}, 11), Repeated({Tick::Triangle}, 11))},
    {"WarmFrontogenesis", 6, 23, Joined(Repeated({Tick::Dot}, 11), Repeated({Tick::HalfDisc}, 11))},
    {"StationaryFrontogenesisFirstSide", 7, 13, Joined(Repeated({Tick::Dot}, 6), Repeated({Tick::Empty, Tick::Triangle}, 11))},
    {"StationaryFrontogenesisSecondSide", 8, 11, Joined(Repeated({Tick::Dot}, 5), Repeated({Tick::HalfDisc, Tick::Empty}, 11))},
    {"ColdFrontolysis", 9, 45, Repeated({Tick::Triangle}, 11)},
    {"WarmFrontolysis", 10, 45, Repeated({Tick::HalfDisc}, 11)},
    {"StationaryFrontolysisFirstSide", 11, 25, Repeated({Tick::Empty, Tick::Triangle}, 11)},
    {"StationaryFrontolysisSecondSide", 12, 21, Repeated({Tick::HalfDisc, Tick::Empty}, 11)},
    {"OccludedFrontolysis", 13, 30, Repeated({Tick::HalfDisc, Tick::Triangle}, 11)},
    {"AnyOtherType", 99, 12, Repeated({Tick::Empty}, 11)},
};

class FrontTickChainTest : public ShapesTest {
 protected:
  struct Chain {
    IPolylinePtr lines;
    IPolygonPtr ticks;
  };
  Chain Run(IPolyline* input, LONG side, double width, LONG type) {
    Chain chain{Create<IPolyline>(CLSID_Polyline).p, Create<IPolygon>(CLSID_Polygon).p};
    RendererHelper::ConstructPolygonChain(input, chain.lines, chain.ticks, side, width, 1, type);
    return chain;
  }
  static IGeometryPtr Part(IUnknown* whole, LONG index) {
    IGeometryPtr part;
    IGeometryCollectionPtr(whole)->get_Geometry(index, &part);
    return part;
  }
  static Tick KindOf(IGeometry* ring) {
    ISegmentCollectionPtr segments(ring);
    LONG count = 0;
    segments->get_SegmentCount(&count);
    if (count == 0) return Tick::Empty;
    ISegmentPtr first;
    segments->get_Segment(0, &first);
    if (!ICircularArcPtr(first)) return Tick::Triangle;
    return count == 1 ? Tick::Dot : Tick::HalfDisc;
  }
  static std::vector<Tick> KindsOf(IPolygon* ticks) {
    std::vector<Tick> kinds;
    LONG count = 0;
    IGeometryCollectionPtr(ticks)->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) kinds.push_back(KindOf(Part(ticks, i)));
    return kinds;
  }
};

class FrontTickTypeTest : public FrontTickChainTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(FrontTickTypeTest, PiecesAndTicksOfElevenPatterns) {
  const ChainCase& sample = GetParam();
  Chain chain = Run(Polyline({{0, 0}, {10, 0}}), 1, 1, sample.type);
  EXPECT_EQ(sample.pieces, PartsOf(chain.lines).size());
  EXPECT_EQ(sample.rings, KindsOf(chain.ticks));
  // The final piece, from 10.66 (past the end) to the end, has no length.
  ExpectPart({{10, 0}, {10, 0}}, PartsOf(chain.lines).back());
}

INSTANTIATE_TEST_SUITE_P(Types, FrontTickTypeTest, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontTickChainTest, FirstPatternShapes) {
  Chain cold = Run(Polyline({{0, 0}, {10, 0}}), 1, 1, 0);
  ExpectPart({{0, 0}, {0.66, 0}}, PartsOf(cold.lines)[0]);
  ExpectPart({{0.66, 0}, {0.83, -0.33}, {1, 0}, {0.66, 0}}, VerticesOf(Part(cold.ticks, 0)));

  Chain warm = Run(Polyline({{0, 0}, {10, 0}}), 1, 1, 1);
  const Box disc = EnvelopeOf(Part(warm.ticks, 0));
  EXPECT_NEAR(0.66, disc.xMin, 1e-9);
  EXPECT_NEAR(1, disc.xMax, 1e-9);
  EXPECT_NEAR(-0.15, disc.yMin, 1e-9);  // the arc through (0.83, -0.15), closed by its chord
  EXPECT_NEAR(0, disc.yMax, 1e-9);

  Chain frontolysis = Run(Polyline({{0, 0}, {10, 0}}), 1, 1, 9);
  const std::vector<shapestest::Part> lines = PartsOf(frontolysis.lines);
  ExpectPart({{0, 0}, {0.16666, 0}}, lines[0]);
  ExpectPart({{0.5, 0}, {0.66, 0}}, lines[1]);
  ExpectPart({{0.25, 0}, {0.416666, 0}}, lines[2]);
  ExpectPart({{0.291666, 0.1}, {0.375, -0.1}}, lines[3]);  // from the left side to the right side

  Chain frontogenesis = Run(Polyline({{0, 0}, {10, 0}}), 1, 1, 5);
  const Box dot = EnvelopeOf(Part(frontogenesis.ticks, 0));
  EXPECT_NEAR(0.33 - 0.05, dot.xMin, 1e-9);
  EXPECT_NEAR(0.33 + 0.05, dot.xMax, 1e-9);
  EXPECT_NEAR(-0.05, dot.yMin, 1e-9);
}

TEST_F(FrontTickChainTest, MinusOnePutsTheTicksOnTheLeftAndTheSlashStaysPut) {
  Chain cold = Run(Polyline({{0, 0}, {10, 0}}), -1, 1, 9);
  ExpectPart({{0.66, 0}, {0.83, 0.33}, {1, 0}, {0.66, 0}}, VerticesOf(Part(cold.ticks, 0)));
  ExpectPart({{0.291666, 0.1}, {0.375, -0.1}}, PartsOf(cold.lines)[3]);
}

TEST_F(FrontTickChainTest, EveryVertexRestartsThePatternsAndTheAlternation) {
  // Two segments of two widths: three patterns each, the alternation starting afresh at the corner.
  Chain stationary = Run(Polyline({{0, 0}, {2, 0}, {2, 2}}), 1, 1, 3);
  EXPECT_EQ((std::vector<Tick>{Tick::Empty, Tick::Triangle, Tick::Empty, Tick::Empty, Tick::Triangle, Tick::Empty}),
            KindsOf(stationary.ticks));
  const std::vector<shapestest::Part> lines = PartsOf(stationary.lines);
  ASSERT_EQ(6u, lines.size());
  ExpectPart({{0, 0}, {0.66, 0}}, lines[0]);
  ExpectPart({{2, 0}, {2, 0}}, lines[1]);     // pattern 2 starts at the segment's end
  ExpectPart({{2, 0}, {2, 0}}, lines[2]);     // the final piece from 2.66, past the end
  ExpectPart({{2, 0}, {2, 0.66}}, lines[3]);  // the second segment begins again with a piece
  // The last pattern's triangle of the first segment collapses onto its end.
  Chain shortLine = Run(Polyline({{0, 0}, {0.5, 0}}), 1, 1, 0);
  ExpectPart({{0.5, 0}, {0.5, -0.33}, {0.5, 0}, {0.5, 0}}, VerticesOf(Part(shortLine.ticks, 0)));
  ExpectPart({{0, 0}, {0.5, 0}}, PartsOf(shortLine.lines)[0]);
}

TEST_F(FrontTickChainTest, ZeroWidthDrawsTheWholeSegmentAsTheFinalPiece) {
  Chain chain = Run(Polyline({{0, 0}, {4, 0}, {4, 3}}), 1, 0, 0);
  ExpectParts({{{0, 0}, {4, 0}}, {{4, 0}, {4, 3}}}, chain.lines);
  EXPECT_TRUE(KindsOf(chain.ticks).empty());
}

TEST_F(FrontTickChainTest, OutputsAreAppendedToAndInputWithoutSegmentsRaises) {
  Chain chain = Run(Polyline({{0, 0}, {1, 0}}), 1, 1, 0);
  RendererHelper::ConstructPolygonChain(Polyline({{0, 5}, {1, 5}}), chain.lines, chain.ticks, 1, 1, 1, 0);
  EXPECT_EQ(6u, PartsOf(chain.lines).size());
  EXPECT_EQ(4u, KindsOf(chain.ticks).size());
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructPolygonChain(nullptr, chain.lines, chain.ticks, 1, 1, 1, 0);
            }));
}

}  // namespace
}  // namespace shapestest
