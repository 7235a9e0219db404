// The class map of the core library, in the order of its class table.
#pragma once

#include <span>

#include "platform/atl/ComModule.h"

std::span<platform::ClassMapEntry> CoreClassMap();
