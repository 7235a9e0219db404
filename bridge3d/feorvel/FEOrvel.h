// FEOrvel: the force-element bridge. It puts every force-element layer that the core hands it on the host's
// globe as one GroupGraphic3D of the 3D scene (UID the layer's UID) holding a LabeledBillboard3D per force
// element: the element's symbol drawn into a bitmap as texture, its text modifiers as labels, a sensor
// ellipsoid where the feature gives a radius. Every frame (BeforeDraw) it brings the groups' transparency,
// ratio-based size and echelon-filter visibility up to date; it follows the globe scene's table of contents
// for visibility and removal of layers.
//
// The scene holds the groups; the bridge finds them by UID. A symbol's picture is drawn once per image key and
// kept by the texture of its material alone (HalvoManager's cache of materials by key). The bridge owns its
// per-layer settings table, its layer list and its feature table. Its lock m_Critical is re-entrant and taken
// before the settings table's and the scene manager's locks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge3d/com/BridgeSupport.h"
#include "bridge3d/helpers/SettingsTable.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/SceneInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComModule.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeDispatch.h"
#include "typelib/HalvoSceneInterfaces.h"

namespace quolddd {

// The 3D opacity (0 to 255) of a layer's transparency percentage, truncated toward zero.
inline LONG OpacityOf(double transpercent) { return static_cast<LONG>((100.0 - transpercent) / 100.0 * 255.0); }

class FEOrvel : public CComObjectRootEx<CComSingleThreadModel>,
                public CComCoClass<FEOrvel, &CLSID_FEOrvel>,
                public IDispatchImpl<IFEOrvel>,
                public IGlobeSink,
                public IOrvelGL,
                public IGlobeDisplayEvents,
                public IActiveViewEvents {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(FEOrvel)
    COM_INTERFACE_ENTRY(IFEOrvel)
    COM_INTERFACE_ENTRY2(IDispatch, IFEOrvel)
    COM_INTERFACE_ENTRY(IGlobeSink)
    COM_INTERFACE_ENTRY(IOrvelGL)
    COM_INTERFACE_ENTRY(IActiveViewEvents)
    COM_INTERFACE_ENTRY(IGlobeDisplayEvents)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IFEOrvel
  STDMETHOD(AddForceElementLayer)(IUnknown* pLayer) override;
  STDMETHOD(ToggleLayerVisibility)(BSTR LayerUID, VARIANT_BOOL Visible) override;
  STDMETHOD(ClearAllLayers)() override;
  STDMETHOD(get_Settings)(IOrvelSettings** ppSettings) override;
  STDMETHOD(put_Settings)(IOrvelSettings* pSettings) override;
  STDMETHOD(ClearLayer)(BSTR LayerUID) override;
  STDMETHOD(ToggleLayerVisibilityByLayer)(ILayer* pLayer, VARIANT_BOOL Visible) override;
  STDMETHOD(UpdateLayerSettings)(IUnknown* pSettings) override;
  STDMETHOD(LookupLayerSettings)(BSTR LayerUID, IUnknown** ppSettings) override;
  STDMETHOD(GetLayerPresent)(BSTR LayerUID, VARIANT_BOOL* IsPresent) override;
  STDMETHOD(GetGlobeScaleRatio)(double* ScaleRatio) override;

  // IGlobeSink
  STDMETHOD(SinkGlobeEvents)(IGlobeDisplay* pGlobeDisplay) override;
  STDMETHOD(UnSinkGlobeEvents)() override;

  // IOrvelGL
  STDMETHOD(StartOrthographicTrackRectangle)(LONG x, LONG y) override;
  STDMETHOD(UpdateOrthographicTrackRectangle)(LONG x, LONG y) override;
  STDMETHOD(FinishOrthographicTrackRectangle)(LONG x, LONG y, double* GLx, double* GLy) override;
  STDMETHOD(StartTrackCircle)(LONG, LONG) override { return E_NOTIMPL; }
  STDMETHOD(UpdateTrackCircle)(LONG, LONG) override { return E_NOTIMPL; }
  STDMETHOD(FinishTrackCircle)(LONG, LONG, double*) override { return E_NOTIMPL; }

  // IGlobeDisplayEvents
  STDMETHOD(ActiveViewerChanged)(ISceneViewer* pViewer) override;
  STDMETHOD(ViewerAdded)(ISceneViewer* pViewer) override;
  STDMETHOD(ViewerRemoved)(ISceneViewer* pViewer) override;
  STDMETHOD(InteractionStopped)() override;
  STDMETHOD(BatchTileGenerationStarted)(BSTR Name) override;
  STDMETHOD(BatchTileGenerationStopped)() override;
  STDMETHOD(BeforeDraw)(ISceneViewer* pViewer, VARIANT_BOOL* pbHandled) override;
  STDMETHOD(AfterDraw)(ISceneViewer* pViewer) override;
  STDMETHOD(VectorOverflow)(ILayer* pLayer) override;
  STDMETHOD(TileOverflow)(ILayer* pLayer) override;

  // IActiveViewEvents
  STDMETHOD(ContentsChanged)() override;
  STDMETHOD(ContentsCleared)() override;
  STDMETHOD(ItemAdded)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(ItemDeleted)(VARIANT Item) override;
  STDMETHOD(ItemReordered)(VARIANT, LONG) override { return E_NOTIMPL; }
  STDMETHOD(SelectionChanged)() override { return E_NOTIMPL; }
  STDMETHOD(ViewRefreshed)(IActiveView*, vexoViewDrawPhase, VARIANT, IEnvelope*) override { return E_NOTIMPL; }
  STDMETHOD(AfterDraw)(IDisplay*, vexoViewDrawPhase) override { return E_NOTIMPL; }
  STDMETHOD(AfterItemDraw)(SHORT, IDisplay*, vexoDrawPhase) override { return E_NOTIMPL; }
  STDMETHOD(FocusMapChanged)() override { return E_NOTIMPL; }
  STDMETHOD(SpatialReferenceChanged)() override { return E_NOTIMPL; }

  // What tests and the frame benchmark look at.
  SettingsTable& LayerSettings() { return m_LayerSettings; }
  size_t LayerCount() const { return m_LayerUIDs.size(); }
  CComPtr<IFeature> LookupFeature(const std::wstring& uid);

 private:
  void Refresh3D();

  // Layer intake.
  void AddForceElementDisplayList(const std::wstring& layerName, IForceElementDisplayList* displayList);
  void AddLayerToList(const std::wstring& layerName);
  std::wstring GetLayerName(ILayer* layer);

  // Billboards.
  void AddHalvoBillboard(const std::wstring& layerName, IFEGraphic* graphic, IGroupGraphic3D* group);
  double LookupQUOLLayerSize(const std::wstring& layerName);
  void GetQUOLLatLonAltM(IFEGraphic* graphic, double* lat, double* lon, double* altM);
  bool GetQUOLLayerVisibility(const std::wstring& layerName, IFEGraphic* graphic);
  double GetForceElementDirection(IFEGraphic* graphic);

  // Symbol pictures, drawn anew each call and owned by the caller (0 when none can be drawn).
  // `key`, when given, is the graphic's image key (SICHelfen::HashSIC), made once by the caller.
  OLE_HANDLE GetQUOLBitmap(I3DSettings* settings, IFEGraphic* graphic, const std::wstring* key = nullptr);
  // The picture at the side `size` asks, or, shown `shownPixels` high (0: unknown), at the whole pixels that
  // hold that when it is smaller.
  OLE_HANDLE GetQUOLImage(IFEGraphic* graphic, LONG size, double shownPixels = 0, double expand = 1,
                          const std::wstring* key = nullptr);
  // How high the layer's billboards stand on the screen when their size follows the view's; 0 otherwise.
  double ShownBillboardPixels(I3DSettings* settings);
  // How many times the layer's billboard size the graphic's picture is across, so that its frame shows as large
  // as the map draws it: a friendly frame's picture is the layer's size (1), a hostile diamond's is larger. The
  // picture is its frame with room of half a size above and below, made square; `expand` gives the ratio of
  // that to the box the graphic draws its picture in.
  double PictureShare(IFEGraphic* graphic, double* expand = nullptr, const std::wstring* key = nullptr);
  // A headquarters stands on the foot of its staff: the square about its place, in the map's units, that holds
  // its frame with room of half the frame's height above and below, and where the frame's centre stands from
  // the place (when asked), in sides of a friendly unit's billboard; false for any other graphic.
  bool SquareAboutStaffFoot(IFEGraphic* graphic, IEnvelope** square, double* frameX = nullptr,
                            double* frameY = nullptr);
  // The layer's billboard size times the share of the billboard of the UID (1 for none recorded).
  double BillboardSize(const std::wstring& uid, double layerSize) const;
  // The size a billboard of the UID shows at in a layer of the size: the layer's for one of labels alone (in
  // the material `labelsAlone`).
  double ShownSize(IGraphic3D* billboard, const std::wstring& uid, double layerSize, IMaterial3D* labelsAlone) const;
  // The picture of a billboard that shows a unit's labels alone, beside a billboard of another size than the
  // layer's.
  static CComPtr<IMaterial3D> LabelsAloneMaterial();

  // Labels and sensors.
  // The graphic's labels about its frame, whose centre stands `frameX`, `frameY` (globe units) from the
  // billboard's.
  void AddLabelsToHalvoBillboard(ILabeledBillboard3D* billboard, IFEGraphic* graphic, double FESize,
                                 double frameX = 0, double frameY = 0);
  void AddLabelToHalvoBillboard(ILabeledBillboard3D* billboard, BSTR Text, double Angle, vexoGLHAlignOption HOption,
                                bool Auto, double Radius);
  void GetQUOLTextRGB(IFEGraphic* graphic, LONG* R, LONG* G, LONG* B);
  void AddSensorToHalvoBillboard(ILabeledBillboard3D* billboard, IFEGraphic* graphic);

  // Table of contents.
  bool FindLayerInTOC(const std::wstring& Luid);
  bool FindLayerInCompositeLayer(ICompositeLayer* ipCL, const std::wstring& Luid);
  // Whether one of the count layers (at any depth) has the UID; raises as the layers' calls do.
  bool FindLayerIn(LONG count, const std::function<ILayerPtr(LONG)>& layerAt, const std::wstring& Luid);
  HRESULT ToggleCompositeLayerVisibility(ICompositeLayer* ipCLP, bool ParentViz);
  // The deleted item's force-element layers: the item itself, or those inside it at any depth.
  void NoteDeletedLayers(IUnknown* item);

  // Feature table.
  void AddFeature(const std::wstring& uid, IFeature* feature);
  CComPtr<IFeature> LookupAddFeatureFromGraphic(IFEGraphic* graphic);

  // Frame update steps.
  void UpdateTransparencies(ISceneManager3D* scene);
  void UpdateScaleSizes(ISceneManager3D* scene, IGlobeCamera* camera);
  void UpdateEchelonVisibility(ISceneManager3D* scene);

  // The layers the host reported deleted, until their removal from the table of contents is confirmed.
  std::vector<std::wstring> m_DeletedLayerUIDs;
  CComCriticalSection m_Critical;
  bool m_EnableScaleSizing = false;
  LONG m_SinceLastScaleFrameCount = 10;
  LONG m_SinceLastEchelonScaleFrameCount = 7;
  IGlobeDisplayPtr m_GlobeDisplay;
  ISceneViewerPtr m_Viewer;
  IGlobeStatInfoPtr m_GlobeStat;
  IScenePtr m_Scene;
  DWORD m_GlobeCookie = 0;
  DWORD m_ActiveViewCookie = 0;
  bool m_Sinking = false;
  // PictureShare of each picture key, and of each billboard (by UID) whose share is not 1.
  std::map<std::wstring, std::pair<double, double>> m_PictureShares;  // share and expand
  std::map<std::wstring, double> m_BillboardShares;
  CComPtr<IOrvelSettings> m_Settings;
  SettingsTable m_LayerSettings;
  CComPtr<IDisplay> m_SimpleDisplay;
  bool m_TimingOn = false;
  LONG m_CurrentAddIndex = 0;
  UidMap<std::wstring> m_LayerUIDs;
  UidMap<CComPtr<IFeature>> m_FeatureMap;
};

}  // namespace quolddd
