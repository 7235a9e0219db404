// GroupingDisplay: tells the proximity rules of a force-element layer's display list the display the layer
// draws on, from the start of its draw (before its symbols are made and grouped) to its end, so that they
// measure the texts drawn beside frames. It stands in the layer as its draw callback, calling on the callback
// the layer had.
#pragma once

#include "apps/quolmap/layers/CallBackChain.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"

struct ILayer;

namespace quolmap {

class GroupingDisplay : public CComObjectRootEx<CComSingleThreadModel>, public CallBackChain {
 public:
  DECLARE_NOT_AGGREGATABLE(GroupingDisplay)
  BEGIN_COM_MAP(GroupingDisplay)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  // Puts the telling on a force-element layer; nothing for any other layer.
  static void PutOn(ILayer* layer);

  // The layer's draw starting and ending (its display list's own notices pass on untouched).
  STDMETHOD(OnBeforeDraw)(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) override;
  STDMETHOD(OnAfterDraw)(IDisplay* display, VARIANT sender) override;
};

}  // namespace quolmap
