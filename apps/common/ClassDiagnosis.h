// Why a class cannot be created through the registry, told in words: the registry file missing or damaged,
// the class not registered, its library moved away or failing to load.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "apps/common/ProgramRegistry.h"

namespace quolapp {

// A class a program creates: its identifier, name, the library that makes it and what it is used for.
struct HostClass {
  const CLSID* clsid;
  const char* name;
  const char* library;
  const char* role;  // "the graphic factory of the core library"
};

// The report of a failed creation of the class.
ErrorReport CreationFailure(const HostClass& hostClass, HRESULT hr, const ProgramRegistry& registry);

// A report naming every library whose classes the registry lacks (or the registry's own fault); none when
// all are registered and their library files are where the registry says.
std::optional<ErrorReport> CheckRegistered(const std::vector<HostClass>& classes, const ProgramRegistry& registry);

}  // namespace quolapp
