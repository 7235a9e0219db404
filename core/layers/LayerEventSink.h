// LayerEventSink: the object a force-element layer advises on its host feature layer and feature class. It
// hands every event on to the layer it was made for and holds no reference to it, so that the host's
// connection points never keep a layer (and, through it, its host layer) alive; the layer cuts the link
// with Detach before it goes.
#pragma once

#include "host/carto/LayerInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

class LayerEventSink : public CComObjectRootEx<CComSingleThreadModel>,
                       public IFeatureLayerSelectionEvents,
                       public IObjectClassEvents,
                       public IDefinitionExpressionEvents {
 public:
  DECLARE_NOT_AGGREGATABLE(LayerEventSink)
  BEGIN_COM_MAP(LayerEventSink)
    COM_INTERFACE_ENTRY(IFeatureLayerSelectionEvents)
    COM_INTERFACE_ENTRY(IObjectClassEvents)
    COM_INTERFACE_ENTRY(IDefinitionExpressionEvents)
  END_COM_MAP()

  // A sink for the layer's controlling IUnknown (asked for the event interfaces at each event).
  static CComPtr<LayerEventSink> Make(IUnknown* layer);
  void Detach() { m_layer = nullptr; }

  STDMETHOD(FeatureLayerSelectionChanged)() override;
  STDMETHOD(OnCreate)(IObject* object) override;
  STDMETHOD(OnDelete)(IObject* object) override;
  STDMETHOD(OnChange)(IObject* object) override;
  STDMETHOD(DefinitionExpressionChanged)(IUnknown* source) override;

 private:
  // The layer's interface I with a reference for the length of the event; null once detached.
  template <class I>
  CComPtr<I> Target() const;

  IUnknown* m_layer = nullptr;
};
