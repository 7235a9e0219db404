/*
 * Stores the extrusion settings and tells the owner about each accepted change through virtual
 * hooks that do nothing by default. Two changes, transparency and outline symbol, call a hook of
 * their own before the general one. Refused values return early, so they neither alter state nor
 * reach a hook. Loading bypasses the setters and therefore the hooks.
 */
#include "scene3d/graphics/ExtrusionProperties.h"

#include "host/display/DisplayClassIds.h"
#include "scene3d/com/ComSupport.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

// The owner chooses the starting depth. Material and outline symbol start as default objects, so
// their getters have something to return from the outset.
ExtrusionProperties::ExtrusionProperties(double depth)
    : m_ExtDepth(depth),
      m_ExtMaterial(CreateObject<IMaterial3D>(CLSID_SimpleMaterial3D)),
      m_ExtOutlineSymbol(CreateObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol)) {}

STDMETHODIMP ExtrusionProperties::get_EnableExtrusion(VARIANT_BOOL* value) { return GiveValue(m_EnableExtrusion, value); }

STDMETHODIMP ExtrusionProperties::put_EnableExtrusion(VARIANT_BOOL value) {
  m_EnableExtrusion = value;
  Changed();
  return S_OK;
}

STDMETHODIMP ExtrusionProperties::get_EnableAutoExtrusionDepth(VARIANT_BOOL* value) {
  return GiveValue(m_AutoExtrusionDepth, value);
}

STDMETHODIMP ExtrusionProperties::put_EnableAutoExtrusionDepth(VARIANT_BOOL value) {
  m_AutoExtrusionDepth = value;
  Changed();
  return S_OK;
}

STDMETHODIMP ExtrusionProperties::get_ExtrusionDepth(double* value) { return GiveValue(m_ExtDepth, value); }

STDMETHODIMP ExtrusionProperties::put_ExtrusionDepth(double value) {
  if (std::isnan(value)) return E_FAIL;
  // Leaves the automatic depth flag as it is, so giving an explicit depth does not turn automatic
  // depth off.
  m_ExtDepth = value;
  Changed();
  return S_OK;
}

STDMETHODIMP ExtrusionProperties::get_ExtrusionMaterial(IMaterial3D** value) { return GiveObject(m_ExtMaterial.p, value); }

STDMETHODIMP ExtrusionProperties::putref_ExtrusionMaterial(IMaterial3D* value) {
  m_ExtMaterial = value;
  Changed();
  return S_OK;
}

STDMETHODIMP ExtrusionProperties::get_ExtrusionTransparency(LONG* value) { return GiveValue(m_ExtTransparency, value); }

STDMETHODIMP ExtrusionProperties::put_ExtrusionTransparency(LONG value) {
  // As unsigned, a negative number becomes very large, so this one test limits the value to 0
  // through 255.
  if (static_cast<ULONG>(value) > 255) return E_FAIL;
  m_ExtTransparency = value;
  // Runs before Changed, so an owner can bring whatever depends on the transparency up to date
  // before it handles the general notice.
  TransparencyChanged();
  Changed();
  return S_OK;
}

STDMETHODIMP ExtrusionProperties::get_EnableOutlining(VARIANT_BOOL* value) { return GiveValue(m_EnableOutlining, value); }

STDMETHODIMP ExtrusionProperties::put_EnableOutlining(VARIANT_BOOL value) {
  m_EnableOutlining = value;
  Changed();
  return S_OK;
}

STDMETHODIMP ExtrusionProperties::get_OutlineLineSymbol(ISimpleLineSymbol** value) {
  return GiveObject(m_ExtOutlineSymbol.p, value);
}

STDMETHODIMP ExtrusionProperties::putref_OutlineLineSymbol(ISimpleLineSymbol* value) {
  m_ExtOutlineSymbol = value;
  // Comes after the assignment, so the hook already sees the new symbol, which may be null.
  OutlineChanged();
  Changed();
  return S_OK;
}

// The automatic depth flag and the wall material are not part of this block, so LoadSettings
// leaves both at the values they already had.
void ExtrusionProperties::SaveSettings(SerialHelper& serial, IVariantStream* stream) {
  serial.SaveVarBool(stream, m_EnableExtrusion);
  serial.SaveDouble(stream, m_ExtDepth);
  serial.SaveLong(stream, m_ExtTransparency);
  serial.SaveVarBool(stream, m_EnableOutlining);
  serial.SaveUnknown(stream, m_ExtOutlineSymbol);
}

// No hook is called here; an owner that keeps anything derived from the transparency or outline
// symbol has to refresh it after loading.
void ExtrusionProperties::LoadSettings(SerialHelper& serial, IVariantStream* stream) {
  m_EnableExtrusion = serial.LoadVarBool(stream);
  m_ExtDepth = serial.LoadDouble(stream);
  m_ExtTransparency = serial.LoadLong(stream);
  m_EnableOutlining = serial.LoadVarBool(stream);
  m_ExtOutlineSymbol = LoadObject<ISimpleLineSymbol>(serial, stream);
}

}  // namespace halvo
