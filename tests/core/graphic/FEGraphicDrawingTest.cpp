// What a force-element graphic draws: frame shapes and fills by affiliation and status, icon pixels,
// echelon above and mobility below the frame, labels beside it, the direction arrow and the headquarters
// staff; the stack, callout and highlight draws.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Kernel.h"

#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

// 50 pixels a map unit: a symbol of size 1 at (3, 3) is drawn about pixel (150, 150).
constexpr LONG kPixels = 300;
constexpr double kExtent = 6;
constexpr double kX = 3;
constexpr double kY = 3;

class FEGraphicDrawingTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    canvas = std::make_unique<testsupport::TestDisplay>(kPixels, kPixels, 0, 0, kExtent, kExtent);
  }
  // Draws the graphic and dumps the image under the name.
  void DrawAndDump(IUnknown* graphic, const std::string& name) {
    canvas->Start();
    EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Draw(canvas->Display(), nullptr));
    canvas->Finish();
    canvas->Dump(name);
  }
  // The colour at a position relative to the symbol's location, in symbol sizes.
  COLORREF At(double dx, double dy) const { return canvas->PixelAtMap(kX + dx, kY + dy); }
  // How many pixels other than white lie in a band of the symbol, in symbol sizes relative to its location.
  LONG InkIn(double x0, double y0, double x1, double y1) const {
    LONG count = 0;
    for (double y = y0; y <= y1; y += 0.02)
      for (double x = x0; x <= x1; x += 0.02)
        if (!NearColour(At(x, y), kWhite, 40)) ++count;
    return count;
  }
  static bool NearColour(COLORREF a, COLORREF b, int tolerance = 12) { return testsupport::NearColour(a, b, tolerance); }
  static bool Dark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }
  // The share of the columns from x0 to x1 whose pixels near height y (symbol sizes) hold a dark one.
  double DarkShareAlong(double y, double x0, double x1) const {
    int dark = 0, all = 0;
    for (double x = x0; x <= x1; x += 0.02, ++all) {
      bool any = false;
      for (double d : {-0.02, 0.0, 0.02}) any = any || Dark(At(x, y + d));
      dark += any ? 1 : 0;
    }
    return static_cast<double>(dark) / all;
  }

  std::unique_ptr<testsupport::TestDisplay> canvas;
};

// The frame's outline and fill by affiliation: probes inside the shape take the fill, probes in the
// corners of its bounding box that the shape leaves out stay white.
struct FrameCase {
  const wchar_t* symbolId;
  COLORREF fill;
  std::vector<std::pair<double, double>> inside;
  std::vector<std::pair<double, double>> outside;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << platform::NarrowUtf8(c.symbolId); }

class FrameByAffiliationTest : public FEGraphicDrawingTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameByAffiliationTest, DrawsTheShapeFilledInTheGroupsColour) {
  const FrameCase& c = GetParam();
  IFEGraphicPtr graphic = Make(c.symbolId, kX, kY);
  DrawAndDump(graphic, "fegraphic-frame-" + platform::NarrowUtf8(c.symbolId));
  for (auto [x, y] : c.inside) EXPECT_TRUE(NearColour(At(x, y), c.fill)) << x << ", " << y << ": " << std::hex << At(x, y);
  for (auto [x, y] : c.outside) EXPECT_EQ(kWhite, At(x, y)) << x << ", " << y;
}

// Infantry: a cross from corner to corner, so points straight above, below and beside the centre are clear.
INSTANTIATE_TEST_SUITE_P(
    Affiliations, FrameByAffiliationTest,
    ::testing::Values(
        // friend: the rectangle 1.5 by 1
        FrameCase{L"SFGPUCI--------", kFriendFill, {{0, 0.4}, {0, -0.4}, {0.6, 0}, {-0.6, 0}, {0.7, 0.36}},
                  {{0.8, 0}, {0, 0.55}}},
        // hostile: the diamond with corners 0.72 from the centre
        FrameCase{L"SHGPUCI--------", kHostileFill, {{0, 0.6}, {0, -0.6}, {0.6, 0}, {-0.6, 0}},
                  {{0.5, 0.5}, {-0.5, -0.5}, {0, 0.78}}},
        // neutral: the square 1.2
        FrameCase{L"SNGPUCI--------", kNeutralFill, {{0, 0.45}, {0.45, 0}, {0.55, 0.55}, {-0.55, -0.55}},
                  {{0.65, 0}, {0, -0.65}}},
        // unknown: the quatrefoil in a box of 1.4
        FrameCase{L"SUGPUCI--------", kUnknownFill, {{0, 0.6}, {0.6, 0}, {0, -0.6}}, {{0.62, 0.62}, {-0.62, -0.62}}},
        // exercise friend and joker take their groups' colours
        FrameCase{L"SDGPUCI--------", kFriendFill, {{0, 0.4}}, {}},
        FrameCase{L"SJGPUCI--------", kHostileFill, {{0, 0.4}}, {}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) {
      std::string name = platform::NarrowUtf8(info.param.symbolId);
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// A present frame has a solid outline, an anticipated one a dashed outline over the same fill.
TEST_F(FEGraphicDrawingTest, AnticipatedFramesAreDashed) {
  struct Case {
    const wchar_t* symbolId;
    COLORREF fill;
    double minShare;
    double maxShare;
  };
  const Case cases[] = {{L"SFGPUCI--------", kFriendFill, 0.97, 1.0},
                        {L"SFGAUCI--------", kFriendFill, 0.3, 0.75},
                        {L"SHGAUCI--------", kHostileFill, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::NarrowUtf8(c.symbolId));
    canvas->Clear(kWhite);
    IFEGraphicPtr graphic = Make(c.symbolId, kX, kY);
    DrawAndDump(graphic, "fegraphic-status-" + platform::NarrowUtf8(c.symbolId));
    EXPECT_TRUE(NearColour(At(0, 0.4), c.fill));
    if (c.fill != kFriendFill) continue;
    const double share = DarkShareAlong(0.5, -0.6, 0.6);  // the top side of the rectangle
    EXPECT_GE(share, c.minShare);
    EXPECT_LE(share, c.maxShare);
  }
}

// Air, space and sub-surface frames are drawn open: the side toward the ground (air, space) or toward the
// surface (sub-surface) gets no outline, every other side does.
TEST_F(FEGraphicDrawingTest, OpenFramesLeaveOneSideUndrawn) {
  struct Case {
    const wchar_t* symbolId;
    double side;    // height of the side probed
    double inward;  // +1 when the frame lies above it
    COLORREF fill;
    bool open;
  };
  const Case cases[] = {
      {L"SFAPMF---------", -0.45, 1, kFriendFill, true},   {L"SHAPMF---------", -0.72, 1, kHostileFill, true},
      {L"SUAPMF---------", -0.5, 1, kUnknownFill, true},   {L"SFPPS----------", -0.45, 1, kFriendFill, true},
      {L"SFUPS----------", 0.5, -1, kFriendFill, true},    {L"SHUPS----------", 0.72, -1, kHostileFill, true},
      {L"SNUPS----------", 0.6, -1, kNeutralFill, true},   {L"SFGPUCI--------", -0.5, 1, kFriendFill, false},
      {L"SFSPC----------", -0.7, 1, kFriendFill, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::NarrowUtf8(c.symbolId));
    canvas->Clear(kWhite);
    DrawAndDump(Make(c.symbolId, kX, kY), "fegraphic-open-" + platform::NarrowUtf8(c.symbolId));
    const double share = DarkShareAlong(c.side, -0.15, 0.15);
    if (c.open) {
      EXPECT_EQ(0.0, share);
    } else {
      EXPECT_EQ(1.0, share);
    }
    EXPECT_TRUE(NearColour(At(0, c.side + 0.05 * c.inward), c.fill)) << std::hex << At(0, c.side + 0.05 * c.inward);
  }
}

// The icon is drawn inside the frame by the drawing codes of its parts: lines black, filled parts black.
TEST_F(FEGraphicDrawingTest, IconsAreDrawnInsideTheFrame) {
  struct Probe {
    double x, y;
    bool dark;
  };
  struct Case {
    const wchar_t* symbolId;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      // infantry: the cross from corner to corner
      {L"SFGPUCI--------", {{0, 0, true}, {0.375, 0.25, true}, {-0.375, -0.25, true}, {0, 0.35, false}}},
      // armour: a track outline 1 by 0.55 about the centre
      {L"SFGPUCA--------", {{0, 0, false}, {0, 0.26, true}, {0, -0.26, true}, {0.49, 0, true}, {0.62, 0, false}, {0, 0.38, false}}},
      // field artillery: a filled dot of radius 0.11
      {L"SFGPUCF--------", {{0, 0, true}, {0.08, 0, true}, {0.2, 0, false}, {0.375, 0.25, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::NarrowUtf8(c.symbolId));
    canvas->Clear(kWhite);
    DrawAndDump(Make(c.symbolId, kX, kY), "fegraphic-icon-" + platform::NarrowUtf8(c.symbolId));
    for (const Probe& p : c.probes) {
      const COLORREF colour = At(p.x, p.y);
      if (p.dark) {
        EXPECT_TRUE(Dark(colour)) << p.x << ", " << p.y << ": " << std::hex << colour;
      } else {
        EXPECT_TRUE(NearColour(colour, kFriendFill)) << p.x << ", " << p.y << ": " << std::hex << colour;
      }
    }
  }
}

// Echelon amplifiers stand above the frame's top, mobility indicators below its bottom; a symbol without
// them leaves those bands white.
TEST_F(FEGraphicDrawingTest, EchelonAboveAndMobilityBelowTheFrame) {
  struct Case {
    const wchar_t* symbolId;
    double top;  // of the frame
    double bottom;
    bool above;
    bool below;
  };
  // Friend unit frames span -0.5 to 0.5, equipment circles -0.7 to 0.7, hostile equipment diamonds 0.72.
  const Case cases[] = {{L"SFGPUCI--------", 0.5, -0.5, false, false},
                        {L"SFGPUCI----D---", 0.5, -0.5, true, false},     // platoon: three dots
                        {L"SFGPUCI----H---", 0.5, -0.5, true, false},     // brigade: a cross
                        {L"SFGPEVAT--MO---", 0.7, -0.7, false, true},     // wheeled equipment
                        {L"SHGPEVAT--MQ---", 0.72, -0.72, false, true}};  // tracked hostile equipment
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::NarrowUtf8(c.symbolId));
    canvas->Clear(kWhite);
    DrawAndDump(Make(c.symbolId, kX, kY), "fegraphic-amplifier-" + platform::NarrowUtf8(c.symbolId));
    const LONG above = InkIn(-0.5, c.top + 0.05, 0.5, c.top + 0.6);
    const LONG below = InkIn(-0.5, c.bottom - 0.6, 0.5, c.bottom - 0.05);
    EXPECT_EQ(c.above, above > 20) << above;
    EXPECT_EQ(c.below, below > 20) << below;
  }
}

// The text modifiers of a bound element: the name left of the frame, right-justified; the strength right of
// it, left-justified; the quantity centred above. Drawn with fonts and as vector text.
TEST_F(FEGraphicDrawingTest, LabelsStandAtTheirPlaces) {
  for (bool fonts : {true, false}) {
    SCOPED_TRACE(fonts ? "fonts" : "vector text");
    canvas->Clear(kWhite);
    IFEGraphicPtr graphic = Make(L"SFGPUCI--------", kX, kY);
    graphic->putref_ForceElement(Element(L"SFGPUCI--------", kX, kY,
                                         {{L"Name", CComVariant(L"ALPHA")},
                                          {L"Strength", CComVariant(L"RD")},
                                          {L"Quantity", CComVariant(L"12")}}));
    if (!fonts) graphic->putref_Style(VectorTextStyle());
    DrawAndDump(graphic, fonts ? "fegraphic-labels-fonts" : "fegraphic-labels-vector");
    // Name at (-0.85, -0.45), right-justified, 0.25 high; Strength at (0.85, 0.3); Quantity at (0, 0.95).
    EXPECT_GT(InkIn(-1.6, -0.45, -0.86, -0.2), 20);
    EXPECT_EQ(0, InkIn(-0.84, -0.45, -0.79, -0.2));  // nothing right of the name's anchor up to the frame
    EXPECT_GT(InkIn(0.86, 0.3, 1.3, 0.55), 10);
    EXPECT_EQ(0, InkIn(0.79, 0.3, 0.83, 0.55));
    EXPECT_GT(InkIn(-0.3, 0.95, 0.3, 1.2), 10);
    EXPECT_EQ(0, InkIn(-1.6, 0.6, -0.8, 0.9));  // no label without an attribute
    ILabeledGraphicPtr(graphic)->put_ShowText(VARIANT_FALSE);
    canvas->Clear(kWhite);
    DrawAndDump(graphic, "fegraphic-labels-hidden");
    EXPECT_EQ(0, InkIn(-1.6, -0.45, -0.86, -0.2));
  }
}

// On a screen, a label drawn through the text symbol (its style's GDI switch off, as for a halo) is as large as
// drawn through the device context, whose font is 6 pixels higher than the label's size in points: it was
// drawn at that size alone, two thirds as large for a symbol of 19 points.
TEST_F(FEGraphicDrawingTest, LabelsThroughTheTextSymbolAreAsLargeAsThroughTheDeviceContext) {
  std::vector<double> widths, heights;
  for (bool gdi : {true, false}) {
    canvas->Clear(kWhite);
    IFEGraphicPtr graphic = Make(L"SFGPUCI--------", kX, kY, 0.5);
    graphic->putref_ForceElement(Element(L"SFGPUCI--------", kX, kY, {{L"Name", CComVariant(L"ALPHA")}}));
    IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
    ICachedGraphicStylePtr(style)->put_UseGDI(gdi ? VARIANT_TRUE : VARIANT_FALSE);
    graphic->putref_Style(style);
    DrawAndDump(graphic, gdi ? "fegraphic-label-gdi" : "fegraphic-label-symbol");
    // The name stands left of the frame (half of 1.5 symbol sizes wide).
    double left = kX, right = kX - 1, top = kY - 1, bottom = kY;
    for (double y = kY - 0.5; y <= kY + 0.5; y += 0.02)
      for (double x = kX - 1.5; x <= kX - 0.4; x += 0.02)
        if (Dark(canvas->PixelAtMap(x, y))) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::max(top, y);
          bottom = std::min(bottom, y);
        }
    widths.push_back(right - left);
    heights.push_back(top - bottom);
  }
  ASSERT_GT(widths[0], 0.4);
  EXPECT_NEAR(widths[0], widths[1], widths[0] * 0.1);
  EXPECT_NEAR(heights[0], heights[1], heights[0] * 0.15);
}

// The direction arrow: a ground unit's staff runs 1.5 sizes down from the location and the arrow 0.75 from
// its end; other symbols start the 1.25 long arrow at the location.
TEST_F(FEGraphicDrawingTest, DirectionArrowLeavesTheSymbol) {
  struct Probe {
    double x, y;
  };
  struct Case {
    const wchar_t* symbolId;
    double direction;
    std::vector<Probe> ink;
    std::vector<Probe> clear;
  };
  const Case cases[] = {
      {L"SFGPUCI--------", 90, {{0, -1.0}, {0, -1.4}, {0.4, -1.5}, {0.7, -1.5}}, {{-0.4, -1.5}, {0.4, -1.0}}},
      {L"SFGPUCI--------", 270, {{0, -1.0}, {-0.4, -1.5}}, {{0.4, -1.5}}},
      {L"SFAPMF---------", 0, {{0, 0.85}, {0, 1.15}}, {{0, -1.0}, {0.4, -1.5}}},
      {L"SFAPMF---------", 180, {{0, -0.8}, {0, -1.15}}, {{0, 1.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << platform::NarrowUtf8(c.symbolId) << " " << c.direction);
    canvas->Clear(kWhite);
    IFEGraphicPtr graphic = Make(c.symbolId, kX, kY);
    IDirectionAwarePtr direction(graphic);
    direction->put_ShowDirection(VARIANT_TRUE);
    direction->put_Direction(c.direction);
    DrawAndDump(graphic, "fegraphic-direction-" + std::to_string(static_cast<int>(c.direction)));
    for (const Probe& p : c.ink) EXPECT_TRUE(Dark(At(p.x, p.y)) || InkIn(p.x - 0.02, p.y - 0.02, p.x + 0.02, p.y + 0.02) > 0) << p.x << ", " << p.y;
    for (const Probe& p : c.clear) EXPECT_EQ(0, InkIn(p.x - 0.03, p.y - 0.03, p.x + 0.03, p.y + 0.03)) << p.x << ", " << p.y;
  }
  canvas->Clear(kWhite);
  IFEGraphicPtr hidden = Make(L"SFGPUCI--------", kX, kY);
  IDirectionAwarePtr(hidden)->put_Direction(90);
  DrawAndDump(hidden, "fegraphic-direction-hidden");
  EXPECT_EQ(0, InkIn(-0.1, -1.6, 0.8, -0.6));
}

// Graphics of one identifier and size share their component parts: what one graphic does alone (its labels,
// its direction arrow, a move) leaves another's drawing as it was, and the moved one draws as a graphic made
// at its new place does.
TEST_F(FEGraphicDrawingTest, WhatOneGraphicDoesAloneLeavesTheOthersOfItsIdentifierAsTheyWere) {
  const wchar_t* id = L"SFGPUCI---A----";  // frame, icon, echelon and mobility
  auto image = [&](std::initializer_list<IUnknown*> graphics) {
    canvas->Clear(kWhite);
    canvas->Start();
    for (IUnknown* graphic : graphics) EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Draw(canvas->Display(), nullptr));
    canvas->Finish();
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < kPixels; ++y)
      for (LONG x = 0; x < kPixels; ++x) pixels.push_back(canvas->Pixel(x, y));
    return pixels;
  };
  auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) count += NearColour(a[i], b[i], 40) ? 0 : 1;
    return count;
  };
  IFEGraphicPtr other = Make(id, 4.5, 4.5);
  const std::vector<COLORREF> alone = image({other.GetInterfacePtr()});
  ASSERT_GT(differing(alone, std::vector<COLORREF>(alone.size(), kWhite)), 200u);

  IFEGraphicPtr labelled = Make(id, 1.5, 1.5);
  labelled->putref_ForceElement(Element(id, 1.5, 1.5, {{L"Name", CComVariant(L"ALPHA")}}));
  IFEGraphicPtr moved = Make(id, 1.5, 4.5);
  IDirectionAwarePtr(moved)->put_ShowDirection(VARIANT_TRUE);
  IDirectionAwarePtr(moved)->put_Direction(45);
  image({labelled.GetInterfacePtr(), moved.GetInterfacePtr()});
  EXPECT_EQ(0u, differing(alone, image({other.GetInterfacePtr()}))) << "after the others' labels and arrow";

  ITransform2DPtr(moved)->Move(3, -3);
  const std::vector<COLORREF> movedImage = image({moved.GetInterfacePtr()});
  EXPECT_EQ(0u, differing(alone, image({other.GetInterfacePtr()}))) << "after another moved";
  IFEGraphicPtr madeThere = Make(id, 4.5, 1.5);
  IDirectionAwarePtr(madeThere)->put_ShowDirection(VARIANT_TRUE);
  IDirectionAwarePtr(madeThere)->put_Direction(45);
  EXPECT_EQ(0u, differing(movedImage, image({madeThere.GetInterfacePtr()})));
  canvas->Dump("fegraphic-shared-parts");
}

// An open frame's fill comes from the style's frame fill: graphics of one style share what they derive from
// it, and a change of that fill reaches each of them at its next build.
TEST_F(FEGraphicDrawingTest, AChangedFrameFillOfTheStyleReachesEachGraphicAtItsNextBuild) {
  const COLORREF kRed = RGB(220, 30, 30);
  IFEGraphicPtr first = Make(L"SFAPMF---------", kX, kY), second = Make(L"SFAPMF---------", kX, kY);
  // A style of their own: the graphics' default style is the whole program's.
  IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
  first->putref_Style(style);
  second->putref_Style(style);
  canvas->Clear(kWhite);
  DrawAndDump(first, "fegraphic-frame-fill-before");
  EXPECT_TRUE(NearColour(At(0, -0.4), kFriendFill)) << std::hex << At(0, -0.4);
  IFillSymbolPtr fill;
  style->get_FriendlyPresentFrameFill(&fill);
  IRgbColorPtr red(Create<IRgbColor>(CLSID_RgbColor));
  red->put_RGB(static_cast<LONG>(kRed));
  fill->put_Color(IColorPtr(red));
  for (IFEGraphic* graphic : {first.GetInterfacePtr(), second.GetInterfacePtr()}) {
    ICachedGraphicPtr(graphic)->put_IsDirty(VARIANT_TRUE);
    canvas->Clear(kWhite);
    DrawAndDump(graphic, "fegraphic-frame-fill-after");
    EXPECT_TRUE(NearColour(At(0, -0.4), kRed)) << std::hex << At(0, -0.4);
  }
}

// The frame fill of a style may be changed in place through what its getters hand out (its colour, its
// outline and the outline's colour): each change is seen at the graphic's next build, for a fill of simple
// symbols and for one with an outline of another kind alike.
TEST_F(FEGraphicDrawingTest, AFrameFillChangedInPlaceIsSeenAtTheNextBuild) {
  const COLORREF kRed = RGB(220, 30, 30);
  auto redden = [&](IColor* colour) { IRgbColorPtr(colour)->put_RGB(static_cast<LONG>(kRed)); };
  auto outlineOf = [](IFillSymbol* fill) {
    ILineSymbolPtr outline;
    fill->get_Outline(&outline);
    return outline;
  };
  auto colourOf = [](auto* symbol) {
    IColorPtr colour;
    symbol->get_Color(&colour);
    return colour;
  };
  auto cartographic = [&](IFillSymbol* fill) {
    ILineSymbolPtr line(Create<ILineSymbol>(CLSID_CartographicLineSymbol));
    line->put_Width(1);
    fill->put_Outline(line);
  };
  // Dark or reddish pixels across the top of the dome, at the centre column.
  auto edge = [&](bool red) {
    int count = 0;
    for (double y = 0.5; y <= 1.1; y += 0.01) {
      const COLORREF c = At(0, y);
      const bool reddish = GetRValue(c) > 150 && GetGValue(c) < 140 && GetBValue(c) < 140;
      const bool dark = GetRValue(c) + GetGValue(c) + GetBValue(c) < 450;
      count += (red ? reddish : dark) ? 1 : 0;
    }
    return count;
  };
  // Dark pixels about the whole dome.
  auto outlineInk = [&] {
    int count = 0;
    for (double y = -0.6; y <= 1.2; y += 0.01)
      for (double x = -1.0; x <= 1.0; x += 0.01) {
        const COLORREF c = At(x, y);
        count += GetRValue(c) + GetGValue(c) + GetBValue(c) < 450 ? 1 : 0;
      }
    return count;
  };
  int thin = 0;       // the outline's dark pixels before the change, at the centre column
  int wholeInk = 0;  // and about the dome
  struct Case {
    const char* name;
    std::function<void(IFillSymbol*)> prepare;  // before the first draw
    std::function<void(IFillSymbol*)> change;   // in place, after it
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"the fill's colour", nullptr, [&](IFillSymbol* fill) { redden(colourOf(fill)); },
       [&] { EXPECT_TRUE(NearColour(At(-0.4, -0.3), kRed)) << std::hex << At(-0.4, -0.3); }},
      {"the outline's colour", nullptr, [&](IFillSymbol* fill) { redden(colourOf(outlineOf(fill).GetInterfacePtr())); },
       [&] { EXPECT_GT(edge(true), 0); }},
      {"the outline's width", nullptr, [&](IFillSymbol* fill) { outlineOf(fill)->put_Width(10); },
       [&] { EXPECT_GT(edge(false), thin + 6); }},
      {"the fill's style", nullptr, [&](IFillSymbol* fill) { ISimpleFillSymbolPtr(fill)->put_Style(vexoSFSHollow); },
       [&] { EXPECT_EQ(kWhite, At(-0.4, -0.3)); }},
      {"another kind of outline's colour", cartographic,
       [&](IFillSymbol* fill) { redden(colourOf(outlineOf(fill).GetInterfacePtr())); },
       [&] { EXPECT_GT(edge(true), 0); }},
      {"another kind of outline's width", cartographic, [&](IFillSymbol* fill) { outlineOf(fill)->put_Width(10); },
       [&] { EXPECT_GT(edge(false), thin + 6); }},
      {"another kind of outline's dashes", cartographic,
       [&](IFillSymbol* fill) {
         ITemplatePtr dashes(Create<ITemplate>(CLSID_Template));
         dashes->put_Interval(2);
         dashes->AddPatternElement(1, 3);
         ILinePropertiesPtr(outlineOf(fill))->putref_Template(dashes);
       },
       [&] { EXPECT_LT(outlineInk(), wholeInk * 9 / 10); }},
      {"the dashes of a dashed outline", [&](IFillSymbol* fill) {
         cartographic(fill);
         ITemplatePtr dashes(Create<ITemplate>(CLSID_Template));
         dashes->put_Interval(2);
         dashes->AddPatternElement(3, 1);
         ILinePropertiesPtr(outlineOf(fill))->putref_Template(dashes);
       },
       [&](IFillSymbol* fill) {
         ITemplatePtr dashes;
         ILinePropertiesPtr(outlineOf(fill))->get_Template(&dashes);
         dashes->ClearPatternElements();
         dashes->AddPatternElement(1, 3);
       },
       [&] { EXPECT_LT(outlineInk(), wholeInk * 9 / 10); }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    IFEGraphicPtr graphic = Make(L"SFAPMF---------", kX, kY);  // an open frame: its fill and outline apart
    IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
    IFillSymbolPtr fill;
    style->get_FriendlyPresentFrameFill(&fill);
    if (c.prepare) c.prepare(fill);
    graphic->putref_Style(style);
    canvas->Clear(kWhite);
    DrawAndDump(graphic, "fegraphic-frame-fill-in-place-before-" + std::to_string(i));
    EXPECT_TRUE(NearColour(At(-0.4, -0.3), kFriendFill)) << std::hex << At(-0.4, -0.3);
    thin = edge(false);
    EXPECT_GT(thin, 0);
    wholeInk = outlineInk();
    EXPECT_EQ(0, edge(true));
    c.change(fill);
    ICachedGraphicPtr(graphic)->put_IsDirty(VARIANT_TRUE);
    canvas->Clear(kWhite);
    DrawAndDump(graphic, "fegraphic-frame-fill-in-place-after-" + std::to_string(i));
    c.check();
  }
}

// A headquarters frame stands on a staff whose foot is the location.
TEST_F(FEGraphicDrawingTest, HeadquartersStandOnTheirStaff) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI---A----", kX, kY - 1);
  DrawAndDump(graphic, "fegraphic-headquarters");
  // From the location one size below (3, 3) the staff runs up to the frame's lower-left corner at (3, 3).
  for (double y : {-0.9, -0.5, -0.1}) EXPECT_GT(InkIn(-0.03, y, 0.03, y), 0) << y;
  EXPECT_TRUE(NearColour(At(0.75, 0.85), kFriendFill));  // the frame over the location
  EXPECT_EQ(0, InkIn(0.1, -1.0, 1.4, -0.1));           // nothing below the frame beside the staff
  EXPECT_EQ(0, InkIn(-0.8, -1.0, -0.1, 1.0));          // nothing left of the staff
}

// The pixel rectangle of everything drawn, in map units relative to the symbol's location.
struct Drawn {
  double left, bottom, right, top;
};

class FEGraphicGroupDrawTest : public FEGraphicDrawingTest {
 protected:
  Drawn Extent() const {
    RECT rect{};
    canvas->CountNot(kWhite, &rect);
    const double unit = kPixels / kExtent;
    return {rect.left / unit - kX, kExtent - (rect.bottom + 1) / unit - kY, (rect.right + 1) / unit - kX,
            kExtent - rect.top / unit - kY};
  }
};

// Below the top of a stack only the frame is drawn, an eighth of the size further along the quadrant's
// diagonal per position; the top graphic and a leader's member are drawn in full.
TEST_F(FEGraphicGroupDrawTest, StackMembersBelowTheTopDrawTheirFrameOffset) {
  struct Case {
    LONG position;
    quolQuadrantEnum quadrant;
    double dx, dy;
  };
  const Case cases[] = {{0, quolQuadrantLR, 0.125, -0.125},
                        {2, quolQuadrantLR, 0.375, -0.375},
                        {1, quolQuadrantUL, -0.25, 0.25},
                        {0, quolQuadrantUR, 0.125, 0.125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " " << c.quadrant);
    canvas->Clear(kWhite);
    IFEGraphicPtr graphic = Make(L"SFGPUCI----D---", 10, 10);  // placed far off; drawn at the anchor
    IStackablePtr(graphic)->put_IsStacked(VARIANT_TRUE);
    IGraphicCalloutPtr(graphic)->putref_AnchorPoint(Point(kX, kY));
    canvas->Start();
    EXPECT_EQ(S_OK, IStackablePtr(graphic)->Draw(canvas->Display(), nullptr, c.position, c.quadrant));
    canvas->Finish();
    const Drawn drawn = Extent();
    EXPECT_NEAR(c.dx - 0.75, drawn.left, 0.04);
    EXPECT_NEAR(c.dx + 0.75, drawn.right, 0.04);
    EXPECT_NEAR(c.dy - 0.5, drawn.bottom, 0.04);
    EXPECT_NEAR(c.dy + 0.5, drawn.top, 0.04);                 // no echelon dots above
    EXPECT_TRUE(NearColour(At(c.dx, c.dy), kFriendFill));     // no icon
  }

  canvas->Clear(kWhite);
  IFEGraphicPtr top = Make(L"SFGPUCI----D---", 10, 10);
  IStackablePtr(top)->put_IsStacked(VARIANT_TRUE);
  IGraphicCalloutPtr(top)->putref_AnchorPoint(Point(kX, kY));
  canvas->Start();
  EXPECT_EQ(S_OK, IStackablePtr(top)->Draw(canvas->Display(), nullptr, -1, quolQuadrantLR));
  canvas->Finish();
  EXPECT_TRUE(Dark(At(0, 0)));  // the icon, at the anchor
  EXPECT_GT(Extent().top, 0.55);  // and the echelon

  IFEGraphicPtr unanchored = Make(L"SFGPUCI--------", kX, kY);
  EXPECT_EQ(E_POINTER, IStackablePtr(unanchored)->Draw(canvas->Display(), nullptr, 0, quolQuadrantLR));
}

TEST_F(FEGraphicGroupDrawTest, LeaderMembersDrawWhatTheFullDrawDraws) {
  IFEGraphicPtr graphic = Make(L"SHGPUCA----E---", kX, kY);
  DrawAndDump(graphic, "fegraphic-leader-full");
  const LONG inked = canvas->CountNot(kWhite);
  const Drawn full = Extent();
  canvas->Clear(kWhite);
  canvas->Start();
  EXPECT_EQ(S_OK, ILeaderablePtr(graphic)->Draw(canvas->Display(), nullptr, quolQuadrantUL));
  canvas->Finish();
  EXPECT_EQ(inked, canvas->CountNot(kWhite));
  EXPECT_DOUBLE_EQ(full.top, Extent().top);
  EXPECT_DOUBLE_EQ(full.left, Extent().left);
}

// The callout runs from the anchor to the location in the style's dashed callout line.
TEST_F(FEGraphicGroupDrawTest, CalloutLineRunsFromTheAnchorToTheLocation) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", kX, kY);
  IGraphicCalloutPtr callout(graphic);
  callout->putref_AnchorPoint(Point(kX - 2, kY - 2));
  callout->put_ShouldDrawLine(VARIANT_TRUE);
  DrawAndDump(graphic, "fegraphic-callout");
  LONG onLine = 0;
  for (double t = 0.6; t <= 2.0; t += 0.05) onLine += Dark(At(-t, -t)) ? 1 : 0;
  EXPECT_GT(onLine, 6);   // dashes
  EXPECT_LT(onLine, 25);  // and gaps
  EXPECT_EQ(0, InkIn(-2.0, -0.4, -1.0, 0.4));

  canvas->Clear(kWhite);
  callout->put_ShouldDrawLine(VARIANT_FALSE);
  DrawAndDump(graphic, "fegraphic-callout-off");
  EXPECT_EQ(0, InkIn(-2.0, -2.0, -0.8, -0.8));
}

// The highlight outlines the frame area alone, hollow, in the colour given.
TEST_F(FEGraphicGroupDrawTest, HighlightOutlinesTheFrameArea) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI----D---", kX, kY);
  Refresh(graphic, canvas->Display());
  IRgbColorPtr red(Create<IRgbColor>(CLSID_RgbColor));
  red->put_RGB(RGB(255, 0, 0));
  canvas->Start();
  EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Highlight(canvas->Display(), red, nullptr));
  canvas->Finish();
  canvas->Dump("fegraphic-highlight");
  EXPECT_EQ(kWhite, At(0, 0));  // no icon, no fill
  LONG redOnTop = 0;
  for (double x = -0.6; x <= 0.6; x += 0.05) redOnTop += NearColour(At(x, 0.5), RGB(255, 0, 0), 90) ? 1 : 0;
  EXPECT_GT(redOnTop, 20);
  EXPECT_NEAR(0.5, Extent().top, 0.04);  // no echelon
}

TEST_F(FEGraphicGroupDrawTest, InvisibleGraphicsDrawNothing) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", kX, kY);
  ICachedGraphic2Ptr(graphic)->put_IsVisible(VARIANT_FALSE);
  DrawAndDump(graphic, "fegraphic-invisible");
  EXPECT_EQ(0, canvas->CountNot(kWhite));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));  // not even built
}

// A spatial reference known only by its name.
class NamedReference : public CComObjectRootEx<CComSingleThreadModel>, public ISpatialReference {
 public:
  DECLARE_NOT_AGGREGATABLE(NamedReference)
  BEGIN_COM_MAP(NamedReference)
    COM_INTERFACE_ENTRY(ISpatialReference)
  END_COM_MAP()
  static ISpatialReferencePtr Make(const wchar_t* name) {
    CComObject<NamedReference>* reference = nullptr;
    CComObject<NamedReference>::CreateInstance(&reference);
    ISpatialReferencePtr result(static_cast<ISpatialReference*>(reference));
    reference->m_name = name;
    return result;
  }
  STDMETHOD(get_Name)(BSTR* name) override { return m_name.CopyTo(name); }
  STDMETHOD(get_FactoryCode)(LONG* code) override {
    *code = 0;
    return S_OK;
  }

 private:
  CComBSTR m_name;
};

// In the globe's cube projections a symbol beyond 45 degrees north or south is turned by its longitude's
// quadrant, rebuilt at every draw, and a size in degrees becomes metres.
TEST_F(FEGraphicDrawingTest, CubeProjectionsTurnSymbolsNearThePoles) {
  struct Case {
    const wchar_t* reference;
    double lon, lat, size;
    double angle;
    bool adjusted;
  };
  const Case cases[] = {{L"cube901", 45, 60, 2, 3.14159266, true},    {L"cube902", -120, -50, 2, 1.57079633, true},
                        {L"cube901", 120, 50, 2, -1.57079633, true},  {L"cube902", 45, -60, 2, -1.57079633, true},
                        {L"cube901", 0, 60, 2, 0, true},              {L"cube901", 45, 60, 100, 3.14159266, true},
                        {L"cube901", 45, 10, 2, 0, false},            {L"Cube901", 45, 60, 2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << platform::NarrowUtf8(c.reference) << " " << c.lon << " " << c.lat);
    IPointPtr point = Point(c.lon, c.lat);
    point->putref_SpatialReference(NamedReference::Make(c.reference));
    IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0, c.size);
    ICachedGraphicPtr cached(graphic);
    cached->putref_Geometry(IGeometryPtr(point));
    cached->put_IsDirty(VARIANT_FALSE);
    canvas->Start();
    EXPECT_EQ(S_OK, cached->Draw(canvas->Display(), nullptr));
    canvas->Finish();
    double angle = -1, size = 0;
    cached->get_Angle(&angle);
    cached->get_Size(&size);
    EXPECT_EQ(c.angle, angle);
    EXPECT_EQ(c.adjusted && c.size < 50 ? c.size * 111132.875 : c.size, size);
    // Marked clean before the draw: only an adjusted graphic is marked dirty again, and so rebuilt.
    IPolygonPtr area;
    graphic->get_FrameArea(&area);
    EXPECT_EQ(c.adjusted, static_cast<bool>(area));
  }
}

}  // namespace
}  // namespace graphictest
