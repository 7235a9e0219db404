/*
 * Creates a 24-bit top-down bitmap and hands out its pixel pointer.
 */
#include "host/globe/DibSection.h"

#include "platform/gdi/TopDownDib.h"

namespace hostglobe {

HBITMAP MakeDibSection(LONG width, LONG height, uint8_t** bits) {
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(width, height);
  void* pixels = nullptr;
  // The bitmap owns the pixels, so the pointer lasts only until it is deleted.
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = bitmap ? static_cast<uint8_t*>(pixels) : nullptr;
  return bitmap;
}

}  // namespace hostglobe
