// The areas drawn by the shared coloured primitives, one case row per code: the renderer's drawing equals the
// fills, outlines and dotted boundaries of its row in their colours and dashes, with the name where the row
// carries it.
#include <functional>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/metoclines/MetocTestSupport.h"

namespace c2generaltest {
namespace {

// These two numbers go both to the renderer through Build and to the expected helper calls, so
// changing them here keeps the two sides in step. They differ from each other so that a mix-up of
// the two can show.
constexpr double kS = 3;
constexpr double kT = 2;

// Each value stands for one RendererHelper call in the test's switch. The two Unnamed values make
// the same call as Solid and Dashed but with an empty name.
enum class Step { Fill, Solid, Dashed, LongShort, Dots, SolidUnnamed, DashedUnnamed };

struct RowCase {
  const wchar_t* code;
  // The order is the drawing order. Each helper call adds to the same expected set, so a fill has
  // to come before the outline or dots that lie on it.
  std::vector<std::pair<Step, COLORREF>> steps;
};

// One instance runs per table row; SetUp gives each its own renderer.
class METOCAreasRowsTest : public MetocTest, public ::testing::WithParamInterface<RowCase> {
 protected:
  void SetUp() override {
    MetocTest::SetUp();
    areas = Renderer(CLSID_METOCAreasChange1);
  }
  ICacheRendererPtr areas;
};

TEST_P(METOCAreasRowsTest, DrawsItsPrimitivesInOrder) {
  // Makes a new 60 by 40 rectangle centred on the origin at every call, so the renderer and the
  // separate helper calls never work on the same geometry object.
  auto shape = [&] { return IGeometryPtr(Polygon({{-30, -20}, {30, -20}, {30, 20}, {-30, 20}})); };
  // Every element carries the name N1, even where the row does not show it. A row with unnamed
  // steps therefore also proves that the renderer leaves the name out.
  const Built drawn = Build(areas, Element(std::wstring(L"WO--") + GetParam().code + L"-----", shape(), Texts(L"N1")),
                            kS, kT, false, true);
  // Stops here on failure, since the drawing would then not be worth comparing.
  ASSERT_EQ(S_OK, drawn.result);
  ShapeSet expected = NewShapeSet();
  CComBSTR name(L"N1"), none(L"");
  // Replays the row's steps through the shared helpers to build the expected drawing. HABP--, for
  // example, gives a blue fill followed by a black dotted boundary with the name N1.
  for (auto [step, colour] : GetParam().steps) {
    // The helpers take separate components, while a COLORREF packs them with red in the lowest
    // byte.
    const LONG r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    IGeometryPtr area = shape();
    switch (step) {
      case Step::Fill:
        // A fill takes no name, so a row made of fills alone expects none, although the element
        // has one.
        RendererHelper::ConstructColorFilledArea(area, expected.geometries, expected.symbols, r, g, b);
        break;
      case Step::Solid:
      case Step::SolidUnnamed:
        // The last two flags choose the line style: both false is a solid outline, the first true
        // is dashed and the second true is long-short.
        RendererHelper::ConstructColorOutlinedArea(area, expected.geometries, expected.symbols,
                                                   step == Step::Solid ? name : none, r, g, b, kS, kT, false, false);
        break;
      case Step::Dashed:
      case Step::DashedUnnamed:
        // HCW--- and HPMD-- use the unnamed form over their fill, and L-MA-- uses the named form
        // with no fill.
        RendererHelper::ConstructColorOutlinedArea(area, expected.geometries, expected.symbols,
                                                   step == Step::Dashed ? name : none, r, g, b, kS, kT, true, false);
        break;
      case Step::LongShort:
        RendererHelper::ConstructColorOutlinedArea(area, expected.geometries, expected.symbols, name, r, g, b, kS, kT,
                                                   false, true);
        break;
      case Step::Dots:
        // The dotted boundary has no unnamed variant here, so each row with Dots expects the name.
        RendererHelper::ConstructColorDottedArea(area, expected.geometries, expected.symbols, name, r, g, b, kS, kT);
        break;
    }
  }
  // Compares against the renderer's whole output, so an extra, absent or reordered primitive is
  // meant to fail as well as a wrong colour.
  ExpectSameDrawing(expected, drawn.set);
}

using S = Step;

// Holds the codes whose drawing is made up entirely of the shared primitives. Not every catalogue
// code is such a row: WSTSWA and BAI---, for instance, are not listed. Some codes share a colour,
// such as OBVF-- and OBVG--, so equal values in two rows are not by themselves a copying slip.
INSTANTIATE_TEST_SUITE_P(
    Codes, METOCAreasRowsTest,
    ::testing::Values(
        RowCase{L"BAIF--", {{S::Solid, RGB(255, 0, 0)}}}, RowCase{L"BATB--", {{S::Dots, RGB(0, 0, 255)}}},
        RowCase{L"BALPNC", {{S::Solid, RGB(0, 100, 0)}}}, RowCase{L"BALPC-", {{S::LongShort, RGB(0, 100, 0)}}},
        RowCase{L"BAFP--", {{S::Solid, RGB(255, 0, 0)}}}, RowCase{L"BAT---", {{S::LongShort, RGB(255, 0, 0)}}},
        RowCase{L"BAFG--", {{S::Solid, RGB(255, 255, 0)}}}, RowCase{L"BAD---", {{S::Solid, RGB(165, 42, 42)}}},
        RowCase{L"BAFF--", {{S::Solid, RGB(0, 0, 0)}}}, RowCase{L"HCI---", {{S::Fill, RGB(165, 42, 42)}}},
        RowCase{L"HCB---", {{S::Fill, RGB(247, 243, 249)}, {S::SolidUnnamed, RGB(206, 158, 140)}}},
        RowCase{L"HCW---", {{S::Fill, RGB(255, 255, 255)}, {S::DashedUnnamed, RGB(250, 250, 250)}}},
        RowCase{L"HCF---", {{S::Fill, RGB(0, 255, 0)}}},
        RowCase{L"HPMD--", {{S::Fill, RGB(165, 42, 42)}, {S::DashedUnnamed, RGB(0, 0, 0)}}},
        RowCase{L"HPMO--", {{S::Fill, RGB(189, 154, 56)}}},
        RowCase{L"HABP--", {{S::Fill, RGB(0, 0, 255)}, {S::Dots, RGB(0, 0, 0)}}},
        RowCase{L"HHD---", {{S::Fill, RGB(0, 204, 255)}, {S::Dots, RGB(0, 0, 0)}}},
        RowCase{L"HHDD--", {{S::Fill, RGB(0, 204, 255)}, {S::Dots, RGB(0, 0, 0)}}},
        RowCase{L"OBVA--", {{S::Fill, RGB(26, 153, 77)}}}, RowCase{L"OBVB--", {{S::Fill, RGB(26, 204, 77)}}},
        RowCase{L"OBVC--", {{S::Fill, RGB(128, 255, 51)}}}, RowCase{L"OBVD--", {{S::Fill, RGB(204, 255, 26)}}},
        RowCase{L"OBVE--", {{S::Fill, RGB(255, 255, 0)}}}, RowCase{L"OBVF--", {{S::Fill, RGB(255, 204, 0)}}},
        RowCase{L"OBVG--", {{S::Fill, RGB(255, 204, 0)}}}, RowCase{L"OBVH--", {{S::Fill, RGB(255, 77, 0)}}},
        RowCase{L"OBVI--", {{S::Fill, RGB(255, 0, 0)}}}, RowCase{L"BSF---", {{S::Solid, RGB(211, 211, 211)}}},
        RowCase{L"BSG---", {{S::Solid, RGB(169, 169, 169)}}}, RowCase{L"GMSR--", {{S::Fill, RGB(255, 0, 255)}}},
        RowCase{L"GMSC--", {{S::Fill, RGB(100, 130, 255)}}}, RowCase{L"GMSSVS", {{S::Fill, RGB(255, 180, 0)}}},
        RowCase{L"GMSSC-", {{S::Fill, RGB(255, 215, 0)}}}, RowCase{L"GMSSM-", {{S::Fill, RGB(255, 235, 0)}}},
        RowCase{L"GMSSF-", {{S::Fill, RGB(255, 255, 140)}}}, RowCase{L"GMSSVF", {{S::Fill, RGB(255, 255, 220)}}},
        RowCase{L"GMSIVF", {{S::Fill, RGB(0, 215, 255)}}}, RowCase{L"GMSIF-", {{S::Fill, RGB(25, 255, 230)}}},
        RowCase{L"GMSIM-", {{S::Fill, RGB(0, 255, 0)}}}, RowCase{L"GMSIC-", {{S::Fill, RGB(200, 255, 105)}}},
        RowCase{L"GMSB--", {{S::Fill, RGB(255, 0, 0)}}}, RowCase{L"GMS-CO", {{S::Fill, RGB(255, 150, 150)}}},
        RowCase{L"GMS-PH", {{S::Fill, RGB(255, 190, 190)}}}, RowCase{L"GMS-SH", {{S::Fill, RGB(255, 220, 220)}}},
        RowCase{L"GML---", {{S::Fill, RGB(220, 220, 220)}}}, RowCase{L"GMN---", {{S::Fill, RGB(230, 230, 230)}}},
        RowCase{L"GMRS--", {{S::Fill, RGB(0, 255, 0)}}}, RowCase{L"GMRM--", {{S::Fill, RGB(255, 255, 0)}}},
        RowCase{L"GMRR--", {{S::Fill, RGB(255, 0, 0)}}}, RowCase{L"GMCL--", {{S::Fill, RGB(0, 255, 0)}}},
        RowCase{L"GMCM--", {{S::Fill, RGB(255, 255, 0)}}}, RowCase{L"GMCH--", {{S::Fill, RGB(255, 0, 0)}}},
        RowCase{L"GMIBA-", {{S::Fill, RGB(0, 0, 255)}}}, RowCase{L"GMIBB-", {{S::Fill, RGB(0, 255, 0)}}},
        RowCase{L"GMIBC-", {{S::Fill, RGB(255, 255, 0)}}}, RowCase{L"GMIBD-", {{S::Fill, RGB(255, 127, 0)}}},
        RowCase{L"GMIBE-", {{S::Fill, RGB(255, 0, 0)}}}, RowCase{L"GMBCA-", {{S::Fill, RGB(0, 255, 0)}}},
        RowCase{L"GMBCB-", {{S::Fill, RGB(255, 255, 0)}}}, RowCase{L"GMBCC-", {{S::Fill, RGB(255, 0, 0)}}},
        RowCase{L"GMBTA-", {{S::Fill, RGB(48, 255, 0)}}}, RowCase{L"GMBTB-", {{S::Fill, RGB(127, 255, 0)}}},
        RowCase{L"GMBTC-", {{S::Fill, RGB(175, 255, 0)}}}, RowCase{L"GMBTD-", {{S::Fill, RGB(207, 255, 0)}}},
        RowCase{L"GMBTE-", {{S::Fill, RGB(255, 255, 0)}}}, RowCase{L"GMBTF-", {{S::Fill, RGB(255, 207, 0)}}},
        RowCase{L"GMBTG-", {{S::Fill, RGB(255, 127, 0)}}}, RowCase{L"GMBTH-", {{S::Fill, RGB(255, 80, 0)}}},
        RowCase{L"GMBTI-", {{S::Fill, RGB(255, 48, 0)}}}, RowCase{L"L-MA--", {{S::Dashed, RGB(255, 0, 255)}}},
        RowCase{L"L-O---", {{S::Solid, RGB(255, 165, 0)}}},
        RowCase{L"MCC---", {{S::Fill, RGB(0, 0, 255)}, {S::Dots, RGB(0, 0, 0)}}}),
    [](const ::testing::TestParamInfo<RowCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so the dashes
      // are dropped: GMS-CO becomes GMSCO. The names must also stay unique, so two codes that
      // differ only in where their dashes stand would clash. Narrowing to char loses nothing
      // because the codes are plain ASCII.
      std::string name;
      for (const wchar_t* c = info.param.code; *c; ++c)
        if (*c != L'-') name.push_back(static_cast<char>(*c));
      return name;
    });

}  // namespace
}  // namespace c2generaltest
