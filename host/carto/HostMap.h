// HostMap: the host's map (IHostMap): layers drawn in phases onto a display configured from the map's view,
// a screen of its own that layers invalidate after edits and that redraws when asked, export to the host's
// image formats with world files, and the editing tools (IHostMapEditing) that drive the layers' live
// updates.
#pragma once

#include <vector>

#include "host/carto/CartoClassIds.h"
#include "host/carto/HostMapScene.h"
#include "host/carto/LayerPictures.h"
#include "host/carto/MapInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "platform/gdi/Gdi.h"

namespace hostcarto {

class HostMap : public CComObjectRootEx<CComSingleThreadModel>,
                public CComCoClass<HostMap, &CLSID_HostMap>,
                public IHostMap,
                public IHostMapEditing,
                public HostMapScene,
                public ISupportErrorInfoImpl<&IID_IHostMap, &IID_IHostMapEditing> {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(HostMap)
    COM_INTERFACE_ENTRY(IHostMap)
    COM_INTERFACE_ENTRY(IHostMapEditing)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IScene)
    COM_INTERFACE_ENTRY(IBasicMap)
    COM_INTERFACE_ENTRY(IGlobe)
    COM_INTERFACE_ENTRY(IGlobeScene)
    COM_INTERFACE_ENTRY(IActiveView)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
  END_COM_MAP()
  BEGIN_CONNECTION_POINT_MAP(HostMap)
    CONNECTION_POINT_ENTRY(IID_IActiveViewEvents)
  END_CONNECTION_POINT_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IHostMap
  STDMETHOD(get_LayerCount)(LONG* count) override;
  STDMETHOD(get_Layer)(LONG index, IUnknown** layer) override;
  using HostMapScene::get_Layer;
  STDMETHOD(AddLayer)(IUnknown* layer) override;
  using HostMapScene::AddLayer;
  STDMETHOD(MoveLayer)(IUnknown* layer, LONG toIndex) override;
  STDMETHOD(DeleteLayer)(IUnknown* layer) override;
  using HostMapScene::DeleteLayer;
  STDMETHOD(ClearLayers)() override;
  STDMETHOD(get_Extent)(IEnvelope** extent) override;
  STDMETHOD(put_Extent)(IEnvelope* extent) override;
  STDMETHOD(get_PixelWidth)(LONG* width) override;
  STDMETHOD(get_PixelHeight)(LONG* height) override;
  STDMETHOD(SetPixelSize)(LONG width, LONG height) override;
  STDMETHOD(get_Resolution)(double* dpi) override;
  STDMETHOD(put_Resolution)(double dpi) override;
  STDMETHOD(get_Rotation)(double* degrees) override;
  STDMETHOD(put_Rotation)(double degrees) override;
  STDMETHOD(get_ReferenceScale)(double* scale) override;
  STDMETHOD(put_ReferenceScale)(double scale) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;
  STDMETHOD(get_MapScale)(double* scale) override;
  STDMETHOD(Draw)(IDisplay* display, OLE_HANDLE hDC, ITrackCancel* cancel) override;
  STDMETHOD(get_ScreenDisplay)(IScreenDisplay** display) override;
  STDMETHOD(get_ScreenBitmap)(OLE_HANDLE* bitmap) override;
  STDMETHOD(Refresh)() override;
  STDMETHOD(RedrawIfInvalidated)(VARIANT_BOOL* redrawn) override;
  STDMETHOD(get_ScreenDrawCount)(LONG* count) override;
  STDMETHOD(ExportToFile)(IExport* exporter, BSTR fileName, VARIANT_BOOL worldFile) override;

  // IHostMapEditing
  STDMETHOD(SelectByShape)(IGeometry* shape, vexoSelectionResultEnum method, VARIANT_BOOL justOne) override;
  STDMETHOD(ClearSelection)() override;
  STDMETHOD(CreateFeature)(IFeatureClass* featureClass, IGeometry* shape, IPropertySet* values, LONG* oid) override;
  STDMETHOD(MoveFeature)(IFeatureClass* featureClass, LONG oid, double dx, double dy) override;
  STDMETHOD(ChangeFeature)(IFeatureClass* featureClass, LONG oid, BSTR field, VARIANT value) override;
  STDMETHOD(DeleteFeature)(IFeatureClass* featureClass, LONG oid) override;

 private:
  IHostMap* SceneMap() override { return this; }
  HRESULT DrawView(IDisplay* display, OLE_HANDLE hDC, IEnvelope* extent, LONG width, LONG height) override;
  ISpatialReference* LayersReference() override { return m_layersInView ? m_layersReference : m_reference; }
  // Gives the display's transformation the map's view.
  HRESULT Configure(IDisplay* display);
  void GiveLayersReference(ISpatialReference* reference);
  HRESULT MakeScreen();
  void FreeScreen();
  LONG LayerIndex(IUnknown* layer) const;

  std::vector<CComPtr<IUnknown>> m_layers;
  CComPtr<IEnvelope> m_extent;
  LONG m_width = 256;
  LONG m_height = 256;
  double m_dpi = 96.0;
  double m_rotation = 0.0;
  double m_referenceScale = 0.0;
  CComPtr<ISpatialReference> m_reference;
  // The coordinate system of the view being drawn in one of its own, and whether the layers were left in such
  // a system (they keep it from one view draw to the next and are given the map's again at its own draws).
  CComPtr<ISpatialReference> m_viewReference, m_layersReference;
  bool m_layersInView = false;

  CComPtr<IScreenDisplay> m_screen;
  HDC m_dc = 0;
  HBITMAP m_bitmap = 0;
  HGDIOBJ m_previousBitmap = 0;
  LONG m_screenDraws = 0;
  LONG m_invalidationsSeen = 0;
  // What the layers that tell their drawing state drew, shown again while unchanged.
  LayerPictures m_pictures;
};

}  // namespace hostcarto
