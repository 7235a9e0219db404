// One true segment: a straight line, a circular arc, an elliptic arc or a cubic Bezier curve, measured by
// arc length. The end points are stored exactly (with their Z); the curve parameters describe the way
// between them. A degenerate curve (collinear three-point arc, flat quarter ellipse) measures and flattens
// as its chord but keeps its kind.
#pragma once

#include <cstdint>
#include <vector>

#include "host/geometry/model/GeometryMath.h"

namespace hostgeom {

enum class SegmentKind : uint8_t { Line = 0, CircularArc = 1, EllipticArc = 2, Bezier = 3 };

// Extension flags as in vexoSegmentExtension.
inline constexpr int kExtendTangentAtFrom = 1;
inline constexpr int kExtendEmbeddedAtFrom = 2;
inline constexpr int kExtendTangentAtTo = 4;
inline constexpr int kExtendEmbeddedAtTo = 8;
inline constexpr int kExtendAtFrom = kExtendTangentAtFrom | kExtendEmbeddedAtFrom;
inline constexpr int kExtendAtTo = kExtendTangentAtTo | kExtendEmbeddedAtTo;

// A point of a segment with the unit direction of travel there.
struct CurveSample {
  Vec2 point;
  Vec2 tangent;
  double z = kNaN;
};

// The point of a segment nearest to a given point.
struct NearestOnCurve {
  double along = 0;     // arc length from the start (negative or beyond the length on an extension)
  Vec2 point;
  double distance = kNaN;
  bool rightSide = false;
  double z = kNaN;
};

class Segment {
 public:
  SegmentKind kind = SegmentKind::Line;
  bool degenerate = false;  // a curve of `kind` that runs straight (see Degenerate)
  Vertex from;
  Vertex to;
  // Circular arc: center, radius (axisA), startAngle, signed sweep. Elliptic arc: center, axisA along the
  // rotation, axisB across it, parametric startAngle and signed sweep. Bezier: the inner control points.
  Vec2 center;
  double axisA = 0;
  double axisB = 0;
  double rotation = 0;
  double startAngle = 0;
  double sweep = 0;
  Vec2 control1;
  Vec2 control2;

  static Segment Line(const Vertex& a, const Vertex& b);
  static Segment CircularArc(Vec2 center, double radius, double startAngle, double sweep, double z0, double z1);
  static Segment EllipticArc(Vec2 center, double axisA, double axisB, double rotation, double startParameter,
                             double sweep, double z0, double z1);
  static Segment Bezier(const Vertex& a, Vec2 c1, Vec2 c2, const Vertex& b);
  // A curve of `kind` that runs straight from a to b.
  static Segment Degenerate(SegmentKind kind, const Vertex& a, const Vertex& b);
  // The arc from a through m to b; degenerate when the three are collinear (or two coincide).
  static Segment CircularArcThrough(const Vertex& a, Vec2 m, const Vertex& b);

  bool IsStraight() const { return kind == SegmentKind::Line || degenerate; }
  bool HasFiniteCoordinates() const;
  double Length() const;
  // The point and direction at arc length s; outside 0..Length the extension flags decide (clamped to
  // the end without one).
  CurveSample AtDistance(double s, int extension = 0) const;
  // The point at curve parameter t (0..1), for flattening and sampling.
  Vec2 PointAtParameter(double t) const;
  Vec2 DerivativeAtParameter(double t) const;
  double ParameterAtDistance(double s) const;
  double DistanceAtParameter(double t) const;
  // The true extent (with the Z of the end points).
  Box Extent() const;
  NearestOnCurve Nearest(Vec2 p, int extension = 0) const;
  // The piece between two arc lengths (clamped to the segment, in order).
  Segment Sub(double s0, double s1) const;
  void Reverse();
  // Exact for lines, Bezier curves and elliptic arcs; a circular arc under a map that is not a similarity
  // becomes an elliptic arc (use TransformKeepingKind for an arc that must stay circular).
  void Transform(const Affine2D& map);
  // As Transform, but a circular arc stays circular: it becomes the arc through the mapped from, middle and
  // to points.
  void TransformKeepingKind(const Affine2D& map);
  // Moves an end point. Lines just move it; curves keep their shape under the similarity that takes the old
  // chord onto the new one.
  void SetFrom(const Vertex& v);
  void SetTo(const Vertex& v);
  // Appends the flattened vertices, the start included when includeFrom (curves: chords within tolerance).
  void Flatten(double tolerance, std::vector<Vertex>& out, bool includeFrom) const;
  // Half the integral of (x dy - y dx): the segment's share of a ring's counter-clockwise area.
  double GreenArea() const;
  bool SameAs(const Segment& other) const;

 private:
  // Sub-intervals of the parameter range for numerical arc length.
  static constexpr int kLengthPieces = 16;
  double PieceLength(double a, double b) const;
  // Arc length at the ends of the kLengthPieces pieces (kLengthPieces + 1 values).
  void LengthTable(double* cumulative) const;
  double ParameterFromTable(const double* cumulative, double s) const;
  void MapEllipse(const Affine2D& map);
  void RefreshDegenerate();
};

}  // namespace hostgeom
