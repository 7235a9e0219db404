// FrameExtent: where the frame of a force-element graphic, or of a stack's current graphic, was last built,
// in map units: what grouping and the laying of stacks measure symbols covering each other by.
#pragma once

#include <map>
#include <string>
#include <utility>

struct IUnknown;

namespace quolmap {

// The frame's extent (x0, y0, x1, y1) of a force-element graphic or a stack's current graphic; false for
// anything else, or one without a frame.
bool FrameExtent(IUnknown* item, double extent[4]);

// The same read from the frame's middle and its half width and height, which follow from the identifier and
// the size: each measured once (a shared frame is copied to be measured).
class FrameExtents {
 public:
  bool Of(IUnknown* item, double extent[4]);

 private:
  std::map<std::pair<std::wstring, double>, std::pair<double, double>> m_halves;
};

}  // namespace quolmap
