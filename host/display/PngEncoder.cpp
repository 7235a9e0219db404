#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "host/display/ImageEncoders.h"

namespace hostdisplay {
namespace {

constexpr double kMetresPerInch = 0.0254;

// The encoder and its compressor ask for the same few large blocks for every image. Handed back to the
// system, they come back as fresh pages (a page fault each) for the next image; kept here, they are reused.
class BlockCache {
 public:
  static void* Allocate(png_structp, png_alloc_size_t size) { return Instance().Take(size); }
  static void Free(png_structp, png_voidp block) { Instance().Give(block); }

 private:
  static constexpr size_t kMaxKept = 16;
  static constexpr size_t kHeader = alignof(std::max_align_t);

  ~BlockCache() {
    for (void* block : m_kept) std::free(block);
  }
  static BlockCache& Instance() {
    static BlockCache cache;
    return cache;
  }
  void* Take(size_t size) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (size_t i = 0; i < m_kept.size(); ++i) {
        if (*static_cast<size_t*>(m_kept[i]) != size) continue;
        void* block = m_kept[i];
        m_kept[i] = m_kept.back();
        m_kept.pop_back();
        return static_cast<char*>(block) + kHeader;
      }
    }
    void* block = std::malloc(size + kHeader);
    if (!block) return nullptr;
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + kHeader;
  }
  void Give(void* data) {
    if (!data) return;
    void* block = static_cast<char*>(data) - kHeader;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_kept.size() < kMaxKept) m_kept.push_back(block);
    else std::free(block);
  }

  std::mutex m_mutex;
  std::vector<void*> m_kept;
};

void PngFailed(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "the PNG library failed";
  png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

}  // namespace

bool EncodePng(std::FILE* file, const ImagePixels& pixels, double dpi, std::optional<LONG> transparent, std::string* error) {
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, error, PngFailed, PngWarned, nullptr,
                                              BlockCache::Allocate, BlockCache::Free);
  if (!png) {
    *error = "no memory for the PNG encoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  const int channels = transparent ? 4 : 3;
  std::vector<png_byte> row(static_cast<size_t>(pixels.width) * channels);
  // Nothing below holds a resource that a long jump out of the library would leak but the two structures.
  if (!info || setjmp(png_jmpbuf(png))) {
    if (!info) *error = "no memory for the PNG encoder";
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Drawings are areas of flat colour: rows left unfiltered compress smaller, and far faster, than rows
  // filtered by the library's adaptive choice. The fastest compression encodes a map in less than half the
  // time of the default for files about a third larger: a map is written again on every redraw.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
               transparent ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (dpi > 0) {
    const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / kMetresPerInch));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  for (LONG y = 0; y < pixels.height; ++y) {
    const uint8_t* source = pixels.rows + pixels.stride * static_cast<size_t>(y);
    png_byte* target = row.data();
    for (LONG x = 0; x < pixels.width; ++x, source += 3, target += channels) {
      target[0] = source[2];
      target[1] = source[1];
      target[2] = source[0];
      if (transparent) {
        const LONG rgb = source[2] | (source[1] << 8) | (source[0] << 16);
        target[3] = rgb == *transparent ? 0 : 255;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace hostdisplay
