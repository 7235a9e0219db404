// Writing 24-bit images (top-down BGR rows, as the platform's DIB sections hold them) to image files with
// the image libraries (libpng, libjpeg, libtiff, giflib), and their world files.
#pragma once

#include <optional>
#include <string>

#include "platform/HResult.h"

namespace hostdisplay {

enum class ImageFormat { Png, Jpeg, Tiff, Gif };

struct ImagePixels {
  LONG width;
  LONG height;
  const uint8_t* rows;  // blue, green, red
  size_t stride;
};

// Writes the image, replacing the file; pixels of `transparent` (packed RGB) are marked transparent in PNG
// (alpha 0) and GIF (the transparent index); `dpi` is recorded in PNG, JPEG and TIFF. Failures set error
// information naming the file and leave no file behind.
HRESULT WriteImageFile(const std::wstring& path, ImageFormat format, const ImagePixels& pixels, double dpi,
                       std::optional<LONG> transparent);

// The world file's name: the image's extension becomes its first and last letter and "w".
std::wstring WorldFilePath(const std::wstring& imagePath);
// Six lines for an image of width × height pixels showing the extent.
HRESULT WriteWorldFile(const std::wstring& imagePath, double xMin, double yMin, double xMax, double yMax,
                       LONG width, LONG height);

}  // namespace hostdisplay
