// Linked last into every server library: calls its DllMain when the dynamic loader maps and unmaps it. The
// loader runs these in dependency order, so a library that needs another is attached after it and detached
// before it.
#include <dlfcn.h>

#include "platform/ModuleLoader.h"

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace {

HMODULE g_self = nullptr;

__attribute__((constructor)) void AttachLibrary() {
  Dl_info info{};
  ::dladdr(reinterpret_cast<void*>(&AttachLibrary), &info);
  g_self = static_cast<HMODULE>(info.dli_fbase);
  platform::NotifyModuleLoaded(g_self, info.dli_fname);
  DllMain(g_self, DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void DetachLibrary() {
  DllMain(g_self, DLL_PROCESS_DETACH, nullptr);
  platform::NotifyModuleUnloaded(g_self);
}

}  // namespace
