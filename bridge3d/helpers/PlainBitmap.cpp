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
// A pixel covered by the ink for at least this share is the ink's; less, the key's.
constexpr double kInkedShare = 0.5;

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
  // How far each pixel as drawn lies from the key, in its channel farthest from it (-1: the key), in a frame
  // of key one pixel wide, so that every pixel has eight neighbours.
  const size_t across = static_cast<size_t>(width) + 2, down = static_cast<size_t>(height) + 2;
  std::vector<int16_t> far(across * down, -1);
  uint8_t fromKey[3][256];  // each channel's distance from the key's
  for (int c = 0; c < 3; ++c)
    for (int value = 0; value < 256; ++value) fromKey[c][value] = static_cast<uint8_t>(std::abs(value - keyBytes[c]));
  for (LONG y = 0; y < height; ++y) {
    const uint8_t* pixel = pixels + row * y;
    int16_t* out = far.data() + (y + 1) * across + 1;
    for (LONG x = 0; x < width; ++x, pixel += 3) {
      const int most = std::max(std::max(fromKey[0][pixel[0]], fromKey[1][pixel[1]]), fromKey[2][pixel[2]]);
      out[x] = static_cast<int16_t>(most == 0 ? -1 : most);
    }
  }
  // The least and the most of each pixel's 3 x 3 block, a row's three first and then three rows': a pixel that
  // is not the key lies beside it when the least is the key, and the most is its farthest neighbour's or its
  // own (which it never lies below a share of).
  std::vector<int16_t> rowLeast(across * down, -1), rowMost(across * down, -1);
  for (size_t y = 0; y < down; ++y) {
    const int16_t* in = far.data() + y * across;
    int16_t* least = rowLeast.data() + y * across;
    int16_t* most = rowMost.data() + y * across;
    for (size_t x = 1; x + 1 < across; ++x) {
      least[x] = std::min(std::min(in[x - 1], in[x]), in[x + 1]);
      most[x] = std::max(std::max(in[x - 1], in[x]), in[x + 1]);
    }
  }
  for (LONG y = 0; y < height; ++y) {
    const size_t middle = (y + 1) * across;
    const int16_t* here = far.data() + middle;
    const int16_t *leastAbove = rowLeast.data() + middle - across, *least = rowLeast.data() + middle,
                  *leastBelow = rowLeast.data() + middle + across;
    const int16_t *mostAbove = rowMost.data() + middle - across, *most = rowMost.data() + middle,
                  *mostBelow = rowMost.data() + middle + across;
    uint8_t* line = pixels + row * y;
    for (LONG x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(x) + 1;
      const int h = here[at];
      if (h < 0 || std::min(std::min(leastAbove[at], least[at]), leastBelow[at]) >= 0) continue;
      const int ink = std::max(std::max(mostAbove[at], most[at]), mostBelow[at]);
      if (h <= kNearKey || h < kFringeShare * ink) std::copy_n(keyBytes, 3, line + 3 * x);
    }
  }
  DeleteObject(picture);
  return plain;
}

HBITMAP InkedPictureInstead(HBITMAP onKey, HBITMAP onBlack, COLORREF key) {
  LONG width = 0, height = 0, blackWidth = 0, blackHeight = 0;
  if (!SizeOf(onKey, &width, &height) || !SizeOf(onBlack, &blackWidth, &blackHeight) || blackWidth != width ||
      blackHeight != height) {
    if (onBlack) DeleteObject(onBlack);
    return onKey;
  }
  BITMAPINFO info = TopDown24BitInfo(width, height);
  const size_t row = TopDown24BitRowBytes(width);
  std::vector<uint8_t> black(row * static_cast<size_t>(height));
  HDC screen = GetDC(0);
  void* bits = nullptr;
  HBITMAP inked = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const bool read =
      inked && bits && GetDIBits(screen, onKey, 0, static_cast<UINT>(height), bits, &info, DIB_RGB_COLORS) == height &&
      GetDIBits(screen, onBlack, 0, static_cast<UINT>(height), black.data(), &info, DIB_RGB_COLORS) == height;
  ReleaseDC(0, screen);
  DeleteObject(onBlack);
  if (!read) {
    if (inked) DeleteObject(inked);
    return onKey;
  }
  const uint8_t keyBytes[3] = {GetBValue(key), GetGValue(key), GetRValue(key)};
  auto* pixels = static_cast<uint8_t*>(bits);
  for (LONG y = 0; y < height; ++y) {
    uint8_t* pixel = pixels + row * y;
    const uint8_t* dark = black.data() + row * y;
    for (LONG x = 0; x < width; ++x, pixel += 3, dark += 3) {
      // Drawn over the key k and over black, a pixel that the ink c covers a share a of is a c + (1 - a) k and
      // a c: a is one less their difference over k, and c the one over black over a.
      double covered = 1;
      for (int c = 0; c < 3; ++c)
        if (keyBytes[c] > 0) covered = std::min(covered, 1 - (pixel[c] - dark[c]) / static_cast<double>(keyBytes[c]));
      if (covered < kInkedShare) {
        std::copy_n(keyBytes, 3, pixel);
        continue;
      }
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(std::clamp(dark[c] / covered + 0.5, 0.0, 255.0));
      // Ink of the key's own colour stays ink.
      if (std::equal(pixel, pixel + 3, keyBytes)) pixel[0] = static_cast<uint8_t>(keyBytes[0] > 0 ? keyBytes[0] - 1 : 1);
    }
  }
  DeleteObject(onKey);
  return inked;
}

}  // namespace quolddd
