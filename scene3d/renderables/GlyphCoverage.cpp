/*
 * Works by scan lines, four to a pixel row: the crossings of each line with the contours are
 * sorted from left to right, and the winding number summed along them tells which spans are
 * filled.
 */
#include "scene3d/renderables/GlyphCoverage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace halvo {

namespace {

constexpr int kSamples = 4;  // per pixel side

}  // namespace

std::vector<float> GlyphCoverage(const platform::GlyphOutline& glyph, float pixelsPerEm, float left, float top,
                                 int width, int height) {
  std::vector<float> coverage(static_cast<size_t>(width) * height, 0.0f);
  const float step = 1.0f / (pixelsPerEm * kSamples);
  const float weight = 1.0f / (kSamples * kSamples);
  std::vector<std::pair<float, int>> crossings;
  for (int row = 0; row < height * kSamples; ++row) {
    const float y = top - (row + 0.5f) * step;
    crossings.clear();
    for (const auto& contour : glyph.contours)
      for (size_t i = 0; i < contour.size(); ++i) {
        const POINTFLOAT p = contour[i], q = contour[(i + 1) % contour.size()];
        // Counting an end on the line as below it makes a shared vertex count once, and skips
        // horizontal edges, which would divide by zero next.
        if ((p.y <= y) == (q.y <= y)) continue;
        crossings.emplace_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y), q.y > p.y ? 1 : -1);
      }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      if (winding == 0) continue;
      // The samples of the row whose centres lie in the span.
      const int first = std::max(0, static_cast<int>(std::ceil((crossings[i].first - left) / step - 0.5f)));
      // A span from 2.3 to 5.6 steps takes samples 2 to 5, centres 2.5 to 5.5. A centre exactly on
      // the right end is left to the next span.
      const int last = std::min(width * kSamples - 1,
                                static_cast<int>(std::ceil((crossings[i + 1].first - left) / step - 0.5f)) - 1);
      float* line = coverage.data() + static_cast<size_t>(row / kSamples) * width;
      for (int sample = first; sample <= last; ++sample) line[sample / kSamples] += weight;
    }
  }
  return coverage;
}

}  // namespace halvo
