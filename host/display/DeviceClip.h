// Cairo holds device coordinates in fixed point that wraps round about 8.4 million pixels from the origin: a
// vertex beyond it turns its segments round, and a mark or picture placed farther than kFarPixels from the
// clip is not drawn. Its antialiasing rasteriser loses the slope of an edge whose width times height passes
// about 1.8e10 square pixels (an edge rising 10° over 330,000 pixels is drawn level, one at 45° over 192,000
// pixels too). Paths with a vertex farther than kCutPixels from the clip of the context they are drawn on are
// cut to the clip grown by a margin before Cairo sees them, so that an edge it is given spans the clip and
// twice kCutPixels at most (under half that area for a clip of 16,384 pixels square); nearer ones are drawn
// as they are.
#pragma once

#include <vector>

#include "host/display/DrawContext.h"

namespace hostdisplay {

inline constexpr double kFarPixels = 1 << 21;
inline constexpr double kCutPixels = 1 << 15;

// The box {left, top, right, bottom} of the context's clip grown by `margin` pixels, kept within the range
// Cairo draws exactly.
struct DeviceBox {
  double left, top, right, bottom;
  bool Holds(DevicePoint p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
};
DeviceBox ClipBoxOf(_cairo* cr, double margin);

// Lines: the parts with a far vertex replaced by their open pieces within the clip grown by `margin` (each
// with the length of the part before it, for its dashes); false, and `cut` left as it is, when none has one.
bool CutLines(_cairo* cr, const std::vector<DevicePart>& parts, double margin, std::vector<DevicePart>* cut);
// Areas: the rings with a far vertex replaced by what of them lies within the clip grown by `margin`, which
// an even-odd fill paints alike there.
void CutRings(_cairo* cr, std::vector<DevicePart>* rings, double margin);

}  // namespace hostdisplay
