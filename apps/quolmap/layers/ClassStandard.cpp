/*
 * Settles whether a class or a layer is drawn under MIL-STD-2525B or APP-6A, from the core
 * library's options, the record in the dataset and the layer's own renderers. StandardOfLayer
 * tries the layer's sources first and falls back to its class, and StandardOfClass falls back to
 * the standard in force, so both give an answer where nothing is recorded. RecordStandard writes
 * to the data and KeepRenderersOfStandard changes the layer; the other functions only read.
 */
#include "apps/quolmap/layers/ClassStandard.h"

#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/data/MixedTables.h"
#include "host/carto/HostCarto.h"
#include "host/carto/LayerInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/CoreClassIds.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolDispatch.h"

namespace quolmap {
namespace classstandard {

// Null when the helper object cannot be made; each caller tests for it before use.
CComPtr<ISymbologyOptions> Options() {
  CComPtr<ISymbologyOptions> options;
  platform::CreateAndRun(CLSID_QuolCoreHelper, IID_ISymbologyOptions, reinterpret_cast<void**>(&options));
  return options;
}

// A renderer that cannot be fetched is skipped, so a position in the result need not be the
// collection's index; code that removes renderers has to walk the collection itself.
std::vector<CComPtr<ICacheRenderer>> RenderersOf(ILayer* layer) {
  std::vector<CComPtr<ICacheRenderer>> renderers;
  CComQIPtr<ICacheRendererCollection> collection(layer);
  LONG count = 0;
  if (collection) collection->get_RendererCount(&count);
  for (LONG i = 0; i < count; ++i)
    if (CComPtr<ICacheRenderer> renderer; SUCCEEDED(collection->Renderer(i, &renderer)) && renderer)
      renderers.push_back(renderer);
  return renderers;
}

quolSymbologyStandardEnum OfStyle(quolSymbologyStyleEnum style) {
  return style == quolSSAPP6A ? quolSymbologyStandardAPP6A : quolSymbologyStandard2525B;
}

}  // namespace classstandard

using namespace classstandard;

const char* StandardName(quolSymbologyStandardEnum standard) {
  return standard == quolSymbologyStandardAPP6A ? "APP-6A" : "MIL-STD-2525B";
}

// 2525B is the answer when the options object cannot be had.
quolSymbologyStandardEnum StandardInForce() {
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  if (CComPtr<ISymbologyOptions> options = Options()) options->get_SymbologyStandard(&standard);
  return standard;
}

std::optional<quolSymbologyStandardEnum> RecordedStandard(IFeatureClass* featureClass) {
  CComPtr<ISymbologyOptions> options = Options();
  CComQIPtr<IGeoDataset> dataset(featureClass);
  quolSymbologyStandardEnum recorded = quolSymbologyStandard2525B;
  // Only S_OK counts as a record. Another success code, such as S_FALSE, gives none; a SUCCEEDED
  // test here would pass off the initial 2525B as a recorded standard.
  if (options && dataset && options->GetDatasetSymbologyStandard(dataset, &recorded) == S_OK) return recorded;
  return std::nullopt;
}

quolSymbologyStandardEnum StandardOfClass(IFeatureClass* featureClass) {
  return RecordedStandard(featureClass).value_or(StandardInForce());
}

bool RecordStandard(IFeatureClass* featureClass, quolSymbologyStandardEnum standard) {
  CComPtr<ISymbologyOptions> options = Options();
  CComQIPtr<IGeoDataset> dataset(featureClass);
  const bool recorded = options && dataset && SUCCEEDED(options->SetDatasetSymbologyStandard(dataset, standard));
  // The false already tells the caller of the failure; error information left on the thread could
  // be taken by a later reader for that of another call.
  if (!recorded) SetErrorInfo(0, nullptr);
  return recorded;
}

// Looks for the interface of the other standard, not of the one asked, so a renderer that has
// neither interface serves both standards.
bool ServesStandard(IUnknown* renderer, quolSymbologyStandardEnum standard) {
  if (standard == quolSymbologyStandardAPP6A) return !CComQIPtr<ITacticalGraphic2525BRenderer>(renderer);
  return !CComQIPtr<ITacticalGraphicAPP6ARenderer>(renderer);
}

std::optional<quolSymbologyStandardEnum> StandardOfRenderers(const std::vector<CComPtr<ICacheRenderer>>& renderers) {
  bool of2525B = false, ofAPP6A = false;
  for (const CComPtr<ICacheRenderer>& renderer : renderers) {
    of2525B = of2525B || CComQIPtr<ITacticalGraphic2525BRenderer>(renderer);
    ofAPP6A = ofAPP6A || CComQIPtr<ITacticalGraphicAPP6ARenderer>(renderer);
  }
  // Equal flags mean neither kind was found or both were, and neither case settles a standard.
  // With 2525B renderers alone the flags are true and false, and the last line gives 2525B.
  if (of2525B == ofAPP6A) return std::nullopt;
  return ofAPP6A ? quolSymbologyStandardAPP6A : quolSymbologyStandard2525B;
}

quolSymbologyStandardEnum StandardOfLayer(ILayer* layer) {
  if (CComQIPtr<ITacticalGraphicLayer>(layer))
    if (const auto held = StandardOfRenderers(RenderersOf(layer))) return *held;
  quolSymbologyStandardEnum own = quolSymbologyStandard2525B;
  // The standard is read from force-element layers only: a tactical-graphic layer whose renderers
  // gave no single answer goes on to the standard of its class.
  if (CComQIPtr<ICachedGraphicLayer2> cached{layer};
      cached && CComQIPtr<IForceElementLayer>(layer) && SUCCEEDED(cached->get_SymbologyStandard(&own)))
    return own;
  CComPtr<IFeatureRenderer> renderer;
  quolSymbologyStyleEnum style = quolSS2525B;
  // For a cached-graphic feature layer the renderer stays null, both style queries below then find
  // nothing, and the class decides.
  if (CComQIPtr<IGeoFeatureLayer> plain{layer}; plain && !CComQIPtr<ICachedGraphicFeatureLayer>(layer))
    plain->get_Renderer(&renderer);
  if (CComQIPtr<ISimpleQuolRenderer> simple{renderer}; simple && SUCCEEDED(simple->get_Style(&style)))
    return OfStyle(style);
  if (CComQIPtr<IQuickQuolRenderer> quick{renderer}; quick && SUCCEEDED(quick->get_Style(&style)))
    return OfStyle(style);
  return StandardOfClass(FeatureClassOf(layer));
}

void KeepRenderersOfStandard(ILayer* layer, quolSymbologyStandardEnum standard) {
  CComQIPtr<ICacheRendererCollection> collection(layer);
  if (!CComQIPtr<ITacticalGraphicLayer>(layer) || !collection) return;
  LONG count = 0;
  collection->get_RendererCount(&count);
  // Goes from the last to the first because a removal moves the later renderers down. Of renderers
  // 0, 1 and 2, removing 1 puts the old 2 at index 1, which a rising loop would step over.
  for (LONG i = count - 1; i >= 0; --i)
    if (CComPtr<ICacheRenderer> renderer; SUCCEEDED(collection->Renderer(i, &renderer)) && renderer &&
                                          !ServesStandard(renderer, standard))
      collection->RemoveRenderer(i);
}

DrawnStandard DrawnStandardOf(IFeatureClass* featureClass, std::optional<quolSymbologyStandardEnum> drawn) {
  std::string name;
  CComQIPtr<IDataset> dataset(featureClass);
  CComBSTR held;
  if (dataset && SUCCEEDED(dataset->get_Name(&held))) name = platform::NarrowUtf8(std::wstring(held.View()));
  CComPtr<IWorkspace> workspace;
  // A class of one kind of a table's shapes has the table's record.
  if (dataset && SUCCEEDED(dataset->get_Workspace(&workspace)) && workspace)
    if (const std::string table = TableOfKind(CComQIPtr<IFeatureWorkspace>(workspace), name); !table.empty())
      name = table;
  // The argument of value_or is worked out before the call, so the class's record is looked up
  // even when `drawn` is given; `drawn` still wins.
  const quolSymbologyStandardEnum standard = drawn.value_or(StandardOfClass(featureClass));
  return {standard, std::string(StandardName(standard)) + ", the standard of class " + name};
}

}  // namespace quolmap
