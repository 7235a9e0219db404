#include "host/base/HostBase.h"
#include "tests/host/data/DataTestSupport.h"

namespace datatest {
namespace {

class VariantStreamTest : public DataTest {
 protected:
  // A variant stream over a new memory stream, and that stream.
  CComPtr<IVariantStream> NewStream(CComPtr<IStream>& bytes) {
    CComPtr<IVariantStream> items = Create<IVariantStream>(CLSID_VariantStream);
    bytes = NewMemoryStream();
    CComQIPtr<IVariantStreamIO>(items)->putref_Stream(bytes);
    return items;
  }
};

CComVariant NullText() {
  CComVariant value;
  value.vt = VT_BSTR;
  value.bstrVal = nullptr;
  return value;
}

CComVariant NullObject() {
  CComVariant value;
  value.vt = VT_UNKNOWN;
  value.punkVal = nullptr;
  return value;
}

CComVariant LongArray(std::initializer_list<LONG> items) {
  CComVariant value;
  value.vt = VT_ARRAY | VT_I4;
  value.parray = SafeArrayCreateVector(VT_I4, 1, static_cast<ULONG>(items.size()));
  LONG i = 1;
  for (LONG item : items) {
    SafeArrayPutElement(value.parray, &i, &item);
    ++i;
  }
  return value;
}

TEST_F(VariantStreamTest, EveryItemComesBackWithItsExactType) {
  const CComVariant items[] = {
      CComVariant(),         Typed(VT_NULL, 0),      Typed(VT_I1, -3),       Typed(VT_UI1, 200),
      Typed(VT_I2, -9300),   Typed(VT_I4, 9300),     Typed(VT_INT, 22),      Typed(VT_UINT, 7),
      Typed(VT_BOOL, 1),     Typed(VT_BOOL, -1),     Typed(VT_ERROR, E_OUTOFMEMORY),
      CComVariant(-999.0),   CComVariant(1.5f),      CComVariant(L"vexoMarvenn.ForceElementLayer"),
      CComVariant(L""),      NullText(),             NullObject(),           LongArray({4, -5, 6}),
  };
  CComPtr<IStream> bytes;
  CComPtr<IVariantStream> stream = NewStream(bytes);
  for (const CComVariant& item : items) ASSERT_EQ(S_OK, stream->Write(item));
  Rewind(bytes);
  for (const CComVariant& item : items) {
    CComVariant read;
    ASSERT_EQ(S_OK, stream->Read(&read));
    EXPECT_EQ(item.vt, read.vt);
    if (item.vt == VT_BSTR) {
      EXPECT_EQ(item.bstrVal == nullptr, read.bstrVal == nullptr);
      EXPECT_EQ(CComBSTR(item.bstrVal), CComBSTR(read.bstrVal));
    } else if (item.vt == (VT_ARRAY | VT_I4)) {
      LONG lower = 0, upper = 0, middle = 0, at = 2;
      SafeArrayGetLBound(read.parray, 1, &lower);
      SafeArrayGetUBound(read.parray, 1, &upper);
      SafeArrayGetElement(read.parray, &at, &middle);
      EXPECT_EQ(1, lower);
      EXPECT_EQ(3, upper);
      EXPECT_EQ(-5, middle);
    } else if (item.vt != VT_UNKNOWN) {
      EXPECT_EQ(item, read);
    } else {
      EXPECT_EQ(nullptr, read.punkVal);
    }
  }
  CComVariant end;
  EXPECT_EQ(STG_E_READFAULT, stream->Read(&end));
  EXPECT_FALSE(TakeErrorText().empty());
}

TEST_F(VariantStreamTest, ScalarsAndTextsHaveTheirDocumentedBytes) {
  CComPtr<IStream> bytes;
  CComPtr<IVariantStream> stream = NewStream(bytes);
  stream->Write(Typed(VT_I2, 5));
  stream->Write(Typed(VT_BOOL, 1));
  stream->Write(CComVariant(L"A"));
  stream->Write(NullText());
  const std::vector<uint8_t> expected = {2, 0, 5, 0, 11, 0, 1, 0, 8, 0, 4, 0, 0, 0, 'A', 0, 0, 0, 8, 0, 0, 0, 0, 0};
  EXPECT_EQ(expected, StreamBytes(bytes));
}

TEST_F(VariantStreamTest, ObjectsAreRecreatedByClassWithTheirOwnItems) {
  CComPtr<IPropertySet> labels = Create<IPropertySet>(CLSID_PropertySet);
  labels->SetProperty(CComBSTR(L"Parent-Echelon Sort"), CComVariant(true));
  CComPtr<ITestItem> inner = NewTestItem(L"inner", labels);
  CComPtr<ITestItem> outer = NewTestItem(L"outer", inner);

  CComPtr<IStream> bytes;
  CComPtr<IVariantStream> stream = NewStream(bytes);
  ASSERT_EQ(S_OK, stream->Write(CComVariant(static_cast<IUnknown*>(outer))));
  ASSERT_EQ(S_OK, stream->Write(Typed(VT_I4, 9300)));
  Rewind(bytes);

  CComVariant read, after;
  ASSERT_EQ(S_OK, stream->Read(&read));
  ASSERT_EQ(S_OK, stream->Read(&after));
  EXPECT_EQ(Typed(VT_I4, 9300), after);
  CComQIPtr<ITestItem> copy(read.punkVal);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(platform::IsSameObject(copy, outer));
  CComBSTR name;
  copy->get_Name(&name);
  EXPECT_EQ(CComBSTR(L"outer"), name);
  CComPtr<IUnknown> child;
  copy->get_Child(&child);
  CComQIPtr<ITestItem> innerCopy(child);
  ASSERT_TRUE(innerCopy);
  CComPtr<IUnknown> grandChild;
  innerCopy->get_Child(&grandChild);
  VARIANT_BOOL equal = 0;
  CComQIPtr<IClone>(grandChild)->IsEqual(CComQIPtr<IClone>(labels), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
}

TEST_F(VariantStreamTest, ItemsThatCannotBeKeptWriteNothing) {
  CComPtr<IStream> bytes;
  CComPtr<IVariantStream> stream = NewStream(bytes);
  CComVariant decimal;
  decimal.vt = VT_DECIMAL;
  EXPECT_EQ(DISP_E_BADVARTYPE, stream->Write(decimal));
  EXPECT_FALSE(TakeErrorText().empty());
  // An object that persists neither way, and a property set that holds itself.
  CComPtr<IUnknown> plain = Create<IUnknown>(CLSID_XMLAttributes);
  EXPECT_EQ(E_INVALIDARG, stream->Write(CComVariant(plain.p)));
  CComPtr<IPropertySet> cycle = Create<IPropertySet>(CLSID_PropertySet);
  cycle->SetProperty(CComBSTR(L"Self"), CComVariant(static_cast<IUnknown*>(cycle)));
  EXPECT_EQ(E_FAIL, stream->Write(CComVariant(static_cast<IUnknown*>(cycle))));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"nested too deeply"));
  cycle->RemoveAll();
  EXPECT_TRUE(StreamBytes(bytes).empty());
}

TEST_F(VariantStreamTest, DamagedOrForeignStreamsFailClearly) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    HRESULT expected;
  };
  std::vector<uint8_t> unregistered = {13, 0};  // VT_UNKNOWN, then a record of a class nobody registers
  const GUID id = CLSID_Unregistered;
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&id);
  unregistered.insert(unregistered.end(), raw, raw + 16);
  unregistered.insert(unregistered.end(), {1, 0, 0, 0, 0});
  const Case cases[] = {
      {"cut inside a double", {5, 0, 1, 2, 3}, STG_E_READFAULT},
      {"cut inside a text", {8, 0, 10, 0, 0, 0, 'A', 0}, STG_E_READFAULT},
      {"unknown type", {0x77, 0x77, 0, 0}, DISP_E_BADVARTYPE},
      {"array of an unknown type", {0x0E, 0x20, 0, 0, 0, 0, 1, 0, 0, 0}, DISP_E_BADVARTYPE},
      {"record of an unknown kind", {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 9, 0, 0, 0, 0}, E_FAIL},
      {"record longer than the stream", {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 0xFF, 0xFF, 0xFF, 0x7F, 1}, STG_E_READFAULT},
      {"class not registered", unregistered, REGDB_E_CLASSNOTREG},
      {"array count beyond the stream", {3, 0x20, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 1, 0, 0, 0}, STG_E_READFAULT},
  };
  for (const Case& c : cases) {
    CComPtr<IVariantStream> stream = Create<IVariantStream>(CLSID_VariantStream);
    CComQIPtr<IVariantStreamIO>(stream)->putref_Stream(StreamOf(c.bytes));
    CComVariant read(1);
    EXPECT_EQ(c.expected, stream->Read(&read)) << c.what;
    EXPECT_EQ(VT_EMPTY, read.vt) << c.what;
    EXPECT_FALSE(TakeErrorText().empty()) << c.what;
  }
}

}  // namespace
}  // namespace datatest
