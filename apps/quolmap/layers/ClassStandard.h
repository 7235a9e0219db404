// The symbology standard a class is drawn under: the one recorded in it, else the standard in force
// (--standard), which --record-standard writes into it; so that a run draws alike whether it records the
// standard or not. A tactical-graphic layer keeps the all-graphics renderer of that standard alone.
#pragma once

#include <string>

#include "typelib/QuolTypes.h"

struct IFeatureClass;
struct ILayer;
struct IUnknown;

namespace quolmap {

// "MIL-STD-2525B" or "APP-6A".
const char* StandardName(quolSymbologyStandardEnum standard);

// The standard the class records, else the core library's standard in force.
quolSymbologyStandardEnum StandardOfClass(IFeatureClass* featureClass);

// Whether a tactical-graphic renderer draws under the standard: every renderer but the all-graphics renderer
// of the other standard.
bool ServesStandard(IUnknown* renderer, quolSymbologyStandardEnum standard);

// Takes out of a tactical-graphic layer's renderers those that do not serve the standard of its class (which a
// class that records none, bound to the layer, has from the standard in force); nothing for another layer.
void KeepRenderersOfItsStandard(ILayer* layer);

// The standard a class is drawn under, and in words: "MIL-STD-2525B, the standard of class NAME" (the table it
// belongs to, which keeps the record).
struct DrawnStandard {
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  std::string words;
};
DrawnStandard DrawnStandardOf(IFeatureClass* featureClass);

}  // namespace quolmap
