// TacticalOrvel and the 3D settings of its layers: kept in the settings table by layer UID and pushed into a
// layer's group (labels, callouts, elevation); the globe's scale ratio; and what the settings of the layer
// being drawn answer for its billboards.
#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/helpers/GlobeScale.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "host/carto/LayerInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/HalvoInterfaces.h"

namespace quolddd {

namespace {

constexpr wchar_t kTacticalOrvelLayerSettingsSource[] = L"./TacticalOrvelLayerSettings";
using Lock = CComCritSecLock<CComCriticalSection>;

// The size of a layer that tells none.
constexpr double kUnsizedLayer = 1.0;

// A null text equals only another null text, not an empty one: null against L"" gives false.
// Otherwise lstrcmpW compares with case, so UIDs that differ only in case do not match.
bool SameText(BSTR a, BSTR b) {
  if (!a || !b) return !a && !b;
  return lstrcmpW(a, b) == 0;
}

}  // namespace

// Stores the settings, reads everything it will push, and then takes the lock to walk m_LayerUIDs
// for the graphic that carries the settings' UID. With no scene or no such graphic the settings
// are still stored and the result is S_OK.
STDMETHODIMP TacticalOrvel::UpdateLayerSettings(IUnknown* pSettings) {
  Logger::Debug(L"Entering UpdateLayerSettings...");
  ORVEL_FRAME_BEGIN
  CComPtr<I3DSettings> settings = QueryOrRaise<I3DSettings>(pSettings);
  CComBSTR uid;
  settings->get_UID(&uid);
  m_LayerSettings.AddSettings(Text(uid), settings);
  double elevation = 0.0;
  settings->get_DefaultElevationMeters(&elevation);
  // Settings that do not offer ILayerEffects are entered with 0, so the table gets a value for the
  // UID either way.
  double transpercent = 0.0;
  if (CComPtr<ILayerEffects> effects = QueryOrNull<ILayerEffects>(settings)) {
    SHORT value = 255;
    effects->get_Transparency(&value);
    transpercent = value;
  }
  m_LayerSettings.AddTranspercent(Text(uid), transpercent);
  VARIANT_BOOL callouts = VARIANT_FALSE, labels = VARIANT_FALSE;
  CComPtr<ISimpleLineSymbol> calloutSymbol;
  settings->get_EnableCallouts(&callouts);
  settings->get_EnableModifiers(&labels);
  settings->get_CalloutLineSymbol(&calloutSymbol);
  Lock lock(m_Critical);
  if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
    for (const auto& [key, value] : m_LayerUIDs) {
      // AddLayerToList accepts an empty UID, and ClearLayer takes a graphic out of the scene
      // without taking its UID off this list. Both leave keys with nothing behind them, which the
      // walk passes over.
      if (key.empty()) continue;
      CComPtr<IGraphic3D> graphic;
      scene->FindGraphic(CComBSTR(key.c_str()), &graphic);
      if (!graphic) continue;
      CComBSTR found;
      graphic->get_UID(&found);
      if (!SameText(found, uid)) continue;
      CComPtr<IGroupGraphic3D> group = QueryOrRaise<IGroupGraphic3D>(graphic);
      CComPtr<IArray> members;
      group->get_Graphics(&members);
      LONG count = 0;
      if (members) members->get_Count(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IUnknown> member;
        members->get_Element(i, &member);
        CComPtr<ILabeledBillboard3D> billboard = QueryOrNull<ILabeledBillboard3D>(member);
        // Only the group's direct members are looked at; one that is not a labeled billboard keeps
        // its state. Labels go to each billboard, while the callout switch and line symbol go to
        // those that also offer ICallout3D.
        if (!billboard) continue;
        billboard->put_EnableLabels(labels);
        if (CComPtr<ICallout3D> callout = QueryOrNull<ICallout3D>(billboard)) {
          callout->put_EnableCallout(callouts);
          callout->putref_CalloutLineSymbol(calloutSymbol);
        }
      }
      // The labels and callouts were set member by member; the elevation is set on the group
      // graphic while group control is on. Keep the elevation and UpdateGraphic between the two
      // ControlAsGroup calls, the same bracket that ToggleLayerVisibility uses.
      group->put_ControlAsGroup(VARIANT_TRUE);
      graphic->put_ThresholdElevation(elevation);
      scene->UpdateGraphic(graphic);
      group->put_ControlAsGroup(VARIANT_FALSE);
    }
  }
  Logger::Debug(L"Exiting UpdateLayerSettings...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayerSettingsSource)
}

// An unknown UID is not an error: the caller gets S_OK and a null pointer, so it must test the
// pointer too. A null ppSettings leaves hr at E_POINTER. The caller must release an interface it
// receives.
STDMETHODIMP TacticalOrvel::LookupLayerSettings(BSTR LayerUID, IUnknown** ppSettings) {
  Logger::Debug(L"Entering LookupLayerSettings...");
  HRESULT hr = E_POINTER;
  try {
    CComPtr<I3DSettings> settings = m_LayerSettings.LookupSettings(Text(LayerUID));
    if (ppSettings) {
      *ppSettings = nullptr;
      if (settings) settings->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(ppSettings));
      hr = S_OK;
    }
  } catch (...) {
    hr = LogException(kTacticalOrvelLayerSettingsSource, __LINE__);
  }
  Logger::Debug(L"Exiting LookupLayerSettings...");
  return hr;
}

STDMETHODIMP TacticalOrvel::GetGlobeScaleRatio(double* ScaleRatio) {
  Logger::Debug(L"Entering GetGlobeScaleRatio...");
  if (!ScaleRatio) return E_POINTER;
  ORVEL_FRAME_BEGIN
  *ScaleRatio = GlobeScaleRatio(m_Viewer);
  Logger::Debug(L"Exiting GetGlobeScaleRatio...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayerSettingsSource)
}

// Both the layer and its parent must be visible; settings that are no ILayer count as visible
// themselves. The parent's state is looked up by m_LayerIdString, not by ip3DS, so NewLayer must
// have named this same layer first.
bool TacticalOrvel::GetQUOLLayerVisibility(I3DSettings* ip3DS) {
  VARIANT_BOOL visible = VARIANT_TRUE;
  if (CComPtr<ILayer> layer = QueryOrNull<ILayer>(ip3DS)) layer->get_Visible(&visible);
  if (visible != VARIANT_TRUE) return false;
  return m_LayerSettings.LookupParentVisibility(m_LayerIdString);
}

VARIANT_BOOL TacticalOrvel::LookupQUOLUsesAffiliationColor(I3DSettings* ip3DS) {
  VARIANT_BOOL uses = VARIANT_FALSE;
  if (CComPtr<ITacticalGraphicLayer> layer = QueryOrNull<ITacticalGraphicLayer>(ip3DS)) layer->get_UseAffiliationColor(&uses);
  return uses;
}

double TacticalOrvel::LookupQUOLLayerSize(I3DSettings* ip3DS) {
  CComPtr<ICachedGraphicLayer2> layer = QueryOrNull<ICachedGraphicLayer2>(ip3DS);
  // The fallback of 1 is for layers without ICachedGraphicLayer2. A layer that has the interface
  // but writes no size yields 0.
  if (!layer) return kUnsizedLayer;
  double size = 0.0;
  layer->get_Size(&size);
  return size;
}

// Unlike the layer size, the text size falls back to 0 when the layer offers no
// ITacticalGraphicLayer.
double TacticalOrvel::LookupQUOLTextSize(I3DSettings* ip3DS) {
  double size = 0.0;
  if (CComPtr<ITacticalGraphicLayer> layer = QueryOrNull<ITacticalGraphicLayer>(ip3DS)) layer->get_TextSize(&size);
  return size;
}

}  // namespace quolddd
