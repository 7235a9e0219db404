/*
 * Turns a map request into force-element and tactical-graphic layers on the map. Both Add
 * functions follow one path: make the host feature layer, create the graphic layer, bind the two
 * in BindCachedGraphicLayer, apply the request's switches, then add the layer to the map. A layer
 * goes into `added` only once the map has accepted it, and a failure on the way ends the function
 * with the error reported.
 */
#include "apps/quolmap/layers/GraphicLayers.h"
#include "apps/quolmap/layers/FeatureLabelFields.h"
#include "apps/quolmap/layers/GroupingDisplay.h"
#include "apps/quolmap/layers/LeaderColumns.h"

#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/layers/ClassStandard.h"
#include "apps/quolmap/layers/HostFeatureLayer.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {

bool BindCachedGraphicLayer(const MapRequest& request, ILayer* layer, IGeoFeatureLayer* host, const std::string& name,
                            quolapp::ErrorReport* report) {
  layer->put_Name(CComBSTR(hostcalls::Wide(name).c_str()));
  CComQIPtr<ICachedGraphicFeatureLayer> cached(layer);
  // The labels are read from their fields whatever the identifier field is called. The field names come
  // first: a tactical-graphic layer keeps, when it is bound, the renderers that can read its class's
  // identifiers through them.
  CComPtr<IFeatureClass> featureClass;
  host->get_FeatureClass(&featureClass);
  // Without a set of names the layer keeps the one it has, and binding goes on.
  if (CComPtr<IPropertySet> names = LabelFieldNameSet(featureClass, IdentifierField(request), request.where))
    cached->putref_FieldNameSet(names);
  HRESULT hr = cached->putref_FeatureLayer(host);
  if (FAILED(hr)) return hostcalls::Fail(report, "cannot bind the layer to " + name, hr);
  // Comes after the binding because that is when the layer settles which renderers it keeps.
  KeepRenderersOfStandard(layer, StandardOfClass(featureClass));
  return true;
}

bool AddForceElementLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                          IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report) {
  CComPtr<IGeoFeatureLayer> host = HostFeatureLayer(request, workspace, name, report);
  if (!host) return false;
  HRESULT made = S_OK, hr = S_OK;
  CComPtr<ILayer> layer = hostcalls::Make<ILayer>(CLSID_ForceElementLayer, &made);
  // The creation's own HRESULT is reported, as a null pointer alone would not tell why it failed.
  if (!layer) return hostcalls::Fail(report, "cannot create a force-element layer (class ForceElementLayer of quolcore2)", made);
  if (!BindCachedGraphicLayer(request, layer, host, name, report)) return false;
  CComPtr<IForceElementDisplayList> list;
  // The result is not checked: if no list comes back, the pointer stays null, both queries below
  // come out null and the two switches are skipped.
  CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
  // The bool is mapped by hand because VARIANT_TRUE is -1, not 1.
  if (CComQIPtr<IStackingProperties> stacking{list})
    stacking->put_IsStackingEnabled(request.stack ? VARIANT_TRUE : VARIANT_FALSE);
  if (CComQIPtr<ILeaderingProperties> leadering{list})
    leadering->put_IsLeaderingEnabled(request.leader ? VARIANT_TRUE : VARIANT_FALSE);
  // Has to follow BindCachedGraphicLayer, which gives the layer the field-name set PutOn reads;
  // without a set PutOn returns having done nothing.
  FeatureLabelFields::PutOn(layer);
  LeaderColumns::PutOn(layer, map);
  GroupingDisplay::PutOn(layer);
  hr = map->AddLayer(layer);
  if (FAILED(hr)) return hostcalls::Fail(report, "cannot add the layer " + name + " to the map", hr);
  // The copied pointer holds a reference of its own, so the caller's list keeps the layer alive
  // after this function's pointer goes.
  added->push_back(layer);
  return true;
}

bool AddTacticalGraphicLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                             IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report) {
  CComPtr<IGeoFeatureLayer> host = HostFeatureLayer(request, workspace, name, report);
  if (!host) return false;
  HRESULT made = S_OK;
  CComPtr<ILayer> layer = hostcalls::Make<ILayer>(CLSID_TacticalGraphicLayer, &made);
  if (!layer)
    return hostcalls::Fail(report, "cannot create a tactical-graphic layer (class TacticalGraphicLayer of quolcore2)", made);
  if (!BindCachedGraphicLayer(request, layer, host, name, report)) return false;
  // Set before AddLayer, so the layer joins the map with its colouring already chosen.
  CComQIPtr<ITacticalGraphicLayer>(layer)->put_UseAffiliationColor(request.affiliationColours ? VARIANT_TRUE : VARIANT_FALSE);
  if (HRESULT hr = map->AddLayer(layer); FAILED(hr))
    return hostcalls::Fail(report, "cannot add the layer " + name + " to the map", hr);
  added->push_back(layer);
  return true;
}

}  // namespace quolmap
