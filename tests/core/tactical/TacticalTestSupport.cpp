/*
 * Builds what the tactical-graphic tests run on: features, a stub renderer, host geometries and
 * symbols, and graphics filled with known parts. A graphic comes about in two ways, from a feature
 * through StubRenderer::GraphicByFeature or straight from an anchor through TacticalTest::Built.
 * Both create it by class id, hand it the identifier cut up by Split, set its geometry, then fetch
 * its bag and symbol array and let the recipe append to them. They differ in the dirty flag, which
 * the renderer clears before the recipe runs and Built clears after it.
 */
#include "tests/core/tactical/TacticalTestSupport.h"

#include "platform/ComRuntime.h"
#include "typelib/CoreClassIds.h"

namespace tactest {

IFeaturePtr ShapeFeature::Make(IGeometry* shape, LONG oid) {
  CComObject<ShapeFeature>* feature = nullptr;
  // CreateInstance leaves the reference count at zero; the smart pointer returned below takes the
  // first reference.
  CComObject<ShapeFeature>::CreateInstance(&feature);
  feature->m_shape = shape;
  feature->m_oid = oid;
  return IFeaturePtr(static_cast<IFeature*>(feature));
}

STDMETHODIMP ShapeFeature::get_OID(LONG* oid) {
  *oid = m_oid;
  return S_OK;
}

STDMETHODIMP ShapeFeature::get_Shape(IGeometry** shape) {
  *shape = m_shape;
  // The caller owns a reference of its own. A feature without a shape answers null with S_OK.
  if (*shape) (*shape)->AddRef();
  return S_OK;
}

STDMETHODIMP ShapeFeature::putref_Shape(IGeometry* shape) {
  m_shape = shape;
  return S_OK;
}

STDMETHODIMP ShapeFeature::get_ShapeCopy(IGeometry** shape) {
  *shape = nullptr;
  if (!m_shape) return S_OK;
  IClonePtr copy;
  // A new geometry each time, so that GraphicByFeature can move the copy without moving the
  // feature's own shape.
  IClonePtr(m_shape.p)->Clone(&copy);
  return copy->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(shape));
}

CComPtr<StubRenderer> StubRenderer::Make(std::wstring symbolId, PartRecipe recipe) {
  CComObject<StubRenderer>* renderer = nullptr;
  CComObject<StubRenderer>::CreateInstance(&renderer);
  // Takes the first reference at once, so the renderer is owned before its fields are filled.
  CComPtr<StubRenderer> held(renderer);
  renderer->symbolId = std::move(symbolId);
  renderer->recipe = std::move(recipe);
  return held;
}

STDMETHODIMP StubRenderer::CanRenderFeature(IFeature*, VARIANT_BOOL* canRender) {
  *canRender = accept ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP StubRenderer::GraphicByFeature(IDisplay*, IFeature* feature, ICachedGraphic** graphic) {
  ICachedGraphicPtr made;
  HRESULT hr = platform::CreateAndRun(CLSID_TacticalGraphic, IID_ICachedGraphic, reinterpret_cast<void**>(&made));
  if (FAILED(hr)) return hr;
  ITacticalGraphicPtr tactical(made);
  IFeatureGraphicPtr(made)->putref_Feature(feature);
  tactical->putref_Renderer(this);
  quolMessageStringType parts = Split(symbolId);
  tactical->put_MessageString(&parts);
  if (style) tactical->putref_Style(style);
  IGeometryPtr shape;
  feature->get_ShapeCopy(&shape);
  // Moves by the same distance in x and y, on the copy only.
  if (shift != 0) ITransform2DPtr(shape)->Move(shift, shift);
  made->putref_Geometry(shape);
  made->put_IsDirty(VARIANT_FALSE);
  IGeometryBagPtr bag;
  tactical->get_Geometries(&bag);
  IArrayPtr symbols;
  tactical->get_Symbols(&symbols);
  IGeometryPtr anchor;
  // The recipe gets the geometry as the graphic reports it, not the local shape.
  made->get_Geometry(&anchor);
  if (recipe) recipe(IGeometryCollectionPtr(bag), symbols, anchor);
  // Counts finished graphics; a failed creation returned earlier and is not counted.
  ++built;
  *graphic = made.Detach();
  return S_OK;
}

quolMessageStringType Split(const std::wstring& symbolId) {
  auto cut = [&](size_t from, size_t length) -> BSTR {
    // A part that starts past the end is null, not an empty string; one that runs over the end is
    // shortened. "GFGPGLP-------X" gives "G", "F", "G", "P", "GLP---", "-", "-", "--" and "X".
    if (from >= symbolId.size()) return nullptr;
    return SysAllocString(symbolId.substr(from, length).c_str());
  };
  quolMessageStringType parts{};
  parts.strCodingScheme1 = cut(0, 1);
  parts.strAffiliation2 = cut(1, 1);
  parts.strDimension3 = cut(2, 1);
  parts.strStatus4 = cut(3, 1);
  parts.strFunction5 = cut(4, 6);
  parts.strModifierA11 = cut(10, 1);
  parts.strModifierB12 = cut(11, 1);
  parts.strCountry13 = cut(12, 2);
  parts.strOOB15 = cut(14, 1);
  return parts;
}

IPointPtr TacticalTest::Point(double x, double y) {
  IPointPtr point = Create<IPoint>(CLSID_Point).p;
  point->PutCoords(x, y);
  return point;
}

IPolylinePtr TacticalTest::Line(double x0, double y0, double x1, double y1) {
  IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
  line->AddPoint(Point(x0, y0));
  line->AddPoint(Point(x1, y1));
  return IPolylinePtr(line);
}

IPolygonPtr TacticalTest::Square(double x, double y, double half) {
  IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Polygon).p;
  // The first corner is repeated to close the ring. Square(5, 5, 2) runs (3,3), (3,7), (7,7),
  // (7,3), (3,3).
  for (auto [dx, dy] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}})
    ring->AddPoint(Point(x + dx * half, y + dy * half));
  return IPolygonPtr(ring);
}

IColorPtr TacticalTest::Color(COLORREF rgb) {
  IRgbColorPtr color = Create<IRgbColor>(CLSID_RgbColor).p;
  color->put_RGB(static_cast<LONG>(rgb));
  return IColorPtr(color);
}

ILineSymbolPtr TacticalTest::LineSymbol(COLORREF rgb, double width) {
  ILineSymbolPtr line = Create<ILineSymbol>(CLSID_SimpleLineSymbol).p;
  line->put_Color(Color(rgb));
  line->put_Width(width);
  return line;
}

IFillSymbolPtr TacticalTest::FillSymbol(COLORREF rgb) {
  IFillSymbolPtr fill = Create<IFillSymbol>(CLSID_SimpleFillSymbol).p;
  fill->put_Color(Color(rgb));
  fill->put_Outline(LineSymbol(rgb, 1));
  return fill;
}

IMarkerSymbolPtr TacticalTest::MarkerSymbol(COLORREF rgb, double size) {
  IMarkerSymbolPtr marker = Create<IMarkerSymbol>(CLSID_SimpleMarkerSymbol).p;
  marker->put_Color(Color(rgb));
  marker->put_Size(size);
  return marker;
}

ITacticalGraphicStylePtr TacticalTest::NewStyle() {
  return ITacticalGraphicStylePtr(Create<ITacticalGraphicStyle>(CLSID_TacticalGraphicStyle).p);
}

ITacticalGraphicPtr TacticalTest::Built(const std::wstring& symbolId, IGeometry* anchor, const PartRecipe& recipe) {
  ITacticalGraphicPtr graphic = Create<ITacticalGraphic>(CLSID_TacticalGraphic).p;
  quolMessageStringType parts = Split(symbolId);
  graphic->put_MessageString(&parts);
  ICachedGraphicPtr cached(graphic);
  cached->putref_Geometry(anchor);
  IGeometryBagPtr bag;
  graphic->get_Geometries(&bag);
  IArrayPtr symbols;
  graphic->get_Symbols(&symbols);
  // An empty recipe is allowed and appends nothing. The anchor is the caller's own pointer, not
  // one read back from the graphic.
  if (recipe) recipe(IGeometryCollectionPtr(bag), symbols, anchor);
  cached->put_IsDirty(VARIANT_FALSE);
  return graphic;
}

LONG TacticalTest::ColorOf(IUnknown* symbol) {
  IColorPtr color;
  // Each smart pointer queries for its interface and is null if the symbol lacks it, so the first
  // kind that fits decides.
  if (ILineSymbolPtr line{symbol}) line->get_Color(&color);
  else if (IFillSymbolPtr fill{symbol}) fill->get_Color(&color);
  else if (IMarkerSymbolPtr marker{symbol}) marker->get_Color(&color);
  // Stays -1 for a symbol of no known kind or without a colour; no RGB value is negative.
  LONG rgb = -1;
  if (color) color->get_RGB(&rgb);
  return rgb;
}

LONG TacticalTest::PartCount(ITacticalGraphic* graphic) {
  IGeometryBagPtr bag;
  graphic->get_Geometries(&bag);
  LONG count = 0;
  IGeometryCollectionPtr(bag)->get_GeometryCount(&count);
  return count;
}

LONG TacticalTest::SymbolCount(ITacticalGraphic* graphic) {
  IArrayPtr symbols;
  graphic->get_Symbols(&symbols);
  LONG count = 0;
  symbols->get_Count(&count);
  return count;
}

}  // namespace tactest
