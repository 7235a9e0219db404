// Filling dictionaries of primitives with their shapes from the geometry feature classes: symbol primitives
// from their classes with frame-area flags, glyphs from theirs, the extent of the matched areas.
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "tests/core/assembly/AssemblyTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace assemblytest {
namespace {

// Builds a small database once for the suite and checks how PopulateGeometryBags fills a
// dictionary of primitives from the feature classes. Load turns table rows into objects keyed by
// their own ID, the call under test adds shapes to them, and Entry, PartCount, Part and Bounds
// read the result back. The home is shared, but each test builds its own dictionary, so shapes
// added in one do not show in another. Two further tests run without that database: one with none
// at all, and one with a personal database written by PersonalDatabase and Store to supply an
// anticlockwise ring.
class GeoDatabaseFeaturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sysdb::Database db = EmptyDatabase();
    for (const char* id : {"P.FRAME", "P.BODY", "P.NULL"}) db.Append("SymbolPrimitives", {{"PrimID", id}});
    db.Append("SymbolAreas", {{"PrimID", "P.FRAME"}, {"IsFrameArea", int64_t{1}}}, Polygon(Rectangle(-1, -1, 1, 1)));
    // The last Rectangle argument comes back as the Z of the ring's first point, which is where
    // the drawing code is read from below.
    db.Append("SymbolAreas", {{"PrimID", "P.BODY"}, {"IsFrameArea", int64_t{0}}},
              Polygon(Rectangle(0, 0, 0.5, 0.5, -20)));
    db.Append("SymbolAreas", {{"PrimID", "P.NULL"}}, Polygon(Rectangle(2, 2, 3, 3)));
    // P.NONE has no row in SymbolPrimitives, so nothing in the dictionary matches it. Its area
    // reaches 11, well outside the others, so counting it by mistake would show in the extent.
    db.Append("SymbolAreas", {{"PrimID", "P.NONE"}, {"IsFrameArea", int64_t{0}}}, Polygon(Rectangle(10, 10, 11, 11)));
    // This symbol area shares its ID with the glyph below. It lies at 100 so that a glyph pass
    // reading the symbol classes would give itself away.
    db.Append("SymbolAreas", {{"PrimID", "65"}, {"IsFrameArea", int64_t{0}}}, Polygon(Rectangle(100, 100, 101, 101)));
    db.Append("SymbolLines", {{"PrimID", "P.BODY"}}, Line({{0, 0, -3}, {5, 5, -3}}));
    db.Append("SymbolLines", {{"PrimID", "P.NONE"}}, Line({{0, 0, 0}, {9, 9, 0}}));
    db.Append("Glyphs", {{"CharCode", "65"}, {"CharName", "A"}, {"Descender", 0.0}, {"LowerCaseHeight", 1.0}});
    db.Append("GlyphAreas", {{"PrimID", "65"}}, Polygon(Rectangle(0, 0, 8, 10)));
    // The reverse case: a glyph area under a symbol's ID, which would give P.BODY a third part if
    // the symbol pass read it.
    db.Append("GlyphAreas", {{"PrimID", "P.BODY"}}, Polygon(Rectangle(50, 50, 60, 60)));
    db.Append("GlyphLines", {{"PrimID", "65"}}, Line({{0, 0, 0}, {8, 10, 0}}));
    s_home = new FixtureHome(&db);
  }
  static void TearDownTestSuite() {
    delete s_home;
    s_home = nullptr;
  }
  void SetUp() override { s_home->Activate(); }

  // The rows of a table loaded as objects of a class into a new dictionary.
  static IObjectDictionaryPtr Load(const wchar_t* table, REFCLSID clsid) {
    IObjectDictionaryPtr dictionary(CLSID_ObjectDictionary);
    for (const IRowPtr& row : s_home->Rows(table)) {
      IPrimitiveComponentPtr primitive(clsid);
      VARIANT_BOOL loaded = VARIANT_FALSE;
      IPersistedObjectPtr(primitive)->Load(row, &loaded);
      // The ID has to be read after Load, because it comes from the row and becomes the dictionary
      // key that features are matched on.
      CComBSTR id;
      primitive->get_ID(&id);
      dictionary->Add(primitive, id);
    }
    return dictionary;
  }
  static IPrimitiveComponentPtr Entry(IObjectDictionary* dictionary, const wchar_t* key) {
    CComVariant item;
    EXPECT_EQ(S_OK, dictionary->Item(CComVariant(key), &item));
    // The returned pointer takes its own reference, so the object outlives the variant released at
    // the end of this function.
    return IPrimitiveComponentPtr(item.punkVal);
  }
  static LONG PartCount(IPrimitiveComponent* primitive) {
    IGeometryBagPtr bag;
    primitive->get_GeometryBag(&bag);
    LONG count = 0;
    IGeometryCollectionPtr(bag)->get_GeometryCount(&count);
    return count;
  }
  static IGeometryPtr Part(IPrimitiveComponent* primitive, LONG index) {
    IGeometryBagPtr bag;
    primitive->get_GeometryBag(&bag);
    IGeometryPtr part;
    IGeometryCollectionPtr(bag)->get_Geometry(index, &part);
    return part;
  }

  static FixtureHome* s_home;
};

FixtureHome* GeoDatabaseFeaturesTest::s_home = nullptr;

TEST_F(GeoDatabaseFeaturesTest, PrimitivesTakeTheirAreasLinesAndFrameArea) {
  IGeoDatabaseFeaturesPtr features(CLSID_GeoDatabaseFeatures);
  IObjectDictionaryPtr primitives = Load(L"SymbolPrimitives", CLSID_PrimitiveComponent);
  // The method wants the address of an interface pointer. Taking the address of the smart pointer
  // would release the dictionary, so a plain pointer is passed while the smart pointer keeps
  // ownership.
  IObjectDictionary* in = primitives;
  IEnvelopePtr extent;
  ASSERT_EQ(S_OK, features->PopulateGeometryBags(&in, &extent));
  EXPECT_EQ(in, primitives.GetInterfacePtr());

  // Flag 1: the frame area, not a shape.
  IPrimitiveComponentPtr frame = Entry(primitives, L"P.FRAME");
  EXPECT_EQ(PartCount(frame), 0);
  IGeometryPtr area;
  frame->get_FrameArea(&area);
  ASSERT_TRUE(area);
  EXPECT_EQ(Bounds(area), (std::array<double, 4>{-1, -1, 1, 1}));

  // Flag 0: areas first, then lines, each keeping its drawing code.
  IPrimitiveComponentPtr body = Entry(primitives, L"P.BODY");
  // One row in SymbolAreas and one in SymbolLines make two parts.
  ASSERT_EQ(PartCount(body), 2);
  EXPECT_EQ(Bounds(Part(body, 0)), (std::array<double, 4>{0, 0, 0.5, 0.5}));
  EXPECT_EQ(Bounds(Part(body, 1)), (std::array<double, 4>{0, 0, 5, 5}));
  IPointPtr from;
  ICurvePtr(Part(body, 0))->get_FromPoint(&from);
  double z = 0;
  from->get_Z(&z);
  EXPECT_EQ(z, -20);

  // A null flag places the area nowhere, yet it widens the extent; lines and unmatched features do not.
  IPrimitiveComponentPtr none = Entry(primitives, L"P.NULL");
  EXPECT_EQ(PartCount(none), 0);
  IGeometryPtr noArea;
  none->get_FrameArea(&noArea);
  EXPECT_FALSE(noArea);
  ASSERT_TRUE(extent);
  // The union of -1 to 1 for P.FRAME, 0 to 0.5 for P.BODY and 2 to 3 for P.NULL is -1 to 3. The
  // line of P.BODY would have raised it to 5, the area of P.NONE to 11.
  EXPECT_EQ(Bounds(extent), (std::array<double, 4>{-1, -1, 3, 3}));

  // A second pass adds the shapes again.
  ASSERT_EQ(S_OK, features->PopulateGeometryBags(&in, &extent));
  // The pointer fetched before the second pass sees the new parts, since the dictionary still
  // holds the same object: 2 + 2 = 4.
  EXPECT_EQ(PartCount(body), 4);
}

TEST_F(GeoDatabaseFeaturesTest, GlyphsReadTheGlyphClasses) {
  IGeoDatabaseFeaturesPtr features(CLSID_GeoDatabaseFeatures);
  // Nothing in the call names the glyph classes. Only the objects in the dictionary differ from
  // the symbol test.
  IObjectDictionaryPtr glyphs = Load(L"Glyphs", CLSID_PrimitiveCharacter);
  IObjectDictionary* in = glyphs;
  IEnvelopePtr extent;
  ASSERT_EQ(S_OK, features->PopulateGeometryBags(&in, &extent));
  IPrimitiveComponentPtr a = Entry(glyphs, L"65");
  ASSERT_EQ(PartCount(a), 2);
  EXPECT_EQ(Bounds(Part(a, 0)), (std::array<double, 4>{0, 0, 8, 10}));
  // With the decoy areas at 50 and 100 left out, the extent is exactly that of the one matching
  // glyph area.
  EXPECT_EQ(Bounds(extent), (std::array<double, 4>{0, 0, 8, 10}));
}

TEST_F(GeoDatabaseFeaturesTest, EmptyDictionaryAndMissingArguments) {
  IGeoDatabaseFeaturesPtr features(CLSID_GeoDatabaseFeatures);
  IObjectDictionaryPtr empty(CLSID_ObjectDictionary);
  IObjectDictionary* in = empty;
  IEnvelopePtr extent;
  EXPECT_EQ(S_OK, features->PopulateGeometryBags(&in, &extent));
  // With nothing to match there is no extent, so callers must test the pointer even after S_OK.
  EXPECT_FALSE(extent);
  EXPECT_EQ(E_POINTER, features->PopulateGeometryBags(nullptr, &extent));
  EXPECT_EQ(E_POINTER, features->PopulateGeometryBags(&in, nullptr));
  // A valid address that holds a null dictionary is refused just like a null address.
  IObjectDictionary* missing = nullptr;
  EXPECT_EQ(E_POINTER, features->PopulateGeometryBags(&missing, &extent));

  IFeatureWorkspacePtr workspace;
  EXPECT_EQ(S_OK, features->get_Workspace(&workspace));
  EXPECT_TRUE(workspace);
  EXPECT_EQ(E_POINTER, features->get_Workspace(nullptr));
}

TEST(GeoDatabaseFeaturesWithoutDatabaseTest, HoldsNothingAndCannotPopulate) {
  FixtureHome home(nullptr);
  home.Activate();
  IGeoDatabaseFeaturesPtr features(CLSID_GeoDatabaseFeatures);
  IFeatureWorkspacePtr workspace;
  EXPECT_EQ(S_OK, features->get_Workspace(&workspace));
  // Having no database is not an error for this getter: it succeeds and hands back null.
  EXPECT_FALSE(workspace);
  IObjectDictionaryPtr primitives(CLSID_ObjectDictionary);
  // One entry is needed here, because an empty dictionary may succeed without a single feature
  // being read, as the test above shows.
  primitives->Add(IPrimitiveComponentPtr(CLSID_PrimitiveComponent), CComBSTR(L"X"));
  IObjectDictionary* in = primitives;
  IEnvelopePtr extent;
  EXPECT_EQ(E_POINTER, features->PopulateGeometryBags(&in, &extent));
}

// A personal database keeps the winding it is given: an anticlockwise ring comes back with negative area.
class PersonalDatabase {
 public:
  // Creates the file in the home folder, then opens it by path, as Create yields only a name
  // object and not a workspace.
  explicit PersonalDatabase(const std::filesystem::path& home) {
    IWorkspaceFactoryPtr factory(CLSID_AccessWorkspaceFactory);
    IWorkspaceNamePtr name;
    EXPECT_EQ(S_OK, factory->Create(CComBSTR(home.wstring().c_str()), CComBSTR(L"quolCore.mdb"), nullptr, 0, &name));
    IWorkspacePtr workspace;
    EXPECT_EQ(S_OK, factory->OpenFromFile(CComBSTR((home / "quolCore.mdb").wstring().c_str()), 0, &workspace));
    m_workspace = workspace;
  }
  // Creates a plain table, or a feature class with an added SHAPE column when a shape type is
  // given. Both come back as ITable, so Store can fill either.
  ITablePtr Table(const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, vexoFieldType>> fields,
                  LONG shapeType = vexoGeometryNull) {
    IFieldsEditPtr all(CLSID_Fields);
    for (const auto& [fieldName, type] : fields) all->AddField(IFieldPtr(Field(fieldName, type)));
    if (shapeType == vexoGeometryNull) {
      ITablePtr table;
      EXPECT_EQ(S_OK,
                m_workspace->CreateTable(CComBSTR(name), IFieldsPtr(all), nullptr, nullptr, CComBSTR(L""), &table));
      return table;
    }
    IGeometryDefEditPtr definition(CLSID_GeometryDef);
    definition->put_GeometryType(shapeType);
    // The shapes need Z values because the drawing code travels in the Z of the first vertex.
    definition->put_HasZ(VARIANT_TRUE);
    IFieldEditPtr shape = Field(L"SHAPE", vexoFieldTypeGeometry);
    shape->putref_GeometryDef(IGeometryDefPtr(definition));
    all->AddField(IFieldPtr(shape));
    IFeatureClassPtr featureClass;
    EXPECT_EQ(S_OK, m_workspace->CreateFeatureClass(CComBSTR(name), IFieldsPtr(all), nullptr, nullptr, vexoFTSimple,
                                                    CComBSTR(L"SHAPE"), CComBSTR(L""), &featureClass));
    return ITablePtr(featureClass);
  }

 private:
  static IFieldEditPtr Field(const wchar_t* name, vexoFieldType type) {
    IFieldEditPtr field(CLSID_Field);
    field->put_Name(CComBSTR(name));
    field->put_Type(type);
    if (type == vexoFieldTypeString) field->put_Length(64);
    return field;
  }
  IFeatureWorkspacePtr m_workspace;
};

// Writes one row and, for a feature class, its shape. The assertions here end only this helper,
// not the calling test, which runs on with the failure recorded.
void Store(ITable* table, std::initializer_list<std::pair<const wchar_t*, CComVariant>> values,
           IGeometry* shape = nullptr) {
  IRowPtr row;
  ASSERT_EQ(S_OK, table->CreateRow(&row));
  for (const auto& [name, value] : values) {
    LONG index = -1;
    table->FindField(CComBSTR(name), &index);
    ASSERT_EQ(S_OK, row->put_Value(index, value));
  }
  if (shape) {
    ASSERT_EQ(S_OK, IFeaturePtr(row)->putref_Shape(shape));
  }
  // The values and the shape are set on the row object first and written to the table by this
  // call, so it must come last.
  ASSERT_EQ(S_OK, row->Store());
}

TEST(GeoDatabaseFeaturesOrientationTest, AnticlockwiseAreaIsReversedKeepingItsFirstDrawingCode) {
  FixtureHome home(nullptr);
  {
    // The inner block releases the workspace, the tables and the ring before the home is activated
    // and the same file is read.
    PersonalDatabase db(home.Path());
    ITablePtr primitives =
        db.Table(L"SymbolPrimitives", {{L"PrimID", vexoFieldTypeString}, {L"PrimName", vexoFieldTypeString}});
    ITablePtr areas =
        db.Table(L"SymbolAreas", {{L"PrimID", vexoFieldTypeString}, {L"IsFrameArea", vexoFieldTypeSmallInteger}},
                 vexoGeometryPolygon);
    // The line class is created but stays empty, so the area is the only shape P.TURNED can
    // receive.
    db.Table(L"SymbolLines", {{L"PrimID", vexoFieldTypeString}}, vexoGeometryPolyline);
    Store(primitives, {{L"PrimID", CComVariant(L"P.TURNED")}});
    IPointCollectionPtr ring(CLSID_Polygon);
    // The corners run anticlockwise round a unit square. Only the first carries -20; the other
    // three have Z 0, so a reversed ring starting at one of them would read 0 at the end.
    const double corners[][3] = {{0, 0, -20}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const auto& c : corners) {
      IPointPtr vertex = MakePoint(c[0], c[1]);
      vertex->put_Z(c[2]);
      ring->AddPoint(vertex);
    }
    IPolygonPtr(ring)->Close();
    double area = 0;
    IAreaPtr(ring)->get_Area(&area);
    // Guards the premise: if the ring were not anticlockwise to begin with, there would be nothing
    // to reverse and the checks below would prove nothing.
    ASSERT_LT(area, 0);
    Store(areas, {{L"PrimID", CComVariant(L"P.TURNED")}, {L"IsFrameArea", CComVariant(SHORT{0})}}, IGeometryPtr(ring));
  }
  home.Activate();
  IObjectDictionaryPtr dictionary(CLSID_ObjectDictionary);
  for (const IRowPtr& row : home.Rows(L"SymbolPrimitives")) {
    IPrimitiveComponentPtr primitive(CLSID_PrimitiveComponent);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    IPersistedObjectPtr(primitive)->Load(row, &loaded);
    // The table holds a single row, so the key can be written out. It must equal the PrimID stored
    // with the area.
    dictionary->Add(primitive, CComBSTR(L"P.TURNED"));
  }
  IObjectDictionary* in = dictionary;
  IEnvelopePtr extent;
  ASSERT_EQ(S_OK, IGeoDatabaseFeaturesPtr(CLSID_GeoDatabaseFeatures)->PopulateGeometryBags(&in, &extent));
  CComVariant item;
  ASSERT_EQ(S_OK, dictionary->Item(CComVariant(L"P.TURNED"), &item));
  IGeometryBagPtr bag;
  IPrimitiveComponentPtr(item.punkVal)->get_GeometryBag(&bag);
  IGeometryPtr shape;
  IGeometryCollectionPtr(bag)->get_Geometry(0, &shape);
  ASSERT_TRUE(shape);
  double area = 0;
  IAreaPtr(shape)->get_Area(&area);
  // The square measures 1 by 1, so its signed area goes from -1 as stored to 1 once reversed.
  EXPECT_DOUBLE_EQ(area, 1);
  IPointPtr from;
  ICurvePtr(shape)->get_FromPoint(&from);
  double z = 0;
  from->get_Z(&z);
  EXPECT_EQ(z, -20);
}

}  // namespace
}  // namespace assemblytest
