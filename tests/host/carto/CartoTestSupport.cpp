/*
 * Builds small maps for the tests and reads back what they show. Points go into a feature class, a
 * layer draws that class with a plain marker, and a map stacks the layers; the free functions then
 * fetch object identifiers or pixel colours to compare. SetUp has to come first, as it registers
 * the libraries. StubLayer and LayerEventSink have fixed reference counts, so the test that
 * declares one owns it and decides how long it lives.
 */
#include "tests/host/carto/CartoTestSupport.h"

#include "platform/ConnectionPoints.h"

namespace cartotest {

void CartoTest::SetUp() {
  GeodatabaseTest::SetUp();
  Register({"hostdisplay.so", "hostcarto.so"});
  ASSERT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::TestServersPath()));
}

CComPtr<IFeatureClass> CartoTest::MakePoints(const std::vector<PointSpec>& points, const wchar_t* name) {
  // Made on the first call and shared by later ones, so several classes can sit in one database;
  // after CloseDatabase the next call asks for a database again.
  if (!m_workspace) m_workspace = NewDatabase(gdbtest::Kind::GeoPackage, L"map");
  CComPtr<IFeatureClass> featureClass =
      MakeFeatureClass(m_workspace, name, vexoGeometryPoint, false, {{L"NAME", vexoFieldTypeString, 40}});
  for (const PointSpec& point : points) {
    CComPtr<IGeometry> shape = gdbtest::MakeShape(CLSID_Point, {{{point.x, point.y, 0}}});
    gdbtest::AddRow(CComQIPtr<ITable>(featureClass), {{L"NAME", CComVariant(point.name)}}, shape);
  }
  return featureClass;
}

CComPtr<IGeoFeatureLayer> CartoTest::MakeLayer(IFeatureClass* featureClass, COLORREF colour, double size) {
  CComPtr<ISimpleMarkerSymbol> marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Style(vexoSMSSquare);
  marker->put_Size(size);
  marker->put_Outline(VARIANT_FALSE);
  marker->put_Color(MakeColour(colour));
  CComPtr<ITestFeatureRenderer> renderer = Create<ITestFeatureRenderer>(CLSID_TestFeatureRenderer);
  renderer->putref_Symbol(CComQIPtr<ISymbol>(marker));
  CComPtr<IGeoFeatureLayer> layer = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  EXPECT_EQ(S_OK, layer->putref_FeatureClass(featureClass));
  EXPECT_EQ(S_OK, layer->putref_Renderer(CComQIPtr<IFeatureRenderer>(renderer)));
  return layer;
}

CComPtr<IHostMap> CartoTest::MakeMap(double xMin, double yMin, double xMax, double yMax, LONG width, LONG height,
                                     const std::vector<IUnknown*>& layers) {
  CComPtr<IHostMap> map = Create<IHostMap>(CLSID_HostMap);
  EXPECT_EQ(S_OK, map->put_Extent(MakeEnvelope(xMin, yMin, xMax, yMax)));
  EXPECT_EQ(S_OK, map->SetPixelSize(width, height));
  // Added from last to first so that the first ends on top: for {A, B}, B goes in and then A above
  // it.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) EXPECT_EQ(S_OK, map->AddLayer(*it));
  return map;
}

CComPtr<IEnvelope> MakeEnvelope(double xMin, double yMin, double xMax, double yMax) {
  CComPtr<IEnvelope> box = Create<IEnvelope>(CLSID_Envelope);
  box->PutCoords(xMin, yMin, xMax, yMax);
  return box;
}

CComPtr<IPoint> MakePoint(double x, double y) {
  CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

CComPtr<IRgbColor> MakeColour(COLORREF colour) {
  CComPtr<IRgbColor> made = Create<IRgbColor>(CLSID_RgbColor);
  made->put_RGB(static_cast<LONG>(colour));
  return made;
}

std::vector<LONG> IdsOf(ISelectionSet* selection) {
  std::vector<LONG> ids;
  CComPtr<IEnumIDs> each;
  if (!selection || FAILED(selection->get_IDs(&each))) return ids;
  // Either a result other than S_OK or an identifier of -1 ends the list.
  for (LONG id = 0; each->Next(&id) == S_OK && id != -1;) ids.push_back(id);
  return ids;
}

std::vector<LONG> SearchIds(IFeatureLayer* layer, const wchar_t* where) {
  CComPtr<IQueryFilter> filter;
  if (where) {
    filter = Create<IQueryFilter>(CLSID_QueryFilter);
    filter->put_WhereClause(CComBSTR(where));
  }
  CComPtr<IFeatureCursor> cursor;
  std::vector<LONG> ids;
  // -2 sets a failed search apart from one that finds nothing, which gives an empty list, and from
  // the -1 of a feature whose identifier was not filled in.
  if (FAILED(layer->Search(filter, VARIANT_FALSE, &cursor))) return {-2};
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK;) {
    LONG oid = -1;
    feature->get_OID(&oid);
    ids.push_back(oid);
  }
  return ids;
}

void DrawInto(IHostMap* map, testsupport::TestDisplay& display) {
  EXPECT_EQ(S_OK, map->Draw(display.Display(), static_cast<OLE_HANDLE>(display.DC()), nullptr));
}

COLORREF ScreenPixel(IHostMap* map, LONG x, LONG y) {
  OLE_HANDLE bitmap = 0;
  map->get_ScreenBitmap(&bitmap);
  return BitmapPixel(static_cast<HBITMAP>(bitmap), x, y);
}

COLORREF BitmapPixel(HBITMAP bitmap, LONG x, LONG y) {
  DIBSECTION section{};
  // For a bitmap that is not a DIB section GetObject leaves bmBits null, so there is no memory to
  // read.
  if (!GetObjectW(bitmap, sizeof section, &section) || !section.dsBm.bmBits) return CLR_INVALID;
  if (x < 0 || y < 0 || x >= section.dsBm.bmWidth || y >= section.dsBm.bmHeight) return CLR_INVALID;
  const auto* bits = static_cast<const uint8_t*>(section.dsBm.bmBits);
  // Expects 24 bits a pixel, stored blue, green, red. Rows are padded to bmWidthBytes: at a width
  // of 3 a row takes 12 bytes, so pixel (2, 1) starts at 12 + 6 = 18.
  const uint8_t* pixel = bits + static_cast<size_t>(section.dsBm.bmWidthBytes) * y + 3 * static_cast<size_t>(x);
  return RGB(pixel[2], pixel[1], pixel[0]);
}

// Gives the pointer without AddRef, as the count is fixed; a map must let go of the layer before
// the test destroys it.
STDMETHODIMP StubLayer::QueryInterface(REFIID iid, void** object) {
  *object = iid == IID_IUnknown || iid == IID_ILayer ? static_cast<ILayer*>(this) : nullptr;
  return *object ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP StubLayer::get_Visible(VARIANT_BOOL* visible) {
  *visible = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP StubLayer::get_Cached(VARIANT_BOOL* cached) {
  *cached = VARIANT_FALSE;
  return S_OK;
}

LayerEventSink::LayerEventSink(IUnknown* layer) : m_layer(layer) {
  AtlAdvise(layer, static_cast<IFeatureLayerSelectionEvents*>(this), IID_IFeatureLayerSelectionEvents, &m_selectionCookie);
  AtlAdvise(layer, static_cast<IDefinitionExpressionEvents*>(this), IID_IDefinitionExpressionEvents, &m_definitionCookie);
}

// Without this the layer would go on calling a destroyed sink, as its references do not keep the
// sink alive. m_layer keeps the layer itself alive until then.
LayerEventSink::~LayerEventSink() {
  AtlUnadvise(m_layer, IID_IFeatureLayerSelectionEvents, m_selectionCookie);
  AtlUnadvise(m_layer, IID_IDefinitionExpressionEvents, m_definitionCookie);
}

STDMETHODIMP LayerEventSink::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IFeatureLayerSelectionEvents) {
    *object = static_cast<IFeatureLayerSelectionEvents*>(this);
  } else if (iid == IID_IDefinitionExpressionEvents) {
    *object = static_cast<IDefinitionExpressionEvents*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  return S_OK;
}

STDMETHODIMP LayerEventSink::FeatureLayerSelectionChanged() {
  ++selectionChanges;
  CComPtr<ISelectionSet> selection;
  // Read during the event, so a test can tell whether the selection had already changed when the
  // layer fired. The layer has to support IFeatureSelection.
  CComQIPtr<IFeatureSelection>(m_layer)->get_SelectionSet(&selection);
  selectedAtEvent = IdsOf(selection);
  return S_OK;
}

STDMETHODIMP LayerEventSink::DefinitionExpressionChanged(IUnknown* source) {
  ++definitionChanges;
  lastSource = source;
  return S_OK;
}

}  // namespace cartotest
