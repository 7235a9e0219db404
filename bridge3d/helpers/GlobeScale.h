// The globe scale ratio: what stands in for a map's scale denominator on the globe, 414053.088 times the
// north-south size in degrees of the globe's surface in the viewer's view. 0 without a viewer, camera or
// globe view utility; raises ComError when the envelope for the query cannot be made. And the screen's scale at
// the middle of the view.
#pragma once

struct ISceneViewer;

namespace quolddd {

double GlobeScaleRatio(ISceneViewer* viewer);

// The frame pixels that a degree of a great circle spans where the middle of the viewer's frame meets the
// globe's surface, from the surface a little above and below it; 0 without a viewer, camera, frame or globe view
// utility, or when the middle of the frame shows no surface.
double PixelsPerDegreeAtMiddle(ISceneViewer* viewer);

}  // namespace quolddd
