// quolmap map --select: the features of the map's layers whose symbols hold a point of the map.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"

struct ILayer;
struct ISpatialReference;

namespace quolmap {

// Selects, on every force-element and tactical-graphic layer, the features whose symbols' frames, drawn
// graphics or shapes hold the point of the map (in `mapReference`'s coordinates): a line for each, its layer,
// object id, identifier and unique designation ("units: object id 3 (\"SFGPUCI----D---\": A Company)").
std::vector<std::string> SelectAt(double x, double y, ISpatialReference* mapReference,
                                  const std::vector<CComPtr<ILayer>>& layers);

// Of the force elements that stand at the point of the map (within a frame's height of it) where their frames
// do not hold it, where each frame is drawn, in `given`'s coordinates (those of --select), and why: a
// headquarters' frame on its staff, a frame moved by --leader or stacked. A line for each ("units: object id 3
// (...) stands there, its frame drawn round 28.53,70.14 (moved aside by --leader)").
std::vector<std::string> FramesDrawnAway(double x, double y, ISpatialReference* mapReference,
                                         ISpatialReference* given, const std::vector<CComPtr<ILayer>>& layers);

}  // namespace quolmap
