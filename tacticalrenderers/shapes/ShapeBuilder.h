// The building blocks of the shared constructions: host points and parts made from coordinates, the shape
// set filled in step (every geometry followed by the symbol that draws it), and the walk of a line segment by
// segment with positions along a segment (clamped to its ends) and offsets across it (the host's sides: a
// positive length lies to the right of the direction of travel). Host failures raise ComError (E_POINTER for
// a missing object or interface).
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/framework/RendererHelper.h"

struct IArray;
struct IRgbColor;
struct IFillSymbol;
struct ISymbol;

namespace shapes {

struct XY {
  double x = 0;
  double y = 0;
};

// Degrees to radians as the constructions convert them (2 pi / 360).
inline constexpr double Radians(double degrees) { return degrees * 2 * RendererHelper::kPi / 360; }

CComPtr<IPoint> NewPoint(double x, double y);
CComPtr<IPoint> NewPoint(XY at);
// The coordinates of a point (E_POINTER without one).
XY CoordsOf(IPoint* point);
// The number of whole cells of `width` in `length`, truncated; 0 when the width is not positive or the
// quotient is not a finite number.
LONG WholeCells(double length, double width);

// Whether the shape has more than two vertices (what an area needs to be drawn).
bool HasArea(IGeometry* shape);
// A new host colour of the red, green and blue values (each taken modulo 256).
CComPtr<IRgbColor> NewRgb(LONG red, LONG green, LONG blue);

// Whether the function code equals `wanted` as a whole, exactly and case-sensitively.
bool IsCode(BSTR code, const wchar_t* wanted);
// Whether the six-letter code is one of `codes`, six-letter codes back to back.
bool InCodeGroup(std::string_view codes, std::string_view code);

// The affiliation letter of a symbol identifier (position 2) as a one-letter string; empty when too short.
CComBSTR AffiliationOf(BSTR symbolId);
// The object as a geometry or symbol (E_POINTER when it is none).
CComPtr<IGeometry> AsGeometry(IUnknown* object);
CComPtr<ISymbol> AsSymbol(IUnknown* object);
CComPtr<IFillSymbol> AsFillSymbol(IUnknown* object);
// Vertex `index` of the collection, or an empty point when it has none there.
CComPtr<IPoint> VertexOf(IPointCollection* vertices, LONG index);
double LengthOf(ICurve* curve);

// A copy of the point's x and y only.
CComPtr<IPoint> CopyXY(IPoint* point);
CComPtr<ILine> NewLine(IPoint* from, IPoint* to);
CComPtr<ILine> NewLine(XY from, XY to);
// The point `distance` from `from` in the direction from `from` to `toward` turned counter-clockwise by
// `angle` radians.
CComPtr<IPoint> Deflected(IPoint* from, IPoint* toward, double distance, double angle);
// The point `distance` from `from` in the direction `angle` (radians counter-clockwise from +x).
CComPtr<IPoint> AngleDistance(IPoint* from, double angle, double distance);

// A full circle about the centre, drawn clockwise.
CComPtr<ISegment> NewCircle(IPoint* centre, double radius);

// A new path (or ring) of copies of the points, appended as a new part of `parts` (a polyline or polygon).
void AddPathOf(IGeometryCollection* parts, std::initializer_list<IPoint*> points);
void AddRingOf(IGeometryCollection* parts, std::initializer_list<IPoint*> points);
// A new part holding the one segment.
void AddSegmentPath(IGeometryCollection* parts, ISegment* segment);
void AddSegmentRing(IGeometryCollection* parts, ISegment* segment);

// One path (or ring) made once and emptied for every part it appends, for constructions that append parts by
// the thousand: `parts` takes a copy of it each time, as AddPathOf and AddSegmentPath make them.
class PartWriter {
 public:
  explicit PartWriter(REFCLSID kind);
  void Append(IGeometryCollection* parts, std::initializer_list<IPoint*> points);
  void Append(IGeometryCollection* parts, std::initializer_list<ISegment*> segments);

 private:
  CComPtr<IGeometry> m_part;
};

// Appends the geometry and then its symbol; a missing symbol takes an empty entry, so that the two arrays
// stay in step.
void AppendShape(IGeometryCollection* geometries, IArray* symbols, IUnknown* geometry, IUnknown* symbol);
// The first (outer) ring of an area, for a construction that opens or labels one outline; the shape itself when
// it has no rings.
IGeometryPtr OuterRingOf(IGeometry* area);
// Appends every ring of an area after its first (holes, further parts) whole, each as a line in `line`.
void AppendLaterRings(IGeometryCollection* geometries, IArray* symbols, IGeometry* area, IUnknown* line);

// One segment of a line walk.
class SegmentWalk {
 public:
  explicit SegmentWalk(ISegment* segment);

  ISegment* Segment() const { return m_segment; }
  double Length() const { return m_length; }
  CComPtr<IPoint> From() const;
  CComPtr<IPoint> To() const;
  // The point at `distance` along the segment; before the start gives the start, beyond the end the end.
  CComPtr<IPoint> Along(double distance) const;
  // The same into a point of the caller's.
  void QueryAlong(double distance, IPoint* point) const;
  // The end of the segment's normal at `distance` (clamped as Along) of signed `length`.
  CComPtr<IPoint> Normal(double distance, double length) const;
  // The point at signed `distance` from the segment on its perpendicular through `point`.
  CComPtr<IPoint> Perpendicular(IPoint* point, double distance) const;
  // The same into another point of the caller's.
  void QueryPerpendicular(IPoint* point, double distance, IPoint* result) const;

 private:
  CComPtr<ISegment> m_segment;
  mutable CComPtr<ILine> m_normal;
  double m_length = 0;
};

// The segments of every part of `curve`, in order (E_POINTER when it has no segment collection).
void WalkSegments(IUnknown* curve, const std::function<void(const SegmentWalk& segment, LONG index)>& visit);
LONG SegmentCountOf(IUnknown* curve);

}  // namespace shapes
