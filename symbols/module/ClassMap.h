// The class map of the symbol library, in the order of class-factory lookup and of registration.
#pragma once

#include <span>

#include "platform/atl/ComModule.h"

std::span<platform::ClassMapEntry> SymbolsClassMap();
