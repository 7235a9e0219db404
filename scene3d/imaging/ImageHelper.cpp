/*
 * Turns a GDI bitmap into 32-bit pixels for OpenGL, either as a texture of its own or as a cell of
 * the shared atlas. Both ways run through PixelsOf, which can first fit the size, then reads the
 * colours with GetBitmapBGRBits, flips the rows and derives alpha from the key colour. Only the
 * texture path fits the size; the atlas path checks the shape first and keeps the picture as it
 * is. Temporary bitmaps and buffers are released along the way, and the caller's bitmap is never
 * deleted.
 */
#include "scene3d/imaging/ImageHelper.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <GL/glext.h>

#include "scene3d/imaging/BitmapBot.h"
#include "scene3d/imaging/TextureInk.h"
#include "platform/gdi/TopDownDib.h"

namespace halvo {
namespace {

bool HeaderOf(HBITMAP bitmap, BITMAP& header) {
  // Callers can divide, scale and allocate by these sizes because an empty bitmap is refused here.
  // A negative height passes, so they take its magnitude themselves.
  return bitmap && GetObjectW(bitmap, sizeof(header), &header) && header.bmWidth > 0 && header.bmHeight != 0;
}

// A new bitmap like the screen holding a copy of the given one.
HBITMAP CopyOf(HBITMAP bitmap, int width, int height) {
  const HDC screen = GetDC(0);
  HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(0, screen);
  if (copy) platform::gdi::CopyBitmapPixels(bitmap, copy, width, height);
  return copy;
}

}  // namespace

void ImageHelper::ValidateBitmapSize(HBITMAP& bitmap) {
  BITMAP header = {};
  if (!HeaderOf(bitmap, header)) return;
  const LONG height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  // Only the larger side decides, so 64 x 50 is left as it is.
  const LONG larger = std::max(header.bmWidth, height);
  const double e = std::log(static_cast<double>(larger)) / std::log(2.0);
  if (e - std::floor(e) < 1e-9) return;
  // For 300 x 200 the logarithm is about 8.23, so the side becomes 2 to the 8th, 256, and the
  // picture is stretched to 256 x 256.
  const int side = static_cast<int>(std::pow(2.0, std::floor(e)));
  // The working object stretches a copy: the caller's bitmap stays valid and the caller's.
  BitmapBot working(L"", 0, true, L"Arial", 8, RGB(255, 255, 255));
  // SetByHandle takes ownership and the working object deletes what it holds, so it gets a copy.
  // If the copy could not be made, the null handle gives false here and the caller's handle stays
  // unchanged.
  if (!working.SetByHandle(CopyOf(bitmap, header.bmWidth, height), 0, false)) return;
  if (!working.Stretch(side, side)) return;
  // The stretched bitmap is deleted together with the working object, so the caller is given a
  // separate copy of it.
  if (const HBITMAP stretched = working.CopyBitmapByHandle()) bitmap = stretched;
}

uint8_t* ImageHelper::GetBitmapBGRBits(HBITMAP bitmap, bool& deallocate, int& height, int& width) {
  BITMAP header = {};
  // Returns before the output arguments are set, so on failure they keep the caller's values.
  if (!HeaderOf(bitmap, header)) return nullptr;
  deallocate = false;
  width = header.bmWidth;
  height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  DIBSECTION section = {};
  // GetObject fills a whole DIBSECTION only for a bitmap made as a section; for others it returns
  // a smaller size. A section's own memory can be returned without copying, but it is valid only
  // as long as the bitmap is.
  const bool isSection = GetObjectW(bitmap, sizeof(section), &section) == sizeof(section) && section.dsBm.bmBits;
  const size_t row = static_cast<size_t>(width) * 3;
  // A tight, top-down section of 24 bits is already in the form asked for.
  if (isSection && header.bmBitsPixel == 24 && section.dsBmih.biHeight < 0 && header.bmWidthBytes == LONG(row))
    return static_cast<uint8_t*>(section.dsBm.bmBits);
  // Anything else is read top-down at 24 bits and its rows packed.
  const size_t padded = platform::gdi::TopDown24BitRowBytes(width);
  std::vector<uint8_t> rows(padded * height);
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(width, height);
  const HDC screen = GetDC(0);
  const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), rows.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(0, screen);
  // Starts as zeros, so if the pixels cannot be read the caller gets a black picture and not null.
  auto* bytes = new uint8_t[row * height]();
  deallocate = true;
  if (lines > 0)
    for (int y = 0; y < height; ++y) std::memcpy(bytes + row * y, rows.data() + padded * y, row);
  return bytes;
}

namespace {

// The bitmap (fitted to a power of two when `fit`) as blue, green, red and alpha bytes, rows from the bottom
// up; empty for an unreadable bitmap.
struct TexturePixels {
  std::vector<uint8_t> bgra;
  int width = 0, height = 0;
};

TexturePixels PixelsOf(HBITMAP bitmap, bool useTransparency, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue,
                       bool fit) {
  TexturePixels pixels;
  HBITMAP sized = bitmap;
  if (fit) ImageHelper::ValidateBitmapSize(sized);
  bool deallocate = false;
  int height = 0, width = 0;
  uint8_t* bgr = ImageHelper::GetBitmapBGRBits(sized, deallocate, height, width);
  if (bgr) {
    pixels.width = width;
    pixels.height = height;
    pixels.bgra.resize(static_cast<size_t>(width) * height * 4);
    const COLORREF key = RGB(keyRed, keyGreen, keyBlue);
    for (int r = 0; r < height; ++r) {
      const uint8_t* from = bgr + static_cast<size_t>(r) * width * 3;
      // OpenGL takes the first row as the bottom one, so row 0 of the bitmap goes last: with 4
      // rows, row 0 is written to row 3.
      uint8_t* to = pixels.bgra.data() + static_cast<size_t>(height - r - 1) * width * 4;
      for (int c = 0; c < width; ++c, from += 3, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        // The bytes come as blue, green, red, so they are turned round to compare with the key.
        const bool clear = useTransparency && (RGB(from[2], from[1], from[0]) == key || r == 0);
        to[3] = clear ? 0 : 255;
      }
    }
    if (deallocate) delete[] bgr;
  }
  // The resized copy served only the reading.
  if (sized != bitmap) DeleteObject(sized);
  return pixels;
}

}  // namespace

GLuint ImageHelper::CreateTexture(HBITMAP bitmap, bool useTransparency, uint8_t keyRed, uint8_t keyGreen,
                                  uint8_t keyBlue) {
  if (!bitmap) return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // An unreadable bitmap gives no pixels; the name is then still returned and bound, but has no
  // image.
  const TexturePixels pixels = PixelsOf(bitmap, useTransparency, keyRed, keyGreen, keyBlue, true);
  if (!pixels.bgra.empty()) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter needs mipmaps, and only level 0 is supplied, so without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, pixels.width, pixels.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.bgra.data());
    TextureInk::Record(name, TextureInk::Of(pixels.bgra.data(), pixels.width, pixels.height));
  }
  return name;
}

bool ImageHelper::CreateAtlasCell(HBITMAP bitmap, bool useTransparency, uint8_t keyRed, uint8_t keyGreen,
                                  uint8_t keyBlue, TextureAtlas::Cell* cell) {
  *cell = TextureAtlas::Cell{};
  BITMAP header = {};
  if (!HeaderOf(bitmap, header)) return false;
  const LONG height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  // Shape and size are checked from the header, before the cost of reading any pixels.
  if (header.bmWidth != height || header.bmWidth > TextureAtlas::kLargestSide) return false;
  // A cell holds a picture of any side as it is.
  const TexturePixels pixels = PixelsOf(bitmap, useTransparency, keyRed, keyGreen, keyBlue, false);
  // An unreadable picture has width and height 0, which are equal, so emptiness is tested
  // separately before Place is called.
  return pixels.width == pixels.height && !pixels.bgra.empty() &&
         TextureAtlas::Place(pixels.bgra.data(), pixels.width, cell);
}

}  // namespace halvo
