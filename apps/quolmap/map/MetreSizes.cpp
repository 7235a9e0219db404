/*
 * Finds tactical graphics whose size is given in metres and writes, for each layer concerned, a
 * note on how far a map in longitude and latitude stretches them. The identifier's function code
 * decides which features count, the layer's drawn graphics narrow these to what is on the map, and
 * the latitude farthest from the equator gives the stretch. The graphics are read from the layers
 * as they stand, so the map has to be drawn before the notes are asked for.
 */
#include "apps/quolmap/map/MetreSizes.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <numbers>
#include <set>

#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/layers/TacticalGraphicList.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/data/LayerCensus.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace metresizes {

constexpr double kDegree = std::numbers::pi / 180;
// The least stretch told: 1.01 times, as the note prints it (5.7 degrees from the equator).
constexpr double kStretchTold = 1.005;

// The latitude of the middle of the feature's shape on the map; false for none.
bool LatitudeOf(IFeature* feature, ISpatialReference* data, ISpatialReference* map, double* latitude) {
  CComPtr<IGeometry> shape;
  CComPtr<IEnvelope> box;
  if (FAILED(feature->get_Shape(&shape)) || !shape || FAILED(shape->get_Envelope(&box)) || !box) return false;
  double b[4] = {};
  box->QueryCoords(&b[0], &b[1], &b[2], &b[3]);
  // The middle is taken in the data's own coordinates and then carried over. Where the data or the
  // map has no system, ProjectPoint leaves y unchanged, so it is read as a latitude as it stands.
  double x = (b[0] + b[2]) / 2, y = (b[1] + b[3]) / 2;
  if (!ProjectPoint(&x, &y, data, map) || !std::isfinite(y)) return false;
  *latitude = y;
  return true;
}

}  // namespace metresizes

using namespace metresizes;

// The length test comes first because the code is the six characters from index 4, which need ten
// in all. Letter case does not matter. "GFFPACFC--" gives "ACFC--", which passes by its AC start,
// the C at index 3 and the closing hyphens.
bool IsSizedInMetres(const std::wstring& identifier) {
  if (identifier.size() < 10 || std::towupper(identifier[0]) != L'G' || std::towupper(identifier[2]) != L'F')
    return false;
  std::wstring code = identifier.substr(4, 6);
  for (wchar_t& c : code) c = static_cast<wchar_t>(std::towupper(c));
  if (code == L"ATC---" || code == L"ATR---" || code == L"AXC---" || code == L"AXS---") return true;
  // The circles (...C) and rectangles (...R) of the airspace coordination, fire-support and zone areas; the
  // rectangular position area for artillery is drawn from its outline.
  return (code.compare(0, 2, L"AC") == 0 || code.compare(0, 2, L"AZ") == 0) && (code[3] == L'C' || code[3] == L'R') &&
         code.compare(4, 2, L"--") == 0 && code != L"ACPR--";
}

// An empty result means there is nothing to tell, as for a null or projected map. `drawnFrom`
// serves only the advice that closes each note; the latitudes are worked out from each layer's own
// system.
std::vector<std::string> MetreSizeNotes(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* map,
                                        ISpatialReference* drawnFrom) {
  std::vector<std::string> notes;
  if (!map || !IsGeographic(map)) return notes;
  for (const CComPtr<ILayer>& layer : layers) {
    if (!CComQIPtr<ITacticalGraphicLayer>(layer)) continue;
    CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
    CComPtr<IFeatureCursor> cursor;
    LONG index = -1;
    // A layer without the identifier field, or whose search fails, is passed over without a note
    // and the others still get theirs.
    if (!featureClass || FAILED(featureClass->FindField(CComBSTR(IdentifierFieldOf(layer, std::string()).c_str()), &index)) || index < 0 ||
        FAILED(featureClass->Search(DefinitionFilter(layer), VARIANT_TRUE, &cursor)) || !cursor)
      continue;
    const CComPtr<ISpatialReference> data = DataReference(layer);
    // Only what the layer drew is stretched: a feature left out is the census's to tell.
    std::set<LONG> drawn;
    VisitTacticalGraphics(layer, [&](LONG oid, ICachedGraphic* graphic) {
      std::array<double, 4> box{};
      if (GraphicExtent(graphic, &box)) drawn.insert(oid);
    });
    LayerCensus sized;  // the sized graphics, as the census lists features
    std::set<std::wstring> codes;
    double farthest = 0;
    // The release in the loop header also runs after `continue`, so each fetch starts with an
    // empty pointer.
    for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
      const std::wstring identifier = TextOf(feature, index);
      double latitude = 0;
      if (!IsSizedInMetres(identifier) || !drawn.count(ObjectIdOf(feature)) ||
          !LatitudeOf(feature, data, map, &latitude))
        continue;
      // The absolute value lets southern latitudes count like northern ones.
      farthest = std::max(farthest, std::fabs(latitude));
      std::wstring code = identifier.substr(4, 6);
      // Drops the padding, so "ATC---" is listed as "ATC"; the set names each code once, in sorted
      // order.
      code.erase(code.find_last_not_of(L'-') + 1);
      codes.insert(code);
      // Each feature is noted with the same reason, so the first entry read below stands for them
      // all.
      sized.Note("", false, FeatureExample(ObjectIdOf(feature), &identifier, ""));
    }
    // Near the equator the stretch is less than the note's figures show.
    const double stretched = 1 / std::cos(std::min(farthest, 89.9) * kDegree);
    // At latitude 60 the stretch is 1 / cos 60 = 2.00 and is told; at 5 it is about 1.004 and is
    // not. The cap at 89.9 holds the figure to about 573 at a pole, where the cosine would come to
    // nearly zero.
    if (sized.reasons.empty() || stretched < kStretchTold) continue;
    const CensusReason& found = sized.reasons.front();
    CComBSTR name;
    layer->get_Name(&name);
    std::string kinds;
    for (const std::wstring& code : codes) kinds += (kinds.empty() ? "" : ", ") + platform::NarrowUtf8(code);
    char stretch[112];
    std::snprintf(stretch, sizeof stretch, "%.2f times as far north and south as east and west (at latitude %.1f)",
                  stretched, farthest);
    std::string note = platform::NarrowUtf8(std::wstring(name.View())) + ": " + std::to_string(found.count) +
                       (found.count == 1 ? " graphic" : " graphics") + " sized in metres (" + kinds +
                       ") drawn on a map in longitude and latitude, where a metre is taken at the scale of its "
                       "parallel: they reach up to " + stretch + ":";
    for (size_t i = 0; i < found.examples.size(); ++i) note += (i ? ", " : " ") + found.examples[i];
    // The count covers all the features noted, so the dots show that the examples listed are
    // fewer.
    if (found.count > static_cast<long>(found.examples.size())) note += ", ...";
    notes.push_back(note + "; to draw them true, leave out --srs (" + DrawnWithoutSrs(drawnFrom) +
                    ") or give a projected --srs");
  }
  return notes;
}

}  // namespace quolmap
