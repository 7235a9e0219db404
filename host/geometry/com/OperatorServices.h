// The topological, proximity and relational operators over geometry contents. Distances and nearest points
// to a point are computed exactly on the true curves; buffers, hulls, boundaries and relations go through
// the topology engine on flattened copies.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "host/geometry/model/GeometryModel.h"

class VertexCollector;

namespace hostgeom {

enum class Relation { Equals, Touches, Contains, Within, Disjoint, Crosses, Overlaps };

class OperatorServices {
 public:
  static HRESULT Buffer(const GeometryModel& m, double distance, IGeometry** result);
  static HRESULT ConvexHull(const GeometryModel& m, IGeometry** result);
  static HRESULT Boundary(const GeometryModel& m, IGeometry** result);
  static HRESULT IsSimple(const GeometryModel& m, VARIANT_BOOL* isSimple);
  static HRESULT QueryNearestPoint(const GeometryModel& m, IPoint* point, vexoSegmentExtension extension,
                                   IPoint* nearest);
  static HRESULT ReturnNearestPoint(const GeometryModel& m, IPoint* point, vexoSegmentExtension extension,
                                    IPoint** nearest);
  static HRESULT ReturnDistance(const GeometryModel& m, IGeometry* other, double* distance);
  static HRESULT Relation(const GeometryModel& m, IGeometry* other, hostgeom::Relation relation, VARIANT_BOOL* result);
  static HRESULT Relate(const GeometryModel& m, IGeometry* other, BSTR pattern, VARIANT_BOOL* result);
  // The vertices of any geometry that hands them out (this library's, bags, others answering
  // IGeometryVertices); tolerance <= 0 picks one from the extent.
  static bool CollectVertices(IUnknown* geometry, double tolerance, VertexCollector& out);
  // The nearest point of the content to p (areas: p itself when inside); false when the content is empty.
  static bool Nearest(const GeometryModel& m, Vec2 p, int extension, Vertex& nearest);
};

}  // namespace hostgeom
