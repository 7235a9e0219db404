// The drawing steps the two meteorological line renderers share: the line handed to a shared front,
// pressure-line or jet-stream construction with the graphic's name, date-time group and code, and the
// four-vertex zig-zag of their samples.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"

namespace metoclines {

void DrawFront(const Construction& c, double size);
void DrawPressureLine(const Construction& c, double size);
// Arrowheads every `spacing` along the line (none but the last when it is 0).
void DrawJetStream(const Construction& c, double spacing, double size);
CComPtr<IGeometry> SampleLine(IEnvelope* referenceBounds, IPoint* location);

}  // namespace metoclines
