// Shared ground of the force-element layer tests: host point features with symbol identifiers in a
// GeoPackage, host feature layers over them, force-element layers of either class bound to those, maps that
// draw them into test displays, and a stand-in force-element renderer registered in this process under the
// 2525B renderer's class identifier, which builds graphics of the shipped system database.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "tests/core/services/CoreTestSupport.h"
#include "tests/host/carto/CartoTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace layertest {

using gdbtest::Create;

// Accepts every feature with a symbol identifier (the field the field-name set names for "Symbol_ID", else
// "Symbol_ID") and builds its graphic at the feature's point, or keeps the one the display list holds.
class StandInRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<StandInRenderer, &CLSID_ForceElement2525BRenderer>,
                        public ICacheRenderer,
                        public IForceElementRenderer,
                        public IForceElement2525BRenderer {
 public:
  BEGIN_COM_MAP(StandInRenderer)
    COM_INTERFACE_ENTRY(ICacheRenderer)
    COM_INTERFACE_ENTRY(IForceElementRenderer)
    COM_INTERFACE_ENTRY(IForceElement2525BRenderer)
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Description)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(CanRender)(IFeatureClass*, VARIANT_BOOL* canRender) override;
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(RenderFeature)(IDisplay* display, IFeature* feature, IDisplayList* displayList) override;
  STDMETHOD(GraphicByFeature)(IDisplay*, IFeature*, ICachedGraphic**) override { return E_NOTIMPL; }
  STDMETHOD(RenderCursor)(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) override;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) override;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL) override { return S_OK; }
  STDMETHOD(get_EXTCLSID)(IUID**) override { return E_NOTIMPL; }
  STDMETHOD(get_CLSID)(IUID**) override { return E_NOTIMPL; }
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(get_IsOK)(VARIANT_BOOL* isOk) override;

  STDMETHOD(get_Style)(IFEGraphicStyle** style) override;
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) override;
  STDMETHOD(get_FrameOutlineSymbol)(ILineSymbol**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol*) override { return E_NOTIMPL; }
  STDMETHOD(put_FrameOutlineColor)(IColor*) override { return E_NOTIMPL; }
  STDMETHOD(put_FrameOutlineWidth)(double) override { return E_NOTIMPL; }
  STDMETHOD(GraphicByForceElement)(IForceElement*, ICachedGraphic**) override { return E_NOTIMPL; }
  STDMETHOD(get_GraphicFactory)(IFEGraphicFactory** factory) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) override { return get_IsOK(isValid); }
  STDMETHOD(PreloadGraphics)() override { return S_OK; }
  STDMETHOD(SetGraphicsForReuse)() override { return S_OK; }

  // How many features this renderer was asked about and built, since it was made.
  int asked = 0;
  int built = 0;

 private:
  std::wstring SymbolId(IFeature* feature);

  CComPtr<IPropertySet> m_fieldNames;
  CComPtr<IFEGraphicStyle> m_style;
  CComPtr<IFEGraphicFactory> m_factory;
};

struct UnitSpec {
  double x;
  double y;
  const wchar_t* symbolId;
  const wchar_t* name = L"";
};

class LayerTest : public cartotest::CartoTest {
 protected:
  void SetUp() override;

  // A point feature class "name" with the fields NAME and Symbol_ID holding the units.
  CComPtr<IFeatureClass> MakeUnits(const std::vector<UnitSpec>& units, const wchar_t* name = L"units");
  CComPtr<IFeatureClass> MakePointClass(const wchar_t* name);
  LONG AddUnit(IFeatureClass* featureClass, const UnitSpec& unit);
  // A host feature layer over the class that draws nothing itself.
  CComPtr<IGeoFeatureLayer> HostLayer(IFeatureClass* featureClass);
  // A force-element layer of the class bound to the host layer, with symbols of the size in map units.
  CComPtr<ILayer> ForceLayer(REFCLSID clsid, IGeoFeatureLayer* hostLayer, double size = 10.0);
  // The stand-in renderer the layers fall back to (the process's one).
  static StandInRenderer* DefaultRenderer();

 private:
  static coretest::ClassRegistration* s_renderer;
  CComPtr<IFeatureWorkspace> m_workspace;
};

// The layer classes, for tests that run over both.
struct LayerClass {
  const CLSID* clsid;
  const char* name;
};

inline void PrintTo(const LayerClass& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

extern const LayerClass kLayerClasses[2];
std::string LayerClassName(const ::testing::TestParamInfo<LayerClass>& info);

// Friendly and hostile frame fills of the default style.
inline constexpr COLORREF kFriendFill = RGB(128, 224, 255);
inline constexpr COLORREF kHostileFill = RGB(255, 128, 128);

// Selects through the layer as a click at the map point does: the host selects the features the point meets,
// the layer adds those whose frames hold it.
HRESULT ClickSelect(ILayer* layer, double x, double y, vexoSelectionResultEnum method = vexoSelectionResultNew);

// Turns the layer's echelon filtering on with one filter that admits the echelon letter (at any scale) and
// gives its symbols the size.
void FilterEchelon(ILayer* layer, const wchar_t* echelon, double size);

// How many pixels of the display have the colour within a small tolerance (in the box, when one is given).
LONG CountNear(const testsupport::TestDisplay& display, COLORREF colour, const RECT* box = nullptr);
// The device box of a map box on the display.
RECT DeviceBox(const testsupport::TestDisplay& display, double xMin, double yMin, double xMax, double yMax);

}  // namespace layertest
