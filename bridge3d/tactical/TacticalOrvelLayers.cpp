// TacticalOrvel's layers: naming the layer that draws next, whether its group is in the scene, clearing one
// layer or all, the globe scene's contents events, and showing or hiding layer groups, also those of layers
// inside group layers of the table of contents.
#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "host/carto/LayerInterfaces.h"
#include "platform/atl/ComBSTR.h"

namespace quolddd {

namespace {

constexpr wchar_t kTacticalOrvelLayersSource[] = L"./TacticalOrvelLayers";
using Lock = CComCritSecLock<CComCriticalSection>;

// The settings must not be null; the callers here test them first.
std::wstring UidOf(I3DSettings* settings) {
  CComBSTR uid;
  settings->get_UID(&uid);
  return Text(uid);
}

CComPtr<IGraphic3D> FindInScene(ISceneManager3D* scene, const std::wstring& uid) {
  CComPtr<IGraphic3D> graphic;
  scene->FindGraphic(CComBSTR(uid.c_str()), &graphic);
  return graphic;
}

}  // namespace

// Sets m_LayerIdString, the name under which GetQUOLLayerVisibility later looks up the parent's
// visibility. An object without I3DSettings leaves the previous name in place and still returns
// S_OK.
STDMETHODIMP TacticalOrvel::NewLayer(IUnknown* pLayer) {
  Logger::Debug(L"Entering NewLayer...");
  ORVEL_FRAME_BEGIN
  if (CComPtr<I3DSettings> settings = QueryOrNull<I3DSettings>(pLayer)) {
    CComBSTR uid;
    settings->get_UID(&uid);
    // A layer without a UID is named by the running counter: with m_LayerId at 4 it becomes "4"
    // and the next such layer "5". The current group graphic is given a UID only when the layer
    // brings its own.
    if (!uid || !uid[0]) {
      m_LayerIdString = std::to_wstring(m_LayerId);
      ++m_LayerId;
    } else {
      m_LayerIdString = Text(uid);
      if (m_CurrentLayerGroupGraphic) QueryOrRaise<IGraphic3D>(m_CurrentLayerGroupGraphic)->put_UID(uid);
    }
    Logger::Trace(L"New layer added with UID %ls...", m_LayerIdString.c_str());
  }
  Logger::Debug(L"Exiting NewLayer...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

// Key and value are the same text. Adding a UID twice changes nothing, and an empty UID makes an
// empty key, which the loops over the map skip.
void TacticalOrvel::AddLayerToList(std::wstring UID) {
  std::wstring& value = m_LayerUIDs[UID];
  if (value.empty()) value = UID;
}

// Gives null while HalvoManager is not initialized, so the clearing methods have no scene to touch
// then and still succeed.
CComPtr<ISceneManager3D> TacticalOrvel::SceneIfMade() {
  return HalvoManager::IsInitialized() ? HalvoManager::GetHalvoSceneManager() : CComPtr<ISceneManager3D>();
}

STDMETHODIMP TacticalOrvel::GetLayerPresent(BSTR LayerUID, VARIANT_BOOL* IsPresent) {
  Logger::Debug(L"Entering GetLayerPresent...");
  if (!IsPresent) return E_POINTER;
  *IsPresent = VARIANT_FALSE;
  // The lock is taken before the frame opens, so it is held until the method returns, also when
  // the frame's handler runs.
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager())
    if (FindInScene(scene, Text(LayerUID))) *IsPresent = VARIANT_TRUE;
  Logger::Debug(L"Exiting GetLayerPresent...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

// Removes the layer's group from the scene but leaves its UID in m_LayerUIDs. Clearing a layer
// that is not there does nothing and returns S_OK.
STDMETHODIMP TacticalOrvel::ClearLayer(BSTR LayerUID) {
  Logger::Debug(L"Entering ClearLayer...");
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  if (CComPtr<ISceneManager3D> scene = SceneIfMade()) {
    if (CComPtr<IGraphic3D> group = FindInScene(scene, Text(LayerUID))) {
      Logger::Trace(L"Removing layer with name %ls...", Text(LayerUID).c_str());
      scene->RemoveGraphic(group);
    }
  }
  Logger::Debug(L"Exiting ClearLayer...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

STDMETHODIMP TacticalOrvel::ClearAllLayers() {
  Logger::Debug(L"Entering ClearAllLayers...");
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  Logger::Trace(L"Clearing HALVO graphics...");
  if (CComPtr<ISceneManager3D> scene = SceneIfMade()) {
    // The UIDs are the only way to the groups here, so the map is emptied after this loop. A UID
    // whose group has already gone finds nothing and is skipped.
    for (const auto& [uid, value] : m_LayerUIDs) {
      if (uid.empty()) continue;
      if (CComPtr<IGraphic3D> group = FindInScene(scene, uid)) scene->RemoveGraphic(group);
    }
  }
  m_LayerUIDs.clear();
  // The graphics' features go too, so that they are released when the contents are cleared, while the data
  // sources under them are still open, not from the bridge's own destruction at exit. The layers' settings
  // stay until the bridge goes.
  m_FeatureMap.clear();
  Logger::Debug(L"Exiting ClearAllLayers...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

// Only notes a UID; the graphic goes later, in ContentsChanged, once the layer has left the table
// of contents. The UID is taken from the group layer's member at index 1, so a group with one
// member or none, or an item that is no group layer, leaves m_DeletedLayerUID as it was.
STDMETHODIMP TacticalOrvel::ItemDeleted(VARIANT Item) {
  ORVEL_FRAME_BEGIN
  IUnknown* item = nullptr;
  // A variant of another type leaves the item null, and nothing is noted.
  if (Item.vt == VT_UNKNOWN || Item.vt == VT_DISPATCH) item = Item.vt == VT_UNKNOWN ? Item.punkVal : Item.pdispVal;
  if (CComPtr<ICompositeLayer> group = QueryOrNull<ICompositeLayer>(item)) {
    LONG count = 0;
    group->get_Count(&count);
    CComPtr<ILayer> second;
    if (count > 1) group->get_Layer(1, &second);
    if (CComPtr<I3DSettings> settings = QueryOrNull<I3DSettings>(second)) m_DeletedLayerUID = UidOf(settings);
  }
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

STDMETHODIMP TacticalOrvel::ContentsChanged() {
  // ClearLayer and ToggleLayerVisibility take m_Critical again while it is held here. That works
  // because a Windows critical section can be entered again by the thread that owns it; a lock
  // that is not recursive would hang.
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  if (!m_DeletedLayerUID.empty() && !FindLayerInTOC(m_DeletedLayerUID)) {
    ClearLayer(CComBSTR(m_DeletedLayerUID.c_str()));
    m_DeletedLayerUID.clear();
  }
  CComPtr<IScene> scene;
  if (m_GlobeDisplay) m_GlobeDisplay->get_Scene(&scene);
  CComPtr<IBasicMap> map = QueryOrNull<IBasicMap>(scene);
  LONG count = 0;
  if (map) map->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILayer> layer;
    map->get_Layer(i, &layer);
    // Only group layers are walked. A layer at the top level has no parent to follow, so its
    // group's visibility is not touched here.
    if (CComPtr<ICompositeLayer> group = QueryOrNull<ICompositeLayer>(layer)) {
      VARIANT_BOOL visible = VARIANT_FALSE;
      layer->get_Visible(&visible);
      ToggleCompositeLayerVisibility(group, visible == VARIANT_TRUE);
    }
  }
  if (count > 0) Refresh3D();
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

STDMETHODIMP TacticalOrvel::ContentsCleared() {
  ORVEL_FRAME_BEGIN
  ClearAllLayers();
  HalvoManager::UnInitHalvo();
  m_ImageTable = std::make_unique<FEImageTable>();
  m_PictureSides.clear();
  m_PictureTexts.clear();
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

STDMETHODIMP TacticalOrvel::ToggleLayerVisibility(BSTR LayerUID, VARIANT_BOOL Visible) {
  Logger::Debug(L"Entering ToggleLayerVisibility...");
  if (!LayerUID) {
    Logger::Warning(L"Cannot toggle layer with NULL Id...");
    return S_OK;
  }
  Lock lock(m_Critical);
  ORVEL_FRAME_BEGIN
  if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
    if (CComPtr<IGraphic3D> graphic = FindInScene(scene, Text(LayerUID))) {
      CComPtr<IGroupGraphic3D> group = QueryOrNull<IGroupGraphic3D>(graphic);
      // Group control is on just while the visibility is set and the update sent, then off again.
      // A graphic that is no group is updated without it.
      if (group) group->put_ControlAsGroup(VARIANT_TRUE);
      graphic->put_Visible(Visible);
      scene->UpdateGraphic(graphic);
      if (group) group->put_ControlAsGroup(VARIANT_FALSE);
    }
  }
  Logger::Debug(L"Exiting ToggleLayerVisibility...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

// Searches the globe's layers and, through FindLayerInCompositeLayer, the groups inside them. An
// exception is logged and the result returned as it stands, so false can also mean that the search
// broke off. Without a map or layers it returns before the redraw.
bool TacticalOrvel::FindLayerInTOC(std::wstring Luid) {
  bool found = false;
  try {
    CComPtr<IScene> scene;
    if (m_GlobeDisplay) m_GlobeDisplay->get_Scene(&scene);
    CComPtr<IBasicMap> map = QueryOrNull<IBasicMap>(scene);
    if (!map) return false;
    LONG count = 0;
    map->get_LayerCount(&count);
    if (count <= 0) return false;
    try {
      for (LONG i = 0; i < count && !found; ++i) {
        CComPtr<ILayer> layer;
        map->get_Layer(i, &layer);
        if (!layer) continue;
        if (CComPtr<ICompositeLayer> group = QueryOrNull<ICompositeLayer>(layer)) found = FindLayerInCompositeLayer(group, Luid);
        if (CComPtr<I3DSettings> settings = QueryOrNull<I3DSettings>(layer))
          found = lstrcmpW(UidOf(settings).c_str(), Luid.c_str()) == 0;
      }
    } catch (...) {
      LogException(kTacticalOrvelLayersSource, __LINE__);
    }
    Refresh3D();
  } catch (...) {
    LogException(kTacticalOrvelLayersSource, __LINE__);
  }
  return found;
}

// Calls itself for a group inside the group, so any depth is covered; the loop ends as soon as
// found is true. The group must not be null. Exceptions are logged at the level where they occur,
// and the level above goes on.
bool TacticalOrvel::FindLayerInCompositeLayer(ICompositeLayer* ipCL, const std::wstring& Luid) {
  bool found = false;
  try {
    LONG count = 0;
    ipCL->get_Count(&count);
    for (LONG i = 0; i < count && !found; ++i) {
      CComPtr<ILayer> layer;
      ipCL->get_Layer(i, &layer);
      if (!layer) continue;
      if (CComPtr<ICompositeLayer> group = QueryOrNull<ICompositeLayer>(layer)) found = FindLayerInCompositeLayer(group, Luid);
      if (CComPtr<I3DSettings> settings = QueryOrNull<I3DSettings>(layer))
        found = lstrcmpW(UidOf(settings).c_str(), Luid.c_str()) == 0;
    }
  } catch (...) {
    LogException(kTacticalOrvelLayersSource, __LINE__);
  }
  return found;
}

// Hands the visibility of a group down to its members, at any depth. With ParentViz false the
// members are not asked and count as hidden, and so do the groups below them.
HRESULT TacticalOrvel::ToggleCompositeLayerVisibility(ICompositeLayer* ipCLP, bool ParentViz) {
  ORVEL_FRAME_BEGIN
  LONG count = 0;
  ipCLP->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILayer> member;
    ipCLP->get_Layer(i, &member);
    if (!member) continue;
    VARIANT_BOOL visible = VARIANT_FALSE;
    if (ParentViz) member->get_Visible(&visible);
    const bool shown = visible == VARIANT_TRUE;
    if (CComPtr<ICompositeLayer> group = QueryOrNull<ICompositeLayer>(member)) ToggleCompositeLayerVisibility(group, shown);
    if (CComPtr<I3DSettings> settings = QueryOrNull<I3DSettings>(member)) {
      const std::wstring uid = UidOf(settings);
      // The table gets the parent's state and the scene the combined one. For a hidden member of a
      // visible group, true is stored and the graphic is hidden; GetQUOLLayerVisibility combines
      // the two itself when the layer is drawn.
      m_LayerSettings.AddParentVisibility(uid, ParentViz);
      ToggleLayerVisibility(CComBSTR(uid.c_str()), shown ? VARIANT_TRUE : VARIANT_FALSE);
    }
  }
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelLayersSource)
}

}  // namespace quolddd
