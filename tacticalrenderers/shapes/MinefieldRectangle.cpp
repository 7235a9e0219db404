/*
 * Draws a rectangle of fixed proportions around a point, fills it with a mine pattern in the
 * affiliation's colour and sets the labels around it. The affiliation fetched with the outline
 * symbol drives the colour of both the pattern and the texts, so it has to be read before either.
 * Input that raises an error does so before the rectangle is appended, which keeps shapes and
 * symbols in step.
 */
#include "tacticalrenderers/shapes/MinefieldRectangle.h"

#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

// With s = 10 the rectangle reaches 40 to each side and 20 up and down, 80 by 40 in all.
constexpr double kFieldHalfWidth = 4;   // of s
constexpr double kFieldHalfHeight = 2;
constexpr double kNameOffsetX = 4.5;
constexpr double kNameOffsetY = -3.0;
constexpr double kInfoRise = 2.2;

// Every marker layer of the pattern: a multi-layer fill of marker fills whose markers are multi-layer
// markers. E_POINTER at the first part that does not fit.
std::vector<CComPtr<IMarkerSymbol>> MineMarkerLayers(ISymbol* pattern) {
  std::vector<CComPtr<IMarkerSymbol>> markers;
  IMultiLayerFillSymbolPtr fill(pattern);
  LONG fills = 0;
  // The smart pointer is null when the symbol does not support the interface; Required turns that
  // into E_POINTER here and at the two casts below.
  Required(fill)->get_LayerCount(&fills);
  for (LONG i = 0; i < fills; ++i) {
    IFillSymbolPtr layer;
    fill->get_Layer(i, &layer);
    IMarkerFillSymbolPtr markerFill(layer);
    IMarkerSymbolPtr marker;
    Required(markerFill)->get_MarkerSymbol(&marker);
    IMultiLayerMarkerSymbolPtr layered(marker);
    LONG count = 0;
    Required(layered)->get_LayerCount(&count);
    for (LONG j = 0; j < count; ++j) {
      IMarkerSymbolPtr part;
      layered->get_Layer(j, &part);
      // Holds a counted reference to the layer, so the markers stay valid after the local pointers
      // go out of scope.
      markers.emplace_back(Required(part).GetInterfacePtr());
    }
  }
  return markers;
}

}  // namespace

CComPtr<IFillSymbol> MinefieldRectangle::ReturnMineFill(BSTR sType, IColor* colour) {
  CComPtr<ISymbol> pattern = SymbolHelper::ReturnSymbol(CComBSTR(L"QUOL"), CComBSTR(L"Fill Symbols"),
                                                        CComBSTR(L"QUOL"), RendererHelper::GetMineType(sType));
  if (!pattern) return nullptr;
  // The colour is set on the layers reached through the pattern and the pattern itself is
  // returned, so this relies on the layer getters handing out its own parts.
  for (const CComPtr<IMarkerSymbol>& marker : MineMarkerLayers(pattern)) marker->put_Color(colour);
  return shapes::AsFillSymbol(pattern);
}

void MinefieldRectangle::ConstructMinefieldRectangle(IGraphicTextFactory* pTextFactory, IGeometry* pShape,
                                                     BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                                     IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR /*sDTG1*/,
                                                     BSTR sType, BSTR sInfo, BSTR sLocation, double dSize,
                                                     double dTextSize) {
  IPointPtr point(pShape);
  // Not const: it is the centre of the rectangle at first and later becomes the anchor of the
  // labels.
  shapes::XY at = shapes::CoordsOf(Required(point));
  const double s = dSize;
  CComPtr<IPoint> lowerLeft = shapes::NewPoint(at.x - kFieldHalfWidth * s, at.y - kFieldHalfHeight * s);
  CComPtr<IPoint> upperLeft = shapes::NewPoint(at.x - kFieldHalfWidth * s, at.y + kFieldHalfHeight * s);
  CComPtr<IPoint> upperRight = shapes::NewPoint(at.x + kFieldHalfWidth * s, at.y + kFieldHalfHeight * s);
  CComPtr<IPoint> lowerRight = shapes::NewPoint(at.x + kFieldHalfWidth * s, at.y - kFieldHalfHeight * s);
  CComPtr<IGeometryCollection> field = NewObject<IGeometryCollection>(CLSID_Polygon);
  // The first corner is repeated at the end to close the ring.
  shapes::AddRingOf(field, {lowerLeft, upperLeft, upperRight, lowerRight, lowerLeft});

  CComPtr<ILineSymbol> outline;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &outline, &affiliation);
  CComPtr<IRgbColor> colour = SymbolHelper::MakeColor(affiliation);
  // Fetched before anything is appended, since a style item of the wrong structure raises an error
  // here.
  CComPtr<IFillSymbol> fill = ReturnMineFill(sType, IColorPtr(colour.p));
  if (!fill) {
    // A missing pattern still leaves a visible rectangle: the hollow fill draws nothing inside but
    // carries the outline set below.
    CComPtr<ISimpleFillSymbol> hollow = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    hollow->put_Style(vexoSFSHollow);
    fill = shapes::AsFillSymbol(hollow);
  }
  Required(fill)->put_Outline(outline);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, field, fill);

  CComPtr<IPoint> label = RendererHelper::ReturnPointForPolygon(IAreaPtr(field.p));
  // Without a label point the labels stay on the input point.
  if (label) at = shapes::CoordsOf(label);
  const BSTR nameLines[] = {sName, sLocation};
  // The two name offsets are multiples of s, which is passed last: with s = 10 the stack starts 45
  // to the right of and 30 below the anchor, beyond the right edge at 40.
  RendererHelper::ConstructStackedText(pTextFactory, shapes::NewPoint(at), affiliation, pGeometryCollection,
                                       nameLines, 2, pSymbolSet, dTextSize, 0, 1, quolTextJustifyLeft, nullptr,
                                       VARIANT_FALSE, 0, kNameOffsetX, kNameOffsetY, s);
  // For an anchor at y = 100 and s = 10 this text sits at 122, just above the top edge at 120.
  RendererHelper::AddText(pTextFactory, pGeometryCollection, pSymbolSet, affiliation, CComBSTR(sInfo),
                          shapes::NewPoint(at.x, at.y + kInfoRise * s), dTextSize, 0, quolTextJustifyCenter);
  // The extra dTextSize lowers the anchor by one line of text: at y = 100, s = 10 and a text size
  // of 5 it is 73, so a line standing on it ends near 78, below the edge at 80.
  RendererHelper::AddText(pTextFactory, pGeometryCollection, pSymbolSet, affiliation, CComBSTR(sDTG),
                          shapes::NewPoint(at.x, at.y - kInfoRise * s - dTextSize), dTextSize, 0,
                          quolTextJustifyCenter);
}
