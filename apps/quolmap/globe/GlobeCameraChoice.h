// How quolmap globe chooses its camera and judges the one asked for: the default view's, the view of the demo
// scene or the camera of --camera (auto turned to a tilt and heading), placed on the globe; whether it shows
// only sky, or none of the layers' features, told by where their vertices fall and, near them, by the frame
// drawn against the bare globe's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/globe/GlobeFraming.h"
#include "apps/quolmap/map/MapProjection.h"
#include "platform/atl/ComPtr.h"
#include "platform/WinTypes.h"

struct ICamera;
struct IEnvelope;
struct IGlobeCamera;
struct IGlobeDisplay;
struct IGlobeFrame;
struct IHostMap;
struct ILayer;

namespace quolmap {

class PhaseProgress;

// The nearest a camera of the default view stands to the surface, and a camera asked for without a distance.
constexpr double kNearestDistance = 2000.0;

// What quolmap globe is asked to draw, and from where.
struct GlobeRequest {
  MapRequest map;
  std::string mode;
  long width = 800;
  long height = 600;
  std::optional<GlobeCameraPlace> camera;  // none for the default
  bool framed = false;         // --camera auto: the default view's place and distance, the tilt and heading asked
  bool demoScene = false;
};

// The camera of the request; above the demo scene; else showing what the layers draw whole with a margin, as
// the map's default view does (above the layers' centre at a distance of their size when their data has no
// coordinate system); the whole globe without data. Data that reach further round the globe than the whole
// globe in the frame shows are looked at from where the most of them are in view, and those out of it are added
// to `outOfView`.
GlobeCameraPlace ChooseCamera(const GlobeRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                              size_t features, ICamera* camera, PhaseProgress* progress,
                              std::vector<std::string>* outOfView, Box* drawn = nullptr);

// The camera of --camera auto,TILT,HEADING: the default view's, turned to look at the middle of what it framed
// at the tilt and heading asked from as near as shows that whole in front of the horizon, walls and lifted
// billboards included; false, with why and the largest tilt that shows it, when no camera at that tilt does.
bool TurnTheFramedView(const GlobeRequest& request, const std::string& asked, const std::vector<CComPtr<ILayer>>& layers,
                       ICamera* camera, GlobeCameraPlace* place, std::string* why);

// The camera looks at the surface where its line of sight meets it, and its viewing distance, by which the
// force elements' billboards are sized, is measured from there: from the ground below it looking straight down,
// from the middle of the view seen at a slant.
void PlaceCamera(const GlobeCameraPlace& place, IGlobeCamera* camera);

// What the camera sees of the globe's surface, in degrees; null when it sees none.
CComPtr<IEnvelope> SeenExtent(ICamera* camera);

// The warning for a camera that looks above the horizon: the tilt at which it sees the horizon at the middle.
std::string SkyOnly(const std::string& asked, const GlobeCameraPlace& place);

// For a camera asked for, placed and its frame sized: the warning that it shows none of the features the layers
// draw, with where the data lies and the default view's camera, which shows them; none when it shows a vertex of
// one (or a wall's top) on the frame, or when that cannot be told. The warning stands only if the frame drawn
// then is the bare globe's (DrawsOverTheBareGlobe). When the ground it sees, grown by what is drawn round a
// feature (symbols and labels at the view's scale), meets the data's box, the camera suggested is the one over
// that box; else the default view's, for which the layers draw their map.
struct CameraMiss {
  std::string warning;
};
CameraMiss CameraWithoutFeatures(const GlobeRequest& request, const std::string& asked, IHostMap* map,
                                 const std::vector<CComPtr<ILayer>>& layers, size_t features, ICamera* camera,
                                 PhaseProgress* progress);

// The bare globe drawn by a camera at the place on a frame of width x height pixels: a globe display of no layers,
// held while its frame is read; no frame when it cannot be drawn.
struct BareGlobe {
  CComPtr<IGlobeDisplay> display;
  CComPtr<IGlobeFrame> frame;
};
BareGlobe DrawBareGlobe(const GlobeCameraPlace& place, LONG width, LONG height);

// Whether the frame drawn differs from the bare globe's at a pixel by more than the shading of the globe's facets
// does (or cannot be read there).
bool DiffersFromTheBareGlobe(IGlobeFrame* drawn, IGlobeFrame* bare, LONG x, LONG y);

// The pixels at which the frame drawn differs from the bare globe's (DiffersFromTheBareGlobe): a byte a pixel of
// the width x height frames, rows top first, 1 where they differ.
std::vector<BYTE> DifferencesFromTheBareGlobe(IGlobeFrame* drawn, IGlobeFrame* bare, LONG width, LONG height);

// Whether the frame drawn shows anything over the bare globe: a globe display of no layers drawn by a camera at
// the same place on a frame of the same size differs from it by more than shading does.
bool DrawsOverTheBareGlobe(IGlobeFrame* drawn, const GlobeCameraPlace& place, LONG width, LONG height);

}  // namespace quolmap
