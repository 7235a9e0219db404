// Event sources: a connection-point container over the points a class lists, and the points themselves,
// which keep their sinks in a growable list of slots (a new sink takes the first free slot, an unadvised
// sink frees its slot; the cookie is the slot number plus one).
//
//   class CFoo : …, public IConnectionPointContainerImpl<CFoo>, public IConnectionPointImpl<CFoo, &DIID_IFooEvents> {
//     BEGIN_CONNECTION_POINT_MAP(CFoo)
//       CONNECTION_POINT_ENTRY(DIID_IFooEvents)
//     END_CONNECTION_POINT_MAP()
//     void Changed() { IConnectionPointImpl<CFoo, &DIID_IFooEvents>::FireDispatch(1); }
//   };
// The map entries live in the COM map as COM_INTERFACE_ENTRY(IConnectionPointContainer).
#pragma once

#include <vector>

#include "platform/Automation.h"
#include "platform/ConnectionPoints.h"
#include "platform/atl/ComObject.h"

namespace platform {

class PLATFORM_API ConnectionPoint final : public IConnectionPoint {
 public:
  explicit ConnectionPoint(REFIID iid) : m_iid(iid) {}
  ~ConnectionPoint();
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  // The container and the owner whose identity counts the point's references; set before the point is
  // handed out.
  void Bind(IConnectionPointContainer* container, CComObjectRootBase* owner) {
    m_container = container;
    m_owner = owner;
  }

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(GetConnectionInterface)(IID* iid) override;
  STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** container) override;
  STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) override;
  STDMETHOD(Unadvise)(DWORD cookie) override;
  STDMETHOD(EnumConnections)(IEnumConnections** connections) override;

  // The connected sinks (as the event interface), each AddRef'd; the caller releases them.
  std::vector<IUnknown*> SnapshotSinks() const;
  // Calls IDispatch::Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params) on every sink,
  // holding a reference around each call; results are ignored. Null params means no arguments.
  void FireDispatch(DISPID dispid, DISPPARAMS* params = nullptr) const;
  size_t ConnectionCount() const;

 private:
  IID m_iid;
  std::vector<IUnknown*> m_slots;
  IConnectionPointContainer* m_container = nullptr;
  CComObjectRootBase* m_owner = nullptr;
};

struct ConnectionPointMapEntry {
  const IID* iid;
  ConnectionPoint* (*point)(void* self);
};

// The connection points of a container, for FindConnectionPoint and EnumConnectionPoints.
PLATFORM_API HRESULT FindConnectionPointInMap(void* self, const ConnectionPointMapEntry* map,
                                              IConnectionPointContainer* container, CComObjectRootBase* owner,
                                              REFIID iid, IConnectionPoint** point);
PLATFORM_API HRESULT EnumConnectionPointsInMap(void* self, const ConnectionPointMapEntry* map,
                                               IConnectionPointContainer* container, CComObjectRootBase* owner,
                                               IEnumConnectionPoints** points);

}  // namespace platform

template <class T, const IID* piid>
class IConnectionPointImpl {
 public:
  platform::ConnectionPoint* GetConnectionPoint() { return &m_connectionPoint; }
  void FireDispatch(DISPID dispid, DISPPARAMS* params = nullptr) const { m_connectionPoint.FireDispatch(dispid, params); }

 private:
  platform::ConnectionPoint m_connectionPoint{*piid};
};

template <class T>
class IConnectionPointContainerImpl : public IConnectionPointContainer {
 public:
  STDMETHOD(FindConnectionPoint)(REFIID iid, IConnectionPoint** point) override {
    T* self = static_cast<T*>(this);
    return platform::FindConnectionPointInMap(self, T::GetConnectionPointMap(), this, self, iid, point);
  }
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** points) override {
    T* self = static_cast<T*>(this);
    return platform::EnumConnectionPointsInMap(self, T::GetConnectionPointMap(), this, self, points);
  }
};

#define BEGIN_CONNECTION_POINT_MAP(Class)                                       \
  using ConnectionPointMapClass = Class;                                        \
  static const ::platform::ConnectionPointMapEntry* GetConnectionPointMap() {   \
    static const ::platform::ConnectionPointMapEntry entries[] = {

#define CONNECTION_POINT_ENTRY(iid)                                                              \
  {&(iid), [](void* self) -> ::platform::ConnectionPoint* {                                     \
     return static_cast<IConnectionPointImpl<ConnectionPointMapClass, &(iid)>*>(                \
                static_cast<ConnectionPointMapClass*>(self))                                    \
         ->GetConnectionPoint();                                                                \
   }},

#define END_CONNECTION_POINT_MAP() \
  {nullptr, nullptr}};             \
  return entries;                  \
  }
