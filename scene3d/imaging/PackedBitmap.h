// PackedBitmap: a bitmap's pixels kept deflated, for a picture held but seldom read (a texture's, once it lies
// in the atlas): 24 bits a pixel, rows top down. Unpack makes a new bitmap of the same size and pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace halvo {

class PackedBitmap {
 public:
  // Keeps the bitmap's pixels in place of what was kept; false (nothing kept) for an unreadable bitmap.
  bool Pack(HBITMAP bitmap);
  // A top-down DIB section of 24 bits a pixel holding the pixels, owned by the caller; 0 when nothing is kept.
  HBITMAP Unpack() const;
  bool Empty() const { return m_Bytes.empty(); }
  void Clear();

 private:
  std::vector<uint8_t> m_Bytes;
  int m_Width = 0, m_Height = 0;
};

}  // namespace halvo
