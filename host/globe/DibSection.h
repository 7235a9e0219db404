// The 24-bit top-down DIB sections the globe reads its frames into and draws its drape on.
#pragma once

#include <cstdint>

#include "platform/HResult.h"

namespace hostglobe {

// Bytes per row of a 24-bit DIB of the width (rows padded to 4 bytes).
inline int DibStride(LONG width) { return (static_cast<int>(width) * 3 + 3) & ~3; }

// A new DIB section of the size, its rows top first; 0 when it cannot be made.
HBITMAP MakeDibSection(LONG width, LONG height, uint8_t** bits);

}  // namespace hostglobe
