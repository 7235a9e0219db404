#include "apps/quolmap/map/Selection.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/map/MapProjection.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace selection {

// The filter by which the host selects a layer's features whose shapes hold the map's point, in the layer
// data's coordinates; without one the host would select every feature. A force element is selected where its
// frame is drawn, which its layer tests, not at its point (a headquarters' frame stands above it, --leader and
// --stack move frames, and a point of the data met exactly is met by rounding): its filter selects none.
CComPtr<ISpatialFilter> FeaturesHolding(double x, double y, ISpatialReference* mapReference, ILayer* layer) {
  CComPtr<ISpatialFilter> filter;
  HRESULT made = S_OK;
  CComPtr<IPoint> point = hostcalls::Make<IPoint>(CLSID_Point, &made);
  const CComPtr<ISpatialReference> data = DataReference(layer);
  if (!point || !ProjectPoint(&x, &y, mapReference, data) || !std::isfinite(x) || !std::isfinite(y) ||
      FAILED(platform::CreateAndRun(CLSID_SpatialFilter, IID_ISpatialFilter, reinterpret_cast<void**>(&filter))))
    return nullptr;
  point->PutCoords(x, y);
  if (data) CComQIPtr<IGeometry>(point)->putref_SpatialReference(data);
  filter->putref_Geometry(CComQIPtr<IGeometry>(point));
  filter->put_SpatialRel(vexoSpatialRelIntersects);
  if (CComQIPtr<IForceElementLayer>{layer} && FAILED(filter->put_WhereClause(CComBSTR(L"0 = 1")))) return nullptr;
  return filter;
}

// The words of a selected or nearby graphic's feature: its layer, object id, identifier and name, read through
// the fields the graphic reads them from (those of the layer's field-name set, or of a set of the graphic's own,
// see FeatureLabelFields).
std::string Described(ILayer* layer, IUnknown* member) {
  CComBSTR layerName;
  layer->get_Name(&layerName);
  CComPtr<IPropertySet> layerNames;
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FieldNameSet(&layerNames);
  auto fieldOf = [](IPropertySet* names, const wchar_t* key) {
    CComVariant value;
    if (names && SUCCEEDED(names->GetProperty(CComBSTR(key), &value)) && value.vt == VT_BSTR)
      return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
    return std::wstring();
  };
  CComQIPtr<IFeatureGraphic> bound(member);
  CComPtr<IFeature> feature;
  if (!bound || FAILED(bound->get_Feature(&feature)) || !feature) return std::string();
  CComPtr<IPropertySet> names;
  if (FAILED(bound->get_FieldNameSet(&names)) || !names) names = layerNames;
  const std::wstring identifier = FieldTextReader(fieldOf(layerNames, kSymbolIdKey)).Read(feature);
  return platform::NarrowUtf8(std::wstring(layerName.View())) + ": " +
         FeatureExample(ObjectIdOf(feature), &identifier,
                        platform::NarrowUtf8(FieldTextReader(fieldOf(names, L"Name")).Read(feature)));
}

// The box of the graphic's frame where it is drawn, in map units; false without one.
bool FrameBox(IUnknown* member, double box[4]) {
  CComQIPtr<IFEGraphic> graphic(member);
  CComPtr<IPolygon> frame;
  CComPtr<IEnvelope> envelope;
  VARIANT_BOOL empty = VARIANT_TRUE;
  return graphic && SUCCEEDED(graphic->get_FrameArea(&frame)) && frame &&
         SUCCEEDED(CComQIPtr<IGeometry>(frame)->get_Envelope(&envelope)) && envelope &&
         SUCCEEDED(envelope->get_IsEmpty(&empty)) && empty == VARIANT_FALSE &&
         SUCCEEDED(envelope->QueryCoords(&box[0], &box[1], &box[2], &box[3]));
}

// The graphic's own point, in map units; false without one.
bool PointOf(IUnknown* member, double* x, double* y) {
  CComQIPtr<ICachedGraphic> graphic(member);
  CComPtr<IGeometry> geometry;
  if (!graphic || FAILED(graphic->get_Geometry(&geometry))) return false;
  CComQIPtr<IPoint> point(geometry);
  return point && SUCCEEDED(point->QueryCoords(x, y));
}

// Why a graphic's frame is drawn away from its point.
const char* WhyAway(IUnknown* member) {
  VARIANT_BOOL leadered = VARIANT_FALSE, stacked = VARIANT_FALSE;
  if (CComQIPtr<ILeaderable> leaderable{member}) leaderable->get_IsLeadered(&leadered);
  if (CComQIPtr<IStackable> stackable{member}) stackable->get_IsStacked(&stacked);
  if (leadered == VARIANT_TRUE) return "moved aside by --leader";
  if (stacked == VARIANT_TRUE) return "in a stack of --stack";
  return "a headquarters' frame, on its staff above and beside its point";
}

}  // namespace selection

std::vector<std::string> FramesDrawnAway(double x, double y, ISpatialReference* mapReference,
                                         ISpatialReference* given, const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<std::string> told;
  for (const CComPtr<ILayer>& layer : layers) {
    CComPtr<IForceElementDisplayList> list;
    CComPtr<ISet> graphics;
    CComQIPtr<IForceElementLayer> forceElements(layer);
    if (!forceElements || FAILED(forceElements->get_DisplayList(&list)) || !list ||
        FAILED(list->get_AllForceElements(&graphics)) || !graphics)
      continue;
    graphics->Reset();
    for (CComPtr<IUnknown> member; graphics->Next(&member) == S_OK; member.Release()) {
      double box[4] = {}, px = 0, py = 0;
      if (!selection::FrameBox(member, box) || !selection::PointOf(member, &px, &py)) continue;
      // Standing at the point: within a frame's height of it.
      if (std::hypot(px - x, py - y) > box[3] - box[1]) continue;
      double mx = (box[0] + box[2]) / 2, my = (box[1] + box[3]) / 2;
      if (!ProjectPoint(&mx, &my, mapReference, given) || !std::isfinite(mx) || !std::isfinite(my)) continue;
      char place[96];
      std::snprintf(place, sizeof place, "%.7g,%.7g", mx, my);
      const std::string described = selection::Described(layer, member);
      if (!described.empty())
        told.push_back(described + " stands there, its frame drawn round " + place + " (" +
                       selection::WhyAway(member) + ")");
    }
  }
  return told;
}

std::vector<std::string> SelectAt(double x, double y, ISpatialReference* mapReference,
                                  const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<std::string> selected;
  HRESULT made = S_OK;
  CComPtr<IPoint> point = hostcalls::Make<IPoint>(CLSID_Point, &made);
  if (!point) return selected;
  point->PutCoords(x, y);
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<ICachedGraphicSelection> selection{layer};
    const CComPtr<ISpatialFilter> holding = selection::FeaturesHolding(x, y, mapReference, layer);
    if (!selection || !holding ||
        FAILED(selection->SelectGraphics(holding, CComQIPtr<IGeometry>(point), vexoSelectionResultNew, VARIANT_FALSE)))
      continue;
    LONG count = 0;
    selection->get_SelectionCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ICachedGraphic> graphic;
      if (FAILED(selection->Selected(i, &graphic)) || !graphic) continue;
      if (std::string described = selection::Described(layer, graphic); !described.empty())
        selected.push_back(std::move(described));
    }
  }
  return selected;
}

}  // namespace quolmap
