// The atmospheric weather symbols that RendererHelper offers every family through SharedShapes: the symbol
// frame and text points, the glyph primitives, state of ground, rain and drizzle, snow and ice, storms, fog,
// dust, haze, smoke and blowing snow, icing, turbulence and mountain waves, the wind barb, cloud cover, calm
// winds and the tropopause, each declared with its parameters in the header of its unit.
#pragma once

#include "tacticalrenderers/shapes/CloudCoverSymbols.h"
#include "tacticalrenderers/shapes/DustHazeSmokeSymbols.h"
#include "tacticalrenderers/shapes/FogSymbols.h"
#include "tacticalrenderers/shapes/IcingAndTurbulenceSymbols.h"
#include "tacticalrenderers/shapes/RainAndDrizzleSymbols.h"
#include "tacticalrenderers/shapes/SnowAndIceSymbols.h"
#include "tacticalrenderers/shapes/StateOfGroundSymbols.h"
#include "tacticalrenderers/shapes/StormSymbols.h"
#include "tacticalrenderers/shapes/WeatherGlyphs.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"
#include "tacticalrenderers/shapes/WindBarbSymbol.h"

class WeatherSymbols : public WeatherSymbolFrame,
                       public WeatherGlyphs,
                       public StateOfGroundSymbols,
                       public RainAndDrizzleSymbols,
                       public SnowAndIceSymbols,
                       public StormSymbols,
                       public FogSymbols,
                       public DustHazeSmokeSymbols,
                       public IcingAndTurbulenceSymbols,
                       public WindBarbSymbol,
                       public CloudCoverSymbols {
 public:
  WeatherSymbols() = delete;
};
