// DrapedMap: the scene's 2D layers drawn into an image and handed to the globe's surface as its drape. The
// map is drawn in an equidistant cylindrical projection true to scale along the parallel through the drape's
// centre (to half a degree) and centred on its meridian (to the degree), so that what it draws with square pixels
// keeps its shape and size on the sphere there, where a map in degrees is squeezed east-west by the cosine of the
// latitude, and a line across the antimeridian is drawn the short way across it; the projection's
// coordinates are linear in longitude and latitude, so each texel still lies where its longitude-latitude
// texture coordinate puts it. A drape that reaches within a degree of a pole, where that parallel can come no
// nearer and the meridians meet, is drawn in a stereographic projection about the view's centre instead, each
// position of the globe's mesh taking the texture coordinate of its place in it. The image covers the part of the globe in view with a margin, at about one and a
// half texels per frame pixel (what the map sizes in points is drawn at the texels of a point on the screen),
// in overlapping bands as high as the view (what the layers size as a share of their display's height is that
// share of the view's, as on the screen, and not of the drape's, half again as high); it is drawn again only
// when the view leaves it or zooms well past it, when the scene's contents change, when the screen display it
// draws on is invalidated (as layers do after edits) or the scene's own screen is, or when asked.
#pragma once

#include <array>
#include <functional>

#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComPtr.h"
#include "host/globe/DrapeProjection.h"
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
  // How the image lies in its projection: its texels, the rows of a band, the texels a screen pixel is drawn
  // at, and its box (metres; the top row's top and a row's height).
  struct Layout {
    DrapeProjection projection = DrapeProjection::Cylindrical(0, 0);
    int width = 0, height = 0, bandRows = 0;
    double texelsPerPixel = 0;
    double left = 0, right = 0, top = 0, rowMetres = 0;
    bool coarser = false;  // drawn coarser than the view asks, within the budget
  };
  // The cylindrical image over the longitude-latitude box, which is made exactly the image's.
  static Layout Cylindrical(const GlobeView& view, std::array<double, 4>& extent, double wanted, LONG largest,
                            double texels);
  // The stereographic image round what the frame shows; no texels when it shows nothing it can hold.
  static Layout AboutTheCentre(const GlobeView& view, int frameWidth, LONG largest, double texels);
  HRESULT Draw(IUnknown* scene, const Layout& layout, const std::array<double, 4>& extent, GlobeSurface& surface);
  // The drape's projection as a spatial reference; kept while it stays.
  HRESULT Projection(const DrapeProjection& projection, ISpatialReference** reference);
  LONG Version(IUnknown* scene) const;

  CComPtr<IScreenDisplay> m_screen;
  CComPtr<ISpatialReference> m_projection;
  DrapeProjection m_projectionOf = DrapeProjection::Cylindrical(0, 0);
  bool m_valid = false;
  bool m_nearAPole = false;
  bool m_empty = true;
  LONG m_version = 0;
  std::array<double, 4> m_extent{};
  Budget m_budget;
  double m_wantedPerTexel = 0;  // the resolution the view asked for when the drape was drawn
};

}  // namespace hostglobe
