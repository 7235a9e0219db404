/*
 * Draws an area's boundary, its texts and an optional hatch into a geometry collection and a
 * symbol array. The boundary is one filled shape when nothing has to be written on it; otherwise
 * the outer ring is cut into pieces and the texts are set in the gaps. Texts inside the area are
 * placed from a label point, and dates may go beside the envelope instead. The airspace method
 * calls the fire support method with empty texts for the boundary, then writes its own column of
 * lines.
 */
#include "tacticalrenderers/shapes/FireSupportAreas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kFsaHostileAt[] = {0.25, 0.75};  // the ends of the "ENY" gaps, as ratios of the boundary
constexpr double kFsaHostileGap = 2;               // in sizes S
constexpr double kFsaEchelonAt = 0.5;
// A longer echelon text is still given a gap of only four sizes.
constexpr size_t kFsaEchelonMaxCells = 4;
constexpr double kAcaColumnLeft = 0.4;  // of the envelope's width, left of the label point
constexpr int kAcaStrings = 6;
const wchar_t kFsaHostileText[] = L"ENY";

bool FsaFilled(BSTR text) { return SysStringLen(text) > 0; }

CComBSTR FsaJoined(BSTR first, const wchar_t* second) {
  // A null first string is joined as an empty one.
  CComBSTR joined(first ? first : L"");
  joined.Append(second);
  return joined;
}

// A text of height `height` centred in the gap of the boundary between the ratios, turned along the gap.
void FsaGapText(ICurve* boundary, double from, double to, const CComBSTR& affiliation, const CComBSTR& text,
                double height, IGeometryCollection* parts, IArray* symbols) {
  // VARIANT_TRUE makes the host read from and to as ratios of the length, not distances. The two
  // points then give both the place and the angle of the text.
  CComPtr<IPoint> a = NewObject<IPoint>(CLSID_Point), b = NewObject<IPoint>(CLSID_Point);
  boundary->QueryPointAlong(vexoNoExtension, from, VARIANT_TRUE, a);
  boundary->QueryPointAlong(vexoNoExtension, to, VARIANT_TRUE, b);
  RendererHelper::AddText(RendererHelper::TextFactory(), parts, symbols, affiliation, text,
                          RendererHelper::FetchIdealTextPoint(a, b, height), height, RendererHelper::FetchAngle(a, b),
                          quolTextJustifyCenter);
}

}  // namespace

void FireSupportAreas::ConstructFireSupportArea(IGeometry* pShape, BSTR sSymbolID,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                BSTR sText, BSTR sTopText, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                                double Size, double TextSize, bool DrawDTGLeft, bool IsNFA,
                                                bool IsTargetGroup) {
  IPointCollectionPtr vertices(pShape);
  LONG vertexCount = 0;
  if (vertices) vertices->get_PointCount(&vertexCount);
  // A null shape, or one with two points or fewer, adds nothing at all.
  if (!pShape || vertexCount <= 2) return;
  const double S = Size, T = TextSize;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  const CComBSTR echelon = RendererHelper::FetchEchelonText(sSymbolID);
  const bool enemy = affiliation == L"H";
  const size_t etl = echelon.Length();
  // Only a target group carries its name on the boundary; for other areas the name is written
  // inside and needs no gap.
  const size_t namelen = IsTargetGroup ? SysStringLen(sName) : 0;

  if (!enemy && etl == 0 && namelen == 0) {
    CComPtr<IFillSymbol> fill;
    RendererHelper::FetchFillSymbol(sSymbolID, &fill, nullptr);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, fill);
  } else {
    // The gaps open the first (outer) ring; the other rings, holes and further parts, are drawn whole.
    ICurvePtr boundary(shapes::OuterRingOf(pShape));
    const double L = shapes::LengthOf(Required(boundary));
    // Every gap below is divided by L, and the negated test also turns away a length that is not a
    // number.
    if (!(L > 0)) return;
    shapes::AppendLaterRings(pGeometryCollection, pSymbolSet, pShape, line);
    // With L = 1000, S = 20, T = 10 and a name of 6 characters, the name needs 60 / 1000 = 0.06 of
    // the boundary and each "ENY" 40 / 1000 = 0.04.
    const double nameneed = static_cast<double>(namelen) * T / L, enyratio = kFsaHostileGap * S / L;
    const double echtextlen = static_cast<double>(std::min(etl, kFsaEchelonMaxCells)) * S / L;
    // The pieces between the gaps, in order along the boundary.
    std::vector<std::pair<double, double>> pieces;
    // The name's gap sits at the very start of the ring, so the first piece begins after it.
    double from = namelen > 0 ? nameneed : 0;
    // Each piece runs from the end of the previous gap to the start of this one, so the gaps must
    // be given in rising order.
    auto gapAt = [&](double start, double end) {
      pieces.emplace_back(from, start);
      from = end;
    };
    if (enemy) gapAt(kFsaHostileAt[0] - enyratio, kFsaHostileAt[0]);
    if (etl > 0) gapAt(kFsaEchelonAt - echtextlen, kFsaEchelonAt);
    if (enemy) gapAt(kFsaHostileAt[1] - enyratio, kFsaHostileAt[1]);
    // Continuing the example with an echelon of 2 characters, the pieces are 0.06 to 0.21, 0.25 to
    // 0.46, 0.5 to 0.71 and 0.75 to 1.
    pieces.emplace_back(from, 1.0);
    for (auto [start, end] : pieces) {
      ICurvePtr piece;
      boundary->GetSubcurve(start, end, VARIANT_TRUE, &piece);
      CComPtr<IGeometryCollection> path = NewObject<IGeometryCollection>(CLSID_Polyline);
      ISegmentCollectionPtr segments(Required(piece));
      CComPtr<ISegmentCollection> part = NewObject<ISegmentCollection>(CLSID_Path);
      // The subcurve's segments are gathered into a single path, so each piece becomes a polyline
      // of one part with its own entry.
      part->AddSegmentCollection(segments);
      path->AddGeometry(IGeometryPtr(part.p));
      shapes::AppendShape(pGeometryCollection, pSymbolSet, path, line);
    }
    if (namelen > 0)
      FsaGapText(boundary, 0, nameneed, affiliation, CComBSTR(sName), S, pGeometryCollection, pSymbolSet);
    if (enemy)
      for (double at : kFsaHostileAt)
        FsaGapText(boundary, at - enyratio, at, affiliation, CComBSTR(kFsaHostileText), S, pGeometryCollection,
                   pSymbolSet);
    if (etl > 0)
      FsaGapText(boundary, kFsaEchelonAt - echtextlen, kFsaEchelonAt, affiliation, echelon, S, pGeometryCollection,
                 pSymbolSet);
  }

  // The inside texts hang on this one point, so they move together when it changes.
  const shapes::XY p = shapes::CoordsOf(RendererHelper::ReturnPointForPolygon(IAreaPtr(pShape)));
  IEnvelopePtr box;
  pShape->get_Envelope(&box);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  Required(box)->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  auto write = [&](const CComBSTR& text, double x, double y, double height, quolTextJustifyEnum justify) {
    RendererHelper::AddText(RendererHelper::TextFactory(), pGeometryCollection, pSymbolSet, affiliation, text,
                            shapes::NewPoint(x, y), height, 0, justify);
  };
  const bool named = FsaFilled(sName);
  // When both texts stand inside, sText ends at the label point with a trailing space and the name
  // starts there, so the two read as one line although their heights differ.
  if (FsaFilled(sText))
    write(named ? FsaJoined(sText, L" ") : CComBSTR(sText), p.x, p.y, S,
          named ? quolTextJustifyRight : quolTextJustifyCenter);
  if (FsaFilled(sTopText)) write(CComBSTR(sTopText), p.x, p.y + S, S, quolTextJustifyCenter);
  if (named && !IsTargetGroup)
    write(CComBSTR(sName), p.x, p.y, T, FsaFilled(sText) ? quolTextJustifyLeft : quolTextJustifyCenter);
  // On the left, the dates end at the envelope's left edge, one and two text heights below its
  // top. Otherwise they share the row below the label point, the first ending there with its dash
  // and the second starting there.
  if (DrawDTGLeft) {
    if (FsaFilled(sDTG)) write(CComBSTR(sDTG), xMin, yMax - T, T, quolTextJustifyRight);
    if (FsaFilled(sDTG1)) write(CComBSTR(sDTG1), xMin, yMax - 2 * T, T, quolTextJustifyRight);
  } else {
    if (FsaFilled(sDTG)) write(FsaJoined(sDTG, L" - "), p.x, p.y - T, T, quolTextJustifyRight);
    if (FsaFilled(sDTG1)) write(CComBSTR(sDTG1), p.x, p.y - T, T, quolTextJustifyLeft);
  }

  // The hatch is a further entry over the whole shape, added after the boundary and the texts.
  if (IsNFA) {
    CComPtr<ISimpleFillSymbol> hatch = SymbolHelper::MakeSimpleFillSymbol(affiliation);
    hatch->put_Style(vexoSFSBackwardDiagonal);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, hatch);
  }
}

void FireSupportAreas::ConstructAirspaceCoordinationArea(IGeometry* pShape, BSTR sSymbolID,
                                                         IGeometryCollection* pGeometryCollection,
                                                         IArray* pSymbolSet, const BSTR* pArray, int StringCount,
                                                         double Size, double TextSize) {
  CComBSTR empty(L"");
  // Empty texts leave just the boundary, with its "ENY" and echelon gaps where the identifier
  // calls for them.
  ConstructFireSupportArea(pShape, sSymbolID, pGeometryCollection, pSymbolSet, empty, empty, empty, empty, empty,
                           Size, TextSize, true, false, false);
  // The code below reads pArray up to index 5, so a shorter array gets no column, not even the
  // heading.
  if (StringCount < kAcaStrings) return;
  const double S = Size, T = TextSize;
  const CComBSTR affiliation = shapes::AffiliationOf(sSymbolID);
  const shapes::XY p = shapes::CoordsOf(RendererHelper::ReturnPointForPolygon(IAreaPtr(Required(pShape))));
  IEnvelopePtr box;
  pShape->get_Envelope(&box);
  double width = 0;
  Required(box)->get_Width(&width);
  // An envelope 100 wide puts the column's left edge 40 to the left of the label point.
  const double x = p.x - kAcaColumnLeft * width;
  auto write = [&](const CComBSTR& text, double y, double height) {
    RendererHelper::AddText(RendererHelper::TextFactory(), pGeometryCollection, pSymbolSet, affiliation, text,
                            shapes::NewPoint(x, y), height, 0, quolTextJustifyLeft);
  };
  auto prefixed = [](const wchar_t* prefix, BSTR text) {
    CComBSTR line(prefix);
    line.Append(text);
    return line;
  };
  // Every line has a fixed row, from three text heights above the label point to three below, so
  // an empty string leaves its row blank and the others do not move up.
  write(CComBSTR(L"ACA"), p.y + 3 * T, S);
  if (FsaFilled(pArray[0])) write(CComBSTR(pArray[0]), p.y + 2 * T, T);
  if (FsaFilled(pArray[1])) write(prefixed(L"MIN ALT: ", pArray[1]), p.y + T, T);
  if (FsaFilled(pArray[2])) write(prefixed(L"MAX ALT: ", pArray[2]), p.y, T);
  if (FsaFilled(pArray[3])) write(prefixed(L"Grids: ", pArray[3]), p.y - T, T);
  // The two times form one range over two rows, so both must be present or neither is written. The
  // spaces before the second indent it beneath the first.
  if (FsaFilled(pArray[4]) && FsaFilled(pArray[5])) {
    write(FsaJoined(prefixed(L"EFF: ", pArray[4]), L" -"), p.y - 2 * T, T);
    write(prefixed(L"         ", pArray[5]), p.y - 3 * T, T);
  }
}
