// Test-only stand-ins of the 3D bridge objects, their settings and render options, and a globe display.
#pragma once

#include <functional>

#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "tests/core/services/CoreTestSupport.h"
#include "typelib/BridgeInterfaces.h"

namespace coretest {

// What happened to the bridge objects of one kind.
struct BridgeLog {
  // Counted before the requested interface is queried, so a creation that ends in E_NOINTERFACE is
  // included.
  int created = 0;
  int clears = 0;
  int sinks = 0;
  int unsinks = 0;
  // Borrowed: no reference is taken, so use it for comparing identity. It keeps its value after
  // the globe is unsunk.
  IUnknown* lastGlobe = nullptr;
  // Answer of put_StatefulRenderOptions; set a failure code here to see how the holder copes with
  // it.
  HRESULT putOptionsResult = S_OK;
  // Runs when a bridge object of the kind goes, as the layers it held last ask for their bridge then.
  std::function<void()> whenReleased;
};

// The values index the array of logs, which has two entries; a further kind needs a larger array
// and its own line in ResetBridgeLogs.
enum BridgeKind { kForceElementBridge = 0, kTacticalBridge = 1 };
// The reference stays good across ResetBridgeLogs, which overwrites the contents in place.
BridgeLog& LogOf(BridgeKind kind);
// Also drops whenReleased and putOptionsResult and lets new bridges answer IGlobeSink again.
// Bridges still alive go on writing to the same logs.
void ResetBridgeLogs();
// Whether bridge objects created from now on answer IGlobeSink.
void SetBridgesSink(bool sink);

// A plain object standing in for a host globe display: only IUnknown, with a visible reference count.
class FakeGlobe : public IUnknown {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  // Gives the object the pointer type the bridge interface wants. Just the three IUnknown methods
  // may be called through it, as the object has no vtable entries beyond them.
  IGlobeDisplay* AsGlobe() { return reinterpret_cast<IGlobeDisplay*>(static_cast<IUnknown*>(this)); }
  // Starts at 1 for the test's own reference, so a holder that has let go brings it back to 1, not
  // 0. Reaching 0 deletes nothing.
  ULONG refs = 1;
};

// Serves as an identity to store and hand back: every property answers E_NOTIMPL, so code that
// tries to read or change a setting gets a failure.
class FakeSettings : public CComObjectRootEx<CComSingleThreadModel>, public IOrvelSettings {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeSettings)
  BEGIN_COM_MAP(FakeSettings)
    COM_INTERFACE_ENTRY(IOrvelSettings)
  END_COM_MAP()
  CORETEST_NO_DISPATCH()
  STDMETHOD(get_EnableTiming)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_EnableTiming)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_BaseExaggeration)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_BaseExaggeration)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_MinimumLogLevel)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_MinimumLogLevel)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(get_LogFilePath)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_LogFilePath)(BSTR) override { return E_NOTIMPL; }
};

// Like FakeSettings, an object to be passed around and compared, not one with working options.
class FakeRenderOptions : public CComObjectRootEx<CComSingleThreadModel>, public IStatefulRenderOptions {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeRenderOptions)
  BEGIN_COM_MAP(FakeRenderOptions)
    COM_INTERFACE_ENTRY(IStatefulRenderOptions)
  END_COM_MAP()
  CORETEST_NO_DISPATCH()
  STDMETHOD(get_OutlineColor)(IRgbColor**) override { return E_NOTIMPL; }
  STDMETHOD(put_OutlineColor)(IRgbColor*) override { return E_NOTIMPL; }
  STDMETHOD(get_EnableGraphicExtrusion)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_EnableGraphicExtrusion)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_EnableFlatText)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_EnableFlatText)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_EnableFlatTextExtrusion)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_EnableFlatTextExtrusion)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_PointMode)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_PointMode)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(get_EnableParametricOutlineColor)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_EnableParametricOutlineColor)(VARIANT_BOOL) override { return E_NOTIMPL; }
};

// A bridge object of either kind; both interfaces share the operations the holder uses.
class FakeBridge : public CComObjectRootEx<CComSingleThreadModel>,
                   public IFEOrvel,
                   public ITacticalOrvel,
                   public IGlobeSink {
 public:
  // In an ATL map the first entry also answers IUnknown, so the IFEOrvel part is the object's COM
  // identity although three bases each bring an IUnknown. IGlobeSink goes through a function
  // because its answer depends on hasSink.
  DECLARE_NOT_AGGREGATABLE(FakeBridge)
  BEGIN_COM_MAP(FakeBridge)
    COM_INTERFACE_ENTRY(IFEOrvel)
    COM_INTERFACE_ENTRY(ITacticalOrvel)
    COM_INTERFACE_ENTRY_FUNC(IID_IGlobeSink, QuerySink)
  END_COM_MAP()

  BridgeLog* log = nullptr;
  // Copied from the global setting at creation, so a later SetBridgesSink leaves this object as it
  // is.
  bool hasSink = true;

  // Called from the interface map. With hasSink false it answers E_NOINTERFACE, just as an object
  // without that interface would.
  HRESULT QuerySink(REFIID iid, void** object);
  // Runs when the last reference goes, while the settings and options are still held. log is
  // checked because it is null until the creator fills it in.
  void FinalRelease() {
    if (log && log->whenReleased) log->whenReleased();
  }

  CORETEST_NO_DISPATCH()
  // Shared by both bridge interfaces.
  STDMETHOD(ClearAllLayers)() override {
    // log is used without a check here and in the methods below, so an object not made by the
    // registered creator must be given a log first.
    ++log->clears;
    return S_OK;
  }
  // The caller receives a reference of its own and has to release it.
  STDMETHOD(get_Settings)(IOrvelSettings** settings) override { return m_settings.CopyTo(settings); }
  STDMETHOD(put_Settings)(IOrvelSettings* settings) override {
    m_settings = settings;
    return S_OK;
  }
  STDMETHOD(ToggleLayerVisibility)(BSTR, VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(ClearLayer)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(UpdateLayerSettings)(IUnknown*) override { return E_NOTIMPL; }
  STDMETHOD(LookupLayerSettings)(BSTR, IUnknown**) override { return E_NOTIMPL; }
  STDMETHOD(GetLayerPresent)(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(GetGlobeScaleRatio)(double*) override { return E_NOTIMPL; }
  // IFEOrvel only.
  STDMETHOD(AddForceElementLayer)(IUnknown*) override { return E_NOTIMPL; }
  STDMETHOD(ToggleLayerVisibilityByLayer)(ILayer*, VARIANT_BOOL) override { return E_NOTIMPL; }
  // ITacticalOrvel only.
  STDMETHOD(NewGraphic)(IUnknown*) override { return E_NOTIMPL; }
  STDMETHOD(NewLayer)(IUnknown*) override { return E_NOTIMPL; }
  STDMETHOD(get_StatefulRenderOptions)(IStatefulRenderOptions** options) override { return m_options.CopyTo(options); }
  STDMETHOD(put_StatefulRenderOptions)(IStatefulRenderOptions* options) override {
    m_options = options;
    // The options are stored before this answer, so a getter returns them even when the log asks
    // for a failure.
    return log->putOptionsResult;
  }
  STDMETHOD(ToggleRendering)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(RenderBillboardGraphic)(IUnknown*) override { return E_NOTIMPL; }
  // IGlobeSink
  STDMETHOD(SinkGlobeEvents)(IGlobeDisplay* globe) override {
    ++log->sinks;
    // Undoes the cast of FakeGlobe::AsGlobe and yields the same IUnknown pointer the test can
    // compare with.
    log->lastGlobe = reinterpret_cast<IUnknown*>(globe);
    return S_OK;
  }
  STDMETHOD(UnSinkGlobeEvents)() override {
    ++log->unsinks;
    return S_OK;
  }

 private:
  CComPtr<IOrvelSettings> m_settings;
  CComPtr<IStatefulRenderOptions> m_options;
};

// Registers the two bridge classes in this process for the lifetime of the object.
class BridgeClasses {
 public:
  // The logs outlive this object, so counts carry over to the next instance unless ResetBridgeLogs
  // is called in between.
  BridgeClasses();

 private:
  ClassRegistration m_fe;
  ClassRegistration m_tactical;
};

}  // namespace coretest
