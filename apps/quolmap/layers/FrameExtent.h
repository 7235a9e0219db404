// FrameExtent: where the frame of a force-element graphic, or of a stack's current graphic, was last built,
// in map units, and where the texts beside a graphic's frame are drawn: what grouping and the laying of stacks
// measure symbols covering each other by.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct IDisplay;
struct IEnvelope;
struct IUnknown;

namespace quolmap {

// The frame's extent (x0, y0, x1, y1) of a force-element graphic or a stack's current graphic; false for
// anything else, or one without a frame.
bool FrameExtent(IUnknown* item, double extent[4]);

// The extents (x0, y0, x1, y1) of the texts a force-element graphic writes beside its frame as it draws them on
// the display, added to `extents`: each shown text's line, as high as the text, from its location to the side
// it runs towards, as far as the graphic's bounds as drawn reach there (its widest text on that side); none for
// anything else. `scratch` is an envelope to measure with.
void AddTextExtents(IDisplay* display, IUnknown* item, IEnvelope* scratch, std::vector<std::array<double, 4>>* extents);

// The same read from the frame's middle and its half width and height, which follow from the identifier and
// the size: each measured once (a shared frame is copied to be measured).
class FrameExtents {
 public:
  bool Of(IUnknown* item, double extent[4]);

 private:
  std::map<std::pair<std::wstring, double>, std::pair<double, double>> m_halves;
};

}  // namespace quolmap
