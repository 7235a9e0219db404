/*
 * Copies the first group, null counting as empty, then appends the dash and the second group only
 * if that has characters.
 */
#include "tacticalrenderers/shapes/DateTimeRange.h"

namespace shapes {

CComBSTR DateTimeRange(BSTR dtg, BSTR dtg1) {
  CComBSTR range(dtg ? dtg : L"");
  if (SysStringLen(dtg1) > 0) {
    range.Append(L"-");
    range.Append(dtg1);
  }
  return range;
}

}  // namespace shapes
