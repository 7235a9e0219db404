// SceneManager3D: the 3D scene. Clients put COM 3D graphics into it; Refresh turns the pending ones into native
// renderables (kept in two maps by UID: billboards and all others) that the globe display's before-draw and
// after-draw events draw inside the globe's own frame, the far side of the surface before the globe and the
// near side after it. Picking, location conversion and pixel measuring ask the viewer for a frame and take
// their answer from the after-draw event of that frame.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/carto/GlobeInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/CriticalSection.h"
#include "scene3d/renderables/FontHelper.h"
#include "scene3d/renderables/IRender.h"
#include "scene3d/renderables/OrthoRectangle.h"
#include "scene3d/view/Frustrum.h"
#include "scene3d/view/ViewEye.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoDispatch.h"
#include "typelib/HalvoSceneDispatch.h"

namespace halvo {

class GraphicBase;
class RenderMaterial;
class RenderEllipsoid;
class RenderBillboard;
class RenderTextPoint;
class CalloutBase;
class ExtrusionBase;

// Keys ordered by their wide characters; a null key sorts first.
struct UIDLess {
  bool operator()(const CComBSTR& a, const CComBSTR& b) const;
};
// Renderables of the scene by their graphic's UID; an entry may hold none. The owner deletes what it holds.
using RenderMap = std::map<CComBSTR, IRender*, UIDLess>;

class SceneManager3D : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<SceneManager3D, &CLSID_SceneManager3D>,
                       public IDispatchImpl<ISceneManager3D>,
                       public IDispatchImpl<IOrthoTrack3D>,
                       public IDispatchImpl<ISelection3D>,
                       public IDispatchImpl<ILocationHelper3D>,
                       public IGlobeDisplayEvents {
 public:
  DECLARE_REGISTRY_RESOURCEID(114)
  BEGIN_COM_MAP(SceneManager3D)
    COM_INTERFACE_ENTRY(ISceneManager3D)
    COM_INTERFACE_ENTRY2(IDispatch, ISceneManager3D)
    COM_INTERFACE_ENTRY(IGlobeDisplayEvents)
    COM_INTERFACE_ENTRY(IOrthoTrack3D)
    COM_INTERFACE_ENTRY(ISelection3D)
    COM_INTERFACE_ENTRY(ILocationHelper3D)
  END_COM_MAP()

  static constexpr int kSelectBufferSize = 16384;
  static constexpr GLuint kNoName = 0xFFFFFFFF;

  SceneManager3D() = default;
  ~SceneManager3D();

  HRESULT FinalConstruct();
  void FinalRelease();

  // ISceneManager3D
  STDMETHOD(InitializeContext)(IUnknown* pGlobeDisplay) override;
  STDMETHOD(UninitializeContext)() override;
  STDMETHOD(get_BaseExaggeration)(double* Exaggeration) override;
  STDMETHOD(put_BaseExaggeration)(double Exaggeration) override;
  STDMETHOD(AddGraphic)(IGraphic3D* pGraphic) override;
  STDMETHOD(RemoveGraphic)(IGraphic3D* pGraphic) override;
  STDMETHOD(Refresh)() override;
  STDMETHOD(ClearAllGraphics)() override;
  STDMETHOD(get_Graphics)(IArray** ppGraphics) override;
  STDMETHOD(putref_Graphics)(IArray* pGraphics) override;
  STDMETHOD(FindGraphic)(BSTR GraphicUID, IGraphic3D** ppGraphic) override;
  STDMETHOD(UpdateGraphic)(IGraphic3D* pGraphic) override;
  STDMETHOD(get_AutoRefreshGlobe)(VARIANT_BOOL* AutoRefreshGlobe) override;
  STDMETHOD(put_AutoRefreshGlobe)(VARIANT_BOOL AutoRefreshGlobe) override;
  STDMETHOD(ToggleRendering)(VARIANT_BOOL OnOff) override;

  // IGlobeDisplayEvents
  STDMETHOD(ActiveViewerChanged)(ISceneViewer*) override { return E_NOTIMPL; }
  STDMETHOD(ViewerAdded)(ISceneViewer*) override { return E_NOTIMPL; }
  STDMETHOD(ViewerRemoved)(ISceneViewer*) override { return E_NOTIMPL; }
  STDMETHOD(InteractionStopped)() override { return E_NOTIMPL; }
  STDMETHOD(BatchTileGenerationStarted)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(BatchTileGenerationStopped)() override { return E_NOTIMPL; }
  STDMETHOD(BeforeDraw)(ISceneViewer* pViewer, VARIANT_BOOL* pbHandled) override;
  STDMETHOD(AfterDraw)(ISceneViewer* pViewer) override;
  STDMETHOD(VectorOverflow)(ILayer*) override { return E_NOTIMPL; }
  STDMETHOD(TileOverflow)(ILayer*) override { return E_NOTIMPL; }

  // IOrthoTrack3D
  STDMETHOD(StartTrackRect)(LONG X, LONG Y) override;
  STDMETHOD(UpdateTrackRect)(LONG X, LONG Y) override;
  STDMETHOD(FinishTrackRect)(double* GLWidth, double* GLHeight) override;

  // ISelection3D
  STDMETHOD(get_SelectionOption)(vexoGLSelectionOption* Option) override;
  STDMETHOD(put_SelectionOption)(vexoGLSelectionOption Option) override;
  STDMETHOD(get_SelectionColor)(IRgbColor** ppColor) override;
  STDMETHOD(putref_SelectionColor)(IRgbColor* pColor) override;
  STDMETHOD(HitTestPoint)(LONG X, LONG Y, IGraphic3D** ppGraphic) override;
  STDMETHOD(HitTestRect)(LONG X, LONG Y, LONG DX, LONG DY, ISet** ppSet) override;
  STDMETHOD(ClearSelection)() override;

  // ILocationHelper3D
  STDMETHOD(WindowToGeographic)(LONG X, LONG Y, IPoint** ppLocation) override;
  STDMETHOD(GeographicToWindow)(IPoint* pLocation, LONG* X, LONG* Y) override;
  STDMETHOD(PixelsToDegrees)(LONG Pixels, double* Degrees) override;
  STDMETHOD(PixelsToMeters)(LONG Pixels, double* Meters) override;

  // What the maps hold (for inspection).
  const RenderMap& BillboardMap() const { return m_BillboardMap; }
  const RenderMap& OtherMap() const { return m_OtherMap; }
  LONG JunkCount() const;
  bool RenderingOn() const { return m_RenderingOn; }
  bool SubsurfaceObserver() const { return m_SubsurfaceObserver; }

 private:
  void Refresh3D();
  void InitBulloriri();

  // Draw passes.
  HRESULT RenderSurfaceBBs(const ViewEye& eye) {
    return RenderPass(eye, m_BillboardMap, false, true, L"RenderSurfaceBBs", L"surface billboard");
  }
  HRESULT RenderSubSurfaceBBs(const ViewEye& eye) {
    return RenderPass(eye, m_BillboardMap, true, true, L"RenderSubSurfaceBBs", L"subsurface billboard");
  }
  HRESULT RenderSurfaceOthers(const ViewEye& eye) {
    return RenderPass(eye, m_OtherMap, false, false, L"RenderSurfaceOthers", L"other surface");
  }
  HRESULT RenderSubSurfaceOthers(const ViewEye& eye) {
    return RenderPass(eye, m_OtherMap, true, false, L"RenderSubSurfaceOthers", L"other subsurface");
  }
  HRESULT RenderPass(const ViewEye& eye, RenderMap& map, bool subsurface, bool cull, const wchar_t* name,
                     const wchar_t* kind);
  void ConvertLocation();
  // The eye of the pass the viewer draws: the modelview matrix's, then its camera's own in double precision.
  static ViewEye PassEye(ISceneViewer* viewer);
  // Holds in the pass's label room the texts of graphics that the passes after it draw (ViewEye::Room), so
  // that units' labels give way to them.
  void HoldTexts(const ViewEye& eye);
  // Tells the host how many units' labels the frame drawn left out, giving way to others.
  static void TellLabelsGivenWay(size_t count);

  // Picking: true when the frame drew hits into the selection buffer; selection mode always ends.
  bool RunPick(LONG X, LONG Y, LONG DX, LONG DY, bool clear);
  void EndPendingSelection();
  IGraphic3DPtr FindGraphicByName(GLuint name);
  // Calls take(nearest depth, name) for every hit record of the last pick that names a renderable.
  void ForEachHitName(const std::function<void(GLuint, GLuint)>& take) const;

  // Render maps.
  void PlaceInRenderMap(RenderMap& Map, const CComBSTR& UID, IRender* pRenderable);
  // The renderables of the map in the order they were placed.
  const std::vector<IRender*>& DrawOrder(const RenderMap& map);
  // Lets go of a renderable's place in the draw order (none for null); the draw orders are made again.
  void Forget(IRender* renderable);
  void EraseRenderable(const CComBSTR& UID);
  void ClearRenderMaps();
  void RebuildAllRenderables();

  // Processing.
  GraphicBase* ProcessGraphic(IGraphic3DPtr pGraphic, bool AutoAdd);
  GLuint LookUpGLName(IGraphic3DPtr pGraphic);
  void MinorUpdateGraphic(IGraphic3DPtr pGraphic, bool LoxOnly);
  void MinorUpdateBillboardRenderable(IBillboard3DPtr ipB3D, IPointPtr ipCP, IPointPtr ipAP, IOrientation3DPtr ipO3D,
                                      bool LoxOnly);
  void MinorUpdateGeoExtrusionRenderable(IGeoExtrusion3DPtr ipE3D, IPointPtr ipNP, bool LoxOnly);
  void MinorUpdateEllipsoidRenderable(IEllipsoid3DPtr ipE3D, IPointPtr ipCP, IPointPtr ipAP, IOrientation3DPtr ipO3D,
                                      bool LoxOnly);
  void MinorUpdateTextRenderable(ITextPoint3DPtr ipTP3D, IPointPtr ipCP, IPointPtr ipAP, IOrientation3DPtr ipO3D,
                                 bool LoxOnly);
  // What ellipsoids and text points share: threshold, place, anchor, orientation, an ellipsoid's size, visibility.
  void MinorUpdatePointRenderable(IGraphic3DPtr graphic, GraphicBase* renderable, IPointPtr ipCP, IPointPtr ipAP,
                                  IOrientation3DPtr ipO3D, bool LoxOnly);
  void MinorUpdateGroupRenderable(IGroupGraphic3DPtr ipGG3D, IPointPtr ipNP, IOrientation3DPtr ipO3D, bool LoxOnly);
  void MinorUpdateGroupRenderableUncontrolled(IGroupGraphic3DPtr ipGG3D, bool LoxOnly);
  LONG GetGraphicIndex(IArray* pArray, const CComBSTR& UID);
  LONG GetGraphicIndex(IArray* pArray, IGraphic3D* pGraphic);

  // Constructions and transfers.
  GraphicBase* ConstructEllipsoidRenderable(GLuint Name, IEllipsoid3DPtr pEllipsoid, bool AutoAdd);
  GraphicBase* ConstructPartialEllipsoidRenderable(GLuint Name, IPartialEllipsoid3DPtr pEllipsoid, bool AutoAdd);
  GraphicBase* ConstructBillboardRenderable(GLuint Name, IBillboard3DPtr pBillboard, bool AutoAdd);
  GraphicBase* ConstructLabeledBillboardRenderable(GLuint Name, ILabeledBillboard3DPtr pBillboard, bool AutoAdd);
  GraphicBase* ConstructGroupRenderable(GLuint Name, IGroupGraphic3DPtr pGroup, bool AutoAdd);
  GraphicBase* ConstructTextPointRenderable(GLuint Name, ITextPoint3DPtr pText, bool AutoAdd);
  GraphicBase* ConstructGeoExtrusionRenderable(GLuint Name, IGeoExtrusion3DPtr pExtrusion, bool AutoAdd);
  GraphicBase* ConstructGEPolyline(GLuint Name, IGeometryPtr ipGeometry);
  GraphicBase* ConstructGEPolygon(GLuint Name, IGeometryPtr ipGeometry, IArrayPtr ipInnerGeometries);
  void SetExtrusionBaseProperties(IExtrusion3DPtr ipE3D, ExtrusionBase* pEB);
  void SetEllipsoidProperties(IEllipsoid3DPtr pEllipsoid, RenderEllipsoid* pRenderable);
  // The billboard steps shared by plain and labelled billboards (size, sensor, callout, base, placement);
  // false when a failure stopped them.
  bool SetBillboardProperties(IBillboard3DPtr pBillboard, RenderBillboard* pRenderable, bool AutoAdd);
  void SetFontProperties(IFont3DPtr pFont, RenderTextPoint* pRenderable);
  // A billboard's material may draw its picture from the shared atlas.
  void SetGraphicBaseProperties(IGraphic3DPtr pGraphic, GraphicBase* pRenderable, bool IgnoreMaterial,
                                bool Billboard = false);
  void SetCalloutBaseProperties(ICallout3DPtr pCallout, CalloutBase* pRenderable);
  void SetMaterial(IMaterial3DPtr pMaterial, RenderMaterial* pRenderMaterial, bool Billboard = false);

  double m_BaseExaggeration = 1.0;
  IGlobeDisplayPtr m_GlobeDisplay;
  ISceneViewerPtr m_Viewer;
  IGlobeStatInfoPtr m_GlobeStat;
  DWORD m_GlobeCookie = 0;
  bool m_Sinking = false;
  IArrayPtr m_ProcessedGraphics;
  IArrayPtr m_PendingGraphics;
  IArrayPtr m_Junk;
  RenderMap m_BillboardMap;
  RenderMap m_OtherMap;
  // The order renderables were placed in, which each pass draws them in: their UIDs (GUIDs made anew each run)
  // would order what blends differently every run. The draw order of each map is made again when it changes.
  std::unordered_map<const IRender*, uint64_t> m_PlacedAt;
  uint64_t m_NextPlace = 0;
  std::vector<IRender*> m_DrawOrder[2];
  bool m_DrawOrderStale[2] = {true, true};
  CComCriticalSection m_Critical;
  bool m_CriticalReady = false;
  FontHelper m_FontHelper;
  bool m_AmRefreshing = false;
  bool m_SubsurfaceObserver = false;
  bool m_AutoRefreshGlobe = true;
  bool m_RenderingOn = true;
  Frustrum m_Frustrum;
  OrthoRectangle m_TrackRect;
  bool m_Tracking = false;
  vexoGLSelectionOption m_SelectionOption = vexoGLSelectionOverlay;
  IRgbColorPtr m_SelectionColor;
  GLuint m_SelectBuffer[kSelectBufferSize] = {};
  bool m_Selecting = false;
  LONG m_X = -1, m_Y = -1, m_Dx = -1, m_Dy = -1;
  LONG m_SelectHits = -1;
  int m_LocationHelpMode = 0;
  LONG m_LocX = 0, m_LocY = 0;
  IPointPtr m_LocPoint;
  OrthoRectangle m_SizeRect;
  bool m_Sizing = false;
};

}  // namespace halvo
