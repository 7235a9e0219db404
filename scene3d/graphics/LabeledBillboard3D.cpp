/*
 * Keeps a billboard's labels in an array beside one font and one colour, and writes them to and
 * reads them from a stream. Changes through the setters and label methods raise the major update
 * level once the new value is in place. Save and Load go through the same items by position, so a
 * change to the order in one has to be made in the other. The label methods and both stream
 * methods work on the array made in FinalConstruct and raise E_POINTER without it.
 */
#include "scene3d/graphics/LabeledBillboard3D.h"

#include "scene3d/com/ComSupport.h"
#include "scene3d/fonts/ComFontHelper.h"
#include "scene3d/materials/SimpleMaterial3D.h"
#include "scene3d/serial/InlineMember.h"

namespace halvo {

HRESULT LabeledBillboard3D::FinalConstruct() {
  m_Font = ComFontHelper::GetDefaultBillboardFont();
  m_Labels = CreateObject<IArray>(CLSID_Array);
  m_RgbColor = NewRgbColor(0, 0, 0);
  return m_RgbColor ? S_OK : E_POINTER;
}

// The labels are cleared first because ClearAllLabels needs the array; once m_Labels is released
// it would end in E_POINTER.
void LabeledBillboard3D::FinalRelease() {
  ClearAllLabels();
  m_Font.Release();
  m_Labels.Release();
  m_RgbColor.Release();
  m_SensorEllipsoid.Release();
}

STDMETHODIMP LabeledBillboard3D::AddLabel(IBillboardLabel3D* label) {
  HALVO_FRAME_BEGIN
  if (!m_Labels) throw ComError{E_POINTER};
  // A null label is skipped without an error: nothing is added, yet the level is still raised and
  // the call succeeds.
  if (label) Check(m_Labels->Add(label));
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP LabeledBillboard3D::ClearAllLabels() {
  HALVO_FRAME_BEGIN
  if (!m_Labels) throw ComError{E_POINTER};
  Check(m_Labels->RemoveAll());
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP LabeledBillboard3D::get_Font(IFont3D** value) { return GiveObject(m_Font.p, value); }

STDMETHODIMP LabeledBillboard3D::putref_Font(IFont3D* value) {
  m_Font = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP LabeledBillboard3D::get_Labels(IArray** value) { return GiveObject(m_Labels.p, value); }

STDMETHODIMP LabeledBillboard3D::get_FontColor(IRgbColor** value) { return GiveObject(m_RgbColor.p, value); }

STDMETHODIMP LabeledBillboard3D::putref_FontColor(IRgbColor* value) {
  m_RgbColor = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP LabeledBillboard3D::get_EnableLabels(VARIANT_BOOL* value) { return GiveValue(m_EnableLabels, value); }

STDMETHODIMP LabeledBillboard3D::put_EnableLabels(VARIANT_BOOL value) {
  // The value is kept as given, so 1 reads back as 1 and is not turned into VARIANT_TRUE (-1).
  m_EnableLabels = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP LabeledBillboard3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_LabeledBillboard3D, id);
  HALVO_FRAME_END(Source())
}

STDMETHODIMP LabeledBillboard3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  SaveInline(m_Serial, stream, m_Font);
  if (!m_Labels) throw ComError{E_POINTER};
  LONG count = 0;
  Check(m_Labels->get_Count(&count));
  // Written ahead of the labels, because Load has no end mark to look for and reads just this many
  // items.
  m_Serial.SaveLong(stream, count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> label;
    Check(m_Labels->get_Element(i, &label));
    m_Serial.SaveUnknown(stream, label);
  }
  SaveBillboard(stream);
  Callout3DBase::Save(stream);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP LabeledBillboard3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The default font is shared by every billboard made without a font of its own: a billboard loads into a
  // font of its own instead, so that loading one leaves the others as they were.
  if (m_Font && m_Font.IsEqualObject(ComFontHelper::GetDefaultBillboardFont())) m_Font.Release();
  LoadInlineInto(m_Serial, stream, m_Font, CLSID_BillboardFont3D, false);
  if (!m_Labels) throw ComError{E_POINTER};
  const LONG count = m_Serial.LoadLong(stream);
  // A zero or negative count reads no label. A count larger than the stream can serve ends at the
  // first failed read, not after count rounds.
  for (LONG i = 0; i < count && !m_Serial.LastReadFailed(); ++i) {
    CComPtr<IUnknown> object = m_Serial.LoadUnknown(stream);
    // Tested again before the object is used, so that the result of a failed read is not added as
    // a label.
    if (m_Serial.LastReadFailed()) break;
    CComPtr<IBillboardLabel3D> label = Try<IBillboardLabel3D>(object);
    Check(m_Labels->Add(label));
  }
  LoadBillboard(stream);
  Callout3DBase::Load(stream);
  return S_OK;
  HALVO_FRAME_END(Source())
}

}  // namespace halvo
