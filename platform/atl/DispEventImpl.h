// Dispatch event sinks: a class receives the events of a dispatch event interface through a sink map that
// sends each dispatch identifier to a member function. The sink counts no references, so it never keeps its
// owner alive; its cookie is 0xFEFEFEFE while it is not connected.
//
//   class CFoo : …, public IDispEventImpl<1, CFoo, &DIID_IBarEvents> {
//     BEGIN_SINK_MAP(CFoo)
//       SINK_ENTRY_EX(1, DIID_IBarEvents, 1, OnUpdate)
//     END_SINK_MAP()
//     void OnUpdate();
//   };
//   DispEventAdvise(source) … DispEventUnadvise(source)
#pragma once

#include "platform/Automation.h"
#include "platform/ConnectionPoints.h"

namespace platform {

struct SinkMapEntry {
  UINT sourceId;
  const IID* iid;
  DISPID dispid;
  HRESULT (*handler)(void* owner, DISPPARAMS* params);  // null ends the map
};

inline constexpr DWORD kUnconnectedCookie = 0xFEFEFEFE;

// The IDispatch face of a sink: answers IUnknown, IDispatch and its event interface, and sends Invoke to the
// owner's entries for its source id. Unknown dispatch identifiers are accepted and ignored.
class PLATFORM_API DispEventSink final : public IDispatch {
 public:
  DispEventSink(UINT sourceId, REFIID iid) : m_sourceId(sourceId), m_iid(iid) {}
  void Bind(void* owner, const SinkMapEntry* map) {
    m_owner = owner;
    m_map = map;
  }
  REFIID EventInterface() const { return m_iid; }

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** info) override;
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

 private:
  UINT m_sourceId;
  IID m_iid;
  void* m_owner = nullptr;
  const SinkMapEntry* m_map = nullptr;
};

template <class T>
HRESULT CallSinkHandler(T* owner, void (T::*handler)(), DISPPARAMS*) {
  (owner->*handler)();
  return S_OK;
}
template <class T>
HRESULT CallSinkHandler(T* owner, HRESULT (T::*handler)(), DISPPARAMS*) {
  return (owner->*handler)();
}
template <class T>
HRESULT CallSinkHandler(T* owner, HRESULT (T::*handler)(DISPPARAMS*), DISPPARAMS* params) {
  return (owner->*handler)(params);
}

}  // namespace platform

template <UINT nID, class T, const IID* pdiid, const GUID* plibid = nullptr, WORD wMajor = 0, WORD wMinor = 0>
class IDispEventImpl {
 public:
  HRESULT DispEventAdvise(IUnknown* source, const IID* iid = pdiid) {
    if (!source) return E_POINTER;
    m_sink.Bind(static_cast<T*>(this), T::GetSinkMap());
    DWORD cookie = 0;
    HRESULT hr = AtlAdvise(source, &m_sink, *iid, &cookie);
    if (SUCCEEDED(hr)) m_dwEventCookie = cookie;
    return hr;
  }
  HRESULT DispEventUnadvise(IUnknown* source, const IID* iid = pdiid) {
    if (!source) return E_POINTER;
    if (m_dwEventCookie == platform::kUnconnectedCookie) return CONNECT_E_NOCONNECTION;
    HRESULT hr = AtlUnadvise(source, *iid, m_dwEventCookie);
    m_dwEventCookie = platform::kUnconnectedCookie;
    return hr;
  }
  IDispatch* GetSinkDispatch() { return &m_sink; }

  DWORD m_dwEventCookie = platform::kUnconnectedCookie;

 private:
  platform::DispEventSink m_sink{nID, *pdiid};
};

#define BEGIN_SINK_MAP(Class)                                    \
  using SinkMapClass = Class;                                    \
  static const ::platform::SinkMapEntry* GetSinkMap() {          \
    static const ::platform::SinkMapEntry entries[] = {

#define SINK_ENTRY_EX(id, iid, dispid, handler)                                                        \
  {id, &(iid), dispid, [](void* owner, DISPPARAMS* params) -> HRESULT {                               \
     return ::platform::CallSinkHandler(static_cast<SinkMapClass*>(owner), &SinkMapClass::handler, params); \
   }},

#define END_SINK_MAP()       \
  {0, nullptr, 0, nullptr}}; \
  return entries;            \
  }
