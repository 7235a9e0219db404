// The glyphs of METOCPoints2525B for storms, storm systems, precipitation, the wind barb, the flight rules
// (with their text) and haze.
#include <algorithm>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryOperators.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/metocpoints/METOCPoints2525B.h"
#include "tacticalrenderers/metocpoints/METOCPointsParts.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

using metocpoints::Anchor;
using metocpoints::Offset;
using shapes::IsCode;

// The barb lengths are multiples of the projected size: at size 20 a storm barb is 4 and a
// lightning barb 8.
constexpr double kMetocStormBarb = 0.2;
constexpr double kMetocLightningBarb = 0.4;
constexpr double kMetocStormSystemWidth = 2.0;
constexpr double kMetocCrystalBarb = 0.4;
constexpr double kMetocRuleBuffer = 0.75;  // text sizes about the baseline
// The number of equal arcs the capsule's boundary is divided into, whatever the length of the
// text.
constexpr LONG kMetocRuleScallops = 14;

// A polygon of the dots (full circles) about the positions, radius in S.
void MetocAddDot(IGeometryCollection* polygon, const Anchor& anchor, Offset centre, double radius) {
  // The same circle object becomes the ring's single segment; the ISegmentPtr temporary holds its
  // interface until the statement ends.
  CComPtr<ICircularArc> dot = metocpoints::CircleAt(anchor, centre, radius);
  metocpoints::AddSegmentRing(polygon, {ISegmentPtr(dot.p).GetInterfacePtr()});
}

// A comma: the dot of radius 0.5 k S about the position and its tail.
void MetocAddComma(IGeometryCollection* polygon, const Anchor& anchor, Offset centre, double k) {
  // The tail is cut from this very circle, so its inner edge coincides with the dot's boundary.
  // For k = 0.5 the radius is 0.25 and the tip falls at centre + (-0.125, -0.5).
  CComPtr<ICircularArc> dot = metocpoints::CircleAt(anchor, centre, 0.5 * k);
  metocpoints::AddSegmentRing(polygon, {ISegmentPtr(dot.p).GetInterfacePtr()});
  metocpoints::AddCurledTail(polygon, anchor, dot, centre, 0.5 * k, 1);
}

// The shower triangle: apex at the point, w either side at height h.
void MetocAddShower(IGeometryCollection* polyline, const Anchor& anchor, double w, double h) {
  // The first vertex is repeated at the end because a polyline does not close itself.
  weather::AddPathThrough(polyline, anchor, {{0, 0}, {-w, h}, {w, h}, {0, 0}});
}

// The freezing curve: a lying S through the point.
void MetocAddFreezingCurve(IGeometryCollection* polyline, const Anchor& anchor) {
  // Two half circles of radius 0.5 S, the left one above the point's height and the right one
  // below it, meeting at the point itself.
  metocpoints::AddSegmentPath(polyline, {metocpoints::ArcThrough(anchor, {-1, 0}, {-0.5, 0.5}, {0, 0}).p,
                                         metocpoints::ArcThrough(anchor, {0, 0}, {0.5, -0.5}, {1, 0}).p});
}

// The distance of (x, y) from the segment from (x0, y) to (x1, y).
double MetocDistanceFromBaseline(double x, double y, double x0, double x1, double baseY) {
  // Requires x0 <= x1. Beside the baseline the horizontal part is 0 and only the height counts;
  // beyond an end the distance is to that end. For a baseline from 10 to 20 at height 0, the point
  // (23, 4) gives dx = 3 and a distance of 5.
  const double dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0);
  return std::hypot(dx, y - baseY);
}

}  // namespace

// The symbols and the anchor are made before the code is examined, so a shape that is not a point
// throws for any code, while a point with an unrecognised code simply adds nothing.
void METOCPoints2525B::ConstructStorm(const Construction& c) {
  const BSTR code = c.texts.function;
  CComPtr<ILineSymbol> pen = metocpoints::Pen(255, 0, 0);
  CComPtr<IFillSymbol> fill = metocpoints::Fill(255, 0, 0, pen);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  const double s = m_dProjectedSize;
  if (IsCode(code, L"ST----") || IsCode(code, L"STR---")) {
    const bool rain = IsCode(code, L"STR---");
    // The rain variant is smaller to leave room for its dot above the bolt.
    const double w = rain ? 0.3 : 0.5, h = rain ? 0.8 : 1, reach = rain ? 0.55 : 0.75;
    CComPtr<IGeometryCollection> bolt = metocpoints::NewPolyline();
    weather::AddPathThrough(bolt, anchor, {{-w, -h}, {-w, h}, {reach, h}, {0, 0}, {reach, -h}});
    c.Add(IGeometryPtr(bolt.p), pen);
    // Five vertices make four segments, so index 3 is the last one, from (0, 0) to (reach, -h). It
    // must be renumbered if the vertex list changes. Reversed makes a new line that starts at the
    // bolt's free lower end, and the bolt already added keeps its direction.
    CComPtr<ISegment> last = metocpoints::SegmentAt(bolt, 3);
    c.Add(RendererHelper::ConstructArrowHead2(metocpoints::Reversed(last), kMetocStormBarb * s), pen);
    if (rain) {
      CComPtr<IGeometryCollection> disc = metocpoints::NewPolygon();
      // The dot is centred over the top bar, which runs from -0.3 to 0.55 and so has its middle at
      // 0.125. With radius 0.2 it spans heights 0.9 to 1.3, clear of the bar at 0.8.
      MetocAddDot(disc, anchor, {0.125, 1.1}, 0.2);
      c.Add(IGeometryPtr(disc.p), fill);
    }
  } else if (IsCode(code, L"STF---")) {
    CComPtr<IGeometryCollection> funnel = metocpoints::NewPolyline();
    // The two sides are separate paths of one polyline, mirrored about the vertical axis, so no
    // line joins them.
    weather::AddPathThrough(funnel, anchor, {{-0.75, -1.1}, {-0.25, -0.7}, {-0.25, 0.7}, {-0.75, 1.1}});
    weather::AddPathThrough(funnel, anchor, {{0.75, -1.1}, {0.25, -0.7}, {0.25, 0.7}, {0.75, 1.1}});
    c.Add(IGeometryPtr(funnel.p), pen);
  } else if (IsCode(code, L"STL---")) {
    CComPtr<IGeometryCollection> bolt = metocpoints::NewPolyline();
    weather::AddPathThrough(bolt, anchor, {{0, -1}, {-0.8, 0.2}, {1.1, 1.3}});
    c.Add(IGeometryPtr(bolt.p), pen);
    // The first segment already starts at the free lower end (0, -1), so unlike the ST---- bolt it
    // needs no reversal.
    ILinePtr first(metocpoints::SegmentAt(bolt, 0).p);
    c.Add(RendererHelper::ConstructArrowHead2(Required(first), kMetocLightningBarb * s), pen);
  }
}

void METOCPoints2525B::ConstructStormSystem(const Construction& c) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(255, 0, 0, kMetocStormSystemWidth);
  CComPtr<IFillSymbol> fill = metocpoints::Fill(255, 0, 0, pen);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  // One circle serves the body and both arms, which keeps the arms' inner edges exactly on the
  // body's outline.
  CComPtr<ICircularArc> circle = metocpoints::CircleAt(anchor, {0, 0}, 0.5);
  // Only SSH--- gets a filled body; every other code that arrives here gets an open ring. The arms
  // are the same for both.
  if (IsCode(c.texts.function, L"SSH---")) {
    CComPtr<IGeometryCollection> disc = metocpoints::NewPolygon();
    metocpoints::AddSegmentRing(disc, {ISegmentPtr(circle.p).GetInterfacePtr()});
    c.Add(IGeometryPtr(disc.p), fill);
  } else {
    CComPtr<IGeometryCollection> ring = metocpoints::NewPolyline();
    metocpoints::AddSegmentPath(ring, {ISegmentPtr(circle.p).GetInterfacePtr()});
    c.Add(IGeometryPtr(ring.p), pen);
  }
  CComPtr<IGeometryCollection> arms = metocpoints::NewPolygon();
  // The second arm is the first turned by half a turn: the tips lie at (-0.25, -1) and (0.25, 1)
  // in S.
  metocpoints::AddCurledTail(arms, anchor, circle, {0, 0}, 0.5, 1);
  metocpoints::AddCurledTail(arms, anchor, circle, {0, 0}, 0.5, -1);
  c.Add(IGeometryPtr(arms.p), fill);
}

// Both colour pairs are prepared up front and each branch picks the ones it needs. Codes are
// compared one by one, and a code that matches none leaves the graphic without parts.
void METOCPoints2525B::ConstructPrecipitation(const Construction& c) {
  const BSTR code = c.texts.function;
  CComPtr<ILineSymbol> greenPen = metocpoints::Pen(0, 255, 0);
  CComPtr<IFillSymbol> greenFill = metocpoints::Fill(0, 255, 0, greenPen);
  CComPtr<ILineSymbol> redPen = metocpoints::Pen(255, 0, 0);
  CComPtr<IFillSymbol> redFill = metocpoints::Fill(255, 0, 0, redPen);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  if (IsCode(code, L"RR----") || IsCode(code, L"RRD---")) {
    CComPtr<IGeometryCollection> drop = metocpoints::NewPolygon();
    // A comma with k = 1 has a dot of radius 0.5, so both variants show a drop of the same size
    // and differ only in the tail.
    if (IsCode(code, L"RRD---"))
      MetocAddComma(drop, anchor, {0, 0}, 1);
    else
      MetocAddDot(drop, anchor, {0, 0}, 0.5);
    c.Add(IGeometryPtr(drop.p), greenFill);
  } else if (IsCode(code, L"RRS---")) {
    CComPtr<IGeometryCollection> drop = metocpoints::NewPolygon();
    // The dot spans heights 1.15 to 1.65, just above the triangle's upper side at 1.
    MetocAddDot(drop, anchor, {0, 1.4}, 0.25);
    c.Add(IGeometryPtr(drop.p), greenFill);
    CComPtr<IGeometryCollection> shower = metocpoints::NewPolyline();
    MetocAddShower(shower, anchor, 0.6, 1);
    c.Add(IGeometryPtr(shower.p), greenPen);
  } else if (IsCode(code, L"RRF---") || IsCode(code, L"RRDF--")) {
    const bool drizzle = IsCode(code, L"RRDF--");
    CComPtr<IGeometryCollection> curve = metocpoints::NewPolyline();
    MetocAddFreezingCurve(curve, anchor);
    c.Add(IGeometryPtr(curve.p), redPen);
    CComPtr<IGeometryCollection> drops = metocpoints::NewPolygon();
    // The drops sit under the curve's left crest at 0.5 and over its right trough at -0.5. A comma
    // with k = 0.5 has a dot of radius 0.25, the same as the plain drop.
    for (Offset centre : {Offset{-0.5, 0.1}, Offset{0.5, 0.1}}) {
      if (drizzle)
        MetocAddComma(drops, anchor, centre, 0.5);
      else
        MetocAddDot(drops, anchor, centre, 0.25);
    }
    c.Add(IGeometryPtr(drops.p), redFill);
  } else if (IsCode(code, L"RS----")) {
    CComPtr<IGeometryCollection> star = metocpoints::NewPolyline();
    // Each stroke is a path of its own; as one path the strokes would be linked by extra lines.
    weather::AddPathThrough(star, anchor, {{0, 1}, {0, -1}});
    weather::AddPathThrough(star, anchor, {{-1, 1}, {1, -1}});
    weather::AddPathThrough(star, anchor, {{-1, -1}, {1, 1}});
    c.Add(IGeometryPtr(star.p), greenPen);
  } else if (IsCode(code, L"RSS---")) {
    CComPtr<IGeometryCollection> star = metocpoints::NewPolyline();
    // The star is shrunk to heights 1 to 2 so that it stands above the triangle, whose upper side
    // is at 0.9.
    weather::AddPathThrough(star, anchor, {{0, 2}, {0, 1}});
    weather::AddPathThrough(star, anchor, {{-0.5, 2}, {0.5, 1}});
    weather::AddPathThrough(star, anchor, {{-0.5, 1}, {0.5, 2}});
    MetocAddShower(star, anchor, 0.5, 0.9);
    c.Add(IGeometryPtr(star.p), greenPen);
  } else if (IsCode(code, L"RSG---")) {
    CComPtr<IGeometryCollection> grains = metocpoints::NewPolyline();
    // The bar at height 0 is wider than the triangle there: the sides are about 0.71 from the axis
    // at that height, so it projects by about 0.29 S on either side.
    weather::AddPathThrough(grains, anchor, {{0, 1.2}, {1, -0.5}, {-1, -0.5}, {0, 1.2}});
    weather::AddPathThrough(grains, anchor, {{-1, 0}, {1, 0}});
    c.Add(IGeometryPtr(grains.p), greenPen);
  } else if (IsCode(code, L"RI----")) {
    CComPtr<IGeometryCollection> triangle = metocpoints::NewPolyline();
    weather::AddPathThrough(triangle, anchor, {{0, 1.2}, {1, -0.6}, {-1, -0.6}, {0, 1.2}});
    c.Add(IGeometryPtr(triangle.p), redPen);
    CComPtr<IGeometryCollection> pellet = metocpoints::NewPolygon();
    // The point is the triangle's centroid, since (1.2 - 0.6 - 0.6) / 3 = 0, so the pellet sits in
    // its middle.
    MetocAddDot(pellet, anchor, {0, 0}, 0.2);
    c.Add(IGeometryPtr(pellet.p), redFill);
  } else if (IsCode(code, L"RH----")) {
    CComPtr<IGeometryCollection> hail = metocpoints::NewPolyline();
    MetocAddShower(hail, anchor, 0.6, 1);
    // The upper triangle starts at 1.1, leaving a gap of 0.1 S above the lower one's side at 1.
    weather::AddPathThrough(hail, anchor, {{0, 1.75}, {-0.6, 1.1}, {0.6, 1.1}, {0, 1.75}});
    c.Add(IGeometryPtr(hail.p), redPen);
  } else if (IsCode(code, L"RC----")) {
    CComPtr<IGeometryCollection> shaft = metocpoints::NewPolyline();
    weather::AddPathThrough(shaft, anchor, {{-1, 0}, {1, 0}});
    c.Add(IGeometryPtr(shaft.p), greenPen);
    CComPtr<ISegment> segment = metocpoints::SegmentAt(shaft, 0);
    // `line` and `segment` are two interfaces of one object. Reversing it through ICurve therefore
    // also turns `line`, and the second arrowhead is made for the opposite end. The first
    // arrowhead has to be built before that reversal.
    ILinePtr line(segment.p);
    const double barb = kMetocCrystalBarb * m_dProjectedSize;
    c.Add(RendererHelper::ConstructArrowHead2(Required(line), barb), greenPen);
    ICurvePtr(segment.p)->ReverseOrientation();
    c.Add(RendererHelper::ConstructArrowHead2(line, barb), greenPen);
  }
}

void METOCPoints2525B::ConstructWindBarb(const Construction& c) {
  // The helper receives the part and symbol collections themselves and fills them, so nothing goes
  // through c.Add here. The two sizes let it scale the barb and its text separately.
  RendererHelper::ConstructWindBarb(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, c.texts.direction,
                                    c.texts.speed, nullptr, m_dProjectedSize, m_dProjectedTextSize);
}

void METOCPoints2525B::ConstructFlightRule(const Construction& c) {
  // FI---- gives a red pen and a smooth capsule; any other code gives a blue pen and a scalloped
  // one.
  const bool instrument = IsCode(c.texts.function, L"FI----");
  CComPtr<ILineSymbol> pen = instrument ? metocpoints::Pen(255, 0, 0) : metocpoints::Pen(0, 0, 255);
  CComPtr<IFillSymbol> fill = metocpoints::HollowFill(pen);
  // This anchor is scaled by the text size, not the symbol size, so the offsets below are in text
  // sizes and the frame grows with the text.
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedTextSize);
  const double t = m_dProjectedTextSize;
  // An empty text counts as one character, which keeps `half` at 0.25 or more and the baseline
  // from shrinking to nothing or running backwards.
  const double n = std::max<double>(1, c.texts.info.Length());
  // With the buffer of 0.75 at each end the capsule is n + 1 text sizes wide: three characters
  // give half = 1.25, a baseline of 2.5 and a width of 4.
  const double half = 0.5 * n - 0.25;
  CComPtr<IPolyline> baseline = weather::PolylineThrough(anchor, {{-half, 0}, {half, 0}});
  CComPtr<IGeometry> capsule;
  platform::ThrowIfFailed(metocpoints::Query<ITopologicalOperator>(baseline)->Buffer(kMetocRuleBuffer * t, &capsule));
  // Used purely as a check: a buffer call that succeeds without giving a geometry throws here.
  Required(capsule);
  if (instrument) {
    c.Add(capsule, fill);
  } else {
    ICurvePtr boundary(capsule.p);
    double length = 0;
    Required(boundary)->get_Length(&length);
    const double step = length / kMetocRuleScallops;
    // Distances are absolute lengths along the boundary, not fractions. The query fills an
    // existing point, so a new one is made each time and no two arc ends share an object.
    auto along = [&](double distance) {
      CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
      boundary->QueryPointAlong(vexoNoExtension, distance, VARIANT_FALSE, point);
      return point;
    };
    CComPtr<ISegmentCollection> ring = NewObject<ISegmentCollection>(CLSID_Ring);
    for (LONG i = 0; i < kMetocRuleScallops; ++i) {
      CComPtr<ILine> normal = NewObject<ILine>(CLSID_Line);
      // The normal is taken at the middle of the scallop and is half a step long. Where the
      // boundary is straight the arc's chord is one step, so the scallop is a half circle. The
      // negative length tries one side first.
      boundary->QueryNormal(vexoNoExtension, (i + 0.5) * step, VARIANT_FALSE, -0.5 * step, normal);
      CComPtr<IPoint> bulge;
      normal->get_ToPoint(&bulge);
      double bx = 0, by = 0;
      Required(bulge)->QueryCoords(&bx, &by);
      // The bulge lies outside the capsule, whichever way the host's boundary runs.
      if (MetocDistanceFromBaseline(bx, by, anchor.X() - half * t, anchor.X() + half * t, anchor.Y()) <
          kMetocRuleBuffer * t) {
        // A distance below the buffer means the first try went inside the capsule, so the opposite
        // sign gives the outer side.
        boundary->QueryNormal(vexoNoExtension, (i + 0.5) * step, VARIANT_FALSE, 0.5 * step, normal);
        // The pointer has to be emptied before its address is passed as an out parameter, or the
        // reference to the first point would leak.
        bulge.Release();
        normal->get_ToPoint(&bulge);
      }
      // Each arc starts where the one before it ended. The last one ends at `length` itself, since
      // 14 * step may differ from it by rounding and the query does not extend the curve.
      ring->AddSegment(metocpoints::ArcThrough(along(i * step), bulge,
                                               along(i + 1 == kMetocRuleScallops ? length : (i + 1) * step)));
    }
    CComPtr<IGeometryCollection> scallops = metocpoints::NewPolygon();
    scallops->AddGeometry(IGeometryPtr(ring.p));
    c.Add(IGeometryPtr(scallops.p), fill);
  }
  // A text of one character, or none, is moved 0.33 text sizes to the right; longer texts are
  // centred on the point.
  const double textA = n > 1 ? 0 : 0.33;
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, CComBSTR(L"-"), c.texts.info, anchor.At(textA, -0.5), t,
                          0, quolTextJustifyCenter);
}

void METOCPoints2525B::ConstructHaze(const Construction& c) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(156, 101, 0);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  const double s = m_dProjectedSize;
  CComPtr<IGeometryCollection> haze = metocpoints::NewPolyline();
  // The two ellipses fill boxes from -1 to 0 and from 0 to 1, so they touch at the graphic's
  // point. At size 20 each is 20 wide and 14 high.
  for (double left : {-1.0, 0.0}) {
    CComPtr<IEnvelope> box = NewObject<IEnvelope>(CLSID_Envelope);
    box->PutCoords(anchor.X() + left * s, anchor.Y() - 0.35 * s, anchor.X() + (left + 1) * s, anchor.Y() + 0.35 * s);
    CComPtr<IConstructEllipticArc> ellipse = NewObject<IConstructEllipticArc>(CLSID_EllipticArc);
    ellipse->ConstructEnvelope(box);
    metocpoints::AddSegmentPath(haze, {metocpoints::Query<ISegment>(ellipse).p});
  }
  c.Add(IGeometryPtr(haze.p), pen);
}
