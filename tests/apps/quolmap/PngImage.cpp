/*
 * Reads a PNG through libpng's simplified interface into one row-major array, four bytes a pixel,
 * and measures what is in it. The colour searches take a caller's predicate and go through Pixel,
 * so an image that failed to load has no pixels to visit and yields zero counts. SpreadOf works on
 * coordinates instead, and fits a line through the chosen pixels by their second moments; Spread
 * then measures distances from that line. ImageDifference compares two images by the same
 * accessors.
 */
#include "tests/apps/quolmap/PngImage.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace quolmaptest {

// The members are set only after the last read succeeds, so any failure leaves width and height 0
// and every coordinate outside.
PngImage::PngImage(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return;
  // Set before PNG_IMAGE_SIZE, which works out the buffer's size from the format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return;
  }
  m_width = static_cast<int>(image.width);
  m_height = static_cast<int>(image.height);
  m_pixels = std::move(pixels);
}

Rgb PngImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {-1000, -1000, -1000};
  // Widened before multiplying, so a large image does not overflow int. At width 10, pixel (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  const size_t at = (static_cast<size_t>(y) * m_width + x) * 4;
  return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2]};
}

int PngImage::Alpha(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return -1;
  return m_pixels[(static_cast<size_t>(y) * m_width + x) * 4 + 3];
}

int PngImage::Count(const std::function<bool(const Rgb&)>& test, Box* box) const {
  return CountIn(Box{0, 0, m_width, m_height}, test, box);
}

int PngImage::CountIn(const Box& region, const std::function<bool(const Rgb&)>& test, Box* box) const {
  int count = 0;
  // Starts inside out, so the first hit sets all four sides. With no hit in a non-empty image it
  // stays so, left beyond right.
  Box found{m_width, m_height, 0, 0};
  for (int y = std::max(region.top, 0); y < std::min(region.bottom, m_height); ++y)
    for (int x = std::max(region.left, 0); x < std::min(region.right, m_width); ++x)
      if (test(Pixel(x, y))) {
        ++count;
        // A single hit at (4, 7) gives {4, 7, 5, 8}.
        found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                 std::max(found.bottom, y + 1)};
      }
  if (box) *box = found;
  return count;
}

// Flood fill with a stack of its own, so a large piece cannot exhaust the call stack.
std::vector<int> PngImage::Pieces(const std::function<bool(const Rgb&)>& test, int least) const {
  std::vector<char> state(static_cast<size_t>(m_width) * m_height);  // 1 passes, 2 met
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) state[static_cast<size_t>(y) * m_width + x] = test(Pixel(x, y)) ? 1 : 0;
  std::vector<int> pieces;
  std::vector<size_t> open;
  for (size_t first = 0; first < state.size(); ++first) {
    if (state[first] != 1) continue;
    int size = 0;
    // Marked when put on the stack, not when taken off; otherwise a pixel reached from two
    // neighbours would be counted twice.
    state[first] = 2;
    open.assign(1, first);
    while (!open.empty()) {
      const size_t at = open.back();
      open.pop_back();
      ++size;
      // Neighbours are checked as coordinates: index at - 1 from column 0 would be the end of the
      // row above.
      const int x = static_cast<int>(at % m_width), y = static_cast<int>(at / m_width);
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        if (nx >= 0 && ny >= 0 && nx < m_width && ny < m_height) {
          const size_t next = static_cast<size_t>(ny) * m_width + nx;
          if (state[next] == 1) state[next] = 2, open.push_back(next);
        }
    }
    if (size >= least) pieces.push_back(size);
  }
  // Sorting through reverse iterators puts the largest first.
  std::sort(pieces.rbegin(), pieces.rend());
  return pieces;
}

bool IsWhite(const Rgb& pixel) { return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255; }

bool Near(const Rgb& pixel, const Rgb& colour, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(pixel[i] - colour[i]) > tolerance) return false;
  return true;
}

// The signed distance from the line, positive towards smaller rows. With axis 0 it is y - py, so a
// point 5 rows higher gives 5. A NaN axis makes the result NaN, and comparisons of order with it
// are false.
double Spread::Above(double px, double py) const {
  const double a = axis * std::numbers::pi / 180;
  return (px - x) * std::sin(a) - (py - y) * std::cos(a);
}

double Spread::Off(double px, double py) const { return std::abs(Above(px, py)); }

Spread SpreadOf(const PngImage& image, const std::function<bool(int x, int y)>& taken) {
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (taken(x, y)) n += 1, sx += x, sy += y, sxx += double(x) * x, syy += double(y) * y, sxy += double(x) * y;
  Spread spread;
  spread.count = static_cast<int>(n);
  // Only the count is meaningful here; the middle stays at 0, 0.
  if (n < 20) {
    spread.axis = std::nan("too few pixels");
    return spread;
  }
  spread.x = sx / n, spread.y = sy / n;
  const double vx = sxx / n - spread.x * spread.x, vy = syy / n - spread.y * spread.y, cxy = sxy / n - spread.x * spread.y;
  // The principal axis of the covariance, positive downwards as rows grow down. A diagonal falling
  // to the right has vx equal to vy and cxy above 0: atan2 gives 90 degrees, halved to 45.
  spread.axis = 0.5 * std::atan2(2 * cxy, vx - vy) * 180 / std::numbers::pi;
  return spread;
}

// Sizes are compared first, so the loop stays inside both images. Two empty images count as the
// same.
std::string ImageDifference(const PngImage& a, const PngImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " against " + std::to_string(b.Width()) +
           "x" + std::to_string(b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y) || a.Alpha(x, y) != b.Alpha(x, y))
        return "pixel " + std::to_string(x) + ", " + std::to_string(y);
  return "";
}

}  // namespace quolmaptest
