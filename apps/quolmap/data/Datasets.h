// The datasets quolmap reads: a path opened as the workspace of its kind, and the names of what it holds.
#pragma once

#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "platform/atl/ComPtr.h"

struct IFeatureWorkspace;
struct ILayer;
struct IUnknown;

namespace quolmap {

// The dataset's workspace, read-only unless `writable`; the path chooses the kind: a GeoPackage file, a file
// geodatabase (a ".gdb" folder), a folder of shapefiles or one ".shp" file, a GeoJSON file (".geojson",
// ".json") or a server's ".kvx" connection file. None, with the report, for a missing or unreadable file.
CComPtr<IFeatureWorkspace> OpenDataset(const std::string& path, bool writable, quolapp::ErrorReport* report);

// What to do about a server's database that the connection file names and that could not be opened or read
// whole, from the failure the host judged by the server's words (one that let no connection in, one that could
// not be reached, one that gave no answer in time, a connection lost, a listener that is no PostgreSQL server),
// or about the connection file itself (or libpq's PGCONNECT_TIMEOUT) when the host's description tells of a
// fault in it; "" for a failure of neither.
std::string ServerRemedy(HRESULT hr, const std::string& description, const std::string& connectionFile);
// Gives the report ServerRemedy's remedy, true, when there is one; a fault of the connection file itself is then
// told by the host's words and the remedy, without the HRESULT, which would say no more than that the call failed.
bool TellServerRemedy(quolapp::ErrorReport* report, const std::string& connectionFile);
// The same for a failure to read or draw the layers' data: with the connection file of the first layer whose
// data are a server's; false when none is.
bool TellServerRemedyOfLayers(quolapp::ErrorReport* report, const std::vector<CComPtr<ILayer>>& layers);
// Whether the server of each layer of a server's data still answers once the layers are drawn and counted:
// a connection lost or cut while rows were read stays lost, and a reader that stopped at it may have drawn part
// of the rows without a word. False with the report of the first that does not.
bool ServerRowsReadWhole(const std::vector<CComPtr<ILayer>>& layers, quolapp::ErrorReport* report);
// The connection file of a server's workspace, "" for one of other data.
std::string ConnectionFileOf(IUnknown* workspace);

// The feature class that a path names by itself (a shapefile's name); empty for a dataset of classes.
std::string ClassOfPath(const std::string& path);

// The names of the workspace's datasets of the type, in its order.
std::vector<std::wstring> DatasetNamesOf(IFeatureWorkspace* workspace, vexoDatasetType type);

}  // namespace quolmap
