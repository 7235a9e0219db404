// MultiLayerLineSymbol: line symbols drawn over each other (layer 0 on top). Its colour is the top layer's
// (setting it recolours every layer); its width is the widest layer's (setting it sets every layer's).
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/LayerList.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class MultiLayerLineSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<MultiLayerLineSymbol, &CLSID_MultiLayerLineSymbol>,
                             public IMultiLayerLineSymbol,
                             public SymbolProtocol<MultiLayerLineSymbol>,
                             public PersistentObject<MultiLayerLineSymbol, &CLSID_MultiLayerLineSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"MultiLayerLineSymbol";
  DECLARE_REGISTRY_RESOURCEID(112)
  BEGIN_COM_MAP(MultiLayerLineSymbol)
    COM_INTERFACE_ENTRY(IMultiLayerLineSymbol)
    COM_INTERFACE_ENTRY(ILineSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Width)(double* width) override;
  STDMETHOD(put_Width)(double width) override;
  STDMETHOD(get_LayerCount)(LONG* count) override { return m_layers.Count(count); }
  STDMETHOD(get_Layer)(LONG index, ILineSymbol** layer) override { return m_layers.Get(index, layer); }
  STDMETHOD(AddLayer)(ILineSymbol* layer) override { return m_layers.Add(layer); }
  STDMETHOD(DeleteLayer)(ILineSymbol* layer) override { return m_layers.Delete(layer); }
  STDMETHOD(ClearLayers)() override {
    m_layers.Clear();
    return S_OK;
  }

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive) { m_layers.Exchange(archive); }

 private:
  LayerList<ILineSymbol> m_layers;
};

// The top layer's colour (black without layers) and the colour set on every layer: shared by the
// multi-layer symbols.
template <class I>
HRESULT TopLayerColor(const LayerList<I>& layers, IColor** color) {
  if (!color) return E_POINTER;
  *color = nullptr;
  if (layers.Layers().empty()) {
    *color = MakeColor(0, 0, 0).Detach();
    return S_OK;
  }
  return layers.Layers().front()->get_Color(color);
}

template <class I>
HRESULT ColorAllLayers(const LayerList<I>& layers, IColor* color) {
  if (!color) return E_POINTER;
  for (const auto& layer : layers.Layers()) layer->put_Color(color);
  return S_OK;
}

}  // namespace hostdisplay
