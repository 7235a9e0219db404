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
// share of the view's, as on the screen, and not of the drape's, half again as high). Where the view, seen at a
// slant, would show a texel of a cylindrical drape across more than one and a half pixels (near the camera),
// finer images of the map are laid over it, each over a part nearer the camera at a texel a pixel wide where
// that part comes nearest (no finer than keeps a line as deep as a pixel along the line of sight, and each at
// least half again the last's, or as much more as lets those left reach the drape's in even steps, the drape's
// at least half again the last's), what is drawn sized on the ground as on the drape; at most eight, within the
// same budget. Each fades into the coarser ones over a band along the sides where they take over in view.
// It is drawn again only
// when the view leaves it or zooms well past it, when the scene's contents change, when the screen display it
// draws on is invalidated (as layers do after edits) or the scene's own screen is, or when asked.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComPtr.h"
#include "host/globe/DrapeFade.h"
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
    double meridian = 0, trueLatitude = 0;  // of a cylindrical image: its middle longitude, as its box runs
  };
  // A finer image over part of a cylindrical one: its layout, the longitudes and latitudes of its image and of
  // the part of the globe it is laid over (less a margin for what reaches into it from beyond), that part in the
  // projection (metres), and which of its sides (by DrapeSide) coarser images take over from in view.
  struct Finer {
    Layout layout;
    std::array<double, 4> extent{}, covered{}, shown{};
    std::array<bool, 4> open{};
  };
  // The cylindrical image over the longitude-latitude box, which is made exactly the image's.
  static Layout Cylindrical(const GlobeView& view, std::array<double, 4>& extent, double wanted, LONG largest,
                            double texels);
  // The stereographic image round what the frame shows; no texels when it shows nothing it can hold.
  static Layout AboutTheCentre(const GlobeView& view, int frameWidth, LONG largest, double texels);
  // The finer images a view asks over the cylindrical image `coarse`, the finest first, within the budget's
  // largest side and texels less the coarse image's; `asked`, whether the coarse one shows a texel stretched.
  static std::vector<Finer> FinerParts(const GlobeView& view, const Layout& coarse, LONG largest, double texels,
                                       bool* asked);
  // Draws the map into an image of the layout on the key colour and hands its BGR rows (top first) and stride
  // to `take`.
  HRESULT Draw(IUnknown* scene, const Layout& layout, Rgb key, const std::function<void(const uint8_t*, int)>& take);
  // The drape's projection as a spatial reference; kept while it stays.
  HRESULT Projection(const DrapeProjection& projection, ISpatialReference** reference);
  LONG Version(IUnknown* scene) const;
  // Whether the finer images drawn still serve the view: none asked, none the budget left room for, or the
  // finest laid over where the view comes nearest and about as fine as it asks there.
  bool FinerServe(const GlobeView& view) const;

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
  double m_coarseTexel = 0;     // of the cylindrical image (projection metres), 0 for the other
  double m_finestTexel = 0;     // of the finest image laid over it, 0 for none
  bool m_finerAsked = false;    // whether the view asked for finer images when the drape was drawn
  std::array<double, 4> m_finestCovered{};  // the part of the globe it is laid over
};

}  // namespace hostglobe
