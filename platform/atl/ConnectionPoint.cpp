/*
 * Keeps the sinks of an event source, calls them, and looks up a class's connection points in its
 * static map. Advise puts a sink into a slot, Unadvise empties it, and firing works on a
 * referenced copy of the slots. A point has no reference count of its own but forwards to the
 * owner set by Bind, so the map functions bind a point before handing it out. The global helpers
 * at the end walk from a source object through its container to the point. Nothing here takes a
 * lock.
 */
#include "platform/atl/ConnectionPoint.h"

#include <vector>

#include "platform/atl/ComPtr.h"
#include "platform/atl/SnapshotEnumerator.h"

namespace platform {

namespace {

struct ConnectionItem {
  static HRESULT Hold(CONNECTDATA& target, const CONNECTDATA& source) {
    // Copies the struct, then adds the reference that Release below gives back. pUnk must not be
    // null, which holds because EnumConnections lists occupied slots only.
    target = source;
    target.pUnk->AddRef();
    return S_OK;
  }
  static void Release(CONNECTDATA& item) { item.pUnk->Release(); }
};

struct PointItem {
  static HRESULT Hold(IConnectionPoint*& target, IConnectionPoint* const& source) {
    target = source;
    target->AddRef();
    return S_OK;
  }
  static void Release(IConnectionPoint*& item) { item->Release(); }
};

using ConnectionEnumerator = SnapshotEnumerator<IEnumConnections, CONNECTDATA, ConnectionItem>;
using PointEnumerator = SnapshotEnumerator<IEnumConnectionPoints, IConnectionPoint*, PointItem>;

}  // namespace

ConnectionPoint::~ConnectionPoint() {
  // Gives back the reference held for each sink that is still connected. The slot is emptied
  // before the call, so code run by the sink's Release finds no stale pointer there.
  for (IUnknown*& sink : m_slots)
    if (sink) std::exchange(sink, nullptr)->Release();
}

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IConnectionPoint) return E_NOINTERFACE;
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

ULONG ConnectionPoint::AddRef() {
  // The point is a member of its owner, so a reference to the point has to keep the whole owner
  // alive. An unbound point counts nothing and reports 1.
  IUnknown* owner = m_owner ? m_owner->GetControllingUnknown() : nullptr;
  return owner ? owner->AddRef() : 1;
}

ULONG ConnectionPoint::Release() {
  IUnknown* owner = m_owner ? m_owner->GetControllingUnknown() : nullptr;
  return owner ? owner->Release() : 1;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = m_iid;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = m_container;
  if (!m_container) return E_UNEXPECTED;
  m_container->AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  IUnknown* events = nullptr;
  // The reference gained here is the one the slot keeps until Unadvise or the destructor. The
  // stored pointer is the one returned for m_iid, and FireDispatch later casts it to IDispatch, so
  // firing needs an event interface derived from IDispatch.
  if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&events))) || !events)
    return CONNECT_E_CANNOTCONNECT;
  // With slots {A, null, C} the new sink goes into index 1 and gets cookie 2; with no gap the list
  // grows to four and the cookie is 4. Cookies are thus reused after an Unadvise, and 0 never
  // names a connection.
  size_t slot = 0;
  while (slot < m_slots.size() && m_slots[slot]) ++slot;
  if (slot == m_slots.size()) m_slots.push_back(nullptr);
  m_slots[slot] = events;
  *cookie = static_cast<DWORD>(slot + 1);
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  if (cookie == 0 || cookie > m_slots.size() || !m_slots[cookie - 1]) return CONNECT_E_NOCONNECTION;
  // Empties the slot before releasing, because Release may run sink code that calls back into this
  // point.
  IUnknown* sink = std::exchange(m_slots[cookie - 1], nullptr);
  sink->Release();
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (!connections) return E_POINTER;
  *connections = nullptr;
  std::vector<CONNECTDATA> items;
  // The pointers in items are borrowed; ConnectionItem::Hold adds the references. Empty slots are
  // skipped, yet the cookie still comes from the slot index, so it remains valid for Unadvise.
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (m_slots[i]) items.push_back({m_slots[i], static_cast<DWORD>(i + 1)});
  return ConnectionEnumerator::Create(items.data(), items.size(), 0, connections);
}

std::vector<IUnknown*> ConnectionPoint::SnapshotSinks() const {
  std::vector<IUnknown*> sinks;
  for (IUnknown* sink : m_slots) {
    if (!sink) continue;
    sink->AddRef();
    sinks.push_back(sink);
  }
  return sinks;
}

void ConnectionPoint::FireDispatch(DISPID dispid, DISPPARAMS* params) const {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // Iterating over a snapshot lets a sink call Advise or Unadvise from its handler without
  // disturbing the loop. A sink disconnected during the round is still called if its turn has not
  // come, and one added during it waits for the next event.
  for (IUnknown* sink : SnapshotSinks()) {
    static_cast<IDispatch*>(sink)->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                          params ? params : &none, nullptr, nullptr, nullptr);
    sink->Release();
  }
}

size_t ConnectionPoint::ConnectionCount() const {
  size_t n = 0;
  for (IUnknown* sink : m_slots) n += sink != nullptr;
  return n;
}

HRESULT FindConnectionPointInMap(void* self, const ConnectionPointMapEntry* map, IConnectionPointContainer* container,
                                 CComObjectRootBase* owner, REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  // The map ends at the entry whose iid is null; a null map counts as empty.
  for (const ConnectionPointMapEntry* entry = map; entry && entry->iid; ++entry) {
    if (*entry->iid != iid) continue;
    ConnectionPoint* found = entry->point(self);
    // Bind must come before AddRef: an unbound point would drop the AddRef, while the caller's
    // later Release would reach the owner and take away a reference never added.
    found->Bind(container, owner);
    found->AddRef();
    *point = found;
    return S_OK;
  }
  return CONNECT_E_NOCONNECTION;
}

HRESULT EnumConnectionPointsInMap(void* self, const ConnectionPointMapEntry* map, IConnectionPointContainer* container,
                                  CComObjectRootBase* owner, IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  std::vector<IConnectionPoint*> found;  // borrowed; the enumerator takes its own references
  for (const ConnectionPointMapEntry* entry = map; entry && entry->iid; ++entry) {
    ConnectionPoint* point = entry->point(self);
    // Each point is bound before the enumerator is created, so that PointItem::Hold can count on
    // the owner.
    point->Bind(container, owner);
    found.push_back(point);
  }
  return PointEnumerator::Create(found.data(), found.size(), 0, points);
}

}  // namespace platform

HRESULT AtlAdvise(IUnknown* source, IUnknown* sink, REFIID iid, DWORD* cookie) {
  if (!source || !cookie) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (FAILED(hr)) return hr;
  CComPtr<IConnectionPoint> point;
  hr = container->FindConnectionPoint(iid, &point);
  if (FAILED(hr)) return hr;
  // The container and point references end with this function; afterwards the connection rests on
  // what the point itself keeps for the sink.
  return point->Advise(sink, cookie);
}

HRESULT AtlUnadvise(IUnknown* source, REFIID iid, DWORD cookie) {
  if (!source) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (FAILED(hr)) return hr;
  CComPtr<IConnectionPoint> point;
  hr = container->FindConnectionPoint(iid, &point);
  if (FAILED(hr)) return hr;
  // The cookie has meaning only for the point that issued it, so iid must be the one passed to
  // AtlAdvise.
  return point->Unadvise(cookie);
}
