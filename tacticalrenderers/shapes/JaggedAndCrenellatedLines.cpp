/*
 * Turns the vertices of a line or polygon into a toothed outline, walking the input segment by
 * segment and dividing each segment into cells of width W that hold one tooth apiece. Three
 * point-set builders append to a collection the caller supplies; the wrappers create the path or
 * ring, let a builder fill it and put it into a new polyline or polygon. Without JustOne the cells
 * are narrowed to those the view can show, so the result depends on the view as well as on the
 * input. A width of 0 stands for no pattern and leaves the input's own vertices.
 */
#include "tacticalrenderers/shapes/JaggedAndCrenellatedLines.h"

#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

using shapes::SegmentWalk;

namespace {

constexpr double kCrenelTurn = shapes::Radians(90);
// With two sides of equal length this turn gives an equilateral tooth: for a scale of 10 the base
// runs from 0 to 10 and the tip lies 5 along and about 8.66 off the line.
constexpr double kToothTurn = shapes::Radians(60);
// Teeth of the second jagged form, as fractions of W: base start, tip position and height, base end.
constexpr double kTooth2Start = 0.5;
// Half of kTooth2Base, which puts the tip over the middle of the base; change the two together to
// keep the tooth symmetrical.
constexpr double kTooth2Tip = 0.2;
constexpr double kTooth2Height = 0.3;
constexpr double kTooth2Base = 0.4;

// Straight distance between the end points. On a curved segment it is less than segment.Length(),
// which ConstructJaggedPointSet2 uses instead, so the two jagged forms can place different numbers
// of teeth on the same curve.
double ChordLength(const SegmentWalk& segment) {
  const shapes::XY from = shapes::CoordsOf(segment.From()), to = shapes::CoordsOf(segment.To());
  return std::hypot(to.x - from.x, to.y - from.y);
}

// Copies of the input's vertices from the second to the last, after the single pattern of JustOne.
void AppendVerticesAfterFirst(IPolycurve* input, IPointCollection* points) {
  IPointCollectionPtr vertices(input);
  LONG count = 0;
  Required(vertices)->get_PointCount(&count);
  // Starts at 1 because the single pattern already stands at vertex 0.
  for (LONG i = 1; i < count; ++i) {
    IPointPtr vertex;
    vertices->get_Point(i, &vertex);
    points->AddPoint(shapes::CopyXY(vertex));
  }
}

// The cells of the segment to build: the one of JustOne, else those the view can show.
DecorationWindow::Range CellsToBuild(const SegmentWalk& segment, double width, LONG cells, double reach,
                                     bool justOne, IPointCollection* points) {
  // The first pattern belongs at the start of the line whether or not the view shows it, so the
  // range stays whole; the caller's loop ends after one cell.
  if (justOne) return {0, cells};
  return shapes::VisibleCellsOfPath(segment, width, cells, reach, points);
}

// The pattern width, or 0 when the scale or spacing is not positive (no pattern).
double PatternWidth(double scale, double spacing) { return scale > 0 && spacing > 0 ? scale * spacing : 0; }

// A new geometry of one part filled by `fill`.
template <class Whole>
ComSmartPtr<Whole> SinglePartOf(REFCLSID partClass, REFCLSID wholeClass, const auto& fill) {
  CComPtr<IPointCollection> part = NewObject<IPointCollection>(partClass);
  fill(part.p);
  CComPtr<IGeometryCollection> whole = NewObject<IGeometryCollection>(wholeClass);
  whole->AddGeometry(IGeometryPtr(part.p));
  return ComSmartPtr<Whole>(whole.p);
}

// A polygon of a part for each ring of `polygon`, each filled by `fill` from a polygon of that ring alone, so that
// no part runs on from one ring (the outer one) to the next (a hole).
IPolygonPtr RingByRing(IPolygon* polygon, const auto& fill) {
  CComPtr<IGeometryCollection> whole = NewObject<IGeometryCollection>(CLSID_Polygon);
  IGeometryCollectionPtr rings(polygon);
  LONG count = 0;
  Required(rings)->get_GeometryCount(&count);
  for (LONG r = 0; r < count; ++r) {
    IGeometryPtr ring;
    platform::ThrowIfFailed(rings->get_Geometry(r, &ring));
    IClonePtr copy;
    // The ring is cloned before it joins the one-ring polygon, so the input polygon does not share
    // a ring object with it and stays as it was.
    platform::ThrowIfFailed(IClonePtr(Required(ring))->Clone(&copy));
    CComPtr<IGeometryCollection> alone = NewObject<IGeometryCollection>(CLSID_Polygon);
    platform::ThrowIfFailed(alone->AddGeometry(IGeometryPtr(Required(copy))));
    CComPtr<IPointCollection> part = NewObject<IPointCollection>(CLSID_Ring);
    fill(IPolygonPtr(alone.p), part.p);
    whole->AddGeometry(IGeometryPtr(part.p));
  }
  return IPolygonPtr(whole.p);
}

}  // namespace

// Each crenel is four points: base start, the corner above it, the corner above the base end, and
// the base end. With TicScale 10 and TicSpacing 2, W is 20, and a segment of length 50 gets
// floor(50 / 20) = 2 crenels, on 0 to 10 and 20 to 30; the rest up to 50 stays straight.
void JaggedAndCrenellatedLines::ConstructCrennelatedPointSet(IPolycurve* pPolycurve, LONG TicSide, double TicScale,
                                                             double TicSpacing, bool JustOne,
                                                             IPointCollection* pPoints) {
  const double width = PatternWidth(TicScale, TicSpacing);
  Required(pPoints);
  const LONG count = shapes::SegmentCountOf(pPolycurve);
  bool done = false;
  shapes::WalkSegments(pPolycurve, [&](const SegmentWalk& segment, LONG index) {
    // The walk goes on over the remaining segments after the single pattern is placed, so those
    // calls must add nothing.
    if (done) return;
    const LONG cells = shapes::WholeCells(ChordLength(segment), width);
    CComPtr<IPoint> end = segment.To();
    // Without a pattern no cell supplies the segment's start, so it is added here and the plain
    // outline keeps its corners.
    if (width == 0) pPoints->AddPoint(segment.From());
    const DecorationWindow::Range seen = CellsToBuild(segment, width, cells, TicScale, JustOne, pPoints);
    for (LONG k = seen.first; k < seen.end && !done; ++k) {
      const double a = k * width;
      CComPtr<IPoint> start = segment.Along(a);
      pPoints->AddPoint(start);
      pPoints->AddPoint(shapes::Deflected(start, end, TicScale, TicSide * kCrenelTurn));
      CComPtr<IPoint> baseEnd = segment.Along(a + TicScale);
      // The sign is opposite to the turn two lines up because a positive offset in Perpendicular
      // lies to the right of travel while a positive turn in Deflected goes left. Changing only
      // one of them would put the two upper corners on different sides.
      pPoints->AddPoint(segment.Perpendicular(baseEnd, -TicSide * TicScale));
      pPoints->AddPoint(baseEnd);
      done = JustOne;
    }
    // A segment contributes its start through its cells, so the end is needed just once, after the
    // last segment. With a single pattern it is skipped, since AppendVerticesAfterFirst brings the
    // last vertex itself.
    if (!done && index == count - 1) pPoints->AddPoint(shapes::CopyXY(end));
  });
  if (done) AppendVerticesAfterFirst(pPolycurve, pPoints);
}

void JaggedAndCrenellatedLines::ConstructJaggedPointSet(IPolycurve* pPolycurve, LONG TicSide, double TicScale,
                                                        double TicSpacing, bool JustOne, IPointCollection* pPoints) {
  // Both values live outside the walk and are captured by reference, so a reduction made for one
  // short segment carries over to the segments after it.
  double width = PatternWidth(TicScale, TicSpacing);
  double scale = TicScale;
  Required(pPoints);
  const LONG count = shapes::SegmentCountOf(pPolycurve);
  bool done = false;
  shapes::WalkSegments(pPolycurve, [&](const SegmentWalk& segment, LONG index) {
    if (done) return;
    const double length = ChordLength(segment);
    CComPtr<IPoint> end = segment.To();
    // With W 20 and a segment of length 16, width and scale both become 8 and two teeth fill it,
    // on 0 to 8 and 8 to 16. A following segment of length 100 then gets floor(100 / 8) = 12 teeth
    // of side 8. The length test keeps a zero-length segment from setting both to 0 for the rest
    // of the line.
    if (length > 0 && width > length / 2) width = scale = length / 2;
    const LONG cells = length > 0 ? shapes::WholeCells(length, width) : 0;
    // After the reduction above a patterned segment has at least two cells, so this is reached for
    // a zero width or a zero length, where the start vertex must still be kept.
    if (cells == 0) pPoints->AddPoint(segment.From());
    const DecorationWindow::Range seen = CellsToBuild(segment, width, cells, scale, JustOne, pPoints);
    for (LONG k = seen.first; k < seen.end && !done; ++k) {
      const double a = k * width;
      CComPtr<IPoint> start = segment.Along(a);
      pPoints->AddPoint(start);
      pPoints->AddPoint(shapes::Deflected(start, end, scale, TicSide * kToothTurn));
      pPoints->AddPoint(segment.Along(a + scale));
      done = JustOne;
    }
    if (!done && index == count - 1) pPoints->AddPoint(shapes::CopyXY(end));
  });
  if (done) AppendVerticesAfterFirst(pPolycurve, pPoints);
}

void JaggedAndCrenellatedLines::ConstructJaggedPointSet2(IPolycurve* pPolycurve, LONG TicSide, double TicScale,
                                                         double TicSpacing, IPointCollection* pPoints,
                                                         IPointCollection* pPoints2) {
  double width = PatternWidth(TicScale, TicSpacing);
  Required(pPoints);
  shapes::WalkSegments(pPolycurve, [&](const SegmentWalk& segment, LONG index) {
    // Here each segment adds its own end instead of its start, so only the very first start point
    // has to be added separately. The input's corners therefore all stay in the outline, even
    // where no tooth is visible.
    if (index == 0) pPoints->AddPoint(segment.From());
    const double length = segment.Length();
    if (length > 0 && width > length / 2) width = length / 2;
    const LONG cells = length > 0 ? shapes::WholeCells(length, width) : 0;
    // The last argument is how far a tooth stands off the line, so that a cell just outside the
    // view is still built when its tip could reach in.
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, width, cells, kTooth2Height * width);
    for (LONG k = seen.first; k < seen.end; ++k) {
      // For W 20 the first tooth has its base from 10 to 18 and its tip at 14, 6 off the line; the
      // next base starts at 30.
      const double c = (k + kTooth2Start) * width;
      CComPtr<IPoint> baseStart = segment.Along(c);
      CComPtr<IPoint> baseEnd = segment.Along(c + kTooth2Base * width);
      pPoints->AddPoint(baseStart);
      pPoints->AddPoint(segment.Perpendicular(segment.Along(c + kTooth2Tip * width), TicSide * kTooth2Height * width));
      pPoints->AddPoint(baseEnd);
      // Base points go in as consecutive pairs, start then end. ConstructJaggedPolyline2 reads
      // them back two at a time and relies on this order.
      if (pPoints2) {
        pPoints2->AddPoint(baseStart);
        pPoints2->AddPoint(baseEnd);
      }
    }
    pPoints->AddPoint(shapes::CopyXY(segment.To()));
  });
}

IPolygonPtr JaggedAndCrenellatedLines::ConstructCrennelatedPolygon(IPolygon* pPolygon, LONG TicSide, double TicScale,
                                                                   double TicSpacing, bool JustOne) {
  // A single pattern belongs to the polygon as a whole, so its rings are read as one run of
  // segments into one ring; the full pattern is built ring by ring.
  if (JustOne)
    return SinglePartOf<IPolygon>(CLSID_Ring, CLSID_Polygon, [&](IPointCollection* ring) {
      ConstructCrennelatedPointSet(pPolygon, TicSide, TicScale, TicSpacing, true, ring);
    });
  return RingByRing(pPolygon, [&](IPolygon* alone, IPointCollection* ring) {
    ConstructCrennelatedPointSet(alone, TicSide, TicScale, TicSpacing, false, ring);
  });
}

IPolylinePtr JaggedAndCrenellatedLines::ConstructCrennelatedPolyline(IPolyline* pPolyline, LONG TicSide,
                                                                     double TicScale, double TicSpacing,
                                                                     bool JustOne) {
  return SinglePartOf<IPolyline>(CLSID_Path, CLSID_Polyline, [&](IPointCollection* path) {
    ConstructCrennelatedPointSet(pPolyline, TicSide, TicScale, TicSpacing, JustOne, path);
  });
}

IPolygonPtr JaggedAndCrenellatedLines::ConstructJaggedPolygon(IPolygon* pPolygon, LONG TicSide, double TicScale,
                                                              double TicSpacing, bool JustOne) {
  if (JustOne)
    return SinglePartOf<IPolygon>(CLSID_Ring, CLSID_Polygon, [&](IPointCollection* ring) {
      ConstructJaggedPointSet(pPolygon, TicSide, TicScale, TicSpacing, true, ring);
    });
  return RingByRing(pPolygon, [&](IPolygon* alone, IPointCollection* ring) {
    // The sign is turned because the second form measures its offset to the right, while the
    // single tooth above turns to the left for the same TicSide. The base points are not wanted
    // for a polygon.
    ConstructJaggedPointSet2(alone, -TicSide, TicScale, TicSpacing, ring, nullptr);
  });
}

IPolylinePtr JaggedAndCrenellatedLines::ConstructJaggedPolyline(IPolyline* pPolyline, LONG TicSide, double TicScale,
                                                                double TicSpacing, bool JustOne) {
  return SinglePartOf<IPolyline>(CLSID_Path, CLSID_Polyline, [&](IPointCollection* path) {
    ConstructJaggedPointSet(pPolyline, TicSide, TicScale, TicSpacing, JustOne, path);
  });
}

IPolylinePtr JaggedAndCrenellatedLines::ConstructJaggedPolyline2(IPolyline* pPolyline, LONG TicSide, double TicScale,
                                                                 double TicSpacing) {
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  // Only a holder for the tooth bases; it does not become part of the result.
  CComPtr<IPointCollection> bases = NewObject<IPointCollection>(CLSID_Multipoint);
  ConstructJaggedPointSet2(pPolyline, TicSide, TicScale, TicSpacing, path, bases);
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  polyline->AddGeometry(IGeometryPtr(path.p));
  LONG count = 0;
  bases->get_PointCount(&count);
  // Three teeth leave six points, giving base parts from points 0, 2 and 4. The bound keeps i + 1
  // in range and skips the loop when there are no teeth.
  for (LONG i = 0; i + 1 < count; i += 2) {
    IPointPtr from, to;
    bases->get_Point(i, &from);
    bases->get_Point(i + 1, &to);
    shapes::AddPathOf(polyline, {from, to});
  }
  return IPolylinePtr(polyline.p);
}
