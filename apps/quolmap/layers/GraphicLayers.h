// The layers of the core library that quolmap puts on a map: force-element and tactical-graphic layers over
// the host feature layers of a dataset's classes.
#pragma once

#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/data/MapRequest.h"
#include "platform/atl/ComPtr.h"

struct IFeatureWorkspace;
struct IGeoFeatureLayer;
struct IHostMap;
struct ILayer;

namespace quolmap {

// Adds the feature class as a tactical-graphic layer on top of the map's layers, drawn by the renderers of
// the system database's list (the all-graphics renderer), in affiliation colours unless the request turns
// them off; sized with the
// force-element layers. False, with the report, as AddForceElementLayer.
bool AddTacticalGraphicLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                             IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report);

// Adds the feature class as a force-element layer on top of the map's layers (its symbol size is set once
// the map's view is known, by SizeForceElementLayers). False, with the report, for a class or field that
// does not exist, a where clause the data refuses, or a class with nothing to draw.
bool AddForceElementLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                          IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report);

// Binds a layer of the core library to the host layer, named `name`, with the request's symbol-identifier
// field and the fields its labels are read from. False, with the report, when the layer refuses it.
bool BindCachedGraphicLayer(const MapRequest& request, ILayer* layer, IGeoFeatureLayer* host, const std::string& name,
                            quolapp::ErrorReport* report);

}  // namespace quolmap
