/*
 * Keeps a billboard and its optional sensor ellipsoid in step. A shared setter stores the new
 * value on the billboard, passes it to the ellipsoid through the interface that owns the property,
 * and then raises an update level. Setters that move or resize the billboard also recompute the
 * extent, after the new values are stored. Height changes rescale the wind vane first, because
 * that step reads the old height. The ratio taken when an ellipsoid is attached is used by later
 * transparency changes and travels in the stream.
 */
#include "scene3d/graphics/BillboardBase.h"

#include <cmath>

#include "scene3d/com/ComSupport.h"
#include "scene3d/serial/InlineMember.h"
#include "scene3d/textures/Texture3D.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

STDMETHODIMP BillboardBase::putref_Material(IMaterial3D* value) {
  HALVO_FRAME_BEGIN
  if (ITextureMaterial3DPtr textured = value; textured) {
    // Starting from stretch means a material that leaves the variable untouched is treated as
    // stretched.
    vexoGLTextureOption mode = vexoGLTextureStretch;
    ITexture3DPtr texture;
    textured->get_TextureMode(&mode);
    textured->get_Texture(&texture);
    // The cast gives null for a texture of another class or for no texture, so the packing request
    // reaches Texture3D objects in stretch mode only.
    if (auto* own = mode == vexoGLTextureStretch ? dynamic_cast<Texture3D*>(texture.GetInterfacePtr()) : nullptr)
      own->KeepPacked();
  }
  // Reached for null and untextured materials too, since the texture step prepares a texture and
  // rejects nothing.
  return Graphic3DBase::putref_Material(value);
  HALVO_FRAME_END(Source())
}

void BillboardBase::UpdateExtent() { ExtentAroundCentroid(m_XSize, m_YSize, Source()); }

STDMETHODIMP BillboardBase::putref_Centroid(IPoint* value) {
  HALVO_FRAME_BEGIN
  m_Centroid = value;
  // The ellipsoid is held as IEllipsoid3D, while the centroid is a property of IGraphic3D, hence
  // the change of interface.
  if (m_SensorEllipsoid) Need<IGraphic3D>(m_SensorEllipsoid)->putref_Centroid(value);
  Raise(vexoGLUpdateLocation);
  // The extent is built around the centroid, so this has to follow the assignment above.
  UpdateExtent();
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::put_Selected(VARIANT_BOOL value) {
  HALVO_FRAME_BEGIN
  m_Selected = value;
  if (m_SensorEllipsoid) Need<IGraphic3D>(m_SensorEllipsoid)->put_Selected(value);
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

// The cast to unsigned lets one comparison reject both ends: -1 becomes 4294967295 and fails just
// as 256 does, while 0 and 255 pass.
STDMETHODIMP BillboardBase::put_Transparency(LONG value) {
  HALVO_FRAME_BEGIN
  if (static_cast<ULONG>(value) > 255) return E_FAIL;
  m_Transparency = value;
  // The product is truncated to a whole number. With a ratio of 128 / 255, a billboard value of
  // 100 gives 50.19 and the ellipsoid receives 50.
  if (m_SensorEllipsoid)
    Need<IGraphic3D>(m_SensorEllipsoid)->put_Transparency(static_cast<LONG>(value * m_SensorTransRatio));
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::put_Visible(VARIANT_BOOL value) {
  HALVO_FRAME_BEGIN
  m_Visible = value;
  if (m_SensorEllipsoid) Need<IGraphic3D>(m_SensorEllipsoid)->put_Visible(value);
  Raise(vexoGLUpdateMinor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::put_ThresholdElevation(double value) {
  HALVO_FRAME_BEGIN
  Logger::Debug(L"Entering put_ThresholdElevation...");
  // NaN is turned away before anything is stored or forwarded, so a failed call leaves billboard
  // and ellipsoid as they were.
  if (std::isnan(value)) {
    // Logged on this path as well, so that each entry message keeps its matching exit message.
    Logger::Debug(L"Exiting put_ThresholdElevation...");
    return E_FAIL;
  }
  m_ThresholdElevation = value;
  if (m_SensorEllipsoid) Need<IGraphic3D>(m_SensorEllipsoid)->put_ThresholdElevation(value);
  Raise(vexoGLUpdateLocation);
  Logger::Debug(L"Exiting put_ThresholdElevation...");
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::put_EnableCallout(VARIANT_BOOL value) {
  HALVO_FRAME_BEGIN
  m_EnableCallout = value;
  if (m_SensorEllipsoid) Need<ICallout3D>(m_SensorEllipsoid)->put_EnableCallout(value);
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::putref_CalloutLineSymbol(ISimpleLineSymbol* value) {
  HALVO_FRAME_BEGIN
  m_CalloutLineSymbol = value;
  if (m_SensorEllipsoid) {
    // The callout symbol also becomes the ellipsoid's grid symbol, replacing one set on the
    // ellipsoid earlier.
    m_SensorEllipsoid->putref_GridSymbol(value);
    Need<ICallout3D>(m_SensorEllipsoid)->putref_CalloutLineSymbol(value);
  }
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::putref_CalloutAnchorLocation(IPoint* value) {
  HALVO_FRAME_BEGIN
  m_CalloutAnchorPint = value;
  if (m_SensorEllipsoid) Need<ICallout3D>(m_SensorEllipsoid)->putref_CalloutAnchorLocation(value);
  Raise(vexoGLUpdateLocation);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::put_WindVaneAzimuth(double value) {
  HALVO_FRAME_BEGIN
  if (std::isnan(value)) return E_FAIL;
  m_WindVaneAzimuth = value;
  if (m_SensorEllipsoid) Need<ICallout3D>(m_SensorEllipsoid)->put_WindVaneAzimuth(value);
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

// Sets the vane's size by itself. The origin offsets stay put here; they scale along with the size
// only when the height changes.
STDMETHODIMP BillboardBase::put_WindVaneSize(double value) {
  HALVO_FRAME_BEGIN
  if (std::isnan(value)) return E_FAIL;
  m_WindVaneSize = value;
  if (m_SensorEllipsoid) Need<ICallout3D>(m_SensorEllipsoid)->put_WindVaneSize(value);
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::get_XSize(double* value) { return GiveValue(m_XSize, value); }
STDMETHODIMP BillboardBase::get_YSize(double* value) { return GiveValue(m_YSize, value); }

// The wind vane is tied to the height, so a new width leaves it alone.
STDMETHODIMP BillboardBase::put_XSize(double value) {
  if (std::isnan(value)) return E_FAIL;
  m_XSize = value;
  Raise(vexoGLUpdateMinor);
  UpdateExtent();
  return S_OK;
}

STDMETHODIMP BillboardBase::put_YSize(double value) {
  if (std::isnan(value)) return E_FAIL;
  // Must come before the assignment below, because it compares the new height with the one still
  // in m_YSize.
  KeepWindVaneShare(value);
  m_YSize = value;
  Raise(vexoGLUpdateMinor);
  UpdateExtent();
  return S_OK;
}

STDMETHODIMP BillboardBase::QuerySize(double* xSize, double* ySize) {
  if (!xSize || !ySize) return E_POINTER;
  *xSize = m_XSize;
  *ySize = m_YSize;
  return S_OK;
}

STDMETHODIMP BillboardBase::PutSize(double xSize, double ySize) {
  // Both values are checked before either is stored, so one NaN leaves the whole size unchanged.
  if (std::isnan(xSize) || std::isnan(ySize)) return E_FAIL;
  KeepWindVaneShare(ySize);
  m_XSize = xSize;
  m_YSize = ySize;
  Raise(vexoGLUpdateMinor);
  UpdateExtent();
  return S_OK;
}

// Going from height 2 to 3 gives a factor of 1.5: a vane of size 1 with origin (0.5, -0.4) becomes
// size 1.5 at (0.75, -0.6). A resize by way of zero does not scale at all: 2 to 0 and then 0 to 4
// both return early, so the vane keeps the size it had at 2.
void BillboardBase::KeepWindVaneShare(double height) {
  // Absolute values keep the factor positive, so a height that only changes sign leaves the vane
  // as it is.
  const double from = std::abs(m_YSize), to = std::abs(height);
  // Written as a negated list of conditions so that a NaN vane size, which fails every comparison,
  // also returns here.
  if (!(m_WindVaneSize > 0 && from > 0 && to > 0 && std::isfinite(from) && std::isfinite(to))) return;
  m_WindVaneSize *= to / from;
  m_WindVaneRight *= to / from;
  m_WindVaneUp *= to / from;
}

STDMETHODIMP BillboardBase::get_StandsOver(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = m_StandsOver ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP BillboardBase::put_StandsOver(VARIANT_BOOL value) {
  // Any nonzero value counts as true, so a caller passing 1 reads back VARIANT_TRUE, which is -1.
  m_StandsOver = value != VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP BillboardBase::QueryWindVaneOrigin(double* right, double* up) {
  if (!right || !up) return E_POINTER;
  *right = m_WindVaneRight;
  *up = m_WindVaneUp;
  return S_OK;
}

STDMETHODIMP BillboardBase::PutWindVaneOrigin(double right, double up) {
  if (!std::isfinite(right) || !std::isfinite(up)) return E_FAIL;
  m_WindVaneRight = right;
  m_WindVaneUp = up;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP BillboardBase::QueryWindVaneFigure(double* staff, double* arrow, double* barb) {
  if (!staff || !arrow || !barb) return E_POINTER;
  *staff = m_WindVaneStaff;
  *arrow = m_WindVaneArrow;
  *barb = m_WindVaneBarb;
  return S_OK;
}

STDMETHODIMP BillboardBase::PutWindVaneFigure(double staff, double arrow, double barb) {
  // The negated comparison catches NaN as well as negative lengths; zero is accepted. All three
  // are checked before the first is stored.
  for (const double length : {staff, arrow, barb})
    if (!(length >= 0) || !std::isfinite(length)) return E_INVALIDARG;
  m_WindVaneStaff = staff;
  m_WindVaneArrow = arrow;
  m_WindVaneBarb = barb;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP BillboardBase::get_SensorEllipsoid(IEllipsoid3D** value) {
  HALVO_FRAME_BEGIN
  return GiveObject(m_SensorEllipsoid.p, value);
  HALVO_FRAME_END(Source())
}

STDMETHODIMP BillboardBase::putref_SensorEllipsoid(IEllipsoid3D* value) {
  HALVO_FRAME_BEGIN
  m_SensorEllipsoid = value;
  // Null detaches the ellipsoid and leaves the ratio at its last value. Attaching only reads from
  // the ellipsoid; the billboard's own settings reach it through later setter calls.
  if (value) {
    LONG transparency = 255;
    Check(Need<IGraphic3D>(value)->get_Transparency(&transparency));
    // The 255.0 forces floating-point division; whole-number division would give 0 for every
    // transparency below 255.
    m_SensorTransRatio = transparency / 255.0;
  }
  return S_OK;
  HALVO_FRAME_END(Source())
}

void BillboardBase::SaveBillboard(IVariantStream* stream) {
  m_Serial.SaveDouble(stream, m_XSize);
  m_Serial.SaveDouble(stream, m_YSize);
  SaveInline(m_Serial, stream, m_SensorEllipsoid);
  // The ratio has to be stored because the ellipsoid's own transparency may already be scaled.
  // Attached at 51 the ratio is 0.2, and a billboard value of 100 sets the ellipsoid to 20;
  // working the ratio out again from 20 would give about 0.08.
  m_Serial.SaveDouble(stream, m_SensorTransRatio);
}

// Reads in exactly the order SaveBillboard writes; a field added to one must be added at the same
// place in the other.
void BillboardBase::LoadBillboard(IVariantStream* stream) {
  m_XSize = m_Serial.LoadDouble(stream);
  m_YSize = m_Serial.LoadDouble(stream);
  LoadInlineInto(m_Serial, stream, m_SensorEllipsoid, CLSID_Ellipsoid3D);
  m_SensorTransRatio = m_Serial.LoadDouble(stream);
}

}  // namespace halvo
