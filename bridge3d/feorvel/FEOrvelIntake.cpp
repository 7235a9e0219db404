// FEOrvel: force-element layers into the 3D scene (one group per layer, a billboard per graphic of the
// layer's display list) and out of it again, and the name under which the bridge knows a layer.
#include <cwchar>

#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "host/carto/LayerInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "platform/gdi/UserApi.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

// Turns a layer's display list into one scene group whose UID is the layer's name, and finds the
// group again by that name to remove it. AddForceElementLayer works out the name and records it
// with the layer's settings and transparency before it hands over the display list, because
// AddForceElementDisplayList reads the settings back by name. ClearLayer looks up a single UID,
// while ClearAllLayers walks the names that AddLayerToList put into m_LayerUIDs.
constexpr wchar_t kFEOrvelIntakeSource[] = L"./FEOrvelIntake";

// Holds the bridge lock for the scope.
using Lock = CComCritSecLock<CComCriticalSection>;

}  // namespace

// AddForceElementDisplayList takes the same lock again, which works because a critical section may
// be re-entered by the thread that owns it. That method logs its own failures, so S_OK here does
// not prove that every graphic was added.
STDMETHODIMP FEOrvel::AddForceElementLayer(IUnknown* pLayer) {
  Lock lock(m_Critical);
  try {
    IForceElementLayerPtr layer(pLayer);
    Logger::Debug(L"Entering AddForceElementLayer...");
    const double start = m_TimingOn ? SecondsNow() : 0;
    const std::wstring name = GetLayerName(ILayerPtr(pLayer));
    I3DSettingsPtr settings(pLayer);
    m_LayerSettings.AddSettings(name, settings);
    AddLayerToList(name);
    double transparency = 0.0;
    if (ILayerEffectsPtr effects{pLayer}) {
      SHORT percent = 255;
      effects->get_Transparency(&percent);
      transparency = percent;
    }
    m_LayerSettings.AddTranspercent(name, transparency);
    Logger::Trace(L"Adding ForceElementLayer with name %ls", name.c_str());
    // Moves on after GetLayerName has used it, so that two layers without a name of their own stay
    // apart: at 3 this layer is "Unknown Layer-3" and the next "Unknown Layer-4".
    ++m_CurrentAddIndex;
    Logger::Debug(L"Getting the force element display list...");
    IForceElementDisplayListPtr displayList;
    LogComError(layer->get_DisplayList(&displayList), kFEOrvelIntakeSource, __LINE__);
    HCURSOR previous = SetCursor(LoadCursorW(0, IDC_WAIT));
    CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager();
    // Rendering stays off while the billboards are built. What is thrown during that work is
    // caught inside AddForceElementDisplayList, so control returns here to switch rendering on and
    // restore the cursor.
    if (scene) scene->ToggleRendering(VARIANT_FALSE);
    AddForceElementDisplayList(name, displayList);
    if (scene) scene->ToggleRendering(VARIANT_TRUE);
    SetCursor(previous);
    if (m_TimingOn) Logger::Debug(L"QUOL layer added in %d ms.", static_cast<int>((SecondsNow() - start) * 1000));
    Logger::Debug(L"Exiting AddForceElementLayer...");
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelIntakeSource, __LINE__);
    return E_FAIL;
  }
}

void FEOrvel::AddForceElementDisplayList(const std::wstring& layerName, IForceElementDisplayList* displayList) {
  try {
    Logger::Debug(L"Entering AddForceElementDisplayList...");
    Logger::Debug(L"Getting the force element graphic set...");
    ISetPtr graphics;
    LogComError(IForceElementDisplayListPtr(displayList)->get_AllForceElements(&graphics), kFEOrvelIntakeSource, __LINE__);
    Lock lock(m_Critical);
    IGroupGraphic3DPtr group = Create<IGroupGraphic3D>(CLSID_GroupGraphic3D);
    group->put_ControlAsGroup(VARIANT_TRUE);
    IGraphic3DPtr groupGraphic(group);
    // ClearLayer and ClearAllLayers find the group by this UID, so it must equal the key in
    // m_LayerUIDs.
    groupGraphic->put_UID(CComBSTR(layerName.c_str()));
    LONG count = 0;
    graphics->get_Count(&count);
    Logger::Trace(L"Processing %d force element graphic(s)...", static_cast<int>(count));
    LogComError(graphics->Reset(), kFEOrvelIntakeSource, __LINE__);
    IUnknownPtr element;
    LogComError(graphics->Next(&element), kFEOrvelIntakeSource, __LINE__);
    int counter = 0;
    // Ends at the first element that is null or no IFEGraphic, not at count, which only goes to
    // the log. With two graphics the passes see graphic, graphic, null, and counter ends at 2. A
    // foreign element is logged as an error only when a graphic came before it.
    for (;;) {
      IFEGraphicPtr graphic;
      const HRESULT hr = element ? element->QueryInterface(uuidof<IFEGraphic>(), reinterpret_cast<void**>(&graphic))
                                 : E_NOINTERFACE;
      if (!graphic) {
        if (counter > 0 && element) LogComError(hr, kFEOrvelIntakeSource, __LINE__);
        break;
      }
      Logger::Debug(L"Adding force element graphic %d...", counter);
      ++counter;
      try {
        AddHalvoBillboard(layerName, graphic, group);
      } catch (...) {
        Logger::Warning(L"Exception in AddForceElementGraphic for graphic %d...", counter);
      }
      Logger::Debug(L"Getting force element graphic %d...", counter);
      graphics->Next(&element);
    }
    if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
      if (CComPtr<I3DSettings> settings = m_LayerSettings.LookupSettings(layerName)) {
        double elevation = 0.0;
        settings->get_DefaultElevationMeters(&elevation);
        groupGraphic->put_ThresholdElevation(elevation);
      }
      scene->AddGraphic(groupGraphic);
      scene->Refresh();
    }
    Logger::Debug(L"Exiting AddForceElementDisplayList...");
  } catch (...) {
    LogException(kFEOrvelIntakeSource, __LINE__);
  }
}

void FEOrvel::AddLayerToList(const std::wstring& layerName) {
  Logger::Debug(L"Entering AddLayerToList...");
  // The lookup makes an empty entry for a new name; a filled one is kept, so adding a layer again
  // leaves one key.
  std::wstring& entry = m_LayerUIDs[layerName];
  if (entry.empty()) entry = layerName;
  Logger::Debug(L"Exiting AddLayerToList...");
}

// Prefers the UID from the layer's 3D settings, then the name of its feature layer. The numbered
// fallback remains when the layer offers no I3DSettings. The result is empty when both the UID and
// the feature layer's name are.
std::wstring FEOrvel::GetLayerName(ILayer* layer) {
  wchar_t fallback[64];
  std::swprintf(fallback, 64, L"Unknown Layer-%d", static_cast<int>(m_CurrentAddIndex));
  std::wstring name = fallback;
  try {
    Logger::Debug(L"Entering GetLayerName...");
    if (I3DSettingsPtr settings{layer}) {
      CComBSTR uid;
      settings->get_UID(&uid);
      name = Text(uid);
      if (name.empty()) {
        IGeoFeatureLayerPtr featureLayer;
        ICachedGraphicFeatureLayerPtr(layer)->get_FeatureLayer(&featureLayer);
        CComBSTR layerName;
        ILayerPtr(featureLayer)->get_Name(&layerName);
        name = Text(layerName);
      }
    }
    Logger::Debug(L"Exiting GetLayerName...");
  } catch (...) {
    LogException(kFEOrvelIntakeSource, __LINE__);
  }
  return name;
}

// Leaves m_LayerUIDs and the stored settings as they are; ClearAllLayers passes over a key whose
// graphic is gone. A UID that matches nothing still gives S_OK.
STDMETHODIMP FEOrvel::ClearLayer(BSTR LayerUID) {
  try {
    Logger::Debug(L"Entering ClearLayer...");
    Lock lock(m_Critical);
    if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
      IGraphic3DPtr found;
      scene->FindGraphic(LayerUID, &found);
      if (found) {
        Logger::Trace(L"Removing layer with name %ls...", Text(LayerUID).c_str());
        scene->RemoveGraphic(found);
      }
    }
    Logger::Debug(L"Exiting ClearLayer...");
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelIntakeSource, __LINE__);
    return E_FAIL;
  }
}

STDMETHODIMP FEOrvel::ClearAllLayers() {
  try {
    Logger::Debug(L"Entering ClearAllLayers...");
    Lock lock(m_Critical);
    Logger::Trace(L"Clearing HALVO graphics...");
    // The scene is looked at only when the 3D library is there already: clearing makes nothing.
    CComPtr<ISceneManager3D> scene = HalvoManager::IsInitialized() ? HalvoManager::GetHalvoSceneManager() : nullptr;
    if (scene) {
      for (const auto& [key, value] : m_LayerUIDs) {
        if (key.empty()) continue;
        IGraphic3DPtr found;
        scene->FindGraphic(CComBSTR(key.c_str()), &found);
        if (found) scene->RemoveGraphic(found);
      }
    }
    // Emptied after the loop that reads the keys, and also when there was no scene to clear.
    m_LayerUIDs.clear();
    m_FeatureMap.clear();
    Logger::Debug(L"Exiting ClearAllLayers...");
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelIntakeSource, __LINE__);
    return E_FAIL;
  }
}

}  // namespace quolddd
