// Layers: the force-element and tactical-graphic layers as the host and clients see them: the bound feature
// layer, display list, renderer collection, selection, scale filters and 3D settings.
#pragma once

#include "typelib/Forward.h"

// A layer drawn from cached graphics. Implemented by ForceElementFeatureLayer, ForceElementLayer,
// TacticalGraphicLayer.
QUOL_INTERFACE(ICachedGraphicLayer, "F9CCB60A-5E20-4780-A53F-D8F9877DC04C");
struct ICachedGraphicLayer : IUnknown {
  STDMETHOD(Refresh)() PURE;
  STDMETHOD(get_OptimizeForSpeed)(VARIANT_BOOL* optimizeForSpeed) PURE;
  STDMETHOD(put_OptimizeForSpeed)(VARIANT_BOOL optimizeForSpeed) PURE;
};
QUOL_SMARTPTR(ICachedGraphicLayer);

// Repeats the operations of ICachedGraphicLayer in its own slots (it does not derive from it), then adds its
// own. Implemented by ForceElementFeatureLayer, ForceElementLayer, TacticalGraphicLayer.
QUOL_INTERFACE(ICachedGraphicLayer2, "013F0DAB-6AFC-4EF0-B620-2945BA95293F");
struct ICachedGraphicLayer2 : IUnknown {
  // The operations of ICachedGraphicLayer.
  STDMETHOD(Refresh)() PURE;
  STDMETHOD(get_OptimizeForSpeed)(VARIANT_BOOL* optimizeForSpeed) PURE;
  STDMETHOD(put_OptimizeForSpeed)(VARIANT_BOOL optimizeForSpeed) PURE;
  // Own operations.
  STDMETHOD(get_CallBack)(ICallBack** callBack) PURE;
  STDMETHOD(putref_CallBack)(ICallBack* callBack) PURE;
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) PURE;
};
QUOL_SMARTPTR(ICachedGraphicLayer2);

// The host feature layer behind a cached-graphic layer, its display list and live updates. Implemented by
// ForceElementFeatureLayer, ForceElementLayer, TacticalGraphicLayer.
QUOL_INTERFACE(ICachedGraphicFeatureLayer, "E3E32381-0DE2-4301-B432-9093737451F3");
struct ICachedGraphicFeatureLayer : IUnknown {
  STDMETHOD(get_FeatureLayer)(IGeoFeatureLayer** featureLayer) PURE;
  STDMETHOD(putref_FeatureLayer)(IGeoFeatureLayer* featureLayer) PURE;
  STDMETHOD(get_DisplayList)(IDisplayList** displayList) PURE;
  STDMETHOD(get_IsLiveUpdateEnabled)(VARIANT_BOOL* isLiveUpdateEnabled) PURE;
  STDMETHOD(put_IsLiveUpdateEnabled)(VARIANT_BOOL isLiveUpdateEnabled) PURE;
  STDMETHOD(get_LiveUpdateInterval)(LONG* liveUpdateInterval) PURE;
  STDMETHOD(put_LiveUpdateInterval)(LONG liveUpdateInterval) PURE;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) PURE;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) PURE;
  STDMETHOD(putref_VisibleExtent)(IEnvelope* visibleExtent) PURE;
};
QUOL_SMARTPTR(ICachedGraphicFeatureLayer);

// The ordered renderers of a layer. Implemented by ForceElementFeatureLayer, ForceElementLayer,
// TacticalGraphicLayer.
QUOL_INTERFACE(ICacheRendererCollection, "E86CAD49-430E-4FAF-B035-25A0BDDA338D");
struct ICacheRendererCollection : IUnknown {
  STDMETHOD(get_RendererCount)(LONG* rendererCount) PURE;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL* isLocked) PURE;
  STDMETHOD(put_IsLocked)(VARIANT_BOOL isLocked) PURE;
  STDMETHOD(AddRenderer)(ICacheRenderer** renderer, LONG index) PURE;
  STDMETHOD(ClearRendererCollection)() PURE;
  STDMETHOD(RemoveRenderer)(LONG index) PURE;
  STDMETHOD(Renderer)(LONG index, ICacheRenderer** renderer) PURE;
};
QUOL_SMARTPTR(ICacheRendererCollection);

// Selection of the graphics of a layer. Implemented by ForceElementFeatureLayer, ForceElementLayer,
// TacticalGraphicLayer.
QUOL_INTERFACE(ICachedGraphicSelection, "A4F562C8-2E53-446C-B85B-9D756721AE9D");
struct ICachedGraphicSelection : IUnknown {
  STDMETHOD(get_SelectionCount)(LONG* selectionCount) PURE;
  STDMETHOD(get_SelectionColor)(IColor** selectionColor) PURE;
  STDMETHOD(putref_SelectionColor)(IColor* selectionColor) PURE;
  STDMETHOD(get_SelectionSymbol)(ISymbol** selectionSymbol) PURE;
  STDMETHOD(putref_SelectionSymbol)(ISymbol* selectionSymbol) PURE;
  STDMETHOD(get_UseSelectionSymbol)(VARIANT_BOOL* useSelectionSymbol) PURE;
  STDMETHOD(put_UseSelectionSymbol)(VARIANT_BOOL useSelectionSymbol) PURE;
  STDMETHOD(Add)(ICachedGraphic* graphic) PURE;
  STDMETHOD(ClearSelection)() PURE;
  STDMETHOD(SelectGraphics)(ISpatialFilter* filter, IGeometry* selectionGeometry, vexoSelectionResultEnum method,
                            VARIANT_BOOL justOne) PURE;
  STDMETHOD(Selected)(LONG index, ICachedGraphic** graphic) PURE;
};
QUOL_SMARTPTR(ICachedGraphicSelection);

// The scale filters of a layer. Implemented by ForceElementFeatureLayer, ForceElementLayer,
// TacticalGraphicLayer.
QUOL_INTERFACE(IScaleFilterManager, "C9ECB5E2-2403-40AA-810F-4700C4605E16");
struct IScaleFilterManager : IUnknown {
  STDMETHOD(get_ScaleFilters)(ISet** scaleFilters) PURE;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) PURE;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) PURE;
  STDMETHOD(IsVisible)(IFeature* feature, double scale, IScaleFilter** filter, VARIANT_BOOL* visible) PURE;
  STDMETHOD(putref_FilterManagerFieldNameSet)(IPropertySet* filterManagerFieldNameSet) PURE;
};
QUOL_SMARTPTR(IScaleFilterManager);

// A force-element layer: symbol size and display list. Implemented by ForceElementFeatureLayer,
// ForceElementLayer.
QUOL_INTERFACE(IForceElementLayer, "618C0861-A546-449B-A222-BE5F3D3CBBAB");
struct IForceElementLayer : IUnknown {
  STDMETHOD(get_Size)(double* size) PURE;
  STDMETHOD(put_Size)(double size) PURE;
  STDMETHOD(get_DisplayList)(IForceElementDisplayList** displayList) PURE;
  STDMETHOD(get_SizeIsRatio)(VARIANT_BOOL* sizeIsRatio) PURE;
  STDMETHOD(put_SizeIsRatio)(VARIANT_BOOL sizeIsRatio) PURE;
};
QUOL_SMARTPTR(IForceElementLayer);

// A tactical-graphic layer: text size and affiliation colours. Implemented by TacticalGraphicLayer.
QUOL_INTERFACE(ITacticalGraphicLayer, "72EF7CC1-C99D-4B0D-8564-A26D271C67E3");
struct ITacticalGraphicLayer : IUnknown {
  STDMETHOD(get_TextSize)(double* textSize) PURE;
  STDMETHOD(put_TextSize)(double textSize) PURE;
  STDMETHOD(get_UseAffiliationColor)(VARIANT_BOOL* useAffiliationColor) PURE;
  STDMETHOD(put_UseAffiliationColor)(VARIANT_BOOL useAffiliationColor) PURE;
};
QUOL_SMARTPTR(ITacticalGraphicLayer);

// How a layer shows on the host globe. Implemented by ForceElementFeatureLayer, ForceElementLayer,
// TacticalGraphicLayer.
QUOL_INTERFACE(I3DSettings, "0AED67FF-C17A-4D7F-BCBA-DFFF228C81C8");
struct I3DSettings : IUnknown {
  STDMETHOD(get_UID)(BSTR* uid) PURE;
  STDMETHOD(get_DisplayOption)(quol3DDisplayEnum* displayOption) PURE;
  STDMETHOD(put_DisplayOption)(quol3DDisplayEnum displayOption) PURE;
  STDMETHOD(get_DefaultElevationMeters)(double* defaultElevationMeters) PURE;
  STDMETHOD(put_DefaultElevationMeters)(double defaultElevationMeters) PURE;
  STDMETHOD(get_QuolImageSize)(LONG* quolImageSize) PURE;
  STDMETHOD(put_QuolImageSize)(LONG quolImageSize) PURE;
  STDMETHOD(get_EnableCallouts)(VARIANT_BOOL* enableCallouts) PURE;
  STDMETHOD(put_EnableCallouts)(VARIANT_BOOL enableCallouts) PURE;
  STDMETHOD(get_EnableModifiers)(VARIANT_BOOL* enableModifiers) PURE;
  STDMETHOD(put_EnableModifiers)(VARIANT_BOOL enableModifiers) PURE;
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** calloutLineSymbol) PURE;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* calloutLineSymbol) PURE;
  STDMETHOD(get_GlobeSink)(IUnknown** globeSink) PURE;
  STDMETHOD(get_GlobeDisplay)(IUnknown** globeDisplay) PURE;
  STDMETHOD(putref_GlobeDisplay)(IUnknown* globeDisplay) PURE;
};
QUOL_SMARTPTR(I3DSettings);

// Identity interfaces: no operations of their own; each is answered by the class of the same name
// without the leading "I".
QUOL_IDENTITY_INTERFACE(IForceElementFeatureLayer, "D19AF147-BF29-4D0A-BA8D-2812F771591D");
