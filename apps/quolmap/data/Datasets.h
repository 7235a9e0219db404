// The datasets quolmap reads: a path opened as the workspace of its kind, and the names of what it holds.
#pragma once

#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "platform/atl/ComPtr.h"

struct IFeatureWorkspace;

namespace quolmap {

// The dataset's workspace, read-only unless `writable`; the path chooses the kind: a GeoPackage file, a file
// geodatabase (a ".gdb" folder), a folder of shapefiles or one ".shp" file, a GeoJSON file (".geojson",
// ".json") or a server's ".kvx" connection file. None, with the report, for a missing or unreadable file.
CComPtr<IFeatureWorkspace> OpenDataset(const std::string& path, bool writable, quolapp::ErrorReport* report);

// What to do about a server's database that the connection file names and that could not be opened, from the
// failure the host judged by the server's words (one that let no connection in, one that could not be reached,
// one that gave no answer in time), or about the connection file itself when the host's description tells of
// a fault in it; "" for a failure of neither.
std::string ServerRemedy(HRESULT hr, const std::string& description, const std::string& connectionFile);

// The feature class that a path names by itself (a shapefile's name); empty for a dataset of classes.
std::string ClassOfPath(const std::string& path);

// The names of the workspace's datasets of the type, in its order.
std::vector<std::wstring> DatasetNamesOf(IFeatureWorkspace* workspace, vexoDatasetType type);

}  // namespace quolmap
