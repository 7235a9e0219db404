// How quolmap globe frames its default view: the camera above the middle of what a map of the layers draws
// round their features (symbols and labels, and the graphics' own reach), as the map's default view frames it
// with its margin, and as far away as shows that whole view in the frame, the tops of walls and lifted
// billboards standing in 3D included.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "apps/quolmap/data/LayerCensus.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/map/MapProjection.h"
#include "platform/atl/ComPtr.h"

struct IGlobeFrame;
struct IHostMap;
struct ILayer;

namespace quolmap {

class PhaseProgress;

// Where the camera stands and where it looks: above a point at a distance, turned from looking straight down
// by a tilt towards the horizon (90) and beyond, its view facing a heading.
struct GlobeCameraPlace {
  double longitude = 0;  // degrees
  double latitude = 0;   // degrees
  double distance = 0;   // metres above the surface
  double tilt = 0;       // degrees from straight down
  double heading = 0;    // degrees clockwise from north, the way the camera faces
};

// The point a camera so placed looks at, in degrees and metres above the surface: where its line of sight meets
// the globe's surface, or where it passes the horizon when it meets none. Straight down, the point below it.
struct GlobeCameraTarget {
  double longitude = 0, latitude = 0, altitude = 0;
};
GlobeCameraTarget TargetOf(const GlobeCameraPlace& camera);

// The camera tilted by `tilt` degrees that looks at the middle of what the default view `framed` frames (the
// camera straight down above it, what stands `standing` metres high in 3D included in its distance), facing
// `heading` there, from as near as shows the ground that view shows whole on the frame of width x height pixels
// seen through a field of `fieldAngle` degrees (height), in front of the horizon, the tops of what stands on its
// edges too;
// of data `roundTheGlobe`, seen whole from afar, on the frame alone (what lies beyond the horizon is told). False
// when no camera at that tilt does, with the largest tilt that does (to a tenth of a degree; 0, straight down,
// when none above).
bool TiltedFraming(const GlobeCameraPlace& framed, double standing, long width, long height, double fieldAngle,
                   double tilt, double heading, bool roundTheGlobe, GlobeCameraPlace* camera, double* largestTilt);

// The camera that looks at a point on the surface (degrees) from `slant` metres away along its line of sight,
// tilted from straight down where it stands by `tilt` degrees and facing `heading` degrees clockwise from north
// at the point; false when no camera so far off looks at the point at that tilt, over its horizon (a tilt of
// LargestTiltLookingAt(slant) or more). Straight down, the camera above the point at that distance.
bool LookAt(double longitude, double latitude, double slant, double tilt, double heading, GlobeCameraPlace* camera);
double LargestTiltLookingAt(double slant);

// The largest tilt (degrees) at which a camera `distance` metres above the surface sees the globe's horizon at
// the middle of its frame.
double HorizonTilt(double distance);

// The camera that shows the layers of the globe's scene `map` whole on a frame of width x height pixels seen
// through a field of `fieldAngle` degrees (height): the layers are drawn as a map in an azimuthal equidistant
// projection about their centre, framed as quolmap map frames its default view, and the camera looks down on
// the middle of that map from where the frame's pixel at its centre is as large as the map's. On the globe
// everything away from the centre stands nearer to it than on that map, so that what the map shows whole the
// frame shows whole. With layers shown in 3D the map draws its symbols and labels as large as billboards may
// show them, and what stands `standing` metres high in 3D (walls, billboards lifted by their data's Z; see
// StandingHeight) takes the camera as much farther (its tops stand nearer it).
// Of more `features` than a few thousand (an order of battle) no map is drawn: the features' box stands in the
// frame with room round it for symbols and short labels. The map is given back the coordinate system it had,
// and each layer its 3D display option; `drawn`, when given, the longitudes and latitudes of the box framed (what
// the layers draw, with the margin and the frame's room; see DegreesOf). False when the layers give no map (none
// of their features has a place, or their data no coordinate system).
bool FrameGlobe(const MapRequest& request, long width, long height, double fieldAngle, double standing,
                size_t features, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, GlobeCameraPlace* camera,
                PhaseProgress* progress, Box* drawn = nullptr);

// How far round a feature what is drawn of it reaches on the screen, in pixels, at a symbol size of `points`:
// its symbol and a short label.
double ReachPixels(double points);

// The distance (metres) from which a camera looking down on the globe sees it whole on a frame of width x height
// pixels through a field of `fieldAngle` degrees (height), as large on the frame's narrower side as from 3.5
// radii on a frame wider than high.
double WholeGlobeDistance(double fieldAngle, long width, long height);

// Of data that reach further round the globe than one view shows (the camera as far off as `wholeDistance`
// shows it whole), the camera looks down from there on the place, among the features' own and its own, from
// which the most of the features are in view; `outOfView` gains, for each layer, the census line of those
// beyond its horizon.
void LookAtTheMostFeatures(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers,
                           double wholeDistance, GlobeCameraPlace* camera, std::vector<std::string>* outOfView);

// The census of the frame drawn, by the pixels each of the layers' features covers in it: each is drawn again, as
// the frame draws it (walls of its lines and areas shown in 3D, its billboard, its lines and symbol on the drape,
// as wide as a symbol of `request`), in the frame's identifier pass (IGlobeFrame::CountFeaturePixels), over the
// pixels where the frame differs from the bare globe's `bare` (the same camera, no layers). A feature that covers
// none of those draws nothing in the frame and is added to `told`, as its layer's census line (unless the census
// `counted` of the layers' drawing left it out): beyond the camera's horizon, hidden by the earth, where the
// sphere puts it wholly beyond the horizon of a camera at `observer` (its longitude, latitude and metres above the
// surface; a billboard or a wall's top is in view as far beyond it as its height sees over it), given `farSide`
// (the default view tells what it leaves beyond its horizon itself); else as in view but drawing nothing, where
// its shapes fall on the frame. What lies off the frame's sides is not told.
void TellWhatTheFrameShowsNoneOf(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers,
                                 const std::vector<LayerCensus>& counted, const GlobeCameraPlace& observer,
                                 bool farSide, IGlobeFrame* frame, IGlobeFrame* bare, std::vector<std::string>* told);

// Stands the billboards that the layers' points' Z lifts in the view of the globe's frame, whose near plane comes
// in to draw them, and adds to `cutOff`, for each layer, the census line of those in view too near the camera
// for it to draw.
void StandLiftedBillboards(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers, IGlobeFrame* frame,
                           std::vector<std::string>* cutOff);

// Stands the walls of the layers' lines and areas shown in 3D in the view of the globe's frame (after
// StandLiftedBillboards, which clears what was stood), whose near plane comes in to draw the nearest of them in
// view: a wall 5 km high seen from above it is drawn from as near as its top.
void StandWalls(const std::vector<CComPtr<ILayer>>& layers, IGlobeFrame* frame);

}  // namespace quolmap
