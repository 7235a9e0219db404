// GLDisplay3D: drawn polylines, one polyline extrusion per part, and rectangles drawn as polygons.
#include <cmath>
#include <utility>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {
constexpr wchar_t kLineSource[] = L"./GLDisplay3D";
}  // namespace

STDMETHODIMP GLDisplay3D::DrawPolyline(IGeometry* polyline) {
  Logger::Debug(L"Entering DrawPolyline...");
  try {
    IGeometryCollectionPtr parts(polyline);
    if (parts) {
      LONG count = 0;
      parts->get_GeometryCount(&count);
      for (LONG i = 0; i < count; ++i) {
        IGeometryPtr part;
        parts->get_Geometry(i, &part);
        if (!part) continue;
        IGeoExtrusion3DPtr extrusion;
        platform::ThrowIfFailed(extrusion.CreateInstance(CLSID_GeoExtrusion3D));
        IMaterial3DPtr material = CreateMaterial(m_LineRed, m_LineGreen, m_LineBlue);
        SetMaterialLineStyle(material, m_LineStyle);
        SetMaterialFillStyle(material, vexoSFSSolid);
        ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), material, m_LineAlpha, m_LineRed, m_LineGreen,
                               m_LineBlue, m_LineStyle, m_LineWidth);
        extrusion->put_Type(vexoGLExtrusionTypePolyline);
        extrusion->putref_Geometry(part);
        PlaceGraphic(IGraphic3DPtr(extrusion), material, m_LineAlpha, nullptr);
      }
    }
  } catch (...) {
    return Fail(kLineSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawPolyline...");
  return S_OK;
}

STDMETHODIMP GLDisplay3D::DrawRectangle(IEnvelope* rectangle) {
  Logger::Debug(L"Entering DrawRectangle...");
  if (!rectangle) {
    Logger::Debug(L"Exiting DrawRectangle...");
    return S_OK;
  }
  HRESULT hr = S_OK;
  try {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0, zMax = 0;
    rectangle->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    rectangle->get_ZMax(&zMax);
    if (std::isnan(zMax)) zMax = 0.0;
    IPointCollectionPtr polygon;
    platform::ThrowIfFailed(polygon.CreateInstance(CLSID_Polygon));
    for (auto [x, y] : {std::pair{xMin, yMax}, std::pair{xMin, yMin}, std::pair{xMax, yMin}, std::pair{xMax, yMax}}) {
      IPointPtr corner;
      platform::ThrowIfFailed(corner.CreateInstance(CLSID_Point));
      corner->PutCoords(x, y);
      corner->put_Z(zMax);
      polygon->AddPoint(corner);
    }
    hr = DrawPolygon(IGeometryPtr(polygon));
  } catch (...) {
    return Fail(kLineSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawRectangle...");
  return hr;
}

}  // namespace halvo
