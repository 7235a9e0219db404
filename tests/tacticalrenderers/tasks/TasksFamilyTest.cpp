// The task-area and task-line renderers as families: identity and catalogues, acceptance of every catalogue
// code and refusal of others with their status (geometry, identifier length, scheme, category, a code one
// letter off, another family's code, then the code's vertex count), every catalogue row's sample element
// accepted and drawn with bounds, and the families reached through the all-graphics renderer.
#include <algorithm>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace {

struct TaskFamilyCase {
  const char* label;
  const CLSID* clsid;
  const IID* identity;
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* progId;
  vexoGeometryType geometry;
  std::vector<std::wstring> codes;
};

const TaskFamilyCase kFamilies[] = {
    {"Areas", &CLSID_TaskAreas2525B, &IID_ITaskAreas2525B, L"Task Area Graphics (2525B)",
     L"Task area graphics.  Compliant with 2525B.", L"vexoMarvenn.TaskAreas2525B", vexoGeometryPolygon,
     {L"H-----", L"Y-----", L"C-----", L"X-----", L"P-----", L"J-----"}},
    {"Lines", &CLSID_TaskLines2525B, &IID_ITaskLines2525B, L"Task Linear Graphics (2525B)",
     L"Task linear graphics.  Compliant with 2525B", L"vexoMarvenn.TaskLines2525B", vexoGeometryPolyline,
     {L"H-----", L"Y-----", L"C-----", L"X-----", L"P-----", L"J-----", L"B-----", L"K-----", L"KF----", L"L-----",
      L"T-----", L"F-----", L"A-----", L"AS----", L"E-----", L"O-----", L"R-----", L"Q-----", L"M-----", L"S-----",
      L"US----", L"UG----", L"UC----", L"Z-----", L"W-----", L"WP----"}},
};

// The vertices a task line of the code takes.
int VerticesFor(const std::wstring& code) {
  for (const wchar_t* two : {L"F-----", L"E-----", L"Q-----", L"O-----", L"A-----", L"AS----", L"S-----"})
    if (code == two) return 2;
  for (const wchar_t* four : {L"L-----", L"M-----", L"W-----", L"Z-----", L"WP----", L"US----", L"UG----", L"UC----",
                              L"R-----"})
    if (code == four) return 4;
  return 3;
}

class TasksFamilyTest : public ArrowsTest, public ::testing::WithParamInterface<TaskFamilyCase> {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    renderer = Renderer(*GetParam().clsid);
  }
  bool Areas() const { return GetParam().geometry == vexoGeometryPolygon; }
  // A shape the code accepts, and one with a vertex more.
  IGeometryPtr ShapeFor(const std::wstring& code, int extra = 0) {
    if (Areas()) {
      if (extra == 0) return IGeometryPtr(Polygon({{0, 0}, {10, 0}, {5, 8}}));
      return IGeometryPtr(Polygon({{0, 0}, {10, 0}, {10, 8}, {0, 8}}));
    }
    std::vector<XY> points;
    for (int i = 0; i < VerticesFor(code) + extra; ++i) points.push_back({10.0 * i, i % 2 == 0 ? 0.0 : 4.0});
    return Line(points);
  }
  static std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F', wchar_t status = L'P') {
    return std::wstring(L"G") + affiliation + L"T" + status + code + L"-----";
  }
  ICacheRendererPtr renderer;
};

TEST_P(TasksFamilyTest, IdentityAndCatalogue) {
  const TaskFamilyCase& family = GetParam();
  EXPECT_EQ(family.codes, CatalogueCodes(renderer));
  CComBSTR name, description, progId;
  renderer->get_Name(&name);
  renderer->get_Description(&description);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(family.name, name);
  EXPECT_STREQ(family.description, description);
  EXPECT_STREQ(family.progId, progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(*family.clsid, clsid);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(*family.identity));
  for (const std::wstring& code : family.codes) {
    IGraphicDefPtr row = DefinitionOf(renderer, code);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(family.geometry, type);
    CComBSTR category;
    IGraphicDef2Ptr(row)->get_Category(&category);
    EXPECT_STREQ(L"T", category);
  }
}

TEST_P(TasksFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Another geometry before the identifier; too short, another scheme or category.
    const std::wstring id = IdFor(code);
    ExpectCodeAcceptance(renderer, id, ShapeFor(code), IGeometryPtr(Point(1, 2)),
                         {{0, id[0] == L'G' ? L'W' : L'G'}, {2, id[2] == L'G' ? L'W' : L'G'}},
                         {IdFor(code, L'H', L'A')});
    // A vertex more (relief in place: two; counterattack has no upper bound: one fewer); the count is tested
    // after the identifier, so a bad identifier reports SymbolID.
    const bool open = !Areas() && (code == L"K-----" || code == L"KF----");
    if (open) {
      EXPECT_TRUE(Accepts(renderer, Element(IdFor(code), ShapeFor(code, 5)), &status));
    }
    EXPECT_FALSE(Accepts(renderer, Element(IdFor(code), ShapeFor(code, open ? -1 : !Areas() && code == L"R-----" ? 2 : 1)),
                         &status));
    EXPECT_EQ(Areas() || VerticesFor(code) == 4 ? quolRendererStatusPoint4
              : VerticesFor(code) == 3          ? quolRendererStatusPoint3
                                                : quolRendererStatusPoint2,
              status);
    std::wstring wrongCode = IdFor(code);
    wrongCode[9] = L'Z';
    EXPECT_FALSE(Accepts(renderer, Element(wrongCode, ShapeFor(code, 1)), &status));
    EXPECT_EQ(quolRendererStatusSymbolID, status);
  }
  // A task code of the other family (block is a line), and a code of another category's family.
  ExpectRefused(renderer, {Areas() ? IdFor(L"B-----") : IdFor(L"D-----"), L"GFGPGLP--------"}, ShapeFor(L"H-----"));
}

TEST_P(TasksFamilyTest, EverySampleElementIsAcceptedAndDraws) {
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    for (quol2525BAffiliationsEnum affiliation : {quolAffiliationFriend, quolAffiliationHostile}) {
      ITacticalElementPtr sample =
          SampleOf(renderer, code, affiliation, IdFor(code, affiliation == quolAffiliationFriend ? L'F' : L'H'));
      ASSERT_TRUE(sample);
      ExpectDrawnWithBounds(renderer, sample);
    }
  }
}

TEST_P(TasksFamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  for (const std::wstring& code : GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    ExpectDrawnThrough(all, code, Element(IdFor(code), ShapeFor(code)), *GetParam().clsid);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, TasksFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<TaskFamilyCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
}  // namespace c2generaltest
