// Spatial references and projection: predefined systems with their canonical names, projection in place
// with Z kept, round trips, the cases without a target or without a reference of its own, and persistence.
#include "tests/host/geometry/GeometryTestSupport.h"
#include "tests/host/geometry/MemoryStream.h"
#include "platform/atl/ComBSTR.h"

// Checks that a geometry's coordinates and its spatial reference change together. A test stamps a
// reference on a geometry, calls Project with a target, then reads back both the coordinates and
// the reference now held. Expected values come from closed formulas or from points whose projected
// position is known, and the persistence test sends a reference through MemoryStream. References
// are compared by pointer where the geometry must hold the target object itself, and by code or
// IsEqual where only the system matters.
QUOL_SMARTPTR(IPersistStream);

namespace geometrytest {
namespace {

// In metres. Mercator x is this radius times the longitude in radians, so 90 degrees gives
// kEarthRadius * pi / 2.
constexpr double kEarthRadius = 6378137.0;

class ProjectionTest : public GeometryTest {
 protected:
  static std::wstring Name(ISpatialReference* r) {
    CComBSTR name;
    EXPECT_EQ(S_OK, r->get_Name(&name));
    // A std::wstring cannot be built from a null pointer, so a name left unset is read as an empty
    // string.
    return name ? std::wstring(name) : std::wstring();
  }
  static LONG Code(ISpatialReference* r) {
    LONG code = -1;
    EXPECT_EQ(S_OK, r->get_FactoryCode(&code));
    return code;
  }
};

TEST_F(ProjectionTest, PredefinedSystems) {
  ISpatialReferencePtr wgs84 = Geographic(4326);
  EXPECT_EQ(L"WGS 84", Name(wgs84));
  EXPECT_EQ(4326, Code(wgs84));
  // The smart pointer asks for the interface and stays null when it is not supported, which tells
  // geographic from projected systems.
  EXPECT_TRUE(IGeographicCoordinateSystemPtr(wgs84));
  EXPECT_FALSE(IProjectedCoordinateSystemPtr(wgs84));
  ISpatialReferencePtr mercator = Projected(3857);
  EXPECT_TRUE(IProjectedCoordinateSystemPtr(mercator));
  IGeographicCoordinateSystemPtr base;
  ASSERT_EQ(S_OK, IProjectedCoordinateSystemPtr(mercator)->get_GeographicCoordinateSystem(&base));
  EXPECT_EQ(4326, Code(ISpatialReferencePtr(base)));
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  IGeographicCoordinateSystemPtr wrong;
  // 3857 is a valid code but names a projected system, so the geographic creator has to refuse it.
  EXPECT_EQ(E_INVALIDARG, factory->CreateGeographicCoordinateSystem(3857, &wrong));
  ISpatialReferencePtr fromText;
  ASSERT_EQ(S_OK, factory->CreateFromDefinition(CComBSTR(L"EPSG:4326"), &fromText));
  EXPECT_EQ(L"WGS 84", Name(fromText));
  EXPECT_EQ(E_INVALIDARG, factory->CreateFromDefinition(CComBSTR(L"no such system"), &fromText));
}

TEST_F(ProjectionTest, ProjectsInPlaceAndKeepsZ) {
  // Mercator y is the radius times ln(tan(pi/4 + latitude/2)); at 45 degrees the half latitude is
  // the pi/8 in the table.
  struct Case {
    LONG target;
    XY lonLat;
    XY expected;
    double tolerance;
  } cases[] = {
      {3857, {0, 0}, {0, 0}, 1e-6},
      {3857, {90, 45}, {kEarthRadius * kPi / 2, kEarthRadius * std::log(std::tan(kPi / 4 + kPi / 8))}, 1e-6},
      // On the central meridian of UTM zone 32 at the equator: the false easting.
      {32632, {9, 0}, {500000, 0}, 1e-6},
  };
  for (const Case& c : cases) {
    ISpatialReferencePtr target = Projected(c.target);
    IPointPtr p = Point(c.lonLat.x, c.lonLat.y, 123);
    p->putref_SpatialReference(Geographic(4326));
    ASSERT_EQ(S_OK, p->Project(target));
    ExpectPoint(p, c.expected, c.tolerance);
    EXPECT_EQ(123, Coords(p).z);
    ISpatialReferencePtr stamped;
    p->get_SpatialReference(&stamped);
    // The point must hold the very target object it was given, not an equal one.
    EXPECT_EQ(target.GetInterfacePtr(), stamped.GetInterfacePtr());
    ASSERT_EQ(S_OK, p->Project(Geographic(4326)));
    ExpectPoint(p, c.lonLat, 1e-9);
  }
}

TEST_F(ProjectionTest, PolylineWithAnArcStaysTrueCurve) {
  ISegmentCollectionPtr line = Create<ISegmentCollection>(CLSID_Polyline);
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructThreePoints(Point(0, 0), Point(1, 1), Point(2, 0), VARIANT_TRUE);
  line->AddSegment(ISegmentPtr(arc));
  IGeometryPtr(line)->putref_SpatialReference(Geographic(4326));
  ASSERT_EQ(S_OK, IGeometryPtr(line)->Project(Projected(3857)));
  ISegmentPtr segment;
  line->get_Segment(0, &segment);
  // The segment must still answer as a circular arc; one replaced by straight pieces would fail
  // here.
  EXPECT_TRUE(ICircularArcPtr(segment));
  // Ratio 1 is the end of the arc, which was at longitude 2 degrees, hence 2 * pi / 180 radians
  // times the radius.
  XYZ end = Along(line, 1, true);
  EXPECT_NEAR(kEarthRadius * 2 * kPi / 180, end.x, 1e-6);
}

TEST_F(ProjectionTest, WithoutATargetOrWithoutAReference) {
  IPointPtr p = Point(10, 20);
  p->putref_SpatialReference(Geographic(4326));
  EXPECT_EQ(S_FALSE, p->Project(nullptr));
  ExpectPoint(p, {10, 20});
  IPointPtr bare = Point(10, 20);
  ISpatialReferencePtr mercator = Projected(3857);
  // Coordinates without a reference cannot be converted, so they stay as they are and the point
  // just takes on the target. S_FALSE tells this from a real projection.
  EXPECT_EQ(S_FALSE, bare->Project(mercator));
  ExpectPoint(bare, {10, 20});
  ISpatialReferencePtr stamped;
  bare->get_SpatialReference(&stamped);
  EXPECT_EQ(mercator.GetInterfacePtr(), stamped.GetInterfacePtr());
}

TEST_F(ProjectionTest, BagProjectsEveryMember) {
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  IPointPtr p = Point(90, 0);
  p->putref_SpatialReference(Geographic(4326));
  bag->AddGeometry(IGeometryPtr(p));
  IGeometryPtr(bag)->putref_SpatialReference(Geographic(4326));
  ASSERT_EQ(S_OK, IGeometryPtr(bag)->Project(Projected(3857)));
  // The bag holds the same point object, so its new coordinates show through p.
  ExpectPoint(p, {kEarthRadius * kPi / 2, 0}, 1e-6);
}

// The transformation of a pair of systems is made once; a reference that is given another system projects
// as that system, and two references of one system project nothing between them.
TEST_F(ProjectionTest, ProjectsAsTheReferencesDefineTheirSystemsNow) {
  ISpatialReferencePtr target = Projected(3857);
  IPointPtr first = Point(90, 0);
  first->putref_SpatialReference(Geographic(4326));
  ASSERT_EQ(S_OK, first->Project(target));
  ExpectPoint(first, {kEarthRadius * kPi / 2, 0}, 1e-6);

  // The same target object, now UTM zone 32: the pair is another one.
  ASSERT_EQ(S_OK, IClonePtr(target)->Assign(IClonePtr(Projected(32632))));
  // The target pointer is unchanged but its system is not. A transformation remembered by pointer
  // alone would still apply Mercator and put longitude 9 near x = 1001875 instead of 500000.
  IPointPtr second = Point(9, 0);
  second->putref_SpatialReference(Geographic(4326));
  ASSERT_EQ(S_OK, second->Project(target));
  ExpectPoint(second, {500000, 0}, 1e-6);

  // A system read from its text is the system of its code.
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  ISpatialReferencePtr fromText;
  ASSERT_EQ(S_OK, factory->CreateFromDefinition(CComBSTR(L"EPSG:32632"), &fromText));
  ASSERT_EQ(S_OK, second->Project(fromText));
  // Source and target are one system here, so the tolerance is tighter than for a computed
  // projection.
  ExpectPoint(second, {500000, 0}, 1e-9);
  ISpatialReferencePtr stamped;
  second->get_SpatialReference(&stamped);
  EXPECT_EQ(fromText.GetInterfacePtr(), stamped.GetInterfacePtr());
}

TEST_F(ProjectionTest, SpatialReferenceRoundTripsThroughAStream) {
  MemoryStream stream;
  ASSERT_EQ(S_OK, IPersistStreamPtr(Projected(32632))->Save(&stream, TRUE));
  // Save writes no class identifier, so the reader must create an object of the matching class
  // before loading.
  IPersistStreamPtr loaded = Create<IPersistStream>(CLSID_ProjectedCoordinateSystem);
  stream.Rewind();
  ASSERT_EQ(S_OK, loaded->Load(&stream));
  EXPECT_EQ(32632, Code(ISpatialReferencePtr(loaded)));
  VARIANT_BOOL equal = VARIANT_FALSE;
  // The two references are separate objects, so equality has to come from their content.
  IClonePtr(loaded)->IsEqual(IClonePtr(Projected(32632)), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
}

}  // namespace
}  // namespace geometrytest
