/*
 * Wraps host geometry objects in small helpers that create points, lines and circles, append parts
 * and shapes, and measure along segments. Most missing objects or interfaces are turned into
 * errors through Required, while a few queries fall back to a zero count, an empty point or the
 * shape itself. Curve constructions go through WalkSegments, which hands each segment to a
 * callback as a SegmentWalk, whose points can then be joined into parts by the Add functions or a
 * PartWriter.
 */
#include "tacticalrenderers/shapes/ShapeBuilder.h"

#include <cmath>
#include <limits>
#include <string_view>


#include "host/data/DataInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "platform/Variant.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace shapes {

CComPtr<IPoint> NewPoint(double x, double y) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

CComPtr<IPoint> NewPoint(XY at) { return NewPoint(at.x, at.y); }

XY CoordsOf(IPoint* point) {
  XY at;
  Required(point)->QueryCoords(&at.x, &at.y);
  return at;
}

LONG WholeCells(double length, double width) {
  // Written as a negation so that a NaN width is turned away as well as zero and negative ones.
  if (!(width > 0)) return 0;
  const double cells = std::trunc(length / width);
  // An infinite or NaN quotient and a negative length give no cells, whereas a huge finite
  // quotient is capped at the LONG limit below. A length of 47 with width 10 gives 4.
  if (!std::isfinite(cells) || cells <= 0) return 0;
  return cells >= std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max() : static_cast<LONG>(cells);
}

bool HasArea(IGeometry* shape) {
  // A null shape, or one without a vertex collection, leaves the count at 0 and so has no area.
  IPointCollectionPtr vertices(shape);
  LONG count = 0;
  if (vertices) vertices->get_PointCount(&count);
  return count > 2;
}

CComPtr<IRgbColor> NewRgb(LONG red, LONG green, LONG blue) {
  CComPtr<IRgbColor> colour = NewObject<IRgbColor>(CLSID_RgbColor);
  // Red takes the lowest byte: (255, 128, 0) packs to 255 + 256 * 128 = 33023. The masks keep a
  // value over 255 from spilling into the next colour.
  colour->put_RGB((red & 0xFF) + 256 * (green & 0xFF) + 65536 * (blue & 0xFF));
  return colour;
}

bool IsCode(BSTR code, const wchar_t* wanted) {
  // The length comes from the BSTR, not from a terminator, and a null code has length 0, so it
  // matches none of the six-letter codes.
  return std::wstring_view(code ? code : L"", SysStringLen(code)) == wanted;
}

bool InCodeGroup(std::string_view codes, std::string_view code) {
  // Steps of six keep the comparison on code boundaries: in "ABCDEFGHIJKL" the code "DEFGHI" is
  // not found although its letters are there. A code of another length cannot match.
  for (size_t at = 0; at + 6 <= codes.size(); at += 6)
    if (codes.substr(at, 6) == code) return true;
  return false;
}

CComBSTR AffiliationOf(BSTR symbolId) {
  // The length check comes first because the second character is read directly from the buffer;
  // "SFGP" gives "F".
  return SysStringLen(symbolId) > 1 ? CComBSTR(1, symbolId + 1) : CComBSTR(L"");
}

namespace {

template <class I>
CComPtr<I> AsInterface(IUnknown* object) {
  // The typed pointer asks the object for the interface, and Required raises if that yields
  // nothing, so callers of the three wrappers below need no null check.
  ComSmartPtr<I> typed(object);
  return CComPtr<I>(Required(typed).GetInterfacePtr());
}

}  // namespace

CComPtr<IGeometry> AsGeometry(IUnknown* object) { return AsInterface<IGeometry>(object); }
CComPtr<ISymbol> AsSymbol(IUnknown* object) { return AsInterface<ISymbol>(object); }
CComPtr<IFillSymbol> AsFillSymbol(IUnknown* object) { return AsInterface<IFillSymbol>(object); }

CComPtr<IPoint> VertexOf(IPointCollection* vertices, LONG index) {
  IPointPtr vertex;
  if (vertices) vertices->get_Point(index, &vertex);
  // An index out of range leaves `vertex` null; the new empty point replaces it, so callers always
  // get an object but may have to test it for emptiness.
  return vertex ? CComPtr<IPoint>(vertex.GetInterfacePtr()) : NewObject<IPoint>(CLSID_Point);
}

double LengthOf(ICurve* curve) {
  double length = 0;
  Required(curve)->get_Length(&length);
  return length;
}

// Going through plain coordinates leaves Z, M and the spatial reference of the source behind.
CComPtr<IPoint> CopyXY(IPoint* point) { return NewPoint(CoordsOf(point)); }

CComPtr<ILine> NewLine(IPoint* from, IPoint* to) {
  CComPtr<ILine> line = NewObject<ILine>(CLSID_Line);
  line->PutCoords(from, to);
  return line;
}

CComPtr<ILine> NewLine(XY from, XY to) { return NewLine(NewPoint(from), NewPoint(to)); }

CComPtr<IPoint> Deflected(IPoint* from, IPoint* toward, double distance, double angle) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  // `toward` gives only the direction, not the distance: from (0, 0) toward (10, 0) with distance
  // 5 and angle pi / 2, the result is (0, 5).
  IConstructPointPtr(point.p)->ConstructDeflection(NewLine(from, toward), distance, angle);
  return point;
}

CComPtr<IPoint> AngleDistance(IPoint* from, double angle, double distance) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructAngleDistance(from, angle, distance);
  return point;
}

CComPtr<ISegment> NewCircle(IPoint* centre, double radius) {
  CComPtr<ISegment> circle = NewObject<ISegment>(CLSID_CircularArc);
  IConstructCircularArcPtr(circle.p)->ConstructCircle(Required(centre), radius, VARIANT_FALSE);
  return circle;
}

void AddPathOf(IGeometryCollection* parts, std::initializer_list<IPoint*> points) {
  PartWriter(CLSID_Path).Append(parts, points);
}

void AddRingOf(IGeometryCollection* parts, std::initializer_list<IPoint*> points) {
  PartWriter(CLSID_Ring).Append(parts, points);
}

void AddSegmentPath(IGeometryCollection* parts, ISegment* segment) { PartWriter(CLSID_Path).Append(parts, {segment}); }

void AddSegmentRing(IGeometryCollection* parts, ISegment* segment) { PartWriter(CLSID_Ring).Append(parts, {segment}); }

PartWriter::PartWriter(REFCLSID kind) : m_part(NewObject<IGeometry>(kind)) {}

void PartWriter::Append(IGeometryCollection* parts, std::initializer_list<IPoint*> points) {
  // The part is reused, so it must be emptied first; otherwise each appended part would also carry
  // the vertices of those before it.
  m_part->SetEmpty();
  IPointCollectionPtr vertices(m_part.p);
  for (IPoint* point : points) vertices->AddPoint(point);
  Required(parts)->AddGeometry(m_part);
}

void PartWriter::Append(IGeometryCollection* parts, std::initializer_list<ISegment*> segments) {
  m_part->SetEmpty();
  ISegmentCollectionPtr chain(m_part.p);
  for (ISegment* segment : segments) chain->AddSegment(segment);
  Required(parts)->AddGeometry(m_part);
}

void AppendShape(IGeometryCollection* geometries, IArray* symbols, IUnknown* geometry, IUnknown* symbol) {
  Required(geometries)->AddGeometry(IGeometryPtr(geometry));
  Required(symbols)->Add(symbol);
}

IGeometryPtr OuterRingOf(IGeometry* area) {
  IGeometryCollectionPtr rings(Required(area));
  LONG count = 0;
  IGeometryPtr outer;
  if (rings) rings->get_GeometryCount(&count);
  if (count > 0) platform::ThrowIfFailed(rings->get_Geometry(0, &outer));
  // A shape that is no collection, or an empty one, comes back unchanged, so the caller gets a
  // geometry either way.
  return outer ? outer : IGeometryPtr(area);
}

void AppendLaterRings(IGeometryCollection* geometries, IArray* symbols, IGeometry* area, IUnknown* line) {
  IGeometryCollectionPtr rings(Required(area));
  LONG count = 0;
  if (rings) rings->get_GeometryCount(&count);
  // Starts at 1 because ring 0 is the one OuterRingOf returns. An area of three rings appends two
  // polylines, each with its own entry of the same line symbol.
  for (LONG r = 1; r < count; ++r) {
    IGeometryPtr ring;
    platform::ThrowIfFailed(rings->get_Geometry(r, &ring));
    // The ring's segments are moved over into a path, since a polyline is built of paths and not
    // rings; curved segments stay curves this way.
    CComPtr<ISegmentCollection> part = NewObject<ISegmentCollection>(CLSID_Path);
    platform::ThrowIfFailed(part->AddSegmentCollection(ISegmentCollectionPtr(Required(ring))));
    CComPtr<IGeometryCollection> path = NewObject<IGeometryCollection>(CLSID_Polyline);
    platform::ThrowIfFailed(path->AddGeometry(IGeometryPtr(part.p)));
    AppendShape(geometries, symbols, path, line);
  }
}

// The length is read once here, so a segment altered during its walk would still report the old
// one.
SegmentWalk::SegmentWalk(ISegment* segment) : m_segment(Required(segment)) {
  m_segment->get_Length(&m_length);
}

CComPtr<IPoint> SegmentWalk::From() const {
  IPointPtr point;
  m_segment->get_FromPoint(&point);
  return CComPtr<IPoint>(point.GetInterfacePtr());
}

CComPtr<IPoint> SegmentWalk::To() const {
  IPointPtr point;
  m_segment->get_ToPoint(&point);
  return CComPtr<IPoint>(point.GetInterfacePtr());
}

CComPtr<IPoint> SegmentWalk::Along(double distance) const {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  QueryAlong(distance, point);
  return point;
}

void SegmentWalk::QueryAlong(double distance, IPoint* point) const {
  // Without extension, distances outside the segment are clamped to its ends; VARIANT_FALSE means
  // the distance is in map units, not a fraction of the length.
  m_segment->QueryPointAlong(vexoNoExtension, distance, VARIANT_FALSE, point);
}

CComPtr<IPoint> SegmentWalk::Normal(double distance, double length) const {
  // The normal line is scratch space, made on first use and overwritten by each call. Its end is
  // therefore copied to a new point, which stays valid after the next call; the shared line also
  // means one walk should not be used from two threads at once.
  if (!m_normal) m_normal = NewObject<ILine>(CLSID_Line);
  m_segment->QueryNormal(vexoNoExtension, distance, VARIANT_FALSE, length, m_normal);
  CComPtr<IPoint> end = NewObject<IPoint>(CLSID_Point);
  m_normal->QueryToPoint(end);
  return end;
}

CComPtr<IPoint> SegmentWalk::Perpendicular(IPoint* point, double distance) const {
  CComPtr<IPoint> result = NewObject<IPoint>(CLSID_Point);
  QueryPerpendicular(point, distance, result);
  return result;
}

void SegmentWalk::QueryPerpendicular(IPoint* point, double distance, IPoint* result) const {
  IConstructPointPtr(result)->ConstructPerpendicular(m_segment, vexoNoExtension, point, distance, VARIANT_TRUE);
}

// The count is taken once before the loop, so `visit` must not add or remove segments of the
// curve. The SegmentWalk is a temporary that ends with the call, so the callback must not keep a
// reference to it. The index runs on across parts and does not restart at each one.
void WalkSegments(IUnknown* curve, const std::function<void(const SegmentWalk& segment, LONG index)>& visit) {
  ISegmentCollectionPtr segments(curve);
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ISegmentPtr segment;
    segments->get_Segment(i, &segment);
    visit(SegmentWalk(segment), i);
  }
}

// Gives the bound of the index passed by WalkSegments, so the last segment of a curve is the one
// at count - 1.
LONG SegmentCountOf(IUnknown* curve) {
  ISegmentCollectionPtr segments(curve);
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  return count;
}

}  // namespace shapes
