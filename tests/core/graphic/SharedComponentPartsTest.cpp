// Kinds of symbol that have a component in common (an icon, a frame, an echelon) share its parts: whatever
// order their graphics draw in, each draws them at its own place.
#include <memory>
#include <string>
#include <vector>

#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

constexpr LONG kCanvasPixels = 300;
constexpr double kCanvasExtent = 6;

struct Placed {
  const wchar_t* symbolId;
  double x, y;
};

class SharedComponentPartsTest : public GraphicTest {
 protected:
  // The graphics drawn in the order given, without the display's pictures: every part is drawn where it
  // stands.
  std::unique_ptr<testsupport::TestDisplay> DrawInOrder(const std::vector<Placed>& graphics, const std::string& name) {
    auto canvas = std::make_unique<testsupport::TestDisplay>(kCanvasPixels, kCanvasPixels, 0, 0, kCanvasExtent, kCanvasExtent);
    CountingDisplay display(canvas->Display(), false);
    std::vector<IFEGraphicPtr> made;
    for (const Placed& placed : graphics) made.push_back(Make(placed.symbolId, placed.x, placed.y, 0.8));
    canvas->Start();
    for (const IFEGraphicPtr& graphic : made) EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Draw(&display, nullptr));
    canvas->Finish();
    canvas->Dump("shared-component-parts-" + name);
    return canvas;
  }
};

// The first kind, then another kind with its icon and echelon elsewhere, then the first kind again where it
// was: the parts come back to the first place.
// Kinds of one frame (other icons, echelons, affiliations of one frame shape) draw the frame's one shape, each
// at its own place: the same graphics in the order given and interleaved.
TEST_F(SharedComponentPartsTest, KindsSharingComponentsDrawEachAtItsOwnPlaceInAnyOrder) {
  const struct {
    const char* name;
    std::vector<Placed> grouped, interleaved;
  } kCases[] = {
      {"echelon-and-icon",
       {{L"SFGPUCI----E---", 1.5, 1.5}, {L"SFGPUCI----E---", 1.5, 1.5}, {L"SFGPUCI----D---", 4.5, 4.0},
        {L"SFGPUCI---AE---", 4.5, 1.5}},
       {{L"SFGPUCI----E---", 1.5, 1.5}, {L"SFGPUCI----D---", 4.5, 4.0}, {L"SFGPUCI----E---", 1.5, 1.5},
        {L"SFGPUCI---AE---", 4.5, 1.5}}},
      {"one-frame",
       {{L"SFGPUCA----E---", 1.5, 1.5}, {L"SFGPUCF----E---", 1.5, 4.0}, {L"SHGPUCI----D---", 4.5, 4.0},
        {L"SHGPUCA----D---", 4.5, 1.5}, {L"SFGPUCI----E---", 3.0, 2.8}},
       {{L"SFGPUCI----E---", 3.0, 2.8}, {L"SHGPUCA----D---", 4.5, 1.5}, {L"SFGPUCF----E---", 1.5, 4.0},
        {L"SFGPUCA----E---", 1.5, 1.5}, {L"SHGPUCI----D---", 4.5, 4.0}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto grouped = DrawInOrder(c.grouped, std::string(c.name) + "-grouped");
    const auto interleaved = DrawInOrder(c.interleaved, std::string(c.name) + "-interleaved");
    EXPECT_GT(grouped->CountNot(kWhite), 600);
    LONG differing = 0;
    for (LONG y = 0; y < kCanvasPixels; ++y)
      for (LONG x = 0; x < kCanvasPixels; ++x)
        if (grouped->Pixel(x, y) != interleaved->Pixel(x, y)) ++differing;
    EXPECT_EQ(0, differing);
  }
}

}  // namespace
}  // namespace graphictest
