/*
 * Draws through a host display into an off-screen 24-bit bitmap and examines the resulting pixels.
 * The constructor selects the bitmap into a memory device context and sets the display's
 * transformation from the map extent to the bitmap's frame. Drawing goes between Start and Finish,
 * on that context. Count reads the bitmap's memory directly, while Pixel and Dump go through the
 * context.
 */
#include "tests/support/TestDisplay.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/gdi/TopDownDib.h"
#include "tests/support/ImageDumps.h"

namespace testsupport {

TestDisplay::TestDisplay(LONG width, LONG height, double xMin, double yMin, double xMax, double yMax,
                         COLORREF background)
    : m_width(width), m_height(height) {
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(width, height);
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Points into the bitmap's own memory, so it is valid only until the bitmap is deleted.
  m_bits = static_cast<uint8_t*>(bits);
  m_dc = CreateCompatibleDC(0);
  m_previous = SelectObject(m_dc, m_bitmap);
  Clear(background);
  EXPECT_EQ(CoCreateInstance(CLSID_SimpleDisplay, nullptr, CLSCTX_ALL, IID_IDisplay,
                             reinterpret_cast<void**>(&m_display)),
            S_OK);
  // The members stay null here, and the destructor allows for that.
  if (!m_display) return;
  m_display->get_DisplayTransformation(&m_transformation);
  CComPtr<IEnvelope> box;
  EXPECT_EQ(CoCreateInstance(CLSID_Envelope, nullptr, CLSCTX_ALL, IID_IEnvelope, reinterpret_cast<void**>(&box)),
            S_OK);
  if (!box) return;
  box->PutCoords(xMin, yMin, xMax, yMax);
  m_transformation->put_VisibleBounds(box);
  m_transformation->put_Bounds(box);
  tagRECT frame{0, 0, width, height};
  m_transformation->put_DeviceFrame(&frame);
}

TestDisplay::~TestDisplay() {
  if (m_display) m_display->FinishDrawing();
  m_transformation.Release();
  m_display.Release();
  // The bitmap is selected out of the context before it is deleted, since GDI does not delete a
  // bitmap that is still selected.
  SelectObject(m_dc, m_previous);
  DeleteDC(m_dc);
  DeleteObject(m_bitmap);
}

void TestDisplay::Start() { ASSERT_EQ(m_display->StartDrawing(m_dc, 0), S_OK); }
void TestDisplay::Finish() { ASSERT_EQ(m_display->FinishDrawing(), S_OK); }

void TestDisplay::Clear(COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, m_width, m_height};
  FillRect(m_dc, &all, brush);
  DeleteObject(brush);
}

COLORREF TestDisplay::Pixel(LONG x, LONG y) const { return GetPixel(m_dc, x, y); }

COLORREF TestDisplay::PixelAtMap(double x, double y) const {
  double dx = 0, dy = 0;
  m_transformation->FromMapCoords(x, y, &dx, &dy);
  // Rounds down instead of towards zero: -0.5 becomes -1, outside the bitmap, where a plain cast
  // would give pixel 0.
  return Pixel(static_cast<LONG>(std::floor(dx)), static_cast<LONG>(std::floor(dy)));
}

LONG TestDisplay::Count(const std::function<bool(COLORREF)>& test, RECT* bounds) const {
  LONG count = 0;
  // Starts inside out, so that the first match sets all four sides. The right and bottom are
  // inclusive: a single match at (5, 7) gives 5, 7, 5, 7. Without a match, right and bottom stay
  // -1.
  RECT box{m_width, m_height, -1, -1};
  const size_t stride = platform::gdi::TopDown24BitRowBytes(m_width);
  for (LONG y = 0; y < m_height; ++y) {
    // Rows are padded to four bytes: a width of 5 takes 15 bytes of pixels but 16 of stride. Each
    // pixel is stored blue, green, red.
    const uint8_t* row = m_bits + stride * y;
    for (LONG x = 0; x < m_width; ++x, row += 3) {
      if (!test(RGB(row[2], row[1], row[0]))) continue;
      ++count;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  if (bounds) *bounds = box;
  return count;
}

LONG TestDisplay::CountNot(COLORREF colour, RECT* bounds) const {
  return Count([colour](COLORREF c) { return c != colour; }, bounds);
}

LONG TestDisplay::CountOf(COLORREF colour, RECT* bounds) const {
  return Count([colour](COLORREF c) { return c == colour; }, bounds);
}

std::filesystem::path TestDisplay::Dump(const std::string& name) const {
  const std::filesystem::path path = ImageDumpPath(name + ".png");
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
  uint8_t* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // Cairo wants red in the high byte of the three and COLORREF has it in the low one, so pure red
  // 0x0000FF becomes 0xFF0000. The stride is in bytes and is added before the cast.
  for (LONG y = 0; y < m_height; ++y)
    for (LONG x = 0; x < m_width; ++x)
      reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] =
          (GetRValue(Pixel(x, y)) << 16) | (GetGValue(Pixel(x, y)) << 8) | GetBValue(Pixel(x, y));
  // Cairo must be told that the pixels were changed behind its back before it uses the surface
  // again.
  cairo_surface_mark_dirty(image);
  cairo_surface_write_to_png(image, path.c_str());
  cairo_surface_destroy(image);
  return path;
}

// Compares each channel by itself, with the tolerance included: 250 and 253 are near at 3 but not
// at 2.
bool NearColour(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace testsupport
