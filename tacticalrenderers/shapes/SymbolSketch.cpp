#include "tacticalrenderers/shapes/SymbolSketch.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace shapes {

SymbolSketch::SymbolSketch(IGeometry* shape, double size, IGeometryCollection* geometries, IArray* symbols)
    : m_size(size), m_geometries(geometries), m_symbols(symbols) {
  IPointPtr point(shape);
  if (!point) return;
  point->QueryCoords(&m_x, &m_y);
  m_isPoint = true;
}

CComPtr<IPoint> SymbolSketch::At(XY offset) const { return NewPoint(m_x + offset.x * m_size, m_y + offset.y * m_size); }

CComPtr<IGeometry> SymbolSketch::Polyline(std::initializer_list<XY> offsets) const {
  CComPtr<IPointCollection> line = NewObject<IPointCollection>(CLSID_Polyline);
  for (XY offset : offsets) line->AddPoint(At(offset));
  return AsGeometry(line);
}

CComPtr<IGeometry> SymbolSketch::CurvedPolyline(std::initializer_list<CurvedStep> steps) const {
  CComPtr<ISegmentCollection> line = NewObject<ISegmentCollection>(CLSID_Polyline);
  for (const CurvedStep& step : steps)
    line->AddSegment(RendererHelper::ConstructTwoPointCurvedSegment(At(step.from), At(step.to), step.ccw));
  return AsGeometry(line);
}

CComPtr<IGeometry> SymbolSketch::Circle(XY centre, double radius) const {
  CComPtr<ISegmentCollection> line = NewObject<ISegmentCollection>(CLSID_Polyline);
  CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  circle->ConstructCircle(At(centre), radius * m_size, VARIANT_FALSE);
  line->AddSegment(ISegmentPtr(circle.p));
  return AsGeometry(line);
}

CComPtr<IGeometry> SymbolSketch::Polygon(std::initializer_list<XY> offsets) const {
  CComPtr<IPointCollection> area = NewObject<IPointCollection>(CLSID_Polygon);
  for (XY offset : offsets) area->AddPoint(At(offset));
  IPolygonPtr(area.p)->Close();
  return AsGeometry(area);
}

void SymbolSketch::Add(IUnknown* geometry, IUnknown* symbol) const {
  AppendShape(m_geometries, m_symbols, geometry, symbol);
}

void SymbolSketch::Name(BSTR name, XY at, double textSize) const {
  if (SysStringLen(name) == 0) return;
  RendererHelper::AddText(RendererHelper::TextFactory(), m_geometries, m_symbols, CComBSTR(L"U"), name, At(at),
                          textSize, 0, quolTextJustifyLeft);
}

}  // namespace shapes
