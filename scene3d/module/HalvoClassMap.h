// The class map of halvocore and the process-wide objects its detach lets go.
#pragma once

#include <span>

#include "platform/atl/ComModule.h"

namespace halvo {

std::span<platform::ClassMapEntry> ClassMap();
// Releases what the library holds for the whole process (the default billboard font).
void ReleaseProcessObjects();

}  // namespace halvo
