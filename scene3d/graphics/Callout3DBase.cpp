/*
 * Holds the callout and wind vane state for the graphics derived from it, and streams it after the
 * graphic base block. Setters store the value and raise an update: the location level for the
 * anchor, the major level for the rest. BillboardBase overrides these setters and writes the same
 * protected members itself, so a change to a setter here has to be repeated there to affect
 * billboards.
 */
#include "scene3d/graphics/Callout3DBase.h"

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kCallout3DBaseSource[] = L"./Callout3DBase";

}  // namespace

// Creates a default symbol and anchor so that the getters have objects to hand out before a caller
// sets any.
Callout3DBase::Callout3DBase()
    : m_CalloutLineSymbol(CreateObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol)),
      m_CalloutAnchorPint(CreateObject<IPoint>(CLSID_Point)) {}

STDMETHODIMP Callout3DBase::get_EnableCallout(VARIANT_BOOL* value) { return GiveValue(m_EnableCallout, value); }

STDMETHODIMP Callout3DBase::put_EnableCallout(VARIANT_BOOL value) {
  m_EnableCallout = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Callout3DBase::get_CalloutLineSymbol(ISimpleLineSymbol** value) {
  return GiveObject(m_CalloutLineSymbol.p, value);
}

STDMETHODIMP Callout3DBase::putref_CalloutLineSymbol(ISimpleLineSymbol* value) {
  m_CalloutLineSymbol = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

// Reading the anchor counts as a location change, so each call raises an update even if the caller
// moves nothing.
STDMETHODIMP Callout3DBase::get_CalloutAnchorLocation(IPoint** value) {
  // The anchor handed out can be moved through it.
  Raise(vexoGLUpdateLocation);
  return GiveObject(m_CalloutAnchorPint.p, value);
}

STDMETHODIMP Callout3DBase::putref_CalloutAnchorLocation(IPoint* value) {
  m_CalloutAnchorPint = value;
  Raise(vexoGLUpdateLocation);
  return S_OK;
}

STDMETHODIMP Callout3DBase::get_WindVaneAzimuth(double* value) { return GiveValue(m_WindVaneAzimuth, value); }

STDMETHODIMP Callout3DBase::put_WindVaneAzimuth(double value) {
  // Returning before the assignment keeps the old azimuth and raises no update.
  if (std::isnan(value)) return E_FAIL;
  m_WindVaneAzimuth = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Callout3DBase::get_WindVaneSize(double* value) { return GiveValue(m_WindVaneSize, value); }

STDMETHODIMP Callout3DBase::put_WindVaneSize(double value) {
  if (std::isnan(value)) return E_FAIL;
  m_WindVaneSize = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

HRESULT Callout3DBase::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The base block goes first; Load depends on that order, as do the derived classes that place
  // this whole block among their own items.
  Graphic3DBase::Save(stream);
  m_Serial.SaveVarBool(stream, m_EnableCallout);
  m_Serial.SaveUnknown(stream, m_CalloutLineSymbol);
  m_Serial.SaveUnknown(stream, m_CalloutAnchorPint);
  m_Serial.SaveDouble(stream, m_WindVaneAzimuth);
  m_Serial.SaveDouble(stream, m_WindVaneSize);
  return S_OK;
  HALVO_FRAME_END(kCallout3DBaseSource)
}

HRESULT Callout3DBase::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  Graphic3DBase::Load(stream);
  // The members are assigned directly rather than through the setters, so restoring them does not
  // raise an update for each field.
  m_EnableCallout = m_Serial.LoadVarBool(stream);
  m_CalloutLineSymbol = LoadObject<ISimpleLineSymbol>(m_Serial, stream);
  m_CalloutAnchorPint = LoadObject<IPoint>(m_Serial, stream);
  m_WindVaneAzimuth = m_Serial.LoadDouble(stream);
  m_WindVaneSize = m_Serial.LoadDouble(stream);
  return S_OK;
  HALVO_FRAME_END(kCallout3DBaseSource)
}

}  // namespace halvo
