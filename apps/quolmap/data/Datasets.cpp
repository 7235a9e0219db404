/*
 * Opens a path as a workspace and explains failures of server data. The extension or the folder's
 * contents choose a factory, a property set carries the path to it, and what goes wrong is written
 * to the caller's report. For server data the connection file's path is the thread between the
 * steps: it is set as a property on opening and later asked back from a layer's workspace, so that
 * a failure while reading or drawing can still name the file to mend. The remedy functions read
 * the HRESULT and description already in the report, so the report must be filled before they are
 * called.
 */
#include "apps/quolmap/data/Datasets.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "apps/quolmap/data/DataFiles.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/LayerData.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/Automation.h"
#include "platform/TextArray.h"
#include "platform/Variant.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace quolmap {
namespace datasets {

// A connection file that holds the server's password and that others may read is used, with a warning, as
// database clients do with their password files; once a run, though the run opens it again for each table.
void WarnOfReadableConnectionFile(const std::string& path, IPropertySet* properties) {
  // Lives as long as the process, so the warning stays single across calls.
  static std::set<std::string> warned;
  CComVariant password;
  // Without a password text in the properties there is nothing to expose, and the file's mode is
  // not looked at.
  if (!properties || FAILED(properties->GetProperty(CComBSTR(L"PASSWORD"), &password)) || password.vt != VT_BSTR ||
      SysStringLen(password.bstrVal) == 0)
    return;
  struct stat status {};
  // Any permission bit of group or others counts: mode 0640 leaves 040 and warns, 0600 leaves 0
  // and stays silent.
  if (stat(path.c_str(), &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
  std::error_code error;
  // Two spellings of one file, such as a relative and an absolute path, come to the same key and
  // warn once; if the path cannot be resolved, its given spelling is the key.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  if (!warned.insert(error ? path : canonical.string()).second) return;
  std::fprintf(stderr,
               "quolmap: warning: the connection file %s may be read by others (mode %04o); it holds the server's "
               "password\n  to do: chmod 0600 %s\n",
               quolapp::Readable(path).c_str(), static_cast<unsigned>(status.st_mode & 07777),
               quolapp::Readable(path).c_str());
}

// The factory of the data the path names: a connection file, a folder of shapefiles (or one of them), a
// file geodatabase folder, a GeoJSON file, else a GeoPackage.
const CLSID& FactoryOf(const std::filesystem::path& path, const char** kind) {
  // The extension is judged before the disk is asked, so the first three kinds are chosen by name
  // alone. Each return sets *kind through the comma operator and then yields the class id; the
  // kind's words end up in error messages.
  std::error_code error;
  const std::string extension = LowerExtension(path);
  if (extension == ".kvx") return *kind = "server connection", CLSID_KvxWorkspaceFactory;
  if (extension == ".shp") return *kind = "shapefile", CLSID_ShapefileWorkspaceFactory;
  if (extension == ".geojson" || extension == ".json") return *kind = "GeoJSON file", CLSID_GeoJSONWorkspaceFactory;
  if (std::filesystem::is_directory(path, error)) {
    // A file geodatabase keeps its marker file "gdb"; any other folder is read for its shapefiles.
    if (IsFileGeodatabaseFolder(path)) return *kind = "file geodatabase", CLSID_FileGDBWorkspaceFactory;
    return *kind = "folder of shapefiles", CLSID_ShapefileWorkspaceFactory;
  }
  // Whatever is left lands here, including files with an unknown extension or none, so this choice
  // is a guess that opening has to confirm.
  return *kind = "GeoPackage", CLSID_AccessWorkspaceFactory;
}

}  // namespace datasets

CComPtr<IFeatureWorkspace> OpenDataset(const std::string& path, bool writable, quolapp::ErrorReport* report) {
  constexpr char kReadable[] =
      "--data reads a GeoPackage file, a .gdb folder, a folder of shapefiles or a .shp file, a GeoJSON file\n"
      "(.geojson, .json) or a server's .kvx connection file";
  std::error_code error;
  // A path that cannot be examined, for example for lack of rights on its folder, also gives false
  // here and is told as missing.
  if (!std::filesystem::exists(path, error)) {
    hostcalls::Refuse(report, "there is no dataset " + path, E_INVALIDARG, kReadable);
    return {};
  }
  const std::string extension = LowerExtension(path);
  // Text tables are turned away before a factory is chosen, since FactoryOf would take them for a
  // GeoPackage. A folder whose name ends in .csv passes on.
  if (!std::filesystem::is_directory(path, error) && (extension == ".csv" || extension == ".tsv" || extension == ".txt")) {
    const std::string stem = std::filesystem::path(path).stem().string();
    hostcalls::Refuse(report, path + " is a table of text, not a dataset of shapes", E_INVALIDARG,
         std::string(kReadable) + ".\nGDAL's ogr2ogr makes a GeoPackage of it (its shapes in a column WKT, or X and Y columns\n"
         "named with -oo X_POSSIBLE_NAMES=X -oo Y_POSSIBLE_NAMES=Y):\n  ogr2ogr -f GPKG -a_srs EPSG:4326 -nln " + stem + " " +
         stem + ".gpkg " + path);
    return {};
  }
  const char* kind = "";
  const CLSID& clsid = datasets::FactoryOf(path, &kind);
  HRESULT hr = S_OK;
  CComPtr<IWorkspaceFactory> factory = hostcalls::Make<IWorkspaceFactory>(clsid, &hr);
  if (!factory) {
    hostcalls::Fail(report, std::string("cannot create the host's workspace factory of the ") + kind + " kind", hr);
    return {};
  }
  // What is only drawn is opened read-only, so that the layers' records of the standard leave it untouched.
  CComPtr<IPropertySet> properties;
  // From here hr carries the state: each later step runs only if the ones before it succeeded, so
  // the first failure is the one reported.
  if (clsid == CLSID_KvxWorkspaceFactory) {
    hr = factory->ReadConnectionPropertiesFromFile(CComBSTR(hostcalls::Wide(path).c_str()), &properties);
    if (SUCCEEDED(hr)) datasets::WarnOfReadableConnectionFile(path, properties);
  } else
    properties = hostcalls::Make<IPropertySet>(CLSID_PropertySet, &hr);
  // A server's workspace keeps the connection file's name, which a saved map opens again.
  if (SUCCEEDED(hr))
    hr = properties->SetProperty(CComBSTR(clsid == CLSID_KvxWorkspaceFactory ? L"CONNECTIONFILE" : L"DATABASE"),
                                 CComVariant(hostcalls::Wide(path).c_str()));
  // Set after the connection file has been read into the same properties, so that a read-only
  // opening is asked for whatever the file says. With `writable` nothing is added, and a READONLY
  // read from the file stays as it was.
  if (SUCCEEDED(hr) && !writable) hr = properties->SetProperty(CComBSTR(L"READONLY"), CComVariant(L"TRUE"));
  CComPtr<IWorkspace> workspace;
  if (SUCCEEDED(hr)) hr = factory->Open(properties, 0, &workspace);
  CComQIPtr<IFeatureWorkspace> features(workspace);
  // Opening can succeed and still give a workspace without IFeatureWorkspace; hr is then a success
  // code, so E_NOINTERFACE is reported in its place.
  if (FAILED(hr) || !features) {
    // A file of no kind its name tells is tried as a GeoPackage; the host names the format it is in.
    const bool named = clsid != CLSID_AccessWorkspaceFactory || extension == ".gpkg";
    hostcalls::Fail(report, "cannot open the dataset " + path + (named ? std::string(" as a ") + kind : std::string()),
                    FAILED(hr) ? hr : E_NOINTERFACE,
                    clsid == CLSID_AccessWorkspaceFactory
                        ? std::string(kReadable) + ";\nGDAL's ogr2ogr makes a GeoPackage of other data: ogr2ogr -f GPKG " +
                              std::filesystem::path(path).stem().string() + ".gpkg " + path
                        : std::string());
    // Must follow Fail, whose HRESULT and description it reads. Where it finds a server remedy,
    // that replaces the one just given; otherwise the report stays as it is.
    TellServerRemedy(report, path);
    return {};
  }
  return features;
}

// The HRESULT is judged first, and the description is searched only when no server code matches.
// The searched phrases must agree with the host's wording: if that changes, the remedy falls back
// to a more general one or to none.
std::string ServerRemedy(HRESULT hr, const std::string& description, const std::string& connectionFile) {
  const std::string file = quolapp::Readable(connectionFile);
  if (hr == VEXO_E_SERVER_REFUSED)
    return "the server was reached but let no connection in: check DATABASE, USER and PASSWORD in " + file +
           " (without PASSWORD, libpq takes PGPASSWORD or ~/.pgpass), as the server's words above say";
  if (hr == VEXO_E_SERVER_UNREACHABLE)
    return "the server could not be reached: check that it runs and takes connections at the address and port\n"
           "told above (SERVER and INSTANCE in " + file + "), and that this machine reaches it; then run again";
  if (hr == VEXO_E_SERVER_SILENT)
    return "the server gave no answer in time: check that it runs and is not stopped or overloaded at the\n"
           "address and port set by SERVER and INSTANCE in " + file + " (without SERVER, the local socket), and\n"
           "that nothing between holds the connection; a server that needs longer is given it by TIMEOUT=SECONDS in\n"
           "the file; then run again";
  if (hr == VEXO_E_SERVER_LOST)
    return "the server or something between closed the connection before all was read: check that the server\n"
           "runs and was not stopped or restarted (its log tells why it closed the connection), that nothing\n"
           "between it and this machine cuts connections, and SERVER and INSTANCE in " + file + "; then run again";
  if (hr == VEXO_E_SERVER_FOREIGN)
    return "what answers at the address and port set by SERVER and INSTANCE in " + file + "\n"
           "is no PostgreSQL server: check them (INSTANCE is the server's port, 5432 unless it was set up otherwise);\n"
           "then run again";
  // The host's words for a fault of the connection file (or of the properties read from it).
  auto holds = [&](const char* part) { return description.find(part) != std::string::npos; };
  // Tested ahead of the check for connection file words below, which would otherwise return an
  // empty remedy for a message that lacks them.
  if (holds("The environment's PGCONNECT_TIMEOUT"))
    return "set PGCONNECT_TIMEOUT to a number of seconds (export PGCONNECT_TIMEOUT=15), or unset it, or give\n"
           "TIMEOUT=SECONDS in " + file + ", which holds over it";
  // The first letter is left out so that both "Connection file" and "connection file" match.
  // Descriptions without either phrase concern something else and get no remedy.
  if (!holds("onnection file \"") && !holds("The connection gives ")) return std::string();
  // The particular faults come before the general advice at the end. A description with
  // "connection file" and "names no DATABASE" gets the line to add, not the whole list of keys.
  if (holds("is not a text file") || holds("not UTF-8 text"))
    return "save " + file + " as UTF-8 text (an editor's \"Save as\" offers it), a line NAME=value for each key";
  if (holds("both give the key")) return "keep the one of the two lines meant in " + file + " and remove the other";
  if (holds("names no DATABASE")) return "add a line DATABASE=NAME to " + file + ", NAME the server's database";
  if (holds("is not a connection file")) return "give --data the connection file of the server, a few lines NAME=value";
  // Reached by any other fault that mentions the connection file or what the connection gives, so
  // it lists all the keys.
  return "write each line of " + file + " as NAME=value, of the keys SERVER, INSTANCE (the port), DATABASE, USER,\n"
         "PASSWORD, READONLY (TRUE or FALSE) and TIMEOUT (seconds to wait for the server), each once; a line\n"
         "that begins with # is a comment";
}

bool TellServerRemedy(quolapp::ErrorReport* report, const std::string& connectionFile) {
  const std::string remedy = ServerRemedy(report->hr, report->description, connectionFile);
  if (remedy.empty()) return false;
  report->remedy = remedy;
  const HRESULT hr = report->hr;
  const bool ofTheServer = hr == VEXO_E_SERVER_REFUSED || hr == VEXO_E_SERVER_UNREACHABLE ||
                           hr == VEXO_E_SERVER_SILENT || hr == VEXO_E_SERVER_LOST || hr == VEXO_E_SERVER_FOREIGN;
  // After this report->hr no longer shows that anything failed, so a caller must judge by its own
  // result. The return value true means that a remedy was found, not that the failure is over.
  if (!ofTheServer) report->hr = S_OK;
  return true;
}

std::string ConnectionFileOf(IUnknown* workspace) {
  CComQIPtr<IWorkspace> plain(workspace);
  vexoWorkspaceType type = vexoFileSystemWorkspace;
  CComBSTR path;
  // A workspace that cannot tell its type or path is treated like one of local data, with an empty
  // result.
  if (!plain || FAILED(plain->get_Type(&type)) || type != vexoRemoteDatabaseWorkspace ||
      FAILED(plain->get_PathName(&path)))
    return std::string();
  return platform::NarrowUtf8(std::wstring(path.View()));
}

bool TellServerRemedyOfLayers(quolapp::ErrorReport* report, const std::vector<CComPtr<ILayer>>& layers) {
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IDataset> dataset(LayerDatasetOf(layer));
    CComPtr<IWorkspace> workspace;
    if (!dataset || FAILED(dataset->get_Workspace(&workspace))) continue;
    // The search ends at the first layer with a connection file, and the answer for that file is
    // returned even when it is false.
    if (const std::string file = ConnectionFileOf(workspace); !file.empty()) return TellServerRemedy(report, file);
  }
  return false;
}

// Layers without a dataset, a workspace, a connection file or a feature class are passed over, so
// a map of local data, or one without layers, gives true.
bool ServerRowsReadWhole(const std::vector<CComPtr<ILayer>>& layers, quolapp::ErrorReport* report) {
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IDataset> dataset(LayerDatasetOf(layer));
    CComPtr<IWorkspace> workspace;
    if (!dataset || FAILED(dataset->get_Workspace(&workspace))) continue;
    const std::string file = ConnectionFileOf(workspace);
    CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
    if (file.empty() || !featureClass) continue;
    // A query of no rows, which the server answers at once.
    LONG count = 0;
    // The condition holds for no row, so the count is of no interest; the HRESULT alone shows
    // whether the connection still works.
    const HRESULT hr = featureClass->FeatureCount(WhereFilter("1 = 0"), &count);
    if (SUCCEEDED(hr)) continue;
    CComBSTR name;
    layer->get_Name(&name);
    // Fills the report first, because TellServerRemedy chooses its remedy from the hr and
    // description found there.
    hostcalls::Fail(report, "the rows of " + hostcalls::Narrow(name) + " were not all read: nothing is written", hr);
    TellServerRemedy(report, file);
    return false;
  }
  return true;
}

// Gives "roads" for data/roads.shp and for data/roads.SHP, as LowerExtension levels the case of
// the extension but the stem keeps its own.
std::string ClassOfPath(const std::string& path) {
  return LowerExtension(path) == ".shp" ? std::filesystem::path(path).stem().string() : std::string();
}

std::vector<std::wstring> DatasetNamesOf(IFeatureWorkspace* workspace, vexoDatasetType type) {
  std::vector<std::wstring> names;
  CComQIPtr<IWorkspace> plain(workspace);
  CComVariant list;
  // A failed query gives the same empty list as a workspace without datasets of the type; the
  // caller cannot tell them apart.
  if (!plain || FAILED(plain->get_DatasetNames(type, &list))) return names;
  return platform::TextsOf(list);
}

}  // namespace quolmap
