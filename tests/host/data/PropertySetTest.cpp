/*
 * Exercises the property set: typed values under names that ignore case, cloning, comparison, the
 * binary stream form and the state stamp. Sets are filled through SetProperty and then inspected
 * by name, as parallel arrays, through IClone or as raw bytes. Stream tests use both exact
 * expected bytes and damaged input, and a failed load must leave the earlier content in place. The
 * last test runs an ordered list of steps on one set and checks after each whether its stamp
 * moved.
 */
#include <cmath>
#include <functional>

#include "host/base/HostBase.h"
#include "host/data/XmlInterfaces.h"
#include "platform/StateStamp.h"
#include "tests/host/data/DataTestSupport.h"

namespace datatest {
namespace {

class PropertySetTest : public DataTest {};

TEST_F(PropertySetTest, KeepsExactTypesAndOrderAndComparesNamesWithoutCase) {
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  struct Case {
    const wchar_t* name;
    CComVariant value;
  };
  // The values cover types that are easily merged: a 16-bit integer, VT_INT beside VT_I4, a
  // boolean holding 1, and an empty value, which still counts as a property.
  const Case cases[] = {
      {L"Count", Typed(VT_I2, 7)}, {L"Base", CComVariant(2.5)}, {L"Flip", Typed(VT_BOOL, 1)},
      {L"Text", CComVariant(L"SFGPU----------")}, {L"Nothing", CComVariant()}, {L"Int", Typed(VT_INT, 3)},
  };
  for (const Case& c : cases) ASSERT_EQ(S_OK, set->SetProperty(CComBSTR(c.name), c.value));
  // Replacing keeps the property's place and the spelling of its name.
  ASSERT_EQ(S_OK, set->SetProperty(CComBSTR(L"COUNT"), Typed(VT_I4, 9)));
  LONG count = 0;
  set->get_Count(&count);
  // "COUNT" replaced "Count" and added nothing, so the six cases give six properties.
  EXPECT_EQ(6, count);

  CComVariant names, values;
  // Names and values come back as two arrays in which the same index belongs to the same property.
  ASSERT_EQ(S_OK, set->GetAllProperties(&names, &values));
  for (LONG i = 0; i < 6; ++i) {
    // SafeArrayGetElement hands out copies, so name and value are declared inside the loop and
    // freed on each pass.
    CComBSTR name;
    CComVariant value;
    SafeArrayGetElement(names.parray, &i, &name);
    SafeArrayGetElement(values.parray, &i, &value);
    EXPECT_EQ(std::wstring(cases[i].name), std::wstring(name.View()));
    // Only the first entry was replaced: it now holds 9 as VT_I4 instead of 7 as VT_I2, so
    // replacing a value also replaces its type.
    EXPECT_EQ(i == 0 ? Typed(VT_I4, 9) : cases[i].value, value) << i;
  }
  CComVariant flip;
  ASSERT_EQ(S_OK, set->GetProperty(CComBSTR(L"flip"), &flip));
  EXPECT_EQ(VT_BOOL, flip.vt);
  // The raw 1 must survive; turning it into VARIANT_TRUE would give -1.
  EXPECT_EQ(1, flip.boolVal);
}

TEST_F(PropertySetTest, MissingNameFailsWithAnEmptyValueAndErrorInfo) {
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  // Starts with a value so that VT_EMPTY below can only come from the failed call clearing it.
  CComVariant value(5);
  EXPECT_EQ(E_FAIL, set->GetProperty(CComBSTR(L"DirectVis"), &value));
  EXPECT_EQ(VT_EMPTY, value.vt);
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"DirectVis"));
  // A name is required, so an empty one and a null one are refused in the same way.
  EXPECT_EQ(E_INVALIDARG, set->SetProperty(CComBSTR(L""), CComVariant(1)));
  EXPECT_EQ(E_INVALIDARG, set->SetProperty(nullptr, CComVariant(1)));
  EXPECT_EQ(E_FAIL, set->RemoveProperty(CComBSTR(L"DirectVis")));
}

TEST_F(PropertySetTest, CloneCopiesNestedObjectsAndComparesContent) {
  CComPtr<IPropertySet> inner = Create<IPropertySet>(CLSID_PropertySet);
  inner->SetProperty(CComBSTR(L"Base"), CComVariant(1.5));
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  set->SetProperty(CComBSTR(L"Labels"), CComVariant(static_cast<IUnknown*>(inner)));
  set->SetProperty(CComBSTR(L"Name"), CComVariant(L"Alpha"));

  CComQIPtr<IClone> original(set);
  CComPtr<IClone> copy;
  ASSERT_EQ(S_OK, original->Clone(&copy));
  // Starting identical at -1, which is VARIANT_TRUE, means that the expected VARIANT_FALSE has to
  // be written by the call.
  VARIANT_BOOL equal = 0, identical = -1;
  original->IsEqual(copy, &equal);
  original->IsIdentical(copy, &identical);
  EXPECT_EQ(VARIANT_TRUE, equal);
  EXPECT_EQ(VARIANT_FALSE, identical);

  // The nested set was copied: changing the copy's leaves the original's alone, and the sets now differ.
  CComQIPtr<IPropertySet> copied(copy);
  CComVariant labels;
  copied->GetProperty(CComBSTR(L"Labels"), &labels);
  ASSERT_EQ(VT_UNKNOWN, labels.vt);
  EXPECT_FALSE(platform::IsSameObject(labels.punkVal, inner));
  // Only the clone's nested set becomes 2.5. A clone that shared the nested object would change
  // inner as well, and the 1.5 check would fail.
  CComQIPtr<IPropertySet>(labels.punkVal)->SetProperty(CComBSTR(L"Base"), CComVariant(2.5));
  CComVariant base;
  inner->GetProperty(CComBSTR(L"Base"), &base);
  EXPECT_EQ(1.5, base.dblVal);
  original->IsEqual(copy, &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
  // The same content again is equal; the same value under another type is not.
  copied->SetProperty(CComBSTR(L"Labels"), CComVariant(static_cast<IUnknown*>(inner)));
  copied->SetProperty(CComBSTR(L"Name"), CComVariant(L"Alpha"));
  original->IsEqual(copy, &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  // The name changes from a string to the number 1, so one differing property is enough to make
  // the sets unequal.
  copied->SetProperty(CComBSTR(L"Name"), CComVariant(1));
  original->IsEqual(copy, &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
}

// A value that is no number is the same number wherever it was copied to: a set holding NaN equals itself,
// its clone, and what its stream and XML forms read back as; another number is still unequal.
TEST_F(PropertySetTest, AValueThatIsNoNumberEqualsItsCopies) {
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  // Size holds a double and Scale a float, so both floating-point types are covered. By the usual
  // rule NaN is unequal even to itself, so a plain == on the values would fail each of the
  // comparisons below.
  set->SetProperty(CComBSTR(L"Size"), CComVariant(std::nan("")));
  set->SetProperty(CComBSTR(L"Scale"), CComVariant(std::nanf("")));
  // Compares by content through IClone; a failed call counts as unequal.
  auto equal = [](IUnknown* a, IUnknown* b) {
    VARIANT_BOOL same = VARIANT_FALSE;
    return SUCCEEDED(CComQIPtr<IClone>(a)->IsEqual(CComQIPtr<IClone>(b), &same)) && same == VARIANT_TRUE;
  };
  EXPECT_TRUE(equal(set, set)) << "itself";
  CComPtr<IClone> clone;
  ASSERT_EQ(S_OK, CComQIPtr<IClone>(set)->Clone(&clone));
  EXPECT_TRUE(equal(set, clone)) << "its clone";
  CComPtr<IStream> stream = NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(set)->Save(stream, TRUE));
  Rewind(stream);
  CComPtr<IPersistStream> loaded = Create<IPersistStream>(CLSID_PropertySet);
  ASSERT_EQ(S_OK, loaded->Load(stream));
  EXPECT_TRUE(equal(set, loaded)) << "its stream form";
  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComBSTR xml;
  ASSERT_EQ(S_OK, serializer->SaveToString(set, nullptr, &xml));
  CComPtr<IUnknown> read;
  ASSERT_EQ(S_OK, serializer->LoadFromString(xml, &read));
  EXPECT_TRUE(equal(set, read)) << "its XML form";
  // Shows that the NaN rule is not too wide: NaN against 1.0 must still differ. Only the clone is
  // changed.
  CComQIPtr<IPropertySet>(clone)->SetProperty(CComBSTR(L"Size"), CComVariant(1.0));
  EXPECT_FALSE(equal(set, clone)) << "a number in its place";
}

TEST_F(PropertySetTest, StreamFormMatchesItsSizeAndLoadsBack) {
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  // A 16-bit value is used so that the type code and the value take two bytes each, which keeps
  // the expected bytes short.
  set->SetProperty(CComBSTR(L"A"), Typed(VT_I2, 5));
  CComQIPtr<IPersistStream> persist(set);
  CComPtr<IStream> stream = NewMemoryStream();
  ASSERT_EQ(S_OK, persist->Save(stream, TRUE));
  // Count 1; name: byte count 4, 'A', terminator; value: type 2, then 5.
  const std::vector<uint8_t> expected = {1, 0, 0, 0, 4, 0, 0, 0, 'A', 0, 0, 0, 2, 0, 5, 0};
  // The form is little-endian with two bytes per name character: 4 for the count, 4 for the name
  // length, 4 for the name with its terminator, 2 for the type and 2 for the value, 16 in all.
  EXPECT_EQ(expected, StreamBytes(stream));
  ULARGE_INTEGER size{};
  ASSERT_EQ(S_OK, persist->GetSizeMax(&size));
  EXPECT_EQ(expected.size(), size.QuadPart);

  CComPtr<IPropertySet> inner = Create<IPropertySet>(CLSID_PropertySet);
  inner->SetProperty(CComBSTR(L"Flip"), CComVariant(true));
  set->SetProperty(CComBSTR(L"Inner"), CComVariant(static_cast<IUnknown*>(inner)));
  // A new stream is needed because the old one still holds the first form and stands at its end.
  stream = NewMemoryStream();
  ASSERT_EQ(S_OK, persist->Save(stream, TRUE));
  persist->GetSizeMax(&size);
  // The size must also include the nested object, whose record is written inside the value.
  EXPECT_EQ(StreamBytes(stream).size(), size.QuadPart);
  Rewind(stream);
  CComPtr<IPersistStream> loaded = Create<IPersistStream>(CLSID_PropertySet);
  ASSERT_EQ(S_OK, loaded->Load(stream));
  VARIANT_BOOL equal = 0;
  CComQIPtr<IClone>(set)->IsEqual(CComQIPtr<IClone>(loaded), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
}

TEST_F(PropertySetTest, TruncatedStreamFailsAndKeepsTheSet) {
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  set->SetProperty(CComBSTR(L"Keep"), CComVariant(1));
  // The count promises two properties. The first is complete, but the second ends after two of the
  // four bytes of its name length.
  CComPtr<IStream> stream = StreamOf({2, 0, 0, 0, 4, 0, 0, 0, 'A', 0, 0, 0, 2, 0, 5, 0, 4, 0});
  EXPECT_EQ(STG_E_READFAULT, CComQIPtr<IPersistStream>(set)->Load(stream));
  EXPECT_FALSE(TakeErrorText().empty());
  CComVariant keep;
  EXPECT_EQ(S_OK, set->GetProperty(CComBSTR(L"Keep"), &keep));
  LONG count = 0;
  set->get_Count(&count);
  // Property "A" was read in full before the fault, yet it must not appear: the set takes over
  // loaded content only when the whole load succeeds.
  EXPECT_EQ(1, count);
}

// Nameless properties and names given twice (in any case) are what SetProperty never makes: a stream holding
// them is refused and the set kept.
TEST_F(PropertySetTest, AStreamWithANamelessOrRepeatedPropertyIsRefused) {
  // Type 0 is VT_EMPTY and has no value bytes, so each property ends right after its type. Length
  // 0 means a null name, while length 2 is a lone terminator. These streams are complete, so it is
  // the names that are refused and not a short read.
  const std::vector<std::vector<uint8_t>> streams = {
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                               // a null name
      {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0},                                         // an empty one
      {2, 0, 0, 0, 4, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 4, 0, 0, 0, 'a', 0, 0, 0, 0, 0},  // "A" and "a"
  };
  for (const std::vector<uint8_t>& bytes : streams) {
    CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
    set->SetProperty(CComBSTR(L"Keep"), CComVariant(1));
    // The result is E_FAIL, unlike the read fault of a cut-off stream. The size printed on failure
    // tells the cases apart: 10, 12 or 24 bytes.
    EXPECT_EQ(E_FAIL, CComQIPtr<IPersistStream>(set)->Load(StreamOf(bytes))) << bytes.size();
    EXPECT_FALSE(TakeErrorText().empty());
    LONG count = 0;
    set->get_Count(&count);
    EXPECT_EQ(1, count);
  }
}

// The state stamp moves past every stamp before at each change of names or values, and only then; no two sets
// share one.
TEST_F(PropertySetTest, StateStampMovesWithEveryChange) {
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  CComPtr<IPropertySet> other = Create<IPropertySet>(CLSID_PropertySet);
  // Reads the stamp through IStateStamp; calling it must not move the stamp, or the "reading" step
  // would fail.
  auto stampOf = [](IPropertySet* of) {
    ULONGLONG stamp = 0;
    EXPECT_EQ(S_OK, CComQIPtr<IStateStamp>(of)->get_StateStamp(&stamp));
    return stamp;
  };
  EXPECT_NE(stampOf(set), stampOf(other));
  // Gives the second set content for the assignment and the load below. It is not changed again,
  // so its stamp stays fixed while the steps run.
  other->SetProperty(CComBSTR(L"Other"), CComVariant(1));
  CComPtr<IStream> saved = NewMemoryStream();
  CComQIPtr<IPersistStream>(other)->Save(saved, FALSE);
  // One action on the set, with the stamp movement expected of it; what names the step in a
  // failure message.
  struct Step {
    const char* what;
    bool changes;
    std::function<void()> run;
  };
  // The order matters, since each step works on what the earlier ones left: "a" replaces the value
  // of "A", the removal needs "B" from the step before the reading, and emptying still finds "A".
  // After the assignment the set already holds what the load brings, so a load must move the stamp
  // even when the content ends up the same.
  const Step steps[] = {
      {"a new property", true, [&] { set->SetProperty(CComBSTR(L"A"), CComVariant(1)); }},
      {"a new value", true, [&] { set->SetProperty(CComBSTR(L"a"), CComVariant(2)); }},
      {"values by name", true,
       [&] { set->SetProperties(CComVariant(L"B"), CComVariant(3)); }},
      {"reading", false,
       [&] {
         // Covers the calls that only look at the set. Cloning it, and saving it with the
         // clear-dirty flag, must leave the stamp alone too.
         CComVariant value, names, values;
         set->GetProperty(CComBSTR(L"A"), &value);
         set->GetAllProperties(&names, &values);
         LONG count = 0;
         set->get_Count(&count);
         CComPtr<IClone> copy;
         CComQIPtr<IClone>(set)->Clone(&copy);
         CComQIPtr<IPersistStream>(set)->Save(NewMemoryStream(), TRUE);
       }},
      {"a removal", true, [&] { set->RemoveProperty(CComBSTR(L"B")); }},
      {"emptying", true, [&] { set->RemoveAll(); }},
      {"an assignment", true, [&] { CComQIPtr<IClone>(set)->Assign(CComQIPtr<IClone>(other)); }},
      {"a load", true,
       [&] {
         // The stream stands at its end after the Save above.
         Rewind(saved);
         CComQIPtr<IPersistStream>(set)->Load(saved);
       }},
  };
  ULONGLONG last = stampOf(set);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    const ULONGLONG now = stampOf(set);
    // A changed set must pass its own last stamp and the other set's too. An assignment that
    // simply copied the stamp of other would therefore fail, as equal is not enough.
    if (step.changes) EXPECT_GT(now, std::max(last, stampOf(other)));
    else EXPECT_EQ(last, now);
    // Each step is measured against the one before it, not against the stamp at the start.
    last = now;
  }
}

}  // namespace
}  // namespace datatest
