// The host's map layers: what every layer of a map answers (ILayer and its effects and extensions), the
// feature layer over a feature class with its renderer, definition expression and selection, the renderer
// contract a feature layer draws through, and the events a feature layer fires.
//
// A map draws each visible layer once per draw phase, bottom layer first. Scales are map scale
// denominators; 0 means no limit. Transparency crosses ILayerEffects as a percentage (0 opaque, 100 clear).
#pragma once

#include "host/base/HostBase.h"
#include "host/geodatabase/GeodatabaseEnums.h"

struct IDisplay;
struct IEnvelope;
struct IFeature;
struct IFeatureClass;
struct IFeatureCursor;
struct IName;
struct IQueryFilter;
struct ISelectionSet;
struct ISpatialReference;
struct ISymbol;
struct ITrackCancel;
struct IWorkspace;

// The phases of a map draw, also combined as bit flags (ILayer::get_SupportedDrawPhases).
enum vexoDrawPhase : LONG {
  vexoDPGeography = 1,
  vexoDPAnnotation = 2,
  vexoDPSelection = 4,
};

// A layer of a map.
QUOL_INTERFACE(ILayer, "1155686E-96EA-4DC3-BF2E-90E3C7116B9F");
struct ILayer : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  // Whether the layer's data is at hand.
  STDMETHOD(get_Valid)(VARIANT_BOOL* valid) PURE;
  // The extent worth showing (a new envelope; null when the layer has no data).
  STDMETHOD(get_AreaOfInterest)(IEnvelope** area) PURE;
  // The layer is drawn only at scales up to the minimum scale and down to the maximum scale.
  STDMETHOD(get_MinimumScale)(double* scale) PURE;
  STDMETHOD(put_MinimumScale)(double scale) PURE;
  STDMETHOD(get_MaximumScale)(double* scale) PURE;
  STDMETHOD(put_MaximumScale)(double scale) PURE;
  STDMETHOD(get_Visible)(VARIANT_BOOL* visible) PURE;
  STDMETHOD(put_Visible)(VARIANT_BOOL visible) PURE;
  STDMETHOD(get_ShowTips)(VARIANT_BOOL* show) PURE;
  STDMETHOD(put_ShowTips)(VARIANT_BOOL show) PURE;
  // The tip at a map position within a tolerance in map units (null when there is none).
  STDMETHOD(get_TipText)(double x, double y, double tolerance, BSTR* text) PURE;
  // Whether the layer wants a display cache of its own.
  STDMETHOD(get_Cached)(VARIANT_BOOL* cached) PURE;
  STDMETHOD(put_Cached)(VARIANT_BOOL cached) PURE;
  // The vexoDrawPhase flags in which the layer draws.
  STDMETHOD(get_SupportedDrawPhases)(LONG* phases) PURE;
  // The spatial reference of the map the layer is in.
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) PURE;
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) PURE;
};
QUOL_SMARTPTR(ILayer);

// A layer that tells whether what it draws may have changed: its drawing state differs whenever its
// settings, its features or anything it draws with may have changed since. A map keeps what such a layer
// drew and shows it again, without drawing the layer, while the state, the view and the pixels under the
// layer are as they were.
QUOL_INTERFACE(ILayerDrawingState, "717F1633-3C91-4BAF-9F0E-56859E48DF3B");
struct ILayerDrawingState : IUnknown {
  // S_OK with the state; S_FALSE when the layer is to be drawn anew each time.
  STDMETHOD(get_DrawingState)(ULONGLONG* state) PURE;
};
QUOL_SMARTPTR(ILayerDrawingState);

// A layer that tells its drawing state may also tell the draw phases whose draw leaves its state and every
// other layer's as they were (S_OK with VARIANT_TRUE): a map that asked the state before such a draw need
// not ask it again after. VARIANT_FALSE, or a layer without this, is asked after each draw.
QUOL_INTERFACE(ILayerDrawingPhases, "0FA688E4-BE7C-41D7-98EE-D21041C8B685");
struct ILayerDrawingPhases : IUnknown {
  STDMETHOD(get_PhaseKeepsState)(vexoDrawPhase phase, VARIANT_BOOL* keeps) PURE;
};
QUOL_SMARTPTR(ILayerDrawingPhases);

// Effects a layer may draw with. Contrast and brightness are kept for layers that support them.
QUOL_INTERFACE(ILayerEffects, "641B74B9-0244-44EE-81FD-89AD1BF169B4");
struct ILayerEffects : IUnknown {
  STDMETHOD(get_SupportsTransparency)(VARIANT_BOOL* supported) PURE;
  STDMETHOD(get_SupportsContrastChange)(VARIANT_BOOL* supported) PURE;
  STDMETHOD(get_SupportsBrightnessChange)(VARIANT_BOOL* supported) PURE;
  STDMETHOD(put_SupportsInteractive)(VARIANT_BOOL supported) PURE;
  STDMETHOD(get_SupportsInteractive)(VARIANT_BOOL* supported) PURE;
  // Percent: 0 opaque, 100 invisible.
  STDMETHOD(get_Transparency)(SHORT* percent) PURE;
  STDMETHOD(put_Transparency)(SHORT percent) PURE;
  STDMETHOD(get_Contrast)(SHORT* contrast) PURE;
  STDMETHOD(put_Contrast)(SHORT contrast) PURE;
  STDMETHOD(get_Brightness)(SHORT* brightness) PURE;
  STDMETHOD(put_Brightness)(SHORT brightness) PURE;
};
QUOL_SMARTPTR(ILayerEffects);

// Objects that others attach to a layer (the globe attaches its layer properties).
QUOL_INTERFACE(ILayerExtensions, "5CFD2B17-DE52-405A-B325-2C85FC398602");
struct ILayerExtensions : IUnknown {
  STDMETHOD(get_ExtensionCount)(LONG* count) PURE;
  // Null for an index outside the list.
  STDMETHOD(get_Extension)(LONG index, IUnknown** extension) PURE;
  STDMETHOD(AddExtension)(IUnknown* extension) PURE;
  // E_INVALIDARG for an index outside the list.
  STDMETHOD(RemoveExtension)(LONG index) PURE;
};
QUOL_SMARTPTR(ILayerExtensions);

// Object identifiers of features, each held once.
QUOL_INTERFACE(IFeatureIDSet, "7E920EC5-5812-418C-AD2E-3587C3F745D0");
struct IFeatureIDSet : IUnknown {
  STDMETHOD(Add)(LONG oid) PURE;
  STDMETHOD(Remove)(LONG oid) PURE;
  STDMETHOD(RemoveAll)() PURE;
  STDMETHOD(Exists)(LONG oid, VARIANT_BOOL* exists) PURE;
  STDMETHOD(get_Count)(LONG* count) PURE;
};
QUOL_SMARTPTR(IFeatureIDSet);

// Draws the features of a feature layer. The layer asks CanRender once per draw, lets the renderer add the
// fields it needs to the layer's filter, and hands it a cursor of the features to draw in each phase whose
// get_RenderPhase is true.
QUOL_INTERFACE(IFeatureRenderer, "2A27BC4A-97E1-4890-9817-23CDB1566A46");
struct IFeatureRenderer : IUnknown {
  STDMETHOD(CanRender)(IFeatureClass* featureClass, IDisplay* display, VARIANT_BOOL* canRender) PURE;
  STDMETHOD(PrepareFilter)(IFeatureClass* featureClass, IQueryFilter* filter) PURE;
  STDMETHOD(Draw)(IFeatureCursor* cursor, vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) PURE;
  STDMETHOD(get_SymbolByFeature)(IFeature* feature, ISymbol** symbol) PURE;
  STDMETHOD(get_RenderPhase)(vexoDrawPhase phase, VARIANT_BOOL* renders) PURE;
  // Features the renderer leaves out.
  STDMETHOD(putref_ExclusionSet)(IFeatureIDSet* excluded) PURE;
};
QUOL_SMARTPTR(IFeatureRenderer);

// A layer that shows the features of one feature class.
QUOL_INTERFACE(IFeatureLayer, "0046DE72-0FC7-44E2-9DFA-463BA9C71D54");
struct IFeatureLayer : ILayer {
  // A new reference; null when the layer has no class.
  STDMETHOD(get_FeatureClass)(IFeatureClass** featureClass) PURE;
  // Binds the class (null unbinds) and forgets the selection.
  STDMETHOD(putref_FeatureClass)(IFeatureClass* featureClass) PURE;
  // The field whose value is the layer's tip text (the first text field until set).
  STDMETHOD(get_DisplayField)(BSTR* field) PURE;
  STDMETHOD(put_DisplayField)(BSTR field) PURE;
  STDMETHOD(get_Selectable)(VARIANT_BOOL* selectable) PURE;
  STDMETHOD(put_Selectable)(VARIANT_BOOL selectable) PURE;
  // The class's features that the filter and the definition expression both select.
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) PURE;
};
QUOL_SMARTPTR(IFeatureLayer);

// A feature layer drawn through a feature renderer (none: the layer draws nothing).
QUOL_INTERFACE(IGeoFeatureLayer, "5D831325-0A15-4162-8DD0-C0B9F1B0DF4D");
struct IGeoFeatureLayer : IFeatureLayer {
  STDMETHOD(get_Renderer)(IFeatureRenderer** renderer) PURE;
  STDMETHOD(putref_Renderer)(IFeatureRenderer* renderer) PURE;
};
QUOL_SMARTPTR(IGeoFeatureLayer);

// The kinds of shapes the table of a feature layer's class held when the layer was saved: bits 1 << the host
// geometry type of points (vexoGeometryPoint), lines and areas; 0 when not known (a layer never saved, or saved
// before the kinds were kept). A layer saved again keeps those its class's table holds then.
QUOL_INTERFACE(IFeatureLayerSavedKinds, "6F3B2D47-8C1E-4A95-B0D3-29E7A54C81F6");
struct IFeatureLayerSavedKinds : IUnknown {
  STDMETHOD(get_SavedTableKinds)(LONG* kinds) PURE;
};
QUOL_SMARTPTR(IFeatureLayerSavedKinds);

// The where clause that limits the features of a feature layer. An empty expression counts as none.
QUOL_INTERFACE(IFeatureLayerDefinition, "126D17A4-A6D2-4348-A088-C6AEE00C11CC");
struct IFeatureLayerDefinition : IUnknown {
  STDMETHOD(get_DefinitionExpression)(BSTR* expression) PURE;
  // Fires IDefinitionExpressionEvents::DefinitionExpressionChanged before it returns.
  STDMETHOD(put_DefinitionExpression)(BSTR expression) PURE;
};
QUOL_SMARTPTR(IFeatureLayerDefinition);

// The selected features of a feature layer. The selection set is the master copy; changing it fires nothing
// until SelectionChanged, which fires IFeatureLayerSelectionEvents::FeatureLayerSelectionChanged.
QUOL_INTERFACE(IFeatureSelection, "D52957E9-86E8-4DC4-849B-97818ABB4B70");
struct IFeatureSelection : IUnknown {
  // Selects the features the filter (null: all) and the definition expression select and combines them with
  // the selection by the method; with justOne only the first of them.
  STDMETHOD(SelectFeatures)(IQueryFilter* filter, vexoSelectionResultEnum method, VARIANT_BOOL justOne) PURE;
  // Adds one feature of the layer's class.
  STDMETHOD(Add)(IFeature* feature) PURE;
  // The live selection set (a new reference).
  STDMETHOD(get_SelectionSet)(ISelectionSet** selection) PURE;
  // Makes the set the selection (null: an empty one).
  STDMETHOD(putref_SelectionSet)(ISelectionSet* selection) PURE;
  STDMETHOD(SelectionChanged)() PURE;
  STDMETHOD(Clear)() PURE;
};
QUOL_SMARTPTR(IFeatureSelection);

// The data source of a layer by name, opened when the layer connects.
QUOL_INTERFACE(IDataLayer, "64A2CA01-A8F8-4440-93A8-38020446A0DF");
struct IDataLayer : IUnknown {
  STDMETHOD(get_DataSourceName)(IName** name) PURE;
  STDMETHOD(putref_DataSourceName)(IName* name) PURE;
  // Opens the data source (the name given, else the layer's own); valid tells whether it opened.
  STDMETHOD(Connect)(IName* repairName, VARIANT_BOOL* valid) PURE;
};
QUOL_SMARTPTR(IDataLayer);

QUOL_INTERFACE(IDataLayer2, "4EADFBE0-470E-49F5-B2A4-C9766B8A9138");
struct IDataLayer2 : IDataLayer {
  // Lets the data source go; the layer keeps its name and becomes invalid.
  STDMETHOD(Disconnect)() PURE;
  STDMETHOD(InWorkspace)(IWorkspace* workspace, VARIANT_BOOL* inWorkspace) PURE;
};
QUOL_SMARTPTR(IDataLayer2);

// Marks a layer that the globe draws by rasterizing its 2D drawing.
QUOL_INTERFACE(IGlobeRasterizedLayerSupport, "69E0E74B-32E6-4FF3-9059-D0121B405FED");
struct IGlobeRasterizedLayerSupport : IUnknown {};
QUOL_SMARTPTR(IGlobeRasterizedLayerSupport);

// Fired by a feature layer's SelectionChanged, synchronously.
QUOL_INTERFACE(IFeatureLayerSelectionEvents, "98B4F8F6-CFEF-4CFF-8532-C2C96A9DDABE");
struct IFeatureLayerSelectionEvents : IUnknown {
  STDMETHOD(FeatureLayerSelectionChanged)() PURE;
};
QUOL_SMARTPTR(IFeatureLayerSelectionEvents);

// Fired by a feature layer whose definition expression was set; the source is the layer.
QUOL_INTERFACE(IDefinitionExpressionEvents, "31F499CA-31B2-494D-B965-08C30661EEA8");
struct IDefinitionExpressionEvents : IUnknown {
  STDMETHOD(DefinitionExpressionChanged)(IUnknown* source) PURE;
};
QUOL_SMARTPTR(IDefinitionExpressionEvents);
