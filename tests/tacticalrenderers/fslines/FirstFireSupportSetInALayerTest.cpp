// The first fire-support set is held by no 2525B all-graphics renderer: a tactical-graphic layer draws it once
// its renderer collection holds the family. Each family's graphic, stored in a geodatabase, is then built by
// the family and drawn through the host map in the friendly colour.
#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"
#include "typelib/TacticalRendererClassIds.h"

namespace tglayertest {
namespace {

class FirstFireSupportSetInALayerTest : public TacticalLayerTest {
 protected:
  // The renderer that built the layer's graphic of the first feature.
  static IUnknownPtr BuiltBy(ITacticalGraphicLayer* layer) {
    IDisplayListPtr list;
    ICachedGraphicFeatureLayerPtr(layer)->get_DisplayList(&list);
    CComPtr<IFeatureGraphic> graphic;
    IFeatureGraphicSetPtr(list)->Find(CComVariant(1, VT_I4), &graphic);
    if (!graphic) return nullptr;
    ITacticalGraphicRendererPtr builder;
    ITacticalGraphicPtr(graphic.p)->get_Renderer(&builder);
    return IUnknownPtr(builder.GetInterfacePtr());
  }
};

struct LayerCase {
  const char* label;
  const CLSID* family;
  LONG geometryType;
  const wchar_t* id;
};

TEST_F(FirstFireSupportSetInALayerTest, EachFamilyDrawsInALayerThatHoldsIt) {
  for (const LayerCase& sample : {LayerCase{"lines", &CLSID_FSLines2525B, vexoGeometryPolyline, L"GFFPLL-----H--X"},
                                  LayerCase{"points", &CLSID_FSPoints2525B, vexoGeometryPoint, L"GFFPPTS----H--X"},
                                  LayerCase{"areas", &CLSID_FSAreas2525B, vexoGeometryPolygon, L"GFFPAA-----H--X"}}) {
    SCOPED_TRACE(sample.label);
    IGeometryPtr shape = sample.geometryType == vexoGeometryPoint      ? PointAt(5, 5)
                         : sample.geometryType == vexoGeometryPolyline ? LineOf(1, 5, 9, 5)
                                                                       : SquareAt(5, 5, 3);
    CComPtr<IFeatureClass> graphics = Graphics(sample.geometryType, {{shape, sample.id}});

    // Without the family the layer's own renderers do not build it.
    CComPtr<ITacticalGraphicLayer> plain = Layer(graphics);
    Render(Map({plain}));
    CComPtr<ICacheRenderer> family = Create<ICacheRenderer>(*sample.family);
    const IUnknownPtr familyIdentity(family.p);
    EXPECT_NE(familyIdentity.GetInterfacePtr(), BuiltBy(plain).GetInterfacePtr());

    CComPtr<ITacticalGraphicLayer> holding = Layer(graphics);
    ICacheRenderer* adding = family;
    ASSERT_EQ(S_OK, ICacheRendererCollectionPtr(holding.p)->AddRenderer(&adding, 0));
    const auto display = Render(Map({holding}));
    EXPECT_EQ(familyIdentity.GetInterfacePtr(), BuiltBy(holding).GetInterfacePtr());
    EXPECT_GT(CountIn(*display, kFriendBlue, 0, 0, 10, 10), 0);
  }
}

}  // namespace
}  // namespace tglayertest
