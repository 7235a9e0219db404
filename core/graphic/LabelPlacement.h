// Placing the text modifiers of a force-element symbol and reading attribute values of features as text.
// Static operations of the process-wide helper (InternalHelper derives from this class).
#pragma once

#include "platform/atl/ComBSTR.h"
#include "typelib/Forward.h"

class LabelPlacement {
 public:
  LabelPlacement() = delete;

  // Position 11 of an identifier that marks a headquarters: exactly "A", "B", "C" or "D".
  static bool IsHeadquartersModifier(BSTR modifier);

  // Adds to `pTextSet` one attribute text for `text` placed by the label: the label's location (symbol units)
  // moved by `pOffset`, scaled by `dScaleBy` about it and, for an angle other than exactly 0, turned by
  // `dAngle` about `pLocation` (an unstacked, unleadered headquarters) or else about `pOffset`; its height is
  // the label's times `dScaleBy`, its angle `dAngle`. The label itself is not changed. A missing or empty
  // text adds nothing. Raises E_POINTER for a missing offset, label, label location or text set, or a label
  // without IAttributeLabel2; raises the failure of making the text. `bstrAffiliation` is not used.
  static void BuildTransformedText(BSTR text, IPoint* pOffset, double dScaleBy, IAttributeLabel* pAttributeLabel,
                                   ISet* pTextSet, BSTR bstrAffiliation, BSTR bstrModifier, IPoint* pLocation,
                                   double dAngle, VARIANT_BOOL vbIsStacked, VARIANT_BOOL vbIsLeadered);

  // The value of the feature's field for the key (mapped through `pFieldSet` when the set holds it, found by
  // alias, then by name) as text; the empty text for no such field, a null or empty value, or one that does
  // not convert. The core helper service it asks is made on the first call and kept; raises E_POINTER when
  // that service cannot be had, and the failure of making it.
  static CComBSTR ReturnAttributeValue(IPropertySet* pFieldSet, IFeature* pFeature, BSTR sFieldName);
};
