// The area texts, labelled lines, outlined areas and APP-6A action-point labels of RendererHelper.
#include <algorithm>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

namespace {

constexpr double kBelowLabel = 1.2;      // the date-time group under an area label, in sizes
constexpr double kEndGap = 0.25;         // between a line's end and its labels, in sizes
constexpr double kBesideOffsetX = 1.5;   // the block beside an action point, in sizes
constexpr double kBesideOffsetY = 4.2;
constexpr double kBesideSize = 1.25;
// Text inside an action point shrinks with its length up to this many characters. Longer text
// keeps the size for eight and simply runs wider.
constexpr int kInsideMaxLength = 8;
constexpr wchar_t kHostileText[] = L"ENY";
constexpr double kHostileLabelStep = 0.25;  // how far an "ENY" in the way moves at a time, in sizes
// Together with the step this bounds the search to 64 * 0.25 = 16 sizes along the curve to each
// side of the preferred spot.
constexpr int kHostileLabelSteps = 64;      // how many times at the most, either way
constexpr double kBandClearance = 0.35;     // between an "ENY" and the pattern it stands clear of, in sizes

// The extent of a text's glyphs, centred at the anchor.
struct TextExtent {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  // The comparisons are inclusive, so two boxes that merely touch along an edge count as meeting.
  bool Meets(const TextExtent& other) const {
    return xMin <= other.xMax && other.xMin <= xMax && yMin <= other.yMax && other.yMin <= yMax;
  }
};

TextExtent ExtentOf(IEnvelope* box) {
  TextExtent extent;
  Required(box)->QueryCoords(&extent.xMin, &extent.yMin, &extent.xMax, &extent.yMax);
  return extent;
}

// Measures a text by building its glyphs in a throwaway bag, so nothing reaches the drawing. Size,
// angle and centre justification must match those later passed to AddText, or the measured box is
// not the one drawn. The box is parallel to the axes, so a slanted text claims more room than its
// glyphs fill.
TextExtent TextExtentOf(IGraphicTextFactory* factory, BSTR text, IPoint* anchor, double size, double angle) {
  CComPtr<IGeometryCollection> glyphs = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  Required(factory)->MakeTransformedRotated(text, anchor, size, angle, quolTextJustifyCenter, IGeometryBagPtr(glyphs.p));
  IEnvelopePtr box;
  IGeometryPtr(glyphs.p)->get_Envelope(&box);
  return ExtentOf(box);
}

// The affiliation is the second character of the symbol code: "SHGPGLP---" gives "H". A null code
// or one shorter than two characters gives an empty string.
CComBSTR AffiliationOf(const CComBSTR& symbolId) {
  return symbolId.Length() > 1 ? CComBSTR(1, symbolId.m_str + 1) : CComBSTR(L"");
}

// The fourth character holds the status, so "SFGA" is anticipated and "SFGP" is not. The length
// test comes first and also covers a null code, whose length is 0.
bool Anticipated(const CComBSTR& symbolId) { return symbolId.Length() > 3 && symbolId.m_str[3] == L'A'; }

// The separator goes in even when a part is null or empty, so no prefix and "ALPHA" give " ALPHA",
// and two empty parts still give " ". A joined text is therefore no test of whether a prefix was
// supplied; callers look at the prefix itself.
CComBSTR Joined(BSTR first, const wchar_t* separator, BSTR second) {
  CComBSTR joined(first ? first : L"");
  joined.Append(separator);
  if (second) joined.Append(second);
  return joined;
}

CComPtr<IPoint> AreaPoint(double x, double y) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// One end of a labelled line: its segment, anchor, upright text angle, inclination and justification.
struct LabelledEnd {
  ISegmentPtr segment;
  CComPtr<IPoint> anchor;
  double angle;
  int incline;
  quolTextJustifyEnum justify;
  VARIANT_BOOL atEnd;
};

// Takes the first or the last segment of the shape and derives from it all that is needed to set
// text at that end. The shape must have at least one segment, otherwise this throws, and the end
// segment must be a straight line because the angle is read through ILine.
LabelledEnd EndOfLine(IGeometry* shape, bool last) {
  ISegmentCollectionPtr segments(shape);
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  if (count == 0) platform::ThrowComError(E_POINTER);
  LabelledEnd end;
  segments->get_Segment(last ? count - 1 : 0, &end.segment);
  ILinePtr line(end.segment);
  Required(line);
  double angle = 0;
  line->get_Angle(&angle);
  end.incline = RendererHelper::ReturnInclination(end.segment);
  // Angles are in radians. An inclination other than 1 turns the text by half a circle so that it
  // does not stand on its head: a segment running at 135 degrees gets text at 315, which reads
  // from left to right.
  end.angle = end.incline == 1 ? angle : angle + RendererHelper::kPi;
  IPointPtr point;
  if (last)
    line->get_ToPoint(&point);
  else
    line->get_FromPoint(&point);
  end.anchor = point.GetInterfacePtr();
  // Makes the text run away from the line. With inclination 1 the start label is right-justified
  // and so finishes at the start point, while the end label is left-justified and begins at the
  // end point. Turned text reads the other way, so both choices swap.
  const bool right = (end.incline == 1) != last;
  end.justify = right ? quolTextJustifyRight : quolTextJustifyLeft;
  end.atEnd = last ? VARIANT_TRUE : VARIANT_FALSE;
  return end;
}

// The line itself in the affiliation symbol, dashed for status "A".
void AddAffiliationLine(IGeometry* shape, const CComBSTR& symbolId, IGeometryCollection* parts, IArray* symbols) {
  ILineSymbolPtr symbol;
  RendererHelper::FetchLineSymbol(symbolId, &symbol, nullptr);
  // Each geometry is matched by one symbol. Adding the geometry first means that a failure throws
  // before a symbol without a geometry gets into the array.
  platform::ThrowIfFailed(Required(parts)->AddGeometry(shape));
  Required(symbols)->Add(symbol);
}

}  // namespace

void RendererHelper::ConstructAreaText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                       IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG,
                                       IArray* pSymbolSet, BSTR sPrefix, double dSize, VARIANT_BOOL) {
  IAreaPtr area(Required(pShape));
  // A shape that is not an area, such as a line, is replaced by its envelope, so there is still a
  // region in which to find a label point.
  if (!area) {
    IEnvelopePtr box;
    pShape->get_Envelope(&box);
    area = IAreaPtr(box);
  }
  CComPtr<IPoint> point = ReturnPointForPolygon(area);
  double x = 0, y = 0;
  Required(point)->QueryCoords(&x, &y);
  const CComBSTR affiliation = AffiliationOf(CComBSTR(sSymbolID));
  AddText(pFactory, pGeometryCollection, pSymbolSet, affiliation, Joined(sPrefix, L" ", sName), AreaPoint(x, y), dSize,
          0, quolTextJustifyCenter);
  // The date-time group hangs below the name by a multiple of the text size: with the name at y =
  // 100 and size 10 it is centred at y = 88. A null group is passed on as an empty text.
  AddText(pFactory, pGeometryCollection, pSymbolSet, affiliation, CComBSTR(sDTG ? sDTG : L""),
          AreaPoint(x, y - kBelowLabel * dSize), dSize, 0, quolTextJustifyCenter);
}

// Does nothing unless the affiliation is hostile. A curve leaves the placing to ConstructENY;
// other shapes get one label centred on the left and one on the right edge of their envelope, at
// half height. A box from (0, 0) to (100, 40) is labelled at (0, 20) and (100, 20).
void RendererHelper::ConstructAreaENYIfNeeded(IGeometry* pBaseShape, IGeometryCollection* pGeometryCollection,
                                              IArray* pSymbolSet, BSTR bstrAffil, double size) {
  if (!IsHostile(bstrAffil)) return;
  if (ICurvePtr curve{Required(pBaseShape)}) {
    ConstructENY(curve, TextFactory(), pGeometryCollection, pSymbolSet, bstrAffil, size);
    return;
  }
  IEnvelopePtr box;
  pBaseShape->get_Envelope(&box);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  Required(box)->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  for (double x : {xMin, xMax})
    AddText(TextFactory(), pGeometryCollection, pSymbolSet, CComBSTR(bstrAffil), CComBSTR(kHostileText),
            AreaPoint(x, (yMin + yMax) / 2), size, 0, quolTextJustifyCenter);
}

// Puts a hostile label at each preferred spot and slides it along the curve when its box meets
// pClearOf or a label placed earlier. Without a curve or an envelope to avoid there is nothing to
// search, so the plain placement is used.
void RendererHelper::ConstructAreaENYClearOf(IGeometry* pBaseShape, IGeometryCollection* pGeometryCollection,
                                             IArray* pSymbolSet, BSTR bstrAffil, double size, IEnvelope* pClearOf) {
  if (!IsHostile(bstrAffil)) return;
  ICurvePtr curve(Required(pBaseShape));
  if (!curve || !pClearOf) return ConstructAreaENYIfNeeded(pBaseShape, pGeometryCollection, pSymbolSet, bstrAffil, size);
  const CComPtr<IGraphicTextFactory> factory = TextFactory();
  const CComBSTR text(kHostileText);
  double length = 0;
  curve->get_Length(&length);
  // Turns the step from a distance into a share of the curve's length: size 10 on a length of 1000
  // gives 0.0025. A zero length gives infinity or NaN; the loop condition and the range test below
  // then refuse every move, and the label stays at its spot.
  const double step = kHostileLabelStep * size / length;
  // Starts with the area to avoid and grows with each label. The lambda below captures it by
  // reference and so sees the labels added later.
  std::vector<TextExtent> taken = {ExtentOf(pClearOf)};
  auto clear = [&](const TextExtent& extent) {
    return std::none_of(taken.begin(), taken.end(), [&](const TextExtent& t) { return t.Meets(extent); });
  };
  for (const HostileLabelSpot& spot : kHostileLabelSpots) {
    TextPlace place = HostileLabelPlace(curve, spot.ratio, spot.side, size);
    TextExtent extent = TextExtentOf(factory, text, place.anchor, size, place.angle);
    // Searches outwards from the preferred spot and ends once the current extent is clear. If no
    // step within the limit is clear, place still holds the preferred spot and the label is drawn
    // there despite the overlap.
    for (int k = 1; k <= kHostileLabelSteps && !clear(extent) && step > 0; ++k) {
      // Both candidates lie equally far from the spot. The one nearer the start of the curve is
      // tried first and wins when both are free.
      for (double ratio : {spot.ratio - k * step, spot.ratio + k * step}) {
        // Positions beyond either end are skipped, not wrapped round, even on a closed ring.
        // Written as a negation, the test also rejects NaN.
        if (!(ratio >= 0 && ratio <= 1)) continue;
        TextPlace moved = HostileLabelPlace(curve, ratio, spot.side, size);
        // The text must be measured again at each candidate, because the angle follows the curve
        // and changes the size of the box as well as its position.
        const TextExtent movedExtent = TextExtentOf(factory, text, moved.anchor, size, moved.angle);
        if (!clear(movedExtent)) continue;
        // Place and extent must change together: the extent ends the outer loop and is later
        // recorded as taken. The break leaves only the inner loop.
        place = std::move(moved);
        extent = movedExtent;
        break;
      }
    }
    AddText(factory, pGeometryCollection, pSymbolSet, CComBSTR(bstrAffil), text, place.anchor, size, place.angle,
            quolTextJustifyCenter);
    // Recorded even if the label did not move or found no free place, so that the following labels
    // keep away from it.
    taken.push_back(extent);
  }
}

// Moves hostile labels far enough from the ring that they stand clear of a pattern reaching band
// units from it. A shape that is no curve falls back to the plain placement, where band plays no
// part.
void RendererHelper::ConstructAreaENYInsideBand(IGeometry* pRing, IGeometryCollection* pGeometryCollection,
                                                IArray* pSymbolSet, BSTR bstrAffil, double size, double band) {
  if (!IsHostile(bstrAffil)) return;
  ICurvePtr curve(Required(pRing));
  if (!curve) return ConstructAreaENYIfNeeded(pRing, pGeometryCollection, pSymbolSet, bstrAffil, size);
  const CComPtr<IGraphicTextFactory> factory = TextFactory();
  const CComBSTR text(kHostileText);
  // Standing across the ring, the text reaches half its length to either side of its centre.
  const TextExtent flat = TextExtentOf(factory, text, AreaPoint(0, 0), size, 0);
  // Only the width counts, so measuring once, unrotated and at the origin, serves all the spots.
  const double reach = 0.5 * (flat.xMax - flat.xMin);
  for (const HostileLabelSpot& spot : kHostileLabelSpots) {
    // Takes the usual distance unless the pattern needs more. With size 10, band 20 and a text 18
    // wide the least distance is 20 + 9 + 3.5 = 32.5, which beats a usual distance of 10.
    const double side = std::max(spot.side * size, band + reach + kBandClearance * size);
    // HostileLabelPlace takes the distance in sizes, so it is divided again: 32.5 at size 10 is
    // passed as 3.25.
    const TextPlace place = HostileLabelPlace(curve, spot.ratio, side / size, size);
    AddText(factory, pGeometryCollection, pSymbolSet, CComBSTR(bstrAffil), text, place.anchor, size, place.angle,
            quolTextJustifyCenter);
  }
}

// Draws the line and repeats the whole label at both ends. The stack prefix and the prefix with
// the name are set at dProjectedSize, and the remaining lines follow in a second block at
// dProjectedTextSize. Which text goes into which block depends on which prefixes are present.
void RendererHelper::ConstructLine2(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sPrefix, VARIANT_BOOL,
                                    BSTR sStackPrefix, IGraphicTextFactory* pFactory, double dProjectedSize,
                                    double dProjectedTextSize, BSTR sLocation) {
  AddAffiliationLine(pShape, sSymbolID, pGeometryCollection, pSymbolSet);
  const CComBSTR affiliation = AffiliationOf(sSymbolID);
  const CComBSTR joint = Joined(sPrefix, L" ", sName);
  // SysStringLen gives 0 for null as well as for empty strings, so both count as absent. The
  // joined text would not do here, as it holds at least the separator.
  const bool stacked = SysStringLen(sStackPrefix) > 0, prefixed = SysStringLen(sPrefix) > 0;
  for (bool last : {false, true}) {
    const LabelledEnd end = EndOfLine(pShape, last);
    ILinePtr guide(end.segment);
    // The list holds bare BSTRs and owns nothing. They stay valid because the joined text and the
    // caller's strings outlive both lambdas.
    auto block = [&](std::initializer_list<BSTR> lines, double size) {
      ConstructStackedText(pFactory, end.anchor, affiliation, pGeometryCollection, lines.begin(),
                           static_cast<int>(lines.size()), pSymbolSet, size, end.angle, end.incline, end.justify, guide,
                           end.atEnd, kEndGap, 0, 0, 0);
    };
    auto below = [&](std::initializer_list<BSTR> lines, double extra) {
      ConstructStackedText4(pFactory, end.anchor, affiliation, pGeometryCollection, lines.begin(),
                            static_cast<int>(lines.size()), pSymbolSet, dProjectedTextSize, end.angle, end.incline,
                            end.justify, guide, end.atEnd, kEndGap, 0, 0, extra);
    };
    if (stacked && prefixed) {
      block({sStackPrefix, joint}, dProjectedSize);
      // Two large lines stand above this block, so it is pushed one further dProjectedSize. The
      // cases with a single large line pass 0.
      below({sDTG, sLocation}, dProjectedSize);
    } else if (stacked) {
      block({sStackPrefix}, dProjectedSize);
      below({joint, sDTG, sLocation}, 0);
    } else if (prefixed) {
      block({joint}, dProjectedSize);
      below({sDTG, sLocation}, 0);
    } else {
      // With no prefix the name is used by itself, which avoids the leading blank of the joined
      // text, and all lines share the smaller size.
      block({sName, sDTG, sLocation}, dProjectedTextSize);
    }
  }
}

// The simpler form of ConstructLine2: all lines form one block in one size at each end.
void RendererHelper::ConstructLine(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sPrefix, VARIANT_BOOL,
                                   BSTR sStackPrefix, IGraphicTextFactory* pFactory, double dProjectedSize,
                                   BSTR sLocation) {
  AddAffiliationLine(pShape, sSymbolID, pGeometryCollection, pSymbolSet);
  const CComBSTR affiliation = AffiliationOf(sSymbolID);
  const CComBSTR joint = Joined(sPrefix, L" ", sName);
  for (bool last : {false, true}) {
    const LabelledEnd end = EndOfLine(pShape, last);
    const BSTR withStack[] = {sStackPrefix, joint, sDTG, sLocation};
    const bool stacked = SysStringLen(sStackPrefix) > 0;
    // Without a stack prefix the array is entered at its second element and the count drops from 4
    // to 3. Pointer and count must change together, or the call would read past the array.
    ConstructStackedText(pFactory, end.anchor, affiliation, pGeometryCollection, stacked ? withStack : withStack + 1,
                         stacked ? 4 : 3, pSymbolSet, dProjectedSize, end.angle, end.incline, end.justify,
                         ILinePtr(end.segment), end.atEnd, kEndGap, 0, 0, 0);
  }
}

// Sets three texts at each end of the line: the phase-line name running outwards from the end, and
// the type label and the date range running back along the line, one on either side of it.
void RendererHelper::ConstructLine3(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR sName, BSTR sName1, BSTR sDTG, BSTR sDTG1, BSTR sType,
                                    bool bReverseType, double TextSize) {
  ISymbolPtr symbol(Anticipated(sSymbolID) ? ISymbolPtr(SymbolHelper::MakeDashedLineSymbol(AffiliationOf(sSymbolID)).p)
                                           : ISymbolPtr(SymbolHelper::MakeSimpleLineSymbol(AffiliationOf(sSymbolID)).p));
  platform::ThrowIfFailed(Required(pGeometryCollection)->AddGeometry(pShape));
  Required(pSymbolSet)->Add(symbol);
  const CComBSTR affiliation = AffiliationOf(sSymbolID);
  // Type "LD" and name "BRAVO" give "LD BRAVO", or "BRAVO LD" when reversed.
  const CComBSTR typeLabel = bReverseType ? Joined(sName, L" ", sType) : Joined(sType, L" ", sName);
  const CComBSTR dates = DateTimeRange(sDTG, sDTG1);
  const CComBSTR phaseLine = Joined(CComBSTR(L"PL"), L" ", sName1);
  CComPtr<IGraphicTextFactory> factory = TextFactory();
  auto beside = [&](const LabelledEnd& end, double distance) {
    CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
    // The sign of the distance picks the side of the segment. The callers multiply it by the
    // inclination, so that a text turned round, with inclination -1, has its offset turned with
    // it.
    IConstructPointPtr(point.p)->ConstructPerpendicular(end.segment, vexoNoExtension, end.anchor, distance, VARIANT_TRUE);
    return point;
  };
  // Must take its argument by reference. It hands out the string's own buffer, and a copy would
  // free that buffer on return.
  auto single = [&](const CComBSTR& text) { return text.m_str; };
  for (bool last : {false, true}) {
    const LabelledEnd end = EndOfLine(pShape, last);
    const quolTextJustifyEnum along = end.justify;  // the phase-line text runs away from the line
    // The opposite of the outward justification, so these texts lie over the line instead of
    // beyond its end.
    const quolTextJustifyEnum inward = along == quolTextJustifyRight ? quolTextJustifyLeft : quolTextJustifyRight;
    const BSTR phase[] = {single(phaseLine)}, type[] = {single(typeLabel)}, range[] = {single(dates)};
    ConstructStackedText2(factory, end.anchor, affiliation, pGeometryCollection, phase, 1, pSymbolSet, TextSize,
                          end.angle, end.incline, along, ILinePtr(end.segment), end.atEnd, kEndGap, 0, 0, true, 0,
                          false);
    // At size 10 and inclination 1 the type label is offset by -2.5 and the date range below by
    // 12.5, which puts them on opposite sides. Their points are already displaced, so they get
    // neither guide line nor end gap.
    CComPtr<IPoint> typeAt = beside(end, -0.25 * end.incline * TextSize);
    if (last)
      ConstructStackedText(factory, typeAt, affiliation, pGeometryCollection, type, 1, pSymbolSet, TextSize, end.angle,
                           end.incline, inward, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
    else
      ConstructStackedText2(factory, typeAt, affiliation, pGeometryCollection, type, 1, pSymbolSet, TextSize,
                            end.angle, end.incline, inward, nullptr, VARIANT_FALSE, 0, 0, 0, false, 0, false);
    ConstructStackedText2(factory, beside(end, 1.25 * end.incline * TextSize), affiliation, pGeometryCollection, range,
                          1, pSymbolSet, TextSize, end.angle, end.incline, inward, nullptr, VARIANT_FALSE, 0, 0, 0,
                          false, 0, false);
  }
}

void RendererHelper::ConstructArea(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet) {
  const CComBSTR affiliation = AffiliationOf(sSymbolID);
  ISymbolPtr symbol(Anticipated(sSymbolID) ? ISymbolPtr(SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation).p)
                                           : ISymbolPtr(SymbolHelper::MakeOutlinedFillSymbol(affiliation).p));
  // Leaving before the geometry is added keeps an outline without a symbol out of the collection.
  if (!symbol) return;
  platform::ThrowIfFailed(Required(pGeometryCollection)->AddGeometry(pShape));
  Required(pSymbolSet)->Add(symbol);
}

// Sorts the name, text and information into two lines inside the symbol and two beside it. By
// default the name goes inside and the text beside; the kinds tested below differ from that.
void RendererHelper::ConstructApp6ActionPointText(IPoint* pPoint, const CComBSTR& sSymbolID,
                                                  IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                  double dProjectedSize, const CComBSTR& sName, const CComBSTR& sText,
                                                  const CComBSTR& sInformation, IGraphicTextFactory* pFactory) {
  const CComBSTR affiliation = AffiliationOf(sSymbolID);
  CComBSTR leftTop(sName.m_str ? sName : CComBSTR(L"")), leftBottom(L""), rightTop(sText.m_str ? sText : CComBSTR(L"")),
      rightBottom(L"");
  const std::wstring kind(sText.m_str ? sText.m_str : L"", sText.Length());
  if (kind == L"CKP") {
    rightTop = L"";
  } else if (kind == L"AXP") {
    rightBottom = sInformation.m_str ? sInformation : CComBSTR(L"");
  } else if (kind == L"DCN") {
    // The function code is the fifth to tenth characters, so "SFGPNDA---" gives "NDA---" and the
    // letters "ALT". A shorter code or one not in the table leaves the lower line empty.
    const std::wstring code =
        sSymbolID.Length() >= 10 ? std::wstring(sSymbolID.m_str + 4, 6) : std::wstring();
    for (auto [function, letters] : {std::pair{L"NDA---", L"ALT"}, {L"NDT---", L"T"}, {L"NDE---", L"E"},
                                     {L"NDB---", L"E/T"}, {L"NDO---", L"O"}, {L"NDD---", L"TH"}})
      if (code == function) rightBottom = letters;
  } else if (kind == L"LU" || kind == L"PP" || kind == L"RP" || kind == L"SP") {
    // These kinds show their own letters inside the symbol with the name beneath, so nothing
    // remains for the upper line beside it.
    leftTop = sText;
    leftBottom = sName.m_str ? sName : CComBSTR(L"");
    rightTop = L"";
  }
  // The array copies bare pointers, so it may be filled only after the four strings have their
  // final values. Assigning to one of them later would free the buffer it points to.
  const BSTR besideLines[] = {rightTop, rightBottom};
  ConstructStackedText(pFactory, pPoint, affiliation, pGeometryCollection, besideLines, 2, pSymbolSet,
                       kBesideSize * dProjectedSize, 0, 1, quolTextJustifyLeft, nullptr, VARIANT_FALSE, 0,
                       kBesideOffsetX, kBesideOffsetY, dProjectedSize);
  // Besides skipping an empty inside block, this keeps the length from being 0 in the division
  // below. No lower line is lost, since one is set only for kinds whose upper line is not empty.
  if (leftTop.Length() == 0) return;
  const int n = std::min(static_cast<int>(leftTop.Length()), kInsideMaxLength);
  // Longer text gets smaller letters, which keeps its width roughly constant: with a projected
  // size of 10, two characters are set at 17.5, five at 7, and eight or more at 4.375.
  double size = 3.5 * dProjectedSize / n, xFactor = 0, yFactor = 0.75;
  // A single character would come out at 35 by the rule above. It is held to 30 and has offsets of
  // its own.
  if (n == 1) size = 3 * dProjectedSize, xFactor = -0.33, yFactor = 0.55;
  // Makes room for the second line by shrinking both and raising the offset: "RP" with a name goes
  // from 17.5 to 13.125 and from 0.75 to 0.95. The length of the lower line does not affect the
  // size.
  if (leftBottom.Length() > 0) size *= 0.75, yFactor += 0.2;
  const BSTR insideLines[] = {leftTop, leftBottom};
  ConstructStackedText(pFactory, pPoint, affiliation, pGeometryCollection, insideLines, 2, pSymbolSet, size, 0, 1,
                       quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, xFactor, yFactor, 4 * dProjectedSize);
}
