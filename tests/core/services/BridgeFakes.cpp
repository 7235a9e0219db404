/*
 * Hands out fake bridges through registered creators, each bridge wired to the process-wide log of
 * its kind and to the sink setting in force when it is made.
 */
#include "tests/core/services/BridgeFakes.h"

#include "typelib/BridgeClassIds.h"

namespace coretest {

namespace {

BridgeLog g_logs[2];
bool g_sink = true;

ClassRegistration::Creator BridgeCreator(BridgeKind kind) {
  return [kind](REFIID iid, void** object) {
    CComObject<FakeBridge>* bridge = nullptr;
    HRESULT hr = CComObject<FakeBridge>::CreateInstance(&bridge);
    if (FAILED(hr)) return hr;
    bridge->log = &g_logs[kind];
    bridge->hasSink = g_sink;
    ++bridge->log->created;
    // The new object starts with no references; this one keeps it alive during QueryInterface, and
    // if the query fails the Release below destroys it.
    bridge->AddRef();
    hr = bridge->QueryInterface(iid, object);
    bridge->Release();
    return hr;
  };
}

}  // namespace

BridgeLog& LogOf(BridgeKind kind) { return g_logs[kind]; }

void ResetBridgeLogs() {
  g_logs[0] = BridgeLog{};
  g_logs[1] = BridgeLog{};
  g_sink = true;
}

void SetBridgesSink(bool sink) { g_sink = sink; }

HRESULT FakeBridge::QuerySink(REFIID, void** object) {
  if (!hasSink) return E_NOINTERFACE;
  *object = static_cast<IGlobeSink*>(this);
  AddRef();
  return S_OK;
}

BridgeClasses::BridgeClasses()
    : m_fe(CLSID_FEOrvel, BridgeCreator(kForceElementBridge)),
      m_tactical(CLSID_TacticalOrvel, BridgeCreator(kTacticalBridge)) {}

}  // namespace coretest
