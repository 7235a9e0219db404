/*
 * Loads the whole file, tells the format by its leading bytes and takes the size from fixed
 * offsets, or for JPEG and TIFF from a walk through segments or directory entries. Those two walks
 * report whether they found a size, and the format stays empty if not. Big and Little check no
 * bounds, so the range must be checked before they are called.
 */
#include "tests/apps/quolmap/ImageHeader.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace quolmaptest {
namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Big(const Bytes& b, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | b[at + i];
  return value;
}

uint32_t Little(const Bytes& b, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | b[at + i];
  return value;
}

bool Starts(const Bytes& b, std::initializer_list<uint8_t> signature) {
  return b.size() >= signature.size() && std::equal(signature.begin(), signature.end(), b.begin());
}

// The frame header of a JPEG stream (SOF0 to SOF15 but DHT, JPG and DAC).
bool JpegSize(const Bytes& b, ImageHeader* header) {
  for (size_t at = 2; at + 9 < b.size();) {
    if (b[at] != 0xFF) return false;
    const uint8_t marker = b[at + 1];
    const size_t length = Big(b, at + 2, 2);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      header->height = static_cast<int>(Big(b, at + 5, 2));
      header->width = static_cast<int>(Big(b, at + 7, 2));
      return true;
    }
    // The length counts its own two bytes but not the marker's two: from 2, a length of 16 leads
    // to the next marker at 20.
    at += 2 + length;
  }
  return false;
}

// The first image file directory's width (tag 256) and length (257).
bool TiffSize(const Bytes& b, ImageHeader* header) {
  const bool little = b[0] == 'I';
  auto read = [&](size_t at, int count) { return little ? Little(b, at, count) : Big(b, at, count); };
  const size_t directory = read(4, 4);
  if (directory + 2 > b.size()) return false;
  const size_t entries = read(directory, 2);
  for (size_t i = 0; i < entries && directory + 2 + i * 12 + 12 <= b.size(); ++i) {
    const size_t entry = directory + 2 + i * 12;
    const uint32_t tag = read(entry, 2), type = read(entry + 2, 2);
    // Type 3 is a 16-bit value at the front of the four-byte field; read as four big-endian bytes,
    // 300 would become 19660800.
    const uint32_t value = type == 3 ? read(entry + 8, 2) : read(entry + 8, 4);
    if (tag == 256) header->width = static_cast<int>(value);
    if (tag == 257) header->height = static_cast<int>(value);
  }
  return header->width > 0 && header->height > 0;
}

}  // namespace

ImageHeader ReadImageHeader(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageHeader header;
  // Covers the fixed offsets read below, which end before byte 26; a file that cannot be opened
  // yields no bytes and returns here too.
  if (b.size() < 32) return header;
  if (Starts(b, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
    header = {"PNG", static_cast<int>(Big(b, 16, 4)), static_cast<int>(Big(b, 20, 4))};
  } else if (Starts(b, {0xFF, 0xD8, 0xFF})) {
    if (JpegSize(b, &header)) header.format = "JPEG";
  } else if (Starts(b, {'I', 'I', 42, 0}) || Starts(b, {'M', 'M', 0, 42})) {
    if (TiffSize(b, &header)) header.format = "TIFF";
  } else if (Starts(b, {'G', 'I', 'F', '8'})) {
    header = {"GIF", static_cast<int>(Little(b, 6, 2)), static_cast<int>(Little(b, 8, 2))};
  } else if (Starts(b, {'B', 'M'})) {
    // A BMP stored top row first has a negative height, so -200 becomes 200.
    header = {"BMP", static_cast<int>(Little(b, 18, 4)), std::abs(static_cast<int32_t>(Little(b, 22, 4)))};
  }
  return header;
}

}  // namespace quolmaptest
