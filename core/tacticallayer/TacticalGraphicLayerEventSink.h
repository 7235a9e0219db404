// The sink through which a tactical-graphic layer hears the events of its bound host layer and of that
// layer's feature class. It forwards each event to the layer without holding a reference on it (the event
// sources hold the sink), so the host layer never keeps the tactical-graphic layer alive; the layer cuts the
// link when it unsubscribes.
#pragma once

#include "host/carto/LayerInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

class TacticalGraphicLayer;

class TacticalGraphicLayerEventSink : public CComObjectRootEx<CComSingleThreadModel>,
                                      public IFeatureLayerSelectionEvents,
                                      public IObjectClassEvents,
                                      public IDefinitionExpressionEvents {
 public:
  DECLARE_NOT_AGGREGATABLE(TacticalGraphicLayerEventSink)
  BEGIN_COM_MAP(TacticalGraphicLayerEventSink)
    COM_INTERFACE_ENTRY(IFeatureLayerSelectionEvents)
    COM_INTERFACE_ENTRY(IObjectClassEvents)
    COM_INTERFACE_ENTRY(IDefinitionExpressionEvents)
  END_COM_MAP()

  // A new sink for the layer, with one reference held by the caller.
  static CComPtr<TacticalGraphicLayerEventSink> Make(TacticalGraphicLayer* layer);
  // Forgets the layer: events arriving later are answered with S_OK and go nowhere.
  void Detach() { m_pLayer = nullptr; }

  STDMETHOD(FeatureLayerSelectionChanged)() override;
  STDMETHOD(OnCreate)(IObject* object) override;
  STDMETHOD(OnDelete)(IObject* object) override;
  STDMETHOD(OnChange)(IObject* object) override;
  STDMETHOD(DefinitionExpressionChanged)(IUnknown* source) override;

 private:
  TacticalGraphicLayer* m_pLayer = nullptr;
};
