// The two other-category renderers as a family: identity and catalogue, acceptance of every catalogue code and
// refusal of others with their status, every catalogue row's sample element drawn, and the family reached
// through the all-graphics renderer.
#include <algorithm>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Runs one set of tests over two table rows, a line renderer and a point renderer, so both are
// held to the same rules. A row carries the expected identity, codes and geometry type; Lines
// derives from that type and picks the accepted shape, the wrong shape and the expected limits.
// SetUp makes the row's renderer for each test, and IdFor wraps a code into the message string
// that goes with Shape. The label becomes part of the generated test names, so it has to be unique
// and made of letters, digits or underscores.
struct OtherFamily {
  const char* label;
  const CLSID* clsid;
  const IID* identity;
  const wchar_t* name;
  const wchar_t* progId;
  vexoGeometryType geometry;
  // Compared in order with what CatalogueCodes returns. The first code also serves as the one
  // whose sample string is checked in full.
  std::vector<std::wstring> codes;
};

const OtherFamily kOtherFamilies[] = {
    {"Lines", &CLSID_OtherLines2525B, &IID_IOtherLines2525B, L"Other Linear Graphics (2525B)",
     L"vexoMarvenn.OtherLines2525B", vexoGeometryPolyline,
     {L"HN----", L"B-----", L"BE----", L"BA----", L"BT----", L"BO----"}},
    {"Points", &CLSID_OtherPoints2525B, &IID_IOtherPoints2525B, L"Other Point Graphics (2525B)",
     L"vexoMarvenn.OtherPoints2525B", vexoGeometryPoint,
     {L"ED----", L"EP----", L"EV----", L"HM----", L"HI----", L"HO----", L"SB----", L"SBM---", L"SBN---", L"SBW---",
      L"SBWD--", L"SM----", L"SS----", L"FA----", L"FE----", L"FO----"}},
};

class OtherFamilyTest : public C2GeneralTest, public ::testing::WithParamInterface<OtherFamily> {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    renderer = Renderer(*GetParam().clsid);
  }
  bool Lines() const { return GetParam().geometry == vexoGeometryPolyline; }
  // The line has exactly two points, as its catalogue rows demand.
  IGeometryPtr Shape() { return Lines() ? IGeometryPtr(Polyline({{0, 0}, {30, 10}})) : IGeometryPtr(Point(1, 2)); }
  // The status is always P here, so a test that needs another one overwrites position 3 of the
  // result.
  static std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"OP" + code + L"----X";
  }
  ICacheRendererPtr renderer;
};

TEST_P(OtherFamilyTest, IdentityAndCatalogue) {
  const OtherFamily& family = GetParam();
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
    EXPECT_EQ(family.geometry, type);
    // Neither expected value is -1, so a limit that was never written fails the comparison.
    LONG least = -1, most = -1;
    IGeometryLimitsPtr(row)->get_MinPointCount(&least);
    IGeometryLimitsPtr(row)->get_MaxPointCount(&most);
    // A line takes exactly two points; the point rows report zero for both limits.
    EXPECT_EQ(Lines() ? 2 : 0, least);
    EXPECT_EQ(Lines() ? 2 : 0, most);
  }
}

TEST_P(OtherFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  const IGeometryPtr wrong = Lines() ? IGeometryPtr(Point(1, 2)) : IGeometryPtr(Polyline({{0, 0}, {10, 0}}));
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Any affiliation and status.
    std::wstring anticipated = IdFor(code, L'N');
    anticipated[3] = L'A';
    ExpectCodeAcceptance(renderer, IdFor(code), Shape(), wrong,
                         {{0, L'S'}, {2, L'G'}, {9, code[5] == L'-' ? L'X' : L'-'}}, {IdFor(code, L'H'), anticipated});
  }
  // A code of the other family of the category.
  ExpectRefused(renderer, {IdFor(Lines() ? L"SBW---" : L"HN----")}, Shape());
}

TEST_P(OtherFamilyTest, EverySampleElementDraws) {
  ExpectSamplesDraw(renderer, GetParam().codes,
                    {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral, quolAffiliationUnknown});
  // Category "O", status present.
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  IConstructTacticalElementPtr(renderer)->ReturnSampleElement(quolAffiliationFriend, quolEchelonNull,
                                                              DefinitionOf(renderer, GetParam().codes[0]), bounds,
                                                              Point(0, 0), VARIANT_FALSE, &sample);
  CComBSTR id;
  sample->get_MessageString(&id);
  // Without an echelon, positions 10 to 13 stay dashes, which makes the sample's string equal to
  // what IdFor gives for the same code.
  EXPECT_STREQ((L"GFOP" + GetParam().codes[0] + L"----X").c_str(), id);
}

TEST_P(OtherFamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // The shape has to suit the family here too, or the dispatch would be tried with a geometry
    // that the target refuses.
    ExpectDrawnThrough(all, Element(IdFor(code), Shape()), *GetParam().clsid);
  }
}

INSTANTIATE_TEST_SUITE_P(Other, OtherFamilyTest, ::testing::ValuesIn(kOtherFamilies),
                         [](const ::testing::TestParamInfo<OtherFamily>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace c2generaltest
