// The demo scene of quolmap globe: a GL display bound to the globe display, with host symbols drawn into it (a
// marker on a point, a line, an area with a hole, a text) and COM 3D graphics added to its scene (a labelled
// billboard, an ellipsoid, a partial ellipsoid, a text point and a group), all around 10 E, 50 N.
#pragma once

#include <string>

#include "host/carto/GlobeInterfaces.h"
#include "platform/atl/ComPtr.h"

namespace quolmap {

class GlobeDemoScene {
 public:
  // Where the scene lies, and a camera distance (metres) that shows it whole.
  static constexpr double kLongitude = 10, kLatitude = 50, kDistance = 3000000;

  // Binds a GL display to the globe display and puts the scene into it; false with the reason.
  bool Build(IGlobeDisplay* display, std::string* why);
  // How many 3D graphics the scene holds once built.
  long GraphicCount() const { return m_Count; }
  // Unbinds the GL display from the globe display.
  void Release();

 private:
  CComPtr<IUnknown> m_GLDisplay;
  long m_Count = 0;
};

}  // namespace quolmap
