#include "sysdb/generator/GdbReader.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <stdexcept>

namespace sysdb {

namespace {

struct DatasetCloser {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};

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

}  // namespace

Database GdbReader::Read(const std::string& path) {
  GDALAllRegister();
  const char* drivers[] = {"OpenFileGDB", nullptr};
  std::unique_ptr<GDALDataset, DatasetCloser> ds(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  if (!ds) throw std::runtime_error("cannot open " + path + ": " + CPLGetLastErrorMsg());
  Database db;
  for (OGRLayer* layer : ds->GetLayers()) {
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
      field.width = f->GetWidth();
      if (f->GetType() == OFTString) field.type = FieldType::Text;
      else if (f->GetType() == OFTReal) field.type = FieldType::Double;
      else field.type = f->GetSubType() == OFSTInt16 ? FieldType::SmallInteger : FieldType::Integer;
      def.fields.push_back(field);
      aliases.push_back(f->GetAlternativeNameRef());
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
  }
  return db;
}

}  // namespace sysdb
