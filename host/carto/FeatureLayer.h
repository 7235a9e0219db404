// FeatureLayer: a map layer over one feature class. It draws through its feature renderer (nothing without
// one), limits its features by a definition expression, keeps a selection set of the class's features, and
// fires the selection and definition-expression events synchronously on its connection points (the
// object-class events come from the class itself).
//
// The layer remembers where its class came from (the workspace factory, the workspace path and the class
// name) and persists that with its own settings, in the byte form (IPersistStream) and as variant items
// (IPersistVariant); loading reopens the class. A class that cannot be reopened leaves the layer invalid but
// keeps the names, so that the layer saves them again unchanged.
#pragma once

#include <string>
#include <vector>

#include "host/carto/CartoClassIds.h"
#include "host/carto/LayerInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ConnectionPoint.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostcarto {

// ILayer::get_Name names the layer, IDataset::get_Name its class. The faces route each to a member of its
// own, so that one definition does not override both.
struct ILayerFace : IGeoFeatureLayer {
  STDMETHOD(get_Name)(BSTR* name) final { return get_LayerName(name); }
  virtual HRESULT get_LayerName(BSTR* name) = 0;
};
struct IDatasetFace : IDataset {
  STDMETHOD(get_Name)(BSTR* name) final { return get_DatasetName(name); }
  virtual HRESULT get_DatasetName(BSTR* name) = 0;
};

class FeatureLayer : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<FeatureLayer, &CLSID_FeatureLayer>,
                     public ILayerFace,
                     public ILayerEffects,
                     public ILayerExtensions,
                     public IFeatureLayerDefinition,
                     public IFeatureLayerSavedKinds,
                     public IFeatureSelection,
                     public IDataLayer2,
                     public IGeoDataset,
                     public IDatasetFace,
                     public IClassID,
                     public IPersistStream,
                     public IPersistVariant,
                     public IGlobeRasterizedLayerSupport,
                     public IConnectionPointContainerImpl<FeatureLayer>,
                     public IConnectionPointImpl<FeatureLayer, &IID_IFeatureLayerSelectionEvents>,
                     public IConnectionPointImpl<FeatureLayer, &IID_IDefinitionExpressionEvents>,
                     public ISupportErrorInfoImpl<&IID_ILayer, &IID_IFeatureLayer, &IID_IFeatureSelection,
                                                  &IID_IDataLayer, &IID_IPersistStream, &IID_IPersistVariant> {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(FeatureLayer)
    COM_INTERFACE_ENTRY2(ILayer, ILayerFace)
    COM_INTERFACE_ENTRY2(IFeatureLayer, ILayerFace)
    COM_INTERFACE_ENTRY2(IGeoFeatureLayer, ILayerFace)
    COM_INTERFACE_ENTRY(ILayerEffects)
    COM_INTERFACE_ENTRY(ILayerExtensions)
    COM_INTERFACE_ENTRY(IFeatureLayerDefinition)
    COM_INTERFACE_ENTRY(IFeatureLayerSavedKinds)
    COM_INTERFACE_ENTRY(IFeatureSelection)
    COM_INTERFACE_ENTRY2(IDataLayer, IDataLayer2)
    COM_INTERFACE_ENTRY(IDataLayer2)
    COM_INTERFACE_ENTRY(IGeoDataset)
    COM_INTERFACE_ENTRY2(IDataset, IDatasetFace)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IGlobeRasterizedLayerSupport)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  BEGIN_CONNECTION_POINT_MAP(FeatureLayer)
    CONNECTION_POINT_ENTRY(IID_IFeatureLayerSelectionEvents)
    CONNECTION_POINT_ENTRY(IID_IDefinitionExpressionEvents)
  END_CONNECTION_POINT_MAP()

  // ILayer
  HRESULT get_LayerName(BSTR* name) override;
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
  // IFeatureLayer
  STDMETHOD(get_FeatureClass)(IFeatureClass** featureClass) override;
  STDMETHOD(putref_FeatureClass)(IFeatureClass* featureClass) override;
  STDMETHOD(get_DisplayField)(BSTR* field) override;
  STDMETHOD(put_DisplayField)(BSTR field) override;
  STDMETHOD(get_Selectable)(VARIANT_BOOL* selectable) override;
  STDMETHOD(put_Selectable)(VARIANT_BOOL selectable) override;
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override;
  // IGeoFeatureLayer
  STDMETHOD(get_Renderer)(IFeatureRenderer** renderer) override;
  STDMETHOD(putref_Renderer)(IFeatureRenderer* renderer) override;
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
  // IFeatureLayerDefinition
  STDMETHOD(get_DefinitionExpression)(BSTR* expression) override;
  STDMETHOD(put_DefinitionExpression)(BSTR expression) override;
  // IFeatureLayerSavedKinds
  STDMETHOD(get_SavedTableKinds)(LONG* kinds) override;
  // IFeatureSelection
  STDMETHOD(SelectFeatures)(IQueryFilter* filter, vexoSelectionResultEnum method, VARIANT_BOOL justOne) override;
  STDMETHOD(Add)(IFeature* feature) override;
  STDMETHOD(get_SelectionSet)(ISelectionSet** selection) override;
  STDMETHOD(putref_SelectionSet)(ISelectionSet* selection) override;
  STDMETHOD(SelectionChanged)() override;
  STDMETHOD(Clear)() override;
  // IDataLayer, IDataLayer2
  STDMETHOD(get_DataSourceName)(IName** name) override;
  STDMETHOD(putref_DataSourceName)(IName* name) override;
  STDMETHOD(Connect)(IName* repairName, VARIANT_BOOL* valid) override;
  STDMETHOD(Disconnect)() override;
  STDMETHOD(InWorkspace)(IWorkspace* workspace, VARIANT_BOOL* inWorkspace) override;
  // IGeoDataset
  STDMETHOD(get_Extent)(IEnvelope** extent) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  // IDataset
  HRESULT get_DatasetName(BSTR* name) override;
  STDMETHOD(get_Type)(vexoDatasetType* type) override;
  STDMETHOD(get_FullName)(IName** fullName) override;
  STDMETHOD(get_Workspace)(IWorkspace** workspace) override;
  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;
  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;
  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // What the layer persists; both forms read into one of these before anything of the layer changes.
  struct Settings {
    std::wstring name;
    VARIANT_BOOL visible = VARIANT_TRUE;
    double minimumScale = 0.0;
    double maximumScale = 0.0;
    VARIANT_BOOL showTips = VARIANT_FALSE;
    SHORT transparency = 0;
    VARIANT_BOOL selectable = VARIANT_TRUE;
    CLSID factory = GUID_NULL;
    std::wstring workspacePath;
    std::wstring className;
    // The kind of shapes of the class (vexoGeometryPoint, Polyline, Polygon; 0 when not known): a class that
    // the name no longer finds, or finds of another kind, is the class of that kind of the name's table.
    LONG shapeKind = 0;
    // The kinds of shapes the class's table held when the layer was saved (see IFeatureLayerSavedKinds).
    LONG tableKinds = 0;
    std::wstring definition;
    std::wstring displayField;
    CComPtr<IFeatureRenderer> renderer;
    bool readOnly = false;  // the workspace opened read-only (a layer read by a read-only document)
  };

 private:
  Settings Current() const;
  void Apply(Settings&& settings);
  HRESULT Bind(IFeatureClass* featureClass, bool keepSource);
  // Opens the class the remembered factory, path and name give.
  HRESULT Reopen();
  // Takes loaded settings and reopens the class.
  HRESULT Loaded(Settings&& settings);
  // The kinds of shapes to save as those of the class's table: those it holds now, else those loaded.
  LONG SavedTableKinds() const;
  HRESULT DrawFeatures(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel);
  HRESULT EmptySelection(ISelectionSet** selection);
  void FireSelectionChanged();
  void FireDefinitionChanged();

  Settings m_settings;
  VARIANT_BOOL m_cached = VARIANT_FALSE;
  VARIANT_BOOL m_interactive = VARIANT_FALSE;
  SHORT m_contrast = 0;
  SHORT m_brightness = 0;
  bool m_dirty = false;
  CComPtr<IFeatureClass> m_class;
  CComPtr<ISelectionSet> m_selection;
  CComPtr<ISpatialReference> m_mapReference;
  std::vector<CComPtr<IUnknown>> m_extensions;
};

// The kinds of shapes the table of the class holds, as IFeatureLayerSavedKinds gives them; 0 when they cannot
// be read.
LONG TableKindsOf(IFeatureClass* featureClass);

}  // namespace hostcarto
