/*
 * Tests the force element through its COM interfaces: its attributes, object number, change events
 * and XML form. The first fixture creates elements, connects event sinks and reads values back;
 * the second derives from it and adds saving to XML and listing the child elements written.
 * Setters are checked by counting events, so the expected numbers in a test build on the calls
 * before them. Loading is checked twice, into a fresh element and, through a substitute class
 * factory, into an existing one whose earlier state and sinks can be observed.
 */
#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ConnectionPoints.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/records/RecordsTestSupport.h"
#include "tests/core/style/CoreObjectTest.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace {

using recordstest::CountingSink;

class ForceElementTest : public coreobjects::CoreObjectTest {
 protected:
  CComPtr<IForceElement> NewElement() { return Create<IForceElement>(CLSID_ForceElement); }
  static CComPtr<IConnectionPoint> EventPoint(IForceElement* element) {
    CComQIPtr<IConnectionPointContainer> container(element);
    CComPtr<IConnectionPoint> point;
    EXPECT_TRUE(container);
    if (container) {
      EXPECT_EQ(S_OK, container->FindConnectionPoint(DIID_IForceElementEvents, &point));
    }
    return point;
  }
  // Returns the cookie that Unadvise needs to end the connection.
  static DWORD Advise(IForceElement* element, IUnknown* sink) {
    DWORD cookie = 0;
    EXPECT_EQ(S_OK, EventPoint(element)->Advise(sink, &cookie));
    return cookie;
  }
  CComPtr<IPoint> NewPoint(double x, double y) {
    CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    return point;
  }
  static std::wstring Message(IForceElement* element) {
    CComBSTR text;
    EXPECT_EQ(S_OK, element->get_MessageString(&text));
    // An element without an identifier must give an empty string, not a null one, so the pointer
    // is checked before the text is read.
    EXPECT_TRUE(text.m_str);
    return std::wstring(text.View());
  }
  // Takes IUnknown and queries for IForceElement, so it does not serve tactical elements, whose
  // number is read directly in the test that needs it.
  static LONG Oid(IUnknown* element) {
    LONG oid = 0;
    EXPECT_EQ(S_OK, CComQIPtr<IForceElement>(element)->get_OID(&oid));
    return oid;
  }
};

TEST_F(ForceElementTest, NewElementHasSeventeenEmptyAttributesAndNoIdentifierOrLocation) {
  CComPtr<IForceElement> element = NewElement();
  ASSERT_TRUE(element);
  EXPECT_EQ(L"", Message(element));
  CComPtr<IPoint> shape;
  EXPECT_EQ(S_OK, element->get_Shape(&shape));
  EXPECT_FALSE(shape);

  CComPtr<IPropertySet> properties;
  ASSERT_EQ(S_OK, element->get_PropertySet(&properties));
  ASSERT_TRUE(properties);
  CComVariant names;
  CComVariant values;
  ASSERT_EQ(S_OK, properties->GetAllProperties(&names, &values));
  // Starts at -1 so that a failed call cannot look like a valid bound. The bound is inclusive: 16
  // means seventeen entries counted from 0.
  LONG upper = -1;
  SafeArrayGetUBound(names.parray, 1, &upper);
  ASSERT_EQ(16, upper);
  BSTR* nameData = nullptr;
  VARIANT* valueData = nullptr;
  // Access locks the arrays; the data pointers are valid only until the matching unaccess calls
  // below.
  SafeArrayAccessData(names.parray, reinterpret_cast<void**>(&nameData));
  SafeArrayAccessData(values.parray, reinterpret_cast<void**>(&valueData));
  // The property names of the library's string table: resources 49 to 61, 103 to 105, then 82.
  const wchar_t* expected[] = {L"Info",       L"EType",     L"Parent",    L"SComment", L"Strength", L"Location",
                               L"EvalRating", L"Name",      L"Speed",     L"DTG",      L"Quantity", L"Alt_Depth",
                               L"HQ",         L"Effective", L"Signature", L"IFFSIF",   L"Direction"};
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(expected[i], nameData[i]);
    // The first sixteen attributes start as empty strings; the last one, Direction, starts without
    // a value at all.
    if (i < 16) {
      EXPECT_EQ(VT_BSTR, valueData[i].vt);
      EXPECT_EQ(0u, SysStringLen(valueData[i].bstrVal));
    } else {
      EXPECT_EQ(VT_EMPTY, valueData[i].vt);
    }
  }
  SafeArrayUnaccessData(names.parray);
  SafeArrayUnaccessData(values.parray);
}

TEST_F(ForceElementTest, ObjectNumbersCountOnAcrossForceAndTacticalElements) {
  CComPtr<IForceElement> first = NewElement();
  CComPtr<ITacticalElement> tactical = Create<ITacticalElement>(CLSID_TacticalElement);
  CComPtr<IForceElement> second = NewElement();
  LONG tacticalOid = 0;
  tactical->get_OID(&tacticalOid);
  // Only a lower limit is checked for the first number, as elements created earlier in the process
  // may have used some. The next two must follow directly, for instance 5, 6 and 7, so no other
  // element may be created between them.
  EXPECT_GE(Oid(first), 1);
  EXPECT_EQ(Oid(first) + 1, tacticalOid);
  EXPECT_EQ(tacticalOid + 1, Oid(second));
  EXPECT_EQ(E_POINTER, first->get_OID(nullptr));
}

TEST_F(ForceElementTest, IdentifierIsStoredUpperCaseAndFiresOnceToEachSink) {
  CComPtr<IForceElement> element = NewElement();
  CountingSink first(DIID_IForceElementEvents);
  CountingSink second(DIID_IForceElementEvents);
  Advise(element, &first);
  Advise(element, &second);
  ASSERT_EQ(S_OK, element->put_MessageString(CComBSTR(L"sfgpuci----d---")));
  EXPECT_EQ(L"SFGPUCI----D---", Message(element));
  EXPECT_EQ(1, first.calls);
  EXPECT_EQ(1, second.calls);
  EXPECT_EQ(0, first.malformedCalls);

  // Null is accepted and read back as an empty string, and it fires like any other value, which
  // brings the count to 2.
  ASSERT_EQ(S_OK, element->put_MessageString(nullptr));
  EXPECT_EQ(L"", Message(element));
  EXPECT_EQ(2, first.calls);
  EXPECT_EQ(E_POINTER, element->get_MessageString(nullptr));
}

TEST_F(ForceElementTest, EverySetterFiresAlsoWhenTheValueDoesNotChange) {
  CComPtr<IForceElement> element = NewElement();
  CountingSink sink(DIID_IForceElementEvents);
  DWORD cookie = Advise(element, &sink);
  CComPtr<IPoint> point = NewPoint(3, 4);
  CComPtr<IPropertySet> properties = Create<IPropertySet>(CLSID_PropertySet);

  // AddRef returns the count after adding, so one is subtracted, and the Release that follows
  // restores the count. With one holder, AddRef gives 2 and `before` becomes 1.
  ULONG before = point.p->AddRef() - 1;
  point.p->Release();
  ASSERT_EQ(S_OK, element->putref_Shape(point));
  ASSERT_EQ(S_OK, element->putref_Shape(point));
  ULONG after = point.p->AddRef() - 1;
  point.p->Release();
  EXPECT_EQ(before + 1, after);  // one reference however often it is set
  EXPECT_EQ(2, sink.calls);

  element->putref_PropertySet(properties);
  element->putref_PropertySet(properties);
  element->put_MessageString(CComBSTR(L"SHGP"));
  element->put_MessageString(CComBSTR(L"SHGP"));
  // Two events from the location, two from the property set and two from the identifier.
  EXPECT_EQ(6, sink.calls);

  CComPtr<IPoint> shape;
  element->get_Shape(&shape);
  EXPECT_EQ(point.p, shape.p);
  CComPtr<IPropertySet> set;
  element->get_PropertySet(&set);
  EXPECT_EQ(properties.p, set.p);
  // These two getters accept a null pointer, unlike get_OID and get_MessageString, which answer
  // E_POINTER.
  EXPECT_EQ(S_OK, element->get_Shape(nullptr));
  EXPECT_EQ(S_OK, element->get_PropertySet(nullptr));

  // Null is stored as it is, and fires too.
  element->putref_Shape(nullptr);
  element->putref_PropertySet(nullptr);
  EXPECT_EQ(8, sink.calls);
  // Releases the point read earlier; the getter would otherwise overwrite a pointer that still
  // holds a reference.
  shape = nullptr;
  element->get_Shape(&shape);
  EXPECT_FALSE(shape);

  ASSERT_EQ(S_OK, EventPoint(element)->Unadvise(cookie));
  // The setter still succeeds after the sink is disconnected, and the count stays at 8.
  EXPECT_EQ(S_OK, element->put_MessageString(CComBSTR(L"SFGP")));
  EXPECT_EQ(8, sink.calls);
}

TEST_F(ForceElementTest, NamesItsClassAndReportsErrorsForItsOwnInterface) {
  CComPtr<IForceElement> element = NewElement();
  recordstest::ExpectClassIdentity(element, CLSID_ForceElement, L"vexoMarvenn.ForceElement", IID_IForceElement,
                                   IID_IXMLSerialize);
}

// Adds the XML side; the helpers of the base fixture are used as they are.
class ForceElementXmlTest : public ForceElementTest {
 protected:
  // The names of the child elements of the document's root.
  std::vector<std::wstring> ChildNames(BSTR xml) {
    CComPtr<IXMLStream> stream = Create<IXMLStream>(CLSID_XMLStream);
    stream->LoadFromString(xml);
    CComPtr<IXMLReader> reader = Create<IXMLReader>(CLSID_XMLReader);
    // The stream object is filled through IXMLStream and read through its IStream interface.
    EXPECT_EQ(S_OK, reader->ReadFrom(CComQIPtr<IStream>(stream)));
    std::vector<std::wstring> names;
    // Opening the root already stands on its first child, so the loop reads a name before it moves
    // on. A root that cannot be opened gives an empty list.
    if (reader->OpenElement() != S_OK) return names;
    do {
      CComBSTR name;
      reader->get_LocalName(&name);
      names.emplace_back(name.View());
    } while (reader->NextElement() == S_OK);
    return names;
  }
  CComBSTR Save(IUnknown* object) {
    CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
    CComBSTR xml;
    EXPECT_EQ(S_OK, serializer->SaveToString(object, nullptr, &xml));
    return xml;
  }
};

TEST_F(ForceElementXmlTest, ElementWithoutAttributesOrLocationWritesIdentifierAndNumberOnly) {
  CComPtr<IForceElement> element = NewElement();
  element->put_MessageString(CComBSTR(L"SFGPUCI----D---"));
  // A new element has a set of attributes, so it must be removed for the PropertySet child to be
  // left out.
  element->putref_PropertySet(nullptr);
  CComBSTR xml = Save(element);
  EXPECT_EQ((std::vector<std::wstring>{L"Message", L"ObjectID"}), ChildNames(xml));
  // The search leaves out the namespace prefix and pins only the type name at the end of the
  // attribute.
  EXPECT_NE(std::wstring::npos, std::wstring(xml.View()).find(L":ForceElement\""));
}

TEST_F(ForceElementXmlTest, RoundTripKeepsIdentifierNumberAttributesAndLocation) {
  CComPtr<IForceElement> element = NewElement();
  element->put_MessageString(CComBSTR(L"SHGPUCA----E---"));
  element->putref_Shape(NewPoint(12.5, -7.25));
  CComPtr<IPropertySet> properties;
  element->get_PropertySet(&properties);
  // The getter hands out the element's own set, so this changes the element without a setter call.
  properties->SetProperty(CComBSTR(L"Name"), CComVariant(L"2 COY"));
  CComBSTR xml = Save(element);
  // The vectors are compared in order, so the sequence of the children is tested along with their
  // names.
  EXPECT_EQ((std::vector<std::wstring>{L"Message", L"ObjectID", L"PropertySet", L"PointGeometry"}), ChildNames(xml));

  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComPtr<IUnknown> loaded;
  ASSERT_EQ(S_OK, serializer->LoadFromString(xml, &loaded));
  CComQIPtr<IForceElement> copy(loaded);
  ASSERT_TRUE(copy);
  EXPECT_NE(element.p, copy.p);
  EXPECT_EQ(L"SHGPUCA----E---", Message(copy));
  EXPECT_EQ(Oid(element), Oid(copy));  // the number of the XML replaces the new element's own
  CComPtr<IPoint> location;
  copy->get_Shape(&location);
  ASSERT_TRUE(location);
  double x = 0;
  double y = 0;
  location->QueryCoords(&x, &y);
  EXPECT_DOUBLE_EQ(12.5, x);
  EXPECT_DOUBLE_EQ(-7.25, y);
  CComPtr<IPropertySet> copiedProperties;
  copy->get_PropertySet(&copiedProperties);
  ASSERT_TRUE(copiedProperties);
  LONG count = 0;
  copiedProperties->get_Count(&count);
  // Still seventeen, because "Name" was among the attributes from the start and was overwritten,
  // not added.
  EXPECT_EQ(17, count);
  CComVariant name;
  copiedProperties->GetProperty(CComBSTR(L"Name"), &name);
  EXPECT_EQ(CComVariant(L"2 COY"), name);
}

// A force element cannot compare itself: a property set holding one equals its copy read from XML by the
// document the element writes, and not once the copy's element differs.
TEST_F(ForceElementXmlTest, ASetHoldingAnElementEqualsItsCopyReadFromXml) {
  CComPtr<IForceElement> element = NewElement();
  element->put_MessageString(CComBSTR(L"SHGPUCA----E---"));
  element->putref_Shape(NewPoint(12.5, -7.25));
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  // The cast makes the variant hold an object reference, which is why the loaded value is expected
  // as VT_UNKNOWN.
  set->SetProperty(CComBSTR(L"Unit"), CComVariant(static_cast<IUnknown*>(element)));
  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComPtr<IUnknown> loaded;
  ASSERT_EQ(S_OK, serializer->LoadFromString(Save(set), &loaded));
  // Asks anew at each call, so it sees later changes to the copy. A comparison that fails counts
  // as unequal.
  auto equal = [&] {
    VARIANT_BOOL same = VARIANT_FALSE;
    return SUCCEEDED(CComQIPtr<IClone>(set)->IsEqual(CComQIPtr<IClone>(loaded), &same)) && same == VARIANT_TRUE;
  };
  EXPECT_TRUE(equal());
  CComVariant unit;
  ASSERT_EQ(S_OK, CComQIPtr<IPropertySet>(loaded)->GetProperty(CComBSTR(L"Unit"), &unit));
  ASSERT_EQ(VT_UNKNOWN, unit.vt);
  // Were both sets to hold the same element, the equality above would prove nothing about its
  // contents.
  EXPECT_FALSE(platform::IsSameObject(unit.punkVal, element));
  // Changes only the second letter, H to F, and only in the copy, so the sets must now differ.
  CComQIPtr<IForceElement>(unit.punkVal)->put_MessageString(CComBSTR(L"SFGPUCA----E---"));
  EXPECT_FALSE(equal());
}

// Hands out one existing object for every creation of its class, so that the serializer loads into it.
class ExistingObjectFactory final : public IClassFactory {
 public:
  explicit ExistingObjectFactory(IUnknown* object) : m_object(object) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  // The query adds the caller's reference to the existing object; no new object is made, however
  // often this is called.
  STDMETHOD(CreateInstance)(IUnknown*, REFIID iid, void** object) override {
    return m_object->QueryInterface(iid, object);
  }
  STDMETHOD(LockServer)(BOOL) override { return S_OK; }

 private:
  // Holds a reference, so the object lives at least as long as the factory.
  CComPtr<IUnknown> m_object;
};

TEST_F(ForceElementXmlTest, LoadTakesTheIdentifierAsWrittenAndFiresNothing) {
  CComPtr<IForceElement> element = NewElement();
  // Gives the element a location, so that finding none after the load shows it was cleared. This
  // comes before the sink is connected and is not counted.
  element->putref_Shape(NewPoint(1, 1));
  const LONG ownNumber = Oid(element);
  CountingSink sink(DIID_IForceElementEvents);
  Advise(element, &sink);

  ExistingObjectFactory factory(element);
  DWORD registration = 0;
  // While this registration stands, creating the class through COM in this process reaches the
  // factory, so the serializer fills the element prepared above.
  ASSERT_EQ(S_OK, CoRegisterClassObject(CLSID_ForceElement, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &registration));
  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComPtr<IUnknown> loaded;
  HRESULT hr = serializer->LoadFromString(
      CComBSTR(L"<FE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:t=\"urn:vexo:schemas:9.2\" "
               L"xsi:type=\"t:ForceElement\"><Message>sfgpuci----d---</Message></FE>"),
      &loaded);
  // Revoked before the result is asserted: a failed ASSERT leaves the test at once, and the
  // registration would outlive the factory on the stack.
  CoRevokeClassObject(registration);
  ASSERT_EQ(S_OK, hr);
  EXPECT_TRUE(platform::IsSameObject(element, loaded));
  // The lower case survives, whereas put_MessageString would have stored capitals.
  EXPECT_EQ(L"sfgpuci----d---", Message(element));
  // The XML has no ObjectID, so the element keeps its number; the absent location and attributes,
  // in contrast, are read as null.
  EXPECT_EQ(ownNumber, Oid(element));
  CComPtr<IPoint> shape;
  element->get_Shape(&shape);
  EXPECT_FALSE(shape);
  CComPtr<IPropertySet> properties;
  element->get_PropertySet(&properties);
  EXPECT_FALSE(properties);
  // Loading replaces the values without the events that the setters fire.
  EXPECT_EQ(0, sink.calls);
}

TEST_F(ForceElementXmlTest, NullContextIsRefused) {
  CComQIPtr<IXMLSerialize> element(NewElement());
  ASSERT_TRUE(element);
  EXPECT_EQ(E_POINTER, element->Serialize(nullptr));
  EXPECT_EQ(E_POINTER, element->Deserialize(nullptr));
}

}  // namespace
