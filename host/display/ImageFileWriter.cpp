#include "host/display/ImageFileWriter.h"

#include <cpl_conv.h>
#include <gdal.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Kernel.h"
#include "platform/atl/ComError.h"

namespace hostdisplay {
namespace {

constexpr const wchar_t* kSource = L"ImageExport";

void PrepareGdal() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");  // no .aux.xml beside the images
  });
}

HRESULT Fail(const std::wstring& path, const wchar_t* what) {
  return platform::ReportErrorText(kSource, GUID_NULL, E_FAIL, (std::wstring(what) + L": " + path).c_str());
}

struct Palette {
  std::vector<uint8_t> indices;
  std::vector<std::array<uint8_t, 3>> colours;
  int transparentIndex = -1;
};

// Exact colours when there are at most 256, else a 6 × 7 × 6 colour cube; the transparent colour keeps an
// exact entry of its own.
Palette MakePalette(const ImagePixels& pixels, std::optional<LONG> transparent) {
  Palette palette;
  const size_t count = static_cast<size_t>(pixels.width) * pixels.height;
  palette.indices.resize(count);
  std::map<LONG, uint8_t> exact;
  bool fits = true;
  for (LONG y = 0; y < pixels.height && fits; ++y) {
    const uint8_t* row = pixels.rows + pixels.stride * y;
    for (LONG x = 0; x < pixels.width; ++x, row += 3) {
      LONG rgb = row[2] | (row[1] << 8) | (row[0] << 16);
      auto it = exact.find(rgb);
      if (it == exact.end()) {
        if (exact.size() == 256) {
          fits = false;
          break;
        }
        it = exact.emplace(rgb, static_cast<uint8_t>(exact.size())).first;
        palette.colours.push_back({row[2], row[1], row[0]});
      }
      palette.indices[static_cast<size_t>(y) * pixels.width + x] = it->second;
    }
  }
  if (fits) {
    if (transparent) {
      auto it = exact.find(*transparent);
      if (it != exact.end()) palette.transparentIndex = it->second;
    }
    return palette;
  }
  palette.colours.clear();
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int b = 0; b < 6; ++b)
        palette.colours.push_back({uint8_t(r * 51), uint8_t(g * 255 / 6), uint8_t(b * 51)});
  if (transparent) {
    palette.transparentIndex = static_cast<int>(palette.colours.size());
    palette.colours.push_back({uint8_t(*transparent & 0xFF), uint8_t((*transparent >> 8) & 0xFF),
                               uint8_t((*transparent >> 16) & 0xFF)});
  }
  for (LONG y = 0; y < pixels.height; ++y) {
    const uint8_t* row = pixels.rows + pixels.stride * y;
    for (LONG x = 0; x < pixels.width; ++x, row += 3) {
      LONG rgb = row[2] | (row[1] << 8) | (row[0] << 16);
      uint8_t index;
      if (transparent && rgb == *transparent) index = static_cast<uint8_t>(palette.transparentIndex);
      else index = static_cast<uint8_t>((row[2] * 5 + 127) / 255 * 42 + (row[1] * 6 + 127) / 255 * 6 + (row[0] * 5 + 127) / 255);
      palette.indices[static_cast<size_t>(y) * pixels.width + x] = index;
    }
  }
  return palette;
}

GDALDatasetH MemoryImage(const ImagePixels& pixels, ImageFormat format, std::optional<LONG> transparent) {
  GDALDriverH memory = GDALGetDriverByName("MEM");
  if (!memory) return nullptr;
  const int w = pixels.width, h = pixels.height;
  if (format == ImageFormat::Gif) {
    GDALDatasetH dataset = GDALCreate(memory, "", w, h, 1, GDT_Byte, nullptr);
    Palette palette = MakePalette(pixels, transparent);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
    for (size_t i = 0; i < palette.colours.size(); ++i) {
      GDALColorEntry entry{palette.colours[i][0], palette.colours[i][1], palette.colours[i][2], 255};
      GDALSetColorEntry(table, static_cast<int>(i), &entry);
    }
    GDALSetRasterColorTable(band, table);
    GDALDestroyColorTable(table);
    if (palette.transparentIndex >= 0) GDALSetRasterNoDataValue(band, palette.transparentIndex);
    if (GDALRasterIO(band, GF_Write, 0, 0, w, h, palette.indices.data(), w, h, GDT_Byte, 0, 0) != CE_None) {
      GDALClose(dataset);
      return nullptr;
    }
    return dataset;
  }
  const bool alpha = format == ImageFormat::Png && transparent.has_value();
  const int bands = alpha ? 4 : 3;
  GDALDatasetH dataset = GDALCreate(memory, "", w, h, bands, GDT_Byte, nullptr);
  std::vector<uint8_t> plane(static_cast<size_t>(w) * h);
  for (int b = 0; b < bands; ++b) {
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = pixels.rows + pixels.stride * y;
      for (int x = 0; x < w; ++x, row += 3) {
        uint8_t value;
        if (b < 3) {
          value = row[2 - b];
        } else {
          LONG rgb = row[2] | (row[1] << 8) | (row[0] << 16);
          value = rgb == *transparent ? 0 : 255;
        }
        plane[static_cast<size_t>(y) * w + x] = value;
      }
    }
    GDALRasterBandH band = GDALGetRasterBand(dataset, b + 1);
    if (b == 3) GDALSetRasterColorInterpretation(band, GCI_AlphaBand);
    if (GDALRasterIO(band, GF_Write, 0, 0, w, h, plane.data(), w, h, GDT_Byte, 0, 0) != CE_None) {
      GDALClose(dataset);
      return nullptr;
    }
  }
  return dataset;
}

}  // namespace

HRESULT WriteImageFile(const std::wstring& path, ImageFormat format, const ImagePixels& pixels, double dpi,
                       std::optional<LONG> transparent) {
  if (!pixels.rows || pixels.width <= 0 || pixels.height <= 0) return E_INVALIDARG;
  PrepareGdal();
  static constexpr const char* kDrivers[] = {"PNG", "JPEG", "GTiff", "GIF"};
  GDALDriverH driver = GDALGetDriverByName(kDrivers[static_cast<int>(format)]);
  if (!driver) return Fail(path, L"no image driver for the file");
  GDALDatasetH source = MemoryImage(pixels, format, transparent);
  if (!source) return Fail(path, L"the image could not be prepared");
  if (dpi > 0) {
    std::string resolution = std::to_string(dpi);
    GDALSetMetadataItem(source, "TIFFTAG_XRESOLUTION", resolution.c_str(), nullptr);
    GDALSetMetadataItem(source, "TIFFTAG_YRESOLUTION", resolution.c_str(), nullptr);
    GDALSetMetadataItem(source, "TIFFTAG_RESOLUTIONUNIT", "2", nullptr);
  }
  char* options[] = {const_cast<char*>("QUALITY=90"), nullptr};
  const std::string narrow = platform::NarrowUtf8(path);
  CPLPushErrorHandler(CPLQuietErrorHandler);
  GDALDatasetH written = GDALCreateCopy(driver, narrow.c_str(), source, FALSE,
                                        format == ImageFormat::Jpeg ? options : nullptr, nullptr, nullptr);
  CPLPopErrorHandler();
  GDALClose(source);
  if (!written) return Fail(path, L"the image file could not be written");
  GDALClose(written);
  return S_OK;
}

std::wstring WorldFilePath(const std::wstring& imagePath) {
  size_t dot = imagePath.find_last_of(L'.');
  size_t slash = imagePath.find_last_of(L'/');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) || imagePath.size() - dot < 3)
    return imagePath + L".wld";
  std::wstring extension = imagePath.substr(dot + 1);
  return imagePath.substr(0, dot + 1) + extension.front() + extension.back() + L'w';
}

HRESULT WriteWorldFile(const std::wstring& imagePath, double xMin, double yMin, double xMax, double yMax,
                       LONG width, LONG height) {
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  const std::wstring path = WorldFilePath(imagePath);
  std::FILE* file = std::fopen(platform::NarrowUtf8(path).c_str(), "w");
  if (!file) return Fail(path, L"the world file could not be written");
  const double a = (xMax - xMin) / width, e = -(yMax - yMin) / height;
  // Numbers are written independently of the process locale.
  for (double value : {a, 0.0, 0.0, e, xMin + a / 2, yMax + e / 2}) {
    char text[64];
    auto end = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 15).ptr;
    *end++ = '\n';
    std::fwrite(text, 1, static_cast<size_t>(end - text), file);
  }
  return std::fclose(file) == 0 ? S_OK : Fail(path, L"the world file could not be written");
}

}  // namespace hostdisplay
