/*
 * Loads a library, calls its register or unregister entry and tells how it went. The result starts
 * as Failed, so the early returns fill in only the report. LibrariesIn lists a folder's candidates
 * for such calls.
 */
#include "apps/common/LibraryRegistration.h"

#include <dlfcn.h>

#include <algorithm>
#include <system_error>

#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"

namespace quolapp {

RegistrationResult RegisterLibrary(const std::filesystem::path& library, bool doRegister) {
  RegistrationResult result;
  const std::string name = library.string();
  result.report.subject = name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(library, error)) {
    result.report.step = "cannot load the library";
    result.report.details.push_back(std::filesystem::exists(library, error) ? "it is not a file"
                                                                            : "there is no such file");
    result.report.remedy = "give the path of a built library (the product's are in build/lib)";
    return result;
  }
  // Made absolute because the loader searches its library path, not the working folder, for a bare
  // name such as "a.so".
  HMODULE module = LoadLibraryW(platform::WidenUtf8(std::filesystem::absolute(library).string()).c_str());
  if (!module) {
    const char* why = dlerror();
    result.report.step = "cannot load the library";
    result.report.details.push_back(std::string("the loader says: ") + (why ? why : "no reason given"));
    result.report.remedy = "rebuild it, and make sure the libraries it needs are built beside it";
    return result;
  }
  auto entry =
      reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, doRegister ? "DllRegisterServer" : "DllUnregisterServer"));
  if (!entry) {
    // A library without the entry is no failure; a caller going through a whole folder can pass
    // over it.
    result.outcome = RegistrationOutcome::NotAServer;
  } else if (HRESULT hr = entry(); FAILED(hr)) {
    // This replaces the whole report, so the subject has to be set again.
    result.report = FailedCall(doRegister ? "cannot register the library" : "cannot unregister the library", hr);
    result.report.subject = name;
  } else {
    result.outcome = RegistrationOutcome::Done;
  }
  // Comes last, since entry points into the module.
  FreeLibrary(module);
  return result;
}

std::vector<std::filesystem::path> LibrariesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> libraries;
  std::error_code error;
  // A folder that cannot be opened gives an empty list, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".so" && entry.is_regular_file(error)) libraries.push_back(entry.path());
  // Directory order is unspecified; sorting makes each run register in the same order.
  std::sort(libraries.begin(), libraries.end());
  return libraries;
}

}  // namespace quolapp
