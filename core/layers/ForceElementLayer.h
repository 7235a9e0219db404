// ForceElementLayer: a map layer of force elements in its own right over a host feature layer. Beside the
// shared layer it keeps the symbology standard of its dataset (which picks the default renderer), a symbol
// size in points, its attribute labels, a spatial reference of its own and a full-refresh flag that the
// collection, size and spatial-reference changes raise; its refresh otherwise compares the cached graphics
// with the feature class.
#pragma once

#include "core/layers/ForceElementLayerBase.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class ForceElementLayer : public ForceElementLayerBase,
                          public CComCoClass<ForceElementLayer, &CLSID_ForceElementLayer>,
                          public ISupportErrorInfoImpl<&IID_IForceElementLayer>,
                          public IGeoDataset,
                          public IDefinitionExpressionEvents,
                          public ILabellingProperties,
                          public IEnumAttributeLabel,
                          public ILayerDrawingPhases {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(ForceElementLayer)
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
    COM_INTERFACE_ENTRY(IGeoDataset)
    COM_INTERFACE_ENTRY_FUNC(IID_IDataLayer, QueryHostLayer)
    COM_INTERFACE_ENTRY_FUNC(IID_IDataLayer2, QueryHostLayer)
    COM_INTERFACE_ENTRY(ILayer)
    COM_INTERFACE_ENTRY(ILayerEffects)
    COM_INTERFACE_ENTRY(ILayerDrawingState)
    COM_INTERFACE_ENTRY(ILayerDrawingPhases)
    COM_INTERFACE_ENTRY(ILayerExtensions)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IGlobeRasterizedLayerSupport)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(I3DSettings)
    COM_INTERFACE_ENTRY(ICachedGraphicLayer2)
    COM_INTERFACE_ENTRY(IDefinitionExpressionEvents)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(ILabellingProperties)
    COM_INTERFACE_ENTRY(IEnumAttributeLabel)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The renderer form the loaders use: as AddRenderer, with the renderer itself.
  HRESULT AddRenderer(ICacheRenderer* renderer, LONG index);
  using ForceElementLayerBase::AddRenderer;

  // ILayer
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  // ILayerDrawingPhases: only the geography phase draws the graphics (and builds them); the others leave the
  // states as they were while no draw callback, which may do anything, is set and the layer has its display.
  STDMETHOD(get_PhaseKeepsState)(vexoDrawPhase phase, VARIANT_BOOL* keeps) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;
  // IForceElementLayer, ICachedGraphicLayer2
  STDMETHOD(put_Size)(double size) override;
  // ICachedGraphicFeatureLayer
  STDMETHOD(putref_FeatureLayer)(IGeoFeatureLayer* featureLayer) override;
  // ICachedGraphicLayer, ICachedGraphicLayer2
  STDMETHOD(Refresh)() override;
  STDMETHOD(put_OptimizeForSpeed)(VARIANT_BOOL optimizeForSpeed) override;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) override;

  // IGeoDataset
  STDMETHOD(get_Extent)(IEnvelope** extent) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;

  // IDefinitionExpressionEvents
  STDMETHOD(DefinitionExpressionChanged)(IUnknown* source) override;

  // ILabellingProperties, IEnumAttributeLabel
  STDMETHOD(get_AttributeLabels)(ISet** attributeLabels) override;
  STDMETHOD(NextLabel)(IAttributeLabel** label) override;
  STDMETHOD(Reset)() override;
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(FindLabel)(BSTR name, IAttributeLabel** label) override;

 protected:
  const CLSID& LayerClassId() const override { return CLSID_ForceElementLayer; }
  const wchar_t* LayerProgId() const override { return L"vexoMarvenn.ForceElementLayer"; }
  void RenderFeature(IDisplay* display, IFeature* feature) override;
  void RenderCursor(IDisplay* display, IFeatureCursor* cursor) override;
  void PrepareFeatureRender() override { UpdateAttributeLabels(); }
  void MarkFullRefresh() override { m_bFullRefreshRequired = true; }
  bool SelectsWithoutFilter() const override { return false; }
  bool FrameHit(IPolygon* frame, IGeometry* selectionGeometry, IEnvelope* scratch) override;
  bool HighlightsGraphic(ICachedGraphic* graphic) const override;
  bool PersistsExtras() const override { return true; }
  void SaveExtras(IVariantStream* stream) override;
  void SaveExtras(IStream* stream) override;
  void LoadExtras(IVariantStream* stream, LONG version) override;
  void LoadExtras(IStream* stream, LONG version) override;
  void EmptyDisplayList() override;
  // Only once the layer knows its field names.
  bool CachedHandsToGlobe() const override { return m_ipFieldNameSet != nullptr; }

 private:
  HRESULT QueryHostLayer(REFIID iid, void** object);
  void SetupSymbologyStandard();
  void LoadAttributeLabels();
  void UpdateAttributeLabels();
  void ClearLayerInGlobe();
  void RefreshFromDatabase();
  void ApplyFilters(double scale, double displayHeight);
  // The geography pass of a draw (display list filled, filtered, definition expression applied, drawn).
  void DrawGeography(IDisplay* display, ITrackCancel* cancel, double scale, IEnvelope* visible);
  void ApplyDefinitionExpression(const CComBSTR& expression);
  void Resize(IDisplayTransformation* transformation);

  quolSymbologyStandardEnum m_eSymbologyStandard = quolSymbologyStandard2525B;
  CComPtr<ISet> m_ipAttributeLabels;
  double m_dPointSize = 24.0;
  bool m_bFullRefreshRequired = true;
  CComPtr<ISpatialReference> m_ipSpatialReference;
  bool m_bSpareTheGlobe = false;
};
