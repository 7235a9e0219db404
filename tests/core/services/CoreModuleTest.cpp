// The built core library through its entry points: registration, class objects, unloading, home directory
// and the localized resource library.
#include <cstdlib>
#include <fstream>
#include <optional>

#include "host/base/HostBase.h"
#include "platform/ComRuntime.h"
#include "platform/Guid.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/Registrar.h"
#include "platform/Registry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/core/services/CoreTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace {

// One class of the library: its name after the "vexoMarvenn." prefix, its identifier and the
// resource number of its registry script. Where hasProgId is false, the tests demand that no
// ProgID is registered.
struct ClassRow {
  const wchar_t* name;
  const CLSID* clsid;
  UINT script;
  bool hasProgId;
};

// Builds the name and the identifier from one token: ROW(GraphicStack, 104) gives L"GraphicStack",
// &CLSID_GraphicStack, 104 and true. Rows without a ProgID are written out, and one of them also
// has a name that differs from its identifier's.
#define ROW(Class, script) ClassRow{L"" #Class, &CLSID_##Class, script, true}
const ClassRow kClasses[] = {
    ROW(ForceElement2525BRenderer, 101), ROW(ForceElementDisplayList, 102), ROW(ForceElementLayer, 103),
    ROW(GraphicStack, 104), ROW(GraphicLeader, 105), ROW(BracketLeaderStyle, 106), ROW(BracketLeaderStylePE, 107),
    ROW(DogLegLeaderStyle, 108), ROW(DogLegLeaderStyle2, 109), ROW(DogLegLeaderStylePE, 110),
    ROW(DogLegLeaderStyle2PE, 111), ROW(HBarLeaderStyle, 202), ROW(TacticalElement, 112), ROW(TacticalGraphic, 113),
    ROW(TacticalGraphicLayer, 114), ROW(TacticalGraphicDisplayList, 115), ROW(GraphicDef, 116),
    ROW(PrimitiveCharacter, 117), ROW(PrimitiveComponent, 118), ClassRow{L"GeoDatabaseFeatures", &CLSID_GeoDatabaseFeatures, 119, false},
    ROW(AttributeLabel, 120), ROW(FEGraphicFactory, 121), ROW(MobilityGraphicComponent, 122),
    ROW(EchelonGraphicComponent, 123), ROW(IconGraphicComponent, 124), ROW(FrameGraphicComponent, 125),
    ROW(TextGraphicFactory, 126), ROW(FEGraphicStyle, 127), ROW(FEGraphic, 128), ROW(ForceElement, 129),
    ROW(EchelonScaleFilter, 130), ROW(QuolCoreHelper, 131), ROW(AttributeText, 201), ROW(GraphicExporter, 203),
    ROW(TacticalGraphicStyle, 205), ClassRow{L"CObjectDictionary", &CLSID_ObjectDictionary, 206, false},
    ROW(ForceElementFeatureLayer, 132), ROW(ForceElementAPP6ARenderer, 207), ROW(ConvertSymbolID, 208)};
#undef ROW

std::wstring Wide(const std::filesystem::path& path) { return platform::WidenUtf8(path.string()); }

std::wstring ClassKey(const CLSID& clsid, const wchar_t* sub = nullptr) {
  // A GUID in braces takes 38 characters, and the terminating null makes 39.
  wchar_t text[39];
  StringFromGUID2(clsid, text, 39);
  std::wstring key = std::wstring(L"CLSID\\") + text;
  if (sub) key += std::wstring(L"\\") + sub;
  return key;
}

// The cast is unchecked, so F must match the export's real signature. A missing export gives null,
// which the caller has to test before calling.
template <class F>
F Entry(HMODULE module, const char* name) {
  return reinterpret_cast<F>(GetProcAddress(module, name));
}

// The built library loaded for the lifetime of the object.
class LoadedLibrary {
 public:
  // A failed load leaves a null handle; tests check get() before using the library.
  explicit LoadedLibrary(const std::filesystem::path& path) : m_module(LoadLibraryW(Wide(path).c_str())) {}
  // Objects and factories from the library must be released before this runs, because their code
  // goes with it. Declaring the library ahead of the smart pointers ensures that, as locals are
  // destroyed in reverse order.
  ~LoadedLibrary() {
    if (m_module) FreeLibrary(m_module);
  }
  HMODULE get() const { return m_module; }

 private:
  HMODULE m_module;
};

class CoreModuleTest : public testsupport::RegistryTest {};

TEST_F(CoreModuleTest, EveryRegistryScriptRegistersItsClass) {
  std::filesystem::path path = testsupport::LibraryPath("quolcore2.so");
  LoadedLibrary core(path);
  ASSERT_TRUE(core.get());
  // Values for the placeholders in the scripts. The Module value is the path that must turn up
  // under InprocServer32 below.
  platform::RegistryReplacements replacements{{L"Module", Wide(path)}, {L"OLEMISC", L"0"}};
  // Fails when a row is added or lost without this number being changed with it.
  ASSERT_EQ(39u, std::size(kClasses));
  for (const ClassRow& row : kClasses) {
    // Runs each script directly by its resource number instead of through DllRegisterServer, so
    // classes that the library does not register itself are covered as well.
    ASSERT_EQ(S_OK, platform::RunRegistryResource(core.get(), row.script, true, replacements)) << row.script;
    std::wstring server;
    EXPECT_TRUE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, ClassKey(*row.clsid, L"InprocServer32").c_str(), nullptr, &server));
    EXPECT_EQ(Wide(path), server) << row.script;
    std::wstring progId = std::wstring(L"vexoMarvenn.") + row.name;
    CLSID found{};
    std::wstring recorded;
    if (row.hasProgId) {
      EXPECT_EQ(S_OK, CLSIDFromProgID(progId.c_str(), &found)) << row.script;
      EXPECT_EQ(*row.clsid, found) << row.script;
    } else {
      // Absence is checked from both sides: the name leads to no class, and the class key has no
      // ProgID entry.
      EXPECT_NE(S_OK, CLSIDFromProgID(progId.c_str(), &found)) << row.script;
      EXPECT_FALSE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, ClassKey(*row.clsid, L"ProgID").c_str(), nullptr, &recorded));
    }
  }
}

// Host libraries that are not built are skipped instead of failing the test, and the host
// libraries are registered ahead of the core library. Which classes are then tried is decided by
// the registry, not by the table.
TEST_F(CoreModuleTest, RegisteredClassesAreCreatedByClassIdentifierAndProgID) {
  // The classes make host objects of every area when they are created.
  for (const char* host : {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so", "hostdisplay.so"})
    if (std::filesystem::exists(testsupport::LibraryPath(host))) Register({host});
  Register({"quolcore2.so"});
  // Unregistered classes are skipped, so without this count the loop could pass having created
  // nothing.
  int registered = 0;
  for (const ClassRow& row : kClasses) {
    std::wstring server;
    if (!platform::ReadRegistryText(HKEY_CLASSES_ROOT, ClassKey(*row.clsid, L"InprocServer32").c_str(), nullptr, &server))
      continue;  // not in the class map yet
    ++registered;
    CComPtr<IUnknown> byClassId;
    EXPECT_EQ(S_OK, platform::CreateAndRun(*row.clsid, IID_IUnknown, reinterpret_cast<void**>(&byClassId))) << row.script;
    if (!row.hasProgId) continue;
    CLSID clsid{};
    std::wstring progId = std::wstring(L"vexoMarvenn.") + row.name;
    ASSERT_EQ(S_OK, CLSIDFromProgID(progId.c_str(), &clsid)) << row.script;
    CComPtr<IUnknown> byProgId;
    EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, IID_IUnknown, reinterpret_cast<void**>(&byProgId))) << row.script;
  }
  EXPECT_GE(registered, 1);

  CComPtr<IClassID> helper;
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_QuolCoreHelper, IID_IClassID, reinterpret_cast<void**>(&helper)));
  CComBSTR progId;
  helper->GetProgID(&progId);
  EXPECT_EQ(std::wstring(L"vexoMarvenn.QuolCoreHelper"), coretest::Text(progId));
  // Must come before the unload at the end: a living helper keeps the library in use.
  helper.Release();

  // The false argument unregisters, after which the ProgID no longer leads to a class.
  EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("quolcore2.so"), false));
  CLSID clsid{};
  EXPECT_NE(S_OK, CLSIDFromProgID(L"vexoMarvenn.QuolCoreHelper", &clsid));
  // Unregistering removes registry entries but does not unload anything; this asks COM to free the
  // libraries that say they can go.
  CoFreeUnusedLibraries();
}

TEST(CoreModule, ClassObjectsAndUnloading) {
  // A copy of its own: the built library may hold process-wide objects (the default renderers) that other
  // tests of this program made, and those keep it loaded.
  testsupport::TempDirectory temp;
  std::filesystem::path copy = temp.Path() / "quolcore2.so";
  std::filesystem::copy_file(testsupport::LibraryPath("quolcore2.so"), copy);
  LoadedLibrary core(copy);
  ASSERT_TRUE(core.get());
  // The entry points are fetched by name and called directly, so neither the registry nor COM's
  // own class cache takes part.
  auto getClassObject = Entry<HRESULT (*)(REFCLSID, REFIID, void**)>(core.get(), "DllGetClassObject");
  auto canUnloadNow = Entry<HRESULT (*)()>(core.get(), "DllCanUnloadNow");
  auto dllMain = Entry<BOOL (*)(HINSTANCE, DWORD, LPVOID)>(core.get(), "DllMain");
  ASSERT_TRUE(getClassObject && canUnloadNow && dllMain);
  for (const char* name : {"DllRegisterServer", "DllUnregisterServer"}) EXPECT_TRUE(GetProcAddress(core.get(), name));
  EXPECT_EQ(TRUE, dllMain(core.get(), 2, nullptr));  // thread reasons change nothing
  EXPECT_EQ(TRUE, dllMain(core.get(), 3, nullptr));

  // A non-null start value, so that finding nullptr afterwards proves the failing call cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(GUID_NULL, IID_IClassFactory, &object));
  EXPECT_EQ(nullptr, object);
  EXPECT_EQ(E_POINTER, getClassObject(CLSID_QuolCoreHelper, IID_IClassFactory, nullptr));

  CComPtr<IClassFactory> factory;
  CComPtr<IClassFactory> again;
  ASSERT_EQ(S_OK, getClassObject(CLSID_QuolCoreHelper, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  ASSERT_EQ(S_OK, getClassObject(CLSID_QuolCoreHelper, IID_IClassFactory, reinterpret_cast<void**>(&again)));
  // Two requests for the same class give one shared class object.
  EXPECT_EQ(factory, again);

  // Two references to the factory are held at this point, yet the library may unload: class
  // objects do not count. A server lock or a living object does, as the next steps show one after
  // the other.
  EXPECT_EQ(S_OK, canUnloadNow());
  factory->LockServer(TRUE);
  EXPECT_EQ(S_FALSE, canUnloadNow());
  factory->LockServer(FALSE);
  EXPECT_EQ(S_OK, canUnloadNow());
  CComPtr<IQuolCoreHelper> helper;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IQuolCoreHelper, reinterpret_cast<void**>(&helper)));
  EXPECT_EQ(S_FALSE, canUnloadNow());
  // Released by hand rather than at the end of the scope, so that the return to S_OK can be
  // checked.
  helper.Release();
  EXPECT_EQ(S_OK, canUnloadNow());
}

// Asks the module's own export for the helper instead of going through the registry, so a copy in
// another directory answers for itself. All references to the module's objects are gone when it
// returns, and the caller may unload it.
CComBSTR HomeOf(HMODULE module) {
  auto getClassObject = Entry<HRESULT (*)(REFCLSID, REFIID, void**)>(module, "DllGetClassObject");
  CComPtr<IClassFactory> factory;
  EXPECT_EQ(S_OK, getClassObject(CLSID_QuolCoreHelper, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  CComPtr<IQuolCoreHelper> helper;
  EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IQuolCoreHelper, reinterpret_cast<void**>(&helper)));
  CComBSTR home;
  EXPECT_EQ(S_OK, helper->get_Home(&home));
  CComBSTR second;
  helper->get_Home(&second);
  // The casts compare addresses, not texts. Both strings are alive here, so equal addresses could
  // not come from a reused block.
  EXPECT_NE(static_cast<BSTR>(home), static_cast<BSTR>(second));  // a new copy on every call
  EXPECT_EQ(coretest::Text(home), coretest::Text(second));
  return home;
}

// The home ends in a slash: a library at /a/b/quolcore2.so has the home "/a/b/".
TEST(CoreModule, TheHomeIsTheDirectoryOfTheLibraryFile) {
  std::filesystem::path built = testsupport::LibraryPath("quolcore2.so");
  {
    // The block unloads the built library before the copy is made and loaded.
    LoadedLibrary core(built);
    EXPECT_EQ(Wide(built.parent_path()) + L"/", coretest::Text(HomeOf(core.get())));
  }
  testsupport::TempDirectory temp;
  // The space in the directory name checks that the path comes back as it is, without quoting or
  // escaping.
  std::filesystem::path copy = temp.Path() / "fixture home" / "quolcore2.so";
  std::filesystem::create_directories(copy.parent_path());
  std::filesystem::copy_file(built, copy);
  LoadedLibrary copied(copy);
  ASSERT_TRUE(copied.get());
  EXPECT_EQ(Wide(copy.parent_path()) + L"/", coretest::Text(HomeOf(copied.get())));
}

// The text of a display string as the system database's source table has it.
std::wstring SourceString(const std::string& number) {
  std::ifstream table(QUOL_SOURCE_DIR "/sysdb/tables/strings.tsv");
  std::string line;
  // Lines have the form number, tab, text. The tab belongs to the prefix, so "1183" does not match
  // a line for "11830"; its text starts at index 5, behind four digits and the tab. A number that
  // is not in the table gives an empty string.
  while (std::getline(table, line))
    if (line.rfind(number + "\t", 0) == 0) return platform::WidenUtf8(line.substr(number.size() + 1));
  return {};
}

TEST_F(CoreModuleTest, TheShippedDatabaseBesideTheLibraryAnswersDisplayStrings) {
  // Just the host libraries are registered; the core library is loaded by path and reached through
  // its export.
  Register({"hostdata.so", "hostgeodatabase.so"});
  LoadedLibrary core(testsupport::LibraryPath("quolcore2.so"));
  ASSERT_TRUE(core.get());
  auto getClassObject = Entry<HRESULT (*)(REFCLSID, REFIID, void**)>(core.get(), "DllGetClassObject");
  CComPtr<IClassFactory> factory;
  ASSERT_EQ(S_OK, getClassObject(CLSID_QuolCoreHelper, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  CComPtr<IQuolCoreHelper> helper;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IQuolCoreHelper, reinterpret_cast<void**>(&helper)));
  for (const char* number : {"1183", "21000", "21001"}) {
    CComBSTR text;
    EXPECT_EQ(S_OK, helper->LoadDBString(std::stoi(number), &text));
    // Without this check, a missing table or row would give an empty expected text, and an equally
    // empty answer would pass.
    EXPECT_FALSE(SourceString(number).empty());
    EXPECT_EQ(SourceString(number), coretest::Text(text)) << number;
  }
}

// An environment variable set for the lifetime of the object.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* value) {
    // Copied into a string at once, because setenv may invalidate the pointer from getenv. m_old
    // stays without a value if the variable was not set, which the destructor needs to tell unset
    // from empty.
    if (const char* old = std::getenv("LC_ALL")) m_old = old;
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLocale() {
    if (m_old) setenv("LC_ALL", m_old->c_str(), 1);
    else unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> m_old;
};

// "resquolcore2loc.dll" of the test libraries is the localized library of a copy named "quolcore2loc.so",
// put beside it.
TEST(CoreModule, TheLocalizedLibraryIsLoadedAtAttachAndUnloadedAtDetach) {
  // Declared first and so destroyed last, after the libraries inside the directory have been
  // unloaded.
  testsupport::TempDirectory temp;
  std::filesystem::path copy = temp.Path() / "quolcore2loc.so";
  std::filesystem::copy_file(testsupport::LibraryPath("quolcore2.so"), copy);
  std::filesystem::copy_file(testsupport::TestLibraryPath("resquolcore2loc.dll"), temp.Path() / "resquolcore2loc.dll");
  {
    // Has to be in force before the library is loaded, since the localized library is chosen at
    // attach.
    ScopedLocale english("en_US.UTF-8");
    LoadedLibrary core(copy);
    ASSERT_TRUE(core.get());
    // The localized library lies beside the copy here too, so its absence comes from the locale
    // and not from a missing file.
    EXPECT_EQ(nullptr, GetModuleHandleW(L"resquolcore2loc.dll"));
  }
  // Stays in force to the end of the test, so the last check differs from the one inside the block
  // just by the unloading.
  ScopedLocale german("de_DE.UTF-8");
  {
    LoadedLibrary core(copy);
    ASSERT_TRUE(core.get());
    // GetModuleHandleW takes no reference, so looking does not keep the library loaded and the
    // null after the block shows that detaching released it.
    EXPECT_NE(nullptr, GetModuleHandleW(L"resquolcore2loc.dll"));
  }
  EXPECT_EQ(nullptr, GetModuleHandleW(L"resquolcore2loc.dll"));
}

}  // namespace
