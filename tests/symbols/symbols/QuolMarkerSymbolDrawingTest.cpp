// The marker symbol drawn through a host display: by pixels (frame colour, outline, centre, offsets, labels)
// and by its boundary.
#include <array>
#include <cmath>

#include "tests/symbols/symbols/SymbolsTestSupport.h"

namespace symboltest {
namespace {

// The fill colour the tests look for when a symbol still has its starting identifier and no custom
// colour. A drawing without it has lost or replaced its fill.
constexpr COLORREF kMarkerTestYellow = RGB(255, 255, 128);

// Each test gets a fresh marker, paints it on an in-memory display and then judges the result by
// counting pixels and taking the bounds of a colour. DrawAt paints whatever the marker field holds
// at the call, so a test changes the symbol by assigning another one to that field first.
class QuolMarkerSymbolDrawingTest : public SymbolTest {
 protected:
  // GoogleTest calls just this override, so the base set-up has to be called here, before the
  // first object is made.
  void SetUp() override {
    SymbolTest::SetUp();
    marker = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  }
  // Draws the marker at the map point on a 200 by 200 pixel display showing (0, 0) to (200, 200).
  void DrawAt(testsupport::TestDisplay& display, double x, double y) {
    // The order matters: the display is started, given the symbol, asked for the point and then
    // finished. Pixels are read after that.
    display.Start();
    // EXPECT rather than ASSERT: after a failed call the function still goes on to Finish, so a
    // started display is not left open.
    EXPECT_EQ(S_OK, display.Display()->SetSymbol(As<ISymbol>(marker.p)));
    EXPECT_EQ(S_OK, display.Display()->DrawPoint(NewPoint(x, y)));
    display.Finish();
  }

  // Dark pixels left of the frame: the labels on the frame's left side.
  static LONG DarkLeftOf(const testsupport::TestDisplay& display, LONG column) {
    // Scans the full height but stops before the given column. A column of 0 or less therefore
    // counts nothing and returns 0.
    LONG dark = 0;
    for (LONG y = 0; y < display.Height(); ++y)
      for (LONG x = 0; x < column; ++x)
        if (testsupport::NearColour(display.Pixel(x, y), RGB(0, 0, 0), 100)) ++dark;
    return dark;
  }

  // Held as the host's marker interface; tests reach the symbol's other interfaces through As.
  CComPtr<IMarkerSymbol> marker;
};

TEST_F(QuolMarkerSymbolDrawingTest, UnknownUnitDrawsAYellowFrameOutlinedInBlackCentredOnThePoint) {
  // 200 pixels show 200 map units, so one map unit is one pixel. The point (100, 100) is the
  // middle of the display, where map and pixel coordinates agree whichever way y runs.
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  DrawAt(display, 100, 100);
  display.Dump("marker-sugp-32");
  RECT yellow{};
  // CountNear does two jobs: it returns the number of matching pixels and fills the rectangle with
  // their bounds, which the centre checks below rely on.
  EXPECT_GT(CountNear(display, kMarkerTestYellow, &yellow), 200);
  EXPECT_NEAR((yellow.left + yellow.right) / 2.0, 100, 3);
  EXPECT_NEAR((yellow.top + yellow.bottom) / 2.0, 100, 3);
  RECT black{};
  EXPECT_GT(CountNear(display, RGB(0, 0, 0), &black, 60), 40);
  // The black bounds must reach at least as far as the yellow ones on both sides, which is what
  // makes the black an outline around the fill and not a mark inside it.
  EXPECT_LE(black.left, yellow.left);
  EXPECT_GE(black.right, yellow.right);
  // 32 points at 96 dots per inch are about 43 pixels; the unknown frame stands out of that square.
  EXPECT_GT(black.bottom - black.top, 40);
  // 32 * 96 / 72 is 42.7 pixels. The upper limit leaves room for the parts of this frame that
  // stand out of the square, but fails if the size were doubled to about 85.
  EXPECT_LT(black.bottom - black.top, 70);
}

TEST_F(QuolMarkerSymbolDrawingTest, CustomColourAndSwitchesChangeTheFrame) {
  ASSERT_EQ(S_OK, marker->put_Color(NewColour(0, 0, 255)));
  testsupport::TestDisplay blue(200, 200, 0, 0, 200, 200);
  DrawAt(blue, 100, 100);
  EXPECT_GT(CountNear(blue, RGB(0, 0, 255)), 200);
  // The custom colour has to replace the yellow, not be painted over part of it, so not one yellow
  // pixel may remain.
  EXPECT_EQ(0, CountNear(blue, kMarkerTestYellow));

  // A new symbol is needed because the first one now carries the blue custom colour. The switches
  // are to be seen on a symbol that is otherwise at its defaults.
  CComPtr<IMarkerSymbol> unfilled = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  As<IQuolMarkerSymbol>(unfilled.p)->put_ShowFill(VARIANT_FALSE);
  marker = unfilled;
  testsupport::TestDisplay hollow(200, 200, 0, 0, 200, 200);
  DrawAt(hollow, 100, 100);
  // The frame's outline alone, in the affiliation's colour.
  EXPECT_EQ(RGB(255, 255, 255), hollow.PixelAtMap(100, 100));
  // The white centre alone would also pass if nothing had been drawn; this count proves that the
  // outline is there.
  EXPECT_GT(hollow.CountNot(RGB(255, 255, 255)), 100);

  CComPtr<IMarkerSymbol> frameless = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  As<IQuolMarkerSymbol>(frameless.p)->put_ShowFrame(VARIANT_FALSE);
  marker = frameless;
  testsupport::TestDisplay bare(200, 200, 0, 0, 200, 200);
  DrawAt(bare, 100, 100);
  EXPECT_EQ(0, CountNear(bare, kMarkerTestYellow));
  // Without the frame both the yellow fill and the black outline go. A few dark pixels are
  // tolerated, against more than 40 for the framed symbol above.
  EXPECT_LT(CountNear(bare, RGB(0, 0, 0), nullptr, 60), 20);
}

TEST_F(QuolMarkerSymbolDrawingTest, LabelsShowAboveSixteenPointsUnlessTheTextSizeIsZero) {
  // The size and the text size decide together. 17 points with the default text size of -1 shows
  // labels, 16 does not, and a text size of 0 hides them even at 17.
  struct Case {
    double size;
    double textSize;
    bool labelled;
  } const cases[] = {{17, -1, true}, {16, -1, false}, {17, 0, false}, {24, 12, true}};
  for (const Case& c : cases) {
    CComPtr<IMarkerSymbol> labelled = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
    As<IQuolSymbol>(labelled.p)->put_TextLabels(NewLabels({{L"Name", CComVariant(L"WWWW")}}));
    labelled->put_Size(c.size);
    As<IQuolSymbol>(labelled.p)->put_TextSize(c.textSize);
    marker = labelled;
    testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
    // Drawn at x = 150 instead of the middle, which leaves more room to the left of the frame,
    // where the label's pixels are counted.
    DrawAt(display, 150, 100);
    RECT frame{};
    CountNear(display, kMarkerTestYellow, &frame);
    // Stopping 3 pixels short of the yellow keeps the frame's own black outline out of the count;
    // otherwise an unlabelled symbol could pass for a labelled one.
    EXPECT_EQ(c.labelled, DarkLeftOf(display, frame.left - 3) > 10) << c.size << " / " << c.textSize;
    // The graphic got the identifier with the labels; the symbol's own set stays as it was given.
    CComPtr<IPropertySet> held;
    As<IQuolSymbol>(labelled.p)->get_TextLabels(&held);
    LONG count = 0;
    held->get_Count(&count);
    EXPECT_EQ(1, count);
  }
  // A text size set back shows the labels again without a new graphic.
  CComPtr<IMarkerSymbol> switched = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  As<IQuolSymbol>(switched.p)->put_TextLabels(NewLabels({{L"Name", CComVariant(L"WWWW")}}));
  As<IQuolSymbol>(switched.p)->put_TextSize(0);
  marker = switched;
  testsupport::TestDisplay first(200, 200, 0, 0, 200, 200);
  // This drawing is needed although its pixels are not examined: it makes the symbol draw once
  // with its labels hidden, so that the next one tests a change on a symbol already in use.
  DrawAt(first, 150, 100);
  As<IQuolSymbol>(switched.p)->put_TextSize(-1);
  testsupport::TestDisplay second(200, 200, 0, 0, 200, 200);
  DrawAt(second, 150, 100);
  RECT frame{};
  CountNear(second, kMarkerTestYellow, &frame);
  EXPECT_GT(DarkLeftOf(second, frame.left - 3), 10);
}

TEST_F(QuolMarkerSymbolDrawingTest, OffsetsMoveTheDrawingNotTheCallersPoint) {
  marker->put_XOffset(30);
  marker->put_YOffset(1e-10);
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  // The point is kept in a variable and the drawing calls are written out, because DrawAt makes
  // its own point and the test has to read this one again afterwards.
  CComPtr<IPoint> point = NewPoint(80, 100);
  display.Start();
  display.Display()->SetSymbol(As<ISymbol>(marker.p));
  display.Display()->DrawPoint(point);
  display.Finish();
  RECT yellow{};
  CountNear(display, kMarkerTestYellow, &yellow);
  // 30 points are 40 pixels at 96 dots per inch; a y offset of 1e-10 is none.
  EXPECT_NEAR((yellow.left + yellow.right) / 2.0, 120, 3);
  EXPECT_NEAR((yellow.top + yellow.bottom) / 2.0, 100, 3);
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  // Compared exactly: adding the offset to the caller's point and subtracting it later could leave
  // a rounding error, and forgetting to subtract it would leave 120.
  EXPECT_EQ(80.0, x);
  EXPECT_EQ(100.0, y);
}

TEST_F(QuolMarkerSymbolDrawingTest, AngleTurnsTheSymbol) {
  As<IQuolSymbol>(marker.p)->put_SymbolID(CComBSTR(L"SFGP-----------"));
  testsupport::TestDisplay upright(200, 200, 0, 0, 200, 200);
  DrawAt(upright, 100, 100);
  RECT straight{};
  CountNear(upright, RGB(128, 224, 255), &straight);
  // The same symbol has been drawn upright already, so the second drawing must take up the new
  // angle and not repeat the earlier picture.
  marker->put_Angle(45);
  testsupport::TestDisplay turned(200, 200, 0, 0, 200, 200);
  DrawAt(turned, 100, 100);
  RECT diagonal{};
  CountNear(turned, RGB(128, 224, 255), &diagonal);
  // The friend rectangle is wider than high; turned by 45 degrees its bounds are nearly square.
  EXPECT_GT(straight.right - straight.left, straight.bottom - straight.top + 5);
  // A rectangle w by h turned by 45 degrees spans (w + h) / √2 in both directions. One of 60 by 40
  // becomes about 70.7 by 70.7, so the two sides agree within a few pixels.
  EXPECT_NEAR(diagonal.right - diagonal.left, diagonal.bottom - diagonal.top, 4);
}

TEST_F(QuolMarkerSymbolDrawingTest, PolylinesAndMissingTransformationsAreRefused) {
  CComPtr<ISymbol> symbol = As<ISymbol>(marker.p);
  EXPECT_EQ(E_POINTER, symbol->Draw(NewPoint(1, 1))) << "no transformation yet";
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  display.Start();
  // The symbol is set up directly, without the display's SetSymbol and DrawPoint, so that the
  // result checked below is the one its own Draw returns. ResetDC ends this set-up before the
  // display is finished.
  symbol->SetupDC(display.DC(), display.Transformation());
  EXPECT_EQ(E_INVALIDARG, symbol->Draw(As<IGeometry>(NewPolyline({{10, 10}, {90, 90}}).p)));
  symbol->ResetDC();
  display.Finish();
  // A refusal must come before any painting: the display is still entirely white.
  EXPECT_EQ(0, display.CountNot(RGB(255, 255, 255)));
}

TEST_F(QuolMarkerSymbolDrawingTest, SizeIsAtMostHalfTheDisplaysWidth) {
  // 60 points are 80 map units here, on a display 100 map units wide.
  marker->put_Size(60);
  As<IQuolSymbol>(marker.p)->put_SymbolID(CComBSTR(L"SFGP-----------"));
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  DrawAt(display, 50, 50);
  RECT frame{};
  CountNear(display, RGB(128, 224, 255), &frame);
  // Half of the 100 unit width is 50 pixels here; 56 leaves some room for the outline. Without the
  // limit the size would be 80 pixels.
  EXPECT_LT(frame.bottom - frame.top, 56);
}

TEST_F(QuolMarkerSymbolDrawingTest, BoundaryIsTheDrawnRectangleAtEachPoint) {
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  CComPtr<ISymbol> symbol = As<ISymbol>(marker.p);
  CComPtr<IPolygon> boundary = Make<IPolygon>(CLSID_Polygon);
  // A missing device context and a missing polygon to fill are both refused with E_INVALIDARG,
  // unlike the missing transformation further down, which has a result of its own.
  EXPECT_EQ(E_INVALIDARG, symbol->QueryBoundary(0, display.Transformation(), NewPoint(50, 50), boundary));
  EXPECT_EQ(E_INVALIDARG, symbol->QueryBoundary(display.DC(), display.Transformation(), NewPoint(50, 50), nullptr));
  // Returns the bounds as xMin, yMin, xMax, yMax. The calls share one polygon, so the symbol must
  // replace its old contents: were the outline for (50, 50) kept, the second box would span both
  // points and its middle would not be 150.
  auto corners = [&](double x, double y) {
    EXPECT_EQ(S_OK, symbol->QueryBoundary(display.DC(), display.Transformation(), NewPoint(x, y), boundary));
    CComPtr<IEnvelope> box;
    boundary->get_Envelope(&box);
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    box->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    return std::array<double, 4>{xMin, yMin, xMax, yMax};
  };
  const auto first = corners(50, 50);
  const auto second = corners(150, 120);
  EXPECT_NEAR((first[0] + first[2]) / 2, 50, 1e-9);
  EXPECT_NEAR((second[0] + second[2]) / 2, 150, 1e-9) << "each point gets the rectangle around it";
  EXPECT_NEAR((second[1] + second[3]) / 2, 120, 1e-9);
  // Moving the point moves the rectangle without resizing it.
  EXPECT_NEAR(first[2] - first[0], second[2] - second[0], 1e-9);
  EXPECT_GT(first[3] - first[1], 40);
  EXPECT_LT(first[3] - first[1], 70);
  // Measured apart: nothing was drawn on the caller's device.
  EXPECT_EQ(0, display.CountNot(RGB(255, 255, 255)));

  // Without a display transformation: the square of the size in points.
  CComPtr<ITransformation> plain;
  EXPECT_EQ(S_OK, symbol->QueryBoundary(display.DC(), plain, NewPoint(50, 50), boundary));
  CComPtr<IEnvelope> square;
  boundary->get_Envelope(&square);
  // The starting values differ from the expected 0 and 32, so a call that fills in nothing cannot
  // pass.
  double xMin = -1, yMin = -1, xMax = 0, yMax = 0;
  square->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  // The square starts at the origin and ignores the point (50, 50). Its side is the plain 32
  // points, not the 43 pixels they make at 96 dots per inch.
  EXPECT_EQ(0.0, xMin);
  EXPECT_EQ(0.0, yMin);
  EXPECT_EQ(32.0, xMax);
  EXPECT_EQ(32.0, yMax);
}

TEST_F(QuolMarkerSymbolDrawingTest, TacticalIdentifierDrawsTheRenderersPointGraphic) {
  As<IQuolSymbol>(marker.p)->put_SymbolID(CComBSTR(L"GFGPDPO-------X"));
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  DrawAt(display, 100, 100);
  RECT drawn{};
  EXPECT_GT(display.CountNot(RGB(255, 255, 255), &drawn), 20);
  EXPECT_NEAR((drawn.left + drawn.right) / 2.0, 100, 4);
  double heightScale = 0;
  // A new symbol has a height scale of 1.0, so an exact 0.8 shows that this identifier's graphic
  // has supplied its own value. The fallback below is recognised by not having it.
  As<IQuolMarkerSymbol>(marker.p)->get_HeightScale(&heightScale);
  EXPECT_EQ(0.8, heightScale);

  // An identifier no renderer accepts falls back to a force-element graphic.
  CComPtr<IMarkerSymbol> fallback = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  As<IQuolSymbol>(fallback.p)->put_SymbolID(CComBSTR(L"GFGPXYZ-------X"));
  marker = fallback;
  testsupport::TestDisplay other(200, 200, 0, 0, 200, 200);
  DrawAt(other, 100, 100);
  double fallbackScale = 0;
  As<IQuolMarkerSymbol>(fallback.p)->get_HeightScale(&fallbackScale);
  EXPECT_NE(0.8, fallbackScale);
}

TEST_F(QuolMarkerSymbolDrawingTest, DirectionLabelsTurnTheArrowOnAndQuarterTheHeightScale) {
  // The arrow needs both a direction that is not empty and a true DirectVis. The rows also mix
  // types: the direction may be a number or a text, and the switch a Boolean or a short.
  struct Case {
    CComVariant direction;
    CComVariant shown;
    bool arrow;
  } const cases[] = {
      {CComVariant(45.0), CComVariant(true), true},
      {CComVariant(L"45"), CComVariant(SHORT(1)), true},
      {CComVariant(45.0), CComVariant(false), false},
      {CComVariant(L""), CComVariant(true), false},
  };
  double plainScale = 0;
  for (const Case& c : cases) {
    CComPtr<IMarkerSymbol> directed = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
    As<IQuolSymbol>(directed.p)->put_TextLabels(NewLabels({{L"Direction", c.direction}, {L"DirectVis", c.shown}}));
    marker = directed;
    testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
    DrawAt(display, 100, 100);
    double scale = 0;
    As<IQuolMarkerSymbol>(directed.p)->get_HeightScale(&scale);
    if (!c.arrow) plainScale = scale;
    // A plain scale of 1.0 becomes 0.25 when quartered, so 0.5 separates the two outcomes without
    // fixing either value.
    if (c.arrow) EXPECT_LT(scale, 0.5);
    else EXPECT_GT(scale, 0.5);
  }
  // The variable starts at 0, so this fails if no row without an arrow reported a scale.
  EXPECT_GT(plainScale, 0);
}

}  // namespace
}  // namespace symboltest
