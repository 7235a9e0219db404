/*
 * Turns a figure given as data into host geometry about a point. For each piece the ink decides
 * three things together: the symbol, whether the shape is a polyline or a polygon, and whether its
 * parts are paths or rings. The finished shape then goes to the Construction with its symbol, in
 * the order of the list, so later pieces follow earlier ones.
 */
#include "tacticalrenderers/shapes/PointFigure.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

namespace shapes {
namespace {

constexpr double kDottedWidth = 0.75;

// Names the two area inks, so an ink added to the enumeration counts as a line unless it is listed
// here.
bool IsLine(FigureInk ink) { return ink != FigureInk::Fill && ink != FigureInk::Outline; }

// Only StatusLine passes the whole identifier on, since its dashes depend on the status; the other
// inks need just the affiliation. Outline leaves the switch for the final return.
CComPtr<IUnknown> SymbolOf(FigureInk ink, BSTR symbolId) {
  const CComBSTR affiliation = AffiliationOf(symbolId);
  switch (ink) {
    case FigureInk::StatusLine: {
      CComPtr<ILineSymbol> line;
      RendererHelper::FetchLineSymbol(symbolId, &line, nullptr);
      return CComPtr<IUnknown>(line.p);
    }
    case FigureInk::DottedLine: {
      CComPtr<ISimpleLineSymbol> dotted = SymbolHelper::MakeSimpleLineSymbol(affiliation);
      dotted->put_Style(vexoSLSDot);
      dotted->put_Width(kDottedWidth);
      return CComPtr<IUnknown>(dotted.p);
    }
    case FigureInk::DashedLine:
      return CComPtr<IUnknown>(SymbolHelper::MakeDashedLineSymbol(affiliation).p);
    case FigureInk::SolidLine:
      return CComPtr<IUnknown>(SymbolHelper::MakeSimpleLineSymbol(affiliation).p);
    case FigureInk::Fill:
      return CComPtr<IUnknown>(SymbolHelper::MakeSimpleFillSymbol(affiliation).p);
    case FigureInk::Outline:
      break;
  }
  return CComPtr<IUnknown>(SymbolHelper::MakeOutlinedFillSymbol(affiliation).p);
}

// The arc is fitted to a box about the centre: centre (10, 10) with half-axes (3, 2) gives the box
// from (7, 8) to (13, 12). This single closed segment is the whole part.
void AddEllipse(IGeometryCollection* parts, REFCLSID kind, XY centre, XY halfAxes) {
  CComPtr<IEnvelope> box = NewObject<IEnvelope>(CLSID_Envelope);
  box->PutCoords(centre.x - halfAxes.x, centre.y - halfAxes.y, centre.x + halfAxes.x, centre.y + halfAxes.y);
  CComPtr<IConstructEllipticArc> arc = NewObject<IConstructEllipticArc>(CLSID_EllipticArc);
  arc->ConstructEnvelope(box);
  CComPtr<ISegmentCollection> part = NewObject<ISegmentCollection>(kind);
  part->AddSegment(ISegmentPtr(arc.p));
  Required(parts)->AddGeometry(IGeometryPtr(part.p));
}

}  // namespace

void AddPointFigure(const Construction& c, IPoint* at, double size, const PointFigure& figure) {
  const XY centre = CoordsOf(at);
  for (const FigurePiece& piece : figure) {
    const bool line = IsLine(piece.ink);
    CComPtr<IUnknown> symbol = SymbolOf(piece.ink, c.symbolId);
    CComPtr<IGeometryCollection> shape = NewObject<IGeometryCollection>(line ? CLSID_Polyline : CLSID_Polygon);
    const CLSID& kind = line ? CLSID_Path : CLSID_Ring;
    for (const FigurePath& path : piece.paths) {
      if (path.vertices.empty()) {
        AddEllipse(shape, kind, centre, {path.ellipse.x * size, path.ellipse.y * size});
        continue;
      }
      CComPtr<IPointCollection> part = NewObject<IPointCollection>(kind);
      // With the centre at (100, 50) and size 20, the vertex (0.5, -1) lands at (110, 30).
      for (XY vertex : path.vertices) part->AddPoint(NewPoint(centre.x + vertex.x * size, centre.y + vertex.y * size));
      shape->AddGeometry(IGeometryPtr(part.p));
    }
    c.Add(IGeometryPtr(shape.p), symbol);
  }
}

}  // namespace shapes
