// FrameExtent: where the frame of a force-element graphic, or of a stack's current graphic, was last built,
// in map units: what grouping and the laying of stacks measure symbols covering each other by.
#pragma once

struct IUnknown;

namespace quolmap {

// The frame's extent (x0, y0, x1, y1) of a force-element graphic or a stack's current graphic; false for
// anything else, or one without a frame.
bool FrameExtent(IUnknown* item, double extent[4]);

}  // namespace quolmap
