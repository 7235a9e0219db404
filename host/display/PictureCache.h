// PictureCache: the pictures a display keeps for one drawing (see IPictureDisplay), found by their key (its
// symbols by value), the display's map-to-device scale and turn, and the half-pixel phase of their anchor on
// the device (numbers equal bit for bit), through a table of their hashes probed in line, without copying the
// key to look it up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/display/DisplayInterfaces.h"
#include "host/display/PictureSymbols.h"
#include "platform/atl/ComPtr.h"

struct _cairo;
struct _cairo_surface;
union pixman_image;

namespace hostdisplay {

class PictureCache {
 public:
  // Positions of an anchor within a pixel that get pictures of their own, along each axis.
  static constexpr int kPhases = 2;
  // Pictures are kept up to this many bytes of pixels (a map of 100,000 units of some 11,000 identifiers
  // needs about 100 MB); a new one that would pass them makes room by letting go of the pictures not stamped
  // since room was last made (the oldest first), then of the oldest.
  static constexpr size_t kMaxBytes = size_t{128} << 20;

  PictureCache() = default;
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache();

  // Paints the picture of the key for the anchor at device (x, y) onto `cr`, clipped to the device `frame`
  // {left, top, right, bottom} where it reaches beyond it; false when there is none. `linear` is the
  // display's map-to-device matrix without its offset. `cr` holds no clip of its own: onto an image surface
  // of 24-bit pixels, untransformed, a picture is composed straight onto the pixels.
  bool Stamp(const PictureKey& key, const double linear[4], double x, double y, const int frame[4], _cairo* cr);
  // Starts the picture of the key for the anchor at device (x, y) that covers the device box
  // {left, top, right, bottom}: a context to draw it on, with the shift to add to device coordinates; null
  // when it alone would pass the bytes kept.
  _cairo* Begin(const PictureKey& key, const double linear[4], double x, double y, const double box[4],
                double shift[2]);
  // Ends the picture begun: keeps it and paints it onto `cr` (clipped to `frame`), or (keep false) drops it.
  void End(bool keep, const int frame[4], _cairo* cr);
  bool Recording() const { return m_recording != nullptr; }
  size_t Count() const { return m_pictures.size(); }

 private:
  // Where an anchor at device (x, y) stands: its whole pixel and its half-pixel phase along each axis.
  struct Placement {
    int whole[2];
    int phase[2];
  };
  struct Picture {
    size_t hash = 0;
    // What it is kept under, in one run: the count of the key's objects, the objects, the count of its
    // symbols, the symbols standing for them, the numbers' bits, the linear map's bits and the phase.
    std::vector<uint64_t> index;
    std::vector<CComPtr<IUnknown>> held;
    _cairo_surface* surface = nullptr;
    pixman_image* image = nullptr;  // over the surface's pixels, once kept
    int left = 0, top = 0;  // its top left pixel from the anchor's whole pixel
    int width = 0, height = 0;
    mutable bool stamped = false;  // since room was last made
  };
  struct Slot {
    size_t hash = 0;
    Picture* picture = nullptr;
  };
  static Placement PlacementOf(double x, double y);
  // Of the key with the symbols standing for its own.
  static size_t HashOf(const PictureKey& key, const std::vector<IUnknown*>& symbols, const double linear[4],
                       const int phase[2]);
  static std::vector<uint64_t> IndexOf(const PictureKey& key, const std::vector<IUnknown*>& symbols,
                                       const double linear[4], const int phase[2]);
  static bool Matches(const std::vector<uint64_t>& index, const PictureKey& key, const std::vector<IUnknown*>& symbols,
                      const double linear[4], const int phase[2]);
  const Picture* Find(size_t hash, const PictureKey& key, const std::vector<IUnknown*>& symbols,
                      const double linear[4], const int phase[2]) const;
  const Picture* Find(const Picture& like) const;
  static void Place(std::vector<Slot>& table, const Slot& slot);
  void Keep(std::unique_ptr<Picture> picture);
  // Paints the picture kept onto `cr`, or straight onto the image of its surface where there is one.
  void Paint(const Picture& picture, const int whole[2], const int frame[4], _cairo* cr);
  static void PaintThroughCairo(const Picture& picture, int left, int top, const int frame[4], _cairo* cr);
  // The pixels of the surface `cr` paints onto, when they can be composed onto straight; else null.
  pixman_image* DeviceImage(_cairo* cr);
  static void Destroy(Picture& picture);
  // Asks for the pixels of the box {x, y, width, height} of the image ahead of composing them.
  static void Prefetch(pixman_image* image, int x, int y, int width, int height);
  static size_t BytesOf(_cairo_surface* surface);
  // Cuts the picture down to the box of its pixels that paint anything.
  void Crop(Picture& picture);
  // Lets go of pictures until `bytes` more stay within the bytes kept, with a quarter of them to spare.
  void MakeRoom(size_t bytes);

  std::vector<std::unique_ptr<Picture>> m_pictures;
  std::vector<Slot> m_table;  // a power of two of slots, at most half full
  PictureSymbols m_symbols;
  std::vector<IUnknown*> m_resolved;  // the symbols standing for those of the key looked up last
  size_t m_bytes = 0;
  // The picture being drawn.
  _cairo* m_recording = nullptr;
  std::unique_ptr<Picture> m_recorded;
  int m_recordingWhole[2] = {0, 0};
  // The device's pixels as last composed onto, and the surface they are of.
  _cairo_surface* m_deviceSurface = nullptr;
  pixman_image* m_deviceImage = nullptr;
};

}  // namespace hostdisplay
