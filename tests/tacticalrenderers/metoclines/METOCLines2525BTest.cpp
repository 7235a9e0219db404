// The first meteorological line renderer's dispatch: every code draws what its shared construction draws for
// the line at the renderer's size (the jet stream with arrowheads at its end only), a code outside the ten
// draws nothing, and the fronts by pixels.
#include "tests/tacticalrenderers/metoclines/MetocTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kFirstSize = 2.5;

const Direct FirstFront = FrontOfSize(kFirstSize), FirstPressure = PressureLineOfSize(kFirstSize),
             FirstJetAtEnd = JetStreamOfSize(0.0, kFirstSize);

struct FirstDispatchCase {
  const wchar_t* code;
  Direct direct;
};

class METOCLines2525BTest : public MetocTest, public ::testing::WithParamInterface<FirstDispatchCase> {
 protected:
  void SetUp() override {
    MetocTest::SetUp();
    lines = Renderer(CLSID_METOCLines2525B);
  }
  Built Draw(const std::wstring& code, IPolyline* line, bool affiliationColours = false) {
    return Build(lines, Element(L"WA--" + code + L"-----", IGeometryPtr(line)), kFirstSize, 1, false,
                 affiliationColours);
  }
  ICacheRendererPtr lines;
};

TEST_P(METOCLines2525BTest, DrawsItsConstructionAtTheRenderersSize) {
  IPolylinePtr line = Polyline({{-40, 0}, {-10, 20}, {30, -10}});
  const Built drawn = Draw(GetParam().code, line);
  ASSERT_EQ(S_OK, drawn.result);
  ShapeSet expected = NewShapeSet();
  GetParam().direct(IGeometryPtr(Polyline({{-40, 0}, {-10, 20}, {30, -10}})), CComBSTR(GetParam().code), expected);
  ASSERT_GT(expected.GeometryCount(), 0);
  ExpectSameDrawing(expected, drawn.set);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, METOCLines2525BTest,
    ::testing::Values(FirstDispatchCase{L"PFC---", FirstFront}, FirstDispatchCase{L"PFCU--", FirstFront},
                      FirstDispatchCase{L"PFW---", FirstFront}, FirstDispatchCase{L"PFWU--", FirstFront},
                      FirstDispatchCase{L"PFO---", FirstFront}, FirstDispatchCase{L"PFS---", FirstFront},
                      FirstDispatchCase{L"PXT---", FirstPressure}, FirstDispatchCase{L"PXR---", FirstPressure},
                      FirstDispatchCase{L"PXS---", FirstPressure}, FirstDispatchCase{L"WJ----", FirstJetAtEnd}),
    [](const ::testing::TestParamInfo<FirstDispatchCase>& info) {
      std::string name;
      for (const wchar_t* c = info.param.code; *c; ++c)
        if (*c != L'-') name.push_back(static_cast<char>(*c));
      return name;
    });

TEST_F(METOCLines2525BTest, JetStreamHasOneArrowheadAndOtherCodesNothing) {
  // Line and one arrowhead: the spacing is 0, whatever the size.
  const Built jet = Draw(L"WJ----", Polyline({{-40, 0}, {40, 0}}));
  ASSERT_EQ(2, jet.set.GeometryCount());
  EXPECT_EQ(RGB(255, 0, 0), ColourAt(jet.set, 0));
  // A code of the second renderer reaching the drawing without the check draws nothing.
  const Built other = Draw(L"PFOU--", Polyline({{-40, 0}, {40, 0}}));
  ASSERT_EQ(S_OK, other.result);
  ASSERT_TRUE(other.graphic);
  EXPECT_EQ(0, other.set.GeometryCount());
  EXPECT_EQ(0, other.set.SymbolCount());
}

TEST_F(METOCLines2525BTest, ColdAndWarmFrontsByPixels) {
  const Built cold = Draw(L"PFC---", Polyline({{-40, 0}, {40, 0}}), true);
  Picture(cold, -50, -50, 50, 50, "metoc-cold-front");
  EXPECT_TRUE(AnyNear({-40, -1, 40, 1}, RGB(0, 0, 255)));
  EXPECT_FALSE(AnyNear({-40, -20, 40, 20}, RGB(255, 0, 0), 40));
  const Built warm = Draw(L"PFW---", Polyline({{-40, 0}, {40, 0}}), true);
  Picture(warm, -50, -50, 50, 50, "metoc-warm-front");
  EXPECT_TRUE(AnyNear({-40, -1, 40, 1}, RGB(255, 0, 0)));
  EXPECT_FALSE(AnyNear({-40, -20, 40, 20}, RGB(0, 0, 255), 40));
}

}  // namespace
}  // namespace c2generaltest
