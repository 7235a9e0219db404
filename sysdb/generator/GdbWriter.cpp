/*
 * Writes a whole Database into a GDAL dataset, one table at a time. Write picks the store from the
 * path, opens the server or creates a fresh file, and hands each table to WriteTable, which
 * creates the layer and its fields, then the rows, then the indexes. File stores get their rows as
 * OGR features, while a server gets INSERT text built by SqlValue and SqlShape; both take their
 * geometry from MakeGeometry. Several GDAL calls report failure only through the last-error state,
 * so they are bracketed by CPLErrorReset and a check that throws.
 */
#include "sysdb/generator/GdbWriter.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "sysdb/generator/DatasetCloser.h"
#include "sysdb/generator/DatabaseStore.h"

namespace sysdb {

namespace {

// Layers are declared with multi types because MakeGeometry wraps even a single path or polygon in
// a multi geometry; the two must change together. wkbNone makes a plain table.
OGRwkbGeometryType LayerType(const TableDef& def) {
  switch (def.geometry) {
    case GeometryKind::Polyline: return def.hasZ ? wkbMultiLineString25D : wkbMultiLineString;
    case GeometryKind::Polygon: return def.hasZ ? wkbMultiPolygon25D : wkbMultiPolygon;
    case GeometryKind::None: break;
  }
  return wkbNone;
}

// Passing z to addPoint is what makes an OGR ring three-dimensional, so a flat table must use the
// two-argument form.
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
  // Three nested rings have depths 0, 1 and 2: the first and third become outer rings, the second
  // a hole in the first.
  std::vector<size_t> outers;
  for (size_t i = 0; i < shape.parts.size(); ++i)
    if (NestingDepth(shape.parts, i) % 2 == 0) outers.push_back(i);
  if (outers.empty()) throw std::runtime_error("polygon without an outer ring");
  // polygons[k] belongs to outers[k], so the search below can use one index for both. The outer
  // ring is added first because OGR takes a polygon's first ring as its exterior.
  std::vector<std::unique_ptr<OGRPolygon>> polygons;
  for (size_t o : outers) {
    polygons.push_back(std::make_unique<OGRPolygon>());
    polygons.back()->addRingDirectly(MakeRing(shape.parts[o], hasZ).release());
  }
  for (size_t i = 0; i < shape.parts.size(); ++i) {
    if (NestingDepth(shape.parts, i) % 2 == 0) continue;
    // outers.size() stands for "none found yet". If outer rings with areas 200 and 18 both hold
    // the hole's first vertex, the one with 18 wins, whichever comes first in the list.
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
    // A hole whose first vertex lies in none of the outer rings goes to the last one, so that no
    // ring of the shape is lost.
    if (best == outers.size()) best = outers.size() - 1;
    polygons[best]->addRingDirectly(MakeRing(shape.parts[i], hasZ).release());
  }
  auto multi = new OGRMultiPolygon();
  for (auto& p : polygons) multi->addGeometryDirectly(p.release());
  return multi;
}

// Returns a new geometry that the caller must take over: SqlShape holds it in a unique_ptr,
// WriteTable gives it to the feature. The "Directly" calls likewise pass ownership of each piece
// to its parent without copying.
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

// Opens a server database for update, listing tables without shapes too.
std::unique_ptr<GDALDataset, DatasetCloser> OpenServer(const std::string& connection) {
  const char* const drivers[] = {"PostgreSQL", nullptr};
  // DropTable looks for its table among the dataset's layers, so a table left out of the list
  // would still be there when CreateLayer runs.
  const char* const options[] = {"LIST_ALL_TABLES=YES", nullptr};
  std::unique_ptr<GDALDataset, DatasetCloser> ds(
      GDALDataset::Open(connection.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, drivers, options, nullptr));
  if (!ds) throw std::runtime_error(std::string("cannot open the server database: ") + CPLGetLastErrorMsg());
  return ds;
}

// Drops the server's table of that name, if there is one.
void DropTable(GDALDataset& ds, const std::string& name) {
  // The comparison is exact, so a table whose name differs only in case stays. The loop ends right
  // after the deletion, because removing a layer shifts the positions of those behind it.
  for (int i = 0; i < ds.GetLayerCount(); ++i) {
    if (name != ds.GetLayer(i)->GetName()) continue;
    if (ds.DeleteLayer(i) != OGRERR_NONE) throw std::runtime_error("cannot replace the table " + name + ": " + CPLGetLastErrorMsg());
    return;
  }
}

// A coordinate on the file geodatabase's grid (origin -100000, 1e9 steps to the unit), so that every store
// holds the same values.
double OnGrid(double value) { return std::round((value + 100000.0) * 1e9) / 1e9 - 100000.0; }

// Works on its own copy, so the Database keeps its coordinates. An x of 0.1234567894 becomes step
// 100000123456789 and comes back as about 0.123456789. The origin and scale must agree with the
// options WriteTable sets for the file geodatabase.
Shape SnappedToGrid(Shape shape) {
  for (auto& part : shape.parts)
    for (Vertex& v : part) {
      v.x = OnGrid(v.x);
      v.y = OnGrid(v.y);
      v.z = OnGrid(v.z);
    }
  return shape;
}

// Doubling the quote character inside the text keeps it from ending the literal early: with a
// single quote, it's becomes 'it''s'. With a double quote the same rule serves identifiers.
std::string Quoted(const std::string& text, char quote) {
  std::string out(1, quote);
  for (char c : text) {
    if (c == quote) out += quote;
    out += c;
  }
  return out + quote;
}

std::string SqlValue(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return Quoted(*s, '\'');
  if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (auto* d = std::get_if<double>(&v)) {
    // Non-finite numbers have no plain SQL literal, so they go as quoted words, which PostgreSQL
    // converts for a floating-point column.
    if (!std::isfinite(*d)) return std::isnan(*d) ? "'NaN'" : *d > 0 ? "'Infinity'" : "'-Infinity'";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", *d);  // every bit of the value: the driver writes 15 digits
    return text;
  }
  return "NULL";
}

// Snaps first, since the server column has no such grid of its own. The little-endian WKB is sent
// as hex so that binary data fits into statement text: byte 0x3f becomes the two characters 3f.
std::string SqlShape(const Shape& shape, bool hasZ) {
  std::unique_ptr<OGRGeometry> geometry(MakeGeometry(SnappedToGrid(shape), hasZ));
  std::vector<unsigned char> wkb(static_cast<size_t>(geometry->WkbSize()));
  geometry->exportToWkb(wkbNDR, wkb.data(), wkbVariantIso);
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(wkb.size() * 2);
  for (unsigned char b : wkb) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return "ST_GeomFromWKB(decode('" + hex + "', 'hex'))";
}

// Rows go to a server in statements of their own (object identifiers 1, 2, ... in row order), with numbers
// written exactly.
void WriteServerRows(GDALDataset& ds, const Table& table) {
  const TableDef& def = table.def;
  // OBJECTID is left out of the column list, so the server numbers the rows itself. Names are
  // quoted because PostgreSQL would otherwise fold them to lower case.
  std::string head = "INSERT INTO " + Quoted(def.name, '"') + " (";
  for (size_t i = 0; i < def.fields.size(); ++i) head += (i ? ", " : "") + Quoted(def.fields[i].name, '"');
  if (def.geometry != GeometryKind::None) head += std::string(def.fields.empty() ? "" : ", ") + "\"SHAPE\"";
  head += ") VALUES ";
  constexpr size_t kRowsPerStatement = 200;
  // 450 rows go out as statements of 200, 200 and 50; an empty table sends none.
  for (size_t first = 0; first < table.rows.size(); first += kRowsPerStatement) {
    std::string sql = head;
    for (size_t r = first; r < table.rows.size() && r < first + kRowsPerStatement; ++r) {
      const Row& row = table.rows[r];
      sql += r == first ? "(" : ", (";
      // A row shorter than the field list is filled up with NULL, so that each tuple has as many
      // values as the head has columns.
      for (size_t i = 0; i < def.fields.size(); ++i)
        sql += (i ? ", " : "") + (i < row.values.size() ? SqlValue(row.values[i]) : std::string("NULL"));
      if (def.geometry != GeometryKind::None)
        sql += std::string(def.fields.empty() ? "" : ", ") + (row.shape ? SqlShape(*row.shape, def.hasZ) : "NULL");
      sql += ")";
    }
    // An INSERT yields no result set, so a null result does not mean failure. Only the error state
    // tells, and without the reset an older error would be taken for this one.
    CPLErrorReset();
    if (OGRLayer* result = ds.ExecuteSQL(sql.c_str(), nullptr, nullptr)) ds.ReleaseResultSet(result);
    if (CPLGetLastErrorType() == CE_Failure)
      throw std::runtime_error("cannot write the rows of " + def.name + ": " + CPLGetLastErrorMsg());
  }
}

// On a server, a throw anywhere before the final commit leaves the transaction uncommitted, so the
// old table is not replaced by a partly written one.
void WriteTable(GDALDataset& ds, DatabaseStore store, const Table& table) {
  const TableDef& def = table.def;
  const bool fileGdb = store == DatabaseStore::FileGeodatabase;
  const bool server = store == DatabaseStore::Server;
  // On a server the table is replaced, its rows stored and its indexes built in one transaction.
  if (server) {
    if (ds.StartTransaction() != OGRERR_NONE) throw std::runtime_error("cannot start writing " + def.name + ": " + CPLGetLastErrorMsg());
    DropTable(ds, def.name);
  }
  char** options = nullptr;
  if (server) {
    // By default the driver changes names to lower case, and the quoted names in the later SQL
    // would then miss the table and its columns.
    options = CSLSetNameValue(options, "LAUNDER", "NO");
    options = CSLSetNameValue(options, "FID", "OBJECTID");
  }
  if (def.geometry != GeometryKind::None) {
    // The INSERT of WriteServerRows names this column, so the two spellings must agree.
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
  OGRLayer* layer = ds.CreateLayer(def.name.c_str(), nullptr, LayerType(def), options);
  CSLDestroy(options);
  if (!layer) throw std::runtime_error("cannot create table " + def.name + ": " + CPLGetLastErrorMsg());
  for (const FieldDef& f : def.fields) {
    OGRFieldDefn field(f.name.c_str(), OFTString);
    switch (f.type) {
      case FieldType::Text:
        field.SetType(OFTString);
        // Without a width the text has no length limit.
        if (f.width > 0) field.SetWidth(f.width);
        break;
      case FieldType::Integer: field.SetType(OFTInteger); break;
      case FieldType::SmallInteger:
        // The type comes before the subtype, because OGR accepts the 16-bit subtype only on a
        // compatible type and this field starts as a string.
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
  if (server) {
    // The PostgreSQL driver can put off creating the table. Syncing forces it, so that the INSERT
    // statements, which bypass the layer, find it.
    if (layer->SyncToDisk() != OGRERR_NONE) throw std::runtime_error("cannot create table " + def.name + ": " + CPLGetLastErrorMsg());
    WriteServerRows(ds, table);
  }
  // One transaction spares the GeoPackage a commit per row. If it cannot be started, the rows are
  // written all the same and the commit below is skipped.
  const bool transaction = store == DatabaseStore::PersonalDatabase && layer->StartTransaction() == OGRERR_NONE;
  // Server rows are stored by now, so the loop runs over an empty vector in that case.
  for (const Row& row : server ? std::vector<Row>() : table.rows) {
    std::unique_ptr<OGRFeature> feature(OGRFeature::CreateFeature(layerDef));
    for (size_t i = 0; i < def.fields.size() && i < row.values.size(); ++i) {
      int index = layerDef->GetFieldIndex(def.fields[i].name.c_str());
      const Value& v = row.values[i];
      if (auto* s = std::get_if<std::string>(&v)) feature->SetField(index, s->c_str());
      else if (auto* n = std::get_if<int64_t>(&v)) feature->SetField(index, static_cast<GIntBig>(*n));
      else if (auto* d = std::get_if<double>(&v)) feature->SetField(index, *d);
      else feature->SetFieldNull(index);
    }
    // The feature takes over the geometry. A shape in a table declared without geometry is
    // ignored.
    if (row.shape && def.geometry != GeometryKind::None)
      feature->SetGeometryDirectly(MakeGeometry(*row.shape, def.hasZ));
    if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
      throw std::runtime_error("cannot write a row of " + def.name + ": " + CPLGetLastErrorMsg());
  }
  if (transaction && layer->CommitTransaction() != OGRERR_NONE)
    throw std::runtime_error("cannot write the rows of " + def.name + ": " + CPLGetLastErrorMsg());
  // Indexes are built once the rows are in; a server keeps names as written only when they are quoted.
  for (const IndexDef& index : def.indexes) {
    CPLErrorReset();
    const std::string sql = server ? "CREATE INDEX \"" + index.name + "\" ON \"" + def.name + "\" (\"" + index.field + "\")"
                                   : "CREATE INDEX " + index.name + " ON " + def.name + "(" + index.field + ")";
    if (OGRLayer* result = ds.ExecuteSQL(sql.c_str(), nullptr, nullptr)) ds.ReleaseResultSet(result);
    if (CPLGetLastErrorType() == CE_Failure)
      throw std::runtime_error("cannot create the index " + index.name + " of " + def.name + ": " + CPLGetLastErrorMsg());
  }
  if (server) {
    // The server may put a row in room an earlier page kept free; ordered by object identifier again, the
    // table hands its rows out in the order written, as the files do.
    CPLErrorReset();
    // PostgreSQL by default names a primary key's index after its table with _pkey added, so a
    // table Icons is ordered by Icons_pkey.
    const std::string sql = "CLUSTER " + Quoted(def.name, '"') + " USING " + Quoted(def.name + "_pkey", '"');
    if (OGRLayer* result = ds.ExecuteSQL(sql.c_str(), nullptr, nullptr)) ds.ReleaseResultSet(result);
    if (CPLGetLastErrorType() == CE_Failure)
      throw std::runtime_error("cannot order the rows of " + def.name + ": " + CPLGetLastErrorMsg());
  }
  if (server && ds.CommitTransaction() != OGRERR_NONE)
    throw std::runtime_error("cannot write the table " + def.name + ": " + CPLGetLastErrorMsg());
}

}  // namespace

void GdbWriter::Write(const Database& db, const std::string& path) {
  const DatabaseStore store = StoreOf(path);
  GDALAllRegister();
  std::unique_ptr<GDALDataset, DatasetCloser> ds;
  if (store == DatabaseStore::Server) {
    ds = OpenServer(path);
  } else {
    const bool fileGdb = store == DatabaseStore::FileGeodatabase;
    // A file geodatabase is a directory, hence remove_all, which does nothing when the path does
    // not exist.
    std::filesystem::remove_all(path);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(fileGdb ? "OpenFileGDB" : "GPKG");
    if (!driver) throw std::runtime_error(std::string("GDAL has no ") + (fileGdb ? "OpenFileGDB" : "GPKG") + " driver");
    // The personal database keeps the name the core library looks for, which GeoPackage warns about.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Zero sizes and no bands ask for a dataset of vector layers only. The quiet handler just
    // stops messages from being printed; the error text is still recorded for the exception.
    ds.reset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    CPLPopErrorHandler();
    if (!ds) throw std::runtime_error("cannot create " + path + ": " + CPLGetLastErrorMsg());
  }
  for (const Table& table : db.Tables()) WriteTable(*ds, store, table);
  // Closing can still write pending data but returns nothing, so its failure shows only in the
  // error state. The reset keeps errors tolerated earlier out of that check.
  CPLErrorReset();
  ds.reset();
  if (CPLGetLastErrorType() == CE_Failure)
    throw std::runtime_error((store == DatabaseStore::Server ? std::string("cannot finish the server database")
                                                              : "cannot finish " + path) + ": " + CPLGetLastErrorMsg());
}

}  // namespace sysdb
