// Primitive components and primitive characters: loading from rows, accessors, clones that share the frame
// area and copy the bag, equality, identity and transforms.
#include "tests/core/assembly/AssemblyTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace assemblytest {
namespace {

class PrimitiveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sysdb::Database db = EmptyDatabase();
    db.Append("SymbolPrimitives", {{"PrimID", "P.ONE"}, {"PrimName", "first"}});
    db.Append("Glyphs", {{"CharCode", "65"}, {"CharName", "A"}, {"Descender", 0.25}, {"LowerCaseHeight", 0.8}});
    s_home = new FixtureHome(&db);
  }
  static void TearDownTestSuite() {
    delete s_home;
    s_home = nullptr;
  }
  void SetUp() override { s_home->Activate(); }

  // A primitive component with a square (0,0)-(1,1) and a line in its bag, and a frame area.
  static IPrimitiveComponentPtr Square(const wchar_t* rowTable = L"SymbolPrimitives") {
    IPrimitiveComponentPtr primitive(CLSID_PrimitiveComponent);
    VARIANT_BOOL loaded = VARIANT_TRUE;
    EXPECT_EQ(S_OK, IPersistedObjectPtr(primitive)->Load(s_home->Rows(rowTable).at(0), &loaded));
    EXPECT_EQ(loaded, VARIANT_FALSE);
    Fill(primitive);
    return primitive;
  }
  static void Fill(IPrimitiveComponent* primitive) {
    IGeometryBagPtr bag;
    primitive->get_GeometryBag(&bag);
    IGeometryCollectionPtr(bag)->AddGeometry(MakePolygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -20));
    IGeometryCollectionPtr(bag)->AddGeometry(MakePolyline({{0, 0}, {1, 1}}));
    primitive->putref_FrameArea(MakePolygon({{-1, -1}, {-1, 2}, {2, 2}, {2, -1}}));
  }
  static IGeometryBagPtr BagOf(IPrimitiveComponent* primitive) {
    IGeometryBagPtr bag;
    primitive->get_GeometryBag(&bag);
    return bag;
  }
  static IGeometryPtr AreaOf(IPrimitiveComponent* primitive) {
    IGeometryPtr area;
    primitive->get_FrameArea(&area);
    return area;
  }

  static FixtureHome* s_home;
};

FixtureHome* PrimitiveTest::s_home = nullptr;

TEST_F(PrimitiveTest, AccessorsAndLoadedRow) {
  IPrimitiveComponentPtr primitive(CLSID_PrimitiveComponent);
  IGeometryPtr none;
  EXPECT_EQ(S_OK, primitive->get_FrameArea(&none));
  EXPECT_FALSE(none);
  EXPECT_EQ(S_OK, primitive->get_GeometryBag(nullptr));
  EXPECT_EQ(E_POINTER, primitive->get_ID(nullptr));
  EXPECT_EQ(S_OK, primitive->Verify(VARIANT_TRUE));

  primitive = Square();
  CComBSTR id, name;
  primitive->get_ID(&id);
  primitive->get_Name(&name);
  EXPECT_EQ(Text(id), L"P.ONE");
  EXPECT_EQ(Text(name), L"first");
  IGeometryPtr area = AreaOf(primitive);
  primitive->putref_FrameArea(area);
  EXPECT_EQ(AreaOf(primitive).GetInterfacePtr(), area.GetInterfacePtr());
}

TEST_F(PrimitiveTest, CloneCopiesTheBagAndSharesTheFrameArea) {
  IPrimitiveComponentPtr source = Square();
  IClonePtr copy;
  ASSERT_EQ(S_OK, IClonePtr(source)->Clone(&copy));
  IPrimitiveComponentPtr clone(copy);
  CComBSTR id, name;
  clone->get_ID(&id);
  clone->get_Name(&name);
  EXPECT_EQ(Text(id), L"P.ONE");
  EXPECT_EQ(Text(name), L"");
  EXPECT_NE(BagOf(clone).GetInterfacePtr(), BagOf(source).GetInterfacePtr());
  EXPECT_EQ(AreaOf(clone).GetInterfacePtr(), AreaOf(source).GetInterfacePtr());
  VARIANT_BOOL equal = VARIANT_FALSE;
  EXPECT_EQ(S_OK, IClonePtr(source)->IsEqual(copy, &equal));
  EXPECT_EQ(equal, VARIANT_TRUE);

  // Moving the clone moves its bag only: the source's bag and the shared frame area stay.
  ASSERT_EQ(S_OK, ITransform2DPtr(clone)->Move(10, 5));
  EXPECT_EQ(Bounds(BagOf(clone)), (std::array<double, 4>{10, 5, 11, 6}));
  EXPECT_EQ(Bounds(BagOf(source)), (std::array<double, 4>{0, 0, 1, 1}));
  EXPECT_EQ(Bounds(AreaOf(source)), (std::array<double, 4>{-1, -1, 2, 2}));
  EXPECT_EQ(S_OK, IClonePtr(source)->IsEqual(copy, &equal));
  EXPECT_EQ(equal, VARIANT_FALSE);

  // Drawing codes travel with the clone.
  IGeometryPtr part;
  IGeometryCollectionPtr(BagOf(clone))->get_Geometry(0, &part);
  IPointPtr first;
  ICurvePtr(part)->get_FromPoint(&first);
  double z = 0;
  first->get_Z(&z);
  EXPECT_EQ(z, -20);
}

TEST_F(PrimitiveTest, EqualityIgnoresIdentifiersAndComparesFrameAreas) {
  IPrimitiveComponentPtr a = Square();
  IPrimitiveComponentPtr b(CLSID_PrimitiveComponent);
  Fill(b);
  VARIANT_BOOL equal = VARIANT_FALSE;
  EXPECT_EQ(S_OK, IClonePtr(a)->IsEqual(IClonePtr(b), &equal));
  EXPECT_EQ(equal, VARIANT_TRUE);
  EXPECT_EQ(E_POINTER, IClonePtr(a)->IsEqual(IClonePtr(b), nullptr));

  b->putref_FrameArea(MakePolygon({{0, 0}, {0, 3}, {3, 3}, {3, 0}}));
  EXPECT_EQ(S_OK, IClonePtr(a)->IsEqual(IClonePtr(b), &equal));
  EXPECT_EQ(equal, VARIANT_FALSE);

  // Neither has a frame area: equal bags make equal primitives, without a failure.
  a->putref_FrameArea(nullptr);
  b->putref_FrameArea(nullptr);
  EXPECT_EQ(S_OK, IClonePtr(a)->IsEqual(IClonePtr(b), &equal));
  EXPECT_EQ(equal, VARIANT_TRUE);
  a->putref_FrameArea(MakePolygon({{0, 0}, {0, 3}, {3, 3}, {3, 0}}));
  EXPECT_EQ(S_OK, IClonePtr(a)->IsEqual(IClonePtr(b), &equal));
  EXPECT_EQ(equal, VARIANT_FALSE);

  // Something else is never equal; identity is the very object only.
  EXPECT_EQ(S_OK, IClonePtr(a)->IsEqual(IClonePtr(CLSID_Point), &equal));
  EXPECT_EQ(equal, VARIANT_FALSE);
  VARIANT_BOOL identical = VARIANT_FALSE;
  EXPECT_EQ(S_OK, IClonePtr(a)->IsIdentical(IClonePtr(a), &identical));
  EXPECT_EQ(identical, VARIANT_TRUE);
  EXPECT_EQ(S_OK, IClonePtr(a)->IsIdentical(IClonePtr(b), &identical));
  EXPECT_EQ(identical, VARIANT_FALSE);
  EXPECT_EQ(E_FAIL, IClonePtr(a)->Assign(IClonePtr(CLSID_Point)));
}

TEST_F(PrimitiveTest, TransformsApplyToTheBagNotTheFrameArea) {
  IPrimitiveComponentPtr primitive = Square();
  ITransform2DPtr transform(primitive);
  ASSERT_EQ(S_OK, transform->Scale(MakePoint(0, 0), 2, 3));
  EXPECT_EQ(Bounds(BagOf(primitive)), (std::array<double, 4>{0, 0, 2, 3}));
  EXPECT_EQ(Bounds(AreaOf(primitive)), (std::array<double, 4>{-1, -1, 2, 2}));
  ASSERT_EQ(S_OK, transform->Rotate(MakePoint(0, 0), 3.14159265358979323846));
  std::array<double, 4> b = Bounds(BagOf(primitive));
  EXPECT_NEAR(b[0], -2, 1e-9);
  EXPECT_NEAR(b[3], 0, 1e-9);
}

TEST_F(PrimitiveTest, CharacterLoadsItsMetricsAndKeepsThemInClones) {
  IPrimitiveCharacterPtr character(CLSID_PrimitiveCharacter);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  ASSERT_EQ(S_OK, IPersistedObjectPtr(character)->Load(s_home->Rows(L"Glyphs").at(0), &loaded));
  EXPECT_EQ(loaded, VARIANT_TRUE);
  double descender = 0, lowerCase = 0;
  character->get_Descender(&descender);
  character->get_LowerCaseHeight(&lowerCase);
  EXPECT_EQ(descender, 0.25);
  EXPECT_EQ(lowerCase, 0.8);
  EXPECT_EQ(E_POINTER, character->get_Descender(nullptr));
  IPrimitiveComponentPtr asComponent(character);
  CComBSTR id, name;
  asComponent->get_ID(&id);
  asComponent->get_Name(&name);
  EXPECT_EQ(Text(id), L"65");
  EXPECT_EQ(Text(name), L"A");
  Fill(asComponent);

  IClonePtr copy;
  ASSERT_EQ(S_OK, IClonePtr(character)->Clone(&copy));
  IPrimitiveCharacterPtr clone(copy);
  clone->get_Descender(&descender);
  clone->get_LowerCaseHeight(&lowerCase);
  EXPECT_EQ(descender, 0.25);
  EXPECT_EQ(lowerCase, 0.8);
  CComBSTR cloneId;
  IPrimitiveComponentPtr(clone)->get_ID(&cloneId);
  EXPECT_EQ(Text(cloneId), L"");
  EXPECT_EQ(Bounds(BagOf(IPrimitiveComponentPtr(clone))), (std::array<double, 4>{0, 0, 1, 1}));
  VARIANT_BOOL equal = VARIANT_FALSE;
  EXPECT_EQ(S_OK, IClonePtr(character)->IsEqual(copy, &equal));
  EXPECT_EQ(equal, VARIANT_TRUE);

  // The character's transforms reach its geometry; the clone keeps its own.
  ITransform2DPtr(clone)->Move(1, 0);
  EXPECT_EQ(Bounds(BagOf(IPrimitiveComponentPtr(clone))), (std::array<double, 4>{1, 0, 2, 1}));
  EXPECT_EQ(Bounds(BagOf(asComponent)), (std::array<double, 4>{0, 0, 1, 1}));

  VARIANT_BOOL identical = VARIANT_FALSE;
  EXPECT_EQ(S_OK, IClonePtr(character)->IsIdentical(IClonePtr(character), &identical));
  EXPECT_EQ(identical, VARIANT_TRUE);
  // A plain component is no character to copy from.
  EXPECT_EQ(E_FAIL, IClonePtr(clone)->Assign(IClonePtr(Square())));
}

}  // namespace
}  // namespace assemblytest
