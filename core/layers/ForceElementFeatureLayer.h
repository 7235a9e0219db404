// ForceElementFeatureLayer: a force-element layer that stands in for the host feature layer it is bound to.
// It draws the host layer's features as force-element symbols (the layer's renderers first, the shared
// 2525B renderer last) and answers every interface it lacks, IFeatureLayer among them, with the host layer's.
#pragma once

#include "core/layers/ForceElementLayerBase.h"

class ForceElementFeatureLayer : public ForceElementLayerBase,
                                 public CComCoClass<ForceElementFeatureLayer, &CLSID_ForceElementFeatureLayer>,
                                 public ISupportErrorInfoImpl<&IID_IForceElementFeatureLayer>,
                                 public IForceElementFeatureLayer {
 public:
  DECLARE_REGISTRY_RESOURCEID(132)
  BEGIN_COM_MAP(ForceElementFeatureLayer)
    COM_INTERFACE_ENTRY(IForceElementFeatureLayer)
    COM_INTERFACE_ENTRY(IForceElementLayer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(ICachedGraphicFeatureLayer)
    COM_INTERFACE_ENTRY(ICachedGraphicLayer)
    COM_INTERFACE_ENTRY(ICachedGraphicSelection)
    COM_INTERFACE_ENTRY(IDeclutter)
    COM_INTERFACE_ENTRY(IFEGraphicStyleCollection)
    COM_INTERFACE_ENTRY(IScaleFilterManager)
    COM_INTERFACE_ENTRY(ICacheRendererCollection)
    COM_INTERFACE_ENTRY(IFeatureLayerSelectionEvents)
    COM_INTERFACE_ENTRY(IObjectClassEvents)
    COM_INTERFACE_ENTRY(ILayer)
    COM_INTERFACE_ENTRY(ILayerEffects)
    COM_INTERFACE_ENTRY(ILayerExtensions)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IGlobeRasterizedLayerSupport)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(I3DSettings)
    COM_INTERFACE_ENTRY(ICachedGraphicLayer2)
    COM_INTERFACE_ENTRY_FUNC_BLIND(QueryHostLayer)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  // ILayer
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  // IForceElementLayer, ICachedGraphicLayer2
  STDMETHOD(put_Size)(double size) override;
  // ICachedGraphicFeatureLayer
  STDMETHOD(putref_FeatureLayer)(IGeoFeatureLayer* featureLayer) override;
  // ICachedGraphicLayer, ICachedGraphicLayer2
  STDMETHOD(Refresh)() override;
  STDMETHOD(put_OptimizeForSpeed)(VARIANT_BOOL optimizeForSpeed) override;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) override;

 protected:
  const CLSID& LayerClassId() const override { return CLSID_ForceElementFeatureLayer; }
  const wchar_t* LayerProgId() const override { return L"vexoMarvenn.ForceElementFeatureLayer"; }
  void RenderFeature(IDisplay* display, IFeature* feature) override;
  void RenderCursor(IDisplay* display, IFeatureCursor* cursor) override;
  bool SelectsWithoutFilter() const override { return true; }
  bool FrameHit(IPolygon* frame, IGeometry* selectionGeometry, IEnvelope* scratch) override;

 private:
  // Any interface the layer lacks, answered by the bound host layer.
  HRESULT QueryHostLayer(REFIID iid, void** object);
  // The geography phase after the callback's OnBeforeDraw, with the display's filter and reference scale
  // set for the layer; restores them on every way out.
  HRESULT DrawGeography(IDisplay* display, ITrackCancel* cancel);
};
