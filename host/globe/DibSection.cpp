#include "host/globe/DibSection.h"

#include "platform/gdi/Gdi.h"

namespace hostglobe {

HBITMAP MakeDibSection(LONG width, LONG height, uint8_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = bitmap ? static_cast<uint8_t*>(pixels) : nullptr;
  return bitmap;
}

}  // namespace hostglobe
