// The attack-arrow renderers as families: identity and catalogues, acceptance of every catalogue code and
// refusal of others with their status (point counts, geometry, the last leg's turn, identifier length,
// scheme, category, a code one letter off, another family's code), every catalogue row's sample element
// drawn, and the families reached through the all-graphics renderer in its order.
#include <algorithm>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace {

struct ArrowFamilyCase {
  const char* label;
  const CLSID* clsid;
  const IID* identity;
  const wchar_t* name;
  const wchar_t* progId;
  std::vector<std::wstring> codes;
  std::vector<XY> shape;          // accepted for every code
  std::vector<XY> wrongCount;     // refused with countStatus
  quolRendererStatusEnum countStatus;
  std::vector<XY> turnedBack;     // refused with Angle: the last leg runs on past the tip
  LONG minPoints;
  LONG sampleVertices;
};

const ArrowFamilyCase kFamilies[] = {
    {"Straight", &CLSID_Arrows2525B, &IID_IArrows2525B, L"Arrows (2525B)", L"vexoMarvenn.Arrows2525B",
     {L"OLAV--", L"OLAA--", L"OLAR--", L"OLAGM-", L"OLAGS-", L"PA----", L"OLKA--", L"OLKGM-", L"OLKGS-", L"PF----"},
     {{0, 0}, {10, 0}, {8, 1}},
     {{0, 0}, {10, 0}, {20, 0}, {18, 1}},
     quolRendererStatusPoint3,
     {{0, 0}, {10, 0}, {12, 1}},
     3,
     3},
    {"Multipoint", &CLSID_MultipointArrows, &IID_IMultipointArrows, L"Multipoint Arrows",
     L"vexoMarvenn.MultipointArrows",
     {L"OLAGM-", L"OLAGS-", L"PA----", L"OLKA--", L"OLKGM-", L"OLKGS-", L"PF----"},
     {{0, 0}, {10, 0}, {20, 5}, {30, 5}, {28, 6}},
     {{0, 0}, {10, 0}},
     quolRendererStatusPoint3,
     {{0, 0}, {10, 0}, {20, 5}, {30, 5}, {32, 6}},
     3,
     5},
    {"Swoopy", &CLSID_SwoopArrows, &IID_ISwoopArrows, L"Swoopy Arrows (based on 2525B)", L"vexoMarvenn.SwoopArrows",
     {L"OLAGM-", L"OLAGS-", L"PA----", L"OLKGM-", L"OLKGS-", L"PF----"},
     {{0, 0}, {5, 3}, {10, 0}, {8, 0.5}},
     {{0, 0}, {5, 3}, {10, 0}, {12, 0}, {11, 0.5}},
     quolRendererStatusPoint4,
     {{0, 0}, {5, 3}, {10, 0}, {12, 1}},
     4,
     4},
};

class AttackArrowsFamilyTest : public ArrowsTest, public ::testing::WithParamInterface<ArrowFamilyCase> {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    renderer = Renderer(*GetParam().clsid);
  }
  static std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F', wchar_t status = L'P') {
    return std::wstring(L"G") + affiliation + L"G" + status + code + L"----X";
  }
  ICacheRendererPtr renderer;
};

TEST_P(AttackArrowsFamilyTest, IdentityAndCatalogue) {
  const ArrowFamilyCase& family = GetParam();
  EXPECT_EQ(family.codes, CatalogueCodes(renderer));
  CComBSTR name, progId;
  renderer->get_Name(&name);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(family.name, name);
  EXPECT_STREQ(family.progId, progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(*family.clsid, clsid);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(*family.identity));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : family.codes) {
    IGraphicDefPtr row = DefinitionOf(renderer, code);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolyline, type);
    LONG minimum = 0;
    IGeometryLimitsPtr(row)->get_MinPointCount(&minimum);
    EXPECT_EQ(family.minPoints, minimum);
  }
}

TEST_P(AttackArrowsFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  const ArrowFamilyCase& family = GetParam();
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : family.codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Hostile, planned: affiliation and status are not tested. The geometry before the identifier; too short,
    // another scheme, another category, a code one letter off.
    ExpectCodeAcceptance(renderer, IdFor(code), Line(family.shape), IGeometryPtr(Point(1, 2)),
                         {{0, L'W'}, {2, L'W'}, {9, IdFor(code)[9] == L'-' ? L'X' : L'-'}}, {IdFor(code, L'H', L'A')});
    // The shape before the identifier: point count, the last leg.
    ExpectRefused(renderer, {L""}, Line(family.wrongCount), family.countStatus);
    ExpectRefused(renderer, {L""}, Line(family.turnedBack), quolRendererStatusAngle);
  }
  // A code of another family; a polygon.
  ExpectRefused(renderer, {L"GFGPGLP-------X"}, Line(family.shape));
  EXPECT_FALSE(Accepts(renderer, Element(IdFor(family.codes[0]), IGeometryPtr(Polygon({{0, 0}, {0, 5}, {5, 0}}))),
                       &status));
  EXPECT_NE(quolRendererStatusOK, status);
}

TEST_P(AttackArrowsFamilyTest, EverySampleElementDraws) {
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    for (quol2525BAffiliationsEnum affiliation : {quolAffiliationFriend, quolAffiliationHostile}) {
      ITacticalElementPtr sample =
          SampleOf(renderer, code, affiliation, IdFor(code, affiliation == quolAffiliationFriend ? L'F' : L'H'));
      ASSERT_TRUE(sample);
      IGeometryPtr shape;
      sample->get_Shape(&shape);
      LONG count = 0;
      IPointCollectionPtr(shape)->get_PointCount(&count);
      EXPECT_EQ(GetParam().sampleVertices, count);
      ExpectDrawnWithBounds(renderer, sample);
    }
  }
}

TEST_P(AttackArrowsFamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const bool swoopy = *GetParam().clsid == CLSID_SwoopArrows;
  ITacticalGraphic2525BRendererPtr(all)->put_UseSwoopyArrows(swoopy ? VARIANT_TRUE : VARIANT_FALSE);
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    ExpectDrawnThrough(all, code, Element(IdFor(code), Line(GetParam().shape)), *GetParam().clsid);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, AttackArrowsFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<ArrowFamilyCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
}  // namespace c2generaltest
