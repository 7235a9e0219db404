/*
 * Holds two host colour objects by reference, made with the helper the one-colour material shares,
 * and hands them out, swaps them and streams them ahead of the base block.
 */
#include "scene3d/materials/GradientMaterial3D.h"

#include "scene3d/com/ComSupport.h"
#include "scene3d/materials/SimpleMaterial3D.h"

namespace halvo {
namespace {

constexpr wchar_t kGradientMaterial3DSource[] = L"./GradientMaterial3D";

}  // namespace

HRESULT GradientMaterial3D::FinalConstruct() {
  m_StartColor = NewRgbColor(255, 255, 255);
  m_EndColor = NewRgbColor(0, 0, 0);
  // A failing result here makes ATL give up creating the object, so a new material starts with
  // both colours present.
  return m_StartColor && m_EndColor ? S_OK : E_POINTER;
}

STDMETHODIMP GradientMaterial3D::get_StartColor(IRgbColor** value) { return GiveObject(m_StartColor.p, value); }

STDMETHODIMP GradientMaterial3D::putref_StartColor(IRgbColor* value) {
  // The smart pointer takes its own reference and lets the previous colour go; null is accepted
  // and leaves the material without a start colour.
  m_StartColor = value;
  return S_OK;
}

STDMETHODIMP GradientMaterial3D::get_EndColor(IRgbColor** value) { return GiveObject(m_EndColor.p, value); }

STDMETHODIMP GradientMaterial3D::putref_EndColor(IRgbColor* value) {
  m_EndColor = value;
  return S_OK;
}

STDMETHODIMP GradientMaterial3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_GradientMaterial3D, id);
  HALVO_FRAME_END(kGradientMaterial3DSource)
}

STDMETHODIMP GradientMaterial3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // Read in the order Save writes; swapping the two lines would exchange the ends of the gradient.
  m_StartColor = LoadObject<IRgbColor>(m_Serial, stream);
  m_EndColor = LoadObject<IRgbColor>(m_Serial, stream);
  LoadBase(stream);
  return S_OK;
  HALVO_FRAME_END(kGradientMaterial3DSource)
}

STDMETHODIMP GradientMaterial3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_Serial.SaveUnknown(stream, m_StartColor);
  m_Serial.SaveUnknown(stream, m_EndColor);
  SaveBase(stream);
  return S_OK;
  HALVO_FRAME_END(kGradientMaterial3DSource)
}

}  // namespace halvo
