/*
 * Builds the scenes the force-element layer tests draw and select in. SetUp registers the core
 * library and, once per program, a class registration whose creator hands out one shared renderer.
 * A scene grows from the bottom up: point features, a host layer over them, then a force-element
 * layer bound to that host layer. While drawing, the renderer turns a feature's symbol identifier
 * into a graphic and adds it to the display list, unless the list already has one for that OID.
 * The free functions then select, filter or count pixels in the result.
 */
#include "tests/core/layers/LayerTestSupport.h"

#include "host/geodatabase/GeodatabaseEnums.h"

namespace layertest {

// Filled by the first SetUp and not deleted here, so the registration outlives the fixture object
// of any single test.
coretest::ClassRegistration* LayerTest::s_renderer = nullptr;
namespace {
// Null until the class is first requested, then kept for the rest of the program. The renderer's
// counters, style and field names therefore carry over from test to test; compare counters with
// values read beforehand.
StandInRenderer* g_defaultRenderer = nullptr;
}  // namespace

// A failure here makes CreateInstance fail, so an existing renderer has its factory, which
// RenderFeature uses without a check.
HRESULT StandInRenderer::FinalConstruct() {
  HRESULT hr = m_factory.CoCreateInstance(CLSID_FEGraphicFactory);
  if (FAILED(hr)) return hr;
  return m_style.CoCreateInstance(CLSID_FEGraphicStyle);
}

STDMETHODIMP StandInRenderer::CanRender(IFeatureClass*, VARIANT_BOOL* canRender) {
  *canRender = VARIANT_TRUE;
  return S_OK;
}

// Gives "" when the column is missing or its value is not a string. CanRenderFeature then refuses
// the feature, because a length of 0 is not 15.
std::wstring StandInRenderer::SymbolId(IFeature* feature) {
  CComBSTR field(L"Symbol_ID");
  if (m_fieldNames) {
    CComVariant named;
    if (SUCCEEDED(m_fieldNames->GetProperty(CComBSTR(L"Symbol_ID"), &named)) && named.vt == VT_BSTR)
      field = named.bstrVal;
  }
  CComPtr<IFields> fields;
  feature->get_Fields(&fields);
  LONG index = -1;
  if (fields) fields->FindField(field, &index);
  if (index < 0) return L"";
  CComVariant value;
  feature->get_Value(index, &value);
  return value.vt == VT_BSTR && value.bstrVal ? value.bstrVal : L"";
}

STDMETHODIMP StandInRenderer::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  // Counted before the answer is known, so refused features count as well.
  ++asked;
  *canRender = feature && SymbolId(feature).size() == 15 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP StandInRenderer::RenderFeature(IDisplay*, IFeature* feature, IDisplayList* displayList) {
  LONG oid = 0;
  feature->get_OID(&oid);
  CComQIPtr<IFeatureGraphicSet> set(displayList);
  CComPtr<IFeatureGraphic> existing;
  if (set) set->Find(CComVariant(oid), &existing);
  // A listed graphic is kept as it is, even if the feature's shape or identifier has changed
  // since, and built does not rise.
  if (existing) return S_OK;
  CComPtr<IFEGraphic> graphic;
  HRESULT hr = m_factory->Make(CComBSTR(SymbolId(feature).c_str()), &graphic);
  // A factory that succeeds without giving a graphic passes its success code on, so the feature is
  // skipped without an error.
  if (FAILED(hr) || !graphic) return hr;
  CComPtr<IGeometry> shape;
  feature->get_ShapeCopy(&shape);
  CComQIPtr<ICachedGraphic> cached(graphic);
  // Size 1 applies when the list does not offer the force-element interface.
  double size = 1;
  if (CComQIPtr<IForceElementDisplayList> list{displayList}) list->get_Size(&size);
  cached->putref_Geometry(shape);
  cached->put_Size(size);
  CComQIPtr<IFeatureGraphic>(graphic)->putref_Feature(feature);
  graphic->putref_Style(m_style);
  ++built;
  return displayList->Add(cached);
}

// The result for a single feature is ignored, so one that cannot be drawn does not stop those
// after it.
STDMETHODIMP StandInRenderer::RenderCursor(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) {
  CComPtr<IFeature> feature;
  while (cursor->NextFeature(&feature) == S_OK && feature) {
    RenderFeature(display, feature, displayList);
    // Emptied before its address is taken again, otherwise the previous feature's reference would
    // be lost.
    feature.Release();
  }
  return S_OK;
}

STDMETHODIMP StandInRenderer::get_IsEnabled(VARIANT_BOOL* isEnabled) {
  *isEnabled = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP StandInRenderer::get_FieldNameSet(IPropertySet** fieldNameSet) { return m_fieldNames.CopyTo(fieldNameSet); }

// Setting null brings SymbolId back to the column "Symbol_ID".
STDMETHODIMP StandInRenderer::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  m_fieldNames = fieldNameSet;
  return S_OK;
}

STDMETHODIMP StandInRenderer::get_IsOK(VARIANT_BOOL* isOk) {
  *isOk = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP StandInRenderer::get_Style(IFEGraphicStyle** style) { return m_style.CopyTo(style); }

STDMETHODIMP StandInRenderer::putref_Style(IFEGraphicStyle* style) {
  m_style = style;
  return S_OK;
}

STDMETHODIMP StandInRenderer::get_GraphicFactory(IFEGraphicFactory** factory) { return m_factory.CopyTo(factory); }

void LayerTest::SetUp() {
  CartoTest::SetUp();
  Register({"quolcore2.so"});
  if (!s_renderer) {
    // One renderer for the program, as the library keeps its default renderer for the process.
    s_renderer = new coretest::ClassRegistration(CLSID_ForceElement2525BRenderer, [](REFIID iid, void** object) {
      // A failed creation leaves the pointer null, so the next request tries again.
      if (!g_defaultRenderer) {
        CComObject<StandInRenderer>* created = nullptr;
        HRESULT hr = CComObject<StandInRenderer>::CreateInstance(&created);
        if (FAILED(hr)) return hr;
        // CreateInstance returns an object with no references. This one belongs to the program;
        // without it the last client's Release would destroy the renderer and leave the pointer
        // dangling.
        created->AddRef();
        g_defaultRenderer = created;
      }
      return g_defaultRenderer->QueryInterface(iid, object);
    });
  }
}

StandInRenderer* LayerTest::DefaultRenderer() { return g_defaultRenderer; }

CComPtr<IFeatureClass> LayerTest::MakeUnits(const std::vector<UnitSpec>& units, const wchar_t* name) {
  CComPtr<IFeatureClass> featureClass = MakePointClass(name);
  for (const UnitSpec& unit : units) AddUnit(featureClass, unit);
  return featureClass;
}

CComPtr<IFeatureClass> LayerTest::MakePointClass(const wchar_t* name) {
  // Made on first use and shared by the later classes of the same test.
  if (!m_workspace) m_workspace = NewDatabase(gdbtest::Kind::GeoPackage, L"units");
  return MakeFeatureClass(m_workspace, name, vexoGeometryPoint, false,
                          {{L"NAME", vexoFieldTypeString, 40}, {L"Symbol_ID", vexoFieldTypeString, 15}});
}

LONG LayerTest::AddUnit(IFeatureClass* featureClass, const UnitSpec& unit) {
  CComPtr<IGeometry> shape = gdbtest::MakeShape(CLSID_Point, {{{unit.x, unit.y, 0}}});
  return gdbtest::AddRow(CComQIPtr<ITable>(featureClass),
                         {{L"NAME", CComVariant(unit.name)}, {L"Symbol_ID", CComVariant(unit.symbolId)}}, shape);
}

CComPtr<IGeoFeatureLayer> LayerTest::HostLayer(IFeatureClass* featureClass) {
  CComPtr<IGeoFeatureLayer> layer = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  EXPECT_EQ(S_OK, layer->putref_FeatureClass(featureClass));
  return layer;
}

// Returns null if the layer cannot be created. A size of 0 or less leaves the layer's own size in
// place.
CComPtr<ILayer> LayerTest::ForceLayer(REFCLSID clsid, IGeoFeatureLayer* hostLayer, double size) {
  CComPtr<ILayer> layer = Create<ILayer>(clsid);
  if (!layer) return layer;
  EXPECT_EQ(S_OK, CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FeatureLayer(hostLayer));
  if (size > 0) {
    EXPECT_EQ(S_OK, CComQIPtr<IForceElementLayer>(layer)->put_Size(size));
  }
  return layer;
}

const LayerClass kLayerClasses[2] = {{&CLSID_ForceElementFeatureLayer, "FeatureLayer"},
                                     {&CLSID_ForceElementLayer, "Layer"}};

// GoogleTest appends this to the test name, so the names must be unique and alphanumeric.
std::string LayerClassName(const ::testing::TestParamInfo<LayerClass>& info) { return info.param.name; }

HRESULT ClickSelect(ILayer* layer, double x, double y, vexoSelectionResultEnum method) {
  CComPtr<IGeometry> click(CComQIPtr<IGeometry>(cartotest::MakePoint(x, y)));
  CComPtr<ISpatialFilter> filter = gdbtest::Create<ISpatialFilter>(CLSID_SpatialFilter);
  filter->putref_Geometry(click);
  filter->put_SpatialRel(vexoSpatialRelIntersects);
  return CComQIPtr<ICachedGraphicSelection>(layer)->SelectGraphics(filter, click, method, VARIANT_FALSE);
}

// The assertion only leaves this function, so the calling test continues after a failure.
void FilterEchelon(ILayer* layer, const wchar_t* echelon, double size) {
  CComQIPtr<IScaleFilterManager> manager(layer);
  CComPtr<ISet> filters;
  ASSERT_EQ(S_OK, manager->get_ScaleFilters(&filters));
  // The set is edited in place and not put back, which relies on the manager handing out the set
  // it uses itself.
  filters->RemoveAll();
  CComPtr<IScaleFilter> filter = Create<IScaleFilter>(CLSID_EchelonScaleFilter);
  // Minimum and maximum get the same value, so the range holds one echelon: L"E" becomes "E-" at
  // both ends.
  const std::wstring value = std::wstring(echelon) + L"-";
  filter->put_MinimumValue(CComBSTR(value.c_str()));
  filter->put_MaximumValue(CComBSTR(value.c_str()));
  filter->put_Size(size);
  filter->put_IsEnabled(VARIANT_TRUE);
  filters->Add(filter);
  manager->put_IsEnabled(VARIANT_TRUE);
}

// Box edges are inclusive: left 10 and right 12 cover three columns. The box is not clipped, so it
// must lie within the display.
LONG CountNear(const testsupport::TestDisplay& display, COLORREF colour, const RECT* box) {
  LONG count = 0;
  for (LONG y = box ? box->top : 0; y <= (box ? box->bottom : display.Height() - 1); ++y)
    for (LONG x = box ? box->left : 0; x <= (box ? box->right : display.Width() - 1); ++x)
      if (testsupport::NearColour(display.Pixel(x, y), colour, 12)) ++count;
  return count;
}

// Map y grows upwards and device y downwards, so yMax gives the top. The casts drop the fraction:
// 10.9 becomes 10.
RECT DeviceBox(const testsupport::TestDisplay& display, double xMin, double yMin, double xMax, double yMax) {
  double left = 0, top = 0, right = 0, bottom = 0;
  display.Transformation()->FromMapCoords(xMin, yMax, &left, &top);
  display.Transformation()->FromMapCoords(xMax, yMin, &right, &bottom);
  return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

}  // namespace layertest
