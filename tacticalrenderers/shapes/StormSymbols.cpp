/*
 * Draws thunderstorm, other storm, tropical storm and volcanic symbols about an anchor point. Each
 * public method resolves the anchor, returning without output if that fails, then fetches its
 * symbols, appends the pieces and finishes with the name label. Positions are fractions of Size.
 * Small lambdas pair geometry with the method's symbols, so the code branches mostly read as lists
 * of coordinates; an unmatched code leads straight to the label call.
 */
#include "tacticalrenderers/shapes/StormSymbols.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace {

using shapes::IsCode;
using weather::Offset;

// All three labels share the height 0.4 and differ only in sideways distance: 0.3 for the tropical
// storm, 0.5 for the other storms and 0.55 for the volcanic symbols.
constexpr Offset kStormLabel{0.5, 0.4};
constexpr Offset kStormTropicalLabel{0.3, 0.4};
constexpr Offset kStormVolcanoLabel{0.55, 0.4};
// The first value is a share of the lightning's last stroke, the second a share of Size: how far
// along that stroke the arrow barbs stand, and how far to each side of it.
constexpr double kStormBarbAlong = 0.7;
constexpr double kStormBarbBeside = 0.1;
constexpr double kStormCentre = 0.2;

// One arm of the tropical storm: three quarter ellipses through the points, turning as given.
CComPtr<IPolygon> StormTropicalArm(const weather::Anchor& anchor, Offset a, Offset b, Offset c) {
  // The curves run a to b, b to c and c back to a, so the ring closes by itself. Each must start
  // where the one before ended; only the first turns the other way.
  CComPtr<ISegmentCollection> arm = NewObject<ISegmentCollection>(CLSID_Polygon);
  arm->AddSegment(RendererHelper::ConstructTwoPointCurvedSegment(anchor.At(a), anchor.At(b), true));
  arm->AddSegment(RendererHelper::ConstructTwoPointCurvedSegment(anchor.At(b), anchor.At(c), false));
  arm->AddSegment(RendererHelper::ConstructTwoPointCurvedSegment(anchor.At(c), anchor.At(a), false));
  return CComQIPtr<IPolygon>(arm.p);
}

}  // namespace

void StormSymbols::ConstructTStorm(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(255, 0, 0, 2);
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(255, 0, 0, nullptr);
  ISymbolPtr pen(line.p);
  CComPtr<IPoint> centre = anchor.At(0, 0);
  // Selects between the two base shapes: the left one for the heavy codes, the right one for the
  // others, including "WST-NP".
  auto base = [&](bool heavy) {
    if (heavy)
      RendererHelper::ConstructTStormbaseLeft(centre, Size, pGeometryCollection, pSymbolSet, pen);
    else
      RendererHelper::ConstructTStormbaseRight(centre, Size, pGeometryCollection, pSymbolSet, pen);
  };
  // Places disc, slash and star side by side over the base. With Size 10 the disc of radius 1.25
  // is centred at (-2.5, 7.25), the slash rises from (-0.5, 6) to (0.5, 8.5) and the star of size
  // 2.5 stands at (2.5, 7.25).
  auto withRain = [&](bool heavy) {
    base(heavy);
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, {-0.25, 0.725}, 0.125), fill);
    weather::AddPiece(pGeometryCollection, pSymbolSet,
                      RendererHelper::MakeSimpleLineSegment(anchor.At(-0.05, 0.6), anchor.At(0.05, 0.85)), line);
    RendererHelper::ConstructHexStar(anchor.At(0.25, 0.725), 0.25 * Size, pGeometryCollection, pSymbolSet, pen);
  };
  auto withHail = [&](bool heavy) {
    base(heavy);
    RendererHelper::ConstructTrianglePoint(anchor.At(-0.05, 0.825), 0.5 * Size, false, false, pGeometryCollection,
                                           pSymbolSet, 255, 0, 0);
  };
  // The base is added inside the branches, so an unknown code gets no base either. This code
  // frames it with two curves whose middle points lie 0.1 further out than their ends.
  if (IsCode(sFuncCode, L"WST-NP")) {
    base(false);
    weather::AddPiece(
        pGeometryCollection, pSymbolSet,
        RendererHelper::ConstructPointsCurvedLine(anchor.At(0.4, 0.6), anchor.At(0.5, 0), anchor.At(0.4, -0.6)), line);
    weather::AddPiece(
        pGeometryCollection, pSymbolSet,
        RendererHelper::ConstructPointsCurvedLine(anchor.At(-0.45, 0.6), anchor.At(-0.55, 0), anchor.At(-0.45, -0.6)),
        line);
  } else if (IsCode(sFuncCode, L"WSTMR-")) {
    withRain(false);
  } else if (IsCode(sFuncCode, L"WSTHR-")) {
    withRain(true);
  } else if (IsCode(sFuncCode, L"WSTMH-")) {
    withHail(false);
  } else if (IsCode(sFuncCode, L"WSTHH-")) {
    withHail(true);
  }
  weather::AddNameLabel(anchor, kStormLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void StormSymbols::ConstructOtherStorm(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(255, 0, 0, 2);
  auto add = [&](IUnknown* geometry) { weather::AddPiece(pGeometryCollection, pSymbolSet, geometry, line); };
  if (IsCode(sFuncCode, L"WST-FC")) {
    // The two lines mirror each other: 0.4 apart between y 0.3 and -0.3, widening to 0.8 at both
    // ends.
    add(weather::PolylineThrough(anchor, {{-0.4, 0.5}, {-0.2, 0.3}, {-0.2, -0.3}, {-0.4, -0.5}}));
    add(weather::PolylineThrough(anchor, {{0.4, 0.5}, {0.2, 0.3}, {0.2, -0.3}, {0.4, -0.5}}));
  } else if (IsCode(sFuncCode, L"WST-SQ")) {
    // Begins and ends at (0, 0.2), which closes the outline although it is a polyline drawn with a
    // line symbol.
    add(weather::PolylineThrough(anchor, {{0, 0.2}, {-0.4, 0.5}, {0, -0.5}, {0.4, 0.5}, {0, 0.2}}));
  } else if (IsCode(sFuncCode, L"WST-LG")) {
    CComPtr<IPolyline> bolt = weather::PolylineThrough(anchor, {{0.4, 0.4}, {-0.4, 0}, {0, -0.5}});
    // The walk covers only the last stroke, from (-0.4, 0) to (0, -0.5), so the barbs follow its
    // slope. With Size 10 it is about 6.4 long, and 0.7 of that leads to (-1.2, -3.5); the barb
    // ends lie 1 to either side of that point.
    shapes::SegmentWalk stroke(ISegmentPtr(shapes::NewLine(anchor.At(-0.4, 0), anchor.At(0, -0.5)).p));
    CComPtr<IPoint> along = stroke.Along(kStormBarbAlong * stroke.Length());
    // Another interface on the same polyline, so the points added here extend the bolt itself. The
    // bolt already ends at the tip; the path goes to one barb, back to the tip, then to the other,
    // and has to be complete before the piece is added.
    IPointCollectionPtr points(bolt.p);
    points->AddPoint(stroke.Perpendicular(along, -kStormBarbBeside * Size));
    points->AddPoint(anchor.At(0, -0.5));
    points->AddPoint(stroke.Perpendicular(along, kStormBarbBeside * Size));
    add(bolt);
  }
  weather::AddNameLabel(anchor, kStormLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void StormSymbols::ConstructTropicalStorm(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                          IArray* pSymbolSet, bool Filled, BSTR Name, double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(255, 0, 0, 2);
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(255, 0, 0, nullptr);
  // Only the centre depends on the flag: a filled disc or a circle line of the same radius. The
  // arms are filled either way.
  if (Filled) {
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, {0, 0}, kStormCentre), fill);
  } else {
    CComPtr<ICircularArc> circle = RendererHelper::ConstructArc(anchor.At(0, 0), kStormCentre * Size, 0, 360);
    // The arc is a segment, so it is wrapped in a polyline before being added as a piece.
    CComPtr<ISegmentCollection> ring = NewObject<ISegmentCollection>(CLSID_Polyline);
    ring->AddSegment(ISegmentPtr(circle.p));
    weather::AddPiece(pGeometryCollection, pSymbolSet, ring, line);
  }
  // The second arm is the first turned by half a circle, each coordinate with its sign reversed.
  // The inner points (-0.2, 0) and (0, 0.2) lie on the centre circle of radius 0.2, so changing
  // that radius means changing the arms too.
  weather::AddPiece(pGeometryCollection, pSymbolSet, StormTropicalArm(anchor, {0.2, 0.5}, {-0.2, 0}, {0, 0.2}), fill);
  weather::AddPiece(pGeometryCollection, pSymbolSet, StormTropicalArm(anchor, {-0.2, -0.5}, {0.2, 0}, {0, -0.2}), fill);
  weather::AddNameLabel(anchor, kStormTropicalLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}

void StormSymbols::ConstructVolcanicEruption(IGeometry* pShape, BSTR sFuncCode,
                                             IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                             double Size, double TextSize) {
  weather::Anchor anchor(0, 0, Size);
  if (!weather::Anchor::Of(pShape, Size, &anchor)) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(0, 0, 0, 2);
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(0, 0, 0, nullptr);
  auto add = [&](IUnknown* geometry) { weather::AddPiece(pGeometryCollection, pSymbolSet, geometry, line); };
  if (IsCode(sFuncCode, L"WSVE--")) {
    // The disc reaches from x -0.1 to 0.1 and sits in the gap that the outline leaves in its base
    // between -0.2 and 0.2. The three rays start at y 0.2, just above the top edge at 0.1.
    weather::AddPiece(pGeometryCollection, pSymbolSet, weather::DiscAt(anchor, {0, -0.4}, 0.1), fill);
    add(weather::PolylineThrough(anchor,
                                 {{0.2, -0.4}, {0.5, -0.4}, {0.3, 0.1}, {-0.3, 0.1}, {-0.5, -0.4}, {-0.2, -0.4}}));
    add(weather::PolylineThrough(anchor, {{-0.2, 0.2}, {-0.4, 0.5}}));
    add(weather::PolylineThrough(anchor, {{0, 0.2}, {0, 0.5}}));
    add(weather::PolylineThrough(anchor, {{0.2, 0.2}, {0.4, 0.5}}));
  } else if (IsCode(sFuncCode, L"WSVA--")) {
    // The triangle returns to its apex (0, 0.4), and the same polyline goes on as the zigzag to
    // (0.5, 0.5), making one piece of both.
    add(weather::PolylineThrough(
        anchor,
        {{0, 0.4}, {0.5, -0.5}, {-0.5, -0.5}, {0, 0.4}, {0.1, 0.5}, {0.2, 0.3}, {0.3, 0.5}, {0.4, 0.3}, {0.5, 0.5}}));
  }
  weather::AddNameLabel(anchor, kStormVolcanoLabel, pGeometryCollection, pSymbolSet, Name, TextSize);
}
