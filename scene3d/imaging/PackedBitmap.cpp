#include "scene3d/imaging/PackedBitmap.h"

#include <cstring>

#include <zlib.h>

#include "platform/gdi/TopDownDib.h"
#include "scene3d/imaging/ImageHelper.h"

namespace halvo {

bool PackedBitmap::Pack(HBITMAP bitmap) {
  Clear();
  bool deallocate = false;
  int height = 0, width = 0;
  uint8_t* bgr = ImageHelper::GetBitmapBGRBits(bitmap, deallocate, height, width);
  if (!bgr) return false;
  const uLong size = static_cast<uLong>(width) * 3 * static_cast<uLong>(height);
  uLongf packed = compressBound(size);
  m_Bytes.resize(packed);
  const bool done = compress2(m_Bytes.data(), &packed, bgr, size, Z_BEST_SPEED) == Z_OK;
  if (deallocate) delete[] bgr;
  if (!done) {
    Clear();
    return false;
  }
  m_Bytes.resize(packed);
  m_Bytes.shrink_to_fit();
  m_Width = width;
  m_Height = height;
  return true;
}

HBITMAP PackedBitmap::Unpack() const {
  if (Empty()) return 0;
  const size_t row = static_cast<size_t>(m_Width) * 3;
  std::vector<uint8_t> rows(row * m_Height);
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, m_Bytes.data(), static_cast<uLong>(m_Bytes.size())) != Z_OK ||
      size != rows.size())
    return 0;
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(m_Width, m_Height);
  void* bits = nullptr;
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(0, screen);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return 0;
  }
  const size_t padded = platform::gdi::TopDown24BitRowBytes(m_Width);
  for (int y = 0; y < m_Height; ++y)
    std::memcpy(static_cast<uint8_t*>(bits) + padded * y, rows.data() + row * y, row);
  return bitmap;
}

void PackedBitmap::Clear() {
  m_Bytes.clear();
  m_Bytes.shrink_to_fit();
  m_Width = m_Height = 0;
}

}  // namespace halvo
