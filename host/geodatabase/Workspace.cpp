/*
 * Opens databases through GDAL and serves each as a shared COM workspace that lists, opens and
 * creates tables and feature classes. Open asks a process-wide map first, so that one database and
 * mode has one GDAL dataset; FinalRelease takes the entry out and closes the dataset. Class names
 * are resolved by OpenClass, which keeps one object per upper-cased name and turns to KindLayer
 * for a single shape kind of a mixed table. CreateClass makes new layers, and StartEditing and
 * StopEditing frame edits with a driver transaction where there is one. Extensions and
 * documentation are rows of a side table that the listings leave out.
 */
#include "host/geodatabase/Workspace.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/ConnectionFile.h"
#include "host/geodatabase/FeatureDataset.h"
#include "host/geodatabase/FieldValues.h"
#include "host/geodatabase/GdalSession.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/JsonNumbers.h"
#include "host/geodatabase/ObjectClass.h"
#include "host/geodatabase/Report.h"
#include "host/geodatabase/ShapeConversion.h"
#include "host/geodatabase/ShapeKinds.h"
#include "host/geodatabase/TextArray.h"
#include "host/geodatabase/WhereClause.h"
#include "host/geometry/GeometryEnums.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"

namespace hostgeodatabase {

namespace {

// The columns of the information table. They are stored in the databases themselves, so under
// another spelling here the rows written before would no longer be found.
constexpr const char* kNameField = "DatasetName";
constexpr const char* kDocumentationField = "Documentation";
constexpr const char* kExtensionField = "Extension";

// Open workspaces by kind and location; an entry leaves when its workspace is released.
std::map<std::wstring, Workspace*>& OpenWorkspaces() {
  // Allocated once and never deleted, so that a workspace released while the process ends can
  // still erase its entry.
  static auto* workspaces = new std::map<std::wstring, Workspace*>;
  return *workspaces;
}

// One workspace per database and mode: a read-only one never hands out a writable handle, nor the reverse.
std::wstring CacheKey(DatabaseKind kind, const std::wstring& location, bool readOnly) {
  // The mode is the one asked for, not the one the driver granted: a workspace that could be
  // opened read-only alone, though writing was asked for, stays under its "|w|" key.
  return std::to_wstring(static_cast<int>(kind)) + (readOnly ? L"|r|" : L"|w|") + location;
}

// GDAL's short driver names. Open limits GDALOpenEx to the one given here, and FormatOf compares
// with it to tell a damaged file of the kind from a file of another format.
const char* DriverOf(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::FileGeodatabase: return "OpenFileGDB";
    case DatabaseKind::GeoPackage: return "GPKG";
    case DatabaseKind::Shapefile: return "ESRI Shapefile";
    case DatabaseKind::GeoJSON: return "GeoJSON";
    default: return "PostgreSQL";
  }
}

bool AlwaysReadOnly(DatabaseKind kind) { return kind == DatabaseKind::Shapefile || kind == DatabaseKind::GeoJSON; }

bool IsFolderKind(DatabaseKind kind) { return kind == DatabaseKind::FileGeodatabase || kind == DatabaseKind::Shapefile; }

bool SameName(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

// The text ending as a sentence: a full stop unless it ends with one, or with a question or exclamation mark.
std::wstring Sentence(std::wstring text) {
  while (!text.empty() && iswspace(text.back())) text.pop_back();
  // The white space at the end is gone by now, so "no such host\n" becomes "no such host." while
  // "Really?" stays as it is. An empty text becomes a lone full stop.
  if (text.empty() || (text.back() != L'.' && text.back() != L'?' && text.back() != L'!')) text += L'.';
  return text;
}

// GDAL returns null for some absent texts; they read as empty.
std::wstring WideText(const char* text) { return platform::WidenUtf8(text ? text : ""); }
std::string Narrow(const std::wstring& text) { return platform::NarrowUtf8(text); }

// No identifier is not a failure: a null uid gives an empty text and S_OK, which the callers take
// as "no extension". A value that is not a string gives an empty text too.
HRESULT TextOfUid(IUID* uid, std::wstring* text) {
  text->clear();
  if (!uid) return S_OK;
  CComVariant value;
  HRESULT hr = uid->get_Value(&value);
  if (FAILED(hr)) return hr;
  if (value.vt == VT_BSTR && value.bstrVal) *text = value.bstrVal;
  return S_OK;
}

// The feature classes a GeoPackage's contents list without a table or view of the name (one dropped by another
// tool): the driver passes them over with a warning, and what they held would be lost without a word.
std::vector<std::wstring> ContentsWithoutTable(GDALDataset* dataset) {
  std::vector<std::wstring> missing;
  GdalErrorScope errors;
  // Both sides are lowered, so a contents row "Roads" is matched by a table "roads". The result
  // set goes back through the dataset that made it, and the features read from it are destroyed
  // here. A query that gives no result set counts as nothing missing, and the open goes on.
  OGRLayer* rows = dataset->ExecuteSQL(
      "SELECT table_name FROM gpkg_contents WHERE lower(data_type) = 'features' AND lower(table_name) NOT IN "
      "(SELECT lower(name) FROM sqlite_master WHERE type IN ('table', 'view'))",
      nullptr, nullptr);
  if (!rows) return missing;
  for (OGRFeature* row = rows->GetNextFeature(); row; row = rows->GetNextFeature()) {
    missing.push_back(WideText(row->GetFieldAsString(0)));
    OGRFeature::DestroyFeature(row);
  }
  dataset->ReleaseResultSet(rows);
  return missing;
}

// The name of the vector format GDAL reads the file as ("FlatGeobuf", "Geography Markup Language (GML)"); ""
// for none, and for the format of the kind itself (a damaged file of it).
std::wstring FormatOf(const std::string& path, DatabaseKind kind) {
  GdalErrorScope quiet;
  // The drivers of other formats, registered only once a file is of none of the host's (each open names its
  // driver, so they read nothing else).
  GDALAllRegister();
  GDALDriverH driver = GDALIdentifyDriverEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr);
  if (!driver || EQUAL(GDALGetDriverShortName(driver), DriverOf(kind))) return std::wstring();
  // A driver that gives no long name is told by its short one.
  const char* name = GDALGetMetadataItem(driver, GDAL_DMD_LONGNAME, nullptr);
  return WideText(name && *name ? name : GDALGetDriverShortName(driver));
}

}  // namespace

// The words carry no article, since Open's messages put them after "There is no" and "not a".
const wchar_t* Workspace::KindText(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::FileGeodatabase: return L"file geodatabase";
    case DatabaseKind::GeoPackage: return L"GeoPackage";
    case DatabaseKind::Shapefile: return L"folder of shapefiles";
    case DatabaseKind::GeoJSON: return L"GeoJSON file";
    default: return L"server database";
  }
}

const CLSID& Workspace::FactoryClassIdOf(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::FileGeodatabase: return CLSID_FileGDBWorkspaceFactory;
    case DatabaseKind::GeoPackage: return CLSID_AccessWorkspaceFactory;
    case DatabaseKind::Shapefile: return CLSID_ShapefileWorkspaceFactory;
    case DatabaseKind::GeoJSON: return CLSID_GeoJSONWorkspaceFactory;
    default: return CLSID_KvxWorkspaceFactory;
  }
}

vexoWorkspaceType Workspace::TypeOf(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::Server: return vexoRemoteDatabaseWorkspace;
    case DatabaseKind::Shapefile:
    case DatabaseKind::GeoJSON: return vexoFileSystemWorkspace;
    default: return vexoLocalDatabaseWorkspace;
  }
}

// Goes from the cheap checks to the costly ones: the map of open workspaces, the path on disk, an
// open for update, then one for reading. No workspace owns the dataset until m_dataset is set, so
// a return between the driver's open and that point has to close it. On success the caller holds
// one reference.
HRESULT Workspace::Open(DatabaseKind kind, const std::wstring& given, IPropertySet* properties, bool readOnly,
                        IWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  *workspace = nullptr;
  // Settled before the key is built, so that a folder of shapefiles asked for in both modes gives
  // one workspace and not two.
  readOnly = readOnly || AlwaysReadOnly(kind);
  // One database has one workspace (one driver handle), however its path is spelled.
  std::wstring location = given;
  // "/data/./a.gpkg" and "/data/a.gpkg" both become the second, and symbolic links are followed.
  // If the path cannot be resolved, the spelling given is kept. A server's connection text is no
  // path and is left alone.
  if (kind != DatabaseKind::Server) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(Narrow(given), ec);
    if (!ec) location = WideText(canonical.c_str());
  }
  std::wstring key = CacheKey(kind, location, readOnly);
  auto found = OpenWorkspaces().find(key);
  // A hit returns before the properties are looked at: the workspace keeps those it was first
  // opened with. The reference added here is the caller's.
  if (found != OpenWorkspaces().end()) {
    *workspace = found->second;
    (*workspace)->AddRef();
    return S_OK;
  }

  GdalErrorScope errors;
  std::string narrow = Narrow(location);
  bool writable = !readOnly;
  ConnectionProperties connection;
  if (kind == DatabaseKind::Server) FromPropertySet(properties, &connection);
  // Names the database in the messages. A server's location holds its password, so a server is
  // told by its description.
  std::wstring shown = kind == DatabaseKind::Server ? ServerDescription(connection) : L"\"" + location + L"\"";
  if (kind != DatabaseKind::Server) {
    std::error_code ec;
    // The overloads with an error code do not throw; a path that cannot be examined counts as
    // absent.
    bool exists = IsFolderKind(kind) ? std::filesystem::is_directory(narrow, ec)
                                     : std::filesystem::is_regular_file(narrow, ec);
    if (!exists)
      return Report(L"WorkspaceFactory", IID_IWorkspaceFactory, E_FAIL,
                    L"There is no " + std::wstring(KindText(kind)) + L" at " + shown + L".");
    // A file or folder without write permission skips the open for update and goes straight to the
    // one for reading.
    writable = writable && access(narrow.c_str(), W_OK) == 0;
  }
  if (kind == DatabaseKind::Shapefile)
    if (const std::wstring notFiles = PartsNotFiles(narrow); !notFiles.empty())
      return Report(L"WorkspaceFactory", IID_IWorkspaceFactory, E_FAIL, notFiles);
  if (kind == DatabaseKind::GeoJSON) {
    std::ifstream text(narrow, std::ios::binary);
    if (const std::string number = MalformedJsonNumber(text); !number.empty())
      return Report(L"WorkspaceFactory", IID_IWorkspaceFactory, E_FAIL,
                    shown + L" is damaged: " + WideText(number.c_str()) +
                        L" is not a number as JSON writes one (such as 10.05, -3 or 1.5e-3), which GDAL reads as "
                        L"one value in some places and another in others; correct it.");
  }
  // GDALOpenEx tries just the drivers of this null-terminated list, so a file of another format
  // fails here instead of being opened under the wrong kind.
  const char* const drivers[] = {DriverOf(kind), nullptr};
  // A driver that opens a database while it reports failures has read part of it: the database is damaged.
  std::wstring failure;
  bool damaged = false;
  // A server's answers after the connection are waited for as long as the connection is.
  ServerConnections server;
  // The sockets are noted before the driver connects. Once it has, Open replaces them with the
  // ones added since.
  if (kind == DatabaseKind::Server) server = {ServerPort(connection), ConnectTimeoutSeconds(connection), OpenSockets()};
  bool cut = false;
  // Run once or twice. `damaged` tells of the latest attempt alone, so a failed open for update
  // does not condemn a read-only open without errors. `failure` keeps the last message reported,
  // and `cut` stays set once either attempt was cut.
  auto open = [&](unsigned flags) {
    GdalErrorScope attempt;
    const ServerWait wait(kind == DatabaseKind::Server ? &server : nullptr, true);
    // A server lists every table, not only those with shapes.
    const char* const serverOptions[] = {"LIST_ALL_TABLES=YES", nullptr};
    GDALDataset* opened = GDALDataset::FromHandle(
        GDALOpenEx(narrow.c_str(), flags, drivers, kind == DatabaseKind::Server ? serverOptions : nullptr, nullptr));
    if (attempt.HasError()) failure = attempt.Message();
    damaged = opened && attempt.HasError();
    cut = cut || wait.Cut();
    return opened;
  };
  // A database that refuses updates is still opened for reading. The workspace then has m_writable
  // false, and RequireWritable turns its changes down.
  GDALDataset* dataset = writable ? open(GDAL_OF_VECTOR | GDAL_OF_UPDATE) : nullptr;
  // A server that let no connection in, or gave no answer, does not read-only either: asked again, it would
  // keep the run waiting twice as long.
  const bool unconnected = writable && !dataset && kind == DatabaseKind::Server && ServerFailureOf(failure) != E_FAIL;
  if (!dataset && !unconnected) {
    writable = false;
    dataset = open(GDAL_OF_VECTOR);
  }
  if (dataset && damaged) {
    GDALClose(dataset);
    return Report(L"WorkspaceFactory", IID_IWorkspaceFactory, E_FAIL,
                  Sentence(shown + L" is damaged: " + WithoutPassword(failure, connection)));
  }
  if (!dataset) {
    // libpq's words for a connection cut under it would tell of a server that closed it.
    const std::wstring reason = cut ? L": the server took the connection and gave no answer"
                                : failure.empty() ? L""
                                                  : L": " + WithoutPassword(failure, connection);
    if (kind == DatabaseKind::Server) {
      // Judged by the driver's own words: masked, a password such as "e" or "auth" would change them.
      const HRESULT why = cut ? VEXO_E_SERVER_SILENT : ServerFailureOf(failure);
      const std::wstring wait =
          why == VEXO_E_SERVER_SILENT ? L" (no answer came within " + WaitDescription(connection) + L")" : L"";
      return Report(L"WorkspaceFactory", IID_IWorkspaceFactory, why, Sentence(shown + L" cannot be opened" + reason + wait));
    }
    // A file of another format (FlatGeobuf, GML, KML) is named by it.
    if (const std::wstring format = FormatOf(narrow, kind); !format.empty())
      return Report(L"WorkspaceFactory", IID_IWorkspaceFactory, E_FAIL,
                    shown + L" is a file of the " + format + L" format, not a " + KindText(kind) + L".");
    return Report(L"WorkspaceFactory", IID_IWorkspaceFactory, E_FAIL,
                  shown + L" is not a " + KindText(kind) + L" that can be opened" + reason + L".");
  }
  CComObject<Workspace>* created = nullptr;
  HRESULT hr = CComObject<Workspace>::CreateInstance(&created);
  if (FAILED(hr)) {
    GDALClose(dataset);
    return hr;
  }
  created->m_kind = kind;
  created->m_location = location;
  created->m_dataset = dataset;
  // The two can differ: a write-protected GeoPackage asked for writing has m_writable false and
  // m_readOnlyAsked false. FinalRelease needs the second to rebuild the key.
  created->m_writable = writable;
  created->m_readOnlyAsked = readOnly;
  created->m_properties = properties;
  if (kind == DatabaseKind::Server) {
    // The connections the open made.
    const std::set<ino_t> before = std::move(server.sockets);
    server.sockets.clear();
    // With the sockets {5, 8} before the open and {5, 8, 11} after it, the workspace keeps {11}.
    for (ino_t socket : OpenSockets())
      if (!before.count(socket)) server.sockets.insert(socket);
    created->m_server = std::move(server);
  }
  // Both lists are made once, at the open. ListNames still shows their names, and OpenClass
  // answers them with the reason why they cannot be read.
  if (kind == DatabaseKind::GeoPackage) created->m_tablesMissing = ContentsWithoutTable(dataset);
  if (kind == DatabaseKind::Shapefile) created->m_damaged = DamagedShapefiles(narrow, dataset);
  // The map holds a bare pointer and no reference, or the workspace would never be released. The
  // object starts with a count of zero, so the AddRef below is its first reference and belongs to
  // the caller.
  OpenWorkspaces()[key] = created;
  *workspace = created;
  created->AddRef();
  return S_OK;
}

// The key must be built from the same kind, location and mode as in Open, or the map would keep a
// pointer to a destroyed workspace. Edits still in a transaction are rolled back before the
// dataset closes: what StopEditing has not saved is dropped.
void Workspace::FinalRelease() {
  OpenWorkspaces().erase(CacheKey(m_kind, m_location, m_readOnlyAsked));
  if (m_dataset) {
    GdalErrorScope errors;
    if (m_inTransaction) m_dataset->RollbackTransaction();
    GDALClose(m_dataset);
    m_dataset = nullptr;
  }
}

// The keys of the class, shape kind and created-in-dataset maps are made with this, so "Roads" and
// "ROADS" meet in one entry.
std::wstring Workspace::Upper(std::wstring text) {
  for (wchar_t& c : text) c = platform::ToUpper(c);
  return text;
}

HRESULT Workspace::Fail(HRESULT hr, const std::wstring& message, REFIID iid) {
  return Report(L"Workspace", iid, hr, message);
}

// Goes by what the driver granted, so it also refuses a database that was asked for writing but
// could be opened for reading alone.
HRESULT Workspace::RequireWritable(const wchar_t* source, REFIID iid) {
  if (m_writable) return S_OK;
  return Report(source, iid, E_ACCESSDENIED, L"The database is open read-only.");
}

// Collects the names anew at each call: first the driver's layers, then the feature datasets known
// to the workspace alone, last the classes that cannot be read. The kinds of shape in generic
// layers come from the cache of ShapeKindOf.
Workspace::Names Workspace::ListNames() {
  Names names;
  GdalErrorScope errors;
  for (int i = 0; i < m_dataset->GetLayerCount(); ++i) {
    OGRLayer* layer = m_dataset->GetLayer(i);
    if (!layer || EQUAL(layer->GetName(), kDatasetInfoTable)) continue;
    // A generic geometry column lists its layer as a feature class, whose features tell its kind; a layer of
    // several kinds is a table, and a feature class of each kind.
    const bool shapes = layer->GetLayerDefn()->GetGeomFieldCount() > 0;
    const bool generic = shapes && IsGenericDriverType(layer->GetGeomType());
    const std::wstring name = WideText(layer->GetName());
    const std::vector<KindOfShapes>* kinds = generic ? &ShapeKindOf(layer).kinds : nullptr;
    // A generic layer "Sites" holding points and polygons is split: "Sites" goes to the tables,
    // and a class name for each of the two kinds to the feature classes. With an empty list of
    // kinds, "Sites" itself is the feature class. A layer whose declared type has no host shape
    // type is a table.
    const bool split = kinds && !kinds->empty();
    const bool feature = !split && shapes && (generic || HostShapeType(layer->GetGeomType()) != vexoGeometryNull);
    (feature ? names.featureClasses : names.tables).push_back(name);
    for (size_t k = 0; split && k < kinds->size(); ++k)
      names.featureClasses.push_back(KindClassName(name, (*kinds)[k].shapeType));
  }
  // One feature dataset can be known from the driver, from a class created in it and from the
  // pending names. It is listed once, in the spelling met first, without regard to case.
  auto addDataset = [&](const std::wstring& name) {
    for (const std::wstring& known : names.featureDatasets)
      if (SameName(known, name)) return;
    names.featureDatasets.push_back(name);
  };
  // Drivers without a hierarchy of groups give no root group; their feature datasets are then
  // those remembered here.
  if (auto root = m_dataset->GetRootGroup()) {
    for (const std::string& group : root->GetGroupNames()) addDataset(WideText(group.c_str()));
  }
  for (const auto& created : m_createdInDataset) addDataset(created.second);
  for (const std::wstring& pending : m_pendingDatasets) addDataset(pending);
  // Listed, so that a reader tells them; opening one says what is wrong.
  std::vector<std::wstring> unreadable = m_tablesMissing;
  for (const DamagedShapefile& damaged : m_damaged) unreadable.push_back(damaged.name);
  for (const std::wstring& missing : unreadable) {
    // A shapefile without its shapes is no table of attributes of its own.
    auto same = [&](const std::wstring& listed) { return SameName(listed, missing); };
    names.tables.erase(std::remove_if(names.tables.begin(), names.tables.end(), same), names.tables.end());
    // The driver may have listed the name as a feature class already; it is not listed twice.
    if (std::none_of(names.featureClasses.begin(), names.featureClasses.end(), same))
      names.featureClasses.push_back(missing);
  }
  return names;
}

// Classes created through this workspace are answered from memory, the others by searching the
// driver's groups. An empty text means that the class lies in no feature dataset.
std::wstring Workspace::FeatureDatasetOf(const std::wstring& className) {
  auto created = m_createdInDataset.find(Upper(className));
  if (created != m_createdInDataset.end()) return created->second;
  GdalErrorScope errors;
  auto root = m_dataset->GetRootGroup();
  if (!root) return {};
  for (const std::string& groupName : root->GetGroupNames()) {
    auto group = root->OpenGroup(groupName);
    if (!group) continue;
    for (const std::string& layer : group->GetVectorLayerNames())
      if (SameName(WideText(layer.c_str()), className)) return WideText(groupName.c_str());
  }
  return {};
}

// Opening "roads" after "Roads" returns the same object with one more reference, so all users of a
// class share its state. On success the caller owns one reference; on failure the pointer stays
// null.
HRESULT Workspace::OpenClass(const std::wstring& name, ObjectClass** objectClass) {
  *objectClass = nullptr;
  std::wstring key = Upper(name);
  auto cached = m_classes.find(key);
  if (cached != m_classes.end()) {
    *objectClass = cached->second;
    static_cast<ITable*>(*objectClass)->AddRef();
    return S_OK;
  }
  // Asked before the driver, which can still list such a shapefile as a table of its attributes
  // and would open it without a word about the lost shapes.
  for (const DamagedShapefile& damaged : m_damaged)
    if (SameName(damaged.name, name)) return Fail(E_FAIL, damaged.why);
  GdalErrorScope errors;
  // An empty name and the information table count as not found. KindLayer refuses that table as
  // well, so it is not opened as a class by way of a kind's name either.
  OGRLayer* layer = name.empty() || SameName(name, WideText(kDatasetInfoTable)) ? nullptr : m_dataset->GetLayerByName(Narrow(name).c_str());
  LONG kind = 0;
  std::wstring gone;
  if (!layer) {
    layer = KindLayer(name, &kind, &gone);
    // A kind's class named otherwise (in another case, by its former name, or by its table and kind where the
    // table holds that kind alone) is the class of its own name.
    const std::wstring own = layer ? (kind ? KindClassName(WideText(layer->GetName()), kind) : WideText(layer->GetName()))
                                   : std::wstring();
    // Keeps one cache entry for a class that answers to several names. The second call gets the
    // name made from the layer itself, whose upper-cased form equals its key, so it does not come
    // back here.
    if (layer && Upper(own) != key) return OpenClass(own, objectClass);
  }
  // The reasons go from the special to the general: a table lost from a GeoPackage, a table that
  // no longer holds the kind asked for, and last a name the database does not know.
  if (!layer) {
    for (const std::wstring& missing : m_tablesMissing)
      if (SameName(missing, name))
        return Fail(E_FAIL, L"The GeoPackage lists the feature class \"" + missing +
                                L"\" in its contents, but holds no table of that name: its features are lost.");
    if (!gone.empty()) return Fail(E_FAIL, gone);
    return Fail(E_FAIL, L"The database holds no table or feature class \"" + name + L"\".");
  }
  CComObject<ObjectClass>* created = nullptr;
  HRESULT hr = CComObject<ObjectClass>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  // Takes the first reference, so that a failing Init destroys the object on return. The class
  // enters the map after Init has succeeded, and Detach passes the reference on to the caller.
  CComPtr<ITable> holder(created);
  hr = created->Init(this, layer, kind);
  if (FAILED(hr)) return hr;
  m_classes[key] = created;
  *objectClass = created;
  holder.Detach();
  return S_OK;
}

// Resolves a name made of a table and a shape kind. A table split into kinds is returned with
// *shapeType set to the kind; where the table as a whole is that one kind, *shapeType becomes 0
// and the caller treats it as a plain layer. Otherwise the result is null, and `gone` gets a
// reason if the table exists with a geometry column but lacks the kind.
OGRLayer* Workspace::KindLayer(const std::wstring& name, LONG* shapeType, std::wstring* gone) {
  std::wstring base;
  if (!SplitKindClassName(name, &base, shapeType) || SameName(base, WideText(kDatasetInfoTable))) return nullptr;
  OGRLayer* layer = m_dataset->GetLayerByName(Narrow(base).c_str());
  if (!layer || layer->GetLayerDefn()->GetGeomFieldCount() == 0) return nullptr;
  const std::wstring table = WideText(layer->GetName());
  // The kinds the table is read as now, and the classes of them.
  std::vector<LONG> held;
  std::vector<std::wstring> classes;
  if (IsGenericDriverType(layer->GetGeomType())) {
    const FeatureShapeKind& kinds = ShapeKindOf(layer);
    for (const KindOfShapes& kind : kinds.kinds) {
      if (kind.shapeType == *shapeType) return layer;
      held.push_back(kind.shapeType);
      classes.push_back(KindClassName(table, kind.shapeType));
    }
    // An empty list of kinds means that the features are read as one type, driverType. There is
    // then no class by kind, which is why `classes` stays empty while `held` gets an entry.
    if (kinds.kinds.empty() && HostShapeType(kinds.driverType) != vexoGeometryNull)
      held.push_back(KindOfShapeType(HostShapeType(kinds.driverType)));
  } else if (HostShapeType(layer->GetGeomType()) != vexoGeometryNull) {
    held.push_back(KindOfShapeType(HostShapeType(layer->GetGeomType())));
  }
  // A table of that one kind is the class of that kind.
  if (classes.empty() && held.size() == 1 && held.front() == *shapeType) {
    *shapeType = 0;
    return layer;
  }
  if (gone) {
    std::wstring kinds, read;
    for (size_t i = 0; i < held.size(); ++i) kinds += (i ? L", " : L"") + std::wstring(KindName(held[i]));
    // A table of a single kind is read under its own name. If "Sites" now holds points alone and
    // its polygons are asked for, `held` has one entry, `classes` becomes {"Sites"}, and the
    // message points to the feature class "Sites".
    if (classes.empty() && !held.empty()) classes.push_back(table);
    // Each join closes the quote of the name before it and opens the next; the last quote is
    // closed by the text that follows `read`.
    for (size_t i = 0; i < classes.size(); ++i) read += (i ? L"\", \"" : L"\"") + classes[i];
    *gone = L"The table \"" + table + L"\" now holds other kinds of shape: no " + KindName(*shapeType) +
            (held.empty() ? L", and no shapes at all." :
             L", only " + kinds + L" (read as the feature class" + (classes.size() > 1 ? L"es " : L" ") + read + L"\").");
  }
  return nullptr;
}

// Dataset information is kept by table, so the classes by kind of one table share a row. A name
// found neither as a layer nor as a kind of one comes back unchanged.
std::wstring Workspace::LayerNameOf(const std::wstring& className) {
  LONG kind = 0;
  GdalErrorScope errors;
  if (m_dataset->GetLayerByName(Narrow(className).c_str())) return className;
  OGRLayer* layer = KindLayer(className, &kind);
  return layer ? WideText(layer->GetName()) : className;
}

// Finding the kinds means reading the layer's features, so the answer is remembered by table name.
// It stays as first read until its entry is forgotten, as CreateClass does for a new table.
const FeatureShapeKind& Workspace::ShapeKindOf(OGRLayer* layer) {
  const std::wstring key = Upper(WideText(layer->GetName()));
  auto known = m_shapeKinds.find(key);
  if (known == m_shapeKinds.end()) known = m_shapeKinds.emplace(key, ShapeKindOfFeatures(layer)).first;
  return known->second;
}

// Searches by object and not by name, so the caller need not know the key. A class that is not in
// the map changes nothing.
void Workspace::ForgetClass(ObjectClass* objectClass) {
  for (auto it = m_classes.begin(); it != m_classes.end(); ++it) {
    if (it->second == objectClass) {
      m_classes.erase(it);
      return;
    }
  }
}

// The feature dataset is created with the stored spelling, not the caller's. Pending ones are in
// the list too and can be opened before they hold a class.
HRESULT Workspace::OpenFeatureDatasetNamed(const std::wstring& name, IFeatureDataset** dataset) {
  for (const std::wstring& candidate : ListNames().featureDatasets)
    if (SameName(candidate, name)) return FeatureDataset::Create(this, candidate, dataset);
  return Fail(E_FAIL, L"The database holds no feature dataset \"" + name + L"\".");
}

// Checks the request, sorts the fields into identifier, shape and attributes, makes the layer,
// adds the attributes one by one and records the extension. A field that cannot be made takes the
// new layer down with it. The class is then opened through OpenClass, so it comes from the same
// cache as the others, with one reference for the caller.
HRESULT Workspace::CreateClass(const std::wstring& name, IFields* fields, IUID* extClsid, const std::wstring& shapeFieldName,
                               const std::wstring& featureDataset, bool asFeatureClass, ObjectClass** created) {
  *created = nullptr;
  HRESULT hr = RequireWritable(L"Workspace", IID_IFeatureWorkspace);
  if (FAILED(hr)) return hr;
  if (!fields) return E_POINTER;
  if (name.empty() || SameName(name, WideText(kDatasetInfoTable))) return Fail(E_INVALIDARG, L"The new dataset needs a name.");
  GdalErrorScope errors;
  if (m_dataset->GetLayerByName(Narrow(name).c_str()))
    return Fail(E_FAIL, L"The database already holds a dataset \"" + name + L"\".");
  if (!featureDataset.empty() && m_kind != DatabaseKind::FileGeodatabase)
    return Fail(E_NOTIMPL, L"Only file geodatabases hold feature datasets.");

  // The identifier and the shape do not go through CreateField: they become options and the
  // geometry type of the layer. Without an identifier field in the list, the column is called
  // OBJECTID.
  std::wstring oidName = L"OBJECTID", shapeName;
  LONG shapeType = 0;
  bool hasZ = false;
  CComPtr<ISpatialReference> reference;
  LONG count = 0;
  fields->get_FieldCount(&count);
  std::vector<CComPtr<IField>> attributes;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    fields->get_Field(i, &field);
    vexoFieldType type = vexoFieldTypeString;
    CComBSTR fieldName;
    field->get_Type(&type);
    field->get_Name(&fieldName);
    if (type == vexoFieldTypeOID) {
      oidName = fieldName.View();
    } else if (type == vexoFieldTypeGeometry) {
      CComPtr<IGeometryDef> definition;
      field->get_GeometryDef(&definition);
      // A shapeName that is already set tells of an earlier shape field in the list.
      if (!definition || !shapeName.empty()) return Fail(E_INVALIDARG, L"A feature class has one shape field with its geometry definition.");
      VARIANT_BOOL z = VARIANT_FALSE;
      definition->get_GeometryType(&shapeType);
      definition->get_HasZ(&z);
      definition->get_SpatialReference(&reference);
      hasZ = z != VARIANT_FALSE;
      // A shape field name given by the caller wins over the name the field carries.
      shapeName = shapeFieldName.empty() ? std::wstring(fieldName.View()) : shapeFieldName;
    } else {
      attributes.push_back(field);
    }
  }
  // A table asked for with a shape field is not refused: it is made with its geometry column.
  if (asFeatureClass && shapeName.empty()) return Fail(E_INVALIDARG, L"A feature class needs a shape field.");
  std::unique_ptr<OGRSpatialReference> driverReference;
  hr = ToDriverReference(reference, &driverReference);
  if (FAILED(hr)) return Fail(hr, L"The spatial reference of the shape field cannot be used.");

  // CSLSetNameValue may move the list as it grows, so its result has to be kept after each call.
  // The list stays ours, and is freed once the layer is made.
  char** options = CSLSetNameValue(nullptr, "FID", Narrow(oidName).c_str());
  if (!shapeName.empty()) options = CSLSetNameValue(options, "GEOMETRY_NAME", Narrow(shapeName).c_str());
  if (!featureDataset.empty()) options = CSLSetNameValue(options, "FEATURE_DATASET", Narrow(featureDataset).c_str());
  OGRwkbGeometryType geometryType = shapeName.empty() ? wkbNone : static_cast<OGRwkbGeometryType>(DriverTypeFor(shapeType, hasZ));
  OGRLayer* layer = m_dataset->CreateLayer(Narrow(name).c_str(), driverReference.get(), geometryType, options);
  CSLDestroy(options);
  ForgetShapeKind(name);  // a class of this name read before is gone
  if (!layer) return Fail(E_FAIL, L"The dataset \"" + name + L"\" cannot be created: " + errors.Message());
  // DeleteLayer takes an index, so the layer is looked up by its pointer. After the call `layer`
  // points to nothing and must not be used.
  auto dropLayer = [&] {
    for (int i = 0; i < m_dataset->GetLayerCount(); ++i)
      if (m_dataset->GetLayer(i) == layer) m_dataset->DeleteLayer(i);
  };
  // A driver may alter a name it does not allow instead of refusing it; the layer is then dropped
  // rather than left under a name nobody asked for. A difference in case passes, which is why the
  // code below asks the layer for its name.
  if (!SameName(WideText(layer->GetName()), name)) {
    dropLayer();
    return Fail(E_INVALIDARG, L"\"" + name + L"\" is not a name this database allows.");
  }

  for (const CComPtr<IField>& field : attributes) {
    CComBSTR fieldName, alias;
    vexoFieldType type = vexoFieldTypeString;
    LONG length = 0;
    VARIANT_BOOL nullable = VARIANT_TRUE;
    field->get_Name(&fieldName);
    field->get_AliasName(&alias);
    field->get_Type(&type);
    field->get_Length(&length);
    field->get_IsNullable(&nullable);
    OGRFieldDefn definition(Narrow(std::wstring(fieldName.View())).c_str(), OFTString);
    hr = DriverField(type, length, &definition);
    if (SUCCEEDED(hr)) {
      // Only file geodatabases keep aliases; elsewhere the alias is the name.
      if (m_kind == DatabaseKind::FileGeodatabase && !(alias == fieldName)) definition.SetAlternativeName(Narrow(std::wstring(alias.View())).c_str());
      definition.SetNullable(nullable != VARIANT_FALSE);
      if (layer->CreateField(&definition) != OGRERR_NONE) hr = E_FAIL;
    }
    if (FAILED(hr)) {
      // Taken before the layer is dropped, since that makes further driver calls under the same
      // error scope.
      std::wstring reason = errors.HasError() ? errors.Message() : L"the field cannot be made";
      dropLayer();
      return Fail(hr, L"The field \"" + std::wstring(fieldName.View()) + L"\" of \"" + name + L"\" cannot be created: " + reason);
    }
  }
  // The driver makes a missing feature dataset together with its first class, so the name is no
  // longer pending. The class is noted under its own name for FeatureDatasetOf.
  if (!featureDataset.empty()) {
    std::erase_if(m_pendingDatasets, [&](const std::wstring& pending) { return SameName(pending, featureDataset); });
    m_createdInDataset[Upper(WideText(layer->GetName()))] = featureDataset;
  }
  std::wstring extension;
  TextOfUid(extClsid, &extension);
  if (!extension.empty()) {
    hr = WriteExtension(WideText(layer->GetName()), extension);
    if (FAILED(hr)) return hr;
  }
  return OpenClass(WideText(layer->GetName()), created);
}

// Readers pass false, so that a look at a database does not add a table to it; the table is made
// by the first write. Null means either that there is none or that it could not be made.
OGRLayer* Workspace::InfoLayer(bool create) {
  OGRLayer* layer = m_dataset->GetLayerByName(kDatasetInfoTable);
  if (layer || !create) return layer;
  layer = m_dataset->CreateLayer(kDatasetInfoTable, nullptr, wkbNone, nullptr);
  if (!layer) return nullptr;
  OGRFieldDefn name(kNameField, OFTString);
  name.SetWidth(255);
  OGRFieldDefn documentation(kDocumentationField, OFTString);
  OGRFieldDefn extension(kExtensionField, OFTString);
  extension.SetWidth(255);
  if (layer->CreateField(&name) != OGRERR_NONE || layer->CreateField(&documentation) != OGRERR_NONE ||
      layer->CreateField(&extension) != OGRERR_NONE)
    return nullptr;
  return layer;
}

// A database without the information table, or without a row for the class, is no failure: the
// result is S_OK with `found` false and empty texts.
HRESULT Workspace::ReadDatasetInfo(const std::wstring& className, DatasetInfo* info) {
  *info = DatasetInfo{};
  const std::wstring dataset = LayerNameOf(className);
  GdalErrorScope errors;
  OGRLayer* layer = InfoLayer(false);
  if (!layer) return S_OK;
  // The quotes are doubled, so a dataset "Mayor's" gives the clause DatasetName = 'Mayor''s' and
  // does not end the literal early.
  std::string clause = std::string(kNameField) + " = " + Narrow(QuotedLiteral(dataset));
  if (layer->SetAttributeFilter(clause.c_str()) != OGRERR_NONE) return Fail(E_FAIL, L"The dataset information cannot be read: " + errors.Message());
  layer->ResetReading();
  if (OGRFeature* feature = layer->GetNextFeature()) {
    info->found = true;
    info->documentation = WideText(feature->GetFieldAsString(kDocumentationField));
    info->extension = WideText(feature->GetFieldAsString(kExtensionField));
    OGRFeature::DestroyFeature(feature);
  }
  // The layer object belongs to the dataset and is used again by later calls; with the filter left
  // on, they would see the rows of this one name alone.
  layer->SetAttributeFilter(nullptr);
  return errors.HasError() ? Fail(E_FAIL, L"The dataset information cannot be read: " + errors.Message()) : S_OK;
}

// Updates the row of the table or adds one. An existing row is read whole and one field is changed
// before it is stored, so writing the documentation keeps the extension, and the reverse.
HRESULT Workspace::WriteInfo(const std::wstring& className, const char* field, const std::wstring& value) {
  const std::wstring dataset = LayerNameOf(className);
  HRESULT hr = RequireWritable(L"Workspace", IID_IFeatureWorkspace);
  if (FAILED(hr)) return hr;
  GdalErrorScope errors;
  OGRLayer* layer = InfoLayer(true);
  if (!layer) return Fail(E_FAIL, L"The dataset information cannot be recorded: " + errors.Message());
  std::string clause = std::string(kNameField) + " = " + Narrow(QuotedLiteral(dataset));
  layer->SetAttributeFilter(clause.c_str());
  layer->ResetReading();
  OGRFeature* feature = layer->GetNextFeature();
  layer->SetAttributeFilter(nullptr);
  bool isNew = feature == nullptr;
  if (isNew) {
    feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
    feature->SetField(kNameField, Narrow(dataset).c_str());
  }
  feature->SetField(field, Narrow(value).c_str());
  OGRErr error = isNew ? layer->CreateFeature(feature) : layer->SetFeature(feature);
  OGRFeature::DestroyFeature(feature);
  if (error != OGRERR_NONE) return Fail(E_FAIL, L"The dataset information cannot be recorded: " + errors.Message());
  layer->SyncToDisk();
  return S_OK;
}

HRESULT Workspace::WriteDocumentation(const std::wstring& dataset, const std::wstring& documentation) {
  return WriteInfo(dataset, kDocumentationField, documentation);
}

HRESULT Workspace::WriteExtension(const std::wstring& dataset, const std::wstring& extension) {
  return WriteInfo(dataset, kExtensionField, extension);
}

// The workspace must be one made by Open, since the cast does not check it. The first file stays:
// a later one for the same shared workspace is ignored, as is a file for any kind but a server.
void Workspace::RememberConnectionFile(IWorkspace* workspace, const std::wstring& file) {
  auto* opened = static_cast<Workspace*>(workspace);
  if (opened && opened->m_kind == DatabaseKind::Server && opened->m_connectionFile.empty())
    opened->m_connectionFile = file;
}

// A server opened without a connection file gives an empty path.
STDMETHODIMP Workspace::get_PathName(BSTR* path) {
  if (!path) return E_POINTER;
  // A server's location is its connection text, which holds the password: never handed out.
  std::wstring shown = m_kind == DatabaseKind::Server ? m_connectionFile : m_location;
  *path = SysAllocString(shown.c_str());
  return S_OK;
}

STDMETHODIMP Workspace::get_Type(vexoWorkspaceType* type) {
  if (!type) return E_POINTER;
  *type = TypeOf(m_kind);
  return S_OK;
}

// The caller gets a property set of its own, so entries added or removed there leave the
// workspace's set alone. A workspace opened without properties describes itself by its location,
// under DATABASE.
STDMETHODIMP Workspace::get_ConnectionProperties(IPropertySet** properties) {
  if (!properties) return E_POINTER;
  *properties = nullptr;
  CComPtr<IPropertySet> copy;
  HRESULT hr = platform::CreateAndRun(CLSID_PropertySet, IID_IPropertySet, reinterpret_cast<void**>(&copy));
  if (FAILED(hr)) return hr;
  if (m_properties) {
    CComVariant names, values;
    hr = m_properties->GetAllProperties(&names, &values);
    if (SUCCEEDED(hr)) hr = copy->SetProperties(names, values);
    // A server's password stays with the workspace.
    if (SUCCEEDED(hr) && m_kind == DatabaseKind::Server) copy->RemoveProperty(CComBSTR(L"PASSWORD"));
  } else {
    hr = copy->SetProperty(CComBSTR(L"DATABASE"), CComVariant(m_location.c_str()));
  }
  if (FAILED(hr)) return hr;
  *properties = copy.Detach();
  return S_OK;
}

const CLSID& Workspace::FactoryClassId() const { return FactoryClassIdOf(m_kind); }

STDMETHODIMP Workspace::get_WorkspaceFactory(IWorkspaceFactory** factory) {
  if (!factory) return E_POINTER;
  return platform::CreateAndRun(FactoryClassId(), IID_IWorkspaceFactory, reinterpret_cast<void**>(factory));
}

// For vexoDTAny the feature datasets come first, then the feature classes, then the tables. A type
// that is none of the four gives an empty array, not an error.
STDMETHODIMP Workspace::get_DatasetNames(vexoDatasetType type, VARIANT* names) {
  if (!names) return E_POINTER;
  VariantClear(names);
  Names all = ListNames();
  std::vector<std::wstring> chosen;
  auto add = [&](const std::vector<std::wstring>& list) { chosen.insert(chosen.end(), list.begin(), list.end()); };
  if (type == vexoDTAny || type == vexoDTFeatureDataset) add(all.featureDatasets);
  if (type == vexoDTAny || type == vexoDTFeatureClass) add(all.featureClasses);
  if (type == vexoDTAny || type == vexoDTTable) add(all.tables);
  return TextArray(chosen, names);
}

STDMETHODIMP Workspace::get_IsWritable(VARIANT_BOOL* writable) {
  if (!writable) return E_POINTER;
  *writable = m_writable ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// A driver that starts no transaction does not stop the editing. m_inTransaction keeps the
// outcome, and StopEditing decides by it whether edits can be taken back. FALSE declines a
// transaction that the driver would have to emulate at great cost.
STDMETHODIMP Workspace::StartEditing(VARIANT_BOOL) {
  if (m_editing) return Fail(E_FAIL, L"The workspace is being edited already.", IID_IWorkspaceEdit);
  HRESULT hr = RequireWritable(L"Workspace", IID_IWorkspaceEdit);
  if (FAILED(hr)) return hr;
  GdalErrorScope errors;
  // Without a transaction of its own (file geodatabases) the driver writes each edit as it is stored.
  m_inTransaction = m_dataset->StartTransaction(FALSE) == OGRERR_NONE;
  m_editing = true;
  return S_OK;
}

STDMETHODIMP Workspace::StopEditing(VARIANT_BOOL saveEdits) {
  if (!m_editing) return Fail(E_FAIL, L"The workspace is not being edited.", IID_IWorkspaceEdit);
  // Cleared before the outcome is known: editing is over even when the commit or the rollback
  // fails, and StartEditing can be called again.
  m_editing = false;
  if (!m_inTransaction)
    return saveEdits == VARIANT_FALSE
               ? Fail(E_FAIL, L"The edits cannot be taken back: the database has written them as they were stored.",
                      IID_IWorkspaceEdit)
               : S_OK;
  m_inTransaction = false;
  GdalErrorScope errors;
  if (saveEdits == VARIANT_FALSE)
    return m_dataset->RollbackTransaction() == OGRERR_NONE
               ? S_OK
               : Fail(E_FAIL, L"The edits cannot be taken back: " + errors.Message(), IID_IWorkspaceEdit);
  if (m_dataset->CommitTransaction() == OGRERR_NONE) return S_OK;
  // A failed commit can leave the transaction open; the rollback ends it, so that the next
  // StartEditing can begin one.
  m_dataset->RollbackTransaction();
  return Fail(E_FAIL, L"The edits cannot be written: " + errors.Message(), IID_IWorkspaceEdit);
}

STDMETHODIMP Workspace::IsBeingEdited(VARIANT_BOOL* edited) {
  if (!edited) return E_POINTER;
  *edited = m_editing ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Searches the same lists that get_DatasetNames hands out. A damaged shapefile or a feature class
// without its table therefore counts as existing.
STDMETHODIMP Workspace::get_NameExists(vexoDatasetType type, BSTR name, VARIANT_BOOL* exists) {
  if (!exists) return E_POINTER;
  *exists = VARIANT_FALSE;
  std::wstring wanted = name ? name : L"";
  Names all = ListNames();
  auto has = [&](const std::vector<std::wstring>& list) {
    for (const std::wstring& candidate : list)
      if (SameName(candidate, wanted)) return true;
    return false;
  };
  bool found = ((type == vexoDTAny || type == vexoDTFeatureDataset) && has(all.featureDatasets)) ||
               ((type == vexoDTAny || type == vexoDTFeatureClass) && has(all.featureClasses)) ||
               ((type == vexoDTAny || type == vexoDTTable) && has(all.tables));
  *exists = found ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Feature classes open as tables too. The reference that OpenClass gives passes to the caller, so
// none is added.
STDMETHODIMP Workspace::OpenTable(BSTR name, ITable** table) {
  if (!table) return E_POINTER;
  *table = nullptr;
  ObjectClass* opened = nullptr;
  HRESULT hr = OpenClass(name ? name : L"", &opened);
  if (FAILED(hr)) return hr;
  *table = opened;
  return S_OK;
}

STDMETHODIMP Workspace::OpenFeatureClass(BSTR name, IFeatureClass** featureClass) {
  if (!featureClass) return E_POINTER;
  *featureClass = nullptr;
  ObjectClass* opened = nullptr;
  HRESULT hr = OpenClass(name ? name : L"", &opened);
  if (FAILED(hr)) return hr;
  CComPtr<ITable> holder;
  // Takes over the reference from OpenClass, so that the refusals below release the class. On
  // success the caller gets a reference of its own, as this one ends with the method.
  holder.Attach(opened);
  // Asked before HasShape, so that a table of mixed shapes is refused with its own reason and not
  // as a table without shapes.
  if (!opened->ShapeKindProblem().empty())
    return Fail(E_FAIL, L"\"" + std::wstring(name) + L"\" cannot be drawn as one feature class: " + opened->ShapeKindProblem() + L".");
  if (!opened->HasShape()) return Fail(E_FAIL, L"\"" + std::wstring(name) + L"\" is a table without shapes, not a feature class.");
  *featureClass = opened;
  (*featureClass)->AddRef();
  return S_OK;
}

STDMETHODIMP Workspace::OpenFeatureDataset(BSTR name, IFeatureDataset** dataset) {
  if (!dataset) return E_POINTER;
  *dataset = nullptr;
  return OpenFeatureDatasetNamed(name ? name : L"", dataset);
}

// The parameters without names are ignored. The reference from CreateClass passes to the caller.
STDMETHODIMP Workspace::CreateTable(BSTR name, IFields* fields, IUID*, IUID* extClsid, BSTR, ITable** table) {
  if (!table) return E_POINTER;
  *table = nullptr;
  ObjectClass* created = nullptr;
  HRESULT hr = CreateClass(name ? name : L"", fields, extClsid, L"", L"", false, &created);
  if (SUCCEEDED(hr)) *table = created;
  return hr;
}

STDMETHODIMP Workspace::CreateFeatureClass(BSTR name, IFields* fields, IUID*, IUID* extClsid, vexoFeatureType,
                                           BSTR shapeFieldName, BSTR, IFeatureClass** featureClass) {
  if (!featureClass) return E_POINTER;
  *featureClass = nullptr;
  ObjectClass* created = nullptr;
  // The empty dataset name puts the class outside any feature dataset. Without a shape field name,
  // CreateClass takes the name of the shape field itself.
  HRESULT hr = CreateClass(name ? name : L"", fields, extClsid, shapeFieldName ? shapeFieldName : L"", L"", true, &created);
  if (SUCCEEDED(hr)) *featureClass = created;
  return hr;
}

// Writes nothing to the database: the name is kept as pending until CreateClass makes a first
// class in it, and it goes with the workspace if none is made. The spatial reference is ignored.
STDMETHODIMP Workspace::CreateFeatureDataset(BSTR name, ISpatialReference*, IFeatureDataset** dataset) {
  if (!dataset) return E_POINTER;
  *dataset = nullptr;
  if (m_kind != DatabaseKind::FileGeodatabase) return Fail(E_NOTIMPL, L"Only file geodatabases hold feature datasets.");
  HRESULT hr = RequireWritable(L"Workspace", IID_IFeatureWorkspace);
  if (FAILED(hr)) return hr;
  VARIANT_BOOL exists = VARIANT_FALSE;
  // Asks for any type, because feature datasets share their names with classes and tables. A null
  // name counts as empty and is refused below.
  get_NameExists(vexoDTAny, name, &exists);
  if (SysStringLen(name) == 0 || exists) return Fail(E_FAIL, L"The feature dataset needs a name that no dataset has.");
  m_pendingDatasets.emplace_back(name);
  return FeatureDataset::Create(this, name, dataset);
}

// The class is opened first, so an unknown name fails before anything is written. A null clsid
// stores an empty text, which takes the extension away.
STDMETHODIMP Workspace::AlterClassExtensionCLSID(BSTR name, IUID* clsid, IPropertySet*) {
  ObjectClass* opened = nullptr;
  HRESULT hr = OpenClass(name ? name : L"", &opened);
  if (FAILED(hr)) return hr;
  CComPtr<ITable> holder;
  holder.Attach(opened);
  std::wstring extension;
  hr = TextOfUid(clsid, &extension);
  if (FAILED(hr)) return hr;
  return WriteExtension(opened->LayerName(), extension);
}

}  // namespace hostgeodatabase
