// Symbols drawn on a 100 × 100 pixel display of the map box (0, 0)–(100, 100): one map unit per pixel, map y
// up, 96 dots per inch (a point is 4/3 pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ole/OleFont.h"
#include "platform/ole/OlePicture.h"
#include "tests/host/display/DisplayTestSupport.h"
#include "tests/support/TestDisplay.h"

namespace displaytest {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

class SymbolDrawingTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    display = std::make_unique<testsupport::TestDisplay>(100, 100, 0, 0, 100, 100);
  }
  void Draw(IUnknown* symbol, IGeometry* geometry) {
    CComPtr<ISymbol> s;
    ASSERT_EQ(symbol->QueryInterface(IID_ISymbol, reinterpret_cast<void**>(&s)), S_OK);
    display->Start();
    display->Display()->SetSymbol(s);
    vexoGeometryType type = vexoGeometryNull;
    geometry->get_GeometryType(&type);
    IDisplay* d = display->Display();
    if (type == vexoGeometryPoint) last = d->DrawPoint(geometry);
    else if (type == vexoGeometryMultipoint) last = d->DrawMultipoint(geometry);
    else if (type == vexoGeometryPolyline) last = d->DrawPolyline(geometry);
    else last = d->DrawPolygon(geometry);
    display->Finish();
  }
  // Painted pixels along a row (y fixed) between x0 and x1.
  int PaintedInRow(LONG y, LONG x0, LONG x1) {
    int count = 0;
    for (LONG x = x0; x <= x1; ++x) count += display->Pixel(x, y) != kWhite;
    return count;
  }
  std::unique_ptr<testsupport::TestDisplay> display;
  HRESULT last = S_OK;
};

CComPtr<ISimpleLineSymbol> RedLine(double width, vexoSimpleLineStyle style = vexoSLSSolid) {
  auto line = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Color(Color(255, 0, 0));
  line->put_Width(width);
  line->put_Style(style);
  return line;
}

TEST_F(SymbolDrawingTest, SimpleLineHasItsWidthInPoints) {
  Draw(RedLine(6), Polyline({{10, 50}, {90, 50}}));  // 8 pixels wide about device row 50
  EXPECT_EQ(display->Pixel(50, 50), kRed);
  RECT box{};
  display->CountOf(kRed, &box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.right, 89);  // butt caps end at the ends
  EXPECT_EQ(box.top, 46);
  EXPECT_EQ(box.bottom, 53);
  EXPECT_EQ(display->Pixel(50, 40), kWhite);
}

TEST_F(SymbolDrawingTest, DashedStylesFollowTheirPatterns) {
  struct Case {
    vexoSimpleLineStyle style;
    std::vector<int> runs;  // one period from the line's start: painted, gap, painted, ... pixels
  };
  // Width 1.5 points = 2 pixels, patterns in widths: Dash 12 on 4 off, Dot 4-4, DashDot 10-2-2-2,
  // DashDotDot 6-2-2-2-2-2; periods of 32 pixels (Dot 16).
  const Case cases[] = {{vexoSLSSolid, {96}},
                        {vexoSLSDash, {24, 8}},
                        {vexoSLSDot, {8, 8}},
                        {vexoSLSDashDot, {20, 4, 4, 4}},
                        {vexoSLSDashDotDot, {12, 4, 4, 4, 4, 4}},
                        {vexoSLSNull, {0, 96}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    display->Clear(kWhite);
    Draw(RedLine(1.5, c.style), Polyline({{0, 50}, {100, 50}}));
    // One row of the line over 96 pixels, three whole periods, as runs of painted and unpainted pixels.
    std::vector<int> runs = {0};
    bool painting = true;
    for (LONG x = 0; x < 96; ++x) {
      const bool painted = display->Pixel(x, 50) == kRed;
      if (painted != painting) {
        runs.push_back(0);
        painting = painted;
      }
      ++runs.back();
    }
    // Every period alike: the runs repeat the pattern (a pixel of smoothing allowed at each end of a mark).
    ASSERT_GE(runs.size(), c.runs.size()) << ::testing::PrintToString(runs);
    for (size_t i = 0; i < runs.size(); ++i) {
      const int expected = c.runs[i % c.runs.size()];
      // The last run is cut at the row's end when a period does not fit.
      if (i + 1 == runs.size() && runs[i] < expected) continue;
      EXPECT_NEAR(expected, runs[i], 1) << "run " << i << " of " << ::testing::PrintToString(runs);
    }
  }
}

// Lines of many vertices (the decorations of a long line) are stroked in runs: they draw as one stroke would,
// dashes going on across the runs, translucent lines as even where the line covers itself, rings closed.
TEST_F(SymbolDrawingTest, LinesOfManyVerticesDrawAsOneStroke) {
  constexpr int kVertices = 5000;
  auto along = [](double x0, double x1, double y) {
    std::vector<XY> points;
    for (int i = 0; i < kVertices; ++i) points.push_back({x0 + (x1 - x0) * i / (kVertices - 1), y});
    return points;
  };
  // A dashed row of many vertices paints the pixels of the same row of two vertices.
  Draw(RedLine(1.5, vexoSLSDash), Polyline({{0, 50}, {100, 50}}));
  std::vector<COLORREF> twoVertices;
  for (LONG x = 0; x < 100; ++x) twoVertices.push_back(display->Pixel(x, 50));
  display->Clear(kWhite);
  Draw(RedLine(1.5, vexoSLSDash), Polyline(along(0, 100, 50)));
  // (The many short segments may smooth the ends of a mark a little differently.)
  for (LONG x = 0; x < 100; ++x)
    EXPECT_NEAR(GetGValue(twoVertices[x]), GetGValue(display->Pixel(x, 50)), 32) << "x " << x;

  // Back and forth over one stretch a thousand times in a translucent colour: as light as once over it.
  auto translucent = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  translucent->put_Color(Color(0, 0, 255, 128));
  translucent->put_Width(6);
  display->Clear(kWhite);
  Draw(translucent, Polyline({{10, 50}, {90, 50}}));
  const COLORREF once = display->Pixel(50, 50);
  std::vector<XY> shuttle;
  for (int i = 0; i < kVertices; ++i) shuttle.push_back({i % 2 ? 90.0 : 10.0, 50});
  display->Clear(kWhite);
  Draw(translucent, Polyline(shuttle));
  EXPECT_EQ(once, display->Pixel(50, 50));
  EXPECT_EQ(once, display->Pixel(20, 50));

  // A half disc of many vertices is closed: the outline runs back along its diameter.
  std::vector<XY> halfDisc;
  for (int i = 0; i < kVertices; ++i)
    halfDisc.push_back({50 - 40 * std::cos(3.141592653589793 * i / (kVertices - 1)),
                        30 + 40 * std::sin(3.141592653589793 * i / (kVertices - 1))});
  auto outlined = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  outlined->put_Style(vexoSFSHollow);
  outlined->put_Outline(RedLine(3));
  display->Clear(kWhite);
  Draw(outlined, Polygon(halfDisc));
  for (LONG x : {20, 50, 80}) EXPECT_EQ(kRed, display->PixelAtMap(x, 30)) << "x " << x;
  EXPECT_EQ(kRed, display->PixelAtMap(50, 70));
}

TEST_F(SymbolDrawingTest, CartographicLineDashesByTemplateAndOffsets) {
  auto line = Create<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  line->put_Color(Color(255, 0, 0));
  line->put_Width(1.5);  // 2 pixels
  auto pattern = Create<ITemplate>(CLSID_Template);
  pattern->put_Interval(1);
  pattern->AddPatternElement(4, 4);  // 4 × 1.5 points = 8 pixels on, 8 off
  CComPtr<ILineProperties> properties;
  line->QueryInterface(IID_ILineProperties, reinterpret_cast<void**>(&properties));
  properties->putref_Template(pattern);
  properties->put_Offset(3);  // 4 pixels to the right of an eastward line: below it on the device
  Draw(line, Polyline({{0, 50}, {96, 50}}));
  RECT box{};
  LONG painted = display->CountOf(kRed, &box);
  EXPECT_EQ(box.top, 53);
  EXPECT_EQ(box.bottom, 54);
  EXPECT_NEAR(painted, 96, 6);  // half of 96 × 2 pixels
  EXPECT_EQ(display->Pixel(4, 53), kRed);
  EXPECT_EQ(display->Pixel(12, 53), kWhite);
  EXPECT_EQ(display->Pixel(20, 53), kRed);

  // No gap draws solid.
  pattern->ClearPatternElements();
  pattern->AddPatternElement(8, 0);
  properties->put_Offset(0);
  display->Clear(kWhite);
  Draw(line, Polyline({{0, 50}, {96, 50}}));
  EXPECT_EQ(PaintedInRow(50, 0, 95), 96);
}

// A ring's outline moved off it keeps its distance along every side, the closing corner mitred as the others.
TEST_F(SymbolDrawingTest, AnOffsetOutlineOfARingStaysParallelToEverySide) {
  auto line = Create<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  line->put_Color(Color(255, 0, 0));
  line->put_Width(1.5);  // 2 pixels
  CComQIPtr<ILineProperties>(line)->put_Offset(4.5);  // 6 pixels to the right: inside a clockwise ring
  // Clockwise from the upper left corner: (20, 80) is row 20 on the device.
  Draw(line, Polygon({{20, 80}, {80, 80}, {80, 20}, {20, 20}, {20, 80}}));
  RECT box{};
  display->CountOf(kRed, &box);
  EXPECT_EQ(25, box.left);
  EXPECT_EQ(25, box.top);
  EXPECT_EQ(74, box.right);
  EXPECT_EQ(74, box.bottom);
  // The first side, from the closing corner on: the two pixel rows about 6 below row 20, nothing lower.
  for (LONG x = 27; x <= 72; ++x) {
    EXPECT_EQ(kRed, display->Pixel(x, 25)) << x;
    EXPECT_EQ(kRed, display->Pixel(x, 26)) << x;
    EXPECT_EQ(kWhite, display->Pixel(x, 27)) << x;
  }
}

// A 3-point (4-pixel) red square marker on a marker line with a template in marker sizes.
CComPtr<IMarkerLineSymbol> SquaresAlong(std::initializer_list<std::pair<double, double>> marks) {
  auto square = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  square->put_Style(vexoSMSSquare);
  square->put_Size(3);
  auto line = Create<IMarkerLineSymbol>(CLSID_MarkerLineSymbol);
  line->put_MarkerSymbol(CComQIPtr<IMarkerSymbol>(square));
  line->put_Color(Color(255, 0, 0));
  if (marks.size()) {
    auto pattern = Create<ITemplate>(CLSID_Template);
    for (auto [mark, gap] : marks) pattern->AddPatternElement(mark, gap);
    CComQIPtr<ILineProperties>(line)->putref_Template(pattern);
  }
  return line;
}

// The device columns (or rows) where runs of red pixels along a device row (or column) begin and end.
std::vector<std::pair<LONG, LONG>> RedRuns(const testsupport::TestDisplay& display, LONG fixed, bool alongRow) {
  std::vector<std::pair<LONG, LONG>> runs;
  for (LONG i = 0; i < 100; ++i) {
    const bool red = (alongRow ? display.Pixel(i, fixed) : display.Pixel(fixed, i)) == kRed;
    if (red && (runs.empty() || runs.back().second != i - 1)) runs.push_back({i, i});
    else if (red) runs.back().second = i;
  }
  return runs;
}

TEST_F(SymbolDrawingTest, MarkerLinesSetTheirMarkersAtTheMiddleOfEveryMarkTurnedWithTheLine) {
  // Marks of 2 and gaps of 3 marker sizes: a 4-pixel square every 20 pixels, the first 4 pixels from the start.
  auto line = SquaresAlong({{2, 3}});
  CComPtr<IMarkerSymbol> marker;
  line->get_MarkerSymbol(&marker);
  marker->put_YOffset(6);  // 8 pixels up the marker: to the left of the line
  line->put_MarkerSymbol(marker);
  using Runs = std::vector<std::pair<LONG, LONG>>;
  const Runs eastward = {{2, 5}, {22, 25}, {42, 45}, {62, 65}, {82, 85}};
  Draw(line, Polyline({{0, 50}, {100, 50}}));
  EXPECT_EQ(eastward, RedRuns(*display, 42, true)) << "left of an eastward line is up on the device";
  EXPECT_EQ(display->CountOf(kRed), 5 * 16);
  // Southward (device rows 0 to 100) its left is east: the same squares turned into column 58.
  display->Clear(kWhite);
  Draw(line, Polyline({{50, 100}, {50, 0}}));
  EXPECT_EQ(eastward, RedRuns(*display, 58, false));
  EXPECT_EQ(display->CountOf(kRed), 5 * 16);
  // Round a corner the pattern runs on: east for 30 pixels, then south; each marker on the left of its side.
  display->Clear(kWhite);
  Draw(line, Polyline({{10, 80}, {40, 80}, {40, 0}}));
  EXPECT_EQ((Runs{{12, 15}, {32, 35}}), RedRuns(*display, 12, true)) << "on the first side, above it";
  EXPECT_EQ((Runs{{32, 35}, {52, 55}, {72, 75}, {92, 95}}), RedRuns(*display, 48, false))
      << "on the second side 14, 34 … pixels from the corner, 44, 64 … from the start, east of it";
  // The line's own offset moves the markers sideways too: 6 points to the right makes up for the marker's 8
  // pixels up less the line's 8 pixels down.
  CComQIPtr<ILineProperties>(line)->put_Offset(6);
  display->Clear(kWhite);
  Draw(line, Polyline({{0, 50}, {100, 50}}));
  EXPECT_EQ(eastward, RedRuns(*display, 50, true));
  EXPECT_EQ(display->CountOf(kRed), 5 * 16);
}

TEST_F(SymbolDrawingTest, MarkerLinesWithoutMarksChainTheirMarkersAndStayWithinTheView) {
  // No template: the squares follow each other a marker size apart, a solid band along the line.
  auto chain = SquaresAlong({});
  Draw(chain, Polyline({{0, 50}, {100, 50}}));
  EXPECT_EQ(PaintedInRow(50, 0, 99), 100);
  EXPECT_EQ(display->CountOf(kRed), 100 * 4);
  // A line far longer than the view, with marks of no length: the markers stand a pixel apart and only where
  // they can be seen.
  auto dense = SquaresAlong({{0, 0.001}});
  display->Clear(kWhite);
  Draw(dense, Polyline({{-1e12, 50}, {1e12, 50}}));
  EXPECT_EQ(last, S_OK);
  EXPECT_EQ(PaintedInRow(50, 0, 99), 100);
  // So far that the line's length before the view absorbs a repeat of the pattern: the markers are still
  // placed from where the view meets the line.
  display->Clear(kWhite);
  Draw(chain, Polyline({{-1e17, 50}, {1e17, 50}}));
  EXPECT_EQ(last, S_OK);
  EXPECT_EQ(PaintedInRow(50, 20, 79), 60);
  // A ring closes its markers round: every side has them.
  display->Clear(kWhite);
  Draw(chain, Polygon({{20, 80}, {80, 80}, {80, 20}, {20, 20}}));
  for (auto [x, y] : {std::pair{50, 20}, {80, 50}, {50, 80}, {20, 50}}) EXPECT_EQ(kRed, display->Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(kWhite, display->Pixel(50, 50));
  // Width and colour are the marker's; a null marker is refused.
  double width = 0;
  chain->get_Width(&width);
  EXPECT_EQ(3, width);
  chain->put_Width(6);
  CComPtr<IMarkerSymbol> marker;
  chain->get_MarkerSymbol(&marker);
  marker->get_Size(&width);
  EXPECT_EQ(6, width);
  EXPECT_EQ(E_POINTER, chain->put_MarkerSymbol(nullptr));
  EXPECT_EQ(E_INVALIDARG, chain->put_Width(-1));
  EXPECT_EQ(E_INVALIDARG, CComQIPtr<ILineProperties>(chain)->put_Offset(NAN));
  Draw(chain, Point(50, 50));
  EXPECT_EQ(E_INVALIDARG, last) << "a marker line draws lines and areas";
}

TEST_F(SymbolDrawingTest, MultiLayerLinesPutLayerZeroOnTop) {
  auto layers = Create<IMultiLayerLineSymbol>(CLSID_MultiLayerLineSymbol);
  auto thin = RedLine(1.5);
  thin->put_Color(Color(0, 0, 255));
  layers->AddLayer(CComQIPtr<ILineSymbol>(RedLine(9)));  // 12 pixels, below
  layers->AddLayer(CComQIPtr<ILineSymbol>(thin));        // 2 pixels, on top
  Draw(layers, Polyline({{10, 50}, {90, 50}}));
  EXPECT_EQ(display->Pixel(50, 50), kBlue);
  EXPECT_EQ(display->Pixel(50, 45), kRed);
  EXPECT_EQ(display->Pixel(50, 40), kWhite);
  double width = 0;
  layers->get_Width(&width);
  EXPECT_EQ(width, 9);
  CComPtr<IColor> top;
  layers->get_Color(&top);
  LONG rgb = 0;
  top->get_RGB(&rgb);
  EXPECT_EQ(rgb, RGB(0, 0, 255));
}

TEST_F(SymbolDrawingTest, SymbolsDrawnWithoutADeviceContextPaintNothing) {
  CComPtr<ISymbol> symbol = CComQIPtr<ISymbol>(RedLine(4));
  EXPECT_EQ(symbol->Draw(Polyline({{0, 0}, {100, 100}})), S_OK);  // no SetupDC: nowhere to paint
  ASSERT_EQ(symbol->SetupDC(display->DC(), display->Transformation()), S_OK);
  EXPECT_EQ(symbol->Draw(Polyline({{0, 50}, {100, 50}})), S_OK);
  symbol->ResetDC();
  EXPECT_EQ(display->Pixel(50, 50), kRed);
  EXPECT_EQ(display->Pixel(10, 10), kWhite);
}

TEST_F(SymbolDrawingTest, SimpleFillPaintsInsideThenItsOutline) {
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(Color(0, 0, 255));
  fill->put_Outline(nullptr);
  Draw(fill, Polygon({{20, 20}, {20, 80}, {80, 80}, {80, 20}}));
  RECT box{};
  EXPECT_EQ(display->CountOf(kBlue, &box), 60 * 60);
  EXPECT_EQ(box.left, 20);
  EXPECT_EQ(box.top, 20);
  EXPECT_EQ(box.right, 79);
  EXPECT_EQ(box.bottom, 79);

  fill->put_Style(vexoSFSHollow);
  fill->put_Outline(RedLine(1.5));
  display->Clear(kWhite);
  Draw(fill, Polygon({{20, 20}, {20, 80}, {80, 80}, {80, 20}}));
  EXPECT_EQ(display->Pixel(50, 50), kWhite);
  EXPECT_EQ(display->Pixel(20, 50), kRed);
  EXPECT_EQ(display->Pixel(50, 79), kRed);
  EXPECT_EQ(display->CountOf(kBlue), 0);
}

TEST_F(SymbolDrawingTest, HatchesRunTheirWay) {
  struct Case {
    vexoSimpleFillStyle style;
    int dx, dy;  // a painted hatch pixel continues in this direction on the device
  };
  const Case cases[] = {{vexoSFSHorizontal, 1, 0},
                        {vexoSFSVertical, 0, 1},
                        {vexoSFSBackwardDiagonal, 1, -1},  // rising from left to right
                        {vexoSFSForwardDiagonal, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    fill->put_Color(Color(255, 0, 0));
    fill->put_Style(c.style);
    fill->put_Outline(nullptr);
    display->Clear(kWhite);
    Draw(fill, Polygon({{10, 10}, {10, 90}, {90, 90}, {90, 10}}));
    display->Dump("hatch-" + std::to_string(c.style));
    LONG painted = 0, continued = 0;
    for (LONG y = 20; y < 80; ++y) {
      for (LONG x = 20; x < 80; ++x) {
        if (!testsupport::NearColour(display->Pixel(x, y), kRed, 100)) continue;
        ++painted;
        continued += testsupport::NearColour(display->Pixel(x + 4 * c.dx, y + 4 * c.dy), kRed, 100);
      }
    }
    EXPECT_GT(painted, 60 * 60 / 20);  // lines every 8 points (10.7 pixels)
    EXPECT_LT(painted, 60 * 60 / 3);
    EXPECT_GT(continued, painted * 8 / 10);
    EXPECT_EQ(display->Pixel(5, 5), kWhite) << "nothing outside the area";
  }
}

TEST_F(SymbolDrawingTest, RectanglesAndEnvelopesFillLikePolygons) {
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(Color(0, 0, 255));
  fill->put_Outline(nullptr);
  display->Start();
  display->Display()->SetSymbol(CComQIPtr<ISymbol>(fill));
  EXPECT_EQ(display->Display()->DrawRectangle(Envelope(0, 0, 50, 100)), S_OK);
  display->Finish();
  EXPECT_EQ(display->CountOf(kBlue), 50 * 100);
}

TEST_F(SymbolDrawingTest, SimpleMarkersAreSizedInPoints) {
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Color(Color(255, 0, 0));
  marker->put_Size(12);  // 16 pixels
  marker->put_Style(vexoSMSSquare);
  Draw(marker, Point(50, 50));
  RECT box{};
  EXPECT_EQ(display->CountOf(kRed, &box), 16 * 16);
  EXPECT_EQ(box.left, 42);
  EXPECT_EQ(box.top, 42);

  marker->put_Style(vexoSMSX);
  display->Clear(kWhite);
  Draw(marker, Point(50, 50));
  display->CountNot(kWhite, &box);
  EXPECT_NEAR(box.right - box.left + 1, 16 + 2, 2);  // the strokes stand out by half their width
  EXPECT_NE(display->Pixel(50, 50), kWhite);
  EXPECT_NE(display->Pixel(44, 44), kWhite);
  EXPECT_EQ(display->Pixel(50, 44), kWhite) << "an X has no vertical arm";

  marker->put_Style(vexoSMSCircle);
  marker->put_XOffset(15);  // 20 pixels right
  marker->put_YOffset(15);  // 20 pixels up
  display->Clear(kWhite);
  Draw(marker, Point(50, 50));
  EXPECT_EQ(display->Pixel(70, 30), kRed);
  EXPECT_EQ(display->Pixel(50, 50), kWhite);
}

TEST_F(SymbolDrawingTest, MultipointsGetOneMarkerEach) {
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Color(Color(0, 0, 255));
  marker->put_Style(vexoSMSSquare);
  marker->put_Size(6);  // 8 pixels
  Draw(marker, Multipoint({{20, 20}, {50, 50}, {80, 80}}));
  EXPECT_EQ(display->CountOf(kBlue), 3 * 64);
  EXPECT_EQ(display->Pixel(20, 80), kBlue);
  EXPECT_EQ(display->Pixel(80, 20), kBlue);
}

TEST_F(SymbolDrawingTest, CharacterMarkerCentresItsGlyph) {
  auto marker = Create<ICharacterMarkerSymbol>(CLSID_CharacterMarkerSymbol);
  FONTDESC description{32, const_cast<LPOLESTR>(L"Arial"), {}, 400, 1, FALSE, FALSE, FALSE};
  description.cySize.int64 = 24;  // the font's own size is not what is drawn
  CComPtr<IFontDisp> font;
  ASSERT_EQ(OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font)), S_OK);
  marker->put_Font(font);
  marker->put_CharacterIndex(L'H');
  marker->put_Size(30);  // 40 pixel em
  marker->put_Color(Color(255, 0, 0));
  Draw(marker, Point(50, 50));
  RECT box{};
  ASSERT_GT(display->CountNot(kWhite, &box), 100);
  EXPECT_NEAR((box.left + box.right) / 2.0, 50, 1.5);
  EXPECT_NEAR((box.top + box.bottom) / 2.0, 50, 1.5);
  EXPECT_NEAR(box.bottom - box.top + 1, 40 * 0.73, 3) << "the cap height of a 40 pixel em";
}

// The system's marker face draws its character 33 as a dot: a round blot as wide as high, filled at its
// centre (the installed face's "!" would be a thin bar with a gap).
TEST_F(SymbolDrawingTest, MarkerFaceDrawsItsDot) {
  auto marker = Create<ICharacterMarkerSymbol>(CLSID_CharacterMarkerSymbol);
  marker->put_CharacterIndex(33);
  marker->put_Size(30);
  marker->put_Color(Color(255, 0, 0));
  Draw(marker, Point(50, 50));
  RECT box{};
  ASSERT_GT(display->CountNot(kWhite, &box), 100);
  EXPECT_NEAR(box.right - box.left, box.bottom - box.top, 2);
  EXPECT_NE(display->Pixel(50, 50), kWhite);
  EXPECT_NE(display->Pixel((box.left + box.right) / 2, (box.top + 2 * box.bottom) / 3), kWhite);
}

TEST_F(SymbolDrawingTest, MultiLayerMarkersPutLayerZeroOnTop) {
  auto big = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  big->put_Style(vexoSMSSquare);
  big->put_Size(30);
  big->put_Color(Color(255, 0, 0));
  auto small = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  small->put_Style(vexoSMSSquare);
  small->put_Size(6);
  small->put_Color(Color(0, 0, 255));
  auto layers = Create<IMultiLayerMarkerSymbol>(CLSID_MultiLayerMarkerSymbol);
  layers->AddLayer(CComQIPtr<IMarkerSymbol>(big));
  layers->AddLayer(CComQIPtr<IMarkerSymbol>(small));  // added last: on top
  Draw(layers, Point(50, 50));
  EXPECT_EQ(display->Pixel(50, 50), kBlue);
  EXPECT_EQ(display->Pixel(35, 50), kRed);
  double size = 0;
  layers->get_Size(&size);
  EXPECT_EQ(size, 30);
  layers->put_Size(15);  // every layer in proportion
  small->get_Size(&size);
  EXPECT_EQ(size, 3);
}

TEST_F(SymbolDrawingTest, MarkerFillCoversTheAreaWithMarkers) {
  auto dot = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  dot->put_Style(vexoSMSSquare);
  dot->put_Size(3);  // 4 pixels
  auto fill = Create<IMarkerFillSymbol>(CLSID_MarkerFillSymbol);
  fill->put_MarkerSymbol(CComQIPtr<IMarkerSymbol>(dot));
  fill->put_XSeparation(15);  // 20 pixels
  fill->put_YSeparation(15);
  fill->put_Color(Color(0, 0, 255));
  fill->put_Outline(nullptr);
  Draw(fill, Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}}));
  // A 5 × 5 grid on the device origin: squares about (0, 0), (20, 0) … cut at the edges.
  EXPECT_EQ(display->Pixel(20, 20), kBlue);
  EXPECT_EQ(display->Pixel(10, 10), kWhite);
  EXPECT_EQ(display->CountOf(kBlue), 16 * 16 + 4 * 4 * 8 + 4 * 4);
  auto layers = Create<IMultiLayerFillSymbol>(CLSID_MultiLayerFillSymbol);
  auto solid = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  solid->put_Color(Color(255, 0, 0));
  solid->put_Outline(nullptr);
  layers->AddLayer(CComQIPtr<IFillSymbol>(solid));
  layers->AddLayer(CComQIPtr<IFillSymbol>(fill));  // the markers over the red
  display->Clear(kWhite);
  Draw(layers, Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}}));
  EXPECT_EQ(display->Pixel(20, 20), kBlue);
  EXPECT_EQ(display->Pixel(10, 10), kRed);
}

// Markers far larger than the area (of a size the grid's steps cannot pass) cover it, in bounded work.
TEST_F(SymbolDrawingTest, AMarkerFillOfHugeMarkersEnds) {
  auto dot = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  dot->put_Style(vexoSMSSquare);
  ASSERT_EQ(S_OK, dot->put_Size(1e300));
  auto fill = Create<IMarkerFillSymbol>(CLSID_MarkerFillSymbol);
  fill->put_MarkerSymbol(CComQIPtr<IMarkerSymbol>(dot));
  fill->put_Color(Color(0, 0, 255));
  fill->put_Outline(nullptr);
  Draw(fill, Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}}));
  EXPECT_EQ(display->Pixel(50, 50), kBlue);
}

TEST_F(SymbolDrawingTest, PictureMarkersLeaveTheirTransparentColourOut) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* b = static_cast<uint8_t*>(bits);
  // Top row: blue, key; bottom row: key, blue.
  const uint8_t pixels[2][6] = {{255, 0, 0, 254, 254, 254}, {254, 254, 254, 255, 0, 0}};
  std::memcpy(b, pixels[0], 6);
  std::memcpy(b + 8, pixels[1], 6);
  PICTDESC description{20, static_cast<UINT>(PICTYPE_BITMAP), {}};
  description.bmp.hbitmap = bitmap;
  CComPtr<IPictureDisp> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture)), S_OK);
  auto marker = Create<IPictureMarkerSymbol>(CLSID_PictureMarkerSymbol);
  marker->putref_Picture(picture);
  marker->put_BitmapTransparencyColor(Color(254, 254, 254));
  marker->put_Size(30);  // 40 pixels: each bitmap pixel 20 × 20
  Draw(marker, Point(50, 50));
  EXPECT_EQ(display->Pixel(40, 40), kBlue);
  EXPECT_EQ(display->Pixel(60, 40), kWhite);
  EXPECT_EQ(display->Pixel(60, 60), kBlue);
  EXPECT_EQ(display->CountOf(kBlue), 2 * 20 * 20);
}

TEST_F(SymbolDrawingTest, SymbolsRefuseGeometryTheyCannotDraw) {
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  Draw(fill, Polyline({{10, 10}, {90, 90}}));
  EXPECT_EQ(last, E_INVALIDARG);
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  Draw(marker, Polygon({{10, 10}, {10, 90}, {90, 90}}));
  EXPECT_EQ(last, E_INVALIDARG);
  Draw(RedLine(2), Point(50, 50));
  EXPECT_EQ(last, E_INVALIDARG);
  EXPECT_EQ(display->CountNot(kWhite), 0);
  CComPtr<ISymbol> symbol;
  marker->QueryInterface(IID_ISymbol, reinterpret_cast<void**>(&symbol));
  EXPECT_EQ(symbol->Draw(nullptr), E_POINTER);
  EXPECT_EQ(marker->put_Size(-1), E_INVALIDARG);
  EXPECT_EQ(RedLine(1)->put_Width(-0.5), E_INVALIDARG);
  EXPECT_EQ(marker->put_Color(nullptr), E_POINTER);
  EXPECT_EQ(symbol->get_ROP2(nullptr), E_NOTIMPL);
}

TEST_F(SymbolDrawingTest, ZeroSizesDrawThinOrNothing) {
  Draw(RedLine(0), Polyline({{0, 50}, {100, 50}}));
  RECT box{};
  EXPECT_GT(display->CountNot(kWhite, &box), 90);  // the thinnest line: one pixel
  EXPECT_LE(box.bottom - box.top, 1);
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Size(0);
  display->Clear(kWhite);
  Draw(marker, Point(50, 50));
  EXPECT_EQ(display->CountNot(kWhite), 0);
}

TEST_F(SymbolDrawingTest, QueryBoundaryGivesTheCoveredRectangle) {
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Style(vexoSMSSquare);
  marker->put_Size(15);  // 20 pixels: 20 map units here
  CComPtr<ISymbol> symbol;
  marker->QueryInterface(IID_ISymbol, reinterpret_cast<void**>(&symbol));
  auto boundary = Create<IPolygon>(CLSID_Polygon);
  ASSERT_EQ(symbol->QueryBoundary(0, display->Transformation(), Point(50, 50), boundary), S_OK);
  CComPtr<IPointCollection> corners;
  boundary->QueryInterface(IID_IPointCollection, reinterpret_cast<void**>(&corners));
  LONG count = 0;
  corners->get_PointCount(&count);
  ASSERT_EQ(count, 5);
  const double expected[4][2] = {{40, 60}, {40, 40}, {60, 40}, {60, 60}};  // UL, LL, LR, UR
  for (LONG i = 0; i < 4; ++i) {
    CComPtr<IPoint> corner;
    corners->get_Point(i, &corner);
    double x, y;
    corner->QueryCoords(&x, &y);
    EXPECT_NEAR(x, expected[i][0], 0.01) << i;
    EXPECT_NEAR(y, expected[i][1], 0.01) << i;
  }
}

TEST_F(SymbolDrawingTest, TextIsPlacedByItsAlignments) {
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Size(18);  // 24 pixel em
  text->put_Color(Color(255, 0, 0));
  double width = 0, height = 0;
  ASSERT_EQ(text->GetTextSize(0, nullptr, CComBSTR(L"HHH"), &width, &height), S_OK);
  EXPECT_NEAR(width, 3 * 18 * 0.722, 1.0);  // three capitals of the sans face, in points
  struct Case {
    vexoTextHorizontalAlignment horizontal;
    double centreX;  // device centre of the ink
  };
  const double inkWidth = width * kPixelsPerPoint;
  const Case cases[] = {{vexoTHALeft, 20 + inkWidth / 2}, {vexoTHACenter, 50}, {vexoTHARight, 80 - inkWidth / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizontal);
    text->put_HorizontalAlignment(c.horizontal);
    double anchor = c.horizontal == vexoTHALeft ? 20 : c.horizontal == vexoTHACenter ? 50 : 80;
    display->Clear(kWhite);
    display->Start();
    display->Display()->SetSymbol(CComQIPtr<ISymbol>(text));
    EXPECT_EQ(display->Display()->DrawText(Point(anchor, 50), CComBSTR(L"HHH")), S_OK);
    display->Finish();
    RECT box{};
    ASSERT_GT(display->CountNot(kWhite, &box), 100);
    EXPECT_NEAR((box.left + box.right) / 2.0, c.centreX, 3);
    EXPECT_NEAR(box.bottom, 49, 1.5) << "the baseline is on the anchor";
    EXPECT_NEAR(box.bottom - box.top + 1, 24 * 0.73, 2);
  }
}

// Text at a place or turn that is no finite number (the end of a line to infinity), or too large for letters to
// be made (a size from a view of infinite extent), draws nothing, leaks nothing, and what is drawn after it
// still draws.
TEST_F(SymbolDrawingTest, TextNowhereOrBeyondAnySizeDrawsNothingAndLeavesTheDrawingWhole) {
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Color(Color(255, 0, 0));
  struct Case {
    double x, angle, size;
  };
  for (const Case& c : {Case{HUGE_VAL, 0, 18}, Case{-HUGE_VAL, 0, 18}, Case{std::nan(""), 0, 18}, Case{50, HUGE_VAL, 18},
                        Case{50, 0, 1e6}, Case{50, 0, 5e11}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.angle << " " << c.size);
    display->Clear(kWhite);
    display->Start();
    text->put_Angle(c.angle);
    text->put_Size(c.size);
    display->Display()->SetSymbol(CComQIPtr<ISymbol>(text));
    EXPECT_EQ(display->Display()->DrawText(Point(c.x, 50), CComBSTR(L"HHH")), S_OK);
    text->put_Angle(0);
    text->put_Size(18);
    display->Display()->SetSymbol(CComQIPtr<ISymbol>(text));
    EXPECT_EQ(display->Display()->DrawText(Point(40, 50), CComBSTR(L"HHH")), S_OK);
    display->Finish();
    EXPECT_GT(display->CountOf(kRed), 100) << "the text drawn after";
  }
}

TEST_F(SymbolDrawingTest, TextTurnsByItsAngle) {
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Size(18);
  text->put_Angle(90);
  text->put_VerticalAlignment(vexoTVACenter);
  text->put_Text(CComBSTR(L"HHHH"));
  Draw(text, Point(50, 50));
  display->Dump("text-turned");
  RECT box{};
  ASSERT_GT(display->CountNot(kWhite, &box), 100);
  EXPECT_GT(box.bottom - box.top, 2 * (box.right - box.left)) << "upright text runs upwards";
  EXPECT_NEAR((box.top + box.bottom) / 2.0, 50, 3);
}

TEST_F(SymbolDrawingTest, AHaloBandsTheLettersInItsColourUnderThem) {
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Size(18);
  text->put_Color(Color(255, 0, 0));
  text->put_VerticalAlignment(vexoTVACenter);
  text->put_Text(CComBSTR(L"HI"));
  Draw(text, Point(50, 50));
  RECT bare{};
  const LONG letters = display->CountOf(kRed, &bare);
  ASSERT_GT(letters, 50);
  CComQIPtr<ITextHalo> halo(text);
  ASSERT_TRUE(halo);
  double size = -1;
  halo->get_HaloSize(&size);
  EXPECT_EQ(0, size) << "no halo unless asked";
  EXPECT_EQ(E_INVALIDARG, halo->put_HaloSize(-1));
  EXPECT_EQ(E_INVALIDARG, halo->put_HaloSize(std::nan("")));
  ASSERT_EQ(S_OK, halo->put_HaloSize(3));  // 4 pixels
  ASSERT_EQ(S_OK, halo->put_HaloColor(Color(0, 0, 255)));
  Draw(text, Point(50, 50));
  display->Dump("text-halo");
  RECT banded{};
  EXPECT_GT(display->CountOf(kBlue, &banded), letters) << "a band round every stroke";
  EXPECT_NEAR(letters, display->CountOf(kRed), letters * 0.05) << "the letters stay whole on top";
  for (auto [outer, inner] : {std::pair{banded.left, bare.left}, {bare.right, banded.right}, {banded.top, bare.top},
                              {bare.bottom, banded.bottom}})
    EXPECT_NEAR(inner - outer, 4, 1.5) << "the band is the halo's size wide";
  // A halo of any size draws in its time, covering what it reaches.
  ASSERT_EQ(S_OK, halo->put_HaloSize(1e12));
  Draw(text, Point(50, 50));
  EXPECT_EQ(last, S_OK);
}

TEST_F(SymbolDrawingTest, MissingFontsFallBackAndStillDraw) {
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  FONTDESC description{32, const_cast<LPOLESTR>(L"Font That Is Not Installed"), {}, 400, 1, FALSE, FALSE, FALSE};
  description.cySize.int64 = 120000;
  CComPtr<IFontDisp> font;
  OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font));
  text->put_Font(font);
  text->put_Text(CComBSTR(L"Ab"));
  Draw(text, Point(50, 50));
  EXPECT_EQ(last, S_OK);
  EXPECT_GT(display->CountNot(kWhite), 20);
}

}  // namespace
}  // namespace displaytest
