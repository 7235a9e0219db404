// The second-set fire-support area renderer as a family: the checks every family of its kind passes, and what
// is its own — the hierarchy of its rows, the codes of the set's other renderers and of the first set's areas
// refused, the sample area about the location, and its codes among the all-graphics renderer's.
#include <algorithm>

#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"

namespace c2generaltest {
namespace {

using familychecks::FamilyCase;
using familychecks::FamilyChecksTest;

const std::vector<std::wstring> kFsAreaCodes{L"AT----", L"ATG---", L"ATS---", L"ATB---", L"ACSI--", L"ACAI--",
                                             L"ACFI--", L"ACNI--", L"ACRI--", L"AZII--", L"AZXI--", L"AZSI--",
                                             L"AZCI--", L"AZDI--", L"AZFI--", L"AZZI--", L"AZBI--", L"AZVI--"};

const FamilyCase kFSAreasChange1{"FSAreasChange1",
                                 &CLSID_FSAreasChange1,
                                 &IID_IFSAreasChange1,
                                 L"Fire Support Area Graphics 2",
                                 L"Additional fire support areas. Compliant with the latest version of 2525B.",
                                 L"vexoMarvenn.FSAreasChange1",
                                 vexoGeometryPolygon,
                                 L'F',
                                 kFsAreaCodes,
                                 {},
                                 quolRendererStatusPoint2,
                                 L"ACSR--",
                                 &CLSID_TacticalGraphic2525BRenderer};

INSTANTIATE_TEST_SUITE_P(Family, FamilyChecksTest, ::testing::Values(kFSAreasChange1),
                         [](const auto& info) { return std::string(info.param.label); });

class FSAreasChange1FamilyTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    renderer = Renderer(CLSID_FSAreasChange1);
  }
  IGeometryPtr Shape() { return IGeometryPtr(Polygon({{0, 0}, {0, 20}, {30, 20}, {30, 0}})); }
  static std::wstring IdFor(const std::wstring& code) { return L"GFFP" + code + L"----X"; }
  ICacheRendererPtr renderer;
};

TEST_F(FSAreasChange1FamilyTest, TheRowsHierarchyAndTheCodesOfOtherRenderers) {
  IGraphicDefPtr first = DefinitionOf(renderer, L"AT----");
  CComBSTR hierarchy, path;
  first->get_Name(&hierarchy);
  first->get_Hierarchy(&path);
  EXPECT_STREQ(L"2.X.4.3.1", hierarchy);
  EXPECT_STREQ(L"Fire Support/Areas/Area Target", path);
  // Codes of the line and point renderers of the set, and of the first set's areas.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const wchar_t* code : {L"ACSR--", L"ACSC--", L"AC----"}) {
    EXPECT_FALSE(Accepts(renderer, Element(IdFor(code), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolID, status);
  }
}

TEST_F(FSAreasChange1FamilyTest, TheSampleAreaLiesAboutTheLocation) {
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

TEST_F(FSAreasChange1FamilyTest, TheAllGraphicsRendererListsItsCodes) {
  const std::vector<std::wstring> union_ = CatalogueCodes(Renderer(CLSID_TacticalGraphic2525BRenderer));
  for (const std::wstring& code : kFsAreaCodes)
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code)) << std::string(code.begin(), code.end());
}

}  // namespace
}  // namespace c2generaltest
