// Small queries the units of the tactical-graphic layer share: the graphic a display list holds for a
// feature or an object id, a query filter of a where clause, and a walk over the graphics of a display list.
#pragma once

#include <functional>
#include <string>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"

namespace tacticallayer {

// The graphic the list holds for the feature (none while the list's lookup is off); raises a failed lookup.
CComPtr<IFeatureGraphic> GraphicOfFeature(IFeatureGraphicSet* set, IFeature* feature);
CComPtr<IFeatureGraphic> GraphicOfOID(IFeatureGraphicSet* set, LONG oid);

// A new host query filter with the where clause.
CComPtr<IQueryFilter> WhereFilter(const std::wstring& where);

// Calls `each` with every graphic of the list, in list order; raises E_POINTER for a list that is no
// tactical-graphic display list.
void ForEachGraphic(IDisplayList* list, const std::function<void(IUnknown*)>& each);

}  // namespace tacticallayer
