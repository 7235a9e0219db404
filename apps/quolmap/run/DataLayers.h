// What "quolmap map" and "quolmap globe" share of the data they draw: the options that choose the features
// and how they look (the identifier field, the where clause, the symbology standard, affiliation colours),
// and the layers of the datasets' classes, each dataset's in order, the where clause applied to the classes
// that have the fields it names.
#pragma once

#include <string>
#include <vector>

#include "apps/common/CommandLine.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/output/PhaseProgress.h"
#include "apps/quolmap/data/LayerCensus.h"
#include "platform/atl/ComPtr.h"

struct IFeatureWorkspace;
struct IHostMap;
struct ILayer;

struct ISpatialReference;

namespace quolmap {

extern const quolapp::OptionSpec kFieldOption;
extern const quolapp::OptionSpec kWhereOption;
extern const quolapp::OptionSpec kAffiliationColoursOption;

// The --field, --where and --affiliation-colours values; false with the reason for a wrong one.
bool ReadDataOptions(const quolapp::CommandLine& line, MapRequest* request, std::string* why);

// Makes the standard the process's, which the layers of classes that record none take; false after telling why.
bool UseStandard(quolSymbologyStandardEnum standard, const Engine& engine);

// Adds to the map a layer for each class to draw of each dataset of the request: a plain feature layer with
// the request's military renderer, else a tactical-graphic or force-element layer. The classes of tactical
// graphics come first and those of force elements over them, each in the datasets' order, unless the request
// names the classes (then in its order). The classes without a field that the where clause names are drawn
// whole (told on standard error), and those it leaves empty are passed over while another has something,
// unless the request names them. A table of several kinds of shape is drawn as the classes of its kinds; its
// rows that none of them holds, and those of classes that cannot be drawn, go to `leftOut` as the census of
// a layer that draws none of them (see MixedTables). `systems`, when asked, gets the coordinate system of
// every class to draw of every dataset, drawn or passed over (see GivenReference). False after telling why.
bool AddDataLayers(const MapRequest& request, IHostMap* map, const Engine& engine, std::vector<CComPtr<ILayer>>* layers,
                   PhaseProgress& progress, std::vector<LayerCensus>* leftOut,
                   std::vector<CComPtr<ISpatialReference>>* systems = nullptr);

// Adds the named class of the workspace's dataset on top of the map as AddDataLayers draws it: a layer of its
// kind (of a point class of both, its tactical graphics under its force elements), the where clause applied
// when the class has the fields it names. False with the report when one cannot be added (S_FALSE for nothing
// to draw).
bool AddClassAsData(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name, IHostMap* map,
                    std::vector<CComPtr<ILayer>>* layers, quolapp::ErrorReport* report);

}  // namespace quolmap
