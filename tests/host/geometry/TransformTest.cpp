// Moves, scales, rotations and general transformations: Z survives, bags transform every member, and a
// transformation that is not affine maps each vertex.
#include <algorithm>
#include <functional>

#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

// A transformation of the caller's own: affine (x, y) -> (2x + 1, y - 3) or the bend y -> y + x^2.
class TestTransformation final : public ITransformation {
 public:
  explicit TestTransformation(bool affine) : m_affine(affine) {}
  // Maps the pairs in place, laid out x0, y0, x1, y1. The direction has no influence: the tests
  // here pass vexoTransformForward only. The bend reads x and leaves it unchanged, so (2, 0)
  // becomes (2, 4).
  STDMETHOD(TransformCoords)(vexoTransformDirection, LONG count, double* xy) override {
    for (LONG i = 0; i < count; ++i) {
      double& x = xy[2 * i];
      double& y = xy[2 * i + 1];
      if (m_affine) {
        x = 2 * x + 1;
        y = y - 3;
      } else {
        y = y + x * x;
      }
    }
    return S_OK;
  }
  // The six numbers are the two rows x' = 2x + 0y + 1 and y' = 0x + 1y - 3, the same map as the
  // affine branch of TransformCoords, so the two must be changed together. For the bend the answer
  // is S_FALSE, a success code, and the matrix is left unwritten.
  STDMETHOD(QueryAffine)(vexoTransformDirection, double matrix[6]) override {
    if (!m_affine) return S_FALSE;
    const double m[6] = {2, 0, 1, 0, 1, -3};
    std::copy(m, m + 6, matrix);
    return S_OK;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ITransformation) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Fixed counts, because the test keeps its transformations on the stack and no Release may
  // delete them. That is also why QueryInterface can hand out this without an AddRef. The object
  // must outlive every pointer to it.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }

 private:
  bool m_affine;
};

class TransformTest : public GeometryTest {
 protected:
  // One vertex with a Z and one without (NaN), so a transformation that invents or loses a Z
  // shows. Transformations change the line in place, hence a new one for each use.
  IPointCollectionPtr ZLine() {
    IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline);
    line->AddPoint(Point(1, 1, 3));
    line->AddPoint(Point(2, 0, kNaN));
    return line;
  }
};

TEST_F(TransformTest, MoveScaleRotateKeepZ) {
  struct Case {
    const char* name;
    std::function<HRESULT(ITransform2D*)> apply;
    XY first, second;
  };
  // Expected positions of the vertices (1, 1) and (2, 0). Scaling x by -1 about (1, 1) leaves the
  // first where it is and takes the second to 1 - (2 - 1) = 0. The quarter turn about (1, 0) is
  // counter-clockwise: the second lies (1, 0) from the centre, turns to (0, 1) and ends at (1, 1).
  std::vector<Case> cases = {
      {"move", [&](ITransform2D* t) { return t->Move(2, -1); }, {3, 0}, {4, -1}},
      {"move vector", [&](ITransform2D* t) { return t->MoveVector(Line({0, 0}, {3, 4})); }, {4, 5}, {5, 4}},
      {"scale", [&](ITransform2D* t) { return t->Scale(Point(0, 0), 2, 3); }, {2, 3}, {4, 0}},
      {"scale about a point", [&](ITransform2D* t) { return t->Scale(Point(1, 1), -1, 1); }, {1, 1}, {0, 0}},
      {"rotate", [&](ITransform2D* t) { return t->Rotate(Point(1, 0), kPi / 2); }, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IPointCollectionPtr line = ZLine();
    EXPECT_EQ(S_OK, c.apply(ITransform2DPtr(line)));
    auto v = Vertices(line);
    EXPECT_NEAR(c.first.x, v[0].x, kEps);
    EXPECT_NEAR(c.first.y, v[0].y, kEps);
    EXPECT_NEAR(c.second.x, v[1].x, kEps);
    EXPECT_NEAR(c.second.y, v[1].y, kEps);
    EXPECT_EQ(3, v[0].z);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(v[1].z));
  }
}

TEST_F(TransformTest, PointKeepsItsZThroughTransforms) {
  IPointPtr p = Point(1, 2, 42);
  // The half turn gives (-1, -2) and the scale then doubles it to (-2, -4). Neither call takes a Z
  // factor, so 42 has to come back exactly.
  ITransform2DPtr(p)->Rotate(Point(0, 0), kPi);
  ITransform2DPtr(p)->Scale(Point(0, 0), 2, 2);
  XYZ c = Coords(p);
  EXPECT_NEAR(-2, c.x, kEps);
  EXPECT_NEAR(-4, c.y, kEps);
  EXPECT_EQ(42, c.z);
}

TEST_F(TransformTest, BagTransformsTheMembersItHolds) {
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  IPointPtr anchor = Point(1, 1);
  IPolylinePtr line = PolylineOf({{0, 0}, {2, 0}});
  bag->AddGeometry(IGeometryPtr(anchor));
  bag->AddGeometry(IGeometryPtr(line));
  ASSERT_EQ(S_OK, ITransform2DPtr(bag)->Move(10, 0));
  // The bag holds the objects themselves, so the caller's objects moved once.
  ExpectPoint(anchor, {11, 1});
  EXPECT_NEAR(12, Vertices(line)[1].x, kEps);
  // Starts from the moved position: a quarter turn about the origin sends (x, y) to (-y, x), so
  // (11, 1) becomes (-1, 11).
  ITransform2DPtr(bag)->Rotate(Point(0, 0), kPi / 2);
  ExpectPoint(anchor, {-1, 11});
}

TEST_F(TransformTest, AffineAndBendingTransformations) {
  TestTransformation affine(true), bend(false);
  IPointCollectionPtr line = ZLine();
  ASSERT_EQ(S_OK, ITransform2DPtr(line)->Transform(vexoTransformForward, &affine));
  auto v = Vertices(line);
  EXPECT_NEAR(3, v[0].x, kEps);
  EXPECT_NEAR(-2, v[0].y, kEps);
  EXPECT_EQ(3, v[0].z);
  IPointCollectionPtr other = ZLine();
  // The bend offers no matrix, so the result can come only from TransformCoords: (1, 1) goes to 1
  // + 1 = 2 and (2, 0) to 0 + 4 = 4.
  ASSERT_EQ(S_OK, ITransform2DPtr(other)->Transform(vexoTransformForward, &bend));
  v = Vertices(other);
  EXPECT_NEAR(2, v[0].y, kEps);
  EXPECT_NEAR(4, v[1].y, kEps);
}

TEST_F(TransformTest, ZAwarenessIsAFlagThatCopiesKeep) {
  IPointPtr p = Point(1, 2, 0);
  ASSERT_EQ(S_OK, IZAwarePtr(p)->put_ZAware(VARIANT_TRUE));
  IClonePtr copy;
  IClonePtr(p)->Clone(&copy);
  VARIANT_BOOL aware = VARIANT_FALSE;
  IZAwarePtr(copy)->get_ZAware(&aware);
  EXPECT_EQ(VARIANT_TRUE, aware);
  // Dropping turns the copy's Z into NaN. The original still reads 0, a real height and not a
  // missing one, which shows that the two share no state.
  IZAwarePtr(copy)->DropZs();
  EXPECT_TRUE(std::isnan(Coords(IPointPtr(copy)).z));
  EXPECT_EQ(0, Coords(p).z);
}

}  // namespace
}  // namespace geometrytest
