/*
 * Checks the tactical element through its COM interfaces: its starting state, object numbers,
 * change events, reference counting and null handling. A test creates the element by class
 * identifier, advises counting sinks on its connection point, assigns properties and then compares
 * the sinks' counters and the geometries' reference counts. The sinks and geometries are locals
 * that nobody deletes, so the element has to let go of them before they leave scope. A second
 * fixture registers the core library alone to show how creation fails.
 */
#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "platform/ConnectionPoints.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"
#include "tests/core/records/RecordsTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace recordstest {
namespace {

class TacticalElementTest : public CoreTest {
 protected:
  // Advises `sink` on the element's change event; returns the cookie.
  DWORD Advise(ITacticalElement* element, IUnknown* sink) {
    CComQIPtr<IConnectionPointContainer> container(element);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function returning a cookie.
    EXPECT_TRUE(container);
    CComPtr<IConnectionPoint> point;
    EXPECT_EQ(S_OK, container->FindConnectionPoint(DIID_ITacticalElementEvents, &point));
    DWORD cookie = 0;
    EXPECT_EQ(S_OK, point->Advise(sink, &cookie));
    return cookie;
  }
  // Looks the connection point up again, since a cookie has a meaning only for the point that
  // issued it.
  void Unadvise(ITacticalElement* element, DWORD cookie) {
    CComQIPtr<IConnectionPointContainer> container(element);
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(S_OK, container->FindConnectionPoint(DIID_ITacticalElementEvents, &point));
    EXPECT_EQ(S_OK, point->Unadvise(cookie));
  }
};

TEST_F(TacticalElementTest, NewElementHasEmptyIdentifierAndOneNameProperty) {
  CComPtr<ITacticalElement> element = Create<ITacticalElement>(CLSID_TacticalElement);
  ASSERT_TRUE(element);
  CComBSTR identifier;
  ASSERT_EQ(S_OK, element->get_MessageString(&identifier));
  // A null BSTR has length 0 as well, so the pointer is checked first to tell "" from null.
  ASSERT_TRUE(identifier.m_str);
  EXPECT_EQ(0u, identifier.Length());

  CComPtr<IPropertySet> properties;
  ASSERT_EQ(S_OK, element->get_PropertySet(&properties));
  ASSERT_TRUE(properties);
  LONG count = 0;
  properties->get_Count(&count);
  EXPECT_EQ(1, count);
  CComVariant names;
  CComVariant values;
  ASSERT_EQ(S_OK, properties->GetAllProperties(&names, &values));
  BSTR* nameData = nullptr;
  VARIANT* valueData = nullptr;
  // The data pointers are good until the matching SafeArrayUnaccessData; the arrays themselves
  // belong to the two variants.
  SafeArrayAccessData(names.parray, reinterpret_cast<void**>(&nameData));
  SafeArrayAccessData(values.parray, reinterpret_cast<void**>(&valueData));
  // The name field of the library's string table (resource 56), holding empty text.
  EXPECT_STREQ(L"Name", nameData[0]);
  EXPECT_EQ(VT_BSTR, valueData[0].vt);
  EXPECT_EQ(0u, SysStringLen(valueData[0].bstrVal));
  SafeArrayUnaccessData(names.parray);
  SafeArrayUnaccessData(values.parray);

  CComPtr<IGeometry> shape;
  // An element without a shape is not an error: the getter succeeds and hands back null.
  EXPECT_EQ(S_OK, element->get_Shape(&shape));
  EXPECT_FALSE(shape);
}

TEST_F(TacticalElementTest, ObjectNumbersAreConsecutive) {
  CComPtr<ITacticalElement> first = Create<ITacticalElement>(CLSID_TacticalElement);
  CComPtr<ITacticalElement> second = Create<ITacticalElement>(CLSID_TacticalElement);
  LONG a = 0;
  LONG b = 0;
  ASSERT_EQ(S_OK, first->get_OID(&a));
  ASSERT_EQ(S_OK, second->get_OID(&b));
  // Just a lower bound, since elements made earlier in the same process may already have taken
  // numbers. What counts is the step between two elements created back to back: if the first is 7,
  // the second must be 8.
  EXPECT_GE(a, 1);
  EXPECT_EQ(a + 1, b);
}

TEST_F(TacticalElementTest, IdentifierIsStoredUpperCaseAndEveryAssignmentFiresOnce) {
  CComPtr<ITacticalElement> element = Create<ITacticalElement>(CLSID_TacticalElement);
  CountingSink first(DIID_ITacticalElementEvents);
  CountingSink second(DIID_ITacticalElementEvents);
  Advise(element, &first);
  Advise(element, &second);

  // Mixed input: the letters change case while '*' and '-' keep their places, so the length stays
  // the same.
  ASSERT_EQ(S_OK, element->put_MessageString(CComBSTR(L"g*gpgpp---****x")));
  CComBSTR identifier;
  element->get_MessageString(&identifier);
  EXPECT_STREQ(L"G*GPGPP---****X", identifier);
  EXPECT_EQ(1, first.calls);
  EXPECT_EQ(1, second.calls);

  // The same value again still fires.
  element->put_MessageString(CComBSTR(L"G*GPGPP---****X"));
  EXPECT_EQ(2, first.calls);

  // Null stays null and reads back as "".
  ASSERT_EQ(S_OK, element->put_MessageString(nullptr));
  // identifier still holds the upper-case text from before, so a length of 0 shows that the getter
  // replaced it.
  element->get_MessageString(&identifier);
  ASSERT_TRUE(identifier.m_str);
  EXPECT_EQ(0u, identifier.Length());
  EXPECT_EQ(3, first.calls);
  EXPECT_EQ(0, first.malformedCalls);
  EXPECT_EQ(0, second.malformedCalls);
  // Locals are destroyed in reverse order, so without this line the sinks would go first while the
  // element still held pointers to them.
  element.Release();  // before the sinks go out of scope
}

TEST_F(TacticalElementTest, AnyShapeIsSharedAndFiresEachTime) {
  CComPtr<ITacticalElement> element = Create<ITacticalElement>(CLSID_TacticalElement);
  CountingSink sink(DIID_ITacticalElementEvents);
  DWORD cookie = Advise(element, &sink);

  TestGeometry point(vexoGeometryPoint);
  TestGeometry polyline(vexoGeometryPolyline);
  TestGeometry polygon(vexoGeometryPolygon);
  int expectedCalls = 0;
  // The point comes last and stays the element's shape, which is why its count ends at 1 and the
  // other two at 0. For the polygon: the assignment makes 1, the getter 2, the Release below 1,
  // and assigning the polyline 0.
  for (TestGeometry* geometry : {&polygon, &polyline, &point}) {
    ASSERT_EQ(S_OK, element->putref_Shape(geometry));
    EXPECT_EQ(++expectedCalls, sink.calls);
    // A raw pointer, so that the getter's reference is given back by hand and the counts can be
    // followed step by step.
    IGeometry* shape = nullptr;
    ASSERT_EQ(S_OK, element->get_Shape(&shape));
    EXPECT_EQ(geometry, shape);
    shape->Release();
  }
  EXPECT_EQ(0u, polygon.m_refs);
  EXPECT_EQ(0u, polyline.m_refs);
  EXPECT_EQ(1u, point.m_refs);

  // The very same geometry again: one reference kept, the event fires again.
  ASSERT_EQ(S_OK, element->putref_Shape(&point));
  EXPECT_EQ(++expectedCalls, sink.calls);
  EXPECT_EQ(1u, point.m_refs);

  // A getter releases what its out-argument held before.
  polygon.AddRef();
  // held takes over the reference added above. The getter drops it, polygon going from 1 to 0, and
  // adds one to the point, which goes from 1 to 2 until held is released.
  IGeometry* held = &polygon;
  ASSERT_EQ(S_OK, element->get_Shape(&held));
  EXPECT_EQ(0u, polygon.m_refs);
  EXPECT_EQ(&point, held);
  held->Release();

  // A null shape is stored too; after unadvising nothing more reaches the sink.
  ASSERT_EQ(S_OK, element->putref_Shape(nullptr));
  EXPECT_EQ(0u, point.m_refs);
  EXPECT_EQ(++expectedCalls, sink.calls);
  Unadvise(element, cookie);
  // The shape is still stored, though no sink hears of it; the element's own release then brings
  // the point back to 0.
  element->putref_Shape(&point);
  EXPECT_EQ(expectedCalls, sink.calls);
  EXPECT_EQ(0u, sink.m_refs);
  element.Release();
  EXPECT_EQ(0u, point.m_refs);
}

TEST_F(TacticalElementTest, PropertySetIsSharedAndFires) {
  CComPtr<ITacticalElement> element = Create<ITacticalElement>(CLSID_TacticalElement);
  CountingSink sink(DIID_ITacticalElementEvents);
  Advise(element, &sink);
  CComPtr<IPropertySet> properties = Create<IPropertySet>(CLSID_PropertySet);
  ASSERT_EQ(S_OK, element->putref_PropertySet(properties));
  CComPtr<IPropertySet> back;
  element->get_PropertySet(&back);
  EXPECT_EQ(properties.p, back.p);
  ASSERT_EQ(S_OK, element->putref_PropertySet(nullptr));
  // Empties the pointer before its address is passed again, so the getter starts from null.
  back.Release();
  element->get_PropertySet(&back);
  EXPECT_FALSE(back);
  // One event for the new property set and one for null, which counts as an assignment like any
  // other.
  EXPECT_EQ(2, sink.calls);
  // Destroying the element lets go of its sinks.
  element.Release();
  EXPECT_EQ(0u, sink.m_refs);
}

// Two conventions live side by side: the identifier and the object number refuse a null
// out-argument with E_POINTER, while the two object getters accept it and answer S_OK. Callers may
// rely on either, so keep them apart.
TEST_F(TacticalElementTest, NullOutArgumentsAndIdentity) {
  CComPtr<ITacticalElement> element = Create<ITacticalElement>(CLSID_TacticalElement);
  EXPECT_EQ(E_POINTER, element->get_MessageString(nullptr));
  EXPECT_EQ(E_POINTER, element->get_OID(nullptr));
  EXPECT_EQ(S_OK, element->get_PropertySet(nullptr));
  EXPECT_EQ(S_OK, element->get_Shape(nullptr));

  // The element does implement IClassID, yet reports rich errors for ITacticalElement alone, so
  // IClassID serves as the interface that must get S_FALSE.
  ExpectClassIdentity(element, CLSID_TacticalElement, L"vexoMarvenn.TacticalElement", IID_ITacticalElement,
                      IID_IClassID);
}

}  // namespace
}  // namespace recordstest

namespace recordstest {
namespace {

// Without the host data library there is no property set to make.
class TacticalElementWithoutHostDataTest : public testsupport::RegistryTest {};

// The element's class itself is registered, so the failure comes from its setup. The caller sees
// E_POINTER, not the "class not registered" code of the missing property set, and the out-pointer
// stays null.
TEST_F(TacticalElementWithoutHostDataTest, CreationFailsWithEPointer) {
  Register({"quolcore2.so"});
  CComPtr<ITacticalElement> element;
  EXPECT_EQ(E_POINTER, platform::CreateAndRun(CLSID_TacticalElement, IID_ITacticalElement,
                                              reinterpret_cast<void**>(&element)));
  EXPECT_FALSE(element);
}

}  // namespace
}  // namespace recordstest
