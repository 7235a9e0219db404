// The fields a map's layers read their labels from: every text modifier of force elements and tactical
// graphics, found in a feature class under its property name or its MIL-STD-2525B field letters, in any case,
// whatever the symbol-identifier field is called.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/layers/LabelNames.h"
#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"

struct IFeatureClass;
struct IFeatureRenderer;
struct IPropertySet;

namespace quolmap {

struct MapLabel {
  LabelName name;    // the key the layers read, its modifier field letters and meaning
  LONG simpleLabel;  // the simple renderer's label (quolTextLabelEnum); -1 for none
};

const std::vector<MapLabel>& MapLabels();

// The layers' field-name set for the class: the symbol-identifier key to `idField`, and each label key to
// the class's field of that name or letters (a label without a field is left out, and draws nothing). Of
// several fields that can give a label, the first in their order (see MapLabelsHelp) that holds a text in a
// feature of the where clause (the layer's) is taken.
CComPtr<IPropertySet> LabelFieldNameSet(IFeatureClass* featureClass, const std::string& idField,
                                        const std::string& where);

// Points the simple military renderer's labels at the class's fields named by their letters, chosen alike.
void SetSimpleLabelColumns(IFeatureRenderer* renderer, IFeatureClass* featureClass, const std::string& where);

// The label fields as help lines.
std::string MapLabelsHelp();

}  // namespace quolmap
