// FeatureLabelFields: the force-element layers' own choice of label fields, feature by feature. A layer reads
// each label through the one field its field-name set names; where a class can give a label from several
// fields (the unique designation from UniqueDesignation, T or Name), a feature whose field of the layer is
// empty is given, as the display list takes its graphic, a field-name set of its own naming the first of the
// fields that holds the label in it. The features stay in the one display list, so that they stack and
// leader with each other as before. It stands in the layer as its draw callback, calling on the callback the
// layer had.
#pragma once

#include <map>
#include <vector>

#include "apps/quolmap/layers/CallBackChain.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

struct ILayer;

namespace quolmap {

class FeatureLabelFields : public CComObjectRootEx<CComSingleThreadModel>, public CallBackChain {
 public:
  DECLARE_NOT_AGGREGATABLE(FeatureLabelFields)
  BEGIN_COM_MAP(FeatureLabelFields)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  // Puts the choice on a force-element layer whose class can give a label from several fields, for the
  // features of its definition expression, through its field-name set; nothing for any other layer, or one
  // that has it already.
  static void PutOn(ILayer* layer);

  // The field-name set the feature reads its labels through: the layer's, with each label of several fields
  // that is empty in its field of the layer taken from the first of them that holds it.
  CComPtr<IPropertySet> FieldNameSetOf(IFeature* feature);

  // Gives the graphic the field-name set of its feature before the list stacks or leaders it, then calls on.
  STDMETHOD(OnGraphicAdded)(IDisplayList* displayList, ICachedGraphic* graphic) override;

 private:
  CComPtr<IPropertySet> m_layerSet;
  std::vector<LabelFields> m_labels;
  std::vector<size_t> m_layerFields;  // of each label, the field of the layer's set (an index into its fields)
  std::map<std::vector<size_t>, CComPtr<IPropertySet>> m_sets;  // the sets made, by the fields they name
};

}  // namespace quolmap
