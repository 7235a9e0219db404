// What the scene manager's source files share: the source name of its exception lines and UID helpers.
#pragma once

#include <cwchar>

#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "scene3d/geo/Geopunctus.h"
#include "typelib/HalvoInterfaces.h"

namespace halvo::scene {

inline constexpr wchar_t kSource[] = L"./SceneManager3D";

// Equal when both are missing or both hold the same characters.
inline bool SameUID(const CComBSTR& a, const CComBSTR& b) {
  if (!a.m_str || !b.m_str) return !a.m_str && !b.m_str;
  return std::wcscmp(a.m_str, b.m_str) == 0;
}

inline CComBSTR UIDOf(IGraphic3DPtr graphic) {
  CComBSTR uid;
  graphic->get_UID(&uid);
  return uid;
}

// A host point in geographic coordinates (projected when it has another spatial reference); E_POINTER for none.
Geopunctus GeographicOf(IPoint* point);

}  // namespace halvo::scene
