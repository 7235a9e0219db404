#include "apps/quolmap/map/GridNorth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <numbers>
#include <utility>
#include <vector>

#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/data/LayerCensus.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/map/MapProjection.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Kernel.h"
#include "platform/Variant.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace gridnorth {

// The step north along the meridian that gives its direction on the map, in degrees of latitude.
constexpr double kStep = 1e-3;

// The key of the field-name set that names the field a layer reads directions from.
constexpr wchar_t kDirectionKey[] = L"Direction";

// Whether the graphic of the identifier turns by its Direction field: the range fans (AXC, AXS), the
// rectangular target (ATR, its attitude) and the wind plot; every force element does.
bool TakesDirection(const std::wstring& identifier, bool forceElement) {
  if (forceElement) return true;
  if (identifier.size() < 10) return false;
  std::wstring code = identifier.substr(4, 6);
  for (wchar_t& c : code) c = static_cast<wchar_t>(std::towupper(c));
  const wchar_t scheme = static_cast<wchar_t>(std::towupper(identifier[0]));
  if (scheme == L'W') return code == L"WP----";
  return scheme == L'G' && std::towupper(identifier[2]) == L'F' &&
         (code == L"AXC---" || code == L"AXS---" || code == L"ATR---");
}

// The field the layer reads directions from; -1 for none.
LONG DirectionField(ILayer* layer, IFeatureClass* featureClass) {
  CComPtr<IPropertySet> names;
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FieldNameSet(&names);
  CComVariant field;
  if (!names || FAILED(names->GetProperty(CComBSTR(kDirectionKey), &field)) || field.vt != VT_BSTR ||
      SysStringLen(field.bstrVal) == 0)
    return -1;
  LONG index = -1;
  featureClass->FindField(field.bstrVal, &index);
  return index;
}

// Whether the feature holds a direction in the field: a number, in a number or text field.
bool HoldsDirection(IFeature* feature, LONG index) {
  CComVariant value, number;
  if (FAILED(feature->get_Value(index, &value)) || value.vt == VT_EMPTY || value.vt == VT_NULL ||
      (value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0))
    return false;
  return SUCCEEDED(VariantChangeType(&number, &value, 0, VT_R8)) && std::isfinite(number.dblVal);
}

// The middle of the feature's shape, in the data's coordinates; false for none.
bool MiddleOf(IFeature* feature, double* x, double* y) {
  CComPtr<IGeometry> shape;
  CComPtr<IEnvelope> box;
  if (FAILED(feature->get_Shape(&shape)) || !shape || FAILED(shape->get_Envelope(&box)) || !box) return false;
  double b[4] = {};
  if (FAILED(box->QueryCoords(&b[0], &b[1], &b[2], &b[3]))) return false;
  *x = (b[0] + b[2]) / 2, *y = (b[1] + b[3]) / 2;
  return std::isfinite(*x) && std::isfinite(*y);
}

// The most that true north stands from up at the places (longitudes and latitudes) on a map in `system`.
double MostLean(const std::vector<std::pair<double, double>>& places, ISpatialReference* system) {
  const CComPtr<ISpatialReference> wgs84 = Wgs84();
  double most = 0;
  for (const auto& [longitude, latitude] : places)
    if (double lean = 0; GridNorthLean(longitude, latitude, wgs84, system, &lean)) most = std::max(most, std::fabs(lean));
  return most;
}

// What draws north true, within kGridNorthTold, at the places (longitudes and latitudes, in the box west,
// south, east, north): the UTM zone of their centre where it does, else a transverse Mercator on the meridian
// of their centre where it does; else that they lie too far apart for one map to.
std::string TrueNorthRemedy(const std::vector<std::pair<double, double>>& places, const std::array<double, 4>& box) {
  char within[64];
  std::snprintf(within, sizeof within, "to draw them within %g degree%s of true", kGridNorthTold,
                kGridNorthTold == 1 ? "" : "s");
  quolapp::ErrorReport unused;
  const CComPtr<ISpatialReference> wgs84 = Wgs84();
  LONG code = 0;
  if (const CComPtr<ISpatialReference> zone = ChooseMapReference("", wgs84, box, &unused);
      zone && SUCCEEDED(zone->get_FactoryCode(&code)) && code > 0 && MostLean(places, zone) < kGridNorthTold)
    return std::string(within) + ", give --srs EPSG:" + std::to_string(code) + " (the UTM zone of their centre)";
  char meridian[64];
  std::snprintf(meridian, sizeof meridian, "%.2f", std::remainder((box[0] + box[2]) / 2, 360.0));
  const std::string definition =
      std::string("+proj=tmerc +lon_0=") + meridian + " +k=0.9996 +x_0=500000 +datum=WGS84 +units=m +type=crs";
  if (const CComPtr<ISpatialReference> centred = ChooseMapReference(definition, nullptr, {}, &unused);
      centred && MostLean(places, centred) < kGridNorthTold)
    return "the UTM zone of their centre draws them turned too, true north standing up only on its middle "
           "meridian; " + std::string(within) + ", give --srs '" + definition + "' (a transverse Mercator on the meridian of their centre)";
  char spread[64];
  std::snprintf(spread, sizeof spread, "%.1f", box[2] - box[0]);
  return std::string("they spread over ") + spread +
         " degrees of longitude, too far apart for one map to draw north true at all of them; a map of fewer of "
         "them (--extent, or --where) draws them truer";
}

}  // namespace gridnorth

using namespace gridnorth;

bool GridNorthLean(double x, double y, ISpatialReference* data, ISpatialReference* map, double* degrees) {
  const CComPtr<ISpatialReference> wgs84 = Wgs84();
  double longitude = x, latitude = y;
  if (!ProjectPoint(&longitude, &latitude, data, wgs84) || !std::isfinite(longitude) || !(std::fabs(latitude) < 89))
    return false;
  double x0 = longitude, y0 = latitude - kStep / 2, x1 = longitude, y1 = latitude + kStep / 2;
  if (!ProjectPoint(&x0, &y0, wgs84, map) || !ProjectPoint(&x1, &y1, wgs84, map)) return false;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
      (x1 == x0 && y1 == y0))
    return false;
  *degrees = std::atan2(x1 - x0, y1 - y0) * 180 / std::numbers::pi;
  return true;
}

std::vector<std::string> GridNorthNotes(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* map) {
  std::vector<std::string> notes;
  if (!map || IsGeographic(map)) return notes;
  const CComPtr<ISpatialReference> wgs84 = Wgs84();
  // The places of every feature drawn with a direction, of every layer, which one remedy draws true together.
  std::vector<std::pair<double, double>> places;  // longitudes and latitudes
  double west = 0, south = 0, east = 0, north = 0;
  for (const CComPtr<ILayer>& layer : layers) {
    const bool forceElements = CComQIPtr<IForceElementLayer>(layer) != nullptr;
    if (!forceElements && !CComQIPtr<ITacticalGraphicLayer>(layer)) continue;
    CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
    CComPtr<IFeatureCursor> cursor;
    LONG identifierIndex = -1;
    if (!featureClass ||
        FAILED(featureClass->FindField(CComBSTR(IdentifierFieldOf(layer, std::string()).c_str()), &identifierIndex)) ||
        identifierIndex < 0)
      continue;
    const LONG directionIndex = DirectionField(layer, featureClass);
    if (directionIndex < 0 || FAILED(featureClass->Search(DefinitionFilter(layer), VARIANT_TRUE, &cursor)) || !cursor)
      continue;
    const CComPtr<ISpatialReference> data = DataReference(layer);
    LayerCensus turned;  // the features drawn turned from their bearing, as the census lists features
    double most = 0;
    for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
      const std::wstring identifier = TextOf(feature, identifierIndex);
      double x = 0, y = 0, lean = 0;
      if (!TakesDirection(identifier, forceElements) || !HoldsDirection(feature, directionIndex) ||
          !MiddleOf(feature, &x, &y) || !GridNorthLean(x, y, data, map, &lean))
        continue;
      double longitude = x, latitude = y;
      ProjectPoint(&longitude, &latitude, data, wgs84);
      const bool first = places.empty();
      // Within half a turn of the first, so that features across the antimeridian lie together.
      if (!first) longitude = places.front().first + std::remainder(longitude - places.front().first, 360.0);
      west = first ? longitude : std::min(west, longitude), east = first ? longitude : std::max(east, longitude);
      south = first ? latitude : std::min(south, latitude), north = first ? latitude : std::max(north, latitude);
      places.emplace_back(longitude, latitude);
      if (std::fabs(lean) < kGridNorthTold) continue;
      if (std::fabs(lean) > std::fabs(most)) most = lean;
      turned.Note("", false, FeatureExample(ObjectIdOf(feature), &identifier, ""));
    }
    if (turned.reasons.empty()) continue;
    const CensusReason& found = turned.reasons.front();
    CComBSTR name;
    layer->get_Name(&name);
    char lean[160];
    std::snprintf(lean, sizeof lean, "up to %.1f degrees %s of it there", std::fabs(most), most > 0 ? "east" : "west");
    std::string note = platform::NarrowUtf8(std::wstring(name.View())) + ": " + std::to_string(found.count) +
                       (found.count == 1 ? " feature" : " features") +
                       " whose direction (of movement, engagement or attitude) is drawn clockwise from the map's "
                       "up, its grid north, while true north stands " + lean + ":";
    for (size_t i = 0; i < found.examples.size(); ++i) note += (i ? ", " : " ") + found.examples[i];
    if (found.count > static_cast<long>(found.examples.size())) note += ", ...";
    notes.push_back(note);
  }
  if (notes.empty()) return notes;
  const std::string remedy = TrueNorthRemedy(places, {west, south, east, north});
  for (std::string& note : notes) note += "; " + remedy;
  return notes;
}

}  // namespace quolmap
