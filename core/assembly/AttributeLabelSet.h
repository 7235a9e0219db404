// The attribute labels of the system database as a host set, and the lookup of a label by name, shared by
// the graphic factory and the force-element layer.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "typelib/ElementInterfaces.h"

// A new set holding one AttributeLabel per row of the attribute-label table (empty without the table).
CComPtr<ISet> ReadAttributeLabels(IWorkspace* workspace);

// Walks the set from its start for the label whose name equals `name` (case counts; two absent names are
// equal) and hands it out; S_OK with `label` untouched when none has it. E_POINTER for a null set, or for a
// null `label` once a label matched.
HRESULT FindAttributeLabel(ISet* labels, BSTR name, IAttributeLabel** label);
