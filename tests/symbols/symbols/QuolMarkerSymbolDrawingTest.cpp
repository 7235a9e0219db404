// The marker symbol drawn through a host display: by pixels (frame colour, outline, centre, offsets, labels)
// and by its boundary.
#include <cmath>

#include "tests/symbols/symbols/SymbolsTestSupport.h"

namespace symboltest {
namespace {

constexpr COLORREF kMarkerTestYellow = RGB(255, 255, 128);

class QuolMarkerSymbolDrawingTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    marker = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  }
  // Draws the marker at the map point on a 200 by 200 pixel display showing (0, 0) to (200, 200).
  void DrawAt(testsupport::TestDisplay& display, double x, double y) {
    display.Start();
    EXPECT_EQ(S_OK, display.Display()->SetSymbol(As<ISymbol>(marker.p)));
    EXPECT_EQ(S_OK, display.Display()->DrawPoint(NewPoint(x, y)));
    display.Finish();
  }

  CComPtr<IMarkerSymbol> marker;
};

TEST_F(QuolMarkerSymbolDrawingTest, UnknownUnitDrawsAYellowFrameOutlinedInBlackCentredOnThePoint) {
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  DrawAt(display, 100, 100);
  display.Dump("marker-sugp-32");
  RECT yellow{};
  EXPECT_GT(CountNear(display, kMarkerTestYellow, &yellow), 200);
  EXPECT_NEAR((yellow.left + yellow.right) / 2.0, 100, 3);
  EXPECT_NEAR((yellow.top + yellow.bottom) / 2.0, 100, 3);
  RECT black{};
  EXPECT_GT(CountNear(display, RGB(0, 0, 0), &black, 60), 40);
  EXPECT_LE(black.left, yellow.left);
  EXPECT_GE(black.right, yellow.right);
  // 32 points at 96 dots per inch are about 43 pixels; the unknown frame stands out of that square.
  EXPECT_GT(black.bottom - black.top, 40);
  EXPECT_LT(black.bottom - black.top, 70);
}

}  // namespace
}  // namespace symboltest
