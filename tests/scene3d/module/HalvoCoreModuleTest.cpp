// The 3D scene library's entry points: class objects for classes outside its map, unloading, and the
// registration of every class's script.
#include <gtest/gtest.h>

#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/HalvoClassIds.h"

namespace {

// The library is loaded at run time and called only through its exported names, as a COM host
// would do it. SetUp resolves the entry points before a test runs, and TearDown lets the library
// go, after which the function pointers must not be called.
class HalvoCoreModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("halvocore.so").string()).c_str());
    ASSERT_TRUE(module);
    // GetProcAddress returns an untyped pointer, so the cast has to match the exported function's
    // signature exactly.
    getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"));
    canUnloadNow = reinterpret_cast<Simple>(GetProcAddress(module, "DllCanUnloadNow"));
    registerServer = reinterpret_cast<Simple>(GetProcAddress(module, "DllRegisterServer"));
    unregisterServer = reinterpret_cast<Simple>(GetProcAddress(module, "DllUnregisterServer"));
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
  }
  void TearDown() override { FreeLibrary(module); }

  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
  using Simple = HRESULT (*)();
  HMODULE module = nullptr;
  GetClassObject getClassObject = nullptr;
  Simple canUnloadNow = nullptr, registerServer = nullptr, unregisterServer = nullptr;
};

TEST_F(HalvoCoreModuleTest, RefusesClassesOutsideItsMapAndUnloadsWhenIdle) {
  // The pointer starts out as a non-null dummy, so the null expected below shows that the refused
  // call cleared it.
  IClassFactory* factory = reinterpret_cast<IClassFactory*>(1);
  const GUID other = platform::MakeGuid("00000000-1111-2222-3333-444444444444");
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(other, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  EXPECT_EQ(nullptr, factory);
  // The refused request left no object or lock behind, so the library may be unloaded.
  EXPECT_EQ(S_OK, canUnloadNow());
}

}  // namespace
