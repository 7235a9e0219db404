// The APP-6A force-element renderer beside the process-wide 2525B renderer: the shared graphic factory,
// the standard stamped on the graphics each makes, and the interfaces that tell them apart.
#include "tests/core/displaylist/RendererTestSupport.h"
#include "typelib/ServiceInterfaces.h"

namespace displaylisttest {
namespace {

class APP6ARendererTest : public RendererTest {
 protected:
  ICacheRendererPtr ProcessRenderer() {
    IQuolCoreHelperPtr helper(Create<IQuolCoreHelper>(CLSID_QuolCoreHelper));
    ICacheRendererPtr renderer;
    EXPECT_EQ(S_OK, helper->get_ForceElementRenderer(&renderer));
    return renderer;
  }
  static IFEGraphicFactoryPtr FactoryOf(IUnknown* renderer) {
    IFEGraphicFactoryPtr factory;
    IForceElementRendererPtr(renderer)->get_GraphicFactory(&factory);
    return factory;
  }
  static quolSymbologyStandardEnum StandardOf(IUnknown* graphic) {
    quolSymbologyStandardEnum standard = static_cast<quolSymbologyStandardEnum>(-1);
    IFEGraphicPtr(graphic)->get_SymbologyStandard(&standard);
    return standard;
  }
  static quolSymbologyStandardEnum FactoryStandard(IUnknown* factory) {
    quolSymbologyStandardEnum standard = static_cast<quolSymbologyStandardEnum>(-1);
    IFactoryToolingPtr(factory)->get_SymbologyStandard(&standard);
    return standard;
  }
};

TEST_F(APP6ARendererTest, TheCoreHelperHandsOutTheProcessWide2525BRendererWhoseFactoryEveryAPP6ARendererShares) {
  ICacheRendererPtr shared = ProcessRenderer();
  ASSERT_TRUE(shared);
  EXPECT_TRUE(IForceElement2525BRendererPtr(shared));
  EXPECT_EQ(shared, ProcessRenderer());
  VARIANT_BOOL valid = 0;
  IForceElementRendererPtr(shared)->get_IsValid(&valid);
  EXPECT_EQ(VARIANT_TRUE, valid);
  ICacheRendererPtr app6a = NewRenderer(CLSID_ForceElementAPP6ARenderer);
  ICacheRendererPtr other = NewRenderer(CLSID_ForceElementAPP6ARenderer);
  EXPECT_TRUE(platform::IsSameObject(FactoryOf(shared), FactoryOf(app6a)));
  EXPECT_TRUE(platform::IsSameObject(FactoryOf(app6a), FactoryOf(other)));
  // A client's own 2525B renderer has a factory of its own.
  EXPECT_FALSE(platform::IsSameObject(FactoryOf(shared), FactoryOf(NewRenderer())));
}

TEST_F(APP6ARendererTest, EachRendererStampsItsStandardAndLeavesTheSharedFactoryAsItWas) {
  ICacheRendererPtr shared = ProcessRenderer();
  ICacheRendererPtr app6a = NewRenderer(CLSID_ForceElementAPP6ARenderer);
  IFEGraphicFactoryPtr factory = FactoryOf(shared);
  IFeatureClassPtr featureClass = NewClass();
  IFeaturePtr feature = AddFeature(featureClass, 0, 0, CComVariant(L"SFGPUCI----D---"));
  for (quolSymbologyStandardEnum before : {quolSymbologyStandard2525B, quolSymbologyStandardAPP6A}) {
    IFactoryToolingPtr(factory)->put_SymbologyStandard(before);
    ICachedGraphicPtr byFeature, byElement, by2525B;
    ASSERT_EQ(S_OK, app6a->GraphicByFeature(nullptr, feature, &byFeature));
    ASSERT_EQ(S_OK, IForceElementRendererPtr(app6a)->GraphicByForceElement(Element(L"SFGPUCI----D---", 0, 0),
                                                                          &byElement));
    EXPECT_EQ(quolSymbologyStandardAPP6A, StandardOf(byFeature));
    EXPECT_EQ(quolSymbologyStandardAPP6A, StandardOf(byElement));
    EXPECT_EQ(before, FactoryStandard(factory));
    ASSERT_EQ(S_OK, shared->GraphicByFeature(nullptr, feature, &by2525B));
    EXPECT_EQ(before, StandardOf(by2525B));
    // The identifier is handed over as it stands.
    EXPECT_STREQ(L"SFGPUCI----D---", SymbolIdOf(byFeature));
    EXPECT_STREQ(L"SFGPUCI----D---", SymbolIdOf(by2525B));
  }
  IFactoryToolingPtr(factory)->put_SymbologyStandard(quolSymbologyStandard2525B);
}

TEST_F(APP6ARendererTest, TheInterfacesTellTheTwoRenderersApart) {
  ICacheRendererPtr app6a = NewRenderer(CLSID_ForceElementAPP6ARenderer);
  CComPtr<IUnknown> probe;
  EXPECT_EQ(E_NOINTERFACE, app6a->QueryInterface(IID_IForceElement2525BRenderer, reinterpret_cast<void**>(&probe)));
  EXPECT_TRUE(IForceElementRendererPtr(app6a));
  EXPECT_TRUE(CComQIPtr<IForceElementAPP6ARenderer>(app6a.GetInterfacePtr()));
  ICacheRendererPtr mil = NewRenderer();
  EXPECT_EQ(E_NOINTERFACE, mil->QueryInterface(IID_IForceElementAPP6ARenderer, reinterpret_cast<void**>(&probe)));
  CComQIPtr<ISupportErrorInfo> app6aErrors(app6a.GetInterfacePtr()), milErrors(mil.GetInterfacePtr());
  EXPECT_EQ(S_OK, app6aErrors->InterfaceSupportsErrorInfo(IID_IForceElementAPP6ARenderer));
  EXPECT_EQ(S_FALSE, app6aErrors->InterfaceSupportsErrorInfo(IID_IForceElementRenderer));
  EXPECT_EQ(S_OK, milErrors->InterfaceSupportsErrorInfo(IID_IForceElement2525BRenderer));
  EXPECT_EQ(S_FALSE, milErrors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  // Both interfaces of the 2525B renderer reach the same operations.
  IForceElement2525BRendererPtr own(mil);
  IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
  own->putref_Style(style);
  IFEGraphicStylePtr held;
  IForceElementRendererPtr(mil)->get_Style(&held);
  EXPECT_EQ(style, held);
}

}  // namespace
}  // namespace displaylisttest
