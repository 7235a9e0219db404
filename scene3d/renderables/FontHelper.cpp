/*
 * Finds GL fonts by GDI handle in one map per kind, making each font on the first request for its
 * handle and returning the same object afterwards. Callers get plain pointers that end with the
 * helper, so they must not delete them or outlive it.
 */
#include "scene3d/renderables/FontHelper.h"

#include "scene3d/renderables/RenderGuard.h"

namespace halvo {

namespace {

constexpr const wchar_t* kFontHelperFile = L"FontHelper";
constexpr float kFlatFontExtrusion = 1.0f;

HFONT HandleOf(IFont* ipFont) {
  HFONT hFont = 0;
  if (ipFont) ipFont->get_hFont(&hFont);
  return hFont;
}

}  // namespace

FontHelper::~FontHelper() {
  HALVO_RENDER_GUARD_BEGIN
  for (auto& [handle, font] : m_BBMap) delete font;
  for (auto& [handle, font] : m_EFMap) delete font;
  m_BBMap.clear();
  m_EFMap.clear();
  HALVO_RENDER_GUARD_END(kFontHelperFile)
}

BillboardFont* FontHelper::LookupBillboardFont(IFont* ipFont) {
  HALVO_RENDER_GUARD_BEGIN
  const HFONT hFont = HandleOf(ipFont);
  if (!hFont) return nullptr;
  // A new handle gets a null entry; if making the font throws, that null stays and the next lookup
  // tries again.
  BillboardFont*& entry = m_BBMap[hFont];
  if (!entry) {
    entry = new BillboardFont();
    entry->SetFont(hFont);
  }
  return entry;
  HALVO_RENDER_GUARD_END(kFontHelperFile)
  return nullptr;
}

FlatGlobeFont* FontHelper::LookupExtrusionFlatFont(IFont* ipFont) {
  HALVO_RENDER_GUARD_BEGIN
  const HFONT hFont = HandleOf(ipFont);
  if (!hFont) return nullptr;
  FlatGlobeFont*& entry = m_EFMap[hFont];
  if (!entry) {
    entry = new FlatGlobeFont(kFlatFontExtrusion);
    entry->SetFont(hFont);
  }
  return entry;
  HALVO_RENDER_GUARD_END(kFontHelperFile)
  return nullptr;
}

}  // namespace halvo
