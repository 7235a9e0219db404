#include "host/carto/GlobeLayerProperties.h"

namespace hostcarto {

STDMETHODIMP GlobeLayerProperties::get_GlobeDisplay(IGlobeDisplay** globeDisplay) {
  if (!globeDisplay) return E_POINTER;
  if (m_linkedDisplay) {
    *globeDisplay = m_linkedDisplay;
    m_linkedDisplay->AddRef();
    return S_OK;
  }
  return m_globeDisplay.CopyTo(globeDisplay);
}

STDMETHODIMP GlobeLayerProperties::putref_GlobeDisplay(IGlobeDisplay* globeDisplay) {
  m_globeDisplay = globeDisplay;
  m_linkedDisplay = nullptr;
  return S_OK;
}

void GlobeLayerProperties::LinkDisplay(IGlobeDisplay* globeDisplay) {
  m_globeDisplay.Release();
  m_linkedDisplay = globeDisplay;
}

}  // namespace hostcarto
