#include "scene3d/module/HalvoClassMap.h"

#include <vector>

#include "typelib/HalvoClassIds.h"

namespace halvo {

std::span<platform::ClassMapEntry> ClassMap() {
  // In the order of the registry scripts (resources 101 to 119); a class joins when it is built.
  static std::vector<platform::ClassMapEntry> entries = {
  };
  return entries;
}

void ReleaseProcessObjects() {}

}  // namespace halvo
