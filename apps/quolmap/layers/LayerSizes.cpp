#include "apps/quolmap/layers/LayerSizes.h"

#include <algorithm>
#include <cmath>

#include "apps/quolmap/layers/ProximityRule.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace layersizes {

constexpr double kPointsPerInch = 72;
// Symbols closer than these fractions of the symbol size are stacked, or moved aside behind a leader; without
// leaders, those a leader would set apart are stacked: side by side, frames overlapping by a fifth of their width
// or more (a land unit's frame is one and a half sizes wide). Frames that overlap by less are grouped too, by
// the frames as built: set apart behind a leader, or without leaders stacked.
constexpr double kStackWithin = 0.4;
constexpr double kLeaderWithin = 1.2;
constexpr double kStackAloneWithin = kLeaderWithin;
// Tactical graphics at these shares of the force-element symbol size: the graphic size (scallops, marker
// heights, triangles) and the text size of their labels.
constexpr double kTacticalSizeShare = 0.5;
constexpr double kTacticalTextShare = 0.3;

// The set's proximity rules replaced by one of the distance, for symbols of the size, grouping frames that meet
// or not.
void ReplaceProximityRule(ISet* rules, double distance, double size, bool framesMeeting) {
  std::vector<CComPtr<IUnknown>> own;
  rules->Reset();
  for (CComPtr<IUnknown> rule; rules->Next(&rule) == S_OK; rule.Release()) {
    CLSID clsid = CLSID_NULL;
    if (CComQIPtr<IPersist> persist{rule}; persist && SUCCEEDED(persist->GetClassID(&clsid)) &&
                                           clsid == CLSID_QuolmapProximityRule)
      own.push_back(rule);
  }
  for (const CComPtr<IUnknown>& rule : own) rules->Remove(rule);
  rules->Add(ProximityRule::Make(distance, size, framesMeeting));
}

// The map units of a pixel of the map's view and its resolution; false for a map without a view.
bool ScaleOf(IHostMap* map, double* unitsPerPixel, double* dpi) {
  CComPtr<IEnvelope> extent;
  LONG width = 0, height = 0;
  *dpi = 96;
  map->get_Extent(&extent);
  map->get_PixelWidth(&width);
  map->get_PixelHeight(&height);
  map->get_Resolution(dpi);
  if (!extent || width <= 0 || height <= 0) return false;
  double mapWidth = 0, mapHeight = 0;
  extent->get_Width(&mapWidth);
  extent->get_Height(&mapHeight);
  // The map fits its extent into the pixels: the larger of the two ratios is map units per pixel.
  *unitsPerPixel = std::max(mapWidth / width, mapHeight / height);
  return true;
}

}  // namespace layersizes

void SizeForceElementLayers(const MapRequest& request, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                            double drawnPerMapUnit) {
  double unitsPerPixel = 0, dpi = 96;
  if (layersizes::ScaleOf(map, &unitsPerPixel, &dpi))
    SizeLayersAtScale(request, unitsPerPixel * drawnPerMapUnit, dpi, layers);
}

double PointsOfLayers(IHostMap* map, const std::vector<CComPtr<ILayer>>& layers) {
  double unitsPerPixel = 0, dpi = 96;
  if (!layersizes::ScaleOf(map, &unitsPerPixel, &dpi) || !(unitsPerPixel > 0) || !(dpi > 0)) return 0;
  for (const CComPtr<ILayer>& layer : layers) {
    double size = 0;
    if (CComQIPtr<IForceElementLayer> force{layer}) {
      force->get_Size(&size);
    } else if (CComQIPtr<ITacticalGraphicLayer>(layer)) {
      CComQIPtr<ICachedGraphicLayer2>(layer)->get_Size(&size);
      size /= layersizes::kTacticalSizeShare;
    }
    if (size > 0 && std::isfinite(size)) return size / (unitsPerPixel * dpi / layersizes::kPointsPerInch);
  }
  return 0;
}

void SizeLayersAtScale(const MapRequest& request, double unitsPerPixel, double dpi,
                       const std::vector<CComPtr<ILayer>>& layers) {
  const double size = request.points / layersizes::kPointsPerInch * dpi * unitsPerPixel;
  if (!(size > 0) || !std::isfinite(size)) return;
  for (const CComPtr<ILayer>& layer : layers) {
    if (CComQIPtr<ITacticalGraphicLayer> tactical{layer}) {
      CComQIPtr<ICachedGraphicLayer2>(layer)->put_Size(size * layersizes::kTacticalSizeShare);
      tactical->put_TextSize(size * layersizes::kTacticalTextShare);
      continue;
    }
    CComQIPtr<IForceElementLayer> force(layer);
    if (!force) continue;
    force->put_Size(size);
    // The system database ships no grouping rules: the program brings its own for --stack and --leader, one
    // of each for the size of this view (a rule made for an earlier view leaves).
    CComPtr<IForceElementDisplayList> list;
    force->get_DisplayList(&list);
    CComPtr<ISet> rules;
    if (CComQIPtr<IStackingProperties> stacking{list}; request.stack && stacking &&
                                                        SUCCEEDED(stacking->get_StackRuleSet(&rules)) && rules)
      layersizes::ReplaceProximityRule(
          rules, size * (request.leader ? layersizes::kStackWithin : layersizes::kStackAloneWithin), size,
          !request.leader);
    rules.Release();
    if (CComQIPtr<ILeaderingProperties> leadering{list}; request.leader && leadering &&
                                                           SUCCEEDED(leadering->get_LeaderRuleSet(&rules)) && rules)
      layersizes::ReplaceProximityRule(rules, size * layersizes::kLeaderWithin, size, true);
  }
}

}  // namespace quolmap
