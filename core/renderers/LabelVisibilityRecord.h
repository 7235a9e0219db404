// The persisted items of a force-element renderer: the visibility of its factory's attribute labels, by
// name. Byte form: a 4-byte count, then per label its name as counted text and a 2-byte automation boolean;
// variant form: a VT_I4 count, then per label a VT_BSTR name and a VT_BOOL visibility. Neither form carries
// a version. A load reads the whole record before anything is applied.
#pragma once

#include <vector>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/SymbolAssemblyInterfaces.h"

struct LabelVisibilityRecord {
  struct Label {
    CComBSTR name;  // null: a label without a name
    VARIANT_BOOL visible = VARIANT_FALSE;
    bool hasVisibility = true;  // false: the variant stream named the label without a boolean
  };
  std::vector<Label> labels;

  // The labels of the factory's enumeration, in its order.
  static LabelVisibilityRecord Of(IEnumAttributeLabel* factoryLabels);
  // Gives every label of the factory that the record names (exactly) the recorded visibility.
  void ApplyTo(IEnumAttributeLabel* factoryLabels) const;

  // Raise the first failed write.
  void Save(IStream* stream) const;
  void Save(IVariantStream* stream) const;
  // Raise the first failed read; a negative count is a damaged stream (STG_E_READFAULT).
  void Load(IStream* stream);
  void Load(IVariantStream* stream);
};
