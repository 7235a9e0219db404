// FontHelper: the scene's cache of GL fonts, one billboard font and one flat font per GDI font handle (two
// host font objects that hand out one handle share them). It owns the fonts; renderables point to them.
#pragma once

#include <map>

#include "platform/atl/ComPtr.h"
#include "platform/ole/OleFont.h"
#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/FlatGlobeFont.h"

namespace halvo {

class FontHelper {
 public:
  FontHelper() = default;
  ~FontHelper();
  FontHelper(const FontHelper&) = delete;
  FontHelper& operator=(const FontHelper&) = delete;

  // Null for a null host font or one without a GDI font.
  BillboardFont* LookupBillboardFont(IFont* ipFont);
  FlatGlobeFont* LookupExtrusionFlatFont(IFont* ipFont);

 private:
  std::map<HFONT, BillboardFont*> m_BBMap;
  std::map<HFONT, FlatGlobeFont*> m_EFMap;
};

}  // namespace halvo
