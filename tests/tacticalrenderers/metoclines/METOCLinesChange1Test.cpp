// The second meteorological line renderer's dispatch: the plain lines by their pens, every code of a shared
// construction drawing what it draws at the renderer's size (jet stream and stream line with arrowheads every
// size, the currents at the end only), the convergence zone's offsets and cross lines and the anchorage line's
// anchors by hand-computed vertices, and pictures.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/metoclines/MetocTestSupport.h"

namespace c2generaltest {
namespace {

// The size given to the renderer by Draw and to every expected construction. The hand-computed
// vertices are written as multiples of it, apart from the pixel boxes around the anchor, which
// assume 4.
constexpr double kS = 4;

// Shared base of the two parameterised fixtures below and of the plain tests at the end, so all of
// them draw through the same renderer set-up.
class METOCLinesChange1Test : public MetocTest {
 protected:
  void SetUp() override {
    MetocTest::SetUp();
    lines = Renderer(CLSID_METOCLinesChange1);
  }
  // Wraps a six-character code into a 15-character oceanic identifier and builds it at size kS.
  // The element gets no texts; a test that needs a name has to call Build itself.
  Built Draw(const std::wstring& code, IPolyline* line) {
    return Build(lines, Element(L"WO--" + code + L"-----", IGeometryPtr(line)), kS, 1);
  }
  ICacheRendererPtr lines;
};

struct PlainCase {
  const wchar_t* code;
  COLORREF colour;
  double width;
  // The dash pattern as pairs, in the form DashesOf returns; an empty vector means a solid line.
  std::vector<std::pair<double, double>> dashes;
};

class PlainLineTest : public METOCLinesChange1Test, public ::testing::WithParamInterface<PlainCase> {};

// A plain line must come back as a single geometry with the input's vertices and a single symbol.
// The bend at (0, 20) makes a straightened or reversed line show up.
TEST_P(PlainLineTest, IsTheLineInItsPen) {
  const Built drawn = Draw(GetParam().code, Polyline({{-40, 0}, {0, 20}, {40, 0}}));
  ASSERT_EQ(S_OK, drawn.result);
  // The counts are asserted, not just expected, because the checks below index element 0.
  ASSERT_EQ(1, drawn.set.GeometryCount());
  ASSERT_EQ(1, drawn.set.SymbolCount());
  ExpectParts({{{-40, 0}, {0, 20}, {40, 0}}}, drawn.set.Geometry(0), 1e-9);
  EXPECT_EQ(GetParam().colour, ColorOf(drawn.set.Symbol(0)));
  // An exact comparison is fine here, since the widths 1.5, 2, 3 and 4 are all exact in binary
  // floating point.
  EXPECT_EQ(GetParam().width, WidthOf(drawn.set.Symbol(0)));
  EXPECT_EQ(GetParam().dashes, frameworktest::DashesOf(drawn.set.Symbol(0)));
}

const std::vector<std::pair<double, double>> kSolid{}, kDash{{8, 3}}, kLimitDash{{6, 3}};
constexpr COLORREF kBlack = RGB(0, 0, 0), kGrey = RGB(128, 128, 128), kRed = RGB(255, 0, 0),
                   kMagenta = RGB(255, 0, 255);

// The widths are fixed numbers and not multiples of kS. HCF--- and HPMO-- are also area codes,
// where they mean a fill; the renderer decides which drawing a code gets.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlainLineTest,
    ::testing::Values(PlainCase{L"IPIB--", kBlack, 2, kSolid}, PlainCase{L"IPCO--", kBlack, 2, kSolid},
                      PlainCase{L"IPFF--", kBlack, 2, kSolid}, PlainCase{L"IPIS--", kRed, 2, kDash},
                      PlainCase{L"IPTH--", kRed, 2, kDash}, PlainCase{L"IPIT--", kMagenta, 2, kDash},
                      PlainCase{L"IPID--", RGB(0, 255, 0), 2, kSolid}, PlainCase{L"HDDL--", kGrey, 2, kSolid},
                      PlainCase{L"HDDC--", kGrey, 2, kSolid}, PlainCase{L"HCC---", kGrey, 2, kSolid},
                      PlainCase{L"HPBP--", kGrey, 2, kSolid}, PlainCase{L"HCF---", RGB(154, 205, 50), 2, kSolid},
                      PlainCase{L"HPMO--", kGrey, 4, kSolid}, PlainCase{L"HPMRA-", kBlack, 2, kSolid},
                      PlainCase{L"HPMRB-", kBlack, 2, kDash}, PlainCase{L"HPSPA-", kGrey, 2, kSolid},
                      PlainCase{L"HPSPB-", kGrey, 2, kDash}, PlainCase{L"HPSPS-", kGrey, 1.5, kSolid},
                      PlainCase{L"HHDB--", kGrey, 1.5, kDash}, PlainCase{L"L-ML--", kMagenta, 1.5, kLimitDash},
                      PlainCase{L"MCA---", kMagenta, 3, kSolid}, PlainCase{L"MCD---", kBlack, 3, kSolid}),
    [](const ::testing::TestParamInfo<PlainCase>& info) {
      std::string name;
      for (const wchar_t* c = info.param.code; *c; ++c)
        if (*c != L'-') name.push_back(static_cast<char>(*c));
      return name;
    });

// For the jet stream the first argument is the spacing of the arrowheads and the second their
// size. A spacing of kS repeats them along the line, while 0.0 leaves one at the end.
const Direct Front = FrontOfSize(kS), Pressure = PressureLineOfSize(kS), JetEverySize = JetStreamOfSize(kS, kS),
             JetAtEnd = JetStreamOfSize(0.0, kS);

// Ice and the functions after it bring helpers with different parameter lists to the one signature
// that DispatchCase can hold. Seven codes share this one, and the code argument is all that tells
// them apart.
void Ice(IGeometry* line, BSTR code, const ShapeSet& set) {
  RendererHelper::ConstructIceSystemLine(line, set.geometries, set.symbols, CComBSTR(L""), CComBSTR(L""), code, kS);
}
void Cracks(IGeometry* line, BSTR code, const ShapeSet& set) {
  // As with the ice lines, the code is passed on because four codes share the helper. Both text
  // arguments are empty, matching elements drawn without texts.
  RendererHelper::ConstructIceCracks(line, set.geometries, set.symbols, CComBSTR(L""), CComBSTR(L""), code, kS);
}
// This helper takes neither a code nor a size, so its drawing is the one here that does not
// receive kS.
void Leading(IGeometry* line, BSTR, const ShapeSet& set) {
  RendererHelper::ConstructLeadingLine(line, set.geometries, set.symbols);
}
// Serves a single code, so the code argument is left unnamed and only the size is passed on.
void Reef(IGeometry* line, BSTR, const ShapeSet& set) {
  RendererHelper::ConstructReef(line, set.geometries, set.symbols, kS);
}
void Restricted(IGeometry* line, BSTR, const ShapeSet& set) {
  RendererHelper::ConstructRestrictedArea(line, set.geometries, set.symbols, kS);
}
void Pipeline(IGeometry* line, BSTR, const ShapeSet& set) {
  RendererHelper::ConstructPipeline(line, set.geometries, set.symbols, kS);
}

// Pairs a code with the construction it must reach; the test calls direct with that same code.
struct DispatchCase {
  const wchar_t* code;
  Direct direct;
};

class SharedConstructionTest : public METOCLinesChange1Test, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(SharedConstructionTest, DrawsItsConstructionAtTheRenderersSize) {
  const Built drawn = Draw(GetParam().code, Polyline({{-40, 0}, {-10, 20}, {30, -10}}));
  ASSERT_EQ(S_OK, drawn.result);
  ShapeSet expected = NewShapeSet();
  // Builds a second line with the same vertices instead of reusing the first, so a change made to
  // the renderer's input cannot carry over into the expected drawing.
  GetParam().direct(IGeometryPtr(Polyline({{-40, 0}, {-10, 20}, {30, -10}})), CComBSTR(GetParam().code), expected);
  // Guards against a hollow pass: two empty drawings would compare as equal.
  ASSERT_GT(expected.GeometryCount(), 0);
  ExpectSameDrawing(expected, drawn.set);
}

// The choice of jet construction matters: WJ---- and WS---- repeat their arrowheads every size,
// while TCCCFE and TCCCFF have one at the end. Swapping JetEverySize and JetAtEnd would still
// compile.
INSTANTIATE_TEST_SUITE_P(
    Codes, SharedConstructionTest,
    ::testing::Values(DispatchCase{L"PFC---", Front}, DispatchCase{L"PFCU--", Front}, DispatchCase{L"PFC-FG", Front},
                      DispatchCase{L"PFC-FY", Front}, DispatchCase{L"PFW---", Front}, DispatchCase{L"PFWU--", Front},
                      DispatchCase{L"PFW-FG", Front}, DispatchCase{L"PFW-FY", Front}, DispatchCase{L"PFO---", Front},
                      DispatchCase{L"PFOU--", Front}, DispatchCase{L"PFO-FY", Front}, DispatchCase{L"PFS---", Front},
                      DispatchCase{L"PFSU--", Front}, DispatchCase{L"PFS-FG", Front}, DispatchCase{L"PFS-FY", Front},
                      DispatchCase{L"PXT---", Pressure}, DispatchCase{L"PXR---", Pressure},
                      DispatchCase{L"PXSQ--", Pressure}, DispatchCase{L"PXIL--", Pressure},
                      DispatchCase{L"PXSH--", Pressure}, DispatchCase{L"PXCV--", Pressure},
                      DispatchCase{L"PXITD-", Pressure}, DispatchCase{L"WJ----", JetEverySize},
                      DispatchCase{L"WS----", JetEverySize}, DispatchCase{L"IDID--", Ice}, DispatchCase{L"ILOV--", Ice},
                      DispatchCase{L"ILUC--", Ice}, DispatchCase{L"ILOR--", Ice}, DispatchCase{L"ILIEO-", Ice},
                      DispatchCase{L"ILIEE-", Ice}, DispatchCase{L"ILIER-", Ice}, DispatchCase{L"IOC---", Cracks},
                      DispatchCase{L"IOCS--", Cracks}, DispatchCase{L"IOL---", Cracks}, DispatchCase{L"IOLF--", Cracks},
                      DispatchCase{L"HALLA-", Leading}, DispatchCase{L"HHDR--", Reef},
                      DispatchCase{L"TCCCFE", JetAtEnd}, DispatchCase{L"TCCCFF", JetAtEnd},
                      DispatchCase{L"L-RA--", Restricted}, DispatchCase{L"MPA---", Pipeline}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
      // Dashes are not allowed in GoogleTest parameter names, so PFC-FG becomes PFCFG. What
      // remains must be unique within the suite.
      std::string name;
      for (const wchar_t* c = info.param.code; *c; ++c)
        if (*c != L'-') name.push_back(static_cast<char>(*c));
      return name;
    });

// A line 5.5 sizes long: offsets a size to either side, cross lines at 1 to 4 sizes along the first.
TEST_F(METOCLinesChange1Test, ConvergenceZoneIsTwoOffsetsJoinedEverySize) {
  // With kS at 4 the line is 22 long and runs from x = -10 to x = 12.
  const Built zone = Draw(L"PXITCZ", Polyline({{-10, 0}, {-10 + 5.5 * kS, 0}}));
  // The two offsets come first and all cross lines share the third geometry, each with its own
  // symbol.
  ASSERT_EQ(3, zone.set.GeometryCount());
  ASSERT_EQ(3, zone.set.SymbolCount());
  for (LONG i = 0; i < 3; ++i) {
    EXPECT_EQ(RGB(255, 165, 0), ColorOf(zone.set.Symbol(i)));
    EXPECT_EQ(4, WidthOf(zone.set.Symbol(i)));
  }
  // The host's positive offset lies right of an eastward line, below it.
  ExpectParts({{{-10, -kS}, {-10 + 5.5 * kS, -kS}}}, zone.set.Geometry(0), 1e-9);
  ExpectParts({{{-10, kS}, {-10 + 5.5 * kS, kS}}}, zone.set.Geometry(1), 1e-9);
  std::vector<Part> rungs;
  // Gives x = -6, -2, 2 and 6, each cross line running from the lower offset at -4 to the upper
  // one at 4. None is expected at five sizes, x = 10, although the line reaches 12: the count is
  // one less than the whole sizes that fit.
  for (int k = 1; k <= 4; ++k) rungs.push_back({{-10 + k * kS, -kS}, {-10 + k * kS, kS}});
  ExpectParts(rungs, zone.set.Geometry(2), 1e-9);
  // Shorter than two sizes: the offsets and an empty set of cross lines.
  const Built shortZone = Draw(L"PXITCZ", Polyline({{0, 0}, {1.5 * kS, 0}}));
  ASSERT_EQ(3, shortZone.set.GeometryCount());
  // At 1.5 sizes the same count comes to none. The third geometry is still there but has no parts,
  // so code that indexes the drawing can rely on three entries.
  EXPECT_TRUE(PartsOf(shortZone.set.Geometry(2)).empty());
}

TEST_F(METOCLinesChange1Test, AnchorageLineCarriesAnAnchorAtEverySegmentMiddle) {
  const Built anchorage = Draw(L"HPBA--", Polyline({{-40, 0}, {0, 0}, {0, 30}, {30, 30}}));
  // One geometry for the line pattern, then two for each anchor. The three segments make 1 + 3 * 2
  // = 7.
  ASSERT_EQ(1 + 3 * 2, anchorage.set.GeometryCount());
  ASSERT_EQ(anchorage.set.GeometryCount(), anchorage.set.SymbolCount());
  const std::vector<Part> pattern = PartsOf(
      RendererHelper::ConstructAnchorageLine(ICurvePtr(Polyline({{-40, 0}, {0, 0}, {0, 30}, {30, 30}})), kS, 1, 0.333));
  const std::vector<Part> drawnPattern = PartsOf(anchorage.set.Geometry(0));
  // Asserted first because the loop indexes both vectors by the same k.
  ASSERT_EQ(pattern.size(), drawnPattern.size());
  for (size_t k = 0; k < pattern.size(); ++k) ExpectPart(pattern[k], drawnPattern[k], 1e-9);
  EXPECT_EQ(RGB(255, 0, 255), ColorOf(anchorage.set.Symbol(0)));
  // Midpoints of the three segments; the second segment is vertical, which tests that the anchors
  // do not turn with the line.
  const XY middles[] = {{-20, 0}, {0, 15}, {15, 30}};
  for (int k = 0; k < 3; ++k) {
    // Each anchor's first geometry sits at index 1, 3 or 5, after the line pattern at 0.
    const Part shank = VerticesOf(anchorage.set.Geometry(1 + 2 * k));
    ASSERT_EQ(7u, shank.size());
    EXPECT_NEAR(middles[k].x, shank.front().x, 1e-9);
    // The shank starts 0.5 * 3 * 4 = 6 above the midpoint, straight up whatever the segment's
    // direction: (-20, 6) for the first and (0, 21) for the vertical one.
    EXPECT_NEAR(middles[k].y + 0.5 * 3 * kS, shank.front().y, 1e-9);
    // One step away from the 255, 0, 255 of the line pattern, so the two symbols can be told apart
    // by exact colour.
    EXPECT_EQ(RGB(254, 0, 254), ColorOf(anchorage.set.Symbol(1 + 2 * k)));
  }
  // The name is never written by an anchor.
  const Built named =
      Build(lines, Element(L"WO--HPBA-------", IGeometryPtr(Polyline({{-40, 0}, {0, 0}})), Texts(L"N1")), kS, 1, true);
  // The element does carry the name N1, so an empty text list shows that it was ignored and not
  // merely absent.
  EXPECT_EQ(0u, named.texts.size());
}

TEST_F(METOCLinesChange1Test, PicturesOfTheZoneAndTheAnchorage) {
  const Built zone = Draw(L"PXITCZ", Polyline({{-40, 0}, {40, 0}}));
  Picture(zone, -50, -50, 50, 50, "metoc-itcz");
  // A narrow band around the lower offset, y from -4.6 to -3.4, kept 10 units clear of both line
  // ends. The next check mirrors it for the upper offset.
  EXPECT_TRUE(AnyNear({-30, -kS - 0.6, 30, -kS + 0.6}, RGB(255, 165, 0)));
  EXPECT_TRUE(AnyNear({-30, kS - 0.6, 30, kS + 0.6}, RGB(255, 165, 0)));
  const Built anchorage = Draw(L"HPBA--", Polyline({{-40, -20}, {40, -20}}));
  Picture(anchorage, -50, -50, 50, 50, "metoc-anchorage-line");
  // The line's middle is (0, -20) and the shank starts 6 above it, at y = -14, the centre of this
  // box. A change to kS would move the shank and require a new box.
  EXPECT_TRUE(AnyNear({-1, -16, 1, -12}, RGB(254, 0, 254)));  // the anchor's shank above the middle
}

}  // namespace
}  // namespace c2generaltest
