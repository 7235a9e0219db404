// The moving and halted convoys of CSSLines2525B. The construction works on the two points P0 (first) and P1
// (last) of the line: the base runs from P1 to P0, X stands 0.15 L from P0 at 45 degrees to P0 -> P1 and sets
// the half-width d1 = 0.15 L sin 45; the head is at P0.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryOperators.h"
#include "tacticalrenderers/csslines/CSSLines2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/ShrunkToFit.h"

namespace {

constexpr double kConvoyWidthPoint = 0.15;  // X from P0, in L
constexpr double kConvoyTriangleArm = 2.25;  // in d1
constexpr double kConvoyInfoShrink = 0.95;
constexpr double kConvoyInfoWidth = 0.5;  // a character's estimated width, in T
constexpr double kConvoyInfoOffset = 0.5;
constexpr double kConvoySideNear = 0.2, kConvoySideFar = 1.2;  // the side label off the outline, in T
// Six blanks, which count towards the text's length when its width is estimated.
const wchar_t kConvoyInfoSeparator[] = L"      ";

CComPtr<IPoint> ConvoyDeflection(IPoint* from, IPoint* toward, double distance, double angle) {
  return shapes::Deflected(from, toward, distance, angle);
}

// The segment `index` of the outline's one path.
CComPtr<ILine> ConvoyOutlineSide(IGeometryCollection* outline, LONG index) {
  // Looks at path 0 alone. For the halted convoy that means the rectangle must be added to the
  // outline before the triangle.
  IGeometryPtr path;
  outline->get_Geometry(0, &path);
  ISegmentPtr segment;
  ISegmentCollectionPtr segments(path);
  Required(segments)->get_Segment(index, &segment);
  ILinePtr side(segment);
  return CComPtr<ILine>(Required(side).GetInterfacePtr());
}

}  // namespace

void CSSLines2525B::ConstructConvoy(const Construction& c, bool moving) {
  IPointCollectionPtr vertices(Required(c.shape));
  LONG count = 0;
  Required(vertices)->get_PointCount(&count);
  // Reports the error first, then takes the error object off the thread with GetErrorInfo, which
  // also clears it there, so that the exception carries it.
  if (count != 2) {
    platform::ReportErrorText(L"CSSLines2525B", IID_ICSSLines2525B, E_INVALIDARG, L"A convoy is drawn on two points.");
    CComPtr<IErrorInfo> info;
    GetErrorInfo(0, &info);
    throw ComError(E_INVALIDARG, info);
  }
  CComPtr<IPoint> p0 = shapes::CopyXY(shapes::VertexOf(vertices, 0)), p1 = shapes::CopyXY(shapes::VertexOf(vertices, 1));
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, &affiliation);

  // The base runs towards the head, and the signs passed to off() below are relative to this
  // direction.
  CComPtr<ILine> base = shapes::NewLine(p1, p0);
  const shapes::SegmentWalk walk(ISegmentPtr(base.p));
  const double length = walk.Length();
  CComPtr<IPoint> x = ConvoyDeflection(p0, p1, kConvoyWidthPoint * length, RendererHelper::kPi / 4);
  double d1 = 0;
  IProximityOperatorPtr(base.p)->ReturnDistance(IGeometryPtr(x.p), &d1);
  auto off = [&](IPoint* at, double distance) { return walk.Perpendicular(at, distance); };

  CComPtr<IGeometryCollection> outline = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<ILine> side;
  if (moving) {
    // neck is the foot of X on the base, where the band meets the head. QueryNearestPoint writes
    // into a point that must already exist. For a length of 100 the neck is 10.6 from P0 and the
    // head's corners lie 21.2 to either side of it.
    CComPtr<IPoint> neck = NewObject<IPoint>(CLSID_Point);
    IProximityOperatorPtr(shapes::NewLine(p1, p0).p)->QueryNearestPoint(x, vexoNoExtension, neck);
    CComPtr<IPoint> tail = off(p1, -d1);
    shapes::AddPathOf(outline, {tail, off(neck, -d1), off(neck, -2 * d1), p0, off(neck, 2 * d1), off(neck, d1),
                                off(p1, d1), tail});
    // The eight points above make seven segments. Number 5 is the long side at +d1, from the neck
    // back to P1; changing the order of the points changes this index.
    side = ConvoyOutlineSide(outline, 5);
  } else {
    CComPtr<IPoint> a1 = off(p1, -d1);
    shapes::AddPathOf(outline, {a1, off(p0, -d1), off(p0, d1), off(p1, d1), a1});
    // The triangle touches the rectangle's end with its corner at P0 and opens away from P1. For a
    // length of 100 the arm is about 23.9, which puts the other two corners 16.9 beyond P0 and
    // 16.9 to either side.
    const double arm = kConvoyTriangleArm * d1;
    shapes::AddPathOf(outline, {p0, ConvoyDeflection(p0, p1, arm, -3 * RendererHelper::kPi / 4),
                                ConvoyDeflection(p0, p1, arm, 3 * RendererHelper::kPi / 4), p0});
    // Segment 2 is again the side at +d1, running from P0's end to P1's, so the label code below
    // can treat both convoys alike.
    side = ConvoyOutlineSide(outline, 2);
  }
  shapes::AppendShape(c.parts, c.symbols, outline, line);
  // The outline has already been appended at this point. Written as a negation, the test also
  // stops a length that is not a number.
  if (!(length > 0)) return;  // no labels along a line without length

  CComBSTR info(c.texts.info ? c.texts.info : L"");
  info.Append(kConvoyInfoSeparator);
  if (c.texts.info1) info.Append(c.texts.info1);
  // Eight characters, blanks included, count as 4 text heights. The resulting T also sizes the
  // name, date range and location below, so a long information text makes those smaller too.
  const double T =
      shapes::ShrunkToFit(m_dProjectedTextSize, info.Length() * kConvoyInfoWidth, length, kConvoyInfoShrink);
  double angle = 0;
  base->get_Angle(&angle);
  // k tells which way the text runs: for 1 it follows the base, otherwise it is turned by half a
  // circle. The offset from the middle changes side with it.
  int k = RendererHelper::ReturnInclination(ISegmentPtr(base.p));
  BSTR middle[] = {info};
  RendererHelper::ConstructStackedText2(m_ipTextFactory, off(walk.Along(length / 2), k * kConvoyInfoOffset * T), affiliation,
                                        c.parts, middle, 1, c.symbols, T, k == 1 ? angle : angle + RendererHelper::kPi,
                                        k, quolTextJustifyCenter, base, VARIANT_FALSE, 0.5, 0, 0, false, 0, false);

  // side runs from the head to the tail, against the base, so its inclination is negated to match
  // the base's angle, which is still used below. The information text has to be built before k is
  // overwritten.
  k = -RendererHelper::ReturnInclination(ISegmentPtr(side.p));
  const shapes::SegmentWalk along(ISegmentPtr(side.p));
  const CComBSTR range = RendererHelper::DateTimeRange(c.texts.dtg, c.texts.dtg1);
  BSTR stack[] = {c.texts.name, range, c.texts.location};
  // The distance is negative because side runs against the base: what was +d1 there is the
  // negative side here, so this leads away from the band.
  CComPtr<IPoint> anchor = along.Perpendicular(along.Along(along.Length() / 2), -(k == 1 ? kConvoySideFar : kConvoySideNear) * T);
  RendererHelper::ConstructStackedText2(m_ipTextFactory, anchor, affiliation, c.parts, stack, 3, c.symbols, T,
                                        k == 1 ? angle : angle + RendererHelper::kPi, k, quolTextJustifyCenter, side,
                                        VARIANT_FALSE, 0, 0, 0, false, k == 1 ? -1.0 : 1.0, false);
}
