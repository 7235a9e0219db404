// GlobeDisplay: the host's globe display. It shows its scene (a host map, made with it and linked to it, in
// geographic WGS 84) through its viewer on an off-screen OpenGL frame. A redraw runs on the calling thread:
// the draped map is brought up to date, then the frame is set up, the before-draw sinks are called, the
// surface is drawn with depth unless one of them answered handled, the after-draw sinks are called, and the
// frame is read back. Every sink connected to IGlobeDisplayEvents hears every frame, and the viewer, camera,
// drape and overflow events as the interface tells.
#pragma once

#include <memory>
#include <vector>

#include "host/carto/GlobeInterfaces.h"
#include "host/globe/DrapedMap.h"
#include "host/globe/GlobeClassIds.h"
#include "host/globe/GlobeSurface.h"
#include "host/globe/SceneViewer.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ConnectionPoint.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostglobe {

class GlobeDisplay : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<GlobeDisplay, &CLSID_GlobeDisplay>,
                     public IGlobeDisplay,
                     public IGlobeStatInfo,
                     public IGlobeDisplayLayers,
                     public IGlobeViewers,
                     public IConnectionPointContainerImpl<GlobeDisplay>,
                     public IConnectionPointImpl<GlobeDisplay, &IID_IGlobeDisplayEvents>,
                     public ISupportErrorInfoImpl<&IID_IGlobeDisplay, &IID_ISceneViewer>,
                     public FrameSource {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  DECLARE_NOT_AGGREGATABLE(GlobeDisplay)
  BEGIN_COM_MAP(GlobeDisplay)
    COM_INTERFACE_ENTRY(IGlobeDisplay)
    COM_INTERFACE_ENTRY(IGlobeStatInfo)
    COM_INTERFACE_ENTRY(IGlobeDisplayLayers)
    COM_INTERFACE_ENTRY(IGlobeViewers)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  BEGIN_CONNECTION_POINT_MAP(GlobeDisplay)
    CONNECTION_POINT_ENTRY(IID_IGlobeDisplayEvents)
  END_CONNECTION_POINT_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IGlobeDisplay
  STDMETHOD(get_Scene)(IScene** scene) override;
  STDMETHOD(get_ActiveViewer)(ISceneViewer** viewer) override;
  STDMETHOD(get_Globe)(IGlobe** globe) override;
  STDMETHOD(get_AdvancedOptions)(IGlobeAdvancedOptions** options) override;
  STDMETHOD(RefreshViewers)() override;

  // IGlobeStatInfo
  STDMETHOD(GetStatistic)(LONG statistic, double* value) override;

  // IGlobeDisplayLayers
  STDMETHOD(RefreshLayer)(ILayer* layer) override;

  // IGlobeViewers
  STDMETHOD(get_ViewerCount)(LONG* count) override;
  STDMETHOD(get_Viewer)(LONG index, ISceneViewer** viewer) override;
  STDMETHOD(AddViewer)(ISceneViewer** viewer) override;
  STDMETHOD(RemoveViewer)(ISceneViewer* viewer) override;
  STDMETHOD(putref_ActiveViewer)(ISceneViewer* viewer) override;

  // FrameSource: a frame that runs out of memory fails with the reason, and the next one is drawn afresh.
  HRESULT DrawFrame(SceneViewer* viewer) override;

 private:
  HRESULT DrawFrameOnce(SceneViewer* viewer);
  CComPtr<IScene> m_scene;
  CComPtr<IGlobeAdvancedOptions> m_options;
  struct Viewer {
    CComPtr<ISceneViewer> viewer;
    SceneViewer* object;
  };

  HRESULT MakeViewer(CComPtr<ISceneViewer>& made);
  // The index of a viewer of this display, or -1.
  int IndexOf(ISceneViewer* viewer) const;
  void DetachViewer(const Viewer& viewer, bool contextCurrent);
  // Calls every connected sink (a sink's answer changes nothing).
  template <class Call>
  void Tell(Call call);
  std::vector<CComPtr<ILayer>> VisibleLayers() const;
  void TellOverflows();

  std::vector<Viewer> m_viewers;  // the first made stays until the display goes
  size_t m_active = 0;
  std::unique_ptr<GlobeSurface> m_surface;
  DrapedMap m_drape;
  bool m_drawing = false;
  double m_framesDrawn = 0;
  double m_frameMilliseconds = 0;
  double m_drapeBuilds = 0;
};

}  // namespace hostglobe
