/*
 * Draws a boundary line with the echelon written into a gap in each segment long enough for it,
 * along with hostile marks and the names on either side. Both function codes lead to
 * ConstructBoundary and differ only in whether one segment or each marked one carries names. It
 * works in three passes: measure the segments, build the whole line with its gaps, then place the
 * marks. The later passes rely on the measurements of the first, kept in segment order.
 */
#include "tacticalrenderers/c2general/Boundaries2525B.h"

#include <algorithm>
#include <vector>

#include "tacticalrenderers/shapes/EchelonMarker.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

extern const std::string_view kBoundaries2525BCatalogue;

namespace {

const FamilySpec kBoundaries2525BSpec{&CLSID_Boundaries2525B,
                                      L"Boundaries (2525B)",
                                      L"Boundaries dividing military organizations.",
                                      L"vexoMarvenn.Boundaries2525B",
                                      "vexoMarvenn.TacticalLines",
                                      vexoGeometryPolyline,
                                      kBoundaries2525BCatalogue,
                                      true};

// Three characters at size 10 give half a gap of 10.5, so 21 in all.
constexpr double kBoundaryGapShare = 0.35;      // half the echelon gap, in sizes per marker character
constexpr double kBoundaryMarkerOffset = 0.4;   // the marker right of the segment, in sizes
constexpr double kBrigadeMarkerShift = 0.5;     // "X" past the middle, in sizes
constexpr double kPlatoonMarkerShift = 0.25;    // "I"
constexpr double kShortMarkerShift = 0.4;       // any other marker of one character
constexpr double kBoundaryNameOffset = 0.66667; // the names either side of the segment, in sizes
constexpr double kBoundaryEnySize = 0.5;        // in sizes

// `asRatio` decides how `distance` is read: as a length from the line's start, or as a fraction of
// the line, where 0.5 is the middle.
CComPtr<IPoint> BoundaryPointAlong(ILine* line, double distance, VARIANT_BOOL asRatio) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  line->QueryPointAlong(vexoNoExtension, distance, asRatio, point);
  return point;
}

// The point `distance` square to the line through `at`: positive right of its direction.
CComPtr<IPoint> BoundarySquare(ILine* line, IPoint* at, double distance) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructPerpendicular(ISegmentPtr(line), vexoNoExtension, at, distance, VARIANT_TRUE);
  return point;
}

}  // namespace

Boundaries2525B::Boundaries2525B() : FamilyRenderer(kBoundaries2525BSpec) {}

void Boundaries2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<Boundaries2525B> kDispatch[] = {
      {L"GLB---", &Boundaries2525B::ConstructEveryLabel},
      {L"GLB2--", &Boundaries2525B::ConstructOneLabel},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> Boundaries2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  IPolylinePtr line = RendererHelper::Construct4PointPolyline(referenceBounds, location, VARIANT_FALSE);
  // The CComPtr takes its own reference from the lent raw pointer before the temporary is
  // released.
  return CComPtr<IGeometry>(IGeometryPtr(line).GetInterfacePtr());
}

void Boundaries2525B::ConstructEveryLabel(const Construction& c) { ConstructBoundary(c, false); }
void Boundaries2525B::ConstructOneLabel(const Construction& c) { ConstructBoundary(c, true); }

void Boundaries2525B::ConstructBoundary(const Construction& c, bool bOnlyOneLabel) {
  const double S = m_dProjectedSize, T = m_dProjectedTextSize;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, &affiliation);
  CComPtr<ISimpleFillSymbol> fill = SymbolHelper::MakeSimpleFillSymbol(affiliation);
  const CComBSTR echelon = EchelonMarker::TextOf(c.symbolId);
  // Zero for an empty echelon: then any segment longer than zero counts as long enough, its gap
  // has no width, and it can still carry names.
  const double markerLength = static_cast<double>(echelon.Length());
  // Copied so that it can be compared with literals below. An empty BSTR may be a null pointer,
  // which std::wstring must not be given.
  const std::wstring marker(echelon.m_str ? echelon.m_str : L"", echelon.Length());

  ISegmentCollectionPtr segments(Required(c.shape));
  LONG segmentCount = 0;
  Required(segments)->get_SegmentCount(&segmentCount);
  // The segments' ends, whether each is long enough for the marker and whether the view can show its marks.
  // Markers and names lie within `reach` of their segment: only those of segments the view can show are built,
  // counted before anything is, so that a line of more than the graphic's figures is refused unbuilt.
  struct Side {
    shapes::XY from, to;
    bool longEnough = false, marksSeen = false;
  };
  std::vector<Side> sides(static_cast<size_t>(segmentCount));
  // Allows one T for each character of the longest text. With S = 10, T = 8 and a longest name of
  // 12 characters, the reach is 6.67 + 8 + 10 + 96, about 120.67. The cast gives all three lengths
  // one type, which std::max needs for a list.
  const double reach = kBoundaryNameOffset * S + T + S + T * static_cast<double>(std::max(
      {SysStringLen(c.texts.name), SysStringLen(c.texts.name1), static_cast<UINT>(marker.size())}));
  for (LONG i = 0; i < segmentCount; ++i) {
    ISegmentPtr segment;
    segments->get_Segment(i, &segment);
    IPointPtr from, to;
    Required(segment)->get_FromPoint(&from);
    segment->get_ToPoint(&to);
    Side& side = sides[i];
    side.from = shapes::CoordsOf(from), side.to = shapes::CoordsOf(to);
    // Strictly longer: two characters at S = 10 need more than 20, so a segment of exactly 20
    // stays whole and gets no marks.
    side.longEnough = shapes::LengthOf(ICurvePtr(segment)) > markerLength * S;
    // Implies longEnough, so the view is not consulted for segments that could not be marked
    // anyway.
    side.marksSeen = side.longEnough && shapes::SegmentMarksSeen(side.from, side.to, reach);
  }

  // Every segment as its chord, cut in the middle for the marker where it is long enough.
  CComPtr<IGeometryCollection> pieces = NewObject<IGeometryCollection>(CLSID_Polyline);
  // Runs over each segment whether or not its marks can be seen; visibility thins out the marks,
  // not the line or its gaps.
  for (const Side& side : sides) {
    CComPtr<ILine> chord = shapes::NewLine(side.from, side.to);
    if (side.longEnough) {
      // A chord of 100 with two characters at S = 10 has half = 50 and gap = 7, so it is cut at 43
      // and 57.
      const double half = shapes::LengthOf(ICurvePtr(chord.p)) / 2, gap = markerLength * kBoundaryGapShare * S;
      // The split returns the piece before the gap and leaves the chord as the piece beyond it.
      // The add below therefore serves cut and whole segments alike, and the marks pass has to
      // build fresh chords.
      CComPtr<IPointCollection> before = RendererHelper::SplitSegment(ISegmentPtr(chord.p), half - gap, half + gap);
      pieces->AddGeometry(IGeometryPtr(before.p));
    }
    shapes::AddSegmentPath(pieces, ISegmentPtr(chord.p));
  }
  c.Add(IGeometryPtr(pieces.p), line);

  ISpatialReferencePtr reference;
  c.shape->get_SpatialReference(&reference);
  // Integer division: four segments give index 2, five also give 2, and a single one gives 0. In
  // the one-label form, names appear only if this very segment passes the length and view tests
  // below.
  const LONG middleSegmentNumber = segmentCount / 2;
  bool haveLast = false;
  shapes::XY lastTo{};
  for (LONG i = 0; i < segmentCount; ++i) {
    const Side& side = sides[i];
    if (!side.longEnough) continue;
    // The first long segment has no predecessor, so it is compared with its own start.
    if (!haveLast) lastTo = side.from, haveLast = true;
    // Compares this end with the end of the last long segment. Ends at x = 0, 50 and 20 give no
    // flip for the step to 50 and a flip for the step back to 20.
    const bool bFlipNames = lastTo.x > side.to.x;
    // Updated before the view test, so the names' sides do not depend on which earlier segments
    // happen to be in view.
    lastTo = side.to;
    if (!side.marksSeen) continue;
    ISegmentPtr segment;
    segments->get_Segment(i, &segment);
    const int incline = RendererHelper::ReturnInclination(segment);
    CComPtr<ILine> chord = shapes::NewLine(side.from, side.to);
    double angle = 0;
    chord->get_Angle(&angle);
    const double length = shapes::LengthOf(ICurvePtr(chord.p));

    // The negative value marks "no shift", which covers an empty marker and those of two
    // characters or more.
    double shift = -1;  // along the chord past its middle; none: at its middle
    if (marker == L"X")
      shift = kBrigadeMarkerShift;
    else if (marker == L"I")
      shift = kPlatoonMarkerShift;
    else if (marker.size() == 1)
      shift = kShortMarkerShift;
    // For "X" at S = 10 on a chord of 100, the point lies at 50 + 5 = 55. The shifted case passes
    // a length, the other a ratio, hence the different flags.
    CComPtr<IPoint> along = shift >= 0 ? BoundaryPointAlong(chord, length / 2 + shift * S, VARIANT_FALSE)
                                       : BoundaryPointAlong(chord, 0.5, VARIANT_TRUE);
    EchelonMarker::Add(m_ipTextFactory, c, echelon, chord, along, kBoundaryMarkerOffset * S, S,
                       IFillSymbolPtr(fill.p), reference);

    // Stands before the one-label test, so each visible long segment is offered its hostile mark
    // even when only the middle one is named.
    RendererHelper::ConstructBoundaryLineENYIfNeeded(ICurvePtr(chord.p), c.parts, c.symbols, affiliation,
                                                     kBoundaryEnySize * S);

    if (bOnlyOneLabel && i != middleSegmentNumber) continue;
    // Unflipped, name1 goes to the right of the segment's direction and name to the left; a flip
    // swaps them, so that the names keep to their sides when the line doubles back in x.
    const BSTR firstLabel = bFlipNames ? c.texts.name : c.texts.name1;
    const BSTR secondLabel = bFlipNames ? c.texts.name1 : c.texts.name;
    CComPtr<IPoint> middle = BoundaryPointAlong(chord, 0.5, VARIANT_TRUE);
    // One side gets an extra T, never both. With S = 12 and T = 10 the distances are 18 and -8, or
    // 8 and -18 when the incline is -1.
    const double d1 = kBoundaryNameOffset * S + (incline != -1 ? T : 0);
    const double d2 = -kBoundaryNameOffset * S - (incline == -1 ? T : 0);
    // Angles are in radians; for an incline other than 1 the text is given half a turn and runs
    // against the chord's direction.
    const double textAngle = incline == 1 ? angle : angle + RendererHelper::kPi;
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, CComBSTR(firstLabel),
                            BoundarySquare(chord, middle, d1), T, textAngle, quolTextJustifyCenter);
    RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, CComBSTR(secondLabel),
                            BoundarySquare(chord, middle, d2), T, textAngle, quolTextJustifyCenter);
  }
}
