// The coordinate system that quolmap map draws in, and boxes and points carried into it: geographic data is
// drawn in the UTM zone of its centre (a conformal projection, so that symbols and tactical graphics keep their
// shapes), or in the system the user names; layers of other systems are projected on the fly by the map.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "host/geometry/GeometryVertices.h"
#include "platform/atl/ComPtr.h"

struct ILayer;
struct ISpatialReference;

namespace quolmap {

using Box = std::array<double, 4>;  // xmin, ymin, xmax, ymax

// The coordinate system of the layer's data (its feature class's); null when it has none.
CComPtr<ISpatialReference> DataReference(ILayer* layer);
// Those of the layers, one a layer (null for one without).
std::vector<CComPtr<ISpatialReference>> LayerSystems(const std::vector<CComPtr<ILayer>>& layers);

// The features' extent of the layer in its data's coordinate system; false when it has none.
bool DataExtent(ILayer* layer, Box* box);

// Whether the two are one coordinate system: the same object, EPSG code or definition.
bool SameSystem(ISpatialReference* a, ISpatialReference* b);

// Longitude and latitude on WGS 84 (EPSG:4326); null when it cannot be made.
inline constexpr long kWgs84Code = 4326;
CComPtr<ISpatialReference> Wgs84();

// The system in which --extent and --select are given, whatever the where clause leaves and the order of the
// datasets: that of the data, where every one of `systems` (of each class the datasets hold) that is one is
// the same; longitude and latitude (WGS 84) where they are several; null where none is one.
CComPtr<ISpatialReference> GivenReference(const std::vector<CComPtr<ISpatialReference>>& systems);
// Whether `systems` hold two that are not the same.
bool SeveralSystems(const std::vector<CComPtr<ISpatialReference>>& systems);

// The system named by `srs` ("EPSG:N" or any definition PROJ reads); without one, for geographic data the
// WGS 84 UTM zone of the box's centre (northern or southern), for projected data that system, and null for
// data without a coordinate system. Null with the report for a name PROJ does not know.
CComPtr<ISpatialReference> ChooseMapReference(const std::string& srs, ISpatialReference* data, const Box& dataBox,
                                              quolapp::ErrorReport* report);

// What a map of data in the system is drawn in without --srs, as ChooseMapReference chooses, for the advice to
// leave it out: "the UTM zone of the data's centre" for longitude and latitude (or no system), else "the data's
// own coordinate system".
std::string DrawnWithoutSrs(ISpatialReference* data);

// The box carried from one system into another: the bounds of its outline densified and projected. The box
// unchanged when either system is missing; false when it cannot be projected.
bool ProjectBox(const Box& box, ISpatialReference* from, ISpatialReference* to, Box* projected);

// The point carried from one system into another (unchanged when either is missing).
bool ProjectPoint(double* x, double* y, ISpatialReference* from, ISpatialReference* to);

// The vertices carried from one system into another in place (unchanged when either is missing, or the two are
// the same); false, leaving them as they were, when any cannot be carried or comes out not a finite number.
bool ProjectVertices(std::vector<VertexZ>* points, ISpatialReference* from, ISpatialReference* to);

bool IsGeographic(ISpatialReference* reference);

// Whether the system's definition names its northing (latitude) axis first; map coordinates are easting first.
bool IsNorthingFirst(ISpatialReference* reference);

// The WKT definition of the system; "" for none.
std::string DefinitionOf(ISpatialReference* reference);

// Why a box in longitude and latitude lies outside the area of use of the system (the last bounding box its
// definition gives), with how far off; "" when it lies within kAreaOfUseReach degrees of the area (a zone's
// system is drawn in a little beyond its edges, as a state's data in its official zone are) or the definition
// gives none.
inline constexpr double kAreaOfUseReach = 3.0;
std::string AreaOfUseProblem(ISpatialReference* reference, const Box& degrees);

}  // namespace quolmap
