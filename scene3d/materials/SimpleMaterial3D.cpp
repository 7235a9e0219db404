/*
 * Keeps one host colour object by reference and streams it ahead of the base block; the colour
 * factory here also serves the gradient material.
 */
#include "scene3d/materials/SimpleMaterial3D.h"

#include "host/display/DisplayClassIds.h"
#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kSimpleMaterial3DSource[] = L"./SimpleMaterial3D";

}  // namespace

CComPtr<IRgbColor> NewRgbColor(LONG red, LONG green, LONG blue) {
  CComPtr<IRgbColor> colour = CreateObject<IRgbColor>(CLSID_RgbColor);
  // When the colour class cannot be created the null pointer is returned as it is, and the
  // callers' FinalConstruct turns it into E_POINTER.
  if (colour) {
    colour->put_Red(red);
    colour->put_Green(green);
    colour->put_Blue(blue);
  }
  return colour;
}

HRESULT SimpleMaterial3D::FinalConstruct() {
  m_RgbColor = NewRgbColor(255, 255, 255);
  return m_RgbColor ? S_OK : E_POINTER;
}

STDMETHODIMP SimpleMaterial3D::get_Color(IRgbColor** value) { return GiveObject(m_RgbColor.p, value); }

STDMETHODIMP SimpleMaterial3D::putref_Color(IRgbColor* value) {
  // The object itself is kept, not its red, green and blue, so a later change made through the
  // caller's pointer shows in this material too.
  m_RgbColor = value;
  return S_OK;
}

STDMETHODIMP SimpleMaterial3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_SimpleMaterial3D, id);
  HALVO_FRAME_END(kSimpleMaterial3DSource)
}

STDMETHODIMP SimpleMaterial3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The loaded colour replaces the white one from FinalConstruct; the base block must follow, as
  // Save wrote it.
  m_RgbColor = LoadObject<IRgbColor>(m_Serial, stream);
  LoadBase(stream);
  return S_OK;
  HALVO_FRAME_END(kSimpleMaterial3DSource)
}

STDMETHODIMP SimpleMaterial3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_Serial.SaveUnknown(stream, m_RgbColor);
  SaveBase(stream);
  return S_OK;
  HALVO_FRAME_END(kSimpleMaterial3DSource)
}

}  // namespace halvo
