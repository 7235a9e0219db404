// XML of points and geometry bags through the host's serializer: the host type names and a round trip of a
// bag of points.
#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

class XmlTest : public GeometryTest {
 protected:
  // The base set-up runs first, then hostdata.so is registered in addition, before either test
  // creates its serializer.
  void SetUp() override {
    GeometryTest::SetUp();
    Register({"hostdata.so"});
  }
};

TEST_F(XmlTest, PointAndBagRoundTrip) {
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  bag->AddGeometry(IGeometryPtr(Point(1.5, -2, 7)));
  bag->AddGeometry(IGeometryPtr(Point(3, 4)));
  IXMLSerializerPtr serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComBSTR xml;
  ASSERT_EQ(S_OK, serializer->SaveToString(bag, nullptr, &xml));
  // Copies the string by its stored length, so the searches below cover all of the XML.
  std::wstring text(xml, xml.Length());
  EXPECT_NE(std::wstring::npos, text.find(L"GeometryBag"));
  EXPECT_NE(std::wstring::npos, text.find(L"Point"));
  IUnknownPtr loaded;
  ASSERT_EQ(S_OK, serializer->LoadFromString(xml, &loaded));
  IGeometryCollectionPtr copy(loaded);
  // The smart pointer is null when the loaded object does not offer the collection interface;
  // stopping here keeps the calls below from going through it.
  ASSERT_TRUE(copy);
  LONG n = 0;
  copy->get_GeometryCount(&n);
  ASSERT_EQ(2, n);
  IGeometryPtr first;
  copy->get_Geometry(0, &first);
  XYZ c = Coords(IPointPtr(first));
  // Exact comparison: 1.5, -2 and 7 have exact binary forms, so a round trip through text has no
  // reason to change them.
  EXPECT_EQ(1.5, c.x);
  EXPECT_EQ(-2, c.y);
  EXPECT_EQ(7, c.z);
  IGeometryPtr second;
  copy->get_Geometry(1, &second);
  // The second point was made without a Z, which must come back as NaN and not as 0.
  EXPECT_TRUE(std::isnan(Coords(IPointPtr(second)).z));
}

TEST_F(XmlTest, EveryKindRoundTrips) {
  ISegmentCollectionPtr curved = Create<ISegmentCollection>(CLSID_Polygon);
  // A full circle as the polygon's only segment, so a curve nested in another geometry makes the
  // trip as well as the free-standing circle below.
  curved->AddSegment(ISegmentPtr(Circle({1, 2}, 3, true)));
  IGeometryPtr kinds[] = {IGeometryPtr(EnvelopeOf(0, 1, 2, 3)), IGeometryPtr(Line({0, 0}, {3, 4})),
                          IGeometryPtr(Circle({0, 0}, 2, false)), IGeometryPtr(PolylineOf({{0, 0}, {1, 1}, {2, 0}})),
                          IGeometryPtr(curved), IGeometryPtr(RingOf({{0, 0}, {0, 1}, {1, 0}}))};
  IXMLSerializerPtr serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  for (const IGeometryPtr& g : kinds) {
    CComBSTR xml;
    ASSERT_EQ(S_OK, serializer->SaveToString(g, nullptr, &xml));
    IUnknownPtr loaded;
    ASSERT_EQ(S_OK, serializer->LoadFromString(xml, &loaded));
    // Reset for each kind, so an IsEqual that fails without writing its result cannot pass on the
    // answer of the kind before.
    VARIANT_BOOL equal = VARIANT_FALSE;
    IClonePtr(g)->IsEqual(IClonePtr(loaded), &equal);
    EXPECT_EQ(VARIANT_TRUE, equal);
  }
}

}  // namespace
}  // namespace geometrytest
