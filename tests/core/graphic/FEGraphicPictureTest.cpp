// Graphics of the same kind drawn in one drawing share the display's picture of their frame and parts: the
// map shows the pixels of drawing each one, and only the first of a kind (per quarter pixel) is drawn.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

// 50 pixels a map unit.
constexpr LONG kPixels = 300;
constexpr double kExtent = 6;
// Turned a quarter, the steps of a stack stay whole pixels.
constexpr double kQuarterTurn = 1.5707963267948966;

// Hands every call to a host display and counts the shapes drawn; it offers the host display's pictures or
// not, as asked.
class CountingDisplay final : public IDisplay {
 public:
  CountingDisplay(IDisplay* inner, bool offerPictures) : m_inner(inner), m_offerPictures(offerPictures) {}
  LONG shapes = 0;

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDisplay) {
      *object = static_cast<IDisplay*>(this);
      return S_OK;
    }
    if (iid == IID_IPictureDisplay && m_offerPictures) return m_inner->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(get_DisplayTransformation)(IDisplayTransformation** t) override { return m_inner->get_DisplayTransformation(t); }
  STDMETHOD(put_DisplayTransformation)(IDisplayTransformation* t) override { return m_inner->put_DisplayTransformation(t); }
  STDMETHOD(get_ClipEnvelope)(IEnvelope** clip) override { return m_inner->get_ClipEnvelope(clip); }
  STDMETHOD(get_ClipEnvelopes)(ISet** clips) override { return m_inner->get_ClipEnvelopes(clips); }
  STDMETHOD(get_ClipGeometry)(IGeometry** clip) override { return m_inner->get_ClipGeometry(clip); }
  STDMETHOD(put_ClipGeometry)(IGeometry* clip) override { return m_inner->put_ClipGeometry(clip); }
  STDMETHOD(get_SuppressEvents)(VARIANT_BOOL* s) override { return m_inner->get_SuppressEvents(s); }
  STDMETHOD(put_SuppressEvents)(VARIANT_BOOL s) override { return m_inner->put_SuppressEvents(s); }
  STDMETHOD(get_Filter)(IDisplayFilter** filter) override { return m_inner->get_Filter(filter); }
  STDMETHOD(putref_Filter)(IDisplayFilter* filter) override { return m_inner->putref_Filter(filter); }
  STDMETHOD(get_hPalette)(OLE_HANDLE* palette) override { return m_inner->get_hPalette(palette); }
  STDMETHOD(put_hPalette)(OLE_HANDLE palette) override { return m_inner->put_hPalette(palette); }
  STDMETHOD(StartDrawing)(OLE_HANDLE dc, SHORT cache) override { return m_inner->StartDrawing(dc, cache); }
  STDMETHOD(get_hDC)(OLE_HANDLE* dc) override { return m_inner->get_hDC(dc); }
  STDMETHOD(FinishDrawing)() override { return m_inner->FinishDrawing(); }
  STDMETHOD(Progress)(LONG count) override { return m_inner->Progress(count); }
  STDMETHOD(DrawPoint)(IGeometry* g) override { return ++shapes, m_inner->DrawPoint(g); }
  STDMETHOD(DrawMultipoint)(IGeometry* g) override { return ++shapes, m_inner->DrawMultipoint(g); }
  STDMETHOD(DrawRectangle)(IEnvelope* e) override { return ++shapes, m_inner->DrawRectangle(e); }
  STDMETHOD(DrawPolyline)(IGeometry* g) override { return ++shapes, m_inner->DrawPolyline(g); }
  STDMETHOD(DrawPolygon)(IGeometry* g) override { return ++shapes, m_inner->DrawPolygon(g); }
  STDMETHOD(DrawText)(IGeometry* g, BSTR text) override { return ++shapes, m_inner->DrawText(g, text); }
  STDMETHOD(SetSymbol)(ISymbol* symbol) override { return m_inner->SetSymbol(symbol); }
  STDMETHOD(get_IlluminationProps)(IUnknown** p) override { return m_inner->get_IlluminationProps(p); }
  STDMETHOD(put_IlluminationProps)(IUnknown* p) override { return m_inner->put_IlluminationProps(p); }

 private:
  IDisplay* m_inner;
  bool m_offerPictures;
};

struct PictureCase {
  const char* name;
  std::vector<const wchar_t*> symbolIds;  // each drawn at every place, in turn
  std::vector<std::pair<double, double>> places;
  int largest = 2;      // the largest difference of a channel to drawing each graphic
  LONG differing = 0;   // pixels that may differ by more than 2
  bool frameOff = false;
};

class FEGraphicPictureTest : public GraphicTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  // Draws the case's graphics onto a new canvas, through the display's pictures or not; the shapes drawn.
  LONG DrawCase(const PictureCase& c, bool pictures, std::unique_ptr<testsupport::TestDisplay>* canvas) {
    *canvas = std::make_unique<testsupport::TestDisplay>(kPixels, kPixels, 0, 0, kExtent, kExtent);
    CountingDisplay display((*canvas)->Display(), pictures);
    IClonePtr frameOff;
    if (c.frameOff) {
      IClonePtr(Style())->Clone(&frameOff);
      IFEGraphicStylePtr(frameOff)->put_FrameOption(quolStyleFrameOff);
    }
    std::vector<IFEGraphicPtr> graphics;
    for (auto [x, y] : c.places)
      for (const wchar_t* symbolId : c.symbolIds) {
        graphics.push_back(Make(symbolId, x, y, 0.8));
        if (frameOff) graphics.back()->putref_Style(IFEGraphicStylePtr(frameOff));
      }
    (*canvas)->Start();
    for (const IFEGraphicPtr& graphic : graphics) EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Draw(&display, nullptr));
    (*canvas)->Finish();
    (*canvas)->Dump(std::string("fegraphic-picture-") + c.name + (pictures ? "-stamped" : "-drawn"));
    return display.shapes;
  }
  IFEGraphicStylePtr Style() {
    IFEGraphicPtr any = Make(L"SFGPUCI--------", 1, 1);
    IFEGraphicStylePtr style;
    any->get_Style(&style);
    return style;
  }
};

TEST_P(FEGraphicPictureTest, StampsShowThePixelsOfEachGraphicDrawn) {
  const PictureCase& c = GetParam();
  std::unique_ptr<testsupport::TestDisplay> drawn, stamped;
  const LONG drawnShapes = DrawCase(c, false, &drawn);
  const LONG stampedShapes = DrawCase(c, true, &stamped);
  // The places lie on quarter pixels of one phase: a kind is drawn at its first place only.
  EXPECT_EQ(stampedShapes * static_cast<LONG>(c.places.size()), drawnShapes);
  EXPECT_GT(drawn->CountNot(kWhite), 200 * static_cast<LONG>(c.places.size() * c.symbolIds.size()));
  LONG differing = 0;
  int largest = 0;
  for (LONG y = 0; y < kPixels; ++y)
    for (LONG x = 0; x < kPixels; ++x) {
      const COLORREF p = drawn->Pixel(x, y), q = stamped->Pixel(x, y);
      const int d = std::max({std::abs(GetRValue(p) - GetRValue(q)), std::abs(GetGValue(p) - GetGValue(q)),
                              std::abs(GetBValue(p) - GetBValue(q))});
      largest = std::max(largest, d);
      if (d > 2) ++differing;
    }
  EXPECT_LE(largest, c.largest);
  EXPECT_LE(differing, c.differing);
}

// Stack members below the top draw their frame alone, stepped along the quadrant: through the display's
// pictures the map shows the pixels of drawing each frame, and each kind of frame is drawn once.
struct StackFramesCase {
  const char* name;
  std::vector<const wchar_t*> symbolIds;  // a stack of each at every anchor, in each of the angles
  std::vector<double> angles;             // radians
  LONG frames;  // the frames drawn through the pictures
};

class FEGraphicStackPictureTest : public GraphicTest, public ::testing::WithParamInterface<StackFramesCase> {};

TEST_P(FEGraphicStackPictureTest, StackMemberFramesShowThePixelsOfEachFrameDrawn) {
  const StackFramesCase& c = GetParam();
  const std::pair<double, double> anchors[] = {{1.5, 1.5}, {4.0, 2.0}, {2.0, 4.2}};
  const quolQuadrantEnum quadrants[] = {quolQuadrantLR, quolQuadrantUL};
  auto draw = [&](bool pictures, std::unique_ptr<testsupport::TestDisplay>* canvas) {
    *canvas = std::make_unique<testsupport::TestDisplay>(kPixels, kPixels, 0, 0, kExtent, kExtent);
    CountingDisplay display((*canvas)->Display(), pictures);
    std::vector<IFEGraphicPtr> graphics;
    for (auto [x, y] : anchors)
      for (const wchar_t* symbolId : c.symbolIds)
        for (double angle : c.angles) {
          graphics.push_back(Make(symbolId, 0.5, 0.5, 0.8));  // placed elsewhere; drawn at the anchor
          IStackablePtr(graphics.back())->put_IsStacked(VARIANT_TRUE);
          IGraphicCalloutPtr(graphics.back())->putref_AnchorPoint(Point(x, y));
          if (angle == 0) continue;
          ICachedGraphic2Ptr(graphics.back())->put_Angle(angle);
          EXPECT_EQ(S_OK, ICachedGraphicPtr(graphics.back())->Refresh((*canvas)->Display()));
        }
    (*canvas)->Start();
    // Steps of an eighth of 0.8 are whole pixels: every frame of a kind stands on the same quarter pixel.
    for (const IFEGraphicPtr& graphic : graphics)
      for (LONG position = 0; position < 3; ++position)
        EXPECT_EQ(S_OK, IStackablePtr(graphic)->Draw(&display, nullptr, position, quadrants[position % 2]));
    (*canvas)->Finish();
    (*canvas)->Dump(std::string("fegraphic-picture-stack-") + c.name + (pictures ? "-stamped" : "-drawn"));
    return display.shapes;
  };
  std::unique_ptr<testsupport::TestDisplay> drawn, stamped;
  const LONG drawnShapes = draw(false, &drawn);
  EXPECT_EQ(c.frames, draw(true, &stamped));
  EXPECT_EQ(static_cast<LONG>(c.symbolIds.size() * c.angles.size() * std::size(anchors) * 3), drawnShapes);
  EXPECT_GT(drawn->CountNot(kWhite), 1000);
  int largest = 0;
  for (LONG y = 0; y < kPixels; ++y)
    for (LONG x = 0; x < kPixels; ++x) {
      const COLORREF p = drawn->Pixel(x, y), q = stamped->Pixel(x, y);
      largest = std::max({largest, std::abs(GetRValue(p) - GetRValue(q)), std::abs(GetGValue(p) - GetGValue(q)),
                          std::abs(GetBValue(p) - GetBValue(q))});
    }
  EXPECT_LE(largest, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, FEGraphicStackPictureTest,
    ::testing::Values(
        // Symbols of different icons and echelons in one frame share its picture.
        StackFramesCase{"icons-in-one-frame", {L"SFGPUCI--------", L"SFGPUCA--------", L"SHGPUCA--------"}, {0}, 2},
        // A turned stack and an unturned one of the same frame do not.
        StackFramesCase{"turned-and-unturned", {L"SFGPUCI--------"}, {0, kQuarterTurn}, 2}),
    [](const ::testing::TestParamInfo<StackFramesCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// Places a whole number of pixels apart (0.02 map units each), close enough for symbols to overlap, so that
// the graphics of a kind are anchored at quarter pixels of one phase.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FEGraphicPictureTest,
    ::testing::Values(
        PictureCase{"affiliations",
                    {L"SFGPUCI--------", L"SHGPUCA--------", L"SNGPUCR--------", L"SUGPUCE--------"},
                    {{1.2, 1.2}, {4.4, 1.6}, {2.5, 4.6}}},
        PictureCase{"echelon-and-mobility", {L"SFGPUCI---E----", L"SFGPEVATL--MO--"},
                    {{1.5, 1.5}, {4.3, 2.1}, {1.52, 4.5}}},
        // A headquarters symbol is anchored at its frame's corner, between quarter pixels here: its stamps
        // stand within an eighth of a pixel, which shows at the edges.
        PictureCase{"headquarters", {L"SHGPUCI---AH---"}, {{1.5, 1.5}, {4.3, 2.1}, {1.52, 4.5}}, 40, 2400},
        PictureCase{"open-and-anticipated-frames",
                    {L"SFAPMF---------", L"SHUPS----------", L"SFGAUCI--------"},
                    {{1.5, 1.5}, {4.5, 1.5}, {3.02, 4.2}}},
        PictureCase{"frames-off", {L"SFGPUCI--------", L"SHGPUCA--------"}, {{1.5, 1.5}, {4.5, 3.02}}, 2, 0, true}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

}  // namespace
}  // namespace graphictest
