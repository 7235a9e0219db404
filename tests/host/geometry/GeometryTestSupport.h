// Common ground of the host geometry tests: every object is created by class identifier through the
// registry, as a client library would, and read back through the host interfaces.
#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/geometry/HostGeometry.h"
#include "tests/support/TestEnvironment.h"

namespace geometrytest {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kEps = 1e-9;
inline const double kNaN = std::nan("");

struct XY {
  double x;
  double y;
};

struct XYZ {
  double x;
  double y;
  double z;
};

class GeometryTest : public testsupport::RegistryTest {
 protected:
  void SetUp() override;

  // A new object of `clsid` through CoCreateInstance, OleRun and QueryInterface; fails the test otherwise.
  template <class I>
  ComSmartPtr<I> Create(REFCLSID clsid) {
    ComSmartPtr<I> object;
    HRESULT hr = object.CreateInstance(clsid);
    EXPECT_EQ(S_OK, hr);
    return object;
  }

  IPointPtr Point(double x, double y, double z = std::nan(""));
  // A new geometry of `clsid` with the vertices appended as points.
  template <class I>
  ComSmartPtr<I> WithPoints(REFCLSID clsid, std::initializer_list<XY> vertices) {
    IPointCollectionPtr points = Create<IPointCollection>(clsid);
    for (XY v : vertices) points->AddPoint(Point(v.x, v.y));
    return ComSmartPtr<I>(points);
  }
  ILinePtr Line(XY from, XY to);
  IPathPtr PathOf(std::initializer_list<XY> vertices);
  IPolylinePtr PolylineOf(std::initializer_list<XY> vertices);
  IPolygonPtr PolygonOf(std::initializer_list<XY> vertices);
  IRingPtr RingOf(std::initializer_list<XY> vertices);
  ICircularArcPtr Circle(XY center, double radius, bool ccw);
  IEnvelopePtr EnvelopeOf(double xmin, double ymin, double xmax, double ymax);
  ISpatialReferencePtr Geographic(LONG code);
  ISpatialReferencePtr Projected(LONG code);

  static XYZ Coords(IPoint* point);
  // All vertices of a point collection.
  static std::vector<XYZ> Vertices(IUnknown* geometry);
  static std::vector<XY> EnvelopeBounds(IGeometry* geometry);
  static void ExpectPoint(IPoint* point, XY expected, double tolerance = kEps);
  static double Length(IUnknown* curve);
  static double Area(IUnknown* area);
  // The point at a distance (or ratio) along a curve, no extension.
  static XYZ Along(IUnknown* curve, double distance, bool asRatio = false, vexoSegmentExtension extension = vexoNoExtension);
};

}  // namespace geometrytest
