/*
 * Implements the calls particular to this bridge, logging through BridgeRecorder and keeping the
 * settings object that get_Settings hands out.
 */
#include "tests/support/servers/RecordingFEOrvel.h"

#include "host/carto/GlobeInterfaces.h"
#include "platform/ComRuntime.h"

namespace testservers {

HRESULT RecordingFEOrvel::FinalConstruct() {
  // The result is not checked: the bridge is constructed even if the settings object cannot be
  // created.
  platform::CreateAndRun(CLSID_OrvelSettings, IID_IOrvelSettings, reinterpret_cast<void**>(&m_settings));
  return S_OK;
}

STDMETHODIMP RecordingFEOrvel::AddForceElementLayer(IUnknown* layer) {
  // Logged before the null check, so a refused null layer still leaves a line, with "?" as its
  // UID.
  Record(L"AddForceElementLayer " + UidOf(layer));
  if (!layer) return E_POINTER;
  Hold(layer);
  return S_OK;
}

STDMETHODIMP RecordingFEOrvel::get_Settings(IOrvelSettings** settings) {
  if (!settings) return E_POINTER;
  return m_settings.CopyTo(settings);
}

STDMETHODIMP RecordingFEOrvel::put_Settings(IOrvelSettings* settings) {
  Record(L"put_Settings");
  // A refused null leaves the earlier settings in place.
  if (!settings) return E_FAIL;
  m_settings = settings;
  return S_OK;
}

STDMETHODIMP RecordingFEOrvel::ToggleLayerVisibilityByLayer(ILayer* layer, VARIANT_BOOL visible) {
  Record(L"ToggleLayerVisibilityByLayer " + UidOf(layer) + L" " + std::to_wstring(visible));
  return S_OK;
}

STDMETHODIMP RecordingFEOrvel::SinkGlobeEvents(IGlobeDisplay* globeDisplay) { return Sink(globeDisplay); }

}  // namespace testservers
