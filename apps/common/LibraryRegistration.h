// Registering an in-process server: loading the library and calling its DllRegisterServer (or
// DllUnregisterServer) against the registry the process uses.
#pragma once

#include <filesystem>

#include "apps/common/ErrorReport.h"

namespace quolapp {

enum class RegistrationOutcome { Done, NotAServer, Failed };

struct RegistrationResult {
  RegistrationOutcome outcome = RegistrationOutcome::Failed;
  ErrorReport report;  // why, when it failed
};

RegistrationResult RegisterLibrary(const std::filesystem::path& library, bool doRegister);

// The libraries ("*.so") of a folder in name order.
std::vector<std::filesystem::path> LibrariesIn(const std::filesystem::path& folder);

}  // namespace quolapp
