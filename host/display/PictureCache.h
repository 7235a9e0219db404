// PictureCache: the pictures a display keeps for one drawing (see IPictureDisplay), found by their key, the
// display's map-to-device scale and turn, and the quarter-pixel phase of their anchor on the device.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComPtr.h"

struct _cairo;
struct _cairo_surface;

namespace hostdisplay {

class PictureCache {
 public:
  // Positions of an anchor within a pixel that get pictures of their own, along each axis.
  static constexpr int kPhases = 4;
  // Pictures are kept up to this many bytes of pixels; later ones are refused.
  static constexpr size_t kMaxBytes = size_t{48} << 20;

  PictureCache() = default;
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache();

  // Paints the picture of the key for the anchor at device (x, y) onto `cr`; false when there is none.
  // `linear` is the display's map-to-device matrix without its offset.
  bool Stamp(const PictureKey& key, const double linear[4], double x, double y, _cairo* cr) const;
  // Starts the picture of the key for the anchor at device (x, y) that covers the device box
  // {left, top, right, bottom}: a context to draw it on, with the shift to add to device coordinates; null
  // when it would pass the bytes kept.
  _cairo* Begin(const PictureKey& key, const double linear[4], double x, double y, const double box[4],
                double shift[2]);
  // Ends the picture begun: keeps it and paints it onto `cr`, or (keep false) drops it.
  void End(bool keep, _cairo* cr);
  bool Recording() const { return m_recording != nullptr; }
  size_t Count() const { return m_pictures.size(); }

 private:
  using Index = std::tuple<std::vector<IUnknown*>, std::vector<double>, int, int>;
  struct Picture {
    std::vector<CComPtr<IUnknown>> held;
    _cairo_surface* surface = nullptr;
    int left = 0, top = 0;  // its top left pixel from the anchor's whole pixel
  };
  // The index of the key for an anchor at device (x, y), and that anchor's whole pixel.
  static Index IndexOf(const PictureKey& key, const double linear[4], double x, double y, int whole[2]);
  static void Paint(const Picture& picture, const int whole[2], _cairo* cr);

  std::map<Index, Picture> m_pictures;
  size_t m_bytes = 0;
  // The picture being drawn.
  _cairo* m_recording = nullptr;
  Index m_recordingIndex;
  Picture m_recorded;
  int m_recordingWhole[2] = {0, 0};
};

}  // namespace hostdisplay
