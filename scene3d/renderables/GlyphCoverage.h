// GlyphCoverage: a glyph's outline rasterised with antialiasing: the share of each pixel of a cell that the
// contours fill by the non-zero rule, from 4 x 4 samples a pixel.
#pragma once

#include <vector>

#include "platform/gdi/GlyphOutlines.h"

namespace halvo {

// The coverage (0 to 1, rows from the top) of the width x height pixels of a cell whose top left corner lies
// at (left, top) in glyph units, at pixelsPerEm pixels to the em.
std::vector<float> GlyphCoverage(const platform::GlyphOutline& glyph, float pixelsPerEm, float left, float top,
                                 int width, int height);

}  // namespace halvo
