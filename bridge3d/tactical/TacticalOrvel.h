// TacticalOrvel: shows the core library's tactical-graphic layers on the host globe. A layer draws its display
// list into the bridge as into a map display; the bridge forwards every symbol and geometry to the 3D scene
// library's GL display, one 3D group per layer (named by the layer's UID), while point graphics become
// labelled billboards of their 2D picture. Before each globe frame it applies the layers' transparency and
// echelon scale filters to the groups, and it follows the globe scene's table of contents.
//
// One re-entrant lock, m_Critical, guards the layer groups, the feature map and the drawing state; the
// settings table and the picture cache have locks of their own, always taken after it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bridge3d/feorvel/FEImageTable.h"
#include "bridge3d/helpers/SettingsTable.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/SceneInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/CriticalSection.h"
#include "platform/gdi/Gdi.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeDispatch.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/HalvoSceneInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/RendererInterfaces.h"

namespace quolddd {

class TacticalOrvel : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<TacticalOrvel, &CLSID_TacticalOrvel>,
                      public IDispatchImpl<ITacticalOrvel>,
                      public IDisplay,
                      public IGlobeSink,
                      public IOrvelGL,
                      public IActiveViewEvents,
                      public IGlobeDisplayEvents {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(TacticalOrvel)
    COM_INTERFACE_ENTRY(ITacticalOrvel)
    COM_INTERFACE_ENTRY2(IDispatch, ITacticalOrvel)
    COM_INTERFACE_ENTRY(IDisplay)
    COM_INTERFACE_ENTRY(IGlobeSink)
    COM_INTERFACE_ENTRY(IOrvelGL)
    COM_INTERFACE_ENTRY(IActiveViewEvents)
    COM_INTERFACE_ENTRY(IGlobeDisplayEvents)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // ITacticalOrvel
  STDMETHOD(get_Settings)(IOrvelSettings** pVal) override;
  STDMETHOD(put_Settings)(IOrvelSettings* newVal) override;
  STDMETHOD(NewGraphic)(IUnknown* pTacticalGraphic) override;
  STDMETHOD(NewLayer)(IUnknown* pLayer) override;
  STDMETHOD(ToggleLayerVisibility)(BSTR LayerUID, VARIANT_BOOL Visible) override;
  STDMETHOD(get_StatefulRenderOptions)(IStatefulRenderOptions** pVal) override;
  STDMETHOD(put_StatefulRenderOptions)(IStatefulRenderOptions* newVal) override;
  STDMETHOD(ClearAllLayers)() override;
  STDMETHOD(ClearLayer)(BSTR LayerUID) override;
  STDMETHOD(GetLayerPresent)(BSTR LayerUID, VARIANT_BOOL* IsPresent) override;
  STDMETHOD(ToggleRendering)(VARIANT_BOOL OnOff) override;
  STDMETHOD(RenderBillboardGraphic)(IUnknown* pTacticalGraphic) override;
  STDMETHOD(UpdateLayerSettings)(IUnknown* pSettings) override;
  STDMETHOD(LookupLayerSettings)(BSTR LayerUID, IUnknown** ppSettings) override;
  STDMETHOD(GetGlobeScaleRatio)(double* ScaleRatio) override;

  // IDisplay
  STDMETHOD(get_DisplayTransformation)(IDisplayTransformation** DisplayTransformation) override;
  STDMETHOD(put_DisplayTransformation)(IDisplayTransformation* DisplayTransformation) override;
  STDMETHOD(get_ClipEnvelope)(IEnvelope** clip) override;
  STDMETHOD(get_ClipEnvelopes)(ISet** clips) override;
  STDMETHOD(get_ClipGeometry)(IGeometry** clip) override;
  STDMETHOD(put_ClipGeometry)(IGeometry* clip) override;
  STDMETHOD(get_SuppressEvents)(VARIANT_BOOL* suppress) override;
  STDMETHOD(put_SuppressEvents)(VARIANT_BOOL suppress) override;
  STDMETHOD(get_Filter)(IDisplayFilter** Filter) override;
  STDMETHOD(putref_Filter)(IDisplayFilter* Filter) override;
  STDMETHOD(get_hPalette)(OLE_HANDLE* palette) override;
  STDMETHOD(put_hPalette)(OLE_HANDLE palette) override;
  STDMETHOD(StartDrawing)(OLE_HANDLE hDC, SHORT cacheID) override;
  STDMETHOD(get_hDC)(OLE_HANDLE* hDC) override;
  STDMETHOD(FinishDrawing)() override;
  STDMETHOD(Progress)(LONG vertexCount) override;
  STDMETHOD(DrawPoint)(IGeometry* Point) override;
  STDMETHOD(DrawMultipoint)(IGeometry* multipoint) override;
  STDMETHOD(DrawRectangle)(IEnvelope* rectangle) override;
  STDMETHOD(DrawPolyline)(IGeometry* polyline) override;
  STDMETHOD(DrawPolygon)(IGeometry* polygon) override;
  STDMETHOD(DrawText)(IGeometry* shape, BSTR Text) override;
  STDMETHOD(SetSymbol)(ISymbol* sym) override;
  STDMETHOD(get_IlluminationProps)(IUnknown** properties) override;
  STDMETHOD(put_IlluminationProps)(IUnknown* properties) override;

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
  STDMETHOD(BatchTileGenerationStarted)(BSTR name) override;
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

  // Asks the globe's viewer to redraw.
  void Refresh3D();
  CComPtr<IFeature> LookupAddFeatureFromGraphic(ITacticalGraphic2* ipTG2);
  CComPtr<IFeature> LookupFeature(const std::wstring& UID);
  // The shared scene manager only while the 3D library's objects exist: removing groups and unbinding never
  // makes them (after the library's detach, at the process's exit, they can no longer be made).
  static CComPtr<ISceneManager3D> SceneIfMade();

  void AddLayerToList(std::wstring UID);
  bool FindLayerInTOC(std::wstring Luid);
  bool FindLayerInCompositeLayer(ICompositeLayer* ipCL, const std::wstring& Luid);
  HRESULT ToggleCompositeLayerVisibility(ICompositeLayer* ipCLP, bool ParentViz);

  // Point graphics as billboards.
  CComPtr<ITacticalElement> MakeTacticalElement(const std::wstring& symbolId);
  CComPtr<ITacticalGraphicRenderer> GetTGRenderer(ITacticalElement* element);
  // The picture of the key, drawn once: the renderer's graphic at the renderer's size and the text size, in
  // the square about its drawing that its billboard shows (PictureSide), large enough for labels of the label
  // size (map units) to read at that size.
  OLE_HANDLE GetQUOLImage(ITacticalElement* element, VARIANT_BOOL usesAffiliationColor, double TextSize,
                       LONG QuolImageSize, const std::wstring& key, ITacticalGraphicRenderer* renderer,
                       double LabelSize = 0.0);
  // How far the middle of the graphic's drawing lies east and north of its place, in the map's units; false
  // for a graphic without a place or drawing.
  bool MiddleOfDrawing(ITacticalGraphic* graphic, double* east, double* north);
  // The side of the key's picture in the map's units (degrees), 0 for one not drawn or drawn without a size.
  double PictureSide(const std::wstring& key) const;
  void GetQUOLLatLonAltM(ITacticalGraphic* graphic, double* Lat, double* Lon, double* AltM);
  void AddHalvoBillboard(ITacticalGraphic* graphic, IGroupGraphic3D* group);

  // Labels of billboards. A graphic that shows no direction gives kNoDirection.
  static constexpr double kNoDirection = -999.0;
  // The map's units are degrees; the globe's, its radius.
  static constexpr double kGlobePerDegree = std::numbers::pi / 180.0;
  // The texts the renderer placed go on the billboard `boardFor` gives for their height (map units); the
  // billboard's own where it gives none.
  void AddLabelsToHalvoBillboard(ILabeledBillboard3D* ipLB3D, ITacticalGraphic* ipTG, double Size,
                                 const std::wstring& symbolId,
                                 const std::function<ILabeledBillboard3D*(double)>& boardFor = {});
  // The texts the picture of the identifier shows (the renderer's graphic of the identifier alone, in the
  // style given, which draws texts as labels), each a name; kept for the layer and identifier.
  std::vector<std::wstring> PictureTexts(const std::wstring& symbolId, ITacticalGraphicStyle* style);
  void AddLabelToHalvoBillboard(ILabeledBillboard3D* ipLB3D, const std::wstring& Text, double Angle,
                                vexoGLHAlignOption HOption, VARIANT_BOOL Auto, double Radius);
  // A billboard of the side (globe units) that shows nothing but labels, with the billboard's font, colour, place
  // and look.
  CComPtr<ILabeledBillboard3D> MakeLabelBillboard(IGraphic3D* billboard, double side);
  double GetTacticalDirection(ITacticalGraphic* ipTG);
  double GetTacticalSpeed(ITacticalGraphic* ipTG);
  void GetQUOLTextRGB(ITacticalGraphic* ipTG, LONG* R, LONG* G, LONG* B);

  // What a layer's settings answer for its billboards.
  bool GetQUOLLayerVisibility(I3DSettings* ip3DS);
  VARIANT_BOOL LookupQUOLUsesAffiliationColor(I3DSettings* ip3DS);
  // The layer's symbol and text sizes, in the map's units.
  double LookupQUOLLayerSize(I3DSettings* ip3DS);
  double LookupQUOLTextSize(I3DSettings* ip3DS);

  // For tests: the state the operations leave.
  const std::map<std::wstring, std::wstring, WideOrder>& LayerUIDs() const { return m_LayerUIDs; }
  const std::wstring& LayerIdString() const { return m_LayerIdString; }
  const std::wstring& DeletedLayerUID() const { return m_DeletedLayerUID; }
  const std::wstring& RenderableIdString() const { return m_RenderableIdString; }
  bool AmRendering() const { return m_AmRendering; }
  bool AmDrawing() const { return m_AmDrawing; }
  bool Tracking() const { return m_Tracking; }
  bool Sinking() const { return m_Sinking; }
  LONG PointMode() const { return m_PointMode; }
  BYTE OutlineAlpha() const { return m_OutlineAlpha; }
  bool EnableExtrusion() const { return m_EnableExtrusion; }
  bool EnableFlatText() const { return m_EnableFlatText; }
  bool EnableFlatTextExtrusion() const { return m_EnableFlatTextExtrusion; }
  bool EnableParametricOutlining() const { return m_EnableParametricOutlining; }
  bool TimingOn() const { return m_TimingOn; }
  LONG EchelonCountdown() const { return m_SinceLastEchelonScaleFrameCount; }
  SettingsTable& LayerSettings() { return m_LayerSettings; }
  FEImageTable& ImageTable() { return *m_ImageTable; }
  IGroupGraphic3D* CurrentLayerGroup() const { return m_CurrentLayerGroupGraphic; }

 private:
  // The drawing step shared by DrawPoint, DrawPolyline, DrawPolygon and DrawText.
  enum class Forward { Point, Polyline, Polygon, Text };
  HRESULT DrawForwarded(Forward kind, IGeometry* geometry, BSTR text);
  void CopyOptions();

  CComPtr<IGroupGraphic3D> m_CurrentLayerGroupGraphic;
  // What the GL display said it left out of the pass's graphics (its error information after a drawing call
  // that succeeded), handed on to the pass's caller as the pass finishes with the first graphics that lost
  // something named by their features' object ids and identifiers; the graphic being drawn (NewGraphic).
  void NoteLeftOut(IErrorInfo* told);
  CComPtr<IErrorInfo> m_LeftOut;
  CComPtr<ITacticalGraphic2> m_Drawn;
  CComPtr<ITacticalGraphic2> m_LastNamed;
  std::vector<std::wstring> m_LeftOutNames;
  size_t m_GraphicsLeftOut = 0;
  static constexpr size_t kNamedLeftOut = 3;
  std::map<std::wstring, std::wstring, WideOrder> m_LayerUIDs;
  std::wstring m_DeletedLayerUID;
  CComPtr<IDisplayFilter> m_DisplayFilter;
  bool m_AmRendering = true;
  CComCriticalSection m_Critical;
  bool m_AmDrawing = false;
  LONG m_RenderableId = 0;
  std::wstring m_RenderableIdString;
  LONG m_LayerId = 0;
  std::wstring m_LayerIdString;
  LONG m_GraphicCount = 0;
  std::unique_ptr<FEImageTable> m_ImageTable;
  // The side of each picture of the image table (PictureSide).
  std::map<std::wstring, double, WideOrder> m_PictureSides;
  // The texts of each layer's and identifier's picture (PictureTexts).
  std::map<std::wstring, std::vector<std::wstring>, WideOrder> m_PictureTexts;
  CComPtr<IGlobeDisplay> m_GlobeDisplay;
  CComPtr<ISceneViewer> m_Viewer;
  CComPtr<IScene> m_Scene;
  DWORD m_GlobeCookie = 0;
  DWORD m_ActiveViewCookie = 0;
  bool m_Sinking = false;
  LONG m_PointMode = 1;
  CComPtr<IStatefulRenderOptions> m_Options;
  BYTE m_OutlineAlpha = 255;
  bool m_EnableExtrusion = true;
  bool m_EnableFlatText = true;
  bool m_EnableFlatTextExtrusion = false;
  bool m_EnableParametricOutlining = true;
  CComPtr<IOrvelSettings> m_Settings;
  SettingsTable m_LayerSettings;
  CComPtr<IDisplay> m_SimpleDisplay;
  bool m_TimingOn = false;
  double m_RenderDeltaSum = 0.0;
  LONG m_FrameCount = 0;
  bool m_Tracking = false;
  std::map<std::wstring, CComPtr<IFeature>, WideOrder> m_FeatureMap;
  LONG m_SinceLastEchelonScaleFrameCount = 7;
};

}  // namespace quolddd
