/*
 * Tests whether two envelopes meet, and the drawing of one graphic with its checks around it: the
 * bounds against the visible extent, the callback before, the draw and the callback after. The
 * graphic and the callback write to one shared log, so its contents show both which steps ran and
 * in what order. The test display maps 100 by 100 pixels to map coordinates 0 to 100, and the
 * graphic paints in red, so pixels confirm what the log says. Errors raised while drawing must not
 * reach the caller.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/services/InternalHelper.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"
#include "tests/core/drawing/TestGraphic.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"

namespace drawingtest {
namespace {

using Log = std::vector<std::string>;

class GraphicDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseSharedRegistry({"hostgeometry.so", "hostdisplay.so"}); }
  // Failures are reported with EXPECT because the fatal ASSERT form cannot be used in a function
  // that returns a value.
  static CComPtr<IEnvelope> Envelope(double xMin, double yMin, double xMax, double yMax) {
    CComPtr<IEnvelope> envelope;
    EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&envelope)));
    envelope->PutCoords(xMin, yMin, xMax, yMax);
    return envelope;
  }
  // The envelope is given real coordinates first, so its emptiness comes from SetEmpty and not
  // from a lack of values.
  static CComPtr<IEnvelope> EmptyEnvelope() {
    CComPtr<IEnvelope> envelope = Envelope(0, 0, 1, 1);
    envelope->SetEmpty();
    return envelope;
  }
  static bool IsRed(COLORREF colour) { return testsupport::NearColour(colour, RGB(255, 0, 0)); }
};

// Both rectangles are given as xMin, yMin, xMax, yMax.
struct IntersectCase {
  const char* name;
  double a[4];
  double b[4];
  bool expected;
};

TEST_F(GraphicDrawingTest, ClosedRectanglesIntersectWhenTheyOverlapOrTouch) {
  // Borders belong to the rectangles, so equal coordinates meet, while a gap of 0.001 already
  // separates them. Both axes must overlap: in "beside in y only" x 5 to 6 lies within 0 to 10,
  // but y starts at 20, above 10.
  const IntersectCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, true},
      {"contained", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
      {"shared edge", {0, 0, 10, 10}, {10, 0, 20, 10}, true},
      {"shared corner", {0, 0, 10, 10}, {10, 10, 20, 20}, true},
      {"point inside", {0, 0, 10, 10}, {5, 5, 5, 5}, true},
      {"zero-width line across", {0, 0, 10, 10}, {4, -5, 4, 15}, true},
      {"left of it", {0, 0, 10, 10}, {-20, 0, -0.001, 10}, false},
      {"above it", {0, 0, 10, 10}, {0, 10.5, 10, 20}, false},
      {"beside in y only", {0, 0, 10, 10}, {5, 20, 6, 30}, false},
      {"point outside", {0, 0, 10, 10}, {11, 5, 11, 5}, false},
  };
  for (const IntersectCase& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IEnvelope> a = Envelope(c.a[0], c.a[1], c.a[2], c.a[3]);
    CComPtr<IEnvelope> b = Envelope(c.b[0], c.b[1], c.b[2], c.b[3]);
    EXPECT_EQ(c.expected, InternalHelper::EnvelopesIntersect(a, b));
    // The answer may not depend on which envelope is passed first.
    EXPECT_EQ(c.expected, InternalHelper::EnvelopesIntersect(b, a));
  }
}

TEST_F(GraphicDrawingTest, EmptyEnvelopeMeetsEverythingAndMissingOneRaises) {
  CComPtr<IEnvelope> empty = EmptyEnvelope();
  double xMin = 0;
  empty->get_XMin(&xMin);
  // An empty envelope has NaN coordinates, and every ordered comparison with NaN is false. A
  // search for a gap between the two therefore finds none, and they count as meeting.
  ASSERT_TRUE(std::isnan(xMin));
  CComPtr<IEnvelope> far = Envelope(1000, 1000, 1001, 1001);
  EXPECT_TRUE(InternalHelper::EnvelopesIntersect(empty, far));
  EXPECT_TRUE(InternalHelper::EnvelopesIntersect(far, empty));
  try {
    InternalHelper::EnvelopesIntersect(far, nullptr);
    ADD_FAILURE() << "no COM error raised";
  } catch (const ComError& error) {
    EXPECT_EQ(E_POINTER, error.Error());
  }
}

TEST_F(GraphicDrawingTest, WithoutExtentTheGraphicIsDrawnBetweenTheCallbacks) {
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  Log log;
  TestGraphic graphic(20, 20, 40, 40);
  graphic.log = &log;
  TestCallBack callBack(&log, VARIANT_FALSE);
  CComPtr<ITrackCancel> tracker;
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_CancelTracker, IID_ITrackCancel, reinterpret_cast<void**>(&tracker)));

  display.Start();
  // Without an extent there is nothing to compare bounds with, so they are not even asked for, and
  // the null bounds envelope does no harm.
  InternalHelper::InternalDraw(display.Display(), tracker, nullptr, &graphic, nullptr, &callBack, nullptr);
  display.Finish();
  EXPECT_EQ((Log{"before", "draw", "after"}), log);
  EXPECT_EQ(0, graphic.boundsCalls);
  // The cancel tracker is handed on to the graphic, which can then stop a long draw itself.
  EXPECT_EQ(tracker.p, graphic.lastTrackCancel);
  EXPECT_EQ(display.Display(), callBack.lastDisplay);
  EXPECT_TRUE(IsRed(display.PixelAtMap(30, 30)));
  EXPECT_FALSE(IsRed(display.PixelAtMap(60, 60)));
  // Whatever references the draw took on the graphic have been given back.
  EXPECT_EQ(0u, graphic.m_refs);
}

struct CullCase {
  const char* name;
  double bounds[4];
  bool drawn;
};

TEST_F(GraphicDrawingTest, GraphicsOutsideTheExtentAreSkipped) {
  CComPtr<IEnvelope> extent = Envelope(0, 0, 50, 50);
  // The extent ends at 50, so bounds starting at 50 still touch it and are drawn, while those
  // starting at 51 are not.
  const CullCase cases[] = {
      {"inside", {10, 10, 30, 30}, true},
      {"across the border", {40, 40, 70, 70}, true},
      {"touching along an edge", {50, 10, 70, 30}, true},
      {"touching at a corner", {50, 50, 70, 70}, true},
      {"wholly to the right", {60, 10, 80, 30}, false},
      {"wholly above", {10, 51, 30, 70}, false},
  };
  for (const CullCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
    Log log;
    TestGraphic graphic(c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]);
    graphic.log = &log;
    TestCallBack callBack(&log, VARIANT_FALSE);
    // The caller's reused envelope receives the bounds.
    CComPtr<IEnvelope> scratch = Envelope(0, 0, 0, 0);
    display.Start();
    InternalHelper::InternalDraw(display.Display(), nullptr, extent, &graphic, scratch, &callBack, nullptr);
    display.Finish();
    // The bounds are asked for once and left in the caller's envelope, for a skipped graphic as
    // well.
    EXPECT_EQ(1, graphic.boundsCalls);
    double xMax = 0;
    scratch->get_XMax(&xMax);
    EXPECT_EQ(c.bounds[2], xMax);
    if (c.drawn) {
      EXPECT_EQ((Log{"before", "draw", "after"}), log);
      // The centre of the bounds is tested even where it lies outside the extent, as (55, 55) does
      // for the graphic across the border: the extent decides whether to draw but does not clip.
      EXPECT_TRUE(IsRed(display.PixelAtMap((c.bounds[0] + c.bounds[2]) / 2, (c.bounds[1] + c.bounds[3]) / 2)));
    } else {
      // A skipped graphic gets neither callback, and the display stays wholly white.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(0, display.CountNot(RGB(255, 255, 255)));
    }
  }
}

// Empty bounds meet any extent, so a graphic that cannot tell its size is drawn, not lost.
TEST_F(GraphicDrawingTest, GraphicWithEmptyBoundsIsDrawn) {
  CComPtr<IEnvelope> extent = Envelope(0, 0, 50, 50);
  CComPtr<IEnvelope> scratch = Envelope(0, 0, 0, 0);
  TestGraphic graphic(10, 10, 20, 20);
  graphic.emptyBounds = true;
  InternalHelper::InternalDraw(nullptr, nullptr, extent, &graphic, scratch, nullptr, nullptr);
  EXPECT_EQ(1, graphic.drawCalls);
}

struct VetoCase {
  const char* name;
  VARIANT_BOOL cancelValue;
  HRESULT callBackResult;
  Log expected;
};

TEST_F(GraphicDrawingTest, OnlyExactlyTrueVetoesTheGraphic) {
  // VARIANT_TRUE is -1, and the cancel value is compared with exactly that, so 1 does not veto.
  // The callback's result code plays no part: a failing callback still vetoes with -1 and still
  // lets the draw go on with 0.
  const VetoCase cases[] = {
      {"cancel -1", VARIANT_TRUE, S_OK, {"before"}},
      {"cancel -1, failing callback", VARIANT_TRUE, E_FAIL, {"before"}},
      {"cancel 0", VARIANT_FALSE, S_OK, {"before", "draw", "after"}},
      {"cancel 1", 1, S_OK, {"before", "draw", "after"}},
      {"failing callback", VARIANT_FALSE, E_UNEXPECTED, {"before", "draw", "after"}},
  };
  for (const VetoCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
    Log log;
    TestGraphic graphic(20, 20, 40, 40);
    graphic.log = &log;
    TestCallBack callBack(&log, c.cancelValue, c.callBackResult);
    display.Start();
    InternalHelper::InternalDraw(display.Display(), nullptr, nullptr, &graphic, nullptr, &callBack, nullptr);
    display.Finish();
    EXPECT_EQ(c.expected, log);
    // A log longer than the single "before" means the graphic was drawn, so the pixel must be red
    // in just those cases.
    EXPECT_EQ(c.expected.size() > 1, IsRed(display.PixelAtMap(30, 30)));
  }
}

TEST_F(GraphicDrawingTest, FailingOrRaisingGraphicsDoNotStopTheCaller) {
  Log log;
  TestCallBack callBack(&log, VARIANT_FALSE);
  TestGraphic failing(0, 0, 1, 1);
  failing.drawMode = TestGraphic::DrawMode::Fail;
  failing.log = &log;
  InternalHelper::InternalDraw(nullptr, nullptr, nullptr, &failing, nullptr, &callBack, nullptr);
  // A failure returned as a result code is passed over, and the after-call still follows.
  EXPECT_EQ((Log{"before", "draw", "after"}), log);

  // A raised error ends this graphic's draw where it arose: no after-call.
  log.clear();
  TestGraphic raising(0, 0, 1, 1);
  raising.drawMode = TestGraphic::DrawMode::Raise;
  raising.log = &log;
  EXPECT_NO_THROW(InternalHelper::InternalDraw(nullptr, nullptr, nullptr, &raising, nullptr, &callBack, nullptr));
  EXPECT_EQ((Log{"before", "draw"}), log);

  // A visible extent without the bounds envelope, and no graphic at all, are caught too.
  CComPtr<IEnvelope> extent = Envelope(0, 0, 50, 50);
  TestGraphic graphic(0, 0, 1, 1);
  EXPECT_NO_THROW(InternalHelper::InternalDraw(nullptr, nullptr, extent, &graphic, nullptr, nullptr, nullptr));
  // The missing bounds envelope raises the error during the extent check, before the graphic is
  // reached.
  EXPECT_EQ(0, graphic.drawCalls);
  log.clear();
  EXPECT_NO_THROW(InternalHelper::InternalDraw(nullptr, nullptr, nullptr, nullptr, nullptr, &callBack, nullptr));
  // With no graphic the error arises before the first callback, so the log stays empty.
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace drawingtest
