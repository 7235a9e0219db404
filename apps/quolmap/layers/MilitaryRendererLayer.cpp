/*
 * Draws one feature class as a plain host layer under a simple or quick military renderer and puts
 * it on the map. The host layer is made first, because its feature class supplies both the
 * identifier column and the symbology standard that the renderer is built with. The renderer is
 * then given its label columns and handed to the layer before the map receives it. A step that is
 * checked and fails ends the work with false and a filled report.
 */
#include "apps/quolmap/layers/MilitaryRendererLayer.h"

#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/layers/ClassStandard.h"
#include "apps/quolmap/layers/HostFeatureLayer.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

namespace quolmap {
namespace rendererlayer {

// Replaces the whole report before setting the remedy, so an earlier remedy does not linger, and
// returns false so that a caller can return the call itself.
bool RendererFail(quolapp::ErrorReport* report, const std::string& step, HRESULT hr, const std::string& remedy = "") {
  *report = quolapp::FailedCall(step, hr);
  report->remedy = remedy;
  return false;
}

// The renderer the request names, its symbol-identifier column set (a named field other than "Symbol_ID").
CComPtr<IFeatureRenderer> MakeRenderer(const MapRequest& request, LONG column, quolSymbologyStandardEnum standard,
                                       quolapp::ErrorReport* report) {
  // Any name other than "quick", even an empty one, gives the simple renderer.
  const bool quick = request.renderer == "quick";
  CComPtr<IFeatureRenderer> renderer;
  HRESULT hr = platform::CreateAndRun(quick ? CLSID_QuickQuolRenderer : CLSID_SimpleQuolRenderer,
                                      IID_IFeatureRenderer, reinterpret_cast<void**>(&renderer));
  if (FAILED(hr)) {
    RendererFail(report, std::string("cannot create the ") + (quick ? "quick" : "simple") +
                             " military renderer (quolsymbols)", hr);
    return {};
  }
  // Every standard except APP6A is drawn in the 2525B style.
  const quolSymbologyStyleEnum style = standard == quolSymbologyStandardAPP6A ? quolSSAPP6A : quolSS2525B;
  // The renderers take their sizes in points, whatever the view.
  if (CComQIPtr<ISimpleQuolRenderer> simple{renderer}) {
    simple->put_Size(request.points);
    simple->put_Style(style);
    // A negative column leaves the renderer's own column setting untouched.
    if (column >= 0) simple->put_SymbolIdColumn(column);
  }
  if (CComQIPtr<IQuickQuolRenderer> quickRenderer{renderer}) {
    quickRenderer->put_Size(request.points);
    quickRenderer->put_Style(style);
    if (column >= 0) quickRenderer->put_SymbolIdColumn(column);
  }
  return renderer;
}

}  // namespace rendererlayer

using namespace rendererlayer;

bool AddMilitaryRendererLayer(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name,
                              IHostMap* map, std::vector<CComPtr<ILayer>>* added, quolapp::ErrorReport* report) {
  CComPtr<IGeoFeatureLayer> layer = HostFeatureLayer(request, workspace, name, report);
  // HostFeatureLayer has already written the report, so it is passed on unchanged.
  if (!layer) return false;
  CComPtr<IFeatureClass> featureClass;
  layer->get_FeatureClass(&featureClass);
  // Stays -1 when the field is not found. With a request field found at column 4, MakeRenderer
  // gets 4; with an empty request field it gets -1, whatever the lookup found.
  LONG index = -1;
  featureClass->FindField(CComBSTR(platform::WidenUtf8(IdentifierField(request)).c_str()), &index);
  // The symbols take the class's standard, as its layers do.
  CComPtr<IFeatureRenderer> renderer =
      MakeRenderer(request, request.field.empty() ? -1 : index, StandardOfClass(featureClass), report);
  if (!renderer) return false;
  SetSimpleLabelColumns(renderer, featureClass, request.where);
  layer->putref_Renderer(renderer);
  CComQIPtr<ILayer> asLayer(layer);
  if (HRESULT hr = map->AddLayer(asLayer); FAILED(hr))
    return RendererFail(report, "cannot add the layer " + name + " to the map", hr);
  // Listed only after the map has accepted it, so a refused layer never reaches the caller's list.
  added->push_back(asLayer);
  return true;
}

}  // namespace quolmap
