/*
 * Finds where a requested map box or the layers' coordinate systems do not fit the data, and words
 * the message for it. The functions that examine a box return a phrase without its subject ("lies
 * outside...", "holds none..."), for the caller to complete, and an empty string when there is
 * nothing to tell. ExtentMixUp builds on DegreesMixUp, and ExtentWithoutFeatures on
 * DataLiesWithin, which rounds the data's box through Outwards. Layers without a readable system
 * are gathered in one place, which serves both the yes-or-no test and the warning printed to
 * standard error. No state is kept between calls.
 */
#include "apps/quolmap/map/ExtentChecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/map/LayersExtent.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"

namespace quolmap {
namespace extentchecks {

// "NAME (EPSG:N)", the name alone without a code; "" for none.
std::string Named(ISpatialReference* reference) {
  if (!reference) return std::string();
  CComBSTR name;
  // Stays 0 when the reference gives no code, which leaves the name alone below.
  LONG code = 0;
  reference->get_Name(&name);
  reference->get_FactoryCode(&code);
  std::string text = platform::NarrowUtf8(std::wstring(name.View()));
  // The right side is worked out before anything is appended, so both tests see the bare name:
  // "WGS 84" with 4326 gives "WGS 84 (EPSG:4326)", and an empty name gives "EPSG:4326" without
  // brackets.
  if (code > 0) text += (text.empty() ? "EPSG:" : " (EPSG:") + std::to_string(code) + (text.empty() ? "" : ")");
  return text;
}

// The significant digits of a coordinate told of the data's box: a millimetre in degrees or in metres at 1,000 km.
constexpr int kBoxDigits = 10;

// Three significant digits, enough to compare sizes in a message: 1234567 becomes 1.23e+06. Not
// for coordinates to be typed back, which go through Outwards.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

// The coordinate to kBoxDigits significant digits, rounded up or down so that the box it bounds holds what it
// did (49.9589, not 49.95890000000001); as it reads back where it has no more.
std::string Outwards(double value, bool up) {
  // Room for the longest fixed form of a double: 309 digits before the point, 17 decimals, the
  // sign and the point. The lambda below reuses this buffer, so the shortest form is copied out
  // first.
  char number[400];
  const std::to_chars_result shortest = std::to_chars(number, number + sizeof number, value);
  const std::string exact(number, shortest.ptr);
  // Zero and non-finite values have no usable logarithm for the count of decimals.
  if (!std::isfinite(value) || value == 0) return exact;
  // The digits before the point use up part of the ten: 49.9589 has two and keeps 8 decimals,
  // 1000000 has seven and keeps 3. From ten whole digits on there are no decimals, and the whole
  // part is still written in full.
  const int decimals = std::clamp(kBoxDigits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))), 0, 17);
  auto fixed = [&](double v) {
    const std::to_chars_result written =
        std::to_chars(number, number + sizeof number, v, std::chars_format::fixed, decimals);
    std::string text(number, written.ec == std::errc() ? written.ptr : number);
    // Only zeros after a point are dropped; without this test a whole number such as 12345678900
    // would lose its last two digits.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    return text;
  };
  std::string text = fixed(value);
  double read = value;
  // When the text cannot be read, the variable keeps the value itself, so the comparison below
  // finds nothing to correct.
  std::from_chars(text.data(), text.data() + text.size(), read);
  // Rounding to nearest may have moved the side inwards; one unit of the last decimal moves it out
  // again. As an upper side 49.95890000000001 is first written 49.9589, which is too low, and
  // becomes 49.95890001; as a lower side 49.9589 stands.
  if (up ? read < value : read > value) text = fixed(value + (up ? 1 : -1) * std::pow(10.0, -decimals));
  return text.empty() ? exact : text;
}

}  // namespace extentchecks

std::string ExtentProblem(const std::vector<double>& extent, ISpatialReference* given, bool severalSystems) {
  const bool geographic = IsGeographic(given);
  // Takes the numbers as x, y pairs, so the two opposite corners of the box are checked; numbers
  // past the fourth are ignored.
  for (size_t i = 0; i + 1 < extent.size() && i < 4; i += 2)
    if (!HasPlace(extent[i], extent[i + 1], geographic))
      return severalSystems ? "lies outside the longitudes -180 to 180 and latitudes -90 to 90: the data are of "
                              "several coordinate systems, and --extent is read in longitude and latitude (WGS 84) "
                              "for them"
             : geographic   ? "lies outside the longitudes -180 to 180 and latitudes -90 to 90 of the data"
                            : "lies outside the data's coordinate system";
  return std::string();
}

namespace {

// The names of the layers whose data has no coordinate system that can be read, in order.
std::vector<std::string> LayersWithoutSystem(const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<std::string> names;
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IGeoDataset> dataset = LayerDatasetOf(layer);
    CComPtr<ISpatialReference> reference;
    // A layer without a dataset is passed over, not listed as lacking a system. A failed call and
    // a null reference both count as no system.
    if (!dataset || (SUCCEEDED(dataset->get_SpatialReference(&reference)) && reference)) continue;
    CComBSTR name;
    layer->get_Name(&name);
    names.push_back(platform::NarrowUtf8(std::wstring(name.View())));
  }
  return names;
}

}  // namespace

// False for an empty list, and also as soon as one layer has no dataset, since such a layer is
// never among the names counted.
bool NoLayerHasSystem(const std::vector<CComPtr<ILayer>>& layers) {
  return !layers.empty() && LayersWithoutSystem(layers).size() == layers.size();
}

// Returns whether anything was told. With strict only the label of the message changes, so acting
// on the error is left to the caller; reframed matters only when there is a document's map.
bool TellLayersWithoutSystem(const std::vector<CComPtr<ILayer>>& layers, bool strict, ISpatialReference* documentMap,
                             bool reframed) {
  std::string names;
  for (const std::string& name : LayersWithoutSystem(layers)) names += (names.empty() ? "" : ", ") + name;
  if (names.empty()) return false;
  if (documentMap) {
    // A document's map keeps the system it was saved in, unless all its data lost theirs since.
    const std::string saved = extentchecks::Named(documentMap);
    const std::string drawn =
        reframed ? "its features are drawn at their coordinates as they stand, placed nowhere on the earth, on the "
                   "document's map framed anew round them as --data frames them, not in " + saved
                 : "its features are not drawn where the document drew them, but at their coordinates as they "
                   "stand, read as " + saved;
    std::fprintf(stderr,
                 "quolmap: %s%s: no coordinate system that can be read, though the map was saved from its data in "
                 "%s (the data records none since, or one that is unknown, as a GeoPackage whose srs_id is -1 or "
                 "whose row of it is gone from gpkg_spatial_ref_sys): %s\n"
                 "  to do: give the data its coordinate system again (ogr2ogr -a_srs EPSG:4326 for longitudes and "
                 "latitudes)%s\n",
                 strict ? "error (--strict): " : "warning: ", names.c_str(), saved.c_str(), drawn.c_str(),
                 reframed ? " to draw the document's map as it was saved" : ", or draw it with --data");
    return true;
  }
  std::fprintf(stderr,
               "quolmap: %s%s: no coordinate system that can be read (the data records none, or one that is "
               "unknown): the features are drawn at their coordinates as they stand, placed nowhere on the earth\n"
               "  to do: give the data its coordinate system (ogr2ogr -a_srs EPSG:4326 for longitudes and latitudes)\n",
               strict ? "error (--strict): " : "warning: ", names.c_str());
  return true;
}

std::string DegreesMixUp(const std::vector<double>& numbers, ISpatialReference* given, const std::string& what) {
  bool lookLikeDegrees = numbers.size() >= 2;
  // Even places are held to 180 as longitudes, odd ones to 90 as latitudes: 10,50,11,51 passes,
  // while 500000,50,500001,51 does not. A NaN fails the comparison too.
  for (size_t i = 0; i < numbers.size(); ++i) lookLikeDegrees = lookLikeDegrees && std::fabs(numbers[i]) <= (i % 2 ? 90 : 180);
  if (!given || IsGeographic(given) || !lookLikeDegrees) return std::string();
  const std::string system = extentchecks::Named(given);
  return "its numbers look like longitude and latitude, but the data's coordinates are those of " +
         (system.empty() ? std::string("a projected system") : system) + "; give the " + what + " in them";
}

std::string ExtentMixUp(const std::vector<double>& extent, ISpatialReference* given,
                        const std::vector<CComPtr<ILayer>>& layers, long width) {
  std::vector<double> data;
  if (extent.size() < 4 || !LayersExtent(layers, given, &data)) return std::string();
  // Ground units per pixel along the longer side: data 1,000,000 by 400,000 drawn 1000 wide gives
  // 1000. A width below 1 is taken as 1, so that nothing is divided by zero.
  const double pixel = std::max(data[2] - data[0], data[3] - data[1]) / std::max(width, 1L);
  const double side = std::max(extent[2] - extent[0], extent[3] - extent[1]);
  // Written as negations so that a NaN, like data of no size, ends here without a message.
  if (!(pixel > 0) || !(side < pixel * kMixUpShare)) return std::string();
  const std::string system = extentchecks::Named(given);
  std::string text = "is " + extentchecks::Number(side) + " across, far smaller than a pixel of the whole data drawn " +
                     std::to_string(width) + " pixels wide (" + extentchecks::Number(pixel) + "): ";
  // The more definite explanation comes first; the open question below is for numbers that cannot
  // be degrees, or data that is geographic or of no known system.
  if (const std::string degrees = DegreesMixUp(extent, given, "box"); !degrees.empty()) return text + degrees;
  return text + "are its numbers in the data's coordinates" + (system.empty() ? "" : ", those of " + system) + "?";
}

std::string DataLiesWithin(const std::vector<double>& box) {
  // The box as --extent takes it, its sides rounded outwards.
  std::string text = "the data lies within ";
  // The first two numbers are the lower sides and round down, the last two the upper sides and
  // round up.
  for (size_t i = 0; i < 4 && i < box.size(); ++i) text += (i ? "," : "") + extentchecks::Outwards(box[i], i >= 2);
  return text;
}

// Says the map is blank only when each layer was queried and counted none: the first feature
// found, or a step that fails for any layer, gives an empty string, as nothing can then be
// claimed.
std::string ExtentWithoutFeatures(const std::vector<double>& extent, ISpatialReference* given,
                                  const std::vector<CComPtr<ILayer>>& layers) {
  if (extent.size() < 4) return std::string();
  for (const CComPtr<ILayer>& layer : layers) {
    Box own{};
    CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
    CComPtr<ISpatialFilter> filter;
    CComPtr<IEnvelope> box;
    // The box is brought into each layer's own system, as the layers may differ, and the query
    // below is made in that system.
    if (!featureClass || !ProjectBox({extent[0], extent[1], extent[2], extent[3]}, given, DataReference(layer), &own) ||
        FAILED(platform::CreateAndRun(CLSID_SpatialFilter, IID_ISpatialFilter, reinterpret_cast<void**>(&filter))) ||
        FAILED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&box))))
      return std::string();
    box->PutCoords(own[0], own[1], own[2], own[3]);
    if (CComPtr<ISpatialReference> reference = DataReference(layer)) CComQIPtr<IGeometry>(box)->putref_SpatialReference(reference);
    filter->putref_Geometry(CComQIPtr<IGeometry>(box));
    // A feature only partly inside the box counts as found.
    filter->put_SpatialRel(vexoSpatialRelIntersects);
    // The layer's own definition clause joins the spatial test, so that a feature it excludes is
    // not taken for one on the map.
    if (CComPtr<IQueryFilter> definition = DefinitionFilter(layer)) {
      CComBSTR where;
      definition->get_WhereClause(&where);
      filter->put_WhereClause(where);
    }
    LONG count = 0;
    if (FAILED(featureClass->FeatureCount(CComQIPtr<IQueryFilter>(filter), &count)) || count > 0) return std::string();
  }
  std::vector<double> data;
  // Where the data's extent cannot be had, the phrase ends at "blank" without telling where the
  // data lies.
  return "holds none of the features, and the map is blank" +
         (LayersExtent(layers, given, &data) ? ": " + DataLiesWithin(data) : std::string());
}

}  // namespace quolmap
