// The graphics a tactical-graphic layer's display list holds, as quolmap reads them after a draw: each with
// the object id of its feature, and the extent of its shapes in map units.
#pragma once

#include <array>
#include <functional>

#include "platform/WinTypes.h"

struct ICachedGraphic;
struct ILayer;

namespace quolmap {

// Calls `visit` with the object id and the graphic of each graphic of the layer's display list; nothing for a
// layer that is not a tactical-graphic layer.
void VisitTacticalGraphics(ILayer* layer, const std::function<void(LONG oid, ICachedGraphic* graphic)>& visit);

// The extent of the graphic's shapes in map units (xmin, ymin, xmax, ymax); false when it is empty or not finite.
bool GraphicExtent(ICachedGraphic* graphic, std::array<double, 4>* box);

}  // namespace quolmap
