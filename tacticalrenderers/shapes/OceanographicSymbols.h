// The oceanographic point symbols that RendererHelper offers every family through SharedShapes: icebergs and
// ice concentration, sea ice, snow cover, ice dynamics and topography, fishing facilities and crossings,
// lights and aids to navigation, water turbulence, tides and man-made structures, each declared with its
// parameters in the header of its unit. The anchorages, port facilities and hydrographic dangers, which the
// line and area renderers share, are units of SharedShapes of their own.
#pragma once

#include "tacticalrenderers/shapes/FishingPoints.h"
#include "tacticalrenderers/shapes/HydrographyPoints.h"
#include "tacticalrenderers/shapes/IcebergPoints.h"
#include "tacticalrenderers/shapes/NavigationAidPoints.h"
#include "tacticalrenderers/shapes/SeaIcePoints.h"

class OceanographicSymbols : public IcebergPoints,
                             public SeaIcePoints,
                             public FishingPoints,
                             public NavigationAidPoints,
                             public HydrographyPoints {
 public:
  OceanographicSymbols() = delete;
};
