// FEOrvel: whether a layer is on the globe, showing and hiding a layer's group, and the globe scene's table
// of contents: layers in hidden group layers hidden, layers that leave it removed, its clearing tearing the
// 3D scene down.
#include <algorithm>
#include <functional>
#include <vector>

#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "host/carto/LayerInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

// Shows, hides and removes layers in the 3D scene by looking them up by UID, and keeps the scene
// in step with the globe's table of contents. Deletion takes two events: ItemDeleted only notes
// UIDs in m_DeletedLayerUIDs, and the next ContentsChanged clears those it no longer finds in the
// map. ContentsChanged then walks the group layers from the top and stores each child's parent
// visibility before toggling it, since the toggle reads that value back. It holds m_Critical
// meanwhile; the toggles enter it again, which a Windows critical section allows on the same
// thread.
constexpr wchar_t kFEOrvelContentsSource[] = L"./FEOrvelContents";
using Lock = CComCritSecLock<CComCriticalSection>;

std::wstring UidOf(I3DSettings* settings) {
  CComBSTR uid;
  settings->get_UID(&uid);
  return Text(uid);
}

}  // namespace

// The answer is false before the lookup starts, so an unloaded library, an unknown UID and an
// exception in the lookup all leave it false. Only the return code tells the exception apart.
STDMETHODIMP FEOrvel::GetLayerPresent(BSTR LayerUID, VARIANT_BOOL* IsPresent) {
  if (!IsPresent) return E_POINTER;
  try {
    Logger::Debug(L"Entering GetLayerPresent...");
    *IsPresent = VARIANT_FALSE;
    Lock lock(m_Critical);
    // Without the 3D library there is no group: the answer does not load it (a layer asks when it goes,
    // also while the process ends).
    CComPtr<ISceneManager3D> scene = HalvoManager::IsInitialized() ? HalvoManager::GetHalvoSceneManager() : nullptr;
    if (scene) {
      IGraphic3DPtr found;
      scene->FindGraphic(LayerUID, &found);
      if (found) *IsPresent = VARIANT_TRUE;
    }
    Logger::Debug(L"Exiting GetLayerPresent...");
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
    return E_FAIL;
  }
}

STDMETHODIMP FEOrvel::ToggleLayerVisibility(BSTR LayerUID, VARIANT_BOOL Visible) {
  try {
    Logger::Debug(L"Entering ToggleLayerVisibility...");
    if (!LayerUID || SysStringLen(LayerUID) == 0) {
      Logger::Warning(LayerUID ? L"Cannot toggle layer with empty UID..." : L"Cannot toggle layer with NULL UID...");
      Logger::Debug(L"Exiting ToggleLayerVisibility...");
      return E_FAIL;
    }
    const std::wstring uid = Text(LayerUID);
    // A layer is shown only if the caller asks for it and its stored parent visibility is true:
    // Visible true under a hidden group gives VARIANT_FALSE. The test is for VARIANT_TRUE (-1)
    // exactly, so a caller passing 1 hides the layer.
    const VARIANT_BOOL effective =
        Visible == VARIANT_TRUE && m_LayerSettings.LookupParentVisibility(uid) ? VARIANT_TRUE : VARIANT_FALSE;
    Lock lock(m_Critical);
    // Without the 3D library there is no group: the answer does not load it (a layer asks when it goes,
    // also while the process ends).
    CComPtr<ISceneManager3D> scene = HalvoManager::IsInitialized() ? HalvoManager::GetHalvoSceneManager() : nullptr;
    if (scene) {
      IGraphic3DPtr found;
      scene->FindGraphic(LayerUID, &found);
      // A UID without a graphic in the scene is no error: nothing is changed and the call still
      // returns S_OK.
      if (found) {
        if (IGroupGraphic3DPtr group{found}) group->put_ControlAsGroup(VARIANT_TRUE);
        found->put_Visible(effective);
        scene->UpdateGraphic(found);
      }
    }
    Logger::Debug(L"Exiting ToggleLayerVisibility...");
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
    return E_FAIL;
  }
}

// The text from GetLayerName serves as the UID, so an empty one ends in the E_FAIL of
// ToggleLayerVisibility's own check.
STDMETHODIMP FEOrvel::ToggleLayerVisibilityByLayer(ILayer* pLayer, VARIANT_BOOL Visible) {
  try {
    Logger::Debug(L"Entering ToggleForceElementVisibility...");
    if (!pLayer) {
      Logger::Warning(L"Layer is NULL, can't continue.");
      return E_FAIL;
    }
    const std::wstring uid = GetLayerName(pLayer);
    const HRESULT hr = ToggleLayerVisibility(CComBSTR(uid.c_str()), Visible);
    Logger::Debug(L"Exiting ToggleForceElementVisibility...");
    return hr;
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
    return E_FAIL;
  }
}

// Searches depth first, calling itself through FindLayerInCompositeLayer for nested groups. The
// callback hides whether the layers come from the map or from a group, so both searches share this
// loop. A layer can be a group and have a UID of its own, hence two separate tests.
bool FEOrvel::FindLayerIn(LONG count, const std::function<ILayerPtr(LONG)>& layerAt, const std::wstring& Luid) {
  for (LONG i = 0; i < count; ++i) {
    ILayerPtr layer = layerAt(i);
    if (ICompositeLayerPtr composite{layer})
      if (FindLayerInCompositeLayer(composite, Luid)) return true;
    if (I3DSettingsPtr settings{layer})
      if (UidOf(settings) == Luid) return true;
  }
  return false;
}

bool FEOrvel::FindLayerInTOC(const std::wstring& Luid) {
  try {
    IScenePtr scene;
    IGlobeDisplayPtr(m_GlobeDisplay)->get_Scene(&scene);
    IBasicMapPtr map(scene);
    if (!map) return false;
    LONG count = 0;
    map->get_LayerCount(&count);
    return FindLayerIn(count, [&](LONG i) {
      ILayerPtr layer;
      map->get_Layer(i, &layer);
      return layer;
    }, Luid);
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
  }
  return false;
}

bool FEOrvel::FindLayerInCompositeLayer(ICompositeLayer* ipCL, const std::wstring& Luid) {
  try {
    LONG count = 0;
    ICompositeLayerPtr(ipCL)->get_Count(&count);
    return FindLayerIn(count, [&](LONG i) {
      ILayerPtr layer;
      ipCL->get_Layer(i, &layer);
      return layer;
    }, Luid);
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
  }
  return false;
}

// Goes down the whole tree below one group. ParentViz is the visibility of the group with
// everything above it, not just its own check box.
HRESULT FEOrvel::ToggleCompositeLayerVisibility(ICompositeLayer* ipCLP, bool ParentViz) {
  try {
    LONG count = 0;
    ICompositeLayerPtr(ipCLP)->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      ILayerPtr child;
      ipCLP->get_Layer(i, &child);
      VARIANT_BOOL visible = VARIANT_FALSE;
      // Under a hidden parent the child's own setting is not read and false stands. A visible
      // group inside a hidden one thus passes false on to its children.
      if (ParentViz) child->get_Visible(&visible);
      if (ICompositeLayerPtr composite{child})
        ToggleCompositeLayerVisibility(composite, visible == VARIANT_TRUE && ParentViz);
      if (I3DSettingsPtr settings{child}) {
        const std::wstring uid = UidOf(settings);
        // This must come before the toggle, which looks the value up again: with an old false
        // still stored, a child of a group just switched on would stay hidden.
        m_LayerSettings.AddParentVisibility(uid, ParentViz);
        ToggleLayerVisibility(CComBSTR(uid.c_str()), visible);
      }
    }
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
    return E_FAIL;
  }
}

STDMETHODIMP FEOrvel::ContentsChanged() {
  Lock lock(m_Critical);
  try {
    // Deletions are confirmed once the layer is gone from the table of contents (a moved layer stays).
    std::vector<std::wstring> pending;
    // A UID still found in the map is kept and looked for again at the next change; the others
    // have their layers cleared now. The kept ones go to a separate list, so the list being walked
    // is not altered.
    for (const std::wstring& uid : m_DeletedLayerUIDs) {
      if (FindLayerInTOC(uid)) pending.push_back(uid);
      else ClearLayer(CComBSTR(uid.c_str()));
    }
    m_DeletedLayerUIDs = std::move(pending);
    IScenePtr scene;
    IGlobeDisplayPtr(m_GlobeDisplay)->get_Scene(&scene);
    IBasicMapPtr map(scene);
    LONG count = 0;
    map->get_LayerCount(&count);
    if (count < 1) return S_OK;
    for (LONG i = 0; i < count; ++i) {
      ILayerPtr layer;
      map->get_Layer(i, &layer);
      ICompositeLayerPtr composite(layer);
      // Top-level layers that are no groups have no parent to follow and are passed over here.
      if (!composite) continue;
      VARIANT_BOOL visible = VARIANT_FALSE;
      layer->get_Visible(&visible);
      ToggleCompositeLayerVisibility(composite, visible == VARIANT_TRUE);
    }
    Refresh3D();
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
    return E_FAIL;
  }
}

// The layers are cleared before the 3D library is shut down. The two share tables go too:
// PictureShare works its entries out again when asked, and BillboardSize takes a UID without an
// entry at the layer's plain size.
STDMETHODIMP FEOrvel::ContentsCleared() {
  try {
    ClearAllLayers();
    HalvoManager::UnInitHalvo();
    m_PictureShares.clear();
    m_BillboardShares.clear();
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
    return E_FAIL;
  }
}

// Only collects UIDs, each one once; the scene is not touched until ContentsChanged. A deleted
// group brings in the layers at every depth below it, as no separate event for them is relied on.
void FEOrvel::NoteDeletedLayers(IUnknown* item) {
  if (I3DSettingsPtr settings{item}) {
    const std::wstring uid = UidOf(settings);
    if (std::find(m_DeletedLayerUIDs.begin(), m_DeletedLayerUIDs.end(), uid) == m_DeletedLayerUIDs.end())
      m_DeletedLayerUIDs.push_back(uid);
  }
  ICompositeLayerPtr composite(item);
  if (!composite) return;
  LONG count = 0;
  composite->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    ILayerPtr child;
    composite->get_Layer(i, &child);
    NoteDeletedLayers(child);
  }
}

STDMETHODIMP FEOrvel::ItemDeleted(VARIANT Item) {
  try {
    // Only a plain interface pointer can be a layer. Any other variant, one holding a pointer by
    // reference included, is ignored with S_OK.
    if (Item.vt != VT_UNKNOWN && Item.vt != VT_DISPATCH) return S_OK;
    NoteDeletedLayers(Item.vt == VT_UNKNOWN ? Item.punkVal : static_cast<IUnknown*>(Item.pdispVal));
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelContentsSource, __LINE__);
    return E_FAIL;
  }
}

}  // namespace quolddd
