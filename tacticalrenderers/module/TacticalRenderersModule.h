// The module of a build of the renderer library: its class map, supplied by the build (the shipped library's
// module/ClassMap.cpp, or a test build's own).
#pragma once

#include <span>

#include "platform/atl/ComModule.h"

std::span<platform::ClassMapEntry> TacticalRenderersClassMap();
