// The coordination lines, linear targets and final protective fire of FSLines2525B. Signed distances across a
// segment follow the host: positive to the right of its direction; multiplied by the segment's incline they
// keep their side of the line on the map whichever way it runs.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/fslines/FSLines2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

// With T = 12 the offset is -3 for incline 1 and +3 for incline -1. The sign is opposite to that
// of kFireDateSide, which keeps the two labels on different sides of the line.
constexpr double kFireNameSide = -0.25;  // the type and name labels, in T (or S) times the incline
constexpr double kFireDateSide = 1.25;   // the date-time and smoke labels
constexpr double kFireEndGap = 0.25;     // the end labels beyond the ends, in T
constexpr double kFireStemFactor = 2;    // the final protective fire's stem, in first-segment lengths
constexpr double kSmokeFit = 5;          // "SMOKE" beside segments longer than 5 S

// The segment `index` of the shape (from the end for a negative index); E_POINTER when it has none there.
CComPtr<ISegment> FireSegment(IGeometry* shape, LONG index) {
  ISegmentCollectionPtr segments(Required(shape));
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  ISegmentPtr segment;
  // A negative index counts from the end: -1 of 5 segments reads index 4, and -1 of a single
  // segment reads 0, the same one as the first. An empty shape skips the call, so the null segment
  // raises the error below.
  if (count > 0) segments->get_Segment(index < 0 ? count + index : index, &segment);
  return CComPtr<ISegment>(Required(segment).GetInterfacePtr());
}

// The reading angle of a straight segment (E_POINTER for any other): its angle, turned by pi for incline -1.
double FireReadingAngle(ISegment* segment, int incline) {
  // The query gives null for a curve, which Required turns into the error.
  ILinePtr line(segment);
  double angle = 0;
  Required(line)->get_Angle(&angle);
  // The half turn keeps text from standing on its head: for incline -1 an angle of 2.36 becomes
  // 5.50, the same direction as -0.79.
  return incline == 1 ? angle : angle + RendererHelper::kPi;
}

// Turning the text by pi also swaps which of its ends is left, so left and right are exchanged for
// incline -1 while centre stays. Anything that is neither centre nor left comes out as left there;
// the callers pass only left and right.
quolTextJustifyEnum FireJustify(quolTextJustifyEnum forRising, int incline) {
  if (incline == 1 || forRising == quolTextJustifyCenter) return forRising;
  return forRising == quolTextJustifyLeft ? quolTextJustifyRight : quolTextJustifyLeft;
}

CComPtr<ILineSymbol> FireLine(BSTR symbolId, bool alwaysDashed, CComBSTR& affiliation) {
  CComPtr<ILineSymbol> line;
  // The string is written straight into the BSTR member, so callers must pass an empty CComBSTR;
  // an earlier value would be leaked.
  RendererHelper::FetchLineSymbol(symbolId, &line, &affiliation.m_str);
  // Has to follow the fetch, because the dashed symbol is built from the affiliation it returns.
  // The fetched symbol is released by the assignment.
  if (alwaysDashed) line = CComPtr<ILineSymbol>(ILineSymbolPtr(SymbolHelper::MakeDashedLineSymbol(affiliation).p).GetInterfacePtr());
  return line;
}

}  // namespace

void FSLines2525B::AddAlong(const Construction& c, ISegment* segment, IPoint* anchor, const BSTR* texts, int count,
                            double height, quolTextJustifyEnum justify, const CComBSTR& affiliation, bool exact) {
  // The anchor already carries the caller's sideways offset, which is why both layouts get a null
  // guide and no gap. The angle and the incline must come from the same segment, or the text would
  // be turned for one direction and laid out for another.
  const int k = RendererHelper::ReturnInclination(segment);
  const double angle = FireReadingAngle(segment, k);
  if (exact)
    RendererHelper::ConstructStackedText2(m_ipTextFactory, anchor, affiliation, c.parts, texts, count, c.symbols, height,
                                          angle, k, justify, nullptr, VARIANT_FALSE, 0, 0, 0, false, 0, false);
  else
    RendererHelper::ConstructStackedText(m_ipTextFactory, anchor, affiliation, c.parts, texts, count, c.symbols, height,
                                         angle, k, justify, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
}

void FSLines2525B::AddEndLabel(const Construction& c, ISegment* guide, bool atEnd, const CComBSTR& affiliation) {
  CComBSTR label(L"PL ");
  if (c.texts.name1) label.Append(c.texts.name1);
  // The array holds the raw string pointer, so it is filled after the last Append, which may
  // reallocate the string.
  BSTR texts[] = {label};
  const int k = RendererHelper::ReturnInclination(guide);
  IPointPtr from;
  // The start point is the anchor for both ends. What sends the label to one end or the other is
  // the guide line, the atEnd flag and the gap passed below.
  guide->get_FromPoint(&from);
  RendererHelper::ConstructStackedText2(m_ipTextFactory, from, affiliation, c.parts, texts, 1, c.symbols,
                                        m_dProjectedTextSize, FireReadingAngle(guide, k), k,
                                        FireJustify(atEnd ? quolTextJustifyLeft : quolTextJustifyRight, k),
                                        ILinePtr(guide), atEnd ? VARIANT_TRUE : VARIANT_FALSE, kFireEndGap, 0, 0, true, 0,
                                        false);
}

void FSLines2525B::ConstructLine2(const Construction& c, const wchar_t* type, bool reverseType) {
  const double T = m_dProjectedTextSize;
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = FireLine(c.symbolId, false, affiliation);
  c.Add(c.shape, line);
  CComBSTR typeLabel;
  // Borrowed from c.texts and possibly null, so both branches test it. The name "ALPHA" gives
  // "ALPHA FSCL" when reversed and "RFL ALPHA" otherwise; without a name the separating space
  // remains.
  const BSTR name = c.texts.name ? c.texts.name.m_str : nullptr;
  if (reverseType) {
    typeLabel = name ? name : L"";
    typeLabel.Append(L" ");
    typeLabel.Append(type);
  } else {
    typeLabel = type;
    typeLabel.Append(L" ");
    if (name) typeLabel.Append(name);
  }
  // The underscore is drawn even when one or both groups are missing: "A" and "B" give "A_B", and
  // two nulls give "_".
  CComBSTR dates(c.texts.dtg ? c.texts.dtg : L"");
  dates.Append(L"_");
  if (c.texts.dtg1) dates.Append(c.texts.dtg1);
  BSTR typeText[] = {typeLabel}, dateText[] = {dates};

  // On a shape with one segment both passes use that segment, once from its start and once from
  // its end.
  for (const bool atEnd : {false, true}) {
    CComPtr<ISegment> segment = FireSegment(c.shape, atEnd ? -1 : 0);
    const int k = RendererHelper::ReturnInclination(segment);
    const shapes::SegmentWalk walk(segment);
    CComPtr<IPoint> end = atEnd ? walk.To() : walk.From();
    AddEndLabel(c, segment, atEnd, affiliation);
    // The opposite of the choice in AddEndLabel: these labels run from the end of the line towards
    // its middle, while the end label runs away from it.
    const quolTextJustifyEnum inward = FireJustify(atEnd ? quolTextJustifyRight : quolTextJustifyLeft, k);
    AddAlong(c, segment, walk.Perpendicular(end, kFireNameSide * k * T), typeText, 1, T, inward, affiliation, !atEnd);
    // With T = 10 the dates sit 12.5 to one side and the type label 2.5 to the other. Multiplying
    // by k keeps both on the same map side when the line is digitised the other way round.
    AddAlong(c, segment, walk.Perpendicular(end, kFireDateSide * k * T), dateText, 1, T, inward, affiliation, true);
  }
}

void FSLines2525B::ConstructCFL(const Construction& c) {
  const double T = m_dProjectedTextSize;
  CComBSTR affiliation;
  c.Add(c.shape, FireLine(c.symbolId, true, affiliation));
  AddEndLabel(c, FireSegment(c.shape, 0), false, affiliation);
  // Integer division picks the later of two middle segments: 3 segments give index 1, 4 give index
  // 2, and a single one gives 0.
  const LONG middleIndex = shapes::SegmentCountOf(c.shape) / 2;
  CComPtr<ISegment> middle = FireSegment(c.shape, middleIndex);
  const shapes::SegmentWalk walk(middle);
  const int k = RendererHelper::ReturnInclination(middle);
  // Both labels are offset from this one point and centred, so they stay opposite each other
  // whatever their lengths.
  CComPtr<IPoint> centre = walk.Along(walk.Length() / 2);
  CComBSTR dates(c.texts.dtg ? c.texts.dtg : L"");
  dates.Append(L"_");
  if (c.texts.dtg1) dates.Append(c.texts.dtg1);
  CComBSTR label(L"CFL ");
  if (c.texts.name) label.Append(c.texts.name);
  BSTR dateText[] = {dates}, labelText[] = {label};
  AddAlong(c, middle, walk.Perpendicular(centre, kFireDateSide * k * T), dateText, 1, T, quolTextJustifyCenter,
           affiliation, true);
  AddAlong(c, middle, walk.Perpendicular(centre, kFireNameSide * k * T), labelText, 1, T, quolTextJustifyCenter,
           affiliation, false);
  AddEndLabel(c, FireSegment(c.shape, -1), true, affiliation);
}

void FSLines2525B::ConstructLinearTarget(const Construction& c) {
  const double S = m_dProjectedSize, T = m_dProjectedTextSize;
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = FireLine(c.symbolId, false, affiliation);
  const shapes::SegmentWalk first(FireSegment(c.shape, 0)), last(FireSegment(c.shape, -1));
  CComPtr<IPoint> start = first.From(), end = last.To();
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  // Ticks and line form one continuous path. It crosses the start from S to -S, returns to the
  // first vertex, follows the line, then runs from the last vertex out to S and back across to -S.
  // Two vertices therefore give six points, and the half ticks are traced twice.
  path->AddPoint(first.Perpendicular(start, S));
  path->AddPoint(first.Perpendicular(start, -S));
  IPointCollectionPtr vertices(c.shape);
  LONG count = 0;
  Required(vertices)->get_PointCount(&count);
  // Only the vertices are copied, so the drawn target consists of straight stretches between them.
  for (LONG i = 0; i < count; ++i) path->AddPoint(shapes::CopyXY(shapes::VertexOf(vertices, i)));
  path->AddPoint(last.Perpendicular(end, S));
  path->AddPoint(last.Perpendicular(end, -S));
  CComPtr<IGeometryCollection> target = NewObject<IGeometryCollection>(CLSID_Polyline);
  platform::ThrowIfFailed(target->AddGeometry(IGeometryPtr(path.p)));
  shapes::AppendShape(c.parts, c.symbols, target, line);

  // The length is 0 for a null name as well as for an empty one.
  const double n = c.texts.name.Length();
  const bool smoke = shapes::IsCode(c.texts.function, L"LS----");
  // Nothing is left to label, so the walk below is skipped, together with its demand that the
  // segments be straight.
  if (n == 0 && !smoke) return;
  BSTR nameText[] = {c.texts.name};
  CComBSTR smokeWord(L"SMOKE");
  BSTR smokeText[] = {smokeWord};
  shapes::WalkSegments(c.shape, [&](const shapes::SegmentWalk& segment, LONG) {
    ILinePtr straight(segment.Segment());
    // Called for its check alone: a segment that is not a line raises an error here, even if it
    // would be too short for a label.
    Required(straight);
    const double length = segment.Length();
    const int k = RendererHelper::ReturnInclination(segment.Segment());
    CComPtr<IPoint> middle = segment.Along(length / 2);
    // Allows one T per character: with T = 10 a name of six characters needs a segment longer than
    // 60, and exactly 60 gets no label. The smoke label is tested on its own and takes S for its
    // fit, offset and height, so a segment may carry either, both or neither.
    if (n > 0 && length > n * T)
      AddAlong(c, segment.Segment(), segment.Perpendicular(middle, kFireNameSide * k * T), nameText, 1, T,
               quolTextJustifyCenter, affiliation, false);
    if (smoke && length > kSmokeFit * S)
      AddAlong(c, segment.Segment(), segment.Perpendicular(middle, kFireDateSide * k * S), smokeText, 1, S,
               quolTextJustifyCenter, affiliation, false);
  });
}

void FSLines2525B::ConstructFPF(const Construction& c) {
  const double T = m_dProjectedTextSize;
  // On three points these are the two segments, so last.To() is the third point. It only decides
  // the side of the stem, not its length or exact direction.
  const shapes::SegmentWalk first(FireSegment(c.shape, 0)), last(FireSegment(c.shape, -1));
  CComBSTR affiliation;
  CComPtr<ILineSymbol> line = FireLine(c.symbolId, false, affiliation);
  CComPtr<IGeometryCollection> fire = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(fire, {first.From(), first.To()});
  CComPtr<IPoint> lastPoint = last.To(), middle = first.Along(first.Length() / 2);
  // The two candidate tips lie at right angles to the first segment, twice its length from the
  // middle, one on either side.
  CComPtr<IPoint> positive = first.Perpendicular(middle, kFireStemFactor * first.Length());
  CComPtr<IPoint> negative = first.Perpendicular(middle, -kFireStemFactor * first.Length());
  auto distance = [&](IPoint* a) {
    const shapes::XY p = shapes::CoordsOf(a), q = shapes::CoordsOf(lastPoint);
    return std::hypot(p.x - q.x, p.y - q.y);
  };
  // Takes the candidate nearer the last point. For a first segment from (0,0) to (10,0) and a last
  // point (5,-8), the positive tip (5,-20) is 12 away and the negative one (5,20) is 28 away, so
  // the positive one wins. A tie goes to the negative side.
  CComPtr<IPoint> tip = distance(negative) > distance(positive) ? positive : negative;
  shapes::AddPathOf(fire, {middle, tip});
  shapes::AppendShape(c.parts, c.symbols, fire, line);

  // This line is not added to the drawing; it supplies the length, incline and angle by which the
  // labels are placed along the stem.
  CComPtr<ILine> stemLine = shapes::NewLine(middle, tip);
  const ISegmentPtr stem(stemLine.p);
  const shapes::SegmentWalk walk(stem);
  const int k = RendererHelper::ReturnInclination(stem);
  CComPtr<IPoint> centre = walk.Along(walk.Length() / 2);
  CComBSTR fpf(L"FPF");
  // The block is stacked in this order, and the count 3 passed with it has to match the array.
  BSTR nameText[] = {c.texts.name}, block[] = {fpf, c.texts.name1, c.texts.type};
  AddAlong(c, stem, walk.Perpendicular(centre, kFireNameSide * k * T), nameText, 1, T, quolTextJustifyCenter,
           affiliation, false);
  AddAlong(c, stem, walk.Perpendicular(centre, kFireDateSide * k * T), block, 3, T, quolTextJustifyCenter, affiliation,
           false);
}
