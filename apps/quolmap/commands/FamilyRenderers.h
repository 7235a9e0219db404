// The family renderers that the all-graphics renderers reach, each with its class name and its catalogue
// entries, in the order of the all-graphics renderers' catalogues.
#pragma once

#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "platform/atl/ComPtr.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/RendererInterfaces.h"

namespace quolmap {

struct FamilyRenderer {
  std::string className;  // the programmatic identifier's last part, "Points2525B"
  CComPtr<ITacticalGraphicRenderer> renderer;
  std::vector<CComPtr<IGraphicDef>> entries;
};

// The families of the all-graphics renderers of the registry in use; an all-graphics class the library does
// not hold is passed over. Empty with `report` filled when none can be made.
std::vector<FamilyRenderer> ReachedFamilies(quolapp::ErrorReport* report);

// A family renderer of the library by class name, with every entry of its catalogue, for one the lookup by
// code does not reach (every code of it listed first by another family, or the curved arrows, held apart): made
// from the programmatic identifier of the reached families' library. False when no family renderer has the name.
bool FamilyByClassName(const std::vector<FamilyRenderer>& reached, const std::string& className,
                       FamilyRenderer* family);

}  // namespace quolmap
