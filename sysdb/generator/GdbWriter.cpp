#include "sysdb/generator/GdbWriter.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "sysdb/generator/DatasetCloser.h"

namespace sysdb {

namespace {

OGRwkbGeometryType LayerType(const TableDef& def) {
  switch (def.geometry) {
    case GeometryKind::Polyline: return def.hasZ ? wkbMultiLineString25D : wkbMultiLineString;
    case GeometryKind::Polygon: return def.hasZ ? wkbMultiPolygon25D : wkbMultiPolygon;
    case GeometryKind::None: break;
  }
  return wkbNone;
}

std::unique_ptr<OGRLinearRing> MakeRing(const std::vector<Vertex>& vertices, bool hasZ) {
  auto ring = std::make_unique<OGRLinearRing>();
  for (const Vertex& v : vertices) {
    if (hasZ) ring->addPoint(v.x, v.y, v.z);
    else ring->addPoint(v.x, v.y);
  }
  return ring;
}

// Outer rings (held by an even number of others) start polygons; each hole goes to the smallest outer
// ring holding it. Orientation is left as given: the driver itself stores outer rings clockwise.
OGRGeometry* MakePolygon(const Shape& shape, bool hasZ) {
  std::vector<size_t> outers;
  for (size_t i = 0; i < shape.parts.size(); ++i)
    if (NestingDepth(shape.parts, i) % 2 == 0) outers.push_back(i);
  if (outers.empty()) throw std::runtime_error("polygon without an outer ring");
  std::vector<std::unique_ptr<OGRPolygon>> polygons;
  for (size_t o : outers) {
    polygons.push_back(std::make_unique<OGRPolygon>());
    polygons.back()->addRingDirectly(MakeRing(shape.parts[o], hasZ).release());
  }
  for (size_t i = 0; i < shape.parts.size(); ++i) {
    if (NestingDepth(shape.parts, i) % 2 == 0) continue;
    size_t best = outers.size();
    double bestArea = 0;
    for (size_t k = 0; k < outers.size(); ++k) {
      const auto& outer = shape.parts[outers[k]];
      double area = std::fabs(ClockwiseArea2(outer));
      if (RingContains(outer, shape.parts[i][0]) && (best == outers.size() || area < bestArea)) {
        best = k;
        bestArea = area;
      }
    }
    if (best == outers.size()) best = outers.size() - 1;
    polygons[best]->addRingDirectly(MakeRing(shape.parts[i], hasZ).release());
  }
  auto multi = new OGRMultiPolygon();
  for (auto& p : polygons) multi->addGeometryDirectly(p.release());
  return multi;
}

OGRGeometry* MakeGeometry(const Shape& shape, bool hasZ) {
  if (shape.kind == GeometryKind::Polygon) return MakePolygon(shape, hasZ);
  auto multi = new OGRMultiLineString();
  for (const auto& path : shape.parts) {
    auto line = new OGRLineString();
    for (const Vertex& v : path) {
      if (hasZ) line->addPoint(v.x, v.y, v.z);
      else line->addPoint(v.x, v.y);
    }
    multi->addGeometryDirectly(line);
  }
  return multi;
}

}  // namespace

void GdbWriter::Write(const Database& db, const std::string& path) {
  namespace fs = std::filesystem;
  const std::string extension = fs::path(path).extension().string();
  const bool fileGdb = extension == ".gdb";
  if (!fileGdb && extension != ".mdb" && extension != ".gpkg")
    throw std::runtime_error("not a .gdb, .mdb or .gpkg path: " + path);
  fs::remove_all(path);
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(fileGdb ? "OpenFileGDB" : "GPKG");
  if (!driver) throw std::runtime_error(std::string("GDAL has no ") + (fileGdb ? "OpenFileGDB" : "GPKG") + " driver");
  // The personal database keeps the name the core library looks for, which GeoPackage warns about.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  std::unique_ptr<GDALDataset, DatasetCloser> ds(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  CPLPopErrorHandler();
  if (!ds) throw std::runtime_error("cannot create " + path + ": " + CPLGetLastErrorMsg());

  for (const Table& table : db.Tables()) {
    const TableDef& def = table.def;
    char** options = nullptr;
    if (def.geometry != GeometryKind::None) {
      options = CSLSetNameValue(options, "GEOMETRY_NAME", "SHAPE");
      if (fileGdb) {
        options = CSLSetNameValue(options, "XORIGIN", "-100000");
        options = CSLSetNameValue(options, "YORIGIN", "-100000");
        options = CSLSetNameValue(options, "XYSCALE", "1000000000");
        options = CSLSetNameValue(options, "XYTOLERANCE", "0.000000001");
        if (def.hasZ) {
          options = CSLSetNameValue(options, "ZORIGIN", "-100000");
          options = CSLSetNameValue(options, "ZSCALE", "1000000000");
          options = CSLSetNameValue(options, "ZTOLERANCE", "0.000000001");
        }
      }
    }
    OGRLayer* layer = ds->CreateLayer(def.name.c_str(), nullptr, LayerType(def), options);
    CSLDestroy(options);
    if (!layer) throw std::runtime_error("cannot create table " + def.name + ": " + CPLGetLastErrorMsg());
    for (const FieldDef& f : def.fields) {
      OGRFieldDefn field(f.name.c_str(), OFTString);
      switch (f.type) {
        case FieldType::Text:
          field.SetType(OFTString);
          if (f.width > 0) field.SetWidth(f.width);
          break;
        case FieldType::Integer: field.SetType(OFTInteger); break;
        case FieldType::SmallInteger:
          field.SetType(OFTInteger);
          field.SetSubType(OFSTInt16);
          break;
        case FieldType::Double: field.SetType(OFTReal); break;
      }
      field.SetAlternativeName(f.name.c_str());
      if (layer->CreateField(&field) != OGRERR_NONE)
        throw std::runtime_error("cannot create field " + def.name + "." + f.name + ": " + CPLGetLastErrorMsg());
    }
    OGRFeatureDefn* layerDef = layer->GetLayerDefn();
    const bool transaction = !fileGdb && layer->StartTransaction() == OGRERR_NONE;
    for (const Row& row : table.rows) {
      std::unique_ptr<OGRFeature> feature(OGRFeature::CreateFeature(layerDef));
      for (size_t i = 0; i < def.fields.size() && i < row.values.size(); ++i) {
        int index = layerDef->GetFieldIndex(def.fields[i].name.c_str());
        const Value& v = row.values[i];
        if (auto* s = std::get_if<std::string>(&v)) feature->SetField(index, s->c_str());
        else if (auto* n = std::get_if<int64_t>(&v)) feature->SetField(index, static_cast<GIntBig>(*n));
        else if (auto* d = std::get_if<double>(&v)) feature->SetField(index, *d);
        else feature->SetFieldNull(index);
      }
      if (row.shape && def.geometry != GeometryKind::None) feature->SetGeometryDirectly(MakeGeometry(*row.shape, def.hasZ));
      if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
        throw std::runtime_error("cannot write a row of " + def.name + ": " + CPLGetLastErrorMsg());
    }
    if (transaction && layer->CommitTransaction() != OGRERR_NONE)
      throw std::runtime_error("cannot write the rows of " + def.name + ": " + CPLGetLastErrorMsg());
    // Indexes are built once the rows are in.
    for (const IndexDef& index : def.indexes) {
      CPLErrorReset();
      const std::string sql = "CREATE INDEX " + index.name + " ON " + def.name + "(" + index.field + ")";
      if (OGRLayer* result = ds->ExecuteSQL(sql.c_str(), nullptr, nullptr)) ds->ReleaseResultSet(result);
      if (CPLGetLastErrorType() == CE_Failure)
        throw std::runtime_error("cannot create the index " + index.name + " of " + def.name + ": " + CPLGetLastErrorMsg());
    }
  }
  CPLErrorReset();
  ds.reset();
  if (CPLGetLastErrorType() == CE_Failure) throw std::runtime_error("cannot finish " + path + ": " + CPLGetLastErrorMsg());
}

}  // namespace sysdb
