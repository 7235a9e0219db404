// Polygons drawn on the GL display: one polygon extrusion per exterior ring, its holes as inner geometries.
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "tests/scene3d/gldisplay/GLDisplayTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;

// Draws polygons and checks how their parts are sorted into extrusions and holes. A host polygon
// is drawn as it is, while BaglessPolygon wraps one and refuses its ring bags, which leaves the
// display only the parts' envelopes to go by. Ring builds a closed rectangle at height 0,
// repeating the first corner at the end, and its direction matters: clockwise for an outer ring,
// the other way for a hole. The scene is refreshed before the results are read.
CComPtr<IGeometry> Ring(double west, double south, double east, double north, bool clockwise) {
  CComPtr<IPointCollection> ring = Create<IPointCollection>(CLSID_Ring);
  auto add = [&](double x, double y) {
    CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    point->put_Z(0);
    ring->AddPoint(point);
  };
  if (clockwise) {
    add(west, south), add(west, north), add(east, north), add(east, south), add(west, south);
  } else {
    add(west, south), add(east, south), add(east, north), add(west, north), add(west, south);
  }
  return CComPtr<IGeometry>(CComQIPtr<IGeometry>(ring).p);
}

using GLDisplayPolygonTest = GLDisplayTest;

TEST_F(GLDisplayPolygonTest, APolygonWithAHoleIsOnePolygonExtrusionWithOneInnerRingOpenOntoTheGlobe) {
  ASSERT_EQ(S_OK, glDisplay->put_ThresholdElevation(kWallElevation));
  CComPtr<IFillSymbol> fill = Create<IFillSymbol>(CLSID_SimpleFillSymbol);
  CComPtr<IRgbColor> red = Create<IRgbColor>(CLSID_RgbColor);
  red->put_Red(255);
  red->put_Green(0);
  red->put_Blue(0);
  fill->put_Color(red);
  ASSERT_EQ(S_OK, asDisplay->SetSymbol(CComQIPtr<ISymbol>(fill)));
  CComPtr<IGeometryCollection> polygon = Create<IGeometryCollection>(CLSID_Polygon);
  polygon->AddGeometry(Ring(-8, -8, 8, 8, true));
  // Runs against the outer ring's direction, which makes it a hole and not a second exterior ring.
  polygon->AddGeometry(Ring(-3, -3, 3, 3, false));
  ASSERT_EQ(S_OK, asDisplay->DrawPolygon(CComQIPtr<IGeometry>(polygon)));
  glScene->Refresh();

  CComPtr<IArray> built;
  glScene->get_Graphics(&built);
  LONG count = 0;
  built->get_Count(&count);
  ASSERT_EQ(1, count);
  CComPtr<IUnknown> element;
  built->get_Element(0, &element);
  CComQIPtr<IGeoExtrusion3D> extrusion(element);
  // Everything below goes through this pointer, so the test stops here if the graphic is of
  // another kind.
  ASSERT_NE(nullptr, extrusion.p);
  CComPtr<IArray> inner;
  extrusion->get_InnerGeometries(&inner);
  LONG holes = 0;
  inner->get_Count(&holes);
  // The hole became an inner geometry of the one extrusion, not a graphic of its own.
  EXPECT_EQ(1, holes);
  LONG transparency = 0;
  CComQIPtr<IGraphic3D>(extrusion)->get_Transparency(&transparency);
  EXPECT_EQ(30, transparency) << "the fill's alpha, at most 30";
  vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
  extrusion->get_Type(&type);
  EXPECT_EQ(vexoGLExtrusionTypePolygon, type);

  Dump("gldisplay-polygon-hole");
  // Outlined along the outer ring and the hole's ring; the hole open onto the globe.
  for (auto [longitude, latitude] : {std::pair{-8.0, 4.0}, std::pair{-3.0, 1.5}}) {
    auto [x, y] = WindowOf(longitude, latitude);
    bool outlined = false;
    for (LONG dx = -2; dx <= 2; ++dx) outlined |= !globetest::Near(globetest::kGlobeColour, Pixel(x + dx, y), 30);
    EXPECT_TRUE(outlined) << longitude << ", " << latitude;
  }
  const COLORREF hole = PixelAt(1.5, 1.5);
  // The tolerance of 6 asks for nearly the bare globe's colour, so even the faint fill at 30 of
  // 255 should show up here, while the outline check above asks for a difference beyond 30.
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, hole, 6)) << globetest::ColourText(hole);
}

// A polygon that offers no bag of exterior rings: its parts are those of a host polygon, told apart by their
// envelopes alone.
class BaglessPolygon : public CComObjectRootEx<CComSingleThreadModel>, public IPolygon4, public IGeometryCollection {
 public:
  // The first entry also answers requests for IUnknown. The interfaces listed are the ones a
  // caller can reach, so the display can get at both the polygon and its parts.
  BEGIN_COM_MAP(BaglessPolygon)
    COM_INTERFACE_ENTRY(IPolygon4)
    COM_INTERFACE_ENTRY(IPolygon)
    COM_INTERFACE_ENTRY(IGeometry)
    COM_INTERFACE_ENTRY(IGeometryCollection)
  END_COM_MAP()
  void Hold(IGeometryCollection* parts) { m_parts = parts; }

  // The general questions about the geometry are passed on to the held polygon, so Hold must be
  // called before the object is drawn.
  STDMETHOD(get_GeometryType)(vexoGeometryType* type) override { return Whole()->get_GeometryType(type); }
  STDMETHOD(get_Dimension)(vexoGeometryDimension* dimension) override { return Whole()->get_Dimension(dimension); }
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override {
    return Whole()->get_SpatialReference(reference);
  }
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override {
    return Whole()->putref_SpatialReference(reference);
  }
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL* empty) override { return Whole()->get_IsEmpty(empty); }
  // Members that this test does not need answer E_NOTIMPL, here and below, and leave their output
  // arguments untouched.
  STDMETHOD(SetEmpty)() override { return E_NOTIMPL; }
  STDMETHOD(QueryEnvelope)(IEnvelope* envelope) override { return Whole()->QueryEnvelope(envelope); }
  STDMETHOD(get_Envelope)(IEnvelope** envelope) override { return Whole()->get_Envelope(envelope); }
  STDMETHOD(Project)(ISpatialReference*) override { return E_NOTIMPL; }
  STDMETHOD(SnapToSpatialReference)() override { return E_NOTIMPL; }
  STDMETHOD(GeoNormalize)() override { return E_NOTIMPL; }
  STDMETHOD(GeoNormalizeFromLongitude)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_Length)(double*) override { return E_NOTIMPL; }
  STDMETHOD(get_FromPoint)(IPoint**) override { return E_NOTIMPL; }
  STDMETHOD(put_FromPoint)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(QueryFromPoint)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(get_ToPoint)(IPoint**) override { return E_NOTIMPL; }
  STDMETHOD(put_ToPoint)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(QueryToPoint)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(QueryPointAlong)(vexoSegmentExtension, double, VARIANT_BOOL, IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(QueryPointAndDistance)(vexoSegmentExtension, IPoint*, VARIANT_BOOL, IPoint*, double*, double*,
                                   VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  STDMETHOD(GetSubcurve)(double, double, VARIANT_BOOL, ICurve**) override { return E_NOTIMPL; }
  STDMETHOD(ReverseOrientation)() override { return E_NOTIMPL; }
  STDMETHOD(QueryTangent)(vexoSegmentExtension, double, VARIANT_BOOL, double, ILine*) override { return E_NOTIMPL; }
  STDMETHOD(QueryNormal)(vexoSegmentExtension, double, VARIANT_BOOL, double, ILine*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsClosed)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_ExteriorRingCount)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(Close)() override { return E_NOTIMPL; }
  // This refusal is the point of the class. The output is set to null as well, so a caller that
  // looks at the pointer and one that looks at the result both find no bag.
  STDMETHOD(get_ExteriorRingBag)(IGeometryBag** rings) override {
    *rings = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(get_InteriorRingBag)(IRing*, IGeometryBag** rings) override {
    *rings = nullptr;
    return E_NOTIMPL;
  }
  // The count and the parts come from the held collection in the order in which they were added,
  // which decides between equally large parts.
  STDMETHOD(get_GeometryCount)(LONG* count) override { return m_parts->get_GeometryCount(count); }
  STDMETHOD(get_Geometry)(LONG index, IGeometry** part) override { return m_parts->get_Geometry(index, part); }
  STDMETHOD(AddGeometry)(IGeometry*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(AddGeometryCollection)(IGeometryCollection*) override { return E_NOTIMPL; }
  STDMETHOD(RemoveGeometries)(LONG, LONG) override { return E_NOTIMPL; }
  STDMETHOD(GeometriesChanged)() override { return E_NOTIMPL; }

 private:
  // Returns an owning pointer that lives until the end of the calling statement, long enough for
  // the call made through it.
  CComQIPtr<IGeometry> Whole() const { return CComQIPtr<IGeometry>(m_parts); }
  // Holds a reference, so the parts live as long as the wrapper does.
  CComPtr<IGeometryCollection> m_parts;
};

// Edges in the order in which Ring takes them.
struct Box {
  double west, south, east, north;
};

// One polygon's parts and what drawing it should give. An empty list of holes means that no
// extrusion is built at all, while an entry of 0 is an extrusion without holes.
struct DistillationCase {
  const char* name;
  std::vector<Box> parts;
  HRESULT expected;
  std::vector<LONG> holesPerExtrusion;  // one entry per extrusion built, in order
};

class GLDisplayDistillationTest : public GLDisplayTest, public ::testing::WithParamInterface<DistillationCase> {};

TEST_P(GLDisplayDistillationTest, PartsAreToldApartByTheirEnvelopes) {
  const DistillationCase& c = GetParam();
  CComPtr<IGeometryCollection> parts = Create<IGeometryCollection>(CLSID_Polygon);
  // All rings run clockwise, even those meant as holes, so direction cannot help the display to
  // tell them apart.
  for (const Box& box : c.parts) parts->AddGeometry(Ring(box.west, box.south, box.east, box.north, true));
  CComObject<BaglessPolygon>* object = nullptr;
  ASSERT_EQ(S_OK, CComObject<BaglessPolygon>::CreateInstance(&object));
  // Takes the first reference to the new object, which CreateInstance leaves at none, before it is
  // handed to other code. The raw pointer is still needed for Hold, which belongs to no interface.
  CComPtr<IPolygon4> polygon(object);
  object->Hold(parts);
  EXPECT_EQ(c.expected, asDisplay->DrawPolygon(CComQIPtr<IGeometry>(polygon)));
  glScene->Refresh();
  std::vector<LONG> holes;
  for (const CComPtr<IGeoExtrusion3D>& extrusion : BuiltAs<IGeoExtrusion3D>()) {
    ASSERT_NE(nullptr, extrusion.p);
    CComPtr<IArray> inner;
    extrusion->get_InnerGeometries(&inner);
    LONG count = 0;
    // An extrusion that returns no array of inner geometries counts as having no holes.
    if (inner) inner->get_Count(&count);
    holes.push_back(count);
  }
  // Comparing the whole list checks the number of extrusions and their order along with the holes
  // of each.
  EXPECT_EQ(c.holesPerExtrusion, holes);
}

// In the first case the 16 by 16 part is the outer ring and the two 4 by 4 parts are its holes. In
// the second both measure 8 by 8, so the first is outer and the other its hole, even though it
// reaches past it to 5. In the third two 6 by 6 parts lie apart: each part is drawn by itself,
// even the small one inside the second. Parts 8 by 0 and 0 by 6 have no area and fail, while a
// polygon without parts succeeds and draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Distillation, GLDisplayDistillationTest,
    ::testing::Values(
        DistillationCase{"OuterRingWithTwoHoles", {{-8, -8, 8, 8}, {-6, -6, -2, -2}, {2, 2, 6, 6}}, S_OK, {2}},
        DistillationCase{"EqualLargestFirstIsOuter", {{-4, -4, 4, 4}, {-3, -3, 5, 5}}, S_OK, {1}},
        DistillationCase{"DisjointOuterRingsEachPartItsOwn",
                         {{-8, -8, -2, -2}, {2, 2, 8, 8}, {3, 3, 4, 4}}, S_OK, {0, 0, 0}},
        DistillationCase{"NoPartWithAnArea", {{-4, 0, 4, 0}, {1, -3, 1, 3}}, E_FAIL, {}},
        DistillationCase{"NoParts", {}, S_OK, {}}),
    [](const ::testing::TestParamInfo<DistillationCase>& info) { return std::string(info.param.name); });

TEST_F(GLDisplayPolygonTest, SomethingThatIsNoPolygonIsRefused) {
  // Null is an error here, unlike in DrawPoint and DrawRectangle, which accept it with S_OK.
  EXPECT_EQ(E_FAIL, asDisplay->DrawPolygon(nullptr));
  // A bare ring is refused too, although its outline is closed: it has to be part of a polygon.
  EXPECT_EQ(E_FAIL, asDisplay->DrawPolygon(Ring(0, 0, 1, 1, true)));
}

}  // namespace
}  // namespace scenetest
