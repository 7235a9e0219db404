// The date-time line of a graphic with two date-time groups: the first alone when the second is empty, else
// both joined by "-" without blanks (an empty first group gives "-" and the second).
#pragma once

#include "platform/atl/ComBSTR.h"

namespace shapes {

CComBSTR DateTimeRange(BSTR dtg, BSTR dtg1);

}  // namespace shapes
