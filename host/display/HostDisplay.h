// Everything a client of the host display includes: interfaces, enumerations and class identifiers.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayEnums.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/ExportInterfaces.h"
#include "host/display/StyleGalleryInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/display/TrackerInterfaces.h"
