// The platform's types come first: jpeglib.h defines TRUE and FALSE as macros when they are not.
#include "host/display/ImageEncoders.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace hostdisplay {
namespace {

constexpr int kQuality = 90;
constexpr UINT16 kMaxDensity = 65535;

// The manager must stay the first member: libjpeg knows its address alone, and JpegFailed casts
// that back to the whole struct.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  std::string* message;
};

// Replaces libjpeg's default handler, which ends the process. It must not return to the library,
// so it stores the text and jumps back into EncodeJpeg.
void JpegFailed(j_common_ptr jpeg) {
  auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
  char text[JMSG_LENGTH_MAX];
  jpeg->err->format_message(jpeg, text);
  *errors->message = text;
  std::longjmp(errors->jump, 1);
}

// Keeps libjpeg from printing its messages to stderr.
void JpegMessage(j_common_ptr) {}

}  // namespace

bool EncodeJpeg(std::FILE* file, const ImagePixels& pixels, double dpi, std::string* error) {
  jpeg_compress_struct jpeg{};
  JpegErrors errors{};
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegFailed;
  errors.manager.output_message = JpegMessage;
  errors.message = error;
  // Created before setjmp, so that the return after a jump still frees it.
  std::vector<JSAMPLE> row(static_cast<size_t>(pixels.width) * 3);
  // Zero on the first pass, 1 when JpegFailed jumps here. The struct was zeroed above, so
  // destroying it also works if its creation failed.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&jpeg);
    return false;
  }
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = static_cast<JDIMENSION>(pixels.width);
  jpeg.image_height = static_cast<JDIMENSION>(pixels.height);
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, kQuality, TRUE);
  if (dpi > 0) {
    jpeg.density_unit = 1;  // dots per inch
    // The field has 16 bits: 96.4 is stored as 96, 70000 as 65535.
    jpeg.X_density = jpeg.Y_density = static_cast<UINT16>(std::min<long>(std::lround(dpi), kMaxDensity));
  }
  jpeg_start_compress(&jpeg, TRUE);
  while (jpeg.next_scanline < jpeg.image_height) {
    const uint8_t* source = pixels.rows + pixels.stride * jpeg.next_scanline;
    // Swaps the blue, green, red source to the RGB order declared above.
    for (LONG x = 0; x < pixels.width; ++x, source += 3) {
      row[static_cast<size_t>(x) * 3] = source[2];
      row[static_cast<size_t>(x) * 3 + 1] = source[1];
      row[static_cast<size_t>(x) * 3 + 2] = source[0];
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  return true;
}

}  // namespace hostdisplay
