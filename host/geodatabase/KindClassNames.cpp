/*
 * Builds the class name for one kind of a layer's shapes and takes such a name apart again. Both
 * directions use the words of KindName, so a name built for a kind in kKindClassOrder splits back
 * into its layer and kind.
 */
#include "host/geodatabase/KindClassNames.h"

#include <cwctype>

namespace hostgeodatabase {

namespace {

// The name a kind's class had before: "NAME (multipoints)", the points of a table that held multipoints.
constexpr wchar_t kFormerMultipointsSuffix[] = L" (multipoints)";

}  // namespace

LONG KindOfShapeType(LONG shapeType) { return shapeType == vexoGeometryMultipoint ? vexoGeometryPoint : shapeType; }

const wchar_t* KindName(LONG shapeType) {
  switch (KindOfShapeType(shapeType)) {
    case vexoGeometryPoint: return L"points";
    case vexoGeometryPolyline: return L"lines";
    case vexoGeometryPolygon: return L"areas";
    default: return L"other geometries";
  }
}

std::wstring KindClassName(const std::wstring& layer, LONG shapeType) {
  return layer + L" (" + KindName(shapeType) + L")";
}

bool SplitKindClassName(const std::wstring& name, std::wstring* layer, LONG* shapeType) {
  // Names are compared without regard to case.
  std::wstring lower = name;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  auto split = [&](const std::wstring& suffix, LONG kind) {
    // A name must stand before the suffix: " (points)" alone is refused. "Roads (LINES)" gives the
    // layer "Roads", cut from the name as written, since lower-casing character by character keeps
    // the length.
    if (lower.size() <= suffix.size() || lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0)
      return false;
    *layer = name.substr(0, name.size() - suffix.size());
    *shapeType = kind;
    return true;
  };
  for (LONG kind : kKindClassOrder)
    if (split(std::wstring(L" (") + KindName(kind) + L")", kind)) return true;
  return split(kFormerMultipointsSuffix, vexoGeometryPoint);
}

}  // namespace hostgeodatabase
