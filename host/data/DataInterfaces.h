// Generic data objects of the host: property sets, arrays, sets and unique identifiers, with their class
// identifiers. Every class is created with CoCreateInstance (or platform::CreateAndRun).
#pragma once

#include "platform/Automation.h"
#include "platform/atl/SmartPtr.h"

// Named values. Names compare without regard to letter case (the spelling of the first set is kept); values
// keep their exact VARIANT type. Properties stay in the order they were first set.
QUOL_INTERFACE(IPropertySet, "2DBD2D21-8643-4631-A3AC-EB335296B2AF");
struct IPropertySet : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  // The value of a property. A name that the set does not hold fails with E_FAIL and leaves value VT_EMPTY.
  STDMETHOD(GetProperty)(BSTR name, VARIANT* value) PURE;
  // Adds the property or replaces its value in place (a copy is kept; an object is held by reference).
  // E_INVALIDARG for a null or empty name.
  STDMETHOD(SetProperty)(BSTR name, VARIANT value) PURE;
  // S_OK and the property removed, or E_FAIL when there is no such property.
  STDMETHOD(RemoveProperty)(BSTR name) PURE;
  // Two one-dimensional arrays (VT_ARRAY | VT_BSTR names, VT_ARRAY | VT_VARIANT values) in property order.
  STDMETHOD(GetAllProperties)(VARIANT* names, VARIANT* values) PURE;
  // The values of the names in `names` (VT_ARRAY | VT_BSTR, or one VT_BSTR), as VT_ARRAY | VT_VARIANT; a
  // missing name gives VT_EMPTY in its place.
  STDMETHOD(GetProperties)(VARIANT names, VARIANT* values) PURE;
  // Sets each name of `names` to the value at the same position of `values` (arrays of equal length).
  STDMETHOD(SetProperties)(VARIANT names, VARIANT values) PURE;
  STDMETHOD(RemoveAll)() PURE;
};
QUOL_SMARTPTR(IPropertySet);

// An ordered list of objects. Null elements and duplicates are kept; indices start at 0. An index out of
// range fails with E_INVALIDARG (Insert accepts the count, which appends).
QUOL_INTERFACE(IArray, "20E16989-1711-454F-A961-BA939E7DE4C7");
struct IArray : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(get_Element)(LONG index, IUnknown** element) PURE;
  STDMETHOD(Add)(IUnknown* element) PURE;
  STDMETHOD(Insert)(LONG index, IUnknown* element) PURE;
  STDMETHOD(Remove)(LONG index) PURE;
  STDMETHOD(RemoveAll)() PURE;
};
QUOL_SMARTPTR(IArray);

// A collection walked with one cursor inside the set that every user shares. Members are yielded in the
// order they were added. Adding an object that is already a member (the same IUnknown) changes nothing;
// null entries are each kept and yielded as null.
QUOL_INTERFACE(ISet, "1CC3FD0E-3D6C-4BE6-9A8F-7DE790F231B7");
struct ISet : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(Add)(IUnknown* member) PURE;
  // Removes the member (S_OK), or answers S_FALSE when it is none of the members.
  STDMETHOD(Remove)(IUnknown* member) PURE;
  STDMETHOD(RemoveAll)() PURE;
  // Whether the object is a member.
  STDMETHOD(Find)(IUnknown* member, VARIANT_BOOL* found) PURE;
  // Puts the cursor before the first member.
  STDMETHOD(Reset)() PURE;
  // S_OK with the member at the cursor, which then advances; S_FALSE with null once every member was given.
  STDMETHOD(Next)(IUnknown** member) PURE;
};
QUOL_SMARTPTR(ISet);

// A class identity: a class identifier given as its braced registry text, or a ProgID. A ProgID is resolved
// when the identity is read or compared; one that is not registered stays a ProgID and compares by its
// text (without regard to case).
QUOL_INTERFACE(IUID, "2EF589D7-85B2-4080-BAF6-05635A062031");
struct IUID : IUnknown {
  // VT_BSTR: the braced class-identifier text when the identity is (or resolves to) a class identifier,
  // else the ProgID as given; VT_EMPTY when no value was set.
  STDMETHOD(get_Value)(VARIANT* value) PURE;
  // VT_BSTR holding "{…}" or a ProgID. E_INVALIDARG for another type, an empty text or malformed braces.
  STDMETHOD(put_Value)(VARIANT value) PURE;
  STDMETHOD(get_SubType)(LONG* subType) PURE;
  STDMETHOD(put_SubType)(LONG subType) PURE;
  // VARIANT_TRUE when both name the same class and sub-type.
  STDMETHOD(Compare)(IUID* other, VARIANT_BOOL* equal) PURE;
  // Gives the identity a fresh class identifier.
  STDMETHOD(Generate)() PURE;
};
QUOL_SMARTPTR(IUID);

QUOL_CLASS_ID(PropertySet, "BA034D11-B08D-4DC1-BEA3-6E85126C3C6F");
QUOL_CLASS_ID(Array, "D48F1225-05DF-4B1E-84D4-B7B7BF78CDEA");
QUOL_CLASS_ID(Set, "11349CE0-8167-484B-B2C3-674E77818D32");
QUOL_CLASS_ID(UID, "118A3411-F5BC-42F8-BF34-76D395BC5DC7");
