#include "scene3d/graphics/GeoExtrusion3D.h"

#include <cmath>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/ExtrusionGeometry.h"

namespace halvo {
namespace {

constexpr wchar_t kGeoExtrusion3DSource[] = L"./GeoExtrusion3D";

}  // namespace

HRESULT GeoExtrusion3D::FinalConstruct() {
  m_Geometry.Release();
  m_FullGeometry.Release();
  m_InnerGeometries = CreateObject<IArray>(CLSID_Array);
  m_Type = vexoGLExtrusionTypePolyline;
  m_OutlineTransRatio = 1.0;
  return S_OK;
}

void GeoExtrusion3D::FinalRelease() {
  try {
    if (!m_InnerGeometries) throw ComError{E_POINTER};
    m_InnerGeometries->RemoveAll();
  } catch (...) {
    Fail(kGeoExtrusion3DSource, __LINE__);
  }
  m_InnerGeometries.Release();
  m_ExtMaterial.Release();
  m_ExtOutlineSymbol.Release();
}

STDMETHODIMP GeoExtrusion3D::get_Geometry(IGeometry** value) {
  HALVO_FRAME_BEGIN
  return GiveObject(m_FullGeometry.p, value);
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

STDMETHODIMP GeoExtrusion3D::putref_Geometry(IGeometry* value) {
  HALVO_FRAME_BEGIN
  m_Geometry = value;
  switch (m_Type) {
    case vexoGLExtrusionTypePolyline:
      m_FullGeometry = extrusion::PolylineGeometry(m_Geometry);
      break;
    case vexoGLExtrusionTypePolygon:
      m_FullGeometry = extrusion::PolygonGeometry(m_Geometry);
      break;
    case vexoGLExtrusionTypeAutoEllipse:
      m_FullGeometry = extrusion::EllipseGeometry(m_Geometry);
      break;
    default:
      break;
  }
  m_Centroid = extrusion::Centroid(m_FullGeometry);
  Raise(vexoGLUpdateMajor);
  UpdateExtent();
  return S_OK;
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

STDMETHODIMP GeoExtrusion3D::get_Type(vexoGLExtrusionTypeOption* value) { return GiveValue(m_Type, value); }

STDMETHODIMP GeoExtrusion3D::put_Type(vexoGLExtrusionTypeOption value) {
  m_Type = value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP GeoExtrusion3D::AddPoint(IPoint* point) {
  HALVO_FRAME_BEGIN
  CComPtr<IPointCollection> sequence = Try<IPointCollection>(m_FullGeometry);
  if (!point || !sequence) return S_OK;
  sequence->AddPoint(point);
  if (m_Type == vexoGLExtrusionTypeAutoEllipse) {
    m_FullGeometry = extrusion::EllipseGeometry(m_FullGeometry);
    UpdateExtent();
  }
  m_Centroid = extrusion::Centroid(m_FullGeometry);
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

STDMETHODIMP GeoExtrusion3D::get_InnerGeometries(IArray** value) {
  HALVO_FRAME_BEGIN
  return GiveObject(m_InnerGeometries.p, value);
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

STDMETHODIMP GeoExtrusion3D::putref_InnerGeometries(IArray* value) {
  HALVO_FRAME_BEGIN
  if (!value || m_Type == vexoGLExtrusionTypePolyline) return S_OK;
  if (!m_InnerGeometries) throw ComError{E_POINTER};
  LONG count = 0;
  value->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    value->get_Element(i, &element);
    CComPtr<IGeometry> geometry = Try<IGeometry>(element);
    if (!geometry) continue;
    CComPtr<IGeometry> computed = extrusion::PolygonGeometry(geometry);
    m_InnerGeometries->Add(computed);
  }
  Raise(vexoGLUpdateMajor);
  return S_OK;
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

// The hooks run inside the setters, which have no frame of their own: they log their own failures.
void GeoExtrusion3D::TransparencyChanged() {
  try {
    if (!m_ExtOutlineSymbol) return;
    CComPtr<IColor> colour;
    Check(m_ExtOutlineSymbol->get_Color(&colour));
    if (!colour) throw ComError{E_POINTER};
    const double product = std::trunc(m_ExtTransparency * m_OutlineTransRatio);
    // Truncated toward zero to 16 bits; a product beyond that range gives 0. Its low byte is the transparency.
    const int16_t wide = product >= -32768 && product <= 32767 ? static_cast<int16_t>(product) : 0;
    colour->put_Transparency(static_cast<BYTE>(wide & 0xFF));
    Check(m_ExtOutlineSymbol->put_Color(colour));
  } catch (...) {
    Fail(kGeoExtrusion3DSource, __LINE__);
  }
}

void GeoExtrusion3D::OutlineChanged() {
  try {
    if (!m_ExtOutlineSymbol) return;
    CComPtr<IColor> colour;
    Check(m_ExtOutlineSymbol->get_Color(&colour));
    if (!colour) throw ComError{E_POINTER};
    BYTE outline = 0;
    colour->get_Transparency(&outline);
    // Walls fully transparent give no quotient: the outline then follows the walls one to one.
    m_OutlineTransRatio = m_ExtTransparency == 0 ? 1.0 : static_cast<double>(outline / m_ExtTransparency);
  } catch (...) {
    Fail(kGeoExtrusion3DSource, __LINE__);
  }
}

void GeoExtrusion3D::UpdateExtent() {
  try {
    m_Extent.Release();
    if (!m_FullGeometry) throw ComError{E_POINTER};
    CComPtr<IEnvelope> extent;
    Check(m_FullGeometry->get_Envelope(&extent));
    m_Extent = extent;
  } catch (...) {
    Fail(kGeoExtrusion3DSource, __LINE__);
  }
}

STDMETHODIMP GeoExtrusion3D::putref_Centroid(IPoint* value) {
  HALVO_FRAME_BEGIN
  if (!m_Centroid) return S_OK;
  m_Centroid = value;
  // A geometry that cannot be moved is kept as it was.
  if (CComPtr<IGeometry> moved = extrusion::CenterGeometry(m_Geometry, m_Centroid)) m_Geometry = moved;
  if (CComPtr<IGeometry> moved = extrusion::CenterGeometry(m_FullGeometry, m_Centroid)) m_FullGeometry = moved;
  if (!m_InnerGeometries) throw ComError{E_POINTER};
  LONG count = 0;
  m_InnerGeometries->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_InnerGeometries->get_Element(i, &element);
    if (CComPtr<IGeometry> inner = Try<IGeometry>(element)) extrusion::CenterGeometry(inner, m_Centroid);
  }
  Raise(vexoGLUpdateLocation);
  UpdateExtent();
  return S_OK;
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

STDMETHODIMP GeoExtrusion3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_GeoExtrusion3D, id);
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

STDMETHODIMP GeoExtrusion3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  if (!m_InnerGeometries) throw ComError{E_POINTER};
  m_Serial.SaveUnknown(stream, m_Geometry);
  m_Serial.SaveInt(stream, m_Type);
  LONG count = 0;
  m_InnerGeometries->get_Count(&count);
  m_Serial.SaveLong(stream, count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_InnerGeometries->get_Element(i, &element);
    m_Serial.SaveUnknown(stream, element);
  }
  SaveSettings(m_Serial, stream);
  m_Serial.SaveDouble(stream, m_OutlineTransRatio);
  Need<IPersistVariant>(m_ExtMaterial)->Save(stream);
  Graphic3DBase::Save(stream);
  return S_OK;
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

STDMETHODIMP GeoExtrusion3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  if (!m_InnerGeometries) throw ComError{E_POINTER};
  m_Geometry = LoadObject<IGeometry>(m_Serial, stream);
  m_Type = static_cast<vexoGLExtrusionTypeOption>(m_Serial.LoadInt(stream));
  const LONG count = m_Serial.LoadLong(stream);
  for (LONG i = 0; i < count && !m_Serial.LastReadFailed(); ++i) {
    CComPtr<IUnknown> element = m_Serial.LoadUnknown(stream);
    if (m_Serial.LastReadFailed()) break;
    m_InnerGeometries->Add(element);
  }
  LoadSettings(m_Serial, stream);
  m_OutlineTransRatio = m_Serial.LoadDouble(stream);
  Need<IPersistVariant>(m_ExtMaterial)->Load(stream);
  Graphic3DBase::Load(stream);
  return S_OK;
  HALVO_FRAME_END(kGeoExtrusion3DSource)
}

}  // namespace halvo
