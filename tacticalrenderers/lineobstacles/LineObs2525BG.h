// LineObs2525BG: the line obstacles drawn in green, for the all-graphics renderer.
#pragma once

#include "tacticalrenderers/framework/GreenVariant.h"
#include "typelib/TacticalRendererClassIds.h"

class LineObs2525BG : public GreenVariant<LineObs2525BG, &CLSID_LineObs2525BG, &CLSID_LineObs2525B, ILineObs2525BG,
                                          &IID_ILineObs2525BG, 109> {
 public:
  LineObs2525BG()
      : GreenVariant({L"Linear Obstacles (2525B Green)", L"Obstacles defined as polyline features, drawn in green.",
                      L"vexoMarvenn.LineObs2525BG"}) {}
};
