// AddText and the labels around points of RendererHelper.
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComError.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "typelib/CoreClassIds.h"

namespace {

// Only the vertical position uses this: with dSize 10 the lower row is anchored 2 units under the
// point's y, while the upper row is anchored a whole dSize above it.
constexpr double kLowerRow = 0.2;  // the lower row of point labels, in sizes below the point

// One text of a point label: its string, its anchor offset from the point, and its justification.
struct PlacedLabel {
  // The string is borrowed from the caller for the length of the PlaceLabels call; nothing here
  // frees it.
  BSTR text;
  double dx, dy;
  quolTextJustifyEnum justify;
};

// The shape has to be a point, since the offsets are added to coordinates read through IPoint. The
// labels go to AddText in list order, which is also the order in which their glyphs join parts and
// symbols.
void PlaceLabels(IGraphicTextFactory* factory, IGeometry* shape, BSTR symbolId, IGeometryCollection* parts,
                 IArray* symbols, double height, std::initializer_list<PlacedLabel> labels) {
  IPointPtr point(shape);
  double x = 0, y = 0;
  Required(point)->QueryCoords(&x, &y);
  // The affiliation is the second character of the symbol id, so "SFGP" gives "F". A null or
  // one-character id gives an empty string, because SysStringLen counts a null BSTR as length 0.
  const CComBSTR affiliation = SysStringLen(symbolId) > 1 ? CComBSTR(1, symbolId + 1) : CComBSTR(L"");
  for (const PlacedLabel& label : labels) {
    // A null or empty text is skipped before an anchor is made, so callers can pass all their
    // fields unchecked.
    if (SysStringLen(label.text) == 0) continue;
    CComPtr<IPoint> anchor = NewObject<IPoint>(CLSID_Point);
    anchor->PutCoords(x + label.dx, y + label.dy);
    RendererHelper::AddText(factory, parts, symbols, affiliation, CComBSTR(label.text), anchor, height, 0,
                            label.justify);
  }
}

}  // namespace

// The text takes one of two routes. While s_pLabeledGraphic is set it becomes an attribute text of
// that graphic, and the factory, both collections and the affiliation go unused. Otherwise it is
// turned into glyph geometries with fills, so a caller must not count on the collections having
// grown.
void RendererHelper::AddText(IGraphicTextFactory* pFactory, IGeometryCollection* pGeometryCollection, IArray* pSymbols,
                             const CComBSTR& strAffiliation, const CComBSTR& strText, IPoint* pPoint, double dSize,
                             double dAngle, quolTextJustifyEnum eJustify) {
  if (s_pLabeledGraphic) {
    CComPtr<IAttributeText> text = NewObject<IAttributeText>(CLSID_AttributeText);
    text->put_Angle(dAngle);
    text->put_Justify(eJustify);
    text->put_Text(strText);
    text->put_Name(strText);
    text->put_Height(dSize);
    double x = 0, y = 0;
    Required(pPoint)->QueryCoords(&x, &y);
    // The location is a new point holding x and y alone, so it shares no object with the caller's
    // anchor.
    CComPtr<IPoint> location = NewObject<IPoint>(CLSID_Point);
    location->PutCoords(x, y);
    // A refused location raises here, before the text has joined the graphic's set.
    platform::ThrowIfFailed(text->putref_Location(location));
    CComPtr<ISet> texts;
    s_pLabeledGraphic->get_AttributeText(&texts);
    Required(texts)->Add(text);
    return;
  }
  // The factory writes into a bag of its own, so the loop below sees just the glyphs of this text
  // and not the parts already collected.
  CComPtr<IGeometryCollection> glyphs = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  Required(pFactory)->MakeTransformedRotated(strText, pPoint, dSize, dAngle, eJustify, IGeometryBagPtr(glyphs.p));
  LONG count = 0;
  glyphs->get_GeometryCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr glyph;
    glyphs->get_Geometry(i, &glyph);
    Required(pGeometryCollection)->AddGeometry(glyph);
    // Each glyph gets one fill, which keeps the two lists in step: three glyph geometries add
    // three parts and three symbols.
    CComPtr<ISimpleFillSymbol> fill = SymbolHelper::MakeSimpleFillSymbol(strAffiliation);
    Required(pSymbols)->Add(fill);
  }
}

// With dSize 10 and a point at (100, 50), sDTG is anchored at (90, 60) and sName at (110, 60). The
// justifications make both texts run away from the point.
void RendererHelper::ConstructPointText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                        IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG,
                                        IArray* pSymbolSet, double dSize) {
  PlaceLabels(pFactory, pShape, sSymbolID, pGeometryCollection, pSymbolSet, dSize,
              {{sDTG, -dSize, dSize, quolTextJustifyRight}, {sName, dSize, dSize, quolTextJustifyLeft}});
}

// Here dSpacing sets the distance from the point and dSize just the text height, so the labels can
// move closer without shrinking.
void RendererHelper::ConstructClosePointText(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                             IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG,
                                             IArray* pSymbolSet, double dSize, double dSpacing) {
  PlaceLabels(pFactory, pShape, sSymbolID, pGeometryCollection, pSymbolSet, dSize,
              {{sDTG, -dSpacing, dSpacing, quolTextJustifyRight}, {sName, dSpacing, dSpacing, quolTextJustifyLeft}});
}

void RendererHelper::ConstructPointText2(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                         IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG,
                                         BSTR sLocation, IArray* pSymbolSet, double dSize, double dXOffset,
                                         double dTextSize) {
  // dXOffset is a multiple of dSize, not a map distance, and a dTextSize of 0 falls back to dSize.
  // With dSize 10, dXOffset 1.5 and dTextSize 0, k is 15 and the height 10. The rows depend on
  // dSize whatever the text height.
  const double k = dXOffset * dSize, height = dTextSize != 0 ? dTextSize : dSize;
  PlaceLabels(pFactory, pShape, sSymbolID, pGeometryCollection, pSymbolSet, height,
              {{sDTG, -k, dSize, quolTextJustifyRight},
               {sName, k, dSize, quolTextJustifyLeft},
               {sLocation, k, -kLowerRow * dSize, quolTextJustifyLeft}});
}

// Uses the one offset for both sides.
void RendererHelper::ConstructPointText3(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                         IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                         BSTR sLocation, IArray* pSymbolSet, double dSize, double dXOffset,
                                         double dTextSize) {
  ConstructPointText4(pFactory, pShape, sSymbolID, pGeometryCollection, sName, sDTG, sDTG1, sLocation, pSymbolSet,
                      dSize, dXOffset, dXOffset, dTextSize);
}

void RendererHelper::ConstructPointText4(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                         IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sDTG1,
                                         BSTR sLocation, IArray* pSymbolSet, double dSize, double dXOffset,
                                         double dXOffset2, double dTextSize) {
  // k places the two right-justified texts on the left, k2 the two left-justified ones on the
  // right. With dSize 10 and offsets 1 and 2, the left column is anchored 10 units west of the
  // point and the right one 20 units east.
  const double k = dXOffset * dSize, k2 = dXOffset2 * dSize, height = dTextSize != 0 ? dTextSize : dSize;
  PlaceLabels(pFactory, pShape, sSymbolID, pGeometryCollection, pSymbolSet, height,
              {{sDTG, -k, dSize, quolTextJustifyRight},
               {sDTG1, -k, -kLowerRow * dSize, quolTextJustifyRight},
               {sName, k2, dSize, quolTextJustifyLeft},
               {sLocation, k2, -kLowerRow * dSize, quolTextJustifyLeft}});
}
