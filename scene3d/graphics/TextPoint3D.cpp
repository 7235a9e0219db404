/*
 * Holds a text with its font, scale and alignments, and raises the major update level when a
 * setter accepts a value. The font writes and reads its own items at the head of the stream, so a
 * font object has to be held before Load as well as before Save. The remaining items follow by
 * position, with the callout base last.
 */
#include "scene3d/graphics/TextPoint3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kTextPoint3DSource[] = L"./TextPoint3D";

}  // namespace

HRESULT TextPoint3D::FinalConstruct() {
  m_Font.Release();
  m_Font = CreateObject<IFont3D>(CLSID_Font3D);
  // Scale and alignments repeat the field initialisers of the class. These assignments run later
  // and win, so a new default has to be set in both places.
  m_TextScale = 0.0005;
  m_HOption = vexoGLHAlignCenter;
  m_VOption = vexoGLVAlignCenter;
  m_Text = L"";
  return S_OK;
}

void TextPoint3D::FinalRelease() { m_Font.Release(); }

STDMETHODIMP TextPoint3D::get_Font(IFont3D** value) { return GiveObject(m_Font.p, value); }

STDMETHODIMP TextPoint3D::putref_Font(IFont3D* value) {
  m_Font = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP TextPoint3D::get_TextScale(double* value) { return GiveValue(m_TextScale, value); }

STDMETHODIMP TextPoint3D::put_TextScale(double value) {
  // Only NaN is refused; zero, negative and infinite scales are stored as given.
  if (std::isnan(value)) return E_FAIL;
  m_TextScale = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP TextPoint3D::get_HAOption(vexoGLHAlignOption* value) { return GiveValue(m_HOption, value); }

STDMETHODIMP TextPoint3D::put_HAOption(vexoGLHAlignOption value) {
  m_HOption = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP TextPoint3D::get_VAOption(vexoGLVAlignOption* value) { return GiveValue(m_VOption, value); }

STDMETHODIMP TextPoint3D::put_VAOption(vexoGLVAlignOption value) {
  m_VOption = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP TextPoint3D::get_Text(BSTR* value) { return GiveString(m_Text, value); }

STDMETHODIMP TextPoint3D::put_Text(BSTR value) {
  // A null BSTR customarily stands for an empty string, so it is accepted as a text without
  // characters.
  m_Text = value ? value : L"";
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

// The sides are fixed, so a new text, font or scale does not call for a new extent.
void TextPoint3D::UpdateExtent() { ExtentAroundCentroid(1.0, 1.0, kTextPoint3DSource); }

STDMETHODIMP TextPoint3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_TextPoint3D, id);
  HALVO_FRAME_END(kTextPoint3DSource)
}

STDMETHODIMP TextPoint3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  Need<IPersistVariant>(m_Font)->Save(stream);
  m_Serial.SaveDouble(stream, m_TextScale);
  // The alignments travel as integers, which makes the numeric values of their enumerators part of
  // the stream format.
  m_Serial.SaveInt(stream, m_HOption);
  m_Serial.SaveInt(stream, m_VOption);
  m_Serial.SaveBSTR(stream, m_Text);
  Callout3DBase::Save(stream);
  return S_OK;
  HALVO_FRAME_END(kTextPoint3DSource)
}

STDMETHODIMP TextPoint3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The held font is filled in place, not replaced, so whoever shares that font object sees the
  // loaded values too.
  Need<IPersistVariant>(m_Font)->Load(stream);
  m_TextScale = m_Serial.LoadDouble(stream);
  m_HOption = static_cast<vexoGLHAlignOption>(m_Serial.LoadInt(stream));
  m_VOption = static_cast<vexoGLVAlignOption>(m_Serial.LoadInt(stream));
  CComBSTR text = m_Serial.LoadBSTR(stream);
  m_Text = text.m_str ? text.m_str : L"";
  Callout3DBase::Load(stream);
  return S_OK;
  HALVO_FRAME_END(kTextPoint3DSource)
}

}  // namespace halvo
