// The registry a program of the build uses, and why: the --registry option, else QUOL_REGISTRY, else the
// build's own registry ("registry" beside the product libraries in ../lib next to the program), else the
// user's (~/.quol/registry). The chosen file is handed to the platform through QUOL_REGISTRY.
#pragma once

#include <filesystem>
#include <string>

#include "apps/common/ErrorReport.h"
#include "platform/Guid.h"
#include "platform/HResult.h"

namespace quolapp {

class ProgramRegistry {
 public:
  enum class Origin { Option, Environment, Build, User };

  // Decides the registry for `option` (the --registry value, "" when not given) and points the process at
  // it.
  static ProgramRegistry Choose(const std::string& option);
  // The registry Choose would decide on, the process left as it is.
  static ProgramRegistry Decide(const std::string& option);

  const std::filesystem::path& Path() const { return m_path; }
  Origin From() const { return m_origin; }
  // The product libraries next to the program (../lib holding the core library); empty when there are none.
  const std::filesystem::path& LibraryFolder() const { return m_libraries; }
  // "/x/registry (from QUOL_REGISTRY)".
  std::string Described() const;

  // For the build's registry only: when it is missing or names libraries other than those next to the
  // program, registers those in a new file (`note` says so). False, with the report, when that fails.
  bool Prepare(std::string* note, ErrorReport* report) const;

  // A command that registers the libraries (a shell pattern or names) in this registry.
  std::string RegisterCommand(const std::string& libraries) const;

 private:
  std::filesystem::path m_path;
  Origin m_origin = Origin::User;
  std::filesystem::path m_libraries;
};

// The library file that the registry names for the class; empty when the class is not registered. *status is
// ERROR_SUCCESS, ERROR_FILE_NOT_FOUND or ERROR_BADDB (the registry file is damaged).
std::filesystem::path RegisteredLibrary(REFCLSID clsid, LONG* status);

// A paragraph for help texts: how the registry is chosen.
const char* RegistryHelp();

// Where the program runs from.
std::filesystem::path ProgramFolder();

}  // namespace quolapp
