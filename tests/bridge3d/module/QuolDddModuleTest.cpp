// The 3D bridge library's entry points: class objects, unloading, registration, and its place as a library
// that quolcore2 needs.
#include "platform/ModuleLoader.h"
#include "platform/Registry.h"
#include "tests/bridge3d/Bridge3dTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace bridgetest {
namespace {

class QuolDddModuleTest : public BridgeTest {
 protected:
  // The library is loaded at run time and its exports are looked up by name, so the tests go
  // through the same entry points as a COM client.
  void SetUp() override {
    BridgeTest::SetUp();
    module = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("quolddd.so").string()).c_str());
    ASSERT_TRUE(module);
    getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"));
    canUnloadNow = reinterpret_cast<Simple>(GetProcAddress(module, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
  }
  // The tests keep their interface pointers in local variables, which are released before this
  // runs. A pointer kept in the fixture would be released only after the library's code might be
  // gone.
  void TearDown() override { FreeLibrary(module); }

  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
  using Simple = HRESULT (*)();
  HMODULE module = nullptr;
  GetClassObject getClassObject = nullptr;
  Simple canUnloadNow = nullptr;
};

TEST_F(QuolDddModuleTest, HandsOutOneCachedClassObjectPerClassOfItsMap) {
  EXPECT_EQ(E_POINTER, getClassObject(CLSID_OrvelSettings, IID_IClassFactory, nullptr));
  // Starts as a non-null dummy, so that finding null afterwards proves that the failed call
  // cleared the output, as COM requires.
  IClassFactory* first = reinterpret_cast<IClassFactory*>(1);
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(CLSID_ForceElement, IID_IClassFactory, reinterpret_cast<void**>(&first)));
  EXPECT_EQ(nullptr, first);
  CComPtr<IClassFactory> one, two, three;
  ASSERT_EQ(S_OK, getClassObject(CLSID_OrvelSettings, IID_IClassFactory, reinterpret_cast<void**>(&one)));
  ASSERT_EQ(S_OK, getClassObject(CLSID_OrvelSettings, IID_IClassFactory, reinterpret_cast<void**>(&two)));
  ASSERT_EQ(S_OK, getClassObject(CLSID_StatefulRenderOptions, IID_IClassFactory, reinterpret_cast<void**>(&three)));
  // Asking twice for one class must give the same class object, while another class has its own.
  EXPECT_EQ(one.p, two.p);
  EXPECT_NE(one.p, three.p);
}

TEST_F(QuolDddModuleTest, TheForceElementBridgeIsOfItsMapWithItsInterfaces) {
  CComPtr<IClassFactory> factory;
  ASSERT_EQ(S_OK, getClassObject(CLSID_FEOrvel, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  CComPtr<IFEOrvel> bridge;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IFEOrvel, reinterpret_cast<void**>(&bridge)));
  // The pointers from these queries are temporaries that are released at the end of the statement,
  // so they do not keep the library busy in the checks below.
  EXPECT_NE(nullptr, CComQIPtr<IGlobeSink>(bridge).p);
  EXPECT_NE(nullptr, CComQIPtr<IOrvelGL>(bridge).p);
  CComPtr<IOrvelSettings> settings;
  EXPECT_EQ(S_OK, bridge->get_Settings(&settings));
  EXPECT_NE(nullptr, settings.p) << "made with its settings";
  EXPECT_EQ(S_FALSE, canUnloadNow());
  // The settings are an object of the library in their own right, so both they and the bridge must
  // go before it can report that it may unload. The class factory is still held at that point,
  // which shows that class objects do not count.
  settings.Release();
  bridge.Release();
  EXPECT_EQ(S_OK, canUnloadNow());
}

TEST_F(QuolDddModuleTest, LiveObjectsKeepTheLibraryLoaded) {
  EXPECT_EQ(S_OK, canUnloadNow());
  CComPtr<IClassFactory> factory;
  ASSERT_EQ(S_OK, getClassObject(CLSID_OrvelSettings, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  CComPtr<IOrvelSettings> settings;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IOrvelSettings, reinterpret_cast<void**>(&settings)));
  EXPECT_EQ(S_FALSE, canUnloadNow());
  // The factory stays alive here as well, so the change from S_FALSE to S_OK is due to the
  // settings object alone.
  settings.Release();
  EXPECT_EQ(S_OK, canUnloadNow());

  // An outer object may ask only for IUnknown; aggregated, the object answers through its outer object.
  CComPtr<IUnknown> outer = Make<IUnknown>(CLSID_Array);
  CComPtr<IUnknown> inner;
  // The refused call must leave inner null, since the next call writes its result into the same
  // pointer.
  EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(outer, IID_IOrvelSettings, reinterpret_cast<void**>(&inner)));
  EXPECT_EQ(S_OK, factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(&inner)));
  // Once aggregated, this interface counts its references on the outer object. The locals are
  // destroyed in reverse order, so persist and inner are let go before outer.
  CComPtr<IPersistStream> persist;
  EXPECT_EQ(S_OK, inner->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)));
}

TEST_F(QuolDddModuleTest, RegistersItsClassesAsServersOfItsFile) {
  testsupport::TempDirectory folder;
  // Points the registry at a temporary folder, so that registering and unregistering here leave
  // the registry shared by the other tests alone. The last line of the test goes back to the
  // shared one.
  setenv("QUOL_REGISTRY", (folder.Path() / "registry").c_str(), 1);
  ASSERT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("quolddd.so")));
  std::wstring server;
  ASSERT_TRUE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\{5FC3474A-1F8C-45EB-AA23-223A79CAA7B0}\\InprocServer32",
                                         L"", &server));
  EXPECT_EQ(platform::WidenUtf8(testsupport::LibraryPath("quolddd.so").string()), server);
  ASSERT_TRUE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\{CA4E39F1-BF77-4077-97D3-201B4F58BDCF}\\InprocServer32",
                                         L"", &server))
      << "the force-element bridge";
  EXPECT_EQ(platform::WidenUtf8(testsupport::LibraryPath("quolddd.so").string()), server);
  // Passing false unregisters the library, after which reading a class's server has to fail.
  EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("quolddd.so"), false));
  EXPECT_FALSE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\{5505E56F-6BEF-43DC-B817-94A647D8B2E4}\\InprocServer32",
                                          L"", &server));
  testsupport::UseSharedRegistry({});
}

TEST_F(QuolDddModuleTest, CoreLibraryLoadsItAsALibraryItNeeds) {
  // The fixture's own handle has to go first, or the library would be found loaded whether or not
  // the core needs it.
  FreeLibrary(module);
  module = nullptr;
  HMODULE core = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("quolcore2.so").string()).c_str());
  ASSERT_TRUE(core);
  // GetModuleHandleW adds no reference to the library, so there is nothing to free for it.
  EXPECT_TRUE(GetModuleHandleW(L"quolddd.so"));
  FreeLibrary(core);
  // TearDown frees module, so it needs a handle of its own again. The two entry points were looked
  // up through the freed handle, and this test does not call them.
  module = LoadLibraryW(platform::WidenUtf8(testsupport::LibraryPath("quolddd.so").string()).c_str());
}

}  // namespace
}  // namespace bridgetest
