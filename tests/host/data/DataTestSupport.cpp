/*
 * Implements the shared helpers of the data tests and the persistable class TestItem.
 * DataTest::SetUp registers the library and then the static class factory, after which Create can
 * make a TestItem by its class identifier just like a library object. TestItem saves itself as two
 * variant items, which must be read back in the order they were written. The stream helpers build,
 * rewind and dump memory streams so that tests can compare raw bytes.
 */
#include "tests/host/data/DataTestSupport.h"

#include "host/base/HostBase.h"
#include "platform/Automation.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "tests/support/ThreadError.h"

namespace datatest {

namespace {

class TestItem : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<TestItem, &CLSID_TestItem>,
                 public ITestItem,
                 public IPersistVariant {
 public:
  DECLARE_NO_REGISTRY()
  BEGIN_COM_MAP(TestItem)
    COM_INTERFACE_ENTRY(ITestItem)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  STDMETHOD(get_Name)(BSTR* name) override { return m_name.CopyTo(name); }
  STDMETHOD(put_Name)(BSTR name) override {
    m_name = name;
    return S_OK;
  }
  STDMETHOD(get_Child)(IUnknown** child) override { return m_child.CopyTo(child); }
  STDMETHOD(putref_Child)(IUnknown* child) override {
    m_child = child;
    return S_OK;
  }
  // Reports the class identifier of this object as an IUID. The caller receives the reference
  // through Detach, and *id is written only on success.
  STDMETHOD(get_ID)(IUID** id) override {
    CComPtr<IUID> uid = Create<IUID>(CLSID_UID);
    // A braced identifier takes 38 characters and a terminator, 39 in all, so 40 is enough.
    wchar_t text[40];
    StringFromGUID2(CLSID_TestItem, text, 40);
    HRESULT hr = uid->put_Value(CComVariant(text));
    if (SUCCEEDED(hr)) *id = uid.Detach();
    return hr;
  }
  // Items: the name, then the child as an object item.
  STDMETHOD(Save)(IVariantStream* stream) override {
    CComVariant name;
    name.vt = VT_BSTR;
    // The variant frees its string when it is destroyed, so it needs its own copy and not the
    // member's string.
    name.bstrVal = m_name.Copy();
    HRESULT hr = stream->Write(name);
    // The child is written even when it is null, as a VT_UNKNOWN item with a null pointer. Load
    // counts on finding two items.
    if (SUCCEEDED(hr)) hr = stream->Write(CComVariant(static_cast<IUnknown*>(m_child)));
    return hr;
  }
  STDMETHOD(Load)(IVariantStream* stream) override {
    CComVariant name, child;
    HRESULT hr = stream->Read(&name);
    if (SUCCEEDED(hr)) hr = stream->Read(&child);
    if (FAILED(hr)) return hr;
    // Both items are read and their types checked before a member is assigned, so a failed load
    // leaves the old name and child in place.
    if (name.vt != VT_BSTR || child.vt != VT_UNKNOWN) return E_FAIL;
    m_name = name.bstrVal;
    // The smart pointer takes its own reference here, since the variant releases its one on
    // return.
    m_child = child.punkVal;
    return S_OK;
  }

 private:
  CComBSTR m_name;
  CComPtr<IUnknown> m_child;
};

class TestItemFactory : public IClassFactory {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return *object = nullptr, E_NOINTERFACE;
    *object = this;
    return S_OK;
  }
  // The factory is a static object, so the counts are constants and Release never destroys it.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** object) override {
    return platform::CreateComObject<TestItem>(outer, iid, object);
  }
  STDMETHOD(LockServer)(BOOL) override { return S_OK; }
};

TestItemFactory g_factory;

}  // namespace

void DataTest::SetUp() {
  RegistryTest::SetUp();
  Register({"hostdata.so"});
  // Registering the class object in the process lets TestItem be created without a registry entry.
  // The cookie is what TearDown needs to revoke it.
  ASSERT_EQ(S_OK, CoRegisterClassObject(CLSID_TestItem, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie));
}

void DataTest::TearDown() {
  // Undoes SetUp in reverse: the class object goes before the base fixture is torn down.
  CoRevokeClassObject(m_cookie);
  RegistryTest::TearDown();
}

std::wstring TakeErrorText() { return testsupport::TakeErrorText(); }

// Sets the type and the raw bits without conversion, so Typed(VT_BOOL, 1) holds 1 and not
// VARIANT_TRUE, which is -1.
CComVariant Typed(VARTYPE vt, LONGLONG raw) {
  CComVariant value;
  value.vt = vt;
  value.llVal = raw;
  return value;
}

CComPtr<IStream> NewMemoryStream() { return Create<IStream>(CLSID_MemoryStream); }

void Rewind(IStream* stream) { ASSERT_EQ(S_OK, stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)); }

std::vector<uint8_t> StreamBytes(IStream* stream) {
  CComQIPtr<IMemoryStream> memory(stream);
  CComVariant bytes;
  EXPECT_EQ(S_OK, memory->ExportMemory(&bytes));
  // The upper bound is inclusive, so the length is upper + 1: six bytes give 5, and an empty array
  // gives -1 and so a length of 0.
  LONG upper = -1;
  SafeArrayGetUBound(bytes.parray, 1, &upper);
  void* data = nullptr;
  SafeArrayAccessData(bytes.parray, &data);
  // The bytes are copied while the array is locked; the pointer may not be used after
  // SafeArrayUnaccessData.
  std::vector<uint8_t> result(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + upper + 1);
  SafeArrayUnaccessData(bytes.parray);
  return result;
}

CComPtr<IStream> StreamOf(const std::vector<uint8_t>& bytes) {
  CComPtr<IStream> stream = NewMemoryStream();
  ULONG written = 0;
  EXPECT_EQ(S_OK, stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
  // Writing leaves the position at the end, so without this a reader would find nothing.
  Rewind(stream);
  return stream;
}

CComPtr<ITestItem> NewTestItem(const wchar_t* name, IUnknown* child) {
  CComPtr<ITestItem> item = Create<ITestItem>(CLSID_TestItem);
  item->put_Name(CComBSTR(name));
  item->putref_Child(child);
  return item;
}

}  // namespace datatest
