// Shared ground of the host data tests: objects created through the registry, the thread's error text,
// memory-stream helpers and a persistable test class registered in this process.
#pragma once

#include <string>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestEnvironment.h"

// A class of this test program, saved as variant items: a name and an optional child object.
QUOL_INTERFACE(ITestItem, "89143542-EF56-4A77-B4C3-2F529560727D");
struct ITestItem : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_Child)(IUnknown** child) PURE;
  STDMETHOD(putref_Child)(IUnknown* child) PURE;
};
QUOL_CLASS_ID(TestItem, "241E1D07-A302-4605-A714-83BEE1E3FF94");
// A class identifier that no library registers.
QUOL_CLASS_ID(Unregistered, "465A4F1D-EC31-4330-94AF-3619AB2EA34E");

namespace datatest {

// Registers hostdata.so and the test class for the lifetime of the test.
class DataTest : public testsupport::RegistryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  DWORD m_cookie = 0;
};

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  HRESULT hr = platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  EXPECT_EQ(S_OK, hr);
  return object;
}

// The description of the thread's error information (taken and cleared), empty when there is none.
std::wstring TakeErrorText();

// A value of type vt whose 64-bit field holds raw (for the scalar types).
CComVariant Typed(VARTYPE vt, LONGLONG raw);

CComPtr<IStream> NewMemoryStream();
void Rewind(IStream* stream);
std::vector<uint8_t> StreamBytes(IStream* stream);
CComPtr<IStream> StreamOf(const std::vector<uint8_t>& bytes);
CComPtr<ITestItem> NewTestItem(const wchar_t* name, IUnknown* child);

}  // namespace datatest
