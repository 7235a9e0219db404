// Marker and group elements: drawing by pixels, bounds, membership, moving, copies that own their parts, and
// the stream and XML forms (damaged input changes nothing).
#include <vector>

#include "host/carto/HostCarto.h"
#include "host/data/StreamInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "tests/host/carto/CartoTestSupport.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"

namespace cartotest {
namespace {

// Drives marker, group and legend objects through their COM interfaces and checks both the
// returned codes and the state left behind. The fixture's helpers build markers and groups, save
// them to memory streams and cut those streams short, and the tests combine them. Drawing goes
// through a 100 by 100 pixel test display whose map also spans 100 by 100 units, so one pixel is
// one map unit. Most persistence checks follow one path: save, rewind, load into a new object,
// then compare with IsEqual. A marker copies the geometry it is given, while a group shares its
// member objects, and several tests rest on that difference.
constexpr COLORREF kElementRed = RGB(255, 0, 0);
constexpr COLORREF kElementBlue = RGB(0, 0, 255);
constexpr COLORREF kElementWhite = RGB(255, 255, 255);

class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Objects are created by CLSID throughout, so the four modules are named to the shared
    // registry before each test body runs.
    testsupport::UseSharedRegistry({"hostgeometry.so", "hostdata.so", "hostdisplay.so", "hostcarto.so"});
  }

  // A marker element with a square simple marker of the colour and size (points) at (x, y).
  static CComPtr<IElement> Marker(double x, double y, COLORREF colour, double size = 10.0) {
    CComPtr<ISimpleMarkerSymbol> symbol = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
    symbol->put_Style(vexoSMSSquare);
    symbol->put_Size(size);
    symbol->put_Color(CComQIPtr<IColor>(MakeColour(colour)));
    CComPtr<IElement> element = Create<IElement>(CLSID_MarkerElement);
    // EXPECT is used here because GoogleTest's ASSERT macros work only in functions that return
    // void, and this one returns the element.
    EXPECT_EQ(S_OK, CComQIPtr<IMarkerElement>(element)->put_Symbol(symbol));
    EXPECT_EQ(S_OK, element->put_Geometry(MakePoint(x, y)));
    return element;
  }

  // Reads the element's point back through get_Geometry. A failed ASSERT returns from this helper
  // only, and the calling test goes on.
  static void PointOf(IElement* element, double* x, double* y) {
    CComPtr<IGeometry> geometry;
    ASSERT_EQ(S_OK, element->get_Geometry(&geometry));
    ASSERT_EQ(S_OK, CComQIPtr<IPoint>(geometry)->QueryCoords(x, y));
  }

  // Saves any object that has IPersistStream and hands back the stream ready for Load. TRUE asks
  // the object to clear its dirty flag.
  static CComPtr<IStream> Saved(IUnknown* object) {
    CComPtr<IStream> stream = Create<IStream>(CLSID_MemoryStream);
    EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(object)->Save(stream, TRUE));
    LARGE_INTEGER zero{};
    // Saving leaves the position at the end of the data; without this seek a Load would find
    // nothing to read.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    return stream;
  }

  static ULONG SizeOf(IStream* stream) {
    STATSTG stat{};
    // STATFLAG_NONAME leaves the name out of the result, so there is no string to free afterwards.
    stream->Stat(&stat, STATFLAG_NONAME);
    return static_cast<ULONG>(stat.cbSize.QuadPart);
  }

  // The first `length` bytes of the stream, as a new stream.
  static CComPtr<IStream> Truncated(IStream* stream, ULONG length) {
    // Reading starts at the source's current position, so the caller must rewind it first for
    // these to be the leading bytes. The call also moves that position.
    std::vector<uint8_t> bytes(length);
    ULONG read = 0;
    stream->Read(bytes.data(), length, &read);
    CComPtr<IStream> shorter = Create<IStream>(CLSID_MemoryStream);
    // Writes the count really read, so a source shorter than the asked length gives a shorter copy
    // and not one padded with zeros.
    shorter->Write(bytes.data(), read, nullptr);
    LARGE_INTEGER zero{};
    shorter->Seek(zero, STREAM_SEEK_SET, nullptr);
    return shorter;
  }

  static CComPtr<IGroupElement> Group(std::initializer_list<IElement*> members) {
    CComPtr<IGroupElement> group = Create<IGroupElement>(CLSID_GroupElement);
    // Members go in by list order, so the first one listed is element 0. Markers made inside the
    // braces live until the calling statement ends, by which time the group has taken them.
    for (IElement* member : members) EXPECT_EQ(S_OK, group->AddElement(member));
    return group;
  }
};

TEST_F(ElementTest, MarkerElementDrawsItsSymbolAtItsPointAndBoundsIt) {
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  CComPtr<IElement> element = Marker(30, 70, kElementRed, 10);
  display.Start();
  EXPECT_EQ(S_OK, element->Draw(display.Display(), nullptr));
  display.Finish();
  RECT drawn{};
  // CountOf also fills the rectangle around the red pixels, which the centre checks below use.
  EXPECT_GT(display.CountOf(kElementRed, &drawn), 50);
  EXPECT_EQ(kElementRed, display.PixelAtMap(30, 70));
  EXPECT_NEAR((drawn.left + drawn.right) / 2.0, 30, 1.5);
  // Pixel rows count downwards while map y counts upwards: y = 70 on a map 100 high lands at row
  // 100 - 70 = 30.
  EXPECT_NEAR((drawn.top + drawn.bottom) / 2.0, 30, 1.5);

  CComPtr<IEnvelope> bounds = MakeEnvelope(0, 0, 1, 1);
  ASSERT_EQ(S_OK, element->QueryBounds(display.Display(), bounds));
  double x0, y0, x1, y1;
  bounds->QueryCoords(&x0, &y0, &x1, &y1);
  double side = 0;
  // Symbol sizes are in points, so the 10 points are turned into map units before they are
  // compared with the width of the bounds. A difference of up to a fifth of the side is accepted.
  display.Transformation()->FromPoints(10, &side);
  EXPECT_NEAR(x1 - x0, side, side * 0.2);
  EXPECT_NEAR((x0 + x1) / 2, 30, 0.5);
  EXPECT_NEAR((y0 + y1) / 2, 70, 0.5);

  VARIANT_BOOL hit = VARIANT_FALSE;
  // HitTest gets no display. A spot 1 unit from the point is a hit with tolerance 2; the one
  // below, 10 units away, is not.
  EXPECT_EQ(S_OK, element->HitTest(31, 70, 2, &hit));
  EXPECT_EQ(VARIANT_TRUE, hit);
  EXPECT_EQ(S_OK, element->HitTest(40, 70, 2, &hit));
  EXPECT_EQ(VARIANT_FALSE, hit);
}

TEST_F(ElementTest, MarkerElementKeepsCopiesOfWhatItIsGiven) {
  CComPtr<IElement> element = Create<IElement>(CLSID_MarkerElement);
  CComPtr<IPoint> point = MakePoint(1, 2);
  ASSERT_EQ(S_OK, element->put_Geometry(point));
  // Moves the caller's point after it was handed over. The element must still report (1, 2), which
  // shows that it took a copy.
  point->PutCoords(5, 5);
  double x, y;
  PointOf(element, &x, &y);
  EXPECT_EQ(1, x);
  EXPECT_EQ(2, y);
  EXPECT_EQ(E_POINTER, element->put_Geometry(nullptr));
  // An envelope is a valid geometry but not one a marker can stand on. Both refused calls must
  // leave the earlier point in place.
  EXPECT_EQ(E_INVALIDARG, element->put_Geometry(CComQIPtr<IGeometry>(MakeEnvelope(0, 0, 1, 1))));
  PointOf(element, &x, &y);
  EXPECT_EQ(1, x);

  CComPtr<IMarkerSymbol> symbol = Create<IMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  symbol->put_Size(7);
  CComQIPtr<IMarkerElement> marker(element);
  ASSERT_EQ(S_OK, marker->put_Symbol(symbol));
  // Changes the caller's symbol after the put; the held one keeps size 7 and is a different
  // object.
  symbol->put_Size(30);
  CComPtr<IMarkerSymbol> held;
  ASSERT_EQ(S_OK, marker->get_Symbol(&held));
  double size = 0;
  held->get_Size(&size);
  EXPECT_EQ(7, size);
  EXPECT_FALSE(held.IsEqualObject(symbol));
  // The held symbol put back stays the held object.
  held->put_Size(9);
  // Putting back the symbol the element already holds must not copy it again, or pointers handed
  // out by get_Symbol would no longer refer to the element's symbol.
  ASSERT_EQ(S_OK, marker->put_Symbol(held));
  CComPtr<IMarkerSymbol> again;
  marker->get_Symbol(&again);
  EXPECT_TRUE(again.IsEqualObject(held));
  EXPECT_EQ(E_POINTER, marker->put_Symbol(nullptr));
}

TEST_F(ElementTest, ElementCopiesAreEqualAndIndependent) {
  CComPtr<IGroupElement> group = Group({Marker(10, 10, kElementRed), Marker(20, 20, kElementBlue)});
  CComPtr<IClone> copy;
  ASSERT_EQ(S_OK, CComQIPtr<IClone>(group)->Clone(&copy));
  // Each flag starts at the opposite of the expected answer, so a call that writes nothing fails
  // the checks.
  VARIANT_BOOL equal = VARIANT_FALSE, identical = VARIANT_TRUE;
  EXPECT_EQ(S_OK, copy->IsEqual(CComQIPtr<IClone>(group), &equal));
  EXPECT_EQ(S_OK, copy->IsIdentical(CComQIPtr<IClone>(group), &identical));
  EXPECT_EQ(VARIANT_TRUE, equal);
  EXPECT_EQ(VARIANT_FALSE, identical);

  // Moves only the copy by 5 in x. Its first marker goes from 10 to 15 while the original's stays
  // at 10, so the clone owns its members.
  ASSERT_EQ(S_OK, CComQIPtr<ITransform2D>(copy)->Move(5, 0));
  CComPtr<IElement> original;
  group->get_Element(0, &original);
  double x, y;
  PointOf(original, &x, &y);
  EXPECT_EQ(10, x);
  // Equality looks into the members: one shift in the copy is enough to make the groups differ.
  EXPECT_EQ(S_OK, copy->IsEqual(CComQIPtr<IClone>(group), &equal));
  EXPECT_EQ(VARIANT_FALSE, equal);
  CComPtr<IElement> moved;
  CComQIPtr<IGroupElement>(copy)->get_Element(0, &moved);
  PointOf(moved, &x, &y);
  EXPECT_EQ(15, x);
}

TEST_F(ElementTest, GroupElementDrawsBoundsAndMovesItsMembers) {
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  CComPtr<IElement> red = Marker(20, 20, kElementRed);
  CComPtr<IElement> blue = Marker(80, 60, kElementBlue);
  CComPtr<IGroupElement> group = Group({red, blue});
  CComQIPtr<IElement> element(group);
  display.Start();
  EXPECT_EQ(S_OK, element->Draw(display.Display(), nullptr));
  display.Finish();
  EXPECT_EQ(kElementRed, display.PixelAtMap(20, 20));
  EXPECT_EQ(kElementBlue, display.PixelAtMap(80, 60));

  CComPtr<IEnvelope> bounds = MakeEnvelope(0, 0, 1, 1);
  ASSERT_EQ(S_OK, element->QueryBounds(display.Display(), bounds));
  double x0, y0, x1, y1;
  bounds->QueryCoords(&x0, &y0, &x1, &y1);
  // The points span 20 to 80 in x and 20 to 60 in y. The bounds must reach beyond them on all four
  // sides, because the symbols have size around their points.
  EXPECT_LT(x0, 20);
  EXPECT_GT(x1, 80);
  EXPECT_LT(y0, 20);
  EXPECT_GT(y1, 60);
  CComPtr<IPolygon> outline = Create<IPolygon>(CLSID_Polygon);
  ASSERT_EQ(S_OK, element->QueryOutline(display.Display(), outline));
  LONG parts = 0;
  CComQIPtr<IGeometryCollection>(outline)->get_GeometryCount(&parts);
  // The outline holds one part for each member, not one shape around the whole group.
  EXPECT_EQ(2, parts);

  // Its geometry is the envelope of the members' points; putting one moves them together.
  CComPtr<IGeometry> extent;
  ASSERT_EQ(S_OK, element->get_Geometry(&extent));
  CComQIPtr<IEnvelope>(extent)->QueryCoords(&x0, &y0, &x1, &y1);
  EXPECT_EQ(20, x0);
  EXPECT_EQ(60, y1);
  // The old envelope runs from (20, 20) to (80, 60), which is 60 by 40, the same size as the new
  // one. The change is therefore a plain shift by (-20, -20): red goes to (0, 0) and blue to (60,
  // 40).
  ASSERT_EQ(S_OK, element->put_Geometry(CComQIPtr<IGeometry>(MakeEnvelope(0, 0, 60, 40))));
  double x, y;
  // Reads through the pointers held since before the grouping, so this also shows that the group
  // holds the added elements themselves and not copies.
  PointOf(red, &x, &y);
  EXPECT_EQ(0, x);
  EXPECT_EQ(0, y);
  PointOf(blue, &x, &y);
  EXPECT_EQ(60, x);
  EXPECT_EQ(40, y);

  VARIANT_BOOL hit = VARIANT_FALSE;
  // The group is hit where a member now stands, here blue's new place.
  element->HitTest(60, 40, 1, &hit);
  EXPECT_EQ(VARIANT_TRUE, hit);
}

TEST_F(ElementTest, GroupElementMembership) {
  CComPtr<IElement> a = Marker(0, 0, kElementRed), b = Marker(1, 1, kElementRed), c = Marker(2, 2, kElementRed);
  CComPtr<IGroupElement> group = Group({a, b});
  EXPECT_EQ(E_POINTER, group->AddElement(nullptr));
  // Deleting an element that is not a member is no error: it returns S_FALSE and removes nothing.
  EXPECT_EQ(S_FALSE, group->DeleteElement(c));
  EXPECT_EQ(S_OK, group->DeleteElement(a));
  LONG count = 0;
  group->get_ElementCount(&count);
  EXPECT_EQ(1, count);
  CComPtr<IElement> first;
  // With one member left the valid index is 0, so an index equal to the count is refused.
  EXPECT_EQ(E_INVALIDARG, group->get_Element(1, &first));
  ASSERT_EQ(S_OK, group->get_Element(0, &first));
  // After a is deleted, b moves down from index 1 to 0.
  EXPECT_TRUE(first.IsEqualObject(b));

  // An enumeration of another group replaces the members; it lists them in order.
  CComPtr<IEnumElement> elements;
  // The temporary group's pointer is released when this statement ends, so the enumeration has to
  // stay usable without the caller holding that group.
  ASSERT_EQ(S_OK, Group({c, a})->get_Elements(&elements));
  ASSERT_EQ(S_OK, group->putref_Elements(elements));
  std::vector<IElement*> listed;
  CComPtr<IEnumElement> walk;
  group->get_Elements(&walk);
  // Next hands out a counted reference, which is released before the pointer is filled again. The
  // list stores plain pointers, kept alive by the variables a and c.
  for (CComPtr<IElement> e; walk->Next(&e) == S_OK; e.Release()) listed.push_back(e);
  ASSERT_EQ(2u, listed.size());
  EXPECT_EQ(static_cast<IElement*>(c), listed[0]);
  EXPECT_EQ(static_cast<IElement*>(a), listed[1]);
  EXPECT_EQ(S_OK, group->ClearElements());
  group->get_ElementCount(&count);
  EXPECT_EQ(0, count);
}

TEST_F(ElementTest, StreamFormsRoundTripAndDamagedStreamsChangeNothing) {
  CComPtr<IGroupElement> group = Group({Marker(10, 10, kElementRed), Marker(20, 30, kElementBlue, 14)});
  CComPtr<IStream> stream = Saved(group);
  ULARGE_INTEGER max{};
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(group)->GetSizeMax(&max));
  // The reported maximum must equal the bytes written, not merely be large enough.
  EXPECT_EQ(SizeOf(stream), max.QuadPart);

  CComPtr<IGroupElement> loaded = Create<IGroupElement>(CLSID_GroupElement);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(stream));
  VARIANT_BOOL equal = VARIANT_FALSE;
  CComQIPtr<IClone>(loaded)->IsEqual(CComQIPtr<IClone>(group), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);

  // Every shorter prefix fails and leaves the receiving group as it was.
  const ULONG size = SizeOf(stream);
  // The lengths run from an empty stream through cuts near the start and in the middle to one that
  // lacks just the last byte.
  for (ULONG length : {0u, 3u, 8u, 12u, size / 2, size - 1}) {
    LARGE_INTEGER zero{};
    // The earlier Load, and then each Truncated call, moves the position, so every turn must
    // rewind.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    CComPtr<IStream> damaged = Truncated(stream, length);
    // The receiver holds one marker while the saved group has two. A count of 1 afterwards means
    // the failed load neither cleared the group nor added to it.
    CComPtr<IGroupElement> target = Group({Marker(1, 1, kElementRed)});
    EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(target)->Load(damaged))) << length;
    LONG count = 0;
    target->get_ElementCount(&count);
    EXPECT_EQ(1, count) << length;
  }
}

TEST_F(ElementTest, XmlFormsRoundTrip) {
  CComPtr<IGroupElement> group = Group({Marker(10, 10, kElementRed), Marker(20, 30, kElementBlue, 14)});
  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComBSTR xml;
  ASSERT_EQ(S_OK, serializer->SaveToString(group, nullptr, &xml));
  // A member's type name must appear in the text, so the group's contents were written too.
  EXPECT_NE(std::wstring::npos, std::wstring(xml).find(L"MarkerElement"));
  CComPtr<IUnknown> read;
  ASSERT_EQ(S_OK, serializer->LoadFromString(xml, &read));
  VARIANT_BOOL equal = VARIANT_FALSE;
  CComQIPtr<IClone>(read)->IsEqual(CComQIPtr<IClone>(group), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);

  CComPtr<IGraphicElements> list = Create<IGraphicElements>(CLSID_GraphicElements);
  list->Add(CComQIPtr<IGraphicElement>(Marker(1, 2, kElementRed)));
  // The group counts as a single entry, whatever it holds, so the list has two elements and not
  // three.
  list->Add(CComQIPtr<IGraphicElement>(group));
  CComBSTR listXml;
  ASSERT_EQ(S_OK, serializer->SaveToString(list, nullptr, &listXml));
  EXPECT_NE(std::wstring::npos, std::wstring(listXml).find(L"ArrayOfGraphicElement"));
  CComPtr<IUnknown> readList;
  ASSERT_EQ(S_OK, serializer->LoadFromString(listXml, &readList));
  LONG count = 0;
  CComQIPtr<IGraphicElements>(readList)->get_Count(&count);
  EXPECT_EQ(2, count);
}

TEST_F(ElementTest, LegendGroupsPersistAndCopyTheirClasses) {
  CComPtr<ILegendGroup> group = Create<ILegendGroup>(CLSID_LegendGroup);
  group->put_Heading(CComBSTR(L"Units"));
  CComPtr<ILegendClass> legendClass = Create<ILegendClass>(CLSID_LegendClass);
  legendClass->put_Label(CComBSTR(L"QUOL"));
  CComPtr<ISymbol> symbol = Create<ISymbol>(CLSID_SimpleMarkerSymbol);
  legendClass->putref_Symbol(symbol);
  ASSERT_EQ(S_OK, group->AddClass(legendClass));
  EXPECT_EQ(E_POINTER, group->AddClass(nullptr));
  // The group has one class, so position 5 is out of range and the insertion is refused.
  EXPECT_EQ(E_INVALIDARG, group->InsertClass(5, legendClass));

  CComPtr<IStream> stream = Saved(group);
  ULARGE_INTEGER max{};
  CComQIPtr<IPersistStream>(group)->GetSizeMax(&max);
  EXPECT_EQ(SizeOf(stream), max.QuadPart);
  CComPtr<ILegendGroup> loaded = Create<ILegendGroup>(CLSID_LegendGroup);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(stream));
  VARIANT_BOOL equal = VARIANT_FALSE;
  CComQIPtr<IClone>(loaded)->IsEqual(CComQIPtr<IClone>(group), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  CComPtr<ILegendClass> loadedClass;
  ASSERT_EQ(S_OK, loaded->get_Class(0, &loadedClass));
  CComBSTR label;
  loadedClass->get_Label(&label);
  EXPECT_EQ(std::wstring(L"QUOL"), std::wstring(label));

  // A copy holds copies of the classes and their symbols.
  CComPtr<IClone> copy;
  ASSERT_EQ(S_OK, CComQIPtr<IClone>(group)->Clone(&copy));
  CComPtr<ILegendClass> copiedClass;
  CComQIPtr<ILegendGroup>(copy)->get_Class(0, &copiedClass);
  CComPtr<ISymbol> copiedSymbol;
  copiedClass->get_Symbol(&copiedSymbol);
  // Both levels are compared by identity: a clone that copied the class but shared its symbol
  // would fail the second check.
  EXPECT_FALSE(copiedClass.IsEqualObject(legendClass));
  EXPECT_FALSE(copiedSymbol.IsEqualObject(symbol));

  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  // Cuts off the last two bytes, so most of the form can still be read before the data runs out.
  CComPtr<IStream> damaged = Truncated(stream, SizeOf(stream) - 2);
  CComPtr<ILegendGroup> target = Create<ILegendGroup>(CLSID_LegendGroup);
  EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(target)->Load(damaged)));
  // Starts at -1 so that the 0 must come from the call: the failed load added no class.
  LONG classes = -1;
  target->get_ClassCount(&classes);
  EXPECT_EQ(0, classes);
}

TEST_F(ElementTest, FeatureIdSetHoldsEachIdentifierOnce) {
  CComPtr<IFeatureIDSet> ids = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
  ids->Add(3);
  // The repeated 3 is dropped, so three calls leave two identifiers, 3 and 7.
  ids->Add(3);
  ids->Add(7);
  LONG count = 0;
  ids->get_Count(&count);
  EXPECT_EQ(2, count);
  VARIANT_BOOL exists = VARIANT_FALSE;
  ids->Exists(7, &exists);
  EXPECT_EQ(VARIANT_TRUE, exists);
  EXPECT_EQ(S_OK, ids->Remove(7));
  // A second removal finds nothing and reports S_FALSE, not an error.
  EXPECT_EQ(S_FALSE, ids->Remove(7));
  ids->Exists(7, &exists);
  EXPECT_EQ(VARIANT_FALSE, exists);
}

}  // namespace
}  // namespace cartotest
