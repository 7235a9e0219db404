// A figure that stands for a force-element symbol where a benchmark measures the least that drawing and
// writing one costs: a filled frame with its outline, the two diagonals of an infantry icon and a three-letter
// label, drawn with Cairo alone (anti-aliased, on white) and written as a PNG by the image files' own encoder.
#pragma once

#include <string>

namespace hostdisplay {

// Draws the figure on an image of px × px pixels and writes it to the path; false when it cannot be written.
bool WriteReferenceFigure(const std::string& path, int px);

// Writes Cairo's 32-bit xRGB pixels (rows `stride` bytes apart) as a PNG; false when it cannot be written.
bool WriteXrgbImage(const std::string& path, const unsigned char* data, int stride, int width, int height);

}  // namespace hostdisplay
