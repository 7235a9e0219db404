// 3D bridge: the objects that show force elements and tactical graphics on the host globe, their settings and
// render options. The duals' dispatch tables are in typelib/BridgeDispatch.h.
#pragma once

#include "typelib/Forward.h"

// Shows force-element layers on the host globe. Dual interface. Implemented by FEOrvel.
QUOL_INTERFACE(IFEOrvel, "02CCEC45-8C6D-4333-A46E-D19991735FBE");
struct IFEOrvel : IDispatch {
  STDMETHOD(AddForceElementLayer)(IUnknown* layer) PURE;
  STDMETHOD(ToggleLayerVisibility)(BSTR layerUid, VARIANT_BOOL visible) PURE;
  STDMETHOD(ClearAllLayers)() PURE;
  STDMETHOD(get_Settings)(IOrvelSettings** settings) PURE;
  STDMETHOD(put_Settings)(IOrvelSettings* settings) PURE;
  STDMETHOD(ClearLayer)(BSTR layerUid) PURE;
  STDMETHOD(ToggleLayerVisibilityByLayer)(ILayer* layer, VARIANT_BOOL visible) PURE;
  STDMETHOD(UpdateLayerSettings)(IUnknown* layer) PURE;
  STDMETHOD(LookupLayerSettings)(BSTR layerUid, IUnknown** settings) PURE;
  STDMETHOD(GetLayerPresent)(BSTR layerUid, VARIANT_BOOL* present) PURE;
  STDMETHOD(GetGlobeScaleRatio)(double* ratio) PURE;
};
QUOL_DUAL_DISPATCH(IFEOrvel);
QUOL_SMARTPTR(IFEOrvel);

// Shows tactical-graphic layers on the host globe. Dual interface. Implemented by TacticalOrvel.
QUOL_INTERFACE(ITacticalOrvel, "84C2EF8D-285C-45C7-95DB-3CFBA88372F4");
struct ITacticalOrvel : IDispatch {
  STDMETHOD(get_Settings)(IOrvelSettings** settings) PURE;
  STDMETHOD(put_Settings)(IOrvelSettings* settings) PURE;
  STDMETHOD(NewGraphic)(IUnknown* graphic) PURE;
  STDMETHOD(NewLayer)(IUnknown* layer) PURE;
  STDMETHOD(ToggleLayerVisibility)(BSTR layerUid, VARIANT_BOOL visible) PURE;
  STDMETHOD(get_StatefulRenderOptions)(IStatefulRenderOptions** statefulRenderOptions) PURE;
  STDMETHOD(put_StatefulRenderOptions)(IStatefulRenderOptions* statefulRenderOptions) PURE;
  STDMETHOD(ClearAllLayers)() PURE;
  STDMETHOD(ClearLayer)(BSTR layerUid) PURE;
  STDMETHOD(GetLayerPresent)(BSTR layerUid, VARIANT_BOOL* present) PURE;
  STDMETHOD(ToggleRendering)(VARIANT_BOOL enabled) PURE;
  STDMETHOD(RenderBillboardGraphic)(IUnknown* graphic) PURE;
  STDMETHOD(UpdateLayerSettings)(IUnknown* layer) PURE;
  STDMETHOD(LookupLayerSettings)(BSTR layerUid, IUnknown** settings) PURE;
  STDMETHOD(GetGlobeScaleRatio)(double* ratio) PURE;
};
QUOL_DUAL_DISPATCH(ITacticalOrvel);
QUOL_SMARTPTR(ITacticalOrvel);

// Connection to the events of a host globe display. Implemented by FEOrvel, TacticalOrvel.
QUOL_INTERFACE(IGlobeSink, "1B64F763-D1C6-40C1-A152-BC57BD41DC58");
struct IGlobeSink : IUnknown {
  STDMETHOD(SinkGlobeEvents)(IGlobeDisplay* globeDisplay) PURE;
  STDMETHOD(UnSinkGlobeEvents)() PURE;
};
QUOL_SMARTPTR(IGlobeSink);

// Rubber-band rectangles and circles on the globe, in window coordinates. Implemented by FEOrvel,
// TacticalOrvel.
QUOL_INTERFACE(IOrvelGL, "04652E7A-5951-44B7-8957-5822961B8421");
struct IOrvelGL : IUnknown {
  STDMETHOD(StartOrthographicTrackRectangle)(LONG x, LONG y) PURE;
  STDMETHOD(UpdateOrthographicTrackRectangle)(LONG x, LONG y) PURE;
  STDMETHOD(FinishOrthographicTrackRectangle)(LONG x, LONG y, double* width, double* height) PURE;
  STDMETHOD(StartTrackCircle)(LONG x, LONG y) PURE;
  STDMETHOD(UpdateTrackCircle)(LONG x, LONG y) PURE;
  STDMETHOD(FinishTrackCircle)(LONG x, LONG y, double* radius) PURE;
};
QUOL_SMARTPTR(IOrvelGL);

// Settings of a 3D bridge object. Dual interface. Implemented by OrvelSettings.
QUOL_INTERFACE(IOrvelSettings, "75EA1882-1DF6-4E69-9FF7-46D5FEDFD105");
struct IOrvelSettings : IDispatch {
  STDMETHOD(get_EnableTiming)(VARIANT_BOOL* enableTiming) PURE;
  STDMETHOD(put_EnableTiming)(VARIANT_BOOL enableTiming) PURE;
  STDMETHOD(get_BaseExaggeration)(double* baseExaggeration) PURE;
  STDMETHOD(put_BaseExaggeration)(double baseExaggeration) PURE;
  STDMETHOD(get_MinimumLogLevel)(LONG* minimumLogLevel) PURE;
  STDMETHOD(put_MinimumLogLevel)(LONG minimumLogLevel) PURE;
  STDMETHOD(get_LogFilePath)(BSTR* logFilePath) PURE;
  STDMETHOD(put_LogFilePath)(BSTR logFilePath) PURE;
};
QUOL_DUAL_DISPATCH(IOrvelSettings);
QUOL_SMARTPTR(IOrvelSettings);

// Render options of tactical graphics on the globe. Dual interface. Implemented by StatefulRenderOptions.
QUOL_INTERFACE(IStatefulRenderOptions, "23310724-88BD-4DC1-8C4D-29C216D39F20");
struct IStatefulRenderOptions : IDispatch {
  STDMETHOD(get_OutlineColor)(IRgbColor** outlineColor) PURE;
  STDMETHOD(put_OutlineColor)(IRgbColor* outlineColor) PURE;
  STDMETHOD(get_EnableGraphicExtrusion)(VARIANT_BOOL* enableGraphicExtrusion) PURE;
  STDMETHOD(put_EnableGraphicExtrusion)(VARIANT_BOOL enableGraphicExtrusion) PURE;
  STDMETHOD(get_EnableFlatText)(VARIANT_BOOL* enableFlatText) PURE;
  STDMETHOD(put_EnableFlatText)(VARIANT_BOOL enableFlatText) PURE;
  STDMETHOD(get_EnableFlatTextExtrusion)(VARIANT_BOOL* enableFlatTextExtrusion) PURE;
  STDMETHOD(put_EnableFlatTextExtrusion)(VARIANT_BOOL enableFlatTextExtrusion) PURE;
  STDMETHOD(get_PointMode)(LONG* pointMode) PURE;
  STDMETHOD(put_PointMode)(LONG pointMode) PURE;
  STDMETHOD(get_EnableParametricOutlineColor)(VARIANT_BOOL* enableParametricOutlineColor) PURE;
  STDMETHOD(put_EnableParametricOutlineColor)(VARIANT_BOOL enableParametricOutlineColor) PURE;
};
QUOL_DUAL_DISPATCH(IStatefulRenderOptions);
QUOL_SMARTPTR(IStatefulRenderOptions);
