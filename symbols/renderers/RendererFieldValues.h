// Reading the attribute values the military feature renderers hand to their symbols.
#pragma once

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace rendererfields {

// The index of the field of that name in the feature's fields, -1 when it has none.
LONG FieldIndex(IFeature* feature, const wchar_t* name);
LONG FieldCount(IFeature* feature);
// The feature's value at the index (raises the failure of the read).
CComVariant ValueAt(IFeature* feature, LONG index);
// A text of the value: texts as they are, numbers, dates and booleans in their text form; false for null,
// empty and anything else.
bool AsText(const VARIANT& value, CComBSTR& text);

}  // namespace rendererfields
