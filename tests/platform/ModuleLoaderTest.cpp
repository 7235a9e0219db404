#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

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
