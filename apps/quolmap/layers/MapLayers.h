// What "quolmap map" puts on a map: the map request read from the command line, the dataset it draws from,
// and one function per kind of layer (force-element and tactical-graphic layers, or plain feature layers
// drawn by a military feature renderer) that adds the named feature classes as layers of that kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "platform/atl/ComPtr.h"

struct IFeatureClass;
struct IFeatureWorkspace;
struct IQueryFilter;
struct IGeoFeatureLayer;
struct IHostMap;
struct ILayer;
struct ISpatialReference;

namespace quolmap {

struct MapRequest {
  std::vector<std::string> data;     // the datasets' paths (see OpenDataset), their classes drawn in this order
  std::vector<std::string> layers;   // feature classes to draw (empty: every area, line and point class)
  std::string field;                 // the symbol-identifier field (empty: "Symbol_ID")
  std::string where;                 // a where clause limiting the features
  std::optional<std::vector<double>> extent;  // xmin, ymin, xmax, ymax, in the data's coordinates
  std::string srs;                   // the coordinate system to draw in (empty: chosen from the data)
  long width = 1024;
  long height = 0;                   // 0: from the extent's aspect
  double points = 24;                // symbol size in points
  bool stack = false;
  bool leader = false;
  std::string renderer;              // "simple" or "quick": plain feature layers drawn by that military renderer
  bool recordStandard = false;       // the data opened for writing, so the layers record its standard
  bool affiliationColours = true;    // tactical graphics in their affiliation's colour, else in black
  std::optional<std::pair<double, double>> select;
};

// The dataset's workspace, read-only unless `writable`; the path chooses the kind: a GeoPackage file, a file
// geodatabase (a ".gdb" folder), a folder of shapefiles or one ".shp" file, a GeoJSON file (".geojson",
// ".json") or a server's ".kvx" connection file. None, with the report, for a missing or unreadable file.
CComPtr<IFeatureWorkspace> OpenDataset(const std::string& path, bool writable, quolapp::ErrorReport* report);

// The feature class that a path names by itself (a shapefile's name); empty for a dataset of classes.
std::string ClassOfPath(const std::string& path);

// The names of the workspace's datasets of the type, in its order.
std::vector<std::wstring> DatasetNamesOf(IFeatureWorkspace* workspace, vexoDatasetType type);

// The names of the dataset's area, line and point feature classes, in this order (the areas drawn first; a
// table of several kinds of shape is read as a class of each kind); the feature classes that cannot be drawn
// (a generic geometry column holding no shape, or none of a kind drawn) go to `refused`, each with the
// host's reason, and their names to `refusedNames`.
std::vector<std::string> MapClassNames(IFeatureWorkspace* workspace, std::vector<std::string>* refused,
                                       std::vector<std::string>* refusedNames = nullptr);

// The host feature layer over the named class, limited by the request's where clause; none, with the report,
// for a class or field that does not exist, a class that cannot be drawn (the host tells why), a clause the
// data refuses, or nothing to draw (S_FALSE).
CComPtr<IGeoFeatureLayer> HostFeatureLayer(const MapRequest& request, IFeatureWorkspace* workspace,
                                           const std::string& name, quolapp::ErrorReport* report);

// The classes of a dataset to draw: those the request names (a table of several kinds of shape as its kinds'
// classes), the one a path of a shapefile names, else every area, line and point class (those that cannot be
// drawn told on standard error, passed over and named in `refused`).
std::vector<std::string> ClassesToDraw(const MapRequest& request, const std::string& path, IFeatureWorkspace* workspace,
                                       std::vector<std::string>* refused = nullptr);

// Those of the fields that the named feature class does not have (in any case); none when it cannot be opened
// (HostFeatureLayer then tells why).
std::vector<std::string> FieldsLacking(IFeatureWorkspace* workspace, const std::string& name,
                                       const std::vector<std::string>& fields);

// What a feature class holds: every line or area class tactical graphics, a point class force elements
// (identifiers of coding scheme "S" or "O"), tactical graphics (the others) or both, as the features that the
// request's where clause selects tell (without identifiers, force elements).
struct ClassHolding {
  bool graphics = false;
  bool forceElements = false;
};
ClassHolding HoldingOf(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name);

// The request's symbol-identifier field.
std::string IdentifierField(const MapRequest& request);

// Where clauses selecting, of a class of both, the force elements (and the features without an identifier),
// and the rest.
std::string ForceElementClause(const std::string& field);
std::string TacticalGraphicClause(const std::string& field);
// The where clause of a layer of one of the kinds of a class of both: `where` (the request's, "" for none)
// limited to the features of the kind's clause; and back, the request's clause of a layer's, when it is one
// of those of the kinds of the identifier field (else the layer's as it stands).
std::string KindWhere(const std::string& where, const std::string& kind);
std::string WhereOfKindWhere(const std::string& layerWhere, const std::string& field);

// Adds the feature class as a tactical-graphic layer on top of the map's layers, drawn by the renderers of
// the system database's list (the all-graphics renderer), in affiliation colours unless the request turns
// them off; sized with the
// force-element layers. False, with the report, as AddForceElementLayer.
bool AddTacticalGraphicLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                             IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report);

// A second tactical-graphic layer of the layer's feature layer, field names and colours, shown in 3D only and
// not added to any map: the globe drapes a layer drawn in metres, and the 3D bridge takes the graphics of a
// draw in degrees, so a layer shown both ways gives its 3D copy through this one. Null when the layer is none.
CComPtr<ILayer> TacticalGraphicLayerIn3D(const MapRequest& request, ILayer* layer);

// Adds the feature class as a force-element layer on top of the map's layers (its symbol size is set once
// the map's view is known, by SizeForceElementLayers). False, with the report, for a class or field that
// does not exist, a where clause the data refuses, or a class with nothing to draw.
bool AddForceElementLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                          IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report);

// Adds the feature class as a plain host feature layer drawn by the request's military feature renderer of
// the symbol library. False, with the report, as AddForceElementLayer.
bool AddMilitaryRendererLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                              IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report);

// Gives the force-element layers the request's point size on the map's view, the tactical-graphic layers
// their shares of it; the sizes are in the units the layers draw in, `drawnPerMapUnit` of them to a unit of
// the map's extent.
void SizeForceElementLayers(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                            double drawnPerMapUnit = 1.0);
// The same at a scale of `unitsPerPixel` units the layers draw in to a pixel of a display of `dpi`; nothing
// for a scale that is not a positive number.
void SizeLayersAtScale(const MapRequest& request, double unitsPerPixel, double dpi,
                       const std::vector<CComPtr<ILayer>>& layers);

// Selects, on every force-element and tactical-graphic layer, the features whose symbols' frames, drawn
// graphics or shapes hold the point of the map (in `mapReference`'s coordinates): a line for each, its layer,
// object id, identifier and unique designation ("units: object id 3 (\"SFGPUCI----D---\": A Company)").
std::vector<std::string> SelectAt(double x, double y, ISpatialReference* mapReference,
                                  const std::vector<CComPtr<ILayer>>& layers);

// Why the map box cannot be drawn in the coordinate system of the layers' data: "" when it can. A box must
// lie within longitudes -180 to 180 and latitudes -90 to 90 for geographic data, and within kLargestCoordinate
// of the origin for any other.
inline constexpr double kLargestCoordinate = 1e10;
std::string ExtentProblem(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers);

// Tells on standard error, as a warning, each layer whose data has no coordinate system that can be read (none
// recorded, or one unknown): its features are drawn at their coordinates as they stand, placed nowhere on the
// earth. Whether any was told.
bool TellLayersWithoutSystem(const std::vector<CComPtr<ILayer>>& layers);

// The paths of the layers' data that cannot be written (read-only files, or kinds read only), each once.
std::vector<std::string> ReadOnlyData(const std::vector<CComPtr<ILayer>>& layers);

// A warning for a map box far smaller than a pixel of the whole data drawn `width` pixels wide (under
// kMixUpShare of one), naming the likely mix-up (degrees given for data in a projected system); "" for a box
// of the data's own scale.
inline constexpr double kMixUpShare = 0.1;
std::string ExtentMixUp(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers, long width);

// A warning for a map box, given in the data's coordinates (those of the first layer with a system), in which
// no feature the layers draw (of their where clauses) lies, naming where the data lies; "" when one does, or
// when that cannot be told.
std::string ExtentWithoutFeatures(const std::vector<double>& extent, const std::vector<CComPtr<ILayer>>& layers);

// The host feature layer a layer draws from (a layer of the core library's, or the host layer itself), its
// feature class, and a filter of its definition expression (none without one).
CComPtr<IGeoFeatureLayer> HostLayerOf(ILayer* layer);
CComPtr<IFeatureClass> FeatureClassOf(ILayer* layer);
CComPtr<IQueryFilter> DefinitionFilter(ILayer* layer);
// The symbol-identifier field a layer of the core library was given, else `field` (else "Symbol_ID").
std::wstring IdentifierFieldOf(ILayer* layer, const std::string& field);

// The box of the features the layers draw (see PlacedFeaturesBox) in the data's coordinates (those of the first
// layer with a system), or `inDegrees` in longitudes and latitudes (WGS 84; data without a coordinate system
// taken as such; across the antimeridian when that is the narrower way), widened by a twentieth all round; false
// when the layers have none. The globe centres its camera on it in degrees (a map is framed by what it draws
// instead).
bool LayersExtent(const std::vector<CComPtr<ILayer>>& layers, std::vector<double>* extent, bool inDegrees = false);

}  // namespace quolmap
