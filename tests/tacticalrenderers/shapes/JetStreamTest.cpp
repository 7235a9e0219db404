// The jet stream, stream line and current flows: colours and widths by code, the end arrowhead, the repeated
// arrowheads along the line, and the flood current's feathers.
#include <cmath>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// Runs ConstructJetStream on straight eastward lines from the origin and checks the geometry and
// symbol lists it fills in step. Position carries the meaning: the line itself is at 0, the end
// arrowhead at 1, then any repeated arrowheads, and the feathers last. The table pairs a code and
// a repeat distance with the expected colour, width and extras, while two further tests cover a
// flood line shorter than its feathers and a shape that makes the call fail halfway.
struct JetCase {
  const char* name;
  const wchar_t* code;
  double length;
  // Zero means no repeated arrowheads. Otherwise they stand at its multiples up to and including
  // the line's length: 3.5 and 3 both give 1, 2, 3, while 0.8 gives none.
  double repeat;
  LONG colour;
  double width;
  std::vector<double> repeatedAt;  // distances of the repeated arrowheads
  bool feathers;
};

void PrintTo(const JetCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

const JetCase kJetCases[] = {
    {"JetStreamAlone", L"WJ----", 3.5, 0, RGB(255, 0, 0), 3, {}, false},
    {"JetStreamRepeated", L"WJ----", 3.5, 1, RGB(255, 0, 0), 3, {1, 2, 3}, false},
    {"ExactMultipleEndsAtTheEnd", L"WS----", 3, 1, RGB(0, 0, 0), 2, {1, 2, 3}, false},
    {"ShorterThanTheRepeat", L"WS----", 0.8, 1, RGB(0, 0, 0), 2, {}, false},
    {"OtherCodesBlack", L"XX----", 2.5, 1, RGB(0, 0, 0), 2, {1, 2}, false},
    {"Ebb", L"TCCCFE", 3.5, 0, RGB(128, 128, 128), 2, {}, false},
    {"Flood", L"TCCCFF", 3.5, 0, RGB(128, 128, 128), 2, {}, true},
};

class JetStreamTest : public ShapesTest, public ::testing::WithParamInterface<JetCase> {
 protected:
  ShapeSet Jet(const wchar_t* code, IGeometry* shape, double repeat) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructJetStream(shape, nullptr, set.geometries, set.symbols, nullptr, nullptr, CComBSTR(code),
                                       repeat, 1);
    return set;
  }
};

TEST_P(JetStreamTest, LineArrowheadsAndFeathersWithOnePen) {
  const JetCase& sample = GetParam();
  IPolylinePtr line = Polyline({{0, 0}, {sample.length, 0}});
  ShapeSet set = Jet(sample.code, IGeometryPtr(line), sample.repeat);
  // The line and its end arrowhead are always there; JetStreamRepeated adds three arrowheads,
  // making 5.
  const LONG expected = 2 + static_cast<LONG>(sample.repeatedAt.size()) + (sample.feathers ? 1 : 0);
  ASSERT_EQ(expected, set.GeometryCount());
  ASSERT_EQ(expected, set.SymbolCount());
  // Compares interface pointers: the caller's own line must be in the list, not a copy of it.
  EXPECT_EQ(IGeometryPtr(line).GetInterfacePtr(), set.Geometry(0).GetInterfacePtr());
  for (LONG i = 0; i < expected; ++i) EXPECT_EQ(set.Symbol(0).GetInterfacePtr(), set.Symbol(i).GetInterfacePtr());
  EXPECT_EQ(sample.colour, ColorOf(set.Symbol(0)));
  EXPECT_EQ(sample.width, WidthOf(set.Symbol(0)));
  // The end arrowhead: tip at the end, arms 1 long at 30 degrees, back along the line.
  const Part end = VerticesOf(set.Geometry(1));
  ASSERT_EQ(3u, end.size());
  EXPECT_NEAR(sample.length, end[1].x, 1e-9);
  // 0.5236 is 30 degrees in rounded radians, hence the wider tolerance. For a length of 3.5 the
  // arm starts at about 2.634.
  EXPECT_NEAR(sample.length - std::cos(0.5236), end[0].x, 1e-4);
  for (size_t k = 0; k < sample.repeatedAt.size(); ++k)
    EXPECT_NEAR(sample.repeatedAt[k] + 0.11, VerticesOf(set.Geometry(2 + static_cast<LONG>(k)))[1].x, 1e-9);
  if (sample.feathers)
    ExpectParts({{{2, 0}, {1, -1}}, {{1, 0}, {0, -1}}}, set.Geometry(expected - 1), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Codes, JetStreamTest, ::testing::ValuesIn(kJetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JetStreamTest, ShortFloodCurrentStartsItsFirstFeatherBeyondTheEnd) {
  ShapeSet set = Jet(L"TCCCFF", IGeometryPtr(Polyline({{0, 0}, {1.5, 0}})), 0);
  // The feathers match those of the 3.5 line: the first starts at x = 2 although this line ends at
  // 1.5.
  ExpectParts({{{2, 0}, {1, -1}}, {{1, 0}, {0, -1}}}, set.Geometry(2), 1e-9);
}

TEST_F(JetStreamTest, ShapeWithoutSegmentsRaisesAfterTheLine) {
  ShapeSet set = NewShapeSet();
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructJetStream(IGeometryPtr(Point(1, 1)), nullptr, set.geometries, set.symbols,
                                                 nullptr, nullptr, CComBSTR(L"WJ----"), 1, 1);
            }));
  // The line and its pen are appended before the failure, so a caller that catches the error finds
  // the lists already changed.
  EXPECT_EQ(1, set.GeometryCount());
  EXPECT_EQ(1, set.SymbolCount());
}

}  // namespace
}  // namespace shapestest
