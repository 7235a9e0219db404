/*
 * Finds the coordinate systems of the layers' data, compares them, chooses the one a map is drawn
 * in, and carries points and boxes between systems. Boxes and single points both go through
 * ProjectVertices, which projects them as one multipoint. Where either system is null or both are
 * the same, the projecting functions leave the coordinates as they stand and return true, so true
 * does not prove that anything was projected.
 */
#include "apps/quolmap/map/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/VertexCollector.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace mapprojection {

// Points along each side of a box carried into another system: a box's sides are curves there.
constexpr int kPointsPerSide = 16;
// A zone number added to these makes the EPSG code of a WGS 84 UTM zone: 32600 + 32 is 32632, zone
// 32 north.
constexpr int kUtmNorth = 32600;
constexpr int kUtmSouth = 32700;
constexpr int kPrimeMeridianZone = 31;

CComPtr<IGeoDataset> DatasetOf(ILayer* layer) {
  // A layer of the core library draws the features of its host feature layer.
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) {
    CComPtr<IGeoFeatureLayer> host;
    cached->get_FeatureLayer(&host);
    CComPtr<IFeatureClass> featureClass;
    if (host) host->get_FeatureClass(&featureClass);
    return CComQIPtr<IGeoDataset>(featureClass);
  }
  CComPtr<IFeatureClass> featureClass;
  if (CComQIPtr<IFeatureLayer> features{layer}) features->get_FeatureClass(&featureClass);
  return CComQIPtr<IGeoDataset>(featureClass);
}

CComPtr<ISpatialReferenceFactory> Factory() {
  CComPtr<ISpatialReferenceFactory> factory;
  platform::CreateAndRun(CLSID_SpatialReferenceEnvironment, IID_ISpatialReferenceFactory,
                         reinterpret_cast<void**>(&factory));
  return factory;
}

}  // namespace mapprojection

using namespace mapprojection;

// Tries the same pointer first, then equal factory codes, then the whole definition text. Codes
// count only above 0, so two systems without one are not taken as equal for sharing a 0.
bool SameSystem(ISpatialReference* a, ISpatialReference* b) {
  if (a == b) return true;
  LONG codeA = 0, codeB = 0;
  if (a && b && SUCCEEDED(a->get_FactoryCode(&codeA)) && SUCCEEDED(b->get_FactoryCode(&codeB)) && codeA > 0 &&
      codeA == codeB)
    return true;
  return DefinitionOf(a) == DefinitionOf(b);
}

bool SeveralSystems(const std::vector<CComPtr<ISpatialReference>>& systems) {
  ISpatialReference* first = nullptr;
  for (const CComPtr<ISpatialReference>& system : systems)
    if (system && !first)
      first = system;
    else if (system && !SameSystem(first, system))
      return true;
  return false;
}

CComPtr<ISpatialReference> GivenReference(const std::vector<CComPtr<ISpatialReference>>& systems) {
  if (SeveralSystems(systems)) return Wgs84();
  for (const CComPtr<ISpatialReference>& system : systems)
    if (system) return system;
  return {};
}

CComPtr<ISpatialReference> Wgs84() {
  CComPtr<IGeographicCoordinateSystem> wgs84;
  if (CComPtr<ISpatialReferenceFactory> factory = Factory())
    factory->CreateGeographicCoordinateSystem(kWgs84Code, &wgs84);
  return CComQIPtr<ISpatialReference>(wgs84);
}

CComPtr<ISpatialReference> DataReference(ILayer* layer) {
  CComPtr<IGeoDataset> dataset = DatasetOf(layer);
  CComPtr<ISpatialReference> reference;
  if (dataset) dataset->get_SpatialReference(&reference);
  return reference;
}

std::vector<CComPtr<ISpatialReference>> LayerSystems(const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<CComPtr<ISpatialReference>> systems;
  for (const CComPtr<ILayer>& layer : layers) systems.push_back(DataReference(layer));
  return systems;
}

bool DataExtent(ILayer* layer, Box* box) {
  CComPtr<IGeoDataset> dataset = DatasetOf(layer);
  CComPtr<IEnvelope> envelope;
  if (!dataset || FAILED(dataset->get_Extent(&envelope)) || !envelope) return false;
  // Starts as true so that a get_IsEmpty that fails without setting it counts as an empty extent.
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  if (empty == VARIANT_TRUE) return false;
  envelope->QueryCoords(&(*box)[0], &(*box)[1], &(*box)[2], &(*box)[3]);
  return true;
}

// An srs text wins over the data's system, and only its failure fills the report. A null result
// with the report untouched means that there was neither an srs nor a data system.
CComPtr<ISpatialReference> ChooseMapReference(const std::string& srs, ISpatialReference* data, const Box& dataBox,
                                              quolapp::ErrorReport* report) {
  CComPtr<ISpatialReferenceFactory> factory = Factory();
  CComPtr<ISpatialReference> chosen;
  if (!srs.empty()) {
    HRESULT hr = factory ? factory->CreateFromDefinition(CComBSTR(platform::WidenUtf8(srs).c_str()), &chosen) : E_FAIL;
    if (FAILED(hr) || !chosen) {
      *report = quolapp::FailedCall("--srs names no coordinate system that can be drawn in: " + srs, FAILED(hr) ? hr : E_FAIL);
      report->remedy = "give a projected system as EPSG:N (EPSG:32632, EPSG:3857)";
      return {};
    }
    return chosen;
  }
  if (!data) return {};
  if (!IsGeographic(data)) return data;
  const double longitude = (dataBox[0] + dataBox[2]) / 2, latitude = (dataBox[1] + dataBox[3]) / 2;
  // A centre that is no longitude (data reaching to infinity) takes the zone of the prime meridian.
  const double column = std::floor((longitude + 180) / 6);
  // At longitude 9 the column is floor(189 / 6) = 31, so the zone is 32; at 190 column 61 wraps
  // round to zone 2, the same as at -170. The size test comes before the cast, since casting a NaN
  // or a huge double to int is undefined.
  const int zone = std::fabs(column) < 1e6 ? std::clamp(static_cast<int>(column) % 60 + 1, 1, 60) : kPrimeMeridianZone;
  CComPtr<IProjectedCoordinateSystem> utm;
  if (factory && SUCCEEDED(factory->CreateProjectedCoordinateSystem((latitude >= 0 ? kUtmNorth : kUtmSouth) + zone, &utm)))
    return CComQIPtr<ISpatialReference>(utm);
  return data;
}

// Tests IsGeographic as ChooseMapReference does for an empty srs, so the two must change together.
std::string DrawnWithoutSrs(ISpatialReference* data) {
  return !data || IsGeographic(data) ? "the UTM zone of the data's centre" : "the data's own coordinate system";
}

// Replaces the points only after every check has passed, so on false they are still as the caller
// gave them.
bool ProjectVertices(std::vector<VertexZ>* points, ISpatialReference* from, ISpatialReference* to) {
  if (!from || !to || SameSystem(from, to) || points->empty()) return true;
  CComPtr<IGeometry> cloud;
  if (FAILED(platform::CreateAndRun(CLSID_Multipoint, IID_IGeometry, reinterpret_cast<void**>(&cloud)))) return false;
  const LONG count = static_cast<LONG>(points->size());
  CComQIPtr<IGeometryVertices> vertices(cloud);
  if (!vertices || FAILED(vertices->SetVertices(1, &count, points->data()))) return false;
  // Project carries the shape from the system it holds, so this has to be set first.
  cloud->putref_SpatialReference(from);
  if (FAILED(cloud->Project(to))) return false;
  VertexCollector collected;
  // Results are matched to inputs by position, so a changed count is a failure.
  if (FAILED(vertices->QueryVertices(0, &collected)) || collected.points.size() != points->size()) return false;
  // A projection may report success and still give infinite coordinates; one such point fails the
  // whole set. The third value is not tested, as ProjectBox and ProjectPoint pass NAN there.
  for (const VertexZ& v : collected.points)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  *points = std::move(collected.points);
  return true;
}

// On false the output holds the box unprojected, since it is copied before anything is tried.
bool ProjectBox(const Box& box, ISpatialReference* from, ISpatialReference* to, Box* projected) {
  *projected = box;
  if (!from || !to || SameSystem(from, to)) return true;
  std::vector<VertexZ> outline;
  // 17 steps of four points make 68, each corner twice. For x from 0 to 10, step 4 has t = 0.25
  // and puts a point at x = 2.5 on both the lower and the upper side.
  for (int i = 0; i <= kPointsPerSide; ++i) {
    const double t = double(i) / kPointsPerSide;
    const double x = box[0] + t * (box[2] - box[0]), y = box[1] + t * (box[3] - box[1]);
    outline.push_back({x, box[1], NAN});
    outline.push_back({x, box[3], NAN});
    outline.push_back({box[0], y, NAN});
    outline.push_back({box[2], y, NAN});
  }
  if (!ProjectVertices(&outline, from, to)) return false;
  *projected = {outline[0].x, outline[0].y, outline[0].x, outline[0].y};
  for (const VertexZ& v : outline) {
    (*projected)[0] = std::min((*projected)[0], v.x);
    (*projected)[1] = std::min((*projected)[1], v.y);
    (*projected)[2] = std::max((*projected)[2], v.x);
    (*projected)[3] = std::max((*projected)[3], v.y);
  }
  return true;
}

// On false x and y keep the values they came with.
bool ProjectPoint(double* x, double* y, ISpatialReference* from, ISpatialReference* to) {
  if (!from || !to || SameSystem(from, to)) return true;
  std::vector<VertexZ> point = {{*x, *y, NAN}};
  if (!ProjectVertices(&point, from, to)) return false;
  *x = point[0].x;
  *y = point[0].y;
  return true;
}

bool IsNorthingFirst(ISpatialReference* reference) {
  CComQIPtr<ISpatialReferenceInfo> info(reference);
  VARIANT_BOOL northingFirst = VARIANT_FALSE;
  return info && SUCCEEDED(info->get_IsNorthingFirst(&northingFirst)) && northingFirst == VARIANT_TRUE;
}

// A null reference counts as not geographic, which is why ChooseMapReference tests for null data
// before asking.
bool IsGeographic(ISpatialReference* reference) {
  CComQIPtr<ISpatialReferenceInfo> info(reference);
  VARIANT_BOOL geographic = VARIANT_FALSE;
  return info && SUCCEEDED(info->get_IsGeographic(&geographic)) && geographic == VARIANT_TRUE;
}

std::string DefinitionOf(ISpatialReference* reference) {
  CComQIPtr<ISpatialReferenceInfo> info(reference);
  CComBSTR wkt;
  if (!info || FAILED(info->get_Definition(&wkt)) || !wkt.m_str) return "";
  return platform::NarrowUtf8(std::wstring(wkt.m_str, wkt.Length()));
}

std::string AreaOfUseProblem(ISpatialReference* reference, const Box& degrees) {
  const std::string wkt = DefinitionOf(reference);
  // BBOX lists south, west, north, east, whereas a Box begins with west. A definition without a
  // readable BBOX yields no problem.
  const size_t at = wkt.rfind("BBOX[");
  double south = 0, west = 0, north = 0, east = 0;
  if (at == std::string::npos ||
      std::sscanf(wkt.c_str() + at, "BBOX[%lf,%lf,%lf,%lf]", &south, &west, &north, &east) != 4)
    return std::string();
  // How far a span lies from another, in degrees (0 where they meet).
  auto apart = [](double from, double to, double low, double high) {
    // At most one difference is positive: 10 to 12 against 20 to 30 gives 20 - 12 = 8, and 35 to
    // 40 gives 35 - 30 = 5.
    return std::max({0.0, low - to, from - high});
  };
  const double northOff = apart(degrees[1], degrees[3], south, north);
  // Longitudes a whole turn apart are one: an area across the antimeridian, data past 180.
  if (west > east) east += 360;
  // The data are tried at several whole turns and the nearest counts. An area from 170 to -170 has
  // become 170 to 190; data from -175 to -172 shifted by 360 are 185 to 188, inside it, so the
  // distance is 0.
  double eastOff = 360;
  for (const double turn : {-720.0, -360.0, 0.0, 360.0, 720.0})
    eastOff = std::min(eastOff, apart(degrees[0] + turn, degrees[2] + turn, west, east));
  const double off = std::max(northOff, eastOff);
  if (!(off > kAreaOfUseReach)) return std::string();
  // The reference cannot be null here: a null one has an empty definition and has already
  // returned.
  CComBSTR name;
  reference->get_Name(&name);
  char text[256];
  // A text too long for the buffer is cut short, not overrun. The area's east may read above 180,
  // having been raised by a turn.
  std::snprintf(text, sizeof text,
                "the data (longitude %.2f to %.2f, latitude %.2f to %.2f) lie %.1f degrees outside the area of use of "
                "%s (longitude %.2f to %.2f, latitude %.2f to %.2f)",
                degrees[0], degrees[2], degrees[1], degrees[3], off, platform::NarrowUtf8(std::wstring(name.View())).c_str(),
                west, east, south, north);
  return text;
}

}  // namespace quolmap
