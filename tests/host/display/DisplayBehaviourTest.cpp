// What the display does beyond painting host symbols: the forgiving cases, calling back symbols of other
// libraries, displays nested on one device context, the transparency filter and invalidation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/display/DisplayTestSupport.h"
#include "tests/support/TestDisplay.h"

namespace displaytest {
namespace {


CComPtr<ISymbol> Square(BYTE r, BYTE g, BYTE b, double size) {
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Style(vexoSMSSquare);
  marker->put_Size(size);
  marker->put_Color(Color(r, g, b));
  return CComQIPtr<ISymbol>(marker);
}

CComPtr<ISymbol> Solid(BYTE r, BYTE g, BYTE b) {
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(Color(r, g, b));
  fill->put_Outline(nullptr);
  return CComQIPtr<ISymbol>(fill);
}

// A symbol of "another library": it records the protocol and draws each point with its own display started
// on the caller's device context, as the system's symbols do.
class RecordingSymbol final : public ISymbol {
 public:
  std::vector<std::string> calls;
  CComPtr<IDisplayTransformation> transformation;
  OLE_HANDLE dc = 0;

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ISymbol) {
      *object = static_cast<ISymbol*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(SetupDC)(OLE_HANDLE hDC, ITransformation* t) override {
    calls.push_back("SetupDC");
    dc = hDC;
    transformation.Release();
    if (t) t->QueryInterface(IID_IDisplayTransformation, reinterpret_cast<void**>(&transformation));
    return S_OK;
  }
  STDMETHOD(ResetDC)() override {
    calls.push_back("ResetDC");
    return S_OK;
  }
  STDMETHOD(Draw)(IGeometry* geometry) override {
    vexoGeometryType type = vexoGeometryNull;
    geometry->get_GeometryType(&type);
    calls.push_back(type == vexoGeometryPoint ? "Draw point" : "Draw other");
    if (type != vexoGeometryPoint) return E_INVALIDARG;
    auto own = Create<IDisplay>(CLSID_SimpleDisplay);
    own->put_DisplayTransformation(transformation);
    own->StartDrawing(dc, vexoNoScreenCache);
    own->SetSymbol(Square(0, 0, 255, 6));
    own->DrawPoint(geometry);
    own->FinishDrawing();
    return S_OK;
  }
  STDMETHOD(QueryBoundary)(OLE_HANDLE, ITransformation*, IGeometry*, IPolygon*) override { return E_NOTIMPL; }
  STDMETHOD(get_ROP2)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_ROP2)(LONG) override { return E_NOTIMPL; }
};

class DisplayBehaviourTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    display = std::make_unique<testsupport::TestDisplay>(100, 100, 0, 0, 100, 100);
  }
  RecordingSymbol symbol;  // outlives the display that holds it
  std::unique_ptr<testsupport::TestDisplay> display;
};

TEST_F(DisplayBehaviourTest, DrawingOutsideADrawingPaintsNothingAndSucceeds) {
  IDisplay* d = display->Display();
  d->SetSymbol(Square(255, 0, 0, 20));
  EXPECT_EQ(d->DrawPoint(Point(50, 50)), S_OK);
  OLE_HANDLE dc = 1;
  d->get_hDC(&dc);
  EXPECT_EQ(dc, 0u);
  ASSERT_EQ(d->StartDrawing(0, 0), S_OK);  // measuring without a device context
  EXPECT_EQ(d->DrawPoint(Point(50, 50)), S_OK);
  EXPECT_EQ(d->FinishDrawing(), S_OK);
  EXPECT_EQ(display->CountNot(kWhite), 0);
  EXPECT_EQ(d->StartDrawing(123456, 0), E_HANDLE) << "a device context that does not exist";
  EXPECT_EQ(d->DrawPoint(nullptr), E_POINTER);
}

TEST_F(DisplayBehaviourTest, ANullSymbolKeepsTheCurrentOne) {
  IDisplay* d = display->Display();
  display->Start();
  d->SetSymbol(Square(255, 0, 0, 6));
  EXPECT_EQ(d->SetSymbol(nullptr), S_OK);
  d->DrawPoint(Point(50, 50));
  OLE_HANDLE dc = 0;
  d->get_hDC(&dc);
  EXPECT_EQ(dc, display->DC());
  display->Finish();
  EXPECT_EQ(display->Pixel(50, 50), kRed);
}

TEST_F(DisplayBehaviourTest, ForeignSymbolsAreCalledBackOncePerPoint) {
  IDisplay* d = display->Display();
  display->Start();
  d->SetSymbol(&symbol);
  d->DrawMultipoint(Multipoint({{20, 20}, {50, 50}, {80, 80}}));
  // The outer drawing goes on after the symbol's own displays finished on the same device context.
  d->SetSymbol(Square(255, 0, 0, 6));
  d->DrawPoint(Point(20, 80));
  display->Finish();
  const std::vector<std::string> expected = {"SetupDC", "Draw point", "Draw point", "Draw point", "ResetDC"};
  EXPECT_EQ(symbol.calls, expected);
  EXPECT_EQ(symbol.dc, display->DC());
  CComPtr<IDisplayTransformation> mine;
  d->get_DisplayTransformation(&mine);
  EXPECT_EQ(symbol.transformation, mine) << "the display's own transformation";
  EXPECT_EQ(display->Pixel(20, 80), kBlue);
  EXPECT_EQ(display->Pixel(50, 50), kBlue);
  EXPECT_EQ(display->Pixel(80, 20), kBlue);
  EXPECT_EQ(display->Pixel(20, 20), kRed);
}

TEST_F(DisplayBehaviourTest, ForeignSymbolsAreNotDrawnOntoPictures) {
  // They paint on the device context, where a picture is not: the picture is refused and nothing is drawn.
  CComQIPtr<IPictureDisplay> pictures(display->Display());
  ASSERT_TRUE(pictures);
  const PictureKey key{{&symbol}, {}, {}};
  display->Start();
  ASSERT_EQ(S_OK, pictures->BeginPicture(&key, 50, 50, Envelope(40, 40, 60, 60), 0));
  display->Display()->SetSymbol(Square(255, 0, 0, 6));
  display->Display()->DrawPoint(Point(50, 50));
  display->Display()->SetSymbol(&symbol);
  display->Display()->DrawPoint(Point(50, 50));
  EXPECT_EQ(S_FALSE, pictures->EndPicture());
  EXPECT_EQ(S_FALSE, pictures->StampPicture(&key, 50, 50));
  display->Finish();
  EXPECT_TRUE(symbol.calls.empty());
  EXPECT_EQ(0, display->CountNot(kWhite));
}

TEST_F(DisplayBehaviourTest, ForeignSymbolsGetAPolylineWhole) {
  display->Start();
  display->Display()->SetSymbol(&symbol);
  display->Display()->DrawPolyline(Polyline({{0, 0}, {10, 10}}));
  display->Finish();
  const std::vector<std::string> expected = {"SetupDC", "Draw other", "ResetDC"};
  EXPECT_EQ(symbol.calls, expected);
}

TEST_F(DisplayBehaviourTest, TwoDisplaysShareOneDeviceContext) {
  auto second = Create<IDisplay>(CLSID_SimpleDisplay);
  second->put_DisplayTransformation(display->Transformation());
  display->Start();
  display->Display()->SetSymbol(Solid(255, 0, 0));
  display->Display()->DrawRectangle(Envelope(0, 0, 50, 100));
  ASSERT_EQ(second->StartDrawing(display->DC(), vexoNoScreenCache), S_OK);
  second->SetSymbol(Solid(0, 0, 255));
  second->DrawRectangle(Envelope(50, 0, 100, 100));
  second->FinishDrawing();
  display->Display()->DrawRectangle(Envelope(0, 0, 10, 10));
  display->Finish();
  EXPECT_EQ(display->CountOf(kRed), 50 * 100);
  EXPECT_EQ(display->CountOf(kBlue), 50 * 100);
}

TEST_F(DisplayBehaviourTest, TransparencyFilterCompositesAtItsAlpha) {
  auto filter = Create<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
  filter->put_Transparency(128);
  IDisplay* d = display->Display();
  d->putref_Filter(CComQIPtr<IDisplayFilter>(filter));
  display->Start();
  d->SetSymbol(Solid(255, 0, 0));
  d->DrawRectangle(Envelope(0, 0, 100, 100));
  d->putref_Filter(nullptr);
  d->DrawRectangle(Envelope(0, 0, 10, 10));
  display->Finish();
  EXPECT_TRUE(testsupport::NearColour(display->Pixel(50, 50), RGB(255, 127, 127), 2));
  EXPECT_EQ(display->Pixel(5, 95), kRed);
  EXPECT_EQ(filter->put_Transparency(300), E_INVALIDARG);
}

TEST_F(DisplayBehaviourTest, ColourTransparencyIsAlpha) {
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(Color(0, 0, 255, 64));
  fill->put_Outline(nullptr);
  display->Start();
  display->Display()->SetSymbol(CComQIPtr<ISymbol>(fill));
  display->Display()->DrawRectangle(Envelope(0, 0, 100, 100));
  display->Finish();
  EXPECT_TRUE(testsupport::NearColour(display->Pixel(50, 50), RGB(191, 191, 255), 2));
}

TEST_F(DisplayBehaviourTest, DrawingIsClippedToTheDeviceFrame) {
  tagRECT frame{0, 0, 50, 50};  // the upper left quarter of the bitmap shows the box
  display->Transformation()->put_DeviceFrame(&frame);
  display->Start();
  display->Display()->SetSymbol(Solid(255, 0, 0));
  display->Display()->DrawRectangle(Envelope(-1000, -1000, 1000, 1000));
  display->Finish();
  RECT box{};
  EXPECT_EQ(display->CountOf(kRed, &box), 50 * 50);
  EXPECT_EQ(box.right, 49);
}

TEST_F(DisplayBehaviourTest, OnlyTheScreenDisplayTakesInvalidations) {
  CComPtr<IScreenDisplay> none;
  EXPECT_EQ(display->Display()->QueryInterface(IID_IScreenDisplay, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
  auto screen = Create<IScreenDisplay>(CLSID_ScreenDisplay);
  ASSERT_EQ(screen->Invalidate(nullptr, VARIANT_TRUE, vexoAllScreenCaches), S_OK);
  LONG count = 0;
  screen->get_InvalidateCount(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(DisplayBehaviourTest, CancelTrackerStopsAfterCancel) {
  auto tracker = Create<ITrackCancel>(CLSID_CancelTracker);
  VARIANT_BOOL go = VARIANT_FALSE;
  tracker->Continue(&go);
  EXPECT_EQ(go, VARIANT_TRUE);
  tracker->Cancel();
  tracker->Continue(&go);
  EXPECT_EQ(go, VARIANT_FALSE);
  LONG count = 0;
  tracker->get_ContinueCount(&count);
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace displaytest

namespace displaytest {
namespace {

// The off-screen recipe of the graphics: a 24-bit DIB on a memory DC, the device rectangle turned into a map
// envelope and filled, then GDI text written straight onto the DC during the drawing.
TEST_F(DisplayBehaviourTest, BitmapRecipeFillsEveryPixelAndKeepsGdiText) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 30, -20, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto own = Create<IDisplay>(CLSID_SimpleDisplay);
  CComPtr<IDisplayTransformation> transformation;
  own->get_DisplayTransformation(&transformation);
  CComPtr<IEnvelope> box = Envelope(0, 0, 3, 2);
  transformation->put_VisibleBounds(box);
  transformation->put_Bounds(box);
  tagRECT frame{0, 0, 30, 20};
  transformation->put_DeviceFrame(&frame);
  auto background = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  background->put_Color(Color(254, 254, 254));
  auto edge = Create<ILineSymbol>(CLSID_SimpleLineSymbol);
  edge->put_Color(Color(254, 254, 254));
  background->put_Outline(edge);
  ASSERT_EQ(own->StartDrawing(dc, 0), S_OK);
  own->SetSymbol(CComQIPtr<ISymbol>(background));
  CComPtr<IEnvelope> whole = Create<IEnvelope>(CLSID_Envelope);
  ASSERT_EQ(transformation->TransformRect(whole, &frame, vexoTransformToMap), S_OK);
  own->DrawRectangle(whole);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  TextOutW(dc, 2, 15, L"II", 2);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  own->FinishDrawing();
  const auto* b = static_cast<const uint8_t*>(bits);
  int background254 = 0, dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      const uint8_t* p = b + y * 92 + x * 3;  // 90 bytes padded to 92
      if (p[0] == 254 && p[1] == 254 && p[2] == 254) ++background254;
      if (p[0] < 128) ++dark;
    }
  EXPECT_GT(dark, 5) << "the GDI text stays on the bitmap";
  EXPECT_GT(background254, 600 - 60) << "every other pixel has the background";
  EXPECT_EQ(b[19 * 92 + 29 * 3], 254) << "the last pixel too";
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace displaytest

namespace displaytest {
namespace {

TEST_F(DisplayBehaviourTest, PointTrackerDrawsAHollowHandleAroundItsPoint) {
  auto tracker = Create<ISelectionTracker>(CLSID_PointTracker);
  CComPtr<IGeometry> point(Point(50, 50));
  ASSERT_EQ(S_OK, tracker->put_Geometry(point));
  CComPtr<IGeometry> shared;
  tracker->get_Geometry(&shared);
  EXPECT_EQ(point.p, shared.p);  // the element's own point, not a copy

  // The outline is anti-aliased: look for its darkest grey level.
  struct Case {
    VARIANT_BOOL locked;
    int darkest;
  } cases[] = {{VARIANT_FALSE, 0}, {VARIANT_TRUE, 128}};
  for (const Case& c : cases) {
    display = std::make_unique<testsupport::TestDisplay>(100, 100, 0, 0, 100, 100);
    tracker->put_Locked(c.locked);
    display->Start();
    ASSERT_EQ(S_OK, tracker->Draw(display->Display()));
    display->Finish();
    RECT bounds{};
    int darkest = 255;
    display->Count([&](COLORREF p) {
      darkest = std::min<int>(darkest, GetRValue(p));
      return false;
    });
    EXPECT_NEAR(c.darkest, darkest, 40) << c.locked;
    display->CountNot(kWhite, &bounds);
    // 6 points at 96 dpi are 8 pixels: the handle's box is centred on the point.
    EXPECT_NEAR(50, (bounds.left + bounds.right) / 2.0, 1.0);
    EXPECT_NEAR(50, (bounds.top + bounds.bottom) / 2.0, 1.0);
    EXPECT_NEAR(8, bounds.right - bounds.left, 2.0);
    EXPECT_EQ(kWhite, display->Pixel(50, 50)) << "hollow";
  }

  VARIANT_BOOL hit = VARIANT_FALSE;
  EXPECT_EQ(S_OK, tracker->HitTest(52, 51, 3, &hit));
  EXPECT_EQ(VARIANT_TRUE, hit);
  EXPECT_EQ(S_OK, tracker->HitTest(60, 50, 3, &hit));
  EXPECT_EQ(VARIANT_FALSE, hit);
  tracker->put_Geometry(nullptr);
  EXPECT_EQ(S_OK, tracker->Draw(display->Display()));  // nothing to draw
  EXPECT_EQ(E_POINTER, tracker->Draw(nullptr));
}

}  // namespace
}  // namespace displaytest
