// Databases written by GDAL directly, as the system-database generator writes them, read back through the
// host interfaces.
#include <array>

#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace gdbtest {
namespace {

// Returns a ring the caller must own; the callers here pass it straight to addRingDirectly, which
// takes it over. It does not close the ring, so the list must repeat its first point at the end.
OGRLinearRing* Ring(std::initializer_list<std::array<double, 3>> points) {
  auto* ring = new OGRLinearRing;
  for (const auto& p : points) ring->addPoint(p[0], p[1], p[2]);
  return ring;
}

// Each call of OpenFixture writes the database anew and then opens it, so the tests that use it
// share no data. The GeoPackage test takes only the temporary directory from here and writes its
// own file.
class ForeignDatabaseTest : public GeodatabaseTest {
 protected:
  // "Strings" (strID, strCurrent aliased "Current") and "SymbolAreas", Z multi-polygons with a 16-bit
  // "frameArea" aliased "Frame area": a polygon with a hole (frame 1), two polygons (frame null) and a row
  // without a shape (frame 0).
  std::filesystem::path WriteFixture() {
    std::filesystem::path path = TempDir() / "quolCore.gdb";
    // Drivers must be registered before one is looked up by name, otherwise the lookup returns
    // null. Calling this again in a later test does no harm.
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("OpenFileGDB");
    // No width, height or bands and an unknown pixel type: this is how GDAL is asked for a dataset
    // that holds only vector layers.
    GDALDataset* dataset = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    // The checks in this function are EXPECT because the ASSERT macros return without a value and
    // so cannot stand in a function that returns a path.
    EXPECT_TRUE(dataset);
    OGRLayer* strings = dataset->CreateLayer("Strings", nullptr, wkbNone, nullptr);
    OGRFieldDefn id("strID", OFTInteger), text("strCurrent", OFTString);
    text.SetWidth(255);
    text.SetAlternativeName("Current");
    EXPECT_EQ(OGRERR_NONE, strings->CreateField(&id));
    EXPECT_EQ(OGRERR_NONE, strings->CreateField(&text));
    for (auto [number, value] : {std::pair{1183, "Default style"}, std::pair{21000, "Bracket"}}) {
      OGRFeature feature(strings->GetLayerDefn());
      feature.SetField(0, number);
      feature.SetField(1, value);
      EXPECT_EQ(OGRERR_NONE, strings->CreateFeature(&feature));
    }
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    OGRLayer* areas = dataset->CreateLayer("SymbolAreas", &wgs84, wkbMultiPolygon25D, nullptr);
    OGRFieldDefn symbol("symbolID", OFTString), frame("frameArea", OFTInteger);
    symbol.SetWidth(20);
    // The field type stays a 32-bit integer for OGR, and only this subtype makes the stored column
    // 16-bit. The first test depends on it when it expects short values.
    frame.SetSubType(OFSTInt16);
    frame.SetAlternativeName("Frame area");
    EXPECT_EQ(OGRERR_NONE, areas->CreateField(&symbol));
    EXPECT_EQ(OGRERR_NONE, areas->CreateField(&frame));
    // The frame value comes as a pointer so that null can be told from zero: with no pointer the
    // field is left unset and reads back as null, while the address of a zero stores 0.
    auto add = [&](OGRGeometry* shape, const char* name, const int* frameValue) {
      OGRFeature feature(areas->GetLayerDefn());
      feature.SetField(0, name);
      if (frameValue) feature.SetField(1, *frameValue);
      // The feature takes over the shape and frees it at the end of this lambda, so a shape can be
      // added only once. A null pointer leaves the row without a shape.
      feature.SetGeometryDirectly(shape);
      EXPECT_EQ(OGRERR_NONE, areas->CreateFeature(&feature));
    };
    auto* holed = new OGRMultiPolygon;
    auto* first = new OGRPolygon;
    first->addRingDirectly(Ring({{0, 0, 1}, {0, 10, 2}, {10, 10, 3}, {10, 0, 4}, {0, 0, 1}}));
    first->addRingDirectly(Ring({{2, 2, 5}, {4, 2, 6}, {4, 4, 7}, {2, 4, 8}, {2, 2, 5}}));
    // Ownership passes upwards, ring to polygon, polygon to multi-polygon and that to the feature,
    // so nothing in this function deletes a geometry.
    holed->addGeometryDirectly(first);
    auto* pair = new OGRMultiPolygon;
    auto* left = new OGRPolygon;
    left->addRingDirectly(Ring({{20, 0, 9}, {20, 5, 9}, {25, 5, 9}, {25, 0, 9}, {20, 0, 9}}));
    auto* right = new OGRPolygon;
    right->addRingDirectly(Ring({{30, 0, 7}, {30, 5, 7}, {35, 5, 7}, {35, 0, 7}, {30, 0, 7}}));
    pair->addGeometryDirectly(left);
    pair->addGeometryDirectly(right);
    const int one = 1, zero = 0;
    // The order of these three calls gives the rows the identifiers 1, 2 and 3, which the
    // multi-polygon test looks up.
    add(holed, "FRAME", &one);
    add(pair, "PAIR", nullptr);
    add(nullptr, "NOSHAPE", &zero);
    // Closing writes out what is pending and frees the dataset with its layers. It has to come
    // before the host opens the same path, and the layer pointers must not be used after it.
    GDALClose(dataset);
    return path;
  }

  CComPtr<IFeatureWorkspace> OpenFixture() {
    std::filesystem::path path = WriteFixture();
    CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(CLSID_FileGDBWorkspaceFactory);
    CComPtr<IWorkspace> workspace;
    // The error text is fetched only when the check fails, since GoogleTest evaluates the streamed
    // part only then.
    EXPECT_EQ(S_OK, factory->OpenFromFile(CComBSTR(path.wstring().c_str()), 0, &workspace)) << TakeErrorText();
    return CComQIPtr<IFeatureWorkspace>(workspace);
  }
};

TEST_F(ForeignDatabaseTest, FieldsAliasesAndSixteenBitValuesReadAsTheHostGivesThem) {
  CComPtr<IFeatureWorkspace> workspace = OpenFixture();
  CComPtr<IFeatureClass> areas;
  ASSERT_EQ(S_OK, workspace->OpenFeatureClass(CComBSTR(L"SymbolAreas"), &areas));
  CComPtr<IFields> fields;
  areas->get_Fields(&fields);
  std::vector<std::wstring> names;
  LONG count = 0;
  fields->get_FieldCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    fields->get_Field(i, &field);
    CComBSTR name;
    field->get_Name(&name);
    names.emplace_back(name.View());
  }
  // The writer defined only the last two fields. The identifier and shape columns come first,
  // which puts symbolID at index 2 and frameArea at 3 in the alias lookups below.
  EXPECT_EQ((std::vector<std::wstring>{L"OBJECTID", L"SHAPE", L"symbolID", L"frameArea"}), names);
  LONG index = -1;
  fields->FindFieldByAliasName(CComBSTR(L"Frame area"), &index);
  EXPECT_EQ(3, index);
  fields->FindFieldByAliasName(CComBSTR(L"symbolID"), &index);  // no alias: the name
  EXPECT_EQ(2, index);

  CComPtr<IFeatureCursor> cursor;
  ASSERT_EQ(S_OK, areas->Search(nullptr, VARIANT_TRUE, &cursor));
  std::vector<std::wstring> order;
  std::vector<CComVariant> frames;
  // The same pointer is filled again on each pass, so the values are copied out here and no
  // feature is kept. Any result other than S_OK ends the loop; the list of names then shows
  // whether all rows came.
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK;) {
    order.emplace_back(Value(feature, L"symbolID").bstrVal);
    frames.push_back(Value(feature, L"frameArea"));
  }
  EXPECT_EQ((std::vector<std::wstring>{L"FRAME", L"PAIR", L"NOSHAPE"}), order);
  ASSERT_EQ(3u, frames.size());
  EXPECT_EQ(Short(1), frames[0]);
  // An unset value must arrive as a typed null and not as 0, which the next row really holds.
  EXPECT_EQ(VT_NULL, frames[1].vt);
  EXPECT_EQ(Short(0), frames[2]);

  CComPtr<ITable> strings;
  ASSERT_EQ(S_OK, workspace->OpenTable(CComBSTR(L"Strings"), &strings));
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  filter->put_WhereClause(CComBSTR(L"strID = 1183"));
  CComPtr<ICursor> rows;
  ASSERT_EQ(S_OK, strings->Search(filter, VARIANT_FALSE, &rows));
  CComPtr<IRow> row;
  ASSERT_EQ(S_OK, rows->NextRow(&row));
  EXPECT_EQ(CComVariant(L"Default style"), Value(row, L"strCurrent"));
  // The clause matches one of the two rows, so the second call must report the end with S_FALSE,
  // which is a success code and not an error.
  EXPECT_EQ(S_FALSE, rows->NextRow(&row));
  CComPtr<IFields> stringFields;
  strings->get_Fields(&stringFields);
  stringFields->FindFieldByAliasName(CComBSTR(L"Current"), &index);
  // A table without shapes has no shape column, so the order is identifier, strID, strCurrent, and
  // the aliased field is at 2.
  EXPECT_EQ(2, index);
}

TEST_F(ForeignDatabaseTest, MultiPolygonsBecomeOnePolygonWithEveryRingInOrder) {
  CComPtr<IFeatureWorkspace> workspace = OpenFixture();
  CComPtr<IFeatureClass> areas;
  ASSERT_EQ(S_OK, workspace->OpenFeatureClass(CComBSTR(L"SymbolAreas"), &areas));
  struct Expected {
    LONG oid;
    std::vector<std::vector<VertexZ>> parts;
  };
  // The second row was written as two separate polygons and must come back as one polygon whose
  // two parts are both exteriors. The third has no shape, yet get_Shape must still succeed and
  // give a polygon object with no parts.
  const Expected expected[] = {
      {1, {{{0, 0, 1}, {0, 10, 2}, {10, 10, 3}, {10, 0, 4}, {0, 0, 1}}, {{2, 2, 5}, {4, 2, 6}, {4, 4, 7}, {2, 4, 8}, {2, 2, 5}}}},
      {2, {{{20, 0, 9}, {20, 5, 9}, {25, 5, 9}, {25, 0, 9}, {20, 0, 9}}, {{30, 0, 7}, {30, 5, 7}, {35, 5, 7}, {35, 0, 7}, {30, 0, 7}}}},
      {3, {}},
  };
  for (const Expected& e : expected) {
    CComPtr<IFeature> feature;
    ASSERT_EQ(S_OK, areas->GetFeature(e.oid, &feature));
    CComPtr<IGeometry> shape;
    ASSERT_EQ(S_OK, feature->get_Shape(&shape));
    vexoGeometryType type;
    shape->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolygon, type);
    std::vector<std::vector<VertexZ>> parts = PartsOf(shape);
    // Stops the test on a wrong number of parts, before the loop below could index past the
    // expected ones.
    ASSERT_EQ(e.parts.size(), parts.size()) << e.oid;
    for (size_t p = 0; p < parts.size(); ++p) {
      ASSERT_EQ(e.parts[p].size(), parts[p].size());
      for (size_t i = 0; i < parts[p].size(); ++i) {
        EXPECT_EQ(e.parts[p][i].x, parts[p][i].x);
        EXPECT_EQ(e.parts[p][i].y, parts[p][i].y);
        EXPECT_EQ(e.parts[p][i].z, parts[p][i].z);
      }
    }
  }
}

TEST_F(ForeignDatabaseTest, WidenedDriverTypesComeBackAsTheHostTypes) {
  // Another writer's GeoPackage: 64-bit integers and a boolean column.
  std::filesystem::path path = TempDir() / "pool.gpkg";
  GDALAllRegister();
  GDALDataset* dataset = GetGDALDriverManager()->GetDriverByName("GPKG")->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_TRUE(dataset);
  OGRLayer* layer = dataset->CreateLayer("FEGraphics", nullptr, wkbNone, nullptr);
  OGRFieldDefn quantity("feQuantity", OFTInteger64), flag("isOn", OFTInteger), big("big", OFTInteger64);
  flag.SetSubType(OFSTBoolean);
  ASSERT_EQ(OGRERR_NONE, layer->CreateField(&quantity));
  ASSERT_EQ(OGRERR_NONE, layer->CreateField(&flag));
  ASSERT_EQ(OGRERR_NONE, layer->CreateField(&big));
  OGRFeature feature(layer->GetLayerDefn());
  feature.SetField(0, static_cast<GIntBig>(12));
  feature.SetField(1, 1);
  // The cast comes before the shift because shifting a 32-bit 1 by 40 places is undefined. The
  // result, 1099511627776, is far above the 32-bit limit of 2147483647, and as a power of two it
  // fits a double exactly.
  feature.SetField(2, static_cast<GIntBig>(1) << 40);
  ASSERT_EQ(OGRERR_NONE, layer->CreateFeature(&feature));
  GDALClose(dataset);

  CComPtr<IWorkspace> workspace;
  ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory)->OpenFromFile(CComBSTR(path.wstring().c_str()), 0, &workspace));
  CComPtr<ITable> table;
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(workspace)->OpenTable(CComBSTR(L"FEGraphics"), &table));
  CComPtr<IFields> fields;
  table->get_Fields(&fields);
  // Index 0 is the identifier column, so the three written fields start at 1. The type belongs to
  // the column and not to its values: "big" is still reported as a 32-bit integer although its one
  // value does not fit.
  const std::pair<LONG, vexoFieldType> types[] = {{1, vexoFieldTypeInteger}, {2, vexoFieldTypeSmallInteger}, {3, vexoFieldTypeInteger}};
  for (const auto& [index, expected] : types) {
    CComPtr<IField> field;
    fields->get_Field(index, &field);
    vexoFieldType type;
    field->get_Type(&type);
    EXPECT_EQ(expected, type) << index;
  }
  CComPtr<IRow> row;
  ASSERT_EQ(S_OK, table->GetRow(1, &row));
  EXPECT_EQ(CComVariant(12), Value(row, L"feQuantity"));
  // The boolean column reads as the number 1, not as VARIANT_TRUE, which is -1.
  EXPECT_EQ(Short(1), Value(row, L"isOn"));
  EXPECT_EQ(CComVariant(1099511627776.0), Value(row, L"big"));  // too large for 32 bits: kept as a double
}

}  // namespace
}  // namespace gdbtest
