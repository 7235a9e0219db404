// GlobeHorizon: whether the globe (the unit sphere about the scene's origin) stands between an eye and a place,
// both in GL units of the scene's frame: the line of sight from the eye dips below the surface before it reaches
// the place. A place below the surface is hidden where the sphere through it hides it, so that what stands a
// little below the ground shows from above as before. An eye inside the globe (a view from below the surface)
// has nothing hidden.
#pragma once

namespace halvo {

bool GlobeHides(const double eye[3], const double place[3]);

}  // namespace halvo
