// The texts of lines of RendererHelper: labels beyond the ends, texts across a segment, the gap cut into a
// segment, and the hostile "ENY". Text along a line is turned by pi, and its justification mirrored, when the
// line runs leftwards, so that it never reads upside down.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {

// Places texts on and around lines by computing an anchor, an angle in radians and a
// justification, then handing them to AddText or the stacked text methods, which append to the
// caller's geometry collection and symbol array. The line text methods describe both ends as
// LineEnd values and let EndTexts write each one. The perpendicular and fork texts run along a
// normal to the segment, while the hostile labels follow either the chord or the tangent.
// SplitSegment stands apart: it changes the segment passed to it.
constexpr double kFirstRow = 1.2;   // the date-time group beside a label, in sizes
constexpr double kSecondRow = 2.2;  // the second date-time group
constexpr double kIdealOffset = 0.3;
constexpr wchar_t kHostileLabel[] = L"ENY";

// The distance is in the curve's own units, or a share from 0 to 1 when asRatio is set. The
// extension decides whether a point beyond the ends may be constructed.
CComPtr<IPoint> LinePointAlong(ICurve* curve, double distance, vexoSegmentExtension extension, bool asRatio = false) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructAlong(curve, extension, distance, asRatio ? VARIANT_TRUE : VARIANT_FALSE);
  return point;
}

// The sign of the distance picks the side. Callers that place upright text multiply it by the
// inclination, so that a positive factor falls below the text whichever way the segment runs.
CComPtr<IPoint> LineSquare(ISegment* segment, IPoint* at, double distance, vexoSegmentExtension extension) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructPerpendicular(segment, extension, at, distance, VARIANT_TRUE);
  return point;
}

CComPtr<ILine> LineFrom(IPoint* from, IPoint* to) {
  CComPtr<ILine> line = NewObject<ILine>(CLSID_Line);
  line->PutCoords(from, to);
  return line;
}

double SegmentAngle(ISegment* segment) {
  IPointPtr from, to;
  segment->get_FromPoint(&from);
  segment->get_ToPoint(&to);
  double angle = 0;
  LineFrom(from, to)->get_Angle(&angle);
  return angle;
}

// Makes a separate point from x and y alone, so that a text anchor does not share the point object
// obtained from the line.
CComPtr<IPoint> CopyOf(IPoint* point) {
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  CComPtr<IPoint> copy = NewObject<IPoint>(CLSID_Point);
  copy->PutCoords(x, y);
  return copy;
}

// The label texts of a line: the first and the last segment, with the first segment's inclination.
struct LineEnds {
  ISegmentPtr first, last;
  int incline;
};

// A shape of one segment has the same segment as first and last. A shape without segments raises
// E_POINTER, so callers can use both pointers untested.
LineEnds EndsOf(IGeometry* shape) {
  ISegmentCollectionPtr segments(shape);
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  if (count == 0) platform::ThrowComError(E_POINTER);
  LineEnds ends;
  segments->get_Segment(0, &ends.first);
  segments->get_Segment(count - 1, &ends.last);
  ends.incline = RendererHelper::ReturnInclination(ends.first);
  return ends;
}

// "PL" and "BLUE" give "PL BLUE". Without a prefix the name stands alone, with no leading blank; a
// null name counts as empty.
CComBSTR Labelled(BSTR prefix, BSTR name) {
  if (SysStringLen(prefix) == 0) return CComBSTR(name ? name : L"");
  CComBSTR label(prefix);
  label.Append(L" ");
  if (name) label.Append(name);
  return label;
}

// The stacked prefix 1.2 sizes above both ends of the line.
void StackPrefix(IGraphicTextFactory* factory, const LineEnds& ends, const CComBSTR& affiliation,
                 IGeometryCollection* parts, IArray* symbols, BSTR stackPrefix, double size) {
  // The minus sign in the offsets below puts the prefix above the line, on the side opposite to
  // the date-time groups.
  const int c = ends.incline;
  const double start = SegmentAngle(ends.first), end = SegmentAngle(ends.last);
  IPointPtr from, to;
  ends.first->get_FromPoint(&from);
  ends.last->get_ToPoint(&to);
  // At the start of a line that runs rightwards the text is justified right, so it ends at the
  // line and extends outwards. On a leftward line the start is at the right, so the justification
  // is mirrored and the angle turned by pi.
  RendererHelper::AddText(factory, parts, symbols, affiliation, CComBSTR(stackPrefix),
                          LineSquare(ends.first, from, -c * kFirstRow * size, vexoNoExtension), size,
                          c == 1 ? start : start + RendererHelper::kPi,
                          c == 1 ? quolTextJustifyRight : quolTextJustifyLeft);
  RendererHelper::AddText(factory, parts, symbols, affiliation, CComBSTR(stackPrefix),
                          LineSquare(ends.last, to, -c * kFirstRow * size, vexoNoExtension), size,
                          c == 1 ? end : end + RendererHelper::kPi, c == 1 ? quolTextJustifyLeft : quolTextJustifyRight);
}

// One end of a labelled line: the label at the anchor, the date-time groups 1.2 and 2.2 sizes from it towards
// the bottom of upright text (the second only when `withSecond`).
struct LineEnd {
  // Borrowed from the LineEnds of the caller, which has to outlive this value.
  ISegment* segment;
  CComPtr<IPoint> anchor;
  // In radians, already turned for upright reading.
  double angle;
  quolTextJustifyEnum justify;
};

// The extension has to suit the anchor: ConstructLineText2 places it beyond the segment, where a
// perpendicular needs the extended line, while ConstructLineText places it on the end point
// itself.
void EndTexts(IGraphicTextFactory* factory, IGeometryCollection* parts, IArray* symbols, const CComBSTR& affiliation,
              const CComBSTR& label, BSTR dtg, BSTR dtg1, bool withSecond, const LineEnd& end, int incline,
              double size, vexoSegmentExtension extension) {
  RendererHelper::AddText(factory, parts, symbols, affiliation, label, end.anchor, size, end.angle, end.justify);
  RendererHelper::AddText(factory, parts, symbols, affiliation, CComBSTR(dtg ? dtg : L""),
                          LineSquare(end.segment, end.anchor, incline * kFirstRow * size, extension), size, end.angle,
                          end.justify);
  if (!withSecond) return;
  RendererHelper::AddText(factory, parts, symbols, affiliation, CComBSTR(dtg1 ? dtg1 : L""),
                          LineSquare(end.segment, end.anchor, incline * kSecondRow * size, extension), size, end.angle,
                          end.justify);
}

// "ENY" at each ratio along the curve, centred half a size below the point, upright along the curve's chord.
void HostileLabels(ICurve* curve, IGeometryCollection* parts, IArray* symbols, BSTR affiliation, double size,
                   std::initializer_list<double> ratios) {
  // A null curve is skipped silently here, while ConstructENY raises for it.
  if (!curve || !RendererHelper::IsHostile(affiliation)) return;
  CComPtr<ILine> reference;
  // A straight line serves as its own reference; for other curves the chord from start to end
  // decides the angle, so several labels on a bent curve share one direction.
  if (ILinePtr straight{curve}) {
    reference = straight.GetInterfacePtr();
  } else {
    IPointPtr from, to;
    curve->get_FromPoint(&from);
    curve->get_ToPoint(&to);
    reference = LineFrom(from, to);
  }
  double angle = 0;
  reference->get_Angle(&angle);
  const int c = RendererHelper::ReturnInclination(ISegmentPtr(reference.p));
  const CComBSTR text(kHostileLabel);
  // The array only borrows the string, so `text` has to live until the loop is done.
  const BSTR lines[] = {text};
  for (double ratio : ratios) {
    CComPtr<IPoint> at = LinePointAlong(curve, ratio, vexoNoExtension, true);
    RendererHelper::ConstructStackedText(RendererHelper::TextFactory(), at, CComBSTR(affiliation), parts, lines, 1,
                                         symbols, size, c == 1 ? angle : angle + RendererHelper::kPi, c,
                                         quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, -0.5, 0);
  }
}

}  // namespace

// Writes the label and both date-time groups at each end, one text size away from the line.
// ConstructLineText differs in anchoring on the end points and in taking one group.
void RendererHelper::ConstructLineText2(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                        IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                        IArray* pSymbolSet, BSTR sPrefix, double dSize, VARIANT_BOOL bStackPrefix,
                                        BSTR sStackPrefix) {
  const CComBSTR label = Labelled(sPrefix, sName);
  // The second character of the symbol code is the affiliation; a code of fewer than two
  // characters gives "".
  const CComBSTR affiliation = SysStringLen(sSymbolID) > 1 ? CComBSTR(1, sSymbolID + 1) : CComBSTR(L"");
  const LineEnds ends = EndsOf(pShape);
  const int c = ends.incline;
  if (bStackPrefix == VARIANT_TRUE)
    StackPrefix(pFactory, ends, affiliation, pGeometryCollection, pSymbolSet, sStackPrefix, dSize);
  const double startAngle = c == 1 ? SegmentAngle(ends.first) : SegmentAngle(ends.first) + kPi;
  const double endAngle = c == 1 ? SegmentAngle(ends.last) : SegmentAngle(ends.last) + kPi;
  // Distances count from the start of the last segment, so its length is needed to get past its
  // end. With size 4 and a segment 50 long, the end anchor is at 54; the start anchor is at -4 on
  // the first segment.
  double lastLength = 0;
  ends.last->get_Length(&lastLength);
  const LineEnd both[] = {
      {ends.first, LinePointAlong(ends.first, -dSize, vexoExtendEmbedded), startAngle,
       c == 1 ? quolTextJustifyRight : quolTextJustifyLeft},
      {ends.last, LinePointAlong(ends.last, lastLength + dSize, vexoExtendEmbedded), endAngle,
       c == 1 ? quolTextJustifyLeft : quolTextJustifyRight}};
  for (const LineEnd& end : both)
    EndTexts(pFactory, pGeometryCollection, pSymbolSet, affiliation, label, sDTG, sDTG1, true, end, c, dSize,
             vexoExtendEmbedded);
}

void RendererHelper::ConstructLineText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                       IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG,
                                       IArray* pSymbolSet, BSTR sPrefix, double dSize, VARIANT_BOOL bStackPrefix,
                                       BSTR sStackPrefix) {
  const CComBSTR label = Labelled(sPrefix, sName);
  const CComBSTR affiliation = SysStringLen(sSymbolID) > 1 ? CComBSTR(1, sSymbolID + 1) : CComBSTR(L"");
  const LineEnds ends = EndsOf(pShape);
  const int c = ends.incline;
  if (bStackPrefix == VARIANT_TRUE)
    StackPrefix(pFactory, ends, affiliation, pGeometryCollection, pSymbolSet, sStackPrefix, dSize);
  // The label sits directly at the ends of the line. Its justification alone keeps it off the
  // line, by making the text extend outwards.
  IPointPtr start, finish;
  ends.first->get_FromPoint(&start);
  ends.last->get_ToPoint(&finish);
  const LineEnd both[] = {
      {ends.first, CopyOf(start), c == 1 ? SegmentAngle(ends.first) : SegmentAngle(ends.first) + kPi,
       c == 1 ? quolTextJustifyRight : quolTextJustifyLeft},
      {ends.last, CopyOf(finish), c == 1 ? SegmentAngle(ends.last) : SegmentAngle(ends.last) + kPi,
       c == 1 ? quolTextJustifyLeft : quolTextJustifyRight}};
  for (const LineEnd& end : both)
    EndTexts(pFactory, pGeometryCollection, pSymbolSet, affiliation, label, sDTG, nullptr, false, end, c, dSize,
             vexoNoExtension);
}

// dAlongSegment is a share of the segment's length; the final offset is in text sizes. The sign of
// iPerpendicularSide chooses the direction of the normal along which the text runs.
void RendererHelper::ConstructPerpendicularText(IGraphicTextFactory* pFactory, ISegment* pSegment,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                int iPerpendicularSide, double dTextSize, double dAlongSegment,
                                                double dFinalOffset, const BSTR* sArray, int iCount, BSTR sAffil) {
  CComPtr<IPoint> q = LinePointAlong(Required(pSegment), dAlongSegment, vexoNoExtension, true);
  CComPtr<ILine> normal = LineFrom(q, LineSquare(pSegment, q, iPerpendicularSide * dTextSize, vexoNoExtension));
  double phi = 0;
  normal->get_Angle(&phi);
  const int c = ReturnInclination(ISegmentPtr(normal.p));
  CComPtr<IPoint> anchor = NewObject<IPoint>(CLSID_Point);
  // A positive offset moves the anchor towards the chosen side, a negative one across the segment
  // to the other.
  IConstructPointPtr(anchor.p)->ConstructAngleDistance(q, phi, dFinalOffset * dTextSize);
  // Either way the text extends from the anchor against phi. At phi = 90 degrees it keeps that
  // angle and is justified right, ending at the anchor; at 135 it is turned to 315 and justified
  // left, starting there.
  ConstructStackedText2(pFactory, anchor, CComBSTR(sAffil), pGeometryCollection, sArray, iCount, pSymbolSet, dTextSize,
                        c == 1 ? phi : phi + kPi, c, c == 1 ? quolTextJustifyRight : quolTextJustifyLeft, normal,
                        VARIANT_FALSE, 0.5, 0, 0, false, 0, false);
}

// Stacks name, both date-time groups and location across the middle of the segment. The count
// passed is always 4, so an empty text still takes part in the stack.
void RendererHelper::ConstructForkText(ISegment* pSegment, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                       BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sAffil, BSTR sLocation,
                                       double dProjectedTextSize) {
  CComPtr<IPoint> middle = LinePointAlong(Required(pSegment), 0.5, vexoNoExtension, true);
  double length = 0;
  pSegment->get_Length(&length);
  CComPtr<ILine> normal = LineFrom(middle, LineSquare(pSegment, middle, length, vexoNoExtension));
  double phi = 0;
  normal->get_Angle(&phi);
  const int c = ReturnInclination(ISegmentPtr(normal.p));
  const BSTR lines[] = {sName, sDTG, sDTG1, sLocation};
  CComPtr<IPoint> anchor = NewObject<IPoint>(CLSID_Point);
  // The negative distance places the anchor on the side away from the normal, and the text extends
  // further that way. For a segment 100 long and size 10 the gap is 5 + 5 = 10.
  IConstructPointPtr(anchor.p)->ConstructAngleDistance(middle, phi, -(0.05 * length + 0.5 * dProjectedTextSize));
  ConstructStackedText2(TextFactory(), anchor, CComBSTR(sAffil), pGeometryCollection, lines, 4, pSymbolSet,
                        dProjectedTextSize, c == 1 ? phi : phi + kPi, c,
                        c == 1 ? quolTextJustifyRight : quolTextJustifyLeft, normal, VARIANT_FALSE, 0.5, 0, 0, false, 0,
                        false);
}

// The point lies 0.3 text sizes beside the middle, so 3 units for size 10. Swapping the two points
// moves it to the other side of the line.
CComPtr<IPoint> RendererHelper::FetchIdealTextPoint(IPoint* ipP1, IPoint* ipP2, double TextSize) {
  CComPtr<ILine> line = LineFrom(ipP1, ipP2);
  CComPtr<IPoint> middle = LinePointAlong(ICurvePtr(line.p), 0.5, vexoNoExtension, true);
  return LineSquare(ISegmentPtr(line.p), middle, kIdealOffset * TextSize, vexoNoExtension);
}

// Cuts a gap: the part before it is returned as a new path and the part after it stays in
// pInSegment. For a segment from 0 to 100 with distances 40 and 60, the path covers 0 to 40 and
// the segment becomes 60 to 100.
CComPtr<IPointCollection> RendererHelper::SplitSegment(ISegment* pInSegment, double dFromDistance, double dToDistance) {
  CComPtr<IPoint> a = LinePointAlong(Required(pInSegment), dFromDistance, vexoNoExtension);
  IPointPtr start;
  pInSegment->get_FromPoint(&start);
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  path->AddPoint(start);
  path->AddPoint(a);
  CComPtr<IPoint> b = LinePointAlong(pInSegment, dToDistance, vexoNoExtension);
  // This must come last: both distances count from the original start, and moving the start
  // earlier would shift b and lose the path's first point. The caller's own segment is changed.
  pInSegment->put_FromPoint(b);
  return path;
}

// Finds the place of a label that stands across the curve. dRatio is a share of the curve's
// length; dSide and dSize give the sideways offset, in sizes.
RendererHelper::TextPlace RendererHelper::HostileLabelPlace(ICurve* pCurve, double dRatio, double dSide,
                                                            double dSize) {
  Required(pCurve);
  double length = 0;
  pCurve->get_Length(&length);
  CComPtr<ILine> tangent = NewObject<ILine>(CLSID_Line);
  pCurve->QueryTangent(vexoNoExtension, dRatio, VARIANT_TRUE, dSize, tangent);
  double theta = 0;
  tangent->get_Angle(&theta);
  // Turning by 90 degrees against the slope keeps the text within -90 to 90 degrees: a tangent at
  // 0 gives -90, while 90 and -90 both give 0. The same sign shifts the point by half a size along
  // the curve.
  const int s = Return180Inclination(ISegmentPtr(tangent.p)) == 1 ? -1 : 1;
  CComPtr<IPoint> p = LinePointAlong(pCurve, dRatio * length + 0.5 * s * dSize, vexoNoExtension);
  // The tangent starts at the ratio point, so for s = -1 the shifted point lies behind it; the
  // embedded extension lets the perpendicular be built there too.
  return {LineSquare(ISegmentPtr(tangent.p), p, dSide * dSize, vexoExtendEmbedded),
          (theta * 180 / kPi + 90 * s) * kPi / 180};
}

// Draws the label whatever the affiliation is, which is only handed on to AddText. The decision
// whether a line is hostile belongs to the caller, unlike in the two methods below.
void RendererHelper::ConstructENY(ICurve* pCurve, IGraphicTextFactory* pTextFactory,
                                  IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR sAffiliation,
                                  double dSize) {
  Required(pCurve);
  for (const HostileLabelSpot& spot : kHostileLabelSpots) {
    const TextPlace place = HostileLabelPlace(pCurve, spot.ratio, spot.side, dSize);
    AddText(pTextFactory, pGeometryCollection, pSymbolSet, CComBSTR(sAffiliation), CComBSTR(kHostileLabel),
            place.anchor, dSize, place.angle, quolTextJustifyCenter);
  }
}

// Despite its name, percentDistanceAlong is a ratio: 0.5 is the middle of the curve. Nothing is
// added unless IsHostile accepts the affiliation.
void RendererHelper::ConstructLineENYIfNeeded(ICurve* pCurve, IGeometryCollection* pGeometryCollection,
                                              IArray* pSymbolSet, BSTR bstrAffil, double size,
                                              double percentDistanceAlong) {
  HostileLabels(pCurve, pGeometryCollection, pSymbolSet, bstrAffil, size, {percentDistanceAlong});
}

void RendererHelper::ConstructBoundaryLineENYIfNeeded(ICurve* pCurve, IGeometryCollection* pGeometryCollection,
                                                      IArray* pSymbolSet, BSTR bstrAffil, double dSize) {
  // On a boundary 100 long the labels stand at 20 and 80.
  HostileLabels(pCurve, pGeometryCollection, pSymbolSet, bstrAffil, dSize, {0.2, 0.8});
}
