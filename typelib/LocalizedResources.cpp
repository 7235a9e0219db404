#include "typelib/LocalizedResources.h"

#include <string>

#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"

namespace {

constexpr DWORD kPathSize = 1024;

// A switch is on unless its value is "false" (any case); an unset switch takes its default.
bool SwitchIsOn(const wchar_t* name, bool defaultOn) {
  wchar_t value[64];
  SetLastError(ERROR_SUCCESS);
  DWORD n = GetEnvironmentVariableW(name, value, 64);
  if (n == 0) return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? defaultOn : true;
  if (n >= 64) return true;  // too long to be "false"
  return lstrcmpiW(value, L"false") != 0;
}

}  // namespace

HINSTANCE LoadLocalizedResATL(HINSTANCE module) {
  WORD language = PRIMARYLANGID(GetUserDefaultLangID());
  if (language == LANG_ENGLISH) return nullptr;
  if ((language == LANG_ARABIC || language == LANG_HEBREW) &&
      !(SwitchIsOn(L"VEXO_RTL", true) && SwitchIsOn(L"VEXO_RTLUI", false)))
    return nullptr;

  wchar_t path[kPathSize];
  DWORD n = GetModuleFileNameW(module, path, kPathSize);
  if (n == 0 || n >= kPathSize) return nullptr;
  std::wstring modulePath(path, n);

  size_t slash = modulePath.find_last_of(L'/');
  if (slash == std::wstring::npos) return LoadLibraryW(modulePath.c_str());
  std::wstring fileName = modulePath.substr(slash + 1);
  size_t dot = fileName.find_last_of(L'.');
  std::wstring baseName = dot == std::wstring::npos ? fileName : fileName.substr(0, dot);
  // By its full path: a bare name would be looked for along the loader's search path instead.
  std::wstring resourcePath = modulePath.substr(0, slash + 1) + L"res" + baseName + L".dll";
  return LoadLibraryW(resourcePath.c_str());
}
