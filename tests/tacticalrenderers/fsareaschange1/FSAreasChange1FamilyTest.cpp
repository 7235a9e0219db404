// The second-set fire-support area renderer as a family: identity and catalogue, acceptance of every catalogue
// code and refusal of others with their status, every catalogue row's sample element drawn, and the family
// reached through the all-graphics renderer.
#include <algorithm>
#include <cwctype>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

const std::vector<std::wstring> kFsAreaCodes{L"AT----", L"ATG---", L"ATS---", L"ATB---", L"ACSI--", L"ACAI--",
                                             L"ACFI--", L"ACNI--", L"ACRI--", L"AZII--", L"AZXI--", L"AZSI--",
                                             L"AZCI--", L"AZDI--", L"AZFI--", L"AZZI--", L"AZBI--", L"AZVI--"};

class FSAreasChange1FamilyTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    renderer = Renderer(CLSID_FSAreasChange1);
  }
  IGeometryPtr Shape() { return IGeometryPtr(Polygon({{0, 0}, {0, 20}, {30, 20}, {30, 0}})); }
  static std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"FP" + code + L"----X";
  }
  ICacheRendererPtr renderer;
};

TEST_F(FSAreasChange1FamilyTest, IdentityAndCatalogue) {
  EXPECT_EQ(kFsAreaCodes, CatalogueCodes(renderer));
  CComBSTR name, progId;
  renderer->get_Name(&name);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(L"Fire Support Area Graphics 2", name);
  EXPECT_STREQ(L"vexoMarvenn.FSAreasChange1", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_FSAreasChange1, clsid);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IFSAreasChange1));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  IGraphicDefPtr first = DefinitionOf(renderer, L"AT----");
  CComBSTR hierarchy, path;
  first->get_Name(&hierarchy);
  first->get_Hierarchy(&path);
  EXPECT_STREQ(L"2.X.4.3.1", hierarchy);
  EXPECT_STREQ(L"Fire Support/Areas/Area Target", path);
  for (const std::wstring& code : kFsAreaCodes) {
    IGraphicDefPtr row = DefinitionOf(renderer, code);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolygon, type);
  }
}

TEST_F(FSAreasChange1FamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : kFsAreaCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_TRUE(Accepts(renderer, Element(IdFor(code, L'H'), Shape()), &status));
    EXPECT_EQ(quolRendererStatusOK, status);
    std::wstring lower = IdFor(code);
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    VARIANT_BOOL accepted = VARIANT_FALSE;
    EXPECT_EQ(S_OK, renderer->CanRenderFeature(Feature(lower, Shape()), &accepted));
    EXPECT_EQ(VARIANT_TRUE, accepted);
    for (IGeometryPtr wrong : {IGeometryPtr(Point(1, 2)), IGeometryPtr(Polyline({{0, 0}, {10, 0}}))}) {
      EXPECT_FALSE(Accepts(renderer, Element(IdFor(code), wrong), &status));
      EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    }
    EXPECT_FALSE(Accepts(renderer, Element(IdFor(code).substr(0, 14), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolIDField, status);
    for (auto [position, letter] : {std::pair{0, L'S'}, {2, L'H'}, {9, code[5] == L'-' ? L'X' : L'-'}}) {
      std::wstring other = IdFor(code);
      other[position] = letter;
      EXPECT_FALSE(Accepts(renderer, Element(other, Shape()), &status)) << position;
      EXPECT_EQ(quolRendererStatusSymbolID, status);
    }
  }
  // Codes of the line and point renderers of the set, and of the first set's areas.
  for (const wchar_t* code : {L"ACSR--", L"ACSC--", L"AC----"}) {
    EXPECT_FALSE(Accepts(renderer, Element(IdFor(code), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolID, status);
  }
}

TEST_F(FSAreasChange1FamilyTest, EverySampleElementDraws) {
  ExpectSamplesDraw(renderer, kFsAreaCodes,
                    {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral, quolAffiliationUnknown});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonNull, DefinitionOf(renderer, L"AT----"), bounds, Point(5, 5),
                      VARIANT_FALSE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_STREQ(L"GFFPAT-----", std::wstring(id.m_str, 11).c_str());
  // A closed ring of 0.2 W by 0.2 H about the location.
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  ExpectParts({{{-5, 10}, {15, 10}, {15, 0}, {-5, 0}, {-5, 10}}}, shape);
}

TEST_F(FSAreasChange1FamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kFsAreaCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    ExpectDrawnThrough(all, Element(IdFor(code), Shape()), CLSID_FSAreasChange1);
  }
}

}  // namespace
}  // namespace c2generaltest
