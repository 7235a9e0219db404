/*
 * Draws small weather glyphs at positions given as fractions of a size about one point. The usual
 * route turns the point into a weather::Anchor, joins the positions it gives into a single path,
 * and hands the path with its symbol to weather::AddPiece, which extends the caller's two
 * collections together. Stars share one template and thunderstorm bases one helper, so their
 * public methods supply just angles or vertices. The two wavy-line makers return a polyline for
 * the caller to append.
 */
#include "tacticalrenderers/shapes/WeatherGlyphs.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using weather::Offset;

// Lengths are fractions of the glyph's size and arm angles are degrees; the two "Along" values are
// ratios of a stroke's own length, and the open width goes to the line symbol unscaled.
constexpr double kGlyphArm = 0.5;
constexpr double kGlyphFiveArms[] = {18, 90, 162, 234, 306};
constexpr double kGlyphSixArms[] = {0, 60, 120, 180, 240, 300};
constexpr double kGlyphBarbAlong = 0.7;  // of the stroke into the tip
constexpr double kGlyphBarbBeside = 0.1;
constexpr double kGlyphCrossbarAlong = 0.2;
constexpr double kGlyphDotRadius = 0.125;
constexpr double kGlyphOpenWidth = 2;

// N is deduced from the angle table. The star is one path that returns to the point after each
// arm, since otherwise it would join one arm's end to the next: five arms give 1 + 2 * 5 = 11
// vertices.
template <size_t N>
void GlyphAddStar(IPoint* origin, double size, IGeometryCollection* gc, IArray* symbols, ISymbol* line,
                  const double (&angles)[N]) {
  if (!origin) return;
  CComPtr<IPointCollection> star = NewObject<IPointCollection>(CLSID_Polyline);
  star->AddPoint(shapes::CopyXY(origin));
  for (double angle : angles) {
    star->AddPoint(RendererHelper::ConstructPointAtAngle(origin, angle, kGlyphArm * size));
    star->AddPoint(shapes::CopyXY(origin));
  }
  weather::AddPiece(gc, symbols, star, line);
}

// The vertices up to the tip, then the two barbs beside the stroke into the tip.
void GlyphAddStormBase(IPoint* centre, double size, IGeometryCollection* gc, IArray* symbols, ISymbol* line,
                       std::initializer_list<Offset> vertices) {
  if (!centre) return;
  weather::Anchor anchor(0, 0, size);
  weather::Anchor::Of(centre, size, &anchor);
  CComPtr<IPolyline> base = weather::PolylineThrough(anchor, vertices);
  // The list must hold at least two vertices, because its last two are read as the stroke that
  // carries the barbs.
  const Offset before = *(vertices.end() - 2), tip = *(vertices.end() - 1);
  shapes::SegmentWalk stroke(ISegmentPtr(shapes::NewLine(anchor.At(before), anchor.At(tip)).p));
  // On the right base the stroke runs from (0, 0) to (0.3, -0.5), so the barbs stand beside (0.21,
  // -0.35).
  CComPtr<IPoint> along = stroke.Along(kGlyphBarbAlong * stroke.Length());
  IPointCollectionPtr points(base.p);
  // The path already ends at the tip, so it goes out to one barb, back to the tip and out to the
  // other.
  points->AddPoint(stroke.Perpendicular(along, kGlyphBarbBeside * size));
  points->AddPoint(anchor.At(tip));
  points->AddPoint(stroke.Perpendicular(along, -kGlyphBarbBeside * size));
  weather::AddPiece(gc, symbols, base, line);
}

}  // namespace

void WeatherGlyphs::ConstructFiveStar(IPoint* ipOrigin, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                      ISymbol* ipLine) {
  GlyphAddStar(ipOrigin, Size, ipGC, ipSymbols, ipLine, kGlyphFiveArms);
}

void WeatherGlyphs::ConstructHexStar(IPoint* ipOrigin, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                     ISymbol* ipLine) {
  GlyphAddStar(ipOrigin, Size, ipGC, ipSymbols, ipLine, kGlyphSixArms);
}

void WeatherGlyphs::ConstructTStormbaseLeft(IPoint* ipCenter, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                            ISymbol* ipLine) {
  // The path climbs the stem, goes left to the end of the bar and back across it, so the bar from
  // -0.4 to -0.3 is traced twice and the glyph stays one path.
  GlyphAddStormBase(ipCenter, Size, ipGC, ipSymbols, ipLine,
                    {{-0.3, -0.5}, {-0.3, 0.5}, {-0.4, 0.5}, {0.3, 0.5}, {0, 0.2}, {0.3, -0.2}, {0, -0.5}});
}

void WeatherGlyphs::ConstructTStormbaseRight(IPoint* ipCenter, double Size, IGeometryCollection* ipGC,
                                             IArray* ipSymbols, ISymbol* ipLine) {
  GlyphAddStormBase(ipCenter, Size, ipGC, ipSymbols, ipLine,
                    {{-0.3, -0.5}, {-0.3, 0.5}, {-0.4, 0.5}, {0.3, 0.5}, {0, 0}, {0.3, -0.5}});
}

void WeatherGlyphs::ConstructDownDagger(IPoint* ipOrigin, double Size, bool Crossbar, IGeometryCollection* ipGC,
                                        IArray* ipSymbols, ISymbol* ipLine) {
  if (!ipOrigin) return;
  weather::Anchor anchor(0, 0, Size);
  weather::Anchor::Of(ipOrigin, Size, &anchor);
  const double w = 1.0 / 3;
  CComPtr<IPolyline> dagger = weather::PolylineThrough(anchor, {{-w, 0}, {0, -1}});
  IPointCollectionPtr points(dagger.p);
  CComPtr<IPoint> bar;
  if (Crossbar) {
    bar = NewObject<IPoint>(CLSID_Point);
    // Taken while the path is still just the left side, where the ratio 0.2 gives (-0.267, -0.2);
    // after closing, the ratio would apply to the whole outline and the bar would sit lower.
    ICurvePtr(dagger.p)->QueryPointAlong(vexoNoExtension, kGlyphCrossbarAlong, VARIANT_TRUE, bar);
  }
  points->AddPoint(anchor.At(w, 0));
  // Closing at the start leaves the path at the top of the left side, so the run to the bar
  // retraces that side and adds no stray stroke.
  points->AddPoint(anchor.At(-w, 0));
  if (bar) {
    const shapes::XY left = shapes::CoordsOf(bar);
    points->AddPoint(bar);
    // The left end mirrored about the point: with the point at x = 100 and Size 30, 92 becomes 200
    // - 92 = 108.
    points->AddPoint(shapes::NewPoint(2 * anchor.X() - left.x, left.y));
  }
  weather::AddPiece(ipGC, ipSymbols, dagger, ipLine);
}

void WeatherGlyphs::ConstructCommaPoint(IPoint* ipOrigin, double Size, IGeometryCollection* ipGC, IArray* ipSymbols,
                                        ISymbol* ipFill) {
  if (!ipOrigin) return;
  weather::Anchor anchor(0, 0, Size);
  weather::Anchor::Of(ipOrigin, Size, &anchor);
  weather::AddPiece(ipGC, ipSymbols, weather::DiscAt(anchor, {0, 0}, 0.5), ipFill);
  weather::AddPiece(ipGC, ipSymbols,
                    RendererHelper::ConstructPointsWedge(anchor.At(0, -0.5), anchor.At(0.1, 0.5), anchor.At(0.5, -0.5),
                                                         anchor.At(-0.1, -1.0)),
                    ipFill);
}

void WeatherGlyphs::ConstructTrianglePoint(IPoint* ipOrigin, double Size, bool Filled, bool CenterDot,
                                           IGeometryCollection* ipGC, IArray* ipSymbols, LONG R, LONG G, LONG B) {
  if (!ipOrigin) return;
  weather::Anchor anchor(0, 0, Size);
  weather::Anchor::Of(ipOrigin, Size, &anchor);
  // The class must suit the symbol chosen below, a fill for a polygon and a line for a polyline.
  // The first vertex is repeated because a polyline does not close itself and would lack its third
  // side.
  CComPtr<IPointCollection> triangle = NewObject<IPointCollection>(Filled ? CLSID_Polygon : CLSID_Polyline);
  for (Offset vertex : {Offset{0, 0.5}, Offset{-0.5, -0.5}, Offset{0.5, -0.5}, Offset{0, 0.5}})
    triangle->AddPoint(anchor.At(vertex));
  if (Filled)
    weather::AddPiece(ipGC, ipSymbols, triangle, RendererHelper::FetchColorFillSymbol(R, G, B, nullptr));
  else
    weather::AddPiece(ipGC, ipSymbols, triangle, RendererHelper::FetchColorLineSymbol(R, G, B, kGlyphOpenWidth));
  if (CenterDot)
    weather::AddPiece(ipGC, ipSymbols, weather::DiscAt(anchor, {0, -kGlyphDotRadius}, kGlyphDotRadius),
                      RendererHelper::FetchColorFillSymbol(R, G, B, nullptr));
}

CComPtr<IPolyline> WeatherGlyphs::ConstructSinuousLine(IPoint* ipCenter, double Size) {
  if (!ipCenter) return nullptr;
  weather::Anchor anchor(0, 0, Size);
  weather::Anchor::Of(ipCenter, Size, &anchor);
  const double r = 0.5 * Size;
  // Both arcs are built starting at the point, which lies at azimuth 90 from the left centre and
  // 270 from the right one. Reversing the left arc makes it end where the right one starts, so the
  // two form one continuous line.
  CComPtr<ICircularArc> left = RendererHelper::ConstructCCWRadialArc(r, 90, 225, anchor.At(-0.5, 0));
  ICurvePtr(left.p)->ReverseOrientation();
  CComPtr<ICircularArc> right = RendererHelper::ConstructCCWRadialArc(r, 270, 225, anchor.At(0.5, 0));
  CComPtr<ISegmentCollection> line = NewObject<ISegmentCollection>(CLSID_Polyline);
  line->AddSegment(ISegmentPtr(left.p));
  line->AddSegment(ISegmentPtr(right.p));
  return CComQIPtr<IPolyline>(line.p);
}

CComPtr<IPolyline> WeatherGlyphs::ConstructFlatWavyLine(double StartX, double FinishX, double Y, double Size) {
  // With StartX 0, FinishX 6, Y 0 and Size 2 the arc ends are (0, 0), (1, 1), (2, 0), (3, -1), (4,
  // 0), (5, 1), (6, 0).
  const double dx = (FinishX - StartX) / 6, dy = 0.5 * Size;
  // Heights of the seven arc ends in half-heights, and whether the arc into the next end turns clockwise.
  constexpr int kHeights[] = {0, 1, 0, -1, 0, 1, 0};
  // False over the crests and true through the trough; these turns suit a line drawn from left to
  // right, with StartX below FinishX.
  constexpr bool kCounterClockwise[] = {false, false, true, true, false, false};
  CComPtr<ISegmentCollection> line = NewObject<ISegmentCollection>(CLSID_Polyline);
  for (int i = 0; i < 6; ++i) {
    CComPtr<IPoint> from = shapes::NewPoint(StartX + i * dx, Y + kHeights[i] * dy);
    CComPtr<IPoint> to = shapes::NewPoint(StartX + (i + 1) * dx, Y + kHeights[i + 1] * dy);
    line->AddSegment(RendererHelper::ConstructTwoPointCurvedSegment(from, to, kCounterClockwise[i]));
  }
  return CComQIPtr<IPolyline>(line.p);
}
