// Everything a client of the host geometry includes: interfaces, enumerations and class identifiers.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryEnums.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/GeometryOperators.h"
#include "host/geometry/SpatialReference.h"
