/*
 * Installs a draw callback on a force-element layer and works out, for each graphic the callback
 * is handed, which field each label comes from. PutOn records the layer's own choice as one index
 * per label; FieldNameSetOf compares a feature's choice with it and returns either the layer's set
 * or an altered clone, kept for later features that choose alike. The layer must hold its
 * field-name set before PutOn runs, since it is read once here and kept.
 */
#include "apps/quolmap/layers/FeatureLabelFields.h"

#include <utility>

#include "apps/quolmap/data/LayerData.h"
#include "host/base/HostBase.h"
#include "host/carto/LayerInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {

void FeatureLabelFields::PutOn(ILayer* layer) {
  CComQIPtr<ICachedGraphicLayer2> callbacks(layer);
  CComQIPtr<ICachedGraphicFeatureLayer> cached(layer);
  CComPtr<IPropertySet> layerSet;
  if (!CComQIPtr<IForceElementLayer>(layer) || !callbacks || !cached || FAILED(cached->get_FieldNameSet(&layerSet)) ||
      !layerSet)
    return;
  CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
  std::vector<LabelFields> labels = LabelsOfSeveralFields(featureClass);
  // Of each label, the field the layer reads it from; a label the layer's set names none of its fields for is
  // left as the layer reads it.
  std::vector<size_t> layerFields = KeepLabelsRead(&labels, [&](const LabelFields& label) {
    CComVariant named;
    if (SUCCEEDED(layerSet->GetProperty(CComBSTR(label.key.c_str()), &named)) && named.vt == VT_BSTR)
      return std::wstring(named.bstrVal, SysStringLen(named.bstrVal));
    return std::wstring();
  });
  if (labels.empty()) return;
  CComObject<FeatureLabelFields>* made = nullptr;
  if (FAILED(CComObject<FeatureLabelFields>::CreateInstance(&made))) return;
  // A new CComObject starts with no references; this pointer takes the first, so the object frees
  // itself if the layer does not keep it.
  CComPtr<ICallBack> held(static_cast<ICallBack*>(made));
  made->m_layerSet = layerSet;
  made->m_labels = std::move(labels);
  made->m_layerFields = std::move(layerFields);
  // Read before the next line replaces it, or the earlier callback would be lost.
  callbacks->get_CallBack(&made->m_previous);
  callbacks->putref_CallBack(held);
}

CComPtr<IPropertySet> FeatureLabelFields::FieldNameSetOf(IFeature* feature) {
  std::vector<size_t> fields;
  for (size_t k = 0; k < m_labels.size(); ++k) fields.push_back(m_labels[k].FieldOf(feature, m_layerFields[k]));
  // With layer fields {0, 0}, a feature whose second label is found in field 1 gives {0, 1} and
  // needs its own set. Equal lists return the very pointer OnGraphicAdded compares with, so that
  // graphic is left alone.
  if (fields == m_layerFields) return m_layerSet;
  // A reference into the map: filling it below files the clone. If cloning fails the entry stays
  // null, and the next such feature tries again.
  CComPtr<IPropertySet>& set = m_sets[fields];
  if (set) return set;
  CComPtr<IClone> copy;
  if (CComQIPtr<IClone> original{m_layerSet}; !original || FAILED(original->Clone(&copy)) || !(set = CComQIPtr<IPropertySet>(copy)))
    return m_layerSet;
  for (size_t k = 0; k < m_labels.size(); ++k)
    set->SetProperty(CComBSTR(m_labels[k].key.c_str()), CComVariant(m_labels[k].names[fields[k]].c_str()));
  return set;
}

STDMETHODIMP FeatureLabelFields::OnGraphicAdded(IDisplayList* displayList, ICachedGraphic* graphic) {
  CComQIPtr<IFeatureGraphic> bound(graphic);
  CComPtr<IFeature> feature;
  if (bound && SUCCEEDED(bound->get_Feature(&feature)) && feature)
    if (CComPtr<IPropertySet> own = FieldNameSetOf(feature); own != m_layerSet) bound->putref_FieldNameSet(own);
  return CallBackChain::OnGraphicAdded(displayList, graphic);
}

}  // namespace quolmap
