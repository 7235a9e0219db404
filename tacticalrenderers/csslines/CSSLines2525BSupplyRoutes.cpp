// The supply and traffic routes of CSSLines2525B.
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/csslines/CSSLines2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/ShrunkToFit.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

// On a segment 100 long the arrows run from 33 to 66.
constexpr double kRouteArrowStart = 0.33, kRouteArrowEnd = 0.66;  // of the segment, as written
constexpr double kRouteArrowOffset = 0.5;                     // the arrows beside the route, in S
constexpr double kRouteOuterArrowOffset = 1.0;
constexpr double kRouteHeadLength = 0.5;
constexpr double kRouteHeadAngle = 30;
constexpr double kRouteGapHalf = 0.7;     // the alternating arrow's gap, in S either side of the middle
constexpr double kRouteAltHeight = 0.5;   // "ALT", in S
constexpr double kRouteAltOffset = 0.25;  // "ALT" off its shaft towards the route
constexpr double kRouteLabelShrink = 0.95;
constexpr double kRouteLabelWidth = 0.75;  // a character's estimated width, in label heights
// The labels beside the route, in S: supply routes, one-way and alternating, two-way traffic.
constexpr double kRouteLabelOffset = 0.25, kTrafficLabelOffset = 1.2, kTwoWayLabelOffset = 1.5;

}  // namespace

void CSSLines2525B::AddTrafficArrows(const Construction& c, ISegment* segment, Route route, ILineSymbol* line,
                                     const CComBSTR& affiliation, IGeometryCollection* shafts,
                                     IGeometryCollection* outerShafts) {
  const double S = m_dProjectedSize;
  const shapes::SegmentWalk walk(segment);
  const double length = walk.Length();
  const int k = RendererHelper::ReturnInclination(segment);
  // Places a point at a distance along the segment and an offset in S beside it. The side changes
  // with k, by the same formula as the label anchors in ConstructSupplyRoute, so arrows and labels
  // stay on one side of the route.
  auto beside = [&](double distance, double offset) { return walk.Perpendicular(walk.Along(distance), -offset * k * S); };
  CComPtr<IPoint> a = beside(kRouteArrowStart * length, kRouteArrowOffset), d = beside(kRouteArrowEnd * length, kRouteArrowOffset);
  if (route == Route::Alternating) {
    // The gap is centred on the segment's middle. With a length of 100 and S = 10 the shaft is
    // drawn from 33 to 43 and from 57 to 66.
    shapes::AddPathOf(shafts, {a, beside(length / 2 - kRouteGapHalf * S, kRouteArrowOffset)});
    shapes::AddPathOf(shafts, {beside(length / 2 + kRouteGapHalf * S, kRouteArrowOffset), d});
  } else {
    shapes::AddPathOf(shafts, {a, d});
  }
  // The head is built at the start of the line it is given, so the line runs backwards, from d to
  // a, to put the head at the forward end.
  CComPtr<ILine> arrow = shapes::NewLine(d, a);
  shapes::AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHeadAngle2(arrow, kRouteHeadLength * S, kRouteHeadAngle),
                      line);
  if (route == Route::Alternating) {
    const shapes::SegmentWalk shaft(ISegmentPtr(arrow.p));
    // arrow runs against the segment, so the same sign that moved the shaft away from the route
    // moves "ALT" back towards it.
    CComPtr<IPoint> at = shaft.Perpendicular(shaft.Along(shaft.Length() / 2), -kRouteAltOffset * k * S);
    double angle = 0;
    arrow->get_Angle(&angle);
    // The half turn is added in the opposite case from the route labels, again because arrow runs
    // against the segment.
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, CComBSTR(L"ALT"), at, kRouteAltHeight * S,
                            k == -1 ? angle : angle + RendererHelper::kPi, quolTextJustifyCenter);
    // Reverses the line in place so that the second head comes out at a. The text's position and
    // angle must be read before this, or "ALT" would be turned round and moved to the other side.
    ICurvePtr(arrow.p)->ReverseOrientation();
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHeadAngle2(arrow, kRouteHeadLength * S, kRouteHeadAngle), line);
  }
  if (route == Route::TwoWay) {
    // This pair is not swapped: the line starts at e, the 0.33 end, so the head points backward.
    CComPtr<IPoint> e = beside(kRouteArrowStart * length, kRouteOuterArrowOffset), f = beside(kRouteArrowEnd * length, kRouteOuterArrowOffset);
    shapes::AddPathOf(outerShafts, {e, f});
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHeadAngle2(shapes::NewLine(e, f), kRouteHeadLength * S, kRouteHeadAngle),
                        line);
  }
}

// Appends the route first, then the traffic arrows and last the labels. Shafts are gathered over
// the segments and appended together, after the heads that AddTrafficArrows appends as it goes.
void CSSLines2525B::ConstructSupplyRoute(const Construction& c, Route route) {
  const double S = m_dProjectedSize, T = m_dProjectedTextSize;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, &affiliation);

  IPointCollectionPtr vertices(Required(c.shape));
  LONG count = 0;
  Required(vertices)->get_PointCount(&count);
  CComPtr<IGeometryCollection> routeLine = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  // The route is rebuilt as one path from copies of the vertices, so the drawn part does not share
  // its points with the shape passed in.
  for (LONG i = 0; i < count; ++i) path->AddPoint(shapes::CopyXY(shapes::VertexOf(vertices, i)));
  platform::ThrowIfFailed(routeLine->AddGeometry(IGeometryPtr(path.p)));
  shapes::AppendShape(c.parts, c.symbols, routeLine, line);

  const bool traffic = route == Route::OneWay || route == Route::Alternating || route == Route::TwoWay;
  if (traffic) {
    CComPtr<IGeometryCollection> shafts = NewObject<IGeometryCollection>(CLSID_Polyline);
    CComPtr<IGeometryCollection> outerShafts = NewObject<IGeometryCollection>(CLSID_Polyline);
    shapes::WalkSegments(routeLine.p, [&](const shapes::SegmentWalk& segment, LONG) {
      AddTrafficArrows(c, segment.Segment(), route, line, affiliation, shafts, outerShafts);
    });
    shapes::AppendShape(c.parts, c.symbols, shafts, line);
    // outerShafts is filled for two-way routes only and would otherwise be an empty polyline.
    if (route == Route::TwoWay) shapes::AppendShape(c.parts, c.symbols, outerShafts, line);
  }

  // The trailing blank stays when there is no name, so the bare label counts as 4 characters.
  CComBSTR label(route == Route::Alternate ? L"ASR " : L"MSR ");
  if (c.texts.name) label.Append(c.texts.name);
  const double characters = label.Length();
  // The offset has to place the label beyond the outermost arrow: 1.5 S past the two-way arrow at
  // 1.0 S, 1.2 S past the single arrow at 0.5 S. Change it together with the arrow offsets.
  const double offset = route == Route::TwoWay ? kTwoWayLabelOffset : traffic ? kTrafficLabelOffset : kRouteLabelOffset;
  BSTR labels[] = {label};
  // A label lies within this of its segment: only those of segments the view can show are built.
  const double reach = offset * S + T + S + T * characters;
  shapes::WalkSegments(c.shape, [&](const shapes::SegmentWalk& segment, LONG) {
    // The label takes its angle from ILine, so the segments must be straight.
    ILinePtr straight(segment.Segment());
    Required(straight);
    const double length = segment.Length();
    // The return leaves the lambda for this segment alone; the walk goes on with the next one.
    if (!(length > 0)) return;  // no label fits a segment of no length
    if (!shapes::SegmentMarksSeen(shapes::CoordsOf(segment.From()), shapes::CoordsOf(segment.To()), reach)) return;
    // "MSR TAMPA" has 9 characters and is taken to be 6.75 label heights wide. The height is
    // worked out for each segment, so labels on one route can differ in size.
    const double height = shapes::ShrunkToFit(T, kRouteLabelWidth * characters, length, kRouteLabelShrink);
    const int k = RendererHelper::ReturnInclination(segment.Segment());
    double angle = 0;
    straight->get_Angle(&angle);
    CComPtr<IPoint> anchor = segment.Perpendicular(segment.Along(length / 2), -offset * k * S);
    RendererHelper::ConstructStackedText(m_ipTextFactory, anchor, affiliation, c.parts, labels, 1, c.symbols, height,
                                         k == 1 ? angle : angle + RendererHelper::kPi, k, quolTextJustifyCenter,
                                         nullptr, VARIANT_FALSE, 0, 0, 0, 0);
  });
}
