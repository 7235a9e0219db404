/*
 * Stores the ellipsoid settings and reports changes to the owning class through two hooks, without
 * knowing what kind of graphic the owner is. Size setters refuse NaN, store the value, let the
 * owner refresh its footprint, and then raise the minor level; the option and grid symbol raise
 * the major level. The owner also supplies the serializer and decides where this block sits in its
 * stream.
 */
#include "scene3d/graphics/EllipsoidProperties.h"

#include "host/display/DisplayClassIds.h"
#include "scene3d/com/ComSupport.h"

namespace halvo {

// A default grid symbol is created so that get_GridSymbol has an object to return before one is
// set.
EllipsoidProperties::EllipsoidProperties() : m_GridSymbol(CreateObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol)) {}

STDMETHODIMP EllipsoidProperties::get_EllipsoidOption(vexoGLEllipsoidOption* value) {
  return GiveValue(m_EllipsoidOption, value);
}

STDMETHODIMP EllipsoidProperties::put_EllipsoidOption(vexoGLEllipsoidOption value) {
  m_EllipsoidOption = value;
  RaiseLevel(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP EllipsoidProperties::get_GridSymbol(ISimpleLineSymbol** value) { return GiveObject(m_GridSymbol.p, value); }

STDMETHODIMP EllipsoidProperties::putref_GridSymbol(ISimpleLineSymbol* value) {
  m_GridSymbol = value;
  RaiseLevel(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP EllipsoidProperties::get_XSize(double* value) { return GiveValue(m_XSize, value); }
STDMETHODIMP EllipsoidProperties::get_YSize(double* value) { return GiveValue(m_YSize, value); }
STDMETHODIMP EllipsoidProperties::get_ZSize(double* value) { return GiveValue(m_ZSize, value); }

STDMETHODIMP EllipsoidProperties::put_XSize(double value) {
  if (std::isnan(value)) return E_FAIL;
  m_XSize = value;
  // Called after the size is stored, since the owner computes from it, and before the update is
  // raised, so the extent is already current by then.
  FootprintChanged();
  RaiseLevel(vexoGLUpdateMinor);
  return S_OK;
}

STDMETHODIMP EllipsoidProperties::put_YSize(double value) {
  if (std::isnan(value)) return E_FAIL;
  m_YSize = value;
  FootprintChanged();
  RaiseLevel(vexoGLUpdateMinor);
  return S_OK;
}

// Makes no footprint call, because the footprint depends on X and Y alone.
STDMETHODIMP EllipsoidProperties::put_ZSize(double value) {
  if (std::isnan(value)) return E_FAIL;
  m_ZSize = value;
  RaiseLevel(vexoGLUpdateMinor);
  return S_OK;
}

STDMETHODIMP EllipsoidProperties::QuerySize(double* xSize, double* ySize, double* zSize) {
  if (!xSize || !ySize || !zSize) return E_POINTER;
  *xSize = m_XSize;
  *ySize = m_YSize;
  *zSize = m_ZSize;
  return S_OK;
}

STDMETHODIMP EllipsoidProperties::PutSize(double xSize, double ySize, double zSize) {
  // All three sizes are checked before any is stored. A valid call then refreshes the footprint
  // and raises the update once, where three separate setters would raise it three times.
  if (std::isnan(xSize) || std::isnan(ySize) || std::isnan(zSize)) return E_FAIL;
  m_XSize = xSize;
  m_YSize = ySize;
  m_ZSize = zSize;
  FootprintChanged();
  RaiseLevel(vexoGLUpdateMinor);
  return S_OK;
}

void EllipsoidProperties::SaveEllipsoid(SerialHelper& serial, IVariantStream* stream) {
  serial.SaveInt(stream, m_EllipsoidOption);
  serial.SaveUnknown(stream, m_GridSymbol);
  serial.SaveDouble(stream, m_XSize);
  serial.SaveDouble(stream, m_YSize);
  serial.SaveDouble(stream, m_ZSize);
}

// Fills the members directly, so neither hook runs; an owner that needs a fresh extent after
// loading must compute it itself. The reading order mirrors SaveEllipsoid.
void EllipsoidProperties::LoadEllipsoid(SerialHelper& serial, IVariantStream* stream) {
  m_EllipsoidOption = static_cast<vexoGLEllipsoidOption>(serial.LoadInt(stream));
  m_GridSymbol = LoadObject<ISimpleLineSymbol>(serial, stream);
  m_XSize = serial.LoadDouble(stream);
  m_YSize = serial.LoadDouble(stream);
  m_ZSize = serial.LoadDouble(stream);
}

}  // namespace halvo
