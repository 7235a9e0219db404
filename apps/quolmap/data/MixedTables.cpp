#include "apps/quolmap/data/MixedTables.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cwctype>
#include <iterator>
#include <optional>
#include <set>

#include "apps/quolmap/data/DataFiles.h"
#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/data/HostCalls.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/KindClassNames.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryEnums.h"
#include "platform/Automation.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace quolmap {
namespace mixedtables {

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

bool Listed(IFeatureWorkspace* workspace, vexoDatasetType type, const std::wstring& name) {
  VARIANT_BOOL exists = VARIANT_FALSE;
  CComQIPtr<IWorkspace2> plain(workspace);
  return plain && SUCCEEDED(plain->get_NameExists(type, CComBSTR(name.c_str()), &exists)) && exists == VARIANT_TRUE;
}

// The table whose kind the feature class is named after, as the host names a kind's class ("TABLE (points)",
// in any case); "" for another name.
std::wstring TableNamed(const std::wstring& featureClass) {
  std::wstring table;
  LONG kind = 0;
  return hostgeodatabase::SplitKindClassName(featureClass, &table, &kind) ? table : std::wstring();
}

// Whether the feature class is named as one of the kinds of the table.
bool IsKindOf(const std::wstring& featureClass, const std::wstring& table) {
  const std::wstring named = TableNamed(featureClass);
  return !named.empty() && Lower(named) == Lower(table);
}

// The object ids the filter selects of a table or feature class, ascending.
template <class Source, class Cursor, class Row>
std::vector<LONG> ObjectIds(Source* source, IQueryFilter* filter, HRESULT (Cursor::*next)(Row**), bool* read) {
  std::vector<LONG> oids;
  CComPtr<Cursor> cursor;
  *read = SUCCEEDED(source->Search(filter, VARIANT_TRUE, &cursor)) && cursor;
  if (!*read) return oids;
  for (CComPtr<Row> row; ((*cursor).*next)(&row) == S_OK && row; row.Release()) {
    LONG oid = -1;
    if (SUCCEEDED(row->get_OID(&oid))) oids.push_back(oid);
  }
  std::sort(oids.begin(), oids.end());
  return oids;
}

// The text as one word of a shell's command line: as it stands when it holds only letters, digits and
// "_-./,:+", else in single quotes.
std::string Quoted(const std::string& text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string("_-./,:+").find(c) != std::string::npos;
  });
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Why a row of the table of the dataset at `path` that no class holds is left out, by its shape: without one it
// has nothing to draw (no remedy but giving it one); of a collection, the translation that makes features of its
// parts where the data is a file GDAL reads.
std::string NoKindReason(LONG rowShapeType, const std::string& path, const std::string& table) {
  if (rowShapeType == vexoGeometryNull) return "no shape";
  if (rowShapeType != vexoGeometryBag) return "its shape is none of a point, line or area";
  const std::string command = ExplodeCommand(path, table);
  return "its shape is a collection of shapes" +
         (command.empty() ? std::string() : "; " + command + " makes a feature of each shape of a collection");
}

// The rows of the table (of the where clause, when the table takes it) that none of the classes holds, as the
// census of a layer that draws none of them, each told why by its shape (NoKindReason of the dataset at
// `path`). None when every row is held.
std::optional<LayerCensus> RowsInNoClass(IFeatureWorkspace* workspace, const std::string& path, const std::string& table,
                                         const std::vector<std::string>& classes, const std::string& where,
                                         const std::string& field, const std::string& shapeless = "") {
  CComPtr<ITable> rows;
  if (FAILED(workspace->OpenTable(CComBSTR(hostcalls::Wide(table).c_str()), &rows)) || !rows) return std::nullopt;
  // The where clause goes with the table when the table takes it, as with its classes.
  bool read = false;
  std::string clause = where;
  std::vector<LONG> all = ObjectIds(rows.p, WhereFilter(clause), &ICursor::NextRow, &read);
  if (!read) {
    clause.clear();
    all = ObjectIds(rows.p, nullptr, &ICursor::NextRow, &read);
  }
  for (const std::string& name : classes) {
    CComPtr<IFeatureClass> featureClass;
    if (FAILED(workspace->OpenFeatureClass(CComBSTR(hostcalls::Wide(name).c_str()), &featureClass)) || !featureClass)
      continue;
    const std::vector<LONG> held = ObjectIds(featureClass.p, WhereFilter(clause), &IFeatureCursor::NextFeature, &read);
    std::vector<LONG> rest;
    std::set_difference(all.begin(), all.end(), held.begin(), held.end(), std::back_inserter(rest));
    all.swap(rest);
  }
  SetErrorInfo(0, nullptr);
  if (all.empty()) return std::nullopt;
  LayerCensus census;
  census.layer = table;
  LONG total = 0;
  rows->RowCount(WhereFilter(clause), &total);
  census.features = total;
  LONG index = -1;
  rows->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index);
  CComQIPtr<ITableShapes> shapes(rows);
  for (LONG oid : all) {
    LONG shapeType = vexoGeometryAny;
    if (shapes && FAILED(shapes->get_RowShapeType(oid, &shapeType))) shapeType = vexoGeometryAny;
    const std::string why = shapeless.empty() ? NoKindReason(shapeType, path, table) : shapeless;
    // Only a reason's first rows are read, as its examples.
    const auto reason = std::find_if(census.reasons.begin(), census.reasons.end(),
                                     [&](const CensusReason& known) { return known.why == why; });
    std::wstring value;
    if (CComPtr<IRow> row; index >= 0 && (reason == census.reasons.end() || reason->examples.size() < LayerCensus::kExamples) &&
                           SUCCEEDED(rows->GetRow(oid, &row)) && row) {
      CComVariant held;
      row->get_Value(index, &held);
      if (held.vt == VT_BSTR && held.bstrVal) value.assign(held.bstrVal, SysStringLen(held.bstrVal));
    }
    census.Note(why, false, FeatureExample(oid, value.empty() ? nullptr : &value, ""));
  }
  SetErrorInfo(0, nullptr);
  return census;
}

}  // namespace mixedtables

using namespace mixedtables;

std::string ExplodeCommand(const std::string& path, const std::string& table) {
  if (LowerExtension(path) == ".kvx") return std::string();
  const std::string parts = std::filesystem::path(path).stem().string() + "-parts.gpkg";
  return "ogr2ogr -explodecollections -unsetFid -f GPKG -nln " + Quoted(table) + " " + Quoted(parts) + " " +
         Quoted(path) + " " + Quoted(table);
}

std::vector<std::string> KindClassesOf(IFeatureWorkspace* workspace, const std::string& table) {
  std::vector<std::string> kinds;
  const std::wstring name = hostcalls::Wide(table);
  if (Listed(workspace, vexoDTFeatureClass, name) || !Listed(workspace, vexoDTTable, name)) return kinds;
  for (const std::wstring& featureClass : DatasetNamesOf(workspace, vexoDTFeatureClass))
    if (IsKindOf(featureClass, name)) kinds.push_back(platform::NarrowUtf8(featureClass));
  return kinds;
}

std::string TableOfKind(IFeatureWorkspace* workspace, const std::string& featureClass) {
  const std::wstring table = TableNamed(hostcalls::Wide(featureClass));
  return !table.empty() && Listed(workspace, vexoDTTable, table) && !Listed(workspace, vexoDTFeatureClass, table)
             ? platform::NarrowUtf8(table)
             : std::string();
}

bool TableOfLayer(ILayer* layer, LayerTable* found) {
  CComQIPtr<IDataset> dataset(FeatureClassOf(layer));
  CComPtr<IWorkspace> workspace;
  CComBSTR path, name;
  if (!dataset || FAILED(dataset->get_Workspace(&workspace)) || !workspace || FAILED(workspace->get_PathName(&path)) ||
      FAILED(dataset->get_Name(&name)))
    return false;
  found->data = platform::NarrowUtf8(std::wstring(path.View()));
  found->workspace = CComQIPtr<IFeatureWorkspace>(workspace);
  found->featureClass = platform::NarrowUtf8(std::wstring(name.View()));
  found->table = TableOfKind(found->workspace, found->featureClass);
  return true;
}

void CountRowsInNoClass(IFeatureWorkspace* workspace, const std::string& path, const std::vector<std::string>& classes,
                        const std::vector<std::string>& refused, const std::string& where, const std::string& field,
                        std::vector<LayerCensus>* leftOut) {
  std::vector<std::string> tables;
  for (const std::string& name : classes)
    if (const std::string table = TableOfKind(workspace, name);
        !table.empty() && std::find(tables.begin(), tables.end(), table) == tables.end())
      tables.push_back(table);
  auto count = [&](const std::string& table, const std::vector<std::string>& kinds) {
    if (std::optional<LayerCensus> rows = RowsInNoClass(workspace, path, table, kinds, kinds.empty() ? "" : where, field))
      leftOut->push_back(*rows);
  };
  for (const std::string& table : tables) count(table, KindClassesOf(workspace, table));
  for (const std::string& name : refused) {
    // A class the data lists without a table to read (dropped by another tool) loses all its features.
    if (CComPtr<ITable> rows; FAILED(workspace->OpenTable(CComBSTR(hostcalls::Wide(name).c_str()), &rows)) || !rows) {
      SetErrorInfo(0, nullptr);
      LayerCensus lost;
      lost.layer = name;
      lost.reasons.push_back({"its table cannot be read (see above)", false, 0, {}});
      leftOut->push_back(lost);
      continue;
    }
    count(name, {});
  }
  // A folder of shapefiles is read for its shapes: of a member of units whose .shp is lost, its .dbf is left as
  // a table of their rows, drawn by nothing (a table without symbol identifiers is one of its own).
  std::error_code error;
  if (!std::filesystem::is_directory(path, error) || IsFileGeodatabaseFolder(path)) return;
  for (const std::wstring& listed : DatasetNamesOf(workspace, vexoDTTable)) {
    const std::string table = hostcalls::Narrow(listed.c_str());
    CComPtr<ITable> rows;
    LONG index = -1;
    if (FAILED(workspace->OpenTable(CComBSTR(listed.c_str()), &rows)) || !rows ||
        FAILED(rows->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index)) || index < 0)
      continue;
    if (std::optional<LayerCensus> lost =
            RowsInNoClass(workspace, path, table, {}, "", field,
                          "its shapes are lost, " + table + ".dbf left alone (" + table + ".shp and " + table +
                              ".shx are missing: copy them again from where they came from)"))
      leftOut->push_back(*lost);
  }
  SetErrorInfo(0, nullptr);
}

void CountRowsInNoClassOfLayers(const std::vector<CComPtr<ILayer>>& layers,
                                const std::function<std::string(ILayer*)>& requestWhere,
                                std::vector<LayerCensus>* leftOut) {
  std::set<std::pair<std::string, std::string>> counted;  // the data's path and the table
  for (const CComPtr<ILayer>& layer : layers) {
    LayerTable source;
    if (!TableOfLayer(layer, &source) || source.table.empty() || !counted.insert({source.data, source.table}).second)
      continue;
    const std::string field = platform::NarrowUtf8(IdentifierFieldOf(layer, ""));
    if (std::optional<LayerCensus> rows =
            RowsInNoClass(source.workspace, source.data, source.table, KindClassesOf(source.workspace, source.table),
                          requestWhere(layer), field))
      leftOut->push_back(*rows);
  }
}

}  // namespace quolmap
