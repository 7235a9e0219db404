/*
 * Builds the layers and maps that the tactical-layer tests draw, and measures the outcome by
 * counting pixels. A feature class from Graphics is wrapped by HostLayer and then by Layer, Map
 * stacks such layers, Render draws the map into a display, and CountIn reads that display back.
 * Map, Render and CountIn each hold the box (0, 0)–(10, 10) and the 200 × 200 pixels as literals,
 * so a change to one must be made in all three.
 */
#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"

namespace tglayertest {

void TacticalLayerTest::SetUp() {
  frameworktest::FrameworkTest::SetUp();
  testsupport::UseSharedRegistry({"hostcarto.so", "quolddd.so"});
}

CComPtr<IFeatureClass> TacticalLayerTest::Graphics(LONG geometryType, const std::vector<StoredGraphic>& features) {
  CComPtr<IFeatureClass> featureClass = NewFeatureClass(geometryType);
  for (const StoredGraphic& feature : features) AddFeature(featureClass, feature.shape, feature.id.c_str());
  return featureClass;
}

CComPtr<IGeoFeatureLayer> TacticalLayerTest::HostLayer(IFeatureClass* featureClass) {
  CComPtr<IGeoFeatureLayer> layer = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  EXPECT_EQ(S_OK, layer->putref_FeatureClass(featureClass));
  return layer;
}

CComPtr<ITacticalGraphicLayer> TacticalLayerTest::Layer(IFeatureClass* featureClass) {
  CComPtr<ITacticalGraphicLayer> layer = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  EXPECT_EQ(S_OK, ICachedGraphicFeatureLayerPtr(layer.p)->putref_FeatureLayer(HostLayer(featureClass)));
  layer->put_UseAffiliationColor(VARIANT_TRUE);
  layer->put_TextSize(0.5);
  return layer;
}

CComPtr<IHostMap> TacticalLayerTest::Map(const std::vector<IUnknown*>& layers) {
  CComPtr<IHostMap> map = Create<IHostMap>(CLSID_HostMap);
  CComPtr<IEnvelope> box = Create<IEnvelope>(CLSID_Envelope);
  box->PutCoords(0, 0, 10, 10);
  map->put_Extent(box);
  map->SetPixelSize(200, 200);
  // Added last to first, so that the first layer of the list ends on top.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) EXPECT_EQ(S_OK, map->AddLayer(*it));
  return map;
}

std::unique_ptr<testsupport::TestDisplay> TacticalLayerTest::Render(IHostMap* map) {
  auto display = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 10, 10);
  EXPECT_EQ(S_OK, map->Draw(display->Display(), static_cast<OLE_HANDLE>(display->DC()), nullptr));
  return display;
}

LONG CountIn(const testsupport::TestDisplay& display, COLORREF colour, double xMin, double yMin, double xMax,
             double yMax) {
  // The map box (0, 0)–(10, 10) fills 200 × 200 pixels, y up.
  const LONG left = static_cast<LONG>(std::floor(xMin * 20)), right = static_cast<LONG>(std::ceil(xMax * 20));
  // Pixel rows count downwards, so y is turned over: yMin 2 and yMax 4 give rows 120 to 160, the
  // upper bound excluded. Flooring the low edge and raising the high one takes in pixels that the
  // box only partly covers.
  const LONG top = static_cast<LONG>(std::floor((10 - yMax) * 20)), bottom = static_cast<LONG>(std::ceil((10 - yMin) * 20));
  LONG count = 0;
  for (LONG y = std::max<LONG>(0, top); y < std::min<LONG>(200, bottom); ++y)
    for (LONG x = std::max<LONG>(0, left); x < std::min<LONG>(200, right); ++x)
      if (testsupport::NearColour(display.Pixel(x, y), colour, 40)) ++count;
  return count;
}

}  // namespace tglayertest
