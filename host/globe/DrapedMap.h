// DrapedMap: the scene's 2D layers drawn into an image in plate carrée and handed to the globe's surface as
// its drape. The image covers the part of the globe in view with a margin, at about one and a half texels
// per frame pixel (the drawing's symbols keep their size in pixels, as on a map of that scale); it is drawn
// again only when the view leaves it or zooms well past it, when the scene's contents change, when the screen
// display it draws on is invalidated (as layers do after edits) or the scene's own screen is, or when asked.
#pragma once

#include <array>

#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "host/globe/GlobeGeometry.h"
#include "host/globe/GlobeSurface.h"

namespace hostglobe {

class DrapedMap {
 public:
  // Brings the surface's drape up to date for the view; true when the map was drawn. Fails only when the
  // drawing cannot start; a layer's failure is the layer's.
  HRESULT Update(IUnknown* scene, const GlobeView& view, int frameWidth, LONG maximumTextureSize,
                 GlobeSurface& surface, bool* drawn);
  void Invalidate() { m_valid = false; }

 private:
  HRESULT Draw(IUnknown* scene, const std::array<double, 4>& extent, int width, int height, GlobeSurface& surface);
  LONG Version(IUnknown* scene) const;

  CComPtr<IScreenDisplay> m_screen;
  bool m_valid = false;
  bool m_empty = true;
  LONG m_version = 0;
  std::array<double, 4> m_extent{};
  double m_degreesPerTexel = 0;
};

}  // namespace hostglobe
