#include "scene3d/graphics/Graphic3DBase.h"

#include "host/geometry/GeometryClassIds.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/helpers/Corvath.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {
namespace {

constexpr wchar_t kGraphic3DBaseSource[] = L"./Graphic3DBase";

}  // namespace

Graphic3DBase::Graphic3DBase()
    : m_UID(Corvath::GenerateGUID()),
      m_Centroid(CreateObject<IPoint>(CLSID_Point)),
      m_Material(CreateObject<IMaterial3D>(CLSID_SimpleMaterial3D)),
      m_Name(L"UNITIALIZED"),
      m_Orientation(CreateObject<IOrientation3D>(CLSID_Orientation3D)),
      m_Extent(CreateObject<IEnvelope>(CLSID_Envelope)) {}

void Graphic3DBase::Raise(vexoGLUpdateLevel level) { Corvath::IncreaseUpdateLevel(m_UpdateLevel, level); }

void Graphic3DBase::ExtentAroundCentroid(double xSize, double ySize, const wchar_t* source) {
  // A graphic sized before it is placed (its centroid empty) is told so, without raising: that is the usual order.
  double x = 0, y = 0;
  const double halfX = 0.5 * xSize, halfY = 0.5 * ySize;
  if (!m_Centroid || !m_Extent || FAILED(m_Centroid->get_X(&x)) || FAILED(m_Centroid->get_Y(&y)) ||
      FAILED(m_Extent->PutCoords(x - halfX, y - halfY, x + halfX, y + halfY)))
    Fail(source, __LINE__);
}

STDMETHODIMP Graphic3DBase::get_UID(BSTR* value) { return GiveString(m_UID, value); }

STDMETHODIMP Graphic3DBase::put_UID(BSTR value) {
  m_UID = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Centroid(IPoint** value) {
  Raise(vexoGLUpdateLocation);
  return GiveObject(m_Centroid.p, value);
}

STDMETHODIMP Graphic3DBase::putref_Centroid(IPoint* value) {
  m_Centroid = value;
  Raise(vexoGLUpdateLocation);
  UpdateExtent();
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_DisplayOption(vexoGLDisplayOption* value) { return GiveValue(m_DisplayOption, value); }

STDMETHODIMP Graphic3DBase::put_DisplayOption(vexoGLDisplayOption value) {
  m_DisplayOption = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Material(IMaterial3D** value) { return GiveObject(m_Material.p, value); }

STDMETHODIMP Graphic3DBase::putref_Material(IMaterial3D* value) {
  m_Material = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Name(BSTR* value) { return GiveString(m_Name, value); }

STDMETHODIMP Graphic3DBase::put_Name(BSTR value) {
  m_Name = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Orientation(IOrientation3D** value) { return GiveObject(m_Orientation.p, value); }

STDMETHODIMP Graphic3DBase::putref_Orientation(IOrientation3D* value) {
  m_Orientation = value;
  Raise(vexoGLUpdateMinor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Selected(VARIANT_BOOL* value) { return GiveValue(m_Selected, value); }

STDMETHODIMP Graphic3DBase::put_Selected(VARIANT_BOOL value) {
  m_Selected = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Transparency(LONG* value) { return GiveValue(m_Transparency, value); }

STDMETHODIMP Graphic3DBase::put_Transparency(LONG value) {
  if (static_cast<ULONG>(value) > 255) return E_FAIL;
  m_Transparency = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Visible(VARIANT_BOOL* value) { return GiveValue(m_Visible, value); }

STDMETHODIMP Graphic3DBase::put_Visible(VARIANT_BOOL value) {
  m_Visible = value;
  Raise(vexoGLUpdateMinor);
  return S_OK;
}

STDMETHODIMP Graphic3DBase::get_Extent(IEnvelope** value) { return GiveObject(m_Extent.p, value); }

STDMETHODIMP Graphic3DBase::get_ThresholdElevation(double* value) {
  Logger::Debug(L"Entering get_ThresholdElevation...");
  if (!value) return E_POINTER;
  *value = m_ThresholdElevation;
  Logger::Debug(L"Exiting get_ThresholdElevation...");
  return S_OK;
}

STDMETHODIMP Graphic3DBase::put_ThresholdElevation(double value) {
  Logger::Debug(L"Entering put_ThresholdElevation...");
  HRESULT hr = E_FAIL;
  if (!std::isnan(value)) {
    m_ThresholdElevation = value;
    Raise(vexoGLUpdateLocation);
    hr = S_OK;
  }
  Logger::Debug(L"Exiting put_ThresholdElevation...");
  return hr;
}

STDMETHODIMP Graphic3DBase::get_UpdateLevel(vexoGLUpdateLevel* value) { return GiveValue(m_UpdateLevel, value); }

STDMETHODIMP Graphic3DBase::put_UpdateLevel(vexoGLUpdateLevel value) {
  m_UpdateLevel = value;
  return S_OK;
}

HRESULT Graphic3DBase::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_Serial.SaveBSTR(stream, m_UID);
  m_Serial.SaveUnknown(stream, m_Centroid);
  m_Serial.SaveInt(stream, m_DisplayOption);
  m_Serial.SaveBSTR(stream, m_Name);
  m_Serial.SaveVarBool(stream, m_Selected);
  m_Serial.SaveLong(stream, m_Transparency);
  m_Serial.SaveVarBool(stream, m_Visible);
  m_Serial.SaveUnknown(stream, m_Extent);
  m_Serial.SaveDouble(stream, m_ThresholdElevation);
  Need<IPersistVariant>(m_Material)->Save(stream);
  Need<IPersistVariant>(m_Orientation)->Save(stream);
  return S_OK;
  HALVO_FRAME_END(kGraphic3DBaseSource)
}

HRESULT Graphic3DBase::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_UID = m_Serial.LoadBSTR(stream);
  m_Centroid = LoadObject<IPoint>(m_Serial, stream);
  m_DisplayOption = static_cast<vexoGLDisplayOption>(m_Serial.LoadInt(stream));
  m_Name = m_Serial.LoadBSTR(stream);
  m_Selected = m_Serial.LoadVarBool(stream);
  m_Transparency = m_Serial.LoadLong(stream);
  m_Visible = m_Serial.LoadVarBool(stream);
  m_Extent = LoadObject<IEnvelope>(m_Serial, stream);
  m_ThresholdElevation = m_Serial.LoadDouble(stream);
  Need<IPersistVariant>(m_Material)->Load(stream);
  Need<IPersistVariant>(m_Orientation)->Load(stream);
  return S_OK;
  HALVO_FRAME_END(kGraphic3DBaseSource)
}

}  // namespace halvo
