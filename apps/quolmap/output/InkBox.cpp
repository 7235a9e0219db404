/*
 * Finds the bounding rectangle of the pixels that differ from the background by copying the area's
 * rows out of the selected bitmap as 24-bit pixels and scanning each row inward from both ends.
 */
#include "apps/quolmap/output/InkBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TopDownDib.h"

namespace quolmap {

bool InkBox(HDC dc, const RECT& area, COLORREF background, RECT* box) {
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  BITMAP size{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(size), &size)) return false;
  const LONG width = size.bmWidth, height = size.bmHeight;
  // Only the area's rows are read: a contact sheet asks this of every cell of a large bitmap.
  const LONG top = std::max<LONG>(area.top, 0), bottom = std::min(area.bottom, height);
  *box = RECT{area.right, area.bottom, area.left, area.top};
  if (top >= bottom) return false;
  const size_t stride = platform::gdi::TopDown24BitRowBytes(width);
  std::vector<uint8_t> rows(stride * static_cast<size_t>(bottom - top));
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(width, height);
  const int lines = bottom - top;
  // A short read returns false just as a blank area does, with the box still inside out.
  if (GetDIBits(dc, bitmap, static_cast<UINT>(top), static_cast<UINT>(lines), rows.data(), &info, DIB_RGB_COLORS) !=
      lines)
    return false;
  // The copied rows store blue first, so the colour is split to match that byte order.
  const uint8_t blue = GetBValue(background), green = GetGValue(background), red = GetRValue(background);
  const LONG from = std::max<LONG>(area.left, 0), to = std::min(area.right, width);
  for (LONG y = top; y < bottom; ++y) {
    const uint8_t* row = rows.data() + static_cast<size_t>(y - top) * stride;
    auto blank = [&](LONG x) {
      const uint8_t* pixel = row + x * 3;
      return pixel[0] == blue && pixel[1] == green && pixel[2] == red;
    };
    // Only the row's first and last ink count.
    LONG first = from;
    while (first < to && blank(first)) ++first;
    if (first >= to) continue;
    LONG last = to - 1;
    while (last > first && blank(last)) --last;
    // The box starts inside out (left at the area's right edge, and so on), so the first row with
    // ink sets all four sides. Ink at x 5 to 9 gives left 5 and right 10.
    box->left = std::min(box->left, first);
    box->top = std::min(box->top, y);
    box->right = std::max(box->right, last + 1);
    box->bottom = std::max(box->bottom, y + 1);
  }
  return box->left < box->right;
}

}  // namespace quolmap
