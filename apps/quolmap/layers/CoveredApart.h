// CoveredApart: the symbols a force-element layer draws apart (neither stacked nor leadered) that cover each
// other where grouping looks, as it left them: a frame over another's frame, or over the texts beside another's
// frame, by more than a twentieth of a size across and along, their middles within the reach of texts (units of
// two sides, which no stack holds).
#pragma once

#include <cstddef>

struct IDisplay;
struct IForceElementDisplayList;

namespace quolmap {

// How many symbols the list draws apart cover each other's frames or texts, each counted once, their texts
// measured on the display.
size_t CoveredApart(IDisplay* display, IForceElementDisplayList* list);

}  // namespace quolmap
