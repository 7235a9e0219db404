// The layout most bitmaps here are made and read in: a top-down 24-bit device-independent bitmap (BGR
// bytes, rows padded to 4 bytes), as CreateDIBSection makes it and GetDIBits reads it.
#pragma once

#include <cstddef>

#include "platform/gdi/Gdi.h"

namespace platform::gdi {

// The bitmap information of a top-down 24-bit bitmap of `width` by `height` pixels.
inline BITMAPINFO TopDown24BitInfo(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The bytes of one of its rows.
inline size_t TopDown24BitRowBytes(LONG width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

// Copies the top-left `width` by `height` pixels of bitmap `from` into bitmap `to` (neither selected elsewhere).
inline void CopyBitmapPixels(HBITMAP from, HBITMAP to, int width, int height) {
  const HDC screen = GetDC(0);
  const HDC source = CreateCompatibleDC(screen), target = CreateCompatibleDC(screen);
  if (source && target) {
    const HGDIOBJ oldSource = SelectObject(source, from), oldTarget = SelectObject(target, to);
    BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
  }
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
  ReleaseDC(0, screen);
}

}  // namespace platform::gdi
