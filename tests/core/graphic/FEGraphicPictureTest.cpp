// Graphics of the same kind drawn in one drawing share the display's picture of their frame and parts: the
// map shows the pixels of drawing each one, and only the first of a kind (per half pixel) is drawn.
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

struct PictureCase {
  const char* name;
  std::vector<const wchar_t*> symbolIds;  // each drawn at every place, in turn
  std::vector<std::pair<double, double>> places;
  int largest = 2;      // the largest difference of a channel to drawing each graphic
  LONG differing = 0;   // pixels that may differ by more than 2
  // Changes a copy of the default style that the graphics are given: every graphic, or (`bothStyles`) a
  // second graphic of each identifier at each place.
  void (*restyle)(IFEGraphicStyle*) = nullptr;
  bool bothStyles = false;
  // Attribute values of every graphic (its text modifiers).
  std::vector<std::pair<std::wstring, CComVariant>> attributes = {};
  // Whether the kinds have parts in common (a frame, an echelon): drawn once for all of them.
  bool shareParts = false;
  // Where given, how many fewer shapes the pictures draw at the first place than drawing each graphic.
  LONG sharedShapes = -1;
};

void FrameOff(IFEGraphicStyle* style) { style->put_FrameOption(quolStyleFrameOff); }
void LinesInAffiliationColours(IFEGraphicStyle* style) { style->put_LineColorOption(quolStyleLineColorAffiliation); }
// A copy of the style as it is: symbols of equal value, distinct objects.
void Unchanged(IFEGraphicStyle*) {}
void OtherFriendlyFrameFill(IFEGraphicStyle* style) {
  IFillSymbolPtr fill;
  style->get_FriendlyPresentFrameFill(&fill);
  IColorPtr colour;
  fill->get_Color(&colour);
  IRgbColorPtr(colour)->put_RGB(RGB(90, 200, 90));
  fill->put_Color(colour);
  style->putref_FriendlyPresentFrameFill(fill);
}

class FEGraphicPictureTest : public GraphicTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  struct Drawn {
    std::unique_ptr<testsupport::TestDisplay> canvas;
    LONG firstPlace = 0;   // shapes drawn for the graphics at the first place
    LONG laterPlaces = 0;  // and for those at the others
  };
  // Draws the case's graphics onto a new canvas, through the display's pictures or not.
  Drawn DrawCase(const PictureCase& c, bool pictures) {
    Drawn drawn;
    drawn.canvas = std::make_unique<testsupport::TestDisplay>(kPixels, kPixels, 0, 0, kExtent, kExtent);
    CountingDisplay display(drawn.canvas->Display(), pictures);
    IClonePtr restyled;
    if (c.restyle) {
      IClonePtr(Style())->Clone(&restyled);
      c.restyle(IFEGraphicStylePtr(restyled));
    }
    std::vector<IFEGraphicPtr> graphics;
    for (auto [x, y] : c.places)
      for (const wchar_t* symbolId : c.symbolIds)
        for (int style = 0; style < (c.bothStyles ? 2 : 1); ++style) {
          graphics.push_back(Make(symbolId, x, y, 0.8));
          if (!c.attributes.empty()) graphics.back()->putref_ForceElement(Element(symbolId, x, y, c.attributes));
          if (restyled && (style == 1 || !c.bothStyles)) graphics.back()->putref_Style(IFEGraphicStylePtr(restyled));
        }
    const size_t perPlace = graphics.size() / c.places.size();
    drawn.canvas->Start();
    for (size_t i = 0; i < graphics.size(); ++i) {
      if (i == perPlace) drawn.firstPlace = display.shapes;
      EXPECT_EQ(S_OK, ICachedGraphicPtr(graphics[i])->Draw(&display, nullptr));
    }
    drawn.laterPlaces = display.shapes - drawn.firstPlace;
    drawn.canvas->Finish();
    drawn.canvas->Dump(std::string("fegraphic-picture-") + c.name + (pictures ? "-stamped" : "-drawn"));
    return drawn;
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
  const Drawn drawn = DrawCase(c, false);
  const Drawn stamped = DrawCase(c, true);
  // The places lie on half pixels of one phase: a piece (frame, component) is drawn where it is first met
  // and stamped everywhere after.
  EXPECT_EQ(drawn.firstPlace * static_cast<LONG>(c.places.size() - 1), drawn.laterPlaces);
  EXPECT_EQ(0, stamped.laterPlaces);
  if (c.shareParts)
    EXPECT_LT(stamped.firstPlace, drawn.firstPlace);
  else
    EXPECT_EQ(stamped.firstPlace, drawn.firstPlace);
  if (c.sharedShapes >= 0) {
    EXPECT_EQ(c.sharedShapes, drawn.firstPlace - stamped.firstPlace);
  }
  EXPECT_GT(drawn.canvas->CountNot(kWhite), 200 * static_cast<LONG>(c.places.size() * c.symbolIds.size()));
  EXPECT_GT(drawn.firstPlace, 0);
  LONG differing = 0;
  int largest = 0;
  for (LONG y = 0; y < kPixels; ++y)
    for (LONG x = 0; x < kPixels; ++x) {
      const COLORREF p = drawn.canvas->Pixel(x, y), q = stamped.canvas->Pixel(x, y);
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
    // Steps of an eighth of 0.8 are whole pixels: every frame of a kind stands on the same half pixel.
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
        // Frames of one affiliation and three shapes (a unit's rectangle, an aircraft's arc, a ship's circle)
        // draw a picture each.
        StackFramesCase{"frames-of-three-shapes", {L"SFGPUCI--------", L"SFAPMF---------", L"SFSPCLCC-------"}, {0}, 3},
        // A turned stack and an unturned one of the same frame do not.
        StackFramesCase{"turned-and-unturned", {L"SFGPUCI--------"}, {0, kQuarterTurn}, 2}),
    [](const ::testing::TestParamInfo<StackFramesCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// Places a whole number of pixels apart (0.02 map units each), close enough for symbols to overlap, so that
// the graphics of a kind are anchored at half pixels of one phase.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FEGraphicPictureTest,
    ::testing::Values(
        // Frames and icons of every affiliation.
        PictureCase{"affiliations",
                    {L"SFGPUCI--------", L"SHGPUCA--------", L"SNGPUCR--------", L"SUGPUCE--------"},
                    {{1.2, 1.2}, {4.4, 1.6}, {2.5, 4.6}}},
        PictureCase{"echelon-and-mobility", {L"SFGPUCI----E---", L"SFGPEVATL--MO--"},
                    {{1.5, 1.5}, {4.3, 2.1}, {1.52, 4.5}}},
        // A headquarters symbol (its staff) is anchored at its frame's corner, between half pixels here: its
        // stamps stand within a quarter of a pixel, which shows at the edges.
        PictureCase{"headquarters", {L"SHGPUCI---AH---"}, {{1.5, 1.5}, {4.3, 2.1}, {1.52, 4.5}}, 64, 2400},
        // The task force's bracket, the feint's lines and the installation's bar over the frame (the
        // friendly unit's and installation's frames, of one shape, drawn once).
        PictureCase{"task-force-feint-installation", {L"SFGPUCI---EE---", L"SHGPUCA---FD---", L"SFGPIRM---H----"},
                    {{1.5, 1.5}, {4.5, 1.5}, {3.02, 4.2}}, 2, 0, nullptr, false, {}, true, 1},
        PictureCase{"open-and-anticipated-frames",
                    {L"SFAPMF---------", L"SHUPS----------", L"SFGAUCI--------"},
                    {{1.5, 1.5}, {4.5, 1.5}, {3.02, 4.2}}},
        // Kinds of one frame and echelon and different icons draw the frame and the echelon once for both.
        PictureCase{"kinds-sharing-frame-and-echelon", {L"SHGPUCDMH--F---", L"SHGPUCA----F---"},
                    {{1.5, 1.5}, {4.5, 3.02}}, 2, 0, nullptr, false, {}, true},
        // Kinds of other icons and echelons whose lines, drawn together, come from the same components draw
        // them once for all.
        PictureCase{"kinds-sharing-their-lines", {L"SFGPUCAAD-E----", L"SFGPUCATA-ED---", L"SFGAUCDHP-ECUS-"},
                    {{1.5, 1.5}, {4.5, 3.02}}, 2, 0, nullptr, false, {}, true},
        // One echelon over frames of different shapes stands as high as each frame reaches.
        PictureCase{"echelon-over-frames-of-two-shapes", {L"SFGPUCI----E---", L"SFAPMF-----E---", L"SFSPCLCC---E---"},
                    {{1.5, 1.5}, {4.5, 3.02}}},
        // Text modifiers stay text, drawn for each graphic.
        PictureCase{"text-modifiers", {L"SFGPUCI----E---"}, {{1.5, 1.5}, {4.5, 3.02}}, 2, 0, nullptr, false,
                    {{L"Name", CComVariant(L"ALPHA")}, {L"Strength", CComVariant(L"RD")}}},
        PictureCase{"frames-off", {L"SFGPUCI--------", L"SHGPUCA--------"}, {{1.5, 1.5}, {4.5, 3.02}}, 2, 0, FrameOff},
        // Frame components of two dimensions draw one frame shape: drawn once for both (one area).
        PictureCase{"frames-of-one-shape", {L"SUGPUCI--------", L"SUSPCLCC-------"}, {{1.5, 1.5}, {4.5, 3.02}}, 2,
                    0, nullptr, false, {}, true, 1},
        // Graphics of a style and of its copy draw with symbols equal in value, distinct objects: each piece is
        // drawn once for both.
        PictureCase{"symbols-equal-in-value", {L"SFGPUCI----E---", L"SHGPUCA--------"}, {{1.5, 1.5}, {4.5, 3.02}},
                    2, 0, Unchanged, true, {}, true, 6},
        // A frame of the same shape in another fill colour is a picture of its own; the icon's lines, of equal
        // symbols, are drawn once (two shapes).
        PictureCase{"one-frame-shape-in-two-fills", {L"SFGPUCI--------"}, {{1.5, 1.5}, {4.5, 3.02}}, 2, 0,
                    OtherFriendlyFrameFill, true, {}, true, 2},
        // One kind in black lines and in its affiliation's colour: a picture of each.
        PictureCase{"line-colours", {L"SFGPUCI----E---", L"SHGPUCA----D---"}, {{1.5, 1.5}, {4.5, 3.02}}, 2, 0,
                    LinesInAffiliationColours, true}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

}  // namespace
}  // namespace graphictest
