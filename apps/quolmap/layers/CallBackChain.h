// CallBackChain: a draw callback that quolmap puts on a layer in front of the callback the layer had, and
// that calls on that one for every notice. A class built on it takes the notices it needs and calls on too.
#pragma once

#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"

struct ILayer;

namespace quolmap {

class CallBackChain : public ICallBack, public ICallBack2 {
 public:
  ICallBack* Previous() const { return m_previous; }

  STDMETHOD(AfterDrawGraphic)(IDisplay* display, ICachedGraphic* graphic) override;
  STDMETHOD(BeforeDrawGraphic)(IDisplay* display, ICachedGraphic* graphic, VARIANT_BOOL* cancel) override;
  STDMETHOD(OnAfterDraw)(IDisplay* display, VARIANT sender) override;
  STDMETHOD(OnBeforeDraw)(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) override;
  STDMETHOD(OnGraphicAdded)(IDisplayList* displayList, ICachedGraphic* graphic) override;
  STDMETHOD(OnLeaderModified)(IDisplayList* displayList, IGraphicLeader* leader) override;
  STDMETHOD(OnGraphicChanged)(ICachedGraphicLayer* layer, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) override;
  STDMETHOD(OnGraphicCreated)(ICachedGraphicLayer* layer, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) override;
  STDMETHOD(OnGraphicDeleted)(ICachedGraphicLayer* layer, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) override;

 protected:
  CallBackChain() = default;
  ~CallBackChain() = default;

  CComPtr<ICallBack> m_previous;  // the callback the layer had, or none
};

// The draw callback in front on the layer (held by the layer), or none.
ICallBack* FrontCallBack(ILayer* layer);

// The callback of class T on the layer's chain, or none: callbacks put in front of it later (a census's watch)
// call on to it.
template <class T>
T* CallBackOf(ILayer* layer) {
  for (ICallBack* callback = FrontCallBack(layer); callback;) {
    if (auto* found = dynamic_cast<T*>(callback)) return found;
    auto* chain = dynamic_cast<CallBackChain*>(callback);
    callback = chain ? chain->Previous() : nullptr;
  }
  return nullptr;
}

}  // namespace quolmap
