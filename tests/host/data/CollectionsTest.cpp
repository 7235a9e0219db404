/*
 * Exercises the host library's identifier, array and set objects through their COM interfaces. The
 * fixture inherits registration of the library from DataTest and adds helpers that build an
 * identifier, compare two of them and register a ProgID. The list tests check order, nulls,
 * duplicates, bounds and cursor behaviour by object pointer. The persistence test sends each list
 * through a memory stream and then compares by value, because loading makes new objects. Error
 * text is taken from the thread after a failing call, and taking it also clears it.
 */
#include "platform/Registry.h"
#include "tests/host/data/DataTestSupport.h"

namespace datatest {
namespace {

class CollectionsTest : public DataTest {
 protected:
  // Wraps the text in a string variant; put_Value accepts either a braced class identifier or a
  // ProgID. A refused value fails the test here, so cases that expect refusal call put_Value
  // directly.
  CComPtr<IUID> NewUid(const wchar_t* value) {
    CComPtr<IUID> uid = Create<IUID>(CLSID_UID);
    EXPECT_EQ(S_OK, uid->put_Value(CComVariant(value)));
    return uid;
  }
  // Starts from 0, which is VARIANT_FALSE, so a Compare that leaves the result unwritten reads as
  // different.
  bool Same(IUID* a, IUID* b) {
    VARIANT_BOOL equal = 0;
    EXPECT_EQ(S_OK, a->Compare(b, &equal));
    return equal == VARIANT_TRUE;
  }
  // Registers a ProgID for a class in the private registry.
  void RegisterProgId(const wchar_t* progId, const wchar_t* clsidText) {
    // The class text becomes the unnamed value of the key "<progId>\CLSID". A failed assertion
    // returns from this helper only, and the calling test goes on.
    HKEY key = nullptr;
    std::wstring path = std::wstring(progId) + L"\\CLSID";
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    // REG_SZ data is sized in bytes and includes the terminator: a braced identifier of 38
    // characters is stored as 39 * sizeof(wchar_t) bytes.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsidText),
                   static_cast<DWORD>((wcslen(clsidText) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
};

// Returns borrowed pointers: each local reference is released at the end of its pass, so the
// results are good only while the array or the test still holds the objects. They serve for
// identity comparison.
std::vector<IUnknown*> Elements(IArray* array) {
  LONG count = 0;
  array->get_Count(&count);
  std::vector<IUnknown*> elements;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    EXPECT_EQ(S_OK, array->get_Element(i, &element));
    elements.push_back(element);
  }
  return elements;
}

TEST_F(CollectionsTest, ArrayKeepsOrderNullsAndDuplicatesAndRefusesBadIndices) {
  CComPtr<IArray> array = Create<IArray>(CLSID_Array);
  CComPtr<IUnknown> a = Create<IUnknown>(CLSID_UID), b = Create<IUnknown>(CLSID_UID);
  array->Add(a);
  array->Add(nullptr);
  array->Add(a);
  // The list is a, null, a here. Inserting b at 1 gives a, b, null, a; the count is then 4, so
  // index 4 is still a legal place to insert.
  ASSERT_EQ(S_OK, array->Insert(1, b));
  ASSERT_EQ(S_OK, array->Insert(4, b));  // at the count: appended
  EXPECT_EQ((std::vector<IUnknown*>{a, b, nullptr, a, b}), Elements(array));
  ASSERT_EQ(S_OK, array->Remove(0));
  EXPECT_EQ((std::vector<IUnknown*>{b, nullptr, a, b}), Elements(array));

  CComPtr<IUnknown> element;
  // Four elements remain, so reading and removing take 0 to 3, while inserting also takes 4. The
  // final size check shows that none of the refused calls changed the list.
  EXPECT_EQ(E_INVALIDARG, array->get_Element(4, &element));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"index 4"));
  EXPECT_EQ(E_INVALIDARG, array->get_Element(-1, &element));
  EXPECT_EQ(E_INVALIDARG, array->Insert(6, a));
  EXPECT_EQ(E_INVALIDARG, array->Remove(4));
  EXPECT_EQ(4u, Elements(array).size());
}

TEST_F(CollectionsTest, SetHasOneCursorForAllUsersAndKeepsAdditionOrder) {
  CComPtr<ISet> set = Create<ISet>(CLSID_Set);
  CComPtr<IUnknown> a = Create<IUnknown>(CLSID_UID), b = Create<IUnknown>(CLSID_UID);
  set->Add(b);
  set->Add(nullptr);
  set->Add(a);
  // Membership goes by COM identity and not by pointer value, so b reached as IUID is not added
  // again.
  set->Add(CComQIPtr<IUID>(b));  // the same object through another interface
  set->Add(nullptr);
  LONG count = 0;
  set->get_Count(&count);
  // Five additions leave four members: b, null, a, null. The repeated object is dropped, but a
  // repeated null is kept.
  EXPECT_EQ(4, count);

  // Both variables point at one object, so Next through either moves the same cursor: set gets b,
  // other gets null, set gets a, other gets the second null.
  CComPtr<ISet> other = set;  // a second user of the same set
  set->Reset();
  CComPtr<IUnknown> member;
  ASSERT_EQ(S_OK, set->Next(&member));
  EXPECT_EQ(b.p, member.p);
  ASSERT_EQ(S_OK, other->Next(&member));
  EXPECT_EQ(nullptr, member.p);
  ASSERT_EQ(S_OK, set->Next(&member));
  EXPECT_EQ(a.p, member.p);
  ASSERT_EQ(S_OK, other->Next(&member));
  // S_FALSE marks the end. The pointer alone cannot tell it, since a null member also gives a null
  // pointer, but with S_OK.
  EXPECT_EQ(S_FALSE, set->Next(&member));
  EXPECT_EQ(nullptr, member.p);

  VARIANT_BOOL found = 0;
  set->Find(a, &found);
  EXPECT_EQ(VARIANT_TRUE, found);
  EXPECT_EQ(S_OK, set->Remove(a));
  // Removing something that is not a member is no error; it answers S_FALSE.
  EXPECT_EQ(S_FALSE, set->Remove(a));
  set->Find(a, &found);
  EXPECT_EQ(VARIANT_FALSE, found);
}

TEST_F(CollectionsTest, ArrayAndSetSaveTheirObjects) {
  for (const CLSID* clsid : {&CLSID_Array, &CLSID_Set}) {
    CComPtr<IPersistStream> list = Create<IPersistStream>(*clsid);
    CComPtr<IUID> uid = NewUid(L"{D48F1225-05DF-4B1E-84D4-B7B7BF78CDEA}");
    if (*clsid == CLSID_Array) {
      CComQIPtr<IArray>(list)->Add(uid);
      CComQIPtr<IArray>(list)->Add(nullptr);
    } else {
      CComQIPtr<ISet>(list)->Add(uid);
      CComQIPtr<ISet>(list)->Add(nullptr);
    }
    CComPtr<IStream> stream = NewMemoryStream();
    ASSERT_EQ(S_OK, list->Save(stream, TRUE));
    ULARGE_INTEGER size{};
    list->GetSizeMax(&size);
    // GetSizeMax has to be the exact number of bytes Save wrote, not just an upper limit.
    EXPECT_EQ(StreamBytes(stream).size(), size.QuadPart);
    Rewind(stream);
    CComPtr<IPersistStream> loaded = Create<IPersistStream>(*clsid);
    ASSERT_EQ(S_OK, loaded->Load(stream));
    CComPtr<IUnknown> first, second;
    if (*clsid == CLSID_Array) {
      CComQIPtr<IArray>(loaded)->get_Element(0, &first);
      CComQIPtr<IArray>(loaded)->get_Element(1, &second);
    } else {
      // No Reset comes before this, so a newly loaded set must have its cursor at the first
      // member.
      CComQIPtr<ISet>(loaded)->Next(&first);
      // S_OK is what proves that the null was saved as a member; at the end of the set the result
      // would be S_FALSE with the same null pointer.
      EXPECT_EQ(S_OK, CComQIPtr<ISet>(loaded)->Next(&second));
    }
    CComQIPtr<IUID> copy(first);
    ASSERT_TRUE(copy);
    // The loaded identifier is a different object with an equal value, hence the two separate
    // checks.
    EXPECT_FALSE(platform::IsSameObject(copy, uid));
    EXPECT_TRUE(Same(copy, uid));
    EXPECT_EQ(nullptr, second.p);
    // The query yields null for the array, so this block runs for the set only.
    if (CComQIPtr<ISet> set{loaded}) {
      // A loaded set knows its members: it finds them, adds them once, removes them.
      VARIANT_BOOL found = VARIANT_FALSE;
      set->Find(first, &found);
      EXPECT_EQ(VARIANT_TRUE, found);
      set->Add(first);
      LONG count = 0;
      set->get_Count(&count);
      // The members are the identifier and the null. Adding the loaded identifier again must leave
      // the count at 2.
      EXPECT_EQ(2, count);
      EXPECT_EQ(S_OK, set->Remove(first));
      set->Find(first, &found);
      EXPECT_EQ(VARIANT_FALSE, found);
    }
  }
}

TEST_F(CollectionsTest, UidResolvesProgIdsAndComparesByClass) {
  RegisterProgId(L"quoltest.Areas", L"{D48F1225-05DF-4B1E-84D4-B7B7BF78CDEA}");
  CComPtr<IUID> byId = NewUid(L"{d48f1225-05df-4b1e-84d4-b7b7bf78cdea}");
  CComPtr<IUID> byProgId = NewUid(L"quoltest.Areas");
  CComVariant value;
  byId->get_Value(&value);
  // The text was given in lower case and comes back in upper case, so the value is normalised and
  // not echoed.
  EXPECT_EQ(std::wstring(L"{D48F1225-05DF-4B1E-84D4-B7B7BF78CDEA}"), value.bstrVal);
  // Comparison is checked in both directions, so it may not depend on which side was given as a
  // ProgID.
  EXPECT_TRUE(Same(byId, byProgId));
  EXPECT_TRUE(Same(byProgId, byId));

  // A ProgID that no library registers is kept as text and compares by it, regardless of case.
  CComPtr<IUID> legacy = NewUid(L"quolClassExtensions.TacticalAreas");
  EXPECT_TRUE(Same(legacy, NewUid(L"QUOLCLASSEXTENSIONS.TacticalAreas")));
  EXPECT_FALSE(Same(legacy, NewUid(L"quolClassExtensions.TacticalLines")));
  EXPECT_FALSE(Same(legacy, byId));
  // The same class with sub-type 2 no longer equals the plain identifier, so the class alone does
  // not decide equality.
  CComPtr<IUID> subType = NewUid(L"quoltest.Areas");
  subType->put_SubType(2);
  EXPECT_FALSE(Same(subType, byId));

  // Malformed text and a variant that is not a string are refused alike: error text is set and the
  // identifier stays without a value.
  for (const CComVariant& bad : {CComVariant(L"{D48F1225-05DF}"), CComVariant(L""), CComVariant(3)}) {
    CComPtr<IUID> uid = Create<IUID>(CLSID_UID);
    EXPECT_EQ(E_INVALIDARG, uid->put_Value(bad));
    EXPECT_FALSE(TakeErrorText().empty());
    CComVariant empty;
    uid->get_Value(&empty);
    EXPECT_EQ(VT_EMPTY, empty.vt);
  }

  // An identifier held as ProgID text has no class to write, so its text must survive the stream
  // for the two to compare equal.
  CComPtr<IStream> stream = NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(legacy)->Save(stream, TRUE));
  Rewind(stream);
  CComPtr<IUID> loaded = Create<IUID>(CLSID_UID);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(stream));
  EXPECT_TRUE(Same(loaded, legacy));
}

}  // namespace
}  // namespace datatest
