/*
 * Starts the module and gives it a localized resource instance when a separate one loads; stopping
 * frees that instance and then ends the module.
 */
#include "typelib/ServerModule.h"

#include <clocale>

#include "platform/ModuleLoader.h"
#include "typelib/LocalizedResources.h"
#include "typelib/QuolTypes.h"

void AttachServerModule(HINSTANCE instance, std::span<platform::ClassMapEntry> classMap) {
  std::setlocale(LC_ALL, "");
  platform::ComModule& module = platform::ThisModule();
  // Init comes first, because the resource instance is later stored in the module.
  module.Init(classMap, instance, &LIBID_vexoMarvenn);
  DisableThreadLibraryCalls(instance);
  HINSTANCE localized = LoadLocalizedResATL(instance);
  if (localized == instance) {
    FreeLibrary(localized);  // the module itself: keep no extra reference to it
  } else if (localized) {
    module.SetResourceInstance(localized);
  }
}

void DetachServerModule() {
  platform::ComModule& module = platform::ThisModule();
  HINSTANCE resources = module.GetResourceInstance();
  if (resources && resources != module.GetModuleInstance()) {
    // Repoint the module before freeing, so it never holds an unloaded handle.
    module.SetResourceInstance(module.GetModuleInstance());
    FreeLibrary(resources);
  }
  module.Term();
}
