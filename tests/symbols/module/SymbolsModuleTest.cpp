// The symbol library's entry points: class objects, unloading, registration with the XML types of its
// classes, and the XML names it makes at load.
#include <gtest/gtest.h>

#include "host/data/XmlInterfaces.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/Registry.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/SymbolClassIds.h"

namespace {

using GetClassObjectEntry = HRESULT (*)(REFCLSID, REFIID, void**);
using SimpleEntry = HRESULT (*)();

class SymbolsModuleTest : public testsupport::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    module = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("quolsymbols.so").string()).c_str());
    ASSERT_TRUE(module);
    getClassObject = reinterpret_cast<GetClassObjectEntry>(GetProcAddress(module, "DllGetClassObject"));
    canUnloadNow = reinterpret_cast<SimpleEntry>(GetProcAddress(module, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
  }
  void TearDown() override {
    FreeLibrary(module);
    RegistryTest::TearDown();
  }

  HMODULE module = nullptr;
  GetClassObjectEntry getClassObject = nullptr;
  SimpleEntry canUnloadNow = nullptr;
};

TEST_F(SymbolsModuleTest, HandsOutOneClassObjectPerClassAndRefusesOthers) {
  CComPtr<IClassFactory> one, two;
  ASSERT_EQ(S_OK, getClassObject(CLSID_QuolMarkerSymbol, IID_IClassFactory, reinterpret_cast<void**>(&one)));
  ASSERT_EQ(S_OK, getClassObject(CLSID_QuolMarkerSymbol, IID_IClassFactory, reinterpret_cast<void**>(&two)));
  EXPECT_EQ(one.p, two.p);
  EXPECT_EQ(E_POINTER, getClassObject(CLSID_QuolMarkerSymbol, IID_IClassFactory, nullptr));
  IClassFactory* factory = reinterpret_cast<IClassFactory*>(1);
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE,
            getClassObject(CLSID_ForceElement, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  EXPECT_EQ(nullptr, factory);
  EXPECT_EQ(S_OK, canUnloadNow());
}

TEST_F(SymbolsModuleTest, RegistersAndUnregistersItsClassesWithoutProgIds) {
  ASSERT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("quolsymbols.so")));
  const std::wstring file = platform::WidenUtf8(testsupport::LibraryPath("quolsymbols.so").string());
  struct Registered {
    const wchar_t* clsid;
    const wchar_t* xmlType;
  };
  const Registered classes[] = {
      {L"{B85C989C-6985-45BA-9959-1736FFC79003}", L"QuolMarkerSymbol"},
      {L"{00E9B18F-0610-47D0-8725-F80836A9B2C3}", L"QuolLineSymbol"},
      {L"{E08BD086-5F98-44B0-97B6-35AA49C51248}", L"QuolFillSymbol"},
  };
  for (const Registered& c : classes) {
    SCOPED_TRACE(platform::NarrowUtf8(c.xmlType));
    std::wstring server, progId, type;
    const std::wstring key = std::wstring(L"CLSID\\") + c.clsid;
    ASSERT_TRUE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, (key + L"\\InprocServer32").c_str(), L"", &server));
    EXPECT_EQ(file, server);
    EXPECT_FALSE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, (key + L"\\ProgID").c_str(), L"", &progId));
    const std::wstring typeKey = std::wstring(kXmlTypesKey) + L"\\" + kXmlNsVexo + L"\\" + c.xmlType;
    ASSERT_TRUE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, typeKey.c_str(), L"", &type));
    EXPECT_EQ(c.clsid, type);
  }
  EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("quolsymbols.so"), false));
}

}  // namespace
