/*
 * Draws state-of-ground symbols as a box about the anchor point with marks chosen by function
 * code. Each public method resolves the anchor first and adds nothing if that fails. It then adds
 * the box through GroundAddBox, whose returned line symbol is reused for lines inside the box,
 * adds the marks, and ends with the name label. Offsets run from -0.5 to 0.5 across the box
 * because they are fractions of Size, and the box is Size wide and high.
 */
#include "tacticalrenderers/shapes/StateOfGroundSymbols.h"

#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherGlyphs.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::IsCode;
using weather::Offset;

// Line widths go to the symbol as they are and do not scale with Size, unlike the dot, wave,
// letter and star values below, which are multiplied by it.
constexpr double kGroundBoxWidth = 4;
constexpr double kGroundStarWidth = 6;
constexpr Offset kGroundLabel{0.55, 0.4};
constexpr double kGroundDotRadius = 0.1;
constexpr double kGroundWaveSize = 0.25;
constexpr double kGroundLetterSize = 0.8;
constexpr double kGroundStarSize = 0.4;

// Names the sides that are drawn; the snow symbols use the two open forms for some of their codes.
enum class GroundBoxSides { Full, OpenTop, LeftAndBottom };

// The box with its line, the first piece; the line for the marks.
CComPtr<ILineSymbol> GroundAddBox(const weather::Anchor& anchor, GroundBoxSides sides, IGeometryCollection* gc,
                                  IArray* symbols) {
  // The two flags passed to the rectangle switch the top and the right side: Full gives true,
  // true; OpenTop gives false, true; LeftAndBottom gives false, false.
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(0, 0, 0, kGroundBoxWidth);
  weather::AddPiece(
      gc, symbols,
      RendererHelper::ConstructOutlineRectangle(anchor.At(0, 0), anchor.Size(), anchor.Size(),
                                                sides == GroundBoxSides::Full, sides != GroundBoxSides::LeftAndBottom),
      line);
  return line;
}

void GroundAddSegment(const weather::Anchor& anchor, Offset from, Offset to, IGeometryCollection* gc, IArray* symbols,
                      IUnknown* line) {
  weather::AddPiece(gc, symbols, RendererHelper::MakeSimpleLineSegment(anchor.At(from), anchor.At(to)), line);
}

// The wave spans the full box width at height b. With Size 8 and b 0.125 it runs from 4 left to 4
// right of the anchor, 1 above its centre, with wave size 2.
void GroundAddWave(const weather::Anchor& anchor, double b, IGeometryCollection* gc, IArray* symbols, IUnknown* line) {
  const double s = anchor.Size();
  weather::AddPiece(gc, symbols,
                    RendererHelper::ConstructFlatWavyLine(anchor.X() - 0.5 * s, anchor.X() + 0.5 * s,
                                                          anchor.Y() + b * s, kGroundWaveSize * s),
                    line);
}

}  // namespace

void StateOfGroundSymbols::ConstructDottedNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode,
                                                      IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                      BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<IFillSymbol> dot = RendererHelper::FetchColorFillSymbol(0, 0, 0, nullptr);
  GroundAddBox(anchor, GroundBoxSides::Full, pGeometryCollection, pSymbolSet);
  // Stays empty for a code that is not compared, so the loop adds no disc. For "GNFL--" with Size
  // 10 the centres are (0, 2), (-2, -1.5) and (2, -1.5), each disc of radius 1.
  std::vector<Offset> dots;
  if (IsCode(sFuncCode, L"GNM---"))
    dots = {{0, 0}};
  else if (IsCode(sFuncCode, L"GNW-SW"))
    dots = {{0, 0.15}, {0, -0.15}};
  else if (IsCode(sFuncCode, L"GNFL--"))
    dots = {{0, 0.2}, {-0.2, -0.15}, {0.2, -0.15}};
  for (Offset centre : dots)
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, centre, kGroundDotRadius), dot);
  weather::AddNameLabel(anchor, kGroundLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void StateOfGroundSymbols::ConstructLinedNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode,
                                                     IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                     BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = GroundAddBox(anchor, GroundBoxSides::Full, pGeometryCollection, pSymbolSet);
  if (IsCode(sFuncCode, L"GNFZ--")) {
    GroundAddSegment(anchor, {-0.5, -0.25}, {0.5, -0.25}, pGeometryCollection, pSymbolSet, line);
  } else if (IsCode(sFuncCode, L"GNG-TI")) {
    GroundAddWave(anchor, 0, pGeometryCollection, pSymbolSet, line);
  } else if (IsCode(sFuncCode, L"GSI---")) {
    GroundAddWave(anchor, 0.125, pGeometryCollection, pSymbolSet, line);
    GroundAddWave(anchor, -0.125, pGeometryCollection, pSymbolSet, line);
  }
  weather::AddNameLabel(anchor, kGroundLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void StateOfGroundSymbols::ConstructLetteredNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode,
                                                        IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                        BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  // Kept in a variable because it decides twice: the form of the box here and the letter S further
  // down.
  const bool openTop = IsCode(sFuncCode, L"GNLDN-");
  CComPtr<ILineSymbol> line =
      GroundAddBox(anchor, openTop ? GroundBoxSides::OpenTop : GroundBoxSides::Full, pGeometryCollection, pSymbolSet);
  // The letter grows with the box, not with the label: Size 10 gives a letter size of 8, placed
  // 0.5 above the centre.
  auto letter = [&](const wchar_t* text) {
    CComPtr<IPoint> at = anchor.At(0, 0.05);
    WeatherSymbolFrame::ConstructColoredMETOCTextPoint(IGeometryPtr(at.p), pGeometryCollection, pSymbolSet,
                                                       CComBSTR(text), 0, 0, 0, CComBSTR(L""), kGroundLetterSize * Size,
                                                       TextSize);
  };
  if (openTop || IsCode(sFuncCode, L"GNLDTC")) {
    letter(L"S");
  } else if (IsCode(sFuncCode, L"GNLDMC")) {
    letter(L"S");
    // Runs the full height of the box through the letter, which sets this code apart from
    // "GNLDTC".
    GroundAddSegment(anchor, {0, 0.5}, {0, -0.5}, pGeometryCollection, pSymbolSet, line);
  } else if (IsCode(sFuncCode, L"GNDEWC")) {
    letter(L"D");
  }
  weather::AddNameLabel(anchor, kGroundLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void StateOfGroundSymbols::ConstructStarredNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode,
                                                       IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                       BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  // True when the function code equals one of those listed. The lists overlap on purpose of the
  // drawing: one code can appear in several and so collect several marks.
  auto code = [sFuncCode](std::initializer_list<const wchar_t*> codes) {
    for (const wchar_t* c : codes)
      if (IsCode(sFuncCode, c)) return true;
    return false;
  };
  CComPtr<ILineSymbol> thick = RendererHelper::FetchColorLineSymbol(0, 0, 0, kGroundStarWidth);
  // Full remains for the codes that neither test names, among them "GSSCCE", "GSSLCU" and
  // "GSSDC-".
  GroundBoxSides sides = GroundBoxSides::Full;
  if (code({L"GSSCL-", L"GSSLL-"}))
    sides = GroundBoxSides::LeftAndBottom;
  else if (code({L"GSSCH-", L"GSSLH-"}))
    sides = GroundBoxSides::OpenTop;
  CComPtr<ILineSymbol> line = GroundAddBox(anchor, sides, pGeometryCollection, pSymbolSet);
  // Takes the box line as its outline, so the box has to be added before this symbol is fetched.
  CComPtr<IFillSymbol> arrow = RendererHelper::FetchColorFillSymbol(0, 0, 0, line);
  ISymbolPtr star(thick.p);
  // These tests are separate ifs, not an else chain, since the marks combine. "GSSLCE" gets the
  // centred star and the downward arrow; "GSSLCU" gets the shifted star, the diagonal and a
  // shorter downward arrow.
  if (code({L"GSSCL-", L"GSSCH-", L"GSSCCE", L"GSSLL-", L"GSSLH-", L"GSSLCE"}))
    RendererHelper::ConstructFiveStar(anchor.At(0, 0), kGroundStarSize * Size, pGeometryCollection, pSymbolSet, star);
  if (code({L"GSSCCU", L"GSSLCU", L"GSSDC-"})) {
    RendererHelper::ConstructFiveStar(anchor.At(-0.25, 0.25), kGroundStarSize * Size, pGeometryCollection, pSymbolSet,
                                      star);
    GroundAddSegment(anchor, {-0.5, -0.5}, {0.5, 0.5}, pGeometryCollection, pSymbolSet, line);
  }
  // Builds a filled polygon from the vertices as given; the callers repeat the first vertex at the
  // end to close the ring.
  auto arrowhead = [&](std::initializer_list<Offset> ring) {
    CComPtr<IPointCollection> head = NewObject<IPointCollection>(CLSID_Polygon);
    for (Offset vertex : ring) head->AddPoint(anchor.At(vertex));
    weather::AddPiece(pGeometryCollection, pSymbolSet, head, arrow);
  };
  if (code({L"GSSLL-", L"GSSLH-", L"GSSLCE", L"GSSLCU"})) {
    // The diagonal passes through (0.4, 0.4), where the longer shaft would start. With the
    // diagonal present the shaft starts at 0.25 instead, 0.15 below it.
    const double top = IsCode(sFuncCode, L"GSSLCU") ? 0.25 : 0.4;
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::PolylineThrough(anchor, {{0.4, top}, {0.4, -0.4}}),
                      line);
    // The tip (0.4, -0.4) is the lower end of the shaft, so the two must be moved together.
    arrowhead({{0.35, -0.35}, {0.45, -0.35}, {0.4, -0.4}, {0.35, -0.35}});
  }
  // Here the arrow lies along the bottom and points right, its tip again on the shaft end.
  if (code({L"GSSDC-"})) {
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::PolylineThrough(anchor, {{-0.25, -0.4}, {0.4, -0.4}}),
                      line);
    arrowhead({{0.35, -0.35}, {0.35, -0.45}, {0.4, -0.4}, {0.35, -0.35}});
  }
  weather::AddNameLabel(anchor, kGroundLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}
