/*
 * Gathers the library's creatable classes into one table for the module, and lets go of what the
 * library keeps for the whole process. The DLL's entry point uses both: it passes the table on at
 * attach and calls the release at detach, before the module itself is detached.
 */
#include "scene3d/module/HalvoClassMap.h"

#include <vector>

#include "scene3d/fonts/BillboardFont3D.h"
#include "scene3d/fonts/ComFontHelper.h"
#include "scene3d/fonts/ExtrudedFont3D.h"
#include "scene3d/fonts/Font3D.h"
#include "scene3d/geo/PungereHelfen.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "scene3d/graphics/Billboard3D.h"
#include "scene3d/graphics/BillboardLabel3D.h"
#include "scene3d/graphics/Ellipsoid3D.h"
#include "scene3d/graphics/GeoExtrusion3D.h"
#include "scene3d/graphics/GroupGraphic3D.h"
#include "scene3d/graphics/LabeledBillboard3D.h"
#include "scene3d/graphics/Orientation3D.h"
#include "scene3d/graphics/PartialEllipsoid3D.h"
#include "scene3d/graphics/TextPoint3D.h"
#include "scene3d/materials/GradientMaterial3D.h"
#include "scene3d/materials/SimpleMaterial3D.h"
#include "scene3d/materials/TextureMaterial3D.h"
#include "scene3d/scene/SceneManager3D.h"
#include "scene3d/textures/Texture3D.h"
#include "scene3d/textures/Texture3DHelper.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

// The table is a function static, built on the first call, and later calls return a view of the
// same entries. The span points into the vector, so nothing may be added to it once a span has
// been handed out. A new class needs its header above, an entry here, and its id and script beside
// the entry points.
std::span<platform::ClassMapEntry> ClassMap() {
  // In the order of the registry scripts (resources 101 to 119); a class joins when it is built.
  static std::vector<platform::ClassMapEntry> entries = {
      OBJECT_ENTRY(CLSID_Billboard3D, Billboard3D),                // 101
      OBJECT_ENTRY(CLSID_BillboardFont3D, BillboardFont3D),        // 102
      OBJECT_ENTRY(CLSID_BillboardLabel3D, BillboardLabel3D),      // 103
      OBJECT_ENTRY(CLSID_Ellipsoid3D, Ellipsoid3D),                // 104
      OBJECT_ENTRY(CLSID_ExtrudedFont3D, ExtrudedFont3D),          // 105
      OBJECT_ENTRY(CLSID_Font3D, Font3D),                          // 106
      OBJECT_ENTRY(CLSID_GeoExtrusion3D, GeoExtrusion3D),          // 107
      OBJECT_ENTRY(CLSID_GLDisplay3D, GLDisplay3D),                // 108
      OBJECT_ENTRY(CLSID_GradientMaterial3D, GradientMaterial3D),  // 109
      OBJECT_ENTRY(CLSID_GroupGraphic3D, GroupGraphic3D),          // 110
      OBJECT_ENTRY(CLSID_LabeledBillboard3D, LabeledBillboard3D),  // 111
      OBJECT_ENTRY(CLSID_Orientation3D, Orientation3D),            // 112
      OBJECT_ENTRY(CLSID_PartialEllipsoid3D, PartialEllipsoid3D),  // 113
      OBJECT_ENTRY(CLSID_SceneManager3D, SceneManager3D),          // 114
      OBJECT_ENTRY(CLSID_SimpleMaterial3D, SimpleMaterial3D),      // 115
      OBJECT_ENTRY(CLSID_TextPoint3D, TextPoint3D),                // 116
      OBJECT_ENTRY(CLSID_Texture3D, Texture3D),                    // 117
      OBJECT_ENTRY(CLSID_Texture3DHelper, Texture3DHelper),        // 118
      OBJECT_ENTRY(CLSID_TextureMaterial3D, TextureMaterial3D),    // 119
  };
  // The span covers all 19 entries and owns none of them; they are writable through it.
  return entries;
}

// Meant for the end of the process's use of the library, since both calls drop shared objects
// rather than those of one scene.
void ReleaseProcessObjects() {
  ComFontHelper::ReleaseDefaultBillboardFont();
  PungereHelfen::Release();
}

}  // namespace halvo
