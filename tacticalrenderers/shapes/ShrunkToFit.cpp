#include "tacticalrenderers/shapes/ShrunkToFit.h"

#include <cmath>

namespace shapes {
namespace {

// Steps taken one by one (a label a few times too long); beyond, the rest are counted at once.
constexpr int kSteps = 64;

bool TooLarge(double size, double perSize, double room) { return perSize * size > room; }

}  // namespace

double ShrunkToFit(double size, double perSize, double room, double shrink) {
  if (!(room > 0) || !(perSize > 0) || !(shrink > 0 && shrink < 1) || !TooLarge(size, perSize, room)) return size;
  if (!std::isfinite(size)) return room / perSize;
  for (int step = 0; step < kSteps && TooLarge(size, perSize, room); ++step) size *= shrink;
  if (!TooLarge(size, perSize, room)) return size;
  // Far too large: the steps still needed in one go, and the step or two its rounding leaves.
  size *= std::pow(shrink, std::floor((std::log(perSize) + std::log(size) - std::log(room)) / -std::log(shrink)));
  for (int step = 0; step < kSteps && TooLarge(size, perSize, room); ++step) size *= shrink;
  return size;
}

}  // namespace shapes
