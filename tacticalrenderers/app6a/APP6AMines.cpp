// The APP-6A mines and obstacles: the claymore mine (a filled circle of radius 0.5 s, a dashed direction line
// 2 s long with an open arrowhead at its end, left out and told for a direction that is no number, labels above
// to both sides), the static minefields (the shared
// minefield rectangle), the dynamic minefields (the area filled with the recoloured mine pattern, the code
// text above its extent and the date-time group below) and the antitank obstacles by their type.
#include <cmath>
#include <string>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/app6a/APP6AParts.h"
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"
#include "tacticalrenderers/framework/GraphicShortfall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"

using shapes::XY;

void TacticalGraphicAPP6ARenderer::ConstructMine(const Construction& c, const FieldNumber& direction) {
  IPointPtr point(Required(c.shape));
  const XY p = shapes::CoordsOf(Required(point));
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const double s = m_dProjectedSize, t = m_dProjectedTextSize;
  if (s > 0) {
    CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
    circle->ConstructCircle(shapes::NewPoint(p), 0.5 * s, VARIANT_FALSE);
    CComPtr<ISegmentCollection> ring = NewObject<ISegmentCollection>(CLSID_Ring);
    ring->AddSegment(ISegmentPtr(circle.p));
    CComPtr<IGeometryCollection> disc = NewObject<IGeometryCollection>(CLSID_Polygon);
    disc->AddGeometry(IGeometryPtr(ring.p));
    c.Add(IGeometryPtr(disc.p), SymbolHelper::MakeSimpleFillSymbol(affiliation));
  }
  // Compass degrees to whole degrees counter-clockwise from east, the fraction truncated; an empty direction
  // points north, and the arrow of one that is no number is left out.
  if (direction.reading == FieldNumber::Reading::kNotANumber) {
    GraphicShortfall::Note(L"The direction (Direction) is not a number; the mine's arrow is left out.");
  } else {
    const double degrees = std::fmod(std::trunc(450 - direction.value), 360.0);
    const double angle = degrees * RendererHelper::kPi / 180;
    const XY q = p + 2 * s * XY{std::cos(angle), std::sin(angle)};
    c.Add(shapes::PolylineOf({{p, q}}), SymbolHelper::MakeDashedLineSymbol(affiliation));
    c.Add(RendererHelper::ConstructArrowHead2(shapes::NewLine(q, p), 2 * s * 0.25),
          SymbolHelper::MakeSimpleLineSymbol(affiliation));
  }
  const BSTR right[] = {c.texts.name, c.texts.location};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(p), affiliation, c.parts, right, 2, c.symbols,
                                       t, 0, 1, quolTextJustifyLeft, nullptr, VARIANT_FALSE, 0, 1.0, 1.0, s);
  const BSTR left[] = {c.texts.dtg, c.texts.dtg1};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(p), affiliation, c.parts, left, 2, c.symbols,
                                       t, 0, 1, quolTextJustifyRight, nullptr, VARIANT_FALSE, 0, -1.2, 1.0, s);
}

void TacticalGraphicAPP6ARenderer::ConstructStaticMinefield(const Construction& c, BSTR info, const wchar_t* type) {
  RendererHelper::ConstructMinefieldRectangle(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.symbols, c.texts.name,
                                              c.texts.dtg, c.texts.dtg1, CComBSTR(type), info, c.texts.location,
                                              m_dProjectedSize, m_dProjectedTextSize);
}

void TacticalGraphicAPP6ARenderer::ConstructDynamicMinefield(const Construction& c, const wchar_t* type) {
  IAreaPtr area(Required(c.shape));
  Required(area);
  CComBSTR affiliation;
  CComPtr<ILineSymbol> outline;
  RendererHelper::FetchLineSymbol(c.symbolId, &outline, &affiliation);
  // The pattern is made and recoloured before the area is appended: a misbuilt style item appends nothing.
  CComPtr<IFillSymbol> fill =
      RendererHelper::ReturnMineFill(CComBSTR(type), IColorPtr(SymbolHelper::MakeColor(affiliation).p));
  if (!fill) {
    CComPtr<ISimpleFillSymbol> hollow = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    hollow->put_Style(vexoSFSHollow);
    fill = shapes::AsFillSymbol(hollow);
  }
  Required(fill)->put_Outline(outline);
  c.Add(c.shape, fill);
  const double t = m_dProjectedTextSize;
  const BSTR lines[] = {c.texts.name, c.texts.location};
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::CopyXY(RendererHelper::ReturnPointForPolygon(area)),
                                       affiliation, c.parts, lines, 2, c.symbols, t, 0, 1, quolTextJustifyCenter,
                                       nullptr, VARIANT_FALSE, 0, 0, 0, 0);
  CComPtr<IEnvelope> box = NewObject<IEnvelope>(CLSID_Envelope);
  c.shape->QueryEnvelope(box);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  box->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, c.texts.info,
                          shapes::NewPoint(0.5 * (xMin + xMax), yMax + 0.2 * t), t, 0, quolTextJustifyCenter);
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, c.texts.dtg,
                          shapes::NewPoint(0.5 * (xMin + xMax), yMin - 1.1 * t), t, 0, quolTextJustifyCenter);
}

void TacticalGraphicAPP6ARenderer::ConstructAntitankObstacles(const Construction& c) {
  std::wstring type(c.texts.type.m_str ? c.texts.type.m_str : L"", c.texts.type.Length());
  for (wchar_t& ch : type) ch = static_cast<wchar_t>(std::towupper(ch));
  auto figure = type == L"M"   ? &RendererHelper::ConstructMoveable
                : type == L"P" ? &RendererHelper::ConstructPrefab
                               : &RendererHelper::ConstructFixed;
  figure(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.location, m_dProjectedSize,
         m_dProjectedTextSize, m_ipTextFactory);
}
