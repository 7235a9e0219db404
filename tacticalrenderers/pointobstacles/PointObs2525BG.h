// PointObs2525BG: the point obstacles drawn in green, for the all-graphics renderer.
#pragma once

#include "tacticalrenderers/framework/GreenVariant.h"
#include "typelib/TacticalRendererClassIds.h"

class PointObs2525BG : public GreenVariant<PointObs2525BG, &CLSID_PointObs2525BG, &CLSID_PointObs2525B, IPointObs2525BG,
                                           &IID_IPointObs2525BG, 113> {
 public:
  PointObs2525BG()
      : GreenVariant({L"Point Obstacles (2525B Green)", L"Obstacles defined as point features, drawn in green.",
                      L"vexoMarvenn.PointObs2525BG"}) {}
};
