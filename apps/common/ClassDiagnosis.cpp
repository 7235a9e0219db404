/*
 * Explains in an ErrorReport why a class cannot be created, and gives a command that mends it.
 * Both entry points look the class up with RegisteredLibrary and sort the outcome into three
 * faults, each with its own helper: a damaged registry, a class not registered, a library file
 * missing or not loading. CreationFailure explains one HRESULT after the fact; CheckRegistered
 * goes over a list of classes beforehand and gathers the unregistered ones into one report. The
 * helpers add details and set the remedy, while step, subject and hr are left to the callers.
 */
#include "apps/common/ClassDiagnosis.h"

#include <dlfcn.h>

#include <set>
#include <system_error>

#include "platform/Registry.h"

namespace quolapp {
namespace {

std::string Subject(const HostClass& hostClass) {
  return std::string("class ") + hostClass.name + " of " + hostClass.library;
}

// Where the program's own libraries are, for remedies.
std::string LibraryPattern(const ProgramRegistry& registry, const std::string& file) {
  // Without a known folder the word FOLDER stands in the command for the user to replace.
  const std::filesystem::path folder = registry.LibraryFolder();
  return folder.empty() ? "FOLDER/" + file : (folder / file).string();
}

void DamagedRegistry(const ProgramRegistry& registry, ErrorReport* report) {
  report->details.push_back("registry: " + registry.Described() + " is damaged and cannot be read");
  report->remedy = "remove " + registry.Path().string() + " and register the libraries again (" +
                   registry.RegisterCommand(LibraryPattern(registry, "*.so")) + ")";
}

void NotRegistered(const ProgramRegistry& registry, const std::string& libraries, ErrorReport* report) {
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as not existing.
  const bool exists = std::filesystem::exists(registry.Path(), error);
  report->details.push_back("registry: " + registry.Described() +
                            (exists ? "" : ", which does not exist: nothing is registered"));
  if (registry.From() == ProgramRegistry::Origin::Build)
    report->remedy = "build the missing libraries (cmake --build build); the build registers them";
  else
    report->remedy = "register the libraries: " + registry.RegisterCommand(libraries) +
                     (registry.LibraryFolder().empty() ? "" : ", or unset QUOL_REGISTRY to use the build's registry");
}

// The library file the registry names is missing, or does not load.
void LibraryFault(const std::filesystem::path& library, const ProgramRegistry& registry, ErrorReport* report) {
  std::error_code error;
  // Tested before loading, so that a moved file is told apart from one that is there but does not
  // load.
  if (!std::filesystem::exists(library, error)) {
    report->details.push_back("registry: " + registry.Described() + " names " + library.string() +
                              ", and there is no such file: the libraries were moved or deleted after they were "
                              "registered");
    report->remedy = "register the libraries again from where they are now: " + registry.RegisterCommand("FOLDER/*.so");
    if (!registry.LibraryFolder().empty())
      report->remedy += " (this program's own are in " + registry.LibraryFolder().string() + ")";
    return;
  }
  // RTLD_NOW resolves the functions at once, so a missing symbol shows here and not at a first
  // call later.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  const char* why = handle ? nullptr : dlerror();
  if (handle) dlclose(handle);
  report->details.push_back(
      "library: " + library.string() +
      (why ? std::string(" cannot be loaded: ") + why : std::string(" loads, but makes no class objects")));
  report->remedy = "rebuild the library and the libraries it needs";
}

}  // namespace

ErrorReport CreationFailure(const HostClass& hostClass, HRESULT hr, const ProgramRegistry& registry) {
  // FailedCall comes first because it takes the thread's error information, ahead of the further
  // calls below.
  ErrorReport report = FailedCall(std::string("cannot create ") + hostClass.role, hr);
  report.subject = Subject(hostClass);
  LONG status = ERROR_SUCCESS;
  const std::filesystem::path library = RegisteredLibrary(*hostClass.clsid, &status);
  // The order matters: a damaged registry also gives a status other than ERROR_SUCCESS, and would
  // be told as "not registered" by the next branch.
  if (hr == REGDB_E_READREGDB || status == ERROR_BADDB) {
    DamagedRegistry(registry, &report);
  } else if (hr == REGDB_E_CLASSNOTREG || status != ERROR_SUCCESS) {
    NotRegistered(registry, LibraryPattern(registry, hostClass.library), &report);
  } else if (hr == CO_E_DLLNOTFOUND || hr == CO_E_ERRORINDLL) {
    LibraryFault(library, registry, &report);
  } else {
    // The class is registered and the failure is none of the above, so only the library is named
    // and no remedy is given.
    report.details.push_back("library: " + library.string());
  }
  return report;
}

std::optional<ErrorReport> CheckRegistered(const std::vector<HostClass>& classes, const ProgramRegistry& registry) {
  // Holds each library once, in name order, however many of its classes are missing.
  std::set<std::string> unregistered;
  std::string names;
  for (const HostClass& hostClass : classes) {
    LONG status = ERROR_SUCCESS;
    const std::filesystem::path library = RegisteredLibrary(*hostClass.clsid, &status);
    // Ends the check at the first class, since the fault is the registry's and not that class's.
    if (status == ERROR_BADDB) {
      ErrorReport report;
      report.step = "cannot read the registry";
      report.hr = HRESULT_FROM_WIN32(ERROR_BADDB);
      DamagedRegistry(registry, &report);
      return report;
    }
    std::error_code error;
    // A registered library whose file is gone is reported at once, ahead of unregistered ones
    // gathered so far.
    if (status == ERROR_SUCCESS && !std::filesystem::exists(library, error)) {
      ErrorReport report;
      report.step = std::string("cannot use ") + hostClass.role;
      report.subject = Subject(hostClass);
      report.hr = CO_E_DLLNOTFOUND;
      LibraryFault(library, registry, &report);
      return report;
    }
    // insert gives false in second for a library already seen, so two missing classes of
    // quolcore2.so are told as one entry, named after the first.
    if (status == ERROR_SUCCESS || !unregistered.insert(hostClass.library).second) continue;
    names += std::string(names.empty() ? "" : ", ") + hostClass.library + " (" + hostClass.name + ", " +
             hostClass.role + ")";
  }
  if (unregistered.empty()) return std::nullopt;
  ErrorReport report;
  report.step = "libraries needed are not registered";
  report.hr = REGDB_E_CLASSNOTREG;
  report.details.push_back("not registered: " + names);
  std::string libraries;
  for (const std::string& library : unregistered)
    libraries += (libraries.empty() ? "" : " ") + LibraryPattern(registry, library);
  NotRegistered(registry, libraries, &report);
  return report;
}

}  // namespace quolapp
