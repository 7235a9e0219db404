/*
 * Turns a 24-bit BGR image into a GIF of one image. MakePalette first reduces the pixels to one
 * index each and a table of up to 256 colours, since giflib takes indexed rows only. EncodeGif
 * then feeds table and rows to giflib in the order of the format: screen, graphics control, image,
 * lines. The bytes reach the caller's file through WriteToFile, and a failed step skips the later
 * ones and leaves its reason in the error text.
 */
#include <gif_lib.h>

#include <array>
#include <map>
#include <vector>

#include "host/display/ImageEncoders.h"

namespace hostdisplay {
namespace {

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "the GIF library failed";
}

constexpr size_t kMaxColours = 256;

struct Palette {
  std::vector<uint8_t> indices;
  std::vector<std::array<uint8_t, 3>> colours;
  int transparentIndex = -1;
};

// Packs as 0x00BBGGRR, the COLORREF layout, so that the result compares directly with the
// transparent colour: the bytes 10, 20, 30 in memory give 0x0A141E.
LONG PackedRgb(const uint8_t* bgr) { return bgr[2] | (bgr[1] << 8) | (bgr[0] << 16); }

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
      LONG rgb = PackedRgb(row);
      auto it = exact.find(rgb);
      if (it == exact.end()) {
        // Tested before the insertion, so an index never passes 255. The 257th colour ends both
        // loops, and the second pass overwrites the indices filled in so far.
        if (exact.size() == kMaxColours) {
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
    // A transparent colour that occurs nowhere in the image leaves the index at -1, and then no
    // control extension is written.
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
      uint8_t index;
      // Each channel is rounded to its nearest cube step: red 200, green 100 and blue 30 give
      // steps 4, 2 and 1, so index 4 * 42 + 2 * 6 + 1 = 181. The cube fills 0 to 251, hence the
      // transparent entry is 252.
      if (transparent && PackedRgb(row) == *transparent) index = static_cast<uint8_t>(palette.transparentIndex);
      else index = static_cast<uint8_t>((row[2] * 5 + 127) / 255 * 42 + (row[1] * 6 + 127) / 255 * 6 + (row[0] * 5 + 127) / 255);
      palette.indices[static_cast<size_t>(y) * pixels.width + x] = index;
    }
  }
  return palette;
}

// Hands giflib's output to a standard file.
int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length) {
  return static_cast<int>(std::fwrite(bytes, 1, static_cast<size_t>(length), static_cast<std::FILE*>(gif->UserData)));
}

}  // namespace

bool EncodeGif(std::FILE* file, const ImagePixels& pixels, std::optional<LONG> transparent, std::string* error) {
  Palette palette = MakePalette(pixels, transparent);
  // A colour map holds a power of two of entries, at least two.
  int size = 2;
  while (static_cast<size_t>(size) < palette.colours.size()) size *= 2;
  std::vector<GifColorType> colours(static_cast<size_t>(size), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.colours.size(); ++i)
    colours[i] = GifColorType{palette.colours[i][0], palette.colours[i][1], palette.colours[i][2]};

  int status = 0;
  GifFileType* gif = EGifOpen(file, WriteToFile, &status);
  if (!gif) {
    *error = GifError(status);
    return false;
  }
  ColorMapObject* map = GifMakeMapObject(size, colours.data());
  bool ok = map != nullptr;
  // Has to precede the screen descriptor, whose call writes the version signature; the control
  // extension belongs to GIF89a.
  EGifSetGifVersion(gif, true);
  ok = ok && EGifPutScreenDesc(gif, pixels.width, pixels.height, 8, 0, map) == GIF_OK;
  if (ok && palette.transparentIndex >= 0) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, palette.transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof(extension), extension) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, pixels.width, pixels.height, false, nullptr) == GIF_OK;
  for (LONG y = 0; ok && y < pixels.height; ++y)
    ok = EGifPutLine(gif, palette.indices.data() + static_cast<size_t>(y) * pixels.width, pixels.width) == GIF_OK;
  // Read before the close, which frees gif. The close runs after a failure too, but its own error
  // counts only when nothing failed before.
  if (!ok) *error = GifError(gif->Error);
  if (EGifCloseFile(gif, &status) != GIF_OK && ok) {
    *error = GifError(status);
    ok = false;
  }
  GifFreeMapObject(map);
  return ok;
}

}  // namespace hostdisplay
