#include "bridge3d/helpers/PlainBitmap.h"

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

}  // namespace

HBITMAP PlainBitmapCopy(HBITMAP bitmap) {
  LONG width = 0, height = 0;
  if (!SizeOf(bitmap, &width, &height)) return 0;
  BITMAPINFO info = TopDown24BitInfo(width, height);
  HDC screen = GetDC(0);
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
  if (copy && from && to) {
    HGDIOBJ oldFrom = SelectObject(from, bitmap), oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  if (from) DeleteDC(from);
  if (to) DeleteDC(to);
  ReleaseDC(0, screen);
  return copy;
}

HBITMAP PlainBitmapInstead(HBITMAP bitmap) {
  HBITMAP copy = PlainBitmapCopy(bitmap);
  if (!copy) return bitmap;
  DeleteObject(bitmap);
  return copy;
}

HBITMAP HalvedPictureInstead(HBITMAP picture, COLORREF key) {
  LONG width = 0, height = 0;
  if (!SizeOf(picture, &width, &height) || width < 2 || height < 2) return picture;
  BITMAPINFO info = TopDown24BitInfo(width, height);
  std::vector<uint8_t> from(TopDown24BitRowBytes(width) * height);
  HDC screen = GetDC(0);
  const int lines = GetDIBits(screen, picture, 0, static_cast<UINT>(height), from.data(), &info, DIB_RGB_COLORS);
  const LONG halfWidth = width / 2, halfHeight = height / 2;
  BITMAPINFO halfInfo = TopDown24BitInfo(halfWidth, halfHeight);
  void* bits = nullptr;
  HBITMAP half = lines == height ? CreateDIBSection(screen, &halfInfo, DIB_RGB_COLORS, &bits, nullptr, 0) : 0;
  ReleaseDC(0, screen);
  if (!half || !bits) {
    if (half) DeleteObject(half);
    return picture;
  }
  const uint8_t keyBytes[3] = {GetBValue(key), GetGValue(key), GetRValue(key)};
  auto isKey = [&](const uint8_t* pixel) {
    return pixel[0] == keyBytes[0] && pixel[1] == keyBytes[1] && pixel[2] == keyBytes[2];
  };
  // Beside the key, a pixel of nearly its colour is the smoothing of an edge against it, not ink.
  auto nearKey = [&](const uint8_t* pixel) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(pixel[c]) - int(keyBytes[c])) > kNearKey) return false;
    return true;
  };
  auto* to = static_cast<uint8_t*>(bits);
  for (LONG y = 0; y < halfHeight; ++y)
    for (LONG x = 0; x < halfWidth; ++x) {
      const uint8_t* block[4];
      bool edge = false;
      for (int i = 0; i < 4; ++i) {
        block[i] = from.data() + TopDown24BitRowBytes(width) * (2 * y + i / 2) + 3 * (2 * x + i % 2);
        edge = edge || isKey(block[i]);
      }
      int sum[3] = {0, 0, 0}, drawn = 0;
      for (const uint8_t* pixel : block) {
        if (isKey(pixel) || (edge && nearKey(pixel))) continue;
        for (int c = 0; c < 3; ++c) sum[c] += pixel[c];
        ++drawn;
      }
      uint8_t* out = to + TopDown24BitRowBytes(halfWidth) * y + 3 * x;
      for (int c = 0; c < 3; ++c)
        out[c] = drawn >= 2 ? static_cast<uint8_t>((sum[c] + drawn / 2) / drawn) : keyBytes[c];
      // A mean that falls on the key would turn clear.
      if (drawn >= 2 && isKey(out)) out[0] = static_cast<uint8_t>(keyBytes[0] == 0 ? 1 : keyBytes[0] - 1);
    }
  DeleteObject(picture);
  return half;
}

}  // namespace quolddd
