/*
 * Turns an identifier's echelon letter into marker text and lays text out as glyph geometry. Add
 * derives the anchor and angle from a chord and hands over to AddGlyphs, which has the text
 * factory fill a geometry bag and then moves its glyphs into the construction one by one.
 */
#include "tacticalrenderers/shapes/EchelonMarker.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace {

constexpr size_t kEchelonPosition = 11;

}  // namespace

CComBSTR EchelonMarker::TextOf(BSTR symbolId) {
  // The position is zero-based, so an identifier needs at least 12 characters; a shorter or null
  // one is read as '-'.
  const char letter = SysStringLen(symbolId) > kEchelonPosition ? static_cast<char>(symbolId[kEchelonPosition] & 0xFF) : '-';
  return RendererHelper::GetEchelonString(letter);
}

CComPtr<IEnvelope> EchelonMarker::Add(IGraphicTextFactory* factory, const Construction& c, BSTR marker, ILine* chord,
                                      IPoint* along, double offset, double height, IFillSymbol* fill,
                                      ISpatialReference* reference) {
  double angle = 0;
  Required(chord)->get_Angle(&angle);
  // This changes the caller's own point, which keeps the reference after the call.
  Required(along)->putref_SpatialReference(reference);
  CComPtr<IPoint> anchor = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(anchor.p)->ConstructPerpendicular(ISegmentPtr(chord), vexoNoExtension, along, offset, VARIANT_TRUE);
  anchor->putref_SpatialReference(reference);
  return AddGlyphs(factory, c, marker, anchor, height, angle, fill);
}

CComPtr<IEnvelope> EchelonMarker::AddGlyphs(IGraphicTextFactory* factory, const Construction& c, BSTR text,
                                            IPoint* anchor, double height, double angle, IFillSymbol* fill) {
  CComPtr<IGeometryCollection> glyphs = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  Required(factory)->MakeTransformedRotated(text, anchor, height, angle, quolTextJustifyCenter,
                                            IGeometryBagPtr(glyphs.p));
  LONG count = 0;
  glyphs->get_GeometryCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr glyph;
    glyphs->get_Geometry(i, &glyph);
    IClonePtr copy;
    // Separate clones keep a later change to one glyph's fill from reaching the others.
    IClonePtr(fill)->Clone(&copy);
    c.Add(glyph, copy);
  }
  IEnvelopePtr extent;
  IGeometryPtr(glyphs.p)->get_Envelope(&extent);
  return CComPtr<IEnvelope>(extent.GetInterfacePtr());
}
