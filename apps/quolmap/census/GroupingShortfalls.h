// GroupingShortfalls: what grouping and the laying of stacks and leaders' columns left hidden or cut, told as a
// census's shortfall: the symbols drawn apart that cover each other's frames or texts, the symbols whose frames
// stacks left where they overlap, the symbols, texts and leader lines the columns lie over, each counted once,
// and the columns' members cut off at the map's edge.
#pragma once

#include <vector>

#include "platform/atl/ComPtr.h"

struct ILayer;

namespace quolmap {

// Tells, as warnings (errors with `strict`), what the layers' last draw left under stacks or leaders' columns,
// or beyond the map's edge; true when it told any.
bool TellGroupingShortfalls(const std::vector<CComPtr<ILayer>>& layers, bool strict);

}  // namespace quolmap
