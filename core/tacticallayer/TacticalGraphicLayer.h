// TacticalGraphicLayer: the map layer that shows the features of a host feature layer as tactical graphics.
// Each feature goes to the first renderer of the layer's collection that accepts it, else to the layer's own
// default renderer; the graphics are cached in the layer's display list, which is rebuilt only when it is
// empty and otherwise kept in step with the features by the feature-class and layer events.
//
// The layer also keeps a collection of styles with a current one, a selection of graphics mirroring the host
// layer's selection, scale filters, its settings on the 3D globe and two persisted forms (variant items and
// a fixed-width byte stream, both beginning with the persistence version).
//
// The events of the bound host layer reach the layer through a small sink that holds no reference on it, so
// that the host layer never keeps the layer alive.
#pragma once

#include "host/base/HostBase.h"
#include "host/carto/LayerInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryOperators.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "core/tacticallayer/TacticalGraphicLayerEventSink.h"

// Presents itself to the map as an ordinary layer while its features come from a separate host
// layer bound through putref_FeatureLayer. The render helpers narrow from a feature class to a
// cursor to one feature, and the display list, renderer array, style array and selection array are
// state that the drawing, editing and event groups have in common. Nothing can be drawn from
// features until a host layer is bound, because the layer has no feature source of its own. The
// object uses the single-threaded COM model, so its reference count is not interlocked and calls
// belong on the apartment that created it.
class TacticalGraphicLayer : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<TacticalGraphicLayer, &CLSID_TacticalGraphicLayer>,
                             public ITacticalGraphicLayer,
                             public ISupportErrorInfoImpl<&IID_ITacticalGraphicLayer>,
                             public ICachedGraphicFeatureLayer,
                             public ICachedGraphicLayer,
                             public ICachedGraphicSelection,
                             public IScaleFilterManager,
                             public ICacheRendererCollection,
                             public IFeatureLayerSelectionEvents,
                             public IObjectClassEvents,
                             public IGeoDataset,
                             public ILayer,
                             public ILayerEffects,
                             public ILayerExtensions,
                             public IPersistStream,
                             public IPersistVariant,
                             public IGlobeRasterizedLayerSupport,
                             public IExportGraphic,
                             public ITacticalGraphicStyleCollection,
                             public I3DSettings,
                             public ICachedGraphicLayer2,
                             public IDefinitionExpressionEvents,
                             public IClassID {
 public:
  // The number names the registration script in the module's resources. It has to match the
  // resource identifier there, otherwise registering the class fails although this header still
  // compiles.
  DECLARE_REGISTRY_RESOURCEID(114)
  BEGIN_COM_MAP(TacticalGraphicLayer)
    COM_INTERFACE_ENTRY(ITacticalGraphicLayer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(ICachedGraphicFeatureLayer)
    COM_INTERFACE_ENTRY(ICachedGraphicLayer)
    COM_INTERFACE_ENTRY(ICachedGraphicSelection)
    COM_INTERFACE_ENTRY(IScaleFilterManager)
    COM_INTERFACE_ENTRY(ICacheRendererCollection)
    COM_INTERFACE_ENTRY(IFeatureLayerSelectionEvents)
    COM_INTERFACE_ENTRY(IObjectClassEvents)
    COM_INTERFACE_ENTRY(IGeoDataset)
    COM_INTERFACE_ENTRY_FUNC(IID_IDataLayer, QueryBoundLayer)
    COM_INTERFACE_ENTRY_FUNC(IID_IDataLayer2, QueryBoundLayer)
    COM_INTERFACE_ENTRY(ILayer)
    COM_INTERFACE_ENTRY(ILayerEffects)
    COM_INTERFACE_ENTRY(ILayerExtensions)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IGlobeRasterizedLayerSupport)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(ITacticalGraphicStyleCollection)
    COM_INTERFACE_ENTRY(I3DSettings)
    COM_INTERFACE_ENTRY(ICachedGraphicLayer2)
    COM_INTERFACE_ENTRY(IDefinitionExpressionEvents)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  HRESULT FinalConstruct();
  // ATL calls this after the last Release but before the destructor, so the smart pointers below
  // still hold their objects here. Work that needs a live member, such as ending an event
  // connection, has to happen at this point and not later.
  void FinalRelease();

  // ITacticalGraphicLayer
  STDMETHOD(get_TextSize)(double* textSize) override;
  // Size and text size are two independent properties with separate fields, so setting one does
  // not by itself scale the other.
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(get_UseAffiliationColor)(VARIANT_BOOL* useAffiliationColor) override;
  // VARIANT_BOOL uses -1 for VARIANT_TRUE and 0 for VARIANT_FALSE. Comparing a value with TRUE,
  // which is 1, would miss a switch that is on, so compare with the VARIANT constants throughout
  // this class.
  STDMETHOD(put_UseAffiliationColor)(VARIANT_BOOL useAffiliationColor) override;

  // ICachedGraphicFeatureLayer
  STDMETHOD(get_FeatureLayer)(IGeoFeatureLayer** featureLayer) override;
  // Changing the host layer affects more than one pointer: the event connections, the cached
  // graphics and the selection all belong to the layer that was bound before.
  STDMETHOD(putref_FeatureLayer)(IGeoFeatureLayer* featureLayer) override;
  // As with the other interface getters, COM convention hands the caller a counted reference,
  // which the caller releases.
  STDMETHOD(get_DisplayList)(IDisplayList** displayList) override;
  STDMETHOD(get_IsLiveUpdateEnabled)(VARIANT_BOOL* isLiveUpdateEnabled) override;
  STDMETHOD(put_IsLiveUpdateEnabled)(VARIANT_BOOL isLiveUpdateEnabled) override;
  STDMETHOD(get_LiveUpdateInterval)(LONG* liveUpdateInterval) override;
  STDMETHOD(put_LiveUpdateInterval)(LONG liveUpdateInterval) override;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(putref_VisibleExtent)(IEnvelope* visibleExtent) override;

  // ICachedGraphicLayer, ICachedGraphicLayer2
  STDMETHOD(Refresh)() override;
  STDMETHOD(get_OptimizeForSpeed)(VARIANT_BOOL* optimizeForSpeed) override;
  STDMETHOD(put_OptimizeForSpeed)(VARIANT_BOOL optimizeForSpeed) override;
  STDMETHOD(get_CallBack)(ICallBack** callBack) override;
  STDMETHOD(putref_CallBack)(ICallBack* callBack) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  // Read-only for clients. The value comes from inside the layer, which has SetupSymbologyStandard
  // for that purpose.
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) override;

  // ICachedGraphicSelection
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
  // The index counts positions in the selection, not feature identifiers, so removing an entry
  // changes the positions of those after it.
  STDMETHOD(Selected)(LONG index, ICachedGraphic** graphic) override;

  // IScaleFilterManager
  STDMETHOD(get_ScaleFilters)(ISet** scaleFilters) override;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) override;
  // Switches the scale filters and not the layer: this state lives in m_bFilterManagerIsEnabled,
  // apart from the m_bIsVisible flag behind the layer's visibility.
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) override;
  // Answers for one feature at one scale, unlike get_Visible, which speaks for the whole layer. It
  // has two results, the filter concerned and the verdict.
  STDMETHOD(IsVisible)(IFeature* feature, double scale, IScaleFilter** filter, VARIANT_BOOL* visible) override;
  STDMETHOD(putref_FilterManagerFieldNameSet)(IPropertySet* filterManagerFieldNameSet) override;

  // ICacheRendererCollection
  STDMETHOD(get_RendererCount)(LONG* rendererCount) override;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL* isLocked) override;
  STDMETHOD(put_IsLocked)(VARIANT_BOOL isLocked) override;
  // The index sets precedence as well as position. If renderers at 0 and 1 both accept a feature,
  // the one at 0 gets it, so inserting at the front can change how existing features look. Note
  // the pointer to a pointer, which differs from the internal helpers.
  STDMETHOD(AddRenderer)(ICacheRenderer** renderer, LONG index) override;
  // The default renderer sits in its own field outside the collection, so an emptied collection
  // still leaves a place for features to go.
  STDMETHOD(ClearRendererCollection)() override;
  // Later renderers move up by one: with A, B and C at 0, 1 and 2, removing A puts B at 0 and C at
  // 1. A loop that removes by index should therefore run from the end.
  STDMETHOD(RemoveRenderer)(LONG index) override;
  STDMETHOD(Renderer)(LONG index, ICacheRenderer** renderer) override;

  // IFeatureLayerSelectionEvents, IObjectClassEvents, IDefinitionExpressionEvents
  STDMETHOD(FeatureLayerSelectionChanged)() override;
  STDMETHOD(OnCreate)(IObject* object) override;
  STDMETHOD(OnDelete)(IObject* object) override;
  // The event passes a general IObject, while the rendering helpers need an IFeature, so the
  // object has to be queried for that interface before it can be drawn.
  STDMETHOD(OnChange)(IObject* object) override;
  STDMETHOD(DefinitionExpressionChanged)(IUnknown* source) override;

  // IGeoDataset
  STDMETHOD(get_Extent)(IEnvelope** extent) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;

  // ILayer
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
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // ILayerEffects
  STDMETHOD(get_SupportsTransparency)(VARIANT_BOOL* supported) override;
  STDMETHOD(get_SupportsContrastChange)(VARIANT_BOOL* supported) override;
  STDMETHOD(get_SupportsBrightnessChange)(VARIANT_BOOL* supported) override;
  STDMETHOD(put_SupportsInteractive)(VARIANT_BOOL supported) override;
  STDMETHOD(get_SupportsInteractive)(VARIANT_BOOL* supported) override;
  STDMETHOD(get_Transparency)(SHORT* percent) override;
  STDMETHOD(put_Transparency)(SHORT percent) override;
  STDMETHOD(get_Contrast)(SHORT* contrast) override;
  // No field of this class holds a contrast or a brightness, so a value passed here is not kept as
  // layer state beside the transparency.
  STDMETHOD(put_Contrast)(SHORT contrast) override;
  STDMETHOD(get_Brightness)(SHORT* brightness) override;
  STDMETHOD(put_Brightness)(SHORT brightness) override;

  // ILayerExtensions
  STDMETHOD(get_ExtensionCount)(LONG* count) override;
  STDMETHOD(get_Extension)(LONG index, IUnknown** extension) override;
  STDMETHOD(AddExtension)(IUnknown* extension) override;
  STDMETHOD(RemoveExtension)(LONG index) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  // Follows the IPersistStream convention: S_OK means changed and S_FALSE means unchanged. Both
  // are success codes, so testing with SUCCEEDED cannot tell them apart; compare with S_OK.
  STDMETHOD(IsDirty)() override;
  // The byte stream carries no field names, so reading has to follow the writing order and widths
  // exactly. A new field needs a new persistence version, or older streams would be read out of
  // step from that field on.
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  // Gives callers an upper bound in bytes for sizing a buffer before Save. It has to grow together
  // with whatever Save writes.
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  // Shares its name with the byte-stream Load and is told apart by the parameter type alone. A
  // change to the persisted state usually concerns both pairs of Load and Save.
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IExportGraphic
  STDMETHOD(ExportToFile)(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                          LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                          VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) override;

  // ITacticalGraphicStyleCollection
  STDMETHOD(get_TacticalGraphicStyleCount)(LONG* count) override;
  STDMETHOD(AddTacticalGraphicStyle)(ITacticalGraphicStyle* style, LONG index) override;
  STDMETHOD(ClearTacticalGraphicStyleCollection)() override;
  STDMETHOD(RemoveTacticalGraphicStyle)(LONG index) override;
  STDMETHOD(TacticalGraphicStyle)(LONG index, ITacticalGraphicStyle** style) override;
  // The current style is kept as a pointer in m_ipGraphicStyle and not as a number, so the number
  // depends on the order of the collection. If the third of three styles is current and the first
  // is removed, the same style is then the second.
  STDMETHOD(put_Current)(LONG current) override;
  STDMETHOD(get_Current)(LONG* current) override;

  // I3DSettings
  STDMETHOD(get_UID)(BSTR* uid) override;
  STDMETHOD(get_DisplayOption)(quol3DDisplayEnum* displayOption) override;
  STDMETHOD(put_DisplayOption)(quol3DDisplayEnum displayOption) override;
  STDMETHOD(get_DefaultElevationMeters)(double* meters) override;
  STDMETHOD(put_DefaultElevationMeters)(double meters) override;
  STDMETHOD(get_QuolImageSize)(LONG* imageSize) override;
  STDMETHOD(put_QuolImageSize)(LONG imageSize) override;
  STDMETHOD(get_EnableCallouts)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableCallouts)(VARIANT_BOOL enable) override;
  STDMETHOD(get_EnableModifiers)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableModifiers)(VARIANT_BOOL enable) override;
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** symbol) override;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* symbol) override;
  STDMETHOD(get_GlobeSink)(IUnknown** globeSink) override;
  STDMETHOD(get_GlobeDisplay)(IUnknown** globeDisplay) override;
  // The globe display has no field in this class, so the accessor pair cannot rely on a pointer
  // stored in the layer.
  STDMETHOD(putref_GlobeDisplay)(IUnknown* globeDisplay) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  // The returned BSTR belongs to the caller, who frees it with SysFreeString. The same holds for
  // the other BSTR getters here.
  STDMETHOD(GetProgID)(BSTR* progId) override;

 protected:
  // Adds and configures a renderer of the layer's own choosing without raising the full-refresh flag.
  virtual HRESULT InternalAddRenderer(ICacheRenderer* renderer, LONG index);

 private:
  // The query for IDataLayer and IDataLayer2, put to the bound host layer.
  HRESULT QueryBoundLayer(REFIID iid, void** object);

  // Set-up and renderer choice.
  void AttachCallBack();
  HRESULT SetupSymbologyStandard();
  // Returns nothing, so a caller such as a cursor loop gets no failure code for a single feature
  // and cannot stop on one.
  void RenderFeature(IDisplay* display, IFeature* feature);
  void RenderCursor(IDisplay* display, IFeatureCursor* cursor);
  void RenderFeatureClass(IDisplay* display, IFeatureClass* featureClass);
  void RefreshFromDatabase();
  // Hands a renderer this layer's field-name set and style where it holds another layer's.
  void HandOverOwnSettings(ICacheRenderer* renderer);
  // Hands the accepting renderer this layer's sizes and colour switch before it draws.
  void PrepareRenderer(ICacheRenderer* renderer);

  // Drawing.
  HRESULT DrawLayer(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel);
  // Takes the definition expression and the scale as arguments because both decide which features
  // matter for this drawing. A null BSTR counts as an empty string by convention, so code reading
  // the expression must cope with both.
  void RebuildDisplayList(IDisplay* display, IFeatureClass* featureClass, BSTR expression, double scale);
  void ApplyDefinitionExpression(IDisplay* display, IFeatureClass* featureClass, BSTR expression);
  void DrawIntoGlobe(ITrackCancel* cancel);
  void DrawSelection(IDisplay* display);
  void EnsureFontsForGlobe();
  // Unlike BoundFeatureClass, this is not const and may change the layer while it looks for the
  // class. Both return a smart pointer that can be empty, so test it before use.
  CComPtr<IFeatureClass> RecoverFeatureClass();
  CComPtr<IFeatureClass> BoundFeatureClass() const;

  // Collections.
  HRESULT AddAndConfigure(ICacheRenderer* renderer, LONG index, bool tolerateInsertFailure);
  HRESULT ConfigureRenderer(ICacheRenderer* renderer);
  HRESULT LoadDefaultRenderers();
  void SetDefaultStyle();
  void AttachCurrentStyle(bool clearStyles);
  void CheckFeatureSymbolId(IFeature* feature);
  LONG RendererCount() const;
  // Returns a counted pointer, so the renderer stays alive for the caller even if it leaves the
  // collection in the meantime.
  CComPtr<ICacheRenderer> RendererAt(LONG index) const;

  // Selection, filters and events.
  void BuildSelectionCollection();
  void ApplyFilters(double scale);
  void SubscribeToLayerEvents();
  // There are three connections to end, for selection, feature-class and definition-expression
  // events, each with its own source pointer and cookie.
  void UnsubscribeFromLayerEvents();
  void InvalidateScreen();
  // Removes the first selected entry that is the graphic; false when it was not selected.
  bool RemoveFromSelection(IUnknown* graphic);

  // 3D.
  void Update3DSettings();
  void ClearLayerInGlobe();
  void DiscoverGlobe();
  void DrawOnceForGlobe();
  // Gives the host's globe options the rasterization ratio and applies them.
  static void TuneGlobeOptions();

  // Persistence: the current style chosen by the stored name, and the renderer or style classes of older
  // releases under their present prefix.
  void ChooseStoredCurrentStyle(BSTR storedName, bool hasStoredName);
  // Both arguments come as plain IUnknown, so the interfaces needed from them have to be queried
  // for and may be absent.
  void HandStoredSettingsToBridge(IUnknown* settings, IUnknown* options);

  // Members are destroyed in reverse order of declaration, so this display reference is the last
  // of the fields to be released. Moving a field changes the release order.
  CComPtr<IDisplay> m_ipDisplay;
  CComPtr<IUnknown> m_pRawAggFeatureLayer;
  CComPtr<IFeatureLayer> m_ipAggFeatureLayer;
  CComPtr<IUnknown> m_ipFLSelectionEvents;
  // A cookie is valid solely at the connection point that issued it, so it has to change together
  // with its source pointer. Replacing the source first would leave the old connection impossible
  // to end.
  DWORD m_dwFLSelectionCookie = 0;
  DWORD m_dwObjectClassCookie = 0;
  CComPtr<IUnknown> m_ipObjectClassEvents;
  CComPtr<IUnknown> m_ipDefinitionExpressionEvents;
  DWORD m_dwDefinitionExpressionCookie = 0;
  // The layer owns a reference on the sink, but not the other way round. A sink still connected
  // after the layer has gone would have no live layer to pass events to.
  CComPtr<TacticalGraphicLayerEventSink> m_ipEventSink;
  double m_dTextSize = 0.0;
  VARIANT_BOOL m_bUseAffiliationColor = VARIANT_FALSE;
  CComPtr<IArray> m_ipSelectedGraphics;
  CComPtr<IColor> m_ipSelectionColor;
  // Kept as a fill symbol although the property deals in ISymbol, so the value crosses between two
  // interfaces on the way in and out.
  CComPtr<IFillSymbol> m_ipSelectionSymbol;
  VARIANT_BOOL m_bUseSelectionSymbol = VARIANT_FALSE;
  VARIANT_BOOL m_bSuppressSelection = VARIANT_FALSE;
  VARIANT_BOOL m_bIsSpeedy = VARIANT_FALSE;
  CComPtr<ICallBack> m_ipCallBack;
  double m_dSize = 0.0;
  quolSymbologyStandardEnum m_eSymbologyStandard = quolSymbologyStandard2525B;
  CComPtr<IGeoFeatureLayer> m_ipFeatureLayer;
  CComPtr<IPropertySet> m_ipFieldNameSet;
  CComPtr<IEnvelope> m_ipVisibleExtent;
  VARIANT_BOOL m_bIsLiveUpdateEnabled = VARIANT_FALSE;
  LONG m_lLiveUpdateInterval = 0;
  LONG m_lLastUpdate = 0;
  CComPtr<IDisplayList> m_ipDisplayList;
  CComPtr<IArray> m_ipRenderers;
  VARIANT_BOOL m_bIsLocked = VARIANT_FALSE;
  // Held apart from m_ipRenderers, so it is not counted among the collection's entries or
  // reachable by their index.
  CComPtr<ICacheRenderer> m_ipDefaultRenderer;
  CComPtr<IArray> m_ipGraphicStyles;
  CComPtr<ITacticalGraphicStyle> m_ipGraphicStyle;
  CComPtr<ISet> m_ipScaleFilters;
  VARIANT_BOOL m_bFilterManagerIsEnabled = VARIANT_FALSE;
  CComPtr<IArray> m_ipLayerExtensions;
  CComBSTR m_bstrName;
  VARIANT_BOOL m_bValid = VARIANT_FALSE;
  VARIANT_BOOL m_bIsVisible = VARIANT_TRUE;
  VARIANT_BOOL m_bShowTips = VARIANT_FALSE;
  double m_dMinimumScale = 0.0;
  double m_dMaximumScale = 0.0;
  // Starts at 255 while the property's parameter is called percent, so do not assume that field
  // and property use the same scale.
  SHORT m_iTransparency = 255;
  // The starting sizes are 24 for graphics and 12 for text, a ratio of two to one. They are
  // separate from m_dSize and m_dTextSize, which start at 0.
  double m_dPointSize = 24.0;
  double m_dTextPointSize = 12.0;
  CComBSTR m_sUID;
  quol3DDisplayEnum m_e3DDisplay = quol3DDisplayDrape;
  double m_dDefaultElevation = 5000.0;
  LONG m_lImageSize = 128;
  // The fields say lollipop where the interface says callout: this switch and m_ipLollipopSymbol
  // match EnableCallouts and CalloutLineSymbol.
  VARIANT_BOOL m_bShowLollipops = VARIANT_TRUE;
  VARIANT_BOOL m_bShowModifiers = VARIANT_TRUE;
  CComPtr<ISimpleLineSymbol> m_ipLollipopSymbol;
  bool m_bNeedDraw = false;
  bool m_bSpareTheGlobe = false;
  // Starts raised, so a new layer counts as needing a full refresh before anything has been
  // cached. As a plain bool it is internal state and must not be handed out as a VARIANT_BOOL
  // without conversion.
  bool m_bFullRefreshRequired = true;
  CComPtr<ISpatialReference> m_ipSpatialReference;
};
