// The stacked texts of RendererHelper: blocks of lines at a point, beside an end of a line, or parallel to it.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {

// Also the gap when a caller passes 0 for dSpace. A negative dSpace puts the block inside the line
// instead of beyond its end.
constexpr double kDefaultGap = 0.25;      // between a line's end and the block, in sizes
constexpr double kLineSpacing = 1.1;      // between stacked lines, in sizes
// In sizes, to the right: a centred one-character line of size 10 moves by 4.5.
constexpr double kSingleLetterShift = 0.45;
constexpr double kParallelSpacing = 1.2;  // between lines parallel to a line, in sizes
constexpr double kAboveLine = 0.2;        // the first parallel line above the line, in sizes

// A null BSTR has length 0 and counts as blank; a string of spaces does not.
bool IsBlank(BSTR text) { return SysStringLen(text) == 0; }

CComPtr<IPoint> StackPoint(double x, double y) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// The point `distance` along the line, extended before its start and past its end.
CComPtr<IPoint> AlongLine(ILine* line, double distance) {
  // The last argument makes the distance absolute, not a share of the length, so callers add the
  // line's length themselves to get past its end.
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructAlong(ICurvePtr(line), vexoExtendEmbedded, distance, VARIANT_FALSE);
  return point;
}

// The point `distance` square to the line's direction from `at` itself (positive: right of the direction),
// also when `at` lies off the line, so that stacked lines keep their spacing from a base beside the line.
CComPtr<IPoint> Square(ILine* line, IPoint* at, double distance) {
  // For a line of angle 0, a distance of 2 gives a point 2 below the base: cos(-90°) is 0 and
  // sin(-90°) is -1. A negative distance goes to the left of the direction.
  double angle = 0, x = 0, y = 0;
  line->get_Angle(&angle);
  Required(at)->QueryCoords(&x, &y);
  constexpr double kQuarterTurn = RendererHelper::kPi / 2;
  return StackPoint(x + distance * std::cos(angle - kQuarterTurn), y + distance * std::sin(angle - kQuarterTurn));
}

double LengthOf(ILine* line) {
  double length = 0;
  ICurvePtr(line)->get_Length(&length);
  return length;
}

// The base point of a block: the point itself, or the gap before the start or past the end of the line.
CComPtr<IPoint> BasePoint(IPoint* point, ILine* line, VARIANT_BOOL atEnd, double gap, double size) {
  // With a line the point is not looked at and may be null; without one it is required. For a line
  // of length 10, size 2 and gap 0.25, the base lies at 10.5 along the line at its end, or at -0.5
  // at its start.
  if (!line) return CComPtr<IPoint>(Required(point));
  return atEnd == VARIANT_TRUE ? AlongLine(line, LengthOf(line) + gap * size) : AlongLine(line, -gap * size);
}

// Makes a new point and leaves the given one alone, which matters because BasePoint can hand back
// the caller's own point.
CComPtr<IPoint> Shifted(IPoint* point, double dx, double dy) {
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  return StackPoint(x + dx, y + dy);
}

// The body shared by ConstructStackedText, …3 and …4 once the base point and the offset unit are known.
void StackFromBase(IGraphicTextFactory* factory, IPoint* base, const CComBSTR& affiliation, IGeometryCollection* parts,
                   const BSTR* lines, int count, IArray* symbols, double size, double angle, int incline,
                   quolTextJustifyEnum justify, ILine* line, double xOffset, double yOffset, double unit) {
  // The offsets move the anchor, not the base. With a line, later texts are measured from the base
  // again, so only the first text written carries the offsets; without a line each anchor follows
  // from the last and the whole block moves.
  CComPtr<IPoint> anchor = Shifted(base, unit * xOffset, unit * yOffset);
  for (int i = 0; i < count; ++i) {
    // Leaves the anchor where it is, so the next text that is not blank takes this place.
    if (IsBlank(lines[i])) continue;
    // Applies to horizontal text only: the angle must be exactly 0, so a single letter at a slant
    // keeps its anchor.
    if (SysStringLen(lines[i]) == 1 && justify == quolTextJustifyCenter && angle == 0.0)
      anchor = Shifted(anchor, kSingleLetterShift * size, 0);
    RendererHelper::AddText(factory, parts, symbols, affiliation, CComBSTR(lines[i]), anchor, size, angle, justify);
    // With a line, the distance is counted from the base by index, and the sign of the incline
    // picks the side: at size 10 and incline 1 the second line lies 11 to the right of the
    // direction. Without a line, each step goes straight down by 11, whatever the text angle.
    anchor = line ? Square(line, base, incline * (i + 1) * kLineSpacing * size)
                  : Shifted(anchor, 0, -kLineSpacing * size);
  }
}

}  // namespace

// The offsets are counted in dOffsetSize, or in dSize when that is 0, so they need not grow with
// the text.
void RendererHelper::ConstructStackedText(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                          IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                          IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                          quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd, double dSpace,
                                          double dXOffset, double dYOffset, double dOffsetSize) {
  const double gap = dSpace != 0.0 ? dSpace : kDefaultGap;
  CComPtr<IPoint> base = BasePoint(pPoint, pLine, bEnd, gap, dSize);
  StackFromBase(pFactory, base, sAffiliation, pGeometryCollection, aStrings, iCount, pSymbolSet, dSize, dAngle,
                iIncline, eJustify, pLine, dXOffset, dYOffset, dOffsetSize != 0.0 ? dOffsetSize : dSize);
}

void RendererHelper::ConstructStackedText3(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                           IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                           IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                           quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd,
                                           double dSpace, double dXOffset, double dYOffset) {
  // A text size of 0 leaves a sideways move of one dSize when there is a line.
  ConstructStackedText4(pFactory, pPoint, sAffiliation, pGeometryCollection, aStrings, iCount, pSymbolSet, dSize, dAngle,
                        iIncline, eJustify, pLine, bEnd, dSpace, dXOffset, dYOffset, 0);
}

void RendererHelper::ConstructStackedText4(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                           IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                           IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                           quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd,
                                           double dSpace, double dXOffset, double dYOffset, double dTextSize) {
  const double gap = dSpace != 0.0 ? dSpace : kDefaultGap;
  CComPtr<IPoint> base = BasePoint(pPoint, pLine, bEnd, gap, dSize);
  // Moves the base itself, so every line of the block keeps the distance, unlike the offsets. With
  // dSize 10, dTextSize 6 and incline 1 the block starts 16 to the right of the direction. Without
  // a line dTextSize has no effect.
  if (pLine) base = Square(pLine, base, iIncline * (dSize + dTextSize));
  StackFromBase(pFactory, base, sAffiliation, pGeometryCollection, aStrings, iCount, pSymbolSet, dSize, dAngle,
                iIncline, eJustify, pLine, dXOffset, dYOffset, dSize);
}

// Differs from the others in its base: even with a line, the block starts at pPoint unless bAtEnds
// is set, and the line then gives only the direction of stacking.
void RendererHelper::ConstructStackedText2(IGraphicTextFactory* pFactory, IPoint* pPoint, const CComBSTR& sAffiliation,
                                           IGeometryCollection* pGeometryCollection, const BSTR* aStrings, int iCount,
                                           IArray* pSymbolSet, double dSize, double dAngle, int iIncline,
                                           quolTextJustifyEnum eJustify, ILine* pLine, VARIANT_BOOL bEnd,
                                           double dSpace, double dXOffset, double dYOffset, bool bAtEnds,
                                           double dVerticalSpace, bool bAllowSpaces) {
  const double gap = dSpace != 0.0 ? dSpace : kDefaultGap;
  const double spacing = dVerticalSpace != 0.0 ? dVerticalSpace : kLineSpacing;
  CComPtr<IPoint> base;
  // A line without length has no direction to stack along, so nothing is written.
  if (pLine && LengthOf(pLine) == 0.0) return;
  // BasePoint may get a null point here because the line is known to exist. The block starts half
  // a size to the side that the incline picks.
  if (pLine && bAtEnds)
    base = Square(pLine, BasePoint(nullptr, pLine, bEnd, gap, dSize), iIncline * 0.5 * dSize);
  else
    base = Required(pPoint);
  CComPtr<IPoint> anchor = Shifted(base, dSize * dXOffset, dSize * dYOffset);
  for (int i = 0; i < iCount; ++i) {
    const bool blank = IsBlank(aStrings[i]);
    // With bAllowSpaces a blank line goes on to the anchor step below: no text is added, but its
    // row stays empty.
    if (blank && !bAllowSpaces) continue;
    if (!blank) AddText(pFactory, pGeometryCollection, pSymbolSet, sAffiliation, CComBSTR(aStrings[i]), anchor, dSize,
                        dAngle, eJustify);
    anchor = pLine ? Square(pLine, base, iIncline * (i + 1) * spacing * dSize) : Shifted(anchor, 0, -spacing * dSize);
  }
}

// Stacks the texts on one side of the line so that they read in their given order, whichever way
// the line runs. The sign of iSide picks the side, and the incline decides whether the stack grows
// from its first or its last string.
void RendererHelper::ConstructStackedLineText(IGraphicTextFactory* pFactory, const CComBSTR& sAffiliation,
                                              IGeometryCollection* pGeometryCollection, const BSTR* aStrings,
                                              int iCount, IArray* pSymbolSet, double dSize,
                                              quolTextJustifyEnum eJustify, ILine* pLine, double dDistance,
                                              double dFirstOffset, int iSide, bool bIsRatio) {
  double angle = 0;
  Required(pLine)->get_Angle(&angle);
  const int incline = ReturnInclination(ISegmentPtr(pLine));
  const bool inverted = (incline == -1 && iSide == 1) || (incline == 1 && iSide == -1);
  // An inverted stack starts close to the line with the last string. At size 10, with no first
  // offset and three strings, the offsets are 2, 14 and 26 for the third, second and first;
  // otherwise they are 12, 24 and 36 for the first, second and third.
  const double first = (inverted ? kAboveLine : kParallelSpacing) * dSize + dFirstOffset;
  // Any incline but 1 turns the text by half a turn.
  const double textAngle = incline == 1 ? angle : angle + kPi;
  // Counts the texts written, not the strings visited, so blanks leave no gap in the stack.
  int written = 0;
  for (int k = 0; k < iCount; ++k) {
    const BSTR text = aStrings[inverted ? iCount - 1 - k : k];
    if (IsBlank(text)) continue;
    CComPtr<IPoint> anchor = NewObject<IPoint>(CLSID_Point);
    // With bIsRatio, dDistance is a share of the line's length, otherwise a length.
    IConstructPointPtr(anchor.p)->ConstructOffset(ICurvePtr(pLine), vexoExtendEmbedded, dDistance,
                                                  bIsRatio ? VARIANT_TRUE : VARIANT_FALSE,
                                                  iSide * (first + kParallelSpacing * written * dSize));
    AddText(pFactory, pGeometryCollection, pSymbolSet, sAffiliation, CComBSTR(text), anchor, dSize, textAngle, eJustify);
    ++written;
  }
}
