// Bitmaps, DIB sections, pixels, blits, brushes and image loading.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Kernel.h"
#include "platform/Resources.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiSurface.h"

using namespace platform::gdi;

namespace {

// A raster operation of three operands applied bitwise: bit i of the code is the result for pattern bit
// (i & 4), source bit (i & 2) and destination bit (i & 1).
uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  // Each set bit of the code adds the positions where the three operands match that combination.
  // For 0xCC bits 2, 3, 6 and 7 are set, just those with i & 2, so the result is the source alone.
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1 << i))) continue;
    result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  // The complements set the top byte; masking it off gives a plain colour that cannot equal
  // CLR_INVALID.
  return result & 0xFFFFFF;
}

// Compares the result bits for source 1, shifted down by two, with those for source 0; the source
// matters if they differ. For 0xCC that is 0x33 against 0, so it is used; for 0xF0 it is 0x30
// against 0x30, so it is not.
bool RopUsesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// The colour a source pixel has in the destination's terms (monochrome conversions as the platform does
// them: a colour source pixel equal to the source's background colour is white in a mask, a mask's black
// pixels take the destination's text colour and its white ones the background colour).
COLORREF SourceColour(const DeviceContext& source, const DeviceContext& dest, COLORREF pixel) {
  bool sourceMono = source.bitmap->BitsPerPixel() == 1;
  bool destMono = dest.bitmap->BitsPerPixel() == 1;
  if (!sourceMono && destMono) return pixel == source.bkColour ? RGB(255, 255, 255) : RGB(0, 0, 0);
  if (sourceMono && !destMono) return pixel ? dest.bkColour : dest.textColour;
  return pixel;
}

// A negative width or height makes the area extend left or up from x, y.
struct BlitArea {
  int x, y, width, height;
};

// A bitmap's row y (0 at the top) in its bits.
uint8_t* RowOf(Bitmap& bitmap, int y) {
  // Bottom-up bitmaps store the last row first: with a height of 10, y 0 is stored row 9.
  const int row = bitmap.IsBottomUp() ? bitmap.Height() - 1 - y : y;
  return bitmap.Bits() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.Stride());
}

// A plain copy between two colour bitmaps, neither in a drawing session: what the pixel by pixel blit does,
// a row at a time (clipped to both bitmaps; a 32-bit pixel's fourth byte left as it was). False when the copy
// is not of that kind (stretched, mirrored, another operation, monochrome, one bitmap, a surface open).
bool CopyRows(Bitmap& target, Bitmap& source, BlitArea dest, BlitArea from, uint8_t code) {
  constexpr uint8_t kSourceCopy = 0xCC;
  if (code != kSourceCopy || &target == &source || dest.width != from.width || dest.height != from.height ||
      dest.width < 0 || dest.height < 0 || target.InSession() || source.InSession() ||
      target.BitsPerPixel() == 1 || source.BitsPerPixel() == 1)
    return false;
  // Columns and rows are offsets common to both areas, so one range clips both bitmaps. With
  // dest.x at -3 and from.x at 0, copying starts at offset 3: source column 3 goes to target
  // column 0.
  const int firstColumn = std::max({0, -from.x, -dest.x});
  const int endColumn = std::min({dest.width, source.Width() - from.x, target.Width() - dest.x});
  const int firstRow = std::max({0, -from.y, -dest.y});
  const int endRow = std::min({dest.height, source.Height() - from.y, target.Height() - dest.y});
  const size_t toStep = target.BitsPerPixel() / 8, fromStep = source.BitsPerPixel() / 8;
  for (int j = firstRow; j < endRow; ++j) {
    const uint8_t* in = RowOf(source, from.y + j) + static_cast<size_t>(from.x + firstColumn) * fromStep;
    uint8_t* out = RowOf(target, dest.y + j) + static_cast<size_t>(dest.x + firstColumn) * toStep;
    if (toStep == 3 && fromStep == 3) {
      // Clipping can leave endColumn below firstColumn, and the negative difference would turn
      // into a huge size_t.
      if (endColumn > firstColumn) std::memcpy(out, in, static_cast<size_t>(endColumn - firstColumn) * 3);
      continue;
    }
    // The two pointers step by their own pixel sizes, so bitmaps of different depths can be mixed.
    for (int i = firstColumn; i < endColumn; ++i, in += fromStep, out += toStep) std::memcpy(out, in, 3);
  }
  return true;
}

// Tries the row copy first and otherwise works in two passes: collect the source colours, scaled
// and converted, then combine them with the brush and the target pixel by pixel. False means that
// a needed context or its bitmap is missing.
bool Blit(HDC destDc, BlitArea dest, HDC sourceDc, BlitArea source, DWORD rop) {
  std::shared_ptr<DeviceContext> destination = FindDC(destDc);
  if (!destination || !destination->bitmap) return false;
  // The operation code is in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
  const uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
  const bool usesSource = RopUsesSource(code);
  // The source context is looked up only if the operation reads it, so a pattern fill may pass a
  // null one.
  std::shared_ptr<DeviceContext> src = usesSource ? FindDC(sourceDc) : nullptr;
  if (usesSource && (!src || !src->bitmap)) return false;
  if (dest.width == 0 || dest.height == 0) return true;

  Bitmap& target = *destination->bitmap;
  // CopyRows turns down bitmaps in a drawing session, so the flushes below and the dirty mark at
  // the end belong to the slow path only.
  if (usesSource && CopyRows(target, *src->bitmap, dest, source, code)) return true;
  target.FlushSurface();
  // Source pixels are read first, so that a blit within one bitmap sees the old pixels.
  const int w = std::abs(dest.width), h = std::abs(dest.height);
  std::vector<COLORREF> sourcePixels;
  if (usesSource) {
    src->bitmap->FlushSurface();
    // CLR_INVALID stays where the source has no pixel, and the second pass leaves those target
    // pixels as they are.
    sourcePixels.resize(static_cast<size_t>(w) * h, CLR_INVALID);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        // Samples at pixel centres. Stretching 2 columns to 4 gives u = 0.25, 0.75, 1.25 and 1.75,
        // so source columns 0, 0, 1 and 1.
        double u = (i + 0.5) * source.width / dest.width;
        double v = (j + 0.5) * source.height / dest.height;
        // A negative target width mirrors the image: for -4 against a source width of 4, i = 0
        // gives u = 3.5, so the leftmost target pixel takes the last source column.
        if (dest.width < 0) u = (w - i - 0.5) * source.width / -dest.width;
        if (dest.height < 0) v = (h - j - 0.5) * source.height / -dest.height;
        // u and v are negative for a negative source size, and a bare cast would round towards
        // zero: -0.5 must give -1, not 0.
        int sx = source.x + static_cast<int>(std::floor(u));
        int sy = source.y + static_cast<int>(std::floor(v));
        COLORREF pixel = src->bitmap->Pixel(sx, sy);
        if (pixel != CLR_INVALID) sourcePixels[static_cast<size_t>(j) * w + i] = SourceColour(*src, *destination, pixel);
      }
    }
  }
  // Turns a negative size into a left or top edge: x 10 with width -4 covers columns 6 to 9.
  const int left = dest.width < 0 ? dest.x + dest.width : dest.x;
  const int top = dest.height < 0 ? dest.y + dest.height : dest.y;
  // A missing or non-solid brush counts as black in the operation.
  const uint32_t pattern = destination->brush && destination->brush->style == BS_SOLID ? destination->brush->colour : 0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int x = left + i, y = top + j;
      if (!target.Contains(x, y)) continue;
      uint32_t s = 0;
      if (usesSource) {
        s = sourcePixels[static_cast<size_t>(j) * w + i];
        if (s == CLR_INVALID) continue;
      }
      target.SetPixel(x, y, ApplyRop3(code, pattern, s, target.Pixel(x, y)));
    }
  }
  target.MarkSurfaceDirty();
  return true;
}

// A null bitmap gives handle 0, so a caller may pass on a failed creation without checking it.
HBITMAP AddBitmap(std::shared_ptr<Bitmap> bitmap) { return bitmap ? AddObject(std::move(bitmap)) : 0; }

std::shared_ptr<Bitmap> LoadBitmapFile(const wchar_t* path, bool dibSection) {
  std::string narrow = platform::NarrowUtf8(path);
  std::FILE* file = std::fopen(narrow.c_str(), "rb");
  if (!file) return nullptr;
  // The whole file is gathered first because ReadBmpFile needs one contiguous block; it also turns
  // down an empty file.
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  return ReadBmpFile(bytes.data(), bytes.size(), dibSection);
}

// LR_LOADTRANSPARENT: every pixel of the first pixel's colour becomes the window colour (white).
void MakeTransparent(Bitmap& bitmap) {
  // The key is read before the loop, since pixel (0, 0) is the first to be overwritten.
  COLORREF key = bitmap.Pixel(0, 0);
  for (LONG y = 0; y < bitmap.Height(); ++y)
    for (LONG x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) == key) bitmap.SetPixel(x, y, RGB(255, 255, 255));
}

}  // namespace

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before the checks, so a failed call leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  if (!info || section || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1) return 0;
  if (header.biHeight == 0) return 0;
  // The sign of biHeight gives only the row order, positive meaning bottom-up; the bitmap itself
  // is made with the positive height.
  LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  std::shared_ptr<Bitmap> bitmap = NewColourBitmap(header.biWidth, height, header.biBitCount, true, header.biHeight > 0);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The caller draws straight into the bitmap's own storage. The address must be taken before the
  // next line moves the pointer away.
  if (bits) *bits = bitmap->Bits();
  return AddBitmap(std::move(bitmap));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1) return 0;
  std::shared_ptr<Bitmap> bitmap = NewColourBitmap(width, height, static_cast<WORD>(bitsPerPixel), false, false);
  if (!bitmap) return 0;
  // Copies ByteSize() bytes in one block, so the caller's rows must have the same stride and order
  // as the bitmap's.
  if (bits) std::memcpy(bitmap->Bits(), bits, bitmap->ByteSize());
  return AddBitmap(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  std::shared_ptr<DeviceContext> context = dc ? FindDC(dc) : nullptr;
  // A null context is allowed and gives 32 bits, as a screen context does; a handle that is not a
  // context fails.
  if (dc && !context) return 0;
  // A memory DC makes bitmaps like the one selected into it (monochrome while it holds its default bitmap).
  WORD depth = 32;
  if (context && !context->isScreen && context->bitmap) depth = context->bitmap->BitsPerPixel();
  return AddBitmap(NewColourBitmap(width, height, depth, false, false));
}

BOOL GdiFlush() {
  ForEachBitmap([](Bitmap& bitmap) { bitmap.FlushBits(); });
  return TRUE;
}

int GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
  std::shared_ptr<Bitmap> bitmap = FindBitmap(handle);
  if (!bitmap || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  // Without a buffer the call only describes the bitmap in the header. A depth already set by the
  // caller is kept and used for the image size.
  if (!bits) {
    header.biWidth = bitmap->Width();
    header.biHeight = bitmap->Height();
    header.biPlanes = 1;
    if (header.biBitCount == 0) header.biBitCount = bitmap->BitsPerPixel() == 1 ? 1 : 24;
    header.biCompression = BI_RGB;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes.
    header.biSizeImage = static_cast<DWORD>((static_cast<size_t>(bitmap->Width()) * header.biBitCount + 31) / 32 * 4 *
                                            bitmap->Height());
    return bitmap->Height();
  }
  const WORD depth = header.biBitCount;
  if (depth != 24 && depth != 32) return 0;
  // Only the sign of biHeight is used here. For bottom-up output scan 0 is the bottom row, so y is
  // 9 in a bitmap 10 high.
  const bool topDown = header.biHeight < 0;
  const size_t stride = (static_cast<size_t>(bitmap->Width()) * depth + 31) / 32 * 4;
  bitmap->FlushSurface();
  auto* out = static_cast<uint8_t*>(bits);
  int copied = 0;
  for (UINT k = 0; k < lines; ++k) {
    LONG scan = static_cast<LONG>(start + k);
    // Stops at the last row, so the returned count can be less than `lines`.
    if (scan >= bitmap->Height()) break;
    LONG y = topDown ? scan : bitmap->Height() - 1 - scan;
    uint8_t* row = out + stride * k;
    // Clears the row first so that its padding bytes have a fixed value.
    std::memset(row, 0, stride);
    bitmap->CopyRowBgr(y, row, depth / 8);
    ++copied;
  }
  return copied;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context || !context->bitmap) return CLR_INVALID;
  context->bitmap->FlushSurface();
  return context->bitmap->Pixel(x, y);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context || !context->bitmap || !context->bitmap->Contains(x, y)) return CLR_INVALID;
  Bitmap& bitmap = *context->bitmap;
  // Keeps the same order as Blit and FillRect: flush the surface, change the bits, then mark the
  // surface dirty.
  bitmap.FlushSurface();
  bitmap.SetPixel(x, y, colour);
  bitmap.MarkSurfaceDirty();
  // The pixel is read back, so the caller gets the colour the bitmap holds, not the one it asked
  // for.
  return bitmap.Pixel(x, y);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  return Blit(dest, {x, y, width, height}, source, {xSource, ySource, width, height}, rop) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
  return Blit(dest, {x, y, width, height}, source, {xSource, ySource, widthSource, heightSource}, rop) ? TRUE : FALSE;
}

// The flags decide what `name` is: a path with LR_LOADFROMFILE, otherwise a resource number held
// in the pointer value. The wrong kind of name returns null before anything is loaded.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT flags) {
  if (type != IMAGE_BITMAP || !name) return nullptr;
  const bool dibSection = (flags & LR_CREATEDIBSECTION) != 0;
  std::shared_ptr<Bitmap> bitmap;
  if (flags & LR_LOADFROMFILE) {
    if (IS_INTRESOURCE(name)) return nullptr;
    bitmap = LoadBitmapFile(name, dibSection);
  } else {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    const platform::ResourceEntry* entry = platform::FindResourceEntry(instance, platform::ResourceKind::Bitmap, id);
    if (entry) bitmap = ReadPackedDib(static_cast<const uint8_t*>(entry->data), entry->size, dibSection);
  }
  if (!bitmap) {
    // Bytes that cannot be read as a bitmap report the same error as a file or resource that is
    // not found.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Recoloured before the bitmap gets a handle, so the handle refers to the finished image.
  if (flags & LR_LOADTRANSPARENT) MakeTransparent(*bitmap);
  // The handle travels in the pointer-sized HANDLE as its integer value.
  return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(AddBitmap(std::move(bitmap))));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  // Undoes the widening in LoadImageW; a null result becomes handle 0.
  return static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, 0)));
}

HBRUSH CreateSolidBrush(COLORREF colour) { return AddObject(std::make_shared<Brush>(BS_SOLID, colour & 0xFFFFFF)); }

int FillRect(HDC dc, const RECT* rect, HBRUSH brushHandle) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  std::shared_ptr<Brush> brush = Find<Brush>(brushHandle, ObjectKind::Brush);
  if (!context || !rect || !brush) return 0;
  // With no bitmap or with a brush that is not solid nothing is drawn, yet the call reports
  // success.
  if (!context->bitmap || brush->style != BS_SOLID) return 1;
  Bitmap& bitmap = *context->bitmap;
  // Clips to the bitmap: on one of 100 by 50, the rectangle (-5, 0, 2000, 10) becomes (0, 0, 100,
  // 10).
  LONG left = std::max<LONG>(rect->left, 0), top = std::max<LONG>(rect->top, 0);
  LONG right = std::min<LONG>(rect->right, bitmap.Width()), bottom = std::min<LONG>(rect->bottom, bitmap.Height());
  bitmap.FlushSurface();
  bitmap.Fill(left, top, right, bottom, brush->colour);
  bitmap.MarkSurfaceDirty();
  return 1;
}

namespace platform::gdi {

std::vector<uint8_t> EncodeBitmapFile(HBITMAP handle) {
  std::shared_ptr<Bitmap> bitmap = FindBitmap(handle);
  if (!bitmap) return {};
  // Done here because EncodeBmpFile takes a const bitmap and only reads its pixels. An unknown
  // handle has already returned an empty vector.
  bitmap->FlushSurface();
  return EncodeBmpFile(*bitmap);
}

}  // namespace platform::gdi
