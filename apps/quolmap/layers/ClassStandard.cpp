#include "apps/quolmap/layers/ClassStandard.h"

#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/data/MixedTables.h"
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

namespace quolmap {

const char* StandardName(quolSymbologyStandardEnum standard) {
  return standard == quolSymbologyStandardAPP6A ? "APP-6A" : "MIL-STD-2525B";
}

quolSymbologyStandardEnum StandardOfClass(IFeatureClass* featureClass) {
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  CComPtr<ISymbologyOptions> options;
  if (FAILED(platform::CreateAndRun(CLSID_QuolCoreHelper, IID_ISymbologyOptions, reinterpret_cast<void**>(&options))))
    return standard;
  CComQIPtr<IGeoDataset> dataset(featureClass);
  quolSymbologyStandardEnum recorded = standard;
  if (dataset && options->GetDatasetSymbologyStandard(dataset, &recorded) == S_OK) return recorded;
  options->get_SymbologyStandard(&standard);
  return standard;
}

bool ServesStandard(IUnknown* renderer, quolSymbologyStandardEnum standard) {
  if (standard == quolSymbologyStandardAPP6A) return !CComQIPtr<ITacticalGraphic2525BRenderer>(renderer);
  return !CComQIPtr<ITacticalGraphicAPP6ARenderer>(renderer);
}

void KeepRenderersOfItsStandard(ILayer* layer) {
  CComQIPtr<ITacticalGraphicLayer> tactical(layer);
  CComQIPtr<ICacheRendererCollection> collection(layer);
  if (!tactical || !collection) return;
  const quolSymbologyStandardEnum standard = StandardOfClass(FeatureClassOf(layer));
  LONG count = 0;
  collection->get_RendererCount(&count);
  for (LONG i = count - 1; i >= 0; --i)
    if (CComPtr<ICacheRenderer> renderer; SUCCEEDED(collection->Renderer(i, &renderer)) && renderer &&
                                          !ServesStandard(renderer, standard))
      collection->RemoveRenderer(i);
}

DrawnStandard DrawnStandardOf(IFeatureClass* featureClass) {
  std::string name;
  CComQIPtr<IDataset> dataset(featureClass);
  CComBSTR held;
  if (dataset && SUCCEEDED(dataset->get_Name(&held))) name = platform::NarrowUtf8(std::wstring(held.View()));
  CComPtr<IWorkspace> workspace;
  // A class of one kind of a table's shapes has the table's record.
  if (dataset && SUCCEEDED(dataset->get_Workspace(&workspace)) && workspace)
    if (const std::string table = TableOfKind(CComQIPtr<IFeatureWorkspace>(workspace), name); !table.empty())
      name = table;
  const quolSymbologyStandardEnum standard = StandardOfClass(featureClass);
  return {standard, std::string(StandardName(standard)) + ", the standard of class " + name};
}

}  // namespace quolmap
