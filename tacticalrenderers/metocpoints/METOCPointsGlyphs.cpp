// The glyphs of METOCPoints2525B without text: pressure centres, fog, turbulence, smoke, dust devil, blowing
// snow, icing, cloud coverage and the sand and dust storms.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/metocpoints/METOCPoints2525B.h"
#include "tacticalrenderers/metocpoints/METOCPointsParts.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

using metocpoints::Anchor;
using metocpoints::Offset;
using shapes::IsCode;

// Brown (156, 101, 0) of smoke, dust, sand and icing.
constexpr LONG kMetocBrownRed = 156, kMetocBrownGreen = 101, kMetocBrownBlue = 0;
// The head's size as a share of the symbol size: a symbol of size 10 gets 2.
constexpr double kMetocBlowingSnowBarb = 0.2;
constexpr double kMetocSandBarb = 0.2;
// Half the length of an icing stroke in symbol sizes: MetocStroke runs from +0.7 to -0.7, so the
// whole stroke measures 1.4.
constexpr double kMetocIcingStroke = 0.7;

// The three points of one arc of a chain.
struct MetocArcSpec {
  // Offsets from the point in symbol sizes; the arc starts at the first, passes the second and
  // ends at the third.
  Offset from, through, to;
};

// A polyline of one path of arcs joined end to end.
CComPtr<IGeometryCollection> MetocArcChain(const Anchor& anchor, std::initializer_list<MetocArcSpec> arcs) {
  CComPtr<ISegmentCollection> path = NewObject<ISegmentCollection>(CLSID_Path);
  // Each arc has to start where the one before it ended, since they form a single path; nothing
  // here tests that, so a changed end point must be changed in the next arc too.
  for (const MetocArcSpec& arc : arcs) path->AddSegment(metocpoints::ArcThrough(anchor, arc.from, arc.through, arc.to));
  CComPtr<IGeometryCollection> polyline = metocpoints::NewPolyline();
  polyline->AddGeometry(IGeometryPtr(path.p));
  return polyline;
}

// The letter of a pressure centre, filled without outline.
void MetocLetter(const Construction& c, double size, LONG rgbRed, LONG rgbBlue, std::initializer_list<Offset> outline) {
  // Green is fixed at 0, so a caller gives just red and blue: the H passes 0 and 255, the L 255
  // and 0.
  CComPtr<IFillSymbol> fill = metocpoints::Fill(rgbRed, 0, rgbBlue, nullptr);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, size);
  CComPtr<IGeometryCollection> polygon = metocpoints::NewPolygon();
  // Both callers close the outline themselves by repeating the first corner as the last.
  metocpoints::AddRingThrough(polygon, anchor, outline);
  c.Add(IGeometryPtr(polygon.p), fill);
}

// A vertical stroke from (a, b) to (a, -b).
void MetocStroke(IGeometryCollection* polyline, const Anchor& anchor, double a, double b) {
  // The sign of b sets just the drawing direction: 0.7 and -0.7 cover the same line. Callers that
  // mirror a glyph can therefore pass a negative value.
  weather::AddPathThrough(polyline, anchor, {{a, b}, {a, -b}});
}

}  // namespace

void METOCPoints2525B::ConstructHighPressure(const Construction& c) {
  // The outline goes once round the H: two stems 0.4 wide and 2 high, joined by a bar from 0.2
  // above to 0.2 below the point. With size 10 the letter is 16 wide and 20 high.
  MetocLetter(c, m_dProjectedSize, 0, 255,
              {{-0.8, 1},
               {-0.4, 1},
               {-0.4, 0.2},
               {0.4, 0.2},
               {0.4, 1},
               {0.8, 1},
               {0.8, -1},
               {0.4, -1},
               {0.4, -0.2},
               {-0.4, -0.2},
               {-0.4, -1},
               {-0.8, -1},
               {-0.8, 1}});
}

void METOCPoints2525B::ConstructLowPressure(const Construction& c) {
  // The foot lies between -0.8 and -1.15, so this letter reaches 0.15 of a size lower than the H,
  // while the tops of both are at 1.
  MetocLetter(c, m_dProjectedSize, 255, 0,
              {{-0.8, 1}, {-0.4, 1}, {-0.4, -0.8}, {0.7, -0.8}, {0.7, -1.15}, {-0.8, -1.15}, {-0.8, 1}});
}

void METOCPoints2525B::ConstructFog(const Construction& c) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(255, 255, 0);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  CComPtr<IGeometryCollection> bars = metocpoints::NewPolyline();
  // Three separate paths in one polyline, so the glyph is added as a single part with a single
  // pen. The bars are 2 sizes long and a quarter of a size apart, the middle one through the
  // point.
  for (double b : {0.25, 0.0, -0.25}) weather::AddPathThrough(bars, anchor, {{-1, b}, {1, b}});
  c.Add(IGeometryPtr(bars.p), pen);
}

void METOCPoints2525B::ConstructFreezingFog(const Construction& c) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(255, 0, 0);
  CComPtr<IFillSymbol> fill = metocpoints::Fill(255, 0, 0, pen);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  CComPtr<IGeometryCollection> lines = metocpoints::NewPolyline();
  // A triangle standing on its tip, which is the symbol's point; its upper edge is 1.5 sizes
  // above.
  weather::AddPathThrough(lines, anchor, {{0, 0}, {-1, 1.5}, {1, 1.5}, {0, 0}});
  weather::AddPathThrough(lines, anchor, {{-1, 0}, {1, 0}});
  weather::AddPathThrough(lines, anchor, {{-1, 0.6}, {1, 0.6}});
  c.Add(IGeometryPtr(lines.p), pen);
  CComPtr<IGeometryCollection> tip = metocpoints::NewPolygon();
  // The filled tip ends at the bar drawn at 0.6. There the triangle is 0.6 / 1.5 = 0.4 wide to
  // each side, hence the corners at -0.4 and 0.4; moving the bar means working these out again.
  metocpoints::AddRingThrough(tip, anchor, {{0, 0}, {-0.4, 0.6}, {0.4, 0.6}, {0, 0}});
  c.Add(IGeometryPtr(tip.p), fill);
}

void METOCPoints2525B::ConstructTurbulence(const Construction& c) {
  const BSTR code = c.texts.function;
  CComPtr<ILineSymbol> pen = metocpoints::Pen(0, 0, 255);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  // The levels include one another: "TE----" counts as severe, and severe implies feet. "TL----"
  // meets none of the tests and keeps the plain peak.
  const bool severe = IsCode(code, L"TS----") || IsCode(code, L"TE----");
  const bool feet = severe || IsCode(code, L"TM----");
  CComPtr<IGeometryCollection> lines = metocpoints::NewPolyline();
  // The feet are level strokes 0.2 long at both ends of the peak, part of the same path.
  if (feet)
    weather::AddPathThrough(lines, anchor, {{-1.2, -0.5}, {-1, -0.5}, {0, 0.5}, {1, -0.5}, {1.2, -0.5}});
  else
    weather::AddPathThrough(lines, anchor, {{-1, -0.5}, {0, 0.5}, {1, -0.5}});
  // A smaller peak whose top is 0.1 above the main one; "TE----" gets a third, another 0.1 higher,
  // in addition to this one.
  if (severe) weather::AddPathThrough(lines, anchor, {{-0.5, 0.15}, {0, 0.6}, {0.5, 0.15}});
  if (IsCode(code, L"TE----")) weather::AddPathThrough(lines, anchor, {{-0.5, 0.25}, {0, 0.7}, {0.5, 0.25}});
  c.Add(IGeometryPtr(lines.p), pen);
}

void METOCPoints2525B::ConstructSmoke(const Construction& c) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(kMetocBrownRed, kMetocBrownGreen, kMetocBrownBlue);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  CComPtr<ISegmentCollection> path = NewObject<ISegmentCollection>(CLSID_Path);
  // The path begins with a straight stem, which MetocArcChain cannot take, so it is put together
  // here by hand.
  path->AddSegment(ISegmentPtr(shapes::NewLine(anchor.At(0, 0), anchor.At(0, 2)).p));
  // The first arc starts at the stem's top, (0, 2). The following arcs meet at height 1.9 and
  // swing by turns down to 1.8 and up to 2, which gives the wave its shape out to 1.
  const MetocArcSpec wave[] = {{{0, 2}, {0.125, 1.985}, {0.2, 1.9}},
                               {{0.2, 1.9}, {0.3, 1.8}, {0.4, 1.9}},
                               {{0.4, 1.9}, {0.5, 2}, {0.6, 1.9}},
                               {{0.6, 1.9}, {0.7, 1.8}, {0.8, 1.9}},
                               {{0.8, 1.9}, {0.9, 2}, {1, 1.9}}};
  for (const MetocArcSpec& arc : wave) path->AddSegment(metocpoints::ArcThrough(anchor, arc.from, arc.through, arc.to));
  CComPtr<IGeometryCollection> polyline = metocpoints::NewPolyline();
  polyline->AddGeometry(IGeometryPtr(path.p));
  c.Add(IGeometryPtr(polyline.p), pen);
}

void METOCPoints2525B::ConstructDustDevil(const Construction& c) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(kMetocBrownRed, kMetocBrownGreen, kMetocBrownBlue);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  // The coil is symmetrical about the horizontal through the point: the sixth arc is its own
  // mirror image and the others pair off, the first with the last. An edit to one arc needs the
  // same edit, with the signs of the heights turned, in its partner.
  CComPtr<IGeometryCollection> coil = MetocArcChain(anchor, {{{0.4, 1.4}, {0, 1.45}, {-0.4, 1.4}},
                                                             {{-0.4, 1.4}, {-0.8, 0.8}, {-0.4, 0.2}},
                                                             {{-0.4, 0.2}, {0, 0.15}, {0.4, 0.2}},
                                                             {{0.4, 0.2}, {0.55, 0.4}, {0.4, 0.6}},
                                                             {{0.4, 0.6}, {0, 0.65}, {-0.4, 0.6}},
                                                             {{-0.4, 0.6}, {-0.8, 0}, {-0.4, -0.6}},
                                                             {{-0.4, -0.6}, {0, -0.65}, {0.4, -0.6}},
                                                             {{0.4, -0.6}, {0.55, -0.4}, {0.4, -0.2}},
                                                             {{0.4, -0.2}, {0, -0.15}, {-0.4, -0.2}},
                                                             {{-0.4, -0.2}, {-0.8, -0.8}, {-0.4, -1.4}},
                                                             {{-0.4, -1.4}, {0, -1.45}, {0.4, -1.4}}});
  c.Add(IGeometryPtr(coil.p), pen);
}

void METOCPoints2525B::ConstructBlowingSnow(const Construction& c) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(0, 255, 0);
  CComPtr<IFillSymbol> fill = metocpoints::Fill(0, 255, 0, pen);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  CComPtr<IGeometryCollection> cross = metocpoints::NewPolyline();
  // The order of these two paths and of their ends matters below: the heads are built from the
  // lines, picked by index, 0 for the vertical and 1 for the horizontal.
  weather::AddPathThrough(cross, anchor, {{0, 1}, {0, -1}});
  weather::AddPathThrough(cross, anchor, {{1, 0}, {-1, 0}});
  c.Add(IGeometryPtr(cross.p), pen);
  for (LONG arm : {0, 1}) {
    // The segment is asked for its line interface and checked, since the arrow head is built from
    // a line and not from a general segment.
    ILinePtr line(metocpoints::SegmentAt(cross, arm).p);
    c.Add(RendererHelper::ConstructArrowHead(Required(line), kMetocBlowingSnowBarb * m_dProjectedSize), fill);
  }
}

void METOCPoints2525B::ConstructIcing(const Construction& c) {
  const BSTR code = c.texts.function;
  CComPtr<ILineSymbol> pen = metocpoints::Pen(kMetocBrownRed, kMetocBrownGreen, kMetocBrownBlue);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  // Turns the glyph over for the three "IR" codes: the arc through (0, 0.5) with its ends at -0.4
  // becomes one through (0, -0.5) with its ends at 0.4.
  const double dir = IsCode(code, L"IRL---") || IsCode(code, L"IRM---") || IsCode(code, L"IRS---") ? -1 : 1;
  CComPtr<IGeometryCollection> lines = metocpoints::NewPolyline();
  metocpoints::AddSegmentPath(lines,
                              {metocpoints::ArcThrough(anchor, {-1, -0.4 * dir}, {0, 0.5 * dir}, {1, -0.4 * dir}).p});
  // A centre stroke for the "L" and "S" codes, two strokes at 0.2 to either side for "M". The "S"
  // codes also pass the next test, which adds strokes at -0.3 and 0.3, so they end with three.
  if (IsCode(code, L"ICL---") || IsCode(code, L"ICS---") || IsCode(code, L"IRL---") || IsCode(code, L"IRS---")) {
    MetocStroke(lines, anchor, 0, kMetocIcingStroke * dir);
  } else if (IsCode(code, L"ICM---") || IsCode(code, L"IRM---")) {
    MetocStroke(lines, anchor, -0.2, kMetocIcingStroke * dir);
    MetocStroke(lines, anchor, 0.2, kMetocIcingStroke * dir);
  }
  if (IsCode(code, L"ICS---") || IsCode(code, L"IRS---")) {
    MetocStroke(lines, anchor, -0.3, kMetocIcingStroke * dir);
    MetocStroke(lines, anchor, 0.3, kMetocIcingStroke * dir);
  }
  c.Add(IGeometryPtr(lines.p), pen);
}

void METOCPoints2525B::ConstructMixedIcing(const Construction& c) {
  const BSTR code = c.texts.function;
  CComPtr<ILineSymbol> pen = metocpoints::Pen(kMetocBrownRed, kMetocBrownGreen, kMetocBrownBlue);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  CComPtr<IGeometryCollection> lines = metocpoints::NewPolyline();
  // Two arcs joined at the point, a hump on the left and a hollow on the right, forming one wave 2
  // sizes wide.
  metocpoints::AddSegmentPath(lines, {metocpoints::ArcThrough(anchor, {-1, 0}, {-0.5, 0.5}, {0, 0}).p,
                                      metocpoints::ArcThrough(anchor, {0, 0}, {0.5, -0.5}, {1, 0}).p});
  if (IsCode(code, L"IML---")) {
    MetocStroke(lines, anchor, 0, kMetocIcingStroke);
  } else if (IsCode(code, L"IMM---")) {
    // Two strokes about the middle of each arc, at 0.1 to either side of -0.5 and 0.5.
    for (double a : {-0.6, -0.4, 0.6, 0.4}) MetocStroke(lines, anchor, a, kMetocIcingStroke);
  } else {
    // Reached by any code but the two above. Each arc gets three strokes, at its middle and 0.2 to
    // either side.
    for (double a : {-0.7, -0.3, 0.7, 0.3, -0.5, 0.5}) MetocStroke(lines, anchor, a, kMetocIcingStroke);
  }
  c.Add(IGeometryPtr(lines.p), pen);
}

void METOCPoints2525B::ConstructCoverage(const Construction& c) {
  const BSTR code = c.texts.function;
  CComPtr<ILineSymbol> pen = metocpoints::Pen(0, 0, 0);
  CComPtr<IFillSymbol> fill = metocpoints::ColourFill(0, 0, 0);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  CComPtr<ICircularArc> circle = metocpoints::CircleAt(anchor, {0, 0}, 0.5);
  CComPtr<IGeometryCollection> outline = metocpoints::NewPolyline();
  // The circle is drawn for whatever code arrives; the tests below add to it, so a code that meets
  // none of them leaves it empty.
  metocpoints::AddSegmentPath(outline, {ISegmentPtr(circle.p).GetInterfacePtr()});
  c.Add(IGeometryPtr(outline.p), pen);
  ICurvePtr curve(circle.p);
  auto at = [&](double fraction) {
    CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
    // The call fills a point that must already exist, hence the new object above. VARIANT_TRUE
    // makes the distance a fraction of the circumference.
    curve->QueryPointAlong(vexoNoExtension, fraction, VARIANT_TRUE, point);
    return point;
  };
  if (IsCode(code, L"CP----")) {
    CComPtr<IGeometryCollection> cross = metocpoints::NewPolyline();
    // 0.125 and 0.625 are half a circumference apart, so the stroke is a diameter, and so is the
    // next one, a quarter turn away.
    shapes::AddPathOf(cross, {at(0.125).p, at(0.625).p});
    shapes::AddPathOf(cross, {at(0.375).p, at(0.875).p});
    c.Add(IGeometryPtr(cross.p), pen);
  }
  if (IsCode(code, L"CO----")) {
    CComPtr<IGeometryCollection> disc = metocpoints::NewPolygon();
    metocpoints::AddSegmentRing(disc, {ISegmentPtr(circle.p).GetInterfacePtr()});
    c.Add(IGeometryPtr(disc.p), fill);
  }
  if (IsCode(code, L"CW----")) {
    // Two filled segments that leave an upright band clear. The fractions stop 0.05, or 18
    // degrees, short of top and bottom, so the chords lie 0.5 * sin 18 = about 0.15 of a size
    // either side of the centre.
    for (const auto& [from, to] : {std::pair{0.05, 0.45}, std::pair{0.55, 0.95}}) {
      CComPtr<ISegment> stretch = metocpoints::StretchOf(circle, from, to, false);
      CComPtr<IPoint> start, end;
      stretch->get_FromPoint(&start);
      stretch->get_ToPoint(&end);
      CComPtr<IGeometryCollection> segment = metocpoints::NewPolygon();
      // The chord runs from the arc's end back to its start; the other way round the ring would
      // not join up.
      metocpoints::AddSegmentRing(segment, {stretch.p, ISegmentPtr(shapes::NewLine(Required(end), Required(start)).p)});
      c.Add(IGeometryPtr(segment.p), fill);
    }
  }
  if (IsCode(code, L"CS----") || IsCode(code, L"CB----")) {
    const bool scattered = IsCode(code, L"CS----");
    // Fractions count clockwise from the top of the circle: 0.25 ends at the right, 0.75 at the
    // left.
    CComPtr<ISegment> stretch = metocpoints::StretchOf(circle, 0, scattered ? 0.25 : 0.75, false);
    // Must be the place where the stretch ends, (0.5, 0) after a quarter and (-0.5, 0) after three
    // quarters, because the ring goes on from there to the centre and back up to (0, 0.5).
    const Offset edge{scattered ? 0.5 : -0.5, 0};
    CComPtr<IGeometryCollection> sector = metocpoints::NewPolygon();
    metocpoints::AddSegmentRing(sector, {stretch.p, ISegmentPtr(shapes::NewLine(anchor.At(edge), anchor.At(0, 0)).p),
                                         ISegmentPtr(shapes::NewLine(anchor.At(0, 0), anchor.At(0, 0.5)).p)});
    c.Add(IGeometryPtr(sector.p), fill);
  }
}

void METOCPoints2525B::ConstructSand(const Construction& c) { ConstructSandCurve(c, true); }

void METOCPoints2525B::ConstructDustStorm(const Construction& c) { ConstructSandCurve(c, false); }

void METOCPoints2525B::ConstructSandCurve(const Construction& c, bool blowing) {
  CComPtr<ILineSymbol> pen = metocpoints::Pen(kMetocBrownRed, kMetocBrownGreen, kMetocBrownBlue);
  CComPtr<IFillSymbol> fill;
  // Stays null for the dust storm, whose branch below uses the pen instead.
  if (blowing) fill = metocpoints::Fill(kMetocBrownRed, kMetocBrownGreen, kMetocBrownBlue, pen);
  const Anchor anchor = metocpoints::AnchorOf(c.shape, m_dProjectedSize);
  CComPtr<IGeometryCollection> lines = metocpoints::NewPolyline();
  // The curve looks the same after a half turn about the point: (-0.3, -0.8) answers to (0.3,
  // 0.8), and the straight middle piece passes through the point itself.
  metocpoints::AddSegmentPath(lines, {metocpoints::ArcThrough(anchor, {-0.3, -0.8}, {0.3, -0.9}, {0.3, -0.4}).p,
                                      ISegmentPtr(shapes::NewLine(anchor.At(0.3, -0.4), anchor.At(-0.3, 0.4)).p),
                                      metocpoints::ArcThrough(anchor, {-0.3, 0.4}, {-0.3, 0.9}, {0.3, 0.8}).p});
  // The heads take their direction from this line, so the order of its ends counts: the sand's
  // shaft is given from the top down, the storm's from right to left.
  CComPtr<ILine> shaft = blowing ? shapes::NewLine(anchor.At(0, 1.3), anchor.At(0, -1.2))
                                 : shapes::NewLine(anchor.At(0.5, 0), anchor.At(-0.5, 0));
  metocpoints::AddSegmentPath(lines, {ISegmentPtr(shaft.p).GetInterfacePtr()});
  c.Add(IGeometryPtr(lines.p), pen);
  const double barb = kMetocSandBarb * m_dProjectedSize;
  // Head and symbol belong together: the first construction is added with the fill, the second
  // with the pen.
  if (blowing)
    c.Add(RendererHelper::ConstructArrowHead(shaft, barb), fill);
  else
    c.Add(RendererHelper::ConstructArrowHead2(shaft, barb), pen);
}
