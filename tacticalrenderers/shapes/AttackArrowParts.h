// The parts the attack-arrow and task families build their arrows from, computed in plane coordinates and
// made host geometry at the end: vector arithmetic, the nearest point of a segment, the circular arc through
// three points (a straight line when they are collinear or two coincide), polylines of coordinate paths, the
// feint's outer chevron, the main attack's doubled head, and the name, date-time group and location stacked
// behind an arrow's tail. Offsets are taken to the left of a direction (its left normal) unless said.
#pragma once

#include <vector>

#include "tacticalrenderers/shapes/ShapeBuilder.h"

struct IGraphicTextFactory;
struct ILineSymbol;

namespace shapes {

inline XY operator+(XY a, XY b) { return {a.x + b.x, a.y + b.y}; }
inline XY operator-(XY a, XY b) { return {a.x - b.x, a.y - b.y}; }
inline XY operator*(double s, XY a) { return {s * a.x, s * a.y}; }
inline double Dot(XY a, XY b) { return a.x * b.x + a.y * b.y; }
double Norm(XY a);
// The unit vector of `a`; (0, 0) for a null vector.
XY Unit(XY a);
// `a` turned 90 degrees counter-clockwise.
inline XY LeftOf(XY a) { return {-a.y, a.x}; }
// `a` turned 90 degrees clockwise (the right of its direction), and turned by `angle` radians counter-clockwise.
inline XY RightOf(XY a) { return {a.y, -a.x}; }
XY Turned(XY a, double angle);
// RendererHelper::ReturnInclination of the line from `from` to `to`: +1 within -90 to +90 degrees, else -1.
int InclinationOf(XY from, XY to);

// The point of the segment from `a` to `b` nearest `p` (the segment not extended) and its distance.
struct Foot {
  XY at;
  double distance = 0;
};
Foot FootOn(XY p, XY a, XY b);
// The crossing of the lines through `p` along `u` and through `q` along `v`; false when they are parallel.
bool Crossing(XY p, XY u, XY q, XY v, XY* at);

// The circular arc from `from` through `through` to `to`. Collinear or coincident points give the straight
// line from `from` to `to` (the arc of infinite radius).
class ThreePointArc {
 public:
  ThreePointArc(XY from, XY through, XY to);
  bool Straight() const { return m_straight; }
  double Length() const;
  XY At(double fraction) const;
  // The unit direction of travel at the fraction of the length.
  XY Direction(double fraction) const;
  // The fraction of the length at which the arc comes nearest `p`, and that distance.
  double FractionNearest(XY p) const;
  double DistanceTo(XY p) const;
  // The host segment: a circular arc, or a line when straight.
  CComPtr<ISegment> Segment() const;

 private:
  XY m_from, m_through, m_to, m_center;
  double m_radius = 0, m_start = 0, m_sweep = 0;
  bool m_straight = true;
};

// A new host polyline of the coordinate paths.
CComPtr<IGeometry> PolylineOf(const std::vector<std::vector<XY>>& paths);
// The label point of a polygon (else its centroid, else its first vertex).
XY LabelPointOf(IGeometry* shape);
// A new host polyline of one path of the segments.
CComPtr<IGeometry> PolylineOfSegments(std::initializer_list<ISegment*> segments);
// A new path of the coordinates added to the polyline.
void AddPath(IGeometryCollection* polyline, const std::vector<XY>& path);
// A new path holding the one segment added to the polyline.
void AddSegmentPathOf(IGeometryCollection* polyline, ISegment* segment);
// The vertices of a polyline or path, over all its parts.
std::vector<XY> VerticesOf(IUnknown* geometry);

// The line symbol of an identifier's affiliation, dashed for status "A"; the dashed one whatever the status.
CComPtr<ILineSymbol> ArrowLine(BSTR symbolId);
CComPtr<ILineSymbol> DashedArrowLine(BSTR symbolId);
// The solid one whatever the status.
CComPtr<ILineSymbol> SolidArrowLine(BSTR symbolId);

// The head of an arrow: the barbs beside the tip, left and right of the direction of travel.
struct ArrowHead {
  XY barbL, tip, barbR;
};
// The head whose barbs lie `halfWidth` either side of the foot `foot` on the line of the direction `u`.
ArrowHead HeadAt(XY foot, XY u, double halfWidth, XY tip);
// The feint's chevron outside the head, its edges a tenth of their length away from the head's edges: the
// left barb's, the nose, the right barb's. Parallel edges (a head collapsed onto its shaft or into a bar)
// give the nose half-way between the two moved tips.
std::vector<XY> FeintChevron(const ArrowHead& head);
// The main attack's inner line of a head on a shaft along `u` from the barbs `halfWidth` off it: barbL,
// half-way in, the shaft's new end `halfWidth` / 2 behind the tip, half-way in, barbR.
std::vector<XY> InnerHead(const ArrowHead& head, XY foot, XY u, double halfWidth);

// The cubic curve from `from` to `to` bowed to the left of it (`left`) or to its right, more near its start:
// control points 0.3 and 0.6 of the way, a sixth and a twelfth of the length off the line; a new polyline.
CComPtr<IGeometry> CurveFromLine(XY from, XY to, bool left);

// The name, date-time group and location stacked behind `start` on the line from it along `u` (length
// `length`), upright, in the affiliation's colour.
void AddTailLabels(IGraphicTextFactory* factory, XY start, XY u, double length, BSTR symbolId,
                   IGeometryCollection* parts, IArray* symbols, BSTR name, BSTR dtg, BSTR location, double textSize);

}  // namespace shapes
