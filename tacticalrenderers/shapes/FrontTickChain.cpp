#include "tacticalrenderers/shapes/FrontTickChain.h"

#include <cmath>
#include <limits>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

// Fractions of the pattern width.
constexpr double kPieceEnd = 0.66;
constexpr double kTickMiddle = 0.83;
constexpr double kFirstDashEnd = 0.16666;
constexpr double kSecondDashStart = 0.5;
constexpr double kMiddleDashStart = 0.25;
constexpr double kMiddleDashEnd = 0.416666;
constexpr double kSlashStart = 0.291666;
constexpr double kSlashEnd = 0.375;
constexpr double kSlashReach = 0.1;
constexpr double kDotCentre = 0.33;
constexpr double kDotRadius = 0.05;
constexpr double kTriangleHeight = 0.33;
constexpr double kHalfDiscHeight = 0.15;
constexpr double kBaseTolerance = 1e-9;  // of the least base a tick takes

enum class FrontLine { Solid, DashDot, DashSlash, None };
enum class FrontTick { Triangle, HalfDisc, Empty };

// The first choice while the alternation flag is set, else the second; flips the flag.
template <class T>
T Alternate(bool& flag, T whileSet, T otherwise) {
  const T chosen = flag ? whileSet : otherwise;
  flag = !flag;
  return chosen;
}

// The line shape and the tick of the next pattern of a tick type, flipping the alternations as it asks.
FrontLine LineOfType(LONG type, bool& lineSwitch) {
  auto alternate = [&lineSwitch](FrontLine onEven, FrontLine onOdd) { return Alternate(lineSwitch, onEven, onOdd); };
  switch (type) {
    case 3: return alternate(FrontLine::Solid, FrontLine::None);
    case 4: return alternate(FrontLine::None, FrontLine::Solid);
    case 5: case 6: return FrontLine::DashDot;
    case 7: return alternate(FrontLine::DashDot, FrontLine::None);
    case 8: return alternate(FrontLine::None, FrontLine::DashDot);
    case 9: case 10: return FrontLine::DashSlash;
    case 11: return alternate(FrontLine::DashSlash, FrontLine::None);
    case 12: return alternate(FrontLine::None, FrontLine::DashSlash);
    case 13: return alternate(FrontLine::DashSlash, FrontLine::Solid);
    default: return FrontLine::Solid;
  }
}

FrontTick TickOfType(LONG type, bool& tickSwitch) {
  auto alternate = [&tickSwitch](FrontTick onEven, FrontTick onOdd) { return Alternate(tickSwitch, onEven, onOdd); };
  switch (type) {
    case 0: case 5: case 9: return FrontTick::Triangle;
    case 1: case 6: case 10: return FrontTick::HalfDisc;
    case 2: case 13: return alternate(FrontTick::HalfDisc, FrontTick::Triangle);
    case 3: case 7: case 11: return alternate(FrontTick::Empty, FrontTick::Triangle);
    case 4: case 8: case 12: return alternate(FrontTick::HalfDisc, FrontTick::Empty);
    default: return FrontTick::Empty;
  }
}

// What the patterns of a chain are built with, made once for the whole chain: points for the positions of
// one pattern, and the parts, arcs and line that the chain's parts are copies of.
struct FrontScratch {
  static constexpr int kPoints = 4;
  CComPtr<IPoint> points[kPoints] = {NewObject<IPoint>(CLSID_Point), NewObject<IPoint>(CLSID_Point),
                                     NewObject<IPoint>(CLSID_Point), NewObject<IPoint>(CLSID_Point)};
  shapes::PartWriter paths{CLSID_Path};
  shapes::PartWriter rings{CLSID_Ring};
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  CComPtr<ILine> chord = NewObject<ILine>(CLSID_Line);
};

// Pattern k of one segment: positions as fractions of the pattern from its start, each into a point of the
// scratch, which stays the pattern's until the position is asked for again.
class FrontPatternWalk {
 public:
  FrontPatternWalk(const shapes::SegmentWalk& segment, double width, LONG k, FrontScratch& scratch)
      : m_segment(segment), m_width(width), m_start(k * width), m_scratch(scratch) {}
  IPoint* Along(double fraction, int point) const {
    m_segment.QueryAlong(m_start + fraction * m_width, m_scratch.points[point]);
    return m_scratch.points[point];
  }
  IPoint* Offset(IPoint* at, double fraction, int point) const {
    m_segment.QueryPerpendicular(at, fraction * m_width, m_scratch.points[point]);
    return m_scratch.points[point];
  }
  void Piece(IGeometryCollection* lines, double from, double to) const {
    m_scratch.paths.Append(lines, {Along(from, 0), Along(to, 1)});
  }
  double Width() const { return m_width; }
  FrontScratch& Scratch() const { return m_scratch; }

 private:
  const shapes::SegmentWalk& m_segment;
  double m_width;
  double m_start;
  FrontScratch& m_scratch;
};

void AddFrontLine(const FrontPatternWalk& pattern, FrontLine shape, IGeometryCollection* lines,
                  IGeometryCollection* ticks) {
  if (shape == FrontLine::None) return;
  if (shape == FrontLine::Solid) {
    pattern.Piece(lines, 0, kPieceEnd);
    return;
  }
  pattern.Piece(lines, 0, kFirstDashEnd);
  pattern.Piece(lines, kSecondDashStart, kPieceEnd);
  FrontScratch& scratch = pattern.Scratch();
  if (shape == FrontLine::DashDot) {
    scratch.arc->ConstructCircle(pattern.Along(kDotCentre, 0), kDotRadius * pattern.Width(), VARIANT_FALSE);
    scratch.rings.Append(ticks, {ISegmentPtr(scratch.arc.p).GetInterfacePtr()});
    return;
  }
  pattern.Piece(lines, kMiddleDashStart, kMiddleDashEnd);
  IPoint* slashStart = pattern.Offset(pattern.Along(kSlashStart, 0), -kSlashReach, 2);
  IPoint* slashEnd = pattern.Offset(pattern.Along(kSlashEnd, 1), kSlashReach, 3);
  scratch.paths.Append(lines, {slashStart, slashEnd});
}

void AddFrontTick(const FrontPatternWalk& pattern, FrontTick tick, LONG side, double leastBase,
                  IGeometryCollection* ticks) {
  FrontScratch& scratch = pattern.Scratch();
  IPoint* a = pattern.Along(kPieceEnd, 0);
  IPoint* middle = pattern.Along(kTickMiddle, 1);
  IPoint* b = pattern.Along(1, 2);
  if (tick != FrontTick::Empty && leastBase > 0) {
    const shapes::XY from = shapes::CoordsOf(a), to = shapes::CoordsOf(b);
    if (std::hypot(to.x - from.x, to.y - from.y) < leastBase * (1 - kBaseTolerance)) return;
  }
  switch (tick) {
    case FrontTick::Triangle:
      scratch.rings.Append(ticks, {a, pattern.Offset(middle, side * kTriangleHeight, 3), b, a});
      return;
    case FrontTick::HalfDisc: {
      scratch.arc->ConstructThreePoints(a, pattern.Offset(middle, side * kHalfDiscHeight, 3), b, VARIANT_TRUE);
      scratch.chord->PutCoords(b, a);
      scratch.rings.Append(ticks, {ISegmentPtr(scratch.arc.p).GetInterfacePtr(),
                                   ISegmentPtr(scratch.chord.p).GetInterfacePtr()});
      return;
    }
    case FrontTick::Empty:
      scratch.rings.Append(ticks, std::initializer_list<IPoint*>{});
      return;
  }
}

}  // namespace

void FrontTickChain::ConstructPolygonChain(IPolyline* pPolylineIn, IPolyline* pPolylineOut, IPolygon* pPolygonOut,
                                           LONG TicSide, double TicScale, double TicSpacing, LONG TicType,
                                           double TicLeastBase) {
  const double width = TicSpacing * TicScale;
  IGeometryCollectionPtr lines(pPolylineOut), ticks(pPolygonOut);
  // Only the patterns the view can show, those of every segment counted before any is built, so that beyond
  // the limit nothing is. The final piece is a cell of its own; a count at the largest LONG leaves it out,
  // far beyond any view.
  struct SegmentCells {
    shapes::SegmentWalk segment;
    LONG last;
    DecorationWindow::Range seen;
  };
  std::vector<SegmentCells> segments;
  shapes::WalkSegments(pPolylineIn, [&](const shapes::SegmentWalk& segment, LONG) {
    const double quotient = segment.Length() / width;
    const LONG last = std::isfinite(quotient) ? shapes::WholeCells(segment.Length(), width) : -1;
    const LONG cells = last < std::numeric_limits<LONG>::max() ? last + 1 : last;
    segments.push_back({segment, last, shapes::VisibleCells(segment, width, cells, width)});
  });
  // Both alternations stand as they would at the first pattern built.
  FrontScratch scratch;
  for (const auto& [segment, last, seen] : segments) {
    bool tickSwitch = seen.first % 2 == 0, lineSwitch = seen.first % 2 == 0;
    for (LONG k = seen.first; k < seen.end; ++k)
      AddFrontLine(FrontPatternWalk(segment, width, k, scratch), LineOfType(TicType, lineSwitch), Required(lines),
                   ticks);
    const double finalStart = last >= 0 ? last * width + kPieceEnd * width : 0;
    scratch.paths.Append(Required(lines), {segment.Along(finalStart), shapes::CopyXY(segment.To())});
    for (LONG k = seen.first; k < seen.end; ++k)
      AddFrontTick(FrontPatternWalk(segment, width, k, scratch), TickOfType(TicType, tickSwitch), TicSide,
                   TicLeastBase, Required(ticks));
  }
}
