// The host-layer properties: the layer's own name, scales, tips and transparency; the ones handed to the
// bound host layer; and the extension list.
#include "core/layers/ForceElementLayerBase.h"
#include "core/records/RecordAccessors.h"

namespace {

constexpr double kOpaque = 255.0;
constexpr double kPercent = 100.0;

}  // namespace

STDMETHODIMP ForceElementLayerBase::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  return m_bstrName.CopyTo(name);
}

STDMETHODIMP ForceElementLayerBase::put_Name(BSTR name) {
  m_bstrName = name ? name : L"";
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_Valid(VARIANT_BOOL* valid) { return records::GetValue(m_bValid, valid); }

STDMETHODIMP ForceElementLayerBase::get_AreaOfInterest(IEnvelope** area) {
  return HandOn<ILayer>([&](ILayer* host) { return host->get_AreaOfInterest(area); });
}

STDMETHODIMP ForceElementLayerBase::get_MinimumScale(double* scale) { return records::GetValue(m_dMinimumScale, scale); }

STDMETHODIMP ForceElementLayerBase::put_MinimumScale(double scale) {
  m_dMinimumScale = scale;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_MaximumScale(double* scale) { return records::GetValue(m_dMaximumScale, scale); }

STDMETHODIMP ForceElementLayerBase::put_MaximumScale(double scale) {
  m_dMaximumScale = scale;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_ShowTips(VARIANT_BOOL* show) { return records::GetValue(m_bShowTips, show); }

STDMETHODIMP ForceElementLayerBase::put_ShowTips(VARIANT_BOOL show) {
  m_bShowTips = show;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_TipText(double, double, double, BSTR*) { return S_OK; }

STDMETHODIMP ForceElementLayerBase::put_Cached(VARIANT_BOOL cached) {
  return HandOn<ILayer>([&](ILayer* host) { return host->put_Cached(cached); });
}

STDMETHODIMP ForceElementLayerBase::get_SupportedDrawPhases(LONG* phases) {
  return HandOn<ILayer>([&](ILayer* host) { return host->get_SupportedDrawPhases(phases); });
}

STDMETHODIMP ForceElementLayerBase::putref_SpatialReference(ISpatialReference* reference) {
  return HandOn<ILayer>([&](ILayer* host) { return host->putref_SpatialReference(reference); });
}

STDMETHODIMP ForceElementLayerBase::get_SupportsTransparency(VARIANT_BOOL* supported) {
  return records::GetValue(VARIANT_TRUE, supported);
}

STDMETHODIMP ForceElementLayerBase::get_SupportsContrastChange(VARIANT_BOOL* supported) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->get_SupportsContrastChange(supported); });
}

STDMETHODIMP ForceElementLayerBase::get_SupportsBrightnessChange(VARIANT_BOOL* supported) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->get_SupportsBrightnessChange(supported); });
}

STDMETHODIMP ForceElementLayerBase::put_SupportsInteractive(VARIANT_BOOL supported) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->put_SupportsInteractive(supported); });
}

STDMETHODIMP ForceElementLayerBase::get_SupportsInteractive(VARIANT_BOOL* supported) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->get_SupportsInteractive(supported); });
}

STDMETHODIMP ForceElementLayerBase::get_Transparency(SHORT* percent) {
  if (!percent) return E_POINTER;
  *percent = static_cast<SHORT>((kOpaque - m_iTransparency) / kOpaque * kPercent);
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::put_Transparency(SHORT percent) {
  m_iTransparency = static_cast<SHORT>(kOpaque - percent / kPercent * kOpaque);
  Update3DSettings();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_Contrast(SHORT* contrast) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->get_Contrast(contrast); });
}

STDMETHODIMP ForceElementLayerBase::put_Contrast(SHORT contrast) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->put_Contrast(contrast); });
}

STDMETHODIMP ForceElementLayerBase::get_Brightness(SHORT* brightness) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->get_Brightness(brightness); });
}

STDMETHODIMP ForceElementLayerBase::put_Brightness(SHORT brightness) {
  return HandOn<ILayerEffects>([&](ILayerEffects* host) { return host->put_Brightness(brightness); });
}

STDMETHODIMP ForceElementLayerBase::get_ExtensionCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  if (m_ipLayerExtensions) m_ipLayerExtensions->get_Count(count);
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_Extension(LONG index, IUnknown** extension) {
  if (!extension) return E_POINTER;
  *extension = nullptr;
  if (!m_ipLayerExtensions) return S_OK;
  LONG count = 0;
  m_ipLayerExtensions->get_Count(&count);
  if (index >= count) return S_OK;
  m_ipLayerExtensions->get_Element(index, extension);
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::AddExtension(IUnknown* extension) {
  if (m_ipLayerExtensions) m_ipLayerExtensions->Add(extension);
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::RemoveExtension(LONG index) {
  if (m_ipLayerExtensions) m_ipLayerExtensions->Remove(index);
  return S_OK;
}
