/*
 * Opens a dataset, picks the feature classes to draw, turns each into a layer of force elements or
 * tactical graphics on the map, and answers questions about those layers. A dataset is opened
 * first, its class names are listed, and each class passes through the checks of HostFeatureLayer
 * before a core-library layer is bound to it and added. Sizing comes after that, because symbol
 * sizes are in map units and depend on the map's extent, pixels and resolution. No state is kept
 * between calls: the request, the workspace and the list of added layers are handed from step to
 * step. Steps that open or add report failure through an ErrorReport with a false or null result,
 * while most queries answer with an empty string, list or pointer when they have nothing to tell.
 */
#include "apps/quolmap/layers/MapLayers.h"

#include <sys/stat.h>

#include "apps/quolmap/data/DataFiles.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/data/MixedTables.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "apps/quolmap/layers/ProximityRule.h"
#include "apps/quolmap/census/FeatureFacts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <filesystem>

#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/SpatialReference.h"
#include "platform/Automation.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/Variant.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace maplayers {

// Share of the width and height that LayersExtent adds on each side: a box 10 wide gains 0.5 left
// and right and becomes 11 wide.
constexpr double kExtentMargin = 0.05;
constexpr LONG kWgs84 = 4326;

// This text serves twice: as the default name of the identifier field, and as the key under which
// a layer's field-name set keeps the name of the field really used.
constexpr wchar_t kSymbolIdKey[] = L"Symbol_ID";
// Turns points into pixels together with the resolution: 36 points at 96 dots per inch are 36 / 72
// * 96 = 48 pixels.
constexpr double kPointsPerInch = 72;
// Symbols closer than these fractions of the symbol size are stacked, or moved aside behind a leader.
constexpr double kStackWithin = 0.4;
// Larger than the stacking share, so there is a band where symbols are moved aside without being
// stacked: for symbols 1000 map units in size, stacking reaches to 400 and leaders to 1200.
constexpr double kLeaderWithin = 1.2;
// Tactical graphics at these shares of the force-element symbol size: the graphic size (scallops, marker
// heights, triangles) and the text size of their labels.
constexpr double kTacticalSizeShare = 0.5;
// For a force-element size of 1000 map units the graphics get size 500 and their labels 300.
constexpr double kTacticalTextShare = 0.3;

template <class I>
CComPtr<I> Make(REFCLSID clsid, HRESULT* hr) {
  // On failure the pointer stays null and hr holds the reason, so callers test the pointer and
  // pass hr on to the report.
  CComPtr<I> object;
  *hr = platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// Names, paths, fields and clauses are UTF-8 on the command line and in messages.
std::wstring Wide(const std::string& text) { return platform::WidenUtf8(text); }
// A null string gives an empty one, so names read from the host need no test before they are
// joined into messages.
std::string Narrow(const wchar_t* text) { return text ? platform::NarrowUtf8(text) : std::string(); }

// Whether a shape type is of points: a class of points may hold multipoints, and one of multipoints is drawn
// as one of points is.
bool OfPoints(LONG shapeType) { return shapeType == vexoGeometryPoint || shapeType == vexoGeometryMultipoint; }

// The result is false in every case, so a caller can report and leave in one statement; functions
// that return a pointer write "return Fail(...), nullptr" for the same purpose.
bool Fail(quolapp::ErrorReport* report, const std::string& step, HRESULT hr, const std::string& remedy = "") {
  *report = quolapp::FailedCall(step, hr);
  // Set after the whole report has been replaced, so a remedy from an earlier failure does not
  // stay behind.
  report->remedy = remedy;
  return false;
}

// A failure of quolmap's own finding: the error information an earlier call left on the thread (a standard that
// read-only data could not record) is not its cause.
bool Refuse(quolapp::ErrorReport* report, const std::string& step, HRESULT hr, const std::string& remedy = "") {
  // Has to come before Fail, which builds the report from the result code while the thread's error
  // information may still describe another call.
  SetErrorInfo(0, nullptr);
  return Fail(report, step, hr, remedy);
}

// The data a layer draws: the host feature layer of a layer of the core library, else the layer itself.
CComQIPtr<IGeoDataset> DatasetOf(ILayer* layer) {
  // The result is null when neither the layer nor its host layer offers a dataset, which the
  // callers test for.
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) {
    CComPtr<IGeoFeatureLayer> host;
    cached->get_FeatureLayer(&host);
    return CComQIPtr<IGeoDataset>(host);
  }
  return CComQIPtr<IGeoDataset>(layer);
}

// A connection file holds the server's password: one that others may read is used, with a warning, as
// database clients do with their password files.
void WarnOfReadableConnectionFile(const std::string& path) {
  struct stat status {};
  // A file that cannot be examined gives no warning, since opening it will tell more. The mask
  // covers the group and other bits: mode 0640 leaves 040 and warns, mode 0600 leaves 0 and stays
  // silent.
  if (stat(path.c_str(), &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
  std::fprintf(stderr,
               "quolmap: warning: the connection file %s may be read by others (mode %04o); it holds the server's "
               "password\n  to do: chmod 0600 %s\n",
               quolapp::Readable(path).c_str(), static_cast<unsigned>(status.st_mode & 07777),
               quolapp::Readable(path).c_str());
}

}  // namespace maplayers

using namespace maplayers;

namespace maplayers {

// The factory of the data the path names: a connection file, a folder of shapefiles (or one of them), a
// file geodatabase folder, a GeoJSON file, else a GeoPackage.
const CLSID& FactoryOf(const std::filesystem::path& path, const char** kind) {
  // The extension is judged before the disk is asked, so a path ending in .shp or .kvx is settled
  // by its name alone. Each return first stores the kind's wording for messages through the comma
  // operator, then yields the class identifier; kind must therefore not be null.
  std::error_code error;
  std::string extension = path.extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // the bytes of non-ASCII UTF-8 names become where char is signed.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".kvx") return *kind = "server connection", CLSID_KvxWorkspaceFactory;
  if (extension == ".shp") return *kind = "shapefile", CLSID_ShapefileWorkspaceFactory;
  if (extension == ".geojson" || extension == ".json") return *kind = "GeoJSON file", CLSID_GeoJSONWorkspaceFactory;
  // The overload with an error code does not throw: a path that cannot be examined counts as no
  // directory and falls through to the last case.
  if (std::filesystem::is_directory(path, error)) {
    // A file geodatabase keeps its marker file "gdb"; any other folder is read for its shapefiles.
    if (IsFileGeodatabaseFolder(path)) return *kind = "file geodatabase", CLSID_FileGDBWorkspaceFactory;
    return *kind = "folder of shapefiles", CLSID_ShapefileWorkspaceFactory;
  }
  // The fallback takes whatever no earlier test recognised, so a file with an unknown extension
  // fails later, when the workspace is opened; OpenDataset words its remedy for that case.
  return *kind = "GeoPackage", CLSID_AccessWorkspaceFactory;
}

}  // namespace maplayers

// The checks run from cheap to costly: the path exists, it is not a table of text, its factory can
// be created, its connection properties can be set, and only then is the workspace opened. A null
// result means that the report has been filled.
CComPtr<IFeatureWorkspace> OpenDataset(const std::string& path, bool writable, quolapp::ErrorReport* report) {
  constexpr char kReadable[] =
      "--data reads a GeoPackage file, a .gdb folder, a folder of shapefiles or a .shp file, a GeoJSON file\n"
      "(.geojson, .json) or a server's .kvx connection file";
  std::error_code error;
  // With the error code a path that cannot be examined is treated like a missing one instead of
  // throwing.
  if (!std::filesystem::exists(path, error)) {
    Refuse(report, "there is no dataset " + path, E_INVALIDARG, kReadable);
    return {};
  }
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Without this test a text table would reach the GeoPackage fallback of FactoryOf and fail with
  // a less helpful message. A directory whose name ends in .csv is let through, as it may hold
  // shapefiles.
  if (!std::filesystem::is_directory(path, error) && (extension == ".csv" || extension == ".tsv" || extension == ".txt")) {
    // The stem names both the new table and the new file in the suggested command: for units.csv
    // they are units and units.gpkg.
    const std::string stem = std::filesystem::path(path).stem().string();
    Refuse(report, path + " is a table of text, not a dataset of shapes", E_INVALIDARG,
         std::string(kReadable) + ".\nGDAL's ogr2ogr makes a GeoPackage of it (its shapes in a column WKT, or X and Y columns\n"
         "named with -oo X_POSSIBLE_NAMES=X -oo Y_POSSIBLE_NAMES=Y):\n  ogr2ogr -f GPKG -a_srs EPSG:4326 -nln " + stem + " " +
         stem + ".gpkg " + path);
    return {};
  }
  const char* kind = "";
  const CLSID& clsid = FactoryOf(path, &kind);
  // Only connection files hold a password, so other kinds are not examined. The warning does not
  // stop the opening.
  if (clsid == CLSID_KvxWorkspaceFactory) WarnOfReadableConnectionFile(path);
  HRESULT hr = S_OK;
  CComPtr<IWorkspaceFactory> factory = Make<IWorkspaceFactory>(clsid, &hr);
  if (!factory) {
    Fail(report, std::string("cannot create the host's workspace factory of the ") + kind + " kind", hr);
    return {};
  }
  // What is only drawn is opened read-only, so that the layers' records of the standard leave it untouched.
  CComPtr<IPropertySet> properties;
  // A connection file brings its own set of properties; the other kinds start from an empty set
  // that gets the path as its database.
  if (clsid == CLSID_KvxWorkspaceFactory)
    hr = factory->ReadConnectionPropertiesFromFile(CComBSTR(Wide(path).c_str()), &properties);
  else
    properties = Make<IPropertySet>(CLSID_PropertySet, &hr);
  // A server's workspace keeps the connection file's name, which a saved map opens again.
  if (SUCCEEDED(hr))
    hr = properties->SetProperty(CComBSTR(clsid == CLSID_KvxWorkspaceFactory ? L"CONNECTIONFILE" : L"DATABASE"),
                                 CComVariant(Wide(path).c_str()));
  // The flag must be in the set before Open is called, since the workspace is made from these
  // properties.
  if (SUCCEEDED(hr) && !writable) hr = properties->SetProperty(CComBSTR(L"READONLY"), CComVariant(L"TRUE"));
  CComPtr<IWorkspace> workspace;
  // Each step runs only if the one before it succeeded, so hr still holds the first failure when
  // it is reported below.
  if (SUCCEEDED(hr)) hr = factory->Open(properties, 0, &workspace);
  CComQIPtr<IFeatureWorkspace> features(workspace);
  // A workspace may open and yet not offer feature classes; hr is then a success code, so
  // E_NOINTERFACE is reported in its place.
  if (FAILED(hr) || !features) {
    // The list of readable formats is added only for the GeoPackage kind, because that is the one
    // chosen by elimination and so the likely result of handing over some other format.
    Fail(report, "cannot open the dataset " + path + " as a " + kind, FAILED(hr) ? hr : E_NOINTERFACE,
         clsid == CLSID_AccessWorkspaceFactory
             ? std::string(kReadable) + ";\nGDAL's ogr2ogr makes a GeoPackage of other data: ogr2ogr -f GPKG data.gpkg " + path
             : std::string());
    return {};
  }
  return features;
}

// A shapefile path names its single class: /data/roads.shp gives "roads". Any other path gives "",
// which ClassesToDraw reads as a dataset whose classes must be listed.
std::string ClassOfPath(const std::string& path) {
  const std::filesystem::path file(path);
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".shp" ? file.stem().string() : std::string();
}

// Gives an empty list when the workspace cannot list its datasets, so callers cannot tell that
// from a dataset without any of this type.
std::vector<std::wstring> DatasetNamesOf(IFeatureWorkspace* workspace, vexoDatasetType type) {
  std::vector<std::wstring> names;
  CComQIPtr<IWorkspace> plain(workspace);
  CComVariant list;
  if (!plain || FAILED(plain->get_DatasetNames(type, &list)) || !(list.vt & VT_ARRAY)) return names;
  // These starting bounds make the loop run zero times if the bounds cannot be read.
  LONG low = 0, high = -1;
  SafeArrayGetLBound(list.parray, 1, &low);
  SafeArrayGetUBound(list.parray, 1, &high);
  for (LONG i = low; i <= high; ++i) {
    BSTR name = nullptr;
    if (FAILED(SafeArrayGetElement(list.parray, &i, &name))) continue;
    // SafeArrayGetElement hands out a copy of the string that the caller must free; Attach takes
    // it over, so it is released at the end of each turn.
    CComBSTR held;
    held.Attach(name);
    names.emplace_back(held.View());
  }
  return names;
}

namespace maplayers {

// The names of the dataset's feature classes of the geometry type (of points: points or multipoints), in the
// dataset's order; those that cannot be opened as feature classes go to `refused` with the host's reason, when
// asked for.
std::vector<std::string> ClassNamesOf(IFeatureWorkspace* workspace, LONG geometryType,
                                      std::vector<std::string>* refused = nullptr,
                                      std::vector<std::string>* refusedNames = nullptr) {
  // Each listed class has to be opened to learn its shape type, so one call costs an opening per
  // class of the dataset.
  std::vector<std::string> names;
  for (const std::wstring& listed : DatasetNamesOf(workspace, vexoDTFeatureClass)) {
    const CComBSTR held(listed.c_str());
    CComPtr<IFeatureClass> featureClass;
    LONG type = 0;
    if (FAILED(workspace->OpenFeatureClass(held, &featureClass)) || !featureClass) {
      // Taken right after the failed opening, before the next class's calls can put other error
      // information in its place.
      const std::string why = quolapp::TakeErrorDescription();
      // One list is for people to read, with the reason after a colon where there is one; the
      // other holds the bare names for lookups.
      if (refused) refused->push_back(Narrow(held) + (why.empty() ? "" : ": " + why));
      if (refusedNames) refusedNames->push_back(Narrow(held));
      continue;
    }
    if (SUCCEEDED(featureClass->get_ShapeType(&type)) &&
        (OfPoints(geometryType) ? OfPoints(type) : type == geometryType))
      names.push_back(Narrow(held));
  }
  return names;
}

// What a field that cannot hold symbol identifiers holds ("numbers", "shapes"); "" for a text field.
std::string FieldKind(IFeatureClass* featureClass, LONG index) {
  // An empty answer also comes when the field's type cannot be read, so the caller refuses a field
  // only when its type is known to be unfit.
  CComPtr<IFields> fields;
  CComPtr<IField> field;
  vexoFieldType type = vexoFieldTypeString;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields || FAILED(fields->get_Field(index, &field)) || !field ||
      FAILED(field->get_Type(&type)))
    return std::string();
  switch (type) {
    case vexoFieldTypeString: return std::string();
    case vexoFieldTypeGeometry: return "shapes";
    case vexoFieldTypeBlob: return "binary values";
    case vexoFieldTypeDate: return "dates";
    case vexoFieldTypeGUID: return "global identifiers";
    case vexoFieldTypeOID: return "object identifiers";
    default: return "numbers";
  }
}

// The names of the class's text fields, separated by commas.
std::string TextFields(IFeatureClass* featureClass) {
  // Fields that cannot be read are left out, and a class without readable fields gives "", which
  // FieldRemedy words as having no text field.
  CComPtr<IFields> fields;
  LONG count = 0;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields) return std::string();
  fields->get_FieldCount(&count);
  std::string names;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    CComBSTR name;
    vexoFieldType type = vexoFieldTypeInteger;
    if (SUCCEEDED(fields->get_Field(i, &field)) && field && SUCCEEDED(field->get_Type(&type)) &&
        type == vexoFieldTypeString && SUCCEEDED(field->get_Name(&name)))
      names += (names.empty() ? "" : ", ") + Narrow(name.m_str);
  }
  return names;
}

// The remedy for a symbol-identifier field the class does not have in text, naming the text fields it has.
std::string FieldRemedy(IFeatureClass* featureClass, const std::string& name) {
  // For a class Units with the text fields CODE and NAME the remedy ends in "(the text fields of
  // Units: CODE, NAME)".
  const std::string text = TextFields(featureClass);
  return "name the text field of symbol identifiers with --field" +
         (text.empty() ? " (" + name + " has no text field)" : " (the text fields of " + name + ": " + text + ")");
}

}  // namespace maplayers

std::vector<std::string> ClassesToDraw(const MapRequest& request, const std::string& path, IFeatureWorkspace* workspace,
                                       std::vector<std::string>* refusedNames) {
  // Three sources are tried in order: the layers the request names, the single class of a
  // shapefile path, then every class of the dataset that can be drawn. The refused names are
  // filled only by the last, as only it opens classes on its own account.
  if (!request.layers.empty()) {
    // A table of several kinds of shape is drawn as its kinds' classes.
    std::vector<std::string> names;
    for (const std::string& name : request.layers) {
      const std::vector<std::string> kinds = KindClassesOf(workspace, name);
      // A name without kind classes is kept unchecked; if no such class exists, HostFeatureLayer
      // reports it when the layer is made.
      if (kinds.empty()) names.push_back(name);
      names.insert(names.end(), kinds.begin(), kinds.end());
    }
    return names;
  }
  if (!ClassOfPath(path).empty()) return {ClassOfPath(path)};
  std::vector<std::string> refused;
  std::vector<std::string> names = MapClassNames(workspace, &refused, refusedNames);
  for (const std::string& why : refused)
    std::fprintf(stderr, "quolmap: passed over the class %s\n", quolapp::Printable(why).c_str());
  return names;
}

// Lists the fields the class does not have, in the order asked.
std::vector<std::string> FieldsLacking(IFeatureWorkspace* workspace, const std::string& name,
                                       const std::vector<std::string>& fields) {
  std::vector<std::string> lacking;
  CComPtr<IFeatureClass> featureClass;
  // An empty answer also stands for a class that cannot be opened, so it does not prove that the
  // fields are there.
  if (fields.empty() || FAILED(workspace->OpenFeatureClass(CComBSTR(Wide(name).c_str()), &featureClass)) ||
      !featureClass)
    return lacking;
  for (const std::string& field : fields) {
    // Starting at -1 makes a lookup that fails count as a missing field.
    LONG index = -1;
    featureClass->FindField(CComBSTR(Wide(field).c_str()), &index);
    if (index < 0) lacking.push_back(field);
  }
  return lacking;
}

// Each check rests on the one before: the class opens, it has the identifier field, the field
// holds text, the where clause runs, and it selects something. The host layer is made last, so a
// non-null result is a layer with at least one feature to draw at the time of the count.
CComPtr<IGeoFeatureLayer> HostFeatureLayer(const MapRequest& request, IFeatureWorkspace* workspace,
                                           const std::string& name, quolapp::ErrorReport* report) {
  CComPtr<IFeatureClass> featureClass;
  HRESULT hr = workspace->OpenFeatureClass(CComBSTR(Wide(name).c_str()), &featureClass);
  if (FAILED(hr) || !featureClass) {
    // Asks whether the name exists as any kind of dataset, to tell a class that is there but
    // cannot be opened from a wrong name; only the wrong name gets the advice to choose another
    // with --layer.
    VARIANT_BOOL exists = VARIANT_FALSE;
    if (CComQIPtr<IWorkspace2> plain{workspace}) plain->get_NameExists(vexoDTAny, CComBSTR(Wide(name).c_str()), &exists);
    if (exists == VARIANT_TRUE) return Fail(report, "cannot draw the class " + name, FAILED(hr) ? hr : E_FAIL), nullptr;
    return Fail(report, "the dataset has no feature class " + name, FAILED(hr) ? hr : E_INVALIDARG,
                "name a feature class of the dataset with --layer"),
           nullptr;
  }
  const std::string field = request.field.empty() ? Narrow(kSymbolIdKey) : request.field;
  LONG index = -1;
  featureClass->FindField(CComBSTR(Wide(field).c_str()), &index);
  // The lookup itself succeeded in finding nothing, so this goes through Refuse, which drops error
  // information left by earlier calls.
  if (index < 0)
    return Refuse(report, "the feature class " + name + " has no field " + field, E_INVALIDARG,
                  FieldRemedy(featureClass, name)),
           nullptr;
  // Numbers, dates or shapes cannot be read as symbol identifiers; the remedy lists the fields
  // that could be.
  if (const std::string kind = FieldKind(featureClass, index); !kind.empty())
    return Refuse(report, "the field " + field + " of " + name + " holds " + kind + ", not symbol identifiers",
                  E_INVALIDARG, FieldRemedy(featureClass, name)),
           nullptr;

  HRESULT made = S_OK;
  CComPtr<IQueryFilter> filter = Make<IQueryFilter>(CLSID_QueryFilter, &made);
  if (!filter) return Fail(report, "cannot create a query filter", made), nullptr;
  if (!request.where.empty()) {
    // A clause the host refuses is not run at all.
    hr = filter->put_WhereClause(CComBSTR(Wide(request.where).c_str()));
    if (FAILED(hr)) return Fail(report, "the where clause is refused: " + request.where, hr), nullptr;
  }
  // The count does two jobs: it runs the clause against the data, so that a mistake in it is told
  // here and not while drawing, and it finds a selection that is empty.
  LONG count = 0;
  hr = featureClass->FeatureCount(filter, &count);
  if (FAILED(hr))
    return Fail(report, "the where clause cannot be used on " + name + ": " + request.where, hr,
                "the clause goes to the database as it stands: name fields of the class, in the database's SQL"),
           nullptr;
  // S_FALSE is a success code in COM, so a caller has to go by the null result and not by testing
  // the reported code with FAILED.
  if (count == 0)
    return Refuse(report, "nothing to draw: " + name + " has no feature" +
                            (request.where.empty() ? "" : " where " + request.where),
                S_FALSE),
           nullptr;

  CComPtr<IGeoFeatureLayer> host = Make<IGeoFeatureLayer>(CLSID_FeatureLayer, &made);
  if (!host) return Fail(report, "cannot create a host feature layer", made), nullptr;
  host->putref_FeatureClass(featureClass);
  host->put_Name(CComBSTR(Wide(name).c_str()));
  // The layer gets the same clause that was counted above, so it draws the features that were
  // checked. DefinitionFilter reads it back from here later.
  if (!request.where.empty())
    if (CComQIPtr<IFeatureLayerDefinition> definition{host})
      definition->put_DefinitionExpression(CComBSTR(Wide(request.where).c_str()));
  return host;
}

namespace maplayers {

// Binds the layer of the core library to the host layer, with the request's symbol-identifier field.
bool BindCachedGraphicLayer(const MapRequest& request, ILayer* layer, IGeoFeatureLayer* host, const std::string& name,
                            quolapp::ErrorReport* report) {
  // The layer must be one of the core library's, as the calls below go through its cached-graphic
  // interface. The field names are set before the host layer is bound.
  layer->put_Name(CComBSTR(Wide(name).c_str()));
  CComQIPtr<ICachedGraphicFeatureLayer> cached(layer);
  // The labels are read from their fields whatever the identifier field is called. The field names come
  // first: a tactical-graphic layer keeps, when it is bound, the renderers that can read its class's
  // identifiers through them.
  CComPtr<IFeatureClass> featureClass;
  host->get_FeatureClass(&featureClass);
  // The request's identifier field, or the default name, goes into the set together with the label
  // fields; without a set the layer keeps the names it has.
  if (CComPtr<IPropertySet> names =
          LabelFieldNameSet(featureClass, request.field.empty() ? Narrow(kSymbolIdKey) : request.field, request.where))
    cached->putref_FieldNameSet(names);
  HRESULT hr = cached->putref_FeatureLayer(host);
  if (FAILED(hr)) return Fail(report, "cannot bind the layer to " + name, hr);
  return true;
}

}  // namespace maplayers

// The order matters: the host layer passes its checks, the layer is bound to it, stacking and
// leadering are switched, and then the map takes it. A failure before the map takes the layer
// leaves both the map and the list as they were.
bool AddForceElementLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                          IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report) {
  CComPtr<IGeoFeatureLayer> host = HostFeatureLayer(request, workspace, name, report);
  if (!host) return false;
  HRESULT made = S_OK, hr = S_OK;
  CComPtr<ILayer> layer = Make<ILayer>(CLSID_ForceElementLayer, &made);
  if (!layer) return Fail(report, "cannot create a force-element layer (class ForceElementLayer of quolcore2)", made);
  if (!BindCachedGraphicLayer(request, layer, host, name, report)) return false;
  CComPtr<IForceElementDisplayList> list;
  CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
  // Both switches are set on or off explicitly, so the layer's own defaults do not count. The
  // distances that go with them are set later by SizeLayersAtScale, which knows the size of the
  // symbols.
  if (CComQIPtr<IStackingProperties> stacking{list})
    stacking->put_IsStackingEnabled(request.stack ? VARIANT_TRUE : VARIANT_FALSE);
  if (CComQIPtr<ILeaderingProperties> leadering{list})
    leadering->put_IsLeaderingEnabled(request.leader ? VARIANT_TRUE : VARIANT_FALSE);
  hr = map->AddLayer(layer);
  if (FAILED(hr)) return Fail(report, "cannot add the layer " + name + " to the map", hr);
  // Appended only after the map has accepted the layer, so this function adds nothing to the list
  // that is not on the map.
  added->push_back(layer);
  return true;
}

// Follows the same path as AddForceElementLayer, with the affiliation colours in place of stacking
// and leadering.
bool AddTacticalGraphicLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                             IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report) {
  CComPtr<IGeoFeatureLayer> host = HostFeatureLayer(request, workspace, name, report);
  if (!host) return false;
  HRESULT made = S_OK;
  CComPtr<ILayer> layer = Make<ILayer>(CLSID_TacticalGraphicLayer, &made);
  if (!layer)
    return Fail(report, "cannot create a tactical-graphic layer (class TacticalGraphicLayer of quolcore2)", made);
  if (!BindCachedGraphicLayer(request, layer, host, name, report)) return false;
  // Set before the layer joins the map, so it arrives there with the requested colouring.
  CComQIPtr<ITacticalGraphicLayer>(layer)->put_UseAffiliationColor(request.affiliationColours ? VARIANT_TRUE : VARIANT_FALSE);
  if (HRESULT hr = map->AddLayer(layer); FAILED(hr))
    return Fail(report, "cannot add the layer " + name + " to the map", hr);
  added->push_back(layer);
  return true;
}

// Makes a second tactical-graphic layer over the same host layer, so both draw the same class with
// the same definition clause. The twin is not added to a map here; that is left to the caller.
CComPtr<ILayer> TacticalGraphicLayerIn3D(const MapRequest& request, ILayer* layer) {
  CComQIPtr<ICachedGraphicFeatureLayer> cached(layer);
  CComQIPtr<ITacticalGraphicLayer> tactical(layer);
  CComPtr<IGeoFeatureLayer> host;
  // A layer that is not a bound tactical-graphic layer has no twin, and the answer is null.
  if (!cached || !tactical || FAILED(cached->get_FeatureLayer(&host)) || !host) return {};
  HRESULT made = S_OK;
  CComPtr<ILayer> twin = Make<ILayer>(CLSID_TacticalGraphicLayer, &made);
  CComBSTR name;
  layer->get_Name(&name);
  // This report is dropped: the caller learns of a failed binding only from the null result.
  quolapp::ErrorReport report;
  if (!twin || !maplayers::BindCachedGraphicLayer(request, twin, host, Narrow(name.m_str ? name.m_str : L""), &report))
    return {};
  // The colouring is copied from the original layer and not from the request, so a change made
  // since then carries over; if it cannot be read, the colours are on.
  VARIANT_BOOL colours = VARIANT_TRUE;
  tactical->get_UseAffiliationColor(&colours);
  CComQIPtr<ITacticalGraphicLayer>(twin)->put_UseAffiliationColor(colours);
  if (CComQIPtr<I3DSettings> settings{twin}) settings->put_DisplayOption(quol3DDisplayExtrude);
  return twin;
}

// Classes come out by kind, polygons first, then lines, then points, and in the dataset's order
// within each kind.
std::vector<std::string> MapClassNames(IFeatureWorkspace* workspace, std::vector<std::string>* refused,
                                       std::vector<std::string>* refusedNames) {
  std::vector<std::string> names;
  for (LONG type : {vexoGeometryPolygon, vexoGeometryPolyline, vexoGeometryPoint}) {
    // Every pass opens all the classes and meets the same refusals, so they are collected in one
    // pass only; otherwise each refused class would be listed three times.
    const bool last = type == vexoGeometryPoint;
    for (const std::string& name :
         ClassNamesOf(workspace, type, last ? refused : nullptr, last ? refusedNames : nullptr))
      names.push_back(name);
  }
  return names;
}

namespace maplayers {

// Force elements are coded "S" (warfighting) or "O" (operations other than war); the rest are graphics.
bool IsForceElementIdentifier(const wchar_t* identifier) {
  // Only the first character counts, in either case. An empty identifier is not a force element
  // here, whereas ForceElementClause counts it as one; HoldingOf skips empty values before it
  // asks.
  const wchar_t scheme = static_cast<wchar_t>(std::towupper(identifier[0]));
  return scheme == L'S' || scheme == L'O';
}

// The field's name as a where clause names it: as it stands when it is a plain identifier, else quoted.
std::string FieldInClause(const std::string& field) {
  // Symbol_ID stays as it is, while 2nd Code starts with a digit and holds a space and becomes
  // "2nd Code" in quotes. A quote inside the name is doubled, as SQL requires, so it cannot end
  // the name early.
  const bool plain = !field.empty() && !std::isdigit(static_cast<unsigned char>(field[0])) &&
                     std::all_of(field.begin(), field.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  if (plain) return field;
  std::string quoted = "\"";
  for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace maplayers

// Tells whether a class needs a force-element layer, a tactical-graphic layer or both. The answer
// comes from the shape type first, then from counts, and from a single identifier when counting
// fails.
ClassHolding HoldingOf(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name) {
  ClassHolding holding;
  CComPtr<IFeatureClass> featureClass;
  // With neither flag set the caller sees a class that holds nothing it can draw.
  if (FAILED(workspace->OpenFeatureClass(CComBSTR(Wide(name).c_str()), &featureClass)) || !featureClass)
    return holding;
  LONG type = 0;
  featureClass->get_ShapeType(&type);
  // Classes of lines and polygons are graphics whatever their identifiers say; only points can be
  // either.
  if (!OfPoints(type)) return holding.graphics = true, holding;
  const std::string field = IdentifierField(request);
  LONG index = -1;
  featureClass->FindField(CComBSTR(Wide(field).c_str()), &index);
  // Calling it force elements sends the class on to be drawn, where HostFeatureLayer reports the
  // missing field with a remedy.
  if (index < 0) return holding.forceElements = true, holding;
  // The features the where clause selects tell: a count of each kind, and without one (a clause the data
  // refuses, told when drawn) the first identifier.
  HRESULT made = S_OK;
  CComPtr<IQueryFilter> filter = Make<IQueryFilter>(CLSID_QueryFilter, &made);
  // The return value tells whether the count could be made at all; what was counted goes out
  // through held.
  auto holds = [&](const std::string& kind, bool* held) {
    // The brackets keep the request's clause whole: without them "a OR b" joined to a kind would
    // read as "a OR (b AND kind)" and select features of the wrong kind.
    const std::string clause = request.where.empty() ? kind : "(" + request.where + ") AND (" + kind + ")";
    LONG count = 0;
    if (!filter || FAILED(filter->put_WhereClause(CComBSTR(Wide(clause).c_str()))) ||
        FAILED(featureClass->FeatureCount(filter, &count)))
      return false;
    *held = count > 0;
    return true;
  };
  // Both counts must succeed. If the first fails, the second is not tried.
  if (holds(ForceElementClause(field), &holding.forceElements) && holds(TacticalGraphicClause(field), &holding.graphics))
    return holding;
  SetErrorInfo(0, nullptr);
  // The first count may already have set its flag before the second failed, so the answer starts
  // afresh.
  holding = ClassHolding{};
  CComPtr<IFeatureCursor> cursor;
  // The search has no filter, because the request's clause may be the very thing that was refused.
  // The pointer is released before each turn so that NextFeature fills an empty one.
  if (SUCCEEDED(featureClass->Search(nullptr, VARIANT_FALSE, &cursor)) && cursor)
    for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
      CComVariant value;
      feature->get_Value(index, &value);
      // Null and empty identifiers tell nothing about the kind, so the search goes on to the next
      // feature.
      if (value.vt != VT_BSTR || SysStringLen(value.bstrVal) == 0) continue;
      (IsForceElementIdentifier(value.bstrVal) ? holding.forceElements : holding.graphics) = true;
      // One identifier settles it, so this path sets a single flag even for a class that mixes
      // both kinds.
      return holding;
    }
  // No feature has an identifier; ForceElementClause counts such features as force elements too.
  holding.forceElements = true;
  return holding;
}

// Gives the default name when the request names no field, the same choice that HostFeatureLayer
// makes.
std::string IdentifierField(const MapRequest& request) {
  return request.field.empty() ? Narrow(kSymbolIdKey) : request.field;
}

// Null and empty identifiers are included so that features without one are still drawn by one of
// the two layers. Both cases of each letter are spelled out because databases differ on whether
// LIKE minds case.
std::string ForceElementClause(const std::string& field) {
  const std::string f = FieldInClause(field);
  return f + " IS NULL OR " + f + " = '' OR " + f + " LIKE 'S%' OR " + f + " LIKE 's%' OR " + f + " LIKE 'O%' OR " + f + " LIKE 'o%'";
}

// As the exact opposite of the other clause it puts each feature in one kind only. A null
// identifier makes IS NULL true, so the whole OR is true and NOT gives false; without that test
// the result would be unknown and the feature would fall out of both.
std::string TacticalGraphicClause(const std::string& field) { return "NOT (" + ForceElementClause(field) + ")"; }

// The bracketed form made here is the one that WhereOfKindWhere takes apart, so the two must
// change together.
std::string KindWhere(const std::string& where, const std::string& kind) {
  return where.empty() ? kind : "(" + where + ") AND (" + kind + ")";
}

// Gets back the request's own clause from one that KindWhere joined. The field must be the one the
// clause was made with, or the comparison fails and the clause comes back whole.
std::string WhereOfKindWhere(const std::string& layerWhere, const std::string& field) {
  for (const std::string& kind : {ForceElementClause(field), TacticalGraphicClause(field)}) {
    // The kind alone means that the request had no clause.
    if (layerWhere == kind) return std::string();
    const std::string tail = ") AND (" + kind + ")";
    // The length test asks for at least one character between the opening bracket and the tail.
    // For "(A > 1) AND (kind)" the bracket and the tail are cut off and the five characters "A >
    // 1" remain.
    if (layerWhere.size() > tail.size() + 1 && layerWhere.front() == '(' && layerWhere.ends_with(tail))
      return layerWhere.substr(1, layerWhere.size() - tail.size() - 1);
  }
  return layerWhere;
}

namespace maplayers {

// The set's proximity rules replaced by one of the distance.
void ReplaceProximityRule(ISet* rules, double distance) {
  // The old rules are gathered first and removed after the walk, as taking members out while Next
  // is stepping through the set would disturb it. Rules of other classes stay.
  std::vector<CComPtr<IUnknown>> own;
  rules->Reset();
  for (CComPtr<IUnknown> rule; rules->Next(&rule) == S_OK; rule.Release()) {
    CLSID clsid = CLSID_NULL;
    if (CComQIPtr<IPersist> persist{rule}; persist && SUCCEEDED(persist->GetClassID(&clsid)) &&
                                           clsid == CLSID_QuolmapProximityRule)
      own.push_back(rule);
  }
  for (const CComPtr<IUnknown>& rule : own) rules->Remove(rule);
  rules->Add(ProximityRule::Make(distance));
}

}  // namespace maplayers

// Works out how many map units a pixel covers and passes this on to SizeLayersAtScale, with
// drawnPerMapUnit as a factor for views drawn in another unit. The map needs its extent and pixel
// size before this call.
void SizeForceElementLayers(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                            double drawnPerMapUnit) {
  CComPtr<IEnvelope> extent;
  LONG width = 0, height = 0;
  double dpi = 96;
  map->get_Extent(&extent);
  map->get_PixelWidth(&width);
  map->get_PixelHeight(&height);
  map->get_Resolution(&dpi);
  // Without an extent or pixels there is no scale to divide by, and the layers keep the sizes they
  // have.
  if (!extent || width <= 0 || height <= 0) return;
  // An extent of 2000 by 1000 in 1000 by 800 pixels gives the ratios 2 and 1.25; the larger one, 2
  // map units per pixel, is the scale at which all of it fits.
  double mapWidth = 0, mapHeight = 0;
  extent->get_Width(&mapWidth);
  extent->get_Height(&mapHeight);
  // The map fits its extent into the pixels: the larger of the two ratios is map units per pixel.
  SizeLayersAtScale(request, std::max(mapWidth / width, mapHeight / height) * drawnPerMapUnit, dpi, layers);
}

// May be called again whenever the scale changes: sizes are overwritten and the proximity rules
// replaced, so nothing adds up from view to view.
void SizeLayersAtScale(const MapRequest& request, double unitsPerPixel, double dpi,
                       const std::vector<CComPtr<ILayer>>& layers) {
  // From points to pixels to map units: 36 points at 96 dots per inch are 48 pixels, and at 2
  // units per pixel the symbols are 96 units in size.
  const double size = request.points / kPointsPerInch * dpi * unitsPerPixel;
  // Written as a negation so that a size that is not a number is turned away along with zero and
  // negative ones.
  if (!(size > 0) || !std::isfinite(size)) return;
  for (const CComPtr<ILayer>& layer : layers) {
    // Tested first, because these layers take a graphic size and a text size and have no stacking
    // or leader rules.
    if (CComQIPtr<ITacticalGraphicLayer> tactical{layer}) {
      CComQIPtr<ICachedGraphicLayer2>(layer)->put_Size(size * kTacticalSizeShare);
      tactical->put_TextSize(size * kTacticalTextShare);
      continue;
    }
    CComQIPtr<IForceElementLayer> force(layer);
    if (!force) continue;
    force->put_Size(size);
    // The system database ships no grouping rules: the program brings its own for --stack and --leader, one
    // of each for the size of this view (a rule made for an earlier view leaves).
    CComPtr<IForceElementDisplayList> list;
    force->get_DisplayList(&list);
    CComPtr<ISet> rules;
    if (CComQIPtr<IStackingProperties> stacking{list}; request.stack && stacking &&
                                                        SUCCEEDED(stacking->get_StackRuleSet(&rules)) && rules)
      ReplaceProximityRule(rules, size * kStackWithin);
    // The pointer may still hold the stacking rules; it must be empty before the next call writes
    // the leader rules into it.
    rules.Release();
    if (CComQIPtr<ILeaderingProperties> leadering{list}; request.leader && leadering &&
                                                           SUCCEEDED(leadering->get_LeaderRuleSet(&rules)) && rules)
      ReplaceProximityRule(rules, size * kLeaderWithin);
  }
}

namespace {

// The filter by which the host selects a layer's features whose shapes hold the map's point, in the layer
// data's coordinates; without one the host would select every feature.
CComPtr<ISpatialFilter> FeaturesHolding(double x, double y, ISpatialReference* mapReference, ILayer* layer) {
  // x and y are copies, so projecting them into the data's system leaves the caller's point
  // unchanged. A null result makes SelectAt pass over the layer.
  CComPtr<ISpatialFilter> filter;
  HRESULT made = S_OK;
  CComPtr<IPoint> point = Make<IPoint>(CLSID_Point, &made);
  const CComPtr<ISpatialReference> data = DataReference(layer);
  if (!point || !ProjectPoint(&x, &y, mapReference, data) || !std::isfinite(x) || !std::isfinite(y) ||
      FAILED(platform::CreateAndRun(CLSID_SpatialFilter, IID_ISpatialFilter, reinterpret_cast<void**>(&filter))))
    return nullptr;
  point->PutCoords(x, y);
  // The point carries the data's system, when there is one, so the host knows which coordinates it
  // is comparing.
  if (data) CComQIPtr<IGeometry>(point)->putref_SpatialReference(data);
  filter->putref_Geometry(CComQIPtr<IGeometry>(point));
  filter->put_SpatialRel(vexoSpatialRelIntersects);
  return filter;
}

}  // namespace

// Selects in every layer at one point of the map and describes each feature found. The filter
// narrows the features in the data's coordinates, while the point itself stays in the map's
// coordinates for the layer's own choice among its graphics.
std::vector<std::string> SelectAt(double x, double y, ISpatialReference* mapReference,
                                  const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<std::string> selected;
  HRESULT made = S_OK;
  CComPtr<IPoint> point = Make<IPoint>(CLSID_Point, &made);
  if (!point) return selected;
  point->PutCoords(x, y);
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<ICachedGraphicSelection> selection{layer};
    const CComPtr<ISpatialFilter> holding = FeaturesHolding(x, y, mapReference, layer);
    if (!selection || !holding ||
        FAILED(selection->SelectGraphics(holding, CComQIPtr<IGeometry>(point), vexoSelectionResultNew, VARIANT_FALSE)))
      continue;
    LONG count = 0;
    selection->get_SelectionCount(&count);
    CComBSTR layerName;
    layer->get_Name(&layerName);
    // The fields the layer reads the identifier and the unique designation from.
    CComPtr<IPropertySet> names;
    if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FieldNameSet(&names);
    // Gives "" when the layer has no field-name set or the key holds no text; the reader is then
    // made with an empty field name.
    auto fieldOf = [&](const wchar_t* key) {
      CComVariant value;
      if (names && SUCCEEDED(names->GetProperty(CComBSTR(key), &value)) && value.vt == VT_BSTR)
        return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
      return std::wstring();
    };
    FieldTextReader identifiers(fieldOf(kSymbolIdKey)), designations(fieldOf(L"Name"));
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ICachedGraphic> graphic;
      CComPtr<IFeature> feature;
      CComQIPtr<IFeatureGraphic> bound;
      // The assignment inside the test asks the graphic for its feature interface. An entry that
      // fails at any step is passed over, so the result can be shorter than the selection count.
      if (FAILED(selection->Selected(i, &graphic)) || !(bound = graphic) || FAILED(bound->get_Feature(&feature)) ||
          !feature)
        continue;
      const std::wstring identifier = identifiers.Read(feature);
      selected.push_back(platform::NarrowUtf8(std::wstring(layerName.View())) + ": " +
                         FeatureExample(ObjectIdOf(feature), &identifier,
                                        platform::NarrowUtf8(designations.Read(feature))));
    }
  }
  return selected;
}

namespace {

// The coordinate system of the first layer's data that has one.
CComPtr<ISpatialReference> DataReference(const std::vector<CComPtr<ILayer>>& layers) {
  // Layers without a system are skipped, so the answer is null only if none of them has one. A box
  // given for the map is read in this system.
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IGeoDataset> dataset = DatasetOf(layer);
    CComPtr<ISpatialReference> reference;
    if (dataset && SUCCEEDED(dataset->get_SpatialReference(&reference)) && reference) return reference;
  }
  return {};
}

// "NAME (EPSG:N)", the name alone without a code; "" for none.
std::string Named(ISpatialReference* reference) {
  if (!reference) return std::string();
  CComBSTR name;
  LONG code = 0;
  reference->get_Name(&name);
  reference->get_FactoryCode(&code);
  std::string text = platform::NarrowUtf8(std::wstring(name.View()));
  // A name and a code give "WGS 84 (EPSG:4326)", a code alone gives "EPSG:4326", and a code of
  // zero or less adds nothing.
  if (code > 0) text += (text.empty() ? "EPSG:" : " (EPSG:") + std::to_string(code) + (text.empty() ? "" : ")");
  return text;
}

// Three significant digits are enough for a message: 0.012345 reads 0.0123, and 1234567 reads
// 1.23e+06.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

}  // namespace

// The result completes a sentence about the box, and "" means that no problem was found.
std::string ExtentProblem(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers) {
  const bool geographic = IsGeographic(DataReference(layers));
  // Takes the numbers in pairs, the first corner at 0 and 1 and the opposite one at 2 and 3; a
  // short list is checked as far as it has whole pairs.
  for (size_t i = 0; i + 1 < extent.size() && i < 4; i += 2)
    if (!HasPlace(extent[i], extent[i + 1], geographic))
      return geographic ? "lies outside the longitudes -180 to 180 and latitudes -90 to 90 of the data"
                        : "lies outside the data's coordinate system";
  return std::string();
}

// Gathers the names first, so that several layers share one warning. The result tells whether it
// was given.
bool TellLayersWithoutSystem(const std::vector<CComPtr<ILayer>>& layers) {
  std::string names;
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IGeoDataset> dataset = DatasetOf(layer);
    CComPtr<ISpatialReference> reference;
    // A layer without a dataset is passed over, as nothing can be said about its coordinates.
    if (!dataset || (SUCCEEDED(dataset->get_SpatialReference(&reference)) && reference)) continue;
    CComBSTR name;
    layer->get_Name(&name);
    names += (names.empty() ? "" : ", ") + platform::NarrowUtf8(std::wstring(name.View()));
  }
  if (names.empty()) return false;
  std::fprintf(stderr,
               "quolmap: warning: %s: no coordinate system that can be read (the data records none, or one that is "
               "unknown): the features are drawn at their coordinates as they stand, placed nowhere on the earth\n"
               "  to do: give the data its coordinate system (ogr2ogr -a_srs EPSG:4326 for longitudes and latitudes)\n",
               names.c_str());
  return true;
}

// Lists each read-only workspace once, in the order of the layers, even when several layers draw
// from it.
std::vector<std::string> ReadOnlyData(const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<std::string> paths;
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IDataset> dataset(DatasetOf(layer));
    CComPtr<IWorkspace> workspace;
    VARIANT_BOOL writable = VARIANT_TRUE;
    CComBSTR path;
    // A workspace that cannot say whether it is writable is left out, so only those known to be
    // read-only are listed.
    if (!dataset || FAILED(dataset->get_Workspace(&workspace)) || !workspace ||
        FAILED(workspace->get_IsWritable(&writable)) || writable == VARIANT_TRUE)
      continue;
    workspace->get_PathName(&path);
    const std::string named = platform::NarrowUtf8(std::wstring(path.View()));
    if (std::find(paths.begin(), paths.end(), named) == paths.end()) paths.push_back(named);
  }
  return paths;
}

// Catches a box typed in degrees for data in metres, which would show an almost empty speck of the
// map. The result completes a sentence about the box; "" means nothing looks mixed up.
std::string ExtentMixUp(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers, long width) {
  std::vector<double> data;
  if (extent.size() < 4 || !LayersExtent(layers, &data)) return std::string();
  // For data 1000000 units across drawn 1000 pixels wide, a pixel covers 1000 units. A width of
  // zero is taken as 1 to avoid dividing by it.
  const double pixel = std::max(data[2] - data[0], data[3] - data[1]) / std::max(width, 1L);
  const double side = std::max(extent[2] - extent[0], extent[3] - extent[1]);
  // Data without any width and comparisons with something that is not a number both end here
  // without a message.
  if (!(pixel > 0) || !(side < pixel * kMixUpShare)) return std::string();
  const CComPtr<ISpatialReference> reference = DataReference(layers);
  const std::string system = Named(reference);
  std::string text = "is " + Number(side) + " across, far smaller than a pixel of the whole data drawn " +
                     std::to_string(width) + " pixels wide (" + Number(pixel) + "): ";
  const bool lookLikeDegrees = std::fabs(extent[0]) <= 180 && std::fabs(extent[2]) <= 180 &&
                               std::fabs(extent[1]) <= 90 && std::fabs(extent[3]) <= 90;
  // The firm wording needs a known system that is not geographic and numbers within the ranges of
  // degrees: a box 10,50,15,53 on projected data qualifies. Otherwise the text ends in a question.
  if (reference && !IsGeographic(reference) && lookLikeDegrees)
    return text + "its numbers look like longitude and latitude, but the data's coordinates are those of " +
           (system.empty() ? std::string("a projected system") : system) + "; give the box in them";
  return text + "are its numbers in the data's coordinates" + (system.empty() ? "" : ", those of " + system) + "?";
}

// Takes layers of both sorts: one of the core library gives the host layer it is bound to, a host
// layer gives itself, and any other gives null.
CComPtr<IGeoFeatureLayer> HostLayerOf(ILayer* layer) {
  CComPtr<IGeoFeatureLayer> host;
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FeatureLayer(&host);
  else host = CComQIPtr<IGeoFeatureLayer>(layer);
  return host;
}

// What the layer itself records comes first, then the field passed in, then the default name. A
// recorded value that is empty or not text counts as none.
std::wstring IdentifierFieldOf(ILayer* layer, const std::string& field) {
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) {
    CComPtr<IPropertySet> names;
    CComVariant value;
    if (SUCCEEDED(cached->get_FieldNameSet(&names)) && names &&
        SUCCEEDED(names->GetProperty(CComBSTR(kSymbolIdKey), &value)) && value.vt == VT_BSTR &&
        SysStringLen(value.bstrVal) > 0)
      return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
  }
  return field.empty() ? std::wstring(kSymbolIdKey) : platform::WidenUtf8(field);
}

// Null when the layer has no host layer or no class, which callers must test.
CComPtr<IFeatureClass> FeatureClassOf(ILayer* layer) {
  CComPtr<IFeatureClass> featureClass;
  if (CComPtr<IGeoFeatureLayer> host = HostLayerOf(layer)) host->get_FeatureClass(&featureClass);
  return featureClass;
}

// Null means that no filter could be made, most often because the layer has no clause, and callers
// take it as every feature of the class.
CComPtr<IQueryFilter> DefinitionFilter(ILayer* layer) {
  CComPtr<IQueryFilter> filter;
  CComBSTR where;
  CComQIPtr<IFeatureLayerDefinition> definition(HostLayerOf(layer));
  if (definition && SUCCEEDED(definition->get_DefinitionExpression(&where)) && where.Length() > 0 &&
      SUCCEEDED(platform::CreateAndRun(CLSID_QueryFilter, IID_IQueryFilter, reinterpret_cast<void**>(&filter))))
    filter->put_WhereClause(where);
  return filter;
}

// The message needs proof from every layer: one feature found, or one layer that cannot be
// checked, ends the search with "".
std::string ExtentWithoutFeatures(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers) {
  if (extent.size() < 4) return std::string();
  const CComPtr<ISpatialReference> given = DataReference(layers);
  for (const CComPtr<ILayer>& layer : layers) {
    Box own{};
    CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
    CComPtr<ISpatialFilter> filter;
    CComPtr<IEnvelope> box;
    // The box is given in the system of the first layer that has one, so it is projected into each
    // layer's own before the class is asked.
    if (!featureClass || !ProjectBox({extent[0], extent[1], extent[2], extent[3]}, given, DataReference(layer), &own) ||
        FAILED(platform::CreateAndRun(CLSID_SpatialFilter, IID_ISpatialFilter, reinterpret_cast<void**>(&filter))) ||
        FAILED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&box))))
      return std::string();
    box->PutCoords(own[0], own[1], own[2], own[3]);
    if (CComPtr<ISpatialReference> reference = DataReference(layer)) CComQIPtr<IGeometry>(box)->putref_SpatialReference(reference);
    filter->putref_Geometry(CComQIPtr<IGeometry>(box));
    filter->put_SpatialRel(vexoSpatialRelIntersects);
    // Features that the layer's own clause hides must not count, since they would not be drawn in
    // the box either.
    if (CComPtr<IQueryFilter> definition = DefinitionFilter(layer)) {
      CComBSTR where;
      definition->get_WhereClause(&where);
      filter->put_WhereClause(where);
    }
    LONG count = 0;
    if (FAILED(featureClass->FeatureCount(CComQIPtr<IQueryFilter>(filter), &count)) || count > 0) return std::string();
  }
  std::string text = "holds none of the features, and the map is blank";
  // The box as --extent takes it: every number as it reads back.
  if (std::vector<double> data; LayersExtent(layers, &data)) {
    text += ": the data lies within ";
    for (size_t i = 0; i < 4; ++i) {
      char number[32];
      // to_chars writes the shortest digits that read back as the same number, so 0.1 stays 0.1,
      // and 32 characters are enough for them. It writes no terminating zero, hence the string is
      // cut at the returned end.
      const std::to_chars_result written = std::to_chars(number, number + sizeof number, data[i]);
      text += (i ? "," : "") + std::string(number, written.ptr);
    }
  }
  return text;
}

// Gives the box of all the layers' features with a margin, in the first data system found or in
// WGS 84 degrees when asked. On a false result the caller's extent is left as it was.
bool LayersExtent(const std::vector<CComPtr<ILayer>>& layers, std::vector<double>* extent, bool inDegrees) {
  CComPtr<ISpatialReference> target = DataReference(layers);
  if (inDegrees) {
    CComPtr<ISpatialReferenceFactory> factory;
    CComPtr<IGeographicCoordinateSystem> wgs84;
    if (SUCCEEDED(platform::CreateAndRun(CLSID_SpatialReferenceEnvironment, IID_ISpatialReferenceFactory,
                                         reinterpret_cast<void**>(&factory))))
      factory->CreateGeographicCoordinateSystem(kWgs84, &wgs84);
    target = CComQIPtr<ISpatialReference>(wgs84);
  }
  Box box{};
  if (!PlacedFeaturesBox(layers, target, &box, inDegrees)) return false;
  // A box 20 wide gets a margin of 1 on each side. A single point has no width, so 1e-6 stands in
  // for it and the result still has an area, 5e-8 to each side of the point.
  const double marginX = std::max(box[2] - box[0], 1e-6) * kExtentMargin;
  const double marginY = std::max(box[3] - box[1], 1e-6) * kExtentMargin;
  *extent = {box[0] - marginX, box[1] - marginY, box[2] + marginX, box[3] + marginY};
  return true;
}

}  // namespace quolmap
