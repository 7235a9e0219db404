/*
 * Checks the platform's Automation types: string allocation and length, variant conversion and
 * copying, and safe arrays. Conversions run from a table whose rows build a source variant and
 * name the target type, the result code and the expected value. The other tests follow ownership
 * by hand, since strings, variants and arrays must each be freed once by whoever holds them.
 */
#include <clocale>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/Automation.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace {

TEST(BstrTest, NullAndEmptyAreDistinctButBothEmpty) {
  CComBSTR null;
  CComBSTR empty(L"");
  EXPECT_EQ(nullptr, static_cast<BSTR>(null));
  ASSERT_NE(nullptr, static_cast<BSTR>(empty));
  EXPECT_EQ(0u, null.Length());
  EXPECT_EQ(0u, empty.Length());
  // A null string compares equal to an empty one, so only the pointer tells them apart.
  EXPECT_TRUE(null == empty);
}

TEST(BstrTest, LengthPrefixCountsBytesAndEmbeddedNulls) {
  const wchar_t text[] = {L'a', 0, L'b'};
  BSTR s = SysAllocStringLen(text, 3);
  EXPECT_EQ(3u, SysStringLen(s));
  EXPECT_EQ(3u * sizeof(wchar_t), SysStringByteLen(s));
  // The allocator adds a terminator after the three counted characters, so index 3 may be read
  // although the length is 3.
  EXPECT_EQ(0, s[3]);
  SysFreeString(s);
  BSTR bytes = SysAllocStringByteLen("abcdef", 6);
  EXPECT_EQ(6u, SysStringByteLen(bytes));
  // The length in characters is the byte count divided by the size of wchar_t, rounded down: 6
  // bytes hold one whole 4-byte character.
  EXPECT_EQ(1u, SysStringLen(bytes));
  SysFreeString(bytes);
}

TEST(BstrTest, AppendAndNarrowConstruction) {
  CComBSTR s("x\xFE");
  EXPECT_EQ(2u, s.Length());
  EXPECT_EQ(L'\u00FE', s.m_str[1]);  // the fixed single-byte page keeps byte 254 as U+00FE
  s.Append(L"yz");
  EXPECT_TRUE(s == L"x\u00FEyz");
}

struct ChangeCase {
  // A function rather than a stored variant, so each run gets a new value that it owns and can
  // clear.
  VARIANT (*make)();
  VARTYPE to;
  HRESULT hr;
  const wchar_t* text;  // expected text form (VT_BSTR targets)
  double number;        // expected value of numeric targets
};

VARIANT Real(double d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = d;
  return v;
}
// The string is allocated here and belongs to the returned variant; the caller frees it with
// VariantClear.
VARIANT Text(const wchar_t* t) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(t);
  return v;
}
VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
VARIANT Date(DATE d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DATE;
  v.date = d;
  return v;
}
VARIANT Int(LONG i) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = i;
  return v;
}

double NumberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_I8: return static_cast<double>(v.llVal);
    case VT_R8: return v.dblVal;
    case VT_DATE: return v.date;
    // True is stored as -1, which is why the rows with a true result expect -1 and not 1.
    case VT_BOOL: return v.boolVal;
    case VT_UI1: return v.bVal;
    // NAN equals nothing, itself included, so a result of an unlisted type can't pass the
    // comparison by accident.
    default: return NAN;
  }
}

// A row with a text compares strings, one without compares numbers, and a failing row uses
// neither. An empty variant converts to 0 while VT_NULL is a mismatch. The fraction of a date is
// the time of day: 36585.5 is noon and 25569.25 is 06:00.
const ChangeCase kChangeCases[] = {
    {[] { return Real(270.0); }, VT_BSTR, S_OK, L"270", 0},
    {[] { return Real(0.1); }, VT_BSTR, S_OK, L"0.1", 0},
    {[] { return Real(-2.5e20); }, VT_BSTR, S_OK, L"-2.5E+20", 0},
    {[] { return Bool(true); }, VT_BSTR, S_OK, L"-1", 0},
    {[] { return Int(-42); }, VT_BSTR, S_OK, L"-42", 0},
    {[] { return Text(L" 12.5 "); }, VT_R8, S_OK, nullptr, 12.5},
    {[] { return Text(L"2.5"); }, VT_I4, S_OK, nullptr, 2},   // half to even
    {[] { return Text(L"3.5"); }, VT_I4, S_OK, nullptr, 4},
    {[] { return Text(L"12abc"); }, VT_R8, DISP_E_TYPEMISMATCH, nullptr, 0},
    {[] { return Text(L""); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    {[] { return Text(L"true"); }, VT_BOOL, S_OK, nullptr, -1},
    {[] { return Text(L"0"); }, VT_BOOL, S_OK, nullptr, 0},
    {[] { return Int(70000); }, VT_I2, DISP_E_OVERFLOW, nullptr, 0},
    {[] { return Int(-1); }, VT_UI1, DISP_E_OVERFLOW, nullptr, 0},
    // Reals just past the 64-bit ranges (2^63, 2^64), and the last one within.
    {[] { return Real(9223372036854775808.0); }, VT_I8, DISP_E_OVERFLOW, nullptr, 0},
    {[] { return Real(18446744073709551616.0); }, VT_UI8, DISP_E_OVERFLOW, nullptr, 0},
    {[] { return Real(-9223372036854775808.0); }, VT_I8, S_OK, nullptr, -9223372036854775808.0},
    {[] { return Real(NAN); }, VT_I4, DISP_E_OVERFLOW, nullptr, 0},
    {[] { return Int(5); }, VT_BOOL, S_OK, nullptr, -1},
    {[] { return Bool(true); }, VT_I4, S_OK, nullptr, -1},
    {[] { VARIANT v; VariantInit(&v); return v; }, VT_I4, S_OK, nullptr, 0},
    {[] { VARIANT v; VariantInit(&v); v.vt = VT_NULL; return v; }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    // Dates count days from 1899-12-30, across leap days and centuries, before it too.
    {[] { return Date(0); }, VT_BSTR, S_OK, L"1899-12-30", 0},
    {[] { return Date(-1); }, VT_BSTR, S_OK, L"1899-12-29", 0},
    {[] { return Date(25569); }, VT_BSTR, S_OK, L"1970-01-01", 0},
    {[] { return Date(36585.5); }, VT_BSTR, S_OK, L"2000-02-29 12:00:00", 0},
    {[] { return Date(182988); }, VT_BSTR, S_OK, L"2400-12-31", 0},
    {[] { return Date(-109511); }, VT_BSTR, S_OK, L"1600-03-01", 0},
    {[] { return Text(L"2000-02-29"); }, VT_DATE, S_OK, nullptr, 36585},
    {[] { return Text(L"3/1/1600"); }, VT_DATE, S_OK, nullptr, -109511},
    {[] { return Text(L"1970-01-01 06:00"); }, VT_DATE, S_OK, nullptr, 25569.25},
};

TEST(VariantChangeTypeTest, ConvertsAsAutomationDoes) {
  for (const ChangeCase& c : kChangeCases) {
    VARIANT from = c.make();
    VARIANT to;
    // The target must be a valid variant beforehand, because the conversion releases whatever it
    // holds.
    VariantInit(&to);
    HRESULT hr = VariantChangeType(&to, &from, 0, c.to);
    EXPECT_EQ(c.hr, hr) << "to vt " << c.to;
    // The value is compared only when success was both expected and returned; a wrong result code
    // has already been reported above.
    if (SUCCEEDED(hr) && c.hr == S_OK) {
      EXPECT_EQ(c.to, to.vt);
      if (c.text) {
        EXPECT_STREQ(c.text, to.bstrVal);
      } else {
        EXPECT_DOUBLE_EQ(c.number, NumberOf(to));
      }
    }
    VariantClear(&from);
    VariantClear(&to);
  }
}

TEST(VariantChangeTypeTest, AlphaBoolAndInPlaceConversion) {
  VARIANT v = Bool(false);
  // Source and target are the same variant. The flag gives the word "False" where a plain
  // conversion gives a number, as the "-1" row in the table shows.
  ASSERT_EQ(S_OK, VariantChangeType(&v, &v, VARIANT_ALPHABOOL, VT_BSTR));
  EXPECT_STREQ(L"False", v.bstrVal);
  VariantClear(&v);
}

TEST(VariantTest, CopyAndClearOwnTheirContent) {
  CComVariant a(L"text");
  CComVariant b(a);
  ASSERT_EQ(VT_BSTR, b.vt);
  // The pointers must differ: each variant owns its own string, so clearing b leaves the text of a
  // intact.
  EXPECT_NE(a.bstrVal, b.bstrVal);
  EXPECT_TRUE(a == b);
  b.Clear();
  EXPECT_EQ(VT_EMPTY, b.vt);
  EXPECT_STREQ(L"text", a.bstrVal);
}

TEST(SafeArrayTest, VectorOfStringsWithBoundsAndCopies) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 3);
  ASSERT_NE(nullptr, array);
  // Neither expected bound is -5, so a call that reports success without writing is noticed.
  LONG upper = -5, lower = -5;
  EXPECT_EQ(S_OK, SafeArrayGetUBound(array, 1, &upper));
  EXPECT_EQ(S_OK, SafeArrayGetLBound(array, 1, &lower));
  EXPECT_EQ(2, upper);
  EXPECT_EQ(0, lower);
  // Dimensions count from 1 and a vector has just one.
  EXPECT_EQ(DISP_E_BADINDEX, SafeArrayGetUBound(array, 2, &upper));
  LONG index = 1;
  CComBSTR value(L"middle");
  // The array stores a copy of the string, so value still frees its own.
  EXPECT_EQ(S_OK, SafeArrayPutElement(array, &index, value));
  index = 3;
  // Three elements from 0 end at index 2, so 3 is one past the end.
  EXPECT_EQ(DISP_E_BADINDEX, SafeArrayPutElement(array, &index, value));

  VARIANT holder;
  VariantInit(&holder);
  holder.vt = VT_ARRAY | VT_BSTR;
  // The array now belongs to holder, and clearing holder destroys it; a separate successful
  // destroy would free it twice.
  holder.parray = array;
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(S_OK, VariantCopy(&copy, &holder));
  ASSERT_NE(array, copy.parray);
  BSTR got = nullptr;
  index = 1;
  // The element comes back as a copy that the caller has to free.
  EXPECT_EQ(S_OK, SafeArrayGetElement(copy.parray, &index, &got));
  EXPECT_STREQ(L"middle", got);
  SysFreeString(got);

  void* data = nullptr;
  EXPECT_EQ(S_OK, SafeArrayAccessData(array, &data));
  // Access locks the array, so destroying it is refused and it stays usable. The lock must be
  // released before holder is cleared.
  EXPECT_EQ(DISP_E_ARRAYISLOCKED, SafeArrayDestroy(array));
  EXPECT_EQ(S_OK, SafeArrayUnaccessData(array));
  EXPECT_EQ(S_OK, VariantClear(&holder));
  EXPECT_EQ(S_OK, VariantClear(&copy));
}

}  // namespace
