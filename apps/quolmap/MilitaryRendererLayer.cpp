// quolmap map --renderer: a feature class added as a plain host feature layer drawn by one of the symbol
// library's military feature renderers, the symbol identifiers read from the request's field.
#include "apps/quolmap/MapLayers.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

namespace quolmap {
namespace rendererlayer {


std::wstring WideText(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The result is false in every case, so that a caller can fill the report and fail in one return
// statement. The report is replaced whole, so the remedy has to be set after it.
bool RendererFail(quolapp::ErrorReport* report, const std::string& step, HRESULT hr, const std::string& remedy = "") {
  *report = quolapp::FailedCall(step, hr);
  report->remedy = remedy;
  return false;
}

// The renderer the request names, its symbol-identifier column set (a named field other than "Symbol_ID").
CComPtr<IFeatureRenderer> MakeRenderer(const MapRequest& request, LONG column, quolapp::ErrorReport* report) {
  // Any value other than "quick" gives the simple renderer; the name is not checked here.
  const bool quick = request.renderer == "quick";
  CComPtr<IFeatureRenderer> renderer;
  HRESULT hr = platform::CreateAndRun(quick ? CLSID_QuickQuolRenderer : CLSID_SimpleQuolRenderer,
                                      IID_IFeatureRenderer, reinterpret_cast<void**>(&renderer));
  if (FAILED(hr)) {
    // The false is dropped here, because this function signals failure with a null pointer.
    RendererFail(report, std::string("cannot create the ") + (quick ? "quick" : "simple") +
                             " military renderer (quolsymbols)", hr);
    return {};
  }
  // A negative column means that none was named, and the renderer keeps its own setting.
  if (column >= 0) {
    // Both interfaces are asked for, and a query the renderer does not answer leaves a null
    // pointer and is passed over, so no branch on the renderer's kind is needed.
    if (CComQIPtr<ISimpleQuolRenderer> simple{renderer}) simple->put_SymbolIdColumn(column);
    if (CComQIPtr<IQuickQuolRenderer> quickRenderer{renderer}) quickRenderer->put_SymbolIdColumn(column);
  }
  return renderer;
}

}  // namespace rendererlayer

using namespace rendererlayer;

// All checks come before AddLayer, and `added` grows only after it succeeds, so a failure before
// that call leaves both the map and the list as they were.
bool AddMilitaryRendererLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                              IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report) {
  CComPtr<IFeatureClass> featureClass;
  HRESULT hr = workspace->OpenFeatureClass(CComBSTR(WideText(name).c_str()), &featureClass);
  // A call that succeeds but hands back no class has no failure code of its own, so E_INVALIDARG
  // stands in for the report.
  if (FAILED(hr) || !featureClass)
    return RendererFail(report, "the dataset has no feature class " + name, FAILED(hr) ? hr : E_INVALIDARG,
                        "name a feature class of the dataset with --layer");
  const std::string field = request.field.empty() ? "Symbol_ID" : request.field;
  LONG index = -1;
  featureClass->FindField(CComBSTR(WideText(field).c_str()), &index);
  // FindField reports a missing field through the index, which stays negative, so the index is
  // tested and not the call's result.
  if (index < 0)
    return RendererFail(report, "the feature class " + name + " has no field " + field, E_INVALIDARG,
                        "name the symbol-identifier field with --field");
  // The default Symbol_ID was looked up only to make sure that it exists: -1 is passed for it, and
  // the real index only when the request names a field.
  CComPtr<IFeatureRenderer> renderer = MakeRenderer(request, request.field.empty() ? -1 : index, report);
  if (!renderer) return false;

  CComPtr<IGeoFeatureLayer> layer;
  hr = platform::CreateAndRun(CLSID_FeatureLayer, IID_IGeoFeatureLayer, reinterpret_cast<void**>(&layer));
  if (FAILED(hr)) return RendererFail(report, "cannot create a host feature layer", hr);
  layer->putref_FeatureClass(featureClass);
  layer->put_Name(CComBSTR(WideText(name).c_str()));
  layer->putref_Renderer(renderer);
  // This filter serves only to test the clause and count the rows; left without a clause, it
  // counts the whole class.
  CComPtr<IQueryFilter> filter;
  hr = platform::CreateAndRun(CLSID_QueryFilter, IID_IQueryFilter, reinterpret_cast<void**>(&filter));
  if (FAILED(hr)) return RendererFail(report, "cannot create a query filter", hr);
  if (!request.where.empty()) {
    // A clause the host refuses is not run at all.
    hr = filter->put_WhereClause(CComBSTR(WideText(request.where).c_str()));
    if (FAILED(hr)) return RendererFail(report, "the where clause is refused: " + request.where, hr);
  }
  LONG count = 0;
  hr = featureClass->FeatureCount(filter, &count);
  if (FAILED(hr)) return RendererFail(report, "the where clause cannot be used on " + name + ": " + request.where, hr);
  // A layer that would draw nothing is refused. No call has failed at this point, hence S_FALSE,
  // which is a success code.
  if (count == 0)
    return RendererFail(report, "nothing to draw: " + name + " has no feature" +
                                    (request.where.empty() ? "" : " where " + request.where),
                        S_FALSE);
  // The filter does not reach the layer, so the same clause is set again as its definition;
  // otherwise the layer would draw rows that were not counted.
  if (!request.where.empty())
    if (CComQIPtr<IFeatureLayerDefinition> definition{layer})
      definition->put_DefinitionExpression(CComBSTR(WideText(request.where).c_str()));
  CComQIPtr<ILayer> asLayer(layer);
  hr = map->AddLayer(asLayer);
  if (FAILED(hr)) return RendererFail(report, "cannot add the layer " + name + " to the map", hr);
  added->push_back(asLayer);
  return true;
}

// Works on layers already made, reading each one's renderer back from the layer, so it can be run
// apart from AddMilitaryRendererLayer.
void SizeMilitaryRendererLayers(const MapRequest& request, const std::vector<CComPtr<ILayer>>& layers) {
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IGeoFeatureLayer> feature(layer);
    CComPtr<IFeatureRenderer> renderer;
    // A layer that is no feature layer, or has no renderer to give, is passed over without an
    // error.
    if (!feature || FAILED(feature->get_Renderer(&renderer)) || !renderer) continue;
    // The military renderers take their sizes in points.
    if (CComQIPtr<ISimpleQuolRenderer> simple{renderer}) simple->put_Size(request.points);
    if (CComQIPtr<IQuickQuolRenderer> quick{renderer}) quick->put_Size(request.points);
  }
}

}  // namespace quolmap
