// quolreg: registers (or unregisters) in-process servers by calling their DllRegisterServer, and lists what
// a registry holds.
#include <cstdio>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "apps/common/CommandLine.h"
#include "apps/common/ErrorReport.h"
#include "apps/common/LibraryRegistration.h"
#include "apps/common/ProgramRegistry.h"
#include "platform/Kernel.h"
#include "platform/Registry.h"

namespace {

using quolapp::OptionSpec;

// These values repeat the exit statuses that Help prints, so a change here needs the same change
// in its text.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Both the parser and the help text are built from this table. main looks options up by their long
// names as strings, so renaming one here means changing its lookup there too.
const std::vector<OptionSpec> kOptions = {
    {"unregister", 'u', nullptr, false, "unregister the libraries instead (DllUnregisterServer)"},
    {"list", 'l', nullptr, false,
     "list the registered classes, a line each: library, class name, class identifier;\n"
     "\"(missing)\" follows a library file that is no longer there"},
    {"registry", 0, "FILE", false, "the registry file to use"},
    {"version", 0, nullptr, false, "show the version"},
};

void Help() {
  std::printf(
      "usage: quolreg [--registry FILE] [-u] LIBRARY...\n"
      "       quolreg [--registry FILE] --list\n"
      "\n"
      "Registers in-process servers: loads each library and calls its DllRegisterServer, which writes its\n"
      "classes into the registry; a library without one (such as libplatform.so) is skipped.\n"
      "\n"
      "options:\n%s\n%s\n"
      "exit status:\n"
      "  0  every library done (or listed)\n"
      "  1  a library could not be loaded or (un)registered, or the registry could not be read\n"
      "  2  wrong command line\n",
      quolapp::OptionsHelp(kOptions).c_str(), quolapp::RegistryHelp());
}

int Usage(const std::string& why) {
  std::fprintf(stderr, "quolreg: %s\nusage: quolreg [--registry FILE] [-u] LIBRARY... | --list | --help\n",
               quolapp::Readable(why).c_str());
  return kUsage;
}

// The query's result is not checked, so a caller cannot tell a failed read from an empty text.
std::wstring TextValue(const std::wstring& key) {
  std::wstring value;
  platform::QueryRegistryText(HKEY_CLASSES_ROOT, key.c_str(), nullptr, &value);
  return value;
}

// A registry without a CLSID key is not a failure here: the open gives ERROR_FILE_NOT_FOUND, the
// loop never runs and 0 classes are reported with status 0.
int List(const quolapp::ProgramRegistry& registry) {
  HKEY classes = nullptr;
  LONG status = RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, &classes);
  if (status == ERROR_BADDB) {
    quolapp::ErrorReport report;
    report.step = "cannot read the registry";
    report.hr = HRESULT_FROM_WIN32(status);
    report.details.push_back("registry: " + registry.Described() + " is damaged");
    report.remedy = "remove it and register the libraries again";
    std::fputs(report.Text("quolreg").c_str(), stderr);
    return kFailed;
  }
  // A multimap, because two classes of one library may share a name and both must be listed.
  std::multimap<std::string, std::string> lines;  // by library, then class name
  for (DWORD index = 0; status == ERROR_SUCCESS; ++index) {
    wchar_t name[64];
    // RegEnumKeyExW overwrites the length with that of the name it found, so it is set again for
    // each key. A braced class identifier takes 38 characters and its terminator, well within 64.
    DWORD length = 64;
    if (RegEnumKeyExW(classes, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::wstring key = std::wstring(L"CLSID\\") + name;
    const std::string library = platform::NarrowUtf8(TextValue(key + L"\\InprocServer32"));
    std::error_code error;
    // A class without an InprocServer32 text has no file to look for and is not marked. The
    // error_code overload keeps a failing file check from throwing.
    const bool missing = !library.empty() && !std::filesystem::exists(library, error);
    // The sort key leaves out the mark: a missing /a/x.so with class Foo sorts as "/a/x.so", tab,
    // "Foo" but prints "/a/x.so (missing)". Classes with no library sort first, their key starting
    // with the tab.
    lines.emplace(library + "\t" + platform::NarrowUtf8(TextValue(key)),
                  library + (missing ? " (missing)" : "") + "\t" + platform::NarrowUtf8(TextValue(key)) + "\t" +
                      platform::NarrowUtf8(name));
  }
  if (classes) RegCloseKey(classes);
  for (const auto& [order, line] : lines) std::printf("%s\n", line.c_str());
  // The count goes to standard error, leaving only class lines on standard output for a pipe.
  std::fprintf(stderr, "quolreg: %zu classes in %s\n", lines.size(), registry.Described().c_str());
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  quolapp::CommandLine line;
  std::string why;
  // Parsing comes before the help check, so a command line that cannot be read ends with status 2
  // even when it has --help.
  if (!line.Read(arguments, 1, kOptions, true, &why)) return Usage(why);
  if (line.WantsHelp()) {
    Help();
    return kDone;
  }
  if (line.Has("version")) {
    std::printf("quolreg %s\n", QUOL_VERSION);
    return kDone;
  }
  const std::string* option = line.One("registry");
  const quolapp::ProgramRegistry registry = quolapp::ProgramRegistry::Choose(option ? *option : std::string());
  if (line.Has("list")) {
    if (!line.Operands().empty() || line.Has("unregister")) return Usage("--list takes no libraries");
    return List(registry);
  }
  if (line.Operands().empty()) return Usage("name the libraries to register");
  const bool doRegister = !line.Has("unregister");
  int failures = 0;
  // A failure does not stop the loop: if the second of three libraries fails, the third is still
  // tried and the status is 1.
  for (const std::string& library : line.Operands()) {
    quolapp::RegistrationResult result = quolapp::RegisterLibrary(library, doRegister);
    switch (result.outcome) {
      case quolapp::RegistrationOutcome::Done:
        std::printf("quolreg: %s: %s\n", library.c_str(), doRegister ? "registered" : "unregistered");
        break;
      case quolapp::RegistrationOutcome::NotAServer:
        std::printf("quolreg: %s: not a server, skipped\n", library.c_str());
        break;
      case quolapp::RegistrationOutcome::Failed:
        // A damaged registry can arrive as the Win32 error wrapped in an HRESULT or as COM's own
        // code, and both get the same remedy.
        if (result.report.hr == HRESULT_FROM_WIN32(ERROR_BADDB) || result.report.hr == REGDB_E_READREGDB) {
          result.report.details.push_back("registry: " + registry.Described() + " is damaged and cannot be read");
          result.report.remedy = "remove " + registry.Path().string() + " and register the libraries again";
        } else if (FAILED(result.report.hr)) {
          result.report.details.push_back("registry: " + registry.Described());
        }
        std::fputs(result.report.Text("quolreg").c_str(), stderr);
        ++failures;
        break;
    }
  }
  // The count itself is not returned, since an exit status keeps only 8 bits and 256 failures
  // would read as 0.
  return failures ? kFailed : kDone;
}
