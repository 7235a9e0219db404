// The echelon scale filter: which features it passes by the echelon letter of their identifier and the map
// scale, its texts, cloning, and its persisted forms with damaged streams.
#include "tests/core/displaylist/DisplayListTestSupport.h"
#include "tests/core/displaylist/FullStream.h"
#include "tests/core/style/StyleTestSupport.h"
#include "typelib/RendererInterfaces.h"

namespace displaylisttest {
namespace {

// The helpers turn the filter's yes-or-no answers into a string of the letters that passed, so a
// test can compare a whole echelon range in one expectation.
class EchelonScaleFilterTest : public DisplayListTest {
 protected:
  IScaleFilterPtr NewFilter() { return IScaleFilterPtr(Create<IScaleFilter>(CLSID_EchelonScaleFilter)); }
  // Whether the filter passes a feature whose identifier has the echelon letter at position 12.
  bool Passes(IScaleFilter* filter, wchar_t echelon, double scale = 50000) {
    // The template has fifteen characters, the length the filter asks for. Overwriting index 11,
    // the twelfth character, changes the echelon and keeps that length.
    std::wstring id = L"SFGPUCI----D---";
    id[11] = echelon;
    return PassesId(filter, id.c_str(), scale);
  }
  bool PassesId(IScaleFilter* filter, const wchar_t* id, double scale = 50000) {
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so an answer the filter never wrote
    // reads as not passing.
    VARIANT_BOOL visible = 7;
    EXPECT_EQ(S_OK, filter->IsVisible(PointFeature(1, 0, 0, id), scale, &visible));
    return visible == VARIANT_TRUE;
  }
  // The echelon letters from '-' and 'A' to 'M' and 'h' that the filter passes.
  std::wstring Passed(IScaleFilter* filter) {
    std::wstring passed;
    // The letters stand in rising character code, and the result keeps this order, so expected
    // strings must be written the same way. The probes use the default scale of 50000, which a
    // test that sets scale bounds has to leave inside them.
    for (wchar_t letter : std::wstring(L"-ABCDEFGHIJKLMh"))
      if (Passes(filter, letter)) passed += letter;
    return passed;
  }
  // The length comes from the BSTR itself, not from a terminator. A null BSTR becomes "(null)",
  // which keeps a missing text apart from an empty one in comparisons.
  static std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : L"(null)"; }
  static std::wstring MinimumOf(IScaleFilter* filter) {
    CComBSTR text;
    filter->get_MinimumValue(&text);
    return Text(text);
  }
};

TEST_F(EchelonScaleFilterTest, ANewFilterPassesBrigadeToRegionAtAnyScaleAndSaysSo) {
  IScaleFilterPtr filter = NewFilter();
  // The lower bound is H and the upper one M, so '-' and A to G fall below the range and 'h' falls
  // outside it.
  EXPECT_EQ(L"HIJKLM", Passed(filter));
  // Two extreme scales, one on each side, show that a new filter has no scale bound in either
  // direction.
  EXPECT_TRUE(Passes(filter, L'H', 1));
  EXPECT_TRUE(Passes(filter, L'M', 1e9));
  EXPECT_EQ(L"Brigade (H)", MinimumOf(filter));
  CComBSTR maximum, name, description;
  filter->get_MaximumValue(&maximum);
  filter->get_Name(&name);
  filter->get_Description(&description);
  EXPECT_EQ(L"Region (M)", Text(maximum));
  EXPECT_EQ(L"Echelon Scale Filter", Text(name));
  EXPECT_FALSE(Text(description).empty());
  double size = 0;
  VARIANT_BOOL ratio = 0, enabled = 0;
  filter->get_Size(&size);
  filter->get_SizeIsRatio(&ratio);
  filter->get_IsEnabled(&enabled);
  EXPECT_DOUBLE_EQ(0.075, size);
  EXPECT_EQ(VARIANT_TRUE, ratio);
  EXPECT_EQ(VARIANT_TRUE, enabled);
}

TEST_F(EchelonScaleFilterTest, TheEchelonRangeIncludesBothBoundsAndComparesCodesExactly) {
  IScaleFilterPtr filter = NewFilter();
  // The bound is the code in parentheses, not the first letter of the text: "Squad (B)" bounds at
  // B and "Division (I)" at I, which gives the eight letters B to I.
  filter->put_MinimumValue(CComBSTR(L"Squad (B)"));
  filter->put_MaximumValue(CComBSTR(L"Division (I)"));
  EXPECT_EQ(L"BCDEFGHI", Passed(filter));
  // '-' (0x2D) sorts below 'A' (0x41), so a minimum of '-' takes in the unspecified echelon and
  // the thirteen letters up to M.
  filter->put_MinimumValue(CComBSTR(L"Unspecified (-)"));
  filter->put_MaximumValue(CComBSTR(L"Region (M)"));
  EXPECT_EQ(L"-ABCDEFGHIJKLM", Passed(filter));  // a lower-case letter lies above every range
  // A disabled filter still answers by its ranges.
  filter->put_IsEnabled(VARIANT_FALSE);
  EXPECT_EQ(L"-ABCDEFGHIJKLM", Passed(filter));
}

TEST_F(EchelonScaleFilterTest, ShortValueTextsBoundByTheirOnlyLetterOrByNothing) {
  IScaleFilterPtr filter = NewFilter();
  filter->put_MaximumValue(CComBSTR(L"J"));
  EXPECT_EQ(L"HIJ", Passed(filter));
  // An empty minimum opens the range downwards: even '-' passes, while the maximum J still holds.
  filter->put_MinimumValue(CComBSTR(L""));
  EXPECT_EQ(L"-ABCDEFGHIJ", Passed(filter));
  // A null maximum does not open the range upwards as the empty minimum opened it downwards: no
  // letter passes, although the lower side is still open.
  filter->put_MaximumValue(nullptr);
  EXPECT_EQ(L"", Passed(filter));
}

TEST_F(EchelonScaleFilterTest, BothScaleBoundsAreInclusiveAndZeroIsNoBound) {
  IScaleFilterPtr filter = NewFilter();
  // Scales are denominators, so the minimum scale is the larger number. With 1000000 and 250000 a
  // feature passes from 250000 up to 1000000, and one unit beyond either end is refused.
  filter->put_MinimumScale(1000000);
  filter->put_MaximumScale(250000);
  const std::pair<double, bool> cases[] = {
      {250000, true}, {1000000, true}, {600000, true}, {249999, false}, {1000001, false}};
  for (const auto& [scale, passes] : cases) EXPECT_EQ(passes, Passes(filter, L'H', scale)) << scale;
  // Zero lifts the limit on large denominators, so 1e12 passes. The maximum scale of 250000 is
  // untouched and still refuses 1.
  filter->put_MinimumScale(0);
  EXPECT_TRUE(Passes(filter, L'H', 1e12));
  EXPECT_FALSE(Passes(filter, L'H', 1));
}

TEST_F(EchelonScaleFilterTest, FeaturesWithoutAnIdentifierOfFifteenCharactersDoNotPass) {
  IScaleFilterPtr filter = NewFilter();
  // Fourteen characters are too few even though a passing H stands at position 12. One more
  // character, with the same letter, makes the identifier pass.
  EXPECT_FALSE(PassesId(filter, L"SFGPUCI----H--"));
  EXPECT_TRUE(PassesId(filter, L"SFGPUCI----H---"));
  VARIANT_BOOL visible = 7;
  // The field exists but holds no value. The filter reports this as a plain "not visible" with
  // S_OK, not as an error.
  IFeaturePtr nullValue = graphictest::ShapedFeature::Make(Point(0, 0), 1, {{L"Symbol_ID", L"", CComVariant()}});
  EXPECT_EQ(S_OK, filter->IsVisible(nullValue, 1, &visible));
  EXPECT_EQ(VARIANT_FALSE, visible);
  // Set back to 7 so the answer for the previous feature cannot satisfy the next expectation.
  visible = 7;
  // The value would pass, but it sits in a field the filter does not look for by default.
  IFeaturePtr noField = graphictest::ShapedFeature::Make(Point(0, 0), 1, {{L"Code", L"", CComVariant(L"SFGPUCI----H---")}});
  EXPECT_EQ(S_OK, filter->IsVisible(noField, 1, &visible));
  EXPECT_EQ(VARIANT_FALSE, visible);
  // The field-name set names the field.
  IPropertySetPtr names(Create<IPropertySet>(CLSID_PropertySet));
  // The set maps the key "Symbol_ID" to the field "Code". The feature refused just above now
  // passes without having been changed.
  names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(L"Code"));
  filter->putref_FieldNameSet(names);
  EXPECT_EQ(S_OK, filter->IsVisible(noField, 1, &visible));
  EXPECT_EQ(VARIANT_TRUE, visible);
  EXPECT_EQ(E_POINTER, filter->IsVisible(noField, 1, nullptr));
}

TEST_F(EchelonScaleFilterTest, OffersTheFourteenValidValuesInEchelonOrder) {
  CComVariant values;
  ASSERT_EQ(S_OK, NewFilter()->get_ValidValues(&values));
  // The type is asserted because the code below reads the array's elements as BSTR.
  ASSERT_EQ(VT_ARRAY | VT_BSTR, values.vt);
  LONG lower = -1, upper = -1;
  SafeArrayGetLBound(values.parray, 1, &lower);
  SafeArrayGetUBound(values.parray, 1, &upper);
  EXPECT_EQ(0, lower);
  ASSERT_EQ(13, upper);
  BSTR* texts = nullptr;
  // Accessing the data locks the array until SafeArrayUnaccessData. The checks in between are
  // EXPECTs, which do not return early and so cannot skip the unlock; the variant could not
  // destroy a locked array.
  SafeArrayAccessData(values.parray, reinterpret_cast<void**>(&texts));
  EXPECT_EQ(L"Unspecified (-)", Text(texts[0]));
  // '-' takes index 0 and A index 1, so H lands at 8 and M at 13.
  EXPECT_EQ(L"Brigade (H)", Text(texts[8]));
  EXPECT_EQ(L"Region (M)", Text(texts[13]));
  SafeArrayUnaccessData(values.parray);
  EXPECT_EQ(E_POINTER, NewFilter()->get_ValidValues(nullptr));
}

TEST_F(EchelonScaleFilterTest, ClonesAndAssignsEveryItemButTheDescription) {
  IScaleFilterPtr source = NewFilter();
  // The items set here differ from a new filter's, so a copy that kept its own defaults would be
  // noticed.
  source->put_MinimumValue(CComBSTR(L"Squad (B)"));
  source->put_MaximumValue(CComBSTR(L"Company/Battery/Troop (E)"));
  source->put_MinimumScale(500000);
  source->put_Name(CComBSTR(L"Small units"));
  source->put_Size(12);
  source->put_SizeIsRatio(VARIANT_FALSE);
  source->put_IsEnabled(VARIANT_FALSE);
  IClonePtr copy;
  ASSERT_EQ(S_OK, IClonePtr(source)->Clone(&copy));
  // Both pointers lead to the same clone, so a change made through one is seen by the comparisons
  // made through the other.
  IScaleFilterPtr cloned(copy);
  ASSERT_TRUE(cloned);
  // The probes run at 50000, inside the copied minimum scale of 500000, so the echelon range alone
  // decides.
  EXPECT_EQ(L"BCDE", Passed(cloned));
  CComBSTR name;
  cloned->get_Name(&name);
  EXPECT_EQ(L"Small units", Text(name));
  double size = 0, minScale = 0;
  VARIANT_BOOL ratio = 7, enabled = 7;
  cloned->get_Size(&size);
  cloned->get_MinimumScale(&minScale);
  cloned->get_SizeIsRatio(&ratio);
  cloned->get_IsEnabled(&enabled);
  EXPECT_DOUBLE_EQ(12, size);
  EXPECT_DOUBLE_EQ(500000, minScale);
  EXPECT_EQ(VARIANT_FALSE, ratio);
  EXPECT_EQ(VARIANT_FALSE, enabled);

  VARIANT_BOOL same = 7;
  // Identity is about the object, not its contents: the copy is identical to itself but not to its
  // source, which it nevertheless equals.
  EXPECT_EQ(S_OK, copy->IsIdentical(copy, &same));
  EXPECT_EQ(VARIANT_TRUE, same);
  EXPECT_EQ(S_OK, copy->IsIdentical(IClonePtr(source), &same));
  EXPECT_EQ(VARIANT_FALSE, same);
  VARIANT_BOOL equal = 7;
  EXPECT_EQ(S_OK, copy->IsEqual(IClonePtr(source), &equal));
  EXPECT_EQ(VARIANT_TRUE, equal);
  // A single differing item is enough to break equality. Restoring 12 afterwards matters, because
  // otherwise the next comparison could fail over the size and not over the other class.
  cloned->put_Size(13);
  EXPECT_EQ(S_OK, copy->IsEqual(IClonePtr(source), &equal));
  EXPECT_EQ(VARIANT_FALSE, equal);
  cloned->put_Size(12);
  EXPECT_EQ(S_OK, copy->IsEqual(IClonePtr(Create<IClone>(CLSID_FEGraphicStyle)), &equal));
  EXPECT_EQ(VARIANT_FALSE, equal);
  EXPECT_EQ(E_POINTER, copy->IsEqual(IClonePtr(source), nullptr));
  // Both refusals must leave the clone as it was, which the echelon range at the end confirms.
  EXPECT_EQ(E_INVALIDARG, copy->Assign(IClonePtr(Create<IClone>(CLSID_FEGraphicStyle))));
  EXPECT_EQ(E_INVALIDARG, copy->Assign(nullptr));
  EXPECT_EQ(L"BCDE", Passed(cloned));
}

// Runs its tests once for each persisted form: false goes through IPersistStream, true through
// IPersistVariant.
class EchelonFilterPersistenceTest : public EchelonScaleFilterTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool VariantForm() const { return GetParam(); }
  std::vector<uint8_t> Saved(IUnknown* filter) {
    CComPtr<IStream> bytes = styletest::NewMemoryStream();
    const HRESULT hr = VariantForm() ? IPersistVariantPtr(filter)->Save(styletest::VariantStreamOver(bytes))
                                     : CComQIPtr<IPersistStream>(filter)->Save(bytes, TRUE);
    EXPECT_EQ(S_OK, hr);
    return styletest::StreamBytes(bytes);
  }
  // Returns the result without checking it, because the test with cut streams expects failure.
  HRESULT LoadFrom(IUnknown* filter, const std::vector<uint8_t>& data) {
    CComPtr<IStream> bytes = datatest::StreamOf(data);
    if (VariantForm()) return IPersistVariantPtr(filter)->Load(styletest::VariantStreamOver(bytes));
    return CComQIPtr<IPersistStream>(filter)->Load(bytes);
  }
};

TEST_P(EchelonFilterPersistenceTest, ARoundTripKeepsEveryItemAndDerivesTheCodes) {
  IScaleFilterPtr source = NewFilter();
  // The bounds give C to G, and the probe scale of 50000 lies between 1e4 and 2e6, so the loaded
  // scale bounds let the probes through.
  source->put_MinimumValue(CComBSTR(L"Section (C)"));
  source->put_MaximumValue(CComBSTR(L"Regiment/Group (G)"));
  source->put_MinimumScale(2e6);
  source->put_MaximumScale(1e4);
  source->put_Name(CComBSTR(L"Ten-letter"));
  source->put_Size(0.5);
  source->put_SizeIsRatio(VARIANT_FALSE);
  source->put_IsEnabled(VARIANT_FALSE);
  IScaleFilterPtr loaded = NewFilter();
  ASSERT_EQ(S_OK, LoadFrom(loaded, Saved(source)));
  EXPECT_EQ(L"CDEFG", Passed(loaded));
  // Saving the loaded filter again and comparing bytes covers the items without an expectation of
  // their own, such as the name, the scales and the flags.
  EXPECT_EQ(Saved(source), Saved(loaded));
  CComBSTR description;
  loaded->get_Description(&description);
  EXPECT_FALSE(Text(description).empty());
  if (!VariantForm()) {
    const std::vector<uint8_t> bytes = Saved(source);
    // The plain stream starts with the name's length in bytes, low byte first: ten characters of
    // two bytes plus a two-byte terminator make 22. The first character follows.
    EXPECT_EQ((std::vector<uint8_t>{22, 0, 0, 0, 'T', 0}), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6));
  }
}

TEST_P(EchelonFilterPersistenceTest, ANewFilterSavedUnchangedLoadsAsItBehaves) {
  IScaleFilterPtr loaded = NewFilter();
  // Lowering the target's minimum first means that H can come back only from the stream.
  loaded->put_MinimumValue(CComBSTR(L"Unspecified (-)"));
  ASSERT_EQ(S_OK, LoadFrom(loaded, Saved(NewFilter())));
  EXPECT_EQ(L"HIJKLM", Passed(loaded));
  EXPECT_EQ(L"Brigade (H)", MinimumOf(loaded));
}

TEST_P(EchelonFilterPersistenceTest, ACutStreamFailsAndChangesNothing) {
  IScaleFilterPtr source = NewFilter();
  source->put_MinimumValue(CComBSTR(L"Squad (B)"));
  source->put_Name(CComBSTR(L"Cut"));
  const std::vector<uint8_t> whole = Saved(source);
  // Tries prefixes from empty up to just short of the whole; the variant form steps by three
  // bytes.
  for (size_t keep = 0; keep < whole.size(); keep += VariantForm() ? 3 : 1) {
    IScaleFilterPtr target = NewFilter();
    EXPECT_TRUE(FAILED(LoadFrom(target, std::vector<uint8_t>(whole.begin(), whole.begin() + keep)))) << keep;
    // Range and name must still be a new filter's even when the cut comes late, so a load may not
    // apply items before the whole stream has been read.
    EXPECT_EQ(L"HIJKLM", Passed(target)) << keep;
    CComBSTR name;
    target->get_Name(&name);
    EXPECT_EQ(L"Echelon Scale Filter", Text(name)) << keep;
  }
}

TEST_F(EchelonScaleFilterTest, AStreamThatRefusesWritesFailsTheSave) {
  IScaleFilterPtr filter = NewFilter();
  // Growing capacities move the refusal to later points of the save. The largest must stay below
  // what a new filter writes, or the save would succeed.
  for (ULONG capacity : {ULONG(0), ULONG(3), ULONG(40), ULONG(100)}) {
    EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(filter.GetInterfacePtr())->Save(FullStream::Make(capacity), TRUE)))
        << capacity;
  }
}

// Names the two runs by their form, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Forms, EchelonFilterPersistenceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Variant" : "Stream"; });

TEST_F(EchelonScaleFilterTest, AVariantItemOfAnotherTypeLeavesItsMemberAsItWas) {
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  CComPtr<IVariantStream> items = styletest::VariantStreamOver(bytes);
  // Written by hand in the order the filter reads them. The second item is a number where the
  // minimum's text belongs, and the fifth is the maximum's text.
  const CComVariant written[] = {CComVariant(L"Mixed"), CComVariant(LONG(7)),         CComVariant(0.0),
                                 CComVariant(0.0),      CComVariant(L"Army (K)"), CComVariant(3.0),
                                 CComVariant(0.2),      CComVariant(true)};
  for (const CComVariant& item : written) ASSERT_EQ(S_OK, items->Write(item));
  IScaleFilterPtr filter = NewFilter();
  // The bytes go into a new stream because the first one is positioned behind what was written.
  ASSERT_EQ(S_OK, IPersistVariantPtr(filter)->Load(styletest::VariantStreamOver(datatest::StreamOf(styletest::StreamBytes(bytes)))));
  EXPECT_EQ(L"HIJK", Passed(filter));  // the minimum that is no text stays "Brigade (H)"
  VARIANT_BOOL enabled = 0;
  filter->get_IsEnabled(&enabled);
  EXPECT_EQ(VARIANT_TRUE, enabled);
}

}  // namespace
}  // namespace displaylisttest
