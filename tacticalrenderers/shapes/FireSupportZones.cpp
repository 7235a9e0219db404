/*
 * Draws fire-support zones as a rectangle about a line's first segment or as a circle about a
 * point, with their labels. Widths and radii come in metres and are converted to map lengths at
 * the zone's middle; shapes are then built in a ground frame there, and Squeeze, Place and Angle
 * carry outlines, anchors and text angles back to the map. The rectangular airspace area reuses
 * the plain rectangle with empty texts and adds its column, and the circular one draws its own
 * ring. Both leave the choice and row of each column line to AcaColumn and supply only the
 * anchors.
 */
#include "tacticalrenderers/shapes/FireSupportZones.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/GroundFrame.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kZoneEchelonLabel = 0.25;   // of S, beyond the right long side
// Longer echelon texts still get a gap of four characters.
constexpr size_t kZoneEchelonMaxCells = 4;
constexpr double kZoneHostileLabel = 0.5;    // of S, right of the centre line at either end
// Together with the left part this opens a gap one S long in each short side, shifted toward the
// right because the "ENY" anchor lies right of the centre line.
constexpr double kZoneHostileGapRight = 0.6;
constexpr double kZoneHostileGapLeft = 0.4;
constexpr double kAcaColumnStart = 0.05;     // the rectangle's column, as a ratio of the centre line
constexpr double kAcaInside = 0.9;           // of the half width
constexpr double kAcaSecondColumn = 2.5;     // of T, right of the first
constexpr double kAcaCorner = 135;           // degrees: the circle's column starts at its upper left
// The column body reads indexes 0 to 5, so fewer strings leave only the title.
constexpr int kZoneAcaStrings = 6;
const wchar_t kZoneNoFireCircle[] = L"ACNC--";

// False for null as well as empty, since SysStringLen gives 0 for both.
bool ZoneFilled(BSTR text) { return SysStringLen(text) > 0; }

// A null middle part is skipped; an empty first part with the third " -" turns "X" into "X -".
CComBSTR ZoneJoined(const wchar_t* first, BSTR second, const wchar_t* third = L"") {
  CComBSTR joined(first);
  if (second) joined.Append(second);
  joined.Append(third);
  return joined;
}

// Writes the airspace coordination column; `place` gives the anchor of a line in column 0 or 1, row r (the
// first line at row 0, each further row one T lower).
void AcaColumn(const BSTR* texts, int count, double size, double textSize,
               const std::function<void(const CComBSTR& text, int column, int row, double height)>& place) {
  // The title is written whatever the count, and at the symbol size, unlike the rows below it.
  place(CComBSTR(L"ACA"), 0, 0, size);
  // Guards every index read below; with a smaller count the array is not touched at all.
  if (count < kZoneAcaStrings) return;
  // Rows are fixed by the kind of text, not by what was written before: without a name, row 1
  // stays blank and the minimum altitude still stands in row 2.
  if (ZoneFilled(texts[0])) place(CComBSTR(texts[0]), 0, 1, textSize);
  if (ZoneFilled(texts[1])) place(ZoneJoined(L"MIN ALT: ", texts[1]), 0, 2, textSize);
  if (ZoneFilled(texts[2])) place(ZoneJoined(L"MAX ALT: ", texts[2]), 0, 3, textSize);
  if (ZoneFilled(texts[3])) place(ZoneJoined(L"Grids: ", texts[3]), 0, 4, textSize);
  // The effective time needs both ends; one alone is left out together with its "EFF: " label. The
  // end goes under the start in the second column, on row 6.
  if (ZoneFilled(texts[4]) && ZoneFilled(texts[5])) {
    place(CComBSTR(L"EFF: "), 0, 5, textSize);
    place(ZoneJoined(L"", texts[4], L" -"), 1, 5, textSize);
    place(CComBSTR(texts[5]), 1, 6, textSize);
  }
}

// The first segment of a line as a straight line (none when the line has no segments; E_POINTER when it is
// not straight).
ILinePtr FirstLine(IGeometry* shape) {
  ISegmentCollectionPtr segments(Required(shape));
  LONG count = 0;
  Required(segments)->get_SegmentCount(&count);
  // Callers have to test for this null. Later segments are ignored, so a bent line gives a zone
  // about its first stretch only.
  if (count == 0) return nullptr;
  ISegmentPtr first;
  segments->get_Segment(0, &first);
  ILinePtr line(first);
  return Required(line);
}

CComPtr<IPoint> MiddleOf(ILine* line) {
  const shapes::SegmentWalk walk{ISegmentPtr(line)};
  return walk.Along(0.5 * walk.Length());
}

// A zone's centre line, the first segment of its line, in the ground frame about its middle; the middle on the
// map (in the line's spatial reference) is where its width is measured.
struct CentreLine {
  // Members are initialised in the order of their declaration, and each needs the ones before it:
  // the frame is set about the middle, the line is brought into the frame, and the walk runs on
  // that line. Changing the declaration order would read members not yet built.
  CentreLine(ILine* onMap, IDisplayTransformation* pDT)
      : middle(MiddleOf(onMap)),
        frame(middle, pDT),
        line(shapes::NewLine(frame.InFrame(shapes::SegmentWalk(ISegmentPtr(onMap)).From()),
                             frame.InFrame(shapes::SegmentWalk(ISegmentPtr(onMap)).To()))),
        walk(ISegmentPtr(line.p)) {}
  const CComPtr<IPoint> middle;
  const GroundFrame frame;
  // Its angle is one of the frame, so it has to pass through frame.Angle before it is used for
  // text on the map.
  const CComPtr<ILine> line;
  const shapes::SegmentWalk walk;
};

void ZoneText(IGeometryCollection* parts, IArray* symbols, const CComBSTR& affiliation, const CComBSTR& text,
              IPoint* at, double height, double angle, quolTextJustifyEnum justify) {
  RendererHelper::AddText(RendererHelper::TextFactory(), parts, symbols, affiliation, text, at, height, angle,
                          justify);
}

}  // namespace

void FireSupportZones::ConstructRectangularLine(IGeometry* pShape, BSTR sSymbolID,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                IDisplayTransformation* pDT, BSTR sText, BSTR sName, BSTR sDTG,
                                                BSTR sDTG1, double Width, double Size, double TextSize,
                                                bool DrawDTGLeft, bool IsNFA) {
  const ILinePtr mapLine = FirstLine(pShape);
  // A line without segments draws nothing and raises no error.
  if (!mapLine) return;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  // Built about the centre line in the ground frame, where the width is as long across it every way.
  const CentreLine centreLine(mapLine, pDT);
  const GroundFrame& frame = centreLine.frame;
  const shapes::SegmentWalk& walk = centreLine.walk;
  // L is measured in the frame, while S and T are still text heights on the map; only Sf and Tf
  // may be mixed with L and the half width.
  const double L = walk.Length(), S = Size, T = TextSize;
  // The texts' sizes as lengths of the frame, to place them by.
  const double Sf = frame.FromNorthSouth(S), Tf = frame.FromNorthSouth(T);
  const CComPtr<IPoint> centre = walk.Along(0.5 * L), from = walk.From(), to = walk.To();
  // Width is the full width, so a zone of 500 m reaches 250 m to either side of the centre line.
  const double halfwit = 0.5 * RendererHelper::ConvertMetersToMapDistance(Width, centreLine.middle, pDT);
  auto across = [&](IPoint* base, double distance) { return walk.Perpendicular(base, distance); };
  // Positive distances lie right of the line's direction. For a line from (0, 0) to (1000, 0) and
  // a half width of 250 the corners are (0, -250), (0, 250), (1000, 250) and (1000, -250).
  const CComPtr<IPoint> bl = across(from, halfwit), tl = across(from, -halfwit), tr = across(to, -halfwit),
                        br = across(to, halfwit);
  double tangle = 0;
  centreLine.line->get_Angle(&tangle);
  // Takes anchors in the frame but heights in map units: only the anchor and the angle are
  // converted.
  auto write = [&](const CComBSTR& text, IPoint* at, double height, quolTextJustifyEnum justify) {
    ZoneText(pGeometryCollection, pSymbolSet, affiliation, text, frame.Place(at), height, frame.Angle(tangle, at),
             justify);
  };

  if (ZoneFilled(sText)) write(CComBSTR(sText), centre, S, quolTextJustifyCenter);
  if (ZoneFilled(sName)) write(CComBSTR(sName), across(centre, Tf), T, quolTextJustifyCenter);
  if (DrawDTGLeft) {
    // Anchored on the short side at the line's start and right-justified, so the texts end at the
    // outline and lie outside it. With a half width of 250 and Tf = 20 they stand 230 and 210 left
    // of the centre line.
    if (ZoneFilled(sDTG)) write(CComBSTR(sDTG), across(from, -(halfwit - Tf)), T, quolTextJustifyRight);
    if (ZoneFilled(sDTG1)) write(CComBSTR(sDTG1), across(from, -(halfwit - 2 * Tf)), T, quolTextJustifyRight);
  } else {
    // Two texts share one anchor, the first ending there with its "-" and the second starting
    // there, so they read as one line split at the centre whatever their lengths.
    if (ZoneFilled(sDTG)) write(ZoneJoined(L"", sDTG, L"-"), across(centre, 2 * Tf), T, quolTextJustifyRight);
    if (ZoneFilled(sDTG1)) write(CComBSTR(sDTG1), across(centre, 2 * Tf), T, quolTextJustifyLeft);
  }
  const CComBSTR echelon = RendererHelper::FetchEchelonText(sSymbolID);
  // Stay null without an echelon; the test for a gap below relies on that.
  CComPtr<IPoint> blc, brc;
  if (echelon.Length() > 0) {
    write(echelon, across(centre, halfwit + kZoneEchelonLabel * Sf), S, quolTextJustifyCenter);
    // Half the gap as a ratio of L. Two characters with Sf = 20 and L = 400 give 0.05, so the side
    // is open from 0.45 to 0.55 of its length, which is 40 or 2 Sf.
    const double hrat = static_cast<double>(std::min<size_t>(echelon.Length(), kZoneEchelonMaxCells)) * Sf / L * 0.5;
    blc = across(walk.Along((0.5 - hrat) * L), halfwit);
    brc = across(walk.Along((0.5 + hrat) * L), halfwit);
  }
  const bool enemy = affiliation == L"H";
  CComPtr<IPoint> bel, tel, ber, ter;
  if (enemy) {
    // With Sf = 20 the short sides are open from 12 right of the centre line to 8 left of it,
    // around the "ENY" anchored 10 to the right.
    bel = across(from, kZoneHostileGapRight * Sf);
    tel = across(from, -kZoneHostileGapLeft * Sf);
    ber = across(to, kZoneHostileGapRight * Sf);
    ter = across(to, -kZoneHostileGapLeft * Sf);
    write(CComBSTR(L"ENY"), across(from, kZoneHostileLabel * Sf), S, quolTextJustifyCenter);
    write(CComBSTR(L"ENY"), across(to, kZoneHostileLabel * Sf), S, quolTextJustifyCenter);
  }

  // Each call appends a shape of its own, squeezed from the frame to the map and drawn with the
  // same line symbol.
  auto piece = [&](std::initializer_list<IPoint*> points) {
    CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
    shapes::AddPathOf(polyline, points);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, frame.Squeeze(IGeometryPtr(polyline.p)), line);
  };
  const bool gap = blc && brc;
  // The cuts decide the number of pieces: a plain zone is one closed path, an echelon alone gives
  // 3 pieces, a hostile zone 6, and a hostile zone with an echelon 7.
  if (!gap && !enemy) {
    piece({bl, tl, tr, br, bl});
  } else {
    // Both branches leave out the long side from br to bl, which is drawn after them, whole or
    // with the echelon gap.
    if (enemy) {
      piece({bl, bel});
      piece({tel, tl});
      piece({tl, tr});
      piece({tr, ter});
      piece({ber, br});
    } else {
      piece({bl, tl, tr, br});
    }
    if (gap) {
      piece({br, brc});
      piece({blc, bl});
    } else {
      piece({br, bl});
    }
  }
  // The outline may be in pieces that enclose nothing, so the hatch gets its own closed polygon
  // over the full rectangle, without the label gaps.
  if (IsNFA) {
    CComPtr<ISimpleFillSymbol> hatch = SymbolHelper::MakeSimpleFillSymbol(affiliation);
    hatch->put_Style(vexoSFSBackwardDiagonal);
    CComPtr<IGeometryCollection> polygon = NewObject<IGeometryCollection>(CLSID_Polygon);
    shapes::AddRingOf(polygon, {bl, tl, tr, br, bl});
    shapes::AppendShape(pGeometryCollection, pSymbolSet, frame.Squeeze(IGeometryPtr(polygon.p)), hatch);
  }
}

void FireSupportZones::ConstructAirspaceCoordinationAreaRectangle(IGeometry* pShape, BSTR sSymbolID,
                                                                  IGeometryCollection* pGeometryCollection,
                                                                  IArray* pSymbolSet, IDisplayTransformation* pDT,
                                                                  const BSTR* pArray, int StringCount, double Width,
                                                                  double Size, double TextSize) {
  const ILinePtr mapLine = FirstLine(pShape);
  // The call below would draw nothing for such a line either, but the column needs a centre line
  // to hang from.
  if (!mapLine) return;
  CComBSTR empty(L"");
  // Empty texts suppress the zone's own labels, and the last flag the hatch; the echelon marker
  // and "ENY" still appear, as they depend on the identifier.
  ConstructRectangularLine(pShape, sSymbolID, pGeometryCollection, pSymbolSet, pDT, empty, empty, empty, empty, Width,
                           Size, TextSize, false, false);
  const CComBSTR affiliation = shapes::AffiliationOf(sSymbolID);
  // Built from the same segment as inside the call above, so the column lies in the same frame as
  // the outline.
  const CentreLine centreLine(mapLine, pDT);
  const shapes::SegmentWalk& walk = centreLine.walk;
  const double L = walk.Length(), S = Size, T = TextSize;
  const double W = RendererHelper::ConvertMetersToMapDistance(Width, centreLine.middle, pDT);
  const double Sf = centreLine.frame.FromNorthSouth(S), Tf = centreLine.frame.FromNorthSouth(T);
  // Distance of the title left of the centre line: nine tenths of the half width, less one title
  // height. For W = 1000 and Sf = 50 it is 400.
  const double D = 0.5 * kAcaInside * W - Sf;
  // The second column is set off by a length, not a ratio: with L = 2000 and Tf = 40 the columns
  // start at 100 and 200 along the line.
  const CComPtr<IPoint> bases[] = {walk.Along(kAcaColumnStart * L),
                                   walk.Along((kAcaColumnStart + kAcaSecondColumn * Tf / L) * L)};
  double angle = 0;
  centreLine.line->get_Angle(&angle);
  AcaColumn(pArray, StringCount, S, T, [&](const CComBSTR& text, int column, int row, double height) {
    // The minus sign puts the column on the left side; each row moves Tf back toward the right.
    // From 400 with Tf = 40, row 1 lies at 360 and row 6 at 160.
    const CComPtr<IPoint> at = walk.Perpendicular(bases[column], -(D - row * Tf));
    ZoneText(pGeometryCollection, pSymbolSet, affiliation, text, centreLine.frame.Place(at), height,
             centreLine.frame.Angle(angle, at), quolTextJustifyLeft);
  });
}

void FireSupportZones::ConstructRadialCircle(IGeometry* pShape, BSTR sSymbolID,
                                             IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                             IDisplayTransformation* pDT, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                             BSTR sTopText, BSTR sText, double Radius, double Size, double TextSize,
                                             bool DrawDTGLeft) {
  IPointPtr point(Required(pShape));
  Required(point);
  const double R = RendererHelper::ConvertMetersToMapDistance(Radius, point, pDT), S = Size, T = TextSize;
  const GroundFrame frame(point, pDT);
  const CComBSTR affiliation = shapes::AffiliationOf(sSymbolID);
  // Only the fourth character decides between the dashed and the plain outline; a shorter
  // identifier counts as not planned.
  const bool planned = SysStringLen(sSymbolID) > 3 && sSymbolID[3] == L'A';
  CComPtr<ISimpleFillSymbol> fill = planned ? SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation)
                                            : SymbolHelper::MakeOutlinedFillSymbol(affiliation);
  if (SysStringLen(sSymbolID) >= 10 && std::wstring_view(sSymbolID + 4, 6) == kZoneNoFireCircle)
    fill->put_Style(vexoSFSBackwardDiagonal);
  // A polygon, since the symbol carries fill and outline together and one shape serves for both.
  CComPtr<IGeometryCollection> circle = NewObject<IGeometryCollection>(CLSID_Polygon);
  shapes::AddSegmentRing(circle, shapes::NewCircle(point, R));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, frame.Squeeze(IGeometryPtr(circle.p)), fill);
  const shapes::XY at = shapes::CoordsOf(point);
  // At x of the frame and y of the map (the texts' heights are the map's), placed and turned by the frame.
  auto write = [&](const CComBSTR& text, double x, double y, double height, quolTextJustifyEnum justify) {
    // Offsets of S and T are map lengths and R is one of the frame, so only y is converted before
    // Place takes both.
    const shapes::XY place{x, at.y + frame.FromNorthSouth(y - at.y)};
    ZoneText(pGeometryCollection, pSymbolSet, affiliation, text, frame.Place(place), height, frame.Angle(0, place),
             justify);
  };
  // The name makes room for the label: with T = 10 it stands 10 below the centre under a label,
  // and 5 below without one.
  if (ZoneFilled(sName))
    write(CComBSTR(sName), at.x, ZoneFilled(sText) ? at.y - T : at.y - 0.5 * T, T, quolTextJustifyCenter);
  if (DrawDTGLeft) {
    // The date-time groups stand outside the circle at its left edge, one T apart and evenly about
    // the centre's height.
    if (ZoneFilled(sDTG)) write(CComBSTR(sDTG), at.x - R, at.y + 0.5 * T, T, quolTextJustifyRight);
    if (ZoneFilled(sDTG1)) write(CComBSTR(sDTG1), at.x - R, at.y - 0.5 * T, T, quolTextJustifyRight);
  } else {
    // Split at the centre line as in the rectangle, with the "-" kept on the first text even when
    // the second is empty.
    if (ZoneFilled(sDTG)) write(ZoneJoined(L"", sDTG, L"-"), at.x, at.y - 2 * T, T, quolTextJustifyRight);
    if (ZoneFilled(sDTG1)) write(CComBSTR(sDTG1), at.x, at.y - 2 * T, T, quolTextJustifyLeft);
  }
  if (ZoneFilled(sText)) write(CComBSTR(sText), at.x, at.y + 0.5 * S, S, quolTextJustifyCenter);
  // Keeps its row one S above the label even when the label is empty.
  if (ZoneFilled(sTopText)) write(CComBSTR(sTopText), at.x, at.y + 1.5 * S, S, quolTextJustifyCenter);
}

void FireSupportZones::ConstructAirspaceCoordinationAreaCircle(IGeometry* pShape, BSTR sSymbolID,
                                                               IGeometryCollection* pGeometryCollection,
                                                               IArray* pSymbolSet, IDisplayTransformation* pDT,
                                                               const BSTR* pArray, int StringCount, double Radius,
                                                               double Size, double TextSize) {
  IPointPtr point(Required(pShape));
  Required(point);
  const double R = RendererHelper::ConvertMetersToMapDistance(Radius, point, pDT), S = Size, T = TextSize;
  const GroundFrame frame(point, pDT);
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  // A polyline rather than a polygon, because the ring is drawn with the line symbol and has no
  // fill.
  CComPtr<IGeometryCollection> circle = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddSegmentPath(circle, shapes::NewCircle(point, R));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, frame.Squeeze(IGeometryPtr(circle.p)), line);
  const shapes::XY at = shapes::CoordsOf(point);
  const double Sf = frame.FromNorthSouth(S), Tf = frame.FromNorthSouth(T);
  // The column hangs from the circle's point at 135 degrees: for R = 1000 that is about 707 left
  // of and 707 above the centre. The title drops by Sf from there, so with Sf = 50 it stands at
  // 657.
  const double baseX = at.x + R * std::cos(shapes::Radians(kAcaCorner));
  const double C = at.y + R * std::sin(shapes::Radians(kAcaCorner)) - Sf;
  AcaColumn(pArray, StringCount, S, T, [&](const CComBSTR& text, int column, int row, double height) {
    // With Tf = 40 the second column lies 100 right of the first, and row 6 lies 240 below the
    // title.
    const shapes::XY place{baseX + column * kAcaSecondColumn * Tf, C - row * Tf};
    ZoneText(pGeometryCollection, pSymbolSet, affiliation, text, frame.Place(place), height, frame.Angle(0, place),
             quolTextJustifyLeft);
  });
}
