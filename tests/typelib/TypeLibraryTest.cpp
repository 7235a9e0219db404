// The shared type library: identifiers, enumeration values, vtable layout and dual dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <unordered_set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/atl/DispatchImpl.h"
#include "typelib/ElementDispatch.h"
#include "typelib/TypeLibrary.h"

namespace {

// Pins the binary contract of the type library: identifiers, enumeration values, structure layout,
// vtable slots and late binding. Most tests walk a table of expected rows and name the failing
// row, so a new case is one more row; facts known to the compiler are static assertions and stop
// the build instead. The slot test reads positions out of member pointers through a helper tied to
// one C++ ABI. The last test drives a small dictionary object through IDispatch and then looks at
// what its methods recorded.
struct NamedId {
  const char* name;
  const GUID* id;
};

// The include expands between the braces, so its text must consist of initialisers that pair a
// name with the address of its identifier.
const NamedId kIds[] = {
#include "TypeLibraryIds.inc"
};

// Keeps the text before the first underscore, so IID_ICachedGraphic gives "IID" and
// CLSID_Boundaries2525B gives "CLSID". The name must contain an underscore, as strchr would
// otherwise return null for the end of the range.
std::string Kind(const char* name) { return std::string(name, std::strchr(name, '_')); }

TEST(TypeLibraryTest, DeclaresEveryIdentifierOnceWithDistinctValues) {
  std::map<std::string, int> perKind;
  std::set<std::string> names;
  std::unordered_set<GUID, platform::GuidHash> values;
  // A set's insert reports false in second when the entry was already there, which is how one pass
  // finds both repeated names and two names sharing a value.
  for (const NamedId& entry : kIds) {
    ++perKind[Kind(entry.name)];
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " declared twice";
    EXPECT_FALSE(*entry.id == GUID_NULL) << entry.name;
    EXPECT_TRUE(values.insert(*entry.id).second) << entry.name << " shares its value with another identifier";
  }
  // 106 + 27 interfaces with operations, 7 client and rule interfaces, 50 + 2 identity interfaces; 39 + 42 + 7 + 4 + 19 classes; 2 type libraries.
  EXPECT_EQ(perKind["IID"], 192);
  // The totals catch a row that was dropped or added, which the uniqueness checks cannot see. They
  // change together with the identifier list.
  EXPECT_EQ(perKind["CLSID"], 111);
  EXPECT_EQ(perKind["DIID"], 2);
  EXPECT_EQ(perKind["LIBID"], 2);
}

// Identifiers that saved documents and other libraries already hold.
TEST(TypeLibraryTest, KeepsThePublishedIdentifierValues) {
  struct Case {
    const GUID& id;
    const wchar_t* text;
  };
  // The texts use the form StringFromGUID2 writes, with braces and upper-case digits, because the
  // comparison below is case-sensitive.
  const Case cases[] = {
      {CLSID_TacticalGraphicStyle, L"{FDEDCF1E-5B02-4317-BA0C-969B6F17B019}"},
      {IID_ITacticalGraphicStyle, L"{65EF69E7-F32A-49BA-8C97-3AE1EBC06ED0}"},
      {IID_ICachedGraphicStyle, L"{11B3CEAE-7394-4261-8B20-67B85CA22E06}"},
      {CLSID_TacticalGraphicLayer, L"{4F646AA4-85C3-46E7-8C16-6E598B63ABFA}"},
      {CLSID_Boundaries2525B, L"{71A7A0B0-0BE4-4BE5-B0CB-038AFFBF1B1D}"},
      {IID_ILineObs2525B, L"{73CA045B-4D7C-4E58-8F03-B6E106952619}"},
      {CLSID_TacticalGraphicAPP6ARenderer, L"{CA6C15E6-5BD7-47C3-9CEF-A6B871A66745}"},
  };
  for (const Case& c : cases) {
    wchar_t text[39];
    // The result counts the terminator: 32 digits, 4 hyphens, 2 braces and the null make 39. It is
    // an assertion because the buffer is uninitialised and must not be compared after a failure.
    ASSERT_EQ(StringFromGUID2(c.id, text, 39), 39);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(TypeLibraryTest, EnumerationsCarryTheirValues) {
  struct Case {
    const char* name;
    LONG value;
    LONG expected;
  };
// Uses the name twice, as text for the failure message and as the value: CASE(quolTGStyleText, 3)
// becomes {"quolTGStyleText", quolTGStyleText, 3}.
#define CASE(name, expected) {#name, name, expected}
  // Some names share a value on purpose, such as AssumedFriend and Atmospheric at 65, so a value
  // alone does not tell which name was meant.
  const Case cases[] = {
      CASE(quolAffiliationPending, 80),         CASE(quolAffiliationFriend, 70),
      CASE(quolAffiliationHostile, 72),         CASE(quolAffiliationAssumedFriend, 65),
      CASE(quolAffiliationAtmospheric, 65),     CASE(quolAffiliationNone, 79),
      CASE(quolAffiliationOceanic, 79),         CASE(quolAffiliationSuspect, 83),
      CASE(quolAffiliationSpace, 83),           CASE(quolAffiliationExerciseUnknown, 87),
      CASE(quolEchelonNull, 45),                CASE(quolEchelonTeam, 65),
      CASE(quolEchelonRegion, 77),              CASE(quolEchelonNone, 0),
      CASE(quolMobilityUnknown, 45),            CASE(quolMobilityTowed, 83),
      CASE(quolMobilityTowedArrayShort, 83),    CASE(quolMobilityTowedArrayLong, 76),
      CASE(quolMobilityAmphibious, 89),         CASE(quolStatusAnticipated, 65),
      CASE(quolStatusPresent, 80),              CASE(quolTypeUnit, 45),
      CASE(quolTypeEquipment, 77),              CASE(quolTypeAuxiliaryEquipment, 78),
      CASE(quol3DDisplayExtrude, 2),            CASE(quolDeclutterStack, 3),
      CASE(quolIconAffiliationComponent, 4),    CASE(quolQuadrantUL, 3),
      CASE(quolRendererStatusNoneCanRender, 12), CASE(quolRendererStatusWrongStandard, 17),
      CASE(quolStyleFillTransparent, 2),        CASE(quolStyleFrameOff, 1),
      CASE(quolStyleLineColorWhite, 3),         CASE(quolSymbologyStandardAPP6A, 1),
      CASE(quolSSAPP6A, 1),                     CASE(quolTextJustifyRight, 2),
      CASE(quolLabelDTG1, 7),                   CASE(quolLabelIFFSIF, 19),
      CASE(quolTGStyleText, 3),
  };
#undef CASE
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  static_assert(sizeof(quol2525BAffiliationsEnum) == 4 && sizeof(quolTextLabelEnum) == 4);
  // A letter that no name carries is still a value of the enumeration.
  static_assert(static_cast<quol2525BAffiliationsEnum>('Q') == 81);
}

TEST(TypeLibraryTest, MessageStringTypeHoldsNineStringsInOrder) {
  // The size rules out a tenth member or padding, and the offsets below pin the first, fifth and
  // last strings. With 8-byte pointers that is 72 bytes, with offsets 0, 32 and 64.
  static_assert(sizeof(quolMessageStringType) == 9 * sizeof(BSTR));
  EXPECT_EQ(offsetof(quolMessageStringType, strCodingScheme1), 0 * sizeof(BSTR));
  EXPECT_EQ(offsetof(quolMessageStringType, strFunction5), 4 * sizeof(BSTR));
  EXPECT_EQ(offsetof(quolMessageStringType, strOOB15), 8 * sizeof(BSTR));
}

// The vtable slot of a virtual member function (Itanium C++ ABI: the pointer holds 1 + the slot's byte offset).
template <class Method>
ptrdiff_t Slot(Method method) {
  // Mirrors the two words of a member pointer under that ABI. The adjustment is not read; it is
  // there so that the sizes agree.
  struct Representation {
    ptrdiff_t pointer;
    ptrdiff_t adjustment;
  };
  // Stops the build where member pointers have another size, before the copy below could read or
  // write the wrong bytes.
  static_assert(sizeof(Method) == sizeof(Representation));
  Representation r;
  std::memcpy(&r, &method, sizeof r);
  // For slot 21 with 8-byte pointers the stored word is 21 * 8 + 1 = 169, and (169 - 1) / 8 gives
  // 21 back. The method must be virtual, since for others the word is a code address.
  return (r.pointer - 1) / static_cast<ptrdiff_t>(sizeof(void*));
}

TEST(TypeLibraryTest, OperationsSitInTheirSlots) {
  // Inheritance decides where slots start, so it is pinned first: an interface that began to
  // derive from its namesake would push its own methods down by the length of the base.
  static_assert(std::is_base_of_v<ICachedGraphic, ICachedGraphic2>);
  static_assert(!std::is_base_of_v<IAttributeLabel, IAttributeLabel2>);
  static_assert(!std::is_base_of_v<IQuickQuolRenderer, ISimpleQuolRenderer>);
  static_assert(std::is_base_of_v<IDispatch, IQuolSymbol> && std::is_base_of_v<IDispatch, IObjectDictionary>);
  static_assert(std::is_base_of_v<IUnknown, IAreas2525B> && !std::is_base_of_v<IDispatch, IAreas2525B>);
  struct Case {
    const char* name;
    ptrdiff_t slot;
    ptrdiff_t expected;
  };
  // Slots count from 0. IUnknown fills 0 to 2, so a direct descendant starts at 3; IDispatch adds
  // four more, so a dual interface starts at 7. ICachedGraphic2 continues its base, which ends at
  // 21, with 22.
  const Case cases[] = {
      {"ICachedGraphic::get_Geometry", Slot(&ICachedGraphic::get_Geometry), 3},
      {"ICachedGraphic2::get_Geometry", Slot(&ICachedGraphic2::get_Geometry), 3},
      {"ICachedGraphic::QueryEnvelope", Slot(&ICachedGraphic::QueryEnvelope), 21},
      {"ICachedGraphic2::put_IsVisible", Slot(&ICachedGraphic2::put_IsVisible), 22},
      {"IAttributeLabel2::get_IsVisible", Slot(&IAttributeLabel2::get_IsVisible), 3},
      {"IAttributeLabel2::get_FieldCode", Slot(&IAttributeLabel2::get_FieldCode), 15},
      {"ISimpleQuolRenderer::get_TextSize", Slot(&ISimpleQuolRenderer::get_TextSize), 13},
      {"IQuolSymbol::get_Style", Slot(&IQuolSymbol::get_Style), 7},
      {"IObjectDictionary::get__NewEnum", Slot(&IObjectDictionary::get__NewEnum), 11},
      {"ICallBack::BeforeDrawGraphic", Slot(&ICallBack::BeforeDrawGraphic), 4},
      {"ICallBack2::OnAfterDraw", Slot(&ICallBack2::OnAfterDraw), 5},
      {"ICallBack2::OnGraphicDeleted", Slot(&ICallBack2::OnGraphicDeleted), 11},
      {"IAutoGroupRule::get_IsOn", Slot(&IAutoGroupRule::get_IsOn), 5},
      {"ITacticalGraphicStyle2::get_DirectionLineSymbol", Slot(&ITacticalGraphicStyle2::get_DirectionLineSymbol), 59},
  };
  for (const Case& c : cases) EXPECT_EQ(c.slot, c.expected) << c.name;
}

// A dictionary that records what reaches its vtable.
class Dictionary : public IDispatchImpl<IObjectDictionary> {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IObjectDictionary ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // The counts are constants because the object lives on the test's stack and must not delete
  // itself.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  // Ignores the object and copies the key, so the caller's string may be freed afterwards. A null
  // BSTR counts as an empty string.
  STDMETHOD(Add)(IUnknown*, BSTR key) override {
    keys.push_back(key ? key : L"");
    return S_OK;
  }
  STDMETHOD(get_Count)(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(keys.size());
    return S_OK;
  }
  // These members exist to make the class concrete; the test resolves their names but does not
  // invoke them.
  STDMETHOD(Item)(VARIANT, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(Remove)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get__NewEnum)(IUnknown**) override { return E_NOTIMPL; }

  std::vector<std::wstring> keys;
};

TEST(TypeLibraryTest, DualResolvesNamesAndInvokesThroughItsTable) {
  Dictionary dictionary;
  // Calls go through the base pointer, as a late-bound client would make them.
  IDispatch* dispatch = &dictionary;
  struct Case {
    const wchar_t* name;
    DISPID expected;
  };
  // The odd spellings "item" and "REMOVE" check that lookup ignores case.
  const Case cases[] = {{L"Add", 1}, {L"Count", 2}, {L"item", 3}, {L"REMOVE", 4}, {L"_NewEnum", DISPID_NEWENUM}};
  for (const Case& c : cases) {
    LPOLESTR name = const_cast<LPOLESTR>(c.name);
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK) << c.name;
    EXPECT_EQ(id, c.expected) << c.name;
  }
  LPOLESTR unknown = const_cast<LPOLESTR>(L"Clear");
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);

  // Add(object, key): arguments arrive in reverse order.
  VARIANTARG args[2];
  CComBSTR key(L"alpha");
  // The last parameter, the key, therefore sits at index 0 and the object at index 1. Both are
  // borrowed: the CComBSTR still owns the string and the variants are not cleared.
  args[0].vt = VT_BSTR;
  args[0].bstrVal = key;
  args[1].vt = VT_UNKNOWN;
  args[1].punkVal = &dictionary;
  DISPPARAMS addParams{args, nullptr, 2, 0};
  EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &addParams, nullptr, nullptr, nullptr), S_OK);
  // An assertion, as the next line indexes the vector.
  ASSERT_EQ(dictionary.keys.size(), 1u);
  EXPECT_EQ(dictionary.keys[0], L"alpha");

  CComVariant count;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(dispatch->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &count, nullptr, nullptr), S_OK);
  // The LONG written by get_Count has to come back as a VT_I4 variant, and its value is 1 after
  // the single Add above.
  EXPECT_EQ(count.vt, VT_I4);
  EXPECT_EQ(count.lVal, 1);
}

}  // namespace
