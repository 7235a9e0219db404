/*
 * Turns BMP bytes into bitmaps and bitmaps back into BMP bytes. Both readers check their headers
 * and work out where the colour table and the rows begin, then leave the decoding to ReadRows,
 * which checks each range against the buffer before reading it. Decoded images are always stored
 * as 24-bit top-down, whatever the input was. The encoder builds the two headers and appends the
 * rows from the bottom up.
 */
#include "platform/gdi/BmpFile.h"

#include <cstring>

namespace platform::gdi {
namespace {

template <class T>
bool ReadStruct(const uint8_t* data, size_t size, size_t offset, T* out) {
  // Testing the offset first keeps the subtraction from wrapping. The bytes are then copied
  // because the data may not be aligned for T.
  if (offset > size || size - offset < sizeof(T)) return false;
  std::memcpy(out, data + offset, sizeof(T));
  return true;
}

template <class T>
void Append(std::vector<uint8_t>& bytes, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof(T));
}

std::shared_ptr<Bitmap> ReadRows(const uint8_t* data, size_t size, const BITMAPINFOHEADER& header,
                                 size_t paletteOffset, size_t bitsOffset, bool dibSection) {
  const WORD depth = header.biBitCount;
  if (header.biCompression != BI_RGB || header.biPlanes != 1) return nullptr;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return nullptr;
  const LONG width = header.biWidth;
  const bool bottomUp = header.biHeight > 0;
  const LONG height = bottomUp ? header.biHeight : -header.biHeight;
  // The edge limits also keep the stride and size arithmetic below within range.
  if (width <= 0 || height <= 0 || width > kMaxBitmapEdge || height > kMaxBitmapEdge) return nullptr;

  std::vector<RGBQUAD> palette;
  if (depth <= 8) {
    // A zero biClrUsed means a full table, 16 colours for a depth of 4.
    size_t colours = header.biClrUsed ? header.biClrUsed : (1u << depth);
    if (colours > 256) return nullptr;
    palette.resize(colours);
    // Dividing the space that is left, instead of multiplying the count, cannot overflow.
    if (paletteOffset > size || (size - paletteOffset) / sizeof(RGBQUAD) < colours) return nullptr;
    std::memcpy(palette.data(), data + paletteOffset, colours * sizeof(RGBQUAD));
  }
  const size_t stride = (static_cast<size_t>(width) * depth + 31) / 32 * 4;
  if (bitsOffset > size || (size - bitsOffset) / stride < static_cast<size_t>(height)) return nullptr;

  std::shared_ptr<Bitmap> bitmap = NewColourBitmap(width, height, 24, dibSection, false);
  if (!bitmap) return nullptr;
  for (LONG y = 0; y < height; ++y) {
    // The output is top-down, so for a bottom-up image y 0 is read from the last stored row.
    const uint8_t* row = data + bitsOffset + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
    for (LONG x = 0; x < width; ++x) {
      COLORREF colour;
      if (depth >= 24) {
        const uint8_t* p = row + static_cast<size_t>(x) * (depth / 8);
        colour = RGB(p[2], p[1], p[0]);
      } else {
        size_t bit = static_cast<size_t>(x) * depth;
        // The leftmost pixel is in the high bits. At depth 4, x = 1 gives bit 4 and shift 0, the
        // low half of byte 0; x = 0 gives shift 4, the high half.
        unsigned index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        // A short colour table is allowed, but a pixel that points past its end rejects the whole
        // image.
        if (index >= palette.size()) return nullptr;
        colour = RGB(palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue);
      }
      bitmap->SetPixel(x, y, colour);
    }
  }
  return bitmap;
}

}  // namespace

std::shared_ptr<Bitmap> ReadPackedDib(const uint8_t* data, size_t size, bool dibSection) {
  BITMAPINFOHEADER header;
  if (!data || !ReadStruct(data, size, 0, &header) || header.biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  size_t paletteOffset = header.biSize;
  // A packed image has no offset field, so the rows are taken to follow the table directly. For a
  // 40-byte header at 8 bits with biClrUsed 0 they start at 40 + 256 * 4 = 1064. ReadRows checks
  // the depth afterwards.
  size_t colours = header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount)) : 0;
  return ReadRows(data, size, header, paletteOffset, paletteOffset + colours * sizeof(RGBQUAD), dibSection);
}

std::shared_ptr<Bitmap> ReadBmpFile(const uint8_t* data, size_t size, bool dibSection) {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER header;
  if (!data || !ReadStruct(data, size, 0, &file) || file.bfType != 0x4D42) return nullptr;
  if (!ReadStruct(data, size, sizeof(file), &header) || header.biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  // Here the file header says where the rows begin, so a gap after the colour table does no harm.
  return ReadRows(data, size, header, sizeof(file) + header.biSize, file.bfOffBits, dibSection);
}

std::vector<uint8_t> EncodeBmpFile(const Bitmap& bitmap) {
  // Rounds a row up to 4 bytes: 5 pixels take 15 bytes and are stored in 16.
  const size_t stride = (static_cast<size_t>(bitmap.Width()) * 3 + 3) / 4 * 4;
  const size_t imageSize = stride * static_cast<size_t>(bitmap.Height());
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = static_cast<DWORD>(file.bfOffBits + imageSize);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = bitmap.Width();
  header.biHeight = bitmap.Height();
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(imageSize);
  header.biXPelsPerMeter = header.biYPelsPerMeter = 3780;  // 96 dots per inch
  std::vector<uint8_t> bytes;
  bytes.reserve(file.bfSize);
  Append(bytes, file);
  Append(bytes, header);
  for (LONG y = bitmap.Height() - 1; y >= 0; --y) {
    size_t start = bytes.size();
    for (LONG x = 0; x < bitmap.Width(); ++x) {
      COLORREF c = bitmap.Pixel(x, y);
      bytes.push_back(GetBValue(c));
      bytes.push_back(GetGValue(c));
      bytes.push_back(GetRValue(c));
    }
    // Fills the row with zeros up to the stride, so that the next one starts where readers expect
    // it.
    bytes.resize(start + stride, 0);
  }
  return bytes;
}

}  // namespace platform::gdi
