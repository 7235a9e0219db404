/*
 * Prepares the registry for the geometry tests and gives them short ways to build geometries and
 * read them back. The builders turn plain numbers into COM objects, and the readers turn objects
 * back into plain structs, so a test can compare values without handling interfaces. SetUp
 * registers the geometry library before a test body creates objects. Helpers that return a value
 * record a failed call with EXPECT and carry on, so a test may report several failures from one
 * cause.
 */
#include "tests/host/geometry/GeometryTestSupport.h"

#include <fstream>
#include <sstream>

namespace geometrytest {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are, since SetUp writes them back unchanged. A file that
  // can't be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void GeometryTest::SetUp() {
  RegistryTest::SetUp();
  // Registering writes the registry file many times over; every test after the first starts from a copy of
  // the registry the first one built.
  static std::string registered;
  // The saved text doubles as the flag: while it is empty, the library is registered in full. It
  // lasts as long as the process, so tests run in separate processes each register once.
  if (registered.empty()) {
    Register({"hostgeometry.so"});
    registered = ReadFile(RegistryFile());
  } else {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the test reads the registry.
    std::ofstream(RegistryFile(), std::ios::binary) << registered;
  }
}

IPointPtr GeometryTest::Point(double x, double y, double z) {
  IPointPtr p = Create<IPoint>(CLSID_Point);
  p->PutCoords(x, y);
  p->put_Z(z);
  return p;
}

ILinePtr GeometryTest::Line(XY from, XY to) {
  ILinePtr line = Create<ILine>(CLSID_Line);
  line->PutCoords(Point(from.x, from.y), Point(to.x, to.y));
  return line;
}

IPathPtr GeometryTest::PathOf(std::initializer_list<XY> vertices) { return WithPoints<IPath>(CLSID_Path, vertices); }

IPolylinePtr GeometryTest::PolylineOf(std::initializer_list<XY> vertices) { return WithPoints<IPolyline>(CLSID_Polyline, vertices); }

IPolygonPtr GeometryTest::PolygonOf(std::initializer_list<XY> vertices) { return WithPoints<IPolygon>(CLSID_Polygon, vertices); }

IRingPtr GeometryTest::RingOf(std::initializer_list<XY> vertices) { return WithPoints<IRing>(CLSID_Ring, vertices); }

// The direction matters to callers that put the circle in a ring, where it decides the sign of the
// area.
ICircularArcPtr GeometryTest::Circle(XY center, double radius, bool ccw) {
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc);
  EXPECT_EQ(S_OK, arc->ConstructCircle(Point(center.x, center.y), radius, ccw ? VARIANT_TRUE : VARIANT_FALSE));
  return ICircularArcPtr(arc);
}

IEnvelopePtr GeometryTest::EnvelopeOf(double xmin, double ymin, double xmax, double ymax) {
  IEnvelopePtr e = Create<IEnvelope>(CLSID_Envelope);
  EXPECT_EQ(S_OK, e->PutCoords(xmin, ymin, xmax, ymax));
  return e;
}

ISpatialReferencePtr GeometryTest::Geographic(LONG code) {
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  IGeographicCoordinateSystemPtr gcs;
  EXPECT_EQ(S_OK, factory->CreateGeographicCoordinateSystem(code, &gcs));
  return ISpatialReferencePtr(gcs);
}

ISpatialReferencePtr GeometryTest::Projected(LONG code) {
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  IProjectedCoordinateSystemPtr pcs;
  EXPECT_EQ(S_OK, factory->CreateProjectedCoordinateSystem(code, &pcs));
  return ISpatialReferencePtr(pcs);
}

XYZ GeometryTest::Coords(IPoint* point) {
  // Starting from NaN means a coordinate the call didn't write fails a later EXPECT_NEAR instead
  // of passing as 0.
  XYZ c{std::nan(""), std::nan(""), std::nan("")};
  EXPECT_EQ(S_OK, point->QueryCoords(&c.x, &c.y));
  EXPECT_EQ(S_OK, point->get_Z(&c.z));
  return c;
}

std::vector<XYZ> GeometryTest::Vertices(IUnknown* geometry) {
  // Works for any geometry that offers its points as a collection. A closed ring reports its
  // closing vertex too, so a square gives five.
  IPointCollectionPtr points(geometry);
  std::vector<XYZ> out;
  LONG n = 0;
  EXPECT_EQ(S_OK, points->get_PointCount(&n));
  for (LONG i = 0; i < n; ++i) {
    IPointPtr p;
    EXPECT_EQ(S_OK, points->get_Point(i, &p));
    out.push_back(Coords(p));
  }
  return out;
}

std::vector<XY> GeometryTest::EnvelopeBounds(IGeometry* geometry) {
  IEnvelopePtr e;
  EXPECT_EQ(S_OK, geometry->get_Envelope(&e));
  double x0, y0, x1, y1;
  EXPECT_EQ(S_OK, e->QueryCoords(&x0, &y0, &x1, &y1));
  // The lower-left corner comes first, then the upper-right.
  return {{x0, y0}, {x1, y1}};
}

void GeometryTest::ExpectPoint(IPoint* point, XY expected, double tolerance) {
  // Guards the calls through the pointer below. ASSERT leaves only this helper, and the calling
  // test goes on.
  ASSERT_TRUE(point);
  XYZ c = Coords(point);
  EXPECT_NEAR(expected.x, c.x, tolerance);
  EXPECT_NEAR(expected.y, c.y, tolerance);
}

double GeometryTest::Length(IUnknown* curve) {
  double length = std::nan("");
  EXPECT_EQ(S_OK, ICurvePtr(curve)->get_Length(&length));
  return length;
}

double GeometryTest::Area(IUnknown* area) {
  double a = std::nan("");
  EXPECT_EQ(S_OK, IAreaPtr(area)->get_Area(&a));
  return a;
}

// The distance is a length from the curve's start, or with asRatio a share of the whole, so 0.5 is
// the middle by length. The query fills a point made here, and the caller gets only its
// coordinates.
XYZ GeometryTest::Along(IUnknown* curve, double distance, bool asRatio, vexoSegmentExtension extension) {
  IPointPtr p;
  p.CreateInstance(CLSID_Point);
  ICurvePtr(curve)->QueryPointAlong(extension, distance, asRatio ? VARIANT_TRUE : VARIANT_FALSE, p);
  return Coords(p);
}

}  // namespace geometrytest
