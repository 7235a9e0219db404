// DrapeFade: a finer image of the drape's map faded, over a band along the sides of the part of the globe it is
// laid over where coarser images take over, into what those show beyond it (resampled at its texels as the globe
// samples them), so that what is drawn keeps its width and place across the side instead of changing at once
// with the texel. The images lie in one cylindrical projection. A texel of an image's key colour is clear, the
// globe's lit ground showing through it; a texel blending what is drawn with a clear one blends it with that
// ground's colour (which changes little over a finer image).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/globe/GlobeSurface.h"

namespace hostglobe {

// An image of the drape's map and where it lies in the projection (metres): its BGR rows (top first, packed), the
// left edge and top of its texels and their size, the box where the globe shows it (xMin, yMin, xMax, yMax), its
// clear colour and the colour of the lit ground under it.
struct DrapeTexels {
  std::vector<uint8_t> bits;
  int width = 0, height = 0, stride = 0;
  double left = 0, top = 0, texel = 0;
  std::array<double, 4> shown{};
  Rgb key, ground;
};

// The sides of a box, in the order of its coordinates.
enum DrapeSide { kWest, kSouth, kEast, kNorth };

// Copies an image's rows (of `stride` bytes, top first) into `image`, which tells where it lies; `onTheGround`,
// its clear texels given its ground's colour, which becomes its key: the globe blends a texel's colour with its
// clear neighbours' by their share of the opacity too, so that clear texels of another colour tinge what is drawn
// beside them.
void CopyTexels(const uint8_t* bits, int stride, bool onTheGround, DrapeTexels& image);

// Makes the clear texels beside what an image draws opaque in its key's colour (a step off it): beside a clear
// texel the globe weighs a drawn one's colour by its share twice, squaring away the faint edges of what is drawn
// thinner than a texel and the first share of it a fade brings in, and once beside an opaque one.
void OpenEdges(DrapeTexels& image);

// Fades `finer` over `band` metres inside its shown box along the sides `open` (by DrapeSide) into `coarser`
// (the finest first, each shown within its box where no finer one is), so that at those sides it shows as they
// do.
void FadeIntoCoarser(DrapeTexels& finer, const std::array<bool, 4>& open, double band,
                     const std::vector<const DrapeTexels*>& coarser);

}  // namespace hostglobe
