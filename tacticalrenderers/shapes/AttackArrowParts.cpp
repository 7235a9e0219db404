/*
 * Supplies the geometry under the arrow symbols: plain coordinate pairs go through vector helpers,
 * and host points, segments and polylines are created from the results. Directions passed as `u`
 * are expected to be unit vectors, since widths and insets are multiplied straight onto them. A
 * null direction collapses a part onto one point instead of dividing by zero. The symbol helpers
 * turn an identifier into a line symbol, and the label helper places text behind a tail.
 */
#include "tacticalrenderers/shapes/AttackArrowParts.h"

#include <cmath>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

namespace shapes {

namespace {

constexpr double kChevronShare = 0.1;  // of each head edge
constexpr double kTailSpace = 0.25;    // text sizes behind the tail
constexpr double kTwoPi = 2 * RendererHelper::kPi;

double Cross(XY a, XY b) { return a.x * b.y - a.y * b.x; }

// The angle from `from` to `to` turned counter-clockwise, in [0, 2 pi).
double CounterClockwise(double from, double to) {
  // fmod keeps the sign of its first argument, so a negative remainder needs one full turn added:
  // from 3 to -3 radians gives -6, then 0.283.
  double turn = std::fmod(to - from, kTwoPi);
  if (turn < 0) turn += kTwoPi;
  return turn;
}

}  // namespace

double Norm(XY a) { return std::hypot(a.x, a.y); }

XY Unit(XY a) {
  const double length = Norm(a);
  return length > 0 ? (1 / length) * a : XY{};
}

Foot FootOn(XY p, XY a, XY b) {
  const XY ab = b - a;
  const double squared = Dot(ab, ab);
  // Coincident ends give t = 0 and so the point `a`. The clamp keeps the foot on the segment: for
  // p (12, 3) and the segment (0, 0) to (10, 0), t is 1.2, cut to 1, and the distance is 3.61, not
  // 3.
  double t = squared > 0 ? Dot(p - a, ab) / squared : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  Foot foot;
  foot.at = a + t * ab;
  foot.distance = Norm(p - foot.at);
  return foot;
}

bool Crossing(XY p, XY u, XY q, XY v, XY* at) {
  const double denominator = Cross(u, v);
  // The cross product is measured against both lengths, so the limit is on the angle and does not
  // depend on the map's scale. Using <= also rejects null vectors, where both sides are 0. `at` is
  // left untouched on this path.
  if (std::abs(denominator) <= 1e-12 * Norm(u) * Norm(v)) return false;
  const double s = Cross(q - p, v) / denominator;
  *at = p + s * u;
  return true;
}

ThreePointArc::ThreePointArc(XY from, XY through, XY to) : m_from(from), m_through(through), m_to(to) {
  const XY b = through - from, c = to - from;
  const double d = 2 * Cross(b, c);
  const double scale = Dot(b, b) + Dot(c, c);
  // Both sides are squared lengths, so the test is independent of scale. Returning here keeps the
  // default m_straight = true, which the other methods check before they use the centre, radius or
  // angles.
  if (!(std::abs(d) > 1e-12 * scale) || Norm(c) == 0) return;
  // The circumcentre relative to `from`. For (1, 0), (0, 1), (-1, 0): b is (-1, 1), c is (-2, 0),
  // d is 4, the offset is (-1, 0), and the centre lands on (0, 0) with radius 1.
  const XY center{(c.y * Dot(b, b) - b.y * Dot(c, c)) / d, (b.x * Dot(c, c) - c.x * Dot(b, b)) / d};
  m_center = from + center;
  m_radius = Norm(center);
  m_start = std::atan2(from.y - m_center.y, from.x - m_center.x);
  const double toAngle = std::atan2(to.y - m_center.y, to.x - m_center.x);
  const double throughAngle = std::atan2(through.y - m_center.y, through.x - m_center.x);
  // Counter-clockwise when `through` lies on the counter-clockwise way from `from` to `to`.
  const double ccwTo = CounterClockwise(m_start, toAngle), ccwThrough = CounterClockwise(m_start, throughAngle);
  // The sign of the sweep carries the direction of travel. In that half circle it is pi; with (0,
  // -1) as the middle point, 3 pi / 2 exceeds pi and the sweep becomes -pi.
  m_sweep = ccwThrough <= ccwTo ? ccwTo : ccwTo - kTwoPi;
  m_straight = false;
}

double ThreePointArc::Length() const { return m_straight ? Norm(m_to - m_from) : m_radius * std::abs(m_sweep); }

XY ThreePointArc::At(double fraction) const {
  if (m_straight) return m_from + fraction * (m_to - m_from);
  // The fraction is not clamped: values outside 0 to 1 run on along the circle, or along the line
  // when straight.
  const double angle = m_start + fraction * m_sweep;
  return m_center + m_radius * XY{std::cos(angle), std::sin(angle)};
}

XY ThreePointArc::Direction(double fraction) const {
  if (m_straight) return Unit(m_to - m_from);
  const double angle = m_start + fraction * m_sweep;
  const XY radial{std::cos(angle), std::sin(angle)};
  // The tangent is the radius turned a quarter, to the left when travelling counter-clockwise and
  // to the right when clockwise.
  return m_sweep > 0 ? LeftOf(radial) : -1.0 * LeftOf(radial);
}

double ThreePointArc::FractionNearest(XY p) const {
  if (m_straight) {
    const XY chord = m_to - m_from;
    const double squared = Dot(chord, chord);
    const double t = squared > 0 ? Dot(p - m_from, chord) / squared : 0;
    return t < 0 ? 0 : (t > 1 ? 1 : t);
  }
  const double angle = std::atan2(p.y - m_center.y, p.x - m_center.x);
  // Swapping the arguments measures the turn clockwise, so the fraction grows along the direction
  // of travel for either sign of the sweep.
  const double turn = m_sweep > 0 ? CounterClockwise(m_start, angle) : CounterClockwise(angle, m_start);
  const double fraction = turn / std::abs(m_sweep);
  if (fraction <= 1) return fraction;
  // Outside the swept range: the nearer end.
  return Norm(p - m_from) <= Norm(p - m_to) ? 0 : 1;
}

double ThreePointArc::DistanceTo(XY p) const { return Norm(p - At(FractionNearest(p))); }

CComPtr<ISegment> ThreePointArc::Segment() const {
  if (m_straight) return CComPtr<ISegment>(ISegmentPtr(NewLine(m_from, m_to).p).GetInterfacePtr());
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  platform::ThrowIfFailed(arc->ConstructThreePoints(NewPoint(m_from), NewPoint(m_through), NewPoint(m_to),
                                                    VARIANT_FALSE));
  // The CComPtr takes its own reference before the temporary smart pointer releases its one.
  return CComPtr<ISegment>(ISegmentPtr(arc.p).GetInterfacePtr());
}

void AddPath(IGeometryCollection* polyline, const std::vector<XY>& path) {
  CComPtr<IPointCollection> points = NewObject<IPointCollection>(CLSID_Path);
  for (const XY& at : path) points->AddPoint(NewPoint(at));
  platform::ThrowIfFailed(Required(polyline)->AddGeometry(IGeometryPtr(points.p)));
}

void AddSegmentPathOf(IGeometryCollection* polyline, ISegment* segment) { AddSegmentPath(polyline, segment); }

CComPtr<IGeometry> PolylineOf(const std::vector<std::vector<XY>>& paths) {
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  for (const std::vector<XY>& path : paths) AddPath(polyline, path);
  return AsGeometry(polyline);
}

XY LabelPointOf(IGeometry* shape) {
  CComPtr<IPoint> label = RendererHelper::ReturnPointForPolygon(IAreaPtr(Required(shape)));
  return CoordsOf(label);
}

CComPtr<IGeometry> PolylineOfSegments(std::initializer_list<ISegment*> segments) {
  CComPtr<ISegmentCollection> path = NewObject<ISegmentCollection>(CLSID_Path);
  for (ISegment* segment : segments) platform::ThrowIfFailed(path->AddSegment(segment));
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  platform::ThrowIfFailed(polyline->AddGeometry(IGeometryPtr(path.p)));
  return AsGeometry(polyline);
}

std::vector<XY> VerticesOf(IUnknown* geometry) {
  IPointCollectionPtr points(geometry);
  Required(points);
  LONG count = 0;
  points->get_PointCount(&count);
  std::vector<XY> vertices;
  for (LONG i = 0; i < count; ++i) vertices.push_back(CoordsOf(VertexOf(points, i)));
  return vertices;
}

CComPtr<ILineSymbol> ArrowLine(BSTR symbolId) {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(symbolId, &line, nullptr);
  return line;
}

CComPtr<ILineSymbol> DashedArrowLine(BSTR symbolId) {
  ILineSymbolPtr dashed(SymbolHelper::MakeDashedLineSymbol(AffiliationOf(symbolId)).p);
  return CComPtr<ILineSymbol>(dashed.GetInterfacePtr());
}

CComPtr<ILineSymbol> SolidArrowLine(BSTR symbolId) {
  ILineSymbolPtr solid(SymbolHelper::MakeSimpleLineSymbol(AffiliationOf(symbolId)).p);
  return CComPtr<ILineSymbol>(solid.GetInterfacePtr());
}

int InclinationOf(XY from, XY to) {
  return RendererHelper::ReturnInclination(ISegmentPtr(NewLine(from, to).p));
}

XY Turned(XY a, double angle) {
  return {a.x * std::cos(angle) - a.y * std::sin(angle), a.x * std::sin(angle) + a.y * std::cos(angle)};
}

ArrowHead HeadAt(XY foot, XY u, double halfWidth, XY tip) {
  const XY left = LeftOf(u);
  // With foot (8, 0), u (1, 0), half width 2 and tip (10, 0) the barbs are (8, 2) and (8, -2).
  return {foot + halfWidth * left, tip, foot - halfWidth * left};
}

std::vector<XY> FeintChevron(const ArrowHead& head) {
  const XY edge1 = head.tip - head.barbL, edge2 = head.tip - head.barbR;
  // Both edges run from barb to tip, so outside is left of the first and right of the second,
  // hence the minus sign. For the head with barbs (8, 2), (8, -2) and tip (10, 0) the moved lines
  // cross at the nose (10.4, 0).
  const XY out1 = kChevronShare * LeftOf(edge1), out2 = -kChevronShare * LeftOf(edge2);
  const XY t1 = head.tip + out1, t2 = head.tip + out2;
  XY nose;
  if (!Crossing(t1, edge1, t2, edge2, &nose)) nose = 0.5 * (t1 + t2);
  return {head.barbL + out1, nose, head.barbR + out2};
}

std::vector<XY> InnerHead(const ArrowHead& head, XY foot, XY u, double halfWidth) {
  const double inset = halfWidth / 2;
  const XY left = LeftOf(u);
  // `foot` and `halfWidth` must be those the head was built with, or the inner points leave the
  // line between the barbs. The same head gives (8, 2), (8, 1), (9, 0), (8, -1), (8, -2).
  return {head.barbL, foot + inset * left, head.tip - inset * u, foot - inset * left, head.barbR};
}

CComPtr<IGeometry> CurveFromLine(XY from, XY to, bool left) {
  const XY v = to - from;
  const double length = Norm(v), bow = (left ? 1 : -1) * length / 6;
  const XY u = Unit(v), m = LeftOf(u);
  // From (0, 0) to (12, 0) bowed left, the control points are (3.6, 2) and (7.2, 1).
  const XY c1 = from + 0.3 * length * u + bow * m, c2 = from + 0.6 * length * u + (bow / 2) * m;
  CComPtr<IBezierCurve> curve = NewObject<IBezierCurve>(CLSID_BezierCurve);
  curve->PutControlPoints(NewPoint(from), NewPoint(c1), NewPoint(c2), NewPoint(to));
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  AddSegmentPathOf(polyline, ISegmentPtr(curve.p));
  return AsGeometry(polyline);
}

void AddTailLabels(IGraphicTextFactory* factory, XY start, XY u, double length, BSTR symbolId,
                   IGeometryCollection* parts, IArray* symbols, BSTR name, BSTR dtg, BSTR location, double textSize) {
  CComPtr<ILine> line = NewLine(start, start + length * u);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(line.p));
  const double angle = std::atan2(u.y, u.x);
  const BSTR texts[] = {name, dtg, location};
  // Text on a line heading left is turned by pi to stay upright, which reverses its reading
  // direction, so the justification flips too. Either way the text runs away from the shaft: an
  // arrow pointing west gets left-justified labels that start at its tail and run east.
  RendererHelper::ConstructStackedText(factory, NewPoint(start), AffiliationOf(symbolId), parts, texts, 3, symbols,
                                       textSize, incline == 1 ? angle : angle + RendererHelper::kPi, incline,
                                       incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft, line,
                                       VARIANT_FALSE, kTailSpace, 0, 0, 0);
}

}  // namespace shapes
