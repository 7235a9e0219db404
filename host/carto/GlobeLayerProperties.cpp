#include "host/carto/GlobeLayerProperties.h"

namespace hostcarto {

STDMETHODIMP GlobeLayerProperties::get_GlobeDisplay(IGlobeDisplay** globeDisplay) {
  if (!globeDisplay) return E_POINTER;
  return m_globeDisplay.CopyTo(globeDisplay);
}

STDMETHODIMP GlobeLayerProperties::putref_GlobeDisplay(IGlobeDisplay* globeDisplay) {
  m_globeDisplay = globeDisplay;
  return S_OK;
}

}  // namespace hostcarto
