#include "scene3d/module/HalvoClassMap.h"

#include <vector>

#include "scene3d/graphics/Ellipsoid3D.h"
#include "scene3d/graphics/Orientation3D.h"
#include "scene3d/materials/GradientMaterial3D.h"
#include "scene3d/materials/SimpleMaterial3D.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

std::span<platform::ClassMapEntry> ClassMap() {
  // In the order of the registry scripts (resources 101 to 119); a class joins when it is built.
  static std::vector<platform::ClassMapEntry> entries = {
      OBJECT_ENTRY(CLSID_Ellipsoid3D, Ellipsoid3D),                // 104
      OBJECT_ENTRY(CLSID_GradientMaterial3D, GradientMaterial3D),  // 109
      OBJECT_ENTRY(CLSID_Orientation3D, Orientation3D),            // 112
      OBJECT_ENTRY(CLSID_SimpleMaterial3D, SimpleMaterial3D),      // 115
  };
  return entries;
}

void ReleaseProcessObjects() {}

}  // namespace halvo
