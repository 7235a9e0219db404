// The sizes of a map's force-element and tactical-graphic layers: the request's symbol size in points on the
// view they are drawn in, with the distances within which --stack and --leader group symbols.
#pragma once

#include <vector>

#include "apps/quolmap/data/MapRequest.h"
#include "platform/atl/ComPtr.h"

struct IHostMap;
struct ILayer;

namespace quolmap {

// Gives the force-element layers the request's point size on the map's view, the tactical-graphic layers
// their shares of it; the sizes are in the units the layers draw in, `drawnPerMapUnit` of them to a unit of
// the map's extent.
void SizeForceElementLayers(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                            double drawnPerMapUnit = 1.0);
// The same at a scale of `unitsPerPixel` units the layers draw in to a pixel of a display of `dpi`; nothing
// for a scale that is not a positive number.
void SizeLayersAtScale(const MapRequest& request, double unitsPerPixel, double dpi,
                       const std::vector<CComPtr<ILayer>>& layers);
// The point size that the first sized force-element or tactical-graphic layer of the map was given on its
// view, as SizeForceElementLayers gives it; 0 when none has a size.
double PointsOfLayers(IHostMap* map, const std::vector<CComPtr<ILayer>>& layers);

}  // namespace quolmap
