#include "tacticalrenderers/framework/GuardedConstruction.h"

#include "tacticalrenderers/framework/GraphicRefusal.h"

void RefuseForWantOfMemory() { RefuseGraphic(E_OUTOFMEMORY, L"There is not enough memory to build the graphic."); }
