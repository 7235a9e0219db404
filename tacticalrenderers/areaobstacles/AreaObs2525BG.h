// AreaObs2525BG: the area obstacles drawn in green, for the all-graphics renderer.
#pragma once

#include "tacticalrenderers/framework/GreenVariant.h"
#include "typelib/TacticalRendererClassIds.h"

class AreaObs2525BG : public GreenVariant<AreaObs2525BG, &CLSID_AreaObs2525BG, &CLSID_AreaObs2525B, IAreaObs2525BG,
                                          &IID_IAreaObs2525BG, 102> {
 public:
  AreaObs2525BG()
      : GreenVariant({L"Area Obstacles (2525B Green)", L"Obstacles defined as polygon features, drawn in green.",
                      L"vexoMarvenn.AreaObs2525BG"}) {}
};
