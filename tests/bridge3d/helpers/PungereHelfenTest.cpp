// Projection of geometries to geographic WGS 84 in place, decided by the name of their system, and the
// clamping of altitudes against a default.
#include <cmath>

#include "bridge3d/helpers/PungereHelfen.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComObject.h"
#include "tests/bridge3d/Bridge3dTestSupport.h"

namespace bridgetest {
namespace {

using quolddd::PungereHelfen;

class PungereHelfenTest : public BridgeTest {
 protected:
  // A null reference leaves the point without a system, which is a case of its own in the tests
  // below.
  CComPtr<IPoint> Point(double x, double y, ISpatialReference* reference) {
    CComPtr<IPoint> point = Make<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    if (reference) point->putref_SpatialReference(reference);
    return point;
  }
  CComPtr<ISpatialReference> Utm32() {
    CComPtr<ISpatialReferenceFactory> factory = Make<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
    CComPtr<IProjectedCoordinateSystem> utm;
    // 32632 is the EPSG code of WGS 84 / UTM zone 32 north, whose central meridian is 9 degrees
    // east.
    EXPECT_EQ(S_OK, factory->CreateProjectedCoordinateSystem(32632, &utm));
    return CComQIPtr<ISpatialReference>(utm);
  }
  static std::pair<double, double> Coords(IPoint* point) {
    double x = 0, y = 0;
    point->get_X(&x);
    point->get_Y(&y);
    return {x, y};
  }
};

TEST_F(PungereHelfenTest, APointInUtmIsProjectedInPlaceAndThenLeftAlone) {
  // An easting of 500000 lies on the zone's central meridian, so the longitude must come out as 9
  // almost exactly. The northing is a rounded figure, hence the wider tolerance of 0.001 degrees,
  // about 110 metres, for the latitude.
  CComPtr<IPoint> point = Point(500000, 5538631, Utm32());  // 9 E, about 50 N
  CComPtr<IGeometry> result = PungereHelfen::Proselytize(CComQIPtr<IGeometry>(point));
  EXPECT_EQ(CComQIPtr<IGeometry>(point).p, result.p) << "the caller's own object";
  auto [lon, lat] = Coords(point);
  EXPECT_NEAR(9.0, lon, 1e-6);
  EXPECT_NEAR(50.0, lat, 1e-3);
  // The second call must recognise the system that the first one left on the point. The comparison
  // is of exact doubles, so even a tiny shift from another projection would show.
  PungereHelfen::Proselytize(result);
  EXPECT_EQ(std::make_pair(lon, lat), Coords(point)) << "already geographic: unchanged";
}

TEST_F(PungereHelfenTest, AGeometryWithoutSystemAndANullGeometryAreLeftAlone) {
  // Without a system there is nothing to project from, so these large numbers must stay as they
  // are and not be taken for degrees.
  CComPtr<IPoint> point = Point(500000, 5542944, nullptr);
  PungereHelfen::Proselytize(CComQIPtr<IGeometry>(point));
  EXPECT_EQ(std::make_pair(500000.0, 5542944.0), Coords(point));
  EXPECT_EQ(nullptr, PungereHelfen::Proselytize(nullptr).p);
}

// A geometry in a system of some name that counts the projections asked of it.
class StandInGeometry : public CComObjectRootEx<CComSingleThreadModel>, public IGeometry, public ISpatialReference {
 public:
  // One object answers for both interfaces, so the geometry serves as its own spatial reference
  // and the test can run without the host's geometry library.
  BEGIN_COM_MAP(StandInGeometry)
    COM_INTERFACE_ENTRY(IGeometry)
    COM_INTERFACE_ENTRY(ISpatialReference)
  END_COM_MAP()
  STDMETHOD(get_GeometryType)(vexoGeometryType*) override { return E_NOTIMPL; }
  STDMETHOD(get_Dimension)(vexoGeometryDimension*) override { return E_NOTIMPL; }
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override {
    *reference = this;
    // The caller owns the reference it is handed and will release it, so without this the count
    // would fall too low.
    AddRef();
    return S_OK;
  }
  STDMETHOD(putref_SpatialReference)(ISpatialReference*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(SetEmpty)() override { return E_NOTIMPL; }
  STDMETHOD(QueryEnvelope)(IEnvelope*) override { return E_NOTIMPL; }
  STDMETHOD(get_Envelope)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(Project)(ISpatialReference* target) override {
    ++projected;
    // Calls with a null target are counted apart, so a failure tells whether a projection was
    // tried at all or was tried into no system.
    if (!target) ++projectedIntoNothing;
    return S_OK;
  }
  STDMETHOD(SnapToSpatialReference)() override { return E_NOTIMPL; }
  STDMETHOD(GeoNormalize)() override { return E_NOTIMPL; }
  STDMETHOD(GeoNormalizeFromLongitude)(double) override { return E_NOTIMPL; }
  // The name is what decides whether a geometry needs projecting. This one is not that of
  // geographic WGS 84, so a count of zero projections cannot come from the geometry being taken as
  // already geographic.
  STDMETHOD(get_Name)(BSTR* name) override {
    *name = SysAllocString(L"Somewhere Grid");
    return S_OK;
  }
  STDMETHOD(get_FactoryCode)(LONG* code) override {
    *code = 0;
    return S_OK;
  }
  int projected = 0;
  int projectedIntoNothing = 0;
};

// No host geometry library registered: the geographic system cannot be made.
class PungereHelfenWithoutHostTest : public testsupport::RegistryTest {};

TEST_F(PungereHelfenWithoutHostTest, AFailedSetUpProjectsNothingRatherThanIntoANullSystem) {
  // A geographic system kept from an earlier test would hide the failure, so it is dropped first
  // and has to be made anew, which cannot succeed without the host.
  PungereHelfen::Release();
  CComObject<StandInGeometry>* geometry = nullptr;
  ASSERT_EQ(S_OK, CComObject<StandInGeometry>::CreateInstance(&geometry));
  // The object starts with a count of zero; held takes the first reference and keeps the object
  // alive until its counters have been read through the raw pointer.
  CComPtr<IGeometry> held(geometry);
  EXPECT_EQ(held.p, PungereHelfen::Proselytize(held).p);
  EXPECT_EQ(0, geometry->projectedIntoNothing);
  EXPECT_EQ(0, geometry->projected);
  PungereHelfen::Release();
}

struct AltitudeCase {
  double altitude;
  double defaultAltitude;
  double expected;
};

class DefaultifyTest : public ::testing::TestWithParam<AltitudeCase> {};

// With a default of 10, an altitude of 5 is raised to 10 and 15 stays; with -10, 5 is lowered to
// -10 and -15 stays. An altitude that is not a number gives way to the default, and a default that
// is not a number leaves 7 as it is. No expected value is NaN, since NaN never compares equal.
TEST_P(DefaultifyTest, ADefaultAboveZeroIsAFloorAndBelowZeroACeiling) {
  EXPECT_EQ(GetParam().expected, PungereHelfen::Defaultify(GetParam().altitude, GetParam().defaultAltitude));
}

const double kNaN = std::nan("");
INSTANTIATE_TEST_SUITE_P(Cases, DefaultifyTest,
                         ::testing::Values(AltitudeCase{5, 10, 10}, AltitudeCase{15, 10, 15}, AltitudeCase{5, -10, -10},
                                           AltitudeCase{-15, -10, -15}, AltitudeCase{kNaN, 10, 10},
                                           AltitudeCase{kNaN, 0, 0}, AltitudeCase{7, kNaN, 7}));

}  // namespace
}  // namespace bridgetest
