// DrapedMap: the scene's 2D layers drawn into an image in plate carrée and handed to the globe's surface as
// its drape. The image covers the part of the globe in view with a margin, at about one and a half texels
// per frame pixel (the drawing's symbols keep their size in pixels, as on a map of that scale); it is drawn
// again only when the view leaves it or zooms well past it, when the scene's contents change, when the screen
// display it draws on is invalidated (as layers do after edits) or the scene's own screen is, or when asked.
#pragma once

#include <array>
#include <functional>

#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "host/globe/GlobeGeometry.h"
#include "host/globe/GlobeSurface.h"

namespace hostglobe {

class DrapedMap {
 public:
  // What a drape may take: the largest texture side in texels and the texture memory in megabytes.
  struct Budget {
    LONG largestSide = 2048;
    LONG megabytes = 256;
  };
  // What became of an update: whether the map was drawn, and whether it had to be drawn coarser than the
  // view asks to stay within the budget.
  struct Outcome {
    bool drawn = false;
    bool coarser = false;
  };

  // Brings the surface's drape up to date for the view; `starting` is called just before the map is drawn.
  // Fails only when the drawing cannot start; a layer's failure is the layer's.
  HRESULT Update(IUnknown* scene, const GlobeView& view, int frameWidth, const Budget& budget,
                 GlobeSurface& surface, const std::function<void()>& starting, Outcome* outcome);
  void Invalidate() { m_valid = false; }

 private:
  HRESULT Draw(IUnknown* scene, const std::array<double, 4>& extent, int width, int height, GlobeSurface& surface);
  LONG Version(IUnknown* scene) const;

  CComPtr<IScreenDisplay> m_screen;
  bool m_valid = false;
  bool m_empty = true;
  LONG m_version = 0;
  std::array<double, 4> m_extent{};
  Budget m_budget;
  double m_wantedPerTexel = 0;  // the resolution the view asked for when the drape was drawn
};

}  // namespace hostglobe
