// The names of the feature classes in which the host reads a table whose generic geometry column holds
// shapes of several kinds, one class per kind: "NAME (points)" (points and multipoints), "NAME (lines)",
// "NAME (areas)". Such a name also names, by its table and kind, the class of a table of that one kind (see
// Workspace::KindLayer), which is how a saved map finds its class again whatever kinds the table holds since.
#pragma once

#include <string>

#include "host/geometry/GeometryEnums.h"
#include "platform/WinTypes.h"

namespace hostgeodatabase {

// The kinds a feature class of a table's kind can be of, in the order their classes are listed.
inline constexpr LONG kKindClassOrder[] = {vexoGeometryPolygon, vexoGeometryPolyline, vexoGeometryPoint};

// The kind of shapes of a shape type: points for points and multipoints, else the type itself.
LONG KindOfShapeType(LONG shapeType);
// The kind in words: "points", "lines", "areas", "other geometries".
const wchar_t* KindName(LONG shapeType);

// The name of the feature class of a kind of a layer's shapes: "NAME (points)" (points and multipoints),
// "NAME (lines)", "NAME (areas)".
std::wstring KindClassName(const std::wstring& layer, LONG shapeType);
// The layer and kind a feature class name of that form names (also "NAME (multipoints)", the name the points
// of a table holding multipoints had before, for its points); false for another name.
bool SplitKindClassName(const std::wstring& name, std::wstring* layer, LONG* shapeType);

}  // namespace hostgeodatabase
