// The symbology standard a class is drawn under: the one recorded in it, else the standard in force
// (--standard), which --record-standard writes into it; so that a run draws alike whether it records the
// standard or not. A tactical-graphic layer keeps the all-graphics renderer of that standard alone. A layer of a
// map document draws under the standard it was saved under, which its renderers keep.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/atl/ComPtr.h"
#include "typelib/QuolTypes.h"

struct ICacheRenderer;
struct IFeatureClass;
struct ILayer;
struct IUnknown;

namespace quolmap {

// "MIL-STD-2525B" or "APP-6A".
const char* StandardName(quolSymbologyStandardEnum standard);

// The core library's standard in force.
quolSymbologyStandardEnum StandardInForce();
// The standard the class records; none when it records none.
std::optional<quolSymbologyStandardEnum> RecordedStandard(IFeatureClass* featureClass);
// The standard the class records, else the core library's standard in force.
quolSymbologyStandardEnum StandardOfClass(IFeatureClass* featureClass);
// Records the standard in the class (its table's record); false when its data cannot be written.
bool RecordStandard(IFeatureClass* featureClass, quolSymbologyStandardEnum standard);

// Whether a tactical-graphic renderer draws under the standard: every renderer but the all-graphics renderer
// of the other standard.
bool ServesStandard(IUnknown* renderer, quolSymbologyStandardEnum standard);

// The standard of the all-graphics renderers among the renderers, where they are of one; none where there is
// none or they are of both (a layer of a document saved before its classes were drawn under one standard).
std::optional<quolSymbologyStandardEnum> StandardOfRenderers(const std::vector<CComPtr<ICacheRenderer>>& renderers);

// The standard a layer draws under: a tactical-graphic layer's, that of its all-graphics renderers where they
// are of one; a force-element layer's, its own (the one it was saved under); a plain layer's, its renderer's
// style; else that of its class.
quolSymbologyStandardEnum StandardOfLayer(ILayer* layer);

// Takes out of a tactical-graphic layer's renderers those that do not serve the standard; nothing for another
// layer.
void KeepRenderersOfStandard(ILayer* layer, quolSymbologyStandardEnum standard);

// The standard a class is drawn under (its own, or `drawn` where its layer's renderers tell it), and in words:
// "MIL-STD-2525B, the standard of class NAME" (the table it belongs to, which keeps the record).
struct DrawnStandard {
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  std::string words;
};
DrawnStandard DrawnStandardOf(IFeatureClass* featureClass, std::optional<quolSymbologyStandardEnum> drawn = {});

}  // namespace quolmap
