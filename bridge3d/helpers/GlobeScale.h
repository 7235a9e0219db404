// The globe scale ratio: what stands in for a map's scale denominator on the globe, 414053.088 times the
// north-south size in degrees of the globe's surface in the viewer's view. 0 without a viewer, camera or
// globe view utility; raises ComError when the envelope for the query cannot be made.
#pragma once

struct ISceneViewer;

namespace quolddd {

double GlobeScaleRatio(ISceneViewer* viewer);

}  // namespace quolddd
