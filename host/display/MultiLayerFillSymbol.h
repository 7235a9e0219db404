// MultiLayerFillSymbol: fill symbols drawn over each other (layer 0 on top). Colour and outline are the top
// layer's; setting the colour recolours every layer, setting the outline sets the top layer's.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/LayerList.h"
#include "host/display/MultiLayerLineSymbol.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

// Has no colour or outline of its own: whatever it reports is read from the layers at the time of
// the call, so a change made directly to a layer it holds shows at once. PersistentObject reaches
// the layers through Exchange, which makes copying and comparing cover them too.
class MultiLayerFillSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<MultiLayerFillSymbol, &CLSID_MultiLayerFillSymbol>,
                             public IMultiLayerFillSymbol,
                             public SymbolProtocol<MultiLayerFillSymbol>,
                             public PersistentObject<MultiLayerFillSymbol, &CLSID_MultiLayerFillSymbol> {
 public:
  // Serialize writes this as the XML type name, so changing it changes the documents written.
  static constexpr const wchar_t* kXmlType = L"MultiLayerFillSymbol";
  DECLARE_REGISTRY_RESOURCEID(122)
  BEGIN_COM_MAP(MultiLayerFillSymbol)
    COM_INTERFACE_ENTRY(IMultiLayerFillSymbol)
    COM_INTERFACE_ENTRY(IFillSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  STDMETHOD(get_Color)(IColor** color) override { return TopLayerColor(m_layers, color); }
  // Results of the single layers are not passed on: with a colour given it returns S_OK, even
  // without layers.
  STDMETHOD(put_Color)(IColor* color) override { return ColorAllLayers(m_layers, color); }
  STDMETHOD(get_Outline)(ILineSymbol** outline) override;
  STDMETHOD(put_Outline)(ILineSymbol* outline) override;
  STDMETHOD(get_LayerCount)(LONG* count) override { return m_layers.Count(count); }
  STDMETHOD(get_Layer)(LONG index, IFillSymbol** layer) override { return m_layers.Get(index, layer); }
  STDMETHOD(AddLayer)(IFillSymbol* layer) override { return m_layers.Add(layer); }
  STDMETHOD(DeleteLayer)(IFillSymbol* layer) override { return m_layers.Delete(layer); }
  // Afterwards get_Color gives a new black and get_Outline gives null, both with S_OK.
  STDMETHOD(ClearLayers)() override {
    m_layers.Clear();
    return S_OK;
  }

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive) { m_layers.Exchange(archive); }

 private:
  // The front element is layer 0, the one the colour and outline getters ask.
  LayerList<IFillSymbol> m_layers;
};

}  // namespace hostdisplay
