/*
 * Ties the map's layer list to its listeners and to a globe display. The map calls the Scene hooks
 * when layers or the view change; they raise a contents version and fire events to the connected
 * sinks. While a globe display is set, the layers and the members of their groups are recorded in
 * m_attached, and those that accept extensions get a properties object linked to that display.
 * UpdateContents brings the record up to date with the present layers on demand. DrawView, a
 * method of HostMap, draws any extent by swapping it into the map's view for one draw.
 */
#include "host/carto/HostMapScene.h"

#include "host/carto/GlobeLayerProperties.h"
#include "host/carto/HostMap.h"
#include "platform/atl/ComVariant.h"

namespace hostcarto {

namespace {

CComPtr<IUnknown> SceneIdentity(IUnknown* object) {
  CComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

// The variant releases its object when destroyed, so the reference it gives up has to be added
// here.
CComVariant SceneItem(IUnknown* layer) {
  CComVariant item;
  item.vt = VT_UNKNOWN;
  item.punkVal = layer;
  if (layer) layer->AddRef();
  return item;
}

}  // namespace

HostMapScene::~HostMapScene() = default;

template <class Call>
void HostMapScene::Fire(Call call) {
  // Works on a snapshot, so a sink may connect or disconnect during its call without disturbing
  // the loop. Each entry carries a reference, released after the call.
  for (IUnknown* sink : GetConnectionPoint()->SnapshotSinks()) {
    call(static_cast<IActiveViewEvents*>(sink));
    sink->Release();
  }
}

// --- layers -------------------------------------------------------------------------------------------

STDMETHODIMP HostMapScene::get_Layer(LONG index, ILayer** layer) {
  if (!layer) return E_POINTER;
  *layer = nullptr;
  CComPtr<IUnknown> held;
  HRESULT hr = SceneMap()->get_Layer(index, &held);
  return FAILED(hr) ? hr : held->QueryInterface(IID_ILayer, reinterpret_cast<void**>(layer));
}

STDMETHODIMP HostMapScene::AddLayer(ILayer* layer) { return SceneMap()->AddLayer(layer); }

STDMETHODIMP HostMapScene::DeleteLayer(ILayer* layer) { return SceneMap()->DeleteLayer(layer); }

void HostMapScene::SceneLayerAdded(IUnknown* layer) {
  ++m_contentsVersion;
  // Attached before the events go out, so listeners already find the globe properties on the
  // layer. A layer of the map is its own top layer.
  if (m_globeDisplay) Attach(layer, layer);
  CComVariant item = SceneItem(layer);
  Fire([&](IActiveViewEvents* sink) { sink->ItemAdded(item); });
  Fire([](IActiveViewEvents* sink) { sink->ContentsChanged(); });
}

void HostMapScene::SceneLayerDeleted(IUnknown* layer) {
  ++m_contentsVersion;
  // Without a globe display nothing is recorded for the layer and this does nothing.
  Detach(layer);
  CComVariant item = SceneItem(layer);
  Fire([&](IActiveViewEvents* sink) { sink->ItemDeleted(item); });
  Fire([](IActiveViewEvents* sink) { sink->ContentsChanged(); });
}

// Attachments are kept by layer identity, not position, so a move leaves them alone.
void HostMapScene::SceneLayerMoved(IUnknown* layer, LONG toIndex) {
  ++m_contentsVersion;
  CComVariant item = SceneItem(layer);
  Fire([&](IActiveViewEvents* sink) { sink->ItemReordered(item, toIndex); });
  Fire([](IActiveViewEvents* sink) { sink->ContentsChanged(); });
}

void HostMapScene::SceneLayersClearing() { DetachAll(); }

void HostMapScene::SceneLayersCleared() {
  ++m_contentsVersion;
  Fire([](IActiveViewEvents* sink) { sink->ContentsCleared(); });
}

void HostMapScene::SceneRefreshed() {
  // A refresh raises the version even if the layers are the same, so a caller comparing versions
  // learns that the view was redrawn.
  ++m_contentsVersion;
  CComVariant nothing;
  Fire([&](IActiveViewEvents* sink) { sink->ViewRefreshed(this, vexoViewGeography, nothing, nullptr); });
}

// Draw calls this for screen, export and view draws alike. The contents version stays the same.
void HostMapScene::SceneDrawn(IDisplay* display) {
  Fire([&](IActiveViewEvents* sink) { sink->AfterDraw(display, vexoViewForeground); });
}

void HostMapScene::SceneGone() { DetachAll(); }

// --- the globe ------------------------------------------------------------------------------------------

STDMETHODIMP HostMapScene::get_GlobeDisplay(IGlobeDisplay** display) {
  if (!display) return E_POINTER;
  *display = m_globeDisplay;
  if (m_globeDisplay) m_globeDisplay->AddRef();
  return S_OK;
}

STDMETHODIMP HostMapScene::putref_GlobeDisplay(IGlobeDisplay* display) {
  // The old properties are linked to the previous display, so they go first. The new display must
  // then be set before Attach, which links to m_globeDisplay.
  DetachAll();
  m_globeDisplay = display;
  if (!display) return S_OK;
  LONG count = 0;
  SceneMap()->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> layer;
    if (SUCCEEDED(SceneMap()->get_Layer(i, &layer))) Attach(layer, layer);
  }
  return S_OK;
}

// Compares the layers as they are now with the record. This catches changes for which the map gets
// no call, such as a layer put into a group or a visibility switched. However many differences are
// found, the version rises by one.
STDMETHODIMP HostMapScene::UpdateContents(LONG* version) {
  if (!version) return E_POINTER;
  std::vector<LayerPair> present;
  LONG count = 0;
  SceneMap()->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> layer;
    if (SUCCEEDED(SceneMap()->get_Layer(i, &layer))) Collect(layer, layer, &present);
  }
  auto listed = [&](const Attached& entry) {
    for (const LayerPair& pair : present)
      if (pair.first == entry.topLayer && pair.second == entry.layer) return true;
    return false;
  };
  bool changed = false;
  for (auto it = m_attached.begin(); it != m_attached.end();) {
    if (listed(*it)) {
      ++it;
      continue;
    }
    DetachOne(it);
    it = m_attached.erase(it);
    changed = true;
  }
  if (m_globeDisplay) {
    for (const LayerPair& pair : present) {
      bool held = false;
      for (const Attached& entry : m_attached) held = held || (entry.topLayer == pair.first && entry.layer == pair.second);
      if (held) continue;
      AttachOne(pair);
      changed = true;
    }
  }
  // Layers and visibility are compared in order, so a changed sequence counts as a change too. The
  // raw pointers serve only for comparison here.
  std::vector<std::pair<IUnknown*, bool>> shown;
  for (const LayerPair& pair : present) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    if (CComQIPtr<ILayer> layer{pair.second}) layer->get_Visible(&visible);
    shown.emplace_back(pair.second.p, visible == VARIANT_TRUE);
  }
  if (shown != m_shown) {
    m_shown = std::move(shown);
    changed = true;
  }
  if (changed) ++m_contentsVersion;
  *version = m_contentsVersion;
  return S_OK;
}

STDMETHODIMP HostMapScene::DrawExtent(IDisplay* display, OLE_HANDLE hDC, IEnvelope* extent, LONG width, LONG height) {
  if (!display || !extent) return E_POINTER;
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  return DrawView(display, hDC, extent, width, height);
}

STDMETHODIMP HostMapScene::get_LayersSpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = LayersReference();
  // LayersReference hands out a plain pointer, so the caller's reference is added here. With no
  // coordinate system set the result is null with S_OK.
  if (*reference) (*reference)->AddRef();
  return S_OK;
}

// Lists a layer before its members and goes down through nested groups, keeping the same top layer
// throughout. A group G holding X gives (G, G) and (G, X), so removing G later finds both.
void HostMapScene::Collect(IUnknown* topLayer, IUnknown* layer, std::vector<LayerPair>* pairs) {
  pairs->emplace_back(SceneIdentity(topLayer), SceneIdentity(layer));
  if (CComQIPtr<ICompositeLayer> group{layer}) {
    LONG count = 0;
    group->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ILayer> member;
      if (SUCCEEDED(group->get_Layer(i, &member)) && member) Collect(topLayer, member, pairs);
    }
  }
}

void HostMapScene::Attach(IUnknown* topLayer, IUnknown* layer) {
  std::vector<LayerPair> pairs;
  Collect(topLayer, layer, &pairs);
  for (const LayerPair& pair : pairs) AttachOne(pair);
}

void HostMapScene::AttachOne(const LayerPair& pair) {
  Attached entry{pair.first, pair.second, nullptr, nullptr};
  if (CComQIPtr<ILayerExtensions> extensions{pair.second}) {
    CComObject<GlobeLayerProperties>* object = nullptr;
    if (SUCCEEDED(CComObject<GlobeLayerProperties>::CreateInstance(&object))) {
      // CreateInstance returns an object with a reference count of zero; this pointer takes the
      // first reference and frees the object if the layer refuses it.
      CComPtr<IGlobeLayerProperties> properties(object);
      // Linked before it is added, so the layer can reach the display as soon as it sees the
      // extension.
      object->LinkDisplay(m_globeDisplay);
      if (SUCCEEDED(extensions->AddExtension(properties))) {
        entry.properties = properties;
        entry.object = object;
      } else {
        object->UnlinkDisplay();
      }
    }
  }
  // Recorded even if no extension was added. UpdateContents then counts the layer as held and does
  // not try again at each call.
  m_attached.push_back(entry);
}

void HostMapScene::Detach(IUnknown* topLayer) {
  // Takes its own reference, because DetachAll passes a pointer out of an entry that is erased
  // below.
  CComPtr<IUnknown> top = SceneIdentity(topLayer);
  for (auto it = m_attached.begin(); it != m_attached.end();) {
    if (it->topLayer != top) {
      ++it;
      continue;
    }
    DetachOne(it);
    it = m_attached.erase(it);
  }
}

// Undoes AttachOne for one entry but leaves erasing it to the caller. Entries without a properties
// object have nothing to undo.
void HostMapScene::DetachOne(std::vector<Attached>::iterator entry) {
  if (!entry->object) return;
  entry->object->UnlinkDisplay();
  if (CComQIPtr<ILayerExtensions> extensions{entry->layer}) {
    LONG count = 0;
    extensions->get_ExtensionCount(&count);
    for (LONG i = count - 1; i >= 0; --i) {
      CComPtr<IUnknown> extension;
      // The index is looked up afresh, since other extensions may have come or gone since the
      // attaching. Identities are compared because the two pointers may be different interfaces of
      // one object.
      if (SUCCEEDED(extensions->get_Extension(i, &extension)) && SceneIdentity(extension) == SceneIdentity(entry->properties)) {
        extensions->RemoveExtension(i);
        break;
      }
    }
  }
}

void HostMapScene::DetachAll() {
  while (!m_attached.empty()) Detach(m_attached.front().topLayer);
}

}  // namespace hostcarto

namespace hostcarto {

// Swaps the view members, runs the ordinary Draw and puts them back whether it succeeded or not.
// Resolution, rotation and reference scale stay the map's. The size is set directly, not through
// SetPixelSize, so the screen bitmap is untouched. AfterDraw listeners are called before the
// restoring and still see this view's extent and size.
HRESULT HostMap::DrawView(IDisplay* display, OLE_HANDLE hDC, IEnvelope* extent, LONG width, LONG height) {
  CComPtr<IEnvelope> ownExtent = m_extent;
  const LONG ownWidth = m_width, ownHeight = m_height;
  // An extent in a coordinate system of its own is drawn in it, the layers given it for the draw. They keep it
  // afterwards, so that layers which build their graphics for their coordinate system build them once for a
  // run of views drawn in the same one, not again at every draw.
  CComPtr<ISpatialReference> drawnIn;
  extent->get_SpatialReference(&drawnIn);
  if (drawnIn) {
    GiveLayersReference(drawnIn);
    m_layersInView = true;
    m_layersReference = drawnIn;
  }
  // Null for an extent without its own coordinate system, in which case Draw gives the layers the
  // map's again if an earlier view left them in another.
  m_viewReference = drawnIn;
  m_extent = extent;
  m_width = width;
  m_height = height;
  HRESULT hr = Draw(display, hDC, nullptr);
  m_extent = ownExtent;
  m_width = ownWidth;
  m_height = ownHeight;
  m_viewReference.Release();
  return hr;
}

}  // namespace hostcarto
