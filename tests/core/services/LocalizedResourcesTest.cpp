/*
 * Checks when LoadLocalizedResATL finds a resource library for a module, and which file it picks.
 * The language comes from LC_ALL and the right-to-left switches from two more variables, which
 * ScopedEnvironment sets before each call and puts back afterwards. The environment belongs to the
 * whole process, so a value left behind would reach later tests.
 */
#include "typelib/LocalizedResources.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "tests/support/TestEnvironment.h"

namespace {

// An environment variable set (or unset) for the lifetime of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : m_name(name) {
    // Copied into a string before the variable changes, because setenv may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) m_old = old;
    // No value and an empty value differ: nullopt removes the variable, while "" leaves it present
    // but empty.
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* m_name;
  std::optional<std::string> m_old;
};

struct LanguageCase {
  const char* locale;
  std::optional<std::string> rtl;
  std::optional<std::string> rtlUi;
  bool loads;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is shown by its locale.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << (c.locale ? c.locale : ""); }

class LocalizedResourcesTest : public ::testing::TestWithParam<LanguageCase> {};

// The test server "testserver.so" has the localized library "restestserver.dll" beside it.
TEST_P(LocalizedResourcesTest, LoadsTheLocalizedLibraryByLanguage) {
  const LanguageCase& c = GetParam();
  ScopedEnvironment locale("LC_ALL", c.locale);
  ScopedEnvironment rtl("VEXO_RTL", c.rtl);
  ScopedEnvironment rtlUi("VEXO_RTLUI", c.rtlUi);
  HMODULE server = LoadLibraryW(platform::WidenUtf8(testsupport::TestLibraryPath("testserver.so").string()).c_str());
  ASSERT_NE(nullptr, server);
  HINSTANCE localized = LoadLocalizedResATL(server);
  if (c.loads) {
    ASSERT_NE(nullptr, localized);
    EXPECT_NE(server, localized);
    // GetModuleHandleW adds no reference, so the single FreeLibrary below balances the load.
    EXPECT_EQ(GetModuleHandleW(L"restestserver.dll"), localized);
    FreeLibrary(localized);
  } else {
    EXPECT_EQ(nullptr, localized);
  }
  FreeLibrary(server);
}

// English and "C" load nothing; French and German load, German even with both switches "false".
// Arabic and Hebrew need VEXO_RTLUI: unset loads nothing, while "TRUE", "1" and even an empty
// value do. VEXO_RTL set to "False" holds the library back although VEXO_RTLUI is "yes".
INSTANTIATE_TEST_SUITE_P(Languages, LocalizedResourcesTest,
                         ::testing::Values(LanguageCase{"en_US.UTF-8", std::nullopt, std::nullopt, false},
                                           LanguageCase{"C", std::nullopt, std::nullopt, false},
                                           LanguageCase{"fr_FR.UTF-8", std::nullopt, std::nullopt, true},
                                           LanguageCase{"de_DE.UTF-8", "false", "false", true},
                                           LanguageCase{"ar_SA.UTF-8", std::nullopt, std::nullopt, false},
                                           LanguageCase{"ar_SA.UTF-8", std::nullopt, "TRUE", true},
                                           LanguageCase{"ar_SA.UTF-8", std::nullopt, "", true},
                                           LanguageCase{"he_IL.UTF-8", "False", "yes", false},
                                           LanguageCase{"he_IL.UTF-8", "on", "1", true}));

// A server installed away from the build tree, whose localized library is found nowhere on the loader's
// search path: only the one beside it can be loaded.
TEST(LocalizedResources, TheLocalizedLibraryIsLoadedFromBesideTheModule) {
  ScopedEnvironment locale("LC_ALL", std::string("fr_FR.UTF-8"));
  testsupport::TempDirectory installed;
  const std::filesystem::path server = installed.Path() / "movedserver.so";
  // The library name follows the module's: "res", the module name without its extension, then
  // ".dll".
  const std::filesystem::path resources = installed.Path() / "resmovedserver.dll";
  std::filesystem::copy_file(testsupport::TestLibraryPath("testserver.so"), server);
  std::filesystem::copy_file(testsupport::TestLibraryPath("restestserver.dll"), resources);
  HMODULE module = LoadLibraryW(platform::WidenUtf8(server.string()).c_str());
  ASSERT_NE(nullptr, module);
  HINSTANCE localized = LoadLocalizedResATL(module);
  ASSERT_NE(nullptr, localized);
  wchar_t path[1024];
  const DWORD length = GetModuleFileNameW(localized, path, 1024);
  // canonical resolves symbolic links in the temporary directory, so the loaded file is compared
  // by its real location.
  EXPECT_EQ(std::filesystem::canonical(resources).wstring(), std::wstring(path, length));
  FreeLibrary(localized);
  FreeLibrary(module);
}

TEST(LocalizedResources, AModuleWithoutAPathLoadsNothing) {
  // French would load a library for a real module, so the null result below is due to the handle
  // and not to the language.
  ScopedEnvironment locale("LC_ALL", std::string("fr_FR.UTF-8"));
  EXPECT_EQ(nullptr, LoadLocalizedResATL(reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x10))));
}

}  // namespace
