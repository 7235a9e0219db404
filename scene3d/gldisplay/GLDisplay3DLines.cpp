// GLDisplay3D: drawn polylines, one polyline extrusion per part, and rectangles drawn as polygons.
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComError.h"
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
        part = CurvesInViewSteps(part);
        if (m_LineDrawn) {
          IGeoExtrusion3DPtr extrusion;
          platform::ThrowIfFailed(extrusion.CreateInstance(CLSID_GeoExtrusion3D));
          IMaterial3DPtr material = CreateMaterial(m_LineRed, m_LineGreen, m_LineBlue);
          SetMaterialLineStyle(material, m_LineStyle);
          SetMaterialFillStyle(material, vexoSFSSolid);
          if (LiesOnTheGround(part)) {
            ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), material, m_LineOpacity, GroundStroke());
            IExtrusion3DPtr(extrusion)->put_EnableExtrusion(VARIANT_FALSE);
            IExtrusion3DPtr(extrusion)->put_EnableOutlining(VARIANT_TRUE);
          } else {
            ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), material, m_LineAlpha, m_LineRed, m_LineGreen,
                                   m_LineBlue, m_LineStyle, m_LineWidth);
          }
          extrusion->put_Type(vexoGLExtrusionTypePolyline);
          extrusion->putref_Geometry(part);
          PlaceGraphic(IGraphic3DPtr(extrusion), material, m_LineAlpha, nullptr);
        }
        if (!m_LineMarkers.Empty()) DrawLineMarkers(part, IRingPtr(part) != nullptr);
      }
    }
  } catch (...) {
    return Fail(kLineSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawPolyline...");
  return S_OK;
}

void GLDisplay3D::DrawLineMarkers(IGeometry* part, bool closed) {
  double degreesPerPoint = 0;
  LineMarkers::Extent view{};
  IPointCollectionPtr points(part);
  if (!points || !MarkerScale(&degreesPerPoint, &view)) return;
  LONG count = 0;
  points->get_PointCount(&count);
  std::vector<LineMarkers::Vertex> path;
  path.reserve(count > 0 ? count : 0);
  for (LONG i = 0; i < count; ++i) {
    IPointPtr point;
    points->get_Point(i, &point);
    if (!point) continue;
    double x = 0, y = 0, z = 0;
    point->QueryCoords(&x, &y);
    point->get_Z(&z);
    path.push_back({x, y, z});
  }
  std::vector<LineMarkers::PlacedStroke> strokes;
  const size_t leftOut = m_MarkersLeftOut;
  m_LineMarkers.Place(path, closed, degreesPerPoint, view, &m_MarkerBudget, &strokes, &m_MarkersLeftOut);
  if (m_MarkersLeftOut > leftOut) {
    if (leftOut == 0) Logger::Warning(L"Line markers beyond the display's limit are left out...");
    TellMarkersLeftOut();
  }
  if (strokes.empty()) return;
  ISpatialReferencePtr reference;
  part->get_SpatialReference(&reference);
  // The figures are lines on the line: drawn solid, without walls of their own. The strokes of one call share
  // their material and the outline of their width; a polyline keeps copies of the points it is given.
  IMaterial3DPtr material = CreateMaterial(m_LineRed, m_LineGreen, m_LineBlue);
  SetMaterialFillStyle(material, vexoSFSSolid);
  material->put_LineOption(vexoGLLineSolid);
  IPointPtr vertex;
  platform::ThrowIfFailed(vertex.CreateInstance(CLSID_Point));
  ISimpleLineSymbolPtr outline;
  double outlineWidth = -1;
  for (const LineMarkers::PlacedStroke& stroke : strokes) {
    IPointCollectionPtr line;
    platform::ThrowIfFailed(line.CreateInstance(CLSID_Polyline));
    IGeometryPtr(line)->putref_SpatialReference(reference);
    for (const LineMarkers::Vertex& v : stroke.points) {
      vertex->PutCoords(v.lon, v.lat);
      vertex->put_Z(v.z);
      line->AddPoint(vertex);
    }
    if (stroke.width != outlineWidth) {
      outline = FetchOutlineLineSymbol(m_LineRed, m_LineGreen, m_LineBlue, vexoSLSSolid, stroke.width);
      outlineWidth = stroke.width;
    }
    IGeoExtrusion3DPtr extrusion;
    platform::ThrowIfFailed(extrusion.CreateInstance(CLSID_GeoExtrusion3D));
    ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), material, m_LineAlpha, outline);
    IExtrusion3DPtr(extrusion)->put_EnableExtrusion(VARIANT_FALSE);
    extrusion->put_Type(vexoGLExtrusionTypePolyline);
    extrusion->putref_Geometry(IGeometryPtr(line));
    PlaceGraphic(IGraphic3DPtr(extrusion), material, m_LineAlpha, nullptr);
  }
}

void GLDisplay3D::RestartMarkerBudget() {
  m_MarkerBudget = kMarkersPerTarget;
  m_MarkersLeftOut = 0;
}

void GLDisplay3D::TellMarkersLeftOut() {
  wchar_t text[160];
  std::swprintf(text, sizeof text / sizeof *text,
                L"%zu line markers were left out: the globe draws at most %zu markers of lines a layer",
                m_MarkersLeftOut, kMarkersPerTarget);
  platform::ReportErrorText(L"GLDisplay3D", IID_IGLDisplay3D, S_OK, text);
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
