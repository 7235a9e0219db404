// CoveredApart: the symbols a force-element layer draws apart (neither stacked nor leadered) that cover each
// other as grouping left them: a frame over another's frame, or over a text beside another's frame (however far
// the text reaches, at its own width), by more than a twentieth of a size across and along (units of two sides,
// which no stack holds, or beyond what grouping looks at).
#pragma once

#include <cstddef>

struct IDisplay;
struct IForceElementDisplayList;

namespace quolmap {

class TextFont;

// How many symbols the list draws apart cover each other's frames or texts, each counted once, their texts
// measured on the display in the font.
size_t CoveredApart(IDisplay* display, IForceElementDisplayList* list, TextFont* font);

}  // namespace quolmap
