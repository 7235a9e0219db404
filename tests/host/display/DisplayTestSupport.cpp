/*
 * Builds the shapes, envelopes and colours that the display tests draw with, and gives each suite
 * a component registry of its own. The shape helpers create COM objects by class id, so they
 * depend on SetUpTestSuite having pointed QUOL_REGISTRY into a temporary folder and registered the
 * three libraries there. TearDownTestSuite puts the variable back; g_registry carries the state
 * from one to the other.
 */
#include "tests/host/display/DisplayTestSupport.h"

#include <cstdlib>

namespace displaytest {
namespace {

// A template so that an initializer list and a vector share one body. Points are added one at a
// time in the order given, duplicates included, and an empty list gives a geometry to which
// nothing was added.
template <class Points>
CComPtr<IGeometry> Collection(REFCLSID clsid, const Points& points) {
  CComPtr<IPointCollection> collection = Create<IPointCollection>(clsid);
  for (const XY& xy : points) {
    CComPtr<IGeometry> point = Point(xy.first, xy.second);
    CComPtr<IPoint> p;
    point->QueryInterface(IID_IPoint, reinterpret_cast<void**>(&p));
    collection->AddPoint(p);
  }
  CComPtr<IGeometry> geometry;
  collection->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(&geometry));
  return geometry;
}

}  // namespace

CComPtr<IGeometry> Point(double x, double y) {
  CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  CComPtr<IGeometry> geometry;
  point->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(&geometry));
  return geometry;
}

CComPtr<IGeometry> Multipoint(std::initializer_list<XY> points) { return Collection(CLSID_Multipoint, points); }
CComPtr<IGeometry> Polyline(std::initializer_list<XY> points) { return Collection(CLSID_Polyline, points); }
CComPtr<IGeometry> Polygon(std::initializer_list<XY> points) { return Collection(CLSID_Polygon, points); }
CComPtr<IGeometry> Polyline(const std::vector<XY>& points) { return Collection(CLSID_Polyline, points); }
CComPtr<IGeometry> Polygon(const std::vector<XY>& points) { return Collection(CLSID_Polygon, points); }

CComPtr<IEnvelope> Envelope(double xMin, double yMin, double xMax, double yMax) {
  CComPtr<IEnvelope> envelope = Create<IEnvelope>(CLSID_Envelope);
  envelope->PutCoords(xMin, yMin, xMax, yMax);
  return envelope;
}

CComPtr<IColor> Color(BYTE red, BYTE green, BYTE blue, BYTE alpha) {
  CComPtr<IColor> color = Create<IColor>(CLSID_RgbColor);
  color->put_RGB(RGB(red, green, blue));
  color->put_Transparency(alpha);
  return color;
}

namespace {

struct SuiteRegistry {
  testsupport::TempDirectory folder;
  std::string previous;
  // Tells a variable that was not set from one set to an empty text, which the string alone could
  // not.
  bool hadPrevious = false;
};
SuiteRegistry* g_registry = nullptr;

}  // namespace

void DisplayTest::SetUpTestSuite() {
  g_registry = new SuiteRegistry;
  if (const char* previous = std::getenv("QUOL_REGISTRY")) {
    g_registry->hadPrevious = true;
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    g_registry->previous = previous;
  }
  setenv("QUOL_REGISTRY", (g_registry->folder.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so"})
    ASSERT_EQ(testsupport::RegisterLibrary(testsupport::LibraryPath(name)), S_OK) << name;
}

void DisplayTest::TearDownTestSuite() {
  if (g_registry->hadPrevious) setenv("QUOL_REGISTRY", g_registry->previous.c_str(), 1);
  else unsetenv("QUOL_REGISTRY");
  delete g_registry;
  g_registry = nullptr;
}

}  // namespace displaytest
