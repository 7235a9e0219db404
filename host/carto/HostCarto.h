// Everything a client of the host carto library includes: interfaces, enumerations and class identifiers.
#pragma once

#include "host/carto/CartoClassIds.h"
#include "host/carto/ElementInterfaces.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/LayerInterfaces.h"
#include "host/carto/LegendInterfaces.h"
#include "host/carto/MapInterfaces.h"
