/*
 * Decides which registry file the process uses and fills the build's own when needed. Choose
 * settles the path and puts it in QUOL_REGISTRY, where code and child processes that read the
 * variable find it. Prepare, called after Choose, looks up the core library and, if the build's
 * registry does not name the one beside it, registers the folder's libraries into a new file and
 * renames it into place. RegisteredLibrary is the lookup that Prepare and the class diagnosis
 * share.
 */
#include "apps/common/ProgramRegistry.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "apps/common/LibraryRegistration.h"
#include "platform/Guid.h"
#include "platform/Kernel.h"
#include "platform/Registry.h"
#include "typelib/CoreClassIds.h"

namespace quolapp {
namespace {

constexpr char kEnvironment[] = "QUOL_REGISTRY";
constexpr char kRegistryFile[] = "registry";
constexpr char kCoreLibrary[] = "quolcore2.so";

// Compares the files themselves, so a symbolic link or another spelling of the path still matches.
// An error, such as a missing file, counts as different.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

const char* RegistryHelp() {
  return "registry:\n"
         "  The libraries are found through a registry file: the one given by --registry, else the one named by\n"
         "  QUOL_REGISTRY, else the build's own (\"registry\" beside the libraries in ../lib next to the program,\n"
         "  filled by the build and made again by the first run when missing), else ~/.quol/registry.\n";
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  // On Linux this link leads to the running program however it was started; the working folder is
  // the fallback.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : program.parent_path();
}

ProgramRegistry ProgramRegistry::Choose(const std::string& option) {
  ProgramRegistry registry = Decide(option);
  // Decide has to read the variable before it is overwritten here. A second Choose without an
  // option would find this path and take it for Origin::Environment.
  setenv(kEnvironment, registry.m_path.c_str(), 1);
  return registry;
}

ProgramRegistry ProgramRegistry::Decide(const std::string& option) {
  ProgramRegistry registry;
  // A program /opt/q/bin/tool looks in /opt/q/lib.
  const std::filesystem::path libraries = ProgramFolder().parent_path() / "lib";
  std::error_code error;
  // Set whatever origin is chosen below, so that remedies can name the folder even with another
  // registry in use.
  if (std::filesystem::exists(libraries / kCoreLibrary, error)) registry.m_libraries = libraries;
  const char* environment = std::getenv(kEnvironment);
  if (!option.empty()) {
    registry.m_origin = Origin::Option;
    // Made absolute so that a later change of working folder does not move it.
    registry.m_path = std::filesystem::absolute(option, error);
  } else if (environment && *environment) {
    registry.m_origin = Origin::Environment;
    registry.m_path = environment;
  } else if (!registry.m_libraries.empty()) {
    registry.m_origin = Origin::Build;
    registry.m_path = registry.m_libraries / kRegistryFile;
  } else {
    const char* home = std::getenv("HOME");
    registry.m_path = std::filesystem::path(home && *home ? home : "/tmp") / ".quol" / kRegistryFile;
  }
  return registry;
}

std::string ProgramRegistry::Described() const {
  switch (m_origin) {
    case Origin::Option:
      return m_path.string() + " (given by --registry)";
    case Origin::Environment:
      return m_path.string() + " (from QUOL_REGISTRY)";
    case Origin::Build:
      return m_path.string() + " (the build's own, beside its libraries)";
    case Origin::User:
      break;
  }
  return m_path.string() + " (the user's; QUOL_REGISTRY is not set)";
}

bool ProgramRegistry::Prepare(std::string* note, ErrorReport* report) const {
  note->clear();
  // Only the build's registry is filled here; one that the user named is left as it is.
  if (m_origin != Origin::Build) return true;
  LONG status = ERROR_SUCCESS;
  const std::filesystem::path core = RegisteredLibrary(CLSID_FEGraphicFactory, &status);
  if (status == ERROR_BADDB) return true;  // told when a class is created
  // A registry naming a core library elsewhere, as after the build folder was copied, does not
  // pass and is made again.
  if (status == ERROR_SUCCESS && SameFile(core, m_libraries / kCoreLibrary)) return true;

  // A new file first, put in place once every library is in it.
  const std::filesystem::path fresh = m_path.string() + ".new." + std::to_string(getpid());
  std::error_code error;
  // Clears what an earlier process with the same id may have left.
  std::filesystem::remove(fresh, error);
  // Sends the registrations below to the new file, so the one in use stays untouched until all
  // have succeeded.
  setenv(kEnvironment, fresh.c_str(), 1);
  bool ok = true;
  for (const std::filesystem::path& library : LibrariesIn(m_libraries)) {
    RegistrationResult result = RegisterLibrary(library, true);
    if (result.outcome == RegistrationOutcome::Failed) {
      *report = result.report;
      ok = false;
      break;
    }
  }
  if (ok) {
    // Both names are in one folder, so the rename replaces the old file in a single step and other
    // processes see either the old registry or the full new one.
    std::filesystem::rename(fresh, m_path, error);
    if (error) {
      report->step = "cannot put the build's registry in place";
      report->subject = m_path.string();
      report->details.push_back("the system says: " + error.message());
      report->remedy = "make " + m_libraries.string() + " writable, or name a registry with QUOL_REGISTRY";
      ok = false;
    }
  }
  // Removes a half-filled file after a failure; after a successful rename there is nothing left
  // under this name.
  std::filesystem::remove(fresh, error);
  // Needed on both outcomes, or the process would go on using the temporary path.
  setenv(kEnvironment, m_path.c_str(), 1);
  if (ok)
    *note = status == ERROR_SUCCESS
                ? "the libraries of " + m_libraries.string() + " were registered again in " + m_path.string() +
                      " (the registry named " + core.parent_path().string() + ")"
                : "first run: the libraries of " + m_libraries.string() + " are registered in " + m_path.string();
  return ok;
}

std::string ProgramRegistry::RegisterCommand(const std::string& libraries) const {
  const std::string quolreg = (ProgramFolder() / "quolreg").string();
  // The user's shell does not know the option, so the command has to repeat it.
  if (m_origin == Origin::Option) return quolreg + " --registry " + m_path.string() + " " + libraries;
  return quolreg + " " + libraries;
}

std::filesystem::path RegisteredLibrary(REFCLSID clsid, LONG* status) {
  // A GUID in braces is 38 characters, and 39 with its terminator.
  wchar_t guid[40];
  StringFromGUID2(clsid, guid, 40);
  std::wstring path;
  *status = platform::QueryRegistryText(
      HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + guid + L"\\InprocServer32").c_str(), nullptr, &path);
  if (*status != ERROR_SUCCESS) return {};
  // An entry without a path counts as a failed lookup, so callers that get ERROR_SUCCESS have a
  // path that is not empty.
  if (path.empty()) *status = ERROR_FILE_NOT_FOUND;
  return platform::NarrowUtf8(path);
}

}  // namespace quolapp
