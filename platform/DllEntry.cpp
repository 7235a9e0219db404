// Linked last into every server library: calls its DllMain when the dynamic loader maps and unmaps it. The
// loader runs these in dependency order, so a library that needs another is attached after it and detached
// before it.
//
// Detach runs before the library's static objects are destroyed, both on unloading and at process exit: at
// exit the C runtime destroys static objects before the loader's finalizers run, so detach is also
// registered as an exit handler of this library, after attach, which makes it run first. A program that
// uninitialises COM before it ends has every library detached then (platform::DetachModules), and detach runs
// only once.
#include <dlfcn.h>

#include "platform/ModuleLoader.h"

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* dso);
extern "C" __attribute__((visibility("hidden"))) void* __dso_handle;

namespace {

HMODULE g_self = nullptr;
bool g_attached = false;

void DetachOnce(void*) {
  if (!g_attached) return;
  g_attached = false;
  DllMain(g_self, DLL_PROCESS_DETACH, nullptr);
  platform::NotifyModuleUnloaded(g_self);
}

__attribute__((constructor)) void AttachLibrary() {
  Dl_info info{};
  ::dladdr(reinterpret_cast<void*>(&AttachLibrary), &info);
  g_self = static_cast<HMODULE>(info.dli_fbase);
  platform::NotifyModuleLoaded(g_self, info.dli_fname);
  DllMain(g_self, DLL_PROCESS_ATTACH, nullptr);
  g_attached = true;
  platform::NotifyModuleAttached(g_self, &DetachOnce);
  __cxa_atexit(&DetachOnce, nullptr, &__dso_handle);
}

__attribute__((destructor)) void DetachLibrary() { DetachOnce(nullptr); }

}  // namespace
