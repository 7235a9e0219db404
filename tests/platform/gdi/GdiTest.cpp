#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/Resources.h"
#include "platform/atl/ComPtr.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/ole/OleFont.h"
#include "platform/ole/OlePicture.h"
#include "tests/support/TestEnvironment.h"

namespace {

HBITMAP MakeDib(LONG width, LONG height, void** bits, WORD depth = 24) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = depth;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(0, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A memory DC with a white top-down 24-bit DIB selected.
struct Canvas {
  Canvas(LONG w, LONG h) : width(w), height(h) {
    dc = CreateCompatibleDC(0);
    bitmap = MakeDib(w, h, &bits);
    previous = SelectObject(dc, bitmap);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, w, h};
    FillRect(dc, &all, white);
    DeleteObject(white);
  }
  ~Canvas() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Bounds and count of the pixels that are not white.
  int Painted(RECT* box = nullptr) const {
    int count = 0;
    RECT b{width, height, -1, -1};
    for (LONG y = 0; y < height; ++y)
      for (LONG x = 0; x < width; ++x)
        if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
          ++count;
          b.left = std::min(b.left, x);
          b.top = std::min(b.top, y);
          b.right = std::max(b.right, x);
          b.bottom = std::max(b.bottom, y);
        }
    if (box) *box = b;
    return count;
  }
  LONG width, height;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  void* bits = nullptr;
};

TEST(GdiBitmapTest, TopDownDibHasPaddedRowsWithTheTopRowFirst) {
  void* bits = nullptr;
  HBITMAP bitmap = MakeDib(3, 2, &bits);
  ASSERT_NE(bitmap, 0u);
  ASSERT_NE(bits, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof(section), &section), static_cast<int>(sizeof(DIBSECTION)));
  EXPECT_EQ(section.dsBm.bmWidthBytes, 12);  // 9 bytes padded to 4
  EXPECT_EQ(section.dsBm.bmBits, bits);
  EXPECT_EQ(section.dsBmih.biHeight, -2);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetPixel(dc, 0, 0, RGB(10, 20, 30));
  SetPixel(dc, 2, 1, RGB(40, 50, 60));
  const auto* b = static_cast<const uint8_t*>(bits);
  EXPECT_EQ(b[0], 30);  // blue first
  EXPECT_EQ(b[1], 20);
  EXPECT_EQ(b[2], 10);
  EXPECT_EQ(b[12 + 6], 60);
  EXPECT_EQ(b[12 + 8], 40);
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(40, 50, 60));
  EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObjectType(bitmap), 0u);
}

TEST(GdiBitmapTest, CompatibleBitmapsFollowTheDeviceContext) {
  HDC screen = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP colour = CreateCompatibleBitmap(screen, 4, 4);
  HBITMAP mask = CreateCompatibleBitmap(memory, 4, 4);  // the memory DC still holds its 1-bit default
  BITMAP header{};
  GetObjectW(colour, sizeof(header), &header);
  EXPECT_EQ(header.bmBitsPixel, 32);
  EXPECT_EQ(header.bmBits, nullptr);
  GetObjectW(mask, sizeof(header), &header);
  EXPECT_EQ(header.bmBitsPixel, 1);
  DeleteObject(colour);
  DeleteObject(mask);
  DeleteDC(memory);
  EXPECT_EQ(ReleaseDC(0, screen), 1);
}

TEST(GdiBitmapTest, FillRectIsClippedAndCoversEveryPixel) {
  Canvas canvas(5, 3);
  HBRUSH brush = CreateSolidBrush(RGB(254, 254, 254));
  RECT beyond{0, 0, canvas.width + 1, canvas.height + 1};
  EXPECT_EQ(FillRect(canvas.dc, &beyond, brush), 1);
  for (LONG y = 0; y < canvas.height; ++y)
    for (LONG x = 0; x < canvas.width; ++x) EXPECT_EQ(GetPixel(canvas.dc, x, y), RGB(254, 254, 254));
  DeleteObject(brush);
}

struct RopCase {
  DWORD rop;
  COLORREF expected;
};

TEST(GdiBitmapTest, RasterOperationsCombineSourceAndDestination) {
  const COLORREF source = RGB(0xF0, 0x0F, 0x55), dest = RGB(0xCC, 0xCC, 0x0F);
  const RopCase cases[] = {
      {SRCCOPY, source},
      {SRCAND, source & dest},
      {SRCPAINT, source | dest},
      {SRCINVERT, source ^ dest},
      {0x00220326, ~source & dest & 0xFFFFFF},
      {NOTSRCCOPY, ~source & 0xFFFFFF},
      {BLACKNESS, RGB(0, 0, 0)},
      {WHITENESS, RGB(255, 255, 255)},
  };
  for (const RopCase& c : cases) {
    Canvas from(2, 2), to(2, 2);
    SetPixel(from.dc, 1, 1, source);
    SetPixel(to.dc, 0, 0, dest);
    ASSERT_TRUE(BitBlt(to.dc, 0, 0, 1, 1, from.dc, 1, 1, c.rop));
    EXPECT_EQ(GetPixel(to.dc, 0, 0), c.expected) << std::hex << c.rop;
    EXPECT_EQ(GetPixel(to.dc, 1, 1), RGB(255, 255, 255)) << "outside the blit";
  }
}

TEST(GdiBitmapTest, MasksConvertThroughBackgroundAndTextColours) {
  Canvas colour(2, 1);
  SetPixel(colour.dc, 0, 0, RGB(254, 254, 254));
  SetPixel(colour.dc, 1, 0, RGB(10, 10, 10));
  HDC maskDc = CreateCompatibleDC(0);
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  SetBkColor(colour.dc, RGB(254, 254, 254));
  BitBlt(maskDc, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));  // the background colour becomes white
  EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(0, 0, 0));
  Canvas back(2, 1);
  SetTextColor(back.dc, RGB(1, 2, 3));
  SetBkColor(back.dc, RGB(7, 8, 9));
  BitBlt(back.dc, 0, 0, 2, 1, maskDc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(back.dc, 0, 0), RGB(7, 8, 9));
  EXPECT_EQ(GetPixel(back.dc, 1, 0), RGB(1, 2, 3));
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(GdiBitmapTest, StretchBltRepeatsSourcePixels) {
  Canvas from(2, 2), to(4, 4);
  SetPixel(from.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(from.dc, 1, 1, RGB(0, 0, 255));
  ASSERT_TRUE(StretchBlt(to.dc, 0, 0, 4, 4, from.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(GetPixel(to.dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(to.dc, 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(to.dc, 3, 0), RGB(255, 255, 255));
}

// A plain copy takes each source pixel that lies in both bitmaps and leaves every other target pixel, and the
// fourth byte of a 32-bit target's pixels, as they were: between sections of 24 and 32 bits, top-down and
// bottom-up, a bitmap like the screen's, past any edge of either, within one bitmap (the old pixels copied).
TEST(GdiBitmapTest, CopiesTakeThePixelsInBothBitmapsAndNoOthers) {
  struct Case {
    const char* name;
    WORD fromDepth, toDepth;  // 0: a bitmap like the screen's
    bool fromBottomUp, toBottomUp, oneBitmap;
    int x, y, width, height, xSource, ySource;
  };
  const Case cases[] = {
      {"24 to 24", 24, 24, false, false, false, 1, 1, 3, 2, 0, 0},
      {"24 bottom-up to 32", 24, 32, true, false, false, 0, 0, 4, 3, 1, 1},
      {"32 to 24 bottom-up", 32, 24, false, true, false, 0, 1, 4, 3, 2, 0},
      {"screen-like to 24", 0, 24, false, false, false, 0, 0, 4, 3, 0, 1},
      {"24 to screen-like", 24, 0, false, false, false, 1, 0, 3, 3, 1, 2},
      {"past the source's edges", 24, 24, false, false, false, 0, 0, 4, 3, -2, 3},
      {"past the target's edges", 24, 32, false, false, false, -1, 2, 6, 5, 0, 0},
      {"nowhere in the target", 24, 24, false, false, false, 7, 0, 2, 2, 0, 0},
      {"within one bitmap", 24, 24, false, false, true, 1, 1, 4, 3, 0, 0},
  };
  const LONG fromWidth = 5, fromHeight = 4, toWidth = 4, toHeight = 3;
  const COLORREF ground = RGB(9, 8, 7);
  const uint8_t fourth = 0x77;
  auto make = [](LONG width, LONG height, WORD depth, bool bottomUp, void** bits) -> HBITMAP {
    if (depth == 0) {
      HDC screen = GetDC(0);
      HBITMAP made = CreateCompatibleBitmap(screen, width, height);
      ReleaseDC(0, screen);
      return made;
    }
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, bottomUp ? height : -height, 1, depth, BI_RGB, 0, 0, 0, 0, 0};
    return CreateDIBSection(0, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  };
  auto colourAt = [](LONG x, LONG y) { return RGB(40 * x + 1, 50 * y + 2, x + 10 * y); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* fromBits = nullptr;
    void* toBits = nullptr;
    const LONG sourceWidth = c.oneBitmap ? toWidth : fromWidth, sourceHeight = c.oneBitmap ? toHeight : fromHeight;
    HBITMAP to = make(toWidth, toHeight, c.toDepth, c.toBottomUp, &toBits);
    HBITMAP from = c.oneBitmap ? to : make(fromWidth, fromHeight, c.fromDepth, c.fromBottomUp, &fromBits);
    ASSERT_TRUE(to && from);
    HDC toDc = CreateCompatibleDC(0), fromDc = c.oneBitmap ? toDc : CreateCompatibleDC(0);
    HGDIOBJ toOld = SelectObject(toDc, to);
    HGDIOBJ fromOld = c.oneBitmap ? 0 : SelectObject(fromDc, from);
    for (LONG y = 0; y < toHeight; ++y)
      for (LONG x = 0; x < toWidth; ++x) SetPixel(toDc, x, y, ground);
    if (c.toDepth == 32)
      for (LONG i = 0; i < toWidth * toHeight; ++i) static_cast<uint8_t*>(toBits)[4 * i + 3] = fourth;
    for (LONG y = 0; y < sourceHeight; ++y)
      for (LONG x = 0; x < sourceWidth; ++x) SetPixel(fromDc, x, y, colourAt(x, y));
    ASSERT_TRUE(BitBlt(toDc, c.x, c.y, c.width, c.height, fromDc, c.xSource, c.ySource, SRCCOPY));
    for (LONG y = 0; y < toHeight; ++y)
      for (LONG x = 0; x < toWidth; ++x) {
        const LONG i = x - c.x, j = y - c.y, sx = c.xSource + i, sy = c.ySource + j;
        const bool copied = i >= 0 && j >= 0 && i < c.width && j < c.height && sx >= 0 && sy >= 0 &&
                            sx < sourceWidth && sy < sourceHeight;
        const COLORREF before = c.oneBitmap ? colourAt(x, y) : ground;
        EXPECT_EQ(GetPixel(toDc, x, y), copied ? colourAt(sx, sy) : before) << x << "," << y;
        if (c.toDepth == 32) {
          EXPECT_EQ(static_cast<uint8_t*>(toBits)[4 * (y * toWidth + x) + 3], fourth) << x << "," << y;
        }
      }
    SelectObject(toDc, toOld);
    DeleteDC(toDc);
    if (!c.oneBitmap) {
      SelectObject(fromDc, fromOld);
      DeleteDC(fromDc);
      DeleteObject(from);
    }
    DeleteObject(to);
  }
}

TEST(GdiBitmapTest, GetDIBitsWritesBottomUpRowsByDefault) {
  Canvas canvas(2, 2);
  SetPixel(canvas.dc, 0, 0, RGB(1, 2, 3));  // top left
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biWidth, 2);
  info.bmiHeader.biBitCount = 32;
  std::vector<uint8_t> pixels(2 * 2 * 4);
  ASSERT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 2, pixels.data(), &info, DIB_RGB_COLORS), 2);
  // Bottom-up: the top-left pixel is the first of the second row.
  EXPECT_EQ(pixels[8], 3);
  EXPECT_EQ(pixels[9], 2);
  EXPECT_EQ(pixels[10], 1);
}

// GetDIBits and FillRect give and set what GetPixel and SetPixel do, whatever holds the pixels: a 24- or 32-bit
// section, a monochrome bitmap, or a drawing surface left open.
TEST(GdiBitmapTest, RowsReadAndFilledAgreeWithSinglePixels) {
  struct Case {
    const char* name;
    WORD depth;  // 1: a monochrome bitmap
    bool session;
    WORD target;
  };
  const Case cases[] = {{"24-bit", 24, false, 24}, {"24-bit to 32", 24, false, 32}, {"32-bit", 32, false, 24},
                        {"32-bit to 32", 32, false, 32}, {"monochrome", 1, false, 24},
                        {"24-bit in a session", 24, true, 24}, {"32-bit in a session", 32, true, 32}};
  const LONG w = 5, h = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HDC dc = CreateCompatibleDC(0);
    void* bits = nullptr;
    HBITMAP bitmap = c.depth == 1 ? CreateBitmap(w, h, 1, 1, nullptr) : MakeDib(w, h, &bits, c.depth);
    ASSERT_TRUE(bitmap);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    if (c.session) {
      ASSERT_TRUE(platform::gdi::BeginDrawingSurface(dc));
    }
    HBRUSH brush = CreateSolidBrush(RGB(250, 200, 150));
    RECT area{1, 1, 4, 9};
    EXPECT_EQ(FillRect(dc, &area, brush), 1);
    SetPixel(dc, 0, 2, RGB(1, 2, 3));
    const COLORREF filled = c.depth == 1 ? RGB(255, 255, 255) : RGB(250, 200, 150);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, c.target, BI_RGB, 0, 0, 0, 0, 0};
    const size_t stride = (static_cast<size_t>(w) * c.target + 31) / 32 * 4;
    std::vector<uint8_t> rows(stride * h, 0xAB);
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, h, rows.data(), &info, DIB_RGB_COLORS), h);
    for (LONG y = 0; y < h; ++y) {
      for (LONG x = 0; x < w; ++x) {
        const COLORREF pixel = GetPixel(dc, x, y);
        if (x >= 1 && x < 4 && y >= 1) {
          EXPECT_EQ(pixel, filled) << x << "," << y;
        }
        const uint8_t* p = rows.data() + y * stride + x * (c.target / 8);
        EXPECT_EQ(RGB(p[2], p[1], p[0]), pixel) << x << "," << y;
        if (c.target == 32) {
          EXPECT_EQ(p[3], 0) << x << "," << y;
        }
      }
      for (size_t pad = static_cast<size_t>(w) * (c.target / 8); pad < stride; ++pad) {
        EXPECT_EQ(rows[y * stride + pad], 0);
      }
    }
    if (c.session) platform::gdi::EndDrawingSurface(dc);
    DeleteObject(brush);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST(GdiBitmapTest, LoadImageReadsBmpFilesAndMakesTheirKeyColourTransparent) {
  testsupport::TempDirectory temp;
  Canvas canvas(3, 2);
  SetPixel(canvas.dc, 0, 0, RGB(254, 254, 254));
  SetPixel(canvas.dc, 2, 1, RGB(0, 128, 255));
  std::vector<uint8_t> file = platform::gdi::EncodeBitmapFile(canvas.bitmap);
  ASSERT_FALSE(file.empty());
  auto path = temp.Path() / "image.bmp";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  HANDLE loaded = LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, 0x2050);
  ASSERT_NE(loaded, nullptr);
  auto handle = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(loaded));
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, handle);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(254, 254, 254));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 128, 255));
  SelectObject(dc, old);
  DeleteObject(handle);
  HANDLE keyed = LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, 0x2070);
  handle = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(keyed));
  old = SelectObject(dc, handle);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 128, 255));
  SelectObject(dc, old);
  DeleteObject(handle);
  DeleteDC(dc);
  EXPECT_EQ(LoadImageW(nullptr, (temp.Path() / "missing.bmp").wstring().c_str(), IMAGE_BITMAP, 0, 0, 0x2050),
            nullptr);
}

TEST(GdiBitmapTest, LoadImageReadsBitmapResourcesOfALibrary) {
  HMODULE library = LoadLibraryW(platform::WidenUtf8(testsupport::TestLibraryPath("gdiresources.so").string()).c_str());
  ASSERT_NE(library, nullptr);
  HBITMAP bitmap = LoadBitmapW(library, MAKEINTRESOURCEW(201));
  ASSERT_NE(bitmap, 0u);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));  // the top row came last in the file
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_EQ(LoadBitmapW(library, MAKEINTRESOURCEW(202)), 0u);
  FreeLibrary(library);
}

TEST(GdiBitmapTest, BadHandlesAndSizesFailWithoutHarm) {
  EXPECT_EQ(SelectObject(0, 0), 0u);
  EXPECT_EQ(SelectObject(12345, GetStockObject(WHITE_BRUSH)), 0u);
  EXPECT_FALSE(DeleteObject(0));
  EXPECT_FALSE(DeleteDC(0));
  void* bits = nullptr;
  EXPECT_EQ(MakeDib(-4, 4, &bits), 0u);
  EXPECT_EQ(MakeDib(4, 4, &bits, 8), 0u);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(CreateBitmap(0, 5, 1, 1, nullptr), 0u);
  EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
  EXPECT_FALSE(TextOutW(0, 0, 0, L"x", 1));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);
}

TEST(GdiBitmapTest, DrawingSessionsHoldThePixelsUntilTheLastEnds) {
  Canvas canvas(4, 4);
  cairo_surface_t* surface = platform::gdi::BeginDrawingSurface(canvas.dc);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(platform::gdi::BeginDrawingSurface(canvas.dc), surface);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 2, 2);
  cairo_fill(cr);
  cairo_destroy(cr);
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(255, 0, 0));  // GDI sees the surface during the session
  platform::gdi::EndDrawingSurface(canvas.dc);
  EXPECT_EQ(static_cast<uint8_t*>(canvas.bits)[2], 255) << "bits are still the bitmap's own until the last end";
  platform::gdi::EndDrawingSurface(canvas.dc);
  const auto* b = static_cast<const uint8_t*>(canvas.bits);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[2], 255);
  EXPECT_EQ(b[3 * 3 + 0], 255) << "white beyond the square";
}

// A section's bits read directly while a display still draws on it: GdiFlush brings them up to date, and the
// session goes on, for 24 and 32 bits a pixel.
TEST(GdiBitmapTest, GdiFlushBringsTheBitsOfASessionUpToDate) {
  for (WORD depth : {WORD{24}, WORD{32}}) {
    SCOPED_TRACE(depth);
    HDC dc = CreateCompatibleDC(0);
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(3, 2, &bits, depth);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const auto* b = static_cast<const uint8_t*>(bits);
    const size_t pixel = depth / 8, stride = (3 * pixel + 3) / 4 * 4;
    cairo_surface_t* surface = platform::gdi::BeginDrawingSurface(dc);
    ASSERT_NE(surface, nullptr);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    EXPECT_EQ(b[0], 0) << "not yet";
    EXPECT_TRUE(GdiFlush());
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[2], 0);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 2, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    platform::gdi::EndDrawingSurface(dc);
    EXPECT_EQ(b[0], 255) << "what was flushed stays";
    EXPECT_EQ(b[stride + 2 * pixel + 2], 255) << "what was drawn after the flush arrives at the end";
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

// A drawing session holds every pixel of a 24-bit section as it was, whatever the row's width (rows are
// converted several pixels at a time), and gives back what was drawn where it was drawn, the padding left.
TEST(GdiBitmapTest, ASessionKeepsEveryPixelOfRowsOfEveryWidth) {
  for (LONG w = 1; w <= 9; ++w) {
    SCOPED_TRACE(w);
    const LONG h = 2;
    HDC dc = CreateCompatibleDC(0);
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(w, h, &bits, 24);
    ASSERT_TRUE(bitmap);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    auto* b = static_cast<uint8_t*>(bits);
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    for (size_t i = 0; i < stride * h; ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
    const std::vector<uint8_t> before(b, b + stride * h);
    cairo_surface_t* surface = platform::gdi::BeginDrawingSurface(dc);
    ASSERT_NE(surface, nullptr);
    for (LONG y = 0; y < h; ++y)
      for (LONG x = 0; x < w; ++x) {
        const uint8_t* p = before.data() + y * stride + x * 3;
        EXPECT_EQ(GetPixel(dc, x, y), RGB(p[2], p[1], p[0])) << x << "," << y;
      }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, w - 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    platform::gdi::EndDrawingSurface(dc);
    std::vector<uint8_t> expected = before;
    uint8_t* drawn = expected.data() + stride + (w - 1) * 3;
    drawn[0] = 0, drawn[1] = 0, drawn[2] = 255;
    EXPECT_EQ(std::vector<uint8_t>(b, b + stride * h), expected);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST(GdiTextTest, TextExtentScalesWithTheFontHeight) {
  HDC dc = CreateCompatibleDC(0);
  SIZE small{}, large{};
  HFONT font20 = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");
  HFONT font40 = CreateFontW(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");
  HGDIOBJ old = SelectObject(dc, font20);
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"Hello", -1, &small));
  SelectObject(dc, font40);
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"Hello", 5, &large));
  EXPECT_NEAR(small.cy, 20, 1);  // a positive height is the cell height
  EXPECT_NEAR(large.cy, 40, 1);
  EXPECT_NEAR(large.cx, 2 * small.cx, 2);
  EXPECT_GT(small.cx, 30);
  wchar_t face[LF_FACESIZE];
  EXPECT_EQ(GetTextFaceW(dc, LF_FACESIZE, face), 5);
  EXPECT_STREQ(face, L"Arial");
  SelectObject(dc, old);
  DeleteObject(font20);
  DeleteObject(font40);
  DeleteDC(dc);
}

// Text far larger than any device context (as a map scale of absurd extent asks for) measures in proportion
// and draws nothing.
TEST(GdiTextTest, TextOfAbsurdSizeMeasuresInProportionAndDrawsNothing) {
  Canvas canvas(60, 40);
  SIZE normal{}, huge{};
  HFONT small = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");
  HFONT large = CreateFontW(-20000000, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");
  HGDIOBJ old = SelectObject(canvas.dc, small);
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, L"Hello", 5, &normal));
  SelectObject(canvas.dc, large);
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, L"Hello", 5, &huge));
  EXPECT_NEAR(huge.cx / 1e6, normal.cx, normal.cx * 0.02);
  EXPECT_TRUE(TextOutW(canvas.dc, 0, 0, L"Hello", 5));
  EXPECT_EQ(0, canvas.Painted());
  SelectObject(canvas.dc, old);
  DeleteObject(small);
  DeleteObject(large);
}

TEST(GdiTextTest, TextOutPlacesTheTextByItsAlignment) {
  Canvas canvas(200, 80);
  HFONT font = CreateFontW(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  SetTextColor(canvas.dc, RGB(255, 0, 0));
  SetTextAlign(canvas.dc, TA_BASELINE | TA_CENTER);  // 30
  SIZE extent{};
  GetTextExtentPoint32W(canvas.dc, L"HHHH", 4, &extent);
  ASSERT_TRUE(TextOutW(canvas.dc, 100, 50, L"HHHH", 4));
  RECT box{};
  EXPECT_GT(canvas.Painted(&box), 100);
  EXPECT_NEAR((box.left + box.right) / 2.0, 100, 2);
  EXPECT_NEAR(box.bottom, 49, 1.5) << "capital letters stand on the baseline";
  EXPECT_NEAR(box.bottom - box.top + 1, 24 * 0.73, 3) << "cap height of a 24 pixel em";
  EXPECT_LE(box.right - box.left, extent.cx);
  COLORREF centre = GetPixel(canvas.dc, box.left + 1, (box.top + box.bottom) / 2);
  EXPECT_EQ(GetRValue(centre), 255);
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}

TEST(GdiTextTest, EscapementTurnsTheText) {
  Canvas canvas(80, 120);
  HFONT font = CreateFontW(-20, 0, 900, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");  // 90 degrees
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  SetTextAlign(canvas.dc, TA_BASELINE | TA_LEFT);
  ASSERT_TRUE(TextOutW(canvas.dc, 40, 110, L"HHHH", 4));
  RECT box{};
  ASSERT_GT(canvas.Painted(&box), 50);
  EXPECT_GT(box.bottom - box.top, 3 * (box.right - box.left)) << "the text runs upwards";
  EXPECT_LE(box.bottom, 110);
  EXPECT_LE(box.right, 40) << "the letters stand left of the baseline when it points up";
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}

TEST(GdiTextTest, DrawTextCentresOneLineInTheRectangle) {
  Canvas canvas(120, 60);
  HFONT font = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"DejaVu Sans");
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  RECT rect{20, 10, 100, 50};
  EXPECT_NEAR(DrawTextW(canvas.dc, L"OOO", -1, &rect, 0x25), 20, 1);
  RECT box{};
  ASSERT_GT(canvas.Painted(&box), 50);
  EXPECT_NEAR((box.left + box.right) / 2.0, 60, 2);
  EXPECT_GE(box.top, 10);
  EXPECT_LE(box.bottom, 50);
  RECT calc{0, 0, 0, 0};
  DrawTextW(canvas.dc, L"OOO", -1, &calc, DT_CALCRECT);
  SIZE extent{};
  GetTextExtentPoint32W(canvas.dc, L"OOO", 3, &extent);
  EXPECT_EQ(calc.right, extent.cx);
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}

TEST(GdiTextTest, MissingFacesFallBackToTheDefaultFace) {
  const auto& missing = platform::gdi::ResolveFont(L"No Such Face 123", 400, false);
  EXPECT_TRUE(missing.substituted);
  EXPECT_EQ(missing.family, L"DejaVu Sans");
  const auto& arial = platform::gdi::ResolveFont(L"Arial", 700, false);
  EXPECT_FALSE(arial.substituted);
  EXPECT_EQ(arial.family, L"Liberation Sans");
  const auto& marker = platform::gdi::ResolveFont(L"VEXO Default Marker", 400, false);
  EXPECT_FALSE(marker.substituted);
  // The marker face's dot is the installed face's black circle; other faces draw every code as it is.
  EXPECT_EQ(0x25CF, marker.DrawnCharacter(33));
  EXPECT_EQ(34, marker.DrawnCharacter(34));
  EXPECT_EQ(33, arial.DrawnCharacter(33));
  Canvas canvas(60, 30);
  HFONT font = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"No Such Face 123");
  HGDIOBJ old = SelectObject(canvas.dc, font);
  EXPECT_TRUE(TextOutW(canvas.dc, 2, 2, L"Ab", 2));
  EXPECT_GT(canvas.Painted(), 10);
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}

// Faces asked for in turn, more than a thread keeps at hand, each time give the font of their face, weight
// class and slant, whatever the spelling.
TEST(GdiTextTest, FacesAskedForInTurnKeepTheirFonts) {
  struct Asked {
    const wchar_t* face;
    LONG weight;
    bool italic;
  };
  const Asked asked[] = {{L"DejaVu Sans", 400, false}, {L"DejaVu Sans", 700, false}, {L"DejaVu Sans", 400, true},
                         {L"Arial", 400, false},       {L"DejaVu Serif", 400, false}, {L"No Such Face 123", 400, false}};
  std::vector<const platform::gdi::ResolvedFont*> first;
  for (const Asked& a : asked) first.push_back(&platform::gdi::ResolveFont(a.face, a.weight, a.italic));
  for (size_t i = 0; i < first.size(); ++i)
    for (size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << i << " " << j;
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < std::size(asked); ++i)
      EXPECT_EQ(first[i], &platform::gdi::ResolveFont(asked[i].face, asked[i].weight, asked[i].italic)) << i;
  EXPECT_EQ(first[1], &platform::gdi::ResolveFont(L"dejavu sans", 900, false));
  EXPECT_EQ(first[3], &platform::gdi::ResolveFont(L"ARIAL", 300, false));
  EXPECT_EQ(first[0]->family, L"DejaVu Sans");
  EXPECT_EQ(first[4]->family, L"DejaVu Serif");
}

TEST(OleFontTest, DescriptionBecomesTheFontAndItsGdiFont) {
  FONTDESC description{32, const_cast<LPOLESTR>(L"Arial"), {}, 700, 1, FALSE, TRUE, FALSE};
  description.cySize.int64 = 120000;  // 12 points
  CComPtr<IFontDisp> dispatch;
  ASSERT_EQ(OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&dispatch)), S_OK);
  CComPtr<IFont> font;
  ASSERT_EQ(dispatch->QueryInterface(IID_IFont, reinterpret_cast<void**>(&font)), S_OK);
  BOOL bold = FALSE, underline = FALSE;
  font->get_Bold(&bold);
  font->get_Underline(&underline);
  EXPECT_TRUE(bold);
  EXPECT_TRUE(underline);
  HFONT handle = 0;
  ASSERT_EQ(font->get_hFont(&handle), S_OK);
  LOGFONTW logFont{};
  ASSERT_EQ(GetObjectW(handle, sizeof(logFont), &logFont), static_cast<int>(sizeof(logFont)));
  EXPECT_EQ(logFont.lfHeight, -16);  // 12 points at 96 dots per inch
  EXPECT_EQ(logFont.lfWeight, 700);
  EXPECT_STREQ(logFont.lfFaceName, L"Arial");

  VARIANT size;
  VariantInit(&size);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(dispatch->Invoke(DISPID_FONT_SIZE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &size, nullptr, nullptr), S_OK);
  EXPECT_EQ(size.vt, VT_CY);
  EXPECT_EQ(size.cyVal.int64, 120000);
  VARIANT newSize;
  VariantInit(&newSize);
  newSize.vt = VT_R8;
  newSize.dblVal = 24.0;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&newSize, &named, 1, 1};
  ASSERT_EQ(dispatch->Invoke(DISPID_FONT_SIZE, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  CY cy{};
  font->get_Size(&cy);
  EXPECT_EQ(cy.int64, 240000);
  HFONT larger = 0;
  font->get_hFont(&larger);
  GetObjectW(larger, sizeof(logFont), &logFont);
  EXPECT_EQ(logFont.lfHeight, -32);

  CComPtr<IFont> copy;
  ASSERT_EQ(font->Clone(&copy), S_OK);
  EXPECT_EQ(font->IsEqual(copy), S_OK);
  copy->put_Italic(TRUE);
  EXPECT_EQ(font->IsEqual(copy), S_FALSE);
}

TEST(OleFontTest, StdFontIsCreatedByClassIdentifier) {
  CComPtr<IFont> font;
  ASSERT_EQ(CoCreateInstance(CLSID_StdFont, nullptr, CLSCTX_ALL, IID_IFont, reinterpret_cast<void**>(&font)), S_OK);
  CComPtr<IFontDisp> dispatch;
  EXPECT_EQ(font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&dispatch)), S_OK);
  CY raw{};
  raw.int64 = 24;  // the smallest sizes still give a one-pixel GDI font
  font->put_Size(raw);
  HFONT handle = 0;
  ASSERT_EQ(font->get_hFont(&handle), S_OK);
  LOGFONTW logFont{};
  GetObjectW(handle, sizeof(logFont), &logFont);
  EXPECT_EQ(logFont.lfHeight, -1);
  EXPECT_EQ(font->put_Name(nullptr), E_INVALIDARG);
}

TEST(OlePictureTest, PictureOwnsItsBitmapWhenAsked) {
  void* bits = nullptr;
  HBITMAP owned = MakeDib(64, 32, &bits);
  HBITMAP kept = MakeDib(2, 2, &bits);
  {
    PICTDESC description{20, static_cast<UINT>(PICTYPE_BITMAP), {}};
    description.bmp.hbitmap = owned;
    CComPtr<IPictureDisp> dispatch;
    ASSERT_EQ(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&dispatch)), S_OK);
    CComPtr<IPicture> picture;
    ASSERT_EQ(dispatch->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK);
    OLE_HANDLE handle = 0;
    SHORT type = 0;
    LONG width = 0, height = 0;
    picture->get_Handle(&handle);
    picture->get_Type(&type);
    picture->get_Width(&width);
    picture->get_Height(&height);
    EXPECT_EQ(handle, owned);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    EXPECT_EQ(width, 1693);  // 64 pixels at 96 dots per inch in 1/100 mm
    EXPECT_EQ(height, 847);
    description.bmp.hbitmap = kept;
    CComPtr<IPicture> second;
    ASSERT_EQ(OleCreatePictureIndirect(&description, IID_IPicture, FALSE, reinterpret_cast<void**>(&second)), S_OK);
  }
  EXPECT_EQ(GetObjectType(owned), 0u) << "the owning picture deleted its bitmap";
  EXPECT_EQ(GetObjectType(kept), OBJ_BITMAP);
  DeleteObject(kept);
  PICTDESC bad{20, static_cast<UINT>(PICTYPE_BITMAP), {}};
  bad.bmp.hbitmap = 999999;
  CComPtr<IPicture> none;
  EXPECT_EQ(OleCreatePictureIndirect(&bad, IID_IPicture, TRUE, reinterpret_cast<void**>(&none)), E_INVALIDARG);
}

TEST(OlePictureTest, RenderCopiesThePictureUpright) {
  Canvas source(2, 2);
  SetPixel(source.dc, 0, 0, RGB(255, 0, 0));  // top left
  SelectObject(source.dc, source.previous);   // a picture's bitmap is free to be selected elsewhere
  PICTDESC description{20, static_cast<UINT>(PICTYPE_BITMAP), {}};
  description.bmp.hbitmap = source.bitmap;
  CComPtr<IPicture> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IID_IPicture, FALSE, reinterpret_cast<void**>(&picture)), S_OK);
  LONG w = 0, h = 0;
  picture->get_Width(&w);
  picture->get_Height(&h);
  Canvas target(4, 4);
  ASSERT_EQ(picture->Render(target.dc, 0, 0, 4, 4, 0, h, w, -h, nullptr), S_OK);
  EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(target.dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(target.dc, 3, 3), RGB(255, 255, 255));
  source.previous = SelectObject(source.dc, source.bitmap);
}

}  // namespace
