// FEOrvel as a whole: creation and release, the bridge settings, the per-layer 3D settings applied to the
// layers' groups, the globe scale ratio and the viewer's redraw.
#include "bridge3d/feorvel/FEOrvel.h"

#include "bridge3d/com/GroupMembers.h"

#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/helpers/GlobeScale.h"
#include "host/display/DisplayClassIds.h"
#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "typelib/HalvoInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kFEOrvelSource[] = L"./FEOrvel";

// Hands out an interface with a reference of its own for the caller. Whatever *out holds is
// released first, so it must be null or a reference the caller gives up, not an uninitialised
// pointer. The release comes before the AddRef, so the object must be kept alive by someone else
// meanwhile; both callers hold it in a smart pointer. A null object gives a null *out and S_OK.
template <class I>
HRESULT GiveObject(I* object, I** out) {
  if (!out) return E_POINTER;
  if (*out) (*out)->Release();
  *out = object;
  if (object) object->AddRef();
  return S_OK;
}

}  // namespace

HRESULT FEOrvel::FinalConstruct() {
  try {
    m_Critical.Init();
    // Emptied first because the address of the smart pointer is then passed as a raw out pointer,
    // which would overwrite a held reference without releasing it.
    m_Settings.Release();
    platform::CreateAndRun(CLSID_OrvelSettings, uuidof<IOrvelSettings>(), reinterpret_cast<void**>(&m_Settings));
    Logger::Trace(L"FEOrvel being created...");
    m_GlobeDisplay = nullptr;
    m_Viewer = nullptr;
    m_Scene = nullptr;
    m_GlobeCookie = m_ActiveViewCookie = 0;
    m_Sinking = false;
    m_TimingOn = false;
    m_CurrentAddIndex = 0;
    m_SimpleDisplay.Release();
    platform::CreateAndRun(CLSID_SimpleDisplay, uuidof<IDisplay>(), reinterpret_cast<void**>(&m_SimpleDisplay));
    m_EnableScaleSizing = false;
    m_SinceLastScaleFrameCount = 10;
    m_SinceLastEchelonScaleFrameCount = 7;
    m_DeletedLayerUIDs.clear();
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelSource, __LINE__);
    return E_FAIL;
  }
}

void FEOrvel::FinalRelease() {
  try {
    Logger::Trace(L"FEOrvel being destroyed...");
    Logger::Trace(L"\tUnsinking events...");
    // Events are unhooked before anything is torn down, so that no frame or contents callback
    // works on half-released state.
    UnSinkGlobeEvents();
    Logger::Trace(L"\tClearing layers...");
    ClearAllLayers();
    Logger::Trace(L"\tReleasing the settings...");
    m_Settings.Release();
    Logger::Trace(L"\tReleasing the ISimpleDisplay...");
    m_SimpleDisplay.Release();
    m_LayerUIDs.clear();
    m_FeatureMap.clear();
    // Terminated after the layers are cleared and the maps emptied, as the lock must outlive every
    // step that could still take it.
    m_Critical.Term();
    Logger::Trace(L"FEOrvel completely destroyed...");
  } catch (...) {
    LogException(kFEOrvelSource, __LINE__);
  }
}

STDMETHODIMP FEOrvel::get_Settings(IOrvelSettings** ppSettings) { return GiveObject(m_Settings.p, ppSettings); }

// Null is refused and the current settings stay. Otherwise the new object is held first, then its
// timing flag is cached in m_TimingOn and its exaggeration is passed to the scene, if there is
// one. A getter that fails is only logged: when it writes nothing, timing goes off and the
// exaggeration is 1.0.
STDMETHODIMP FEOrvel::put_Settings(IOrvelSettings* pSettings) {
  try {
    Logger::Debug(L"Entering put_Settings...");
    if (!pSettings) {
      Logger::Warning(L"Cannot replace current settings with NULL settings!");
      return E_FAIL;
    }
    Logger::Debug(L"Replacing the old settings...");
    if (m_Settings.p != pSettings) m_Settings = pSettings;
    Logger::Debug(L"Reading the Timing settings...");
    VARIANT_BOOL timing = VARIANT_FALSE;
    LogComError(pSettings->get_EnableTiming(&timing), kFEOrvelSource, __LINE__);
    m_TimingOn = timing == VARIANT_TRUE;
    double exaggeration = 1.0;
    LogComError(pSettings->get_BaseExaggeration(&exaggeration), kFEOrvelSource, __LINE__);
    if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) scene->put_BaseExaggeration(exaggeration);
    Logger::Debug(L"Exiting put_Settings...");
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelSource, __LINE__);
    return E_FAIL;
  }
}

// Records the settings under their layer UID, then applies them to that layer's group if it is
// already in the scene. A null argument raises at the first call through it and ends as E_FAIL.
STDMETHODIMP FEOrvel::UpdateLayerSettings(IUnknown* pSettings) {
  // Tells the catch block whether the lock is held, since a raise can come before or after it is
  // taken.
  bool locked = false;
  try {
    Logger::Debug(L"Entering UpdateLayerSettings...");
    I3DSettingsPtr settings(pSettings);
    CComBSTR uid;
    settings->get_UID(&uid);
    const std::wstring layerUid = Text(uid);
    // Stored before m_Critical is taken, so the settings are kept even when there is no scene or
    // no matching group.
    m_LayerSettings.AddSettings(layerUid, settings);
    double elevation = 0;
    VARIANT_BOOL callouts = VARIANT_FALSE, modifiers = VARIANT_TRUE;
    ISimpleLineSymbolPtr calloutLine;
    settings->get_DefaultElevationMeters(&elevation);
    settings->get_EnableCallouts(&callouts);
    settings->get_EnableModifiers(&modifiers);
    settings->get_CalloutLineSymbol(&calloutLine);
    m_Critical.Lock();
    locked = true;
    if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
      for (const auto& [key, value] : m_LayerUIDs) {
        if (key.empty()) continue;
        IGraphic3DPtr found;
        scene->FindGraphic(CComBSTR(key.c_str()), &found);
        IGroupGraphic3DPtr group(found);
        // Null when the scene has no graphic under this UID or the graphic is not a group; the
        // layer is then skipped.
        if (!group) continue;
        CComBSTR groupUid;
        found->get_UID(&groupUid);
        // With layers A and B listed and settings for B, A's group is found but passed over here.
        if (Text(groupUid) != layerUid) continue;
        for (const IUnknownPtr& member : GroupMembers(group)) {
          ILabeledBillboard3DPtr billboard(member);
          // Members that are not labelled billboards keep their state.
          if (!billboard) continue;
          billboard->put_EnableLabels(modifiers);
          if (ICallout3DPtr callout{member}) {
            callout->put_EnableCallout(callouts);
            callout->putref_CalloutLineSymbol(calloutLine);
          }
        }
        group->put_ControlAsGroup(VARIANT_TRUE);
        found->put_ThresholdElevation(elevation);
        // Called once per group, after its members and its own threshold elevation are set.
        scene->UpdateGraphic(found);
      }
    }
    m_Critical.Unlock();
    Logger::Debug(L"Exiting UpdateLayerSettings...");
    return S_OK;
  } catch (...) {
    if (locked) m_Critical.Unlock();
    LogException(kFEOrvelSource, __LINE__);
    return E_FAIL;
  }
}

STDMETHODIMP FEOrvel::LookupLayerSettings(BSTR LayerUID, IUnknown** ppSettings) {
  try {
    Logger::Debug(L"Entering LookupLayerSettings...");
    if (!ppSettings) return E_POINTER;
    // When the table returns null for the UID, the caller receives null with S_OK, so the pointer
    // has to be tested as well as the result.
    CComPtr<I3DSettings> settings = m_LayerSettings.LookupSettings(Text(LayerUID));
    return GiveObject<IUnknown>(settings.p, ppSettings);
  } catch (...) {
    LogException(kFEOrvelSource, __LINE__);
    return E_FAIL;
  }
}

// The output is zeroed before the computation, so a raise leaves 0 rather than a stale value;
// GetQUOLLayerVisibility relies on the number without reading the result.
STDMETHODIMP FEOrvel::GetGlobeScaleRatio(double* ScaleRatio) {
  if (!ScaleRatio) return E_POINTER;
  try {
    Logger::Debug(L"Entering GetGlobeScaleRatio...");
    *ScaleRatio = 0;
    *ScaleRatio = GlobeScaleRatio(m_Viewer);
    Logger::Debug(L"Exiting GetGlobeScaleRatio...");
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelSource, __LINE__);
    return E_FAIL;
  }
}

// Does nothing while no viewer is known, as a call through the null pointer would raise.
void FEOrvel::Refresh3D() {
  if (m_Viewer) m_Viewer->Redraw(VARIANT_FALSE);
}

}  // namespace quolddd
