// Test fixtures' common ground: each test gets a private registry file in a fresh temporary directory, and
// can register built libraries into it by calling their DllRegisterServer.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "platform/HResult.h"

namespace testsupport {

// The built library with this file name (for example "hostgeometry.so").
std::filesystem::path LibraryPath(const std::string& fileName);
// The built test-only library with this file name (for example "testserver.so").
std::filesystem::path TestLibraryPath(const std::string& fileName);

// The test servers library (tests/support/servers).
std::filesystem::path TestServersPath();

// Loads the library and calls its DllRegisterServer (or DllUnregisterServer); returns the HRESULT.
HRESULT RegisterLibrary(const std::filesystem::path& path, bool doRegister = true);

// A temporary directory that is removed with the object, of a name of its own in the system's temporary folder
// or in `parent` (made when missing).
class TempDirectory {
 public:
  TempDirectory();
  explicit TempDirectory(const std::filesystem::path& parent);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// The folder below the build tree for what tests write and remove again ("<build>/test-scratch").
std::filesystem::path BuildScratchFolder();

// Points QUOL_REGISTRY at a registry file of its own for the lifetime of the test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Registers built libraries by file name; fails the test when one does not register.
  void Register(std::initializer_list<const char*> fileNames);
  const std::filesystem::path& RegistryFile() const { return m_registryFile; }
  const std::filesystem::path& TempDir() const { return m_temp->Path(); }

 private:
  std::unique_ptr<TempDirectory> m_temp;
  std::filesystem::path m_registryFile;
  std::string m_previous;
  bool m_hadPrevious = false;
};

// Points QUOL_REGISTRY at one registry file shared by the whole test program and registers there, once per
// program, each of the libraries named that it does not hold yet (registering is slow). For fixtures whose
// tests need the same libraries and register nothing else; a RegistryTest still gets a registry of its own.
void UseSharedRegistry(std::initializer_list<const char*> fileNames);
// The same, registering the test servers library too.
void UseSharedRegistryWithTestServers(std::initializer_list<const char*> fileNames);

}  // namespace testsupport
