/*
 * Finds built libraries, runs their registration entry points and chooses, through the
 * QUOL_REGISTRY environment variable, the registry file a test works with. RegistryTest keeps a
 * temporary directory for one test and puts the earlier variable back afterwards. The shared
 * functions instead keep one directory and one set of registered paths in statics until the
 * program exits. In both cases the variable must be set before a library registers.
 */
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <random>
#include <set>

#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"

namespace testsupport {

std::filesystem::path LibraryPath(const std::string& fileName) { return std::filesystem::path(QUOL_LIB_DIR) / fileName; }

std::filesystem::path TestLibraryPath(const std::string& fileName) {
  return std::filesystem::path(QUOL_TEST_LIB_DIR) / fileName;
}

std::filesystem::path TestServersPath() { return TestLibraryPath("quoltestservers.so"); }

HRESULT RegisterLibrary(const std::filesystem::path& path, bool doRegister) {
  HMODULE module = LoadLibraryW(platform::WidenUtf8(path.string()).c_str());
  if (!module) return CO_E_DLLNOTFOUND;
  using Entry = HRESULT (*)();
  auto entry = reinterpret_cast<Entry>(GetProcAddress(module, doRegister ? "DllRegisterServer" : "DllUnregisterServer"));
  // A library that loads but lacks the entry point gives CO_E_ERRORINDLL. The entry point lies in
  // the module, so it must run before FreeLibrary.
  HRESULT hr = entry ? entry() : CO_E_ERRORINDLL;
  FreeLibrary(module);
  return hr;
}

TempDirectory::TempDirectory() : TempDirectory(std::filesystem::temp_directory_path()) {}

TempDirectory::TempDirectory(const std::filesystem::path& parent) {
  std::filesystem::create_directories(parent);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = parent / ("quoltest-" + std::to_string(random()));
    // create_directory returns false when the name is already taken, so a directory made by
    // someone else is never adopted, and later removed, as this object's own.
    if (std::filesystem::create_directory(candidate)) {
      m_path = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

std::filesystem::path BuildScratchFolder() { return std::filesystem::path(QUOL_BIN_DIR).parent_path() / "test-scratch"; }

TempDirectory::~TempDirectory() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

void RegistryTest::SetUp() {
  m_temp = std::make_unique<TempDirectory>();
  m_registryFile = m_temp->Path() / "registry";
  if (const char* previous = std::getenv("QUOL_REGISTRY")) {
    m_hadPrevious = true;
    m_previous = previous;
  }
  setenv("QUOL_REGISTRY", m_registryFile.c_str(), 1);
}

void RegistryTest::TearDown() {
  // The variable goes back before the directory is removed, so it never names a deleted file. One
  // that was unset before is unset again, not left empty.
  if (m_hadPrevious) setenv("QUOL_REGISTRY", m_previous.c_str(), 1);
  else unsetenv("QUOL_REGISTRY");
  m_temp.reset();
}

void RegistryTest::Register(std::initializer_list<const char*> fileNames) {
  for (const char* name : fileNames) ASSERT_EQ(S_OK, RegisterLibrary(LibraryPath(name))) << name;
}

namespace {

// The registry file shared by the test program and the libraries registered in it, by path.
std::set<std::string>& SharedRegistry() {
  static TempDirectory directory;
  static std::set<std::string> registered;
  const std::filesystem::path file = directory.Path() / "registry";
  // Set on each call, not just the first, because a RegistryTest run in between changes the
  // variable.
  setenv("QUOL_REGISTRY", file.c_str(), 1);
  return registered;
}

void RegisterShared(std::set<std::string>& registered, const std::filesystem::path& path) {
  if (registered.count(path.string())) return;
  ASSERT_EQ(S_OK, RegisterLibrary(path)) << path;
  // Reached only after success, as ASSERT_EQ returns from this function on failure; a library that
  // failed is tried again at the next request.
  registered.insert(path.string());
}

}  // namespace

void UseSharedRegistry(std::initializer_list<const char*> fileNames) {
  std::set<std::string>& registered = SharedRegistry();
  for (const char* name : fileNames) RegisterShared(registered, LibraryPath(name));
}

void UseSharedRegistryWithTestServers(std::initializer_list<const char*> fileNames) {
  UseSharedRegistry(fileNames);
  RegisterShared(SharedRegistry(), TestServersPath());
}

}  // namespace testsupport
