// Pictures a display keeps for one drawing: a stamp has the pixels of the drawing it stands for (to the
// half pixel), a picture is found only for its own key, scale and phase, and none outlives its drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/display/PictureCache.h"
#include "tests/host/display/DisplayTestSupport.h"
#include "tests/support/TestDisplay.h"

namespace displaytest {
namespace {

// 2 pixels a map unit; the map's y goes up.
constexpr LONG kPixels = 200;
constexpr double kExtent = 100;

CComPtr<ISymbol> Fill(BYTE r, BYTE g, BYTE b) {
  auto outline = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  outline->put_Width(1.5);
  outline->put_Color(Color(0, 0, 0));
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(Color(r, g, b));
  fill->put_Outline(outline);
  return CComQIPtr<ISymbol>(fill);
}

CComPtr<ISymbol> Line(double width) {
  auto line = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Width(width);
  line->put_Color(Color(0, 0, 160));
  return CComQIPtr<ISymbol>(line);
}

class PictureDisplayTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    fill = Fill(255, 128, 128);
    line = Line(2);
    key.objects = {fill, line};
    key.numbers = {1};
  }
  // A picture's content about the anchor (x, y): a slanted area and a line across it.
  void DrawFigure(IDisplay* display, double x, double y) {
    display->SetSymbol(fill);
    display->DrawPolygon(Polygon({{x - 9, y - 6.3}, {x + 9.4, y - 5}, {x + 7.7, y + 6.1}, {x - 8.2, y + 5.7}}));
    display->SetSymbol(line);
    display->DrawPolyline(Polyline({{x - 11, y + 8}, {x + 11.3, y - 7.6}}));
  }
  static CComPtr<IEnvelope> FigureBounds(double x, double y) { return Envelope(x - 11.3, y - 8, x + 11.3, y + 8); }
  static CComPtr<IPictureDisplay> Pictures(const testsupport::TestDisplay& canvas) {
    return CComQIPtr<IPictureDisplay>(canvas.Display());
  }
  // The largest difference of a channel between the canvases, and how many pixels differ by more than 2.
  static int LargestDifference(const testsupport::TestDisplay& a, const testsupport::TestDisplay& b, LONG* differing) {
    int largest = 0;
    *differing = 0;
    for (LONG y = 0; y < kPixels; ++y)
      for (LONG x = 0; x < kPixels; ++x) {
        const COLORREF p = a.Pixel(x, y), q = b.Pixel(x, y);
        const int d = std::max({std::abs(GetRValue(p) - GetRValue(q)), std::abs(GetGValue(p) - GetGValue(q)),
                                std::abs(GetBValue(p) - GetBValue(q))});
        largest = std::max(largest, d);
        if (d > 2) ++*differing;
      }
    return largest;
  }

  CComPtr<ISymbol> fill, line;
  PictureKey key;
};

struct StampCase {
  const char* name;
  std::vector<XY> anchors;  // the first is drawn onto the picture, the others are stamped
  int largest;              // the largest channel difference to drawing each directly
  LONG differing;           // how many pixels may differ by more than 2
};

class StampTest : public PictureDisplayTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StampTest, StampsHaveThePixelsOfTheDrawing) {
  const StampCase& c = GetParam();
  testsupport::TestDisplay drawn(kPixels, kPixels, 0, 0, kExtent, kExtent);
  testsupport::TestDisplay stamped(kPixels, kPixels, 0, 0, kExtent, kExtent);
  drawn.Start();
  for (auto [x, y] : c.anchors) DrawFigure(drawn.Display(), x, y);
  drawn.Finish();

  CComPtr<IPictureDisplay> pictures = Pictures(stamped);
  ASSERT_TRUE(pictures);
  stamped.Start();
  const auto [x0, y0] = c.anchors.front();
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, x0, y0)) << "none before it is drawn";
  ASSERT_EQ(S_OK, pictures->BeginPicture(&key, x0, y0, FigureBounds(x0, y0), 2));
  DrawFigure(stamped.Display(), x0, y0);
  ASSERT_EQ(S_OK, pictures->EndPicture());
  for (size_t i = 1; i < c.anchors.size(); ++i)
    EXPECT_EQ(S_OK, pictures->StampPicture(&key, c.anchors[i].first, c.anchors[i].second)) << i;
  stamped.Finish();
  drawn.Dump(std::string("picture-drawn-") + c.name);
  stamped.Dump(std::string("picture-stamped-") + c.name);

  EXPECT_GT(drawn.CountNot(kWhite), 300 * static_cast<LONG>(c.anchors.size()) / 2) << "the figures are drawn";
  LONG differing = 0;
  EXPECT_LE(LargestDifference(drawn, stamped, &differing), c.largest);
  EXPECT_LE(differing, c.differing);
}

// Anchors on the half pixel (a map unit is two pixels, so 0.25 units is a half pixel) are stamped as drawn;
// others within a quarter of a pixel along each axis (the last anchor of "between-halves" almost that along
// both), which shows at the edges only (the figures' edges hold some 400 pixels each). A picture drawn
// across the frame's edge is whole when stamped inside it, and stamps over the edge are clipped there
// (Cairo's clipping of paths that leave the surface shades a few edge pixels slightly otherwise).
INSTANTIATE_TEST_SUITE_P(
    Anchors, StampTest,
    ::testing::Values(StampCase{"whole-pixels", {{50, 50}, {20, 30}, {70.5, 80}, {80, 24.5}}, 2, 0},
                      StampCase{"half-pixels", {{50.25, 50.75}, {20.25, 30.75}, {70.75, 80.25}}, 2, 0},
                      StampCase{"across-the-edge", {{3, 50}, {50, 50}, {97, 40}, {40, 99.5}}, 16, 12},
                      StampCase{"between-halves",
                                {{50.03, 50.08}, {20.04, 30.1}, {70.51, 79.6}, {60.115, 40.115}},
                                112, 1600}),
    [](const ::testing::TestParamInfo<StampCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// Within a device frame smaller than the canvas, stamps wholly inside the frame, across each of its edges and
// at a corner have the pixels of the drawing, cut at the frame's edge as it is; a stamp beyond the frame
// (on the canvas, or partly off it) leaves every pixel outside the frame as it was.
TEST_F(PictureDisplayTest, StampsAreCutAtTheEdgesOfAFrameWithinTheCanvas) {
  const tagRECT frame{40, 30, 160, 170};
  // The first is drawn onto the picture; then across the left, top, right and bottom edges, at the top left
  // corner, and beyond the left and the top edges.
  const std::vector<XY> anchors = {{50, 50}, {21, 50}, {60, 84}, {79, 40}, {45, 16}, {20.5, 84.5}, {8, 50}, {50, 96}};
  auto framed = [&](testsupport::TestDisplay& canvas) {
    tagRECT device = frame;
    canvas.Transformation()->put_DeviceFrame(&device);
    canvas.Transformation()->put_VisibleBounds(Envelope(20, 15, 80, 85));  // 2 pixels a map unit, as before
  };
  testsupport::TestDisplay drawn(kPixels, kPixels, 0, 0, kExtent, kExtent);
  testsupport::TestDisplay stamped(kPixels, kPixels, 0, 0, kExtent, kExtent);
  framed(drawn);
  framed(stamped);
  drawn.Start();
  for (auto [x, y] : anchors) DrawFigure(drawn.Display(), x, y);
  drawn.Finish();
  CComPtr<IPictureDisplay> pictures = Pictures(stamped);
  stamped.Start();
  const auto [x0, y0] = anchors.front();
  ASSERT_EQ(S_OK, pictures->BeginPicture(&key, x0, y0, FigureBounds(x0, y0), 2));
  DrawFigure(stamped.Display(), x0, y0);
  ASSERT_EQ(S_OK, pictures->EndPicture());
  for (size_t i = 1; i < anchors.size(); ++i)
    EXPECT_EQ(S_OK, pictures->StampPicture(&key, anchors[i].first, anchors[i].second)) << i;
  stamped.Finish();
  drawn.Dump("picture-drawn-in-a-frame");
  stamped.Dump("picture-stamped-in-a-frame");

  RECT bounds{};
  EXPECT_GT(drawn.CountNot(kWhite, &bounds), 300 * 6 / 2) << "the figures within the frame are drawn";
  EXPECT_EQ(frame.left, bounds.left);
  EXPECT_EQ(frame.top, bounds.top);
  EXPECT_EQ(frame.right - 1, bounds.right);
  EXPECT_EQ(frame.bottom - 1, bounds.bottom);
  // Cairo's clipping of the figures drawn across the frame's edge shades a few pixels there slightly otherwise.
  LONG differing = 0;
  EXPECT_LE(LargestDifference(drawn, stamped, &differing), 16);
  EXPECT_LE(differing, 8);
  stamped.CountNot(kWhite, &bounds);
  EXPECT_EQ(frame.left, bounds.left);
  EXPECT_EQ(frame.top, bounds.top);
  EXPECT_EQ(frame.right - 1, bounds.right);
  EXPECT_EQ(frame.bottom - 1, bounds.bottom);
}

TEST_F(PictureDisplayTest, APictureIsFoundForItsKeyScaleAndPhaseInItsDrawingOnly) {
  testsupport::TestDisplay canvas(kPixels, kPixels, 0, 0, kExtent, kExtent);
  CComPtr<IPictureDisplay> pictures = Pictures(canvas);
  EXPECT_EQ(S_FALSE, pictures->BeginPicture(&key, 50, 50, FigureBounds(50, 50), 2)) << "outside a drawing";
  canvas.Start();
  ASSERT_EQ(S_OK, pictures->BeginPicture(&key, 50, 50, FigureBounds(50, 50), 2));
  DrawFigure(canvas.Display(), 50, 50);
  EXPECT_EQ(S_FALSE, pictures->BeginPicture(&key, 20, 20, FigureBounds(20, 20), 2)) << "one at a time";
  ASSERT_EQ(S_OK, pictures->EndPicture());
  EXPECT_EQ(E_UNEXPECTED, pictures->EndPicture());

  EXPECT_EQ(S_OK, pictures->StampPicture(&key, 30, 30));
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, 30.25, 30)) << "another half pixel";
  EXPECT_EQ(S_OK, pictures->StampPicture(&key, 30.12, 29.88)) << "within a quarter pixel";
  PictureKey other = key;
  other.numbers = {2};
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&other, 30, 30));
  other = key;
  other.objects.pop_back();
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&other, 30, 30));

  // Another scale, and another turn of the device, draw other pictures.
  CComPtr<IDisplayTransformation> transformation = canvas.Transformation();
  transformation->put_VisibleBounds(Envelope(0, 0, 2 * kExtent, 2 * kExtent));
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, 30, 30));
  transformation->put_VisibleBounds(Envelope(0, 0, kExtent, kExtent));
  EXPECT_EQ(S_OK, pictures->StampPicture(&key, 30, 30));
  transformation->put_Rotation(90);
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, 30, 30));
  transformation->put_Rotation(0);
  canvas.Finish();

  canvas.Start();
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, 30, 30)) << "a new drawing starts with none";
  canvas.Finish();
}

// Among many kept pictures each key finds its own: numbers equal bit for bit (a NaN finds its picture again),
// objects in their order.
TEST_F(PictureDisplayTest, ManyPicturesAreEachFoundForTheirOwnKey) {
  testsupport::TestDisplay canvas(kPixels, kPixels, 0, 0, kExtent, kExtent);
  CComPtr<IPictureDisplay> pictures = Pictures(canvas);
  std::vector<PictureKey> keys;
  for (int i = 0; i < 60; ++i) {
    PictureKey made = key;
    made.numbers = {static_cast<double>(i % 20), static_cast<double>(i / 20)};
    if (i % 2) std::swap(made.objects[0], made.objects[1]);
    keys.push_back(made);
  }
  keys.push_back(PictureKey{key.objects, {std::nan("")}, {}});
  canvas.Start();
  for (PictureKey& made : keys) {
    EXPECT_EQ(S_FALSE, pictures->StampPicture(&made, 50, 50));
    ASSERT_EQ(S_OK, pictures->BeginPicture(&made, 50, 50, FigureBounds(50, 50), 2));
    DrawFigure(canvas.Display(), 50, 50);
    ASSERT_EQ(S_OK, pictures->EndPicture());
  }
  for (PictureKey& made : keys) EXPECT_EQ(S_OK, pictures->StampPicture(&made, 30, 30));
  PictureKey other = keys[0];
  std::swap(other.objects[0], other.objects[1]);  // the order of keys[1] with the numbers of keys[0]
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&other, 30, 30));
  other = keys[0];
  other.numbers.push_back(0);
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&other, 30, 30));
  canvas.Finish();
}

// The symbols of a key are found by value: a distinct symbol of equal class and properties finds the picture,
// one of another colour or width does not, nor does an equal symbol named among the objects (by identity).
TEST_F(PictureDisplayTest, SymbolsOfTheKeyAreFoundByTheirValue) {
  testsupport::TestDisplay canvas(kPixels, kPixels, 0, 0, kExtent, kExtent);
  CComPtr<IPictureDisplay> pictures = Pictures(canvas);
  PictureKey drawn{{}, {1}, {fill, line}};
  canvas.Start();
  ASSERT_EQ(S_OK, pictures->BeginPicture(&drawn, 50, 50, FigureBounds(50, 50), 2));
  DrawFigure(canvas.Display(), 50, 50);
  ASSERT_EQ(S_OK, pictures->EndPicture());
  struct Lookup {
    const char* what;
    PictureKey key;
    HRESULT found;
  };
  const CComPtr<ISymbol> sameFill = Fill(255, 128, 128), sameLine = Line(2);
  const CComPtr<ISymbol> otherColour = Fill(255, 128, 0), otherWidth = Line(3);
  const Lookup lookups[] = {
      {"the symbols drawn with", drawn, S_OK},
      {"equal symbols of other objects", {{}, {1}, {sameFill, sameLine}}, S_OK},
      {"a fill of another colour", {{}, {1}, {otherColour, sameLine}}, S_FALSE},
      {"a line of another width", {{}, {1}, {sameFill, otherWidth}}, S_FALSE},
      {"the symbols in the other order", {{}, {1}, {sameLine, sameFill}}, S_FALSE},
      {"one symbol fewer", {{}, {1}, {sameFill}}, S_FALSE},
      {"equal symbols as objects", {{sameFill, sameLine}, {1}, {}}, S_FALSE},
  };
  for (const Lookup& lookup : lookups)
    EXPECT_EQ(lookup.found, pictures->StampPicture(&lookup.key, 30, 30)) << lookup.what;
  canvas.Finish();
}

// A drawing keeps pictures up to some hundred megabytes: beyond them a new picture makes room by letting go
// of pictures not stamped since room was last made, never of one stamped since, and a picture larger than all
// the bytes kept is drawn directly.
TEST_F(PictureDisplayTest, PicturesBeyondTheBytesKeptLetGoOfThoseNotStampedSince) {
  testsupport::TestDisplay canvas(kPixels, kPixels, 0, 0, kExtent, kExtent);
  CComPtr<IPictureDisplay> pictures = Pictures(canvas);
  // 1,000 pixels square (500 map units), four megabytes a picture, filled to its edges.
  auto drawSquare = [&](double x, double y, double half) {
    canvas.Display()->SetSymbol(fill);
    canvas.Display()->DrawPolygon(Polygon({{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}}));
  };
  // Two and a half times the bytes kept, in all.
  constexpr int kPictures = static_cast<int>(5 * hostdisplay::PictureCache::kMaxBytes / (2 * 4'000'000));
  std::vector<PictureKey> keys(kPictures, key);
  canvas.Start();
  for (int i = 0; i < kPictures; ++i) {
    keys[i].numbers = {static_cast<double>(i)};
    ASSERT_EQ(S_OK, pictures->BeginPicture(&keys[i], 50, 50, Envelope(-200, -200, 300, 300), 2)) << i;
    drawSquare(50, 50, 250);
    ASSERT_EQ(S_OK, pictures->EndPicture());
    EXPECT_EQ(S_OK, pictures->StampPicture(&keys[0], 50, 50)) << "the first, stamped after each, stays: " << i;
  }
  EXPECT_EQ(S_OK, pictures->StampPicture(&keys[kPictures - 1], 50, 50));
  int gone = 0;
  for (int i = 1; i < kPictures; ++i) gone += pictures->StampPicture(&keys[i], 50, 50) == S_FALSE;
  EXPECT_GE(gone, kPictures / 2);
  PictureKey huge = key;
  huge.numbers = {-1};
  EXPECT_EQ(S_FALSE, pictures->BeginPicture(&huge, 50, 50, Envelope(-2000, -2000, 2100, 2100), 2));
  canvas.Finish();
}

TEST_F(PictureDisplayTest, TransparentDrawingKeepsNoPictures) {
  // Each draw call is composited at the filter's alpha, which one picture of several calls cannot repeat.
  testsupport::TestDisplay canvas(kPixels, kPixels, 0, 0, kExtent, kExtent);
  auto filter = Create<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
  filter->put_Transparency(128);
  canvas.Display()->putref_Filter(filter);
  canvas.Start();
  EXPECT_EQ(S_FALSE, Pictures(canvas)->BeginPicture(&key, 50, 50, FigureBounds(50, 50), 2));
  canvas.Finish();
}

// A picture anchored or reaching farther off the frame than the device's whole pixels and Cairo's numbers
// hold is neither kept nor stamped: the figure is drawn straight, and nothing of it reaches the frame; nor is
// the picture kept of the figure in the frame stamped there.
TEST_F(PictureDisplayTest, PicturesFarOffTheFrameAreNeitherKeptNorStamped) {
  testsupport::TestDisplay drawn(kPixels, kPixels, 0, 0, kExtent, kExtent);
  drawn.Start();
  DrawFigure(drawn.Display(), 50, 50);
  drawn.Finish();
  testsupport::TestDisplay canvas(kPixels, kPixels, 0, 0, kExtent, kExtent);
  CComPtr<IPictureDisplay> pictures = Pictures(canvas);
  canvas.Start();
  for (double x : {5e6, 1e9, 1e15, -1e15}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, x, 50));
    EXPECT_EQ(S_FALSE, pictures->BeginPicture(&key, x, 50, FigureBounds(x, 50), 2));
    DrawFigure(canvas.Display(), x, 50);
  }
  EXPECT_EQ(S_FALSE, pictures->BeginPicture(&key, 50, 50, Envelope(-1e15, 40, 60, 60), 2)) << "reaching far off";
  ASSERT_EQ(S_OK, pictures->BeginPicture(&key, 50, 50, FigureBounds(50, 50), 2));
  DrawFigure(canvas.Display(), 50, 50);
  ASSERT_EQ(S_OK, pictures->EndPicture());
  for (double x : {5e6, 1e9, 1e15, -1e15}) EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, x, 50)) << x;
  canvas.Finish();
  LONG differing = 0;
  EXPECT_LE(LargestDifference(drawn, canvas, &differing), 2) << "the figure in the frame alone";
}

// Two layers of the same figure side by side, either or both at 50 % opacity, each drawing as a picture
// client does (the picture stamped, else recorded, else drawn straight): a transparent layer never stamps an
// opaque one's pictures, drawn before or after it.
TEST_F(PictureDisplayTest, ATransparentLayerBlendsWhateverTheLayersBesideItDrew) {
  struct Case {
    const char* what;
    bool firstTransparent, secondTransparent;
  };
  const Case cases[] = {{"transparent below", true, false}, {"transparent above", false, true}, {"both", true, true}};
  auto filter = Create<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
  filter->put_Transparency(128);
  const COLORREF full = RGB(255, 128, 128), blend = RGB(255, 191, 191);
  for (const Case& c : cases) {
    testsupport::TestDisplay canvas(kPixels, kPixels, 0, 0, kExtent, kExtent);
    CComPtr<IPictureDisplay> pictures = Pictures(canvas);
    canvas.Start();
    for (const auto& [x, transparent] : {std::pair{30.0, c.firstTransparent}, std::pair{70.0, c.secondTransparent}}) {
      canvas.Display()->putref_Filter(transparent ? CComQIPtr<IDisplayFilter>(filter) : nullptr);
      if (pictures->StampPicture(&key, x, 50) == S_OK) continue;
      const bool recording = pictures->BeginPicture(&key, x, 50, FigureBounds(x, 50), 2) == S_OK;
      DrawFigure(canvas.Display(), x, 50);
      if (recording) pictures->EndPicture();
    }
    canvas.Finish();
    for (const auto& [x, transparent] : {std::pair{30.0, c.firstTransparent}, std::pair{70.0, c.secondTransparent}}) {
      const COLORREF fill = canvas.PixelAtMap(x - 4, 50 - 3);
      EXPECT_TRUE(testsupport::NearColour(fill, transparent ? blend : full, 3))
          << c.what << " at " << x << ": " << std::hex << fill;
    }
  }
}

}  // namespace
}  // namespace displaytest
