/*
 * Finds what a layer draws from, be it a host layer or an ICachedGraphicFeatureLayer that holds
 * one. LayerDatasetOf and HostLayerOf look through to the host layer, and the other functions that
 * take layers build on one of them, except IdentifierFieldOf, which asks the outer layer for its
 * field names. Data that cannot be found comes back as a null pointer or is passed over, so
 * callers must test the pointers.
 */
#include "apps/quolmap/data/LayerData.h"

#include <algorithm>

#include "apps/quolmap/data/MapRequest.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {

CComPtr<IGeoDataset> LayerDatasetOf(ILayer* layer) {
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) {
    CComPtr<IGeoFeatureLayer> host;
    cached->get_FeatureLayer(&host);
    return CComQIPtr<IGeoDataset>(host);
  }
  return CComQIPtr<IGeoDataset>(layer);
}

CComPtr<ISpatialReference> DataReference(const std::vector<CComPtr<ILayer>>& layers) {
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IGeoDataset> dataset = LayerDatasetOf(layer);
    CComPtr<ISpatialReference> reference;
    // Layers without a dataset or a reference are passed over, so the order of the layers decides
    // which system is taken.
    if (dataset && SUCCEEDED(dataset->get_SpatialReference(&reference)) && reference) return reference;
  }
  return {};
}

CComPtr<IGeoFeatureLayer> HostLayerOf(ILayer* layer) {
  CComPtr<IGeoFeatureLayer> host;
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FeatureLayer(&host);
  else host = CComQIPtr<IGeoFeatureLayer>(layer);
  return host;
}

std::wstring IdentifierFieldOf(ILayer* layer, const std::string& field) {
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) {
    CComPtr<IPropertySet> names;
    CComVariant value;
    // The set gives, under the key Symbol_ID, the name of the field to read; an empty entry or one
    // that is not text falls through to the field passed in.
    if (SUCCEEDED(cached->get_FieldNameSet(&names)) && names &&
        SUCCEEDED(names->GetProperty(CComBSTR(kSymbolIdKey), &value)) && value.vt == VT_BSTR &&
        SysStringLen(value.bstrVal) > 0)
      return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
  }
  return field.empty() ? std::wstring(kSymbolIdKey) : platform::WidenUtf8(field);
}

CComPtr<IFeatureClass> FeatureClassOf(ILayer* layer) {
  CComPtr<IFeatureClass> featureClass;
  if (CComPtr<IGeoFeatureLayer> host = HostLayerOf(layer)) host->get_FeatureClass(&featureClass);
  return featureClass;
}

CComPtr<IQueryFilter> DefinitionFilter(ILayer* layer) {
  CComPtr<IQueryFilter> filter;
  CComBSTR where;
  // The definition is read from the host layer, so a layer that holds one is filtered by its
  // host's expression.
  CComQIPtr<IFeatureLayerDefinition> definition(HostLayerOf(layer));
  if (definition && SUCCEEDED(definition->get_DefinitionExpression(&where)) && where.Length() > 0 &&
      SUCCEEDED(platform::CreateAndRun(CLSID_QueryFilter, IID_IQueryFilter, reinterpret_cast<void**>(&filter))))
    filter->put_WhereClause(where);
  return filter;
}

// A null filter selects every row when handed to a search, so an empty clause needs no object.
CComPtr<IQueryFilter> WhereFilter(const std::string& where) {
  CComPtr<IQueryFilter> filter;
  if (!where.empty() &&
      SUCCEEDED(platform::CreateAndRun(CLSID_QueryFilter, IID_IQueryFilter, reinterpret_cast<void**>(&filter))))
    filter->put_WhereClause(CComBSTR(platform::WidenUtf8(where).c_str()));
  return filter;
}

std::vector<ReadOnlyDataset> ReadOnlyData(const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<ReadOnlyDataset> data;
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IDataset> dataset(LayerDatasetOf(layer));
    CComPtr<IWorkspace> workspace;
    VARIANT_BOOL writable = VARIANT_TRUE;
    CComBSTR path;
    // Only a workspace that answers that it is not writable is listed; a failed call passes the
    // layer over.
    if (!dataset || FAILED(dataset->get_Workspace(&workspace)) || !workspace ||
        FAILED(workspace->get_IsWritable(&writable)) || writable == VARIANT_TRUE)
      continue;
    workspace->get_PathName(&path);
    const std::string named = platform::NarrowUtf8(std::wstring(path.View()));
    // Layers of one workspace share its path: three classes of a read-only file give one entry,
    // and its properties are asked for once.
    if (std::any_of(data.begin(), data.end(), [&](const ReadOnlyDataset& seen) { return seen.path == named; })) continue;
    // A server's connection properties are those of its file (quolmap asks for READONLY only when not writing).
    CComPtr<IPropertySet> properties;
    CComVariant readOnly, text;
    // The setting is named only when there is a connection file and READONLY is "TRUE", in any
    // case, or "1"; other read-only data is still listed, with an empty setting.
    const bool asked = SUCCEEDED(workspace->get_ConnectionProperties(&properties)) && properties &&
                       SUCCEEDED(properties->GetProperty(CComBSTR(L"CONNECTIONFILE"), &text)) && text.vt == VT_BSTR &&
                       SUCCEEDED(properties->GetProperty(CComBSTR(L"READONLY"), &readOnly)) &&
                       readOnly.vt == VT_BSTR && (lstrcmpiW(readOnly.bstrVal, L"TRUE") == 0 ||
                                                  std::wstring(readOnly.bstrVal) == L"1");
    data.push_back({named, asked ? "READONLY=TRUE" : ""});
  }
  return data;
}

}  // namespace quolmap
