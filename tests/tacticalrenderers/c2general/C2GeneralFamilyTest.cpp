// The five general command-and-control renderers as a family: identity and catalogues, acceptance of every
// catalogue code and refusal of others with their status, every catalogue row's sample element drawn, and the
// family reached through the all-graphics renderer, whose catalogue lists the families in asking order.
#include <algorithm>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// One row of the parameter table: what a renderer must answer about itself and its catalogue. The
// codes are compared as one whole list, so they must be complete and in catalogue order.
struct FamilyCase {
  const char* label;
  const CLSID* clsid;
  // The interface for which the renderer must report error-info support with S_OK;
  // IID_ICacheRenderer must get S_FALSE instead.
  const IID* identity;
  const wchar_t* name;
  const wchar_t* progId;
  // Compared as text with the value of the EXTCLSID identifier in each catalogue row of the
  // family.
  const wchar_t* extension;
  vexoGeometryType geometry;
  std::vector<std::wstring> codes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FamilyCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const FamilyCase& family, std::ostream* out) { *out << family.label; }

// The tests loop over the codes of a row, so a code added here is also tested for acceptance,
// drawing and dispatch. The first code of a row is the one used by the feature test.
const FamilyCase kFamilies[] = {
    {"Areas", &CLSID_Areas2525B, &IID_IAreas2525B, L"Areas (2525B)", L"vexoMarvenn.Areas2525B",
     L"vexoMarvenn.TacticalAreas", vexoGeometryPolygon,
     {L"SAO---", L"GAA---", L"GAE---", L"DAE---", L"DAB---", L"DABP--", L"GAD---", L"GAX---", L"GAL---", L"GAP---",
      L"OAO---"}},
    {"Boundaries", &CLSID_Boundaries2525B, &IID_IBoundaries2525B, L"Boundaries (2525B)",
     L"vexoMarvenn.Boundaries2525B", L"vexoMarvenn.TacticalLines", vexoGeometryPolyline, {L"GLB---", L"GLB2--"}},
    {"FLOT", &CLSID_FLOT2525B, &IID_IFLOT2525B, L"FLOT (2525B)", L"vexoMarvenn.FLOT2525B",
     L"vexoMarvenn.TacticalLines", vexoGeometryPolyline, {L"GLF---", L"GLC---"}},
    {"Lines", &CLSID_Lines2525B, &IID_ILines2525B, L"Linear Graphics (2525B)", L"vexoMarvenn.Lines2525B",
     L"vexoMarvenn.TacticalLines", vexoGeometryPolyline,
     {L"GLP---", L"GLL---", L"BCA---", L"OFG---", L"BCB---", L"BCL---"}},
    {"Points", &CLSID_Points2525B, &IID_IPoints2525B, L"Point Graphics (2525B)", L"vexoMarvenn.Points2525B",
     L"vexoMarvenn.TacticalPoints", vexoGeometryPoint, {L"DPO---", L"DPOC--", L"DPOR--", L"DPOF--"}},
};

// Runs each TEST_P below once per row of kFamilies, with a renderer created anew for each run. The
// helpers turn a bare six-character code into a full identifier and a matching shape.
class C2GeneralFamilyTest : public C2GeneralTest, public ::testing::WithParamInterface<FamilyCase> {
 protected:
  // A shape of the family's geometry that every code of it accepts: a point, a three-point line (two for
  // the lane) or a square.
  IGeometryPtr ShapeFor(const std::wstring& code) {
    switch (GetParam().geometry) {
      case vexoGeometryPoint:
        return IGeometryPtr(Point(1, 2));
      case vexoGeometryPolyline:
        return code == L"BCL---" ? IGeometryPtr(Polyline({{0, 0}, {10, 0}}))
                                 : IGeometryPtr(Polyline({{0, 0}, {10, 0}, {10, 6}}));
      default:
        return IGeometryPtr(Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    }
  }
  // A line for the point family and a point for the line and area families, so the geometry type
  // is wrong for each code of the family.
  IGeometryPtr WrongShape() {
    return GetParam().geometry == vexoGeometryPoint ? IGeometryPtr(Polyline({{0, 0}, {10, 0}}))
                                                    : IGeometryPtr(Point(1, 2));
  }
  // The identifier of the code in its category ("M" for the crossing graphics), friend, present.
  std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F') {
    // The category comes from the catalogue row, so the code must be in the catalogue:
    // DefinitionOf returns null otherwise. The result has 15 characters, with the code at
    // positions 4 to 9. Friend, category G and code GLB--- give GFGPGLB-------X.
    CComBSTR category;
    IGraphicDef2Ptr(DefinitionOf(renderer, code))->get_Category(&category);
    return std::wstring(L"G") + affiliation + category.m_str + L"P" + code + L"----X";
  }
  // The base fixture must be set up first, since creating the renderer uses its helpers.
  void SetUp() override {
    C2GeneralTest::SetUp();
    renderer = Renderer(*GetParam().clsid);
  }
  ICacheRendererPtr renderer;
};

TEST_P(C2GeneralFamilyTest, IdentityAndCatalogue) {
  const FamilyCase& family = GetParam();
  // Compares order as well as content, so a row that is missing, repeated or moved fails here.
  EXPECT_EQ(family.codes, CatalogueCodes(renderer));
  CComBSTR name, progId;
  renderer->get_Name(&name);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(family.name, name);
  EXPECT_STREQ(family.progId, progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(*family.clsid, clsid);
  IUIDPtr id;
  // The class identifier is asked for a second time through variant persistence, which must agree
  // with the stream persistence above.
  EXPECT_EQ(S_OK, IPersistVariantPtr(renderer)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  // A GUID in braces takes 38 characters and a terminator, 39 in all, so 40 is enough.
  wchar_t braced[40] = {};
  StringFromGUID2(*family.clsid, braced, 40);
  EXPECT_STREQ(braced, value.bstrVal);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(*family.identity));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : family.codes) {
    IGraphicDefPtr row = DefinitionOf(renderer, code);
    IUIDPtr extension;
    row->get_EXTCLSID(&extension);
    CComVariant progIdValue;
    extension->get_Value(&progIdValue);
    EXPECT_STREQ(family.extension, progIdValue.bstrVal);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(family.geometry, type);
  }
}

TEST_P(C2GeneralFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Hostile as well as friend; too short, empty, another scheme, a code one letter off.
    ExpectCodeAcceptance(renderer, IdFor(code), ShapeFor(code), WrongShape(),
                         {{0, L'S'}, {9, IdFor(code)[9] == L'-' ? L'X' : L'-'}}, {IdFor(code, L'H')});
    // An empty identifier counts as an unusable field, a different status from the one for a
    // well-formed identifier with an unknown code.
    ExpectRefused(renderer, {L""}, ShapeFor(code), quolRendererStatusSymbolIDField);
    // The category letter decides, except for the forward line's codes.
    std::wstring other = IdFor(code);
    // Position 2 holds the category letter; the code at positions 4 to 9 stays intact, so
    // acceptance now depends on the category alone.
    other[2] = L'F';
    const bool anyCategory = *GetParam().clsid == CLSID_FLOT2525B;
    // One expectation covers both outcomes: the FLOT renderer must accept the altered identifier
    // with status OK, the other four must refuse it with the symbol identifier status.
    EXPECT_EQ(anyCategory, Accepts(renderer, Element(other, ShapeFor(code)), &status));
    EXPECT_EQ(anyCategory ? quolRendererStatusOK : quolRendererStatusSymbolID, status);
  }
  // A code of another family.
  ExpectRefused(renderer, {L"GFGPDPOS------X"}, ShapeFor(L""));
}

TEST_P(C2GeneralFamilyTest, FeaturesAreTestedLikeElements) {
  const std::wstring code = GetParam().codes.front();
  IFeatureClassPtr featureClass = NewFeatureClass(GetParam().geometry).p;
  VARIANT_BOOL accepted = VARIANT_FALSE;
  // The class is tested without an identifier, before it has a feature, so this answer can't
  // depend on a code.
  EXPECT_EQ(S_OK, renderer->CanRender(featureClass, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  // Each AddFeature call makes a separate feature in the same class, so the cases differ in the
  // identifier alone.
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(AddFeature(featureClass, ShapeFor(code), IdFor(code).c_str()), &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  // Twelve of the 15 characters are too few. The call itself still succeeds with S_OK; the refusal
  // shows in the flag and in the status.
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(
                      AddFeature(featureClass, ShapeFor(code), IdFor(code).substr(0, 12).c_str()), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusSymbolIDField, Status(renderer));
  EXPECT_EQ(E_POINTER, renderer->CanRenderFeature(nullptr, nullptr));
  // A feature without an object id.
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(tactest::ShapeFeature::Make(ShapeFor(code), 0), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  ICachedGraphicPtr graphic;
  EXPECT_EQ(S_OK, renderer->GraphicByFeature(screen->Display(), AddFeature(featureClass, ShapeFor(code),
                                                                                  IdFor(code).c_str()),
                                             &graphic));
  ASSERT_TRUE(graphic);
  ITacticalGraphicRendererPtr drawer;
  ITacticalGraphicPtr(graphic)->get_Renderer(&drawer);
  // The graphic must hand back the very renderer that made it, which is a test of COM identity and
  // not of equal class.
  EXPECT_TRUE(platform::IsSameObject(drawer, renderer));
}

TEST_P(C2GeneralFamilyTest, EverySampleElementDraws) {
  // Two affiliations per code, so the Areas row with its 11 codes draws 22 samples.
  ExpectSamplesDraw(renderer, GetParam().codes, {quolAffiliationFriend, quolAffiliationHostile});
}

TEST_P(C2GeneralFamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The trailing underscore is needed because union is a C++ keyword.
  std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // Being listed isn't enough: the graphic that comes back must name the family's own class as
    // its renderer.
    ExpectDrawnThrough(all, Element(IdFor(code), ShapeFor(code)), *GetParam().clsid);
  }
}

// The all-graphics catalogue is its children's rows: the point list, then the line list, then the area list,
// each in asking order. Children whose families are not built yet add nothing.
TEST_F(C2GeneralTest, TheAllGraphicsCatalogueListsItsChildrenInAskingOrder) {
  // Nine point, 13 line and eight area renderers. Moving an entry changes the expected list, so
  // this order must match the one the all-graphics renderer uses.
  const CLSID* const askingOrder[] = {
      &CLSID_C2GMPoints2525B, &CLSID_CSSPoints2525B, &CLSID_FSPointsChange1, &CLSID_MSPoints2525B,
      &CLSID_OtherPoints2525B, &CLSID_PointObs2525BG, &CLSID_Points2525B, &CLSID_TaskPoints2525B,
      &CLSID_METOCPointsChange1, &CLSID_Boundaries2525B, &CLSID_C2GMLines2525B, &CLSID_CSSLines2525B,
      &CLSID_FLOT2525B, &CLSID_FSLinesChange1, &CLSID_LineObs2525BG, &CLSID_Lines2525B, &CLSID_MSLines2525B,
      &CLSID_OtherLines2525B, &CLSID_TaskLines2525B, &CLSID_Arrows2525B, &CLSID_MultipointArrows,
      &CLSID_METOCLinesChange1, &CLSID_AreaObs2525BG, &CLSID_Areas2525B, &CLSID_C2GMAreas2525B, &CLSID_CSSAreas2525B,
      &CLSID_FSAreasChange1, &CLSID_MSAreas2525B, &CLSID_TaskAreas2525B, &CLSID_METOCAreasChange1};
  std::vector<std::wstring> expected;
  int built = 0;
  for (const CLSID* child : askingOrder) {
    ICacheRendererPtr family;
    // A class that can't be created is skipped and not reported as a failure, so the expected list
    // grows by itself as more families become available.
    if (FAILED(platform::CreateAndRun(*child, IID_ICacheRenderer, reinterpret_cast<void**>(&family))) || !family)
      continue;
    ++built;
    const std::vector<std::wstring> codes = CatalogueCodes(family);
    expected.insert(expected.end(), codes.begin(), codes.end());
  }
  // Keeps the comparison below from passing on nothing: if no child could be created, two empty
  // lists would be equal.
  EXPECT_GE(built, 5) << "at least the general command-and-control families";
  EXPECT_EQ(expected, CatalogueCodes(Renderer(CLSID_TacticalGraphic2525BRenderer)));
}

// The label becomes the end of the test name, as in
// Families/C2GeneralFamilyTest.EverySampleElementDraws/FLOT. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Families, C2GeneralFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace c2generaltest
