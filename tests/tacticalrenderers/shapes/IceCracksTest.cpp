// Ice cracks and leads: what each code appends, the ticks of cracks at a location, the parallels on either
// side and the rungs of a frozen lead, and the offset construction's sides.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class IceCracksTest : public ShapesTest {
 protected:
  // The pen is checked here, so every test that draws through this helper covers it for each
  // symbol. For a code that appends nothing the loop has nothing to check.
  ShapeSet Cracks(const wchar_t* code, IGeometry* shape) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructIceCracks(shape, set.geometries, set.symbols, CComBSTR(L"NAME"), CComBSTR(L"DTG"),
                                       CComBSTR(code), 1);
    for (LONG i = 0; i < set.SymbolCount(); ++i) {
      EXPECT_EQ(1.5, WidthOf(set.Symbol(i)));
      EXPECT_EQ(0, ColorOf(set.Symbol(i)));
    }
    return set;
  }
};

TEST_F(IceCracksTest, CracksAreTheLineAndAtALocationCrossedByTicks) {
  IGeometryPtr line(Polyline({{0, 0}, {3.5, 0}}));
  ShapeSet cracks = Cracks(L"IOC---", line);
  ASSERT_EQ(1, cracks.GeometryCount());
  // The pointers are compared, not the vertices: the caller's own geometry is appended, so a later
  // change to it would show in the set as well.
  EXPECT_EQ(line.GetInterfacePtr(), cracks.Geometry(0).GetInterfacePtr());
  ShapeSet located = Cracks(L"IOCS--", line);
  ASSERT_EQ(2, located.GeometryCount());
  EXPECT_EQ(line.GetInterfacePtr(), located.Geometry(0).GetInterfacePtr());
  // Ticks stand at whole distances from 1 up to one short of the last whole cell: 3.5 gives ticks
  // at 1 and 2 but none at 3. By the same count a line of 1.9 gives none, yet its empty tick
  // geometry is still appended.
  ExpectParts({{{1, -0.333}, {1, 0.333}}, {{2, -0.333}, {2, 0.333}}}, located.Geometry(1), 1e-9);
  ShapeSet shortLine = Cracks(L"IOCS--", IGeometryPtr(Polyline({{0, 0}, {1.9, 0}})));
  ASSERT_EQ(2, shortLine.GeometryCount());
  EXPECT_TRUE(PartsOf(shortLine.Geometry(1)).empty());
}

TEST_F(IceCracksTest, LeadsAreParallelsOnEitherSideWithRungsWhenFrozen) {
  IGeometryPtr line(Polyline({{0, 0}, {4.5, 0}}));
  ShapeSet lead = Cracks(L"IOL---", line);
  ASSERT_EQ(2, lead.GeometryCount());
  ExpectParts({{{0, -1}, {4.5, -1}}}, lead.Geometry(0), 1e-9);  // +Size: right of the eastward line
  ExpectParts({{{0, 1}, {4.5, 1}}}, lead.Geometry(1), 1e-9);
  ShapeSet frozen = Cracks(L"IOLF--", line);
  ASSERT_EQ(3, frozen.GeometryCount());
  // Rungs follow the same count as the ticks, so 4.5 gives three, at 1, 2 and 3. Each runs from
  // the right parallel to the left one.
  ExpectParts({{{1, -1}, {1, 1}}, {{2, -1}, {2, 1}}, {{3, -1}, {3, 1}}}, frozen.Geometry(2), 1e-9);
  // The whole code has to match: with one hyphen fewer than the crack code above, nothing is
  // appended.
  EXPECT_EQ(0, Cracks(L"IOC--", line).GeometryCount());
}

TEST_F(IceCracksTest, OffsetCurvesLieOnOppositeSidesAndNeverFail) {
  IPolycurvePtr line(Polyline({{0, 0}, {0, 4}}));
  // A positive offset lies to the right of the direction of travel, which for this northward line
  // is the +x side.
  ExpectParts({{{2, 0}, {2, 4}}}, RendererHelper::ConstructOffsetCurve(line, 2, 2), 1e-9);
  ExpectParts({{{-2, 0}, {-2, 4}}}, RendererHelper::ConstructOffsetCurve(line, -2, 2), 1e-9);
  CComPtr<IGeometry> none = RendererHelper::ConstructOffsetCurve(IPolycurvePtr(Create<IPolyline>(CLSID_Polyline).p), 1, 8);
  // An empty curve gives an empty geometry and not a null one, so callers can append the result
  // without a test. The pointer is asserted first because the next line reads through it.
  ASSERT_TRUE(none);
  EXPECT_TRUE(PartsOf(none).empty());
}

}  // namespace
}  // namespace shapestest
