// ImageHelper: makes a bitmap's size one the texture code accepts, reads its pixels as blue-green-red bytes
// and makes a GL texture of it with an optional transparent colour (the GL context must be current).
#pragma once

#include <cstdint>

#include <GL/gl.h>

#include "platform/gdi/Gdi.h"
#include "scene3d/textures/TextureAtlas.h"

namespace halvo {

class ImageHelper {
 public:
  // When the larger side is not a power of two, replaces the handle with a new square bitmap of the largest
  // power of two not above it (the caller owns both bitmaps). An unreadable or empty bitmap is left as it is.
  static void ValidateBitmapSize(HBITMAP& bitmap);
  // Rows from top to bottom, width x 3 bytes each (blue, green, red), or null for an unreadable bitmap. When
  // deallocate comes back true the caller frees the bytes with delete[].
  static uint8_t* GetBitmapBGRBits(HBITMAP bitmap, bool& deallocate, int& height, int& width);
  // A texture of the bitmap, left bound; 0 for a null bitmap (no GL call then). With transparency, pixels of
  // the key colour and the whole top row of the bitmap get alpha 0.
  static GLuint CreateTexture(HBITMAP bitmap, bool useTransparency, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue);
  // The same pixels in a cell of the shared atlas, for a square bitmap whose side the atlas takes (any side up
  // to its largest, kept as it is); false (no cell) otherwise.
  static bool CreateAtlasCell(HBITMAP bitmap, bool useTransparency, uint8_t keyRed, uint8_t keyGreen,
                              uint8_t keyBlue, TextureAtlas::Cell* cell);
};

}  // namespace halvo
