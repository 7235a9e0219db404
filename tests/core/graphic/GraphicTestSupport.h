// Shared ground of the force-element graphic tests: graphics made by a factory of the built core library
// beside the shipped system database, placed and drawn on test displays; force elements with attributes;
// and a test-only feature with a point shape over named, aliased values.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "host/carto/ElementInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/services/RowFakes.h"
#include "tests/core/style/CoreObjectTest.h"
#include "tests/support/TestDisplay.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace graphictest {

// The default style's frame fills, by affiliation group.
inline constexpr COLORREF kFriendFill = RGB(128, 224, 255);
inline constexpr COLORREF kHostileFill = RGB(255, 128, 128);
inline constexpr COLORREF kNeutralFill = RGB(170, 255, 170);
inline constexpr COLORREF kUnknownFill = RGB(255, 255, 128);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// xmin, ymin, xmax, ymax.
using Box = std::array<double, 4>;

class GraphicTest : public coreobjects::CoreObjectTest {
 protected:
  // A factory of this test's own: tests may change its attribute labels.
  IFEGraphicFactoryPtr NewFactory();
  // A graphic of the factory (a factory of the program's when none is given) at (x, y) with the size.
  IFEGraphicPtr Make(const wchar_t* symbolId, double x, double y, double size = 1.0,
                     IFEGraphicFactory* factory = nullptr);
  IPointPtr Point(double x, double y);
  // A force element with the identifier, a point shape and string attributes.
  IForceElementPtr Element(const wchar_t* symbolId, double x, double y,
                           std::vector<std::pair<std::wstring, CComVariant>> attributes = {});
  // A style whose labels are drawn as vector text (fonts off).
  IFEGraphicStylePtr VectorTextStyle();

  static void Refresh(IUnknown* graphic, IDisplay* display);
  static VARIANT_BOOL Dirty(IUnknown* graphic);
  // The bounds the graphic reports on the display.
  Box BoundsOn(IUnknown* graphic, IDisplay* display);
  static Box BoxOf(IGeometry* geometry);
  // The texts of the graphic's attribute texts, by label name.
  static std::vector<std::pair<std::wstring, IAttributeTextPtr>> Texts(IUnknown* graphic);
};

// Hands every call to a host display and counts the shapes drawn; it offers the host display's pictures or
// not, as asked.
class CountingDisplay final : public IDisplay {
 public:
  CountingDisplay(IDisplay* inner, bool offerPictures) : m_inner(inner), m_offerPictures(offerPictures) {}
  LONG shapes = 0;

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDisplay) {
      *object = static_cast<IDisplay*>(this);
      return S_OK;
    }
    if (iid == IID_IPictureDisplay && m_offerPictures) return m_inner->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(get_DisplayTransformation)(IDisplayTransformation** t) override { return m_inner->get_DisplayTransformation(t); }
  STDMETHOD(put_DisplayTransformation)(IDisplayTransformation* t) override { return m_inner->put_DisplayTransformation(t); }
  STDMETHOD(get_ClipEnvelope)(IEnvelope** clip) override { return m_inner->get_ClipEnvelope(clip); }
  STDMETHOD(get_ClipEnvelopes)(ISet** clips) override { return m_inner->get_ClipEnvelopes(clips); }
  STDMETHOD(get_ClipGeometry)(IGeometry** clip) override { return m_inner->get_ClipGeometry(clip); }
  STDMETHOD(put_ClipGeometry)(IGeometry* clip) override { return m_inner->put_ClipGeometry(clip); }
  STDMETHOD(get_SuppressEvents)(VARIANT_BOOL* s) override { return m_inner->get_SuppressEvents(s); }
  STDMETHOD(put_SuppressEvents)(VARIANT_BOOL s) override { return m_inner->put_SuppressEvents(s); }
  STDMETHOD(get_Filter)(IDisplayFilter** filter) override { return m_inner->get_Filter(filter); }
  STDMETHOD(putref_Filter)(IDisplayFilter* filter) override { return m_inner->putref_Filter(filter); }
  STDMETHOD(get_hPalette)(OLE_HANDLE* palette) override { return m_inner->get_hPalette(palette); }
  STDMETHOD(put_hPalette)(OLE_HANDLE palette) override { return m_inner->put_hPalette(palette); }
  STDMETHOD(StartDrawing)(OLE_HANDLE dc, SHORT cache) override { return m_inner->StartDrawing(dc, cache); }
  STDMETHOD(get_hDC)(OLE_HANDLE* dc) override { return m_inner->get_hDC(dc); }
  STDMETHOD(FinishDrawing)() override { return m_inner->FinishDrawing(); }
  STDMETHOD(Progress)(LONG count) override { return m_inner->Progress(count); }
  STDMETHOD(DrawPoint)(IGeometry* g) override { return ++shapes, m_inner->DrawPoint(g); }
  STDMETHOD(DrawMultipoint)(IGeometry* g) override { return ++shapes, m_inner->DrawMultipoint(g); }
  STDMETHOD(DrawRectangle)(IEnvelope* e) override { return ++shapes, m_inner->DrawRectangle(e); }
  STDMETHOD(DrawPolyline)(IGeometry* g) override { return ++shapes, m_inner->DrawPolyline(g); }
  STDMETHOD(DrawPolygon)(IGeometry* g) override { return ++shapes, m_inner->DrawPolygon(g); }
  STDMETHOD(DrawText)(IGeometry* g, BSTR text) override { return ++shapes, m_inner->DrawText(g, text); }
  STDMETHOD(SetSymbol)(ISymbol* symbol) override { return m_inner->SetSymbol(symbol); }
  STDMETHOD(get_IlluminationProps)(IUnknown** p) override { return m_inner->get_IlluminationProps(p); }
  STDMETHOD(put_IlluminationProps)(IUnknown* p) override { return m_inner->put_IlluminationProps(p); }

 private:
  IDisplay* m_inner;
  bool m_offerPictures;
};

// A feature with a point shape and an object identifier over columns of values.
class ShapedFeature : public CComObjectRootEx<CComSingleThreadModel>, public IFeature {
 public:
  DECLARE_NOT_AGGREGATABLE(ShapedFeature)
  BEGIN_COM_MAP(ShapedFeature)
    COM_INTERFACE_ENTRY(IFeature)
    COM_INTERFACE_ENTRY(IObject)
    COM_INTERFACE_ENTRY(IRow)
    COM_INTERFACE_ENTRY(IRowBuffer)
  END_COM_MAP()

  static IFeaturePtr Make(IPoint* shape, LONG oid, std::vector<coretest::FakeColumn> columns);

  STDMETHOD(get_Value)(LONG index, VARIANT* value) override { return m_values->get_Value(index, value); }
  STDMETHOD(put_Value)(LONG, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_Fields)(IFields** fields) override { return m_values->get_Fields(fields); }
  STDMETHOD(get_HasOID)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_OID)(LONG* oid) override;
  STDMETHOD(get_Table)(ITable**) override { return E_NOTIMPL; }
  STDMETHOD(Store)() override { return E_NOTIMPL; }
  STDMETHOD(Delete)() override { return E_NOTIMPL; }
  STDMETHOD(get_Class)(IObjectClass**) override { return E_NOTIMPL; }
  STDMETHOD(get_Shape)(IGeometry** shape) override;
  STDMETHOD(putref_Shape)(IGeometry*) override { return E_NOTIMPL; }
  STDMETHOD(get_ShapeCopy)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(get_Extent)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_FeatureType)(vexoFeatureType*) override { return E_NOTIMPL; }

 private:
  CComPtr<IFeature> m_values;
  CComPtr<IGeometry> m_shape;
  LONG m_oid = 0;
};

}  // namespace graphictest
