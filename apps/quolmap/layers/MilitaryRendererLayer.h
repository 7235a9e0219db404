// quolmap map --renderer: a feature class added as a plain host feature layer drawn by one of the symbol
// library's military feature renderers, the symbol identifiers read from the request's field.
#pragma once

#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/data/MapRequest.h"
#include "platform/atl/ComPtr.h"

struct IFeatureWorkspace;
struct IHostMap;
struct ILayer;

namespace quolmap {

// Adds the feature class as a plain host feature layer drawn by the request's military feature renderer of
// the symbol library. False, with the report, as AddForceElementLayer.
bool AddMilitaryRendererLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                              IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report);

}  // namespace quolmap
