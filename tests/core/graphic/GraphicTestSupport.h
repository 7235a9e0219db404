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
