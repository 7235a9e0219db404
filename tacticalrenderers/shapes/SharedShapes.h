// The shared constructions that RendererHelper offers every family as its own static members: composite
// shapes, line patterns and the meteorological line constructions, each declared with its parameters in the
// header of its unit. They keep no state: each appends to the shape set it is given (every geometry followed
// by the symbol that draws it) or returns new host geometry.
#pragma once

#include "tacticalrenderers/shapes/ActionPoint.h"
#include "tacticalrenderers/shapes/AnchoragePoints.h"
#include "tacticalrenderers/shapes/AntitankObstaclePoints.h"
#include "tacticalrenderers/shapes/CbrnEventPoints.h"
#include "tacticalrenderers/shapes/ColouredAreas.h"
#include "tacticalrenderers/shapes/ContainShape.h"
#include "tacticalrenderers/shapes/FireSupportAreas.h"
#include "tacticalrenderers/shapes/FireSupportLines.h"
#include "tacticalrenderers/shapes/FireSupportTargets.h"
#include "tacticalrenderers/shapes/FireSupportZones.h"
#include "tacticalrenderers/shapes/ForkAndBreach.h"
#include "tacticalrenderers/shapes/FrontTickChain.h"
#include "tacticalrenderers/shapes/HydrographicDangers.h"
#include "tacticalrenderers/shapes/HydrographicLines.h"
#include "tacticalrenderers/shapes/IceCracks.h"
#include "tacticalrenderers/shapes/IceSystemLines.h"
#include "tacticalrenderers/shapes/JaggedAndCrenellatedLines.h"
#include "tacticalrenderers/shapes/JetStream.h"
#include "tacticalrenderers/shapes/MinefieldRectangle.h"
#include "tacticalrenderers/shapes/NuclearEventPoint.h"
#include "tacticalrenderers/shapes/OceanographicSymbols.h"
#include "tacticalrenderers/shapes/PositionAreaForArtillery.h"
#include "tacticalrenderers/shapes/PressureLines.h"
#include "tacticalrenderers/shapes/RangeFans.h"
#include "tacticalrenderers/shapes/SampleTemplates.h"
#include "tacticalrenderers/shapes/ScallopedLines.h"
#include "tacticalrenderers/shapes/TicsAndTeeth.h"
#include "tacticalrenderers/shapes/WeatherFronts.h"
#include "tacticalrenderers/shapes/WeatherSymbols.h"

class SharedShapes : public SampleTemplates,
                     public AnchoragePoints,
                     public HydrographicDangers,
                     public OceanographicSymbols,
                     public JaggedAndCrenellatedLines,
                     public TicsAndTeeth,
                     public ForkAndBreach,
                     public ContainShape,
                     public AntitankObstaclePoints,
                     public ActionPoint,
                     public CbrnEventPoints,
                     public NuclearEventPoint,
                     public MinefieldRectangle,
                     public WeatherSymbols,
                     public FrontTickChain,
                     public WeatherFronts,
                     public PressureLines,
                     public JetStream,
                     public ScallopedLines,
                     public IceSystemLines,
                     public IceCracks,
                     public HydrographicLines,
                     public ColouredAreas,
                     public PositionAreaForArtillery,
                     public FireSupportAreas,
                     public FireSupportLines,
                     public FireSupportTargets,
                     public FireSupportZones,
                     public RangeFans {
 public:
  SharedShapes() = delete;
};
