// ComFontHelper: shares 3D font objects. Per GL display, one billboard and one extruded font object per host
// font face name (case-sensitive; the object keeps the host font it was made with); process-wide, the default
// billboard font, made on first use and released when the library is detached.
#pragma once

#include <map>
#include <string>

#include "platform/atl/ComPtr.h"
#include "platform/ole/OleFont.h"
#include "typelib/HalvoInterfaces.h"

namespace halvo {

class ComFontHelper {
 public:
  ~ComFontHelper();
  CComPtr<IFont3D> LookupBillboardFont(IFont* ipFont);
  CComPtr<IFont3D> LookupExtrudedFont(IFont* ipFont);

  static CComPtr<IFont3D> GetDefaultBillboardFont();
  static void ReleaseDefaultBillboardFont();

 private:
  // Keyed by face name; a null name sorts first (a key of its own).
  using ComFontMap = std::map<std::pair<bool, std::wstring>, CComPtr<IFont3D>>;
  static CComPtr<IFont3D> Lookup(ComFontMap& map, IFont* ipFont, REFCLSID clsid);

  ComFontMap m_ExtrudedFontMap;
  ComFontMap m_BillboardFontMap;
  static CComPtr<IFont3D> s_DefaultBBFont;
};

}  // namespace halvo
