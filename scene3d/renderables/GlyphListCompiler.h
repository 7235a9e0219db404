// GlyphListCompiler: turns the outline of one glyph that the platform's font-outline call hands over into a GL
// display list, as that call's GL half does: the filled glyph tessellated with the non-zero rule facing +z at
// z 0, for an extrusion its back face at z -extrusion and the sides between (or, for lines, its contours as
// loops), then a move by the glyph's advance. Install registers it with the platform once.
#pragma once

#include "platform/gdi/GlyphOutlines.h"

namespace halvo {

class GlyphListCompiler {
 public:
  static void Install();
  static void Compile(DWORD list, const platform::GlyphOutline& glyph, FLOAT extrusion, int format);
};

}  // namespace halvo
