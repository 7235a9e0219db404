/*
 * Tests what InternalHelper keeps for the whole process: the 2525B renderer, the APP-6A renderer
 * that borrows its graphic factory, and the array of tactical graphic renderers. Each is made on
 * first request, handed out again afterwards and dropped by a release or ShutDown. RendererClass
 * puts countable fakes behind the real class identifiers, so a test chooses whether creation can
 * succeed.
 */
#include "core/services/InternalHelper.h"
#include "host/data/DataInterfaces.h"
#include "tests/core/services/RendererFakes.h"
#include "tests/core/services/ServicesTest.h"
#include "typelib/CoreClassIds.h"

namespace {

using coretest::RendererClass;
using coretest::RendererOptions;

class ProcessRenderersTest : public coretest::ServicesTest {};

// The helper returns S_OK even when no renderer could be made, so callers must look at the
// pointer.
CComPtr<ICacheRenderer> Get2525B() {
  CComPtr<ICacheRenderer> renderer;
  EXPECT_EQ(S_OK, InternalHelper::GetForceElementRenderer(&renderer));
  return renderer;
}

// Gives the code of a raised ComError, or S_OK if nothing was raised; a result returned by the
// operation itself is ignored.
HRESULT RaisedBy(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ComError& error) {
    return error.Error();
  }
  return S_OK;
}

TEST_F(ProcessRenderersTest, TheDefaultRendererIsKeptUntilShutDown) {
  RendererClass renderers(CLSID_ForceElement2525BRenderer);
  CComPtr<ICacheRenderer> first = Get2525B();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, Get2525B());
  EXPECT_EQ(1, renderers.Created());

  InternalHelper::ShutDown();
  EXPECT_FALSE(InternalHelper::m_ip2525BRenderer);
  VARIANT_BOOL enabled = 0;
  EXPECT_EQ(S_OK, first->get_IsEnabled(&enabled));  // the client's object stays valid
  CComPtr<ICacheRenderer> second = Get2525B();
  // The first renderer is still held here, so the second cannot reuse its address.
  EXPECT_NE(first, second);
  EXPECT_EQ(2, renderers.Created());
}

// COM offers no way to read a count, but Release returns what remains after undoing the AddRef.
ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

TEST_F(ProcessRenderersTest, TheArgumentIsInAndOut) {
  RendererClass renderers(CLSID_ForceElement2525BRenderer);
  EXPECT_EQ(S_OK, InternalHelper::GetForceElementRenderer(nullptr));  // made, nothing handed out
  EXPECT_EQ(1, renderers.Created());
  ICacheRenderer* held = InternalHelper::m_ip2525BRenderer;
  ULONG baseline = References(held);
  // With a baseline of n this makes n + 1. The getter releases that reference and stores a new
  // one, again n + 1; without the release it would be n + 2.
  held->AddRef();
  ICacheRenderer* out = held;  // what the argument holds is released before the result is stored
  EXPECT_EQ(S_OK, InternalHelper::GetForceElementRenderer(&out));
  EXPECT_EQ(held, out);
  EXPECT_EQ(baseline + 1, References(held));
  out->Release();
  EXPECT_EQ(baseline, References(held));
}

TEST_F(ProcessRenderersTest, ACreationFailureGivesNoneAndIsRetried) {
  EXPECT_FALSE(Get2525B());
  // The first request ran with no class registered. Its failure is not remembered, so the next
  // request succeeds.
  RendererClass renderers(CLSID_ForceElement2525BRenderer);
  EXPECT_TRUE(Get2525B());
}

TEST_F(ProcessRenderersTest, TheAPP6ARendererSharesTheFactoryOfThe2525BRenderer) {
  RendererClass renderers2525B(CLSID_ForceElement2525BRenderer);
  RendererOptions app6a;
  // Asking for the shared factory during construction makes the 2525B renderer as a side effect,
  // which is why both are set below.
  app6a.onConstruct = [](IFEGraphicFactory** factory) { InternalHelper::GetFEGraphicFactory(factory); };
  RendererClass renderersAPP6A(CLSID_ForceElementAPP6ARenderer, app6a);

  CComPtr<ICacheRenderer> renderer;
  EXPECT_EQ(S_OK, InternalHelper::GetAPP6AForceElementRenderer(&renderer));
  ASSERT_TRUE(renderer);
  EXPECT_TRUE(InternalHelper::m_ip2525BRenderer);
  EXPECT_TRUE(InternalHelper::m_ipAPP6ARenderer);

  CComPtr<IFEGraphicFactory> shared;
  InternalHelper::GetFEGraphicFactory(&shared);
  CComQIPtr<IForceElementRenderer> app6aRenderer(renderer);
  CComPtr<IFEGraphicFactory> borrowed;
  app6aRenderer->get_GraphicFactory(&borrowed);
  EXPECT_TRUE(shared);
  EXPECT_EQ(shared, borrowed);
}

TEST_F(ProcessRenderersTest, TheFactoryNeedsAForceElementRenderer) {
  CComPtr<IFEGraphicFactory> factory;
  EXPECT_EQ(E_POINTER, RaisedBy([&] { InternalHelper::GetFEGraphicFactory(&factory); }));
  RendererOptions plain;
  plain.answersForceElementRenderer = false;
  RendererClass renderers(CLSID_ForceElement2525BRenderer, plain);
  // A renderer that lacks the interface ends in the same error as no renderer at all.
  EXPECT_EQ(E_POINTER, RaisedBy([&] { InternalHelper::GetFEGraphicFactory(&factory); }));
  EXPECT_FALSE(factory);
}

TEST_F(ProcessRenderersTest, WithoutADatabaseTheRendererArrayIsEmptyAndKept) {
  CComPtr<IArray> first;
  EXPECT_EQ(S_OK, InternalHelper::GetTacticalGraphicRenderers(&first));
  ASSERT_TRUE(first);
  // Starting at -1 reveals a call that leaves the count unwritten.
  LONG count = -1;
  first->get_Count(&count);
  EXPECT_EQ(0, count);
  CComPtr<IArray> again;
  InternalHelper::GetTacticalGraphicRenderers(&again);
  EXPECT_EQ(first, again);

  EXPECT_EQ(S_OK, InternalHelper::ReleaseTacticalGraphicRenderers());
  CComPtr<IArray> fresh;
  InternalHelper::GetTacticalGraphicRenderers(&fresh);
  EXPECT_NE(first, fresh);
}

TEST_F(ProcessRenderersTest, ShutDownEmptiesTheRendererArrayAndRunsTwiceHarmlessly) {
  RendererClass renderers(CLSID_ForceElement2525BRenderer);
  CComPtr<IArray> array;
  InternalHelper::GetTacticalGraphicRenderers(&array);
  CComPtr<ICacheRenderer> renderer = Get2525B();
  // The test shares this array with the helper, so ShutDown must empty the array itself and not
  // just drop its own pointer: the count goes from 1 to 0.
  array->Add(renderer);
  InternalHelper::s_saStackRuleProgIDs.emplace_back(L"vexoMarvenn.Rule");
  InternalHelper::s_saStackRuleEnableds.push_back(VARIANT_TRUE);
  InternalHelper::s_bRulesLoaded = VARIANT_TRUE;

  EXPECT_EQ(S_OK, InternalHelper::ShutDown());
  LONG count = -1;
  array->get_Count(&count);
  EXPECT_EQ(0, count);
  EXPECT_FALSE(InternalHelper::m_ipTacticalRenderers);
  EXPECT_TRUE(InternalHelper::s_saStackRuleProgIDs.empty());
  EXPECT_TRUE(InternalHelper::s_saStackRuleEnableds.empty());
  EXPECT_EQ(VARIANT_FALSE, InternalHelper::s_bRulesLoaded);  // the rule tables are read again
  EXPECT_EQ(S_OK, InternalHelper::ShutDown());
}

}  // namespace
