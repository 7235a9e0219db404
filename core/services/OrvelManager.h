// The holder of the process-wide 3D bridge objects and of the globe display they listen to: static members
// and operations only. The bridge objects are created on first use and released by Shutdown.
#pragma once

#include "platform/atl/ComPtr.h"
#include "typelib/Forward.h"

class OrvelManager {
 public:
  OrvelManager() = delete;

  // Interface results carry a reference owned by the caller.
  static IGlobeDisplay* GetGlobeDisplay();
  // Replaces the remembered globe display; nothing is connected.
  static void PutGlobeDisplay(IGlobeDisplay* globeDisplay);
  // Replaces it and, when one is given, connects both bridge objects to its events.
  static void PutGlobeDisplayWithAutoSink(IGlobeDisplay* globeDisplay);

  // The bridge objects, created on first use; none when they cannot be created, and none made while Shutdown
  // runs (a layer that a bridge lets go of as it is released asks for it, and gets no new one).
  static CComPtr<IFEOrvel> GetFEOrvel();
  static CComPtr<ITacticalOrvel> GetTacticalOrvel();

  // Settings and options of the bridge objects; raise E_POINTER when the bridge object cannot be had. A
  // setter given none does nothing.
  static CComPtr<IOrvelSettings> GetFESettings();
  static void PutFESettings(IOrvelSettings* settings);
  static CComPtr<IOrvelSettings> GetTacticalSettings();
  static void PutTacticalSettings(IOrvelSettings* settings);
  static CComPtr<IStatefulRenderOptions> GetTacticalOptions();
  static HRESULT PutTacticalOptions(IStatefulRenderOptions* options);

  // New settings and render options of the bridge's own classes, for a layer's stored form that holds them
  // while no bridge takes them. Where the 3D libraries are not registered (or not where the registry says)
  // they raise the creation's error with error information naming the class, its library and the mend.
  static CComPtr<IOrvelSettings> NewSettings();
  static CComPtr<IStatefulRenderOptions> NewRenderOptions();

  // Clears the bridge objects' layers, disconnects them and releases them and the globe display; never raises.
  static void Shutdown();

  // The globe display, held through its IUnknown: the host's globe interfaces are only declared here.
  static CComPtr<IUnknown> s_GlobeDisplay;
  static CComPtr<IFEOrvel> s_FEOrvel;
  static CComPtr<ITacticalOrvel> s_TacticalOrvel;

 private:
  static bool s_ShuttingDown;
};
