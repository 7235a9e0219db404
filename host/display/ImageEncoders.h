// The encoders behind WriteImageFile, one per format, each writing straight to the file with its image
// library (PNG with zlib, its strips compressed on several threads). They return false with the library's
// reason in `error`; the file may then be incomplete.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "host/display/ImageFileWriter.h"

namespace hostdisplay {

// 8-bit RGB, or RGBA with alpha 0 on the transparent colour, rows unfiltered; the resolution in pHYs.
bool EncodePng(std::FILE* file, const ImagePixels& pixels, double dpi, std::optional<LONG> transparent, std::string* error);
// Baseline JFIF at quality 90; the resolution as its density.
bool EncodeJpeg(std::FILE* file, const ImagePixels& pixels, double dpi, std::string* error);
// Uncompressed 8-bit RGB strips; the resolution in its tags.
bool EncodeTiff(const std::string& path, const ImagePixels& pixels, double dpi, std::string* error);
// GIF89a of one image: its own colours when they are at most 256, else a colour cube; the transparent colour
// keeps an index of its own, named in the graphics control extension.
bool EncodeGif(std::FILE* file, const ImagePixels& pixels, std::optional<LONG> transparent, std::string* error);

}  // namespace hostdisplay
