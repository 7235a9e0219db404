// BMP files and packed device-independent bitmaps (header, colour table, rows) read into bitmaps and
// written from them.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/GdiObjects.h"

namespace platform::gdi {

// Uncompressed 1, 4, 8, 24 and 32-bit images become a 24-bit top-down bitmap; null when the bytes are not
// such an image or are cut short.
std::shared_ptr<Bitmap> ReadPackedDib(const uint8_t* data, size_t size, bool dibSection);
std::shared_ptr<Bitmap> ReadBmpFile(const uint8_t* data, size_t size, bool dibSection);

// A 24-bit bottom-up BMP file of the bitmap's pixels.
std::vector<uint8_t> EncodeBmpFile(const Bitmap& bitmap);

}  // namespace platform::gdi
