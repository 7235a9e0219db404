/*
 * Exercises the static OrvelManager: how it holds the globe display, makes the force-element and
 * tactical bridges on request, and gives everything up at Shutdown. The fake globe's reference
 * count shows whether the manager still holds it, while a log for each kind of bridge counts
 * creations, connections, clears and disconnections. Tests on the derived fixture have the bridge
 * classes at hand; the test on the base fixture runs without them, so no bridge can be made there.
 * The manager's state is static and outlives a test, which is why the fixture resets it on both
 * sides.
 */
#include "core/services/OrvelManager.h"

#include "typelib/Logger.h"
#include "tests/core/services/BridgeFakes.h"
#include "tests/core/services/ServicesTest.h"

namespace {

using coretest::kForceElementBridge;
using coretest::kTacticalBridge;
using coretest::LogOf;

class OrvelManagerTest : public testsupport::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    coretest::ResetServices();
    coretest::ResetBridgeLogs();
  }
  void TearDown() override {
    // One test leaves this pointer set after Shutdown, so it is dropped by hand before the next
    // test can see it.
    OrvelManager::s_TacticalOrvel.Release();
    coretest::ResetServices();
    RegistryTest::TearDown();
  }
  std::wstring Logged() const { return Logger::atlLogOutput; }
  // The globe is referenced by someone besides the test, which holds one reference of its own.
  bool GlobeHeld() const { return m_globe.refs > 1; }
  // A count of 1 is the test's own reference, so nobody else holds the globe any more.
  bool GlobeGivenBack() const { return m_globe.refs == 1; }

  coretest::FakeGlobe m_globe;
};

class OrvelManagerWithBridgesTest : public OrvelManagerTest {
 protected:
  // As a member it exists from before SetUp until after TearDown, so it is still there when the
  // last bridges are released.
  coretest::BridgeClasses m_classes;
};

TEST_F(OrvelManagerWithBridgesTest, AutoSinkWithNoneOnlyForgetsTheGlobe) {
  OrvelManager::PutGlobeDisplay(m_globe.AsGlobe());
  EXPECT_TRUE(GlobeHeld());
  // Passing none must not make a bridge merely to disconnect it, hence the two zero counts below.
  OrvelManager::PutGlobeDisplayWithAutoSink(nullptr);
  EXPECT_TRUE(GlobeGivenBack());
  EXPECT_EQ(nullptr, OrvelManager::GetGlobeDisplay());
  EXPECT_EQ(0, LogOf(kForceElementBridge).created);
  EXPECT_EQ(0, LogOf(kTacticalBridge).created);
}

TEST_F(OrvelManagerWithBridgesTest, AutoSinkCreatesAndConnectsBothBridges) {
  OrvelManager::PutGlobeDisplayWithAutoSink(m_globe.AsGlobe());
  for (auto kind : {kForceElementBridge, kTacticalBridge}) {
    EXPECT_EQ(1, LogOf(kind).created);
    EXPECT_EQ(1, LogOf(kind).sinks);
    // COM objects are compared by their IUnknown pointer, since pointers to other interfaces of
    // one object may differ.
    EXPECT_EQ(static_cast<IUnknown*>(&m_globe), LogOf(kind).lastGlobe);
  }
}

TEST_F(OrvelManagerWithBridgesTest, TheSameGlobeTwiceIsHeldOnceAndConnectsAgain) {
  OrvelManager::PutGlobeDisplayWithAutoSink(m_globe.AsGlobe());
  OrvelManager::PutGlobeDisplayWithAutoSink(m_globe.AsGlobe());
  for (auto kind : {kForceElementBridge, kTacticalBridge}) {
    // The second call reuses the bridge, so creations stay at 1, but it connects the globe again,
    // so sinks reach 2.
    EXPECT_EQ(1, LogOf(kind).created);
    EXPECT_EQ(2, LogOf(kind).sinks);
  }
  EXPECT_TRUE(GlobeHeld());
  OrvelManager::PutGlobeDisplay(nullptr);
  EXPECT_TRUE(GlobeGivenBack()) << "forgetting the globe once gives back all the manager held";
}

TEST_F(OrvelManagerWithBridgesTest, PutGlobeDisplayConnectsNothing) {
  OrvelManager::PutGlobeDisplay(m_globe.AsGlobe());
  // Taken after the manager has its reference, so that the one added by GetGlobeDisplay shows up
  // alone as held + 1.
  const ULONG held = m_globe.refs;
  IGlobeDisplay* globe = OrvelManager::GetGlobeDisplay();
  EXPECT_EQ(m_globe.AsGlobe(), globe);
  EXPECT_EQ(held + 1, m_globe.refs) << "the caller owns the reference it is handed";
  // Balances the reference handed out above; otherwise the count would stay one too high.
  reinterpret_cast<IUnknown*>(globe)->Release();
  EXPECT_EQ(0, LogOf(kForceElementBridge).created);
}

TEST_F(OrvelManagerWithBridgesTest, ShutdownWithoutBridgesReleasesTheGlobeAndLogsNothing) {
  OrvelManager::PutGlobeDisplay(m_globe.AsGlobe());
  OrvelManager::Shutdown();
  EXPECT_TRUE(GlobeGivenBack());
  // The empty log shows that Shutdown does not treat absent bridges as an error.
  EXPECT_EQ(L"", Logged());
  EXPECT_EQ(0, LogOf(kForceElementBridge).created);
}

TEST_F(OrvelManagerWithBridgesTest, ShutdownClearsDisconnectsAndReleasesThenRecreates) {
  OrvelManager::PutGlobeDisplayWithAutoSink(m_globe.AsGlobe());
  // Keeping the old bridge alive past Shutdown means the new one cannot land at the same address,
  // so the inequality check below is meaningful.
  CComPtr<IFEOrvel> client = OrvelManager::GetFEOrvel();
  OrvelManager::Shutdown();
  for (auto kind : {kForceElementBridge, kTacticalBridge}) {
    EXPECT_EQ(1, LogOf(kind).clears);
    EXPECT_EQ(1, LogOf(kind).unsinks);
  }
  EXPECT_FALSE(OrvelManager::s_FEOrvel);
  EXPECT_FALSE(OrvelManager::s_TacticalOrvel);
  EXPECT_TRUE(GlobeGivenBack());
  EXPECT_EQ(L"", Logged());
  CComPtr<IFEOrvel> fresh = OrvelManager::GetFEOrvel();
  EXPECT_NE(client, fresh);
  EXPECT_EQ(2, LogOf(kForceElementBridge).created);
}

TEST_F(OrvelManagerWithBridgesTest, WhatTheBridgesLetGoOfAtShutdownFindsNoNewBridge) {
  OrvelManager::PutGlobeDisplayWithAutoSink(m_globe.AsGlobe());
  int asked = 0;
  // Each bridge, while being released, asks the manager for both bridges, as a client letting go
  // of its objects might. The manager has to answer without making new ones, or Shutdown would
  // leave fresh bridges behind.
  for (auto kind : {kForceElementBridge, kTacticalBridge})
    LogOf(kind).whenReleased = [&] {
      ++asked;
      OrvelManager::GetFEOrvel();
      OrvelManager::GetTacticalOrvel();
    };
  OrvelManager::Shutdown();
  EXPECT_EQ(2, asked);
  for (auto kind : {kForceElementBridge, kTacticalBridge}) {
    EXPECT_EQ(1, LogOf(kind).created) << "none made anew while the first ones went";
    // The callback refers to the local counter, and the bridge made at the end of this test is
    // released only after that counter is gone.
    LogOf(kind).whenReleased = nullptr;
  }
  EXPECT_FALSE(OrvelManager::s_FEOrvel);
  EXPECT_FALSE(OrvelManager::s_TacticalOrvel);
  EXPECT_TRUE(GlobeGivenBack());
  EXPECT_TRUE(OrvelManager::GetFEOrvel()) << "after the shutdown a bridge is made again";
}

// Shutdown takes the tactical bridge first: it is cleared, its missing sink raises, and the error
// is logged. The force-element bridge is therefore not cleared, yet it and the globe are still
// released afterwards.
TEST_F(OrvelManagerWithBridgesTest, ABridgeWithoutGlobeSinkEndsTheFirstStageOnly) {
  coretest::SetBridgesSink(false);
  OrvelManager::PutGlobeDisplay(m_globe.AsGlobe());
  OrvelManager::GetTacticalOrvel();
  OrvelManager::GetFEOrvel();
  OrvelManager::Shutdown();
  EXPECT_EQ(L"Exception in OrvelManager::Shutdown", Logged());
  EXPECT_EQ(1, LogOf(kTacticalBridge).clears);
  EXPECT_EQ(0, LogOf(kForceElementBridge).clears);  // stage one ended before it
  EXPECT_TRUE(OrvelManager::s_TacticalOrvel);       // kept until unload
  EXPECT_FALSE(OrvelManager::s_FEOrvel);
  EXPECT_TRUE(GlobeGivenBack());
}

TEST_F(OrvelManagerWithBridgesTest, SettingsAndOptionsGoToTheBridgeObjects) {
  // Two separate settings objects, so that a mix-up between the bridges would show.
  CComPtr<IOrvelSettings> feSettings;
  CComPtr<IOrvelSettings> tacticalSettings;
  CComPtr<IStatefulRenderOptions> options;
  ASSERT_EQ(S_OK, platform::CreateComObject<coretest::FakeSettings>(nullptr, IID_IOrvelSettings,
                                                                      reinterpret_cast<void**>(&feSettings)));
  ASSERT_EQ(S_OK, platform::CreateComObject<coretest::FakeSettings>(nullptr, IID_IOrvelSettings,
                                                                      reinterpret_cast<void**>(&tacticalSettings)));
  ASSERT_EQ(S_OK, platform::CreateComObject<coretest::FakeRenderOptions>(nullptr, IID_IStatefulRenderOptions,
                                                                           reinterpret_cast<void**>(&options)));

  OrvelManager::PutFESettings(feSettings);
  OrvelManager::PutTacticalSettings(tacticalSettings);
  EXPECT_EQ(feSettings, OrvelManager::GetFESettings());
  EXPECT_EQ(tacticalSettings, OrvelManager::GetTacticalSettings());

  // S_FALSE is a success code the manager would hardly return by itself, so seeing it proves that
  // the bridge's own result is passed on.
  LogOf(kTacticalBridge).putOptionsResult = S_FALSE;
  EXPECT_EQ(S_FALSE, OrvelManager::PutTacticalOptions(options));
  EXPECT_EQ(options, OrvelManager::GetTacticalOptions());
}

TEST_F(OrvelManagerWithBridgesTest, SettersGivenNoneCreateNothing) {
  OrvelManager::PutFESettings(nullptr);
  OrvelManager::PutTacticalSettings(nullptr);
  EXPECT_EQ(S_OK, OrvelManager::PutTacticalOptions(nullptr));
  EXPECT_EQ(0, LogOf(kForceElementBridge).created);
  EXPECT_EQ(0, LogOf(kTacticalBridge).created);
}

TEST_F(OrvelManagerTest, WithoutTheBridgeLibraryTheObjectsAreNoneAndSettingsRaise) {
  EXPECT_FALSE(OrvelManager::GetFEOrvel());
  EXPECT_FALSE(OrvelManager::GetTacticalOrvel());
  OrvelManager::PutGlobeDisplayWithAutoSink(m_globe.AsGlobe());
  // The globe is kept even though there is no bridge to connect it to.
  EXPECT_TRUE(GlobeHeld());
  // Turns a raised ComError into its code. S_OK stands for nothing raised, so a getter that
  // quietly returned none would fail the comparison.
  auto raised = [](auto operation) {
    try {
      operation();
    } catch (const ComError& error) {
      return error.Error();
    }
    return S_OK;
  };
  EXPECT_EQ(E_POINTER, raised([] { OrvelManager::GetFESettings(); }));
  EXPECT_EQ(E_POINTER, raised([] { OrvelManager::GetTacticalSettings(); }));
  EXPECT_EQ(E_POINTER, raised([] { OrvelManager::GetTacticalOptions(); }));
}

}  // namespace
