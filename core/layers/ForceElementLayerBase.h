// ForceElementLayerBase: what the two force-element layer classes share. A layer wraps a host feature layer:
// it keeps one cached force-element graphic per feature in its display list (filled by its renderers, the
// process-wide default renderer last), mirrors the host layer's feature selection as a list of selected
// graphics, follows the feature class's edits, carries its renderer and style collections, scale filters
// and 3D settings, and persists itself in the host's variant and byte streams.
//
// ForceElementFeatureLayer and ForceElementLayer derive from it and differ where their own files say:
// binding, drawing, the size, refresh, selection by frame and the persisted extras.
#pragma once

#include <functional>
#include <vector>

#include "core/layers/LayerEventSink.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/RendererInterfaces.h"

class ForceElementLayerBase : public CComObjectRootEx<CComSingleThreadModel>,
                              public IForceElementLayer,
                              public ICachedGraphicFeatureLayer,
                              public ICachedGraphicLayer,
                              public ICachedGraphicSelection,
                              public IDeclutter,
                              public IFEGraphicStyleCollection,
                              public IScaleFilterManager,
                              public ICacheRendererCollection,
                              public IFeatureLayerSelectionEvents,
                              public IObjectClassEvents,
                              public ILayer,
                              public ILayerEffects,
                              public ILayerExtensions,
                              public IPersistStream,
                              public IPersistVariant,
                              public IGlobeRasterizedLayerSupport,
                              public IExportGraphic,
                              public I3DSettings,
                              public ICachedGraphicLayer2,
                              public ILayerDrawingState,
                              public IClassID {
 public:
  // The objects and defaults both classes start with; the style collection and the selection symbol are
  // required, the other collections are noticed when an operation needs them.
  HRESULT FinalConstruct();
  void FinalRelease();

  // ILayerDrawingState: a hash of what the draw depends on that may change unheard (the saved settings,
  // styles and renderers; the graphics' number, place, size, angle, visibility and changes waiting to be
  // built) and a count of
  // what the layer hears of (its features' edits, its selection and definition expression); drawn anew each
  // time on a globe, with live updates or with a client callback.
  STDMETHOD(get_DrawingState)(ULONGLONG* state) override;

  // IForceElementLayer
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override = 0;
  STDMETHOD(get_DisplayList)(IForceElementDisplayList** displayList) override;
  STDMETHOD(get_SizeIsRatio)(VARIANT_BOOL* sizeIsRatio) override;
  STDMETHOD(put_SizeIsRatio)(VARIANT_BOOL sizeIsRatio) override;

  // ICachedGraphicFeatureLayer
  STDMETHOD(get_FeatureLayer)(IGeoFeatureLayer** featureLayer) override;
  STDMETHOD(putref_FeatureLayer)(IGeoFeatureLayer* featureLayer) override = 0;
  STDMETHOD(get_DisplayList)(IDisplayList** displayList) override;
  STDMETHOD(get_IsLiveUpdateEnabled)(VARIANT_BOOL* isLiveUpdateEnabled) override;
  STDMETHOD(put_IsLiveUpdateEnabled)(VARIANT_BOOL isLiveUpdateEnabled) override;
  STDMETHOD(get_LiveUpdateInterval)(LONG* liveUpdateInterval) override;
  STDMETHOD(put_LiveUpdateInterval)(LONG liveUpdateInterval) override;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(putref_VisibleExtent)(IEnvelope* visibleExtent) override;

  // ICachedGraphicLayer, ICachedGraphicLayer2
  STDMETHOD(Refresh)() override = 0;
  STDMETHOD(get_OptimizeForSpeed)(VARIANT_BOOL* optimizeForSpeed) override;
  STDMETHOD(put_OptimizeForSpeed)(VARIANT_BOOL optimizeForSpeed) override = 0;
  STDMETHOD(get_CallBack)(ICallBack** callBack) override;
  STDMETHOD(putref_CallBack)(ICallBack* callBack) override;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) override = 0;

  // ICachedGraphicSelection (ForceElementLayerSelection.cpp)
  STDMETHOD(get_SelectionCount)(LONG* selectionCount) override;
  STDMETHOD(get_SelectionColor)(IColor** selectionColor) override;
  STDMETHOD(putref_SelectionColor)(IColor* selectionColor) override;
  STDMETHOD(get_SelectionSymbol)(ISymbol** selectionSymbol) override;
  STDMETHOD(putref_SelectionSymbol)(ISymbol* selectionSymbol) override;
  STDMETHOD(get_UseSelectionSymbol)(VARIANT_BOOL* useSelectionSymbol) override;
  STDMETHOD(put_UseSelectionSymbol)(VARIANT_BOOL useSelectionSymbol) override;
  STDMETHOD(Add)(ICachedGraphic* graphic) override;
  STDMETHOD(ClearSelection)() override;
  STDMETHOD(SelectGraphics)(ISpatialFilter* filter, IGeometry* selectionGeometry, vexoSelectionResultEnum method,
                            VARIANT_BOOL justOne) override;
  STDMETHOD(Selected)(LONG index, ICachedGraphic** graphic) override;

  // IDeclutter
  STDMETHOD(Declutter)(IDisplay* display, IEnvelope* extent, IStatusBar* statusBar) override;

  // IFEGraphicStyleCollection, ICacheRendererCollection (ForceElementLayerCollections.cpp)
  STDMETHOD(get_FEGraphicStyleCount)(LONG* count) override;
  STDMETHOD(AddFEGraphicStyle)(IFEGraphicStyle* style, LONG index) override;
  STDMETHOD(ClearFEGraphicStyleCollection)() override;
  STDMETHOD(RemoveFEGraphicStyle)(LONG index) override;
  STDMETHOD(FEGraphicStyle)(LONG index, IFEGraphicStyle** style) override;
  STDMETHOD(put_Current)(LONG current) override;
  STDMETHOD(get_Current)(LONG* current) override;
  STDMETHOD(get_RendererCount)(LONG* count) override;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL* isLocked) override;
  STDMETHOD(put_IsLocked)(VARIANT_BOOL isLocked) override;
  STDMETHOD(AddRenderer)(ICacheRenderer** renderer, LONG index) override;
  STDMETHOD(ClearRendererCollection)() override;
  STDMETHOD(RemoveRenderer)(LONG index) override;
  STDMETHOD(Renderer)(LONG index, ICacheRenderer** renderer) override;

  // IScaleFilterManager
  STDMETHOD(get_ScaleFilters)(ISet** scaleFilters) override;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) override;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) override;
  STDMETHOD(IsVisible)(IFeature* feature, double scale, IScaleFilter** filter, VARIANT_BOOL* visible) override;
  STDMETHOD(putref_FilterManagerFieldNameSet)(IPropertySet* fieldNameSet) override;

  // IFeatureLayerSelectionEvents, IObjectClassEvents (ForceElementLayerEvents.cpp)
  STDMETHOD(FeatureLayerSelectionChanged)() override;
  STDMETHOD(OnCreate)(IObject* object) override;
  STDMETHOD(OnDelete)(IObject* object) override;
  STDMETHOD(OnChange)(IObject* object) override;

  // ILayer (ForceElementLayerProperties.cpp; Draw in each class)
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_Valid)(VARIANT_BOOL* valid) override;
  STDMETHOD(get_AreaOfInterest)(IEnvelope** area) override;
  STDMETHOD(get_MinimumScale)(double* scale) override;
  STDMETHOD(put_MinimumScale)(double scale) override;
  STDMETHOD(get_MaximumScale)(double* scale) override;
  STDMETHOD(put_MaximumScale)(double scale) override;
  STDMETHOD(get_Visible)(VARIANT_BOOL* visible) override;
  STDMETHOD(put_Visible)(VARIANT_BOOL visible) override;
  STDMETHOD(get_ShowTips)(VARIANT_BOOL* show) override;
  STDMETHOD(put_ShowTips)(VARIANT_BOOL show) override;
  STDMETHOD(get_TipText)(double x, double y, double tolerance, BSTR* text) override;
  STDMETHOD(get_Cached)(VARIANT_BOOL* cached) override;
  STDMETHOD(put_Cached)(VARIANT_BOOL cached) override;
  STDMETHOD(get_SupportedDrawPhases)(LONG* phases) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override = 0;

  // ILayerEffects
  STDMETHOD(get_SupportsTransparency)(VARIANT_BOOL* supported) override;
  STDMETHOD(get_SupportsContrastChange)(VARIANT_BOOL* supported) override;
  STDMETHOD(get_SupportsBrightnessChange)(VARIANT_BOOL* supported) override;
  STDMETHOD(put_SupportsInteractive)(VARIANT_BOOL supported) override;
  STDMETHOD(get_SupportsInteractive)(VARIANT_BOOL* supported) override;
  STDMETHOD(get_Transparency)(SHORT* percent) override;
  STDMETHOD(put_Transparency)(SHORT percent) override;
  STDMETHOD(get_Contrast)(SHORT* contrast) override;
  STDMETHOD(put_Contrast)(SHORT contrast) override;
  STDMETHOD(get_Brightness)(SHORT* brightness) override;
  STDMETHOD(put_Brightness)(SHORT brightness) override;

  // ILayerExtensions
  STDMETHOD(get_ExtensionCount)(LONG* count) override;
  STDMETHOD(get_Extension)(LONG index, IUnknown** extension) override;
  STDMETHOD(AddExtension)(IUnknown* extension) override;
  STDMETHOD(RemoveExtension)(LONG index) override;

  // IPersistStream, IPersistVariant (ForceElementLayerPersistence.cpp)
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IExportGraphic (ForceElementLayerExport.cpp)
  STDMETHOD(ExportToFile)(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                          LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                          VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) override;

  // I3DSettings (ForceElementLayerGlobe.cpp)
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(get_DisplayOption)(quol3DDisplayEnum* displayOption) override;
  STDMETHOD(put_DisplayOption)(quol3DDisplayEnum displayOption) override;
  STDMETHOD(get_DefaultElevationMeters)(double* meters) override;
  STDMETHOD(put_DefaultElevationMeters)(double meters) override;
  STDMETHOD(get_QuolImageSize)(LONG* size) override;
  STDMETHOD(put_QuolImageSize)(LONG size) override;
  STDMETHOD(get_EnableCallouts)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableCallouts)(VARIANT_BOOL enable) override;
  STDMETHOD(get_EnableModifiers)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableModifiers)(VARIANT_BOOL enable) override;
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** symbol) override;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* symbol) override;
  STDMETHOD(get_GlobeSink)(IUnknown** globeSink) override;
  STDMETHOD(get_GlobeDisplay)(IUnknown** globeDisplay) override;
  STDMETHOD(putref_GlobeDisplay)(IUnknown* globeDisplay) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 protected:
  // What differs between the two classes.
  virtual const CLSID& LayerClassId() const = 0;
  virtual const wchar_t* LayerProgId() const = 0;
  // Renders one feature into the display list with the layer's renderers, else the default renderer.
  virtual void RenderFeature(IDisplay* display, IFeature* feature) = 0;
  // Renders the features of a cursor, applying the scale filters as the class does.
  virtual void RenderCursor(IDisplay* display, IFeatureCursor* cursor) = 0;
  // Runs before the single-feature renders of the event handlers.
  virtual void PrepareFeatureRender() {}
  // Marks the next refresh as full (ForceElementLayer); nothing in the feature layer.
  virtual void MarkFullRefresh() {}
  // The host pass of a selection: whether it runs for a null filter.
  virtual bool SelectsWithoutFilter() const = 0;
  // Whether a frame is hit by a selection geometry that is no point.
  virtual bool FrameHit(IPolygon* frame, IGeometry* selectionGeometry, IEnvelope* scratch) = 0;
  // Whether the selected graphic is highlighted (ForceElementLayer: only visible ones).
  virtual bool HighlightsGraphic(ICachedGraphic* graphic) const;
  // ForceElementLayer's persisted extras: the symbology standard and the attribute-label visibilities.
  virtual bool PersistsExtras() const { return false; }
  virtual void SaveExtras(IVariantStream* /*stream*/) {}
  virtual void SaveExtras(IStream* /*stream*/) {}
  virtual void LoadExtras(IVariantStream* /*stream*/, LONG /*version*/) {}
  virtual void LoadExtras(IStream* /*stream*/, LONG /*version*/) {}
  // Empties the display list as a rebuild or refresh does (ForceElementLayer also clears the globe).
  virtual void EmptyDisplayList();
  // Whether asking for the caching answer may hand a loaded layer to the globe's bridge.
  virtual bool CachedHandsToGlobe() const { return true; }

  // Persistence (ForceElementLayerPersistence.cpp, ForceElementLayerLoading.cpp, ForceElementLayerBytes.cpp).
  // A load over a stream that can seek first runs `loadScratch` on a scratch layer of the class, then, when
  // that succeeds, `load` on this one; a dry run (the scratch pass) touches nothing outside the layer.
  HRESULT CheckedLoad(IStream* bytes, const std::function<HRESULT(IUnknown*)>& loadScratch,
                      const std::function<HRESULT(bool)>& load);
  HRESULT LoadItems(IVariantStream* stream, bool dryRun);
  HRESULT LoadItems(IStream* stream, bool dryRun);
  void SaveItems(IStream* stream, BOOL clearDirty);
  // The 3D bridge's settings group of a stream: into the bridge's settings when a globe is known (not in a
  // dry run), else into a throwaway settings object.
  void LoadBridgeSettings(IVariantStream* stream, bool dryRun);
  void LoadBridgeSettings(IStream* stream, bool dryRun);
  // After a load: the layer reaches the globe's bridge now, or once a globe is known.
  void HandOffAfterLoad(bool dryRun);
  // The current style after a load: the last style whose name equals the saved one, else a new one.
  void ChooseLoadedStyle(const CComBSTR& savedName, bool hasName);

  // Shared steps (ForceElementLayerBase.cpp and its companions).
  IUnknown* ControllingUnknown() { return GetControllingUnknown(); }
  // Advises the event sink on the host layer's selection events and its feature class's object events,
  // and (definitionEvents) on the host layer's definition-expression events; Unadvise undoes all three.
  void Advise(IGeoFeatureLayer* layer, bool definitionEvents);
  void Unadvise();
  void AttachCallBack();
  void RenderFeatureClass(IDisplay* display, IFeatureClass* featureClass);
  // Offers the feature to the layer's renderers in order; true when one of them rendered it.
  bool RenderWithOwnRenderers(IDisplay* display, IFeature* feature);
  // The graphic of a feature in the display list (by its object identifier), or none.
  CComPtr<IFeatureGraphic> FindGraphic(IFeature* feature);
  // Removes the first entry of the selected graphics that is that graphic; true when one was.
  bool RemoveFromSelection(IUnknown* graphic);
  void BuildSelectionCollection();
  // Highlights the selected graphics.
  void DrawSelection(IDisplay* display);
  // Invalidates the display of the last draw when it is a screen display.
  HRESULT InvalidateScreen();
  // Gives every force-element graphic of the display list the current style.
  void ApplyStyleToGraphics();
  // Hands a bound layer's ILayer or ILayerEffects operation on: S_OK without a host layer, E_POINTER when it
  // lacks the interface.
  template <class I, class Call>
  HRESULT HandOn(Call&& call);
  // The process-wide globe display and 3D bridge (none when unknown or not creatable).
  static CComPtr<IUnknown> KnownGlobe();
  static CComPtr<IFEOrvel> Bridge();
  void Update3DSettings();
  // Finds the globe through the layer's extensions; when `mayDraw`, also hands a loaded layer that the bridge
  // lacks over by drawing it once.
  void DiscoverGlobe(bool mayDraw);
  // The display's draw of the layer through the layer's own Draw into a scratch simple display.
  void DrawIntoScratchDisplay();
  // The feature-class search of a rebuild: the definition expression as where clause, else every feature.
  void RenderFeatures(IDisplay* display);
  CComBSTR DefinitionExpression();

  // Members, named and ordered as the class design has them.
  CComPtr<IDisplay> m_ipDisplay;
  CComPtr<IUnknown> m_pRawAggFeatureLayer;
  CComPtr<IFeatureLayer> m_ipAggFeatureLayer;
  CComPtr<IUnknown> m_ipFLSelectionEvents;
  DWORD m_dwFLSelectionCookie = 0;
  DWORD m_dwObjectClassCookie = 0;
  CComPtr<IUnknown> m_ipObjectClassEvents;
  double m_dSize = -1.0;
  VARIANT_BOOL m_bSizeIsRatio = VARIANT_FALSE;
  CComPtr<IArray> m_ipSelectedGraphics;
  CComPtr<IColor> m_ipSelectionColor;
  CComPtr<IFillSymbol> m_ipSelectionSymbol;
  VARIANT_BOOL m_bUseSelectionSymbol = VARIANT_TRUE;
  VARIANT_BOOL m_bSuppressSelection = VARIANT_FALSE;
  VARIANT_BOOL m_bIsSpeedy = VARIANT_FALSE;
  CComPtr<IGeoFeatureLayer> m_ipFeatureLayer;
  CComPtr<IPropertySet> m_ipFieldNameSet;
  CComPtr<IEnvelope> m_ipVisibleExtent;
  VARIANT_BOOL m_bIsLiveUpdateEnabled = VARIANT_FALSE;
  LONG m_lLiveUpdateInterval = 0;
  LONG m_lLastUpdate = 0;
  CComPtr<IDisplayList> m_ipDisplayList;
  CComPtr<IArray> m_ipRenderers;
  VARIANT_BOOL m_bIsLocked = VARIANT_FALSE;
  CComPtr<IArray> m_ipGraphicStyles;
  CComPtr<IFEGraphicStyle> m_ipGraphicStyle;
  LONG m_lCurrentStyle = 0;
  CComPtr<ISet> m_ipScaleFilters;
  VARIANT_BOOL m_bFilterManagerIsEnabled = VARIANT_FALSE;
  double m_dMaximumScale = 0.0;
  double m_dMinimumScale = 0.0;
  VARIANT_BOOL m_bIsVisible = VARIANT_TRUE;
  VARIANT_BOOL m_bShowTips = VARIANT_FALSE;
  CComBSTR m_bstrName;
  VARIANT_BOOL m_bValid = VARIANT_FALSE;
  SHORT m_iTransparency = 255;
  CComPtr<IArray> m_ipLayerExtensions;
  CComBSTR m_sUID;
  quol3DDisplayEnum m_e3DDisplay = quol3DDisplayDrape;
  double m_dDefaultElevation = 5000.0;
  VARIANT_BOOL m_bShowLollipops = VARIANT_TRUE;
  VARIANT_BOOL m_bShowModifiers = VARIANT_TRUE;
  LONG m_lImageSize = 128;
  CComPtr<ISimpleLineSymbol> m_ipLollipopSymbol;
  CComPtr<ICallBack> m_ipCallBack;
  bool m_bNeedDraw = false;
  // Changes of what the layer draws that it hears of (see get_DrawingState).
  LONG m_lDrawingChanges = 0;

  // The size is unset until put_Size or a load gives one; the first draw then sizes the symbols at the
  // default point size.
  bool m_bHasSize = false;
  CComPtr<LayerEventSink> m_ipEventSink;
  DWORD m_dwDefinitionExpressionCookie = 0;
  CComPtr<IUnknown> m_ipDefinitionExpressionEvents;

};

template <class I, class Call>
HRESULT ForceElementLayerBase::HandOn(Call&& call) {
  if (!m_ipAggFeatureLayer) return S_OK;
  CComPtr<I> host;
  m_ipAggFeatureLayer->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&host));
  if (!host) return E_POINTER;
  return call(host.p);
}
