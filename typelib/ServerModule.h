// The start and stop of a server library's module, the same in every library: locale, module over its class
// map, no thread notifications, and the localized resource library as the resource instance when one loads.
#pragma once

#include <span>

#include "platform/atl/ComModule.h"

void AttachServerModule(HINSTANCE instance, std::span<platform::ClassMapEntry> classMap);
// Gives the localized resource library back and shuts the module down.
void DetachServerModule();
