// A mixed table: a table whose generic geometry column holds shapes of several kinds, which the host reads as
// one feature class per kind, named as host/geodatabase/KindClassNames.h names them ("graphics (points)",
// "graphics (lines)", "graphics (areas)"). The map and globe commands draw such a table named with --layer as
// its kinds' classes, and count as left out the rows that none of them holds and the rows of a class that cannot
// be drawn, each by its shape: rows without a shape as such, collections of shapes with the ogr2ogr line that
// makes a feature of each shape of a collection.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/quolmap/data/LayerCensus.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/atl/ComPtr.h"

struct ILayer;

namespace quolmap {

// The feature classes of the kinds of a table of several, in the dataset's order (areas, lines, points); none
// for a name that opens as a feature class of its own, or names nothing.
std::vector<std::string> KindClassesOf(IFeatureWorkspace* workspace, const std::string& table);

// The table whose kind of shapes the feature class holds; "" for a class of its own table.
std::string TableOfKind(IFeatureWorkspace* workspace, const std::string& featureClass);

// Where a layer's feature class comes from: the path of its data, its workspace, its name and the table whose
// kind of shapes it holds ("" for a class of its own table).
struct LayerTable {
  std::string data;
  CComPtr<IFeatureWorkspace> workspace;
  std::string featureClass;
  std::string table;
};
// False for a layer whose class tells no workspace, path or name.
bool TableOfLayer(ILayer* layer, LayerTable* found);

// The ogr2ogr line that makes of the table of the dataset at `path` a GeoPackage beside it ("NAME-parts.gpkg")
// with a feature of each shape of its collections and multipoints; "" for a server's data, which GDAL's
// translator is not handed here.
std::string ExplodeCommand(const std::string& path, const std::string& table);

// Counts as left out, into `leftOut`, the rows of the dataset at `path` that no class drawn of it holds, each
// table's as the census of a layer that draws none of them: of each table whose kinds' classes are among
// `classes`, the rows none of its kinds' classes holds (of the where clause, when the table takes it); and every
// row of each class that cannot be drawn
// (`refused`), whose table, when it cannot be read, loses all its features. `field` names the identifier field.
void CountRowsInNoClass(IFeatureWorkspace* workspace, const std::string& path, const std::vector<std::string>& classes,
                        const std::vector<std::string>& refused, const std::string& where, const std::string& field,
                        std::vector<LayerCensus>* leftOut);

// Counts as left out, into `leftOut`, the rows that the layers of a loaded map document leave out of the
// tables they draw kinds of, as CountRowsInNoClass does for a map drawn from the data: each table under the
// where clause its layers were drawn with (`requestWhere` of the first of them).
void CountRowsInNoClassOfLayers(const std::vector<CComPtr<ILayer>>& layers,
                                const std::function<std::string(ILayer*)>& requestWhere,
                                std::vector<LayerCensus>* leftOut);

}  // namespace quolmap
