// Shared ground of the tactical-graphic tests: a feature with any shape and object id, a renderer that builds
// graphics of known parts and symbols through the core library's TacticalGraphic, host symbols of a colour,
// and the parts of an identifier.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/display/HostDisplay.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "tests/core/style/CoreObjectTest.h"
#include "tests/support/TestDisplay.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"

namespace tactest {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// A feature with a shape (its copy handed out as the shape copy) and an object id.
class ShapeFeature : public CComObjectRootEx<CComSingleThreadModel>, public IFeature {
 public:
  DECLARE_NOT_AGGREGATABLE(ShapeFeature)
  BEGIN_COM_MAP(ShapeFeature)
    COM_INTERFACE_ENTRY(IFeature)
    COM_INTERFACE_ENTRY(IObject)
    COM_INTERFACE_ENTRY(IRow)
    COM_INTERFACE_ENTRY(IRowBuffer)
  END_COM_MAP()

  static IFeaturePtr Make(IGeometry* shape, LONG oid);

  STDMETHOD(get_Value)(LONG, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_Value)(LONG, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_Fields)(IFields**) override { return E_NOTIMPL; }
  STDMETHOD(get_HasOID)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_OID)(LONG* oid) override;
  STDMETHOD(get_Table)(ITable**) override { return E_NOTIMPL; }
  STDMETHOD(Store)() override { return E_NOTIMPL; }
  STDMETHOD(Delete)() override { return E_NOTIMPL; }
  STDMETHOD(get_Class)(IObjectClass**) override { return E_NOTIMPL; }
  STDMETHOD(get_Shape)(IGeometry** shape) override;
  STDMETHOD(putref_Shape)(IGeometry* shape) override;
  STDMETHOD(get_ShapeCopy)(IGeometry** shape) override;
  STDMETHOD(get_Extent)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_FeatureType)(vexoFeatureType*) override { return E_NOTIMPL; }

 private:
  CComPtr<IGeometry> m_shape;
  LONG m_oid = 0;
};

// What the stub renderer appends to a graphic it builds: parts to the bag, symbols to the array, around the
// anchor (the graphic's geometry).
using PartRecipe = std::function<void(IGeometryCollection* parts, IArray* symbols, IGeometry* anchor)>;

// A renderer that accepts features while `accept` is set and fills each graphic as the renderers do:
// feature, renderer, identifier, style, the shape moved by `shift` (standing for a projection), clean; then
// the recipe's parts.
class StubRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                     public ICacheRenderer,
                     public ITacticalGraphicRenderer {
 public:
  DECLARE_NOT_AGGREGATABLE(StubRenderer)
  BEGIN_COM_MAP(StubRenderer)
    COM_INTERFACE_ENTRY(ICacheRenderer)
    COM_INTERFACE_ENTRY(ITacticalGraphicRenderer)
  END_COM_MAP()

  static CComPtr<StubRenderer> Make(std::wstring symbolId, PartRecipe recipe);

  bool accept = true;
  double shift = 0;
  int built = 0;
  std::wstring symbolId;
  PartRecipe recipe;
  CComPtr<ITacticalGraphicStyle> style;

  // ICacheRenderer
  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Description)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(CanRender)(IFeatureClass*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(RenderFeature)(IDisplay*, IFeature*, IDisplayList*) override { return E_NOTIMPL; }
  STDMETHOD(GraphicByFeature)(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) override;
  STDMETHOD(RenderCursor)(IDisplay*, IFeatureCursor*, IDisplayList*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_EXTCLSID)(IUID**) override { return E_NOTIMPL; }
  STDMETHOD(get_CLSID)(IUID**) override { return E_NOTIMPL; }
  STDMETHOD(get_FieldNameSet)(IPropertySet**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FieldNameSet)(IPropertySet*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsOK)(VARIANT_BOOL*) override { return E_NOTIMPL; }

  // ITacticalGraphicRenderer
  STDMETHOD(get_TextSize)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_TextSize)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_UsesAffiliationColor)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_Style)(ITacticalGraphicStyle**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* value) override {
    style = value;
    return S_OK;
  }
  STDMETHOD(GraphicByTacticalElement)(IDisplay*, ITacticalElement*, ICachedGraphic**) override { return E_NOTIMPL; }
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement*, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// The nine parts of an identifier, as new strings.
quolMessageStringType Split(const std::wstring& symbolId);

class TacticalTest : public coreobjects::CoreObjectTest {
 protected:
  IPointPtr Point(double x, double y);
  IPolylinePtr Line(double x0, double y0, double x1, double y1);
  IPolygonPtr Square(double x, double y, double half);
  IColorPtr Color(COLORREF rgb);
  ILineSymbolPtr LineSymbol(COLORREF rgb, double width);
  IFillSymbolPtr FillSymbol(COLORREF rgb);
  IMarkerSymbolPtr MarkerSymbol(COLORREF rgb, double size);
  ITacticalGraphicStylePtr NewStyle();
  // A new graphic with the identifier (through put_MessageString) and the parts the recipe makes around the
  // anchor; clean, as a renderer leaves it.
  ITacticalGraphicPtr Built(const std::wstring& symbolId, IGeometry* anchor, const PartRecipe& recipe);
  static LONG ColorOf(IUnknown* symbol);
  static LONG PartCount(ITacticalGraphic* graphic);
  static LONG SymbolCount(ITacticalGraphic* graphic);
};

}  // namespace tactest
