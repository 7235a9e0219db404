// Writing 24-bit images (top-down BGR rows, as the platform's DIB sections hold them) to image files with
// the image libraries (libpng, libjpeg, libtiff, giflib), and their world files. A full disk fails these writes
// with STG_E_MEDIUMFULL, others with E_FAIL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/display/WorldFileName.h"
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

// Writes the bytes of an encoded image as the file; as WriteImageFile fails.
HRESULT WriteBytesFile(const std::wstring& path, const std::vector<uint8_t>& bytes);

// Writes the world file at `path`: six lines for an image of width × height pixels showing the extent.
HRESULT WriteWorldFile(const std::wstring& path, double xMin, double yMin, double xMax, double yMax,
                       LONG width, LONG height);

// Writes the side file ("<image>.aux.xml") at `path` that gives GDAL the coordinate system of the world file:
// its definition (WKT) with the order of the world file's axes in it ("2,1" when the definition names its
// northing first).
HRESULT WriteCoordinateSystemFile(const std::wstring& path, const std::wstring& definition, bool northingFirst);

}  // namespace hostdisplay
