/*
 * Builds a three-sided fork from the first three vertices of a shape and, for the breach form,
 * adds slashes at the mouth's corners and text at the base. Both entry points get the outline from
 * BuildFork, which runs before anything is appended, so an error raised there leaves the output
 * lists as they were. ConstructBreach later reads the base back from the finished fork to place
 * the text, which ties it to the vertex order BuildFork uses.
 */
#include "tacticalrenderers/shapes/ForkAndBreach.h"

#include <utility>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kSlashDegrees = 45;
constexpr double kSlashHalfLength = 0.1;  // of the second leg

// Builds the fork of the shape and returns it.
CComPtr<IPolyline> BuildFork(IGeometry* shape) {
  IPointCollectionPtr vertices(shape);
  ISegmentCollectionPtr segments(shape);
  ISegmentPtr mouth;
  Required(segments)->get_Segment(0, &mouth);
  double length = 0;
  Required(mouth)->get_Length(&length);
  // A segment that is not a straight line gives no ILine, so this pointer stays null and Required
  // raises on the next use.
  ILinePtr mouthLine(mouth);
  double angle = 0;
  Required(mouthLine)->get_Angle(&angle);
  CComPtr<IPoint> p0 = shapes::VertexOf(vertices, 0), p1 = shapes::VertexOf(vertices, 1), p2 = shapes::VertexOf(vertices, 2);
  // The opposite direction in radians, angle - pi, reached by way of degrees.
  const double backwards = (angle * 180 / RendererHelper::kPi - 180) * 2 * RendererHelper::kPi / 360;
  CComPtr<IGeometryCollection> fork = NewObject<IGeometryCollection>(CLSID_Polyline);
  // For P0 (0, 0), P1 (10, 0) and P2 (5, 20) the length is 10 and the path is (10, 0), (10, 20),
  // (0, 20), (0, 0). Segment 1 is therefore the base, running against the mouth's direction.
  shapes::AddPathOf(fork, {shapes::CopyXY(p1), shapes::AngleDistance(p2, angle, length / 2),
                           shapes::AngleDistance(p2, backwards, length / 2), shapes::CopyXY(p0)});
  // The CComPtr takes its own reference before the temporary IPolylinePtr releases its one at the
  // end of the statement.
  return CComPtr<IPolyline>(IPolylinePtr(fork.p).GetInterfacePtr());
}

// The point `distance` from the line's start, its direction turned by `degrees` counter-clockwise.
CComPtr<IPoint> SlashEnd(ILine* line, double distance, double degrees) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructDeflection(line, distance, shapes::Radians(degrees));
  return point;
}

}  // namespace

void ForkAndBreach::ConstructFork(IGeometry* pShape, BSTR /*sSymbolID*/, IGeometryCollection* pGeometryCollection,
                                  IArray* pSymbolSet, ISymbol* pSymbol) {
  shapes::AppendShape(pGeometryCollection, pSymbolSet, BuildFork(pShape), pSymbol);
}

void ForkAndBreach::ConstructBreach(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                    VARIANT_BOOL bReverseSlash, BSTR sLocation, double dProjectedTextSize) {
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  CComPtr<IPolyline> fork = BuildFork(pShape);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, fork, line);
  IPointCollectionPtr vertices(pShape);
  LONG count = 0;
  if (vertices) vertices->get_PointCount(&count);
  // The slash length comes from P1 to P2, so without a third vertex the slashes are left out, and
  // the text with them.
  if (count <= 2) return;
  CComPtr<IPoint> p0 = shapes::VertexOf(vertices, 0), p1 = shapes::VertexOf(vertices, 1), p2 = shapes::VertexOf(vertices, 2);
  const double reach = kSlashHalfLength * shapes::LengthOf(shapes::NewLine(p1, p2));
  double slash1 = kSlashDegrees, slash2 = -kSlashDegrees;
  // As the angles are 45 and -45, swapping them equals negating both. A reversed figure that is
  // not clockwise goes to -45 and 45 here and back to 45 and -45 below.
  if (bReverseSlash != 0) std::swap(slash1, slash2);
  if (!RendererHelper::IsRotationClockwise(vertices)) {
    slash1 = -slash1;
    slash2 = -slash2;
  }
  CComPtr<IGeometryCollection> slashes = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<ILine> mouth = shapes::NewLine(p0, p1);
  // Two ends 180 degrees apart at the same distance put the corner in the middle. With P1 to P2
  // 100 long, reach is 10 and the slash 20.
  shapes::AddPathOf(slashes, {SlashEnd(mouth, reach, slash1), SlashEnd(mouth, reach, slash1 + 180)});
  // Deflection is measured from a line's start, so the line is turned round to begin at P1. That
  // turns its direction by 180 degrees, which leaves the tilt of a slash drawn both ways
  // unchanged.
  mouth = shapes::NewLine(p1, p0);
  shapes::AddPathOf(slashes, {SlashEnd(mouth, reach, 180 + slash2), SlashEnd(mouth, reach, slash2)});
  shapes::AppendShape(pGeometryCollection, pSymbolSet, slashes, line);
  ISegmentPtr base;
  ISegmentCollectionPtr(fork.p)->get_Segment(1, &base);
  if (base)
    RendererHelper::ConstructForkText(base, pGeometryCollection, pSymbolSet, sName, sDTG, sDTG1, affiliation,
                                      sLocation, dProjectedTextSize);
}
