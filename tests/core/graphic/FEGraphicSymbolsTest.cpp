// The symbols a force-element graphic takes from its style: its own frameless copy of the style for mines,
// decoys, divers and own-ship tracks, the fill options, and the unknown group without a frame component.
#include <memory>

#include "platform/Kernel.h"
#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

class FEGraphicSymbolsTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    canvas = std::make_unique<testsupport::TestDisplay>(300, 300, 0, 0, 6, 6);
  }
  COLORREF DrawnAt(IUnknown* graphic, double dx, double dy, const std::string& name) {
    canvas->Clear(kWhite);
    canvas->Start();
    EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Draw(canvas->Display(), nullptr));
    canvas->Finish();
    canvas->Dump(name);
    return canvas->PixelAtMap(3 + dx, 3 + dy);
  }
  static quolStyleFrameEnum FrameOption(IFEGraphic* graphic) {
    IFEGraphicStylePtr style;
    graphic->get_Style(&style);
    quolStyleFrameEnum option = quolStyleFrameOn;
    style->get_FrameOption(&option);
    return option;
  }
  static IFEGraphicStylePtr StyleOf(IFEGraphic* graphic) {
    IFEGraphicStylePtr style;
    graphic->get_Style(&style);
    return style;
  }
  std::unique_ptr<testsupport::TestDisplay> canvas;
};

// Identifiers drawn without a frame get a copy of the style with the frame off; the caller's style keeps its
// frame. An underwater decoy gets the copy under both standards and the frame off under APP-6A only.
TEST_F(FEGraphicSymbolsTest, FramelessIdentifiersWorkOnTheirOwnCopyOfTheStyle) {
  IFEGraphicFactoryPtr factory = NewFactory();
  IFEGraphicStylePtr shared = StyleOf(Make(L"SFGPUCI--------", 3, 3, 1, factory));
  struct Case {
    const wchar_t* symbolId;
    quolSymbologyStandardEnum standard;
    bool copied;
    quolStyleFrameEnum frame;
  };
  const Case cases[] = {{L"SHUPWM---------", quolSymbologyStandard2525B, true, quolStyleFrameOff},
                        {L"SFSPO----------", quolSymbologyStandard2525B, true, quolStyleFrameOff},
                        {L"SHUPND---------", quolSymbologyStandard2525B, true, quolStyleFrameOff},
                        {L"SHUPWD---------", quolSymbologyStandard2525B, true, quolStyleFrameOn},
                        {L"SHUPWD---------", quolSymbologyStandardAPP6A, true, quolStyleFrameOff},
                        {L"SHUPS----------", quolSymbologyStandard2525B, false, quolStyleFrameOn},
                        {L"SHGPO----------", quolSymbologyStandard2525B, false, quolStyleFrameOn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << platform::NarrowUtf8(c.symbolId) << " standard " << c.standard);
    IFEGraphicPtr graphic = Make(c.symbolId, 3, 3, 1, factory);
    graphic->put_SymbologyStandard(c.standard);
    EXPECT_EQ(S_OK, graphic->putref_Style(shared));
    EXPECT_EQ(c.copied, StyleOf(graphic).GetInterfacePtr() != shared.GetInterfacePtr());
    EXPECT_EQ(c.frame, FrameOption(graphic));
  }
  quolStyleFrameEnum option = quolStyleFrameOff;
  shared->get_FrameOption(&option);
  EXPECT_EQ(quolStyleFrameOn, option);
  quolStyleFillEnum fill = quolStyleFillTransparent;
  shared->get_FillOption(&fill);
  EXPECT_EQ(quolStyleFillSolid, fill);
}

// Without a frame, a mine's body takes the affiliation colour; inside a frame the same code is white.
TEST_F(FEGraphicSymbolsTest, BodiesTakeTheAffiliationColourWithoutAFrame) {
  IFEGraphicPtr mine = Make(L"SHUPWM---------", 3, 3);
  EXPECT_TRUE(testsupport::NearColour(DrawnAt(mine, 0, 0, "fegraphic-mine"), kHostileFill));
  EXPECT_EQ(kWhite, canvas->PixelAtMap(3, 3.6));  // no frame above it
  EXPECT_EQ(kWhite, canvas->PixelAtMap(3, 2.4));

  IFEGraphicStylePtr framed = StyleOf(mine);
  framed->put_FrameOption(quolStyleFrameOn);
  EXPECT_EQ(kWhite, DrawnAt(mine, 0, 0, "fegraphic-mine-framed"));
}

// Frameless graphics of one style draw with one copy of it until one of them hands its style out: that one
// gets a copy of its own, which changes it alone; a style changed since gives the graphics bound afterwards a
// copy of it as it is now, and leaves those bound before it as they were.
TEST_F(FEGraphicSymbolsTest, FramelessGraphicsOfOneStyleDrawAsTheirOwnCopiesWould) {
  IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
  auto mine = [&] {
    IFEGraphicPtr graphic = Make(L"SHUPWM---------", 3, 3);
    graphic->putref_Style(style);
    return graphic;
  };
  IFEGraphicPtr first = mine(), second = mine();
  IFEGraphicStylePtr handedOut = StyleOf(first);
  handedOut->put_FrameOption(quolStyleFrameOn);
  EXPECT_EQ(kWhite, DrawnAt(first, 0, 0, "fegraphic-mine-own-copy"));
  EXPECT_TRUE(testsupport::NearColour(DrawnAt(second, 0, 0, "fegraphic-mine-other-copy"), kHostileFill));
  EXPECT_NE(handedOut.GetInterfacePtr(), StyleOf(second).GetInterfacePtr());

  IFillSymbolPtr frameFill;
  style->get_HostilePresentFrameFill(&frameFill);
  IRgbColorPtr green(Create<IRgbColor>(CLSID_RgbColor));
  green->put_RGB(RGB(0, 160, 0));
  frameFill->put_Color(IColorPtr(green));
  IFEGraphicPtr third = mine();
  EXPECT_TRUE(testsupport::NearColour(DrawnAt(third, 0, 0, "fegraphic-mine-changed-style"), RGB(0, 160, 0)));
  EXPECT_TRUE(testsupport::NearColour(DrawnAt(second, 0, 0, "fegraphic-mine-bound-before"), kHostileFill));
}

// Solid fills every frame; semi-transparent fills closed frames and leaves open ones hollow; transparent
// leaves every frame hollow, outlined in the affiliation colour.
TEST_F(FEGraphicSymbolsTest, FillOptionsFillOrHollowTheFrames) {
  struct Case {
    const wchar_t* symbolId;
    quolStyleFillEnum fill;
    double probeY;
    COLORREF inside;
  };
  const Case cases[] = {{L"SFGPUCI--------", quolStyleFillSolid, 0.4, kFriendFill},
                        {L"SFGPUCI--------", quolStyleFillSemiTransparent, 0.4, kFriendFill},
                        {L"SFGPUCI--------", quolStyleFillTransparent, 0.4, kWhite},
                        {L"SFAPMF---------", quolStyleFillSolid, -0.35, kFriendFill},
                        {L"SFAPMF---------", quolStyleFillSemiTransparent, -0.35, kWhite},
                        {L"SFAPMF---------", quolStyleFillTransparent, -0.35, kWhite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << platform::NarrowUtf8(c.symbolId) << " fill " << c.fill);
    IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
    style->put_FillOption(c.fill);
    IFEGraphicPtr graphic = Make(c.symbolId, 3, 3);
    graphic->putref_Style(style);
    const COLORREF inside = DrawnAt(graphic, 0, c.probeY, "fegraphic-fill-option");
    EXPECT_TRUE(testsupport::NearColour(inside, c.inside)) << std::hex << inside;
  }
}

// A graphic without a frame component takes the unknown group's symbols for the frame it still has.
TEST_F(FEGraphicSymbolsTest, WithoutAFrameComponentTheUnknownGroupIsUsed) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  IFeatureGraphicPtr(graphic)->putref_Feature(ShapedFeature::Make(Point(3, 3), 1, {}));  // no re-attach from the identifier
  EXPECT_TRUE(testsupport::NearColour(DrawnAt(graphic, 0, 0.4, "fegraphic-frame-component"), kFriendFill));
  graphic->putref_FrameGraphicComponent(nullptr);
  ICachedGraphicPtr(graphic)->put_IsDirty(VARIANT_TRUE);
  EXPECT_TRUE(testsupport::NearColour(DrawnAt(graphic, 0, 0.4, "fegraphic-no-frame-component"), kUnknownFill));

  EXPECT_EQ(S_OK, graphic->putref_Style(nullptr));
  EXPECT_FALSE(StyleOf(graphic));
}

}  // namespace
}  // namespace graphictest
