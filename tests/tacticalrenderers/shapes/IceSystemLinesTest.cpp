// The ice-system lines: what each code appends, the ovals, crosses and strokes of the marks with their
// alternation across vertices, and lines too short for a mark.
#include <cmath>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// What MarksOf recognises in a drawn pattern, so that tests can compare the sequence of marks
// without spelling out their vertices.
enum class Mark { Oval, Cross, Stroke };

class IceSystemLinesTest : public ShapesTest {
 protected:
  ShapeSet Ice(const wchar_t* code, IGeometry* shape) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructIceSystemLine(shape, set.geometries, set.symbols, CComBSTR(L"NAME"), CComBSTR(L"DTG"),
                                           CComBSTR(code), 1);
    return set;
  }
  // Each segment is 3.5 long and so has room for three cells of length 1, six in all. The fourth
  // mark is the first one after the corner, which is where a restarted alternation would show.
  IGeometryPtr TwoSegments() { return IGeometryPtr(Polyline({{0, 0}, {3.5, 0}, {3.5, 3.5}})); }
  // The marks in order: an oval is one path of two arcs, a cross two crossing strokes, a stroke one.
  static std::vector<Mark> MarksOf(IGeometry* marks) {
    // A cross arrives as two separate paths. Its first stroke is recorded as a Stroke, and the
    // next path turns that entry into a Cross if the two belong together.
    std::vector<Mark> found;
    IGeometryCollectionPtr paths(marks);
    LONG count = 0;
    paths->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr path;
      paths->get_Geometry(i, &path);
      ISegmentCollectionPtr segments(path);
      ISegmentPtr first;
      segments->get_Segment(0, &first);
      // Constructing a smart pointer from another interface queries for it and leaves null when
      // the segment does not support it. The first segment is enough to tell an oval from a
      // stroke.
      if (IEllipticArcPtr(first) || ICircularArcPtr(first)) {
        found.push_back(Mark::Oval);
      } else if (!found.empty() && found.back() == Mark::Stroke && i > 0 && Crosses(paths, i - 1, i)) {
        // Once changed, the last entry is no longer a Stroke, so a further path starts a mark of
        // its own and cannot join the same cross.
        found.back() = Mark::Cross;
      } else {
        found.push_back(Mark::Stroke);
      }
    }
    return found;
  }
  // Two strokes of one cross share their middle.
  static bool Crosses(IGeometryCollection* paths, LONG a, LONG b) {
    // The strokes of a cross are the two diagonals of one box, so the lower left corners of their
    // boxes coincide, at (0.2664, -0.15) for the first cross of the radar edge. Marks in other
    // cells lie elsewhere and do not match.
    const Box first = EnvelopeOf(Path(paths, a)), second = EnvelopeOf(Path(paths, b));
    return std::abs(first.xMin - second.xMin) < 1e-9 && std::abs(first.yMin - second.yMin) < 1e-9;
  }
  static IGeometryPtr Path(IGeometryCollection* paths, LONG index) {
    IGeometryPtr path;
    paths->get_Geometry(index, &path);
    return path;
  }
};

TEST_F(IceSystemLinesTest, VisualLimitIsAChainOfOvalsWithoutTheLine) {
  ShapeSet set = Ice(L"ILOV--", IGeometryPtr(Polyline({{0, 0}, {3.5, 0}})));
  ASSERT_EQ(1, set.GeometryCount());
  EXPECT_EQ(2, WidthOf(set.Symbol(0)));
  EXPECT_EQ(0, ColorOf(set.Symbol(0)));
  EXPECT_EQ((std::vector<Mark>{Mark::Oval, Mark::Oval, Mark::Oval}), MarksOf(set.Geometry(0)));
  IGeometryCollectionPtr ovals(set.Geometry(0));
  for (LONG k = 0; k < 3; ++k) {
    const Box oval = EnvelopeOf(Path(ovals, k));
    // Ovals are 0.8 long and 0.3 high and start at every whole distance, which leaves gaps of 0.2.
    // The last 0.5 of the line is too short for a fourth.
    EXPECT_NEAR(k, oval.xMin, 1e-6);
    EXPECT_NEAR(k + 0.8, oval.xMax, 1e-6);
    EXPECT_NEAR(-0.15, oval.yMin, 1e-6);
    EXPECT_NEAR(0.15, oval.yMax, 1e-6);
  }
}

TEST_F(IceSystemLinesTest, RadarLimitAlternatesAcrossTheVertex) {
  ShapeSet set = Ice(L"ILOR--", TwoSegments());
  ASSERT_EQ(1, set.GeometryCount());
  // Three ovals of one path and three crosses of two: 3 + 6 = 9.
  EXPECT_EQ(9u, PartsOf(set.Geometry(0)).size());
  // The first segment ends with an oval and the second starts with a cross, so the alternation
  // runs on past the corner. Restarting there would put two ovals next to each other.
  EXPECT_EQ((std::vector<Mark>{Mark::Oval, Mark::Cross, Mark::Oval, Mark::Cross, Mark::Oval, Mark::Cross}),
            MarksOf(set.Geometry(0)));
}

TEST_F(IceSystemLinesTest, RadarEdgeDrawsTheLineThenCrossesAndStrokes) {
  IGeometryPtr line = TwoSegments();
  ShapeSet set = Ice(L"ILIER-", line);
  ASSERT_EQ(2, set.GeometryCount());
  // The caller's own line comes first and is not copied; the marks follow as a second geometry
  // with their own symbol.
  EXPECT_EQ(line.GetInterfacePtr(), set.Geometry(0).GetInterfacePtr());
  EXPECT_EQ((std::vector<Mark>{Mark::Cross, Mark::Stroke, Mark::Cross, Mark::Stroke, Mark::Cross, Mark::Stroke}),
            MarksOf(set.Geometry(1)));
  // The first cross spans 0.2664 to 0.5328 of the first cell and 0.15 to either side.
  ExpectPart({{0.2664, 0.15}, {0.5328, -0.15}}, PartsOf(set.Geometry(1))[0], 1e-9);
  ExpectPart({{0.2664, -0.15}, {0.5328, 0.15}}, PartsOf(set.Geometry(1))[1], 1e-9);
}

TEST_F(IceSystemLinesTest, LinesTooShortForAMarkStillAppendTheirEmptyMarks) {
  for (const wchar_t* code : {L"ILOV--", L"ILOR--"}) {
    // Together the segments measure 1.8, more than one cell, but neither reaches 1 alone. That no
    // mark appears shows that cells are fitted to each segment and not to the whole length.
    ShapeSet set = Ice(code, IGeometryPtr(Polyline({{0, 0}, {0.9, 0}, {0.9, 0.9}})));
    ASSERT_EQ(1, set.GeometryCount());
    ASSERT_EQ(1, set.SymbolCount());
    EXPECT_TRUE(PartsOf(set.Geometry(0)).empty());
  }
  ShapeSet radar = Ice(L"ILIER-", IGeometryPtr(Polyline({{0, 0}, {0.9, 0}})));
  // The line itself and its empty marks, so this code appends two parts at any length.
  EXPECT_EQ(2, radar.GeometryCount());
  EXPECT_EQ(2, radar.SymbolCount());
}

TEST_F(IceSystemLinesTest, DriftEdgesAndUndercast) {
  IGeometryPtr line(Polyline({{0, 0}, {3, 0}}));
  ShapeSet drift = Ice(L"IDID--", line);
  ASSERT_EQ(2, drift.GeometryCount());
  // Starts as the null type, so a call that failed to set it could not pass for a polygon.
  vexoGeometryType type = vexoGeometryNull;
  drift.Geometry(0)->get_GeometryType(&type);
  EXPECT_EQ(vexoGeometryPolygon, type);  // the filled arrowhead first
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(drift.Symbol(0)));
  EXPECT_EQ(1, WidthOf(OutlineOf(drift.Symbol(0))));
  // The arrowhead's tip reaches 0.11 beyond the end of the line at x = 3.
  EXPECT_NEAR(3.11, EnvelopeOf(drift.Geometry(0)).xMax, 1e-9);
  EXPECT_EQ(line.GetInterfacePtr(), drift.Geometry(1).GetInterfacePtr());
  EXPECT_EQ(3, WidthOf(drift.Symbol(1)));

  // Both edges append a single geometry, and the dashes tell observed from estimated.
  ShapeSet observed = Ice(L"ILIEO-", line), estimated = Ice(L"ILIEE-", line);
  ASSERT_EQ(1, observed.GeometryCount());
  EXPECT_TRUE(frameworktest::DashesOf(observed.Symbol(0)).empty());
  ASSERT_EQ(1, estimated.GeometryCount());
  EXPECT_EQ((std::vector<std::pair<double, double>>{{8, 3}}), frameworktest::DashesOf(estimated.Symbol(0)));
  EXPECT_EQ(2, WidthOf(estimated.Symbol(0)));

  ShapeSet undercast = Ice(L"ILUC--", line);
  ASSERT_EQ(1, undercast.GeometryCount());
  EXPECT_NEAR(-0.5, EnvelopeOf(undercast.Geometry(0)).yMin, 1e-9);  // scallops of half a Size on the right

  // One hyphen short of the visual-limit code, which is enough for nothing to match.
  EXPECT_EQ(0, Ice(L"ILOV-", line).GeometryCount());
}

TEST_F(IceSystemLinesTest, ShapeWithoutCurveRaisesBeforeAnythingIsAppended) {
  for (const wchar_t* code : {L"IDID--", L"ILOV--", L"ILIER-"}) {
    ShapeSet set = NewShapeSet();
    EXPECT_EQ(E_POINTER, RaisedBy([&] {
                // A point has no curve to follow. Two of these codes append two parts for a valid
                // line, so the count of 0 below shows that the error comes before the first of
                // them and leaves no half-built symbol in the set.
                RendererHelper::ConstructIceSystemLine(IGeometryPtr(Point(0, 0)), set.geometries, set.symbols,
                                                       nullptr, nullptr, CComBSTR(code), 1);
              }));
    EXPECT_EQ(0, set.GeometryCount());
  }
}

}  // namespace
}  // namespace shapestest
