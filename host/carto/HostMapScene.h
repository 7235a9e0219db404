// HostMapScene: the map as a globe's scene. Its layers as a basic map and a scene, its contents events
// (IActiveViewEvents: contents changed and cleared, item added, deleted and reordered, view refreshed, after
// draw), and the link with the globe display that shows it, which puts the globe's layer properties on every
// layer the scene holds (group members included) and takes them off a layer that leaves.
#pragma once

#include <utility>
#include <vector>

#include "host/carto/GlobeInterfaces.h"
#include "host/carto/MapInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ConnectionPoint.h"

namespace hostcarto {

class GlobeLayerProperties;
class HostMap;

class HostMapScene : public IScene,
                     public IBasicMap,
                     public IGlobe,
                     public IGlobeScene,
                     public IActiveView,
                     public IConnectionPointContainerImpl<HostMap>,
                     public IConnectionPointImpl<HostMap, &IID_IActiveViewEvents> {
 public:
  // IScene, IBasicMap (the count, ClearLayers and Refresh are the map's own)
  STDMETHOD(get_Layer)(LONG index, ILayer** layer) override;
  STDMETHOD(AddLayer)(ILayer* layer) override;
  STDMETHOD(DeleteLayer)(ILayer* layer) override;

  // IGlobe
  STDMETHOD(get_GlobeDisplay)(IGlobeDisplay** display) override;

  // IGlobeScene
  STDMETHOD(putref_GlobeDisplay)(IGlobeDisplay* display) override;
  STDMETHOD(UpdateContents)(LONG* version) override;
  STDMETHOD(DrawExtent)(IDisplay* display, OLE_HANDLE hDC, IEnvelope* extent, LONG width, LONG height) override;
  STDMETHOD(get_LayersSpatialReference)(ISpatialReference** reference) override;

 protected:
  virtual ~HostMapScene();

  // What the map tells its scene as its layers change and it draws.
  void SceneLayerAdded(IUnknown* layer);
  void SceneLayerDeleted(IUnknown* layer);
  void SceneLayerMoved(IUnknown* layer, LONG toIndex);
  void SceneLayersClearing();
  void SceneLayersCleared();
  void SceneRefreshed();
  void SceneDrawn(IDisplay* display);
  void SceneGone();

  // The map itself, and a draw of its layers over a view other than its own.
  virtual IHostMap* SceneMap() = 0;
  virtual HRESULT DrawView(IDisplay* display, OLE_HANDLE hDC, IEnvelope* extent, LONG width, LONG height) = 0;
  virtual ISpatialReference* LayersReference() = 0;

 private:
  struct Attached {
    CComPtr<IUnknown> topLayer;  // the scene's layer that brought it (itself or its group)
    CComPtr<IUnknown> layer;
    CComPtr<IGlobeLayerProperties> properties;  // null for a layer that takes no extensions
    GlobeLayerProperties* object;
  };
  using LayerPair = std::pair<CComPtr<IUnknown>, CComPtr<IUnknown>>;  // top layer, layer
  static void Collect(IUnknown* topLayer, IUnknown* layer, std::vector<LayerPair>* pairs);
  void Attach(IUnknown* topLayer, IUnknown* layer);
  void AttachOne(const LayerPair& pair);
  void Detach(IUnknown* topLayer);
  void DetachOne(std::vector<Attached>::iterator entry);
  void DetachAll();
  template <class Call>
  void Fire(Call call);

  IGlobeDisplay* m_globeDisplay = nullptr;  // not counted: the display owns the scene
  std::vector<Attached> m_attached;
  // Each layer and member (its identity, not held) and whether it was visible at the last UpdateContents.
  std::vector<std::pair<IUnknown*, bool>> m_shown;
  LONG m_contentsVersion = 0;
};

}  // namespace hostcarto
