/*
 * Draws the nuclear detonation by appending geometries with their symbols to the caller's two
 * collections: the stem, then the dome, then the labels. The fill is chosen once from the symbol
 * identifier and shared by both polygons, except that a fallout event hatches its stem instead.
 * Positions are offsets from the point in multiples of s, while the text height t is kept apart
 * from s. The shared label helpers get both measures in one struct, and the hostile flag decides
 * the dome's text as well as the right-hand stack.
 */
#include "tacticalrenderers/shapes/NuclearEventPoint.h"

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/EventPointLabels.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kStemHalfWidth = 0.5;   // of s
constexpr double kStemHeight = 2.5;
constexpr double kDomeRadius = 1.5;
constexpr double kDomeTextRise = 2.75;
constexpr double kQuantityRise = 4.2;
constexpr wchar_t kFalloutKind[] = L"NF";

// SysStringLen gives 0 for a null BSTR, so a null or short identifier yields L'\0', which matches
// no category or status tested below.
wchar_t IdentifierCharacter(BSTR symbolId, size_t index) {
  return SysStringLen(symbolId) > index ? symbolId[index] : L'\0';
}

// Category and status are the third and fourth characters of the identifier. Only category "C"
// uses the affiliation's colour; an identifier too short to have a category takes the EventFill
// branch.
CComPtr<IFillSymbol> NuclearFill(BSTR symbolId, bool fallout) {
  const wchar_t category = IdentifierCharacter(symbolId, 2), status = IdentifierCharacter(symbolId, 3);
  if (category == L'C') {
    const CComBSTR affiliation = shapes::AffiliationOf(symbolId);
    return status == L'P' ? shapes::AsFillSymbol(SymbolHelper::MakeOutlinedFillSymbol(affiliation))
                          : shapes::AsFillSymbol(SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation));
  }
  return shapes::EventFill(fallout || RendererHelper::s_vbAllowAPP6ASupport == VARIANT_TRUE, status == L'A');
}

CComPtr<IFillSymbol> HatchedStem() {
  CComPtr<ISimpleFillSymbol> hatch = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  hatch->put_Style(vexoSFSBackwardDiagonal);
  return shapes::AsFillSymbol(hatch);
}

}  // namespace

void NuclearEventPoint::ConstructNukePoint(IGraphicTextFactory* pFactory, IPoint* pPoint, double dSize,
                                           BSTR sSymbolID, IGeometryCollection* pGeometryCollection, BSTR sName,
                                           BSTR sDTG, BSTR sInfo, BSTR sInfo1, BSTR sLocation, BSTR sType,
                                           BSTR sQuantity, BSTR sID, IArray* pSymbols, double dTextSize) {
  const bool fallout = shapes::IsCode(sID, kFalloutKind);
  CComPtr<IFillSymbol> fill = NuclearFill(sSymbolID, fallout);
  const shapes::XY at = shapes::CoordsOf(pPoint);
  const double x = at.x, y = at.y, s = dSize;

  CComPtr<IPoint> footLeft = shapes::NewPoint(x - kStemHalfWidth * s, y);
  CComPtr<IPoint> topLeft = shapes::NewPoint(x - kStemHalfWidth * s, y + kStemHeight * s);
  CComPtr<IPoint> topRight = shapes::NewPoint(x + kStemHalfWidth * s, y + kStemHeight * s);
  CComPtr<IPoint> footRight = shapes::NewPoint(x + kStemHalfWidth * s, y);
  CComPtr<IGeometryCollection> stem = NewObject<IGeometryCollection>(CLSID_Polygon);
  // The first corner is repeated at the end to close the ring.
  shapes::AddRingOf(stem, {footLeft, topLeft, topRight, footRight, footLeft});
  shapes::AppendShape(pGeometryCollection, pSymbols, stem, fallout ? HatchedStem() : fill);

  CComPtr<IPoint> domeLeft = shapes::NewPoint(x - kDomeRadius * s, y + kStemHeight * s);
  CComPtr<IPoint> domeRight = shapes::NewPoint(x + kDomeRadius * s, y + kStemHeight * s);
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  // The ends lie 3 s apart and the middle point 1.5 s above their chord, which makes a half
  // circle. For the point (0, 0) and s = 10 it runs from (-15, 25) over (0, 40) to (15, 25).
  arc->ConstructThreePoints(domeLeft, shapes::NewPoint(x, y + (kStemHeight + kDomeRadius) * s), domeRight,
                            VARIANT_TRUE);
  CComPtr<ISegmentCollection> ring = NewObject<ISegmentCollection>(CLSID_Ring);
  ring->AddSegment(ISegmentPtr(arc.p));
  // The chord runs from right to left so that it starts where the arc ends and closes the ring at
  // the arc's start.
  ring->AddSegment(ISegmentPtr(shapes::NewLine(domeRight, domeLeft).p));
  CComPtr<IGeometryCollection> dome = NewObject<IGeometryCollection>(CLSID_Polygon);
  dome->AddGeometry(IGeometryPtr(ring.p));
  shapes::AppendShape(pGeometryCollection, pSymbols, dome, fill);

  const double t = dTextSize != 0 ? dTextSize : s;
  const shapes::EventLabels labels{pFactory, pGeometryCollection, pSymbols, x, y, s, t};
  shapes::PlaceEventLetter(labels, L"N");
  shapes::PlaceEventLeftStack(labels, sDTG, sType, sName);
  const bool hostile = RendererHelper::IsHostile(shapes::AffiliationOf(sSymbolID));
  // This text is s high, so it keeps its proportion to the dome whatever dTextSize is.
  if (hostile)
    RendererHelper::AddText(pFactory, pGeometryCollection, pSymbols, CComBSTR(L"U"), CComBSTR(L"ENY"),
                            shapes::NewPoint(x, y + kDomeTextRise * s), s, 0, quolTextJustifyCenter);
  shapes::PlaceEventRightStack(labels, hostile, sInfo, sInfo1);
  shapes::PlaceEventLocation(labels, sLocation);
  const BSTR quantity[] = {sQuantity};
  RendererHelper::ConstructStackedText(pFactory, shapes::NewPoint(x, y + kQuantityRise * s), CComBSTR(L"U"),
                                       pGeometryCollection, quantity, 1, pSymbols, t, 0, 1, quolTextJustifyCenter,
                                       nullptr, VARIANT_FALSE, 0, 0, 0.5, 0);
}
