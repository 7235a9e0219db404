// TacticalOrvel before every globe frame: changed layer transparencies and, at its turn, one layer's echelon
// scale filter applied to the layer groups; and the registration of each graphic drawn into the bridge, which
// ties the 3D pieces (named by the graphic's UID) to the graphic's feature.
#include <algorithm>

#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "host/data/DataInterfaces.h"
#include "platform/atl/ComBSTR.h"

namespace quolddd {

namespace {

// Links what is drawn during a pass to what is adjusted between frames. NewGraphic files each
// graphic's feature in m_FeatureMap under its UID and names the open group after it; BeforeDraw
// later reads the names of a group's members, looks the features up again and asks the layer's
// scale filter whether to show them. ToggleRendering sets the flag without which BeforeDraw
// returns at once. The map and the group are worked on under m_Critical, since drawing and frame
// events share them.
constexpr wchar_t kTacticalOrvelFrameSource[] = L"./TacticalOrvelFrame";
using Lock = CComCritSecLock<CComCriticalSection>;

// Layers drawn more transparent than 70 percent keep their own transparency; the others are shown at 70.
constexpr double kLeastTranspercent = 70.0;
// Compared with a counter that goes up once per layer visit, not per frame. From 0 it takes seven
// visits to reach 7, and the eighth runs the pass and sets it back to 0, so a single layer is
// filtered on every eighth frame.
constexpr LONG kEchelonPassEvery = 6;

// Answer of the scale filter for one member name, kept for the length of one pass.
enum NameState { kUndecided = 0, kShown = 1, kHidden = 2 };

}  // namespace

// Runs for each frame, so failures are logged and S_OK is returned regardless. An exception ends
// the work on the remaining layers for this frame.
STDMETHODIMP TacticalOrvel::BeforeDraw(ISceneViewer*, VARIANT_BOOL*) {
  Logger::Debug(L"Entering BeforeDraw...");
  if (!m_AmRendering) {
    Logger::Debug(L"Quick-Exiting BeforeDraw...");
    return S_OK;
  }
  Lock lock(m_Critical);
  try {
    // Has to come before the loop, which asks layer by layer what changed.
    m_LayerSettings.UpdateTranspercentages();
    CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager();
    if (scene) {
      for (const auto& [uid, value] : m_LayerUIDs) {
        if (uid.empty()) continue;
        CComBSTR key(uid.c_str());
        // Looked up when first needed and shared by both steps below, so a layer with nothing to
        // do costs no search of the scene.
        CComPtr<IGraphic3D> group;
        bool update = false;
        if (m_LayerSettings.TranspercentageChanged(uid)) {
          scene->FindGraphic(key, &group);
          if (group) {
            const double v = std::max(m_LayerSettings.LookupTranspercent(uid), kLeastTranspercent);
            // The value falls as the percentage rises: 40 is raised to 70 and gives 76 (76.5 cut
            // off), 85 gives 38, and 100 gives 0.
            group->put_Transparency(static_cast<LONG>((100.0 - v) / 100.0 * 255.0));
            update = true;
            // Cleared only once the group was found, so a change made before the layer is in the
            // scene waits for a later frame.
            m_LayerSettings.ClearTranspercentageChange(uid);
          }
        }
        double ratio = 0.0;
        GetGlobeScaleRatio(&ratio);
        // While the globe's scale is unknown the ratio stays 0; the filter is skipped and the
        // counter stands still.
        if (ratio > 0.0) {
          if (m_SinceLastEchelonScaleFrameCount <= kEchelonPassEvery) {
            ++m_SinceLastEchelonScaleFrameCount;
          } else {
            m_SinceLastEchelonScaleFrameCount = 0;
            // The layer's settings object also serves as its filter manager; if it does not, the
            // pass ends here for this layer.
            CComPtr<IScaleFilterManager> filters = QueryOrNull<IScaleFilterManager>(m_LayerSettings.LookupSettings(uid));
            VARIANT_BOOL enabled = VARIANT_FALSE;
            if (filters) filters->get_IsEnabled(&enabled);
            if (enabled == VARIANT_TRUE) {
              if (!group) scene->FindGraphic(key, &group);
              if (CComPtr<IGroupGraphic3D> members = QueryOrNull<IGroupGraphic3D>(group)) {
                std::map<std::wstring, NameState> states;
                CComPtr<IArray> graphics;
                members->get_Graphics(&graphics);
                LONG count = 0;
                if (graphics) graphics->get_Count(&count);
                for (LONG i = 0; i < count; ++i) {
                  CComPtr<IUnknown> element;
                  graphics->get_Element(i, &element);
                  CComPtr<IGraphic3D> member = QueryOrNull<IGraphic3D>(element);
                  if (!member) continue;
                  CComBSTR name;
                  member->get_Name(&name);
                  // Pieces of one graphic share a name, so the first asks the filter and the
                  // others copy its answer: three pieces named "A" cost one call to IsVisible.
                  NameState& state = states.try_emplace(Text(name), kUndecided).first->second;
                  if (state == kUndecided) {
                    CComPtr<IFeature> feature = LookupFeature(Text(name));
                    // The member keeps its visibility and the name stays undecided, so the next
                    // piece of that name tries again.
                    if (!feature) continue;
                    CComPtr<IScaleFilter> filter;
                    // Starts as true, so a filter that gives no answer leaves the piece shown.
                    VARIANT_BOOL visible = VARIANT_TRUE;
                    filters->IsVisible(feature, ratio, &filter, &visible);
                    member->put_Visible(visible);
                    state = visible == VARIANT_TRUE ? kShown : kHidden;
                  } else {
                    member->put_Visible(state == kShown ? VARIANT_TRUE : VARIANT_FALSE);
                  }
                }
                update = true;
                members->put_ControlAsGroup(VARIANT_FALSE);
              }
            }
          }
        }
        // The flag is set only where the group was found, so the pointer is not null here.
        if (update) scene->UpdateGraphic(group);
      }
    }
  } catch (...) {
    LogException(kTacticalOrvelFrameSource, __LINE__);
  }
  Logger::Debug(L"Exiting BeforeDraw...");
  return S_OK;
}

// Must come before the graphic's shapes are drawn, since the group's name and m_Drawn have to
// belong to it by then.
STDMETHODIMP TacticalOrvel::NewGraphic(IUnknown* pTacticalGraphic) {
  Logger::Debug(L"Entering NewGraphic...");
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  CComPtr<ITacticalGraphic2> graphic = QueryOrNull<ITacticalGraphic2>(pTacticalGraphic);
  // Set even when it is null, so that NoteLeftOut does not charge a later loss to the graphic
  // before.
  m_Drawn = graphic;
  if (!graphic) {
    Logger::Debug(L"Exiting NewGraphic...");
    return S_OK;
  }
  CComBSTR uid;
  graphic->get_UID(&uid);
  // A graphic without a UID gets a running number: 7 becomes "7" and the counter moves to 8.
  if (!uid || !uid[0]) {
    m_RenderableIdString = std::to_wstring(m_RenderableId);
    ++m_RenderableId;
  } else {
    m_RenderableIdString = Text(uid);
    // Fills the map now, so that BeforeDraw finds the feature by name when the pass is long over.
    LookupAddFeatureFromGraphic(graphic);
    Check(QueryOrRaise<IGraphic3D>(m_CurrentLayerGroupGraphic)->put_Name(uid));
  }
  ++m_GraphicCount;
  Logger::Trace(L"New Graphic added with UID %ls, for %d graphics total...", m_RenderableIdString.c_str(),
                static_cast<int>(m_GraphicCount));
  Logger::Debug(L"Exiting NewGraphic...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelFrameSource)
}

CComPtr<IFeature> TacticalOrvel::LookupAddFeatureFromGraphic(ITacticalGraphic2* ipTG2) {
  Logger::Debug(L"Entering LookupFeatureFromGraphic...");
  try {
    if (!ipTG2) throw ComError{E_POINTER};
    CComBSTR uid;
    ipTG2->get_UID(&uid);
    // A reference into the map, so the assignment below stores the feature. The first feature
    // found for a UID is kept; a null entry counts as missing and is fetched again.
    CComPtr<IFeature>& entry = m_FeatureMap[Text(uid)];
    if (entry) return entry;
    CComPtr<IFeature> feature;
    QueryOrRaise<IFeatureGraphic>(ipTG2)->get_Feature(&feature);
    entry = feature;
    return feature;
  } catch (...) {
    LogException(kTacticalOrvelFrameSource, __LINE__);
    return nullptr;
  }
}

// An unknown UID gives null, but operator[] also inserts an empty entry. The lookup thus changes
// the map and needs m_Critical, which BeforeDraw holds.
CComPtr<IFeature> TacticalOrvel::LookupFeature(const std::wstring& UID) {
  Logger::Debug(L"Entering LookupFeature...");
  return m_FeatureMap[UID];
}

STDMETHODIMP TacticalOrvel::RenderBillboardGraphic(IUnknown* pTacticalGraphic) {
  Logger::Debug(L"Entering RenderBillboardGraphic...");
  ORVEL_FRAME_BEGIN
  if (CComPtr<ITacticalGraphic> graphic = QueryOrNull<ITacticalGraphic>(pTacticalGraphic)) {
    Lock lock(m_Critical);
    // The billboard goes into the group of the current pass, so this belongs between StartDrawing
    // and FinishDrawing.
    if (HalvoManager::GetHalvoSceneManager()) AddHalvoBillboard(graphic, m_CurrentLayerGroupGraphic);
  }
  Logger::Debug(L"Exiting RenderBillboardGraphic...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelFrameSource)
}

STDMETHODIMP TacticalOrvel::ToggleRendering(VARIANT_BOOL OnOff) {
  ORVEL_FRAME_BEGIN
  if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) scene->ToggleRendering(OnOff);
  // Exactly VARIANT_TRUE counts as on. The flag follows the call even when there is no scene yet.
  m_AmRendering = OnOff == VARIANT_TRUE;
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelFrameSource)
}

void TacticalOrvel::Refresh3D() {
  if (m_Viewer) m_Viewer->Redraw(VARIANT_FALSE);
}

}  // namespace quolddd
