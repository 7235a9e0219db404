// A PNG file read back as 8-bit RGBA pixels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quolmaptest {

using Rgb = std::array<int, 3>;

class PngImage {
 public:
  // Empty (Width() 0) when the file is no readable PNG.
  explicit PngImage(const std::filesystem::path& path);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Outside the image (everywhere in an empty one, as when a run wrote none) a value far from every colour.
  Rgb Pixel(int x, int y) const;
  // 0 for a transparent pixel, 255 for an opaque one, -1 outside the image.
  int Alpha(int x, int y) const;
  // How many pixels satisfy the test, and the smallest box holding them (right and bottom exclusive).
  struct Box {
    int left, top, right, bottom;
  };
  int Count(const std::function<bool(const Rgb&)>& test, Box* box = nullptr) const;
  // The same within the region (right and bottom exclusive, clipped to the image).
  int CountIn(const Box& region, const std::function<bool(const Rgb&)>& test, Box* box = nullptr) const;
  // The sizes of the pieces (side by side, not across corners) of the pixels that pass the test, those of at
  // least `least` pixels, largest first.
  std::vector<int> Pieces(const std::function<bool(const Rgb&)>& test, int least) const;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_pixels;
};

bool IsWhite(const Rgb& pixel);
// The first pixel at which two images differ in colour or alpha (or their sizes), "" when they are the same.
std::string ImageDifference(const PngImage& a, const PngImage& b);
// No channel differs by more than `tolerance`.
bool Near(const Rgb& pixel, const Rgb& colour, int tolerance = 6);

// How the pixels at which `taken` holds lie: their count, middle, and long axis (degrees below the frame's x
// axis, from -90 to 90; NaN for fewer than 20 pixels).
struct Spread {
  int count = 0;
  double x = 0, y = 0, axis = 0;
  // How far a point lies above the line through the middle along the long axis (up the frame: fewer rows), in
  // pixels, and how far off it either way.
  double Above(double px, double py) const;
  double Off(double px, double py) const;
};
Spread SpreadOf(const PngImage& image, const std::function<bool(int x, int y)>& taken);

}  // namespace quolmaptest
