// The kinds of shapes that the tables a loaded map document draws have gained since it was saved (an area
// appended by ogr2ogr -append to a table of points and lines): each drawn as --data draws it, with the field,
// where clause, renderer, symbol size, stacking and colours of the table's saved layers, its tactical graphics
// among the table's saved layers in the order --data draws the kinds (areas, lines, points) and its force
// elements over them, and told in a note. What a table held when saved is what its layers kept (the kinds of
// shapes of the table, IFeatureLayerSavedKinds); of a layer saved before they were kept, the kinds its
// document's layers draw.
#pragma once

#include <vector>

#include "apps/quolmap/run/CommandSupport.h"
#include "platform/atl/ComPtr.h"

struct IHostMap;
struct ILayer;

namespace quolmap {

// Adds the layers of the kinds gained to the map and to `layers` (the map's, top first); false after telling
// why one cannot be added.
bool DrawKindsGained(IHostMap* map, bool recordStandard, const Engine& engine, std::vector<CComPtr<ILayer>>* layers);

}  // namespace quolmap
