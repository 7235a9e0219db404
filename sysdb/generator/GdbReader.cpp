#include "sysdb/generator/GdbReader.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "sysdb/generator/DatasetCloser.h"
#include "sysdb/generator/DatabaseStore.h"

namespace sysdb {

namespace {

std::vector<Vertex> Points(const OGRSimpleCurve& curve) {
  std::vector<Vertex> out;
  for (int i = 0; i < curve.getNumPoints(); ++i) out.push_back({curve.getX(i), curve.getY(i), curve.getZ(i)});
  return out;
}

void AddParts(const OGRGeometry* geometry, Shape& shape) {
  std::unique_ptr<OGRGeometry> linear;
  if (geometry->hasCurveGeometry()) {
    linear.reset(geometry->getLinearGeometry());
    geometry = linear.get();
  }
  switch (wkbFlatten(geometry->getGeometryType())) {
    case wkbPolygon: {
      const auto* polygon = geometry->toPolygon();
      for (const OGRLinearRing* ring : *polygon) shape.parts.push_back(Points(*ring));
      break;
    }
    case wkbLineString: shape.parts.push_back(Points(*geometry->toLineString())); break;
    case wkbMultiPolygon:
    case wkbMultiLineString:
    case wkbGeometryCollection:
      for (const OGRGeometry* part : *geometry->toGeometryCollection()) AddParts(part, shape);
      break;
    default: throw std::runtime_error(std::string("unexpected geometry ") + geometry->getGeometryName());
  }
}

// The values of the first row of a result set (of every row when `allRows`), "" when there is none.
std::string FirstValue(GDALDataset& ds, OGRLayer* result, bool allRows = false) {
  std::string value;
  if (!result) return value;
  for (auto& row : *result) {
    for (int i = 0; i < row->GetFieldCount(); ++i) value += std::string(row->GetFieldAsString(i)) + " ";
    if (!allRows) break;
  }
  ds.ReleaseResultSet(result);
  return value;
}

// Whether the driver answers a lookup of one value of the field from an index.
bool AnsweredFromIndex(GDALDataset& ds, DatabaseStore store, OGRLayer* layer, const FieldDef& field) {
  const std::string value = field.type == FieldType::Text ? "'X'" : "0";
  if (store == DatabaseStore::FileGeodatabase) {
    const std::string where = field.name + " = " + value;
    layer->SetAttributeFilter(where.c_str());
    const std::string use = FirstValue(ds, ds.ExecuteSQL((std::string("GetLayerAttrIndexUse ") + layer->GetName()).c_str(), nullptr, nullptr));
    layer->SetAttributeFilter(nullptr);
    return std::atoi(use.c_str()) >= 1;
  }
  const std::string lookup = "SELECT * FROM \"" + std::string(layer->GetName()) + "\" WHERE \"" + field.name + "\" = " + value;
  if (store == DatabaseStore::Server) {
    // With sequential scans off, the planner scans an index whenever one answers the lookup. Rows are read
    // with them on: an index scan would hand them out in the index's order.
    ds.ExecuteSQL("SET enable_seqscan = off", nullptr, nullptr);
    const std::string plan = FirstValue(ds, ds.ExecuteSQL(("EXPLAIN " + lookup).c_str(), nullptr, nullptr), true);
    ds.ExecuteSQL("RESET enable_seqscan", nullptr, nullptr);
    return plan.find("Index") != std::string::npos;
  }
  return FirstValue(ds, ds.ExecuteSQL(("EXPLAIN QUERY PLAN " + lookup).c_str(), nullptr, "SQLITE")).find("INDEX") != std::string::npos;
}

}  // namespace

Database GdbReader::Read(const std::string& path) {
  GDALAllRegister();
  const DatabaseStore store = StoreOf(path);
  const bool fileGdb = store == DatabaseStore::FileGeodatabase;
  const bool server = store == DatabaseStore::Server;
  const char* drivers[] = {fileGdb ? "OpenFileGDB" : server ? "PostgreSQL" : "GPKG", nullptr};
  const char* const serverOptions[] = {"LIST_ALL_TABLES=YES", nullptr};
  CPLPushErrorHandler(CPLQuietErrorHandler);  // a personal database is not named ".gpkg"
  std::unique_ptr<GDALDataset, DatasetCloser> ds(GDALDataset::Open(
      path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, server ? serverOptions : nullptr, nullptr));
  CPLPopErrorHandler();
  if (!ds) throw std::runtime_error((server ? std::string("cannot open the server database") : "cannot open " + path) + ": " + CPLGetLastErrorMsg());
  Database db;
  for (OGRLayer* layer : ds->GetLayers()) {
    if (server && std::string(layer->GetName()) == "spatial_ref_sys") continue;
    OGRFeatureDefn* ld = layer->GetLayerDefn();
    TableDef def;
    def.name = layer->GetName();
    OGRwkbGeometryType type = layer->GetGeomType();
    if (type != wkbNone) {
      OGRwkbGeometryType flat = wkbFlatten(type);
      def.geometry = (flat == wkbPolygon || flat == wkbMultiPolygon || flat == wkbCurvePolygon || flat == wkbMultiSurface)
                         ? GeometryKind::Polygon
                         : GeometryKind::Polyline;
      def.hasZ = wkbHasZ(type);
    }
    std::vector<std::string> aliases;
    for (int i = 0; i < ld->GetFieldCount(); ++i) {
      OGRFieldDefn* f = ld->GetFieldDefn(i);
      FieldDef field;
      field.name = f->GetNameRef();
      // Only text has a width: servers report one for numbers too.
      field.width = f->GetType() == OFTString ? f->GetWidth() : 0;
      if (f->GetType() == OFTString) field.type = FieldType::Text;
      else if (f->GetType() == OFTReal) field.type = FieldType::Double;
      else field.type = f->GetSubType() == OFSTInt16 ? FieldType::SmallInteger : FieldType::Integer;
      def.fields.push_back(field);
      // A GeoPackage and a server keep no aliases: their fields are known by their names alone.
      aliases.push_back(fileGdb ? f->GetAlternativeNameRef() : f->GetNameRef());
    }
    Table& table = db.AddTable(def);
    table.aliases = aliases;
    layer->ResetReading();
    for (auto& feature : *layer) {
      Row row;
      for (int i = 0; i < ld->GetFieldCount(); ++i) {
        if (!feature->IsFieldSetAndNotNull(i)) row.values.emplace_back();
        else if (def.fields[static_cast<size_t>(i)].type == FieldType::Text) row.values.emplace_back(std::string(feature->GetFieldAsString(i)));
        else if (def.fields[static_cast<size_t>(i)].type == FieldType::Double) row.values.emplace_back(feature->GetFieldAsDouble(i));
        else row.values.emplace_back(static_cast<int64_t>(feature->GetFieldAsInteger64(i)));
      }
      if (const OGRGeometry* g = feature->GetGeometryRef()) {
        Shape shape;
        shape.kind = def.geometry;
        AddParts(g, shape);
        row.shape = std::move(shape);
      }
      table.rows.push_back(std::move(row));
    }
    table.indexedFields.emplace();
    for (const FieldDef& field : table.def.fields)
      if (AnsweredFromIndex(*ds, store, layer, field)) table.indexedFields->push_back(field.name);
  }
  return db;
}

}  // namespace sysdb
