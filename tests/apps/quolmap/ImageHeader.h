// What an image file says of itself in its header: its format, told by its signature, and its size.
#pragma once

#include <filesystem>
#include <string>

namespace quolmaptest {

struct ImageHeader {
  std::string format;  // "PNG", "JPEG", "TIFF", "GIF", "BMP"; "" for anything else
  int width = 0;
  int height = 0;
};

ImageHeader ReadImageHeader(const std::filesystem::path& path);

}  // namespace quolmaptest
