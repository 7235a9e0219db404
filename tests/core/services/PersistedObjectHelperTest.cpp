/*
 * Checks how PersistedObjectHelper reads a value from a row by field name, either as the variant
 * held or converted to text. The outcomes to keep apart are a missing field, which succeeds with
 * an empty result, a null value, which fails in the text conversion, and a missing row, which
 * fails and leaves the output alone. A row that has no fields to search raises an error instead of
 * returning one.
 */
#include "core/services/PersistedObjectHelper.h"

#include "tests/core/services/RowFakes.h"

namespace {

using coretest::FakeColumn;
using coretest::FakeFeature;

// A default CComVariant is VT_EMPTY, which is not the same as a database null, so the type is set
// by hand.
CComVariant Null() {
  CComVariant value;
  value.vt = VT_NULL;
  return value;
}

// Columns are given as name, alias and value. "Label" is the name of the first column and the
// alias of the second, so a read of "Label" tells which of the two is looked up first.
CComPtr<IRow> SampleRow() {
  CComPtr<IFeature> feature = FakeFeature::Make({
      {L"Label", L"Caption", CComVariant(L"by name")},
      {L"Other", L"Label", CComVariant(L"by alias")},
      {L"Count", L"Count", CComVariant(42)},
      {L"Ratio", L"Ratio", CComVariant(2.5)},
      {L"Nothing", L"Nothing", Null()},
  });
  return CComQIPtr<IRow>(feature);
}

TEST(PersistedObjectHelper, TheAliasIsTriedFirst) {
  PersistedObjectHelper helper(SampleRow());
  CComBSTR text;
  EXPECT_EQ(S_OK, helper.GetRowValue(text, CComBSTR(L"Label")));
  EXPECT_EQ(std::wstring(L"by alias"), coretest::Text(text));
  EXPECT_EQ(S_OK, helper.GetRowValue(text, CComBSTR(L"Caption")));
  EXPECT_EQ(std::wstring(L"by name"), coretest::Text(text));
}

TEST(PersistedObjectHelper, ValuesAsHeldAndAsText) {
  PersistedObjectHelper helper(SampleRow());
  CComVariant value;
  EXPECT_EQ(S_OK, helper.GetRowValue(&value, CComBSTR(L"Count")));
  EXPECT_EQ(VT_I4, value.vt);
  EXPECT_EQ(42, value.lVal);
  CComBSTR text;
  EXPECT_EQ(S_OK, helper.GetRowValue(text, CComBSTR(L"Count")));
  EXPECT_EQ(std::wstring(L"42"), coretest::Text(text));
  EXPECT_EQ(S_OK, helper.GetRowValue(text, CComBSTR(L"Ratio")));
  EXPECT_EQ(std::wstring(L"2.5"), coretest::Text(text));
}

TEST(PersistedObjectHelper, AMissingFieldGivesNothingAndSuccess) {
  PersistedObjectHelper helper(SampleRow());
  CComVariant value(L"before");
  EXPECT_EQ(S_OK, helper.GetRowValue(&value, CComBSTR(L"Absent")));
  // The earlier content is cleared, so a caller cannot mistake a stale value for the field's.
  EXPECT_EQ(VT_EMPTY, value.vt);
  CComBSTR text(L"before");
  EXPECT_EQ(S_OK, helper.GetRowValue(text, CComBSTR(L"Absent")));
  EXPECT_EQ(0u, text.Length());
}

TEST(PersistedObjectHelper, ANullValueGivesTheEmptyStringAndTheConversionFailure) {
  PersistedObjectHelper helper(SampleRow());
  CComBSTR text(L"before");
  EXPECT_TRUE(FAILED(helper.GetRowValue(text, CComBSTR(L"Nothing"))));
  // The string is allocated but has length zero; it is not a null BSTR.
  EXPECT_TRUE(text);
  EXPECT_EQ(0u, text.Length());
}

TEST(PersistedObjectHelper, WithoutARowEveryReadFails) {
  PersistedObjectHelper helper;
  CComVariant value(7);
  CComBSTR text(L"kept");
  EXPECT_EQ(E_FAIL, helper.GetRowValue(&value, CComBSTR(L"Count")));
  EXPECT_EQ(E_FAIL, helper.GetRowValue(text, CComBSTR(L"Count")));
  // Unlike with a missing field, the outputs keep what they held.
  EXPECT_EQ(7, value.lVal);
  EXPECT_EQ(std::wstring(L"kept"), coretest::Text(text));
}

TEST(PersistedObjectHelper, InitPointsTheHelperAtAnotherRow) {
  PersistedObjectHelper helper;
  helper.Init(SampleRow());
  CComBSTR text;
  EXPECT_EQ(S_OK, helper.GetRowValue(text, CComBSTR(L"Count")));
  EXPECT_EQ(std::wstring(L"42"), coretest::Text(text));
  CComPtr<IFeature> other = FakeFeature::Make({{L"Count", L"Count", CComVariant(7)}});
  // The second Init replaces the row: the same field now reads 7 instead of 42.
  helper.Init(CComQIPtr<IRow>(other));
  EXPECT_EQ(S_OK, helper.GetRowValue(text, CComBSTR(L"Count")));
  EXPECT_EQ(std::wstring(L"7"), coretest::Text(text));
}

TEST(PersistedObjectHelper, ARowWithoutFieldsRaisesEPointer) {
  CComPtr<IFeature> feature = FakeFeature::Make({{L"Count", L"Count", CComVariant(7)}}, false);
  CComQIPtr<IRow> row(feature);
  PersistedObjectHelper helper(row);
  CComBSTR text;
  try {
    helper.GetRowValue(text, CComBSTR(L"Count"));
    ADD_FAILURE() << "no error raised";
  } catch (const ComError& error) {
    EXPECT_EQ(E_POINTER, error.Error());
  }
}

}  // namespace
