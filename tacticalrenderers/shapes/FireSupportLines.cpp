/*
 * Draws fire-support lines along the graphic's own segments and hangs labels on them. Both entry
 * points append the line work first and the texts after it, handing the same parts collection and
 * symbol array to each step, and nothing is kept between calls. ReadSegment links geometry and
 * text: from one straight segment it gives the upright angle and points above or below the middle,
 * so a label falls on the same side as read whichever way the segment was drawn. Target labels
 * repeat on every segment with room; the coordinated line labels its two ends and its middle
 * segment.
 */
#include "tacticalrenderers/shapes/FireSupportLines.h"

#include <string_view>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kLtNameAbove = -0.25;   // of T, across the segment (negative: above as read)
constexpr double kLtTypeBelow = 1.25;    // of S
constexpr double kLtTypeRoom = 5;        // the type word needs a segment longer than 5 S
constexpr double kCflDtgBelow = 1.25;    // of T
constexpr double kCflNameAbove = -0.25;  // of T
constexpr double kCflEndGap = 0.25;      // of T, beyond the line's ends
const wchar_t kLtFinalProtectiveFire[] = L"LTF---";

// A segment's reading: inclination, the upright text angle, and points across it from its middle.
struct ReadSegment {
  // Takes straight segments only: a curve has no ILine, and Required raises E_POINTER for it.
  explicit ReadSegment(ISegment* segment) : walk(segment) {
    ILinePtr straight(segment);
    Required(straight)->get_Angle(&angle);
    incline = RendererHelper::ReturnInclination(segment);
    // A segment drawn due west has the angle pi; adding pi gives 2 pi, so its text stands level
    // instead of upside down.
    if (incline != 1) angle += RendererHelper::kPi;
    middle = walk.Along(walk.Length() / 2);
  }
  // The point `d` across the middle, positive below the text as read.
  CComPtr<IPoint> Across(double d) const { return walk.Perpendicular(middle, d * incline); }

  shapes::SegmentWalk walk;
  double angle = 0;
  // Doubles as the sign of the distance in Across, so it has to be set before Across is called.
  int incline = 1;
  CComPtr<IPoint> middle;
};

// The index is not checked here; both callers rule out a count of 0 before they ask for index 0,
// count - 1 or count / 2.
ISegmentPtr SegmentAt(IGeometry* shape, LONG index) {
  ISegmentCollectionPtr segments(shape);
  ISegmentPtr segment;
  Required(segments)->get_Segment(index, &segment);
  return Required(segment);
}

// A null text leaves the prefix alone, so the label is still drawn as "PL " or "CFL ".
CComBSTR Prefixed(const wchar_t* prefix, BSTR text) {
  CComBSTR joined(prefix);
  if (text) joined.Append(text);
  return joined;
}

}  // namespace

void FireSupportLines::ConstructLinearTarget(IGeometry* pShape, BSTR sSymbolID,
                                             IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                             BSTR sName, BSTR sName1, BSTR sText, double Size, double TextSize) {
  const double S = Size, T = TextSize;
  const LONG count = shapes::SegmentCountOf(Required(pShape));
  // Has to come before the next fetches, which would otherwise ask for the segment at index -1.
  if (count == 0) platform::ThrowComError(E_POINTER);
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);

  const shapes::SegmentWalk first(SegmentAt(pShape, 0)), last(SegmentAt(pShape, count - 1));
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  const CComPtr<IPoint> start = first.From(), end = last.To();
  // One unbroken path draws tick, line and tick, going back over half of each tick. With S = 10
  // and a line from (0,0) to (100,0) it runs (0,-10), (0,10), (0,0), (100,0), (100,-10), (100,10).
  path->AddPoint(first.Perpendicular(start, S));
  path->AddPoint(first.Perpendicular(start, -S));
  IPointCollectionPtr vertices(pShape);
  LONG vertexCount = 0;
  Required(vertices)->get_PointCount(&vertexCount);
  for (LONG i = 0; i < vertexCount; ++i) path->AddPoint(shapes::CopyXY(shapes::VertexOf(vertices, i)));
  path->AddPoint(last.Perpendicular(end, S));
  path->AddPoint(last.Perpendicular(end, -S));
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  polyline->AddGeometry(IGeometryPtr(path.p));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, polyline, line);

  // SysStringLen gives 0 for a null string, so null and empty texts are treated alike from here
  // on.
  const UINT nameLength = SysStringLen(sName), name1Length = SysStringLen(sName1), textLength = SysStringLen(sText);
  if (nameLength == 0 && name1Length == 0 && textLength == 0) return;
  // The length test keeps the six characters from index 4 inside the identifier; a shorter one
  // simply is no final protective fire.
  const bool finalProtectiveFire = SysStringLen(sSymbolID) >= 10 &&
                                   std::wstring_view(sSymbolID + 4, 6) == kLtFinalProtectiveFire;
  CComPtr<IGraphicTextFactory> factory = RendererHelper::TextFactory();
  shapes::WalkSegments(pShape, [&](const shapes::SegmentWalk& walk, LONG) {
    const ReadSegment segment(walk.Segment());
    const double L = walk.Length();
    auto label = [&](BSTR text, double d, double height) {
      RendererHelper::ConstructStackedText(factory, segment.Across(d), affiliation, pGeometryCollection, &text, 1,
                                           pSymbolSet, height, segment.angle, segment.incline, quolTextJustifyCenter,
                                           nullptr, VARIANT_FALSE, 0, 0, 0, 0);
    };
    // Room is reckoned at one T per character: a name of 6 characters at T = 10 needs a segment
    // longer than 60.
    if (nameLength > 0 && nameLength * T < L) label(sName, kLtNameAbove * T, T);
    if (textLength > 0 && L > kLtTypeRoom * S) label(sText, kLtTypeBelow * S, S);
    // Tested apart from the type word, so either can appear without the other. With S = 20 and T =
    // 10 the type word stands 25 below the segment and this name 35.
    if (finalProtectiveFire && name1Length > 0 && name1Length * T < L) label(sName1, kLtTypeBelow * S + T, T);
  });
}

void FireSupportLines::ConstructCFL(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR sName, BSTR sName1, BSTR sDTG, BSTR sDTG1, double,
                                    double TextSize) {
  const double T = TextSize;
  const CComBSTR affiliation = shapes::AffiliationOf(sSymbolID);
  CComPtr<ICartographicLineSymbol> dashed = SymbolHelper::MakeDashedLineSymbol(affiliation);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, Required(pShape), dashed);
  const LONG count = shapes::SegmentCountOf(pShape);
  if (count == 0) platform::ThrowComError(E_POINTER);
  CComPtr<IGraphicTextFactory> factory = RendererHelper::TextFactory();
  // Owns the string that atEnd borrows as a plain BSTR, so it must outlive both calls.
  CComBSTR endLabel = Prefixed(L"PL ", sName1);
  auto atEnd = [&](LONG index, bool last) {
    const ISegmentPtr segment = SegmentAt(pShape, index);
    const ReadSegment read(segment);
    // The text has to run away from the line. On a segment read as drawn, the label at the start
    // is right-justified and ends there, while the one at the end is left-justified; on a reversed
    // segment both swap.
    const bool right = (read.incline == 1) != last;
    BSTR text = endLabel;
    RendererHelper::ConstructStackedText2(factory, last ? read.walk.To() : read.walk.From(), affiliation,
                                          pGeometryCollection, &text, 1, pSymbolSet, T, read.angle, read.incline,
                                          right ? quolTextJustifyRight : quolTextJustifyLeft, ILinePtr(segment),
                                          last ? VARIANT_TRUE : VARIANT_FALSE, kCflEndGap, 0, 0, true, 0, false);
  };
  atEnd(0, false);
  // Integer division: 1 segment gives index 0, 2 give 1, 4 give 2, so with an even count the later
  // of the two middle segments is taken. The index stays below count because count is at least 1.
  const ReadSegment middle(SegmentAt(pShape, count / 2));
  CComBSTR dates = RendererHelper::DateTimeRange(sDTG, sDTG1);
  BSTR dateText = dates;
  RendererHelper::ConstructStackedText2(factory, middle.Across(kCflDtgBelow * T), affiliation, pGeometryCollection,
                                        &dateText, 1, pSymbolSet, T, middle.angle, middle.incline,
                                        quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, false, 0, false);
  CComBSTR name = Prefixed(L"CFL ", sName);
  BSTR nameText = name;
  RendererHelper::ConstructStackedText(factory, middle.Across(kCflNameAbove * T), affiliation, pGeometryCollection,
                                       &nameText, 1, pSymbolSet, T, middle.angle, middle.incline,
                                       quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
  // With a single segment this is the same segment as in the first call, labelled at its other
  // end.
  atEnd(count - 1, true);
}
