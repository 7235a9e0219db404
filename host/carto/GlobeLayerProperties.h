// GlobeLayerProperties: what the globe attaches to a layer it shows (as a layer extension): the globe
// display the layer is on. Set through the interface, the display is held; linked by the globe's scene, it
// is not (the display owns the scene, which holds the layer) and the scene unlinks it before the display
// goes, after which the properties answer no display.
#pragma once

#include "host/carto/CartoClassIds.h"
#include "host/carto/GlobeInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"

namespace hostcarto {

class GlobeLayerProperties : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<GlobeLayerProperties, &CLSID_GlobeLayerProperties>,
                             public IGlobeLayerProperties {
 public:
  DECLARE_REGISTRY_RESOURCEID(105)
  BEGIN_COM_MAP(GlobeLayerProperties)
    COM_INTERFACE_ENTRY(IGlobeLayerProperties)
  END_COM_MAP()

  STDMETHOD(get_GlobeDisplay)(IGlobeDisplay** globeDisplay) override;
  STDMETHOD(putref_GlobeDisplay)(IGlobeDisplay* globeDisplay) override;

  void LinkDisplay(IGlobeDisplay* globeDisplay);
  void UnlinkDisplay() { m_linkedDisplay = nullptr; }
  bool IsLinkedTo(IGlobeDisplay* globeDisplay) const { return globeDisplay && m_linkedDisplay == globeDisplay; }

 private:
  CComPtr<IGlobeDisplay> m_globeDisplay;
  IGlobeDisplay* m_linkedDisplay = nullptr;  // not counted
};

}  // namespace hostcarto
