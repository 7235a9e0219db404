// The data a map's layer draws from: its host feature layer, feature class, definition filter and
// identifier field, the coordinate system of the layers' data, and which of their data cannot be written.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"

struct IFeatureClass;
struct IGeoDataset;
struct IGeoFeatureLayer;
struct ILayer;
struct IQueryFilter;
struct ISpatialReference;

namespace quolmap {

// The data a layer draws: the host feature layer of a layer of the core library, else the layer itself.
CComPtr<IGeoDataset> LayerDatasetOf(ILayer* layer);

// The coordinate system of the first layer's data that has one.
CComPtr<ISpatialReference> DataReference(const std::vector<CComPtr<ILayer>>& layers);

// The host feature layer a layer draws from (a layer of the core library's, or the host layer itself), its
// feature class, and a filter of its definition expression (none without one).
CComPtr<IGeoFeatureLayer> HostLayerOf(ILayer* layer);
CComPtr<IFeatureClass> FeatureClassOf(ILayer* layer);
CComPtr<IQueryFilter> DefinitionFilter(ILayer* layer);
// A filter of the where clause; none for an empty one.
CComPtr<IQueryFilter> WhereFilter(const std::string& where);
// The symbol-identifier field a layer of the core library was given, else `field` (else "Symbol_ID").
std::wstring IdentifierFieldOf(ILayer* layer, const std::string& field);

// Data of the layers that cannot be written (read-only files, kinds read only, a connection file that says
// READONLY=TRUE): the path, and the setting that makes them so ("" for none of the user's).
struct ReadOnlyDataset {
  std::string path;
  std::string setting;  // "READONLY=TRUE", of a server's connection file
};
// Each once.
std::vector<ReadOnlyDataset> ReadOnlyData(const std::vector<CComPtr<ILayer>>& layers);

}  // namespace quolmap
