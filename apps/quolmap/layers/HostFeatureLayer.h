// The host feature layer over a class of a dataset, limited by the request's where clause: what each of
// quolmap's kinds of layer draws from.
#pragma once

#include <string>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/data/MapRequest.h"
#include "platform/atl/ComPtr.h"

struct IFeatureWorkspace;
struct IGeoFeatureLayer;

namespace quolmap {

// The host feature layer over the named class, limited by the request's where clause; none, with the report,
// for a class or field that does not exist, a class that cannot be drawn (the host tells why), a clause the
// data refuses, or nothing to draw (S_FALSE).
CComPtr<IGeoFeatureLayer> HostFeatureLayer(const MapRequest& request, IFeatureWorkspace* workspace,
                                           const std::string& name, quolapp::ErrorReport* report);

}  // namespace quolmap
