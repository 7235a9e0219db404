// The identifier search of the two all-graphics renderers where families of the two coding schemes list one
// function code: a tactical graphic's identifier ("G") finds the tactical family's row, a meteorological one
// ("W") the meteorological family's; within a scheme the family of the identifier's category (the block task and
// the bearing line, the dummy minefield and the cannibalization point), and within a category the lists' order
// (points first, then lines, then areas; the APP-6A renderer: the last child of a list holding the code).
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

struct SearchRow {
  const char* name;
  const CLSID* all;
  const wchar_t* id;
  const CLSID* child;
  vexoGeometryType type;
  const wchar_t* description;  // of the row found
};

void PrintTo(const SearchRow& row, std::ostream* out) { *out << row.name; }

class IdentifierSearchTest : public C2GeneralTest, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(IdentifierSearchTest, FindsTheRowOfTheIdentifiersScheme) {
  const SearchRow& row = GetParam();
  ICacheRendererPtr all = Renderer(*row.all);
  SHORT type = 0;
  ITacticalGraphicRendererPtr found;
  IGraphicDefPtr definition;
  VARIANT_BOOL known = VARIANT_FALSE;
  HRESULT hr = E_FAIL;
  if (ITacticalGraphic2525BRendererPtr b{all})
    hr = b->CanRenderSymbolID(CComBSTR(row.id), &type, &found, &definition, &known);
  else
    hr = ITacticalGraphicAPP6ARendererPtr(all)->CanRenderSymbolID(CComBSTR(row.id), &type, &found, &definition, &known);
  ASSERT_EQ(S_OK, hr);
  ASSERT_EQ(VARIANT_TRUE, known);
  CLSID clsid{};
  IClassIDPtr(found)->GetCLSID(&clsid);
  EXPECT_EQ(*row.child, clsid);
  EXPECT_EQ(row.type, type);
  CComBSTR scheme, description;
  IGraphicDef2Ptr(definition)->get_CodingScheme(&scheme);
  definition->get_Description(&description);
  EXPECT_EQ(std::wstring(row.id, 1), std::wstring(scheme.m_str, scheme.Length()));
  EXPECT_STREQ(row.description, description);
}

INSTANTIATE_TEST_SUITE_P(
    SharedCodes, IdentifierSearchTest,
    ::testing::Values(
        SearchRow{"WithdrawUnderPressure", &CLSID_TacticalGraphic2525BRenderer, L"GFTPWP----E---X",
                  &CLSID_TaskLines2525B, vexoGeometryPolyline, L"Withdraw under pressure task."},
        SearchRow{"WindPlot", &CLSID_TacticalGraphic2525BRenderer, L"WA--WP---------", &CLSID_METOCPointsChange1,
                  vexoGeometryPoint, L"Wind Plot"},
        SearchRow{"CycloneCentre", &CLSID_TacticalGraphic2525BRenderer, L"WA--PC---------",
                  &CLSID_METOCPointsChange1, vexoGeometryPoint, L"Cyclone Center."},
        SearchRow{"CannibalizationPoint", &CLSID_TacticalGraphic2525BRenderer, L"GFSPPC----E---X",
                  &CLSID_CSSPoints2525B, vexoGeometryPoint, L"Cannibalization Point."},
        SearchRow{"LogisticsReleasePoint", &CLSID_TacticalGraphicAPP6ARenderer, L"GFSPPL----E---X",
                  &CLSID_CSSPoints2525B, vexoGeometryPoint, L"Logistics Release Point."},
        SearchRow{"LowPressureCentre", &CLSID_TacticalGraphicAPP6ARenderer, L"WA--PL---------",
                  &CLSID_METOCPoints2525B, vexoGeometryPoint, L"Low pressure center."},
        SearchRow{"BoobyTrap", &CLSID_TacticalGraphicAPP6ARenderer, L"GFMPOB----E---X", &CLSID_MSPoints2525B,
                  vexoGeometryPoint, L"Booby Trap."},
        SearchRow{"BlowingDust", &CLSID_TacticalGraphicAPP6ARenderer, L"WA--OB---------", &CLSID_METOCPoints2525B,
                  vexoGeometryPoint, L"Blowing dust or sand."},
        SearchRow{"Withdraw", &CLSID_TacticalGraphicAPP6ARenderer, L"GFTPW-----E---X", &CLSID_TaskLines2525B,
                  vexoGeometryPolyline, L"Withdraw task."},
        SearchRow{"BlockTask", &CLSID_TacticalGraphic2525BRenderer, L"GFTPB---------X", &CLSID_TaskLines2525B,
                  vexoGeometryPolyline, L"Block task."},
        SearchRow{"BearingLine", &CLSID_TacticalGraphic2525BRenderer, L"GFOPB---------X", &CLSID_OtherLines2525B,
                  vexoGeometryPolyline, L"Bearing Line."},
        SearchRow{"DummyMinefield", &CLSID_TacticalGraphic2525BRenderer, L"GFGPPC----E---X", &CLSID_C2GMAreas2525B,
                  vexoGeometryPolygon, L"Dummy Minefield - Dynamic."},
        SearchRow{"BlockTaskAPP6A", &CLSID_TacticalGraphicAPP6ARenderer, L"GFTPB---------X", &CLSID_TaskLines2525B,
                  vexoGeometryPolyline, L"Block task."},
        SearchRow{"BearingLineAPP6A", &CLSID_TacticalGraphicAPP6ARenderer, L"GFOPB---------X",
                  &CLSID_OtherLines2525B, vexoGeometryPolyline, L"Bearing Line."},
        SearchRow{"WindBarb", &CLSID_TacticalGraphicAPP6ARenderer, L"WA--W----------", &CLSID_METOCPoints2525B,
                  vexoGeometryPoint, L"Wind barb."}),
    [](const ::testing::TestParamInfo<SearchRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace c2generaltest
