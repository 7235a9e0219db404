#include "platform/atl/ConnectionPoint.h"

#include <vector>

#include "platform/atl/ComPtr.h"

namespace platform {

namespace {

class ConnectionEnumerator : public CComObjectRootEx<CComSingleThreadModel>, public IEnumConnections {
 public:
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(ConnectionEnumerator)
    COM_INTERFACE_ENTRY(IEnumConnections)
  END_COM_MAP()

  ~ConnectionEnumerator() {
    for (CONNECTDATA& c : m_items) c.pUnk->Release();
  }
  STDMETHOD(Next)(ULONG count, CONNECTDATA* out, ULONG* fetched) override {
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && m_position < m_items.size(); ++n, ++m_position) {
      out[n] = m_items[m_position];
      out[n].pUnk->AddRef();
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHOD(Skip)(ULONG count) override {
    size_t left = m_items.size() - m_position;
    m_position += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHOD(Reset)() override {
    m_position = 0;
    return S_OK;
  }
  STDMETHOD(Clone)(IEnumConnections** out) override;

  std::vector<CONNECTDATA> m_items;  // each pUnk holds a reference
  size_t m_position = 0;
};

HRESULT MakeConnectionEnumerator(const std::vector<CONNECTDATA>& items, size_t position, IEnumConnections** out) {
  CComObject<ConnectionEnumerator>* object = nullptr;
  HRESULT hr = CComObject<ConnectionEnumerator>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->AddRef();
  for (const CONNECTDATA& c : items) {
    c.pUnk->AddRef();
    object->m_items.push_back(c);
  }
  object->m_position = position;
  *out = object;
  return S_OK;
}

HRESULT ConnectionEnumerator::Clone(IEnumConnections** out) {
  if (!out) return E_POINTER;
  return MakeConnectionEnumerator(m_items, m_position, out);
}

class PointEnumerator : public CComObjectRootEx<CComSingleThreadModel>, public IEnumConnectionPoints {
 public:
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(PointEnumerator)
    COM_INTERFACE_ENTRY(IEnumConnectionPoints)
  END_COM_MAP()

  ~PointEnumerator() {
    for (IConnectionPoint* p : m_items) p->Release();
  }
  STDMETHOD(Next)(ULONG count, IConnectionPoint** out, ULONG* fetched) override {
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && m_position < m_items.size(); ++n, ++m_position) {
      out[n] = m_items[m_position];
      out[n]->AddRef();
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHOD(Skip)(ULONG count) override {
    size_t left = m_items.size() - m_position;
    m_position += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHOD(Reset)() override {
    m_position = 0;
    return S_OK;
  }
  STDMETHOD(Clone)(IEnumConnectionPoints** out) override {
    if (!out) return E_POINTER;
    CComObject<PointEnumerator>* object = nullptr;
    HRESULT hr = CComObject<PointEnumerator>::CreateInstance(&object);
    if (FAILED(hr)) return hr;
    object->AddRef();
    for (IConnectionPoint* p : m_items) {
      p->AddRef();
      object->m_items.push_back(p);
    }
    object->m_position = m_position;
    *out = object;
    return S_OK;
  }

  std::vector<IConnectionPoint*> m_items;
  size_t m_position = 0;
};

}  // namespace

ConnectionPoint::~ConnectionPoint() {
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
  if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&events))) || !events)
    return CONNECT_E_CANNOTCONNECT;
  size_t slot = 0;
  while (slot < m_slots.size() && m_slots[slot]) ++slot;
  if (slot == m_slots.size()) m_slots.push_back(nullptr);
  m_slots[slot] = events;
  *cookie = static_cast<DWORD>(slot + 1);
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  if (cookie == 0 || cookie > m_slots.size() || !m_slots[cookie - 1]) return CONNECT_E_NOCONNECTION;
  IUnknown* sink = std::exchange(m_slots[cookie - 1], nullptr);
  sink->Release();
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (!connections) return E_POINTER;
  *connections = nullptr;
  std::vector<CONNECTDATA> items;
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (m_slots[i]) items.push_back({m_slots[i], static_cast<DWORD>(i + 1)});
  return MakeConnectionEnumerator(items, 0, connections);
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
  for (const ConnectionPointMapEntry* entry = map; entry && entry->iid; ++entry) {
    if (*entry->iid != iid) continue;
    ConnectionPoint* found = entry->point(self);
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
  CComObject<PointEnumerator>* object = nullptr;
  HRESULT hr = CComObject<PointEnumerator>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->AddRef();
  for (const ConnectionPointMapEntry* entry = map; entry && entry->iid; ++entry) {
    ConnectionPoint* found = entry->point(self);
    found->Bind(container, owner);
    found->AddRef();
    object->m_items.push_back(found);
  }
  *points = object;
  return S_OK;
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
  return point->Unadvise(cookie);
}
