/*
 * Writes an image as an uncompressed 8-bit RGB TIFF through libtiff, one row at a time. The
 * handlers are bound to this one file and put libtiff's error text into the caller's string. That
 * string is also part of the result: it must come in empty, since text in it at the end means
 * failure.
 */
#include <tiffio.h>

#include <cstdarg>
#include <vector>

#include "host/display/ImageEncoders.h"

namespace hostdisplay {
namespace {

// The library's messages for this file only: other users of the library keep their own handlers.
int TiffFailed(TIFF*, void* user, const char*, const char* format, va_list arguments) {
  // A longer message is cut to 511 characters; a later one replaces an earlier one.
  char text[512];
  std::vsnprintf(text, sizeof(text), format, arguments);
  *static_cast<std::string*>(user) = text;
  // Nonzero tells libtiff that the message is handled, so the global handler is not called as
  // well.
  return 1;
}

// Warnings are dropped and not stored, as stored text would fail the file.
int TiffWarned(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

bool EncodeTiff(const std::string& path, const ImagePixels& pixels, double dpi, std::string* error) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, TiffFailed, error);
  TIFFOpenOptionsSetWarningHandlerExtR(options, TiffWarned, nullptr);
  TIFF* tiff = TIFFOpenExt(path.c_str(), "w", options);
  // The open file has its own copy of the handler settings, so the options can go whether or not
  // opening worked.
  TIFFOpenOptionsFree(options);
  if (!tiff) {
    if (error->empty()) *error = "the TIFF file cannot be opened";
    return false;
  }
  // The chain stops at the first refused tag. Rows per strip come last because the default is
  // worked out from the row size, which needs the width, bits and samples set before.
  bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(pixels.width)) &&
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(pixels.height)) &&
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) &&
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  // Without a positive dpi the file carries no resolution tags.
  if (ok && dpi > 0)
    ok = TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(dpi)) &&
         TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(dpi)) &&
         TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  std::vector<uint8_t> row(static_cast<size_t>(pixels.width) * 3);
  for (LONG y = 0; ok && y < pixels.height; ++y) {
    // Rows start stride bytes apart, so padding after a row's pixels is skipped.
    const uint8_t* source = pixels.rows + pixels.stride * static_cast<size_t>(y);
    for (size_t x = 0; x < row.size(); x += 3) {
      // The source holds blue first and TIFF wants red first: bytes 10, 20, 30 are written as 30,
      // 20, 10.
      row[x] = source[x + 2];
      row[x + 1] = source[x + 1];
      row[x + 2] = source[x];
    }
    ok = TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == 1;
  }
  // Flushing writes the directory: a failure there is a failure of the file.
  ok = TIFFFlush(tiff) == 1 && ok;
  TIFFClose(tiff);
  // Looked at after closing, so that an error raised while closing counts too.
  if (!ok && error->empty()) *error = "the TIFF file cannot be written";
  return ok && error->empty();
}

}  // namespace hostdisplay
