#include "bridge3d/helpers/PlainBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/TopDownDib.h"

namespace quolddd {

namespace {

using platform::gdi::TopDown24BitInfo;
using platform::gdi::TopDown24BitRowBytes;

bool SizeOf(HBITMAP bitmap, LONG* width, LONG* height) {
  BITMAP header{};
  if (bitmap == 0 || !GetObjectW(bitmap, sizeof(header), &header) || header.bmWidth < 1 || header.bmHeight == 0)
    return false;
  *width = header.bmWidth;
  *height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  return true;
}

// How far from the key colour, in each channel, a pixel beside it is taken for the key.
constexpr int kNearKey = 40;
// Beside the key, a pixel of a picture drawn at its side that lies less than this share of the way from the key
// to the ink beside it is the smoothing of an edge against the key.
constexpr double kFringeShare = 0.45;

}  // namespace

HBITMAP PlainBitmapCopy(HBITMAP bitmap) {
  LONG width = 0, height = 0;
  if (!SizeOf(bitmap, &width, &height)) return 0;
  BITMAPINFO info = TopDown24BitInfo(width, height);
  HDC screen = GetDC(0);
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(0, screen);
  if (copy) platform::gdi::CopyBitmapPixels(bitmap, copy, width, height);
  return copy;
}

HBITMAP PlainBitmapInstead(HBITMAP bitmap) {
  HBITMAP copy = PlainBitmapCopy(bitmap);
  if (!copy) return bitmap;
  DeleteObject(bitmap);
  return copy;
}

HBITMAP UnfringedPictureInstead(HBITMAP picture, COLORREF key) {
  LONG width = 0, height = 0;
  if (!SizeOf(picture, &width, &height)) return picture;
  BITMAPINFO info = TopDown24BitInfo(width, height);
  HDC screen = GetDC(0);
  void* bits = nullptr;
  HBITMAP plain = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const int lines =
      plain && bits ? GetDIBits(screen, picture, 0, static_cast<UINT>(height), bits, &info, DIB_RGB_COLORS) : 0;
  ReleaseDC(0, screen);
  if (lines != height) {
    if (plain) DeleteObject(plain);
    return picture;
  }
  const uint8_t keyBytes[3] = {GetBValue(key), GetGValue(key), GetRValue(key)};
  auto* pixels = static_cast<uint8_t*>(bits);
  const size_t row = TopDown24BitRowBytes(width);
  auto at = [&](LONG x, LONG y) { return pixels + row * y + 3 * x; };
  // How far each pixel as drawn lies from the key, in its channel farthest from it (-1: the key), in a frame
  // of key one pixel wide, so that every pixel has eight neighbours.
  const LONG across = width + 2;
  std::vector<int16_t> far(static_cast<size_t>(across) * (height + 2), -1);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      const uint8_t* pixel = at(x, y);
      int most = 0;
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(pixel[c]) - int(keyBytes[c])));
      far[static_cast<size_t>(y + 1) * across + x + 1] = static_cast<int16_t>(most == 0 ? -1 : most);
    }
  const ptrdiff_t neighbours[8] = {-across - 1, -across, -across + 1, -1, 1, across - 1, across, across + 1};
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      const int16_t* here = far.data() + static_cast<size_t>(y + 1) * across + x + 1;
      if (*here < 0) continue;
      bool besideKey = false;
      int ink = 0;  // the neighbour farthest from the key
      for (ptrdiff_t step : neighbours) {
        besideKey = besideKey || here[step] < 0;
        ink = std::max(ink, int(here[step]));
      }
      if (besideKey && (*here <= kNearKey || *here < kFringeShare * ink)) std::copy_n(keyBytes, 3, at(x, y));
    }
  DeleteObject(picture);
  return plain;
}

}  // namespace quolddd
