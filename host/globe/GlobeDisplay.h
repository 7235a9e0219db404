// GlobeDisplay: the host's globe display. It shows its scene (a host map, made with it and linked to it, in
// geographic WGS 84) through its viewer on an off-screen OpenGL frame. A redraw runs on the calling thread:
// the draped map is brought up to date, then the frame is set up, the before-draw sinks are called, the
// surface is drawn with depth unless one of them answered handled, the after-draw sinks are called, and the
// frame is read back. Every sink connected to IGlobeDisplayEvents hears every frame.
#pragma once

#include <memory>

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

  // FrameSource
  HRESULT DrawFrame(SceneViewer* viewer) override;

 private:
  CComPtr<IScene> m_scene;
  CComPtr<IGlobeAdvancedOptions> m_options;
  CComPtr<ISceneViewer> m_viewer;
  SceneViewer* m_viewerObject = nullptr;
  std::unique_ptr<GlobeSurface> m_surface;
  DrapedMap m_drape;
  bool m_drawing = false;
  double m_framesDrawn = 0;
  double m_frameMilliseconds = 0;
  double m_drapeBuilds = 0;
};

}  // namespace hostglobe
