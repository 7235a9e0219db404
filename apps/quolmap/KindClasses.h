// The datasets a workspace lists; the feature classes in which the host reads a table whose generic geometry
// column holds shapes of several kinds, one class per kind ("graphics (points)", "graphics (lines)",
// "graphics (areas)"), and the rows of such a table that none of them holds (rows without a shape,
// collections of shapes), counted as left out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/quolmap/census/LayerCensus.h"

#include "host/geodatabase/GeodatabaseEnums.h"

struct IFeatureWorkspace;

namespace quolmap {

// The names of the workspace's datasets of the type, in its order.
std::vector<std::wstring> DatasetNamesOf(IFeatureWorkspace* workspace, vexoDatasetType type);

// The feature classes of the kinds of a table of several, in the dataset's order (areas, lines, points); none
// for a name that opens as a feature class of its own, or names nothing.
std::vector<std::string> KindClassesOf(IFeatureWorkspace* workspace, const std::string& table);

// The table whose kind of shapes the feature class holds; "" for a class of its own table.
std::string TableOfKind(IFeatureWorkspace* workspace, const std::string& featureClass);

// The ogr2ogr line that makes of the table of the dataset at `path` a GeoPackage beside it ("NAME-parts.gpkg")
// with a feature of each shape of its collections and multipoints; "" for a server's data, which GDAL's
// translator is not handed here.
std::string ExplodeCommand(const std::string& path, const std::string& table);

// The rows of the table (of the where clause, when the table takes it) that none of the classes holds, as the
// census of a layer that draws none of them: `why` they are left out. None when every row is held.
std::optional<LayerCensus> RowsInNoClass(IFeatureWorkspace* workspace, const std::string& table,
                                         const std::vector<std::string>& classes, const std::string& where,
                                         const std::string& field, const std::string& why);

}  // namespace quolmap
