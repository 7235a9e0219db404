#include "apps/quolmap/map/Selection.h"

#include <cmath>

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
// data's coordinates; without one the host would select every feature.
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
  return filter;
}

}  // namespace selection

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
    CComBSTR layerName;
    layer->get_Name(&layerName);
    // The fields the graphic reads the identifier and the unique designation from: those of the layer's
    // field-name set, or of a set of the graphic's own (see FeatureLabelFields).
    CComPtr<IPropertySet> layerNames;
    if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FieldNameSet(&layerNames);
    auto fieldOf = [](IPropertySet* names, const wchar_t* key) {
      CComVariant value;
      if (names && SUCCEEDED(names->GetProperty(CComBSTR(key), &value)) && value.vt == VT_BSTR)
        return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
      return std::wstring();
    };
    FieldTextReader identifiers(fieldOf(layerNames, kSymbolIdKey));
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ICachedGraphic> graphic;
      CComPtr<IFeature> feature;
      CComQIPtr<IFeatureGraphic> bound;
      if (FAILED(selection->Selected(i, &graphic)) || !(bound = graphic) || FAILED(bound->get_Feature(&feature)) ||
          !feature)
        continue;
      CComPtr<IPropertySet> names;
      if (FAILED(bound->get_FieldNameSet(&names)) || !names) names = layerNames;
      const std::wstring identifier = identifiers.Read(feature);
      selected.push_back(platform::NarrowUtf8(std::wstring(layerName.View())) + ": " +
                         FeatureExample(ObjectIdOf(feature), &identifier,
                                        platform::NarrowUtf8(FieldTextReader(fieldOf(names, L"Name")).Read(feature))));
    }
  }
  return selected;
}

}  // namespace quolmap
