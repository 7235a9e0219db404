// Whether a feature has its place in the map's coordinate system: what the census tells of a shape that the
// map's projection leaves nowhere, or that lies beyond a pole or the longitudes -180 to 180.
#pragma once

#include <string>

struct IDisplay;
struct IFeature;
struct ILayer;

namespace quolmap {

// What keeps the feature's shape out of the map drawn through the display: "a vertex has no place in the map's
// coordinate system" (the shape cannot be projected into the display's system, or comes out not a finite
// number); "" for a shape that has its place, or a display of no coordinate system.
std::string PlaceProblem(IFeature* feature, IDisplay* display);
// The same for a shape in longitude and latitude that lies beyond a pole or the longitudes -180 to 180, whatever
// the display (a projection takes it all the same, for a place the data do not give); "" otherwise.
std::string EarthProblem(IFeature* feature);
// Whether every feature of the layer's class has its place in the display's coordinate system, as the class's
// extent tells; true for a display of no coordinate system.
bool ClassHasPlace(ILayer* layer, IDisplay* display);

}  // namespace quolmap
