// quolreg: registers (or with -u unregisters) in-process servers by calling their DllRegisterServer.
// The registry is the file named by QUOL_REGISTRY.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Automation.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComBSTR.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: quolreg [-u] library...\n");
  return 2;
}

std::string ErrorText(HRESULT hr) {
  std::string text;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    CComBSTR description;
    info->GetDescription(&description);
    text = platform::NarrowUtf8(std::wstring(description.View()));
    info->Release();
  }
  char code[32];
  std::snprintf(code, sizeof(code), "0x%08X", static_cast<unsigned>(hr));
  return text.empty() ? code : std::string(code) + ": " + text;
}

}  // namespace

int main(int argc, char** argv) {
  bool doRegister = true;
  std::vector<std::string> libraries;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-u") == 0) doRegister = false;
    else if (argv[i][0] == '-') return Usage();
    else libraries.push_back(argv[i]);
  }
  if (libraries.empty()) return Usage();
  int failures = 0;
  for (const std::string& library : libraries) {
    HMODULE module = LoadLibraryW(platform::WidenUtf8(library).c_str());
    if (!module) {
      std::fprintf(stderr, "quolreg: %s: cannot be loaded\n", library.c_str());
      ++failures;
      continue;
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, doRegister ? "DllRegisterServer" : "DllUnregisterServer"));
    if (!entry) {
      std::printf("quolreg: %s: not a server, skipped\n", library.c_str());
    } else if (HRESULT hr = entry(); FAILED(hr)) {
      std::fprintf(stderr, "quolreg: %s: %s\n", library.c_str(), ErrorText(hr).c_str());
      ++failures;
    } else {
      std::printf("quolreg: %s: %s\n", library.c_str(), doRegister ? "registered" : "unregistered");
    }
    FreeLibrary(module);
  }
  return failures ? 1 : 0;
}
