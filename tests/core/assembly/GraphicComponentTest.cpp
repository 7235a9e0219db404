// The four component kinds loaded from their rows and linked to primitives filled from the geometry
// classes: their codes, frame area and lower-left corner, and the placement of their shapes.
#include "tests/core/assembly/AssemblyTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace assemblytest {
namespace {

// Loads frame, icon, echelon and mobility components from one shared database and checks their
// codes, frame geometry and placed shapes. SetUp activates the home and fills a new dictionary of
// primitives with geometry for each test. Component then loads a row and links it to those
// primitives, which must happen before Transform or the frame getters have shapes to work with.
// Transform adds placed shapes to a target bag that the test owns and inspects.
class GraphicComponentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sysdb::Database db = EmptyDatabase();
    AddPrimitive(db, "P.SQUARE", Rectangle(0, 0, 1, 1, -20));
    db.Append("SymbolPrimitives", {{"PrimID", "P.LINE"}});
    // P.LINE gets a line and no area, so its line is part 0 of its bag, which decides where
    // Transform inserts it.
    db.Append("SymbolLines", {{"PrimID", "P.LINE"}}, Line({{0, 0, -3}, {0, 1, -3}}));
    AddPrimitive(db, "P.AREA1", Rectangle(-1, -1, 1, 1), 1);
    // P.AREA1 has a second area, flagged 0, so it carries both a frame area and a drawn shape. Its
    // lower left at (-0.5, -0.8) is the corner the first frame test expects.
    db.Append("SymbolAreas", {{"PrimID", "P.AREA1"}, {"IsFrameArea", int64_t{0}}},
              Polygon(Rectangle(-0.5, -0.8, 0.5, 0.5)));
    AddPrimitive(db, "P.AREA2", Rectangle(-2, -2, 2, 2), 1);
    AddPrimitive(db, "P.RAISED", Rectangle(1, 1, 2, 2));
    // The order of the links matters: two primitives bring a frame area, and the unknown one
    // between them must not stop the linking. The closing 2 is read back as the standard.
    AddComponent(db, "FrameComponents", "FrameLinks", "*FG*******M****", true, {"P.AREA1", "P.MISSING", "P.AREA2"}, 2);
    AddComponent(db, "FrameComponents", "FrameLinks", "*UG*******-****", true, {"P.RAISED"});
    AddComponent(db, "IconComponents", "IconLinks", "S*G*UCI---*****", true, {"P.SQUARE", "P.LINE"}, 6);
    sysdb::Table* icons = db.Find("IconComponents");
    // The hierarchy is written straight into the newest row, so this must stay ahead of the next
    // icon, which would otherwise become the last row and receive it.
    icons->rows.back().values.at(static_cast<size_t>(icons->def.FieldIndex("Hierarchy"))) =
        std::string("WAR.GRDTRK.UNT.CBT.INF");
    // The second icon, row 1, has no links at all and serves the test that places nothing.
    AddComponent(db, "IconComponents", "IconLinks", "S*G*USA---*****", true, {});
    AddComponent(db, "EchelonComponents", "EchelonLinks", "*F*********D***", true, {"P.SQUARE"});
    AddComponent(db, "MobilityComponents", "MobilityLinks", "*F********MO***", true, {"P.LINE"});
    s_home = new FixtureHome(&db);
  }
  static void TearDownTestSuite() {
    delete s_home;
    s_home = nullptr;
  }
  void SetUp() override {
    s_home->Activate();
    m_primitives = IObjectDictionaryPtr(CLSID_ObjectDictionary);
    for (const IRowPtr& row : s_home->Rows(L"SymbolPrimitives")) {
      IPrimitiveComponentPtr primitive(CLSID_PrimitiveComponent);
      VARIANT_BOOL loaded = VARIANT_FALSE;
      IPersistedObjectPtr(primitive)->Load(row, &loaded);
      CComBSTR id;
      primitive->get_ID(&id);
      // Links find primitives by ID, so the key must be the ID read from the loaded row.
      m_primitives->Add(primitive, id);
    }
    IEnvelopePtr extent;
    IObjectDictionary* in = m_primitives;
    // A failure here is fatal and keeps the test body from running on primitives without shapes.
    ASSERT_EQ(S_OK, IGeoDatabaseFeaturesPtr(CLSID_GeoDatabaseFeatures)->PopulateGeometryBags(&in, &extent));
  }

  // Row `row` of a kind's table as a component of class `clsid`, linked to its primitives.
  IGraphicComponentPtr Component(REFCLSID clsid, const wchar_t* table, const wchar_t* linkTable, size_t row) {
    IGraphicComponentPtr component(clsid);
    // The odd starting value shows that Load leaves this flag alone: it must still be 7
    // afterwards, so callers have to go by the return code.
    VARIANT_BOOL loaded = 7;
    EXPECT_EQ(S_OK, IPersistedObjectPtr(component)->Load(s_home->Rows(table).at(row), &loaded));
    EXPECT_EQ(loaded, 7);
    ITablePtr links = s_home->Table(linkTable);
    ITable* linkArgument = links;
    IObjectDictionary* primitives = m_primitives;
    EXPECT_EQ(S_OK, component->LoadPrimitiveLinks(&linkArgument, &primitives));
    return component;
  }
  static IGeometryCollectionPtr NewTarget() { return IGeometryCollectionPtr(CLSID_GeometryBag); }

  IObjectDictionaryPtr m_primitives;
  static FixtureHome* s_home;
};

FixtureHome* GraphicComponentTest::s_home = nullptr;

TEST_F(GraphicComponentTest, FrameCodesStandardAreaAndCorner) {
  IGraphicComponentPtr component = Component(CLSID_FrameGraphicComponent, L"FrameComponents", L"FrameLinks", 0);
  EXPECT_EQ(SymbolIdOf(component), L"*FG*******M****");
  // The F in second place of the symbol ID goes with the friendly affiliation, the M in eleventh
  // place with equipment.
  IFrameGraphicComponent2Ptr frame(component);
  quol2525BAffiliationsEnum affiliation{};
  quol2525BTypeEnum type{};
  SHORT standard = 0;
  frame->get_AffiliationCode(&affiliation);
  frame->get_UnitTypeCode(&type);
  frame->get_Standard(&standard);
  EXPECT_EQ(affiliation, quolAffiliationFriend);
  EXPECT_EQ(type, quolTypeEquipment);
  EXPECT_EQ(standard, 2);
  // Of the two linked frame areas, the one linked last; a link to an unknown primitive is passed over.
  IGeometryPtr area;
  frame->get_FrameArea(&area);
  ASSERT_TRUE(area);
  EXPECT_EQ(Bounds(area), (std::array<double, 4>{-2, -2, 2, 2}));
  IPointPtr corner;
  // The corner comes from the drawn shapes and not from the frame area, whose own lower left is
  // (-2, -2).
  ASSERT_EQ(S_OK, frame->get_LowerLeftCorner(&corner));
  double x = 1, y = 1;
  corner->QueryCoords(&x, &y);
  // Coordinates come back from the file on its 1e-9 grid.
  EXPECT_NEAR(x, -0.5, 1e-9);
  EXPECT_NEAR(y, -0.8, 1e-9);

  // These two getters accept a null argument, while the code and standard getters below refuse it.
  EXPECT_EQ(S_OK, frame->get_FrameArea(nullptr));
  EXPECT_EQ(S_OK, frame->get_LowerLeftCorner(nullptr));
  EXPECT_EQ(E_POINTER, frame->get_AffiliationCode(nullptr));
  EXPECT_EQ(E_POINTER, frame->get_Standard(nullptr));
}

TEST_F(GraphicComponentTest, FrameRightOfAndAboveTheOriginHasItsCornerThere) {
  IFrameGraphicComponent2Ptr frame(Component(CLSID_FrameGraphicComponent, L"FrameComponents", L"FrameLinks", 1));
  // Starting at -1 proves that the getter writes the 0 of a row added without a standard.
  SHORT standard = -1;
  frame->get_Standard(&standard);
  EXPECT_EQ(standard, 0);
  IPointPtr corner;
  frame->get_LowerLeftCorner(&corner);
  double x = 1, y = 1;
  corner->QueryCoords(&x, &y);
  // P.RAISED begins at (1, 1), yet the corner is the origin: each coordinate is the smaller of 0
  // and the lowest value drawn. In the frame above, -0.5 is below 0 and is kept.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  IGeometryPtr area;
  frame->get_FrameArea(&area);
  // The only linked primitive has no area flagged 1, so the result is null rather than an empty
  // geometry.
  EXPECT_FALSE(area);
}

TEST_F(GraphicComponentTest, IconEchelonAndMobilityCodes) {
  IIconGraphicComponent2Ptr icon(Component(CLSID_IconGraphicComponent, L"IconComponents", L"IconLinks", 0));
  CComBSTR function, hierarchy;
  SHORT standard = 0;
  icon->get_FunctionCode(&function);
  icon->get_Hierarchy(&hierarchy);
  icon->get_Standard(&standard);
  // The function code is characters five to ten of the symbol ID, dashes included.
  EXPECT_EQ(Text(function), L"UCI---");
  EXPECT_EQ(Text(hierarchy), L"WAR.GRDTRK.UNT.CBT.INF");
  EXPECT_EQ(standard, 6);
  EXPECT_EQ(E_POINTER, icon->get_FunctionCode(nullptr));

  IEchelonGraphicComponentPtr echelon(
      Component(CLSID_EchelonGraphicComponent, L"EchelonComponents", L"EchelonLinks", 0));
  quol2525BEchelonsEnum code{};
  echelon->get_EchelonCode(&code);
  // Platoon is the D in twelfth place of the symbol ID.
  EXPECT_EQ(code, quolEchelonPlatoon);
  IMobilityGraphicComponentPtr mobility(
      Component(CLSID_MobilityGraphicComponent, L"MobilityComponents", L"MobilityLinks", 0));
  quol2525BMobilityEnum mobilityCode{};
  mobility->get_MobilityCode(&mobilityCode);
  // Mobility takes two characters, M and O in places eleven and twelve.
  EXPECT_EQ(mobilityCode, quolMobilityLimitedCrossCountry);
}

TEST_F(GraphicComponentTest, TransformPlacesScaledCopiesAtTheOffset) {
  IGraphicComponentPtr echelon = Component(CLSID_EchelonGraphicComponent, L"EchelonComponents", L"EchelonLinks", 0);
  IEchelonGraphicComponentPtr(echelon)->put_OffsetY(1.2);
  IGeometryCollectionPtr target = NewTarget();
  IGeometryCollection* targetArgument = target;
  IPointPtr at = MakePoint(10, 20);
  ASSERT_EQ(S_OK, echelon->Transform(at, at, 2, &targetArgument));
  LONG count = 0;
  target->get_GeometryCount(&count);
  ASSERT_EQ(count, 1);
  IGeometryPtr placed;
  target->get_Geometry(0, &placed);
  std::array<double, 4> b = Bounds(placed);
  EXPECT_DOUBLE_EQ(b[0], 10);
  EXPECT_DOUBLE_EQ(b[1], 20);
  EXPECT_DOUBLE_EQ(b[2], 12);
  // At size 2 the unit square spans 10 to 12 in X but 20 to 22.4 in Y. The bottom stays at 20 and
  // the top lands at 20 + 1.2 * 2, so OffsetY of 1.2 stretches the height from 2 to 2.4 instead of
  // lifting the square.
  EXPECT_DOUBLE_EQ(b[3], 22.4);
  // The drawing code stays in the Z of the first point; the primitive itself is unchanged.
  IPointPtr first;
  ICurvePtr(placed)->get_FromPoint(&first);
  double z = 0;
  first->get_Z(&z);
  EXPECT_EQ(z, -20);
  CComVariant item;
  m_primitives->Item(CComVariant(L"P.SQUARE"), &item);
  IGeometryBagPtr bag;
  IPrimitiveComponentPtr(item.punkVal)->get_GeometryBag(&bag);
  // P.SQUARE is linked from the icon as well as the echelon, so scaling it in place would alter
  // both. Transform has to work on copies.
  EXPECT_EQ(Bounds(bag), (std::array<double, 4>{0, 0, 1, 1}));

  // A second call adds the geometry again.
  ASSERT_EQ(S_OK, echelon->Transform(at, at, 2, &targetArgument));
  target->get_GeometryCount(&count);
  EXPECT_EQ(count, 2);
}

TEST_F(GraphicComponentTest, AreasAreAppendedAndLinesInsertedAtTheirPartIndex) {
  IGraphicComponentPtr icon = Component(CLSID_IconGraphicComponent, L"IconComponents", L"IconLinks", 0);
  IGeometryCollectionPtr target = NewTarget();
  // A polygon already in the target shows where the new shapes go relative to older content.
  IGeometryPtr earlier = MakePolygon({{5, 5}, {5, 6}, {6, 6}, {6, 5}});
  target->AddGeometry(earlier);
  IGeometryCollection* targetArgument = target;
  IPointPtr origin = MakePoint(0, 0);
  ASSERT_EQ(S_OK, icon->Transform(origin, origin, 1, &targetArgument));
  LONG count = 0;
  target->get_GeometryCount(&count);
  // Links run square first, then line. Appending the square gives earlier, square; inserting the
  // line at index 0 gives line, earlier, square.
  ASSERT_EQ(count, 3);
  // The square went to the end; the line, part 0 of its primitive, ahead of everything.
  IGeometryPtr first, second, third;
  target->get_Geometry(0, &first);
  target->get_Geometry(1, &second);
  target->get_Geometry(2, &third);
  vexoGeometryDimension dimension{};
  first->get_Dimension(&dimension);
  EXPECT_EQ(dimension, vexoGeometry1Dimension);
  // Comparing pointers shows that the older polygon was only moved along, not replaced by a copy.
  EXPECT_EQ(second.GetInterfacePtr(), earlier.GetInterfacePtr());
  EXPECT_EQ(Bounds(third), (std::array<double, 4>{0, 0, 1, 1}));
  EXPECT_EQ(S_OK, icon->Verify(VARIANT_TRUE));
  EXPECT_EQ(S_OK, icon->Verify(VARIANT_FALSE));
}

TEST_F(GraphicComponentTest, ComponentWithoutLinksPlacesNothing) {
  IGraphicComponentPtr icon = Component(CLSID_IconGraphicComponent, L"IconComponents", L"IconLinks", 1);
  IGeometryCollectionPtr target = NewTarget();
  IGeometryCollection* targetArgument = target;
  IPointPtr origin = MakePoint(0, 0);
  EXPECT_EQ(S_OK, icon->Transform(origin, origin, 1, &targetArgument));
  // Starting at -1 tells a bag reported as empty from a count that was never written.
  LONG count = -1;
  target->get_GeometryCount(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(E_POINTER, icon->get_SymbolID(nullptr));
  // The dictionary is valid here, so the error can only come from the null table behind a valid
  // address.
  ITable* noTable = nullptr;
  IObjectDictionary* primitives = m_primitives;
  EXPECT_EQ(E_POINTER, icon->LoadPrimitiveLinks(&noTable, &primitives));
}

}  // namespace
}  // namespace assemblytest
