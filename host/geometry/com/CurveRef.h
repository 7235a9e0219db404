// A read-only view of any curve of this library (a segment, path, ring, polyline or polygon), or of a
// foreign segment through its end points, for the queries that all curves answer alike.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/model/PolycurveOps.h"

namespace hostgeom {

class CurveRef {
 public:
  // Invalid (Valid() false) for a null object or one that is not a curve.
  static CurveRef Of(IUnknown* curve);
  static CurveRef Of(const Segment& segment);
  static CurveRef Of(PartSpan parts);

  bool Valid() const { return m_valid; }
  bool IsEmpty() const;
  double Length() const;
  // A distance, or a ratio of the length when asRatio.
  double Resolve(double distance, bool asRatio) const { return asRatio ? distance * Length() : distance; }
  CurveSample At(double distance, int extension) const;
  NearestOnCurve Nearest(Vec2 p, int extension) const;
  Vertex Start() const;
  Vertex End() const;

 private:
  const Segment* Seg() const { return m_usesForeign ? &m_foreign : m_segment; }

  bool m_valid = false;
  bool m_usesForeign = false;
  const Segment* m_segment = nullptr;
  Segment m_foreign;
  PartSpan m_parts;
};

}  // namespace hostgeom
