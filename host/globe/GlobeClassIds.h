// Class identifiers of the host globe library ("hostglobe.so").
#pragma once

#include "platform/InterfaceId.h"

QUOL_CLASS_ID(GlobeDisplay, "8C141484-AFD4-46F3-A2C9-C3B450EA466E");
