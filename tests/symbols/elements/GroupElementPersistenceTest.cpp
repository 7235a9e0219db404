// QuolGroupElement: moving with its keys, copies that own their parts, comparison, the stream form byte by
// byte and the XML form (damaged input changes nothing).
#include <cstring>

#include "tests/symbols/elements/ElementsTestSupport.h"

namespace symboltest {
namespace {

class GroupElementPersistenceTest : public ElementsTest {
 protected:
  void SetUp() override {
    ElementsTest::SetUp();
    group = Make<IQuolGroupElement>(CLSID_QuolGroupElement);
  }
  static std::vector<uint8_t> Append(std::vector<uint8_t> bytes, const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
  }
  template <class T>
  static std::vector<uint8_t> Raw(T value) {
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
  }
  template <class I>
  CComPtr<I> Part(HRESULT (STDMETHODCALLTYPE IQuolLeaderElement::*getter)(I**)) {
    CComPtr<I> part;
    EXPECT_EQ(S_OK, (As<IQuolLeaderElement>(group.p)->*getter)(&part));
    return part;
  }
  CComPtr<IGeometryBag> Keys(bool anchors, IUnknown* of = nullptr) {
    CComPtr<IQuolDeclutterElement> declutter = As<IQuolDeclutterElement>(of ? of : group.p);
    CComPtr<IGeometryBag> bag;
    if (anchors) declutter->get_AnchorKeys(&bag);
    else declutter->get_DeclutterKeys(&bag);
    return bag;
  }
  static bool Equal(IUnknown* a, IUnknown* b) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    As<IClone>(a)->IsEqual(As<IClone>(b).p, &equal);
    return equal == VARIANT_TRUE;
  }

  CComPtr<IQuolGroupElement> group;
};

TEST_F(GroupElementPersistenceTest, NewGroupSavesItsFieldsAndObjectsInOrder) {
  CComPtr<IQuolDeclutterElement> declutter = As<IQuolDeclutterElement>(group.p);
  CComPtr<ISimpleLineSymbol> declutterLine;
  declutter->get_DeclutterLineSymbol(&declutterLine);
  CComPtr<IGroupElement> inner = Make<IGroupElement>(CLSID_GroupElement);
  std::vector<uint8_t> expected = Raw<int32_t>(9300);
  expected = Append(expected, Raw<int32_t>(0));
  expected = Append(expected, Raw<int16_t>(0));
  expected = Append(expected, SavedBytes(declutterLine));
  expected = Append(expected, Raw<int32_t>(0));
  expected = Append(expected, Raw<int32_t>(2));
  expected = Append(expected, Raw<int16_t>(-1));
  expected = Append(expected, SavedBytes(Part(&IQuolLeaderElement::get_LineSymbol)));
  expected = Append(expected, SavedBytes(Part(&IQuolLeaderElement::get_Anchor)));
  expected = Append(expected, SavedBytes(Part(&IQuolLeaderElement::get_AnchorSymbol)));
  expected = Append(expected, SavedBytes(Part(&IQuolLeaderElement::get_Base)));
  expected = Append(expected, SavedBytes(inner));
  expected = Append(expected, SavedBytes(Keys(true)));
  expected = Append(expected, SavedBytes(Keys(false)));
  const std::vector<uint8_t> saved = SavedBytes(group);
  EXPECT_EQ(expected, saved);
  EXPECT_EQ(saved.size(), SizeMaxOf(group));

  CComPtr<IQuolGroupElement> loaded = Make<IQuolGroupElement>(CLSID_QuolGroupElement);
  ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(saved)));
  EXPECT_TRUE(Equal(loaded, group));
}

TEST_F(GroupElementPersistenceTest, StreamRoundTripWithMembersAndDamagedStreams) {
  CComPtr<IGroupElement> members = As<IGroupElement>(group.p);
  CComPtr<IElement> a = QuolMarker(0, 0), b = QuolMarker(20, 0);
  members->AddElement(a);
  members->AddElement(b);
  group->put_DeclutterOption(quolDeclutterManual);
  As<IQuolDeclutterElement>(group.p)->DeclutterElement(a, As<IGeometry>(NewPoint(5, 5).p));
  group->put_EnableDeclutter(VARIANT_TRUE);
  As<IQuolLeaderElement>(group.p)->put_LeaderQuadrant(quolQuadrantLL);
  const std::vector<uint8_t> saved = SavedBytes(group);
  EXPECT_EQ(saved.size(), SizeMaxOf(group));
  CComPtr<IQuolGroupElement> loaded = Make<IQuolGroupElement>(CLSID_QuolGroupElement);
  ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(saved)));
  EXPECT_TRUE(Equal(loaded, group));
  LONG count = 0;
  As<IGroupElement>(loaded.p)->get_ElementCount(&count);
  EXPECT_EQ(2, count);

  // A stream cut anywhere fails and leaves the receiver as it was.
  for (size_t length : {size_t(2), size_t(9), saved.size() / 3, saved.size() / 2, saved.size() - 1}) {
    CComPtr<IQuolGroupElement> target = Make<IQuolGroupElement>(CLSID_QuolGroupElement);
    As<IQuolLeaderElement>(target.p)->put_LeaderQuadrant(quolQuadrantUL);
    const std::vector<uint8_t> before = SavedBytes(target);
    EXPECT_TRUE(FAILED(As<IPersistStream>(target.p)->Load(StreamOf({saved.begin(), saved.begin() + length}))));
    EXPECT_EQ(before, SavedBytes(target)) << length;
  }
}

TEST_F(GroupElementPersistenceTest, MovingMovesMembersKeysAnchorAndBaseOnce) {
  CComPtr<IGroupElement> members = As<IGroupElement>(group.p);
  CComPtr<IElement> unit = QuolMarker(1, 2);
  members->AddElement(unit);
  group->put_DeclutterOption(quolDeclutterManual);
  As<IQuolDeclutterElement>(group.p)->DeclutterElement(unit, As<IGeometry>(NewPoint(5, 5).p));
  group->put_EnableDeclutter(VARIANT_TRUE);
  As<IQuolLeaderElement>(group.p)->put_Anchor(NewPoint(0, 0));
  As<IQuolLeaderElement>(group.p)->put_Base(NewPoint(3, 3));
  SavedBytes(group, TRUE);
  ASSERT_EQ(S_OK, As<ITransform2D>(group.p)->Move(10, 0));
  EXPECT_EQ(S_FALSE, As<IPersistStream>(group.p)->IsDirty());
  EXPECT_EQ(std::make_pair(15.0, 5.0), ElementXY(unit));
  CComPtr<IGeometry> anchor;
  As<IQuolDeclutterElement>(group.p)->LocateElementAnchor(unit, &anchor);
  EXPECT_EQ(std::make_pair(11.0, 2.0), XY(anchor));
  CComPtr<IGeometry> declutterKey;
  As<IGeometryCollection>(Keys(false).p)->get_Geometry(0, &declutterKey);
  CComPtr<IGeometry> keyPoint;
  As<IGeometryKey>(declutterKey.p)->get_Geometry(&keyPoint);
  EXPECT_EQ(std::make_pair(15.0, 5.0), XY(keyPoint));
  EXPECT_EQ(std::make_pair(10.0, 0.0), XY(Part(&IQuolLeaderElement::get_Anchor)));
  EXPECT_EQ(std::make_pair(13.0, 3.0), XY(Part(&IQuolLeaderElement::get_Base)));
  // Switching declutter off and on again finds the moved locations.
  group->put_EnableDeclutter(VARIANT_FALSE);
  EXPECT_EQ(std::make_pair(11.0, 2.0), ElementXY(unit));
}

TEST_F(GroupElementPersistenceTest, CopiesAreEqualAndOwnEverything) {
  CComPtr<IGroupElement> members = As<IGroupElement>(group.p);
  members->AddElement(QuolMarker(1, 1));
  group->put_DeclutterOption(quolDeclutterLeader);
  As<IQuolLeaderElement>(group.p)->put_Anchor(NewPoint(4, 4));
  CComPtr<IClone> copy;
  ASSERT_EQ(S_OK, As<IClone>(group.p)->Clone(&copy));
  EXPECT_TRUE(Equal(copy, group));
  VARIANT_BOOL identical = VARIANT_TRUE;
  copy->IsIdentical(As<IClone>(group.p), &identical);
  EXPECT_EQ(VARIANT_FALSE, identical);

  // Members added to the copy, and the copy moved, leave the source as it was.
  As<IGroupElement>(copy.p)->AddElement(QuolMarker(9, 9));
  As<ITransform2D>(copy.p)->Move(100, 0);
  LONG keys = 0;
  As<IGeometryCollection>(Keys(true).p)->get_GeometryCount(&keys);
  EXPECT_EQ(1, keys);
  EXPECT_EQ(std::make_pair(4.0, 4.0), XY(Part(&IQuolLeaderElement::get_Anchor)));
  CComPtr<IElement> original;
  members->get_Element(0, &original);
  EXPECT_EQ(std::make_pair(1.0, 1.0), ElementXY(original));
  EXPECT_FALSE(Equal(copy, group));
  EXPECT_EQ(E_INVALIDARG, As<IClone>(group.p)->Assign(As<IClone>(Make<IGeometryKey>(CLSID_GeometryKey).p)));
}

TEST_F(GroupElementPersistenceTest, XmlForm) {
  const std::wstring fresh(XmlOf(group));
  EXPECT_NE(std::wstring::npos, fresh.find(L"QuolGroupElement"));
  EXPECT_NE(std::wstring::npos, fresh.find(L"None"));
  EXPECT_NE(std::wstring::npos, fresh.find(L"<GroupElement"));
  EXPECT_EQ(std::wstring::npos, fresh.find(L"AnchorKeys"));
  EXPECT_EQ(std::wstring::npos, fresh.find(L"StackQuadrant"));

  group->put_DeclutterOption(quolDeclutterLeader);
  As<IQuolLeaderElement>(group.p)->put_LeaderQuadrant(quolQuadrantUL);
  As<IQuolLeaderElement>(group.p)->put_LeaderVisible(VARIANT_FALSE);
  As<IGroupElement>(group.p)->AddElement(QuolMarker(3, 3));
  const CComBSTR xml = XmlOf(group);
  EXPECT_NE(std::wstring::npos, std::wstring(xml).find(L"UppertLeft"));
  EXPECT_NE(std::wstring::npos, std::wstring(xml).find(L"AnchorKeys"));
  CComPtr<IUnknown> read = FromXml(xml);
  ASSERT_TRUE(read);
  EXPECT_TRUE(Equal(read, group));
}

TEST_F(GroupElementPersistenceTest, XmlTextsAndOptionalElements) {
  // Lower-case option text reads as none; without a leader quadrant "Visible" is not read.
  CComBSTR xml = XmlOf(group);
  std::wstring text(xml);
  text.replace(text.find(L">None<"), 6, L">stack<");
  text.replace(text.find(L"<EnableDeclutter"), 0, L"<Visible>false</Visible>");
  CComPtr<IUnknown> read = FromXml(CComBSTR(text.c_str()));
  ASSERT_TRUE(read);
  quolDeclutterOptionEnum option = quolDeclutterStack;
  As<IQuolGroupElement>(read.p)->get_DeclutterOption(&option);
  EXPECT_EQ(quolDeclutterNone, option);
  VARIANT_BOOL visible = VARIANT_FALSE;
  quolQuadrantEnum quadrant = quolQuadrantLL;
  As<IQuolLeaderElement>(read.p)->get_LeaderVisible(&visible);
  As<IQuolLeaderElement>(read.p)->get_LeaderQuadrant(&quadrant);
  EXPECT_EQ(VARIANT_TRUE, visible);
  EXPECT_EQ(quolQuadrantUR, quadrant);

  // Elements in another order read the same.
  group->put_DeclutterOption(quolDeclutterStack);
  As<IQuolStackElement>(group.p)->put_StackQuadrant(quolQuadrantLL);
  std::wstring stack(XmlOf(group));
  const size_t start = stack.find(L"<StackQuadrant");
  const size_t end = stack.find(L"</StackQuadrant>") + 16;
  const std::wstring element = stack.substr(start, end - start);
  stack.erase(start, end - start);
  stack.insert(stack.find(L"<DeclutterOption"), element);
  CComPtr<IUnknown> reordered = FromXml(CComBSTR(stack.c_str()));
  ASSERT_TRUE(reordered);
  EXPECT_TRUE(Equal(reordered, group));

  // An anchor that is no point is refused and changes nothing.
  group->put_DeclutterOption(quolDeclutterLeader);
  std::wstring wrong(XmlOf(group));
  const size_t anchorAt = wrong.find(L"<LeaderAnchorPoint");
  const size_t typeAt = wrong.find(L"Point\"", anchorAt);
  ASSERT_NE(std::wstring::npos, typeAt);
  wrong.replace(typeAt, 5, L"Polyline");
  CComPtr<IXMLSerializer> serializer = Make<IXMLSerializer>(CLSID_XMLSerializer);
  CComPtr<IUnknown> none;
  EXPECT_TRUE(FAILED(serializer->LoadFromString(CComBSTR(wrong.c_str()), &none)));
}

}  // namespace
}  // namespace symboltest
