#include "host/globe/DrapeFade.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hostglobe {

namespace {

bool Within(const std::array<double, 4>& box, double x, double y) {
  return x >= box[0] && y >= box[1] && x <= box[2] && y <= box[3];
}

bool IsKey(const uint8_t* bgr, Rgb key) { return bgr[0] == key.blue && bgr[1] == key.green && bgr[2] == key.red; }

// What an image shows at a position as the globe draws it, sampled bilinearly between the centres of its
// texels (clear beyond its edges), its colour and opacity filtered apart and the colour laid over the ground by
// the opacity: that colour times the opacity (red, green, blue), and the opacity.
std::array<double, 4> Sampled(const DrapeTexels& image, double x, double y) {
  const double u = (x - image.left) / image.texel - 0.5, v = (image.top - y) / image.texel - 0.5;
  const double column = std::floor(u), row = std::floor(v);
  const double across = u - column, down = v - row;
  std::array<double, 4> sum{};
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const double c = column + dx, r = row + dy;
      if (c < 0 || r < 0 || c >= image.width || r >= image.height) continue;
      const uint8_t* bgr = image.bits.data() + static_cast<size_t>(r) * image.stride + static_cast<size_t>(c) * 3;
      const double weight = (dx ? across : 1 - across) * (dy ? down : 1 - down);
      sum[0] += weight * bgr[2];
      sum[1] += weight * bgr[1];
      sum[2] += weight * bgr[0];
      if (!IsKey(bgr, image.key)) sum[3] += weight;
    }
  for (int channel = 0; channel < 3; ++channel) sum[channel] *= sum[3];
  return sum;
}

// The share of its own image a position `distance` metres inside an open side keeps.
double Kept(double distance, double band) { return std::clamp(distance / band, 0.0, 1.0); }

uint8_t Channel(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

void CopyTexels(const uint8_t* bits, int stride, bool onTheGround, DrapeTexels& image) {
  const size_t row = static_cast<size_t>(image.width) * 3;
  image.stride = static_cast<int>(row);
  image.bits.resize(row * image.height);
  const Rgb key = image.key, ground = image.ground;
  // What is drawn in the ground's colour stays drawn, a step off it.
  const uint8_t blue = ground.blue < 255 ? ground.blue + 1 : ground.blue - 1;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* from = bits + static_cast<size_t>(y) * stride;
    uint8_t* to = image.bits.data() + y * row;
    if (!onTheGround) {
      std::memcpy(to, from, row);
      continue;
    }
    for (size_t x = 0; x < row; x += 3) {
      if (IsKey(from + x, key)) {
        to[x] = ground.blue, to[x + 1] = ground.green, to[x + 2] = ground.red;
      } else {
        to[x] = IsKey(from + x, ground) ? blue : from[x], to[x + 1] = from[x + 1], to[x + 2] = from[x + 2];
      }
    }
  }
  if (onTheGround) image.key = ground;
}

void OpenEdges(DrapeTexels& image) {
  const Rgb key = image.key;
  const uint8_t blue = key.blue < 255 ? key.blue + 1 : key.blue - 1;
  const size_t width = static_cast<size_t>(image.width);
  // What is drawn, and what is drawn within a texel of each texel along its row, then within one down its column.
  std::vector<uint8_t> drawn(width * image.height), near(width * image.height);
  for (int row = 0; row < image.height; ++row) {
    const uint8_t* bgr = image.bits.data() + static_cast<size_t>(row) * image.stride;
    uint8_t* drawnRow = drawn.data() + row * width;
    for (size_t column = 0; column < width; ++column, bgr += 3) drawnRow[column] = !IsKey(bgr, key);
    uint8_t* nearRow = near.data() + row * width;
    for (size_t column = 0; column < width; ++column)
      nearRow[column] = drawnRow[column] | (column > 0 ? drawnRow[column - 1] : 0) |
                        (column + 1 < width ? drawnRow[column + 1] : 0);
  }
  for (int row = 0; row < image.height; ++row) {
    const uint8_t* above = near.data() + std::max(row - 1, 0) * width;
    const uint8_t* here = near.data() + row * width;
    const uint8_t* below = near.data() + std::min(row + 1, image.height - 1) * width;
    const uint8_t* drawnRow = drawn.data() + row * width;
    uint8_t* bgr = image.bits.data() + static_cast<size_t>(row) * image.stride;
    for (size_t column = 0; column < width; ++column)
      if (!drawnRow[column] && (above[column] | here[column] | below[column])) bgr[column * 3] = blue;
  }
}

void FadeIntoCoarser(DrapeTexels& finer, const std::array<bool, 4>& open, double band,
                     const std::vector<const DrapeTexels*>& coarser) {
  const Rgb key = finer.key;
  if (!(band > 0) || !(finer.texel > 0) || std::none_of(open.begin(), open.end(), [](bool side) { return side; }))
    return;
  const auto& [west, south, east, north] = finer.shown;
  // The texels within the box, and those of them within the band of each side.
  auto column = [&](double x) {
    return std::clamp(static_cast<int>(std::floor((x - finer.left) / finer.texel - 0.5)), -1, finer.width);
  };
  auto row = [&](double y) {
    return std::clamp(static_cast<int>(std::floor((finer.top - y) / finer.texel - 0.5)), -1, finer.height);
  };
  const int first = std::max(column(west), 0), last = std::min(column(east) + 1, finer.width - 1);
  const int top = std::max(row(north), 0), bottom = std::min(row(south) + 1, finer.height - 1);
  const int westBand = open[kWest] ? column(west + band) + 1 : first;
  const int eastBand = open[kEast] ? column(east - band) : last + 1;
  const int northBand = open[kNorth] ? row(north - band) + 1 : top;
  const int southBand = open[kSouth] ? row(south + band) : bottom + 1;
  for (int r = top; r <= bottom; ++r) {
    const double y = finer.top - (r + 0.5) * finer.texel;
    if (y < south || y > north) continue;
    const double keptHere =
        std::min(open[kSouth] ? Kept(y - south, band) : 1.0, open[kNorth] ? Kept(north - y, band) : 1.0);
    uint8_t* line = finer.bits.data() + static_cast<size_t>(r) * finer.stride;
    const bool across = r <= northBand || r >= southBand;
    for (int c = first; c <= last; ++c) {
      // Between the side bands of a row outside the others, nothing fades.
      if (!across && c > westBand && c < eastBand) c = eastBand;
      if (c > last) break;
      const double x = finer.left + (c + 0.5) * finer.texel;
      if (x < west || x > east) continue;
      const double kept = std::min({keptHere, open[kWest] ? Kept(x - west, band) : 1.0,
                                    open[kEast] ? Kept(east - x, band) : 1.0});
      if (kept >= 1) continue;
      // What the globe shows here without this image: the finest coarser one that covers it.
      std::array<double, 4> beyond{};
      for (const DrapeTexels* image : coarser)
        if (Within(image->shown, x, y)) {
          beyond = Sampled(*image, x, y);
          break;
        }
      uint8_t* bgr = line + static_cast<size_t>(c) * 3;
      const double own = IsKey(bgr, key) ? 0.0 : 1.0;
      const double opacity = kept * own + (1 - kept) * beyond[3];
      if (!(opacity > 0)) continue;
      // Partly clear: the ground the globe shows through it makes up the rest.
      const double clear = 1 - opacity;
      const Rgb ground = finer.ground;
      bgr[2] = Channel(kept * own * bgr[2] + (1 - kept) * beyond[0] + clear * ground.red);
      bgr[1] = Channel(kept * own * bgr[1] + (1 - kept) * beyond[1] + clear * ground.green);
      bgr[0] = Channel(kept * own * bgr[0] + (1 - kept) * beyond[2] + clear * ground.blue);
    }
  }
}

}  // namespace hostglobe
