#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::wstring Wide(const std::filesystem::path& path) { return platform::WidenUtf8(path.string()); }

TEST(ModuleLoaderTest, AttachesDependenciesFirstAndDetachesThemLast) {
  testsupport::TempDirectory temp;
  auto trace = temp.Path() / "trace";
  setenv("QUOL_TEST_TRACE", trace.c_str(), 1);
  HMODULE needs = LoadLibraryW(Wide(testsupport::TestLibraryPath("traceneeds.so")).c_str());
  ASSERT_NE(nullptr, needs);
  auto neededName = reinterpret_cast<const char* (*)()>(GetProcAddress(needs, "TraceNeededName"));
  ASSERT_NE(nullptr, neededName);
  EXPECT_STREQ("base", neededName());
  EXPECT_EQ(nullptr, GetProcAddress(needs, "TraceBaseName"));  // the dependency's symbol is not this module's
  EXPECT_TRUE(FreeLibrary(needs));
  unsetenv("QUOL_TEST_TRACE");
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ("attach base\nattach needs\ndetach needs\ndetach base\n", text.str());
}

std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Note(const std::filesystem::path& path, const char* line) { std::ofstream(path, std::ios::app) << line << "\n"; }

// Uninitialising COM detaches the libraries then, the last attached first, and not again at exit; an
// uninitialisation that does not balance the first initialisation detaches nothing. In a child process, which
// ends with the program's own exit.
TEST(ModuleLoaderTest, UninitialisingComDetachesTheLibrariesBeforeTheProgramEnds) {
  testsupport::TempDirectory temp;
  auto trace = temp.Path() / "trace";
  EXPECT_EXIT(
      {
        setenv("QUOL_TEST_TRACE", trace.c_str(), 1);
        bool initialised = CoInitialize(nullptr) == S_OK && CoInitialize(nullptr) == S_FALSE;
        if (!LoadLibraryW(Wide(testsupport::TestLibraryPath("traceneeds.so")).c_str())) std::_Exit(2);
        CoUninitialize();
        Note(trace, "first uninitialised");
        CoUninitialize();
        Note(trace, "last uninitialised");
        CoUninitialize();  // unbalanced: nothing
        std::exit(initialised ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(
      "attach base\nattach needs\nfirst uninitialised\ndetach needs\ndetach base\nlast uninitialised\n",
      TextOf(trace));
}

TEST(ModuleLoaderTest, ModuleFileNamesAndBadHandles) {
  auto path = testsupport::TestLibraryPath("tracebase.so");
  HMODULE module = LoadLibraryW(Wide(path).c_str());
  ASSERT_NE(nullptr, module);
  wchar_t name[1024];
  DWORD n = GetModuleFileNameW(module, name, 1024);
  EXPECT_EQ(Wide(std::filesystem::canonical(path)), std::wstring(name, n));
  wchar_t small[4];
  EXPECT_EQ(4u, GetModuleFileNameW(module, small, 4));
  EXPECT_EQ(0, small[3]);
  EXPECT_EQ(module, GetModuleHandleW(L"tracebase.so"));
  EXPECT_EQ(nullptr, GetProcAddress(module, "NoSuchFunction"));
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_FALSE(FreeLibrary(module));

  n = GetModuleFileNameW(nullptr, name, 1024);
  EXPECT_NE(std::wstring::npos, std::wstring(name, n).find(L"PlatformTest"));
  EXPECT_EQ(nullptr, LoadLibraryW(L"/nonexistent/library.so"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
}

}  // namespace
