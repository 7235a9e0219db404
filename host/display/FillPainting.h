// Painting shared by the fill symbols: the area's path, hatch lines clipped to it and the outline.
#pragma once

#include "host/display/DrawContext.h"

namespace hostdisplay {

// The area's rings in device pixels, those with a far vertex cut to the clip (DeviceClip.h); E_INVALIDARG
// when the geometry is not an area.
HRESULT CollectArea(const DrawContext& ctx, IGeometry* geometry, std::vector<DevicePart>* rings);
// Sets the rings as the path and as the clip (even-odd, so holes stay open). Call between save and restore.
void ClipToArea(_cairo* cr, const std::vector<DevicePart>& rings);
// One-pixel lines of the colour at `angleDegrees` (counter-clockwise on the device), `spacing` pixels
// apart, over the clipped area; the lines go through the device origin's grid so that neighbours match.
void PaintHatch(const DrawContext& ctx, const std::vector<DevicePart>& rings, IColor* color, double angleDegrees,
                double spacing);
// The outline symbol along the rings (nothing for null).
HRESULT PaintOutline(const DrawContext& ctx, IUnknown* outline, IGeometry* geometry);

}  // namespace hostdisplay
