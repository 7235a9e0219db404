// MultiLayerMarkerSymbol: marker symbols drawn over each other (layer 0 on top). Its size is the largest
// layer's, and setting it scales every layer in proportion; colour is the top layer's and setting it
// recolours every layer; angle and offsets are set on every layer.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/LayerList.h"
#include "host/display/MultiLayerLineSymbol.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

// Is itself an IMarkerSymbol, so it can stand as a layer of another one or as the marker of a
// MarkerLineSymbol. Its state is the layer list alone; the properties are worked out from the
// layers when asked for.
class MultiLayerMarkerSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                               public CComCoClass<MultiLayerMarkerSymbol, &CLSID_MultiLayerMarkerSymbol>,
                               public IMultiLayerMarkerSymbol,
                               public SymbolProtocol<MultiLayerMarkerSymbol>,
                               public PersistentObject<MultiLayerMarkerSymbol, &CLSID_MultiLayerMarkerSymbol> {
 public:
  // Goes into the XML as the type name by way of Serialize.
  static constexpr const wchar_t* kXmlType = L"MultiLayerMarkerSymbol";
  DECLARE_REGISTRY_RESOURCEID(133)
  BEGIN_COM_MAP(MultiLayerMarkerSymbol)
    COM_INTERFACE_ENTRY(IMultiLayerMarkerSymbol)
    COM_INTERFACE_ENTRY(IMarkerSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  STDMETHOD(get_Size)(double* size) override;
  // Keeps the ratios between the layers, so that the composed marker grows or shrinks as a whole.
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_Color)(IColor** color) override { return TopLayerColor(m_layers, color); }
  STDMETHOD(put_Color)(IColor* color) override { return ColorAllLayers(m_layers, color); }
  STDMETHOD(get_Angle)(double* angle) override;
  // Gives every layer the same angle, so differences between them are lost. Code that must keep
  // them has to go through the layers one by one, as TurnLettersHalfATurn does for marker lines.
  STDMETHOD(put_Angle)(double angle) override;
  STDMETHOD(get_XOffset)(double* offset) override;
  STDMETHOD(put_XOffset)(double offset) override;
  STDMETHOD(get_YOffset)(double* offset) override;
  STDMETHOD(put_YOffset)(double offset) override;
  STDMETHOD(get_LayerCount)(LONG* count) override { return m_layers.Count(count); }
  STDMETHOD(get_Layer)(LONG index, IMarkerSymbol** layer) override { return m_layers.Get(index, layer); }
  STDMETHOD(AddLayer)(IMarkerSymbol* layer) override { return m_layers.Add(layer); }
  STDMETHOD(DeleteLayer)(IMarkerSymbol* layer) override { return m_layers.Delete(layer); }
  // An empty symbol stays usable: size, angle and offsets read 0 and the colour reads black.
  STDMETHOD(ClearLayers)() override {
    m_layers.Clear();
    return S_OK;
  }

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  // The layers are all that is stored, so two symbols are equal when their layer lists save to the
  // same bytes.
  void Exchange(PropertyArchive& archive) { m_layers.Exchange(archive); }

 private:
  // Shared by the getters of angle and offsets, which differ only in the method they ask of the
  // front layer.
  HRESULT TopValue(HRESULT (IMarkerSymbol::*getter)(double*), double* value) const;
  HRESULT SetAll(HRESULT (IMarkerSymbol::*setter)(double), double value);

  LayerList<IMarkerSymbol> m_layers;
};

}  // namespace hostdisplay
