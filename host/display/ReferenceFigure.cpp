#include "host/display/ReferenceFigure.h"

#include <cairo.h>

#include <vector>

#include "host/display/ImageFileWriter.h"
#include "platform/Kernel.h"

namespace hostdisplay {

bool WriteXrgbImage(const std::string& path, const unsigned char* data, int stride, int width, int height) {
  // Cairo's pixels are 32-bit native xRGB; the writer takes 24-bit blue, green, red rows.
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // Rows are found by `stride`, as Cairo may pad them; the target rows are packed at width * 3
    // bytes.
    const auto* source = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* target = rows.data() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, target += 3) {
      // The pixel 0x00123456 becomes the bytes 56, 34, 12.
      target[0] = source[x] & 0xFF;
      target[1] = (source[x] >> 8) & 0xFF;
      target[2] = (source[x] >> 16) & 0xFF;
    }
  }
  const ImagePixels pixels{width, height, rows.data(), static_cast<size_t>(width) * 3};
  return SUCCEEDED(WriteImageFile(platform::WidenUtf8(path), ImageFormat::Png, pixels, 96, std::nullopt));
}

bool WriteReferenceFigure(const std::string& path, int px) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, px, px);
  cairo_t* cr = cairo_create(surface);
  const double side = px;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The frame: a friend unit's rectangle, 1.5 by 1, filling the square less a tenth all round.
  const double width = 0.8 * side, height = width / 1.5, left = 0.1 * side, top = (side - height) / 2;
  cairo_rectangle(cr, left, top, width, height);
  cairo_set_source_rgb(cr, 0.5, 0.87, 1);
  // Keeps the path, so that the stroke below outlines the same rectangle.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, side / 48);
  cairo_stroke(cr);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left + width, top + height);
  cairo_move_to(cr, left + width, top);
  cairo_line_to(cr, left, top + height);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, side / 8);
  cairo_move_to(cr, left + width * 0.4, top + height * 0.35);
  cairo_show_text(cr, "INF");
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly.
  cairo_surface_flush(surface);

  const bool written = WriteXrgbImage(path, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), px, px);
  // Destroyed only after writing, since the pixel data belongs to the surface.
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace hostdisplay
