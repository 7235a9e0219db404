// Data as GIS users make it, written by GDAL's own translator from a CSV: a GeoPackage whose geometry column
// and text columns carry no type or width, a folder of shapefiles (and one of them), a GeoJSON file and a file
// geodatabase, each read through the factory of its kind; classes of a generic geometry column take their
// kind from their features; a database opened read-only refuses every write and stays as it was.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "host/geometry/DigitisedOrder.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"
#include "platform/Kernel.h"
#include "tests/support/UserData.h"

namespace gdbtest {
namespace {

// Both rows' coordinates are exact in binary, so a reader that changed them at all would fail the
// comparison. The shapefile, GeoJSON and GeoPackage tests further down reuse this text wherever
// they need any small set of points.
constexpr char kUnitsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.0 60.0)\",SFGPUCI----D---,A Company\n"
    "\"POINT (10.5 60.25)\",SHGPUCA----E---,Enemy Tank\n";

// The path written and the path opened are kept apart because a shapefile workspace can be opened
// either by its folder or by one .shp inside it. The translator and the checksum use the first,
// the factory uses the second.
struct UserDataCase {
  const char* label;
  const char* written;           // what ogr2ogr writes into the temporary folder
  std::vector<std::string> ogr;  // its arguments
  const char* opened;            // the path opened (the written one, or a file within it)
  // Points at a CLSID constant that outlives the parameter list, so the cases can be copied
  // freely.
  const CLSID* factory;
  // Zero means that the column declares no width; the shapefile cases expect 80, because a .dbf
  // column must have one.
  LONG symbolIdLength;           // the width GDAL gave the text column
};

class UserDataTest : public GeodatabaseTest, public ::testing::WithParamInterface<UserDataCase> {
 protected:
  std::string Csv(const char* name, const char* text) {
    const std::string path = (TempDir() / name).string();
    testsupport::WriteText(path, text);
    return path;
  }
  // Runs the translation for one case and returns the path to open. The check is an EXPECT because
  // googletest's ASSERT macros cannot be used in a function that returns a value; a failed
  // translation is therefore recorded and the test goes on to the opening, where it stops.
  std::string Made(const UserDataCase& c) {
    const std::string written = (TempDir() / c.written).string();
    EXPECT_EQ("", testsupport::Ogr2Ogr(c.ogr, written, Csv("units.csv", kUnitsCsv)));
    return (TempDir() / c.opened).string();
  }
};

// Follows one case from the factory to the vertex: open the workspace, open the class by its layer
// name, check kind, count and column width, then compare the first feature with the first CSV row.
TEST_P(UserDataTest, TheFactoryOfTheKindReadsThePointsAndTheirTexts) {
  const UserDataCase& c = GetParam();
  const std::string path = Made(c);
  // Taken after the translation and before the factory sees the data. It covers the written path,
  // not the opened one, so for OneShapefile the whole folder is compared and a file added beside
  // units.shp would show too.
  const std::string before = testsupport::Checksum((TempDir() / c.written).string());
  CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(*c.factory);
  CComPtr<IWorkspace> workspace;
  ASSERT_EQ(S_OK, factory->OpenFromFile(CComBSTR(platform::WidenUtf8(path).c_str()), 0, &workspace))
      << TakeErrorText();
  CComPtr<IFeatureClass> units;
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(workspace)->OpenFeatureClass(CComBSTR(L"units"), &units))
      << TakeErrorText();
  LONG shapeType = 0, count = 0;
  units->get_ShapeType(&shapeType);
  units->FeatureCount(nullptr, &count);
  EXPECT_EQ(vexoGeometryPoint, shapeType);
  EXPECT_EQ(2, count);
  CComPtr<IFields> fields;
  units->get_Fields(&fields);
  CComPtr<IField> symbolId;
  fields->get_Field(FieldIndex(CComQIPtr<IClass>(units), L"Symbol_ID"), &symbolId);
  // Starts at -1 because three of the cases expect 0: a call that left the value alone must not
  // pass for a column without width.
  LONG length = -1;
  symbolId->get_Length(&length);
  EXPECT_EQ(c.symbolIdLength, length);

  CComPtr<IFeatureCursor> cursor;
  ASSERT_EQ(S_OK, units->Search(nullptr, VARIANT_FALSE, &cursor));
  CComPtr<IFeature> feature;
  // The order matters here: the first feature read is expected to be the CSV's first row, A
  // Company at (10, 60).
  ASSERT_EQ(S_OK, cursor->NextFeature(&feature));
  EXPECT_STREQ(L"SFGPUCI----D---", Value(CComQIPtr<IRow>(feature), L"Symbol_ID").bstrVal);
  EXPECT_STREQ(L"A Company", Value(CComQIPtr<IRow>(feature), L"Name").bstrVal);
  CComPtr<IGeometry> shape;
  feature->get_Shape(&shape);
  double x = 0, y = 0;
  CComQIPtr<IPoint>(shape)->QueryCoords(&x, &y);
  EXPECT_DOUBLE_EQ(10.0, x);
  EXPECT_DOUBLE_EQ(60.0, y);
  CComPtr<ISpatialReference> reference;
  shape->get_SpatialReference(&reference);
  LONG code = 0;
  // A shape without a reference leaves the code at 0, so the comparison below fails instead of the
  // test crashing. The GeoJSON case is given no -a_srs and still expects 4326, since GeoJSON
  // coordinates are WGS 84 by its standard.
  if (reference) reference->get_FactoryCode(&code);
  EXPECT_EQ(4326, code);
  // Released by hand, from the feature up to the workspace, since the smart pointers would
  // otherwise let go only at the end of the test, after the second checksum. The comparison is
  // meant for data that has been opened, read and closed again.
  feature.Release();
  cursor.Release();
  units.Release();
  workspace.Release();
  EXPECT_EQ(before, testsupport::Checksum((TempDir() / c.written).string()));
}

// Each case fixes the layer name with -nln, because the test opens the class as units whatever the
// file is called. The labels become part of the test names, so they must be unique and hold only
// letters, digits or underscores. FileGeodatabase alone declares its geometry type; the others
// leave it to the translator.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UserDataTest,
    ::testing::Values(
        UserDataCase{"CsvGeoPackage", "units.gpkg", {"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"},
                     "units.gpkg", &CLSID_AccessWorkspaceFactory, 0},
        UserDataCase{"ShapefileFolder", "shapes", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"},
                     "shapes", &CLSID_ShapefileWorkspaceFactory, 80},
        UserDataCase{"OneShapefile", "shapes", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"},
                     "shapes/units.shp", &CLSID_ShapefileWorkspaceFactory, 80},
        UserDataCase{"GeoJson", "units.geojson", {"-f", "GeoJSON", "-nln", "units"}, "units.geojson",
                     &CLSID_GeoJSONWorkspaceFactory, 0},
        UserDataCase{"FileGeodatabase", "units.gdb",
                     {"-f", "OpenFileGDB", "-a_srs", "EPSG:4326", "-nlt", "POINT", "-nln", "units"}, "units.gdb",
                     &CLSID_FileGDBWorkspaceFactory, 0}),
    [](const ::testing::TestParamInfo<UserDataCase>& info) { return std::string(info.param.label); });

// Gathers several tables in one GeoPackage, so a test can open classes of different content
// through a single workspace. No geometry type is passed to the translator, which leaves the
// columns generic and the kind to be found from the rows.
class GenericGeometryTest : public GeodatabaseTest {
 protected:
  // The CSV made into a class of the GeoPackage (created by the first, added to by the others).
  std::filesystem::path Add(const char* name, const char* csv) {
    const std::filesystem::path data = TempDir() / "user.gpkg";
    // The CSV is named after the table, so repeated calls in one test do not overwrite each
    // other's source.
    const std::string source = (TempDir() / (std::string(name) + ".csv")).string();
    testsupport::WriteText(source, csv);
    std::vector<std::string> arguments = {"-a_srs", "EPSG:4326", "-nln", name};
    // With -update the translator opens the existing database and adds a layer to it. Without it a
    // later call would be a request to create the output anew, and the tables added before would
    // be at risk.
    if (std::filesystem::exists(data)) arguments.push_back("-update");
    else arguments.insert(arguments.begin(), {"-f", "GPKG"});
    EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, data.string(), source));
    return data;
  }
  // The returned interface pointer holds its own reference, so the workspace stays open after the
  // local pointer and the temporary factory are gone. It closes when the caller's pointers are
  // released.
  CComPtr<IFeatureWorkspace> Open(const std::filesystem::path& path) {
    CComPtr<IWorkspace> workspace;
    EXPECT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory)
                        ->OpenFromFile(CComBSTR(path.wstring().c_str()), 0, &workspace));
    return CComQIPtr<IFeatureWorkspace>(workspace);
  }
};

// Builds six tables, four of one kind each, one of two kinds and one with no shape, then asks for
// each as a feature class. The points table puts its multipoint first and is still a class of
// points, so the kind cannot be taken from the first row alone.
TEST_F(GenericGeometryTest, AClassTakesItsKindFromItsFeaturesOrIsRefusedWithTheKindsFound) {
  Add("lines", "WKT,Symbol_ID\n\"LINESTRING (0 0,1 1)\",GFGPGLP-------X\n\"MULTILINESTRING ((2 2,3 3))\",GFGPGLB-------X\n");
  Add("areas", "WKT,Symbol_ID\n\"POLYGON ((0 0,1 0,1 1,0 0))\",GFGPGAA-------X\n");
  // Points and multipoints are one kind: a class of points, or of multipoints where it holds no point.
  Add("points", "WKT,Symbol_ID\n\"MULTIPOINT ((0 0),(1 1))\",SFGPU----------\n\"POINT (2 2)\",SFGPU----------\n");
  Add("multipoints", "WKT,Symbol_ID\n\"MULTIPOINT ((0 0),(1 1))\",SFGPU----------\n");
  Add("mixed", "WKT,Symbol_ID\n\"POINT (0 0)\",SFGPU----------\n\"LINESTRING (0 0,1 1)\",GFGPGLP-------X\n");
  // Each call returns the same database path, so keeping the last one is enough.
  const auto data = Add("none", "WKT,Symbol_ID\n\"\",SFGPU----------\n");
  CComPtr<IFeatureWorkspace> workspace = Open(data);
  // Each class keeps its kind when opened again after it was let go.
  for (int round = 0; round < 2; ++round) {
    // The first pair is spelled out to fix the element type of the list; the bare braces after it
    // are then converted to that type. Removing it leaves the compiler nothing to deduce from.
    for (auto [name, expected] : {std::pair{L"lines", vexoGeometryPolyline}, {L"areas", vexoGeometryPolygon},
                                  {L"points", vexoGeometryPoint}, {L"multipoints", vexoGeometryMultipoint}}) {
      CComPtr<IFeatureClass> featureClass;
      ASSERT_EQ(S_OK, workspace->OpenFeatureClass(CComBSTR(name), &featureClass)) << TakeErrorText();
      LONG type = 0;
      featureClass->get_ShapeType(&type);
      EXPECT_EQ(expected, type) << name << " opened " << round + 1 << " times";
    }
  }
  // A line and a multi-line are one kind: the second feature reads back as a line through its vertices.
  CComPtr<IFeatureClass> lines;
  workspace->OpenFeatureClass(CComBSTR(L"lines"), &lines);
  CComPtr<IFeature> second;
  // Row identifiers count from 1, so 2 is the multi-line from (2, 2) to (3, 3). Its envelope must
  // start at x 2 and end at y 3; an empty shape or the first row's line, from (0, 0) to (1, 1),
  // would give other numbers.
  ASSERT_EQ(S_OK, lines->GetFeature(2, &second));
  CComPtr<IGeometry> shape;
  second->get_Shape(&shape);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  CComPtr<IEnvelope> box;
  shape->get_Envelope(&box);
  box->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  EXPECT_EQ(2, xMin);
  EXPECT_EQ(3, yMax);

  // Asked twice so that a refusal is repeated with the same reason once the kinds have already
  // been looked for. The error text is taken right after each failed call, before another call can
  // replace it.
  for (int round = 0; round < 2; ++round) {
    CComPtr<IFeatureClass> refused;
    EXPECT_EQ(E_FAIL, workspace->OpenFeatureClass(CComBSTR(L"mixed"), &refused));
    const std::wstring why = TakeErrorText();
    // The message must list the kinds found in this order, points before lines.
    EXPECT_NE(std::wstring::npos, why.find(L"points, lines")) << why;
    EXPECT_EQ(E_FAIL, workspace->OpenFeatureClass(CComBSTR(L"none"), &refused));
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"no shapes"));
  }
  // A class of no shapes is still listed as a feature class, one of several kinds as a table; both open as
  // tables.
  VARIANT_BOOL exists = VARIANT_FALSE;
  CComQIPtr<IWorkspace2>(workspace)->get_NameExists(vexoDTFeatureClass, CComBSTR(L"none"), &exists);
  EXPECT_EQ(VARIANT_TRUE, exists);
  CComQIPtr<IWorkspace2>(workspace)->get_NameExists(vexoDTTable, CComBSTR(L"mixed"), &exists);
  EXPECT_EQ(VARIANT_TRUE, exists);
  CComPtr<ITable> table;
  EXPECT_EQ(S_OK, workspace->OpenTable(CComBSTR(L"mixed"), &table));
  // Without its line the class is one of points: the kind found before is forgotten at the edit.
  CComPtr<IRow> line;
  // Row 2 of mixed is its line string; deleting it leaves a single point in the table.
  ASSERT_EQ(S_OK, table->GetRow(2, &line));
  ASSERT_EQ(S_OK, line->Delete());
  line.Release();
  table.Release();
  CComPtr<IFeatureClass> points;
  // Opened through the same workspace that refused this name twice above. An answer remembered
  // from then would fail here, so anything kept about a table's kinds has to be dropped when its
  // rows change.
  ASSERT_EQ(S_OK, workspace->OpenFeatureClass(CComBSTR(L"mixed"), &points)) << TakeErrorText();
  LONG type = 0;
  points->get_ShapeType(&type);
  EXPECT_EQ(vexoGeometryPoint, type);
}

// The names the workspace lists of the type.
std::vector<std::wstring> Listed(IFeatureWorkspace* workspace, vexoDatasetType type) {
  CComVariant names;
  EXPECT_EQ(S_OK, CComQIPtr<IWorkspace>(workspace)->get_DatasetNames(type, &names));
  std::vector<std::wstring> listed;
  // The bounds start as an empty range, so if they cannot be read the loop does not run and the
  // list comes back empty.
  LONG low = 0, high = -1;
  SafeArrayGetLBound(names.parray, 1, &low);
  SafeArrayGetUBound(names.parray, 1, &high);
  for (LONG i = low; i <= high; ++i) {
    BSTR name = nullptr;
    // SafeArrayGetElement hands out a copy of the string that belongs to the caller. The text is
    // therefore copied into the list first and the BSTR freed afterwards; the array itself is
    // freed with the variant.
    SafeArrayGetElement(names.parray, &i, &name);
    listed.emplace_back(name);
    SysFreeString(name);
  }
  return listed;
}

// A CSV of every kind, as one table: rows 1 and 4 points, 2 a line, 3 and 6 areas, 5 a collection, 7 no shape,
// 8 a multipoint.
constexpr char kEveryKindCsv[] =
    "WKT,Symbol_ID\n"
    "\"POINT (1 1)\",SFGPUCI----D---\n"
    "\"LINESTRING (0 0,4 4)\",GFGPGLP-------X\n"
    "\"POLYGON ((10 10,12 10,12 12,10 10))\",GFGPGAA-------X\n"
    "\"POINT (2 3)\",GFGPGPP-------X\n"
    "\"GEOMETRYCOLLECTION (POINT (5 5),LINESTRING (5 5,6 6))\",GFGPGLB-------X\n"
    "\"MULTIPOLYGON (((20 20,21 20,21 21,20 20)))\",GFGPGAA-------X\n"
    "\"\",SFGPUCI----D---\n"
    "\"MULTIPOINT ((3 3),(4 5))\",SFGPUCI----D---\n";

// One table of mixed shapes appears as three derived classes named after the table and the kind.
// The test checks the listing, then each class through its search, filter, extent and name, and
// last that rows stored through a derived class arrive in the table.
TEST_F(GenericGeometryTest, ATableOfSeveralKindsIsReadAsAFeatureClassOfEachKind) {
  CComPtr<IFeatureWorkspace> workspace = Open(Add("every", kEveryKindCsv));
  // Compared in order, so the derived names must be listed as areas, lines, points. The collection
  // in row 5 and the empty row 7 give rise to no class of their own.
  EXPECT_EQ((std::vector<std::wstring>{L"every (areas)", L"every (lines)", L"every (points)"}),
            Listed(workspace, vexoDTFeatureClass));
  // The derived names are not repeated among the tables; the table is listed once, under its own
  // name.
  EXPECT_EQ(std::vector<std::wstring>{L"every"}, Listed(workspace, vexoDTTable));
  CComPtr<IFeatureClass> refused;
  // The bare table name is ambiguous as a feature class, so it is refused, and the message must
  // name the classes to open instead. The collection is what adds "other geometries" to the kinds
  // it lists.
  EXPECT_EQ(E_FAIL, workspace->OpenFeatureClass(CComBSTR(L"every"), &refused));
  const std::wstring why = TakeErrorText();
  EXPECT_NE(std::wstring::npos, why.find(L"(points, lines, areas, other geometries): it is read as the feature "
                                         L"classes \"every (areas)\", \"every (lines)\", \"every (points)\"")) << why;
  // What one derived class must show: its shape type, the identifiers of its rows in the order a
  // search returns them, and its extent as xMin, yMin, xMax, yMax. For the points, (1, 1), (2, 3)
  // and the multipoint up to (4, 5) give 1, 1, 4, 5.
  struct Kind {
    const wchar_t* name;
    LONG type;
    std::vector<LONG> oids;
    double box[4];
  };
  // Points and multipoints are one kind, a class of points whose multipoints read as multipoints.
  const Kind kinds[] = {{L"every (areas)", vexoGeometryPolygon, {3, 6}, {10, 10, 21, 21}},
                        {L"every (lines)", vexoGeometryPolyline, {2}, {0, 0, 4, 4}},
                        {L"EVERY (Points)", vexoGeometryPoint, {1, 4, 8}, {1, 1, 4, 5}}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    CComPtr<IFeatureClass> featureClass;
    // The third name is written in another case than the one listed and must open all the same, so
    // these names are matched without regard to case.
    ASSERT_EQ(S_OK, workspace->OpenFeatureClass(CComBSTR(kind.name), &featureClass)) << TakeErrorText();
    LONG type = 0, count = 0;
    featureClass->get_ShapeType(&type);
    EXPECT_EQ(kind.type, type);
    EXPECT_EQ(S_OK, featureClass->FeatureCount(nullptr, &count));
    EXPECT_EQ(static_cast<LONG>(kind.oids.size()), count);
    CComQIPtr<ITable> table(featureClass);
    EXPECT_EQ(kind.oids, Search(table, L""));
    // A where clause and a spatial filter select among the kind's rows alone.
    EXPECT_EQ(std::vector<LONG>{kind.oids.back()}, Search(table, (L"fid = " + std::to_wstring(kind.oids.back())).c_str()));
    // Rows 5 and 7 belong to no kind, so nothing may come back. The OR matters: if the class's own
    // condition were joined to the clause without brackets, AND would bind first and row 7 would
    // slip through on the second half.
    EXPECT_EQ(std::vector<LONG>{}, Search(table, L"fid = 5 OR fid = 7"));
    CComPtr<ISpatialFilter> spatial = Create<ISpatialFilter>(CLSID_SpatialFilter);
    CComPtr<IEnvelope> everywhere = Create<IEnvelope>(CLSID_Envelope);
    // Larger than all the data, so the filter itself excludes no shape. The collection at (5, 5)
    // lies inside it too, which leaves the class's kind as the only thing that can keep row 5 out.
    everywhere->PutCoords(-100, -100, 100, 100);
    spatial->putref_Geometry(CComQIPtr<IGeometry>(everywhere));
    EXPECT_EQ(kind.oids, Search(table, CComQIPtr<IQueryFilter>(spatial)));
    // Rows of other kinds are not the class's.
    CComPtr<IFeature> feature;
    EXPECT_EQ(S_OK, featureClass->GetFeature(kind.oids.front(), &feature));
    // Emptied before the next call, because CComPtr asserts when its address is taken while it
    // still holds an interface.
    feature.Release();
    EXPECT_EQ(E_FAIL, featureClass->GetFeature(5, &feature));
    TakeErrorText();
    CComPtr<IEnvelope> extent;
    ASSERT_EQ(S_OK, CComQIPtr<IGeoDataset>(featureClass)->get_Extent(&extent));
    double b[4] = {};
    extent->QueryCoords(&b[0], &b[1], &b[2], &b[3]);
    // The extent must be that of the kind's own rows. Taken over the whole table it would be 0, 0,
    // 21, 21 for all three classes, which matches none of the expected boxes.
    EXPECT_EQ(std::vector<double>(kind.box, kind.box + 4), std::vector<double>(b, b + 4));
    // A map document finds the class again by its full name.
    CComPtr<IName> fullName;
    ASSERT_EQ(S_OK, CComQIPtr<IDataset>(featureClass)->get_FullName(&fullName));
    CComPtr<IUnknown> again;
    // The name object must reopen the derived class, not the table behind it, which would not
    // offer the feature class interface or would count other rows.
    ASSERT_EQ(S_OK, fullName->Open(&again));
    CComQIPtr<IFeatureClass> reopened(again);
    ASSERT_TRUE(reopened);
    reopened->FeatureCount(nullptr, &count);
    EXPECT_EQ(static_cast<LONG>(kind.oids.size()), count);
  }
  // The table holds every row; a point and a multipoint stored through the class of points are rows of it,
  // each read back of its own kind, every point of the multipoint kept.
  CComPtr<ITable> table;
  ASSERT_EQ(S_OK, workspace->OpenTable(CComBSTR(L"every"), &table));
  EXPECT_EQ((std::vector<LONG>{1, 2, 3, 4, 5, 6, 7, 8}), Search(table, L""));
  CComPtr<IFeatureClass> points;
  ASSERT_EQ(S_OK, workspace->OpenFeatureClass(CComBSTR(L"every (points)"), &points));
  CComPtr<IGeometry> point = Create<IGeometry>(CLSID_Point);
  CComQIPtr<IPoint>(point)->PutCoords(7, 7);
  const LONG added = AddRow(CComQIPtr<ITable>(points), {{L"Symbol_ID", CComVariant(L"SFGPUCI----D---")}}, point);
  ASSERT_GT(added, 0) << TakeErrorText();
  CComPtr<IGeometry> pair = Create<IGeometry>(CLSID_Multipoint);
  const VertexZ both[] = {{8, 8, NAN}, {9, 9, NAN}};
  // The second argument gives the number of vertices in each part, so a multipoint of two points
  // is passed as two parts of one vertex each. The polygon stored further down is one part of
  // four.
  const LONG ones[] = {1, 1};
  ASSERT_EQ(S_OK, CComQIPtr<IGeometryVertices>(pair)->SetVertices(2, ones, both));
  const LONG addedPair = AddRow(CComQIPtr<ITable>(points), {{L"Symbol_ID", CComVariant(L"SFGPUCI----D---")}}, pair);
  ASSERT_GT(addedPair, 0) << TakeErrorText();
  // The class was opened before the two rows were added and must still find them, so its rows
  // cannot be a list fixed at opening.
  EXPECT_EQ((std::vector<LONG>{1, 4, 8, added, addedPair}), Search(CComQIPtr<ITable>(points), L""));
  // Rows 4 and 8 came from the translator and the other two were stored through the class, so the
  // same expectations hold for both origins. The first tuple again fixes the element type for the
  // braces after it.
  for (auto [oid, type, count] : {std::tuple{4L, vexoGeometryPoint, 1L}, {8L, vexoGeometryMultipoint, 2L},
                                  {added, vexoGeometryPoint, 1L}, {addedPair, vexoGeometryMultipoint, 2L}}) {
    CComPtr<IFeature> feature;
    ASSERT_EQ(S_OK, points->GetFeature(oid, &feature)) << oid;
    CComPtr<IGeometry> shape;
    feature->get_Shape(&shape);
    vexoGeometryType read = vexoGeometryNull;
    shape->get_GeometryType(&read);
    EXPECT_EQ(type, read) << oid;
    LONG held = 0;
    // A single point offers no point collection and counts as one. For a multipoint the count
    // shows that none of its points was lost on the way into the file and back.
    if (CComQIPtr<IPointCollection> collection{shape}) collection->get_PointCount(&held);
    else held = 1;
    EXPECT_EQ(count, held) << oid;
  }
}

// Each table tells the shape of each of its rows, those that no kind's class holds too: none for a row without
// a shape or with an empty one, a collection, another shape (a surface of triangles), or the row's kind; a
// kind's class tells its own rows, a table of one kind and one without shapes every row.
TEST_F(GenericGeometryTest, ATableTellsTheShapeOfEachRowThatNoKindsClassHolds) {
  // The three empty forms, no text, an empty point and an empty collection, are separate rows
  // because they may be stored differently, yet must all be told as no shape. The multipoint in
  // row 8 is told as a point: the answer is the row's kind, not its exact geometry type.
  Add("rows", "WKT,Symbol_ID\n"
              "\"POINT (1 1)\",SFGPUCI----D---\n"
              "\"\",SFGPUCI----D---\n"
              "\"POINT EMPTY\",SFGPUCI----D---\n"
              "\"GEOMETRYCOLLECTION EMPTY\",GFGPGPP-------X\n"
              "\"GEOMETRYCOLLECTION (POINT (5 5),LINESTRING (5 5,6 6))\",GFGPGLB-------X\n"
              "\"LINESTRING (0 0,4 4)\",GFGPGLP-------X\n"
              "\"TIN Z (((0 0 0,0 1 0,1 1 0,0 0 0)))\",GFGPGAA-------X\n"
              "\"MULTIPOINT ((3 3),(4 5))\",SFGPUCI----D---\n");
  Add("units", "WKT,Symbol_ID\n\"POINT (1 1)\",SFGPUCI----D---\n\"\",SFGPUCI----D---\n");
  // This CSV has no WKT column, so roster is a plain table. It must still offer the interface and
  // tell no shape for its one row.
  CComPtr<IFeatureWorkspace> workspace = Open(Add("roster", "Name,Strength\nA Company,120\n"));
  struct Told {
    const wchar_t* table;
    std::vector<std::pair<LONG, LONG>> rows;  // object identifier, shape type; E_FAIL where the type is -1
  };
  // Each list ends in, or contains, identifiers that must be refused. For the three plain tables
  // that is one past the last row; for "rows (points)" it is rows 2, 5 and 6, which the table
  // holds but the class does not.
  const Told told[] = {
      {L"rows",
       {{1, vexoGeometryPoint}, {2, vexoGeometryNull}, {3, vexoGeometryNull}, {4, vexoGeometryNull},
        {5, vexoGeometryBag}, {6, vexoGeometryPolyline}, {7, vexoGeometryAny}, {8, vexoGeometryPoint}, {9, -1}}},
      {L"rows (points)", {{1, vexoGeometryPoint}, {8, vexoGeometryPoint}, {2, -1}, {5, -1}, {6, -1}}},
      {L"units", {{1, vexoGeometryPoint}, {2, vexoGeometryNull}, {3, -1}}},
      {L"roster", {{1, vexoGeometryNull}, {2, -1}}},
  };
  for (const Told& table : told) {
    CComPtr<ITable> rows;
    // A derived class can be opened as a table by its name, though the listing of tables leaves it
    // out.
    ASSERT_EQ(S_OK, workspace->OpenTable(CComBSTR(table.table), &rows)) << TakeErrorText();
    CComQIPtr<ITableShapes> shapes(rows);
    ASSERT_TRUE(shapes) << table.table;
    for (const auto& [oid, expected] : table.rows) {
      LONG type = -1;
      // A row the table does not hold is a failure and not an answer of no shape, so a caller can
      // tell a missing row from an empty one.
      EXPECT_EQ(expected < 0 ? E_FAIL : S_OK, shapes->get_RowShapeType(oid, &type)) << table.table << " " << oid;
      if (expected >= 0) EXPECT_EQ(expected, type) << table.table << " " << oid;
      else EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"holds no row")) << table.table << " " << oid;
    }
  }
}

TEST_F(GenericGeometryTest, AShapeStoredIntoAGenericColumnReadsBackOfItsKind) {
  const auto data = Add("areas", "WKT,Symbol_ID\n\"POLYGON ((0 0,1 0,1 1,0 0))\",GFGPGAA-------X\n");
  CComPtr<IFeatureClass> areas;
  // The workspace is a temporary that is released at the end of this statement. The class must
  // keep what it needs of it alive, since rows are added and read through it below.
  ASSERT_EQ(S_OK, Open(data)->OpenFeatureClass(CComBSTR(L"areas"), &areas));
  CComPtr<IGeometry> square = Create<IGeometry>(CLSID_Polygon);
  // The ring is given by its four corners, without repeating the first one at the end.
  const VertexZ corners[] = {{5, 5, NAN}, {6, 5, NAN}, {6, 6, NAN}, {5, 6, NAN}};
  const LONG counts[] = {4};
  ASSERT_EQ(S_OK, CComQIPtr<IGeometryVertices>(square)->SetVertices(1, counts, corners));
  const LONG oid = AddRow(CComQIPtr<ITable>(areas), {{L"Symbol_ID", CComVariant(L"GFGPGAA-------X")}}, square);
  ASSERT_GT(oid, 0) << TakeErrorText();
  CComPtr<IFeature> stored;
  ASSERT_EQ(S_OK, areas->GetFeature(oid, &stored));
  CComPtr<IGeometry> shape;
  stored->get_Shape(&shape);
  double area = 0;
  CComQIPtr<IArea>(shape)->get_Area(&area);
  // The size alone is compared, so the test does not depend on which way round the ring comes
  // back: the square from (5, 5) to (6, 6) has area 1.
  EXPECT_DOUBLE_EQ(1.0, std::abs(area));
}

// Dates and times a CSV holds, read and stored as OLE dates: days from 1899-12-30, across a leap day and
// centuries, the time of day counted forward from a day before it.
TEST_F(GenericGeometryTest, DateFieldsAreReadAndStoredAsTheDaysOfTheirDates) {
  const std::filesystem::path data = TempDir() / "dates.gpkg";
  const std::string source = (TempDir() / "seen.csv").string();
  testsupport::WriteText(source,
                         "WKT,Symbol_ID,Seen\n"
                         "\"POINT (1 1)\",SFGPUCI----D---,2000-02-29 12:00:00\n"
                         "\"POINT (2 2)\",SFGPUCI----D---,1600-03-01 00:00:00\n"
                         "\"POINT (3 3)\",SFGPUCI----D---,1899-12-29 06:00:00\n");
  // Runs the translator directly because the CSV reader takes columns for text unless it is told
  // to detect their types. Without that option Seen would be a text column and no dates would be
  // read.
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "seen", "-oo",
                                      "AUTODETECT_TYPE=YES"},
                                     data.string(), source));
  CComPtr<IFeatureClass> seen;
  ASSERT_EQ(S_OK, Open(data)->OpenFeatureClass(CComBSTR(L"seen"), &seen)) << TakeErrorText();
  CComPtr<IFeatureCursor> cursor;
  ASSERT_EQ(S_OK, seen->Search(nullptr, VARIANT_FALSE, &cursor));
  // 2000-02-29 is day 36585 and noon adds 0.5. 1600-03-01 lies 109511 days before the start. For
  // 1899-12-29 06:00 the day is -1 and the quarter day is added to its size, giving -1.25; plain
  // arithmetic on a time line would give -0.75, which an OLE date reads as 18:00 on the day of the
  // start itself.
  for (double expected : {36585.5, -109511.0, -1.25}) {
    CComPtr<IFeature> feature;
    ASSERT_EQ(S_OK, cursor->NextFeature(&feature));
    const CComVariant value = Value(CComQIPtr<IRow>(feature), L"Seen");
    EXPECT_EQ(VT_DATE, value.vt);
    EXPECT_DOUBLE_EQ(expected, value.date);
  }
  CComVariant stored;
  // The type is set by hand, because assigning a double to the variant would make it a number and
  // not a date.
  stored.vt = VT_DATE;
  // A full cycle of 400 years has 146097 days, so 2400-02-29 is 36585 + 146097 = 182682, and 18:00
  // adds 0.75.
  stored.date = 182682.75;  // 2400-02-29 18:00
  // The row is stored without a shape, so the date alone is under test.
  const LONG oid = AddRow(CComQIPtr<ITable>(seen), {{L"Seen", stored}}, nullptr);
  ASSERT_GT(oid, 0) << TakeErrorText();
  CComPtr<IFeature> again;
  ASSERT_EQ(S_OK, seen->GetFeature(oid, &again));
  EXPECT_DOUBLE_EQ(182682.75, Value(CComQIPtr<IRow>(again), L"Seen").date);
}

// A square with a square hole stored both ways round: rings as GeoPackage and GeoJSON mostly store them
// (exterior counter-clockwise) and as shapefiles do (exterior clockwise).
constexpr char kAreasCsv[] =
    "WKT,Symbol_ID\n"
    "\"POLYGON ((0 0,10 0,10 10,0 10,0 0),(3 3,3 7,7 7,7 3,3 3))\",GFMPOGZ-------X\n"
    "\"POLYGON ((20 0,20 10,30 10,30 0,20 0),(23 3,27 3,27 7,23 7,23 3))\",GFMPOGZ-------X\n";

// As with the points, the path written and the path opened are separate fields, though here each
// case opens what was written.
struct AreaDataCase {
  const char* label;
  const char* written;
  std::vector<std::string> ogr;
  const char* opened;
  const CLSID* factory;
};
// googletest finds this by argument type and prints the label when a case fails, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const AreaDataCase& c, std::ostream* out) { *out << c.label; }

class RingDirectionTest : public GeodatabaseTest, public ::testing::WithParamInterface<AreaDataCase> {};

// Twice the area of a closed ring, counter-clockwise positive.
double TwiceSignedArea(const std::vector<VertexZ>& ring) {
  // Sums the cross products of neighbouring vertices. The ring must repeat its first vertex at the
  // end, or its last edge is left out. For (0,0), (10,0), (10,10), (0,10), (0,0) the terms are 0,
  // 100, 100 and 0, so 200. An empty ring or a single vertex gives 0.
  double sum = 0;
  for (size_t i = 1; i < ring.size(); ++i) sum += ring[i - 1].x * ring[i].y - ring[i].x * ring[i - 1].y;
  return sum;
}

// The two features describe the same shape wound in opposite ways, so identical expectations for
// both show that the direction is set on reading and does not follow the file.
TEST_P(RingDirectionTest, ExteriorRingsComeOutClockwiseAndHolesCounterClockwiseWhicheverWayTheyWereStored) {
  const AreaDataCase& c = GetParam();
  const std::string csv = (TempDir() / "areas.csv").string();
  testsupport::WriteText(csv, kAreasCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr(c.ogr, (TempDir() / c.written).string(), csv));
  CComPtr<IWorkspace> workspace;
  ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(*c.factory)
                      ->OpenFromFile(CComBSTR((TempDir() / c.opened).wstring().c_str()), 0, &workspace))
      << TakeErrorText();
  CComPtr<IFeatureClass> areas;
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(workspace)->OpenFeatureClass(CComBSTR(L"areas"), &areas))
      << TakeErrorText();
  CComPtr<IFeatureCursor> cursor;
  ASSERT_EQ(S_OK, areas->Search(nullptr, VARIANT_FALSE, &cursor));
  int count = 0;
  // The feature is released in the step of the loop, before the next call fills the pointer again.
  // The count after the loop keeps an empty cursor from passing unnoticed.
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK; feature.Release(), ++count) {
    CComPtr<IGeometry> shape;
    feature->get_Shape(&shape);
    const auto rings = PartsOf(shape);
    ASSERT_EQ(2u, rings.size()) << c.label;
    // The outer square is 10 by 10, twice its area is 200, and the minus sign means clockwise. The
    // hole is 4 by 4, so 32 and counter-clockwise. The area of the shape is 100 - 16 = 84,
    // positive whatever the directions.
    EXPECT_DOUBLE_EQ(-200.0, TwiceSignedArea(rings[0])) << c.label << ": feature " << count << "'s exterior ring";
    EXPECT_DOUBLE_EQ(32.0, TwiceSignedArea(rings[1])) << c.label << ": feature " << count << "'s hole";
    EXPECT_DOUBLE_EQ(84.0, AreaOf(shape)) << c.label;
  }
  EXPECT_EQ(2, count) << c.label;
}

// Reading may reverse a ring, and the shape must say so, ring by ring. Undoing the reversal where
// it is reported has to give the file's own vertices in their own order.
TEST_P(RingDirectionTest, ARingTurnedRoundKeepsTheOrderTheFileStoredItIn) {
  const AreaDataCase& c = GetParam();
  const std::string csv = (TempDir() / "areas.csv").string();
  testsupport::WriteText(csv, kAreasCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr(c.ogr, (TempDir() / c.written).string(), csv));
  // Read back from the written file and not taken from the CSV, because a driver may turn rings
  // itself when it writes them. The comparison is with what the file really holds.
  const auto stored = testsupport::AreaRings((TempDir() / c.opened).string(), "areas");
  ASSERT_EQ(2u, stored.size()) << c.label;
  CComPtr<IWorkspace> workspace;
  ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(*c.factory)
                      ->OpenFromFile(CComBSTR((TempDir() / c.opened).wstring().c_str()), 0, &workspace));
  CComPtr<IFeatureClass> areas;
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(workspace)->OpenFeatureClass(CComBSTR(L"areas"), &areas));
  CComPtr<IFeatureCursor> cursor;
  ASSERT_EQ(S_OK, areas->Search(nullptr, VARIANT_FALSE, &cursor));
  size_t index = 0;
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK; feature.Release(), ++index) {
    // Guards the lookups below should the cursor give more features than the file was found to
    // hold.
    ASSERT_LT(index, stored.size());
    CComPtr<IGeometry> shape;
    feature->get_Shape(&shape);
    CComQIPtr<IDigitisedOrder> order(shape);
    ASSERT_TRUE(order);
    auto rings = PartsOf(shape);
    ASSERT_EQ(stored[index].size(), rings.size()) << c.label;
    for (size_t r = 0; r < rings.size(); ++r) {
      VARIANT_BOOL turned = VARIANT_FALSE, oriented = VARIANT_FALSE;
      ASSERT_EQ(S_OK, order->get_TurnedRound(static_cast<LONG>(r), &turned));
      // Turned round or not, every ring read runs the host's way.
      ASSERT_EQ(S_OK, order->get_Oriented(static_cast<LONG>(r), &oriented));
      EXPECT_EQ(VARIANT_TRUE, oriented) << c.label << " ring " << r;
      std::vector<VertexZ> ring = rings[r];
      // The first and last entries are the same closing vertex and stay where they are; the ones
      // between are reversed, so A B C D A becomes A D C B A. The start of the ring must therefore
      // be kept when it is turned. The ring needs at least its two end vertices for this.
      if (turned == VARIANT_TRUE) std::reverse(ring.begin() + 1, ring.end() - 1);
      ASSERT_EQ(stored[index][r].size(), ring.size());
      for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(std::string(c.label) + " feature " + std::to_string(index) + " ring " + std::to_string(r) +
                     " vertex " + std::to_string(i));
        // Compared exactly: turning a ring moves vertices but must not recompute them.
        EXPECT_EQ(stored[index][r][i].first, ring[i].x);
        EXPECT_EQ(stored[index][r][i].second, ring[i].y);
      }
    }
  }
  EXPECT_EQ(2u, index);
}

// A round trip through the host: both areas are read, one text value is changed, and both are
// stored. The rings in the file must afterwards be the same, vertex by vertex, as those the
// translator wrote.
TEST_F(GeodatabaseTest, AnAreaStoredAgainKeepsTheOrderItsRingsWereDigitisedIn) {
  const std::string csv = (TempDir() / "areas.csv").string(), data = (TempDir() / "areas.gpkg").string();
  testsupport::WriteText(csv, kAreasCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-nln", "areas"}, data, csv));
  const auto written = testsupport::AreaRings(data, "areas");
  {
    // The inner scope releases the class and the workspace before the file is read again by other
    // means, so the comparison sees what was finally written.
    CComPtr<IWorkspace> workspace;
    ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory)
                        ->OpenFromFile(CComBSTR((TempDir() / "areas.gpkg").wstring().c_str()), 0, &workspace));
    CComPtr<IFeatureClass> areas;
    ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(workspace)->OpenFeatureClass(CComBSTR(L"areas"), &areas));
    const LONG field = FieldIndex(CComQIPtr<IClass>(areas), L"Symbol_ID");
    // One feature has its exterior counter-clockwise and the other clockwise, so at least one of
    // them is turned on reading and must be turned back on storing.
    for (LONG oid : {1, 2}) {
      CComPtr<IFeature> feature;
      ASSERT_EQ(S_OK, areas->GetFeature(oid, &feature));
      // The shape is not touched, so any change in the rings could come only from reading and
      // storing them.
      feature->put_Value(field, CComVariant(L"GFMPOGF-------X"));
      ASSERT_EQ(S_OK, feature->Store()) << TakeErrorText();
    }
  }
  EXPECT_EQ(written, testsupport::AreaRings(data, "areas"));
}

// The cases differ in the direction their formats favour for exterior rings, which is why both
// tests run on all of them. The file geodatabase case again declares its geometry type.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RingDirectionTest,
    ::testing::Values(
        AreaDataCase{"GeoPackage", "areas.gpkg", {"-f", "GPKG", "-nln", "areas"}, "areas.gpkg",
                     &CLSID_AccessWorkspaceFactory},
        AreaDataCase{"Shapefile", "shapes", {"-f", "ESRI Shapefile", "-nln", "areas"}, "shapes",
                     &CLSID_ShapefileWorkspaceFactory},
        AreaDataCase{"GeoJson", "areas.geojson", {"-f", "GeoJSON", "-nln", "areas"}, "areas.geojson",
                     &CLSID_GeoJSONWorkspaceFactory},
        AreaDataCase{"FileGeodatabase", "areas.gdb", {"-f", "OpenFileGDB", "-nlt", "POLYGON", "-nln", "areas"},
                     "areas.gdb", &CLSID_FileGDBWorkspaceFactory}),
    [](const ::testing::TestParamInfo<AreaDataCase>& info) { return std::string(info.param.label); });

class ReadOnlyTest : public GeodatabaseTest {};

// Tries each way of writing in turn on one read-only workspace, then compares the file's checksum
// once all pointers are released.
TEST_F(ReadOnlyTest, AWorkspaceOpenedReadOnlyRefusesEveryWriteAndLeavesTheFileAsItWas) {
  const std::filesystem::path data = TempDir() / "units.gpkg";
  const std::string csv = (TempDir() / "units.csv").string();
  testsupport::WriteText(csv, kUnitsCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data.string(), csv));
  const std::string before = testsupport::Checksum(data.string());
  {
    // The read-only wish is passed as a connection property, so the workspace is opened with a
    // property set here and not by its path alone.
    CComPtr<IPropertySet> properties = Create<IPropertySet>(CLSID_PropertySet);
    properties->SetProperty(CComBSTR(L"DATABASE"), CComVariant(data.wstring().c_str()));
    properties->SetProperty(CComBSTR(L"READONLY"), CComVariant(L"TRUE"));
    CComPtr<IWorkspace> workspace;
    ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory)->Open(properties, 0, &workspace));
    // Starts as the opposite of what is expected, so a call that sets nothing fails the check.
    VARIANT_BOOL writable = VARIANT_TRUE;
    workspace->get_IsWritable(&writable);
    EXPECT_EQ(VARIANT_FALSE, writable);
    CComQIPtr<IFeatureWorkspace> features(workspace);
    CComPtr<IFeatureClass> units;
    ASSERT_EQ(S_OK, features->OpenFeatureClass(CComBSTR(L"units"), &units));
    // A new row, a changed row, a new table, the dataset's metadata.
    CComPtr<IRow> created;
    // A refusal may come when the row is made or only when it is stored. Both are accepted, but a
    // row that was made must not be stored.
    if (SUCCEEDED(CComQIPtr<ITable>(units)->CreateRow(&created))) {
      EXPECT_EQ(E_ACCESSDENIED, created->Store());
    }
    CComPtr<IFeature> first;
    ASSERT_EQ(S_OK, units->GetFeature(1, &first));
    // The new value is put into the feature in memory; the refusal is looked for at Store, where
    // the file would change.
    first->put_Value(FieldIndex(CComQIPtr<IClass>(units), L"Name"), CComVariant(L"changed"));
    EXPECT_EQ(E_ACCESSDENIED, first->Store());
    CComPtr<ITable> table;
    EXPECT_EQ(E_ACCESSDENIED,
              features->CreateTable(CComBSTR(L"more"), MakeFields({{L"NAME", vexoFieldTypeString, 10}}), nullptr,
                                    nullptr, nullptr, &table));
    CComPtr<IName> fullName;
    CComQIPtr<IDataset>(units)->get_FullName(&fullName);
    CComQIPtr<IMetadata> metadata(fullName);
    ASSERT_TRUE(metadata);
    CComPtr<IPropertySet> document;
    metadata->get_Metadata(&document);
    // The document is handed back as it was read. Even a write that changes nothing must be
    // refused, and the exact code is left open.
    EXPECT_TRUE(FAILED(metadata->put_Metadata(document)));
    // The same file opened for writing is another workspace, and writable.
    CComPtr<IWorkspace> again;
    // Opened while the read-only workspace is still held. The factory must not hand out that one
    // for the same path, or the second caller would be unable to write.
    ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory)
                        ->OpenFromFile(CComBSTR(data.wstring().c_str()), 0, &again));
    EXPECT_NE(workspace.p, again.p);
    again->get_IsWritable(&writable);
    // The variable still holds FALSE from the first workspace, so the call has to set it.
    EXPECT_EQ(VARIANT_TRUE, writable);
  }
  // The writable workspace was opened as well but nothing was written through it, so the bytes
  // must match even so.
  EXPECT_EQ(before, testsupport::Checksum(data.string()));
}

// Checks three things: creation is refused by the two read-only kinds, each failed opening says
// what was looked for, and a GeoJSON workspace reports that it cannot be written.
TEST_F(ReadOnlyTest, TheReadOnlyKindsCreateNothingAndMessagesNameTheKindTried) {
  const std::string csv = (TempDir() / "units.csv").string();
  testsupport::WriteText(csv, kUnitsCsv);
  const std::filesystem::path json = TempDir() / "units.geojson";
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, json.string(), csv));
  for (const CLSID* clsid : {&CLSID_ShapefileWorkspaceFactory, &CLSID_GeoJSONWorkspaceFactory}) {
    CComPtr<IWorkspaceName> name;
    EXPECT_EQ(E_NOTIMPL, Create<IWorkspaceFactory>(*clsid)->Create(CComBSTR(TempDir().wstring().c_str()),
                                                                   CComBSTR(L"new"), nullptr, 0, &name));
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"read-only"));
  }
  struct Case {
    const CLSID* factory;
    std::filesystem::path path;
    const wchar_t* told;
  };
  // A file of another format is named by it.
  const Case cases[] = {{&CLSID_AccessWorkspaceFactory, json, L"is a file of the GeoJSON format, not a GeoPackage"},
                        {&CLSID_GeoJSONWorkspaceFactory, TempDir() / "missing.geojson", L"no GeoJSON file"},
                        {&CLSID_ShapefileWorkspaceFactory, TempDir() / "no folder", L"no folder of shapefiles"}};
  for (const Case& c : cases) {
    CComPtr<IWorkspace> workspace;
    EXPECT_EQ(E_FAIL, Create<IWorkspaceFactory>(*c.factory)->OpenFromFile(CComBSTR(c.path.wstring().c_str()), 0, &workspace));
    const std::wstring why = TakeErrorText();
    EXPECT_NE(std::wstring::npos, why.find(c.told)) << platform::NarrowUtf8(why);
  }
  // A GeoJSON file is read-only whatever its file allows.
  CComPtr<IWorkspace> workspace;
  ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_GeoJSONWorkspaceFactory)
                      ->OpenFromFile(CComBSTR(json.wstring().c_str()), 0, &workspace));
  // Starts TRUE for the same reason as in the test above: the answer must be set by the call.
  VARIANT_BOOL writable = VARIANT_TRUE;
  workspace->get_IsWritable(&writable);
  EXPECT_EQ(VARIANT_FALSE, writable);
}

// A folder's shapefile whose table's header says what its bytes are not (as a copy gone wrong leaves it) is told
// by what is wrong, read no further than the file holds, and the folder's other shapefile opens: a header of
// no length or longer than the file, rows of no width, descriptors without their end, named with control
// characters, widths that do not fill a row, or noise.
TEST_F(ReadOnlyTest, AShapefileWhoseTableHeaderIsGarbledIsToldAndTheOthersOpen) {
  // Each case makes two sound shapefiles from the same CSV and then overwrites a few bytes of one
  // table. That one must be refused with its reason, while its neighbour in the folder opens
  // normally.
  const std::string csv = (TempDir() / "units.csv").string();
  testsupport::WriteText(csv, kUnitsCsv);
  struct Case {
    const char* name;
    size_t at;           // where the bytes are written into the .dbf
    std::string bytes;
    const wchar_t* told;
  };
  // Kept in a variable of its own because the cases store only pointers into it; it must live as
  // long as they do.
  const std::wstring garbled = L"units.dbf, its table, is damaged (its field descriptors are garbled)";
  // The zero bytes are given with an explicit length, since a string built from a plain literal
  // would end at the first zero and write nothing. The long run of A is meant to cover the
  // descriptors and whatever marks their end. The noise case matches only the opening of the
  // message, as either complaint will do.
  const Case cases[] = {
      {"no header length", 8, std::string("\0\0", 2), garbled.c_str()},
      {"header beyond the file", 8, "\xff\xff", L"units.dbf, its table, is cut short ("},
      {"rows of no width", 10, std::string("\0\0", 2), garbled.c_str()},
      {"no end of descriptors", 32, std::string(4096, 'A'), garbled.c_str()},
      {"a control character", 33, "\x01", garbled.c_str()},
      {"a width", 48, "\x7f", garbled.c_str()},
      {"noise", 4, "\x93\x11\xfe\x07\xc2\x00\x81\x3c\x9a\xe4\x55\x0d\x02\x61\xb0\x17", L"units.dbf, its table, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so the damage done for one does not reach the next.
    const std::filesystem::path folder = TempDir() / (std::string("dbf ") + c.name);
    std::filesystem::create_directory(folder);
    for (const char* name : {"units", "others"})
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", name},
                                         (folder / (std::string(name) + ".shp")).string(), csv));
    {
      // Opened for reading as well as writing, because opening for output alone would empty the
      // file first. Binary mode keeps the bytes as given, and the enclosing scope closes the
      // stream so that they are on disk before the folder is opened.
      std::fstream dbf(folder / "units.dbf", std::ios::in | std::ios::out | std::ios::binary);
      dbf.seekp(static_cast<std::streamoff>(c.at));
      dbf.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    }
    CComPtr<IWorkspace> workspace;
    // A damaged table does not stop the folder from opening; it is told when its own class is
    // asked for.
    ASSERT_EQ(S_OK, Create<IWorkspaceFactory>(CLSID_ShapefileWorkspaceFactory)
                        ->OpenFromFile(CComBSTR(folder.wstring().c_str()), 0, &workspace))
        << platform::NarrowUtf8(TakeErrorText());
    CComQIPtr<IFeatureWorkspace> features(workspace);
    CComPtr<IFeatureClass> units, others;
    EXPECT_EQ(E_FAIL, features->OpenFeatureClass(CComBSTR(L"units"), &units));
    const std::wstring why = TakeErrorText();
    EXPECT_NE(std::wstring::npos, why.find(std::wstring(L"The shapefile units cannot be read: ") + c.told))
        << platform::NarrowUtf8(why);
    // Asked through the same workspace after the failure, so the refusal of one class must leave
    // the workspace usable.
    EXPECT_EQ(S_OK, features->OpenFeatureClass(CComBSTR(L"others"), &others)) << platform::NarrowUtf8(TakeErrorText());
  }
}

}  // namespace
}  // namespace gdbtest
