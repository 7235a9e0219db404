// PNG written chunk by chunk: the header, the resolution, the image data as one zlib stream deflated in strips
// on several threads (one IDAT chunk a strip), the end. Rows are unfiltered: drawings are areas of flat colour,
// which compress smaller, and far faster, unfiltered than filtered by an adaptive choice; the fastest level
// keeps a map written on every redraw cheap, for files about a third larger than the default level makes.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/display/ImageEncoders.h"
#include "host/display/StripDeflate.h"

namespace hostdisplay {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourRgb = 2, kColourRgba = 6;
constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kUnitMetre = 1;
constexpr size_t kMostChunk = 1u << 30;  // a chunk's length is below 2^31

void PutBig(uint8_t* target, uint32_t value) {
  target[0] = static_cast<uint8_t>(value >> 24);
  target[1] = static_cast<uint8_t>(value >> 16);
  target[2] = static_cast<uint8_t>(value >> 8);
  target[3] = static_cast<uint8_t>(value);
}

// Writes one chunk: length, type, data, the CRC of type and data.
bool WriteChunk(std::FILE* file, const char type[4], const uint8_t* data, size_t size) {
  uint8_t head[8];
  PutBig(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32_z(0, head + 4, 4);
  if (size) crc = crc32_z(crc, data, size);
  uint8_t tail[4];
  PutBig(tail, static_cast<uint32_t>(crc));
  return std::fwrite(head, 1, sizeof(head), file) == sizeof(head) &&
         (size == 0 || std::fwrite(data, 1, size, file) == size) && std::fwrite(tail, 1, sizeof(tail), file) == sizeof(tail);
}

// Row `y` as PNG has it: the filter byte, then red, green, blue (and alpha, 0 on the transparent colour).
void FillRow(const ImagePixels& pixels, std::optional<LONG> transparent, size_t y, uint8_t* target) {
  const uint8_t* source = pixels.rows + pixels.stride * y;
  *target++ = kFilterNone;
  const auto width = static_cast<size_t>(pixels.width);
  if (!transparent) {
    for (size_t x = 0; x < width; ++x, source += 3, target += 3) {
      target[0] = source[2];
      target[1] = source[1];
      target[2] = source[0];
    }
    return;
  }
  const auto key = static_cast<uint32_t>(*transparent);
  for (size_t x = 0; x < width; ++x, source += 3, target += 4) {
    target[0] = source[2];
    target[1] = source[1];
    target[2] = source[0];
    const uint32_t rgb = source[2] | (source[1] << 8) | (source[0] << 16);
    target[3] = rgb == key ? 0 : 255;
  }
}

}  // namespace

bool EncodePng(std::FILE* file, const ImagePixels& pixels, double dpi, std::optional<LONG> transparent, std::string* error) {
  const auto fail = [&](const char* why) {
    *error = why;
    return false;
  };
  if (pixels.width <= 0 || pixels.height <= 0) return fail("the image has no pixels");
  const size_t channels = transparent ? 4 : 3;
  uint8_t header[13];
  PutBig(header, static_cast<uint32_t>(pixels.width));
  PutBig(header + 4, static_cast<uint32_t>(pixels.height));
  header[8] = 8;  // bits per sample
  header[9] = transparent ? kColourRgba : kColourRgb;
  header[10] = header[11] = header[12] = 0;  // deflate, adaptive filtering's method, no interlace
  if (std::fwrite(kSignature, 1, sizeof(kSignature), file) != sizeof(kSignature) ||
      !WriteChunk(file, "IHDR", header, sizeof(header)))
    return fail("writing the file failed");
  if (dpi > 0) {
    const auto perMetre = static_cast<uint32_t>(std::lround(dpi / kMetresPerInch));
    uint8_t resolution[9];
    PutBig(resolution, perMetre);
    PutBig(resolution + 4, perMetre);
    resolution[8] = kUnitMetre;
    if (!WriteChunk(file, "pHYs", resolution, sizeof(resolution))) return fail("writing the file failed");
  }
  StripDeflateJob job;
  job.rowCount = static_cast<size_t>(pixels.height);
  job.rowBytes = 1 + static_cast<size_t>(pixels.width) * channels;
  job.fillRow = [&](size_t y, uint8_t* target) { FillRow(pixels, transparent, y, target); };
  job.sink = [&](const uint8_t* data, size_t size) {
    for (size_t at = 0; at < size; at += kMostChunk)
      if (!WriteChunk(file, "IDAT", data + at, std::min(size - at, kMostChunk))) return false;
    return true;
  };
  if (!DeflateInStrips(job, error)) return false;
  return WriteChunk(file, "IEND", nullptr, 0) || fail("writing the file failed");
}

}  // namespace hostdisplay
