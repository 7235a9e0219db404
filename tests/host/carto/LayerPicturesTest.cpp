// A map shows what a layer that tells its drawing state drew again, without drawing it, while the layer's
// state, the view and the pixels under the layer are unchanged; any change of them draws the layer anew.
#include <memory>
#include <string>

#include "tests/host/carto/CartoTestSupport.h"

namespace cartotest {
namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// Draws a square of a colour about a map point in the geography phase, counting its draws; tells its state
// unless told not to.
class SquareLayer : public StubLayer, public ILayerDrawingState {
 public:
  SquareLayer(double x, double y, COLORREF colour) : m_x(x), m_y(y), m_colour(colour) {}
  ULONGLONG state = 1;
  bool tellsState = true;
  int draws = 0;
  int asked = 0;  // for its state

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_ILayerDrawingState) {
      *object = static_cast<ILayerDrawingState*>(this);
      return S_OK;
    }
    return StubLayer::QueryInterface(iid, object);
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(get_DrawingState)(ULONGLONG* drawingState) override {
    ++asked;
    *drawingState = state;
    return tellsState ? S_OK : S_FALSE;
  }
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel*) override {
    ++draws;
    if (phase != vexoDPGeography) return S_OK;
    CComPtr<ISimpleFillSymbol> fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    fill->put_Color(MakeColour(m_colour));
    display->SetSymbol(CComQIPtr<ISymbol>(fill));
    return display->DrawRectangle(MakeEnvelope(m_x - 10, m_y - 10, m_x + 10, m_y + 10));
  }
  void MoveTo(double x, double y) { m_x = x, m_y = y; }
  IUnknown* Unknown() { return static_cast<ILayer*>(this); }

 private:
  double m_x, m_y;
  COLORREF m_colour;
};

class LayerPicturesTest : public CartoTest {
 public:
  void SetUp() override {
    CartoTest::SetUp();
    map = MakeMap(0, 0, 100, 100, 100, 100, {layer.Unknown()});
  }
  // Draws the map onto a new display of its size over the background; keeps the display.
  void DrawOnto(COLORREF background = kPaper) {
    LONG width = 0, height = 0;
    map->get_PixelWidth(&width);
    map->get_PixelHeight(&height);
    display = std::make_unique<testsupport::TestDisplay>(width, height, 0, 0, 100, 100, background);
    DrawInto(map, *display);
  }
  SquareLayer layer{30, 30, kGreen};
  CComPtr<IHostMap> map;
  std::unique_ptr<testsupport::TestDisplay> display;
};

TEST_F(LayerPicturesTest, AnUnchangedLayerIsShownWithoutBeingDrawn) {
  DrawOnto();
  EXPECT_EQ(3, layer.draws) << "once in each phase";
  const COLORREF drawn = display->PixelAtMap(30, 30);
  EXPECT_EQ(kGreen, drawn);
  const LONG green = display->CountOf(kGreen);

  layer.MoveTo(70, 70);  // unheard of: the kept pixels are shown
  DrawOnto();
  EXPECT_EQ(3, layer.draws);
  EXPECT_EQ(kGreen, display->PixelAtMap(30, 30));
  EXPECT_EQ(green, display->CountOf(kGreen));

  // Exports draw onto displays and images of their own: the second export does not draw the layer either.
  layer.MoveTo(30, 30);
  const std::filesystem::path image = TempDir() / "map.bmp";
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(S_OK, map->ExportToFile(Create<IExport>(CLSID_ExportBMP), CComBSTR(image.wstring().c_str()),
                                      VARIANT_FALSE));
  EXPECT_EQ(3, layer.draws);
  HBITMAP read = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(
      LoadImageW(0, image.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  ASSERT_TRUE(read);
  EXPECT_EQ(kGreen, BitmapPixel(read, 30, 70));
  EXPECT_EQ(kPaper, BitmapPixel(read, 70, 30));
  DeleteObject(read);
}

// Each change between two draws, and whether the layer is drawn again for it.
struct ChangeCase {
  const char* name;
  std::function<void(LayerPicturesTest&)> change;
};

class LayerChangeTest : public LayerPicturesTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayerChangeTest, DrawsTheLayerAnew) {
  DrawOnto();
  ASSERT_EQ(3, layer.draws);
  layer.MoveTo(70, 70);
  GetParam().change(*this);
  DrawOnto(GetParam().name == std::string("background") ? kNavy : kPaper);
  EXPECT_EQ(6, layer.draws);
  EXPECT_EQ(kGreen, display->PixelAtMap(70, 70)) << "where the layer draws now";
  EXPECT_NE(kGreen, display->PixelAtMap(30, 30));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayerChangeTest,
    ::testing::Values(
        ChangeCase{"state", [](LayerPicturesTest& t) { ++t.layer.state; }},
        ChangeCase{"no-state", [](LayerPicturesTest& t) { t.layer.tellsState = false; }},
        ChangeCase{"extent", [](LayerPicturesTest& t) { t.map->put_Extent(MakeEnvelope(0, 0, 100.5, 100.5)); }},
        ChangeCase{"pixel-size", [](LayerPicturesTest& t) { t.map->SetPixelSize(120, 120); }},
        ChangeCase{"resolution", [](LayerPicturesTest& t) { t.map->put_Resolution(120); }},
        ChangeCase{"rotation", [](LayerPicturesTest& t) { t.map->put_Rotation(0.5); }},
        ChangeCase{"reference-scale", [](LayerPicturesTest& t) { t.map->put_ReferenceScale(5000); }},
        ChangeCase{"background", [](LayerPicturesTest&) {}},
        ChangeCase{"removed-and-added",
                   [](LayerPicturesTest& t) {
                     t.map->DeleteLayer(t.layer.Unknown());
                     t.map->AddLayer(t.layer.Unknown());
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

TEST_F(LayerPicturesTest, ALayerBelowThatChangesDrawsTheLayersAboveAnew) {
  SquareLayer below(35, 35, kNavy);
  below.tellsState = false;
  map = MakeMap(0, 0, 100, 100, 100, 100, {layer.Unknown(), below.Unknown()});
  DrawOnto();
  EXPECT_EQ(3, layer.draws);
  DrawOnto();
  EXPECT_EQ(3, layer.draws) << "the layer below drew the same";
  below.MoveTo(60, 60);
  DrawOnto();
  EXPECT_EQ(6, layer.draws);
  EXPECT_EQ(kNavy, display->PixelAtMap(60, 60));
  EXPECT_EQ(kGreen, display->PixelAtMap(30, 30));
  EXPECT_EQ(kPaper, display->PixelAtMap(44, 44)) << "nothing left of the blue square's old place";
  map.Release();  // before the layer below goes
}

// A layer's state is asked after each of its draws; a map shown from what was kept asks it once, not once a
// phase, unless a layer drew in between.
TEST_F(LayerPicturesTest, AMapShownFromWhatWasKeptAsksEachLayerOnce) {
  SquareLayer other(60, 60, kNavy);
  map = MakeMap(0, 0, 100, 100, 100, 100, {layer.Unknown(), other.Unknown()});
  DrawOnto();
  EXPECT_EQ(3, layer.asked);
  EXPECT_EQ(3, other.asked);
  layer.asked = other.asked = 0;
  DrawOnto();
  EXPECT_EQ(3, layer.draws) << "neither drew again";
  EXPECT_EQ(3, other.draws);
  EXPECT_EQ(1, layer.asked);
  EXPECT_EQ(1, other.asked);
  ++layer.state;  // told at the next draw's first phase
  layer.asked = 0;
  DrawOnto();
  EXPECT_EQ(6, layer.draws);
  EXPECT_EQ(kGreen, display->PixelAtMap(30, 30));

  SquareLayer below(35, 35, kNavy);
  below.tellsState = false;
  map = MakeMap(0, 0, 100, 100, 100, 100, {layer.Unknown(), below.Unknown()});
  DrawOnto();
  layer.asked = 0;
  DrawOnto();
  EXPECT_EQ(3, layer.asked) << "the layer below drew before each phase of it";
  map.Release();  // before the layers go
}

TEST_F(LayerPicturesTest, ALayerWhosePhasesKeepItsStateIsAskedOnceAfterItsGeography) {
  // Its geography changes its state (as a first draw builds what it draws); its other phases do not.
  class PhasedLayer : public SquareLayer, public ILayerDrawingPhases {
   public:
    using SquareLayer::SquareLayer;
    bool promises = true;
    STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
      if (iid == IID_ILayerDrawingPhases && promises) {
        *object = static_cast<ILayerDrawingPhases*>(this);
        return S_OK;
      }
      return SquareLayer::QueryInterface(iid, object);
    }
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(get_PhaseKeepsState)(vexoDrawPhase phase, VARIANT_BOOL* keeps) override {
      *keeps = phase != vexoDPGeography ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* d, ITrackCancel* c) override {
      if (phase == vexoDPGeography) ++state;
      return SquareLayer::Draw(phase, d, c);
    }
  } phased(30, 30, kGreen);
  map = MakeMap(0, 0, 100, 100, 100, 100, {phased.Unknown()});
  DrawOnto();
  EXPECT_EQ(3, phased.draws);
  EXPECT_EQ(1, phased.asked) << "after its geography, not after the phases that keep it";
  phased.asked = 0;
  DrawOnto();
  EXPECT_EQ(3, phased.draws) << "each phase kept under the state its geography left";
  EXPECT_EQ(1, phased.asked);
  EXPECT_EQ(kGreen, display->PixelAtMap(30, 30));
  // Changed between draws: drawn again in each phase, and asked once after its geography again.
  ++phased.state;
  phased.asked = 0;
  DrawOnto();
  EXPECT_EQ(6, phased.draws);
  EXPECT_EQ(2, phased.asked) << "told before its geography, and after it";
  // A layer that does not tell it is asked after each phase's draw.
  phased.promises = false;
  ++phased.state;
  phased.asked = 0;
  DrawOnto();
  EXPECT_EQ(9, phased.draws);
  EXPECT_EQ(4, phased.asked);
  map.Release();
}

TEST_F(LayerPicturesTest, ACancelledDrawIsNotKept) {
  CComPtr<ITrackCancel> cancel = Create<ITrackCancel>(CLSID_CancelTracker);
  // Cancelled while the layer draws its geography: what it drew is not shown again.
  class CancellingLayer : public SquareLayer {
   public:
    using SquareLayer::SquareLayer;
    ITrackCancel* cancel = nullptr;
    STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* d, ITrackCancel* c) override {
      if (cancel) std::exchange(cancel, nullptr)->Cancel();
      return SquareLayer::Draw(phase, d, c);
    }
  } cancelling(30, 30, kGreen);
  cancelling.cancel = cancel;
  map = MakeMap(0, 0, 100, 100, 100, 100, {cancelling.Unknown()});
  display = std::make_unique<testsupport::TestDisplay>(100, 100, 0, 0, 100, 100);
  EXPECT_EQ(S_OK, map->Draw(display->Display(), static_cast<OLE_HANDLE>(display->DC()), cancel));
  EXPECT_EQ(1, cancelling.draws);
  cancel->Reset();
  DrawOnto();
  EXPECT_EQ(4, cancelling.draws);
  map.Release();
}

}  // namespace
}  // namespace cartotest
