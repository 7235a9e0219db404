// Class identifiers of the 3D bridge library (quolddd). In the order of the library's class map.
#pragma once

#include "platform/InterfaceId.h"

QUOL_CLASS_ID(FEOrvel, "CA4E39F1-BF77-4077-97D3-201B4F58BDCF");
QUOL_CLASS_ID(TacticalOrvel, "D7B70E32-CE00-48BA-8AE0-C29E5877B575");
QUOL_CLASS_ID(OrvelSettings, "5505E56F-6BEF-43DC-B817-94A647D8B2E4");
QUOL_CLASS_ID(StatefulRenderOptions, "5FC3474A-1F8C-45EB-AA23-223A79CAA7B0");
