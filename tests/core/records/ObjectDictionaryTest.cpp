/*
 * Tests a dictionary that reaches each object both by string key and by its 1-based position in
 * the order of adding. The fixture makes a new dictionary for each test, and its helpers wrap
 * adding, counting and lookup. Counted objects show through m_refs which references are still
 * held, so a forgotten or doubled release is noticed. The central rule is that keys and positions
 * name the same entries after every replacement and removal; the churn test checks this against a
 * plain list. Enumeration is separate from both: it takes a snapshot in key order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/records/CObjectDictionary.h"

#include "platform/atl/ComVariant.h"
#include "tests/core/records/RecordsTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace recordstest {
namespace {

// The objects are members declared before the dictionary, so they are destroyed after it.
class ObjectDictionaryTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    dictionary = Create<IObjectDictionary>(CLSID_ObjectDictionary);
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use the
    // dictionary without checking it.
    ASSERT_TRUE(dictionary);
  }
  void TearDown() override {
    // Let go before the base fixture is taken down, so the dictionary does not outlive what that
    // fixture set up.
    dictionary.Release();
    CoreTest::TearDown();
  }

  // The assertion only leaves this helper; the calling test continues after a failed Add.
  void Add(IUnknown* object, const wchar_t* key) { ASSERT_EQ(S_OK, dictionary->Add(object, CComBSTR(key))); }
  LONG Count() {
    LONG count = -1;
    EXPECT_EQ(S_OK, dictionary->get_Count(&count));
    return count;
  }
  // The object at a position or under a key; null when Item fails.
  IUnknown* ItemAt(const CComVariant& index) {
    CComVariant item;
    // The code is dropped, but the error information stays pending, so a test can still read the
    // message with TakeError.
    if (FAILED(dictionary->Item(index, &item))) return nullptr;
    EXPECT_EQ(VT_UNKNOWN, item.vt);
    return item.punkVal;  // the objects of these tests outlive the VARIANT
  }
  // Positions start at 1 and are passed as VT_I4.
  static CComVariant Position(int position) { return CComVariant(position, VT_I4); }
  static CComVariant Key(const wchar_t* key) { return CComVariant(key); }

  CountedObject a, b, c;
  CComPtr<IObjectDictionary> dictionary;
};

// The keys are added as b, a, c so that the two orders differ: position 1 is b, while enumeration
// starts with a.
TEST_F(ObjectDictionaryTest, PositionsFollowAddingAndEnumerationFollowsKeys) {
  Add(&b, L"b");
  Add(&a, L"a");
  Add(&c, L"c");
  EXPECT_EQ(3, Count());
  EXPECT_EQ(&b, ItemAt(Position(1)));
  EXPECT_EQ(&a, ItemAt(Position(2)));
  // A 16-bit integer is accepted as a position as well.
  EXPECT_EQ(&c, ItemAt(CComVariant(static_cast<SHORT>(3))));
  EXPECT_EQ(&a, ItemAt(Key(L"a")));

  CComPtr<IUnknown> unknown;
  ASSERT_EQ(S_OK, dictionary->get__NewEnum(&unknown));
  CComQIPtr<IEnumVARIANT> enumerator(unknown);
  ASSERT_TRUE(enumerator);
  // A snapshot: later changes do not reach it.
  Add(&a, L"d");
  // Room for four, although three are expected: an enumerator that saw the later "d" would fill
  // all four and return S_OK.
  VARIANT items[4];
  ULONG fetched = 0;
  EXPECT_EQ(S_FALSE, enumerator->Next(4, items, &fetched));
  ASSERT_EQ(3u, fetched);
  EXPECT_EQ(&a, items[0].punkVal);
  EXPECT_EQ(&b, items[1].punkVal);
  EXPECT_EQ(&c, items[2].punkVal);
  // Each VARIANT carries its own reference, and a plain VARIANT does not release it by itself.
  for (ULONG i = 0; i < fetched; ++i) VariantClear(&items[i]);
}

// However many keys, enumeration yields them by code point, whatever the order of adding.
TEST_F(ObjectDictionaryTest, EnumerationOfManyKeysFollowsTheirCodePoints) {
  // Covers upper case before lower case, a key that is the beginning of another, an accented
  // letter and a character beyond 16 bits.
  std::vector<std::wstring> keys = {L"Z", L"a", L"\u00e9", L"\U0001F600", L"a0"};
  // 37 and 200 share no factor, so each number from 0 to 199 occurs exactly once, in mixed order:
  // 0, 37, 74, 111, 148, 185, 22 and so on.
  for (int i = 0; i < 200; ++i) keys.push_back(L"k" + std::to_wstring((i * 37) % 200));
  // Sized once, because the dictionary keeps pointers to the elements and a reallocation would
  // move them.
  std::vector<CountedObject> objects(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) Add(&objects[i], keys[i].c_str());
  std::vector<size_t> expected(keys.size());
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
  // Sorts indices instead of the keys, so that each place in the expected order still leads to its
  // object.
  std::sort(expected.begin(), expected.end(), [&](size_t x, size_t y) { return keys[x] < keys[y]; });

  CComPtr<IUnknown> unknown;
  ASSERT_EQ(S_OK, dictionary->get__NewEnum(&unknown));
  CComQIPtr<IEnumVARIANT> enumerator(unknown);
  ASSERT_TRUE(enumerator);
  std::vector<VARIANT> items(keys.size() + 1);
  ULONG fetched = 0;
  EXPECT_EQ(S_FALSE, enumerator->Next(static_cast<ULONG>(items.size()), items.data(), &fetched));
  ASSERT_EQ(keys.size(), fetched);
  for (ULONG i = 0; i < fetched; ++i) {
    EXPECT_EQ(static_cast<IUnknown*>(&objects[expected[i]]), items[i].punkVal) << i;
    VariantClear(&items[i]);
  }
  // The enumerator and the dictionary both hold references, so all must go before the counts can
  // reach 0. The dictionary must also go before the local vector does.
  unknown.Release();
  enumerator.Release();
  dictionary.Release();
  for (const CountedObject& object : objects) EXPECT_EQ(0u, object.m_refs);
}

// The core finds a key's item without an error for a missing key; Item fails with one as before.
TEST_F(ObjectDictionaryTest, TheCoreFindsKeysWithoutAnErrorForAMissingOne) {
  Add(&a, L"a");
  Add(&b, L"b");
  CComQIPtr<IObjectDictionaryInternal> internal(dictionary);
  ASSERT_TRUE(internal);
  CComPtr<IUnknown> found;
  EXPECT_EQ(S_OK, internal->Find(CComBSTR(L"b"), &found));
  EXPECT_EQ(static_cast<IUnknown*>(&b), found.p);
  found.Release();
  // Find gave a reference of its own, released above; what remains is the single one the entry
  // holds.
  EXPECT_EQ(1u, b.m_refs);
  // Tries the wrong case, an empty key and a null key. Detach passes ownership to the loop, which
  // frees each key at its end; SysFreeString accepts null.
  for (BSTR key : {CComBSTR(L"B").Detach(), CComBSTR(L"").Detach(), static_cast<BSTR>(nullptr)}) {
    // Starts non-null to show that Find clears the output when it finds nothing.
    IUnknown* none = &c;
    EXPECT_EQ(S_FALSE, internal->Find(key, &none));
    EXPECT_EQ(nullptr, none);
    EXPECT_FALSE(TakeError().present);
    SysFreeString(key);
  }
  EXPECT_EQ(E_POINTER, internal->Find(CComBSTR(L"a"), nullptr));
  EXPECT_EQ(nullptr, ItemAt(Key(L"B")));
  EXPECT_EQ(L"Key not found in dictionary", TakeError().description);
}

TEST_F(ObjectDictionaryTest, KeysAreCaseSensitive) {
  Add(&a, L"A");
  Add(&b, L"a");
  EXPECT_EQ(2, Count());
  EXPECT_EQ(&a, ItemAt(Key(L"A")));
  EXPECT_EQ(&b, ItemAt(Key(L"a")));
}

// After x, y and x again, y has moved up to position 1 and the new x is at position 2, so the
// count stays at 2.
TEST_F(ObjectDictionaryTest, AddingUnderAnExistingKeyReplacesAndMovesToTheEnd) {
  Add(&a, L"x");
  Add(&b, L"y");
  Add(&c, L"x");
  EXPECT_EQ(2, Count());
  EXPECT_EQ(&b, ItemAt(Position(1)));
  EXPECT_EQ(&c, ItemAt(Position(2)));
  EXPECT_EQ(&c, ItemAt(Key(L"x")));
  // The replaced object is let go of by both the keys and the positions.
  EXPECT_EQ(0u, a.m_refs);
}

TEST_F(ObjectDictionaryTest, RemovingByPositionOrKeyKeepsBothViewsTogether) {
  Add(&b, L"b");
  Add(&a, L"a");
  Add(&c, L"c");
  // Removes a; c moves from position 3 to 2, and the key "a" must disappear with its position.
  ASSERT_EQ(S_OK, dictionary->Remove(Position(2)));
  EXPECT_EQ(2, Count());
  EXPECT_EQ(&c, ItemAt(Position(2)));
  EXPECT_EQ(nullptr, ItemAt(Key(L"a")));
  EXPECT_EQ(0u, a.m_refs);

  ASSERT_EQ(S_OK, dictionary->Remove(Key(L"b")));
  EXPECT_EQ(1, Count());
  EXPECT_EQ(&c, ItemAt(Position(1)));
  EXPECT_EQ(0u, b.m_refs);
}

TEST_F(ObjectDictionaryTest, RemovingPositionOneCountTimesEmptiesIt) {
  Add(&a, L"1");
  Add(&b, L"2");
  Add(&c, L"3");
  // The count is read once, before the loop. Compared with a live count, the loop would stop after
  // two of the three removals.
  for (LONG i = 0, n = Count(); i < n; ++i) ASSERT_EQ(S_OK, dictionary->Remove(Position(1)));
  EXPECT_EQ(0, Count());
  EXPECT_EQ(0u, a.m_refs + b.m_refs + c.m_refs);
}

// One object under several keys: each key removes its own entry, and positions keep naming their keys.
TEST_F(ObjectDictionaryTest, ObjectUnderSeveralKeysLosesTheRightEntry) {
  Add(&a, L"k1");
  Add(&b, L"k2");
  Add(&a, L"k3");
  // Both k1 and k3 hold the same object, so a removal that searched by object could take k1 and
  // leave b at position 1.
  ASSERT_EQ(S_OK, dictionary->Remove(Key(L"k3")));
  EXPECT_EQ(2, Count());
  EXPECT_EQ(&a, ItemAt(Position(1)));
  EXPECT_EQ(&b, ItemAt(Position(2)));
  ASSERT_EQ(S_OK, dictionary->Remove(Position(1)));
  EXPECT_EQ(nullptr, ItemAt(Key(L"k1")));
  EXPECT_EQ(&b, ItemAt(Key(L"k2")));
  EXPECT_EQ(0u, a.m_refs);
}

// Long runs of adding, re-adding and removing by key and by position, checked against a plain list of the
// keys in the order of adding after every step: positions and keys name the same items at every size.
struct ChurnCase {
  const char* name;
  // The number of adds, not the final size, since some adds reuse a key and removals run in
  // between.
  int items;
  int removeEvery;  // a removal after every so many adds
  // Chooses how the removals between adds name their entry; the final emptying goes by position in
  // every row.
  bool byPosition;
};

class ObjectDictionaryChurnTest : public ObjectDictionaryTest, public ::testing::WithParamInterface<ChurnCase> {};

// The list is the model: order[p] must be the key of the entry at position p + 1. Each change to
// the dictionary is repeated on the list before the two are compared.
TEST_P(ObjectDictionaryChurnTest, PositionsAndKeysAgreeWithTheOrderOfAdding) {
  const ChurnCase& row = GetParam();
  std::vector<CountedObject> objects(static_cast<size_t>(row.items));
  std::vector<std::wstring> order;  // keys in the order of adding
  // A fixed seed gives the same sequence on every run, so a failure can be repeated.
  unsigned state = 12345;
  // Unsigned overflow wraps by definition. The low bits of such a generator repeat after short
  // periods, so the lowest eight are dropped.
  auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 8); };
  for (int i = 0; i < row.items; ++i) {
    // Every seventh add reuses a key, which moves it to the end.
    std::wstring key = (i % 7 == 6 && !order.empty()) ? order[next() % order.size()] : L"k" + std::to_wstring(i);
    // Mirrors the replacement rule: the old place of a reused key goes, and the key is appended
    // again below.
    if (auto old = std::find(order.begin(), order.end(), key); old != order.end()) order.erase(old);
    Add(&objects[static_cast<size_t>(i)], key.c_str());
    order.push_back(key);
    if (i % row.removeEvery == row.removeEvery - 1 && !order.empty()) {
      const size_t at = next() % order.size();
      // The index counts from 0 and positions from 1, hence the + 1.
      ASSERT_EQ(S_OK, dictionary->Remove(row.byPosition ? Position(static_cast<int>(at + 1)) : Key(order[at].c_str())));
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(at));
    }
    ASSERT_EQ(static_cast<LONG>(order.size()), Count());
    // A sample of positions each step, all of them now and then.
    for (size_t p = 0; p < order.size(); p += (i % 50 == 0) ? 1 : 1 + order.size() / 8)
      ASSERT_EQ(ItemAt(Key(order[p].c_str())), ItemAt(Position(static_cast<int>(p + 1)))) << "position " << p + 1;
  }
  // Emptying from the front shifts every remaining entry at each step, so the next key must turn
  // up at position 1 each time.
  while (!order.empty()) {
    ASSERT_EQ(S_OK, dictionary->Remove(Position(1)));
    order.erase(order.begin());
    if (!order.empty()) {
      ASSERT_EQ(ItemAt(Key(order.front().c_str())), ItemAt(Position(1)));
    }
  }
  for (const CountedObject& object : objects) EXPECT_EQ(0u, object.m_refs);
}

// The rows differ in how large the dictionary grows. With a removal after every add it is empty
// again after each step; 700 adds with a removal every 25 leave 572 entries, after 100 reused keys
// and 28 removals.
INSTANTIATE_TEST_SUITE_P(Rows, ObjectDictionaryChurnTest,
                         ::testing::Values(ChurnCase{"KeysEveryAdd", 300, 1, false},
                                           ChurnCase{"KeysEveryThird", 600, 3, false},
                                           ChurnCase{"PositionsEverySecond", 500, 2, true},
                                           ChurnCase{"PositionsRarely", 700, 25, true},
                                           ChurnCase{"ManyKeysEverySecond", 4000, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Emptying at once releases every object as often as it was added, gaps of earlier removals included.
TEST_F(ObjectDictionaryTest, RemoveAllReleasesEveryObject) {
  Add(&a, L"1");
  Add(&b, L"2");
  Add(&a, L"3");
  Add(&c, L"4");
  // Leaves a gap between a's two entries, so RemoveAll meets both a removed entry and an object
  // held twice.
  ASSERT_EQ(S_OK, dictionary->Remove(Key(L"2")));
  Add(&b, L"5");
  CComQIPtr<IObjectDictionaryInternal> clear(dictionary);
  ASSERT_TRUE(clear);
  ASSERT_EQ(S_OK, clear->RemoveAll());
  EXPECT_EQ(0, Count());
  EXPECT_EQ(0u, a.m_refs + b.m_refs + c.m_refs);
  EXPECT_EQ(nullptr, ItemAt(Position(1)));
  // The dictionary stays usable after being emptied, and positions start at 1 again.
  Add(&c, L"6");
  EXPECT_EQ(&c, ItemAt(Position(1)));
}

// One wrong call: the method to use, the index to pass and the error text expected.
struct MisuseCase {
  const char* name;
  enum { ItemCall, RemoveCall } call;
  CComVariant index;
  const wchar_t* message;
};

// Every misuse returns E_INVALIDARG, so only the text tells the kinds apart. A double or a boolean
// is refused rather than converted, even though 1.0 would name an existing position.
TEST_F(ObjectDictionaryTest, MisuseFailsWithErrorInfoAndChangesNothing) {
  Add(&a, L"a");
  Add(&b, L"b");
  const MisuseCase cases[] = {
      {"item at 0", MisuseCase::ItemCall, Position(0), L"Index out of range"},
      {"item past the end", MisuseCase::ItemCall, Position(3), L"Index out of range"},
      {"item of a missing key", MisuseCase::ItemCall, Key(L"A"), L"Key not found in dictionary"},
      {"item by a double", MisuseCase::ItemCall, CComVariant(1.0), L"Invalid Dictionary accessor"},
      {"item by nothing", MisuseCase::ItemCall, CComVariant(), L"Invalid Dictionary accessor"},
      {"remove at -1", MisuseCase::RemoveCall, Position(-1), L"Index out of range"},
      {"remove past the end", MisuseCase::RemoveCall, CComVariant(static_cast<SHORT>(3)), L"Index out of range"},
      {"remove a missing key", MisuseCase::RemoveCall, Key(L"c"), L"Key not found in dictionary"},
      {"remove by a boolean", MisuseCase::RemoveCall, CComVariant(true), L"Invalid Dictionary accessor"},
  };
  for (const MisuseCase& misuse : cases) {
    SCOPED_TRACE(misuse.name);
    CComVariant item;
    HRESULT hr = misuse.call == MisuseCase::ItemCall ? dictionary->Item(misuse.index, &item)
                                                     : dictionary->Remove(misuse.index);
    EXPECT_EQ(E_INVALIDARG, hr);
    // Item must leave its output untouched on failure; for the removals the variant is simply
    // unused.
    EXPECT_EQ(VT_EMPTY, item.vt);
    ErrorText error = TakeError();
    ASSERT_TRUE(error.present);
    EXPECT_EQ(misuse.message, error.description);
    EXPECT_EQ(IID_IObjectDictionary, error.iid);
    // The class has no ProgID, so the error names no source.
    EXPECT_EQ(L"", error.source);
    EXPECT_EQ(2, Count());
  }
  for (BSTR key : {static_cast<BSTR>(nullptr), CComBSTR(L"").Detach()}) {
    EXPECT_EQ(E_INVALIDARG, dictionary->Add(&c, key));
    EXPECT_EQ(L"Must provide a key to dictionary", TakeError().description);
    SysFreeString(key);
  }
  EXPECT_EQ(2, Count());
  // The refused adds took no reference to the object.
  EXPECT_EQ(0u, c.m_refs);
}

TEST_F(ObjectDictionaryTest, NullArguments) {
  EXPECT_EQ(E_POINTER, dictionary->get_Count(nullptr));
  // The dictionary is empty, so position 1 is out of range as well. E_POINTER shows that the null
  // output is checked before the index.
  EXPECT_EQ(E_POINTER, dictionary->Item(Position(1), nullptr));
  EXPECT_EQ(E_POINTER, dictionary->get__NewEnum(nullptr));
  EXPECT_EQ(E_POINTER, dictionary->Add(nullptr, CComBSTR(L"k")));
  EXPECT_EQ(0, Count());
}

TEST_F(ObjectDictionaryTest, AutomationReachesTheSameOperations) {
  Add(&a, L"a");
  CComQIPtr<IDispatch> dispatch(dictionary);
  ASSERT_TRUE(dispatch);
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Item"), const_cast<LPOLESTR>(L"Count")};
  DISPID ids[2] = {};
  // The names are looked up in separate calls, because GetIDsOfNames treats further names in one
  // call as parameter names of the first.
  ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &ids[0]));
  ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, names + 1, 1, 0, &ids[1]));

  CComVariant key(L"a");
  DISPPARAMS params{&key, nullptr, 1, 0};
  CComVariant result;
  ASSERT_EQ(S_OK, dispatch->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr));
  ASSERT_EQ(VT_UNKNOWN, result.vt);
  EXPECT_EQ(&a, result.punkVal);

  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // The result still holds a reference to the object, which must be released before the variant is
  // reused.
  result.Clear();
  ASSERT_EQ(S_OK, dispatch->Invoke(ids[1], IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr));
  // Converts first, so the check does not depend on which integer type the call returned.
  ASSERT_EQ(S_OK, result.ChangeType(VT_I4));
  EXPECT_EQ(1, result.lVal);
}

TEST_F(ObjectDictionaryTest, ClassHasNoProgIDAndReportsErrorsForItsInterface) {
  LPOLESTR progId = nullptr;
  EXPECT_TRUE(FAILED(ProgIDFromCLSID(CLSID_ObjectDictionary, &progId)));
  CComQIPtr<ISupportErrorInfo> errorInfo(dictionary);
  ASSERT_TRUE(errorInfo);
  EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(IID_IObjectDictionary));
  EXPECT_EQ(S_FALSE, errorInfo->InterfaceSupportsErrorInfo(IID_IDispatch));
}

}  // namespace
}  // namespace recordstest

namespace recordstest {
namespace {

// The dictionary keeps its own order: it needs no host library.
class ObjectDictionaryAloneTest : public testsupport::RegistryTest {};

TEST_F(ObjectDictionaryAloneTest, WorksWithTheCoreLibraryAlone) {
  // Only the core library is registered, so a dictionary that needed a host class for its order
  // would fail here.
  Register({"quolcore2.so"});
  CComPtr<IObjectDictionary> dictionary;
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_ObjectDictionary, IID_IObjectDictionary,
                                         reinterpret_cast<void**>(&dictionary)));
  CountedObject object;
  EXPECT_EQ(S_OK, dictionary->Add(&object, CComBSTR(L"k")));
  CComVariant item;
  EXPECT_EQ(S_OK, dictionary->Item(CComVariant(1, VT_I4), &item));
  EXPECT_EQ(&object, item.punkVal);
  // The variant holds a reference too, so it is cleared before the count is checked. The object is
  // destroyed before the dictionary at the end of the test, so its entry must be removed by then.
  item.Clear();
  EXPECT_EQ(S_OK, dictionary->Remove(CComVariant(L"k")));
  EXPECT_EQ(0u, object.m_refs);
}

}  // namespace
}  // namespace recordstest
