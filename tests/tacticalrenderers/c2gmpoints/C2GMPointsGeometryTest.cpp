// The figures' vertices by hand: the points each construction places from the anchor (size 10), in their order,
// and the curves' kinds and turning where the shape depends on them.
#include <cmath>

#include "tests/tacticalrenderers/c2gmpoints/C2GMPointsTestSupport.h"

namespace c2gmpointstest {
namespace {

// A part in sizes, scaled to the test's size.
Part Sized(std::initializer_list<XY> vertices) {
  Part part;
  for (const XY& v : vertices) part.push_back({v.x * kS, v.y * kS});
  return part;
}

class C2GMPointsGeometryTest : public C2GMPointsTest {
 protected:
  IGeometryPtr Figure(const std::wstring& code, LONG index = 0) {
    last = Draw(IdOf(code));
    EXPECT_GT(last.set.GeometryCount(), index);
    return last.set.Geometry(index);
  }
  // The segments of every part of a polyline or polygon, in order.
  static std::vector<ISegmentPtr> SegmentsOf(IGeometry* geometry) {
    std::vector<ISegmentPtr> segments;
    ISegmentCollectionPtr all(geometry);
    LONG count = 0;
    all->get_SegmentCount(&count);
    for (LONG i = 0; i < count; ++i) {
      ISegmentPtr segment;
      all->get_Segment(i, &segment);
      segments.push_back(segment);
    }
    return segments;
  }
  // The point at a ratio of a segment.
  XY At(ISegment* segment, double ratio) {
    IPointPtr point = Create<IPoint>(CLSID_Point).p;
    segment->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, point);
    return CoordsOf(point);
  }
  Built last;
};

TEST_F(C2GMPointsGeometryTest, ReferencePointsStandOnTheX) {
  const double d = 2.1213203;
  const std::vector<Part> x = {Sized({{d, d}, {-d, -d}}), Sized({{-d, d}, {d, -d}})};
  for (const wchar_t* code : {L"GPRN--", L"GPRS--", L"GPRD--", L"GPUS--", L"GPUSA-", L"GPUSD-"})
    ExpectParts(x, Figure(code), 1e-5);
  // The DLRP's square through the X's ends, upper right, upper left, lower left, lower right.
  ExpectParts({Sized({{d, d}, {-d, d}, {-d, -d}, {d, -d}, {d, d}})}, Figure(L"GPRD--", 1), 1e-5);
  // The search triangles (rings of three vertices): tips at the anchor, sides along the strokes.
  const double t = 0.883883;
  ExpectParts({Sized({{-t, t}, {0, 0}, {t, t}})}, Figure(L"GPUS--", 1), 1e-4);
  ExpectParts({Sized({{t, -t}, {0, 0}, {-t, -t}})}, Figure(L"GPUS--", 2), 1e-4);
  // The search centre's four wedges, east, north, west, south.
  const double a = 2.462019, b = 0.434120;
  const std::vector<Part> wedges = {Sized({{a, b}, {0, 0}, {a, -b}}), Sized({{-b, a}, {0, 0}, {b, a}}),
                                    Sized({{-a, -b}, {0, 0}, {-a, b}}),
                                    Sized({{b, -a}, {0, 0}, {-b, -a}})};
  Figure(L"GPUSC-");
  for (LONG i = 0; i < 4; ++i) ExpectParts({wedges[static_cast<size_t>(i)]}, last.set.Geometry(i), 1e-4);
  // The target reference: the vertical arm, then the horizontal one.
  ExpectParts({Sized({{0, 2}, {0, -2}}), Sized({{-2, 0}, {2, 0}})}, Figure(L"DPT---"));
}

TEST_F(C2GMPointsGeometryTest, ManoeuvreOutlines) {
  ExpectParts({Sized({{0, -1.25}, {-1.7634, -2.4271}, {-1.1888, -0.3863}, {-2.8532, 0.9271}, {-0.7347, 1.0113},
                      {0, 3.0}, {0.7347, 1.0113}, {2.8532, 0.9271}, {1.1888, -0.3863}, {1.7634, -2.4271},
                      {0, -1.25}})},
              Figure(L"GPPD--"), 1e-3);
  ExpectParts({Sized({{-1.10106, -1.36056}, {-2.29813, 1.92836}, {2.29813, 1.92836}, {1.10106, -1.36056}})},
              Figure(L"GPH---"), 1e-4);
  ExpectParts({Sized({{0, 0}, {0, 0.5}, {-1, 0.5}, {-1, 2.5}, {1, 2.5}, {1, 0.5}, {0, 0.5}})}, Figure(L"GPPC--"));
  const double w = 1.0606602;
  ExpectParts({Sized({{w, w}, {-w, -w}}), Sized({{-w, w}, {w, -w}})}, Figure(L"GPPW--"), 1e-5);
  ExpectParts({Sized({{-2, 0}, {2, 0}}), Sized({{0, 2}, {0, -2}})}, Figure(L"GPF---"));
  const double r = 1.4142136;
  ExpectParts({Sized({{-2, 0}, {2, 0}}), Sized({{0, 0}, {-r, r}}), Sized({{0, 0}, {0, 2}}), Sized({{0, 0}, {r, r}})},
              Figure(L"GPWE--"), 1e-5);
  ExpectParts({Sized({{-1.7207, 2.4575}, {-1.7207, -2.4575}}), Sized({{1.7207, 2.4575}, {1.7207, -2.4575}})},
              Figure(L"GPAP--"), 1e-3);
  // The drop point: one path of six segments, cups below the line, the middle stroke up and down again.
  const std::vector<ISegmentPtr> drop = SegmentsOf(Figure(L"GPWD--"));
  ASSERT_EQ(6u, drop.size());
  ExpectParts({Sized({{-2, 2}, {-2, 0}, {0, 0}, {0, 2}, {0, 0}, {2, 0}, {2, 2}})}, last.set.Geometry(0));
  EXPECT_TRUE(ICircularArcPtr(drop[1]));
  EXPECT_NEAR(-10, At(drop[1], 0.5).y, 1e-6);
  EXPECT_NEAR(-10, At(drop[4], 0.5).y, 1e-6);
  // The route's waves bulge north, south, north, south, north from their western ends.
  const std::vector<ISegmentPtr> route = SegmentsOf(Figure(L"GPO---"));
  ASSERT_EQ(11u, route.size());
  for (size_t wave = 0; wave < 2; ++wave) {
    const double level = wave == 0 ? -10 : 10;
    for (size_t i = 0; i < 5; ++i) {
      const ISegmentPtr& arc = route[1 + wave * 5 + i];
      EXPECT_NEAR(-20 + 8 * static_cast<double>(i), At(arc, 0).x, 1e-6);
      EXPECT_NEAR(level + (i % 2 == 0 ? 4 : -4), At(arc, 0.5).y, 1e-6);
    }
  }
  // The pull-up point's bow-tie inside its circle.
  ExpectPart(Sized({{0.866025, 0.5}, {0.866025, -0.5}, {-0.866025, 0.5}, {-0.866025, -0.5}, {0.866025, 0.5}}),
             PartsOf(Figure(L"APU---"))[1], 1e-4);
  EXPECT_EQ(1u, PartsOf(Figure(L"APP---")).size());
}

TEST_F(C2GMPointsGeometryTest, UnderSeaFigures) {
  // The sonobuoy's antenna from the top of the circle.
  ExpectPart(Sized({{0, 1.5}, {0, 3.4}, {0.70711, 2.69289}, {0.70711, 4.59289}}), PartsOf(Figure(L"GPUY--"))[1], 1e-4);
  // Stem and bar; the sinker's zigzag; the arrowhead under them.
  ExpectParts({Sized({{0, 0}, {0, 6}}), Sized({{-1.5, 6}, {1.5, 6}})}, Figure(L"GPUUB-"));
  ExpectParts({Sized({{0, 0}, {0, 6}}),
               Sized({{-1.5, 6}, {-0.974279, 6.5625}, {0, 6}, {0.974279, 6.5625}, {1.5, 6}})},
              Figure(L"GPUUS-"), 1e-4);
  ExpectParts({Sized({{-1.59099, 1.59099}, {0, 0}, {1.59099, 1.59099}})}, Figure(L"GPUUS-", 1),
              1e-4);
  // The datum's quarters: a radius, a quarter arc clockwise about the anchor, a radius back.
  Figure(L"GPUUD-");
  const XY rims[] = {{-15, 0}, {0, 15}, {15, 0}, {0, -15}, {-15, 0}};
  for (LONG i = 0; i < 4; ++i) {
    const std::vector<ISegmentPtr> quarter = SegmentsOf(last.set.Geometry(i));
    ASSERT_EQ(3u, quarter.size());
    ExpectPart({{0, 0}, rims[i], rims[i + 1], {0, 0}}, VerticesOf(last.set.Geometry(i)), 1e-6);
    const XY middle = At(quarter[1], 0.5);
    EXPECT_NEAR(15, std::hypot(middle.x, middle.y), 1e-6);
  }
}

TEST_F(C2GMPointsGeometryTest, WeaponFigures) {
  ExpectParts({Sized({{-0.5, 0}, {-0.5, 3}, {-1.5, 3}, {0, 4.5}, {1.5, 3}, {0.5, 3}, {0.5, 0}, {-0.5, 0}})},
              Figure(L"GPWM--"));
  ExpectParts({Sized({{-2.5, 3}, {1.5, 3}})}, Figure(L"GPWM--", 1));
  const double g = 0.441942;
  ExpectParts({Sized({{-2, 0}, {-g, g}, {0, 2}, {g, g}, {2, 0}, {g, -g}, {0, -2}, {-g, -g}, {-2, 0}})},
              Figure(L"GPWI--"), 1e-4);
  // Ground zero: the stem, and the cap's underside arc and two curves meeting at its top.
  ExpectParts({Sized({{-0.3, 0}, {0, 3}, {0.3, 0}, {-0.3, 0}})}, Figure(L"GPWG--", 1));
  const std::vector<ISegmentPtr> cap = SegmentsOf(Figure(L"GPWG--", 2));
  ASSERT_EQ(3u, cap.size());
  EXPECT_TRUE(ICircularArcPtr(cap[0]));
  EXPECT_TRUE(IBezierCurvePtr(cap[1]));
  EXPECT_TRUE(IBezierCurvePtr(cap[2]));
  EXPECT_NEAR(25, At(cap[0], 0.5).y, 1e-6);
  EXPECT_NEAR(35, At(cap[1], 1).y, 1e-9);
  IPointPtr control = Create<IPoint>(CLSID_Point).p;
  IBezierCurvePtr(cap[1])->QueryControlPoint(1, control);
  EXPECT_NEAR(-27.7709, CoordsOf(control).x, 1e-3);
  EXPECT_NEAR(23.3025, CoordsOf(control).y, 1e-3);
  // The aim point's two rings in one polyline.
  const std::vector<ISegmentPtr> rings = SegmentsOf(Figure(L"GPWA--"));
  ASSERT_EQ(2u, rings.size());
  EXPECT_NEAR(2 * std::acos(-1.0) * 20, [&] { double l = 0; rings[0]->get_Length(&l); return l; }(), 1e-6);
  EXPECT_NEAR(2 * std::acos(-1.0) * 15, [&] { double l = 0; rings[1]->get_Length(&l); return l; }(), 1e-6);
}

TEST_F(C2GMPointsGeometryTest, PointOfInterestCone) {
  const std::vector<ISegmentPtr> cone = SegmentsOf(Figure(L"GPRI--", 1));
  ASSERT_EQ(3u, cone.size());
  ExpectPart({{0, 0}, {-9.51057, 21.90983}, {9.51057, 21.90983}, {0, 0}}, VerticesOf(last.set.Geometry(1)), 1e-4);
  EXPECT_NEAR(15, At(cone[1], 0.5).y, 1e-6);  // through the circle's bottom
}

TEST_F(C2GMPointsGeometryTest, DefencePostMarks) {
  const Part triangle = Sized({{-1, -0.57735}, {0, 1.154701}, {1, -0.57735}, {-1, -0.57735}});
  ExpectParts({triangle}, Figure(L"DPOS--"), 1e-4);
  ExpectParts({Sized({{-0.8, -0.23094}, {-0.4, -0.23094}}), Sized({{0.4, -0.23094}, {0.8, -0.23094}}),
               Sized({{-0.4, -0.23094}, {-0.5, -0.057735}, {0.5, -0.057735}, {0.3, -0.404145}, {-0.3, -0.404145},
                      {-0.4, -0.23094}})},
              Figure(L"DPOS--", 1), 1e-4);
  ExpectParts({triangle}, Figure(L"DPON--"), 1e-4);
  ExpectParts({Sized({{-1, -0.57735}, {0.5, 0.288675}})}, Figure(L"DPON--", 1), 1e-4);
  const Box dot = EnvelopeOf(Figure(L"DPON--", 2));
  EXPECT_NEAR(-3.8637, (dot.xMin + dot.xMax) / 2, 1e-3);
  EXPECT_NEAR(1.03528, (dot.yMin + dot.yMax) / 2, 1e-3);
  EXPECT_NEAR(2, dot.xMax - dot.xMin, 1e-3);
  // The arcs cross under the anchor.
  for (LONG i = 4; i < 6; ++i) {
    const std::vector<ISegmentPtr> arc = SegmentsOf(Figure(L"DPON--", i));
    ASSERT_EQ(1u, arc.size());
    EXPECT_TRUE(ICircularArcPtr(arc[0]));
    const XY from = At(arc[0], 0), to = At(arc[0], 1);
    EXPECT_NEAR(i == 4 ? -3.8637 : 3.8637, from.x, 1e-3);
    EXPECT_NEAR(2.03528, from.y, 1e-3);
    EXPECT_NEAR(i == 4 ? 1.71010 : -1.71010, to.x, 1e-3);
    EXPECT_NEAR(-4.69846, to.y, 1e-3);
  }
}

TEST_F(C2GMPointsGeometryTest, FramedPoints) {
  const std::vector<Part> frame = {Sized({{0, 0}, {-1.2856, 1.5321}, {1.2856, 1.5321}, {0, 0}}),
                                   Sized({{-1.2856, 1.5321}, {-1.2856, 5.0321}, {1.2856, 5.0321}, {1.2856, 1.5321}})};
  ExpectParts({frame[0]}, Figure(L"APD---", 0), 1e-3);
  ExpectParts({frame[1]}, last.set.Geometry(1), 1e-3);
  ExpectParts({Sized({{-0.5, 2}, {0.5, 2}}), Sized({{0, 2}, {0, 3.75}}), Sized({{0, 2}, {-0.70711, 2.70711}}),
               Sized({{0, 2}, {0.70711, 2.70711}})},
              last.set.Geometry(2), 1e-4);
  const Box head = EnvelopeOf(last.set.Geometry(3));
  ExpectBox({-3.25, 24.25, 3.25, 30.75}, head, 1e-3);
  // The dummy minefield's roof over the rectangle.
  ExpectParts({Sized({{-4, -2}, {-4, 2}, {4, 2}, {4, -2}, {-4, -2}})}, Figure(L"PN----", 0));
  ExpectParts({Sized({{-4, 2}, {0, 5}, {4, 2}})}, last.set.Geometry(1));
}

}  // namespace
}  // namespace c2gmpointstest
