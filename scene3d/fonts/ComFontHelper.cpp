/*
 * Finds or makes shared 3D font objects by the host font's face name. Both lookups run through one
 * routine and differ only in the map and the class they pass to it.
 */
#include "scene3d/fonts/ComFontHelper.h"

#include "platform/atl/ComBSTR.h"
#include "scene3d/com/ComSupport.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

CComPtr<IFont3D> ComFontHelper::s_DefaultBBFont;

ComFontHelper::~ComFontHelper() {
  m_BillboardFontMap.clear();
  m_ExtrudedFontMap.clear();
}

CComPtr<IFont3D> ComFontHelper::Lookup(ComFontMap& map, IFont* ipFont, REFCLSID clsid) {
  CComPtr<IFont3D> result;
  if (!ipFont) return result;
  try {
    CComBSTR name;
    ipFont->get_Name(&name);
    // Indexing adds a null entry for a new name. It is filled only once the object is made and has
    // its font, so after a failed creation the next lookup tries again.
    CComPtr<IFont3D>& entry = map[{name.m_str != nullptr, name.m_str ? std::wstring(name.m_str) : std::wstring()}];
    if (entry) return entry;
    result = CreateObject<IFont3D>(clsid);
    if (!result) throw ComError{E_POINTER};
    result->putref_Font(ipFont);
    entry = result;
  } catch (...) {
    Fail(L"./ComFontHelper", __LINE__);
  }
  return result;
}

CComPtr<IFont3D> ComFontHelper::LookupBillboardFont(IFont* ipFont) {
  return Lookup(m_BillboardFontMap, ipFont, CLSID_BillboardFont3D);
}

CComPtr<IFont3D> ComFontHelper::LookupExtrudedFont(IFont* ipFont) {
  return Lookup(m_ExtrudedFontMap, ipFont, CLSID_ExtrudedFont3D);
}

CComPtr<IFont3D> ComFontHelper::GetDefaultBillboardFont() {
  if (!s_DefaultBBFont) s_DefaultBBFont = CreateObject<IFont3D>(CLSID_BillboardFont3D);
  return s_DefaultBBFont;
}

void ComFontHelper::ReleaseDefaultBillboardFont() {
  CComPtr<IFont3D> held;
  // The static is emptied before the reference is dropped at the end of the scope.
  held.Attach(s_DefaultBBFont.Detach());
}

}  // namespace halvo
