/*
 * Holds the two 3D bridge objects and the globe display in static members and creates a bridge the
 * first time something asks for it. The settings and options operations go through the same
 * getters, so merely reading a setting can create a bridge. Connecting a display depends on it
 * being stored first, because the helper that connects a bridge reads the remembered display.
 * Shutdown takes the steps in reverse: layers are cleared, events disconnected, bridges released,
 * and the display goes last.
 */
#include "core/services/OrvelManager.h"

#include <string>

#include "core/services/HeldPointers.h"
#include "typelib/Logger.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"

CComPtr<IUnknown> OrvelManager::s_GlobeDisplay;
CComPtr<IFEOrvel> OrvelManager::s_FEOrvel;
CComPtr<ITacticalOrvel> OrvelManager::s_TacticalOrvel;
// True only while Shutdown runs. It is false again afterwards, so a later request creates a bridge
// anew.
bool OrvelManager::s_ShuttingDown = false;

namespace {

// Every interface begins with the three operations of IUnknown, so a globe display is its own IUnknown.
IUnknown* AsUnknown(IGlobeDisplay* globeDisplay) { return reinterpret_cast<IUnknown*>(globeDisplay); }
IGlobeDisplay* AsGlobeDisplay(IUnknown* unknown) { return reinterpret_cast<IGlobeDisplay*>(unknown); }

// Returns the held object, making it first when there is none. A failed creation leaves `held`
// empty, so the next call tries again.
template <class I>
CComPtr<I> Created(CComPtr<I>& held, REFCLSID clsid) {
  if (!held) {
    I* created = nullptr;
    // Attach takes over the reference that the creation returned, without adding a second one.
    if (SUCCEEDED(platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&created))))
      held.Attach(created);
  }
  return held;
}

// Turns an empty pointer into an E_POINTER exception, so the accessors below can call through the
// result directly.
template <class I>
CComPtr<I> Required(CComPtr<I> object) {
  if (!object) platform::ThrowComError(E_POINTER);
  return object;
}

// A new object of one of the bridge's classes; a failed creation raises its code with a description of the
// class, its library and the libraries to register.
template <class I>
CComPtr<I> NewBridgeObject(REFCLSID clsid, const wchar_t* what) {
  CComPtr<I> object;
  HRESULT hr = platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  // A creation that reports success but delivers nothing counts as a failure, so a returned
  // pointer is never empty.
  if (SUCCEEDED(hr) && !object) hr = E_POINTER;
  if (SUCCEEDED(hr)) return object;
  const std::wstring text = L"The layer's stored form holds the 3D bridge's " + std::wstring(what) +
                            L", which cannot be made: the 3D libraries are not registered or not where the "
                            L"registry says. Register quolddd.so and halvocore.so (quolreg quolddd.so "
                            L"halvocore.so), as the build does in its own registry.";
  platform::ReportErrorText(L"", IID_NULL, hr, text.c_str());
  CComPtr<IErrorInfo> info;
  // GetErrorInfo also takes the error object off the thread; from here on the exception carries
  // it.
  GetErrorInfo(0, &info);
  throw ComError(hr, info);
}

// Connects a bridge object to the remembered globe display's events; one without IGlobeSink is skipped.
void Sink(IUnknown* bridge) {
  IGlobeSinkPtr sink(bridge);
  if (sink) sink->SinkGlobeEvents(AsGlobeDisplay(OrvelManager::s_GlobeDisplay));
}

// Clears a bridge object's layers and disconnects it; raises E_POINTER when it has no IGlobeSink.
template <class I>
void ClearAndUnsink(I* bridge) {
  bridge->ClearAllLayers();
  IGlobeSinkPtr sink(bridge);
  sink->UnSinkGlobeEvents();
}

}  // namespace

IGlobeDisplay* OrvelManager::GetGlobeDisplay() {
  // The result is a raw pointer, so the caller's reference is added by hand; without a display the
  // result is null.
  if (s_GlobeDisplay) s_GlobeDisplay->AddRef();
  return AsGlobeDisplay(s_GlobeDisplay);
}

void OrvelManager::PutGlobeDisplay(IGlobeDisplay* globeDisplay) { s_GlobeDisplay = AsUnknown(globeDisplay); }

void OrvelManager::PutGlobeDisplayWithAutoSink(IGlobeDisplay* globeDisplay) {
  // Passing the display already held skips the assignment but still connects both bridges again
  // below.
  if (AsUnknown(globeDisplay) != s_GlobeDisplay) s_GlobeDisplay = AsUnknown(globeDisplay);
  // With null, the old display is dropped and no bridge is created just to be connected to
  // nothing.
  if (!s_GlobeDisplay) return;
  Sink(GetFEOrvel());
  Sink(GetTacticalOrvel());
}

CComPtr<IFEOrvel> OrvelManager::GetFEOrvel() {
  // During Shutdown the held pointer is returned as it is, possibly empty.
  return s_ShuttingDown ? s_FEOrvel : Created(s_FEOrvel, CLSID_FEOrvel);
}

CComPtr<ITacticalOrvel> OrvelManager::GetTacticalOrvel() {
  return s_ShuttingDown ? s_TacticalOrvel : Created(s_TacticalOrvel, CLSID_TacticalOrvel);
}

CComPtr<IOrvelSettings> OrvelManager::GetFESettings() {
  CComPtr<IOrvelSettings> settings;
  // Only an unobtainable bridge raises here; the result code of get_Settings is not passed on.
  Required(GetFEOrvel())->get_Settings(&settings);
  return settings;
}

void OrvelManager::PutFESettings(IOrvelSettings* settings) {
  // Null is tested first, so a call without settings does not create the bridge.
  if (settings) Required(GetFEOrvel())->put_Settings(settings);
}

CComPtr<IOrvelSettings> OrvelManager::GetTacticalSettings() {
  CComPtr<IOrvelSettings> settings;
  Required(GetTacticalOrvel())->get_Settings(&settings);
  return settings;
}

void OrvelManager::PutTacticalSettings(IOrvelSettings* settings) {
  if (settings) Required(GetTacticalOrvel())->put_Settings(settings);
}

CComPtr<IStatefulRenderOptions> OrvelManager::GetTacticalOptions() {
  CComPtr<IStatefulRenderOptions> options;
  Required(GetTacticalOrvel())->get_StatefulRenderOptions(&options);
  return options;
}

// Passes on the bridge's own result code, unlike the settings setters, but an unobtainable bridge
// still raises instead of returning a code.
HRESULT OrvelManager::PutTacticalOptions(IStatefulRenderOptions* options) {
  if (!options) return S_OK;
  return Required(GetTacticalOrvel())->put_StatefulRenderOptions(options);
}

CComPtr<IOrvelSettings> OrvelManager::NewSettings() {
  return NewBridgeObject<IOrvelSettings>(CLSID_OrvelSettings, L"settings (OrvelSettings of quolddd.so)");
}

CComPtr<IStatefulRenderOptions> OrvelManager::NewRenderOptions() {
  return NewBridgeObject<IStatefulRenderOptions>(CLSID_StatefulRenderOptions,
                                                 L"render options (StatefulRenderOptions of quolddd.so)");
}

void OrvelManager::Shutdown() {
  // The bridges release the layers they hold as they go; those layers' calls find no bridge to make anew.
  struct ShuttingDown {
    // Set and reset by a local object, so the flag is cleared however Shutdown is left.
    ShuttingDown() { s_ShuttingDown = true; }
    ~ShuttingDown() { s_ShuttingDown = false; }
  } shuttingDown;
  // Each stage has its own try block: an exception is logged and the following stages still run.
  try {
    if (s_TacticalOrvel) ClearAndUnsink(s_TacticalOrvel.p);
    if (s_FEOrvel) ClearAndUnsink(s_FEOrvel.p);
    ClearAndRelease(s_TacticalOrvel);
  } catch (...) {
    Logger::Warning(L"Exception in OrvelManager::Shutdown");
  }
  try {
    ClearAndRelease(s_FEOrvel);
  } catch (...) {
    Logger::Warning(L"Exception in OrvelManager::Shutdown");
  }
  try {
    // Comes after the bridges have been told to disconnect, so the display is still held while
    // they do so.
    ClearAndRelease(s_GlobeDisplay);
  } catch (...) {
    Logger::Warning(L"Exception in OrvelManager::Shutdown");
  }
}
