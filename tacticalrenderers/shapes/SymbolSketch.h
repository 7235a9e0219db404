// SymbolSketch: the drawing frame of a fixed-colour point symbol at the point of a shape, its vertices given as
// offsets (a, b) in multiples of the size: (x + a Size, y + b Size). Each piece is appended with its symbol at
// the same index; the name label is written last, left-justified, in the unknown affiliation's colour.
#pragma once

#include <initializer_list>

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace shapes {

// A quarter-ellipse segment from one offset to another, counter-clockwise when `ccw`.
struct CurvedStep {
  XY from;
  XY to;
  bool ccw = true;
};

class SymbolSketch {
 public:
  // An empty sketch (false) when the shape is missing or not a point.
  SymbolSketch(IGeometry* shape, double size, IGeometryCollection* geometries, IArray* symbols);

  explicit operator bool() const { return m_isPoint; }
  double X() const { return m_x; }
  double Y() const { return m_y; }
  double Size() const { return m_size; }

  CComPtr<IPoint> At(XY offset) const;
  // One path through the offsets.
  CComPtr<IGeometry> Polyline(std::initializer_list<XY> offsets) const;
  // One path of quarter-ellipse segments.
  CComPtr<IGeometry> CurvedPolyline(std::initializer_list<CurvedStep> steps) const;
  // A polyline of one full circle of `radius` sizes about the offset.
  CComPtr<IGeometry> Circle(XY centre, double radius) const;
  // A closed polygon of the offsets.
  CComPtr<IGeometry> Polygon(std::initializer_list<XY> offsets) const;
  // Appends the piece and its symbol.
  void Add(IUnknown* geometry, IUnknown* symbol) const;
  // The name at the offset when it is not empty.
  void Name(BSTR name, XY at, double textSize) const;

 private:
  bool m_isPoint = false;
  double m_x = 0, m_y = 0, m_size = 0;
  IGeometryCollection* m_geometries;
  IArray* m_symbols;
};

// One path of a sketch built in steps: vertices (each joined to the path's end by a straight piece) and
// curved segments appended as they come; a polygon is closed when it is taken.
class SketchPath {
 public:
  SketchPath(const SymbolSketch& sketch, bool polygon = false);

  SketchPath& Through(std::initializer_list<XY> offsets);
  // A vertex at a copy of the point.
  SketchPath& Through(IPoint* point);
  // The circular arc of `radius` sizes about the offset from the compass azimuth `startAzimuth` through
  // `rotation` degrees counter-clockwise; `reversed`: run from its end back to its start.
  SketchPath& Arc(XY centre, double radius, double startAzimuth, double rotation, bool reversed = false);
  // The quarter ellipse from one offset to another, counter-clockwise when `ccw`.
  SketchPath& Quarter(XY from, XY to, bool ccw);
  SketchPath& Segment(ISegment* segment);
  CComPtr<IGeometry> Geometry() const;

 private:
  const SymbolSketch& m_sketch;
  bool m_polygon;
  CComPtr<IPointCollection> m_points;
  CComPtr<ISegmentCollection> m_segments;
};

}  // namespace shapes
