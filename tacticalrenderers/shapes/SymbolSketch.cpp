/*
 * Places a point symbol by turning size-relative offsets into map points, from which the pieces
 * are built and then appended as geometry and symbol pairs. The sketch reads the shape once, in
 * its constructor, and callers test it before drawing. A path works through the same sketch for
 * pieces that mix straight and curved parts, and its geometry is taken when its steps are done.
 */
#include "tacticalrenderers/shapes/SymbolSketch.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace shapes {

// The two collections are kept as plain pointers without a reference of their own, so the caller
// must hold them for as long as the sketch appends to them.
SymbolSketch::SymbolSketch(IGeometry* shape, double size, IGeometryCollection* geometries, IArray* symbols)
    : m_size(size), m_geometries(geometries), m_symbols(symbols) {
  IPointPtr point(shape);
  // The position stays (0, 0) here, so offsets of an untested sketch would be placed about the
  // origin.
  if (!point) return;
  point->QueryCoords(&m_x, &m_y);
  m_isPoint = true;
}

// With the point at (100, 50) and size 20, the offset (0.5, -1) gives (110, 30).
CComPtr<IPoint> SymbolSketch::At(XY offset) const { return NewPoint(m_x + offset.x * m_size, m_y + offset.y * m_size); }

CComPtr<IGeometry> SymbolSketch::Polyline(std::initializer_list<XY> offsets) const {
  CComPtr<IPointCollection> line = NewObject<IPointCollection>(CLSID_Polyline);
  for (XY offset : offsets) line->AddPoint(At(offset));
  return AsGeometry(line);
}

// The steps are appended as given and not joined here, so for one continuous curve each must start
// where the one before it ended.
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
  // Closing the ring supplies its last side, so callers need not repeat the first offset.
  IPolygonPtr(area.p)->Close();
  return AsGeometry(area);
}

void SymbolSketch::Add(IUnknown* geometry, IUnknown* symbol) const {
  AppendShape(m_geometries, m_symbols, geometry, symbol);
}

void SymbolSketch::Name(BSTR name, XY at, double textSize) const {
  // SysStringLen gives 0 for a null BSTR as well, so a missing name and an empty one both leave
  // the collections untouched.
  if (SysStringLen(name) == 0) return;
  RendererHelper::AddText(RendererHelper::TextFactory(), m_geometries, m_symbols, CComBSTR(L"U"), name, At(at),
                          textSize, 0, quolTextJustifyLeft);
}

// Both pointers are interfaces of one object, so vertices and segments land on the same path in
// the order of the calls. The sketch is held by reference and must outlive the path.
SketchPath::SketchPath(const SymbolSketch& sketch, bool polygon) : m_sketch(sketch), m_polygon(polygon) {
  m_points = NewObject<IPointCollection>(polygon ? CLSID_Polygon : CLSID_Polyline);
  m_segments = CComQIPtr<ISegmentCollection>(m_points.p);
  Required(m_segments.p);
}

SketchPath& SketchPath::Through(std::initializer_list<XY> offsets) {
  for (XY offset : offsets) m_points->AddPoint(m_sketch.At(offset));
  return *this;
}

SketchPath& SketchPath::Through(IPoint* point) {
  m_points->AddPoint(CopyXY(point));
  return *this;
}

SketchPath& SketchPath::Arc(XY centre, double radius, double startAzimuth, double rotation, bool reversed) {
  CComPtr<ICircularArc> arc =
      RendererHelper::ConstructCCWRadialArc(radius * m_sketch.Size(), startAzimuth, rotation, m_sketch.At(centre));
  // The arc is built counter-clockwise, so a path that needs it clockwise turns it round: azimuth
  // 90 with rotation 180 runs east, north, west, and reversed it starts in the west and ends in
  // the east.
  if (reversed) ICurvePtr(Required(arc.p))->ReverseOrientation();
  return Segment(CComQIPtr<ISegment>(arc.p));
}

SketchPath& SketchPath::Quarter(XY from, XY to, bool ccw) {
  return Segment(RendererHelper::ConstructTwoPointCurvedSegment(m_sketch.At(from), m_sketch.At(to), ccw));
}

SketchPath& SketchPath::Segment(ISegment* segment) {
  m_segments->AddSegment(Required(segment));
  return *this;
}

CComPtr<IGeometry> SketchPath::Geometry() const {
  // Closing waits until here because steps append at the path's end; take the geometry after the
  // last step.
  if (m_polygon) IPolygonPtr(m_points.p)->Close();
  return AsGeometry(m_points);
}

}  // namespace shapes
