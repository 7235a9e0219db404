// Where a drawing's ink lies in a device context's bitmap: the pixels that are not the background.
#pragma once

#include "platform/WinTypes.h"

namespace quolmap {

// The smallest rectangle of the area of the device context's bitmap holding pixels other than the background
// (right and bottom exclusive); false when there are none.
bool InkBox(HDC dc, const RECT& area, COLORREF background, RECT* box);

}  // namespace quolmap
