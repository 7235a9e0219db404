// Tactical graphics sized in metres on a map in longitude and latitude: the renderers take a length on the
// ground as the span of longitude it covers on its parallel, so that on such a map circles, rectangles and
// range fans of fire support reach 1 / cos(latitude) times as far north and south as they should.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"

struct ILayer;
struct ISpatialReference;

namespace quolmap {

// Whether the identifier's graphic takes a size in metres from its fields: the fire-support circles and
// rectangles (targets, areas and zones, ATC, ATR, ACSC, ACSR, AZIC, ...) and range fans (AXC, AXS).
bool IsSizedInMetres(const std::wstring& identifier);

// A note per tactical-graphic layer that draws graphics sized in metres on a map in a geographic coordinate
// system, naming them, how far they stand stretched, and the remedy (for a map whose default system follows
// `drawnFrom`, the first layer's data system); none on a projected map.
std::vector<std::string> MetreSizeNotes(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* map,
                                        ISpatialReference* drawnFrom);

}  // namespace quolmap
